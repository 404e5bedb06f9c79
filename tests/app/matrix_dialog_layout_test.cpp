#include "app/dialogs/matrix_dialog_layout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"
#include "templates/ctempl_matrix.h"
#include "templates/template_text_support.h"

namespace {

TEST(MatrixDialogLayout, FitsAndCentresTheCells) {
  struct row {
    std::int32_t columns, rows;
    matrix_layout expected;
  };
  const row rows[] = {
      {4, 1, {36, 54, 7, 7, 7, 62}},
      {1, 4, {54, 36, 7, 7, 62, 7}},
      {4, 4, {36, 36, 7, 7, 7, 7}},
      {3, 2, {50, 75, 7, 7, 7, 11}},  // the other side at most 1.5 times the fitted cell
  };
  for (const row& r : rows) {
    const std::optional<matrix_layout> layout = compute_matrix_layout(r.columns, r.rows);
    ASSERT_TRUE(layout) << r.columns << "x" << r.rows;
    EXPECT_EQ(layout->cell_width, r.expected.cell_width) << r.columns << "x" << r.rows;
    EXPECT_EQ(layout->cell_height, r.expected.cell_height) << r.columns << "x" << r.rows;
    EXPECT_EQ(layout->column_gap, r.expected.column_gap);
    EXPECT_EQ(layout->grid_left, r.expected.grid_left) << r.columns << "x" << r.rows;
    EXPECT_EQ(layout->grid_top, r.expected.grid_top) << r.columns << "x" << r.rows;
  }
  // 31 by 31: the gap shrinks until the cells are wider than a pixel, and everything stays inside.
  const std::optional<matrix_layout> big = compute_matrix_layout(31, 31);
  ASSERT_TRUE(big);
  EXPECT_GT(big->cell_width, 1);
  EXPECT_LT(big->column_gap, 7);
  EXPECT_GE(big->grid_left, 7);
  EXPECT_LE(big->grid_left + 31 * big->cell_width + 30 * big->column_gap, 172);
  EXPECT_FALSE(compute_matrix_layout(0, 4));
  EXPECT_FALSE(compute_matrix_layout(4, 32));
}

struct MatrixPicture : testing::Test {
  MatrixPicture() {
    settings.columns = 4;
    settings.rows = 4;
    layout = *compute_matrix_layout(4, 4);
  }
  // The middle of row i's gap, over column c.
  std::pair<int, int> row_gap(int i, int c) const {
    return {layout.grid_left + c * 43 + 10, layout.grid_top + (i + 1) * 36 + i * 7 + 3};
  }
  std::pair<int, int> column_gap(int j, int r) const {
    return {layout.grid_left + (j + 1) * 36 + j * 7 + 3, layout.grid_top + r * 43 + 10};
  }
  matrix_settings settings;
  matrix_layout layout;
  matrix_picture_editor editor{settings};
};

TEST_F(MatrixPicture, DraggingAcrossARowGapDrawsALineThatAClickRemoves) {
  auto [x, y] = row_gap(0, 1);
  ASSERT_TRUE(editor.left_down(x, y));
  EXPECT_TRUE(editor.dragging());
  EXPECT_TRUE(editor.move(row_gap(0, 3).first, y));
  EXPECT_FALSE(editor.move(row_gap(0, 3).first + 1, y));  // same column: no repaint
  editor.left_up();
  EXPECT_TRUE(settings.row_rules[0].on);
  EXPECT_EQ(settings.row_rules[0].first, 1);
  EXPECT_EQ(settings.row_rules[0].last, 3);

  // Right clicks cycle the style; three make dash-dot, two more come back to solid.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(editor.right_down(x, y));
  EXPECT_EQ(settings.row_rules[0].style, 3);
  editor.right_down(x, y);
  editor.right_down(x, y);
  EXPECT_EQ(settings.row_rules[0].style, 0);

  ASSERT_TRUE(editor.left_down(x, y));
  EXPECT_FALSE(editor.dragging());
  EXPECT_FALSE(settings.row_rules[0].on);
  EXPECT_FALSE(editor.right_down(x, y));  // no counting line there now
}

TEST_F(MatrixPicture, ColumnLinesFollowTheRowsAndClicksOutsideTheSquareDoNothing) {
  auto [x, y] = column_gap(2, 3);
  ASSERT_TRUE(editor.left_down(x, y));
  editor.move(x, 0);  // above the grid: the first row
  editor.left_up();
  EXPECT_TRUE(settings.column_rules[2].on);
  EXPECT_EQ(settings.column_rules[2].first, 3);
  EXPECT_EQ(settings.column_rules[2].last, 0);
  EXPECT_FALSE(editor.left_down(200, 200));
  EXPECT_FALSE(editor.left_down(layout.grid_left + 5, layout.grid_top + 5));  // inside a cell
  // With one row the strip under it lies inside the picture: a line of the record too.
  settings.rows = 1;
  ASSERT_TRUE(editor.left_down(60, 62 + 54 + 3));
  EXPECT_TRUE(settings.row_rules[0].on);
}

TEST(MatrixDialogLayout, LineStylesSurviveTheMatrixAndComeBackWhenItIsEdited) {
  matrix_settings settings;
  settings.columns = 3;
  settings.rows = 2;
  settings.row_alignment = 2;
  settings.column_alignment = 5;
  settings.row_rules[0] = {true, 0, 2, 4};
  settings.column_rules[1] = {true, 1, 0, 2};
  settings.column_rules[5] = {true, 0, 1, 1};  // beyond the columns: not part of the matrix
  const ceq_ptr matrix = ctempl_matrix::create_from_settings(settings);
  ASSERT_NE(matrix, nullptr);
  const matrix_settings loaded = matrix_settings_from(*matrix);
  EXPECT_EQ(loaded.columns, 3);
  EXPECT_EQ(loaded.rows, 2);
  EXPECT_EQ(loaded.row_alignment, 2);
  EXPECT_EQ(loaded.column_alignment, 5);
  EXPECT_TRUE(loaded.row_rules[0].on);
  EXPECT_EQ(loaded.row_rules[0].style, 4);
  EXPECT_EQ(loaded.column_rules[1].first, 0);
  EXPECT_EQ(loaded.column_rules[1].last, 1);
  EXPECT_EQ(loaded.column_rules[1].style, 2);
  EXPECT_FALSE(loaded.column_rules[5].on);
  const std::unique_ptr<ceq_info> copy = matrix->info()->clone();
  EXPECT_EQ(dynamic_cast<cinfo_matrix&>(*copy).hlines[0].style, 4);
}

// Two runs under the first row and two right of the second column go through the dialog: unchanged
// they come back as they were; with fewer columns and rows each run is kept as far as it fits.
TEST(MatrixDialogLayout, EveryRuleRunSurvivesTheDialog) {
  constexpr const char* matrix_text = R"(\T(47,2,4,0,0){\HL(23,0,0,1)\HL(23,0,2,3)\VL(22,1,0,0)\VL(22,1,1,1))"
                                      R"(\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}}})";
  const struct {
    std::int32_t columns, rows;
    const char* written;
  } cases[] = {
      {4, 2, matrix_text},
      {3, 1, R"(\T(47,1,3,0,0){\HL(23,0,0,1)\HL(23,0,2,2)\VL(22,1,0,0)\R(0,0){\B{}}\R(0,0){\B{}}\R(0,0){\B{}}})"},
  };
  content_reader input(matrix_text);
  const tree matrix = input.read();
  ASSERT_NE(matrix, nullptr);
  for (const auto& c : cases) {
    matrix_settings settings = matrix_settings_from(*matrix);
    settings.columns = c.columns;
    settings.rows = c.rows;
    const ceq_ptr changed = ctempl_matrix::create_from_settings(settings);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(written(changed.get()), c.written) << c.columns << "x" << c.rows;
  }
}

// The runs drawn along 4 cells: each from its lower cell, cut at the last cell, those starting
// past it left out.
TEST(MatrixDialogLayout, RunsWithinTheCells) {
  // A rule's own run and its further runs, and what of them lies within four cells.
  struct run_case {
    bool on;
    std::int32_t first, last;
    std::initializer_list<matrix_run> more;
    std::initializer_list<matrix_run> runs;
  };
  const run_case cases[] = {
      {false, 0, 3, {}, {}},
      {true, 3, 1, {}, {{1, 3}}},
      {true, 2, 31, {}, {{2, 3}}},
      {true, 6, 1, {}, {{1, 3}}},
      {true, 5, 6, {{1, 2}, {7, 4}, {0, 0}}, {{1, 2}, {0, 0}}},
  };
  for (const run_case& c : cases) {
    const matrix_rule rule{c.on, c.first, c.last, 0, c.more};
    EXPECT_EQ(runs_within(rule, 4), std::vector<matrix_run>(c.runs)) << c.first << "-" << c.last;
  }
}

// A click on a line of two runs takes both away, also when only the second lies within the cells.
TEST_F(MatrixPicture, AClickRemovesEveryRunOfALine) {
  settings.row_rules[0] = {true, 5, 6, 0, {{1, 2}}};
  ASSERT_TRUE(rule_counts(settings.row_rules[0], settings.columns));
  const auto [x, y] = row_gap(0, 1);
  ASSERT_TRUE(editor.left_down(x, y));
  EXPECT_FALSE(settings.row_rules[0].on);
  EXPECT_TRUE(settings.row_rules[0].more.empty());
}

}  // namespace
