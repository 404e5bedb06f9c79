#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "model/settings/matrix_settings.h"
#include "model/owntext/qjf_errors.h"
#include "templates/ctempl_matrix.h"
#include "templates/template_text_support.h"

namespace {

cinfo_matrix& matrix_info(const tree& node) { return *ceq_info_as<cinfo_matrix>(node.get()); }

ceq* cell_at(const ceq* matrix, int column, int row) {
  ceq* c = matrix->child;
  for (int i = 0; i < column; ++i) c = c->next;
  ceq* r = c->child;
  for (int i = 0; i < row; ++i) r = r->next;
  return r;
}

ceq* column_at(const ceq* matrix, int column) {
  ceq* c = matrix->child;
  for (int i = 0; i < column; ++i) c = c->next;
  return c;
}

// A cell as its own layout left it.
struct cell_shape {
  myrect box;
  std::int32_t baseline;
  myrect extent;
};

void shape_cell(ceq* cell, const cell_shape& shape) {
  cell->box = shape.box;
  cell->baseline = shape.baseline;
  cell->extent = shape.extent;
}

// An equation on the built-in defaults (Full size 12 pt) at view rate 100 on the fake font engine:
// the template's own font then has ascent 10 and descent 2, so A + D = 12.
class MatrixTemplate : public testing::Test {
 protected:
  ceqn eqn{nullptr};
};

TEST_F(MatrixTemplate, FactoryBuildsColumnsOfEmptyCells) {
  const tree node(ctempl_matrix::create(3, 2, 1, 2));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->kind, kind_template);
  EXPECT_EQ(node->subtype, 47u);
  const cinfo_matrix& info = matrix_info(node);
  EXPECT_EQ(info.columns, 3);
  EXPECT_EQ(info.rows, 2);
  EXPECT_EQ(info.column_align, 1);
  EXPECT_EQ(info.row_align, 2);
  EXPECT_EQ(info.same_width, 0);
  EXPECT_EQ(info.second_flag, 0);
  int columns = 0;
  for (const ceq* column = node->child; column != nullptr; column = column->next, ++columns) {
    EXPECT_EQ(column->kind, kind_rowbox);
    EXPECT_EQ(column->parent, node.get());
    const auto* const values = ceq_info_as<cinfo_multibox>(column);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->first, 1);
    EXPECT_EQ(values->second, 2);
    int cells = 0;
    for (const ceq* cell = column->child; cell != nullptr; cell = cell->next, ++cells) {
      EXPECT_EQ(cell->kind, kind_box);
      EXPECT_EQ(cell->subtype, 0u);
      EXPECT_EQ(cell->parent, column);
    }
    EXPECT_EQ(cells, 2);
  }
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(ctempl_matrix_behaviour.main_child(node.get()), cell_at(node.get(), 0, 0));
  for (int i = 0; i < cinfo_matrix::rule_count; ++i) {
    EXPECT_EQ(info.hline_node(i), nullptr);
    EXPECT_EQ(info.vline_node(i), nullptr);
  }
}

TEST_F(MatrixTemplate, FactoryRefusesShapesBeyondItsTables) {
  for (const auto& [columns, rows] : {std::pair{0, 1}, {1, 0}, {33, 1}, {1, 33}, {-1, 2}}) {
    EXPECT_EQ(ctempl_matrix::create(columns, rows, 0, 0), nullptr) << columns << " x " << rows;
  }
  const tree largest(ctempl_matrix::create(32, 32, 0, 0));
  EXPECT_NE(largest, nullptr);
}

