#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/tree/cml_attribute.h"
#include "convert/tree/cml_import_reader.h"

class CMlTemplate;

// Where the bracket groups of a text close, each found once: the scan of a group steps over the groups
// nested in it, and the groups cut from the text later look their brackets up here. The text does not change;
// a rewritten text looks its brackets up in the text it was given (see AsciiMathText::FindGroup).
class AsciiMathBrackets {
 public:
  explicit AsciiMathBrackets(std::string_view text) : text(text) {}

  // Whether view lies within the text.
  bool Covers(std::string_view view) const;
  // The group whose opening bracket stands at position of view (a part of the text): its opening and closing
  // words, where the closing word begins and where it ends; false when no opening bracket stands there or it
  // is not closed within view.
  bool Find(std::string_view view, std::size_t position, std::string_view& open, std::string_view& close,
            std::size_t& insideEnd, std::size_t& end);

 private:
  struct match {
    bool found = false;
    std::uint32_t closeAt = 0;
    std::int32_t closeWord = -1;  // index of the closing word; -1: never closed
  };
  void Resolve(std::size_t at);

  std::string_view text;
  std::vector<match> matches;
  std::vector<std::size_t> pending;
};

// The text a group is cut from. It views the caller's text until a rewrite needs a copy of its own. The copy
// holds the text read so far and a little beyond; the rest is copied as reading reaches it, so a rewrite moves
// only the bytes near its position. A copy that grows past its room is kept, as earlier elements still view
// it, and its successor gets twice the room. Texts built for elements are kept here too. Elements cut from it
// must not outlive it. Rewrites stand before what is read next, so a group, read past them, is the given text
// as it stands: it is found and cut there, and its brackets stay found whatever is rewritten before it.
class AsciiMathText {
 public:
  // `shared` holds the brackets of a text that may contain `given`; it outlives this object.
  AsciiMathText(std::string_view given, AsciiMathBrackets* shared)
      : given(given), view(given), copied(given.size()), shared(shared) {}

  // The text up to where it has been read and a little beyond.
  std::string_view View() const { return view; }
  // Moves position past blanks and makes the words at it readable in View(); false at the end of the text.
  bool Ahead(std::size_t& position);
  // `removed` characters at position become `replacement`; views before position stay valid.
  void Replace(std::size_t position, std::size_t removed, std::string_view replacement);
  // Where the next '"' at or after position stands, or npos.
  std::size_t FindQuote(std::size_t position);
  // A view of `text`, kept as long as this object.
  std::string_view Keep(std::string text);
  // The bracket group at position (see AsciiMathBrackets::Find); the view then holds it.
  bool FindGroup(std::size_t position, std::string_view& open, std::string_view& close, std::size_t& insideEnd,
                 std::size_t& end);
  // The characters from begin to end of a group found by FindGroup, viewed in the given text, so that the
  // groups read from it share its brackets.
  std::string_view Group(std::size_t begin, std::size_t end) const;

 private:
  // Copies the given text on until View() holds size characters or the whole text.
  void Reach(std::size_t size);
  // Makes the copy hold size characters in place, copying what is read so far when it has no room.
  void Room(std::size_t size);
  // Where position of the view stands in the given text; from rewrittenEnd on the two hold the same.
  std::size_t GivenAt(std::size_t position) const { return position + copied - view.size(); }

  std::string_view given;
  std::string_view view;
  std::size_t copied;            // the given text from here on is not in the view yet
  std::size_t rewrittenEnd = 0;  // the copy from here on is the given text as it stands
  AsciiMathBrackets* shared;
  std::unique_ptr<AsciiMathBrackets> brackets;  // of the given text, when `shared` does not cover it
  std::string* copy = nullptr;                  // the copy being rewritten, one of `owned`
  std::vector<std::unique_ptr<std::string>> owned;
};

// One token of AsciiMath; its texts view an AsciiMathText or the fixed tables. A row holds one a byte at
// worst, so an element keeps only what it sets of its group's style, not a style of its own.
struct AsciiMathElement {
  int type = 0;
  int rows = 0;           // matrix rows
  int columns = 0;        // matrix columns
  int styleIndex = -1;    // set by a quoted text or a font prefix; -1: the group's
  int styleBits = -1;     // set by a font prefix; -1: the group's
  bool ownStyle = false;  // a quoted text or a font prefix: the style is explicit
  std::string_view text;
  std::string_view source;                  // the text the element covers, after rewriting
  std::string_view open;                    // opening bracket word
  std::string_view close;                   // closing bracket word
  std::vector<std::string_view> arguments;  // argument sources; group inside; matrix cells; fraction numerator
};

// The AsciiMath reader: collects the math between backquotes or "amath" ... "endamath" into lines, cuts
// each line into elements, pairs fractions and scripts, and builds the conversion tree.
class CMlAsciiMath : public CMlImportReader {
 public:
  explicit CMlAsciiMath(const ImportParams* params);

  // The header, settings and content blocks; false when the tree is empty or writes no content.
  bool OutputQjf(std::string& out) const;

  bool ReadAsciiMath(const std::string& text);

  // Reads the next element at position into `element`, a fresh one; position moves past it, and the text
  // may be rewritten there.
  bool GetNextElement(AsciiMathText& text, std::size_t& position, AsciiMathElement& element,
                      bool parenthesesPlain) const;
  // The elements of a text, fractions paired; false with the error recorded when one cannot be read.
  bool SplitElements(AsciiMathText& text, std::vector<AsciiMathElement>& elements) const;

 private:
  bool ReadTop(const std::string& text, const CMlAttribute& style);
  // Reads the element at position onto elements, unless only blanks are left, which sets done.
  bool AppendElement(AsciiMathText& text, std::size_t& position, std::vector<AsciiMathElement>& elements,
                     bool& done) const;
  // Gives each fraction the element before it as numerator; false for a chain of fractions too long to read.
  bool PairFractions(AsciiMathText& text, std::span<AsciiMathElement> elements) const;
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
  bool ReadSetLabel(const AsciiMathElement& element, const CMlAttribute& style, CMlTemplate* parent, bool over);
  bool CreateSymbol(int symbolId, const CMlAttribute& style, CMlTemplate* parent);
  bool CreateCharacter(std::string_view text, const CMlAttribute& style, CMlTemplate* parent);
  // Text decoded as UTF-8: runs of what the code page holds as characters, any other character as the
  // other readers keep it, a combining mark after a character of the text as its accent.
  void CreateText(std::string_view text, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadMatrixText(std::string_view text, AsciiMathElement& element) const;

  std::array<CMlAttribute, 11> styles;
  int depth = 0;
  // The brackets of the line being read.
  AsciiMathBrackets* lineBrackets = nullptr;
};
