/*
 * Holds the constant data that turns a key and its modifiers into an insert item, one table for
 * each prefix state. The lookup takes the first row whose key matches, so row order is free but a
 * second row for the same key would never be reached. The header must be included first: its
 * extern declarations give these constexpr arrays external linkage, without which the lookup in
 * the other source file would not link. The array sizes are repeated there and must agree. A size
 * larger than the number of rows compiles, but fills the rest with rows of key 0.
 */
#include "editing/shortcut_keys.h"
#include "platform/virtual_keys.h"

namespace {

using namespace platform;

// Builds a template cell from a zero-based group and item, neither of which is checked for range.
// The numbers are those that palette picking produces: Ctrl+T and then D reads T(1, 6), and the
// palette reaches the same item with the Application key and 2 (index 1, the group), then 7 (index
// 6, the item). Renumbering a template group therefore means changing these cells as well. The
// digit rows of the Ctrl+K table use this helper too, among rows that name symbols.
constexpr insert_item T(std::int32_t group, std::int32_t item) { return {insert_table::templates, group, item}; }
// Builds a symbol cell, numbered like the template cells but in the symbol table. After Ctrl+G,
// the G key gives S(1, 2) and with Shift S(0, 2): most rows of that table keep the item and change
// the group from 1 to 0, while J and V take both their items from group 1. Items may lie beyond
// the palette's reach, which ends at index 35; S(13, 40) under P after Ctrl+K is one.
constexpr insert_item S(std::int32_t group, std::int32_t item) { return {insert_table::symbols, group, item}; }
// Marks a modifier combination with nothing to insert. It equals what the lookup returns for an
// unlisted key, so callers cannot tell the two apart. M with Ctrl alone is such a cell, though
// Caps Lock gives that key T(13, 2).
constexpr insert_item none{};

}  // namespace

// Ctrl held, no prefix.
// Key: without Shift, with Shift, with Caps Lock, with Caps Lock and Shift.
constexpr std::array<shortcut_row, 18> shortcut_table_a = {{
    {'0', T(0, 0), T(0, 3), T(0, 0), T(0, 3)},
    {'9', T(0, 0), T(0, 3), T(0, 0), T(0, 3)},
    {'B', T(14, 0), T(14, 0), T(14, 0), T(14, 0)},
    {'F', T(1, 0), T(1, 1), T(1, 4), T(1, 4)},
    {'H', T(2, 0), T(2, 0), T(2, 0), T(2, 0)},
    {'I', T(6, 4), T(6, 4), T(6, 0), T(6, 0)},
    {'J', T(2, 2), T(2, 2), T(2, 2), T(2, 2)},
    {'L', T(2, 1), T(2, 1), T(2, 1), T(2, 1)},
    {'M', none, T(13, 5), T(13, 2), T(13, 5)},
    {'R', T(5, 0), T(5, 1), T(5, 0), T(5, 1)},
    {vk_minus, T(10, 0), T(10, 1), T(4, 4), T(4, 4)},
    {vk_slash, T(4, 2), T(4, 3), T(4, 0), T(4, 0)},
    {vk_grave, T(3, 3), T(3, 19), T(3, 4), T(3, 4)},
    {vk_left_bracket, T(0, 1), T(0, 2), T(0, 1), T(0, 2)},
    {vk_right_bracket, T(0, 1), T(0, 2), T(0, 1), T(0, 2)},
    {vk_backslash, T(0, 4), T(0, 5), T(0, 4), T(0, 5)},
    {vk_iso_extra, T(0, 4), T(0, 5), T(0, 4), T(0, 5)},
    {vk_apostrophe, T(3, 6), T(3, 7), T(3, 8), T(3, 8)},
}};

// After Ctrl+T: more templates.
// Key: without Shift, with Shift, with Caps Lock, with Caps Lock and Shift.
constexpr std::array<shortcut_row, 25> shortcut_table_b = {{
    {'0', T(0, 0), T(0, 3), T(0, 0), T(0, 3)},
    {'9', T(0, 0), T(0, 3), T(0, 0), T(0, 3)},
    {'A', T(11, 0), T(11, 1), T(11, 0), T(11, 1)},
    {'B', T(14, 0), T(14, 9), T(14, 0), T(14, 9)},
    {'D', T(1, 6), T(1, 7), T(1, 6), T(1, 7)},
    {'F', T(1, 0), T(1, 1), T(1, 8), T(1, 1)},
    {'H', T(2, 0), none, T(2, 0), none},
    {'I', T(6, 4), T(6, 2), T(6, 0), T(6, 2)},
    {'J', T(2, 2), none, T(2, 2), none},
    {'L', T(2, 1), none, T(2, 1), none},
    {'M', T(13, 11), T(13, 5), T(13, 2), T(13, 5)},
    {'N', T(8, 7), T(8, 6), T(8, 5), T(8, 6)},
    {'P', T(8, 2), T(8, 1), T(8, 0), T(8, 1)},
    {'R', T(5, 0), T(5, 1), T(5, 0), T(5, 1)},
    {'S', T(7, 2), T(7, 1), T(7, 0), T(7, 1)},
    {'U', T(9, 1), T(9, 0), T(9, 1), T(9, 0)},
    {vk_minus, T(10, 0), T(10, 1), T(4, 4), T(10, 1)},
    {vk_period, T(3, 9), T(3, 10), T(3, 11), T(3, 11)},
    {vk_slash, T(4, 2), T(4, 3), T(4, 0), T(4, 3)},
    {vk_grave, T(3, 3), T(3, 5), T(3, 3), T(3, 5)},
    {vk_left_bracket, T(0, 1), T(0, 2), T(0, 1), T(0, 2)},
    {vk_right_bracket, T(0, 1), T(0, 2), T(0, 1), T(0, 2)},
    {vk_backslash, T(0, 4), T(0, 5), T(0, 4), T(0, 5)},
    {vk_iso_extra, T(0, 4), T(0, 5), T(0, 4), T(0, 5)},
    {vk_apostrophe, T(3, 6), T(3, 7), T(3, 8), T(3, 7)},
}};

