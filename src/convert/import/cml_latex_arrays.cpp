// The LaTeX tables: array, gathered, aligned, align, the matrix environments and rows ended by \cr.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "convert/import/cml_latex.h"
#include "convert/import/cml_latex_tables.h"
#include "convert/import/cml_reader_text.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_multi_line.h"
#include "convert/tree/cml_report.h"

namespace {

// A table larger than this is refused: the counts come from the text. The column count is that of the
// longest row, so that no cell is dropped.
constexpr std::size_t max_cells = 10000;

// The types whose bodies hold rows and cells. find_separator steps only over nested environments
// of these types, so a table type left out here would have its inner "&" and "\\" cut the table
// around it.
bool is_table_environment(int type) {
  return type == latex_array || type == latex_gathered || type == latex_align || type == latex_matrix;
}

// The first separator at or after start that no nested table environment holds.
std::size_t find_separator(std::string_view text, std::size_t start, std::string_view separator) {
  // Table environments open with "\begin{": a separator before the next one is no nested table's.
  constexpr std::string_view table_opening = "\\begin{";
  // Worked out once, at the first call, from the environment table itself. A table environment
  // that opens with some other word makes this false, and each search then takes the full walk
  // below.
  static const bool tables_open_alike = std::ranges::all_of(latex_environments(), [&](const auto& environment) {
    return !is_table_environment(environment.type) || environment.opening.starts_with(table_opening);
  });
  std::size_t from = start;
  for (;;) {
    const std::size_t found = text.find(separator, from);
    if (found == std::string_view::npos) return found;
    // When no opening follows, find returns npos, which is larger than any position, so that case
    // returns here too. An opening before the separator may still belong to an environment that is
    // no table; the walk below decides.
    if (tables_open_alike && text.find(table_opening, from) > found) return found;
    std::size_t nested = std::string_view::npos;
    const latex_environment_row* row = nullptr;
    // Finds the nearest table opening from here on. An opening that does not occur gives npos and
    // never passes the test, so row is set exactly when nested is a real position.
    for (const latex_environment_row& environment : latex_environments()) {
      if (!is_table_environment(environment.type)) continue;
      const std::size_t at = text.find(environment.opening, from);
      if (at < nested) {
        nested = at;
        row = &environment;
      }
    }
    if (nested == std::string_view::npos || nested > found) return found;
    std::size_t after = nested + row->opening.size();
    // An unclosed nested environment leaves the separator where it is.
    int depth = 0;
    std::size_t at = after;
    bool closed = false;
    for (; at < text.size(); ++at) {
      if (text.substr(at).starts_with(row->closing)) {
        if (depth == 0) {
          closed = true;
          break;
        }
        --depth;
      } else if (text.substr(at).starts_with(row->opening)) {
        ++depth;
      }
    }
    if (!closed) return found;
    // The separator found lay behind the nested opening, so the search starts again after the
    // nested table. In "x\begin{pmatrix}a&b\end{pmatrix}&c", with pmatrix listed as a table, the
    // first "&" is passed over and the second is returned.
    from = at + row->closing.size();
  }
}

// Text that does not begin with the word comes back as it stands, so a caller that needs it
// trimmed trims it first.
std::string_view without_leading(std::string_view text, std::string_view word) {
  return text.starts_with(word) ? CMlLatex::Trim(text.substr(word.size())) : text;
}

// 0 is left, 1 centred and 2 right. A letter other than "l" and "r" counts as centred rather than
// as an error.
int column_alignment(char letter) { return letter == 'l' ? 0 : letter == 'r' ? 2 : 1; }

// A pile of the given lines. The own text names a pile's horizontal alignment first ("\M(1,0)" is centred) and
// the multi-line writes the field it holds as vertical first, so the two are handed over swapped: the pile then
// comes back as the table was aligned.
std::unique_ptr<CMlMultiLine> make_pile(int horizontal, int vertical, std::size_t lines) {
  return std::make_unique<CMlMultiLine>(vertical, horizontal, static_cast<int>(lines));
}

}  // namespace

