#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "convert/tree/cml_base.h"

// The style number of the "Text" role, whose characters are words rather than variables.
inline constexpr int style_index_text = 7;

// Ordinary text of an equation: a character, a function name or a double-byte character.
class CMlCharacter : public CMlBase {
 public:
  // mathStyle: the reader's spacing state (0 none, 1 \MS, 2 \MSA, 3 \MSD, 4 to 6 the \MSH forms).
  CMlCharacter(std::string text, bool wide, int mathStyle);

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeechChar(const SpeechExportParams* params, int& charClass) override;

  bool ParentHasChildOfKind(int childKind) const;
  static bool IsOperatorChar(char ch);

  // The narrow fields first, in the base's tail padding: every character of a tree is a node.
  bool wide;
  // A reader's run of characters that its own text writes one item each, as the reader met them:
  // one node holds a long text where a node per character would cost a node each.
  // Only the own-text writer knows it; the readers' trees go to no other writer.
  bool itemPerCharacter = false;
  std::int8_t mathStyle;
  std::string text;

 private:
  // A double-struck, script, fraktur, sans-serif or monospace character: written one item per character.
  bool IsFontFamily() const;
  // The run writes more than one MathML token element.
  bool WritesSeveralTokens() const;
  // The spoken text of a run that is not wide, in the code page.
  std::string SpokenCodePageText(const SpeechExportParams* params, int& charClass) const;
  // The leaves a text target writes a wide character as: its characters in its face's code page, as
  // the screen draws them; a run of ASCII stays a character, any other character becomes the symbol
  // the table has for it, else a Unicode leaf. Each takes this node's style and parent link.
  std::vector<std::unique_ptr<CMlBase>> WideLeaves() const;
  bool WriteFontFamilyMathML(CMlXMLDocument& doc, const CMlXMLElement& target, bool contentMarkup,
                             const MathMLExportParams* params);
  std::string SansOrMonospaceVariant() const;
  void WriteSansOrMonospaceMathML(CMlXMLDocument& doc, const CMlXMLElement& target, bool contentMarkup);
  void WritePlainMathML(CMlXMLDocument& doc, const CMlXMLElement& target, bool contentMarkup,
                        const MathMLExportParams* params);
};

// A warning comment the MathML export reader put into the tree.
class CMlComment : public CMlBase {
 public:
  explicit CMlComment(std::string text);

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;

  std::string text;
};

// An alignment mark ("&") in a line of a multi-line layout.
class CMlAlign : public CMlBase {
 public:
  CMlAlign() { kind = cml_kind_align; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
};
