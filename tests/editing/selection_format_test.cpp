#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "model/editstate/ceqn_selection_copy.h"
#include "platform/platform_doubles.h"

namespace {

constexpr std::int32_t valid_level = 1;
constexpr std::int32_t valid_style = 2;
constexpr std::int32_t valid_font = 8;
constexpr std::int32_t valid_point_size = 16;
constexpr std::int32_t valid_face = 32;
constexpr std::int32_t valid_color = 64;
constexpr std::int32_t valid_align = 128;

// Shift+movement: the anchor where the selection began, the caret where it moved to.
void shift_move(ceqn_editor& e, ceq* anchor_box, ceq* anchor_node, ceq* box, ceq* node) {
  e.anchor_box = anchor_box;
  e.anchor_node = anchor_node;
  e.caret_box = box;
  e.caret_node = node;
  e.extending = 1;
  e.update_selection();
}

TEST(UpdateSelection, NormalisesTheFixedEndToTheCaretsLevel) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\B{\C(a)\T(6){\B{\C(x)}\B{\C(y)}\V(23)}\C(b)})");
  ASSERT_NE(editor, nullptr);
  ceq* const root = editor->root();
  ceq* const fraction = child_at(root, 1);
  ceq* const numerator = fraction->child;

  // Shift+Right, then Shift+Left back to the anchor: the selection is gone again.
  shift_move(*editor, root, nullptr, root, root->child);
  EXPECT_EQ(editor->has_selection, 1);
  EXPECT_EQ(editor->sel_anchor_box, root);
  EXPECT_EQ(editor->sel_anchor_node, nullptr);
  EXPECT_EQ(editor->sel_end_node, root->child);
  editor->caret_node = nullptr;
  editor->update_selection();
  EXPECT_EQ(editor->has_selection, 0);
  EXPECT_EQ(editor->extending, 0);
  EXPECT_EQ(editor->anchor_box, nullptr);

  // Begun inside the numerator, extended out into the row: the fixed end rises to the fraction.
  shift_move(*editor, numerator, numerator->child, root, nullptr);
  EXPECT_EQ(editor->has_selection, 1);
  EXPECT_EQ(editor->sel_anchor_box, root);
  EXPECT_EQ(editor->sel_anchor_node, fraction);
  ceqn_node_range range;
  ASSERT_TRUE(editor->selection_range(range));
  EXPECT_EQ(range.start_node, nullptr);
  EXPECT_EQ(range.end_node, fraction);

  // Begun at the start of an empty-handed slot position, extended over the whole slot.
  shift_move(*editor, numerator, nullptr, numerator, numerator->child);
  EXPECT_EQ(editor->sel_anchor_box, numerator);
  EXPECT_EQ(editor->sel_anchor_node, nullptr);

  // An empty box never holds a selection.
  const auto empty = editor_with_content(R"(\B{})");
  shift_move(*empty, empty->root(), nullptr, empty->root(), nullptr);
  EXPECT_EQ(empty->has_selection, 0);
}

TEST(UpdateSelection, LinesOfOneMultiLineBoxKeepTheirEnds) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\M(0,0){\B{\C(a)\T(6){\B{\C(x)}\B{\C(y)}\V(23)}}\B{\C(cd)}\B{\C(ef)}})");
  ASSERT_NE(editor, nullptr);
  ceq* const first = child_at(editor->root(), 0);
  ceq* const last = child_at(editor->root(), 2);
  shift_move(*editor, first, first->child, last, last->child);
  EXPECT_EQ(editor->sel_anchor_box, first);
  EXPECT_EQ(editor->sel_anchor_node, first->child);

  // From inside the fraction of line 1 to line 3: the fixed end rises to the fraction in line 1.
  ceq* const fraction = child_at(first, 1);
  shift_move(*editor, fraction->child, fraction->child->child, last, nullptr);
  EXPECT_EQ(editor->sel_anchor_box, first);
  EXPECT_EQ(editor->sel_anchor_node, fraction);
}

struct format_case {
  const char* name;
  const char* content;
  std::function<void(ceqn_editor&)> select;
  std::int32_t valid;  // format_valid after the update
};