// The rows are views into body, which must outlive them. Rows before the last keep their outer
// blanks; the last is trimmed and kept only when something is left, so a closing "\\" adds no row.
// A blank body gives no rows at all, which the callers refuse.
std::vector<std::string_view> CMlLatex::SplitRows(std::string_view body) {
  std::vector<std::string_view> rows;
  std::size_t start = 0;
  for (;;) {
    const std::size_t separator = find_separator(body, start, "\\\\");
    if (separator == std::string_view::npos) break;
    const std::string_view row = body.substr(start, separator - start);
    rows.push_back(Trim(row).empty() ? std::string_view(" ") : row);
    start = separator + 2;
  }
  const std::string_view last = Trim(body.substr(start));
  if (!last.empty()) rows.push_back(last);
  return rows;
}

// Gives one cell more than there are separators, so an empty row still has one empty cell and
// "a&b&" has three. The cells are not trimmed. A start of 1 passes over a leading "&".
std::vector<std::string_view> CMlLatex::SplitCells(std::string_view row, std::size_t start) {
  std::vector<std::string_view> cells;
  for (;;) {
    const std::size_t separator = find_separator(row, start, "&");
    if (separator == std::string_view::npos) break;
    cells.push_back(row.substr(start, separator - start));
    start = separator + 1;
  }
  // substr throws when it starts beyond the end, so a start past a short row is held to the row's
  // size and gives an empty cell.
  cells.push_back(row.substr(std::min(start, row.size())));
  return cells;
}

// Takes the vertical place from the option, the column letters from the first argument and the
// body from the second. It works in two passes: the first cuts all rows to learn the column count
// and whether there are rules, as both decide between a pile and a matrix; the second formats and
// reads the cells.
bool CMlLatex::ReadArray(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode,
                         bool wholeEquation) {
  const std::string_view place = element.options.empty() ? std::string_view("c") : element.options[0];
  const std::string_view letters = element.arguments.empty() ? std::string_view() : element.arguments[0];
  const std::vector<std::string_view> rows = SplitRows(element.arguments.size() > 1 ? element.arguments[1] : "");
  if (rows.empty()) return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadArray") != 0;
  bool ruled = false;
  std::size_t columns = 0;
  std::vector<std::vector<std::string_view>> rowCells(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Trimmed first, because "\hline" is recognised only at the very start of a row and usually
    // follows a line end or blank.
    const std::string_view row = Trim(rows[r]);
    if (row.starts_with("\\hline")) ruled = true;
    rowCells[r] = SplitCells(without_leading(row, "\\hline"));
    columns = std::max(columns, rowCells[r].size());
  }
  // An option other than "t" and "b" gives 0, as the default "c" does.
  const int vertical = place == "t" ? 1 : place == "b" ? 2 : 0;
  std::vector<int> alignments;
  std::vector<bool> rulesRight;
  for (const char c : letters) {
    if (c == '|') {
      // A bar belongs to the column on its left, so one before the first letter has no column to
      // mark and is passed over. "l|cr" gives the alignments 0, 1, 2 and a rule to the right of
      // the first column only.
      if (!rulesRight.empty()) rulesRight.back() = true;
    } else if (c != ' ') {
      alignments.push_back(column_alignment(c));
      rulesRight.push_back(false);
    }
  }
  const int horizontal = alignments.empty() ? 1 : alignments[0];
  // Tested before anything is added to the tree. 100 rows of 100 cells pass this test; one more
  // row does not. A single long row counts for all of them, since columns is the longest row's
  // length.
  if (rows.size() * columns > max_cells) {
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadArray") != 0;
  }
  // A pile has lines but no rules or columns, so it is used only for several unruled rows of one
  // cell that make up the whole equation. The rows can be read uncut here, as none begins with
  // "\hline".
  if (columns == 1 && rows.size() > 1 && !ruled && wholeEquation) {
    auto* lines = parent->AppendChild(make_pile(horizontal, vertical, rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (!ReadSlot(rows[r], style, lines->GetLine(static_cast<int>(r)), mode)) return false;
    }
    return true;
  }
  if (RefuseLargeMatrix(context, rows.size(), columns, cml_error_illegal_latex, "CMlLatex::ReadArray")) return false;
  // The parent owns the matrix from here on, and the pointer only serves to fill it. When a cell
  // fails, the partly filled matrix stays in the tree and false goes up to the caller.
  auto* matrix = parent->AppendChild(
      std::make_unique<CMlMatrix>(static_cast<int>(rows.size()), static_cast<int>(columns), vertical, horizontal));
  matrix->attribute = style;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // "\hline" is written at the start of the row under the rule, so a row learns of its lower
    // rule from the next one.
    const bool ruleBelow = r + 1 < rows.size() && Trim(rows[r + 1]).starts_with("\\hline");
    const std::vector<std::string_view>& cells = rowCells[r];
    for (std::size_t c = 0; c < columns; ++c) {
      // Rows may hold more cells than there are column letters; the extra columns are centred and
      // unruled.
      const int alignment = c < alignments.size() ? alignments[c] : 1;
      const bool ruleRight = c < rulesRight.size() && rulesRight[c];
      matrix->SetCellFormat(static_cast<int>(r), static_cast<int>(c), alignment, vertical, ruleBelow ? 1 : 0,
                            ruleRight ? 1 : 0);
      // A row shorter than the longest has its remaining cells formatted but left unread.
      if (c < cells.size() &&
          !ReadSlot(cells[c], style, matrix->GetCell(static_cast<int>(r), static_cast<int>(c)), mode)) {
        return false;
      }
    }
  }
  return true;
}

