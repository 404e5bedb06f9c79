#pragma once

#include <cstdint>
#include <vector>

#include "convert/tree/cml_box.h"

// The alignment and rules of one matrix cell.
struct MatrixCellFormat {
  int horizontalAlign = 1;  // 0 left, 1 centre, 2 right
  int verticalAlign = 0;    // 1 top, 2 bottom, else none of its own
  std::uint8_t lineBelow = 0;
  std::uint8_t lineRight = 0;
};

// A grid of cells, kept column by column as the own text stores it.
class CMlMatrix : public CMlTemplate {
 public:
  // Negative counts make an empty matrix, which the writers refuse.
  CMlMatrix(int rowCount, int columnCount, int defaultVerticalAlign, int defaultHorizontalAlign);

  CMlBox* GetCell(int row, int column) const;
  void SetCellFormat(int row, int column, int horizontalAlign, int verticalAlign, std::uint8_t lineBelow,
                     std::uint8_t lineRight);
  const MatrixCellFormat& GetCellFormat(int row, int column) const { return cellFormats[column][row]; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int rowCount;
  int columnCount;
  int defaultVerticalAlign;
  int defaultHorizontalAlign;

 private:
  // A matrix without rows or columns has nothing to write: error 3 from the named writer.
  bool RefuseEmpty(CMlConversionContext& context, const char* method) const;
  bool RuleBelowRow(int row) const;
  bool RuleRightOfColumn(int column) const;
  // Each row's cell texts of one writer joined by `between`, each row between `open` and `close`.
  template <typename Params>
  std::string JoinRows(std::string (CMlBase::*writer)(const Params*), const Params* params, const char* open,
                       const char* close) const;

  std::vector<std::vector<CMlBox*>> cells;
  std::vector<std::vector<MatrixCellFormat>> cellFormats;
};
