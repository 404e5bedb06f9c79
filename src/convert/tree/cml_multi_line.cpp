/*
 * Turns a pile of lines into MathML, the own text, LaTeX, AsciiMath, Wolfram Alpha text and
 * speech. The children own the line nodes, and lines holds plain pointers to them in the same
 * order, filled by the constructor or by RebuildLines. AppendQjf walks the children while the
 * other writers walk lines, so code that appends its own line boxes has to call RebuildLines
 * before writing. hasAlignMark switches MathML and LaTeX from one cell per line to cells cut at
 * the marks.
 */
#include "convert/tree/cml_multi_line.h"

#include <cstddef>
#include <memory>

#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_xml_document.h"

namespace {

// Splits a line's LaTeX at every alignment "&" that is not escaped; gives the number of cells. A line
// that begins with the mark starts with an empty cell: TeX refuses the mark inside braces.
int split_aligned_line(const std::string& text, std::string& body) {
  // The count is one more than the marks found: "a&=b" appends "{a} & {=b}" to body and gives 2. A
  // text that ends in a mark leaves its last cell empty without braces, and an empty text adds
  // nothing but still counts as one cell.
  int cells = 1;
  std::size_t start = 0;
  std::size_t from = 0;
  while (start < text.size()) {
    std::size_t amp = text.find('&', from);
    while (amp != std::string::npos && amp > 0 && text[amp - 1] == '\\') amp = text.find('&', amp + 1);
    if (amp == std::string::npos) {
      body += "{" + text.substr(start) + "}";
      break;
    }
    body += "{" + text.substr(start, amp - start) + "} & ";
    ++cells;
    start = amp + 1;
    from = start;
  }
  return cells;
}

// A line aligned at its marks as cells of a row: one cell before the first mark and one from each
// mark on, each starting with its mark, all flush left with no space between them, so that the
// k-th marks of all lines line up as the editor lines them up. Marks inside a construct of the
// line stay where they are.
bool write_aligned_cells(CMlXMLDocument& doc, const CMlXMLElement& row, const CMlBox& line, int verticalAlign,
                         const MathMLExportParams* params) {
  const auto open_cell = [&] {
    const CMlXMLElement cell = CMlBase::AppendElement(doc, row, "mtd");
    cell.SetAttribute("columnalign", "left");
    if (verticalAlign == 1) cell.SetAttribute("rowalign", "top");
    if (verticalAlign == 2) cell.SetAttribute("rowalign", "bottom");
    return cell;
  };
  // The own text holds each line as a box inside the line's box: the marks are the inner box's.
  const CMlBox* content = &line;
  while (content->GetChildCount() == 1 && content->GetChild(0)->kind == cml_kind_box) {
    content = static_cast<const CMlBox*>(content->GetChild(0));
  }
  // The first cell is opened before any child is looked at, so a line that starts with a mark gets
  // an empty one. In "a&b" and "&c" the first mark therefore falls in the second column both
  // times.
  CMlXMLElement cell = open_cell();
  for (std::size_t i = 0; i < content->GetChildCount(); ++i) {
    CMlBase* const child = content->GetChild(i);
    if (child->kind == cml_kind_align) {
      cell = open_cell();
      CMlBase::AppendElement(doc, cell, "malignmark");
      continue;
    }
    if (!child->GenerateMathML(doc, cell, false, false, params)) return false;
  }
  return true;
}

}  // namespace

// A negative count gives no lines. Each box is handed to the children, and lines keeps only the
// pointer.
CMlMultiLine::CMlMultiLine(int horizontal, int vertical, int count)
    : horizontalAlign(horizontal), verticalAlign(vertical), lineCount(count < 0 ? 0 : count) {
  kind = cml_kind_multi_line;
  for (int i = 0; i < lineCount; ++i) lines.push_back(AppendChild(std::make_unique<CMlBox>()));
}

// Clearing first lets this run again without listing a line twice. lineCount is refreshed too,
// because speech announces it as the number of rows.
void CMlMultiLine::RebuildLines() {
  lines.clear();
  for (const auto& child : children) lines.push_back(child.get());
  lineCount = static_cast<int>(lines.size());
}

CMlBox* CMlMultiLine::GetLine(int index) const {
  if (index < 0 || index >= static_cast<int>(lines.size())) return nullptr;
  // RebuildLines accepts children of any kind, so the kind is checked before the cast; a line that
  // is no box gives null, just as an index out of range does.
  return lines[index]->kind == cml_kind_box ? static_cast<CMlBox*>(lines[index]) : nullptr;
}

bool CMlMultiLine::AtTopLevel() const { return parent != nullptr && parent->kind == cml_kind_top_equation; }

