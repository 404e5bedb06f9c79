#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The Unicode values of the Mac OS Roman codes 128 to 255.
extern const std::array<std::uint16_t, 128> mac_roman_high;

}  // namespace platform
