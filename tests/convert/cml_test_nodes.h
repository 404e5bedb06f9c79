#pragma once

#include <memory>
#include <string>

#include "convert/tree/cml_base.h"
#include "convert/tree/cml_xml_document.h"
#include "convert/cml_test_context.h"

// A leaf that writes one fixed text in every target; as a character (kind 9) it also gives a
// speech class. Its MathML is an "mi" holding the text, or a failure.
class FixedLeaf : public CMlBase {
 public:
  explicit FixedLeaf(std::string text, int nodeKind = 0, int speechClass = 0, bool mathmlFails = false)
      : text_(std::move(text)), speechClass_(speechClass), mathmlFails_(mathmlFails) {
    kind = nodeKind;
  }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool, bool,
                      const MathMLExportParams*) override {
    if (mathmlFails_) return false;
    parent.AppendChild(doc.CreateElement("mi")).AppendChild(doc.CreateTextNode(text_));
    return true;
  }
  void AppendQjf(std::string& out, const ImportParams*) override { out += text_; }
  std::string GenerateLatex(const LatexExportParams*) override { return text_; }
  std::string GenerateAsciiMath(const AsciiMathExportParams*) override { return text_; }
  std::string GenerateWolframAlpha(const AsciiMathExportParams*) override { return text_; }
  std::string GenerateMathSpeech(const SpeechExportParams*) override { return text_; }
  std::string GenerateMathSpeechChar(const SpeechExportParams*, int& charClass) override {
    charClass = speechClass_;
    return text_;
  }

 private:
  std::string text_;
  int speechClass_;
  bool mathmlFails_;
};

inline std::unique_ptr<FixedLeaf> leaf(std::string text, int nodeKind = 0, int speechClass = 0) {
  return std::make_unique<FixedLeaf>(std::move(text), nodeKind, speechClass);
}

// A character leaf: kind 9 with a speech class (1 digit, 2 letter).
inline std::unique_ptr<FixedLeaf> character(std::string text, int speechClass) {
  return leaf(std::move(text), cml_kind_character, speechClass);
}

// A document with a root element "math" into which a node writes.
struct MathMLOutput {
  MathMLOutput() {
    doc.CreateByRoot("math", "");
    root = doc.GetRootElement();
  }
  std::string Text() { return doc.GetXML(false); }

  CMlXMLDocument doc;
  CMlXMLElement root;
  MathMLExportParams params = linked(MathMLExportParams());
};
