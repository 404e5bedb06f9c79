#include "convert/tree/cml_symbol_lookups.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_dictionary_tables.h"
#include "convert/tree/cml_name_index.h"
#include "convert/tree/cml_symbol_dictionary.h"
#include "convert/tree/cml_word_index.h"

namespace {

constexpr std::string_view no_value = "?";
constexpr std::string_view speech_prefix = "symbol of ";
// The typeface of the rows that have no MathType code: outside data naming it finds nothing.
constexpr int no_mathtype_face = 255;

// The first row of each id, found by the id's place in a table made at first use.
const cml_symbol_row* first_row_of(int id) {
  static const std::vector<const cml_symbol_row*> first_rows = [] {
    std::vector<const cml_symbol_row*> rows;
    for (const cml_symbol_row& row : symbol_dictionary()) {
      if (row.id < 0) continue;
      const auto at = static_cast<std::size_t>(row.id);
      if (at >= rows.size()) rows.resize(at + 1, nullptr);
      if (rows[at] == nullptr) rows[at] = &row;
    }
    return rows;
  }();
  const auto at = static_cast<std::size_t>(id);
  return id >= 0 && at < first_rows.size() ? first_rows[at] : nullptr;
}

std::string text_of(int id, std::string_view cml_symbol_row::*column) {
  const auto* row = first_row_of(id);
  return std::string(row ? row->*column : no_value);
}

// The first matching primary row wins at once; otherwise the last matching row.
template <typename Match>
int find_primary_or_last(Match matches) {
  int last = -1;
  for (const auto& row : symbol_dictionary()) {
    if (!matches(row)) continue;
    if (row.primary == 1) return row.id;
    last = row.id;
  }
  return last;
}

// Longest text of `column` that begins `text`; the earliest of equally long ones. "?" marks no value and
// never matches.
template <std::string_view cml_symbol_row::*column>
int longest_prefix(std::string_view text, std::string_view& matched) {
  static const word_index<cml_symbol_row, column> index(symbol_dictionary());
  const std::span<const cml_symbol_row> rows = symbol_dictionary();
  int id = -1;
  std::size_t best = 0;
  for (const std::size_t row : index.candidates(text, 0)) {
    const cml_symbol_row& entry = rows[row];
    const auto candidate = entry.*column;
    // The rows share the first byte; the second settles most of them without a comparison call.
    if (candidate.size() <= best || candidate.size() > text.size()) continue;
    if (candidate.size() > 1 && candidate[1] != text[1]) continue;
    if (candidate != no_value && text.starts_with(candidate)) {
      best = candidate.size();
      id = entry.id;
      matched = candidate;
    }
  }
  return id;
}

}  // namespace

std::string symbol_to_entity(int id, int entityMode) {
  const auto* row = first_row_of(id);
  if (!row) return std::string(no_value);
  return entity_text_by_mode(row->code_point, row->entity_flag, row->entity, entityMode);
}

std::string symbol_to_latex(int id, int allowedPackages, int& packages) {
  const auto* row = first_row_of(id);
  if (!row) return std::string(no_value);
  return latex_by_packages(row->latex, row->latex_mask, allowedPackages, packages);
}

std::string symbol_to_asciimath(int id) { return text_of(id, &cml_symbol_row::asciimath); }

std::string symbol_to_wolfram(int id) { return text_of(id, &cml_symbol_row::wolfram); }

std::string symbol_to_speech(int id, const std::string& separator) {
  const auto* row = first_row_of(id);
  if (!row) return std::string(no_value);
  if (row->speech != no_value) return std::string(row->speech);
  return "symbol" + separator + "of" + separator + std::string(row->name);
}

int find_symbol_id_by_entity(const std::string& entity) {
  if (entity == no_value) return -1;
  return find_primary_or_last([&](const cml_symbol_row& row) { return row.entity == entity; });
}

int find_symbol_id_by_unicode(int codePoint) {
  if (codePoint == 0) return -1;  // rows without a character
  return find_primary_or_last([&](const cml_symbol_row& row) { return row.code_point == codePoint; });
}

namespace {

// The symbol rows by their LaTeX name, made at first use.
const name_index& latex_symbol_index() {
  static const name_index index(symbol_dictionary(), {&cml_symbol_row::latex}, no_value);
  return index;
}

}  // namespace

