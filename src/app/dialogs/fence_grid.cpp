/*
 * Models the choice of a left and a right fence from a grid of positions, and works out the
 * figures shown for a fence height. The index into fence_codes is the position, and
 * fence_empty_position stands for a side without a fence. The constructor takes its state from the
 * found fence; clicks then change the sides, with the left one mirrored to the right while
 * symmetrical_ is set. The height functions use only their arguments.
 */
#include "app/dialogs/fence_grid.h"

#include <algorithm>
#include <string_view>

#include "app/options/unit_text.h"
#include "model/tree/template_ids.h"
#include "platform/printf_format.h"

namespace {

constexpr std::int32_t right_column = 13;
constexpr double percent_base_points = 12.0;
constexpr std::array<std::string_view, 6> unit_short_names = {"%", "pt", "q", "mm", "in", "pc"};

bool is_bar(std::int32_t position) { return position == 11 || position == 12 || position == 24; }

// The mirror image of a position: the bars mirror themselves, the empty side has none.
std::int32_t mirror(std::int32_t position) {
  if (is_bar(position)) return position;
  // Opposite fences lie 13 positions apart, so 3 maps to 16 and 16 back to 3.
  return position < right_column ? position + right_column : position - right_column;
}

}  // namespace

std::int32_t fence_position_of(std::int32_t code) {
  const auto* const found = std::find(fence_codes.begin(), fence_codes.end(), code);
  return found == fence_codes.end() ? fence_empty_position : static_cast<std::int32_t>(found - fence_codes.begin());
}

std::int32_t fence_code_at(std::int32_t position) {
  if (position < 0 || position >= fence_positions) return -1;
  return fence_codes[static_cast<std::size_t>(position)];
}

fence_type_choice::fence_type_choice(const found_fence* fence, bool only_change) {
  if (fence != nullptr) {
    has_fence_ = true;
    change_enabled_ = true;
    change_current_ = !fence->selected;
    level_ = opening_level_ = fence->level;
    // A one-sided template shows its other side as empty, whatever code is held there, and that
    // side stays disabled until set_symmetrical is called.
    left_ = fence->id == template_right ? fence_empty_position : fence_position_of(fence->left);
    right_ = fence->id == template_left ? fence_empty_position : fence_position_of(fence->right);
    if (fence->id == template_left) {
      symmetrical_ = false;
      right_enabled_ = false;
    } else if (fence->id == template_right) {
      symmetrical_ = false;
      left_enabled_ = false;
    }
    if (only_change && change_current_) change_enabled_ = false;
  }
  if (only_change) {
    change_current_ = true;
    change_enabled_ = false;
  }
}

void fence_type_choice::click_left(std::int32_t position) {
  if (position < 0 || position >= fence_positions) return;
  left_ = position;
  // Position 3 on the left puts 16 on the right, and bar 11 puts 11 there; emptying the left side
  // leaves the right one as it was.
  if (symmetrical_ && position != fence_empty_position) right_ = mirror(position);
  // With change_current_ off, one side has to stay filled, so emptying both selects the first
  // right-hand position.
  if (!change_current_ && left_ == fence_empty_position && right_ == fence_empty_position) right_ = right_column;
}

void fence_type_choice::click_right(std::int32_t position) {
  if (position < 0 || position >= fence_positions) return;
  right_ = position;
  if (!change_current_ && left_ == fence_empty_position && right_ == fence_empty_position) left_ = 0;
}

void fence_type_choice::set_symmetrical(bool on) {
  symmetrical_ = on;
  // Both sides open up whether the option goes on or off. The positions are not touched, so
  // mirroring starts with the next left click.
  left_enabled_ = true;
  right_enabled_ = true;
}

std::string fence_type_choice::height_button_caption() const {
  if (level_ == 0) return "Fence Height...";
  return platform::format_text<const char*, int>("%s (%+d)", "Fence Height...", level_);
}

fence_height_readout read_fence_height(std::int32_t level, std::int32_t increment_unit, float increment_value,
                                       std::int32_t display_unit, double fence_height_points) {
  const double increment_points = unit_to_points(increment_unit, increment_value, percent_base_points);
  const double per_unit = unit_to_points(display_unit, 1.0, percent_base_points);
  const double increment = increment_points / per_unit;
  const double height = fence_height_points / per_unit;
  // The clamp covers only the name lookup, where unit 4 picks "mm".
  const std::size_t name = static_cast<std::size_t>(std::clamp(display_unit, 1, 6) - 1);
  // The first figure is half the change in height, the second the full height: an increment of 2
  // units, level 3 and a height of 20 units give 3 and 26.
  return {format_decimal(static_cast<float>(level * increment * 0.5), 3, true),
          format_decimal(static_cast<float>(level * increment + height), 3, false) +
              std::string(unit_short_names[name])};
}

fence_height_enables fence_height_enabled(bool change_increment, bool has_fence, bool return_only) {
  return {change_increment, has_fence && !return_only};
}
