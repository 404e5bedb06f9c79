#pragma once
// Lookups over the symbol dictionary and the symbol sets. Every lookup gives the row a scan of its table in
// order would find; texts are compared exactly. A "?" text means no value and is handed back unchanged.
//
// Entity mode: 0 numeric references only; 1 names only where the row's entity flag is 1; any other value
// names always. Entity texts go between "&" and ";": a name or "#x" and the code point in lower-case hex.

#include <cstddef>
#include <string>
#include <string_view>

std::string symbol_to_entity(int id, int entityMode);
// The first row of the id: its LaTeX text when its mask is 0 or shares a bit with `allowedPackages`, else "?".
// The row's mask goes to `packages` whenever a row is found.
std::string symbol_to_latex(int id, int allowedPackages, int& packages);
std::string symbol_to_asciimath(int id);
std::string symbol_to_wolfram(int id);
// Rows without speech words are said "symbol" + separator + "of" + separator + own name.
std::string symbol_to_speech(int id, const std::string& separator);

// From entity text or code point: the first matching primary row at once, else the last matching row; -1.
int find_symbol_id_by_entity(const std::string& entity);
int find_symbol_id_by_unicode(int codePoint);
int find_symbol_id_by_latex(std::string_view command);
// The first LaTeX text in table order standing at `position` that is not followed by an ASCII letter;
// `position` moves past it. "" and `position` unchanged when none.
std::string_view match_latex_command(std::string_view text, std::size_t& position);
// The longest AsciiMath text that begins `text` (the earliest of equally long ones) into `name`; -1.
int match_symbol_by_asciimath(std::string_view text, std::string& name);
// Speech words that begin `text`, or "symbol of " and an own name; the matched words into `words`; -1.
int match_symbol_by_speech(std::string_view text, std::string& words);
int find_symbol_id_by_mathtype_char(int typeface, int character);
int find_symbol_id_by_mathtype_code(int typeface, int lowByte, int highByte);

bool is_upper_greek_symbol(int id);
bool is_lower_greek_symbol(int id);
std::string operator_symbol_text(int id);
int find_operator_symbol_id(const std::string& text);
// True for a text containing "\mbox" and for the commands that exist in text mode only.
bool is_text_mode_latex(const std::string& command);
bool is_function_name(const std::string& text);
