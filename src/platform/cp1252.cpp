/*
 * Maps single codes between Windows-1252 and Unicode through one table for codes 128 to 159,
 * searched entry by entry on the way back.
 */
#include "platform/cp1252.h"

#include <cstddef>

namespace platform {

namespace {

constexpr int first_high_control = 128;
constexpr int last_high_control = 159;

}  // namespace

int cp1252_to_unicode(int code) {
  if (code < first_high_control || code > last_high_control) return code;
  return cp1252_high_controls[static_cast<std::size_t>(code - first_high_control)];
}

int unicode_to_cp1252(int value) {
  if (value < first_high_control || (value >= 160 && value <= 255)) return value;
  for (std::size_t i = 0; i < cp1252_high_controls.size(); ++i) {
    if (cp1252_high_controls[i] != 0 && cp1252_high_controls[i] == value) {
      return first_high_control + static_cast<int>(i);
    }
  }
  // A miss returns the value itself, so callers must compare to notice it.
  return value;
}

}  // namespace platform
