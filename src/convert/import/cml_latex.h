#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <forward_list>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/tree/cml_attribute.h"
#include "convert/tree/cml_import_reader.h"

class CMlTemplate;

// The options or arguments of an element: the first two, all most commands take, are kept in the element;
// more (the rows of a "\cr" table) go to the heap.
class LatexViews {
 public:
  LatexViews() = default;
  LatexViews(std::initializer_list<std::string_view> views) {
    for (const std::string_view view : views) push_back(view);
  }
  void push_back(std::string_view view) {
    if (count < near.size()) {
      near[count] = view;
    } else {
      far.push_back(view);
    }
    ++count;
  }
  bool empty() const { return count == 0; }
  std::size_t size() const { return count; }
  std::string_view operator[](std::size_t index) const {
    return index < near.size() ? near[index] : far[index - near.size()];
  }
  std::string_view front() const { return near[0]; }

 private:
  std::array<std::string_view, 2> near{};
  std::vector<std::string_view> far;
  std::size_t count = 0;
};

// One token of LaTeX math: a command with its arguments, a group, a character. Every text is a view: into
// the math being read, which outlives its elements, or into a table or the reader's joined runs.
struct LatexElement {
  int type = 0;
  std::string_view text;
  std::string_view closeText;               // an environment's closing word, from the table
  LatexViews options;    // optional arguments, size parameters, fence characters
  LatexViews arguments;  // mandatory arguments (trimmed source text), environment bodies
};

// The LaTeX reader: finds the math in a text, cuts it into elements and builds the conversion tree.
class CMlLatex : public CMlImportReader {
 public:
  explicit CMlLatex(const ImportParams* params);

  // The header, settings and content blocks; false when the tree is empty or writes no content.
  bool OutputQjf(std::string& out) const;

  // Reads math piece number readerOption (1 when 0) of the UTF-8 text. handToTex is always cleared:
  // every delimiter, "$$" included, is read here.
  bool ReadLatex(const std::string& text, bool& handToTex, std::string& tex);
  // The "%Translator ", "%Velmorant " and "%TeX " comment values of the math piece.
  bool GetQjfData(const std::string& text, std::string& translator, std::string& qjf, std::string& tex,
                  bool& isTex, std::string& texMath);
  // The number of math pieces; always true.
  bool CountEquations(const std::string& text, std::uint16_t& count, bool retry);

  // The math of piece n and its delimiter kind (0 "$$", 1 display, 2 in-line, 3 "<math>").
  // piecesFound, when given, receives the number of pieces found before a failure.
  bool FindMath(const std::string& text, std::string& math, int& mathKind, int n, bool stripComments,
                bool countOnly, int* piecesFound = nullptr) const;
  // Reads the next element at position into `element`, a fresh one; position moves past it. False with code
  // 8 when none can be read.
  bool GetNextElement(std::string_view text, std::size_t& position, LatexElement& element) const;
  // The elements of a text; false with the error recorded when one cannot be read.
  bool SplitElements(std::string_view text, std::vector<LatexElement>& elements, std::size_t begin = 0);

  static std::string_view Trim(std::string_view text);
  // The trimmed text inside the bracket pair at position (1 "()", 2 "{}", else "[]"); "" with the
  // position unmoved when none begins there.
  static std::string_view ReadBracketed(std::string_view text, std::size_t& position, int bracket);
  // The trimmed inside of the brace group at position when nothing but blanks follows it; no value
  // when the text from position is not one brace group.
  static std::optional<std::string_view> OnlyGroup(std::string_view text, std::size_t position);

 private:
  struct GroupWalk;

  bool GetCommand(std::string_view text, std::size_t& position, LatexElement& element) const;
  bool ReadCommandArguments(std::string_view text, std::size_t& position, int optionalCount, int argumentCount,
                            LatexElement& element) const;
  bool ReadEnvironment(std::string_view text, std::size_t& position, std::size_t row, LatexElement& element) const;
  bool GetInsideEnclose(std::string_view text, std::string_view open, std::string_view close,
                        std::string_view& inside, std::size_t& position) const;
  bool GetSizeParameter(std::string_view text, std::size_t& position, std::string_view& number,
                        std::string_view& unit) const;
  bool GetFenceCharacter(std::string_view text, std::size_t& position, std::string_view& fence) const;

