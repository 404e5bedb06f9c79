/*
 * Keeps one constant row of limits, message and reset text per kind of dialog number field;
 * callers pick a row by position, so reordering rows changes which field gets which limits.
 */
#include <array>

#include "app/options/number_field_ranges.h"

namespace {

constexpr std::array<number_field_range, 6> ranges{{
    {-500, 999, "Please enter a value between 0~999", "100"},
    {-127, 127, "Please enter a value between 0~127", "127"},
    {-179, 179, "Please enter a value between 0~179", "179"},
    {-300, 44.8, "Please enter a value between 0~44", "44.8"},
    {-1.8, 1.77, "Please enter a value between 0~1", "1.7"},
    {-50, 99, "Please enter a value between 0~1", "1p0"},
}};

}  // namespace

std::span<const number_field_range> number_field_ranges() { return ranges; }
