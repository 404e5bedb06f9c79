/*
 * Turns the text of a MathML equation into tree nodes. The text is prepared and parsed, the wanted
 * math element is found, and the elements below it pass through ReadElement, which picks a reader
 * by tag name; that reader appends to the parent it was given and comes back to ReadElement or its
 * list forms for its children. Style travels down as a const argument, so a change made for one
 * subtree does not reach its siblings. The style table and the locale font are shared state that
 * must be set before the first element is read. A false result is passed up and ends the read.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/tree/cml_attribute.h"
#include "convert/tree/cml_import_reader.h"
#include "convert/tree/cml_xml_node.h"

// Pointers and references to these are enough below, so their headers are not needed here.
class CMlBase;
class CMlFence;
class CMlTemplate;
class CMlXMLDocument;

// The element children of a node, in document order. The readers count operands, slots and
// qualifiers among elements only, so they work on this list rather than on the node list.
using CMlElementList = std::vector<CMlXMLNode>;

// The MathML reader: presentation and content markup, bare or inside a page, into the conversion
// tree, which writes the own text. Content markup is not kept as meaning: each construct is laid
// out at once with the nodes presentation markup makes.
class CMlMathML : public CMlImportReader {
 public:
  // The record supplies the platform, the number of the math element to read, the folder of the
  // DTD and whether a DOCTYPE in the text is replaced.
  explicit CMlMathML(const ImportParams* params);
  ~CMlMathML() override;

  // Reads the math element the record's index names.
  bool ReadMathML(const std::string& text);
  // How many math elements the text holds; builds no tree.
  bool ReadMathML(const std::string& text, std::uint16_t& count);
  // The comment just before the math element and its own-format and TeX annotations.
  bool GetQjfData(const std::string& text, std::string& comment, std::string& qjf, std::string& tex);

  // Node-list operations over element lists; n and positions are 1-based.
  static int CountElements(const CMlElementList& list, std::size_t start);
  // On false out keeps its old value, so test the result before using it.
  static bool GetNthElement(const CMlElementList& list, int n, std::size_t start, CMlXMLNode& out);
  // Position of the n-th element of that name (n -1: the first) counted from start; -1 when absent.
  static int FindElementByName(const CMlElementList& list, const std::string& name, int n, std::size_t start,
                               CMlXMLNode& out);
  // Looks at the elements of the list themselves, not at a bvar nested deeper, and covers the
  // whole list whatever start a reader works from.
  static int CountBvar(const CMlElementList& list);
  // Blanks inside the text stay as they are.
  static std::string TrimBlanks(const std::string& text);
  // out is written only when a text is found. True can also mean an annotation without text, so
  // clear out before the call.
  static bool FindAnnotation(const CMlXMLNode& node, const std::string& encoding, std::string& out);
  // Each call builds a new list. Keep that list alive as long as a lookahead pointer into it is in
  // use.
  static CMlElementList ElementsOf(const CMlXMLNode& node);
  static std::vector<std::string> SplitWords(const std::string& text);
  static int GetColorFromName(const std::string& text);
  static int MapUnicode(int code);

 private:
  // --- frame (cml_mathml.cpp)
  bool PrepareAndParse(const std::string& text, CMlXMLDocument& doc, const char* method);
  // n below 1, or a document without a root, finds nothing.
  bool FindMathElement(CMlXMLDocument& doc, int n, CMlXMLNode& out) const;
  // False when the preference gives no size or colour; the table is then left as it was.
  bool SetUpStyles();
  // Const for the reader only: the nodes it walks are changed.
  void NormalizeStyles(CMlBase& node) const;
  bool Fail(int code, const char* method) const;
  // construct names what the message is about, such as the tag ReadElement has no reader for.
  void Warn(std::string_view message, std::string_view construct) const;
  // Not const, as asking for an id goes through the preference's AddColor.
  int ColorIdOf(int rgb);
  int FontIdOf(const std::string& name);

  // The single way into the readers by tag name. lookahead is the next sibling element, null at
  // the end of a list or where taking it is not allowed. A reader that lays it out as well must
  // set *consumed, or the sibling is read a second time; consumed may be null, so test it first.
  // True with nothing appended is a valid result, for instance for a skipped tag.
  bool ReadElement(const CMlXMLNode& node, const CMlAttribute& style, CMlTemplate* parent,
                   const CMlXMLNode* lookahead, bool* consumed, bool rowFlag);
  // rowFlag goes unchanged to each element of the list; in the dispatch, mrow, msqrt and mroot are
  // the tags whose readers get to see it.
  bool ReadChildNodes(const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent, std::size_t start,
                      bool rowFlag);
  // Reads from the first element child with rowFlag off.
  bool ReadChildren(const CMlXMLNode& node, const CMlAttribute& style, CMlTemplate* parent);
  // The n-th element (1-based) at or after element index `from`, read with no lookahead.
  bool ReadChildNode(const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent, int n,
                     std::size_t from);
  bool ReadSemantics(const CMlXMLNode& node, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadMAction(const CMlXMLNode& node, const CMlAttribute& style, CMlTemplate* parent);

  // --- tokens, characters and style attributes (cml_mathml_tokens.cpp)
  void ReadStyleAttributes(const CMlXMLNode& element, CMlAttribute& style);
  // Changes the style passed in and not the reader, so the caller decides whose copy is affected.
  void ReadSizeValue(const std::string& text, CMlAttribute& style) const;
  // mi, mn and mo bring the lookahead of their list. mglyph and csymbol pass null for both
  // pointers, so neither may be used untested.
  bool ReadTokenElement(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent,
                        const CMlXMLNode* lookahead, bool* consumed);
  // The children of a token read with `style`, each text child by `readText`.
  bool ReadTokenChildren(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent,
                         const std::function<bool(const CMlXMLNode& text)>& readText);
  // Gets no lookahead, so text cannot take in the element that follows it.
  bool ReadMText(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool IsSpacingOnly(const CMlXMLNode& element) const;
  bool ReadTextStyleText(const CMlXMLNode& text, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadTextNode(const CMlXMLNode& text, const CMlAttribute& style, CMlTemplate* parent,
                    const CMlXMLNode* lookahead, bool* consumed, const std::string& mathvariant);
  bool CreateWideCharacter(int code, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadNonAsciiChar(int code, const std::string& text, const CMlAttribute& style, CMlTemplate* parent,
                        const CMlXMLNode* lookahead, bool* consumed);
  bool CreateCharacter(const std::string& text, const CMlAttribute& style, CMlTemplate* parent);
  bool CreateSymbol(int symbolId, const CMlAttribute& style, CMlTemplate* parent);
  // `style` less what the entry `entryNumber` of the style table gives already.
  CMlAttribute ReducedStyle(const CMlAttribute& style, std::size_t entryNumber) const;
  // No style is passed, so what the surrounding elements inherit does not reach the space.
  bool ReadMSpace(const CMlXMLNode& element, CMlTemplate* parent);
  // style is const: a change meant for the children needs a copy, and whatever follows the element
  // keeps the outer style.
  bool ReadMStyle(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadMPhantom(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  // Gives back a changed style and leaves the one passed in alone, so the result can go straight
  // into a call for a subtree.
  CMlAttribute Colored(const CMlAttribute& style, int rgb);

  // --- rows, fences, fractions, roots and enclosures (cml_mathml_layout.cpp)
  bool ReadMRow(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent, bool rowFlag);
  bool ReadMFenced(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool CreateCharacterOf(const CMlXMLNode& element, const char* attribute, const std::string& text,
                         const CMlAttribute& style, CMlTemplate* parent);
  bool ReadSeparatedChildren(const CMlElementList& children, const std::vector<std::string>& separators,
                             const CMlAttribute& style, const CMlAttribute& childStyle, CMlTemplate* body);
  bool ReadMFrac(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  // squareRoot is true for msqrt, whose children together form the radicand; mroot has a base and
  // then an index.
  bool ReadMRoot(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent, bool squareRoot,
                 bool rowFlag);
  bool ReadMEnclose(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  CMlFence* CreateFence(const std::string& left, const std::string& right, int leftCode, int rightCode,
                        const CMlAttribute& style, CMlTemplate* parent);
  static int GetFenceCode(const std::string& text, int code);
  // The first character of the first text met inside the element, and how many text runs it holds.
  static void GetFirstCharacter(const CMlXMLNode& element, std::string& text, int& code, int& count);

  // --- scripts, limits, accents and big operators (cml_mathml_scripts.cpp)
  bool ReadMScript(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent, bool hasSub,
                   bool hasSup, const CMlXMLNode* lookahead, bool* consumed);
  // The flags tell the three tags apart: munder is true, false; munderover is true, true; mover is
  // false, true. mover passes null for lookahead and consumed, the other two hand on what they
  // were given.
  bool ReadMUnderOver(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent, bool hasUnder,
                      bool hasOver, const CMlXMLNode* lookahead, bool* consumed);
  // Gets no lookahead, so it works from its own children alone.
  bool ReadMMultiScript(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);

  // --- tables (cml_mathml_table.cpp)
  bool ReadMTable(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool IsWholeEquation(const CMlXMLNode& element) const;

  // --- content tokens, containers and the apply reader (cml_mathml_content.cpp)
  bool ReadCN(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadCI(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadMS(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  // Works from the tag name alone, for example pi or emptyset; the element is not passed, as these
  // tags carry no content.
  bool ReadConstant(const std::string& name, const CMlAttribute& style, CMlTemplate* parent);
  // The container readers from here on are reached by tag and get their own element, so they
  // collect the children themselves. Operator readers differ: they share the element list of the
  // surrounding apply.
  bool ReadInterval(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadVector(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadMatrix(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadPiecewise(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadFn(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadDomainOfApplication(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadFunctionName(const std::string& name, const CMlElementList& list, std::size_t start,
                        const CMlAttribute& style, CMlTemplate* parent);
  // Serves both apply and reln.
  bool ReadApply(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  // Gets neither style nor parent, so it answers about the element without writing.
  bool NeedsParentheses(const CMlXMLNode& element) const;
  // start is a 0-based list index, while the n of GetNthElement is 1-based and counts from start:
  // the first operand is n 1 whatever start is.
  bool ReadOperator(const std::string& name, const CMlElementList& list, std::size_t start,
                    const CMlAttribute& style, CMlTemplate* parent);
  bool ReadSeparated(const CMlElementList& list, std::size_t start, const std::string& separator,
                     const CMlAttribute& style, CMlTemplate* parent);
  bool WriteText(const std::string& text, const CMlAttribute& style, CMlTemplate* parent);
  // A text or entity child of a cn or ci as a part: a symbol id, or a text.
  struct TokenPart {
    // Tells which of the other two fields counts: symbolId when true, node when false.
    bool symbol = false;
    // Stays -1 until a symbol is recognised.
    int symbolId = -1;
    CMlXMLNode node;  // the text node, when not a symbol
  };
  // Sorts a child into a part without writing, as it gets neither style nor parent. WritePart lays
  // the part out, so the parts of a token can be looked at before the first one is written.
  bool ReadTokenPart(const CMlXMLNode& child, TokenPart& part) const;
  bool WritePart(const TokenPart& part, const CMlAttribute& style, CMlTemplate* parent);
  // The operator readers of an apply: (operator element, the apply's elements, style, target, index after the
  // operator).
  using OperatorReader = bool (CMlMathML::*)(const CMlXMLNode&, const CMlElementList&, const CMlAttribute&,
                                             CMlTemplate*, std::size_t);
  // list is the whole apply, operator included, and start skips it. For an apply of plus, ci, ci
  // the operator is list[0], start is 1, and CountElements(list, start) gives the 2 operands.
  bool ReadAppliedSymbol(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                         CMlTemplate* parent, std::size_t start);
  bool ReadAppliedCI(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                     CMlTemplate* parent, std::size_t start);
  bool ReadInverse(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                   std::size_t start);
  bool ReadDeclare(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                   std::size_t start);
  bool ReadDomain(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                  std::size_t start);
  bool ReadQuotient(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                    CMlTemplate* parent, std::size_t start);
  bool ReadFactorial(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                     CMlTemplate* parent, std::size_t start);
  bool ReadDivide(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                  std::size_t start);
  bool ReadNamedOperator(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                         CMlTemplate* parent, std::size_t start);
  bool ReadPower(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                 std::size_t start);
  // ReadElement treats a degree element as plain content. To stand as the index of the root it has
  // to be found by name in list and left out of the operands.
  bool ReadRoot(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                std::size_t start);
  bool ReadGcdLcm(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                  std::size_t start);
  bool ReadNot(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
               std::size_t start);
  bool ReadAbs(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
               std::size_t start);
  bool ReadConjugate(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                     CMlTemplate* parent, std::size_t start);
  bool ReadComplexPart(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                       CMlTemplate* parent, std::size_t start);
  bool ReadFloorCeiling(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                        CMlTemplate* parent, std::size_t start);
  bool ReadFactorof(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                    CMlTemplate* parent, std::size_t start);
  bool ReadVectorCalculus(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                          CMlTemplate* parent, std::size_t start);
  bool ReadTendsto(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                   std::size_t start);
  bool ReadExp(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
               std::size_t start);
  bool ReadLn(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
              std::size_t start);
  // The same holds for a logbase element, which ReadElement would lay out in line with the
  // operands.
  bool ReadLog(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
               std::size_t start);
  bool ReadAppliedFunctionName(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                               CMlTemplate* parent, std::size_t start);
  bool ReadDeterminant(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                       CMlTemplate* parent, std::size_t start);
  bool ReadTranspose(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                     CMlTemplate* parent, std::size_t start);
  bool ReadSelector(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                    CMlTemplate* parent, std::size_t start);
  bool ReadFunctionApply(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                         CMlTemplate* parent, std::size_t start);
  bool ReadAllChildren(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                       CMlTemplate* parent, std::size_t start);

  // --- bound variables and qualifiers (cml_mathml_qualifiers.cpp)
  bool ReadInt(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
               std::size_t start);
  // Bound variables stand in list among the operands and must not be counted with them. For an
  // apply of diff, bvar, ci with start 1, CountElements gives 2 and CountBvar 1, which leaves one
  // operand.
  bool ReadDiff(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                std::size_t start);
  bool ReadPartialDiff(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                       CMlTemplate* parent, std::size_t start);
  // Limits are elements of list too. For sum, bvar, lowlimit, uplimit, apply with start 1,
  // FindElementByName returns 3 for uplimit, and its list index is start + 3 - 1 = 3.
  bool ReadSum(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
               std::size_t start);
  bool ReadLimit(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                 std::size_t start);
  bool ReadForall(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                  std::size_t start);
  bool ReadMaxMin(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                  std::size_t start);
  bool ReadUnionIntersect(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                          CMlTemplate* parent, std::size_t start);
  bool ReadMean(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                std::size_t start);
  // Reached by tag with the name set or list, so it gets the element and not an apply's list and
  // start. For that reason it does not fit OperatorReader.
  bool ReadSetList(const CMlXMLNode& element, const std::string& name, const CMlAttribute& style,
                   CMlTemplate* parent);
  bool ReadLambda(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent);
  bool WriteScriptedText(const std::string& base, const std::string& script, const CMlAttribute& style,
                         CMlTemplate* parent);

  // name is a view, so the characters behind it must last as long as the table, as those of a
  // string literal do.
  struct OperatorRow {
    std::string_view name;
    // One member pointer type for all rows: a reader has to keep the full signature even if it
    // does not use every argument, and it is called on the current reader object.
    OperatorReader reader;
  };
  // Static and returned by const reference, so all reader objects look names up in the same rows.
  static const std::vector<OperatorRow>& OperatorTable();

  // Set by ReadMathML from the platform and the current character locale before the first element
  // is read. It is empty until then, and counting or GetQjfData alone does not fill it.
  std::string localeFontName;
  // The index is the style number of the preference, 0 to 10, so the order is fixed: a read starts
  // from entry 2, and NormalizeStyles compares with entry 7 or 0. The entries hold plain defaults
  // until SetUpStyles has run.
  std::array<CMlAttribute, 11> defaultStyles;
};
