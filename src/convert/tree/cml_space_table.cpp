/*
 * Holds the fixed space kinds with their texts for each format, and finds rows by kind or kinds by
 * width, LaTeX command or length. The reverse lookups go through first_admitted_kind, which also
 * applies the platform and version gate and turns a missing row into -1. Lookups by kind ignore
 * that gate.
 */
#include "convert/tree/cml_space_table.h"

#include <charconv>
#include <cctype>

#include "convert/tree/cml_dictionary_tables.h"

namespace {

// Kinds must run from 0 without gaps, because nearest_space_kind takes the last index as the
// highest kind. Row order matters too: "0.33em" stands in rows 3, 5 and 12, and a reverse lookup
// returns the first one the target admits.
constexpr cml_space_row space_rows[] = {
    {0, "0", " ", "", 0, 200, 440},
    {1, "1pt", "\\hspace{1pt}", "", 0, 200, 440},
    {2, "0.17em", "\\hspace{0.17em}", "\\,", 0, 200, 440},
    {3, "0.33em", "\\hspace{0.33em}", "\\;", 0, 200, 440},
    {4, "0.5em", "\\hspace{0.5em}", "\\,\\,\\,", 1, 200, 440},
    {5, "0.33em", "\\hspace{0.33em}", "\\;", 1, 200, 440},
    {6, "1em", "\\hspace{1em}", "\\quad", 1, 200, 440},
    {7, "0.125em", "\\hspace{0.125em}", "\\,", 0, 200, 440},
    {8, "0.25em", "\\hspace{0.25em}", "\\;", 0, 200, 440},
    {9, "0.125em", "\\,", "\\,", 0, 200, 440},
    {10, "0.17em", "\\:", "\\,", 0, 200, 440},
    {11, "0.25em", "\\>", "\\;", 0, 200, 440},
    {12, "0.33em", "\\;", "\\;", 0, 200, 440},
    {13, "0.5em", "\\quad", "\\quad", 1, 200, 440},
    {14, "1em", "\\qquad", "\\qquad", 1, 200, 440},
    {15, "2pt", "\\hspace{2pt}", "\\,", 0, 65535, 440},
    {16, "3pt", "\\hspace{3pt}", "\\,", 0, 65535, 440},
    {17, "4pt", "\\hspace{4pt}", "\\;", 1, 65535, 440},
    {18, "0.25mm", "\\hspace{0.25mm}", "", 0, 65535, 440},
    {19, "0.5mm", "\\hspace{0.5mm}", "", 0, 65535, 440},
    {20, "0.75mm", "\\hspace{0.75mm}", "\\,", 0, 65535, 440},
    {21, "1.0mm", "\\hspace{1.0mm}", "\\,", 0, 65535, 440},
    {22, "1.25mm", "\\hspace{1.25mm}", "\\;", 1, 65535, 440},
    {23, "0.5pt", "\\hspace{0.5pt}", "", 0, 65535, 440},
    {24, "0.125mm", "\\hspace{0.125mm}", "", 0, 65535, 440},
    {25, "0.06em", "\\hspace{0.06em}", "", 0, 65535, 440},
    {26, "0.06em", "\\hspace{0.06em}", "", 0, 65535, 440},
    {27, " ", " ", " ", 0, 65535, 440},
    {28, "0.5em", "\\quad", "\\quad", 1, 200, 440},
    {29, "0.25em", "\\hspace{0.25em}", "\\;", 0, 200, 440},
};

constexpr cml_space_step em_steps[] = {
    {25, 0.06, 65535, 440},
    {7, 0.125, 200, 440},
    {2, 0.17, 200, 440},
    {8, 0.25, 200, 440},
    {3, 0.33, 200, 440},
    {4, 0.5, 200, 440},
    {6, 1.0, 200, 440},
};

// On Windows only the 1pt step is open, so a longer pt length finds no kind there.
constexpr cml_space_step pt_steps[] = {
    {23, 0.5, 65535, 440},
    {1, 1.0, 200, 440},
    {15, 2.0, 65535, 440},
    {16, 3.0, 65535, 440},
    {17, 4.0, 65535, 440},
};

template <typename Row, typename Match>
int first_admitted_kind(std::span<const Row> table, int platform, int version, Match matches) {
  const auto* row = first_admitted_row(table, platform, version, matches);
  return row ? row->kind : -1;
}

// The leading number of a text, 0 when there is none, independent of the process locale.
double leading_number(const std::string& text) {
  // Blanks and a plus sign are handled by hand because std::from_chars accepts neither.
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  bool negative = false;
  if (start < text.size() && (text[start] == '+' || text[start] == '-')) {
    negative = text[start] == '-';
    ++start;
  }
  // from_chars takes a minus itself, so without this test "+-3" would be read as -3 instead of as
  // no number.
  if (start < text.size() && (text[start] == '+' || text[start] == '-')) return 0;
  double value = 0;
  // Reading stops at the first character that does not belong to the number, so "0.5em" gives 0.5.
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (error != std::errc()) return 0;
  return negative ? -value : value;
}

}  // namespace

std::span<const cml_space_row> space_table() { return space_rows; }
std::span<const cml_space_step> em_space_steps() { return em_steps; }
std::span<const cml_space_step> pt_space_steps() { return pt_steps; }

const cml_space_row* space_row_of_kind(int kind) {
  for (const auto& row : space_rows)
    if (row.kind == kind) return &row;
  return nullptr;
}

std::string space_width_of_kind(int kind) {
  const auto* row = space_row_of_kind(kind);
  return row ? std::string(row->mathml_width) : std::string();
}

// Clamps to the table's ends: -3 becomes 0 and 40 becomes 29.
int nearest_space_kind(int kind) {
  const int last = static_cast<int>(std::size(space_rows)) - 1;
  return kind < 0 ? 0 : (kind > last ? last : kind);
}

int find_space_kind_by_width(const std::string& width, int platform, int version) {
  // Widths are compared as text, so "1.0mm" finds kind 21 but "1mm" finds nothing.
  return first_admitted_kind(space_table(), platform, version,
                             [&](const cml_space_row& row) { return row.mathml_width == width; });
}

int find_space_kind_by_latex(const std::string& command, int platform, int version) {
  const std::string_view wanted = (command == "~" || command == "\\ ") ? std::string_view("\\;") : command;
  return first_admitted_kind(space_table(), platform, version,
                             [&](const cml_space_row& row) { return row.latex == wanted; });
}

int find_space_kind_by_length(const std::string& number, const std::string& unit, int platform, int version) {
  std::span<const cml_space_step> steps;
  if (unit == "em")
    steps = em_steps;
  else if (unit == "pt")
    steps = pt_steps;
  else
    return -1;
  // Text without a number counts as 0 and so gets the smallest step the target admits. A value
  // above the last bound, such as 2 with "em", gives -1.
  const double value = leading_number(number);
  return first_admitted_kind(steps, platform, version,
                             [&](const cml_space_step& step) { return value <= step.upper_bound; });
}
