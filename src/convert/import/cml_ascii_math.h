#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "convert/tree/cml_attribute.h"
#include "convert/tree/cml_import_reader.h"

class CMlTemplate;

// Where, in a text being cut into elements, no closing bracket begins at any place any more: a bracket
// opened there stays unclosed without a scan to the end of the text, which a run of unclosed brackets
// would otherwise make once for each of them.
struct AsciiMathClosingBound {
  static constexpr std::size_t unknown = static_cast<std::size_t>(-1);
  std::size_t from = unknown;
};

// One token of AsciiMath.
struct AsciiMathElement {
  int type = 0;
  std::string text;
  std::string source;                  // the text the element covers, after rewriting
  std::vector<std::string> options;    // bracket pair; matrix row and column counts
  std::vector<std::string> arguments;  // argument sources; group inside; matrix cells; fraction numerator
  CMlAttribute style;
};

// The AsciiMath reader: collects the math between backquotes or "amath" ... "endamath" into lines, cuts
// each line into elements, pairs fractions and scripts, and builds the conversion tree.
class CMlAsciiMath : public CMlImportReader {
 public:
  explicit CMlAsciiMath(const ImportParams* params);

  // The header, settings and content blocks; false when the tree is empty or writes no content.
  bool OutputQjf(std::string& out) const;

  bool ReadAsciiMath(const std::string& text);

  // Reads the next element at position, which moves past it; the text may be rewritten there. The bound
  // belongs to the text and follows its rewrites.
  bool GetNextElement(std::string& text, std::size_t& position, AsciiMathElement& element, const CMlAttribute& style,
                      bool parenthesesPlain, AsciiMathClosingBound& bound) const;
  // The elements of a text, fractions paired; false with the error recorded when one cannot be read.
  bool SplitElements(const std::string& text, const CMlAttribute& style, bool matrixAllowed,
                     std::vector<AsciiMathElement>& elements) const;

 private:
  bool ReadTop(const std::string& text, const CMlAttribute& style);
  bool ReadGroup(const std::string& text, const CMlAttribute& style, CMlTemplate* parent, bool matrixAllowed);
  bool ReadElements(std::span<const AsciiMathElement> elements, std::size_t begin, std::size_t end,
                    const CMlAttribute& style, CMlTemplate* parent);
  bool ReadElement(const AsciiMathElement& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadScript(std::span<const AsciiMathElement> elements, std::size_t base, const AsciiMathElement* sub,
                  const AsciiMathElement* sup, std::size_t following, std::size_t end, const CMlAttribute& style,
                  CMlTemplate* parent, std::size_t& used);
  bool ReadSymbol(std::span<const AsciiMathElement> elements, std::size_t index, std::size_t end,
                  const CMlAttribute& style, CMlTemplate* parent, std::size_t& used);
  bool ReadOperand(std::span<const AsciiMathElement> elements, std::size_t index, std::size_t end,
                   const CMlAttribute& style, CMlTemplate* box, std::size_t& used);
  bool ReadFence(const AsciiMathElement& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadLongArrow(const AsciiMathElement& element, const CMlAttribute& style, CMlTemplate* parent);
  bool CreateSymbol(int symbolId, const CMlAttribute& style, CMlTemplate* parent);
  bool CreateCharacter(const std::string& text, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadMatrixText(const std::string& text, AsciiMathElement& element) const;

  std::array<CMlAttribute, 11> styles;
  int depth = 0;
  // Characters the bracket search may still scan in this read.
  mutable std::size_t scanBudget = 0;
};
