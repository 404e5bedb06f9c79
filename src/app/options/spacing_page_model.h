#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/options/spacing_page_catalogue.h"
#include "app/options/unit_field.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/cunit.h"

using spacing_table = std::array<cunit, ceqn_table::spacing_count>;

// One spacing page's state: a unit field per catalogue row (unused for the check box and the
// choice list), the check box, the baseline choice and the picture of the field in use.
struct spacing_page_model {
  explicit spacing_page_model(const spacing_page_entry& page);

  const spacing_page_entry* page;
  std::vector<unit_field> fields;
  bool checked = false;
  std::int32_t choice = 0;
  std::int32_t picture = 1;

  void show(const spacing_table& spacings);
  // Values of the fields, the box (1 or 0) and the choice (1-6) into the table; the units of
  // the box's and the choice's entries stay as they are.
  void read_into(spacing_table& spacings) const;
  // The row's check, run when its field is left; the text is fixed in place.
  std::optional<field_fix> leave_field(std::size_t row);
  // The row took the focus: its picture is shown (the baseline list shows that of its choice).
  void focus(std::size_t row);
  void pick_choice(std::int32_t index);
};

// The 17 pages in tab order, one model each.
std::vector<spacing_page_model> make_spacing_pages();

// The rows of the spacing sheet's tab strip: the fewest for which tabs of at least 34 pixels fit
// a strip `width` wide (5 pixels of it border), at most one tab a row.
std::int32_t spacing_tab_rows(std::int32_t width, std::int32_t tab_count);
