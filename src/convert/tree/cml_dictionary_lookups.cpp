/*
 * Looks characters, codes and command texts up in the fixed tables, in both directions. Lookups
 * that turn a code into entity, LaTeX or AsciiMath text take no target, while nearly all those
 * that read a character or command take a platform and version and pass over rows too new for
 * them, so a later row with the same key can still answer. A miss is told by value: "?" for text,
 * -1 for a template or accent code, 0 for a character or letter, false for a row. The only state
 * kept between calls is two name indexes, each built at first use.
 */
#include "convert/tree/cml_dictionary_lookups.h"

#include <cstdio>
#include <string_view>

#include "convert/tree/cml_dictionary_codepage.h"
#include "convert/tree/cml_name_index.h"

namespace {

// The tables' mark for an absent text, which is also returned as the answer for a miss. Searches
// by text must therefore refuse it as a key.
constexpr std::string_view no_value = "?";

// Lower-case hex without the surrounding "&" and ";": 0x222B gives "#x222b", where
// code_point_entity gives "#x222B".
std::string numeric_entity(int codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "#x%x", static_cast<unsigned>(codePoint));
  return text;
}

// The last row with the code.
std::string entity_of_last(std::span<const cml_entity_row> table, int code, int entityMode) {
  // The loop runs to the end without a break so that a later row replaces an earlier one; stopping
  // at the first match would change the answer for codes with two rows.
  const cml_entity_row* found = nullptr;
  for (const auto& row : table)
    if (row.code == code) found = &row;
  if (!found) return std::string(no_value);
  return entity_text_by_mode(found->code_point, found->entity_flag, found->entity, entityMode);
}

// The code of the first row that has the character and is admitted for the target, else -1. Table
// order decides between admitted rows that share a character.
int find_char_code(std::span<const cml_char_code_row> table, int codePoint, int platform, int version) {
  if (codePoint == 0) return -1;  // rows without a character
  const auto* row =
      first_admitted_row(table, platform, version, [&](const cml_char_code_row& r) { return r.code_point == codePoint; });
  return row ? row->result : -1;
}

// Searches by result instead of by character: true as soon as one row giving this result is
// admitted, whichever character that row has.
bool is_result_supported(std::span<const cml_char_code_row> table, int result, int platform, int version) {
  return first_admitted_row(table, platform, version, [&](const cml_char_code_row& r) { return r.result == result; });
}

// Copies the whole row into `out` on a match and leaves `out` untouched otherwise, so callers must
// test the return value before reading it.
template <typename Row, typename Match>
bool copy_first_admitted(std::span<const Row> table, int platform, int version, Row& out, Match matches) {
  const auto* row = first_admitted_row(table, platform, version, matches);
  if (row) out = *row;
  return row != nullptr;
}

// The first row of the name, in table order, whose gate admits the target.
template <typename Row>
bool copy_first_admitted_named(std::span<const Row> table, const name_index& index, std::string_view name,
                               int platform, int version, Row& out) {
  // The index yields positions, not rows, so it has to be built from the same table that is passed
  // here.
  for (const std::size_t at : index.named(name)) {
    if (version_gate_admits(table[at].min_windows, table[at].min_mac, platform, version)) {
      out = table[at];
      return true;
    }
  }
  return false;
}

// The code-page and letter tables are known from Windows version 372 and Mac version 585 on.
bool codepage_known(int platform, int version) { return version_gate_admits(372, 585, platform, version); }

// Applies no version gate; callers that depend on the target ask codepage_known first. Null when
// the code is not in the table.
const cml_codepage_row* codepage_row(int code) {
  for (const auto& row : codepage_characters())
    if (row.code == code) return &row;
  return nullptr;
}

const cml_letter_row* letter_row(std::span<const cml_letter_row> table, char letter) {
  for (const auto& row : table)
    if (row.letter == letter) return &row;
  return nullptr;
}

// Only mode 0 is numeric here. Letter rows have no entity flag, so mode 1 gives the name, unlike
// in entity_text_by_mode.
std::string letter_entity(std::span<const cml_letter_row> table, char letter, int entityMode) {
  const auto* row = letter_row(table, letter);
  if (!row) return std::string(no_value);
  return entityMode == 0 ? numeric_entity(row->code_point) : std::string(row->entity);
}