TEST_F(MatrixTemplate, SettingsGiveFlagsAndRulesLimitedToTheMatrix) {
  matrix_settings settings;
  settings.rows = 3;
  settings.columns = 2;
  settings.row_alignment = 1;
  settings.column_alignment = 2;
  settings.same_width = true;
  settings.second_flag = true;
  settings.row_rules[0] = {true, 1, 0};   // given backwards
  settings.row_rules[1] = {true, 0, 9};   // ends past the last column
  settings.row_rules[2] = {true, 2, 3};   // starts past the last column: not made
  settings.row_rules[3] = {false, 0, 1};  // off
  settings.column_rules[0] = {true, 0, 31};
  settings.column_rules[1] = {true, -1, 1};  // starts before the first row: not made
  const tree node(ctempl_matrix::create_from_settings(settings));
  ASSERT_NE(node, nullptr);
  const cinfo_matrix& info = matrix_info(node);
  EXPECT_EQ(info.rows, 3);
  EXPECT_EQ(info.columns, 2);
  EXPECT_EQ(info.row_align, 1);
  EXPECT_EQ(info.column_align, 2);
  EXPECT_EQ(info.same_width, 1);
  EXPECT_EQ(info.second_flag, 1);

  struct rule_case {
    const cinfo_matrix_rule& rule;
    std::uint32_t code;
    std::int32_t first;
    std::int32_t last;
  };
  const rule_case made[] = {
      {info.get_hline(0), 23, 0, 1},
      {info.get_hline(1), 23, 0, 1},
      {info.get_vline(0), 22, 0, 2},
  };
  for (const rule_case& c : made) {
    ASSERT_NE(c.rule.node, nullptr) << c.code;
    EXPECT_EQ(c.rule.node->kind, kind_stretchy);
    EXPECT_EQ(c.rule.node->subtype, c.code);
    EXPECT_EQ(c.rule.node->parent, node.get());
    EXPECT_EQ(c.rule.first, c.first);
    EXPECT_EQ(c.rule.last, c.last);
  }
  EXPECT_EQ(info.hline_node(2), nullptr);
  EXPECT_EQ(info.hline_node(3), nullptr);
  EXPECT_EQ(info.vline_node(1), nullptr);

  settings.rows = 0;
  EXPECT_EQ(ctempl_matrix::create_from_settings(settings), nullptr);
}

TEST_F(MatrixTemplate, SizeLevelReachesColumnsAndCellsButNotRules) {
  content_reader input(R"(\T(47,2,1,0,0){\HL(23,0,0,0)\R(0,0){\B{\T(58){\B{}}}\B{}}})");
  const tree node = input.read();
  ASSERT_NE(node, nullptr);
  ctempl_matrix_behaviour.set_size_level(node.get(), 1);
  const ceq* const column = node->child;
  EXPECT_EQ(column->level, 1u);
  EXPECT_EQ(cell_at(node.get(), 0, 0)->level, 1u);
  EXPECT_EQ(cell_at(node.get(), 0, 1)->level, 1u);
  // The slot template inside the first cell and its own slot follow.
  EXPECT_EQ(cell_at(node.get(), 0, 0)->child->level, 1u);
  EXPECT_EQ(cell_at(node.get(), 0, 0)->child->child->level, 1u);
  EXPECT_EQ(matrix_info(node).hline_node(0)->level, 0u);
}

