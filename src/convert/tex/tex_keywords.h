#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// One control word of the TeX dialect: the word with its backslash, the grammar terminal it
// stands for and the value the terminal carries (font switches, right accents).
struct tex_keyword {
  const char* word;
  int token;
  std::int32_t value;
};

// The command that names a symbol by its TeX name, "\symbol{\name}", for the symbols whose name
// the dialect reads as another command.
inline constexpr std::string_view tex_symbol_escape = "\\symbol";

// The keyword table, sorted by the bytes of the word.
std::span<const tex_keyword> tex_keyword_table();

// Builds the first-letter index of the keyword table; later calls do nothing. Lookups build it
// themselves, so calling it only moves the work to start-up.
void build_tex_keyword_index();

// The index of the record whose word equals the whole word (with its backslash), or -1.
int tex_lookup_keyword(std::string_view word);
