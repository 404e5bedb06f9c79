/*
 * Computes the view's answers from plain arguments and keeps no state between calls; only the
 * print zoom also reads the platform's layout resolution. Where an input has no usable answer, the
 * functions return an empty optional, a none or drop value, or a neutral number such as one page.
 */
#include "app/view/view_rules.h"

#include <array>
#include <cmath>

#include "platform/layout_dpi.h"

mypoint view_point_from_window(double x, double y, double device_pixel_ratio) {
  // Rounding down keeps points left of the edge apart from those inside: -0.5 at ratio 1 becomes
  // -1 and then -4, where truncation would give -3.
  return {static_cast<std::int32_t>(std::floor(x * device_pixel_ratio)) - view_margin,
          static_cast<std::int32_t>(std::floor(y * device_pixel_ratio)) - view_margin};
}

std::optional<std::int32_t> wheel_zoom(std::int32_t zoom, int delta, bool shift) {
  const std::int32_t step = shift ? 10 : 100;
  const std::int32_t next = delta > 0 ? zoom + step : zoom - step;
  // An overshoot is refused, not clamped: 150 less 100 is 50, so the zoom stays at 150 instead of
  // going to 100.
  if (next < min_zoom || next > max_zoom) return std::nullopt;
  return next;
}

std::uint32_t device_view_rate(std::int32_t zoom, double device_pixel_ratio) {
  return static_cast<std::uint32_t>(std::lround(zoom * device_pixel_ratio));
}

view_command ctrl_key_command(std::int32_t virtual_key) {
  struct row {
    std::int32_t key;
    view_command command;
  };
  static constexpr std::array<row, 10> rows = {{
      {'C', view_command::copy},
      {'D', view_command::refresh},
      {'M', view_command::make_clip},
      {'N', view_command::file_new},
      {'O', view_command::file_open},
      {'P', view_command::print},
      {'S', view_command::save},
      {'V', view_command::paste},
      {'W', view_command::close},
      {'X', view_command::cut},
  }};
  for (const row& r : rows) {
    if (r.key == virtual_key) return r.command;
  }
  return view_command::none;
}

char_action typed_char_action(char32_t character, bool shift, bool ctrl_or_alt, bool has_caret_element) {
  if (ctrl_or_alt) return char_action::drop;
  // Without a caret element there is nothing to attach a script to, so ^ and _ fall through and
  // are typed as characters.
  if (shift && has_caret_element && character == U'^') return char_action::superscript;
  if (shift && has_caret_element && character == U'_') return char_action::subscript;
  if (character == 8 || character == 9 || character == 13) return char_action::drop;
  return char_action::type;
}

std::vector<input_step> input_method_steps(std::string_view utf8) {
  std::vector<input_step> steps;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The number of continuation bytes the lead byte announces; -1 marks a byte that cannot start
    // a character.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
      ++i;
      continue;
    }
    // The mask strips the length bits from the lead: 0xC3 0xA9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    std::uint32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = valid && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Only the lead byte is given up, so an ordinary letter right after a broken sequence is still
    // read.
    if (!valid) {
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(extra) + 1;
    // Dropping the line feed makes a CR LF pair one new line.
    if (code == 0 || code == '\n' || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)) continue;
    if (code == '\r') {
      steps.push_back({true, 0});
    } else {
      steps.push_back({false, static_cast<std::uint16_t>(code)});
    }
  }
  return steps;
}

std::uint32_t print_view_rate(int printer_dpi_x) {
  // Integer division drops the fraction: 600 dpi over a layout of 96 gives 625.
  return static_cast<std::uint32_t>(printer_dpi_x * 100 / platform::get_layout_dpi_x());
}

std::int32_t printed_height(std::int32_t root_height, int printer_dpi_x, int printer_dpi_y) {
  if (printer_dpi_x <= 0) return root_height;
  // The print zoom follows the horizontal resolution alone, so the height is corrected here: 1000
  // at 600 by 1200 dpi becomes 2000.
  return static_cast<std::int32_t>(static_cast<double>(root_height) * printer_dpi_y / printer_dpi_x);
}

int print_page_count(std::int32_t height, std::int32_t page_height) {
  if (page_height <= 0 || height <= 0) return 1;
  // Rounds up, so a height of 1001 on pages of 1000 takes 2.
  return static_cast<int>((height + page_height - 1) / page_height);
}

std::int32_t print_page_offset(int page, std::int32_t page_height) { return page <= 1 ? 0 : -(page - 1) * page_height; }

bool saves_when_suspended(std::string_view path) {
  static constexpr std::array<std::string_view, 19> extensions = {
      ".qjf", ".tex", ".txt", ".png", ".jpg", ".jpeg", ".gif", ".svg", ".wmf", ".pdf",
      ".bmp", ".xml", ".html", ".mathml", ".mml", ".latex", ".lat", ".amath", ".mathtxt"};
  for (const std::string_view extension : extensions) {
    if (path.find(extension) != std::string_view::npos) return true;
  }
  return false;
}
