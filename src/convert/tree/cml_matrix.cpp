/*
 * Holds a grid of cell boxes with their alignments and rules and writes it in each output format.
 * Cells and formats are stored column first, so the code indexes them by column and then row,
 * while the public methods take the row first. Each writer begins with RefuseEmpty, and what
 * follows relies on at least one row and one column. The formats can express different amounts of
 * detail, so some writers read every cell's format and others let the first row or first cell
 * speak for the rest.
 */
#include "convert/tree/cml_matrix.h"

#include <memory>

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_document.h"

CMlMatrix::CMlMatrix(int rows, int columns, int verticalAlign, int horizontalAlign)
    : rowCount(rows < 0 ? 0 : rows),
      columnCount(columns < 0 ? 0 : columns),
      defaultVerticalAlign(verticalAlign),
      defaultHorizontalAlign(horizontalAlign) {
  cells.resize(static_cast<std::size_t>(columnCount));
  cellFormats.resize(static_cast<std::size_t>(columnCount));
  for (int c = 0; c < columnCount; ++c) {
    cells[c].reserve(static_cast<std::size_t>(rowCount));
    cellFormats[c].reserve(static_cast<std::size_t>(rowCount));
    for (int r = 0; r < rowCount; ++r) {
      // Children are appended down each column in turn, the order in which AppendQjf writes them.
      cells[c].push_back(AppendChild(std::make_unique<CMlBox>()));
      // The horizontal alignment comes first here, though the constructor takes the vertical one
      // first.
      cellFormats[c].push_back({horizontalAlign, verticalAlign, 0, 0});
    }
  }
}

CMlBox* CMlMatrix::GetCell(int row, int column) const {
  // A position outside the grid gives null, so callers must test the result; SetCellFormat ignores
  // such a position.
  if (row < 0 || row >= rowCount || column < 0 || column >= columnCount) return nullptr;
  return cells[column][row];
}

void CMlMatrix::SetCellFormat(int row, int column, int horizontalAlign, int verticalAlign, std::uint8_t lineBelow,
                              std::uint8_t lineRight) {
  if (row < 0 || row >= rowCount || column < 0 || column >= columnCount) return;
  cellFormats[column][row] = {horizontalAlign, verticalAlign, lineBelow, lineRight};
}

bool CMlMatrix::RefuseEmpty(CMlConversionContext& context, const char* method) const {
  // True means the error has been reported and the writer must stop at once.
  if (rowCount > 0 && columnCount > 0) return false;
  ReportConverterError(context, cml_error_illegal_qjf, method);
  return true;
}

bool CMlMatrix::RuleBelowRow(int row) const {
  for (int c = 0; c < columnCount; ++c) {
    // One ruled cell is enough to count for the whole row, and only the value 1 means a rule.
    if (cellFormats[c][row].lineBelow == 1) return true;
  }
  return false;
}

bool CMlMatrix::RuleRightOfColumn(int column) const {
  for (int r = 0; r < rowCount; ++r) {
    if (cellFormats[column][r].lineRight == 1) return true;
  }
  return false;
}

bool CMlMatrix::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                               const MathMLExportParams* params) {
  if (RefuseEmpty(*params->context, "CMlMatrix::GenerateMathML")) return false;
  // One word per gap, and one for a single row or column.
  auto words = [](int count, auto ruled) {
    std::string text;
    // The test for i == 0 lets a count of 1 give its one word. Three rows with a rule below the
    // second give "none solid": the loop asks for rows 0 and 1 and stops before the last.
    for (int i = 0; i == 0 || i < count - 1; ++i) {
      if (!text.empty()) text += ' ';
      text += ruled(i) ? "solid" : "none";
    }
    return text;
  };
  const CMlXMLElement table = AppendElement(doc, OpenContentWrapper(contentMarkup, doc, parent), "mtable");
  // MathML has one line style for a whole gap, so a rule under part of a row is drawn across the
  // full width.
  table.SetAttribute("rowlines", words(rowCount, [this](int r) { return RuleBelowRow(r); }));
  table.SetAttribute("columnlines", words(columnCount, [this](int c) { return RuleRightOfColumn(c); }));
  for (int r = 0; r < rowCount; ++r) {
    const CMlXMLElement row = AppendElement(doc, table, "mtr");
    for (int c = 0; c < columnCount; ++c) {
      const CMlXMLElement cell = AppendElement(doc, row, "mtd");
      const MatrixCellFormat& format = cellFormats[c][r];
      // Centre is the MathML default for a cell and is not written.
      if (format.horizontalAlign == 0) cell.SetAttribute("columnalign", "left");
      if (format.horizontalAlign == 2) cell.SetAttribute("columnalign", "right");
      if (format.verticalAlign == 1) cell.SetAttribute("rowalign", "top");
      if (format.verticalAlign == 2) cell.SetAttribute("rowalign", "bottom");
      if (!cells[c][r]->GenerateMathML(doc, cell, false, true, params)) return false;
    }
  }
  return true;
}

