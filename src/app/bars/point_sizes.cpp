/*
 * Holds the size table and maps a unit code to its column and a listed value to points. The
 * columns must follow the order of the unit codes, because the column is found by subtracting the
 * first code.
 */
#include "app/bars/point_sizes.h"

#include "model/settings/cunit.h"

namespace {

constexpr double pica(float value) { return static_cast<double>(value); }

constexpr std::array<point_size_row, 10> rows = {
    point_size_row{command_size_6_pt, {6, 7, 2, 0.075, pica(0.5f)}},
    point_size_row{command_size_7_pt, {7, 9, 2.5, 0.1, pica(7.0f / 12.0f)}},
    point_size_row{command_size_8_pt, {8, 10, 3, 0.125, pica(8.0f / 12.0f)}},
    point_size_row{command_size_9_pt, {9, 11, 3.5, 0.15, pica(0.75f)}},
    point_size_row{command_size_10_pt, {10, 12, 4, 0.175, pica(10.0f / 12.0f)}},
    point_size_row{command_size_11_pt, {11, 13, 4.5, 0.2, pica(11.0f / 12.0f)}},
    point_size_row{command_size_12_pt, {12, 14, 5, 0.225, pica(1.0f)}},
    point_size_row{command_size_14_pt, {14, 15, 6, 0.25, pica(14.0f / 12.0f)}},
    point_size_row{command_size_18_pt, {18, 16, 7, 0.3, pica(1.5f)}},
    point_size_row{command_size_24_pt, {24, 24, 8, 0.35, pica(2.0f)}},
};

bool known_unit(std::int32_t unit) { return unit >= cunit::pt && unit <= cunit::pc; }

}  // namespace

std::span<const point_size_row, 10> point_size_rows() { return rows; }

// Codes 2 to 6 give columns 0 to 4.
std::size_t unit_column(std::int32_t unit) { return known_unit(unit) ? static_cast<std::size_t>(unit - cunit::pt) : 0; }

double unit_points(std::int32_t unit, double value) {
  return cunit(known_unit(unit) ? unit : cunit::pt, static_cast<float>(value)).to_points(0);
}
