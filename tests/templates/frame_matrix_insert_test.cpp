/*
 * Inserts over, negation, frame, stacked relation and matrix templates at a caret or over a
 * selection, and checks the result in the editor. Small factories wrap each behaviour's arguments
 * in an insert_call, so one table can hold them all and one loop can run them under the
 * preferences of the row. A separate test puts a matrix inside a negation and follows the current
 * level and colour down to the cells.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "model/settings/matrix_settings.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_frame.h"
#include "templates/ctempl_matrix.h"

namespace {

struct insert_case {
  const char* name;
  insert_call insert;
  // With ab selected in abc, a template that goes in always leaves c behind it, whether ab is kept
  // or dropped.
  const char* content;
  bool select_ab;  // "ab" of the content selected, else the caret at the start of the root
  int keep_selection;
  // Matters to the stacked relation: 1 puts the caret and kept content in child 0, 0 puts them in
  // child 1.
  int western;
  bool inserted;
  const char* text;  // own text of the equation afterwards
  int caret_child;   // the child of the new template (-1: the first cell of a matrix) holding the caret
};

// The code becomes the symbol of the template, as in \V(23). The rows show 23, 15 and 42 going in
// and 16 being refused.
insert_call over(std::int32_t code) {
  return [code](ceqn_editor& e, ceqn_do_info& i) { return ctempl_over_behaviour.insert_at_caret(e, i, code); };
}
insert_call negate(std::int32_t code) {
  return [code](ceqn_editor& e, ceqn_do_info& i) { return ctempl_negate_behaviour.insert_at_caret(e, i, code); };
}
// Unlike the two factories above, the argument is not the symbol code: the symbol is 38 in both
// rows and the style is its second argument, so style 3 is written \V(38,3).
insert_call framed(std::int32_t style) {
  return [style](ceqn_editor& e, ceqn_do_info& i) { return ctempl_box_behaviour.insert_at_caret(e, i, style); };
}
insert_call buildrel() {
  return [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_buildrel_behaviour.insert_at_caret(e, i); };
}
// Takes columns first, while the written template has rows first: matrix(2, 1) gives
// \T(47,1,2,0,1) with two \R columns of one cell each.
insert_call matrix(std::int32_t columns, std::int32_t rows) {
  return [columns, rows](ceqn_editor& e, ceqn_do_info& i) {
    return ctempl_matrix_behaviour.insert_at_caret(e, i, columns, rows, 1, 0);
  };
}
insert_call matrix_dialog() {
  return [](ceqn_editor& e, ceqn_do_info& i) {
    matrix_settings settings;
    settings.rows = 2;
    settings.columns = 2;
    // The two alignments appear in both places of the text, in opposite order: \T(47,2,2,2,0,2)
    // has the row alignment 2 before the column alignment 0, and each column is \R(0,2).
    settings.row_alignment = 2;
    settings.column_alignment = 0;
    settings.same_width = true;
    // The entries at index 0 produce the \HL and \VL parts that the text has ahead of the columns.
    settings.row_rules[0] = {true, 0, 5};
    settings.column_rules[0] = {true, 1, 1};
    return ctempl_matrix_behaviour.insert_from_dialog(e, i, settings);
  };
}

TEST(FrameAndMatrixInsert, TemplatesGoToTheCaretAndTakeOrDropTheSelection) {
  // The eastern relation with a dropped selection still expects the caret in child 1, so the slot
  // depends on the preference and not on there being content to keep. A matrix puts kept content
  // in the first cell of its first column.
  const insert_case cases[] = {
      {"over bar in an empty box", over(23), R"(\B{})", false, 1, 1, true, R"(\B{\T(46){\B{}\V(23)}})", 0},
      {"over brace keeps ab", over(15), R"(\B{\C(abc)})", true, 1, 1, true, R"(\B{\T(46){\B{\C(ab)}\V(15)}\C(c)})", 0},
      {"over hat drops ab", over(42), R"(\B{\C(abc)})", true, 0, 1, true, R"(\B{\T(46){\B{}\V(42)}\C(c)})", 0},
      {"over of an unlisted code", over(16), R"(\B{\C(abc)})", true, 1, 1, false, R"(\B{\C(abc)})", 0},
      {"negation keeps ab", negate(21), R"(\B{\C(abc)})", true, 1, 1, true, R"(\B{\T(56){\B{\C(ab)}\V(21)}\C(c)})", 0},
      {"negation in an empty box", negate(37), R"(\B{})", false, 1, 1, true, R"(\B{\T(56){\B{}\V(37)}})", 0},
      {"negation of an unlisted code", negate(38), R"(\B{})", false, 1, 1, false, R"(\B{})", 0},
      {"frame keeps ab", framed(3), R"(\B{\C(abc)})", true, 1, 1, true, R"(\B{\T(57){\B{\C(ab)}\V(38,3)}\C(c)})", 0},
      {"frame drops ab", framed(9), R"(\B{\C(abc)})", true, 0, 1, true, R"(\B{\T(57){\B{}\V(38,9)}\C(c)})", 0},
      {"stacked relation, western", buildrel(), R"(\B{\C(abc)})", true, 1, 1, true,
       R"(\B{\T(52){\B{\C(ab)}\B{}}\C(c)})", 0},
      {"stacked relation, eastern", buildrel(), R"(\B{\C(abc)})", true, 1, 0, true,
       R"(\B{\T(52){\B{}\B{\C(ab)}}\C(c)})", 1},
      {"stacked relation, eastern, selection dropped", buildrel(), R"(\B{\C(abc)})", true, 0, 0, true,
       R"(\B{\T(52){\B{}\B{}}\C(c)})", 1},
      {"matrix in an empty box", matrix(2, 1), R"(\B{})", false, 1, 1, true,
       R"(\B{\T(47,1,2,0,1){\R(1,0){\B{}}\R(1,0){\B{}}}})", -1},
      {"matrix keeps ab", matrix(1, 2), R"(\B{\C(abc)})", true, 1, 1, true,
       R"(\B{\T(47,2,1,0,1){\R(1,0){\B{\C(ab)}\B{}}}\C(c)})", -1},
      {"matrix drops ab", matrix(1, 1), R"(\B{\C(abc)})", true, 0, 1, true, R"(\B{\T(47,1,1,0,1){\R(1,0){\B{}}}\C(c)})",
       -1},
      {"matrix past the tables", matrix(33, 1), R"(\B{\C(abc)})", true, 1, 1, false, R"(\B{\C(abc)})", -1},
      {"matrix from the dialog", matrix_dialog(), R"(\B{\C(abc)})", true, 1, 1, true,
       R"(\B{\T(47,2,2,2,0,2){\HL(23,0,0,1)\VL(22,0,1,1)\R(0,2){\B{\C(ab)}\B{}}\R(0,2){\B{}\B{}}}\C(c)})", -1},
  };
  for (const insert_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Installed before the editor is made and destroyed after it, with fresh preferences for each
    // row.
    installed_doubles doubles;
    doubles.state.settings.keep_selection = c.keep_selection;
    doubles.state.settings.western = c.western;
    const template_insert_run run = run_template_insert(c.content, c.select_ab ? select_ab : at_start, c.insert);
    const auto& editor = run.editor;
    ASSERT_NE(editor, nullptr);
    const bool ok = run.inserted;
    EXPECT_EQ(ok, c.inserted);
    EXPECT_EQ(own_text(*editor), c.text);
    if (!ok) {
      // A refusal must also leave the do information without a kind. The caret child of such a row
      // is not looked at.
      EXPECT_EQ(run.kind, ceqn_do_info::kind_none);
      continue;
    }
    // The first child of the root is the new template here, since each row inserts at the start or
    // over ab, which opens the content.
    const ceq* const node = child_at(editor->root(), 0);
    // For a matrix the path is template, first column, first cell. The dialog row takes the same
    // path, although its rule lines are written before the columns.
    const ceq* const caret = c.caret_child < 0 ? child_at(child_at(node, 0), 0) : child_at(node, c.caret_child);
    EXPECT_EQ(editor->caret_box, caret);
    EXPECT_EQ(editor->caret_node, nullptr);
    // A selection remains just when there was one and the preference keeps it; a dropped one must
    // not leave the editor marked as selecting.
    EXPECT_EQ(editor->has_selection, c.select_ab && c.keep_selection != 0 ? 1 : 0);
    lay_out_after_insert(*editor);
    EXPECT_EQ(own_text(*editor), c.text);
  }
}

TEST(FrameAndMatrixInsert, NewNodesTakeTheCurrentFormat) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\B{})");
  ASSERT_NE(editor, nullptr);
  // Set once for both inserts below: the second one relies on the first leaving the current format
  // in place.
  editor->format_size_level = 1;
  editor->format_attributes = 0x2;
  editor->format_color = 7;
  ceqn_do_info frame_info;
  ASSERT_TRUE(ctempl_negate_behaviour.insert_at_caret(*editor, frame_info, 22));
  const ceq* const negation = child_at(editor->root(), 0);
  // The template, its slot and its symbol are checked alike, since each is a node with its own
  // level, colour and flags.
  const ceq* const parts[] = {negation, child_at(negation, 0), child_at(negation, 1)};
  for (const ceq* node : parts) {
    EXPECT_EQ(node->level, 1u);
    EXPECT_EQ(node->color(), 7u);
    EXPECT_NE(node->flags & flag_explicit_level, 0u);
  }

  ceqn_do_info matrix_info;
  ASSERT_TRUE(ctempl_matrix_behaviour.insert_at_caret(*editor, matrix_info, 2, 2, 1, 0));
  // The first insert left the caret in the negation's slot, so the matrix is looked for there and
  // not in the root.
  const ceq* const matrix = child_at(child_at(negation, 0), 0);
  ASSERT_EQ(matrix->subtype, 47u);
  // The template keeps the level and colour it was made with; its columns and cells take the format.
  EXPECT_EQ(matrix->level, 0u);
  EXPECT_EQ(matrix->color(), 0u);
  // The children of the template are columns and their children are cells, so the 2 by 2 matrix is
  // walked column by column.
  for (const ceq* column = matrix->child; column != nullptr; column = column->next) {
    EXPECT_EQ(column->level, 1u);
    EXPECT_EQ(column->color(), 7u);
    for (const ceq* cell = column->child; cell != nullptr; cell = cell->next) {
      EXPECT_EQ(cell->level, 1u);
      EXPECT_EQ(cell->color(), 7u);
      EXPECT_NE(cell->flags & flag_explicit_level, 0u);
    }
  }
}

}  // namespace
