// Tables: a one-column table that is the whole equation, or one whose cells after the first start at
// alignment marks, becomes a multi-line equation, every other table a matrix, with a one-column matrix beside it for the labels of labelled rows.
#include <algorithm>

#include "convert/import/cml_mathml.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_multi_line.h"
#include "convert/tree/cml_space.h"

namespace {

constexpr int label_gap_spaces = 5;
constexpr int label_gap_kind = 4;

int vertical_code(const std::string& word) { return word == "top" ? 1 : word == "bottom" ? 2 : 0; }
int horizontal_code(const std::string& word) { return word == "left" ? 0 : word == "right" ? 2 : 1; }

// Word i of a list, the last word past its end; "" for no list.
std::string word_at(const std::vector<std::string>& words, std::size_t i) {
  if (words.empty()) return {};
  return words[std::min(i, words.size() - 1)];
}

bool is_row(const std::string& name) { return name == "mtr" || name == "mlabeledtr"; }

// The cells of a row; content standing in the table outside a row is a row of one cell.
CMlElementList cells_of(const CMlXMLNode& row) {
  return is_row(row.GetNodeName()) ? CMlMathML::ElementsOf(row) : CMlElementList{row};
}

// Lines aligned at their marks, as the export writes them: every cell after a row's first starts
// with a mark.
bool cells_start_at_marks(const CMlElementList& rows) {
  for (const CMlXMLNode& row : rows) {
    const CMlElementList cells = cells_of(row);
    for (std::size_t k = 1; k < cells.size(); ++k) {
      const CMlElementList content = CMlMathML::ElementsOf(cells[k]);
      if (content.empty() || content.front().GetNodeName() != "malignmark") return false;
    }
  }
  return true;
}

}  // namespace

bool CMlMathML::IsWholeEquation(const CMlXMLNode& element) const {
  CMlXMLNode ancestor = element.GetParentNode();
  while (true) {
    const std::string name = ancestor.GetNodeName();
    if (name == "math" || name == "mathml") return ElementsOf(ancestor).size() == 1;
    if (name != "mstyle" && name != "mrow" && name != "semantics") return false;
    ancestor = ancestor.GetParentNode();
  }
}

bool CMlMathML::ReadMTable(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const std::vector<std::string> rowAlign = SplitWords(element.GetAttribute("rowalign"));
  const std::vector<std::string> columnAlign = SplitWords(element.GetAttribute("columnalign"));
  const std::vector<std::string> rowLines = SplitWords(element.GetAttribute("rowlines"));
  const std::vector<std::string> columnLines = SplitWords(element.GetAttribute("columnlines"));
  const bool labelLeft = element.GetAttribute("side") == "left";

  // Only a labelled row gives its first cell to the label column; the widest row sets the columns.
  CMlElementList rows;
  bool labeled = false;
  std::size_t columns = 0;
  for (const CMlXMLNode& row : ElementsOf(element)) {
    const std::string name = row.GetNodeName();
    rows.push_back(row);
    const bool labelRow = name == "mlabeledtr";
    labeled = labeled || labelRow;
    const std::size_t cells = cells_of(row).size();
    columns = std::max(columns, labelRow && cells > 0 ? cells - 1 : cells);
  }
  if (rows.empty() || columns == 0) return true;
  const int rowCount = static_cast<int>(rows.size());
  const int columnCount = static_cast<int>(columns);

  const auto first_word = [&](const std::string& attribute, const std::vector<std::string>& tableWords) {
    const CMlElementList firstCells = cells_of(rows.front());
    if (!firstCells.empty()) {
      if (const std::vector<std::string> words = SplitWords(firstCells.front().GetAttribute(attribute)); !words.empty()) {
        return words.front();
      }
    }
    if (const std::vector<std::string> words = SplitWords(rows.front().GetAttribute(attribute)); !words.empty()) {
      return words.front();
    }
    return word_at(tableWords, 0);
  };
  const int vertical = vertical_code(first_word("rowalign", rowAlign));
  const int horizontal = horizontal_code(first_word("columnalign", columnAlign));

  if (!labeled && IsWholeEquation(element) &&
      ((columnCount == 1 && rowCount != 1) || (columnCount > 1 && cells_start_at_marks(rows)))) {
    // The multi-line node takes its two alignments in the own text's order, vertical first.
    auto* lines = parent->AppendChild(std::make_unique<CMlMultiLine>(vertical, horizontal, rowCount));
    lines->attribute = style;
    for (int r = 0; r < rowCount; ++r) {
      for (const CMlXMLNode& cell : cells_of(rows[static_cast<std::size_t>(r)])) {
        if (!ReadElement(cell, style, lines->GetLine(r), nullptr, nullptr, false)) return false;
      }
    }
    return true;
  }

  CMlAttribute copy = style;
  ReadStyleAttributes(element, copy);
  CMlMatrix* labels = nullptr;
  const auto add_labels = [&] {
    labels = parent->AppendChild(std::make_unique<CMlMatrix>(rowCount, 1, 0, 0));
    labels->attribute = copy;
  };
  const auto add_gap = [&] {
    for (int i = 0; i < label_gap_spaces; ++i) parent->AppendChild(std::make_unique<CMlSpace>(label_gap_kind));
  };
  if (labeled && labelLeft) {
    add_labels();
    add_gap();
  }
  auto* matrix = parent->AppendChild(std::make_unique<CMlMatrix>(rowCount, columnCount, vertical, horizontal));
  matrix->attribute = copy;
  if (labeled && !labelLeft) {
    add_gap();
    add_labels();
  }

  for (int r = 0; r < rowCount; ++r) {
    const CMlXMLNode& row = rows[static_cast<std::size_t>(r)];
    const std::vector<std::string> ownRowAlign = SplitWords(row.GetAttribute("rowalign"));
    const std::vector<std::string> ownColumnAlign = SplitWords(row.GetAttribute("columnalign"));
    const std::vector<std::string>& rowWords = ownRowAlign.empty() ? rowAlign : ownRowAlign;
    const std::vector<std::string>& columnWords = ownColumnAlign.empty() ? columnAlign : ownColumnAlign;
    const auto index = static_cast<std::size_t>(r);
    const int rowVertical = vertical_code(word_at(rowWords, index));
    // Lines stand between rows and between columns, never after the last.
    const bool lineBelow = r + 1 < rowCount && !rowLines.empty() && word_at(rowLines, index) != "none";
    const CMlElementList cells = cells_of(row);
    std::size_t first = 0;
    if (row.GetNodeName() == "mlabeledtr" && !cells.empty()) {
      if (!ReadElement(cells.front(), copy, labels->GetCell(r, 0), nullptr, nullptr, false)) return false;
      labels->SetCellFormat(r, 0, 0, 0, 0, 0);
      first = 1;
    }
    for (std::size_t k = first; k < cells.size() && k - first < columns; ++k) {
      const int c = static_cast<int>(k - first);
      if (!ReadElement(cells[k], copy, matrix->GetCell(r, c), nullptr, nullptr, false)) return false;
      const std::string columnWord = word_at(columnWords, k - first);
      const bool lineRight = c + 1 < columnCount && !columnLines.empty() && word_at(columnLines, k - first) != "none";
      matrix->SetCellFormat(r, c, columnWord.empty() ? 1 : horizontal_code(columnWord), rowVertical, lineBelow ? 1 : 0,
                            lineRight ? 1 : 0);
    }
  }
  return true;
}
