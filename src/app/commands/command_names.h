#pragma once

#include <string_view>

#include "app/commands/command_ids.h"

// The name of a command or control id as its row in the command table gives it (the enumerator
// is command_<name>); empty for an id outside the table.
std::string_view command_name(command_id id);
