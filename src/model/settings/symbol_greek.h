#pragma once

#include <cstdint>

// Whether a symbol code is a Greek capital (style U.C. Greek) or a small Greek letter (L.C. Greek).
bool is_upper_greek_symbol(std::int32_t code);
bool is_lower_greek_symbol(std::int32_t code);
