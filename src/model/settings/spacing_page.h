#pragma once

#include <cstdint>
#include <span>

// One spacing entry as a page of the spacing dialog shows it.
struct spacing_label {
  std::int32_t index;   // spacing entry 0-144
  const char* label;
  const char* heading;  // the heading the entry sits under on its page, or null
};

// A page of the spacing dialog: its title, its class and its entries in the page's order.
// A page may also hold a check box for one entry, ticked while the entry's value is above 0.
struct spacing_page {
  const char* title;
  const char* class_name;
  std::span<const spacing_label> entries;
  std::int32_t check_box_index;  // -1 when the page has no check box
  const char* check_box_label;
};

std::span<const spacing_page> spacing_pages();

// The choices of the baseline location of a multi-line equation (spacing entry 121, values 1-6).
std::span<const char* const> baseline_location_labels();