// The current format of a selection: each value the selected elements share is valid.
TEST(SelectionFormat, ValidBitsTellWhatTheSelectionShares) {
  installed_doubles doubles;
  const auto select_all_of_root = [](ceqn_editor& e) {
    select_range(e, e.root(), nullptr, e.root(), ceq_last_sibling(e.root()->child));
  };
  const std::vector<format_case> cases = {
      {"two letters share everything but alignment", R"(\B{\C(ab)})", select_all_of_root,
       valid_level | valid_style | valid_font | valid_point_size | valid_face | valid_color},
      {"a letter and a digit differ in style and face", R"(\B{\C(a1)})", select_all_of_root,
       valid_level | valid_point_size | valid_color | valid_font},
      {"a fraction makes text values invalid", R"(\B{\T(6){\B{\C(x)}\B{\C(y)}\V(23)}\C(a)})", select_all_of_root,
       valid_level | valid_color},
      {"a multi-line box inside the selection gives its alignment",
       R"(\B{\C(a)\T(6){\B{\M(2,1){\B{\C(x)}\B{\C(z)}}}\B{\C(y)}\V(23)}})", select_all_of_root,
       valid_level | valid_color | valid_align},
      {"all lines of a multi-line root", R"(\M(1,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})",
       [](ceqn_editor& e) { e.select_all(); },
       valid_level | valid_style | valid_font | valid_point_size | valid_face | valid_color},
      {"a slot selected whole answers its own values", R"(\B{\T(6){\B{\C(x)}\B{\C(y)}\V(23)}})",
       [](ceqn_editor& e) {
         ceq* const slot = e.root()->child->child;
         select_range(e, e.root(), nullptr, e.root(), slot);
       },
       valid_level | valid_style | valid_font | valid_point_size | valid_face | valid_color},
  };
  for (const format_case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    c.select(*editor);
    editor->format_stale = 1;
    editor->update_format_state();
    EXPECT_EQ(editor->format_valid, c.valid);
    EXPECT_EQ(editor->format_stale, 1);  // a selection's format is computed anew each time
  }
}

TEST(SelectionFormat, QueriesAnswerTheSharedValue) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\M(0,0){\B{\C(ab)}\B{\C(1)}\B{\C(cd)}})");
  ASSERT_NE(editor, nullptr);
  ceq* const first = child_at(editor->root(), 0);
  ceq* const middle = child_at(editor->root(), 1);
  ceq* const last = child_at(editor->root(), 2);
  std::int32_t style = -1;

  // From "b" of line 1 to "c" of line 3: the middle line counts whole, and its digit differs.
  select_range(*editor, first, first->child, last, last->child);
  EXPECT_FALSE(editor->selection_style(style));
  // Lines 1 and 3 alone share a style.
  select_range(*editor, first, nullptr, first, first->child->next);
  ASSERT_TRUE(editor->selection_style(style));
  EXPECT_EQ(static_cast<std::uint32_t>(style), first->child->style);
  EXPECT_NE(middle->child->style, first->child->style);

  // No selection, or two ends at one place, share nothing.
  editor->set_caret(first, nullptr);
  EXPECT_FALSE(editor->selection_style(style));
  select_range(*editor, first, first->child, first, first->child);
  EXPECT_FALSE(editor->selection_style(style));
  std::int32_t level = -1;
  EXPECT_FALSE(editor->selection_size_level(level));
}

TEST(CaretFormat, AlignmentComesFromTheMultiLineBoxOrMatrixAroundTheCaret) {
  installed_doubles doubles;
  const auto lines = editor_with_content(R"(\M(2,1){\B{\C(ab)}\B{}})");
  ASSERT_NE(lines, nullptr);
  lines->set_caret(child_at(lines->root(), 1), nullptr);
  lines->format_stale = 1;
  lines->update_format_state();
  EXPECT_EQ(lines->format_valid & valid_align, valid_align);
  EXPECT_EQ(lines->format_align, 2);
  EXPECT_EQ(lines->format_valign, 1);
  // The empty line is the element of reference itself.
  EXPECT_EQ(lines->format_size_level, static_cast<std::int32_t>(child_at(lines->root(), 1)->size_index()));

  const auto matrix = editor_with_content(R"(\B{\T(47,2,2,0,1){\R(1,0){\B{\C(a)}\B{}}\R(1,0){\B{\C(b)}\B{\C(d)}}}})");
  ASSERT_NE(matrix, nullptr);
  const ceq* const table = matrix->root()->child;
  const auto* const info = ceq_info_as<cinfo_matrix>(table);
  ASSERT_NE(info, nullptr);
  matrix->set_caret(table->child->child, nullptr);
  std::int32_t align = -1;
  std::int32_t valign = -1;
  ASSERT_TRUE(matrix->caret_align(align));
  ASSERT_TRUE(matrix->caret_valign(valign));
  EXPECT_EQ(align, info->column_align);
  EXPECT_EQ(valign, info->row_align);

  const auto plain = editor_with_content(R"(\B{\C(ab)})");
  plain->format_stale = 1;
  plain->update_format_state();
  EXPECT_EQ(plain->format_valid, 255 & ~valid_align);
  EXPECT_FALSE(plain->caret_align(align));
}

}  // namespace
