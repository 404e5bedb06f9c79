#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/tree/stretchy_codes.h"

// The Fence Types dialog's two grids of 26 delimiters: positions 0..12 and 13..25 are the two
// columns of each grid; p and p + 13 mirror each other except the bars (11, 12, 24) and the empty
// side (25).
inline constexpr std::int32_t fence_positions = 26;
inline constexpr std::int32_t fence_empty_position = 25;
inline constexpr std::array<std::int32_t, fence_positions> fence_codes = {
    stretchy_lparen, stretchy_lbracket, stretchy_lbrace, stretchy_langle, stretchy_lbbracket, stretchy_lopenbracket,
    stretchy_lceil, stretchy_lfloor, stretchy_ulcorner, stretchy_llcorner, stretchy_ullcorner, stretchy_vertical_line,
    stretchy_vertical_double_line,
    stretchy_rparen, stretchy_rbracket, stretchy_rbrace, stretchy_rangle, stretchy_rbbracket, stretchy_ropenbracket,
    stretchy_rceil, stretchy_rfloor, stretchy_urcorner, stretchy_lrcorner, stretchy_ulrcorner,
    stretchy_vertical_triple_line, -1,
};
// The position of a delimiter code; codes not in the grid are the empty side.
std::int32_t fence_position_of(std::int32_t code);
// The code at a position; -1 for the empty side and outside 0..25.
std::int32_t fence_code_at(std::int32_t position);

// What the dialog shows and the user chose.
class fence_type_choice {
 public:
  // The fence found at the caret: template id 0 (both sides), 1 (left only) or 2 (right only)
  // with its side codes. selected: the selection is that fence itself (a new fence goes around
  // it). only_change: opened to change the current fence.
  struct found_fence {
    std::int32_t id = 0;
    std::int32_t left = -1;
    std::int32_t right = -1;
    std::int32_t level = 0;
    bool selected = false;
  };
  fence_type_choice(const found_fence* fence, bool only_change);

  void click_left(std::int32_t position);
  void click_right(std::int32_t position);
  void set_symmetrical(bool on);
  void set_change_current(bool on) { change_current_ = on; }

  std::int32_t left() const { return left_; }
  std::int32_t right() const { return right_; }
  bool symmetrical() const { return symmetrical_; }
  bool change_current() const { return change_current_; }
  bool change_enabled() const { return change_enabled_; }
  bool left_enabled() const { return left_enabled_; }
  bool right_enabled() const { return right_enabled_; }
  bool has_fence() const { return has_fence_; }
  std::int32_t level() const { return level_; }
  std::int32_t level_at_opening() const { return opening_level_; }
  void set_level(std::int32_t level) { level_ = level; }
  // "Fence Height..." with the level when it is not 0: "Fence Height... (-2)".
  std::string height_button_caption() const;

 private:
  std::int32_t left_ = 0;
  std::int32_t right_ = 13;
  bool symmetrical_ = true;
  bool change_current_ = false;
  bool change_enabled_ = false;
  bool left_enabled_ = true;
  bool right_enabled_ = true;
  bool has_fence_ = false;
  std::int32_t level_ = 0;
  std::int32_t opening_level_ = 0;
};

// The Adjust Fence Height dialog's read-out: per end level x increment / 2 with a sign, and the
// total level x increment plus the fence's height followed by the unit's short name. Lengths in
// the display unit; percent converts with a base of 12 pt.
struct fence_height_readout {
  std::string per_end;
  std::string total;
};
fence_height_readout read_fence_height(std::int32_t level, std::int32_t increment_unit, float increment_value,
                                       std::int32_t display_unit, double fence_height_points);

// Which of the Adjust Fence Height dialog's controls take input: the increment's value box and unit
// list only while "Change the incremental Unit Value" is checked; Preview only with a fence at the
// caret and a dialog not opened to return a level alone. OK and Cancel change the fence then too.
struct fence_height_enables {
  bool increment;
  bool touches_fence;
};
fence_height_enables fence_height_enabled(bool change_increment, bool has_fence, bool return_only);
