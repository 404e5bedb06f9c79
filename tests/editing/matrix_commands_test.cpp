// Adding and deleting rows and columns, with the rule spans that follow them, and Change Matrix.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "platform/platform_doubles.h"

namespace {

// The first argument of matrix_add and matrix_delete picks the axis and the second the side of the
// caret's cell: 0 is right of it or below it, 1 is left of it or above it.
constexpr std::int32_t row = 1;
constexpr std::int32_t column = 2;
constexpr std::int32_t after = 0;
constexpr std::int32_t before = 1;

// Takes the column before the row, because the matrix's children are its columns and each column's
// children are its cells. In two_by_two, cell(e, 1, 0) goes through the second \R to its first
// box, the one holding "b".
ceq* cell(const ceqn_editor& e, int c, int r) { return child_at(child_at(child_at(e.root(), 0), c), r); }

// The caret at the start of a cell of the root's first element, a matrix.
void caret_in(ceqn_editor& e, int c, int r) {
  e.clear_selection();
  e.caret_box = cell(e, c, r);
  e.caret_node = nullptr;
}

// One command run on one matrix. The caret cell is given as column then row, like the arguments of
// cell(), and the texts name a matrix's size the other way round, rows then columns.
struct matrix_case {
  const char* name;
  const char* content;
  int caret_column;
  int caret_row;
  std::function<bool(ceqn_editor&)> command;
  const char* after;  // own text after the command
  // In the cases that add, this is the new empty cell beside the old one. In those that delete, it
  // keeps its indexes if such a cell is left and moves back if not: from column 1 to column 0 when
  // the last of two columns goes.
  int result_column;  // the caret's cell afterwards
  int result_row;
};

// 2 columns of 2 rows; a rule below row 0 spanning both columns.
constexpr const char* two_by_two = R"(\B{\T(47,2,2,0,0){\HL(23,0,0,1)\R(0,0){\B{\C(a)}\B{\C(c)}}\R(0,0){\B{\C(b)}\B{\C(d)}}}})";
// 2 columns of 4 rows; a rule right of column 0 spanning rows 2 to 3.
constexpr const char* two_by_four =
    R"(\B{\T(47,4,2,0,0){\VL(22,0,2,3)\R(0,0){\B{\C(a)}\B{\C(b)}\B{\C(c)}\B{\C(d)}}\R(0,0){\B{\C(e)}\B{\C(f)}\B{\C(g)}\B{\C(h)}}}})";

// 3 columns of 2 rows; row 0 ruled under columns 0 and 2 but not 1.
constexpr const char* two_runs =
    R"(\B{\T(47,2,3,0,0){\HL(23,0,0,0)\HL(23,0,2,2)\R(0,0){\B{\C(a)}\B{\C(d)}}\R(0,0){\B{\C(b)}\B{\C(e)}}\R(0,0){\B{\C(c)}\B{\C(f)}}}})";

const std::vector<matrix_case>& cases() {
  // A rule's bounds at or past the place of a new column or row go up by one: a column added at 1
  // turns the span 0 to 1 into 0 to 2, one added at 0 turns it into 1 to 2. A row added below row
  // 0 leaves the rule on row 0, between that row and the new one. Deleting lowers later bounds, so
  // rows 2 to 3 become 1 to 2, but a rule that starts in the deleted column goes whole, even where
  // it reached further.
  static const std::vector<matrix_case> table = {
      {"add column right widens the rule", two_by_two, 0, 1, [](ceqn_editor& e) { return e.matrix_add(column, after); },
       R"(\B{\T(47,2,3,0,0){\HL(23,0,0,2)\R(0,0){\B{\C(a)}\B{\C(c)}}\R(0,0){\B{}\B{}}\R(0,0){\B{\C(b)}\B{\C(d)}}}})", 1, 1},
      {"add column left of the first", two_by_two, 0, 0, [](ceqn_editor& e) { return e.matrix_add(column, before); },
       R"(\B{\T(47,2,3,0,0){\HL(23,0,1,2)\R(0,0){\B{}\B{}}\R(0,0){\B{\C(a)}\B{\C(c)}}\R(0,0){\B{\C(b)}\B{\C(d)}}}})", 0, 0},
      {"add row above row 1", two_by_four, 1, 1, [](ceqn_editor& e) { return e.matrix_add(row, before); },
       R"(\B{\T(47,5,2,0,0){\VL(22,0,3,4)\R(0,0){\B{\C(a)}\B{}\B{\C(b)}\B{\C(c)}\B{\C(d)}}\R(0,0){\B{\C(e)}\B{}\B{\C(f)}\B{\C(g)}\B{\C(h)}}}})",
       1, 1},
      {"add row below moves a rule below it down", two_by_two, 0, 0, [](ceqn_editor& e) { return e.matrix_add(row, after); },
       R"(\B{\T(47,3,2,0,0){\HL(23,0,0,1)\R(0,0){\B{\C(a)}\B{}\B{\C(c)}}\R(0,0){\B{\C(b)}\B{}\B{\C(d)}}}})", 0, 1},
      {"delete row 1 shrinks a rule over rows 2 to 3", two_by_four, 0, 1, [](ceqn_editor& e) { return e.matrix_delete(row); },
       R"(\B{\T(47,3,2,0,0){\VL(22,0,1,2)\R(0,0){\B{\C(a)}\B{\C(c)}\B{\C(d)}}\R(0,0){\B{\C(e)}\B{\C(g)}\B{\C(h)}}}})", 0, 1},
      {"delete the last column", two_by_two, 1, 1, [](ceqn_editor& e) { return e.matrix_delete(column); },
       R"(\B{\T(47,2,1,0,0){\HL(23,0,0,0)\R(0,0){\B{\C(a)}\B{\C(c)}}}})", 0, 1},
      {"delete column 0 drops a rule starting there", two_by_two, 0, 0, [](ceqn_editor& e) { return e.matrix_delete(column); },
       R"(\B{\T(47,2,1,0,0){\R(0,0){\B{\C(b)}\B{\C(d)}}}})", 0, 0},
      {"delete row 0 drops its own rule", two_by_two, 1, 0, [](ceqn_editor& e) { return e.matrix_delete(row); },
       R"(\B{\T(47,1,2,0,0){\R(0,0){\B{\C(c)}}\R(0,0){\B{\C(d)}}}})", 1, 0},
      {"add column left moves every run of a row", two_runs, 0, 0, [](ceqn_editor& e) { return e.matrix_add(column, before); },
       R"(\B{\T(47,2,4,0,0){\HL(23,0,1,1)\HL(23,0,3,3)\R(0,0){\B{}\B{}}\R(0,0){\B{\C(a)}\B{\C(d)}}\R(0,0){\B{\C(b)}\B{\C(e)}}\R(0,0){\B{\C(c)}\B{\C(f)}}}})",
       0, 0},
      {"delete column 0 drops the first run and keeps the next", two_runs, 0, 1, [](ceqn_editor& e) { return e.matrix_delete(column); },
       R"(\B{\T(47,2,2,0,0){\HL(23,0,1,1)\R(0,0){\B{\C(b)}\B{\C(e)}}\R(0,0){\B{\C(c)}\B{\C(f)}}}})", 0, 1},
      {"add row above moves the entry with all its runs", two_runs, 1, 0, [](ceqn_editor& e) { return e.matrix_add(row, before); },
       R"(\B{\T(47,3,3,0,0){\HL(23,1,0,0)\HL(23,1,2,2)\R(0,0){\B{}\B{\C(a)}\B{\C(d)}}\R(0,0){\B{}\B{\C(b)}\B{\C(e)}}\R(0,0){\B{}\B{\C(c)}\B{\C(f)}}}})",
       1, 0},
  };
  return table;
}

TEST(MatrixCommands, ShapeAndRulesThenUndoAndRedo) {
  for (const matrix_case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Declared before the editor, so the doubles are in place when it is built and outlive it at
    // the end of each turn.
    const installed_doubles doubles;
    auto editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    // The text the editor itself writes is the measure for undo, not the text of the table.
    const std::string original = own_text(*editor);
    caret_in(*editor, c.caret_column, c.caret_row);
    ASSERT_TRUE(c.command(*editor));
    const std::string changed = own_text(*editor);
    EXPECT_EQ(changed, c.after);
    // Compares addresses, with the cell looked up afresh after the command, so the caret must
    // stand in the box that is in the tree now.
    EXPECT_EQ(editor->caret_box, cell(*editor, c.result_column, c.result_row));
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(own_text(*editor), original);
    EXPECT_EQ(editor->caret_box, cell(*editor, c.caret_column, c.caret_row));
    ASSERT_TRUE(editor->redo());
    EXPECT_EQ(own_text(*editor), changed);
    // An undone command dropped from the redo list frees exactly the cells and rule lines that
    // are out of the tree (ASan and LSan see a double free or a leak).
    ASSERT_TRUE(editor->undo());
    // The undo just before this moves the command to the redo list, so there is something to drop.
    // The text is read again afterwards because the cells that came back must survive the freeing.
    editor->actions.clear_redo();
    EXPECT_EQ(own_text(*editor), original);
  }
}

// A refused command returns false, leaves the text as it was and adds nothing to the undo list.
TEST(MatrixCommands, RefusesWhatWouldLoseTheMatrixOrOverrunItsTables) {
  struct refusal {
    const char* name;
    const char* content;
    std::function<bool(ceqn_editor&)> command;
  };
  // One row of 32 columns, each an empty cell. The string has to live as long as the table below,
  // which keeps only a pointer to its characters.
  std::string wide = R"(\B{\T(47,1,32,0,0){)";
  for (int i = 0; i < 32; ++i) wide += R"(\R(0,0){\B{}})";
  wide += "}}";
  const std::vector<refusal> refusals = {
      {"the only row", R"(\B{\T(47,1,2,0,0){\R(0,0){\B{\C(a)}}\R(0,0){\B{\C(b)}}}})",
       [](ceqn_editor& e) { return e.matrix_delete(row); }},
      {"the only column", R"(\B{\T(47,2,1,0,0){\R(0,0){\B{\C(a)}\B{\C(b)}}}})",
       [](ceqn_editor& e) { return e.matrix_delete(column); }},
      {"a 33rd column", wide.c_str(), [](ceqn_editor& e) { return e.matrix_add(column, after); }},
  };
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    const installed_doubles doubles;
    auto editor = editor_with_content(r.content);
    ASSERT_NE(editor, nullptr);
    const std::string original = own_text(*editor);
    caret_in(*editor, 0, 0);
    EXPECT_FALSE(r.command(*editor));
    EXPECT_EQ(own_text(*editor), original);
    EXPECT_FALSE(editor->actions.can_undo());
  }
  // The doubles of each turn of the loop are gone by now, so this set is the only one installed.
  const installed_doubles doubles;
  // The root holds a single letter, so there is no matrix around the caret to add a row to.
  auto outside = editor_with_content(R"(\B{\C(x)})");
  EXPECT_FALSE(outside->matrix_add(row, after));
}

