#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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

// The text a group is cut from. It views the caller's text until a rewrite needs a copy of its own; a copy
// that grows past its room is kept, as earlier elements still view it, and its successor gets twice the
// room. Texts built for elements are kept here too. Elements cut from it must not outlive it.
class AsciiMathText {
 public:
  explicit AsciiMathText(std::string_view given) : view(given) {}

  std::string_view View() const { return view; }
  // `removed` characters at position become `replacement`; views before position stay valid.
  void Replace(std::size_t position, std::size_t removed, std::string_view replacement);
  // A view of `text`, kept as long as this object.
  std::string_view Keep(std::string text);

 private:
  std::string_view view;
  std::string* copy = nullptr;  // the copy being rewritten, one of `owned`
  std::vector<std::unique_ptr<std::string>> owned;
};

// One token of AsciiMath; its texts view an AsciiMathText or the fixed tables.
struct AsciiMathElement {
  int type = 0;
  std::string_view text;
  std::string_view source;                  // the text the element covers, after rewriting
  std::string_view open;                    // opening bracket word
  std::string_view close;                   // closing bracket word
  int rows = 0;                             // matrix rows
  int columns = 0;                          // matrix columns
  std::vector<std::string_view> arguments;  // argument sources; group inside; matrix cells; fraction numerator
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
  bool GetNextElement(AsciiMathText& text, std::size_t& position, AsciiMathElement& element, const CMlAttribute& style,
                      bool parenthesesPlain, AsciiMathClosingBound& bound) const;
  // The elements of a text, fractions paired; false with the error recorded when one cannot be read.
  bool SplitElements(AsciiMathText& text, const CMlAttribute& style, bool matrixAllowed,
                     std::vector<AsciiMathElement>& elements) const;

 private:
  bool ReadTop(const std::string& text, const CMlAttribute& style);
  bool ReadGroup(std::string_view text, const CMlAttribute& style, CMlTemplate* parent, bool matrixAllowed);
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
  bool CreateCharacter(std::string_view text, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadMatrixText(std::string_view text, AsciiMathElement& element) const;

  std::array<CMlAttribute, 11> styles;
  int depth = 0;
  // Characters the bracket search may still scan in this read.
  mutable std::size_t scanBudget = 0;
};
