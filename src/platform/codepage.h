#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The 8-bit code pages of text inside the engine: Windows-1252, and the double-byte code pages of
// Korean and Japanese text.
enum class code_page { windows_1252, korean_949, japanese_932 };

// Text in the code page as UTF-8. A byte that does not start a character of the code page becomes
// U+FFFD, except the five Windows-1252 codes without a character, which become the control
// character of the same value (as on Windows) so that they come back unchanged.
std::string to_utf8(std::string_view text, code_page page = code_page::windows_1252);

// UTF-8 text in the code page. A character the code page cannot hold, and each byte that is not
// valid UTF-8, becomes "?".
std::string from_utf8(std::string_view text, code_page page = code_page::windows_1252);

// One character appended as UTF-8.
void append_utf8(std::string& out, char32_t value);

// The next character of UTF-8 text, advancing at; U+FFFD for a malformed sequence.
char32_t next_utf8(std::string_view text, std::size_t& at);

// The character of a double-byte code (lead byte in the high byte); U+FFFD when there is none.
char32_t double_byte_to_unicode(std::uint16_t code, code_page page);

}  // namespace platform