  // The group reader.
  bool ReadGroup(std::string_view text, const CMlAttribute& style, CMlTemplate* parent, int mode,
                 bool resetOffsets, bool wholeEquation);
  // Cuts the text from begin into elements and reads them.
  bool ReadElementsOf(std::string_view text, std::size_t begin, CMlAttribute& style, CMlTemplate* parent, int mode,
                      bool wholeEquation);
  bool ReadElements(std::span<const LatexElement> elements, std::size_t begin, std::size_t end,
                    CMlAttribute& style, CMlTemplate* parent, int mode, bool wholeEquation);
  // Applies the switches at position to style; true with rest set to the text they govern when there are
  // any, false with position past the leading blanks when there are none.
  bool ReadStyleSwitches(std::string_view text, std::size_t& position, CMlAttribute& style, std::string_view& rest);
  // The position after the style switches at position, which are only looked at.
  std::size_t SkipStyleSwitches(std::string_view text, std::size_t position) const;
  bool ReadElement(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode,
                   bool wholeEquation, bool& operatorMark, int& offset);
  bool ReadScript(std::span<const LatexElement> elements, std::size_t base, const LatexElement* sub,
                  const LatexElement* sup, std::size_t following, std::size_t end, CMlAttribute& style,
                  CMlTemplate* parent, int mode, bool operatorMark, std::size_t& used);
  bool ReadSymbol(std::span<const LatexElement> elements, std::size_t index, std::size_t end,
                  CMlAttribute& style, CMlTemplate* parent, int mode, std::size_t& used);
  // Reads the element at index with the scripts that follow it (the operand of a big operator or an
  // integral) into the box; used receives the index after them.
  bool ReadOperand(std::span<const LatexElement> elements, std::size_t index, std::size_t end,
                   const CMlAttribute& style, CMlTemplate* box, int mode, std::size_t& used);
  bool CreateSymbol(int symbolId, const CMlAttribute& style, CMlTemplate* parent);
  bool CreateCharacter(std::string_view text, const CMlAttribute& style, CMlTemplate* parent);
  // Plain characters read as one element: each written as the one item it would be alone.
  bool CreateCharacters(std::string_view text, const CMlAttribute& style, CMlTemplate* parent);
  // A character beyond the 8-bit text: its symbol, else wide text, else "?" with a warning.
  bool CreateWideCharacter(int code, const CMlAttribute& style, CMlTemplate* parent);
  // Text-mode text as it stands, each wide mark in it read as its character.
  void CreateText(std::string_view text, const CMlAttribute& style, CMlTemplate* parent);
  CMlAttribute GetCharacterStyle(std::string_view text, const CMlAttribute& style) const;
  bool ReadSlot(std::string_view text, const CMlAttribute& style, CMlTemplate* slot, int mode);

  // The construct handlers.
  bool ReadFraction(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadRoot(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadFBox(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadUnderOver(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadUnderOverArrow(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadAccentUpper(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadLongArrow(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadStackrel(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  // A long arrow of template 40, 41 or 42 with its labels read into its slots.
  bool ReadLabelledArrow(int templateId, int arrow, std::string_view under, std::string_view over,
                         const CMlAttribute& style, CMlTemplate* parent, int mode);
  // An arrow set as an operator with its labels as limits, read as the long arrow; no value when the
  // base is no arrow.
  std::optional<bool> ReadLimitsArrow(const LatexElement& base, const std::string_view* under,
                                      const std::string_view* over, const CMlAttribute& style, CMlTemplate* parent,
                                      int mode);
  bool ReadUnderOverSet(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool CreateFence(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadTrigon(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadMod(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadMSpace(const LatexElement& element, CMlTemplate* parent);
  bool ReadKern(const LatexElement& element, int& offset) const;
  bool ReadRaise(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadLap(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadPhantom(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadFont(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadColor(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadTextMode(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent);
  // The writer's strike-through overlay read as one; no value when the text is not that form.
  std::optional<bool> ReadStrikeThrough(std::string_view text, const CMlAttribute& style, CMlTemplate* parent,
                                        int mode);
  bool ReadMBox(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadVerbatim(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadAlign(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  std::optional<bool> ReadLongDivision(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent,
                                       int mode);
  bool ReadInfixFraction(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  // The writer's diagonal fraction, seven elements from `at` (the raised numerator, the slash between
  // back spaces, the lowered denominator), read as one; `at` passes them. No value when the elements
  // are not that form.
  std::optional<bool> ReadDiagonalFraction(std::span<const LatexElement> elements, std::size_t& at,
                                           std::size_t end, const CMlAttribute& style, CMlTemplate* parent,
                                           int mode);

  // Arrays and matrices.
  bool ReadArray(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode,
                 bool wholeEquation);
  bool ReadPlainMatrix(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode,
                       bool wholeEquation);
  bool ReadMatrix(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode);
  bool ReadArrayCR(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode,
                   bool wholeEquation);
  bool ReadLineAlignment(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode,
                         bool wholeEquation);
  static std::vector<std::string_view> SplitRows(std::string_view body);
  static std::vector<std::string_view> SplitCells(std::string_view row, std::size_t start = 0);

  bool TargetKnowsOffsets() const;

  std::string doubleByteFont;
  std::array<CMlAttribute, 11> styles;
  int displayMode = 2;
  int depth = 0;
  // The alignment words read before the next rows ended by "\cr".
  int lineHorizontal = 0;
  int lineVertical = 0;
  // The texts of character runs that stand apart in the math, kept for the reading: elements view them.
  std::forward_list<std::string> joinedRuns;
  // The element lists of the groups being read, by depth.
  std::deque<std::vector<LatexElement>> elementLists;
  // The elements a handler looks at before it reads its slots, kept from one handler to the next; never
  // held across a read, which may use it again.
  std::vector<LatexElement> lookAhead;
};