int find_symbol_id_by_latex(std::string_view command) {
  const auto rows = latex_symbol_index().named(command);
  return rows.empty() ? -1 : symbol_dictionary()[rows.front()].id;
}

std::string_view match_latex_command(std::string_view text, std::size_t& position) {
  if (position > text.size()) return {};
  const std::string_view rest = text.substr(position);
  const auto [row, length] = latex_symbol_index().first_word_at(rest);
  if (row == name_index::npos) return {};
  position += length;
  return symbol_dictionary()[row].latex;
}

int match_symbol_by_asciimath(std::string_view text, std::string& name) {
  std::string_view matched;
  const int id = longest_prefix<&cml_symbol_row::asciimath>(text, matched);
  if (id >= 0) name = matched;
  return id;
}

int match_symbol_by_speech(std::string_view whole, std::string& words) {
  std::string_view matched;
  if (whole.starts_with(speech_prefix)) {
    const int id = longest_prefix<&cml_symbol_row::name>(whole.substr(speech_prefix.size()), matched);
    if (id >= 0) {
      words = speech_prefix;
      words += matched;
    }
    return id;
  }
  const int id = longest_prefix<&cml_symbol_row::speech>(whole, matched);
  if (id >= 0) words = matched;
  return id;
}

int find_symbol_id_by_mathtype_char(int typeface, int character) {
  // The symbol font's capital omega is the Greek capital of typeface 5.
  if (typeface == 6 && character == 0x57) typeface = 5;
  if (typeface == no_mathtype_face) return -1;
  for (const auto& row : symbol_dictionary())
    if (row.mt3_face == typeface && row.mt3_char == character) return row.id;
  return -1;
}

int find_symbol_id_by_mathtype_code(int typeface, int lowByte, int highByte) {
  // U+2211 in the symbol typeface is found as the capital sigma of typeface 5.
  if (typeface == 6 && lowByte == 0x11 && highByte == 0x22) {
    typeface = 5;
    lowByte = 0xA3;
    highByte = 0;
  }
  if (typeface == no_mathtype_face) return -1;
  const int code = lowByte | (highByte << 8);
  for (const auto& row : symbol_dictionary())
    if (row.mt5_face == typeface && row.mt5_code == code) return row.id;
  for (const auto& row : symbol_dictionary())
    if (row.mt5_face == typeface && (row.mt5_code & 0xFF) == lowByte) return row.id;
  return -1;
}

bool is_upper_greek_symbol(int id) { return std::ranges::find(upper_greek_symbols(), id) != upper_greek_symbols().end(); }

bool is_lower_greek_symbol(int id) { return std::ranges::find(lower_greek_symbols(), id) != lower_greek_symbols().end(); }

std::string operator_symbol_text(int id) {
  for (const auto& row : operator_symbol_texts())
    if (row.id == id) return std::string(row.text);
  return std::string(no_value);
}

int find_operator_symbol_id(const std::string& text) {
  // Readers look up every plain character: the one-byte rows by their byte, in a table made once.
  static const std::array<int, 256> by_byte = [] {
    std::array<int, 256> ids;
    ids.fill(-1);
    for (const auto& row : operator_symbol_texts()) {
      if (row.text.size() != 1) continue;
      int& id = ids[static_cast<unsigned char>(row.text[0])];
      if (id == -1) id = row.id;  // the first row of a text is its symbol
    }
    return ids;
  }();
  if (text.size() == 1) return by_byte[static_cast<unsigned char>(text[0])];
  for (const auto& row : operator_symbol_texts())
    if (row.text == text) return row.id;
  return -1;
}

bool is_text_mode_latex(const std::string& command) {
  if (command.find("\\mbox") != std::string::npos) return true;
  return std::ranges::find(text_mode_latex_commands(), std::string_view(command)) != text_mode_latex_commands().end();
}

bool is_function_name(const std::string& text) {
  // A sorted copy: every character a writer meets is looked up here, and most are single
  // characters, shorter than any name.
  static const std::vector<std::string_view> sorted = [] {
    std::vector<std::string_view> names(function_names().begin(), function_names().end());
    std::ranges::sort(names);
    return names;
  }();
  static const std::size_t shortest = std::ranges::min(sorted, {}, &std::string_view::size).size();
  return text.size() >= shortest && std::ranges::binary_search(sorted, std::string_view(text));
}
