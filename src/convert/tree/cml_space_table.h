#pragma once
// The fixed spaces of the own text ("\SP(kind)"): their MathML width, LaTeX texts and AsciiMath blanks, and
// the reverse lookups the MathML and LaTeX readers find a space kind by.

#include <span>
#include <string>
#include <string_view>

struct cml_space_row {
  int kind;
  std::string_view mathml_width;
  std::string_view latex;  // LaTeX and AMS LaTeX
  std::string_view texvc;  // MediaWiki TeXvc
  int ascii_blanks;        // how many "\ " AsciiMath writes
  int min_windows;         // 65535: no Windows version knows the kind
  int min_mac;
};

// Upper bounds of \hspace lengths in em and in pt, smallest first.
struct cml_space_step {
  int kind;
  double upper_bound;
  int min_windows;
  int min_mac;
};

std::span<const cml_space_row> space_table();
std::span<const cml_space_step> em_space_steps();
std::span<const cml_space_step> pt_space_steps();

// The row of a kind; null for a kind without a row.
const cml_space_row* space_row_of_kind(int kind);
// The MathML width of a kind; "" for a kind without a row.
std::string space_width_of_kind(int kind);
// The row nearest to a kind beyond the table, for writers that must still write a space.
int nearest_space_kind(int kind);

// The first row, in kind order, that matches and whose version gate admits the target; -1 when none.
int find_space_kind_by_width(const std::string& width, int platform, int version);
// "~" and "\ " are taken as "\;".
int find_space_kind_by_latex(const std::string& command, int platform, int version);
// `number` read as the C library's atof reads it; units "em" and "pt" only.
int find_space_kind_by_length(const std::string& number, const std::string& unit, int platform, int version);
