/*
 * Converts attribute values from their text form into stored fields and mask bits.
 */
#include "model/owntext/ceq_attrib.h"

#include "model/tree/ceq.h"

void ceq_attrib::set_font_style_from_text(std::uint32_t text_bits) {
  // Text value 6, bold and italic, becomes 3; a 1 becomes 0, plain.
  font_style = (text_bits >> 1) & 0x1F;
}

void ceq_attrib::set_back_color(std::int32_t id) { back_color = id < 2 ? 0 : id; }

void ceq_attrib::add_line_bits_from_text(std::int32_t text_value) {
  // Bits accumulate in the mask; unlisted values add none.
  switch (text_value) {
    case 1: mask |= flag_box_line_1; break;
    case 2: mask |= flag_box_line_2; break;
    case 3: mask |= flag_box_line_1 | flag_box_line_2; break;
    case 4: mask |= flag_rule_below_line; break;
    case 8: mask |= flag_rule_below_multibox; break;
    default: break;
  }
}