void CMlMatrix::AppendQjf(std::string& out, const ImportParams* params) {
  if (RefuseEmpty(*params->context, "CMlMatrix::GenerateQjf")) return;
  AppendQjfTemplateHead(out, params, 47);
  out += ',';
  // The order is rows, columns, then the vertical default before the horizontal one.
  AppendDecimals(out, {rowCount, columnCount, defaultVerticalAlign, defaultHorizontalAlign});
  out += "){";
  // Every run of ruled cells in a row is one item.
  for (int r = 0; r + 1 < rowCount; ++r) {
    for (int c = 0; c < columnCount; ++c) {
      if (cellFormats[c][r].lineBelow != 1) continue;
      // The inner loop moves c itself to the end of the run, so the outer loop goes on behind it.
      // With columns 0, 1 and 3 ruled, the row gives two items, one from 0 to 1 and one from 3 to
      // 3.
      const int first = c;
      while (c + 1 < columnCount && cellFormats[c + 1][r].lineBelow == 1) ++c;
      out += "\\HL(";
      AppendDecimals(out, {23, r, first, c});
      out += ')';
    }
  }
  for (int c = 0; c + 1 < columnCount; ++c) {
    // A vertical rule is written for the full height, rows 0 to rowCount - 1, even if only one
    // cell of the column asks for it.
    if (!RuleRightOfColumn(c)) continue;
    out += "\\VL(";
    AppendDecimals(out, {22, c, 0, rowCount - 1});
    out += ')';
  }
  // The Mac form from version 510 on puts the horizontal alignment before the vertical one; all
  // others have them the other way round.
  const bool alignFirst = params->platform == platform_mac && params->version >= 510;
  for (int c = 0; c < columnCount; ++c) {
    // The own text has one alignment pair per column, and the top cell supplies it.
    const MatrixCellFormat& top = cellFormats[c][0];
    const int a = alignFirst ? top.horizontalAlign : top.verticalAlign;
    const int b = alignFirst ? top.verticalAlign : top.horizontalAlign;
    out += "\\R(";
    AppendDecimals(out, {a, b});
    out += "){";
    for (int r = 0; r < rowCount; ++r) cells[c][r]->AppendQjf(out, params);
    out += '}';
  }
  out += '}';
}

std::string CMlMatrix::GenerateLatex(const LatexExportParams* params) {
  if (RefuseEmpty(*params->context, "CMlMatrix::GenerateLatex")) return {};
  std::string position;
  // An array has a single vertical position, taken from the first cell; with any value but 1 or 2
  // the option is left out.
  if (cellFormats[0][0].verticalAlign == 1) position = "[t]";
  if (cellFormats[0][0].verticalAlign == 2) position = "[b]";
  std::string columns;
  for (int c = 0; c < columnCount; ++c) {
    const int align = cellFormats[c][0].horizontalAlign;
    // Three columns aligned left, centre and right with a rule after the first give "l|cr".
    // Alignments and vertical rules come from the cells of the first row.
    columns += align == 0 ? 'l' : align == 2 ? 'r' : 'c';
    if (c + 1 < columnCount && cellFormats[c][0].lineRight == 1) columns += '|';
  }
  std::string body;
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < columnCount; ++c) {
      if (c > 0) body += "&";
      body += WrapLatexArgument(cells[c][r]->GenerateLatex(params), 1);
    }
    if (r + 1 < rowCount) {
      // The row end goes only between rows, and "\hline" has to come directly after it.
      body += "\\\\";
      if (cellFormats[0][r].lineBelow == 1) body += "\\hline";
    }
  }
  return ApplyLatexStyle("\\begin{array}" + position + "{" + columns + "}" + body + "\\end{array}", params);
}

// The writer is a member pointer, so AsciiMath and Wolfram share this loop. Cells a, b and c, d in
// two rows with round brackets give "(a,b),(c,d)"; the caller adds the outer brackets.
template <typename Params>
std::string CMlMatrix::JoinRows(std::string (CMlBase::*writer)(const Params*), const Params* params,
                                const char* open, const char* close) const {
  std::string text;
  for (int r = 0; r < rowCount; ++r) {
    if (r > 0) text += ",";
    text += open;
    for (int c = 0; c < columnCount; ++c) {
      if (c > 0) text += ",";
      text += (cells[c][r]->*writer)(params);
    }
    text += close;
  }
  return text;
}

std::string CMlMatrix::GenerateAsciiMath(const AsciiMathExportParams* params) {
  if (RefuseEmpty(*params->context, "CMlMatrix::GenerateAsciiMath")) return {};
  return "{:" + JoinRows(&CMlBase::GenerateAsciiMath, params, "(", ")") + ":}";
}

std::string CMlMatrix::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  if (RefuseEmpty(*params->context, "CMlMatrix::GenerateWolframAlpha")) return {};
  return "{" + JoinRows(&CMlBase::GenerateWolframAlpha, params, "{", "}") + "}";
}

std::string CMlMatrix::GenerateMathSpeech(const SpeechExportParams* params) {
  if (RefuseEmpty(*params->context, "CMlMatrix::GenerateMathSpeech")) return {};
  std::string text = "table " + std::to_string(rowCount) + " by " + std::to_string(columnCount);
  for (int r = 0; r < rowCount; ++r) {
    // Rows and columns are spoken counting from 1, though the code counts from 0.
    text += " row " + std::to_string(r + 1);
    for (int c = 0; c < columnCount; ++c) {
      text += " column " + std::to_string(c + 1) + " " + cells[c][r]->GenerateMathSpeech(params);
    }
  }
  // A table inside another table's cell always says where it ends, or its last
  // cell would run on into the cell after it.
  for (const CMlTemplate* outer = parent; outer != nullptr; outer = outer->parent) {
    // The search climbs through all enclosing templates, so a table deep inside a fraction in
    // another table's cell is found too.
    if (dynamic_cast<const CMlMatrix*>(outer) != nullptr) return text + PadSpeechWords("end table", params, 1);
  }
  return text + EndClause("end table", params);
}
