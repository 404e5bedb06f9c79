/*
 * Shows cells of the class matrix as space list indices and writes picks back as space codes. The
 * left and right classes select the cell that the in-between list shows and changes, so a class
 * pick reloads that list. The matrix is passed in on each call and not kept, so callers must hand
 * over the same live matrix every time.
 */
#include "app/options/tex_spacing_rule_page.h"

#include "app/options/shape_page_model.h"
#include "app/document/text_helpers.h"

namespace {

constexpr std::size_t function_row = 11;
constexpr std::size_t options_column = 10;

// A cell as a list index: its low 16 bits as a space code.
std::int32_t index_of_cell(std::int32_t cell) { return space_list_index(static_cast<std::int16_t>(cell & 0xFFFF)); }

// Rejects -1 and indices past the nine offered classes. Because both class picks pass through this
// test, left and right remain valid matrix subscripts for pick_between, which does not check them.
bool is_class(std::int32_t index) { return index >= 0 && static_cast<std::size_t>(index) < spacing_class_names.size(); }

}  // namespace

void tex_spacing_rule_page::show(const class_matrix& matrix) {
  left = 0;
  right = 0;
  between = index_of_cell(matrix[0][0]);
  function_space = index_of_cell(matrix[function_row][0]);
  function_chars = index_of_cell(matrix[function_row][1]);
  const std::int32_t options = matrix[function_row][options_column];
  separate_letters = (options & class_option_separate_letters_digits) != 0;
  decimal_comma = (options & class_option_decimal_comma) != 0;
  no_function_space_in_scripts = (options & class_option_no_function_space_in_scripts) != 0;
}

void tex_spacing_rule_page::pick_left(std::int32_t index, const class_matrix& matrix) {
  if (!is_class(index)) return;
  left = index;
  // Pictures count from 1, so class index 4 shows picture 5. The class list used last decides the
  // picture.
  picture = index + 1;
  between = index_of_cell(matrix[static_cast<std::size_t>(left)][static_cast<std::size_t>(right)]);
}

void tex_spacing_rule_page::pick_right(std::int32_t index, const class_matrix& matrix) {
  if (!is_class(index)) return;
  right = index;
  picture = index + 1;
  between = index_of_cell(matrix[static_cast<std::size_t>(left)][static_cast<std::size_t>(right)]);
}

void tex_spacing_rule_page::pick_between(std::int32_t index, class_matrix& matrix) {
  between = index;
  // The order of the pair matters: with left 2 and right 3 this sets [2][3] and leaves [3][2]
  // alone.
  matrix[static_cast<std::size_t>(left)][static_cast<std::size_t>(right)] = space_code_from_index(index);
}

void tex_spacing_rule_page::pick_function_space(std::int32_t index, class_matrix& matrix) {
  function_space = index;
  matrix[function_row][0] = space_code_from_index(index);
}

void tex_spacing_rule_page::pick_function_chars(std::int32_t index, class_matrix& matrix) {
  function_chars = index;
  matrix[function_row][1] = space_code_from_index(index);
}

void tex_spacing_rule_page::set_decimal_comma(bool on, class_matrix& matrix) {
  decimal_comma = on;
  // The cell is shared with other option flags, so one bit is set or cleared and the rest is kept.
  std::int32_t& options = matrix[function_row][options_column];
  options = on ? options | class_option_decimal_comma : options & ~class_option_decimal_comma;
}
