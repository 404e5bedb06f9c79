#pragma once
// The fixed tables of the AsciiMath reader, one row per line in the order they are searched.

#include <span>
#include <string_view>

// Element types of AsciiMathElement::type.
enum asciimath_element_type : int {
  asciimath_plain_group = 1,
  asciimath_fraction = 2,
  asciimath_slash_fraction = 3,
  asciimath_root = 4,
  asciimath_underline = 5,
  asciimath_accent = 6,
  asciimath_subscript = 7,
  asciimath_superscript = 8,
  asciimath_space = 9,
  asciimath_bracket_group = 10,
  asciimath_symbol = 11,
  asciimath_characters = 12,
  asciimath_matrix = 13,
  asciimath_stackrel = 14,
  asciimath_function = 15,
  asciimath_text = 16,
  asciimath_nothing = 17,
  asciimath_underset = 18,
  asciimath_brace = 19,
  asciimath_cancel = 20,
  asciimath_color = 21,
};

struct asciimath_delimiter_row {
  std::string_view opening;
  std::string_view closing;
};

struct asciimath_rewrite_row {
  std::string_view written;
  std::string_view replacement;
};

struct asciimath_command_row {
  std::string_view name;
  int argumentCount;
  int type;
};

struct asciimath_named_value {
  std::string_view name;
  int value;
};

std::span<const asciimath_delimiter_row> asciimath_delimiters();
std::span<const asciimath_rewrite_row> asciimath_rewrites();
std::span<const std::string_view> asciimath_opening_brackets();
std::span<const std::string_view> asciimath_closing_brackets();
std::span<const asciimath_command_row> asciimath_commands();
// Font prefixes: a variant code (33 and up) or style bits (below 33).
std::span<const asciimath_named_value> asciimath_font_prefixes();
std::span<const asciimath_named_value> asciimath_fence_codes();
std::span<const asciimath_named_value> asciimath_accents();
// Symbol names the writers write beside those of the symbol dictionary, with their own symbol ids.
std::span<const asciimath_named_value> asciimath_extra_symbols();
