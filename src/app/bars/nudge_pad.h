#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The nudge bar's pad and offset fields without a window. The pad is a 59 x 60 picture of nine
// buttons: eight arrows and the reset button in the middle, numbered row by row (0 up-left ... 8
// down-right), found by the shape of each button in picture coordinates.

inline constexpr int nudge_pad_width = 59;
inline constexpr int nudge_pad_height = 60;
inline constexpr int nudge_reset_region = 4;
// The offset fields take at most four characters.
inline constexpr int nudge_field_length = 4;

// The button under a point of the picture.
std::optional<int> nudge_region_at(int x, int y);

// The corners of an arrow button (six, picture coordinates); none for the reset button, which is
// the ellipse in nudge_reset_box.
struct nudge_corner {
  int x;
  int y;
};
std::optional<std::array<nudge_corner, 6>> nudge_arrow_corners(int region);
inline constexpr std::array<int, 4> nudge_reset_box = {20, 21, 39, 40};

// The moves of a button, in order: -1/+1 across (left, right) and down (up, down) for each step.
struct nudge_step {
  int dx;
  int dy;
};
struct nudge_moves {
  std::size_t count;
  nudge_step steps[2];
};
nudge_moves nudge_moves_of(int region);

// An offset field's text kept to digits and a leading '-': the kept text ("0" when nothing is
// kept), and where the caret goes for a caret at `caret` in the typed text. Nothing when every
// character was kept.
struct nudge_field_fix {
  std::string text;
  std::size_t caret = 0;
};
std::optional<nudge_field_fix> filter_nudge_field(std::string_view typed, std::size_t caret);

// The number of a field, 0 when it holds none.
int nudge_field_value(std::string_view text);