// Reads the tables that carry no column letters. Their alignment comes from the first row alone:
// from the side of its "\hfill" when gathered, otherwise from whether it begins with "&".
bool CMlLatex::ReadPlainMatrix(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode,
                               bool wholeEquation) {
  const std::vector<std::string_view> rows = SplitRows(element.arguments.empty() ? "" : element.arguments[0]);
  if (rows.empty()) return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadArray") != 0;
  const bool gathered = element.type == latex_gathered;
  const std::string_view first = Trim(rows[0]);
  int alignment = 1;
  std::size_t columns = 0;
  if (gathered) {
    // The fill pushes the text away from itself: in front it gives right (2), behind it gives left
    // (0), and without one the row is centred (1).
    alignment = first.starts_with("\\hfill") ? 2 : first.ends_with("\\hfill") ? 0 : 1;
  } else {
    // A first row such as "&x" has nothing left of its alignment mark and is set left (0); one
    // such as "a&=b" is set right (2).
    alignment = first.starts_with("&") ? 0 : 2;
  }
  for (const std::string_view row : rows) {
    const std::string_view trimmed = Trim(row);
    // The leading "&" is not counted as a column, and cleaned drops the same mark before the cells
    // are read. The two must agree: "&x" is one column here and one cell below.
    const bool leading = !gathered && trimmed.starts_with("&");
    columns = std::max(columns, SplitCells(trimmed, leading ? 1 : 0).size());
  }
  if (rows.size() * columns > max_cells) {
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadArray") != 0;
  }
  const auto cleaned = [&](std::string_view text) {
    std::string_view row = Trim(text);
    if (gathered && row.size() >= 6) {
      if (row.starts_with("\\hfill")) {
        // 6 is the length of "\hfill". The word has already been turned into the alignment and
        // must not reach the slot reader as content.
        row = Trim(row.substr(6));
      } else if (row.ends_with("\\hfill")) {
        row = Trim(row.substr(0, row.size() - 6));
      }
    } else if (!gathered && row.starts_with("&")) {
      row = row.substr(1);
    }
    return row;
  };
  if (columns == 1 && rows.size() > 1 && wholeEquation) {
    auto* lines = parent->AppendChild(make_pile(alignment, 0, rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (!ReadSlot(cleaned(rows[r]), style, lines->GetLine(static_cast<int>(r)), mode)) return false;
    }
    return true;
  }
  if (RefuseLargeMatrix(context, rows.size(), columns, cml_error_illegal_latex, "CMlLatex::ReadPlainMatrix")) {
    return false;
  }
  auto* matrix = parent->AppendChild(
      std::make_unique<CMlMatrix>(static_cast<int>(rows.size()), static_cast<int>(columns), 0, alignment));
  matrix->attribute = style;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string_view> cells = SplitCells(cleaned(rows[r]));
    for (std::size_t c = 0; c < columns; ++c) {
      // Every cell is formatted as centred; the alignment taken from the first row was handed to
      // the matrix as a whole.
      matrix->SetCellFormat(static_cast<int>(r), static_cast<int>(c), 1, 0, 0, 0);
      if (c < cells.size() &&
          !ReadSlot(cells[c], style, matrix->GetCell(static_cast<int>(r), static_cast<int>(c)), mode)) {
        return false;
      }
    }
  }
  return true;
}

