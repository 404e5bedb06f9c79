#pragma once
// The symbol dictionary: how each own symbol (the \S ids of the own text) is named in MathML, LaTeX,
// AsciiMath, speech, Wolfram Alpha text and MathType's fonts. One or more rows per id; row order decides ties.
// The rows are resources/convert/symbol_dictionary.tsv, compiled into the program at build time.

#include <cstdint>
#include <span>
#include <string_view>

// "?" in a text column means no value.
struct cml_symbol_row {
  std::string_view name;    // own name ("Alpha", "leq")
  int id;                   // own symbol id, 0 to 715
  int code_point;           // 0 when the symbol has none
  int primary;              // 1: taken at once by the lookups from entity text or code point
  int entity_flag;          // 1: entity mode 1 may write the name; 2: mode 1 writes the numeric form
  std::string_view entity;  // MathML entity name or "#xXXXX"
  std::string_view latex;
  int latex_mask;  // packages of which one must be allowed; 0 needs none (bits of the LaTeX export)
  std::uint8_t mt3_face;
  std::uint8_t mt3_char;  // 255, 255: none
  std::uint8_t mt5_face;
  std::uint16_t mt5_code;  // 255, 0x00FF: none
  std::string_view asciimath;
  std::string_view speech;
  std::string_view wolfram;
};

std::span<const cml_symbol_row> symbol_dictionary();
