#include "platform/display_color.h"

#include "platform/services.h"

namespace platform {

colorref to_grey(colorref color) {
  // In whole hundredths, so that a grey colour keeps its own level (binary fractions would turn
  // 128 into 127.99999... and truncate it to 127).
  const unsigned red = color & 0xFF;
  const unsigned green = (color >> 8) & 0xFF;
  const unsigned blue = (color >> 16) & 0xFF;
  const auto grey = static_cast<std::uint8_t>((30 * red + 59 * green + 11 * blue) / 100);
  return make_colorref(grey, grey, grey);
}

colorref to_display_color(colorref color) {
  if (current_services().state.settings.show_color_in_gray == 0) return color;
  return to_grey(color);
}

}  // namespace platform
