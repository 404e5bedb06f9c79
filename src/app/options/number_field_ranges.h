#pragma once

#include <span>
#include <string_view>

// The accepted range of each kind of dialog number field, the message an out-of-range value gets
// and the text the field is reset to, by kind.
struct number_field_range {
  double low;
  double high;
  std::string_view message;
  std::string_view reset_text;
};

std::span<const number_field_range> number_field_ranges();