TEST(MatrixCommands, ChangeMatrixKeepsTheCellsBothHave) {
  const installed_doubles doubles;
  auto editor = editor_with_content(
      R"(\B{\T(47,3,3,0,0){\R(0,0){\B{\C(a)}\B{\C(b)}\B{\C(c)}}\R(0,0){\B{\C(d)}\B{\C(e)}\B{\C(f)}}\R(0,0){\B{\C(g)}\B{\C(h)}\B{\C(i)}}}})");
  ASSERT_NE(editor, nullptr);
  const std::string original = own_text(*editor);
  // The replacement is built in an editor of its own, with 2 rows and 4 columns and a "z" in the
  // column the old matrix lacks.
  auto built = editor_with_content(
      R"(\B{\T(47,2,4,0,0){\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}}\R(0,0){\B{\C(z)}\B{}}}})");
  // A replacement that is no matrix is refused and freed.
  EXPECT_FALSE(editor->matrix_change(child_at(editor->root(), 0), ceq::create(kind_template, 58, 0)));
  EXPECT_EQ(own_text(*editor), original);
  // Takes the matrix out of the second editor's tree, so that it has one owner when it is moved
  // into the first.
  ceq_ptr replacement = ceq_detach(child_at(built->root(), 0));
  ASSERT_TRUE(editor->matrix_change(child_at(editor->root(), 0), std::move(replacement)));
  const std::string changed = own_text(*editor);
  // Rows 0 and 1 of columns 0 to 2 are in both sizes and keep the old letters. Row 2, with c, f
  // and i, falls away, and column 3 keeps the replacement's "z".
  EXPECT_EQ(changed,
            R"(\B{\T(47,2,4,0,0){\R(0,0){\B{\C(a)}\B{\C(b)}}\R(0,0){\B{\C(d)}\B{\C(e)}}\R(0,0){\B{\C(g)}\B{\C(h)}}\R(0,0){\B{\C(z)}\B{}}}})");
  // Has to bring back c, f and i too, which the changed matrix has no cells for.
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(own_text(*editor), original);
  ASSERT_TRUE(editor->redo());
  EXPECT_EQ(own_text(*editor), changed);
}

}  // namespace