// After Ctrl+K: spaces and symbols; Caps Lock does not matter.
// Key: without Shift, with Shift, with Caps Lock, with Caps Lock and Shift.
constexpr std::array<shortcut_row, 30> shortcut_table_c = {{
    {'0', T(15, 14), none, T(15, 14), none},
    {'1', T(15, 16), none, T(15, 16), none},
    {'2', T(15, 17), none, T(15, 17), none},
    {'3', T(15, 18), none, T(15, 18), none},
    {'4', T(15, 19), none, T(15, 19), none},
    {'5', T(15, 15), none, T(15, 15), none},
    {'6', T(15, 4), none, T(15, 4), none},
    {'7', T(15, 5), none, T(15, 5), none},
    {'8', T(15, 6), none, T(15, 6), none},
    {'9', T(15, 13), none, T(15, 13), none},
    {'A', S(2, 1), S(2, 0), S(2, 1), S(2, 0)},
    {'B', S(11, 16), S(11, 12), S(11, 16), S(11, 12)},
    {'C', S(3, 0), S(3, 1), S(3, 0), S(3, 1)},
    {'D', S(13, 0), S(13, 16), S(13, 0), S(13, 16)},
    {'E', S(3, 12), S(3, 13), S(3, 12), S(3, 13)},
    {'I', S(13, 2), S(13, 33), S(13, 2), S(13, 33)},
    {'O', S(10, 16), S(10, 17), S(10, 16), S(10, 17)},
    {'P', S(13, 40), S(13, 3), S(13, 40), S(13, 3)},
    {'S', S(8, 0), S(8, 1), S(8, 0), S(8, 1)},
    {'T', S(10, 6), S(10, 7), S(10, 6), S(10, 7)},
    {'U', S(3, 3), S(3, 2), S(3, 3), S(3, 2)},
    {'V', S(11, 20), S(11, 21), S(11, 20), S(11, 21)},
    {vk_semicolon, S(8, 3), S(8, 4), S(8, 3), S(8, 4)},
    {vk_equals, S(9, 24), S(9, 7), S(9, 24), S(9, 7)},
    {vk_comma, S(5, 4), S(5, 6), S(5, 4), S(5, 6)},
    {vk_minus, S(10, 4), S(10, 5), S(10, 4), S(10, 5)},
    {vk_period, S(5, 5), S(5, 7), S(5, 5), S(5, 7)},
    {vk_left_bracket, S(8, 18), S(8, 21), S(8, 18), S(8, 21)},
    {vk_right_bracket, S(8, 20), S(8, 23), S(8, 20), S(8, 23)},
    {vk_apostrophe, S(8, 19), S(8, 22), S(8, 19), S(8, 22)},
}};

// After Ctrl+G: each Latin key its Greek letter, lower case without Shift; Caps Lock does not matter.
// Key: without Shift, with Shift, with Caps Lock, with Caps Lock and Shift.
constexpr std::array<shortcut_row, 26> shortcut_table_d = {{
    {'A', S(1, 0), S(0, 0), S(1, 0), S(0, 0)},
    {'B', S(1, 1), S(0, 1), S(1, 1), S(0, 1)},
    {'G', S(1, 2), S(0, 2), S(1, 2), S(0, 2)},
    {'D', S(1, 3), S(0, 3), S(1, 3), S(0, 3)},
    {'E', S(1, 4), S(0, 4), S(1, 4), S(0, 4)},
    {'Z', S(1, 5), S(0, 5), S(1, 5), S(0, 5)},
    {'H', S(1, 6), S(0, 6), S(1, 6), S(0, 6)},
    {'Q', S(1, 7), S(0, 7), S(1, 7), S(0, 7)},
    {'I', S(1, 8), S(0, 8), S(1, 8), S(0, 8)},
    {'K', S(1, 9), S(0, 9), S(1, 9), S(0, 9)},
    {'L', S(1, 10), S(0, 10), S(1, 10), S(0, 10)},
    {'M', S(1, 11), S(0, 11), S(1, 11), S(0, 11)},
    {'N', S(1, 12), S(0, 12), S(1, 12), S(0, 12)},
    {'X', S(1, 13), S(0, 13), S(1, 13), S(0, 13)},
    {'O', S(1, 14), S(0, 14), S(1, 14), S(0, 14)},
    {'P', S(1, 15), S(0, 15), S(1, 15), S(0, 15)},
    {'R', S(1, 16), S(0, 16), S(1, 16), S(0, 16)},
    {'S', S(1, 17), S(0, 17), S(1, 17), S(0, 17)},
    {'T', S(1, 18), S(0, 18), S(1, 18), S(0, 18)},
    {'U', S(1, 19), S(0, 19), S(1, 19), S(0, 19)},
    {'F', S(1, 20), S(0, 20), S(1, 20), S(0, 20)},
    {'C', S(1, 21), S(0, 21), S(1, 21), S(0, 21)},
    {'Y', S(1, 22), S(0, 22), S(1, 22), S(0, 22)},
    {'W', S(1, 23), S(0, 23), S(1, 23), S(0, 23)},
    {'J', S(1, 24), S(1, 28), S(1, 24), S(1, 28)},
    {'V', S(1, 27), S(1, 26), S(1, 27), S(1, 26)},
}};
