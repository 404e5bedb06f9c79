#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "app/command_ids.h"

// One id of the command table with its name; the enumerator is command_<name>.
struct command_name_row {
  std::uint16_t id;
  std::string_view name;
};

inline constexpr std::size_t command_count = 211;

// The table in ascending id order.
std::span<const command_name_row> command_names();
// The name of an id, empty for one outside the table.
std::string_view command_name(command_id id);
