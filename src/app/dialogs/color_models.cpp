/*
 * Keeps one colour as up to four numbers in the current mode and translates it to and from
 * color_unit_t, the named list and an 8-bit preview. A mode change passes through a temporary
 * color_unit_t: read_back writes the old values into it, and the conversion helpers produce the
 * new ones. Changes of the values end with match_named, which looks for a named colour in Web
 * mode, and refresh_name, which rewrites the name while automatic naming is on. Separation and
 * overprint are held as indexes, one below their stored codes.
 */
#include "app/dialogs/color_models.h"

#include <cstdio>

#include "app/dialogs/named_colors.h"
#include "core/rounding.h"

namespace {

constexpr unsigned full = 65535;

// Maps 0..from onto 0..to and rounds to a whole number: 128 of 255 becomes 32896 of 65535, and the
// way back gives 128 again.
unsigned scaled(double value, double from, double to) { return static_cast<unsigned>(round_to_int(static_cast<float>(value * to / from))); }

// value must not exceed from, since a larger result would not fit into 16 bits.
std::uint16_t component(unsigned value, double from) { return static_cast<std::uint16_t>(scaled(value, from, full)); }

bool rgb_mode(int mode) { return mode == color_mode_rgb || mode == color_mode_web; }

// The label of each field, per mode; empty where the mode hides the field.
constexpr std::array<std::array<std::string_view, 4>, 4> labels = {{
    {"Red :", "Green :", "Blue :", ""},
    {"Cyan :", "Magenta :", "Yellow :", "Black :"},
    {"Black :", "Brightness :", "", ""},
    {"Red :", "Green :", "Blue :", ""},
}};

}  // namespace

color_definition::color_definition() = default;

// saved_name_ can copy name_ because name_ is declared first in the class. Stored separation and
// overprint codes of 0 and 1 both give index 0, and a model outside 1 to 4 leaves the colour at
// RGB 0, 0, 0.
color_definition::color_definition(const color_unit_t& color)
    : name_(color.name_view()),
      saved_name_(name_),
      separation_index_(color.separation == 0 ? 0 : color.separation - 1),
      overprint_index_(color.int_value <= 0 ? 0 : color.int_value - 1) {
  const auto& c = color.components;
  switch (color.model) {
    case 1:
    case 4:
      mode_ = color.model - 1;
      values_ = {scaled(c[0], full, 255), scaled(c[1], full, 255), scaled(c[2], full, 255), 0};
      break;
    case 2:
      mode_ = color_mode_cmyk;
      values_ = {scaled(c[0], full, 100), scaled(c[1], full, 100), scaled(c[2], full, 100), scaled(c[3], full, 100)};
      break;
    case 3:
      mode_ = color_mode_gray;
      // The stored component is lightness while the field shows black: 52428 is 80 percent light,
      // so the field gets 20. The brightness beside it is filled in by the set_mode call at the
      // end.
      values_ = {100 - scaled(c[0], full, 100), 0, 0, 0};
      break;
    default:
      break;
  }
  if (separation_index_ > 1) separation_index_ = 0;
  if (overprint_index_ > 2) overprint_index_ = 0;
  set_mode(mode_);
}

std::string color_definition::unit_text(int field) const {
  if (field < 0 || field > 3) return {};
  switch (mode_) {
    case color_mode_cmyk:
      return "%";
    case color_mode_gray:
      return field < 2 ? "%" : "";
    case color_mode_web: {
      if (field == 3) return {};
      char text[16];
      std::snprintf(text, sizeof text, "(0x%02X)", values_[static_cast<std::size_t>(field)] & 0xFF);
      return text;
    }
    default:
      return {};
  }
}

std::string_view color_definition::label(int field) const {
  if (field < 0 || field > 3) return {};
  return labels[static_cast<std::size_t>(mode_)][static_cast<std::size_t>(field)];
}

color_definition::enables color_definition::enabled_controls() const {
  return {false, false, {true, mode_ != color_mode_gray, true, true}};
}

color_rgb8 color_definition::preview() const {
  switch (mode_) {
    case color_mode_cmyk: {
      const color_rgb16 rgb = color_cmyk_to_rgb(component(values_[0], 100), component(values_[1], 100),
                                                component(values_[2], 100), component(values_[3], 100));
      return {static_cast<int>(scaled(rgb.r, full, 255)), static_cast<int>(scaled(rgb.g, full, 255)),
              static_cast<int>(scaled(rgb.b, full, 255))};
    }
    case color_mode_gray: {
      // Black 20 leaves 80 percent light, which is 204 of 255 in each channel.
      const int g = static_cast<int>(scaled(100.0 - values_[0], 100, 255));
      return {g, g, g};
    }
    default:
      return {static_cast<int>(values_[0]), static_cast<int>(values_[1]), static_cast<int>(values_[2])};
  }
}

void color_definition::set_mode(int mode) {
  // An unknown mode is ignored, which keeps mode_ a valid index into labels.
  if (mode < color_mode_rgb || mode > color_mode_web) return;
  color_unit_t color;
  // read_back interprets the values by mode_, so it must run before the new mode is stored.
  read_back(color);
  mode_ = mode;
  switch (mode_) {
    case color_mode_cmyk: {
      const color_cmyk_percent cmyk = color_to_cmyk_percent(color);
      values_ = {static_cast<unsigned>(cmyk.c), static_cast<unsigned>(cmyk.m), static_cast<unsigned>(cmyk.y),
                 static_cast<unsigned>(cmyk.k)};
      break;
    }
    case color_mode_gray: {
      const color_gray_percent gray = color_to_gray_percent(color);
      values_ = {static_cast<unsigned>(gray.darkness), static_cast<unsigned>(gray.lightness), 0, 0};
      break;
    }
    default: {
      const color_rgb8 rgb = color_to_rgb8(color);
      values_ = {static_cast<unsigned>(rgb.r), static_cast<unsigned>(rgb.g), static_cast<unsigned>(rgb.b), 0};
      break;
    }
  }
  match_named();
  refresh_name();
}