// Code 0 is refused because the small letters all carry code16 0; without the test it would return
// the first of them.
char find_letter(std::span<const cml_letter_row> table, int code, int platform, int version) {
  if (!codepage_known(platform, version) || code == 0) return 0;
  for (const auto& row : table)
    if (row.code16 == code) return row.letter;
  return 0;
}

}  // namespace

std::string code_point_entity(char32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "#x%X", static_cast<unsigned>(codePoint));
  return text;
}

// Mode 0 is always numeric, mode 1 uses the name only when the flag is 1, and any other mode uses
// the name as it stands, even if that is "?". For 0x222B with flag 0, mode 1 gives "#x222b" and
// mode 2 the name.
std::string entity_text_by_mode(int codePoint, int entityFlag, std::string_view entity, int entityMode) {
  if (entityMode == 0 || (entityMode == 1 && entityFlag != 1))
    return codePoint == 0 ? std::string(no_value) : numeric_entity(codePoint);
  return std::string(entity);
}

// One shared bit is enough, even if the mask has several. With mask 0x800 and allowed 0 the text
// is "?" but `packages` is still 0x800, so a nonzero `packages` does not mean success.
std::string latex_by_packages(std::string_view latex, int latexMask, int allowedPackages, int& packages) {
  packages = latexMask;
  if (latexMask != 0 && (latexMask & allowedPackages) == 0) return std::string(no_value);
  return std::string(latex);
}

std::string stretchy_to_entity(int code, int entityMode) { return entity_of_last(stretchy_dictionary(), code, entityMode); }

// Takes the first row with the character, whereas stretchy_to_entity takes the last row with the
// code, and applies no version gate.
int find_stretchy_by_unicode(int codePoint) {
  if (codePoint == 0) return -1;  // rows without a character
  for (const auto& row : stretchy_dictionary())
    if (row.code_point == codePoint) return row.code;
  return -1;
}

std::string accent_to_entity(int code, int entityMode) { return entity_of_last(accent_dictionary(), code, entityMode); }

// The row is found by `code`, but the numeric form is written from its `code_point`, so the two
// columns may differ.
std::string operator_sign_to_entity(int codePoint, int entityMode) {
  for (const auto& row : operator_sign_dictionary())
    if (row.code == codePoint) return entity_text_by_mode(row.code_point, row.entity_flag, row.entity, entityMode);
  return std::string(no_value);
}

std::string special_char_to_text(int codePoint) {
  for (const auto& row : special_characters())
    if (row.code_point == codePoint) return std::string(row.text);
  return std::string(no_value);
}

int find_under_template_by_char(int codePoint, int platform, int version) {
  return find_char_code(under_character_table(), codePoint, platform, version);
}
int find_over_template_by_char(int codePoint, int platform, int version) {
  return find_char_code(over_character_table(), codePoint, platform, version);
}
int find_wide_symbol_by_char(int codePoint, int platform, int version) {
  return find_char_code(wide_accent_table(), codePoint, platform, version);
}
int find_under_arrow_by_char(int codePoint, int platform, int version) {
  return find_char_code(under_arrow_table(), codePoint, platform, version);
}
int find_over_arrow_by_char(int codePoint, int platform, int version) {
  return find_char_code(over_arrow_table(), codePoint, platform, version);
}
// This lookup and the next two read the same table and give equal answers for equal arguments; a
// change to that table affects all three.
int find_accent_arrow_by_char(int codePoint, int platform, int version) {
  return find_char_code(long_arrow_table(), codePoint, platform, version);
}
int find_script_arrow_by_char(int codePoint, int platform, int version) {
  return find_char_code(long_arrow_table(), codePoint, platform, version);
}
int find_long_arrow_by_char(int codePoint, int platform, int version) {
  return find_char_code(long_arrow_table(), codePoint, platform, version);
}
int find_accent_by_char(int codePoint, int platform, int version) {
  return find_char_code(accent_character_table(), codePoint, platform, version);
}
int find_prime_by_char(int codePoint, int platform, int version) {
  return find_char_code(prime_table(), codePoint, platform, version);
}
int find_reversed_prime_by_char(int codePoint, int platform, int version) {
  return find_char_code(reversed_prime_table(), codePoint, platform, version);
}

