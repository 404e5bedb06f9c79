#pragma once

#include <cstdint>

// Classification of a character code by its low byte, as in the "C" locale: only the ASCII
// letters and digits count, whatever the process locale is.
bool char_is_letter(std::int32_t code);
bool char_is_digit(std::int32_t code);
bool char_is_upper(std::int32_t code);
bool char_is_lower(std::int32_t code);
bool char_is_letter_or_digit(std::int32_t code);
