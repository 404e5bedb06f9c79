/*
 * Builds two tables of script shifts at compile time, one for superscripts and one for subscripts,
 * with an entry for each character code from 0 to 255. Each table is filled with a default and
 * then overwritten for the characters listed as exceptions.
 */
#include <array>
#include <cstddef>
#include <span>

#include "model/settings/ceqn_table.h"

namespace {

struct weight_exception {
  int code;
  ceqn_script_weight weight;
};

using weight_table = std::array<ceqn_script_weight, 256>;

constexpr ceqn_script_weight superscript_default = {{0, 0, 0.5f, 0.5f, 0, 0, 0, 0}};

// An exception replaces all eight values, so one that differs on a single side must repeat the
// default for the other, as 'L' does with its left values.
constexpr weight_exception superscript_exceptions[] = {
    {'L', {{0, 0, 0.5f, 0.5f, 1.5f, 1.25f, 1, 0.75f}}},
    {'f', {{0, 0, 1.5f, 1.25f, 0, 0, 0, 0}}},
    {'j', {{0, 0, 1.5f, 1.25f, 0, 0, 0, 0}}},
};

constexpr ceqn_script_weight subscript_default = {{0, 0, 0, 0, 0, 0, 0.5f, 0.5f}};

// For a subscript right of an italic 'f' the index is 4 + 2 = 6, which gives 1.5 points instead of
// the default 0.5. Code 255 is listed to cancel that default.
constexpr weight_exception subscript_exceptions[] = {
    {'F', {{0, 0, 0, 0, 1.25f, 1, 1.5f, 1.25f}}},
    {'P', {{0, 0, 0, 0, 1.25f, 1, 1.5f, 1.25f}}},
    {'T', {{0.5f, 0.25f, 0.25f, 0, 1.25f, 1, 1.5f, 1.25f}}},
    {'V', {{1.5f, 1.25f, 1.25f, 1, 1.5f, 1.25f, 1.5f, 1.25f}}},
    {'W', {{1.5f, 1.25f, 1.25f, 1, 1.5f, 1.25f, 1.5f, 1.25f}}},
    {'Y', {{1.5f, 1.25f, 1.25f, 1, 1.5f, 1.25f, 1.5f, 1.25f}}},
    {'f', {{0, 0, 0, 0, 0.5f, 0.5f, 1.5f, 1.25f}}},
    {'r', {{0, 0, 0, 0, 0.5f, 0.5f, 1.5f, 1.25f}}},
    {255, {{0, 0, 0, 0, 0, 0, 0, 0}}},
};

constexpr weight_table build(const ceqn_script_weight& fill,
                             std::span<const weight_exception> exceptions) {
  weight_table table{};
  table.fill(fill);
  for (const weight_exception& e : exceptions) {
    table[static_cast<std::size_t>(e.code)] = e.weight;
  }
  return table;
}

constexpr weight_table superscript_weights = build(superscript_default, superscript_exceptions);
constexpr weight_table subscript_weights = build(subscript_default, subscript_exceptions);

// Codes outside 0 to 255 share entry 0, which holds the defaults because no exception names code
// 0.
std::size_t weight_index(std::int32_t code) {
  return code < 0 || code > 255 ? 0 : static_cast<std::size_t>(code);
}

}  // namespace

const ceqn_script_weight& ceqn_table::superscript_weight(std::int32_t code) {
  return superscript_weights[weight_index(code)];
}

const ceqn_script_weight& ceqn_table::subscript_weight(std::int32_t code) {
  return subscript_weights[weight_index(code)];
}
