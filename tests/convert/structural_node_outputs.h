#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cml_test_nodes.h"
#include "outside_checks.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_warning.h"
#include "convert/cml_test_context.h"

// The targets and variants a table row writes.
enum class Target { mathml, qjf, latex, ams, wiki, asciimath, wolfram, speech, speech_end };

// Puts a leaf with the text into the box; the leaf writes that text in every target, "<mi>text</mi>" in MathML.
inline void put(CMlBox* box, const std::string& text) { box->AppendChild(leaf(text)); }

inline LatexExportParams latex_target(Target target) {
  LatexExportParams params = linked(LatexExportParams());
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
  SpeechExportParams params = linked(SpeechExportParams());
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
      const ImportParams params = linked(ImportParams());
      return node.GenerateQjf(&params);
    }
    case Target::latex:
    case Target::ams:
    case Target::wiki: {
      const LatexExportParams params = linked(latex_target(target));
      return node.GenerateLatex(&params);
    }
    case Target::asciimath: {
      const AsciiMathExportParams params = linked(AsciiMathExportParams());
      return node.GenerateAsciiMath(&params);
    }
    case Target::wolfram: {
      const AsciiMathExportParams params = linked(AsciiMathExportParams());
      return node.GenerateWolframAlpha(&params);
    }
    case Target::speech:
    case Target::speech_end: {
      const SpeechExportParams params = linked(speech_target(target));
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
  test_context().warnings.Clear();
  test_context().error.Clear();
}

inline std::string warning_text() { return test_context().warnings.GetWarningText(); }

inline std::string not_converted(const std::string& construct) {
  return "The Equation was not converted : " + construct + "\n";
}

// The warning of a construct whose content is written without the notation the
// target lacks.
inline std::string written_without(const std::string& construct) {
  return "The Equation was written without its notation : " + construct + "\n";
}

// Every row's text and warnings; MathML must also satisfy xmllint and the LaTeX of the table compile.
inline void run_rows(const std::vector<NodeRow>& rows) {
  const bool xmllint = outside_checks::has_tool("xmllint");
  std::vector<std::string> formulas;
  for (const NodeRow& row : rows) {
    clear_reports();
    const std::unique_ptr<CMlBase> node = row.build();
    const std::string text = write_target(*node, row.target);
    EXPECT_EQ(text, row.expected) << row.name;
    EXPECT_EQ(warning_text(), row.warnings) << row.name;
    const bool latex = row.target == Target::latex || row.target == Target::ams || row.target == Target::wiki;
    if (latex && !text.empty()) formulas.push_back(text);
    if (row.target == Target::mathml && text != "FAILED" && xmllint) {
      EXPECT_EQ(outside_checks::xmllint_errors(text), "") << row.name;
    }
  }
  if (!formulas.empty() && outside_checks::has_tool("pdflatex")) {
    EXPECT_EQ(outside_checks::pdflatex_errors(formulas), "");
  }
}
