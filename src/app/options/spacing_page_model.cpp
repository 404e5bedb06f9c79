/*
 * Carries spacing entries between a spacing table and the state of a page's controls. The
 * catalogue rows drive both directions: a row's position picks the unit field and its setting
 * picks the table entry, so fields and rows must keep the same length and order. Reading back
 * touches just the entries the page's rows name, which lets several pages write to one table in
 * turn.
 */
#include "app/options/spacing_page_model.h"

#include <algorithm>
#include <iterator>

spacing_page_model::spacing_page_model(const spacing_page_entry& entry) : page(&entry) {
  for (const spacing_field_row& row : entry.fields) {
    unit_field field;
    field.kind = row.list;
    fields.push_back(field);
  }
}

void spacing_page_model::show(const spacing_table& spacings) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const spacing_field_row& row = page->fields[i];
    const cunit& value = spacings[static_cast<std::size_t>(row.setting)];
    switch (row.control) {
      case spacing_control::unit_field: fields[i].show(value); break;
      case spacing_control::check_box: checked = value.value() > 0; break;
      // The table counts choices from 1 and the list from 0: a stored 3.0 gives choice 2, and
      // read_into turns that back into 3.
      case spacing_control::choice: choice = static_cast<std::int32_t>(value.value()) - 1; break;
    }
  }
}

void spacing_page_model::read_into(spacing_table& spacings) const {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const spacing_field_row& row = page->fields[i];
    cunit& entry = spacings[static_cast<std::size_t>(row.setting)];
    switch (row.control) {
      case spacing_control::unit_field: entry = fields[i].read(); break;
      case spacing_control::check_box: entry = cunit(entry.unit(), checked ? 1.0f : 0.0f); break;
      case spacing_control::choice: entry = cunit(entry.unit(), static_cast<float>(choice + 1)); break;
    }
  }
}

std::optional<field_fix> spacing_page_model::leave_field(std::size_t i) {
  if (i >= fields.size() || page->fields[i].control != spacing_control::unit_field) return std::nullopt;
  const spacing_field_row& row = page->fields[i];
  // The corrected text goes into the field here; the returned fix still carries the message, which
  // is empty for a clamp.
  std::optional<field_fix> fix = check_field(fields[i], row.check, row.low, row.high);
  if (fix) fields[i].text = fix->text;
  return fix;
}

void spacing_page_model::focus(std::size_t i) {
  if (i >= fields.size()) return;
  const spacing_field_row& row = page->fields[i];
  picture = row.control == spacing_control::choice ? first_baseline_picture + choice : row.field;
}

void spacing_page_model::pick_choice(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(std::size(baseline_choices))) return;
  choice = index;
  picture = first_baseline_picture + choice;
}

std::vector<spacing_page_model> make_spacing_pages() {
  std::vector<spacing_page_model> pages;
  for (const spacing_page_entry& entry : spacing_page_catalogue()) pages.emplace_back(entry);
  return pages;
}

std::int32_t spacing_tab_rows(std::int32_t width, std::int32_t tab_count) {
  constexpr std::int32_t least_tab_width = 34;
  // For width 209 and 17 tabs, one row gives 204 / 17 = 12, two give 204 / 8 = 25 and three give
  // 204 / 5 = 40, so the result is 3. Counts of 1 or less skip the loop and give 1.
  for (std::int32_t rows = 1; rows < tab_count; ++rows) {
    if ((width - 5) / (tab_count / rows) >= least_tab_width) return rows;
  }
  return std::max(tab_count, 1);
}
