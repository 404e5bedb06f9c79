#pragma once

#include <cstdint>

#include "core/mystring.h"

// Appends a whole number in decimal, independent of the locale.
void append_control_number(mystring& text, std::int64_t value);
