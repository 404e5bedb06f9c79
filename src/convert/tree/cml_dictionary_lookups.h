#pragma once
// Lookups over the stretchy-symbol, accent, operator-sign, character-to-code, space-character, integral,
// big-operator, code-page and letter tables. Entity modes as in cml_symbol_lookups.h. The lookups by code
// point take (key, platform, version) and skip rows whose version gate does not admit the target.

#include <cstddef>
#include <string>
#include <string_view>

#include "convert/tree/cml_dictionary_tables.h"

// The entity text of a character by entity mode; "?" for code point 0 in numeric form.
std::string entity_text_by_mode(int codePoint, int entityFlag, std::string_view entity, int entityMode);

// The entity text that writes a character the dictionary does not name as itself: "#x" and the code
// point in upper-case hex.
std::string code_point_entity(char32_t codePoint);

// A row's LaTeX text when its mask is 0 or shares a bit with `allowedPackages`, else "?"; the mask goes to
// `packages` either way.
std::string latex_by_packages(std::string_view latex, int latexMask, int allowedPackages, int& packages);

// The last row with the code decides (codes 9, 10, 33 and 34 have two rows).
std::string stretchy_to_entity(int code, int entityMode);
int find_stretchy_by_unicode(int codePoint);
std::string accent_to_entity(int code, int entityMode);
std::string operator_sign_to_entity(int codePoint, int entityMode);
std::string special_char_to_text(int codePoint);

int find_under_template_by_char(int codePoint, int platform, int version);
int find_over_template_by_char(int codePoint, int platform, int version);
int find_wide_symbol_by_char(int codePoint, int platform, int version);
int find_under_arrow_by_char(int codePoint, int platform, int version);
int find_over_arrow_by_char(int codePoint, int platform, int version);
int find_accent_arrow_by_char(int codePoint, int platform, int version);
int find_script_arrow_by_char(int codePoint, int platform, int version);
int find_long_arrow_by_char(int codePoint, int platform, int version);
int find_accent_by_char(int codePoint, int platform, int version);
int find_prime_by_char(int codePoint, int platform, int version);
int find_reversed_prime_by_char(int codePoint, int platform, int version);

bool is_over_char_kind_supported(int result, int platform, int version);
bool is_under_arrow_kind_supported(int result, int platform, int version);
bool is_over_arrow_kind_supported(int result, int platform, int version);
bool is_script_arrow_kind_supported(int result, int platform, int version);
bool is_long_arrow_kind_supported(int result, int platform, int version);
bool is_over_brace_kind_supported(int result, int platform, int version);
bool is_under_brace_kind_supported(int result, int platform, int version);

bool find_space_by_char(int codePoint, int platform, int version, int& spaceKind);

bool find_integral_by_unicode(int codePoint, int platform, int version, cml_integral_row& row);
// Matches the LaTeX text or the second LaTeX text.
bool find_integral_by_latex(std::string_view command, int platform, int version, cml_integral_row& row);
bool find_integral_by_asciimath(const std::string& text, int platform, int version, cml_integral_row& row);
bool is_integral_kind_supported(int family, int count, int platform, int version);

bool find_big_operator_by_unicode(int codePoint, int platform, int version, cml_big_operator_row& row);
bool find_big_operator_by_latex(std::string_view command, int platform, int version, cml_big_operator_row& row);
bool find_big_operator_by_asciimath(const std::string& text, int platform, int version, cml_big_operator_row& row);

// The code-page and letter lookups know the target only from Windows version 372 and Mac version 585 on.
int unicode_to_platform_char(int code, int platform, int version);
std::string codepage_char_to_entity(int code, int entityMode);
std::string codepage_char_to_latex(int code, int allowedPackages, int& packages);
int find_codepage_char_by_latex(const std::string& command, int platform, int version);
std::string codepage_char_to_asciimath(int code);
// The text-mode form of a Windows-1252 byte, which math mode refuses bare ("\'{e}" for e acute,
// "\pounds"), taken from the table and set so that it needs no package; "" when the byte has none.
std::string codepage_byte_text_form(unsigned char byte);
// The Windows-1252 byte that `text` begins with as "\text{form}" or "\mbox{form}" of a table form,
// with the length read; 0 when it begins with none.
unsigned char match_codepage_text_form(std::string_view text, std::size_t& length);

// Letters A to Z and a to z; "?" for any other. Mode 0 gives the numeric form of the code point.
std::string double_struck_to_entity(char letter, int entityMode);
std::string script_to_entity(char letter, int entityMode);
std::string fraktur_to_entity(char letter, int entityMode);
// The capital whose 16-bit code this is; 0 when none.
char find_double_struck_letter(int code, int platform, int version);
char find_script_letter(int code, int platform, int version);
char find_fraktur_letter(int code, int platform, int version);