bool color_definition::set_value(int field, unsigned value) {
  if (field < 0 || field > 3) return false;
  unsigned limit = rgb_mode(mode_) ? 255 : 100;
  if (field == 3) limit = mode_ == color_mode_rgb ? 255 : 100;
  if (value > limit) return false;
  values_[static_cast<std::size_t>(field)] = value;
  // The two Gray fields add up to 100, so typing 30 for black sets brightness to 70.
  if (field == 0 && mode_ == color_mode_gray) values_[1] = 100 - value;
  if (field < 3) match_named();
  refresh_name();
  return true;
}

void color_definition::pick_named(int entry) {
  if (entry < 0 || entry > named_color_count) return;
  named_entry_ = entry;
  // Stored before set_mode because match_named passes it to the lookup; in Web mode the lookup's
  // answer then replaces named_entry_.
  last_pick_ = entry;
  // Entry 0 has no colour in the list and brings no values of its own; list colours start at entry
  // 1, with red in the highest of the three bytes.
  if (entry >= 1) {
    const std::uint32_t v = named_colors()[static_cast<std::size_t>(entry - 1)].value;
    values_[0] = (v >> 16) & 0xFF;
    values_[1] = (v >> 8) & 0xFF;
    values_[2] = v & 0xFF;
  }
  set_mode(mode_);
}

void color_definition::set_automatic_name(bool on) {
  // A repeated call has to stop here, or switching on twice would overwrite the saved name with
  // the generated one.
  if (on == automatic_) return;
  automatic_ = on;
  if (on) {
    saved_name_ = name_;
    refresh_name();
  } else {
    name_ = saved_name_;
  }
}

void color_definition::pick_rgb(int r, int g, int b) {
  switch (mode_) {
    case color_mode_cmyk: {
      const color_cmyk16 cmyk = color_rgb_to_cmyk(component(static_cast<unsigned>(r), 255),
                                                  component(static_cast<unsigned>(g), 255),
                                                  component(static_cast<unsigned>(b), 255));
      values_ = {scaled(cmyk.c, full, 100), scaled(cmyk.m, full, 100), scaled(cmyk.y, full, 100), scaled(cmyk.k, full, 100)};
      break;
    }
    case color_mode_gray: {
      // The channels are weighted: pure green (0, 255, 0) has lightness 59, and black gets the
      // remaining 41.
      const unsigned lightness = static_cast<unsigned>(round_to_int(static_cast<float>((0.30 * r + 0.59 * g + 0.11 * b) / 255.0 * 100.0)));
      values_ = {100 - lightness, lightness, 0, 0};
      break;
    }
    default:
      values_ = {static_cast<unsigned>(r & 0xFF), static_cast<unsigned>(g & 0xFF), static_cast<unsigned>(b & 0xFF), 0};
      break;
  }
  match_named();
  refresh_name();
}

void color_definition::read_back(color_unit_t& color) const {
  color.model = static_cast<std::uint16_t>(mode_ + 1);
  color.separation = static_cast<std::uint16_t>(separation_index_ + 1);
  const color_rgb8 shown = preview();
  color.display = {static_cast<std::uint8_t>(shown.r), static_cast<std::uint8_t>(shown.g), static_cast<std::uint8_t>(shown.b), 0};
  color.int_value = overprint_index_ + 1;
  color.set_name(name_);
  switch (mode_) {
    case color_mode_cmyk:
      for (std::size_t i = 0; i < 4; ++i) color.components[i] = component(values_[i], 100);
      break;
    case color_mode_gray:
      color.components = {component(100 - values_[0], 100), 0, 0, 0};
      // Gray is stored without a separation; the constructor reads this 0 back as index 0.
      color.separation = 0;
      break;
    default:
      for (std::size_t i = 0; i < 3; ++i) color.components[i] = component(values_[i], 255);
      break;
  }
}

void color_definition::match_named() {
  // Cleared ahead of the mode test so that no alias text survives leaving Web mode.
  alias_text_.clear();
  if (mode_ != color_mode_web) return;
  const named_color_match match = match_named_color((values_[0] << 16) | (values_[1] << 8) | values_[2], last_pick_);
  named_entry_ = match.entry;
  alias_text_ = match.alias_text;
}

void color_definition::refresh_name() {
  if (!automatic_) return;
  char text[64];
  switch (mode_) {
    case color_mode_cmyk:
      std::snprintf(text, sizeof text, "C=%u M=%u Y=%u K=%u", values_[0], values_[1], values_[2], values_[3]);
      break;
    case color_mode_gray:
      std::snprintf(text, sizeof text, "Gray=%u", values_[0]);
      break;
    case color_mode_web:
      std::snprintf(text, sizeof text, "Web #%02X%02X%02X", values_[0], values_[1], values_[2]);
      break;
    default:
      std::snprintf(text, sizeof text, "R=%u G=%u B=%u", values_[0], values_[1], values_[2]);
      break;
  }
  name_ = text;
  // Index 1 corresponds to a stored separation of 2. The prefix cannot pile up, because name_ has
  // just been replaced by the bare text.
  if (mode_ != color_mode_gray && separation_index_ == 1) name_ = "SPOT " + name_;
}

std::string named_color_entry_text(int entry) {
  if (entry <= 0 || entry > named_color_count) return "Custom color";
  const named_color& color = named_colors()[static_cast<std::size_t>(entry - 1)];
  return std::to_string(color.number) + "  " + color.name;
}
