/*
 * Carries window placement between the profile and plain layout structs, within one profile
 * section. Each of the three bars has its own set of keys, while a detachable palette uses its
 * category key, bare for the open flag and with a suffix for each coordinate. Missing entries read
 * as defaults, so an empty profile yields three shown, non-floating bars and no palettes to open.
 */
#include "app/palettes/palette_layout.h"

#include <string>
#include <string_view>

#include "app/palettes/work_area.h"
#include "platform/profile.h"

namespace {

constexpr std::string_view section = "DIVevedav";

// The profile keys of one bar.
struct bar_keys {
  std::string_view shown;
  std::string_view left;
  std::string_view top;
  std::string_view floating;
  std::string_view side;  // empty: the bar's side is not kept
  int default_left;
  int default_top;
};

constexpr bar_keys symbol_keys{"SShow", "Srx", "Sry", "SymbolFloating", "CPSybl2", 30, 305};
constexpr bar_keys template_keys{"TShow", "Trx", "Try", "TempFloating", "CPTemp2", 30, 250};
constexpr bar_keys tool_bar_keys{"EShow", "Erx", "Ery", "EditFloating", "", 30, 30};

// The tool bar leaves the switch by break, so the final return serves it and also any value
// outside the enumeration.
const bar_keys& keys_of(saved_bar bar) {
  switch (bar) {
    case saved_bar::symbol: return symbol_keys;
    case saved_bar::template_bar: return template_keys;
    case saved_bar::tool_bar: break;
  }
  return tool_bar_keys;
}

// Stands in for a missing x or y of a palette whose flag is 1. The offset still comes off it, so
// with an offset of 4 it becomes 6 before clamping.
constexpr int default_palette_position = 10;

std::string with_suffix(std::string_view key, std::string_view suffix) {
  std::string out(key);
  out += suffix;
  return out;
}

}  // namespace

bar_layout read_bar_layout(const platform::profile& profile, saved_bar bar) {
  const bar_keys& keys = keys_of(bar);
  bar_layout layout;
  layout.shown = profile.get_int(section, keys.shown, 1) != 0;
  layout.left = profile.get_int(section, keys.left, keys.default_left);
  layout.top = profile.get_int(section, keys.top, keys.default_top);
  layout.floating = profile.get_int(section, keys.floating, 0) != 0;
  // Only the exact bottom code means bottom; any other stored number reads as top. A bar without a
  // side key keeps the struct's own default.
  if (!keys.side.empty()) layout.at_bottom = profile.get_int(section, keys.side, docked_top_bits) == docked_bottom_bits;
  return layout;
}

void save_bar_layout(platform::profile& profile, const bar_layout& symbol, const bar_layout& template_bar,
                     const bar_layout& tool_bar) {
  const std::array<std::pair<const bar_keys*, const bar_layout*>, 3> bars = {{
      {&symbol_keys, &symbol},
      {&template_keys, &template_bar},
      {&tool_bar_keys, &tool_bar},
  }};
  for (const auto& [keys, layout] : bars) {
    profile.write_int(section, keys->left, layout->left);
    profile.write_int(section, keys->top, layout->top);
  }
  for (const auto& [keys, layout] : bars) profile.write_int(section, keys->shown, layout->shown ? 1 : 0);
  for (const auto& [keys, layout] : bars) profile.write_int(section, keys->floating, layout->floating ? 1 : 0);
  // The user item bar's "CurPos" came first; that bar is not part of this frame.
  for (const auto& [keys, layout] : bars) {
    // A floating bar leaves its stored side untouched, so the side from its last docked save is
    // still there to be read.
    if (keys->side.empty() || layout->floating) continue;
    profile.write_int(section, keys->side, layout->at_bottom ? docked_bottom_bits : docked_top_bits);
  }
  profile.write_int(section, "OtherSize", 0);
}

void save_palette_layout(platform::profile& profile,
                         const std::array<palette_window_layout, palette_category_count>& palettes,
                         bool palettes_hidden) {
  // The loop follows save order, but the index it yields is in member order, which is how the
  // caller must fill the array.
  for (const int index : palette_save_order()) {
    const palette_window_layout& palette = palettes[static_cast<std::size_t>(index)];
    const std::string_view key = palette_categories()[static_cast<std::size_t>(index)].key;
    // While the palettes are hidden as a whole, the visible flag is ignored, so a floating palette
    // still counts as open and returns at the next restore.
    if (palette.exists && palette.floating && (palettes_hidden || palette.visible)) {
      profile.write_int(section, key, 1);
      profile.write_int(section, with_suffix(key, " x"), palette.left);
      profile.write_int(section, with_suffix(key, " y"), palette.top);
    } else {
      // Only the flag is cleared. Older coordinates stay in the profile, and restoring skips them
      // while the flag is 0.
      profile.write_int(section, key, 0);
    }
  }
}

std::vector<palette_to_open> palettes_to_restore(const platform::profile& profile, const myrect& work_area,
                                                 int offset_x, int offset_y) {
  std::vector<palette_to_open> out;
  for (const int index : palette_restore_order()) {
    const std::string_view key = palette_categories()[static_cast<std::size_t>(index)].key;
    // Saving writes 1 or 0, so a missing entry or any other number leaves the palette closed.
    if (profile.get_int(section, key, 0) != 1) continue;
    const int x = profile.get_int(section, with_suffix(key, " x"), default_palette_position) - offset_x;
    const int y = profile.get_int(section, with_suffix(key, " y"), default_palette_position) - offset_y;
    // Clamping comes after the offset, so it judges the position the palette will really take: a
    // stored 100 with an offset of 8 is tested as 92. The list keeps restore order, so callers
    // should open the palettes in sequence.
    out.push_back({index, clamp_x_to_area(x, work_area), clamp_y_to_area(y, work_area)});
  }
  return out;
}