bool is_over_char_kind_supported(int result, int platform, int version) {
  return is_result_supported(over_character_table(), result, platform, version);
}
bool is_under_arrow_kind_supported(int result, int platform, int version) {
  return is_result_supported(under_arrow_table(), result, platform, version);
}
bool is_over_arrow_kind_supported(int result, int platform, int version) {
  return is_result_supported(over_arrow_table(), result, platform, version);
}
bool is_script_arrow_kind_supported(int result, int platform, int version) {
  return is_result_supported(long_arrow_table(), result, platform, version);
}
bool is_long_arrow_kind_supported(int result, int platform, int version) {
  return is_result_supported(long_arrow_table(), result, platform, version);
}
bool is_over_brace_kind_supported(int result, int platform, int version) {
  return is_result_supported(over_brace_table(), result, platform, version);
}
bool is_under_brace_kind_supported(int result, int platform, int version) {
  return is_result_supported(under_brace_table(), result, platform, version);
}

// `spaceKind` is written only on a match, so the caller's earlier value survives a miss.
bool find_space_by_char(int codePoint, int platform, int version, int& spaceKind) {
  const auto* row = first_admitted_row(space_characters(), platform, version,
                                       [&](const cml_space_char_row& r) { return r.code_point == codePoint; });
  if (row) spaceKind = row->space_kind;
  return row != nullptr;
}

bool find_integral_by_unicode(int codePoint, int platform, int version, cml_integral_row& row) {
  return copy_first_admitted(integral_signs(), platform, version, row,
                             [&](const cml_integral_row& r) { return r.code_point == codePoint; });
}

// The index covers both LaTeX columns, so "\lcircleleftint" reaches the same row as
// "\ointclockwise". It is built once, on the first call, and is reused after that.
bool find_integral_by_latex(std::string_view command, int platform, int version, cml_integral_row& row) {
  static const name_index index(integral_signs(), {&cml_integral_row::latex, &cml_integral_row::latex2}, no_value);
  return copy_first_admitted_named(integral_signs(), index, command, platform, version, row);
}

bool find_integral_by_asciimath(const std::string& text, int platform, int version, cml_integral_row& row) {
  // Without this test "?" would equal the empty column of the \iint row and be read as a double
  // integral.
  if (text == no_value) return false;
  return copy_first_admitted(integral_signs(), platform, version, row,
                             [&](const cml_integral_row& r) { return r.asciimath == text; });
}

// Family and count must match in the same row: family 43 with count 1 is refused for Windows
// version 371 and accepted from 372.
bool is_integral_kind_supported(int family, int count, int platform, int version) {
  return first_admitted_row(integral_signs(), platform, version,
                            [&](const cml_integral_row& r) { return r.family == family && r.count == count; });
}

bool find_big_operator_by_unicode(int codePoint, int platform, int version, cml_big_operator_row& row) {
  return copy_first_admitted(big_operators(), platform, version, row,
                             [&](const cml_big_operator_row& r) { return r.code_point == codePoint; });
}

bool find_big_operator_by_latex(std::string_view command, int platform, int version, cml_big_operator_row& row) {
  static const name_index index(big_operators(), {&cml_big_operator_row::latex}, no_value);
  return copy_first_admitted_named(big_operators(), index, command, platform, version, row);
}

bool find_big_operator_by_asciimath(const std::string& text, int platform, int version, cml_big_operator_row& row) {
  // The \coprod row has "?" in this column and would otherwise be found by it.
  if (text == no_value) return false;
  return copy_first_admitted(big_operators(), platform, version, row,
                             [&](const cml_big_operator_row& r) { return r.asciimath == text; });
}

int unicode_to_platform_char(int code, int platform, int version) {
  if (!codepage_known(platform, version)) return 0;
  const auto* row = codepage_row(code);
  if (!row) return 0;
  // codepage_known has already refused platforms other than 0 and 1, so the second branch is Mac.
  // The byte may itself be 0 when that platform lacks the character.
  return platform == 0 ? row->windows_code : row->mac_code;
}

std::string codepage_char_to_entity(int code, int entityMode) {
  const auto* row = codepage_row(code);
  if (!row) return std::string(no_value);
  return entity_text_by_mode(code, row->entity_flag, row->entity, entityMode);
}

// When the code has no row, `packages` is not written; callers should set it beforehand.
std::string codepage_char_to_latex(int code, int allowedPackages, int& packages) {
  const auto* row = codepage_row(code);
  if (!row) return std::string(no_value);
  return latex_by_packages(row->latex, row->latex_mask, allowedPackages, packages);
}

