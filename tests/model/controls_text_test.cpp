/*
 * Reads control elements (alignment marks, tabs, struts, spaces, line spaces and phantoms) from
 * equation text, checks the nodes they make and writes them back. Most tests feed text to
 * element_reader, whose successive read() calls continue where the last one stopped, so reading
 * one more element shows how much input a command took. written() turns a node back into text for
 * comparison, and thrown_code() turns a thrown error into a number. One test goes through whole
 * saved documents instead of single elements.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "model/elements/celem_controls.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "platform/platform_doubles.h"

namespace {

const std::filesystem::path corpus = std::filesystem::path(VELMORANT_TEST_DATA) / "qjf";

using tree = ceq_ptr;

// Reads content elements one after another from a copy of the text.
struct element_reader {
  // The stream is built over the member text, so the string passed in may be a temporary. This
  // relies on text being declared before stream, because members are initialised in declaration
  // order. The reader holds the address of this object's stream, so construct an element_reader in
  // place and do not copy it.
  explicit element_reader(std::string_view source)
      : text(source), stream(text.data(), static_cast<std::uint32_t>(text.size())) {
    reader.set_stream(&stream);
  }

  tree read(std::uint32_t level = 0) { return tree(reader.read_content_element(level)); }

  std::string text;
  mybufferinputstream stream;
  ceqn_import_mgr reader;
};

std::string written(ceq* node) {
  ceqn_export_mgr writer;
  mystring out;
  writer.write_element(out, node, nullptr);
  return std::string(out.view());
}

// Returns 0 when the read succeeds, even if it gives no node. Only unsigned long is caught; an
// exception of another type escapes and fails the test.
unsigned long thrown_code(std::string_view text) {
  element_reader input(text);
  try {
    input.read(0);
  } catch (unsigned long code) {
    return code;
  }
  return 0;
}

std::string file_text(const std::filesystem::path& path) {
  // Binary mode stops newline translation, which would spoil the byte comparison.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ControlsText, FixturesRoundTripByteIdentical) {
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("controls_") || entry.path().extension() != ".qjc") continue;
    ++seen;
    const std::string text = file_text(entry.path());
    element_reader input(text);
    // Only one element is read, so equality with the whole file also proves that nothing follows
    // it, not even a final newline.
    const tree row = input.read();
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(written(row.get()), text) << name;
  }
  // Without this count the test would pass if no fixture matched the name filter. Adding a
  // matching fixture means raising the number.
  EXPECT_EQ(seen, 3);
}

TEST(ControlsText, EachCommandReadsItsNode) {
  struct reading {
    std::string_view text;
    std::int32_t kind;
    std::uint32_t subtype;
    std::uint32_t code;
    std::uint32_t level;  // read at level 2
  };
  // The number of a space or line space lands in subtype, while that of a height strut lands in
  // code.
  const reading cases[] = {
      {"&", kind_align, 0, 0, 2},
      {"#", kind_tab, 0, 0, 2},
      {"|", kind_mathstrut, 0, 0, 2},
      {"\\MS", kind_mathstrut, 0, 0, 2},
      {"\\MSA", kind_mathstrut_ascent, 0, 0, 2},
      {"\\MSD", kind_mathstrut_descent, 0, 0, 2},
      {"\\MSH(4)", kind_mathstrut_h, 0, 4, 0},  // the height strut keeps level 0
      {"\\MSH[,,3](5)", kind_mathstrut_h, 0, 5, 0},
      {"\\HF", kind_hfill, 0, 0, 2},
      {"\\SP(7)", kind_space, 7, 0, 2},
      {"\\SP ( 39 )", kind_space, 39, 0, 2},
      {"\\LS(3,1,2)", kind_linespace, 3, 0, 2},
  };
  for (const reading& c : cases) {
    element_reader input(c.text);
    // Level 2 differs from the default 0, so an inherited level can be told from one that was
    // never set.
    const tree node = input.read(2);
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(node->kind, c.kind) << c.text;
    EXPECT_EQ(node->subtype, c.subtype) << c.text;
    EXPECT_EQ(node->code, c.code) << c.text;
    EXPECT_EQ(node->level, c.level) << c.text;
    EXPECT_EQ(node->info(), nullptr) << c.text;
  }
}

TEST(ControlsText, BadArgumentsAreSyntaxErrors) {
  const std::string_view cases[] = {
      "\\MSH(6)", "\\MSH(2)", "\\MSH()", "\\MSH\\HF", "\\MSH(x)",  // the height strut's code is 3, 4 or 5
      "\\SP()",   "\\SP(a)",  "\\SP&",                         // a space needs a number
      "\\LS(1,2)", "\\LS(4,0,0)", "\\LS(-1,0,0)", "\\LS(1,x,0)",  // three items, type 0-3
      "\\VP{\\MS}", "\\HP{\\B{}\\B{}}", "\\VP{\\B{}x}",      // a phantom holds one row box
      "\\VP{\\C(ab)}",  // a run of characters instead of a row box leaks nothing
  };
  // These inputs must throw exactly the syntax code; for the truncated ones below, any non-zero
  // code will do.
  for (const std::string_view text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
  // Data that ends inside an element is an error too.
  for (const std::string_view text : {"\\MSH", "\\SP(", "\\VP{\\B{}"}) EXPECT_NE(thrown_code(text), 0u) << text;
}

TEST(ControlsText, SpaceTypesPastTheTableGiveNoNode) {
  for (const std::string_view text : {"\\SP(40)", "\\SP(-1)"}) {
    // The trailing \HF shows where reading resumes: an unknown space type is skipped whole without
    // throwing, unlike a malformed number.
    element_reader input(std::string(text) + "\\HF");
    EXPECT_EQ(input.read(), nullptr) << text;
    const tree next = input.read();  // the whole command was taken
    ASSERT_NE(next, nullptr) << text;
    EXPECT_EQ(next->kind, kind_hfill) << text;
  }
}

TEST(ControlsText, CommandsWithoutArgumentsLeaveTheNextElement) {
  // The sequence also proves that the longer word wins: \MSA at the end is one ascent strut, not
  // \MS followed by a letter.
  element_reader input("\\HF\\MS#&|\\MSA");
  const std::int32_t kinds[] = {kind_hfill, kind_mathstrut, kind_tab, kind_align, kind_mathstrut, kind_mathstrut_ascent};
  for (const std::int32_t kind : kinds) {
    const tree node = input.read();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->kind, kind);
  }
}

TEST(ControlsText, SpaceKeepsItsNudgeAndExplicitLevel) {
  // The list holds x, y and level, so the 3 overrides the level 1 passed to read(). The second
  // space has no list, takes level 1 and leaves flag_explicit_level clear.
  element_reader input("\\SP[12,-8,3](5)\\SP(5)");
  const tree given = input.read(1);
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->nudge().x, 12);
  EXPECT_EQ(given->nudge().y, -8);
  EXPECT_EQ(given->level, 3u);
  EXPECT_NE(given->flags & flag_explicit_level, 0u);
  EXPECT_EQ(written(given.get()), "\\SP[12,-8,3](5)");

  const tree plain = input.read(1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->level, 1u);
  EXPECT_EQ(plain->flags & flag_explicit_level, 0u);
  EXPECT_EQ(written(plain.get()), "\\SP(5)");

  // A nudge made in the editor is saved with the space.
  plain->set_nudge(mypoint(0, 40));
  // A zero x is written as an empty item, and so is the level, since it was inherited and not
  // given explicitly.
  EXPECT_EQ(written(plain.get()), "\\SP[,40,](5)");
}

TEST(ControlsText, LineSpaceReadsItsValuesAndWritesNothing) {
  element_reader input("\\LS[,,4](2,-3,1.5)\\LS(1,,)");
  const tree full = input.read(1);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->subtype, 2u);
  EXPECT_EQ(full->value(), -3);
  EXPECT_FLOAT_EQ(full->amount(), 1.5f);
  EXPECT_EQ(full->level, 1u);  // the attribute list is not applied
  EXPECT_EQ(written(full.get()), "");

  // Empty items count as zero, but both commas must be there: \LS(1,2) is a syntax error.
  const tree empty_items = input.read(0);
  ASSERT_NE(empty_items, nullptr);
  EXPECT_EQ(empty_items->value(), 0);
  EXPECT_FLOAT_EQ(empty_items->amount(), 0.0f);
}

TEST(ControlsText, TabSurvivesARoundTrip) {
  element_reader input("\\B{\\HF#\\HF}");
  const tree row = input.read();
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->child, nullptr);
  ASSERT_NE(row->child->next, nullptr);
  EXPECT_EQ(row->child->next->kind, kind_tab);
  EXPECT_EQ(written(row.get()), "\\B{\\HF#\\HF}");
}

TEST(ControlsText, SavedDocumentKeepsTabsAndPhantoms) {
  // Declared first so that the doubles are destroyed last, after both equations.
  installed_doubles doubles;
  element_reader content("\\B{#\\VP{\\B{\\MS}}\\HP{\\B{&}}\\SP[,,2](6)}");
  ceqn saved;
  saved.set_root(content.read());
  ceqn_export_mgr writer;
  mystring first;
  ASSERT_TRUE(writer.write_document(saved, first));

  // The stream reads from the buffer of first, which therefore has to stay unchanged until the
  // import is done.
  mybufferinputstream stream(first.view().data(), static_cast<std::uint32_t>(first.view().size()));
  ceqn_import_mgr reader;
  ceqn opened;
  opened.set_root(reader.import_document(&stream, 0));
  ASSERT_NE(opened.root(), nullptr);
  const std::int32_t kinds[] = {kind_tab, kind_vphantom, kind_hphantom, kind_space};
  const ceq* child = opened.root()->child;
  for (const std::int32_t kind : kinds) {
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->kind, kind);
    child = child->next;
  }
  mystring second;
  ASSERT_TRUE(writer.write_document(opened, second));
  // Comparing two saves covers the whole document text without fixing its exact form in the test.
  EXPECT_EQ(std::string(second.view()), std::string(first.view()));
}

TEST(ControlsText, PhantomsKeepTheirKindAndContent) {
  for (const std::string_view text : {"\\VP{\\B{\\SP(3)&}}", "\\HP{\\B{\\SP(3)&}}"}) {
    element_reader input(text);
    const tree phantom = input.read(1);
    ASSERT_NE(phantom, nullptr) << text;
    // Index 0 is the backslash, so index 1 is the V or H that tells the two commands apart.
    EXPECT_EQ(phantom->kind, text[1] == 'V' ? kind_vphantom : kind_hphantom) << text;
    EXPECT_EQ(phantom->level, 1u) << text;
    // The row box hangs from the phantom's info and not from its child link, yet its parent
    // pointer still names the phantom.
    const auto* const info = ceq_info_as<cinfo_phantom>(phantom.get());
    ASSERT_NE(info, nullptr) << text;
    ASSERT_NE(info->content, nullptr) << text;
    EXPECT_EQ(info->content->kind, kind_box) << text;
    EXPECT_EQ(info->content->parent, phantom.get()) << text;
    ASSERT_NE(info->content->child, nullptr) << text;
    EXPECT_EQ(info->content->child->kind, kind_space) << text;
    EXPECT_EQ(written(phantom.get()), text) << text;
  }
}

TEST(ControlsText, NestedPhantomsAreBoundedByTheNestingLimit) {
  // A depth of 2 gives \HP{\B{\HP{\B{}}}}, two nesting steps in the text for one of depth.
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "\\HP{\\B{";
    for (int i = 0; i < depth; ++i) text += "}}";
    return text;
  };
  const std::string shallow = nested(20);
  element_reader input(shallow);
  const tree phantom = input.read();
  ASSERT_NE(phantom, nullptr);
  EXPECT_EQ(written(phantom.get()), shallow);
  // Excessive depth must end in an ordinary syntax error and not exhaust the stack. The test fixes
  // no exact limit, only that 20 passes and 5000 does not.
  EXPECT_EQ(thrown_code(nested(5000)), qjf_error_syntax);
}

TEST(ControlsText, PhantomWithoutContentWritesAnEmptyGroup) {
  // Two states count as empty: a phantom with no info, and one whose info holds no content.
  tree phantom(ceq::create(kind_hphantom, 0, 0));
  EXPECT_EQ(written(phantom.get()), "\\HP{}");
  phantom->set_info(std::make_unique<cinfo_phantom>());
  EXPECT_EQ(written(phantom.get()), "\\HP{}");
}

TEST(ControlsText, BarePhantomWordReadsAsNothingAndLeavesWhatFollows) {
  // As older documents were read: the word alone makes no node.
  element_reader input("\\VP \\MSD");
  EXPECT_EQ(input.read(), nullptr);
  const tree next = input.read();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->kind, kind_mathstrut_descent);
}

TEST(ControlsText, NullNodesWriteNothing) {
  const ceqn_element* const behaviours[] = {
      &celem_align_behaviour,       &celem_tab_behaviour,           &celem_space_behaviour,
      &celem_hfill_behaviour,       &celem_mathstrut_behaviour,     &celem_mathstrut_ascent_behaviour,
      &celem_mathstrut_descent_behaviour, &celem_mathstrut_h_behaviour, &celem_vphantom_behaviour,
      &celem_hphantom_behaviour,    &celem_linespace_behaviour,
  };
  ceqn_export_mgr writer;
  for (const ceqn_element* behaviour : behaviours) {
    mystring out;
    // Calls the behaviours directly, because going through write_element would need a node to
    // choose one from.
    EXPECT_EQ(behaviour->write(writer, out, nullptr), nullptr);
    EXPECT_EQ(out.length(), 0u);
  }
}

}  // namespace
