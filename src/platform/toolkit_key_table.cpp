/*
 * Translates native scan codes into virtual-key codes through one constant table and a binary
 * search. Several physical keys share a code: both Shift keys give vk_shift, both Ctrl keys
 * vk_control, both Alt keys vk_menu, and keypad Enter reads as Return, so a caller cannot tell
 * such keys apart by the result. The two Windows keys keep separate codes. Scan codes without a
 * row, such as 63 and 67 to 93, read as 0.
 */
#include <algorithm>
#include <array>

#include "platform/toolkit_keys.h"
#include "platform/virtual_keys.h"

namespace platform {

namespace {

// By scan code, ascending.
constexpr std::array toolkit_keys = {
    toolkit_key_row{9, vk_escape},  // Escape
    toolkit_key_row{10, '1'},
    toolkit_key_row{11, '2'},
    toolkit_key_row{12, '3'},
    toolkit_key_row{13, '4'},
    toolkit_key_row{14, '5'},
    toolkit_key_row{15, '6'},
    toolkit_key_row{16, '7'},
    toolkit_key_row{17, '8'},
    toolkit_key_row{18, '9'},
    toolkit_key_row{19, '0'},
    toolkit_key_row{20, vk_minus},  // -
    toolkit_key_row{21, vk_equals},  // =
    toolkit_key_row{22, vk_back},  // BackSpace
    toolkit_key_row{23, vk_tab},  // Tab
    toolkit_key_row{24, 'Q'},
    toolkit_key_row{25, 'W'},
    toolkit_key_row{26, 'E'},
    toolkit_key_row{27, 'R'},
    toolkit_key_row{28, 'T'},
    toolkit_key_row{29, 'Y'},
    toolkit_key_row{30, 'U'},
    toolkit_key_row{31, 'I'},
    toolkit_key_row{32, 'O'},
    toolkit_key_row{33, 'P'},
    toolkit_key_row{34, vk_left_bracket},  // [
    toolkit_key_row{35, vk_right_bracket},  // ]
    toolkit_key_row{36, vk_return},  // Return
    toolkit_key_row{37, vk_control},  // left Ctrl
    toolkit_key_row{38, 'A'},
    toolkit_key_row{39, 'S'},
    toolkit_key_row{40, 'D'},
    toolkit_key_row{41, 'F'},
    toolkit_key_row{42, 'G'},
    toolkit_key_row{43, 'H'},
    toolkit_key_row{44, 'J'},
    toolkit_key_row{45, 'K'},
    toolkit_key_row{46, 'L'},
    toolkit_key_row{47, vk_semicolon},  // ;
    toolkit_key_row{48, vk_apostrophe},  // '
    toolkit_key_row{49, vk_grave},  // grave
    toolkit_key_row{50, vk_shift},  // left Shift
    toolkit_key_row{51, vk_backslash},  // backslash
    toolkit_key_row{52, 'Z'},
    toolkit_key_row{53, 'X'},
    toolkit_key_row{54, 'C'},
    toolkit_key_row{55, 'V'},
    toolkit_key_row{56, 'B'},
    toolkit_key_row{57, 'N'},
    toolkit_key_row{58, 'M'},
    toolkit_key_row{59, vk_comma},  // ,
    toolkit_key_row{60, vk_period},  // .
    toolkit_key_row{61, vk_slash},  // /
    toolkit_key_row{62, vk_shift},  // right Shift
    toolkit_key_row{64, vk_menu},  // left Alt
    toolkit_key_row{65, vk_space},  // space
    toolkit_key_row{66, vk_capital},  // Caps Lock
    toolkit_key_row{94, vk_iso_extra},  // extra ISO key
    toolkit_key_row{104, vk_return},  // keypad Enter
    toolkit_key_row{105, vk_control},  // right Ctrl
    toolkit_key_row{108, vk_menu},  // right Alt
    toolkit_key_row{110, vk_home},  // Home
    toolkit_key_row{111, vk_up},  // Up
    toolkit_key_row{112, vk_prior},  // Page Up
    toolkit_key_row{113, vk_left},  // Left
    toolkit_key_row{114, vk_right},  // Right
    toolkit_key_row{115, vk_end},  // End
    toolkit_key_row{116, vk_down},  // Down
    toolkit_key_row{117, vk_next},  // Page Down
    toolkit_key_row{118, vk_insert},  // Insert
    toolkit_key_row{119, vk_delete},  // Delete
    toolkit_key_row{133, vk_lwin},  // left Windows
    toolkit_key_row{134, vk_rwin},  // right Windows
    toolkit_key_row{135, vk_apps},  // Menu (the Application key)
};

// Stops the build when a row is added out of order, since the binary search could then miss keys
// without any error. The test is a strict less-than, so two neighbouring rows with the same scan
// code still pass, and the lookup would use the first of them.
static_assert(std::is_sorted(toolkit_keys.begin(), toolkit_keys.end(),
                             [](const toolkit_key_row& a, const toolkit_key_row& b) { return a.scan_code < b.scan_code; }));

}  // namespace

// Scan code 38 lands on its own row and gives 'A', 65. Code 63 has no row, so the search stops at
// the row for 64, the codes differ and the result is 0.
std::int32_t virtual_key_from_scan_code(std::uint32_t scan_code) {
  // Binds a raw pointer, so this compiles only where std::array's iterators are pointers.
  const auto* const row = std::lower_bound(toolkit_keys.begin(), toolkit_keys.end(), scan_code,
                                           [](const toolkit_key_row& a, std::uint32_t code) { return a.scan_code < code; });
  // The end check must come first: a code above 135 gives the end iterator, which must not be
  // dereferenced.
  return row != toolkit_keys.end() && row->scan_code == scan_code ? row->virtual_key : 0;
}

}  // namespace platform
