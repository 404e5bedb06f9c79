/*
 * Gathers what elements need when they draw: a target for their glyphs, a colour and a font. Each
 * call reads the platform services or the equation afresh, so a changed setting shows at the next
 * call.
 */
#include "model/elements/celem_drawing.h"

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "platform/display_color.h"
#include "platform/services.h"

glyph_target element_glyph_target(platform::canvas& dc) {
  const platform::services& services = platform::current_services();
  return glyph_target{dc, services.fonts, services.state.settings.anti_aliasing_off};
}

platform::color element_color(const ceqn& eqn, std::uint32_t color_id) {
  color_unit_t unit;
  if (!eqn.colors.find(static_cast<std::int32_t>(color_id), unit)) return platform::color{};
  const platform::colorref shown =
      platform::to_display_color(platform::make_colorref(unit.display[0], unit.display[1], unit.display[2]));
  // The first component sits in the low byte: 0x332211 splits into 0x11, 0x22 and 0x33.
  return platform::color{static_cast<std::uint8_t>(shown & 0xFF), static_cast<std::uint8_t>((shown >> 8) & 0xFF),
                         static_cast<std::uint8_t>((shown >> 16) & 0xFF)};
}

glyph_font element_font(const ceqn& eqn, const ceq* node) {
  mystring face;
  eqn.node_font_name(node, face);
  return glyph_font{std::string(face.view()), eqn.node_font_style(node), static_cast<float>(eqn.node_view_size(node))};
}
