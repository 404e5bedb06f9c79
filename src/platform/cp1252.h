#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The Unicode values of the Windows-1252 codes 128 to 159; 0 for the five codes without a
// character (129, 141, 143, 144, 157).
extern const std::array<std::uint16_t, 32> cp1252_high_controls;

// Codes 128 to 159 through the Windows-1252 table; every other code unchanged.
int cp1252_to_unicode(int code);

// Values below 128 and 160 to 255 unchanged; a value the table gives for a code 128 to 159
// becomes that code; every other value unchanged.
int unicode_to_cp1252(int value);

}  // namespace platform
