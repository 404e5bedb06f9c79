/*
 * Carries the sizes between the size table and the page's edit fields: show fills the fields,
 * leave_field checks one row and replaces its text when a fix is needed, and read_into writes all
 * rows back without checking them.
 */
#include "app/options/size_page_model.h"

#include "model/settings/class_matrix.h"

size_page_model::size_page_model() { fields[0].kind = unit_list_kind::no_percent; }

void size_page_model::show(const std::array<cunit, ceqn_table::size_count>& sizes, std::int32_t option_bits) {
  // The entry column picks the size, not the row: row index 5 shows entry 10, and row index 6
  // shows entry 5.
  for (std::size_t row = 0; row < size_rows.size(); ++row) {
    fields[row].show(sizes[static_cast<std::size_t>(size_rows[row].entry)]);
  }
  separate_integral_size = (option_bits & class_option_integral_size) != 0;
}

void size_page_model::read_into(std::array<cunit, ceqn_table::size_count>& sizes) const {
  for (std::size_t row = 0; row < size_rows.size(); ++row) {
    sizes[static_cast<std::size_t>(size_rows[row].entry)] = fields[row].read();
  }
}

std::optional<field_fix> size_page_model::leave_field(std::size_t row) {
  if (row >= size_rows.size() || !size_rows[row].checked) return std::nullopt;
  std::optional<field_fix> fix = check_field(fields[row], field_check::range);
  if (fix) fields[row].text = fix->text;
  return fix;
}

void size_page_model::focus(std::size_t row) {
  if (row < size_rows.size()) picture = static_cast<std::int32_t>(row) + 1;
}
