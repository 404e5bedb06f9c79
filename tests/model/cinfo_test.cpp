/*
 * Checks the info records that hang on tree elements, and the attribute setters used when text is
 * read. The record tests cover run-time kind names, copying between records of one type, and the
 * bounds of the matrix rule tables. The attribute test passes text values through setters on a
 * fresh object each time, so no bits carry over from one case to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "model/tree/ceq.h"
#include "model/owntext/ceq_attrib.h"
#include "model/tree/cinfo.h"

namespace {

TEST(CinfoIdentity, EveryRecordAnswersItsNameThenTheBase) {
  // The list is filled inside a lambda because unique_ptr cannot be copied out of an initializer
  // list; the finished vector can still be const.
  const std::vector<std::pair<std::unique_ptr<ceq_info>, const char*>> records = [] {
    std::vector<std::pair<std::unique_ptr<ceq_info>, const char*>> v;
    v.emplace_back(std::make_unique<cinfo_accent>(), "cinfo_accent");
    v.emplace_back(std::make_unique<cinfo_align>(), "cinfo_align");
    v.emplace_back(std::make_unique<cinfo_box>(), "cinfo_box");
    v.emplace_back(std::make_unique<cinfo_boxstyle>(), "cinfo_boxstyle");
    v.emplace_back(std::make_unique<cinfo_char>(), "cinfo_char");
    v.emplace_back(std::make_unique<cinfo_largeop>(), "cinfo_largeop");
    v.emplace_back(std::make_unique<cinfo_matrix>(), "cinfo_matrix");
    v.emplace_back(std::make_unique<cinfo_multibox>(), "cinfo_multibox");
    v.emplace_back(std::make_unique<cinfo_phantom>(), "cinfo_phantom");
    v.emplace_back(std::make_unique<cinfo_stretch>(), "cinfo_stretch");
    return v;
  }();
  for (const auto& [record, name] : records) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(record->is_kind_of(name));
    EXPECT_TRUE(record->is_kind_of("ceq_info"));
    EXPECT_TRUE(record->is_kind_of("myobj"));
    EXPECT_FALSE(record->is_kind_of("ceq"));
    EXPECT_FALSE(record->is_kind_of(nullptr));
    // Equality is expected to be false even when a record is compared with itself, so equals
    // cannot serve as an identity test.
    EXPECT_FALSE(record->equals(record.get()));
  }
  EXPECT_FALSE(cinfo_box().is_kind_of("cinfo_char"));
}

TEST(CinfoCopy, CopiesValuesButNotTheChangedChild) {
  cinfo_box source;
  source.line_space_1 = cunit(cunit::percent, 150.0f);
  source.line_space_2 = cunit(cunit::mm, 2.0f);
  cinfo_box copy;
  const ceq_ptr child(ceq::create(kind_char, char_text, 'x'));
  // The pointer is set first so that the null expected below proves the copy cleared it, rather
  // than that it was never set. The record only borrows the child; the ceq_ptr above keeps
  // ownership.
  copy.first_changed = child.get();
  copy.copy_from(&source);
  EXPECT_EQ(copy.line_space_1, source.line_space_1);
  EXPECT_EQ(copy.line_space_2, source.line_space_2);
  EXPECT_EQ(copy.first_changed, nullptr);

  cinfo_multibox lines(1, 2);
  // An entry far into the array shows that the copy carries the alignments as well as the two
  // constructor values.
  lines.line_aligns[31] = 5;
  cinfo_multibox lines_copy;
  lines_copy.copy_from(&lines);
  EXPECT_EQ(lines_copy.first, 1);
  EXPECT_EQ(lines_copy.second, 2);
  EXPECT_EQ(lines_copy.line_aligns[31], 5);

  cinfo_align align;
  align.third = -4;
  align.copy_from(nullptr);  // a null source changes nothing
  EXPECT_EQ(align.third, -4);
}

TEST(CinfoMatrix, RuleEntriesOutsideTheTableAreIgnored) {
  cinfo_matrix matrix;
  ceq_ptr rule(ceq::create(kind_stretchy, 23, 0));
  // The raw address is taken before the move, since the owning pointer is empty afterwards.
  ceq* const line = rule.get();
  matrix.set_hline(31, 1, 2, std::move(rule));
  // An entry outside the table frees the line it was given.
  matrix.set_hline(32, 3, 4, ceq_ptr(ceq::create(kind_stretchy, 23, 0)));
  matrix.set_vline(-1, 3, 4, ceq_ptr(ceq::create(kind_stretchy, 23, 0)));
  const cinfo_matrix_rule& kept = matrix.get_hline(31);
  EXPECT_EQ(kept.first, 1);
  EXPECT_EQ(kept.last, 2);
  EXPECT_EQ(kept.node.get(), line);
  EXPECT_EQ(matrix.hline_node(31), line);

  // Reading outside the table yields an empty rule instead of failing. Index 32 also proves that
  // the rejected write above left nothing behind, while 31 is the last entry that keeps its rule.
  for (const int i : {32, 40, -1}) {
    const cinfo_matrix_rule& empty = matrix.get_hline(i);
    EXPECT_EQ(empty.first, 0);
    EXPECT_EQ(empty.last, 0);
    EXPECT_EQ(empty.node, nullptr);
    EXPECT_EQ(matrix.vline_node(i), nullptr);
  }
  // The write to column -1 must not have landed in a neighbouring entry, so the whole table is
  // scanned.
  for (const cinfo_matrix_rule& rule : matrix.vlines) EXPECT_EQ(rule.node, nullptr);
}

TEST(CeqAttrib, TextFormsMapToStoredValues) {
  struct style_case {
    std::uint32_t text;
    std::uint32_t bits;
  };
  // The stored bits are the text value shifted right by one: 6 becomes 3, 0x20 becomes 0x10, and 1
  // drops out to 0.
  const style_case styles[] = {{2, 1}, {4, 2}, {6, 3}, {8, 4}, {0x10, 8}, {0x20, 0x10}, {1, 0}};
  for (const auto& c : styles) {
    ceq_attrib attrib;
    attrib.set_font_style_from_text(c.text);
    EXPECT_EQ(attrib.font_style, c.bits) << c.text;
  }

  // Values below 2 are stored as 0; from 2 upwards the cases expect the number unchanged.
  const std::pair<std::int32_t, std::int32_t> backgrounds[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 2}, {130, 130}};
  for (const auto& [given, stored] : backgrounds) {
    ceq_attrib attrib;
    attrib.set_back_color(given);
    EXPECT_EQ(attrib.back_color, stored) << given;
  }

  // The text value picks a case and is not a free set of bits: 3 gives the masks of 1 and 2
  // together, yet 5 gives nothing although 4 and 1 are both valid.
  const std::pair<std::int32_t, std::uint32_t> lines[] = {
      {1, 0x40000}, {2, 0x80000}, {3, 0xC0000}, {4, 0x100000}, {8, 0x200000}, {5, 0}};
  for (const auto& [given, mask] : lines) {
    ceq_attrib attrib;
    attrib.add_line_bits_from_text(given);
    EXPECT_EQ(attrib.mask, mask) << given;
  }
}

}  // namespace