// Four cells of different heights and baselines (by hand):
//   row 0: asc = max(9, 12) = 12; shifts d = 3, 0; ink = max(11 + 3, 15) = 15; h = max(15, 16) = 16
//   row 1: asc = max(8, 9) = 9; shifts d = 1, 0; ink = max(10 + 1, 12) = 12; h = 12
// h[0] = 16 exceeds A + D = 12, so row 0 is measured by its ink: top[1] = max(0 + 12 - 9 + 15,
// 0 + 15 + 1) = 18 with "Row spacing" 130% of 12 pt = 15 (truncated) and "Min. Line gap" 1 pt.
// Columns: 8 and 20 wide, "Column spacing" 60% = 7 (truncated) apart. Two rows: the baseline is
// (0 + 30) / 2 + 10 - (10 + 1) / 2 = 20, with a = trunc(12 x 0.85) = 10 and d = trunc(1.8) = 1.
TEST_F(MatrixTemplate, RowAlignmentPlacesCellsOnBaselinesTopsOrInkBottoms) {
  const cell_shape shapes[2][2] = {
      {{{0, 0, 5, 12}, 9, {0, 1, 5, 11}}, {{0, 0, 8, 10}, 8, {0, 2, 8, 10}}},
      {{{0, 0, 20, 16}, 12, {0, 0, 20, 15}}, {{0, 0, 6, 12}, 9, {0, 1, 6, 12}}},
  };
  struct alignment_case {
    std::int32_t row_align;
    std::int32_t tops[2][2];  // [column][row]
    myrect columns[2];
    myrect box;
  };
  const alignment_case cases[] = {
      {0, {{3, 19}, {0, 18}}, {{0, 0, 8, 29}, {15, 0, 35, 30}}, {0, 0, 35, 30}},
      {1, {{0, 18}, {0, 18}}, {{0, 0, 8, 28}, {15, 0, 35, 30}}, {0, 0, 35, 30}},
      {2, {{4, 20}, {0, 18}}, {{0, 0, 8, 30}, {15, 0, 35, 30}}, {0, 0, 35, 30}},
  };
  for (const alignment_case& c : cases) {
    SCOPED_TRACE(c.row_align);
    const tree node(ctempl_matrix::create(2, 2, 0, c.row_align));
    for (int col = 0; col < 2; ++col) {
      for (int row = 0; row < 2; ++row) shape_cell(cell_at(node.get(), col, row), shapes[col][row]);
    }
    ctempl_matrix_behaviour.layout(eqn, node.get());
    for (int col = 0; col < 2; ++col) {
      for (int row = 0; row < 2; ++row) {
        const ceq* const cell = cell_at(node.get(), col, row);
        EXPECT_EQ(cell->box.left, 0) << col << "," << row;
        EXPECT_EQ(cell->box.top, c.tops[col][row]) << col << "," << row;
        EXPECT_EQ(cell->box.height(), shapes[col][row].box.height());
      }
      EXPECT_EQ(column_at(node.get(), col)->box, c.columns[col]) << col;
      const auto* const values = ceq_info_as<cinfo_multibox>(column_at(node.get(), col));
      EXPECT_EQ(values->first, 0);
      EXPECT_EQ(values->second, c.row_align);
    }
    EXPECT_EQ(node->box, c.box);
    EXPECT_EQ(node->extent, c.box);
    EXPECT_EQ(node->baseline, 20);
  }
}

// Nine cells of 10 x 12 with baseline 9 and ink from 1 to 11; "Row spacing" 20 pt, "Column
// spacing" 6 pt, "Min. Line gap" 1 pt, "Line thickness" 2 pt, overhangs 3 pt and 4 pt:
//   row tops 0, 20, 40 (row spacing wins over 12 + 1); columns at 0, 16, 32, each 10 wide;
//   rowtop 0, 20, 40 and rowbot 12, 32, 52; ink 11 in every row.
//   under row 0, columns 0-2: (0 - 3, 0, 42 + 3 - 2, 2) moved down by (20 + 0 + 11 - 2) / 2 = 14;
//   under row 1, column 0 only: right = 10 + (16 - 10) / 2 - 2 = 11; down by (40 + 20 + 11 - 2) / 2 = 34;
//   right of column 0, rows 0-2: top 0 - 4, bottom 52 + 4 - 2 = 54, right by (16 + 10 - 2) / 2 = 12;
//   right of column 1, row 1 only: top 20 - (20 - 12) / 2 = 16, bottom 32 + (40 - 32) / 2 - 2 = 34,
//     right by (32 + 26 - 2) / 2 = 28.
// The smallest left (-3) and top (-4) move everything by (3, 4). The middle row's baseline is
// 4 + 20 + 9 = 33.
TEST_F(MatrixTemplate, RulesSpanTheirCellsAndTheMatrixMovesClearOfThem) {
  eqn.set_spacing(17, cunit(cunit::pt, 20.0f));
  eqn.set_spacing(18, cunit(cunit::pt, 6.0f));
  eqn.set_spacing(93, cunit(cunit::pt, 1.0f));
  eqn.set_spacing(19, cunit(cunit::pt, 2.0f));
  eqn.set_spacing(20, cunit(cunit::pt, 3.0f));
  eqn.set_spacing(21, cunit(cunit::pt, 4.0f));
  content_reader input(
      R"(\T(47,3,3,0,0){\HL(23,0,0,2)\HL(23,1,0,0)\HL(23,2,0,2)\VL(22,0,0,2)\VL(22,1,1,1)\VL(22,2,0,2))"
      R"(\R(0,0){\B{}\B{}\B{}}\R(0,0){\B{}\B{}\B{}}\R(0,0){\B{}\B{}\B{}}})");
  const tree node = input.read();
  ASSERT_NE(node, nullptr);
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) shape_cell(cell_at(node.get(), col, row), {{0, 0, 10, 12}, 9, {0, 1, 10, 11}});
  }
  const cinfo_matrix& info = matrix_info(node);
  // The entries under the last row and right of the last column are kept but not laid out.
  info.hline_node(2)->box.set(1, 2, 3, 4);
  info.vline_node(2)->box.set(1, 2, 3, 4);
  ctempl_matrix_behaviour.layout(eqn, node.get());

  struct line_case {
    const ceq* line;
    myrect box;
  };
  const line_case lines[] = {
      {info.hline_node(0), {0, 18, 46, 20}},
      {info.hline_node(1), {0, 38, 14, 40}},
      {info.vline_node(0), {15, 0, 17, 58}},
      {info.vline_node(1), {31, 20, 33, 38}},
  };
  for (const line_case& c : lines) {
    EXPECT_EQ(c.line->box, c.box);
    EXPECT_EQ(c.line->extent, myrect(0, 0, c.box.width(), c.box.height()));
    EXPECT_EQ(c.line->code, 2u);
    EXPECT_NE(c.line->flags & flag_laid_out, 0u);
    EXPECT_EQ(c.line->flags & (flag_new | flag_changed), 0u);
  }
  EXPECT_EQ(info.hline_node(2)->box, myrect(1, 2, 3, 4));
  EXPECT_EQ(info.vline_node(2)->box, myrect(1, 2, 3, 4));
  EXPECT_EQ(column_at(node.get(), 0)->box, myrect(3, 4, 13, 56));
  EXPECT_EQ(column_at(node.get(), 2)->box, myrect(35, 4, 45, 56));
  EXPECT_EQ(node->box, myrect(0, 0, 46, 58));
  EXPECT_EQ(node->extent, node->box);
  EXPECT_EQ(node->baseline, 33);
}

