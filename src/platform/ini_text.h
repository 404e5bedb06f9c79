#pragma once

#include <string>
#include <string_view>

#include "platform/memory_profile.h"

namespace platform {

struct ini_read_result {
  memory_profile values;
  bool damaged = false;  // some lines could not be read and were skipped
};

// The profile file's text: "[section]" lines, each followed by its "key=value" lines; blank lines
// and lines starting with ";" or "#" are skipped. Backslash escapes ("\\" and "\xHH") keep line
// breaks and control bytes in values, and "=", brackets, comment marks and edge blanks in names.
ini_read_result parse_ini_text(std::string_view text);
std::string format_ini_text(const memory_profile& values);

}  // namespace platform
