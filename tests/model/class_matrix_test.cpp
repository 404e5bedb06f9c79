#include "model/settings/class_matrix.h"

#include <gtest/gtest.h>

#include "model/settings/ceqn_table.h"

namespace {

TEST(ClassMatrix, DefaultMatrixIsTheBuiltInTable) {
  const class_matrix& m = default_class_matrix();
  for (std::int32_t left = 0; left < class_matrix_rows; ++left) {
    for (std::int32_t right = 0; right < class_matrix_columns; ++right) {
      EXPECT_EQ(m[left][right], ceqn_table::class_spacing(left, right)) << left << "," << right;
    }
  }
}

struct code_case {
  std::int32_t left;
  std::int32_t right;
  std::int32_t size_index;
  std::int32_t code;
};

TEST(ClassMatrix, SpaceCodeFoldsLettersAndDigitsIntoOrdinary) {
  const code_case cases[] = {
      {9, 4, 0, 3},    // x then = : (0, 4), a third of an em
      {4, 9, 0, 3},    // = then y
      {2, 9, 0, 1},    // a leading minus sign before a letter
      {10, 7, 0, 0},   // digit then comma
      {7, 10, 0, 7},   // comma then digit
      {9, 9, 0, 0},
      {1, 9, 0, 7},    // folded, not the cell [1][9]
      {11, 0, 0, 2},   // beside a function name
      {11, 1, 0, 0},   // between its letters
      {12, 0, 0, 0},   // outside the matrix
      {0, 11, 0, 0},
      {-1, 0, 0, 0},
      {3, -1, 0, 0},
  };
  const class_matrix& m = default_class_matrix();
  for (const auto& c : cases) {
    EXPECT_EQ(class_space_code(m, c.left, c.right, c.size_index), c.code)
        << c.left << "," << c.right;
  }
}

TEST(ClassMatrix, SwitchCellsOfRowElevenTurnSpacingOffPerSizeIndex) {
  class_matrix m = default_class_matrix();
  m[11][2 + 1] = 1;  // size index 1
  EXPECT_EQ(class_space_code(m, 0, 4, 1), 0);
  EXPECT_EQ(class_space_code(m, 0, 4, 0), 3);
  EXPECT_EQ(class_space_code(m, 0, 4, 2), 3);
  m[11][2 + 1] = 2;  // only the value 1 switches spacing off
  EXPECT_EQ(class_space_code(m, 0, 4, 1), 3);
  m[11][10] = 1;  // the option cell doubles as the switch of size index 8
  EXPECT_EQ(class_space_code(m, 0, 4, 8), 0);
}

TEST(ClassMatrix, SizeIndicesWithoutASwitchCellNeverReadPastTheMatrix) {
  const class_matrix& m = default_class_matrix();
  for (const std::int32_t size_index : {9, 11, 1000, -1, -3}) {
    EXPECT_EQ(class_space_code(m, 0, 4, size_index), 3) << "size index " << size_index;
  }
}

TEST(ClassMatrix, SubSubSubscriptsGetNoClassSpacing) {
  class_matrix m = default_class_matrix();
  EXPECT_EQ(class_space_code(m, 0, 4, 10), 0);
  m[11][10] = 0;
  EXPECT_EQ(class_space_code(m, 0, 4, 10), 0);
}

}  // namespace
