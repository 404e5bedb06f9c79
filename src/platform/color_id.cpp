/*
 * Toggles an id's top byte: 5 becomes 0xFF000005 and back, but 0x12000005 becomes 5, losing its
 * original top byte.
 */
#include "platform/color_id.h"

#include <cstdint>

namespace platform {

int toggle_temporary_color_id(int id) {
  constexpr std::uint32_t top_byte = 0xFF000000u;
  const auto bits = static_cast<std::uint32_t>(id);
  const std::uint32_t toggled = (bits & top_byte) != 0 ? bits & ~top_byte : bits | top_byte;
  return static_cast<int>(toggled);
}

}  // namespace platform
