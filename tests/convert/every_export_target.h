/*
 * Builds a list of named callables, one per export format, so that a test can run the same source
 * text through each target in one loop and compare output and warnings.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "convert/cml_test_context.h"
#include "convert/entry/cml_convert.h"

// A target of `eqtool convert` from the own text, with the options of a fresh install.
struct export_target {
  // Only a label for failure messages; the conversion depends on the callable alone.
  const char* name;
  std::function<CMlConversionResult(const std::string& own, std::string& out)> convert;
};

inline std::vector<export_target> every_export_target() {
  MathMLExportParams mathml = linked(MathMLExportParams());
  // With the header on, the result would be a whole HTML page around the math element.
  mathml.htmlHeader = 0;
  const LatexExportParams latex = linked(LatexExportParams());
  LatexExportParams ams = latex;
  ams.variant = latex_variant_ams;
  LatexExportParams wiki = latex;
  wiki.variant = latex_variant_wiki;
  const AsciiMathExportParams ascii = linked(AsciiMathExportParams());
  const SpeechExportParams speech = linked(SpeechExportParams());
  const auto to_latex = [](const LatexExportParams& params) {
    // The captured copy keeps the address passed here valid after the parameters' locals are gone;
    // capturing by reference would leave it dangling once the list is returned.
    return [params](const std::string& own, std::string& out) { return ConvertQjfToLatex(own, out, &params, "", "", ""); };
  };
  return {
      {"mathml", [mathml](const std::string& own, std::string& out) { return ConvertQjfToMathML(own, out, &mathml, "", "", ""); }},
      {"latex", to_latex(latex)},
      {"ams", to_latex(ams)},
      {"texvc", to_latex(wiki)},
      {"asciimath", [ascii](const std::string& own, std::string& out) { return ConvertQjfToAsciiMath(own, out, &ascii); }},
      {"wolfram", [ascii](const std::string& own, std::string& out) { return ConvertQjfToWolframAlpha(own, out, &ascii); }},
      {"speech", [speech](const std::string& own, std::string& out) { return ConvertQjfToMathSpeech(own, out, &speech); }},
  };
}