TEST_F(MatrixTemplate, RuleRangesPastTheMatrixAreLimitedToIt) {
  const char* const texts[] = {
      R"(\T(47,2,2,0,0){\HL(23,0,0,1)\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}}})",
      R"(\T(47,2,2,0,0){\HL(23,0,-5,40)\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}}})",
  };
  std::vector<myrect> boxes;
  for (const char* text : texts) {
    content_reader input(text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << text;
    ctempl_matrix_behaviour.layout(eqn, node.get());
    boxes.push_back(matrix_info(node).hline_node(0)->box);
    EXPECT_EQ(written(node.get()), text);
  }
  EXPECT_EQ(boxes[1], boxes[0]);
}

TEST_F(MatrixTemplate, SameWidthColumnsTakeTheWidestCell) {
  for (const bool same : {false, true}) {
    const tree node(ctempl_matrix::create(2, 1, 0, 0));
    matrix_info(node).same_width = same ? 1 : 0;
    shape_cell(cell_at(node.get(), 0, 0), {{0, 0, 5, 12}, 9, {0, 1, 5, 11}});
    shape_cell(cell_at(node.get(), 1, 0), {{0, 0, 20, 12}, 9, {0, 1, 20, 11}});
    ctempl_matrix_behaviour.layout(eqn, node.get());
    // "Column spacing" 7 after a column of 20 (same width) or of 5.
    EXPECT_EQ(column_at(node.get(), 1)->box.left, same ? 27 : 12) << same;
    // One row: the baseline is its cells'.
    EXPECT_EQ(node->baseline, 9);
  }
}

TEST_F(MatrixTemplate, ColumnAlignmentLinesCellsUpWithinTheirColumn) {
  const tree node(ctempl_matrix::create(1, 2, 1, 0));
  shape_cell(cell_at(node.get(), 0, 0), {{0, 0, 6, 12}, 9, {0, 1, 6, 11}});
  shape_cell(cell_at(node.get(), 0, 1), {{0, 0, 20, 12}, 9, {0, 1, 20, 11}});
  ctempl_matrix_behaviour.layout(eqn, node.get());
  EXPECT_EQ(cell_at(node.get(), 0, 0)->box.left, 7);
  EXPECT_EQ(cell_at(node.get(), 0, 1)->box.left, 0);
}

struct placed {
  myrect box;
  myrect extent;
  std::int32_t baseline;
  bool operator==(const placed&) const = default;
};

void collect(const ceq* node, std::vector<placed>& out) {
  for (; node != nullptr; node = node->next) {
    out.push_back({node->box, node->extent, node->baseline});
    if (const auto* const info = ceq_info_as<cinfo_matrix>(node); info != nullptr) {
      for (int i = 0; i < cinfo_matrix::rule_count; ++i) {
        for (const ceq* line : {info->hline_node(i), info->vline_node(i)}) {
          if (line != nullptr) out.push_back({line->box, line->extent, line->baseline});
        }
      }
    }
    collect(node->child, out);
  }
}

// Matrices of several row alignments (one unknown) in a root box, laid out in full by a fresh
// equation; the passes after the first lay the outer matrix out at another column alignment
// before the last full layout.
std::vector<placed> laid_out(ceqn& eqn, int passes) {
  content_reader input(
      R"(\T(47,3,2,0,1,2){\HL(23,0,0,1)\VL(22,0,1,2)\R(1,0){\B{\C(a)}\B{\C(xy)}\B{\T(47,2,1,2,2){\R(2,2){\B{\C(1)}\B{\C(2)}}}}})"
      R"(\R(1,0){\B{\C(bbb)}\B{}\B{\T(47,2,2,7,0){\R(0,0){\B{\C(g)}\B{}}\R(0,0){\B{}\B{\C(T)}}}}}})");
  eqn.set_root(celem_box::create(0, 0));
  ceq* const root = eqn.root();
  ceq_set_children(root, input.read());
  for (int i = 0; i < passes; ++i) {
    if (i > 0) ceq_info_as<cinfo_matrix>(root->child)->column_align = 2;
    eqn.relayout(root);
    if (i > 0) ceq_info_as<cinfo_matrix>(root->child)->column_align = 1;
  }
  eqn.relayout(root);
  std::vector<placed> boxes;
  collect(root, boxes);
  return boxes;
}

TEST(MatrixTemplateLayout, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  ceqn once(nullptr);
  ceqn thrice(nullptr);
  const std::vector<placed> first = laid_out(once, 1);
  EXPECT_EQ(laid_out(thrice, 3), first);
  EXPECT_GT(first[0].box.width(), 0);
}

TEST(MatrixTemplateText, ArgumentsFlagsAndRulesReadAndWriteBack) {
  struct text_case {
    const char* text;
    std::uint8_t same_width;
    std::uint8_t second_flag;
    const char* written;
  };
  const text_case cases[] = {
      {R"(\T(47,1,1,0,1){\R(1,0){\B{}}})", 0, 0, R"(\T(47,1,1,0,1){\R(1,0){\B{}}})"},
      {R"(\T(47,1,1,0,1,3){\R(1,0){\B{}}})", 1, 1, R"(\T(47,1,1,0,1,3){\R(1,0){\B{}}})"},
      {R"(\T(47,1,1,0,1,2){\R(1,0){\B{}}})", 1, 0, R"(\T(47,1,1,0,1,2){\R(1,0){\B{}}})"},
      {R"(\T(47,1,1,0,1,1){\R(1,0){\B{}}})", 0, 1, R"(\T(47,1,1,0,1,1){\R(1,0){\B{}}})"},
      {R"(\T(47,1,1,0,1,7){\R(1,0){\B{}}})", 0, 0, R"(\T(47,1,1,0,1){\R(1,0){\B{}}})"},
      // The line is always a single rule; a colour of 0 is not written.
      {R"(\T(47,2,1,0,0){\HL(25,1,0,0,0) \R(0,0){\B{}\B{}}})", 0, 0, R"(\T(47,2,1,0,0){\HL(23,1,0,0)\R(0,0){\B{}\B{}}})"},
      {R"(\T(47,1,2,0,0){\R(0,0){\B{}}\VL(24,0,0,0,4)\R(0,0){\B{}}})", 0, 0,
       R"(\T(47,1,2,0,0){\VL(22,0,0,0,4)\R(0,0){\B{}}\R(0,0){\B{}}})"},
      // Every rule group of one entry is a run of its own, kept in order.
      {R"(\T(47,2,1,0,0){\HL(23,0,0,0,3)\HL(23,0,0,0,5)\R(0,0){\B{}\B{}}})", 0, 0,
       R"(\T(47,2,1,0,0){\HL(23,0,0,0,3)\HL(23,0,0,0,5)\R(0,0){\B{}\B{}}})"},
      {R"(\T(47,2,4,0,0){\HL(23,0,3,3)\VL(22,1,0,0)\HL(23,0,0,1,2)\VL(22,1,1,1)\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}})"
       R"(\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}}})",
       0, 0,
       R"(\T(47,2,4,0,0){\HL(23,0,3,3)\HL(23,0,0,1,2)\VL(22,1,0,0)\VL(22,1,1,1)\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}})"
       R"(\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}}})"},
  };
  for (const text_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read(1);
    ASSERT_NE(node, nullptr) << c.text;
    const cinfo_matrix& info = matrix_info(node);
    EXPECT_EQ(info.same_width, c.same_width) << c.text;
    EXPECT_EQ(info.second_flag, c.second_flag) << c.text;
    EXPECT_EQ(written(node.get()), c.written);
  }
}

TEST(MatrixTemplateText, RuleLinesHangInTheRecordWithTheirColour) {
  content_reader input(R"(\T(47,2,2,0,0){\HL(23,1,0,1,6)\VL(22,0,1,1)\R(0,0){\B{}\B{}}\R(0,0){\B{}\B{}}})");
  const tree node = input.read(2);
  ASSERT_NE(node, nullptr);
  const cinfo_matrix& info = matrix_info(node);
  const cinfo_matrix_rule& under = info.get_hline(1);
  ASSERT_NE(under.node, nullptr);
  EXPECT_EQ(under.node->subtype, 23u);
  EXPECT_EQ(under.node->color(), 6u);
  EXPECT_EQ(under.node->level, 2u);
  EXPECT_EQ(under.node->parent, node.get());
  EXPECT_EQ(under.first, 0);
  EXPECT_EQ(under.last, 1);
  const cinfo_matrix_rule& beside = info.get_vline(0);
  ASSERT_NE(beside.node, nullptr);
  EXPECT_EQ(beside.node->subtype, 22u);
  EXPECT_EQ(beside.first, 1);
  EXPECT_EQ(beside.last, 1);
  // The rules are not children: the columns are.
  int children = 0;
  for (const ceq* c = node->child; c != nullptr; c = c->next, ++children) EXPECT_EQ(c->kind, kind_rowbox);
  EXPECT_EQ(children, 2);
}

TEST_F(MatrixTemplate, EveryRunOfARowIsLaidOutUnderItsOwnCells) {
  eqn.set_spacing(18, cunit(cunit::pt, 6.0f));
  eqn.set_spacing(19, cunit(cunit::pt, 2.0f));
  eqn.set_spacing(20, cunit(cunit::pt, 3.0f));
  // Row 0 ruled under columns 0 and 2, not under column 1; column 0 ruled beside rows 0 and 2.
  content_reader input(
      R"(\T(47,3,3,0,0){\HL(23,0,0,0)\HL(23,0,2,2)\VL(22,0,0,0)\VL(22,0,2,2))"
      R"(\R(0,0){\B{}\B{}\B{}}\R(0,0){\B{}\B{}\B{}}\R(0,0){\B{}\B{}\B{}}})");
  const tree node = input.read();
  ASSERT_NE(node, nullptr);
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) shape_cell(cell_at(node.get(), col, row), {{0, 0, 10, 12}, 9, {0, 1, 10, 11}});
  }
  ctempl_matrix_behaviour.layout(eqn, node.get());
  const cinfo_matrix& info = matrix_info(node);
  ASSERT_EQ(info.get_hline(0).more.size(), 1u);
  ASSERT_EQ(info.get_vline(0).more.size(), 1u);
  const ceq* const left = info.hline_node(0);
  const ceq* const right = info.get_hline(0).more[0].node.get();
  const ceq* const upper = info.vline_node(0);
  const ceq* const lower = info.get_vline(0).more[0].node.get();
  // Gaps of 6, overhang 3, thickness 2: the left run ends in the middle of the gap after column 0
  // less the thickness, the right one starts in the middle of the gap before column 2.
  const ceq* const column0 = column_at(node.get(), 0);
  const ceq* const column2 = column_at(node.get(), 2);
  EXPECT_EQ(left->box.left, column0->box.left - 3);
  EXPECT_EQ(left->box.right, column0->box.right + 3 - 2);
  EXPECT_EQ(right->box.left, column2->box.left - 3);
  EXPECT_EQ(right->box.right, column2->box.right + 3 - 2);
  EXPECT_EQ(left->box.top, right->box.top);
  EXPECT_LT(upper->box.bottom, lower->box.top);
  for (const ceq* line : {left, right, upper, lower}) {
    EXPECT_NE(line->flags & flag_laid_out, 0u);
    EXPECT_LE(line->box.right, node->box.right);
    EXPECT_LE(line->box.bottom, node->box.bottom);
  }
}

