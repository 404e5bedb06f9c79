#pragma once

#include "convert/tree/cml_box.h"
#include "model/tree/template_ids.h"

// Stretchy delimiters around one box: template 0 both sides, 1 the left only, 2 the right only.
class CMlFence : public CMlTemplate {
 public:
  CMlFence(int templateId, int leftCode, int rightCode);

  CMlBox* GetBox() const { return box; }
  void SetLeftAttribute(const CMlAttribute& style);
  void SetRightAttribute(const CMlAttribute& style);

  // Delimiter texts by stretchy code; the empty text for a code the target has no text for.
  static std::string GetMathMLDelimiter(int code, int entityMode);
  static std::string GetLatexDelimiter(int code, const LatexExportParams* params);
  static std::string GetAsciiMathDelimiter(int code);
  static std::string GetWolframDelimiter(int code);
  static std::string GetSpeechDelimiter(int code);

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int templateId;
  int leftCode;
  int rightCode;
  bool leftStyled = false;
  CMlAttribute leftAttribute;
  bool rightStyled = false;
  CMlAttribute rightAttribute;

 private:
  bool HasLeft() const { return templateId == template_left_right || templateId == template_left; }
  bool HasRight() const { return templateId == template_left_right || templateId == template_right; }

  CMlBox* box = nullptr;
};

// A stretchy delimiter standing alone in a row, with no box to stretch over: written as the
// delimiter it is.
class CMlFenceSign : public CMlBase {
 public:
  explicit CMlFenceSign(int code);

  // A code that has a delimiter text (brackets, braces, bars, floors, ceilings, corners).
  static bool IsFenceCode(int code);

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int code;
};

// Two boxes split by a stretchy middle bar (code 22, 24 or 57).
class CMlMid : public CMlTemplate {
 public:
  explicit CMlMid(int barCode);

  CMlBox* GetLeftBox() const { return leftBox; }
  CMlBox* GetRightBox() const { return rightBox; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int barCode;

 private:
  CMlBox* leftBox = nullptr;
  CMlBox* rightBox = nullptr;
};
