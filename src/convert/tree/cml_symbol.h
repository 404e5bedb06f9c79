#pragma once

#include <string>

#include "convert/tree/cml_base.h"

// The text of a symbol in a text target, given its name there ("?" for none): the name, else its
// operator sign ("-" for the minus), else the character itself; "?" when it has none of them.
std::string text_target_symbol(std::string text, int symbolId);

// A symbol of the own text named by its own symbol id.
class CMlSymbol : public CMlBase {
 public:
  // mathStyle: the reader's spacing state; only 4 to 6 change the output.
  CMlSymbol(int symbolId, int mathStyle);

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int symbolId;
  int mathStyle;
};

// A character given by its character code.
class CMlUnicode : public CMlBase {
 public:
  CMlUnicode(int codePoint, int mathStyle);

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int codePoint;
  int mathStyle;

 private:
  int Code() const { return codePoint & 0xffff; }
  const char* UnicodeToken() const;
};