// Puts the matrix inside a fence when the environment has one, otherwise straight into the parent.
// No pile is made here, even for a single column.
bool CMlLatex::ReadMatrix(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  struct fence_form {
    std::string_view opening;
    int templateId;
    int left;
    int right;
  };
  static constexpr fence_form forms[] = {
      {"\\begin{cases}", 1, 7, -1},
      {"\\begin{pmatrix}", 0, 3, 4},
      {"\\begin{bmatrix}", 0, 5, 6},
      {"\\begin{Bmatrix}", 0, 7, 8},
      {"\\begin{vmatrix}", 0, 22, 22},
      {"\\begin{Vmatrix}", 0, 24, 24},
  };
  // Stays the parent when no form matches. The openings differ from one another, so at most one
  // fence is made, and its box then takes the matrix.
  CMlTemplate* holder = parent;
  for (const fence_form& form : forms) {
    if (form.opening != element.text) continue;
    auto* fence = parent->AppendChild(std::make_unique<CMlFence>(form.templateId, form.left, form.right));
    fence->attribute = style;
    holder = fence->GetBox();
  }
  const std::vector<std::string_view> rows = SplitRows(element.arguments.empty() ? "" : element.arguments[0]);
  if (rows.empty()) return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadArray") != 0;
  std::size_t columns = 0;
  std::vector<std::vector<std::string_view>> rowCells(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rowCells[r] = SplitCells(Trim(rows[r]));
    columns = std::max(columns, rowCells[r].size());
  }
  if (rows.size() * columns > max_cells) {
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadArray") != 0;
  }
  if (RefuseLargeMatrix(context, rows.size(), columns, cml_error_illegal_latex, "CMlLatex::ReadMatrix")) return false;
  auto* matrix = holder->AppendChild(
      std::make_unique<CMlMatrix>(static_cast<int>(rows.size()), static_cast<int>(columns), 0, 1));
  matrix->attribute = style;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string_view>& cells = rowCells[r];
    for (std::size_t c = 0; c < columns; ++c) {
      matrix->SetCellFormat(static_cast<int>(r), static_cast<int>(c), 1, 0, 0, 0);
      if (c < cells.size() &&
          !ReadSlot(cells[c], style, matrix->GetCell(static_cast<int>(r), static_cast<int>(c)), mode)) {
        return false;
      }
    }
  }
  return true;
}

