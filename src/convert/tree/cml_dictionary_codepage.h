#pragma once
// The code-page character table: the characters of the upper half of Windows-1252, then those of Mac OS
// Roman's upper half that Windows-1252 lacks. The rows are resources/convert/codepage_characters.tsv,
// compiled into the program at build time.

#include <span>
#include <string_view>

struct cml_codepage_row {
  int code;  // 16-bit character code
  int entity_flag;
  std::string_view entity;
  std::string_view latex;
  int latex_mask;
  int windows_code;  // Windows-1252 byte; 0 for the Mac-only characters
  int mac_code;      // Mac OS Roman byte (euro at 0xDB); 0 where it has none
  std::string_view asciimath;  // also the Wolfram Alpha and speech text of the Unicode leaf
};

std::span<const cml_codepage_row> codepage_characters();