bool CMlMultiLine::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                  const MathMLExportParams* params) {
  // The parameter parent hides the node's own parent field in this method; it is the XML element
  // to write into.
  const CMlXMLElement table = AppendElement(doc, OpenContentWrapper(contentMarkup, doc, parent), "mtable");
  // Browsers draw neither maligngroup nor malignmark: lines aligned at marks become columns.
  const bool columns = hasAlignMark;
  // The columns are pieces of one line, so a gap between them would tear the line apart at each
  // mark.
  if (columns) table.SetAttribute("columnspacing", "0em");
  for (CMlBase* line : lines) {
    const CMlXMLElement row = AppendElement(doc, table, "mtr");
    if (columns && line->kind == cml_kind_box) {
      if (!write_aligned_cells(doc, row, *static_cast<const CMlBox*>(line), verticalAlign, params)) return false;
      continue;
    }
    // One cell for the whole line. With marks present, only a line that is no box gets here, and
    // it is put between two maligngroup elements. Centred lines need no columnalign, since centre
    // is the default of mtable.
    const CMlXMLElement cell = AppendElement(doc, row, "mtd");
    if (horizontalAlign == 0) cell.SetAttribute("columnalign", "left");
    if (horizontalAlign == 2) cell.SetAttribute("columnalign", "right");
    if (verticalAlign == 1) cell.SetAttribute("rowalign", "top");
    if (verticalAlign == 2) cell.SetAttribute("rowalign", "bottom");
    if (hasAlignMark) AppendElement(doc, cell, "maligngroup");
    if (!line->GenerateMathML(doc, cell, false, false, params)) return false;
    if (hasAlignMark) AppendElement(doc, cell, "maligngroup");
  }
  return true;
}

void CMlMultiLine::AppendQjf(std::string& out, const ImportParams* params) {
  out += "\\M(";
  // The vertical alignment comes first here, the reverse of the constructor's order: horizontal 0
  // with vertical 1 is written as \M(1,0).
  AppendDecimals(out, {verticalAlign, horizontalAlign});
  out += "){";
  for (const auto& child : children) child->AppendQjf(out, params);
  out += '}';
}

std::string CMlMultiLine::GenerateLatex(const LatexExportParams* params) {
  const std::string newline(params->Newline());
  std::string body;
  // The widest line sets the column count, as an array must declare a column for every cell: lines
  // of 2 and 3 cells aligned left give the specification "lll".
  int columns = 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string text = lines[i]->GenerateLatex(params);
    if (hasAlignMark) {
      const int cells = split_aligned_line(text, body);
      if (cells > columns) columns = cells;
    } else {
      // The fill goes on the side away from the text: before a line aligned right, after one
      // aligned left, and nowhere for a centred one.
      if (params->variant == latex_variant_ams && horizontalAlign == 2) body += " \\hfill";
      // In align, what follows the mark is set flush left.
      if (params->variant == latex_variant_wiki && horizontalAlign == 0) body += "& ";
      body += "{" + text + "}";
      if (params->variant == latex_variant_ams && horizontalAlign == 0) body += " \\hfill";
    }
    if (i + 1 < lines.size()) body += "\\\\" + newline;
  }
  if (params->variant == latex_variant_latex) {
    const std::string column(1, horizontalAlign == 0 ? 'l' : horizontalAlign == 2 ? 'r' : 'c');
    std::string spec;
    for (int c = 0; c < columns; ++c) spec += column;
    return "\\begin{array}{" + spec + "}" + newline + body + newline + "\\end{array}";
  }
  // Variants other than plain and AMS LaTeX share align, with or without marks.
  const char* environment = params->variant != latex_variant_ams ? "align" : hasAlignMark ? "aligned" : "gathered";
  return std::string("\\begin{") + environment + "}" + newline + body + newline + "\\end{" + environment + "}";
}

std::string CMlMultiLine::GenerateAsciiMath(const AsciiMathExportParams* params) {
  std::string text;
  if (AtTopLevel()) {
    // Each separator closes the formula of one line and opens that of the next, so the delimiters
    // around the whole text are not part of the result.
    const char* separator = params->delimiter == 1 ? "`\n\n`" : params->delimiter == 2 ? "endamath\n\namath" : "";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += separator;
      text += lines[i]->GenerateAsciiMath(params);
    }
    return text;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += ",";
    text += "(" + lines[i]->GenerateAsciiMath(params) + ")";
  }
  // Inside another construct the lines stay in one formula: lines a and b give "{:(a),(b):}".
  return "{:" + text + ":}";
}

std::string CMlMultiLine::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += ",";
    text += lines[i]->GenerateWolframAlpha(params);
  }
  return text;
}

std::string CMlMultiLine::GenerateMathSpeech(const SpeechExportParams* params) {
  std::string text;
  if (AtTopLevel()) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += PadSpeechWords("newline", params, 3) + "\n";
      text += lines[i]->GenerateMathSpeech(params);
    }
    return text;
  }
  // The count comes from lineCount but the rows from lines, so the two must agree. Two lines a and
  // b read "table 2 by 1 row 1 column 1 a row 2 column 1 b", followed by the end clause.
  text = "table " + std::to_string(lineCount) + " by 1";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += " row " + std::to_string(i + 1) + " column 1 " + lines[i]->GenerateMathSpeech(params);
  }
  return text + EndClause("end table", params);
}
