#pragma once

#include <cstdint>

namespace platform {

// Virtual-key codes, the numbers the key tables and the key state are written in. Letters and
// digits are their upper-case ASCII codes ('A' 65 ... 'Z' 90, '0' 48 ... '9' 57); the punctuation
// keys are named by their US-layout characters.
inline constexpr std::int32_t vk_back = 8;
inline constexpr std::int32_t vk_tab = 9;
inline constexpr std::int32_t vk_return = 13;
inline constexpr std::int32_t vk_shift = 16;
inline constexpr std::int32_t vk_control = 17;
inline constexpr std::int32_t vk_menu = 18;  // either Alt key
inline constexpr std::int32_t vk_capital = 20;  // Caps Lock
inline constexpr std::int32_t vk_escape = 27;
inline constexpr std::int32_t vk_space = 32;
inline constexpr std::int32_t vk_prior = 33;  // Page Up
inline constexpr std::int32_t vk_next = 34;   // Page Down
inline constexpr std::int32_t vk_end = 35;
inline constexpr std::int32_t vk_home = 36;
inline constexpr std::int32_t vk_left = 37;
inline constexpr std::int32_t vk_up = 38;
inline constexpr std::int32_t vk_right = 39;
inline constexpr std::int32_t vk_down = 40;
inline constexpr std::int32_t vk_insert = 45;
inline constexpr std::int32_t vk_delete = 46;
inline constexpr std::int32_t vk_0 = 48;
inline constexpr std::int32_t vk_9 = 57;
inline constexpr std::int32_t vk_a = 65;
inline constexpr std::int32_t vk_z = 90;
inline constexpr std::int32_t vk_lwin = 91;
inline constexpr std::int32_t vk_rwin = 92;
inline constexpr std::int32_t vk_apps = 93;  // the Application (context-menu) key
inline constexpr std::int32_t vk_f5 = 116;
inline constexpr std::int32_t vk_f6 = 117;
inline constexpr std::int32_t vk_lshift = 160;
inline constexpr std::int32_t vk_rshift = 161;
inline constexpr std::int32_t vk_lcontrol = 162;
inline constexpr std::int32_t vk_rcontrol = 163;
inline constexpr std::int32_t vk_lmenu = 164;  // the left Alt key
inline constexpr std::int32_t vk_rmenu = 165;
inline constexpr std::int32_t vk_semicolon = 186;
inline constexpr std::int32_t vk_equals = 187;
inline constexpr std::int32_t vk_comma = 188;
inline constexpr std::int32_t vk_minus = 189;
inline constexpr std::int32_t vk_period = 190;
inline constexpr std::int32_t vk_slash = 191;
inline constexpr std::int32_t vk_grave = 192;
inline constexpr std::int32_t vk_left_bracket = 219;
inline constexpr std::int32_t vk_backslash = 220;
inline constexpr std::int32_t vk_right_bracket = 221;
inline constexpr std::int32_t vk_apostrophe = 222;
inline constexpr std::int32_t vk_iso_extra = 226;  // the extra key of ISO keyboards, left of Z

}  // namespace platform