std::string columns_of(int count, const std::string& column) {
  std::string out;
  for (int i = 0; i < count; ++i) out += column;
  return out;
}

TEST(MatrixTemplateText, BadMatricesFailWithTheSyntaxErrorAndLeaveNothing) {
  const std::string cases[] = {
      R"(\T(47,33,33,0,0){)" + columns_of(33, R"(\R(0,0){\B{}})") + "}",  // past the tables
      R"(\T(47,1,32,0,0){)" + columns_of(33, R"(\HL(23,0,0,0)\R(0,0){\B{}})") + "}",  // 33 columns for 32
      R"(\T(47,0,0,0,0){\R(0,0){\B{}}})",                  // no rows, no columns
      R"(\T(47,1,0,0,0){\R(0,0){\B{}}})",                  // no columns
      R"(\T(47,-1,1,0,0){\R(0,0){\B{}}})",                 // a negative count
      R"(\T(47,1,2,0,0){\HL(23,0,0,1)\R(0,0){\B{}}})",     // fewer columns than counted
      R"(\T(47,1,1,0,0){\R(0,0){\B{}}\R(0,0){\B{}}})",     // more columns than counted
      R"(\T(47,2,1,0,0){\VL(22,0,0,0)\R(0,0){\B{}}})",     // a column short of a cell
      R"(\T(47,1,1,0,0){\R(0,0){\B{}\B{}}})",              // a column with a cell too many
      R"(\T(47,1,1,0){\R(0,0){\B{}}})",                    // four arguments
      R"(\T(47,x,1,0,0){\R(0,0){\B{}}})",                  // a count that is no number
      R"(\T(47,1,1,0,0,y){\R(0,0){\B{}}})",                // flags that are no number
      R"(\T(47,1,1,0,0){\HL(23,0,0)\R(0,0){\B{}}})",       // a rule of three items
      R"(\T(47,1,1,0,0){\HL(23,1,0,0)\R(0,0){\B{}}})",     // a rule under a row that is not there
      R"(\T(47,1,1,0,0){\VL(22,-1,0,0)\R(0,0){\B{}}})",    // a rule left of the first column
      R"(\T(47,1,1,0,0){\VL(22,32,0,0)\R(0,0){\B{}}})",    // a rule past the tables
      R"(\T(47,1,2,0,0){)" + columns_of(33, R"(\VL(22,0,0,0))") + R"(\R(0,0){\B{}}\R(0,0){\B{}}})",  // 33 runs of one entry
      R"(\T(47,1,1,0,0){\HL(23,0,a,0)\R(0,0){\B{}}})",     // a rule index that is no number
      R"(\T(47,1,1,0,0){\HL(23,0,0,0,c)\R(0,0){\B{}}})",   // a colour that is no number
      R"(\T(47,1,1,0,0){\HL\R(0,0){\B{}}})",               // a rule without its list
      R"(\T(47,1,1,0,0){\X(0,0){\B{}}})",                  // another command word
      R"(\T(47,1,1,0,0)\R(0,0){\B{}}})",                   // no "{"
      R"(\T(47,1,1,0,0){})",                               // an empty body
      R"(\T(47,1,1,0,0){\HL(23,0,0,0)\R(0,0){\B{}}])",     // no "}"
      R"(\T(47,1,1,0,0){\HL(23,0,0,0)\R(0,0){\B{}})",      // the data ends inside the body
      R"(\T(47,1,1,0,0){\R(0,0){\B{\T(58){\Q}}}})",        // a failure inside a cell
  };
  for (const std::string& text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

}  // namespace