int find_codepage_char_by_latex(const std::string& command, int platform, int version) {
  if (!codepage_known(platform, version) || command == no_value) return 0;
  for (const auto& row : codepage_characters())
    if (row.latex == command) return row.code;
  return 0;
}

std::string codepage_char_to_asciimath(int code) {
  const auto* row = codepage_row(code);
  return std::string(row ? row->asciimath : no_value);
}

namespace {

constexpr std::string_view text_command = "\\text{";
constexpr std::string_view mbox_command = "\\mbox{";
// Bit of latex_mask; a row that has it gets t1_switch in front of its text form.
constexpr int fontenc_package = 0x800;
// The letters and signs of the T1 encoding are set in it where they stand, so no package is needed.
constexpr std::string_view t1_switch = "\\fontencoding{T1}\\selectfont";

// A row's form in text mode: `body` after `head`. The table's "\text{...}" forms give what is inside;
// every other form of the table is a text-mode form already. The text-companion signs need no package
// since that package went into LaTeX itself.
struct text_form {
  std::string_view head;
  std::string_view body;
  bool empty() const { return body.empty(); }
  std::size_t size() const { return head.size() + body.size(); }
};

// The views point into the table's own texts and the constant above, so nothing is copied. A row
// without LaTeX gives an empty form.
text_form text_form_of(const cml_codepage_row& row) {
  if (row.latex == no_value) return {};
  if (row.latex.starts_with(text_command) && row.latex.ends_with('}')) {
    // Drops the six characters of "\text{" and the final brace: "\text{ab}" has 9 characters, so 9
    // - 6 - 1 = 2 remain, "ab".
    return {{}, row.latex.substr(text_command.size(), row.latex.size() - text_command.size() - 1)};
  }
  // The body follows the switch with no space, so it must not begin with a letter, which LaTeX
  // would read as part of \selectfont.
  return {(row.latex_mask & fontenc_package) != 0 ? t1_switch : std::string_view(), row.latex};
}

}  // namespace

std::string codepage_byte_text_form(unsigned char byte) {
  // Also keeps byte 0 from matching the Mac-only rows, whose windows_code is 0.
  if (byte < 0x80) return {};
  for (const auto& row : codepage_characters()) {
    if (row.windows_code != byte) continue;
    const text_form form = text_form_of(row);
    return std::string(form.head) + std::string(form.body);
  }
  return {};
}

// Reads back what codepage_byte_text_form writes once it is wrapped in either command. `length` is
// set only on a match, and text after the closing brace is ignored.
unsigned char match_codepage_text_form(std::string_view text, std::size_t& length) {
  if (!text.starts_with(text_command) && !text.starts_with(mbox_command)) return 0;
  // Both command words are as long, so the form starts at the same place.
  const std::string_view rest = text.substr(text_command.size());
  for (const auto& row : codepage_characters()) {
    const text_form form = text_form_of(row);
    // The order matters: the head must be known to match before substr skips it, since substr
    // throws when the start lies past the end.
    if (row.windows_code == 0 || form.empty() || !rest.starts_with(form.head) ||
        !rest.substr(form.head.size()).starts_with(form.body)) {
      continue;
    }
    // The brace must follow at once, so a form that is merely the beginning of a longer one is
    // passed over and the search goes on. The size test comes first to keep the index in range.
    if (rest.size() <= form.size() || rest[form.size()] != '}') continue;
    // Counts the command, the form and the closing brace: "\text{\pounds}" gives 6 + 7 + 1 = 14.
    length = text_command.size() + form.size() + 1;
    return static_cast<unsigned char>(row.windows_code);
  }
  return 0;
}

std::string double_struck_to_entity(char letter, int entityMode) {
  return letter_entity(double_struck_letters(), letter, entityMode);
}
std::string script_to_entity(char letter, int entityMode) { return letter_entity(script_letters(), letter, entityMode); }
std::string fraktur_to_entity(char letter, int entityMode) {
  return letter_entity(fraktur_letters(), letter, entityMode);
}

char find_double_struck_letter(int code, int platform, int version) {
  return find_letter(double_struck_letters(), code, platform, version);
}
char find_script_letter(int code, int platform, int version) {
  return find_letter(script_letters(), code, platform, version);
}
char find_fraktur_letter(int code, int platform, int version) {
  return find_letter(fraktur_letters(), code, platform, version);
}
