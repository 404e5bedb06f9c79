#pragma once

#include <string_view>

// The character classes of XML 1.0, unit by unit over UTF-16 as the DOM checks them: a surrogate is
// neither a name character nor, on its own, a character.

// A name: a name-start character, then name characters, up to the first null unit; an empty name is
// none.
bool is_xml_name(std::u16string_view name);
// A character XML 1.0 allows in a document (tab, line feed, carriage return, U+0020-U+D7FF,
// U+E000-U+FFFD).
inline bool is_xml_char(char16_t unit) {
  return unit == 0x9 || unit == 0xA || unit == 0xD || (unit >= 0x20 && unit <= 0xD7FF) ||
         (unit >= 0xE000 && unit <= 0xFFFD);
}
// XML white space: space, tab, line feed, carriage return.
inline bool is_xml_space(char16_t unit) { return unit == 0x20 || unit == 0x9 || unit == 0xA || unit == 0xD; }
