/*
 * Translates function names and punctuation characters to spoken words and back, using two
 * constant tables. The speech_of functions compare the whole text with a row, while the match
 * functions look for a spoken form at a position and move that position past it. Both directions
 * take the first fitting row.
 */
#include "convert/tree/cml_space_speech_words.h"

namespace {

// If a new spoken form begins with an existing one plus a blank, its row must come first: "sine
// integral" placed after "sine" would never be matched.
constexpr cml_speech_word_row function_rows[] = {
    {"sin", "sine"},
    {"cos", "cosine"},
    {"tan", "tangent"},
    {"sinh", "hyperbolic sine"},
    {"cosh", "hyperbolic cosine"},
    {"tanh", "hyperbolic tangent"},
    {"cot", "cotangent"},
    {"coth", "hyperbolic cotangent"},
    {"csc", "cosecant"},
    {"csch", "hyperbolic cosecant"},
    {"sec", "secant"},
    {"sech", "hyperbolic secant"},
    {"exp", "exponential"},
    {"grad", "gradient"},
    {"det", "determinant"},
    {"lim", "limit"},
    {"ln", "natural logarithm"},
    {"log", "logarithm"},
    {"max", "maximum"},
    {"min", "minimum"},
};

constexpr cml_speech_word_row punctuation_rows[] = {
    {"!", "exclamation mark"},
    {"\"", "quotation mark"},
    {"#", "number sign"},
    {"$", "dollar sign"},
    {"%", "percent sign"},
    {"&", "ampersand"},
    {"'", "apostrophe"},
    {"(", "left parenthesis"},
    {")", "right parenthesis"},
    {"*", "asterisk"},
    {",", "comma"},
    {".", "period"},
    {"/", "solidus"},
    {"\\", "backslash"},
    {":", "colon"},
    {";", "semicolon"},
    {"?", "question mark"},
    {"{", "left brace"},
    {"|", "vertical line"},
    {"}", "right brace"},
    {"[", "left bracket"},
    {"]", "right bracket"},
    {"~", "tilde"},
    {"@", "at"},
    {"^", "circumflex accent"},
    {"_", "low line"},
    {"<", "less than"},
    {">", "greater than"},
    {"-", "negative"},
};

std::string spoken_form(std::span<const cml_speech_word_row> table, const std::string& text) {
  for (const auto& row : table)
    if (row.text == text) return std::string(row.spoken);
  return {};
}

std::string match_spoken(std::span<const cml_speech_word_row> table, const std::string& text, std::size_t& position) {
  // A position past the end would make substr throw; one exactly at the end leaves an empty rest,
  // which matches no row.
  if (position > text.size()) return {};
  const std::string_view rest = std::string_view(text).substr(position);
  for (const auto& row : table) {
    // The front test needs every row to have a non-empty spoken form.
    if (rest.empty() || rest.front() != row.spoken.front() || !rest.starts_with(row.spoken)) continue;
    // Accepts whole words only; without this, "at" would match the start of "atom".
    if (rest.size() > row.spoken.size() && rest[row.spoken.size()] != ' ') continue;
    // For "sine x" at position 0 the result is "sin" and the position becomes 4, on the blank.
    position += row.spoken.size();
    return std::string(row.text);
  }
  return {};
}

}  // namespace

std::span<const cml_speech_word_row> function_name_speech_table() { return function_rows; }
std::span<const cml_speech_word_row> punctuation_speech_table() { return punctuation_rows; }

std::string speech_of_function_name(const std::string& name) { return spoken_form(function_rows, name); }
std::string speech_of_punctuation(const std::string& character) { return spoken_form(punctuation_rows, character); }

std::string match_function_name_by_speech(const std::string& text, std::size_t& position) {
  return match_spoken(function_rows, text, position);
}

std::string match_punctuation_by_speech(const std::string& text, std::size_t& position) {
  return match_spoken(punctuation_rows, text, position);
}
