/*
 * Formats into a stack buffer and appends just the characters written; 24 places suffice, as the
 * longest 64-bit value takes 20 with its sign.
 */
#include "model/elements/celem_control_writing.h"

#include <array>
#include <charconv>
#include <string_view>

#include "model/owntext/qjf_writer.h"

void append_control_number(mystring& text, std::int64_t value) {
  std::array<char, 24> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  qjf_append(text, std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())));
}
