#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// True for a null text or one that holds ",", "(" or ")", which the own text format reserves.
bool contains_reserved_chars(const char* text);

// Leading and trailing blanks removed; blanks only give "".
std::string trim_blanks(std::string_view text);

// -1, 0 or 1 as the texts compare byte by byte (unsigned) with A-Z folded to a-z.
int compare_no_case(std::string_view a, std::string_view b);

// From the last byte to the first: h = h * 31 + byte (bytes unsigned).
unsigned hash_text_bytes(std::string_view text);

// "0"-"9" 0-9, "A"-"F" and "a"-"f" 10-15, anything else 0.
int hex_digit_value(char c);

// The TeX spacing combo of the dialogs: list index to spacing code and back. Bit 0x8000 marks a
// negative space, returned as the mapped value - 65536. An index outside the list gives code 5; a
// code the list does not offer gives index 0.
int space_code_from_index(int index);
int space_index_from_code(int code);

// Codes below 128 unchanged; others the Mac OS Roman byte 128 ... 255 of that character, or 0.
int unicode_to_mac_roman(int code);

// The local date stamp of export headers and the clipboard's creator line, by the installed
// clock: "2026.12.14 09:05".
std::string format_date_stamp();
