#include "model/elements/celem_space_font.h"

#include <cstdint>

#include "core/mychar.h"
#include "core/mystring.h"

namespace {

constexpr std::int32_t measured_at_percent = 100;

mychar measured_space_font_char(char code, float size) {
  // A copy of one measuring font: it shares the name's buffer, so measuring takes no heap block for it.
  static const mychar space_font = [] {
    mychar c;
    c.face = mystring("VEVizev");
    return c;
  }();
  mychar c = space_font;
  c.set_size(size);
  c.code = static_cast<std::uint16_t>(static_cast<unsigned char>(code));
  c.measure(measured_at_percent);
  return c;
}

}  // namespace

int celem_space_font::em_width(float size) { return measured_space_font_char('M', size).glyph_box().width(); }

int celem_space_font::space_advance(float size) { return measured_space_font_char(' ', size).advance; }

int celem_space_font::n_width(float size) { return measured_space_font_char('n', size).glyph_box().width(); }
