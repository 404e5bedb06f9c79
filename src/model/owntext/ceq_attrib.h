#pragma once

#include <cstdint>

// The attribute list of one element as read from text, collected before the node is built.
// A built record is all zeros; `mask` holds the flag bit of every position that held a value.
struct ceq_attrib {
  virtual ~ceq_attrib() = default;

  // Position 7 in its text form: 2 bold, 4 italic, 8, 0x10, 0x20 map to 1, 2, 4, 8, 0x10.
  void set_font_style_from_text(std::uint32_t text_bits);
  // Position 10: values below 2 mean no background and are stored as 0.
  void set_back_color(std::int32_t id);
  // Position 9: the box line bits (1, 2, 3) or the rule reach (4, 8) as flag bits of the mask.
  void add_line_bits_from_text(std::int32_t text_value);

  std::int32_t nudge_x = 0;
  std::int32_t nudge_y = 0;
  std::int32_t level = 0;
  std::int32_t style = 0;
  std::int32_t value = 0;
  std::int32_t font = 0;  // a "\FONT" entry of the document
  std::uint32_t font_style = 0;
  float point_size = 0.0f;
  std::int32_t color = 0;
  std::int32_t back_color = 0;
  std::uint32_t mask = 0;
};