// The rows arrive already cut, one per argument, so only the cells are split here. The alignment
// words left by ReadLineAlignment are used by the pile alone; the matrix gets fixed values.
bool CMlLatex::ReadArrayCR(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode,
                           bool wholeEquation) {
  const LatexViews& rows = element.arguments;
  if (rows.empty()) return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadArrayCR") != 0;
  // The alignment words belong to these rows, not to rows nested in them.
  const int horizontal = std::exchange(lineHorizontal, 0);
  const int vertical = std::exchange(lineVertical, 0);
  // A row that is one group, or style switches before one group, holds its cells inside that group, and
  // the switches then stand before each cell: "\bf{{a&b}}" is the cells a and b, both bold.
  struct cr_row {
    // Owned text, as the switches of several layers are joined in it, while split holds views into
    // the row.
    std::string switches;
    std::vector<std::string_view> split;
  };
  std::vector<cr_row> cut(rows.size());
  bool ruled = false;
  std::size_t columns = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string_view row = Trim(rows[r]);
    if (row.starts_with("\\hline")) ruled = true;
    std::string_view body = without_leading(row, "\\hline");
    // SplitCells takes no notice of braces and would cut "{a&b}" into "{a" and "b}", so the groups
    // around a whole row are peeled first. For "\bf{{a&b}}" the first pass stores "\bf " and
    // leaves "{a&b}", the second leaves "a&b", and the third finds no brace and stops.
    for (;;) {
      const std::size_t switchesEnd = SkipStyleSwitches(body, 0);
      std::size_t groupEnd = switchesEnd;
      if (groupEnd >= body.size() || body[groupEnd] != '{') break;
      const std::string_view inside = ReadBracketed(body, groupEnd, 2);
      // A group that ends before the row does is only part of it: "{a}&{b}" stays whole and is cut
      // at its "&". An unclosed brace leaves groupEnd unmoved and ends the loop here as well.
      if (groupEnd != body.size()) break;
      if (switchesEnd > 0) cut[r].switches.append(body.substr(0, switchesEnd)).append(" ");
      body = inside;
    }
    cut[r].split = SplitCells(body);
    columns = std::max(columns, cut[r].split.size());
  }
  if (rows.size() * columns > max_cells) {
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadArrayCR") != 0;
  }
  if (columns == 1 && rows.size() > 1 && !ruled && wholeEquation) {
    auto* lines = parent->AppendChild(make_pile(horizontal, vertical, rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // Reads the row as written, not the peeled one, so its own switches and braces still apply.
      if (!ReadSlot(rows[r], style, lines->GetLine(static_cast<int>(r)), mode)) return false;
    }
    return true;
  }
  if (RefuseLargeMatrix(context, rows.size(), columns, cml_error_illegal_latex, "CMlLatex::ReadArrayCR")) return false;
  auto* matrix = parent->AppendChild(
      std::make_unique<CMlMatrix>(static_cast<int>(rows.size()), static_cast<int>(columns), 0, 0));
  matrix->attribute = style;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const bool ruleBelow = r + 1 < rows.size() && Trim(rows[r + 1]).starts_with("\\hline");
    const std::vector<std::string_view>& cells = cut[r].split;
    for (std::size_t c = 0; c < columns; ++c) {
      matrix->SetCellFormat(static_cast<int>(r), static_cast<int>(c), 1, 0, ruleBelow ? 1 : 0, 0);
      if (c >= cells.size()) continue;
      std::string switched;
      // Each cell is read on its own with the outer style, so the row's switches are repeated
      // before it, as in "\bf {a}" and "\bf {b}". The string must live until ReadSlot returns,
      // because cell is a view into it.
      if (!cut[r].switches.empty()) switched = cut[r].switches + "{" + std::string(cells[c]) + "}";
      const std::string_view cell = switched.empty() ? cells[c] : std::string_view(switched);
      if (!ReadSlot(cell, style, matrix->GetCell(static_cast<int>(r), static_cast<int>(c)), mode)) return false;
    }
  }
  return true;
}

// "\eqcenter{{a}\cr{b}\cr}", as the plain TeX writer writes a centred group of lines; "\eqtop" and
// "\eqbottom" stand before the horizontal word.
bool CMlLatex::ReadLineAlignment(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode,
                                 bool wholeEquation) {
  // Saved because ReadArrayCR clears both fields when it takes them, and because alignment words
  // can nest. Both are put back after the read whether it succeeds or fails, so a word governs its
  // own argument only.
  const int savedHorizontal = lineHorizontal;
  const int savedVertical = lineVertical;
  for (const latex_line_alignment_row& row : latex_line_alignments()) {
    if (row.name != element.text) continue;
    // A negative entry leaves that direction as it was. A vertical word can thus stand around a
    // horizontal one, and the rows inside receive both.
    if (row.horizontal >= 0) lineHorizontal = row.horizontal;
    if (row.vertical >= 0) lineVertical = row.vertical;
  }
  const bool ok = ReadGroup(element.arguments.front(), style, parent, mode, false, wholeEquation);
  lineHorizontal = savedHorizontal;
  lineVertical = savedVertical;
  return ok;
}
