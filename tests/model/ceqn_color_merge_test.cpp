/*
 * Checks how colour ids in an equation tree are listed, renumbered, merged into another colour
 * table and copied. An id has meaning only within its table, so after a merge most checks turn the
 * node's id back into a name instead of expecting a fixed number. The merge tests start from two
 * tables with the same built-in colours, add the colours that differ, and pass the document's
 * table, the pasted table and the pasted tree to merge_colors, which changes the nodes in place.
 * Node pointers taken during building stay usable while the owning tree lives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/ceq_tree_fixture.h"
#include "model/settings/ceqn_color_builtin.h"
#include "model/settings/ceqn_color_merge.h"
#include "model/settings/ceqn_color_table.h"

namespace {

using ceq_test::owned_tree;
using ceq_test::box_of;
using ceq_test::make;
using ceq_test::make_box;
using ceq_test::make_char;
using ceq_test::template_of;

// The fourth component has no meaning for RGB and stays 0. int_value is 1, as in the built-in
// colours, so this field does not set a test colour apart from them.
color_unit_t rgb(std::int32_t id, const std::string& name, std::uint16_t r, std::uint16_t g,
                 std::uint16_t b) {
  color_unit_t color;
  color.id = id;
  color.set_name(name);
  color.model = color_model_rgb;
  color.components = {r, g, b, 0};
  color.int_value = 1;
  return color;
}

owned_tree inked(owned_tree node, std::uint32_t color) {
  node->set_color(color);
  return node;
}

// Sorting makes the comparison independent of the order in which ids are appended. Repeats are
// kept on purpose, so an id listed twice by collect_colors fails the exact comparison.
std::vector<std::uint32_t> collected(const ceq* node) {
  std::vector<std::uint32_t> ids;
  collect_colors(node, ids);
  std::vector<std::uint32_t> sorted(ids.begin(), ids.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

std::string name_of(const ceqn_color_table& table, std::uint32_t id) {
  color_unit_t color;
  if (!table.find(static_cast<std::int32_t>(id), color)) return "(none)";
  return std::string(color.name_view());
}

// A row whose colours live in every place a node can hold one.
struct colored_row {
  // These pointers borrow nodes owned by row and are valid only as long as it is.
  ceq* chr;
  ceq* accent;
  ceq* framed;
  ceq* frame;
  ceq* rule;
  ceq* phantom_char;
  owned_tree row;
};

// Places the ids 3 to 8 on nodes reached by different routes: child, accent, background, matrix
// rule and phantom content. Id 3 sits on both 'x' and 'y' to test repeats.
colored_row make_colored_row() {
  colored_row r{};
  owned_tree chr = inked(make_char('x'), 3);
  r.chr = chr.get();
  owned_tree accent = inked(make(kind_accent, accent_above), 4);
  r.accent = accent.get();
  // The accent hangs on the character itself and moves along when chr is put into the row.
  ceq_attach_accent_above(r.chr, std::move(accent));

  owned_tree framed = make_box();
  r.framed = framed.get();
  r.framed->set_back_color(5);
  owned_tree frame = make(kind_stretchy, 38);
  r.frame = frame.get();
  r.frame->set_back_color(6);
  owned_tree box_template = template_of(template_box, std::move(framed), std::move(frame));

  owned_tree matrix = make(kind_template, template_matrix);
  // The info has to be set before ceq_info_as can fetch it. The rule is stored there and not among
  // the children, so a walk over children alone would not reach colour 7.
  matrix->set_info(std::make_unique<cinfo_matrix>());
  auto* const rules = ceq_info_as<cinfo_matrix>(matrix.get());
  rules->rows = 2;
  rules->columns = 1;
  owned_tree rule = inked(make(kind_stretchy, 23), 7);
  r.rule = rule.get();
  rules->set_hline(0, 0, 0, std::move(rule));
  ceq_set_children(matrix.get(), box_of());

  owned_tree phantom_char = inked(make_char('p'), 8);
  r.phantom_char = phantom_char.get();
  owned_tree phantom = make(kind_hphantom);
  phantom->set_info(std::make_unique<cinfo_phantom>());
  ceq_info_as<cinfo_phantom>(phantom.get())->content = box_of(std::move(phantom_char));

  owned_tree background_none = make_box();
  background_none->set_back_color(1);
  r.row = box_of(std::move(chr), std::move(box_template), std::move(matrix), std::move(phantom),
                 std::move(background_none), inked(make_char('y'), 3));
  return r;
}

TEST(ColorCollect, ListsEveryUsedIdOnce) {
  const colored_row r = make_colored_row();
  // 0: the row, boxes and others; 3: two chars; 4 accent; 5 and 6 the box template's
  // backgrounds; 7 the rule; 8 inside the phantom. The background 1 means none.
  EXPECT_EQ(collected(r.row.get()), (std::vector<std::uint32_t>{0, 3, 4, 5, 6, 7, 8}));
}

TEST(ColorRemap, RenumbersEveryPlaceAColourLives) {
  const std::uint32_t old_ids[] = {3, 4, 5, 6, 7, 8};
  for (const std::uint32_t old_id : old_ids) {
    colored_row r = make_colored_row();
    remap_color(r.row.get(), old_id, 200);
    const std::vector<std::uint32_t> ids = collected(r.row.get());
    SCOPED_TRACE(old_id);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), old_id), 0);
    // For old id 3 both characters become 200, yet the list holds 200 once.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 200u), 1);
  }
}

TEST(ColorRemap, NoneBackgroundsStayNone) {
  const owned_tree box = make_box();
  box->set_back_color(1);
  remap_color(box.get(), 1, 50);
  EXPECT_EQ(box->back_color(), 1u);
}

class ColorMerge : public ::testing::Test {
 protected:
  // Both tables hold ids 0 to 8 at positions 0 to 8, so the next colour added lands at position 9
  // and add_new starts at id 128. A failed ASSERT here skips the test body.
  void SetUp() override {
    ASSERT_TRUE(document.add_builtin_colors());
    ASSERT_TRUE(pasted_colors.add_builtin_colors());
  }

  ceqn_color_table document;
  ceqn_color_table pasted_colors;
};

TEST_F(ColorMerge, SameNameDifferentColourIsAddedUnderANumberedName) {
  std::int32_t teal = 0;
  ASSERT_TRUE(document.add_new(rgb(0, "Teal", 0, 32768, 32768), teal));
  ASSERT_TRUE(pasted_colors.add(rgb(130, "Teal", 0, 40000, 40000)));
  const owned_tree pasted = box_of(inked(make_char('a'), 130));
  ceq* const chr = pasted->child;

  merge_colors(document, pasted_colors, pasted.get());

  EXPECT_NE(chr->color(), static_cast<std::uint32_t>(teal));
  EXPECT_EQ(name_of(document, chr->color()), "Teal - 2");
  EXPECT_EQ(name_of(document, teal), "Teal");
  color_unit_t source;
  // Position 9 is the pasted Teal, the first entry after the built-in ones. The merge writes the
  // new id into the source table as well, so it still agrees with the tree.
  ASSERT_TRUE(pasted_colors.get(9, source));
  EXPECT_EQ(source.id, static_cast<std::int32_t>(chr->color()));
}

TEST_F(ColorMerge, NextNumberedNameIsTheFirstFreeOne) {
  std::int32_t id = 0;
  ASSERT_TRUE(document.add_new(rgb(0, "Teal", 0, 32768, 32768), id));
  ASSERT_TRUE(document.add_new(rgb(0, "Teal - 2", 0, 30000, 30000), id));
  ASSERT_TRUE(pasted_colors.add(rgb(140, "Teal", 0, 40000, 40000)));
  const owned_tree pasted = box_of(inked(make_char('a'), 140));
  ceq* const chr = pasted->child;
  merge_colors(document, pasted_colors, pasted.get());
  EXPECT_EQ(name_of(document, chr->color()), "Teal - 3");
}

TEST_F(ColorMerge, LongNamesKeepTheirNumberInsideTheNameField) {
  // 63 characters fill the name field. The suffix " - 2" needs 4, so the stem is cut to 59.
  // Cutting after appending would drop the suffix and give the taken name again.
  const std::string long_name(63, 'L');
  std::int32_t id = 0;
  ASSERT_TRUE(document.add_new(rgb(0, long_name, 1, 2, 3), id));
  ASSERT_TRUE(pasted_colors.add(rgb(140, long_name, 4, 5, 6)));
  const owned_tree pasted = box_of(inked(make_char('a'), 140));
  ceq* const chr = pasted->child;
  merge_colors(document, pasted_colors, pasted.get());
  EXPECT_EQ(name_of(document, chr->color()), std::string(59, 'L') + " - 2");
}

TEST_F(ColorMerge, MatchingColoursKeepTheDocumentIds) {
  // The document keeps its red under another id; the pasted "RGB-Red" and "Normal Text" join
  // the document's colours by name.
  ceqn_color_table moved;
  ASSERT_TRUE(moved.add(builtin_color(0)));
  color_unit_t red = builtin_color(2);
  red.id = 40;
  ASSERT_TRUE(moved.add(red));
  const owned_tree pasted = box_of(inked(make_char('r'), 2), make_char('n'));
  ceq* const red_char = pasted->child;
  ceq* const plain_char = red_char->next;

  merge_colors(moved, pasted_colors, pasted.get());

  EXPECT_EQ(red_char->color(), 40u);
  EXPECT_EQ(plain_char->color(), 0u);
  EXPECT_EQ(pasted->color(), 0u);
  // The pasted table has seven more built-in colours that this document lacks. The count stays at
  // 2 because the pasted tree does not use them.
  EXPECT_EQ(moved.count(), 2u);
}

TEST_F(ColorMerge, PastedIdsNeverCollideWithTheDocumentsOwn) {
  // The pasted 128 and 129 are new to the document, whose 128 is another colour. Renumbering
  // one must not pull the other's nodes along.
  std::int32_t id = 0;
  ASSERT_TRUE(document.add_new(rgb(0, "Teal", 0, 32768, 32768), id));
  ASSERT_TRUE(pasted_colors.add(rgb(128, "Olive", 32768, 32768, 0)));
  ASSERT_TRUE(pasted_colors.add(rgb(129, "Plum", 32768, 0, 32768)));
  // With 128 taken, 129 is the document's first free id and also Plum's pasted id. Changing 128 to
  // 129 and then 129 to 130 directly in the tree would move the Olive node twice and leave both
  // nodes as Plum.
  const owned_tree pasted = box_of(inked(make_char('o'), 128), inked(make_char('p'), 129));
  ceq* const olive = pasted->child;
  ceq* const plum = olive->next;

  merge_colors(document, pasted_colors, pasted.get());

  EXPECT_EQ(name_of(document, olive->color()), "Olive");
  EXPECT_EQ(name_of(document, plum->color()), "Plum");
  EXPECT_NE(olive->color(), plum->color());
}

TEST_F(ColorMerge, ReachesColoursInsidePhantomsAndAccents) {
  ASSERT_TRUE(pasted_colors.add(rgb(150, "Rust", 40000, 10000, 0)));
  colored_row r = make_colored_row();
  r.phantom_char->set_color(150);
  r.accent->set_color(150);
  merge_colors(document, pasted_colors, r.row.get());
  EXPECT_EQ(name_of(document, r.phantom_char->color()), "Rust");
  // Nodes that shared a pasted id must share the new one, so Rust is added once and not per node.
  EXPECT_EQ(r.accent->color(), r.phantom_char->color());
}

TEST_F(ColorMerge, IdsTheSourceLacksAreLeftAsTheyAre) {
  const owned_tree pasted = box_of(inked(make_char('a'), 77));
  ceq* const chr = pasted->child;
  merge_colors(document, pasted_colors, pasted.get());
  EXPECT_EQ(chr->color(), 77u);
}

TEST(ColorCopy, ReplacesEveryColourAndFallsBackToTheDefault) {
  ceqn_color_table target;
  ASSERT_TRUE(target.add_builtin_colors());
  ceqn_color_table source;
  ASSERT_TRUE(source.add(rgb(128, "Teal", 0, 32768, 32768)));
  copy_colors_from(target, source, color_unit_t{});
  EXPECT_EQ(target.count(), 1u);
  EXPECT_EQ(name_of(target, 128), "Teal");

  // An empty source does not leave an empty table. The default passed in has no name, so "Normal
  // Text" is used under id 0.
  const ceqn_color_table empty;
  copy_colors_from(target, empty, color_unit_t{});
  EXPECT_EQ(target.count(), 1u);
  EXPECT_EQ(name_of(target, 0), "Normal Text");
}

}  // namespace
