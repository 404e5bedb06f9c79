#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cml_test_nodes.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_warning.h"

// The targets and variants a table row writes.
enum class Target { mathml, qjf, latex, ams, wiki, asciimath, wolfram, speech, speech_end };

// Puts a leaf with the text into the box; the leaf writes that text in every target, "<mi>text</mi>" in MathML.
inline void put(CMlBox* box, const std::string& text) { box->AppendChild(leaf(text)); }

inline LatexExportParams latex_target(Target target) {
  LatexExportParams params;
  params.warningComment = 0;
  if (target == Target::ams) {
    params.variant = latex_variant_ams;
    params.packages = latex_package_ams;
  }
  if (target == Target::wiki) params.variant = latex_variant_wiki;
  return params;
}

// Speech as the examples give it: words joined by blanks; speech_end closes every clause.
inline SpeechExportParams speech_target(Target target) {
  SpeechExportParams params;
  params.dashBetween = 0;
  params.allEndClause = target == Target::speech_end ? 1 : 0;
  return params;
}

// What the node writes for the target, "FAILED" for a MathML failure.
inline std::string write_target(CMlBase& node, Target target) {
  switch (target) {
    case Target::mathml: {
      MathMLOutput out;
      out.params.warningComment = 0;
      if (!node.GenerateMathML(out.doc, out.root, false, true, &out.params)) return "FAILED";
      return out.Text();
    }
    case Target::qjf: {
      const ImportParams params;
      return node.GenerateQjf(&params);
    }
    case Target::latex:
    case Target::ams:
    case Target::wiki: {
      const LatexExportParams params = latex_target(target);
      return node.GenerateLatex(&params);
    }
    case Target::asciimath: {
      const AsciiMathExportParams params;
      return node.GenerateAsciiMath(&params);
    }
    case Target::wolfram: {
      const AsciiMathExportParams params;
      return node.GenerateWolframAlpha(&params);
    }
    case Target::speech:
    case Target::speech_end: {
      const SpeechExportParams params = speech_target(target);
      return node.GenerateMathSpeech(&params);
    }
  }
  return {};
}

// One (node, target, variant) case: the text and the warnings ("message : construct" lines) it gives.
struct NodeRow {
  const char* name;
  std::function<std::unique_ptr<CMlBase>()> build;
  Target target;
  std::string expected;
  std::string warnings;
};

inline void clear_reports() {
  CMlSingleton<CMlWarning>::GetInstance().Clear();
  CMlSingleton<CMlError>::GetInstance().Clear();
}

inline std::string warning_text() { return CMlSingleton<CMlWarning>::GetInstance().GetWarningText(); }

inline std::string not_converted(const std::string& construct) {
  return "The Equation was not converted : " + construct + "\n";
}
