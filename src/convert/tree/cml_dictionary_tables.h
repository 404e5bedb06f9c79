#pragma once
// The fixed vocabulary tables of the conversion layer besides the symbol dictionary and the code-page table.
// Each table is a constexpr array in its own source file, rows in their defined order.

#include <span>
#include <string_view>

// A table row applies when the minimum version of the target platform (0 Windows, 1 Mac) is not above the
// target version; any other platform gets nothing.
constexpr bool version_gate_admits(int min_windows, int min_mac, int platform, int version) {
  if (platform == 0) return min_windows <= version;
  if (platform == 1) return min_mac <= version;
  return false;
}

// The first row of a gated table that matches and whose gate admits the target; null when none.
template <typename Row, typename Match>
const Row* first_admitted_row(std::span<const Row> table, int platform, int version, Match matches) {
  for (const auto& row : table)
    if (matches(row) && version_gate_admits(row.min_windows, row.min_mac, platform, version)) return &row;
  return nullptr;
}

// Stretchy-symbol, accent-code and operator-sign dictionaries: a code (the code point itself for the operator
// signs), its character and its MathML entity ("?" for none).
struct cml_entity_row {
  int code;
  int code_point;
  int entity_flag;
  std::string_view entity;
};

std::span<const cml_entity_row> stretchy_dictionary();
std::span<const cml_entity_row> accent_dictionary();
std::span<const cml_entity_row> operator_sign_dictionary();

struct cml_special_char_row {
  int code_point;
  std::string_view text;
};

std::span<const cml_special_char_row> special_characters();

// Character-to-code tables: the result is a stretchy-symbol code, an own symbol id (wide accents) or an
// accent code (accent, prime and reversed-prime tables).
struct cml_char_code_row {
  int result;
  int code_point;
  int min_windows;
  int min_mac;
};

std::span<const cml_char_code_row> under_character_table();
std::span<const cml_char_code_row> over_character_table();
std::span<const cml_char_code_row> wide_accent_table();
std::span<const cml_char_code_row> under_arrow_table();
std::span<const cml_char_code_row> over_arrow_table();
// The accent, script and long arrows read three copies of one table.
std::span<const cml_char_code_row> long_arrow_table();
std::span<const cml_char_code_row> over_brace_table();
std::span<const cml_char_code_row> under_brace_table();
std::span<const cml_char_code_row> accent_character_table();
std::span<const cml_char_code_row> prime_table();
std::span<const cml_char_code_row> reversed_prime_table();

struct cml_space_char_row {
  int code_point;
  int min_windows;
  int min_mac;
  int space_kind;  // kind of the space node
};

std::span<const cml_space_char_row> space_characters();

// Integral signs: family 0 plain, 1 contour, 43 and 44 clockwise and counter-clockwise contour (their
// stretchy-symbol codes); flag is the integral node's fixedSign.
struct cml_integral_row {
  int family;
  int count;
  int flag;
  int code_point;
  int min_windows;
  int min_mac;
  std::string_view latex;
  std::string_view latex2;
  std::string_view asciimath;
};

std::span<const cml_integral_row> integral_signs();

struct cml_big_operator_row {
  int id;
  int code_point;
  int min_windows;
  int min_mac;
  std::string_view latex;
  std::string_view asciimath;
};

std::span<const cml_big_operator_row> big_operators();

struct cml_operator_text_row {
  int id;
  std::string_view text;
};

std::span<const cml_operator_text_row> operator_symbol_texts();

// Letters of the double-struck, script and fraktur alphabets: capitals A to Z, then small a to z. The
// 16-bit code is the MathML 2.0 private-use code a reader finds a capital by (the code point itself for the
// letters of the Letterlike Symbols block); small letters have none and are 0.
struct cml_letter_row {
  char letter;
  int code_point;
  int code16;
  std::string_view entity;
};

std::span<const cml_letter_row> double_struck_letters();
std::span<const cml_letter_row> script_letters();
std::span<const cml_letter_row> fraktur_letters();

std::span<const int> upper_greek_symbols();
std::span<const int> lower_greek_symbols();
std::span<const std::string_view> function_names();
std::span<const std::string_view> text_mode_latex_commands();
