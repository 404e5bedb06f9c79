#include <cstddef>
#include <cstdint>
#include <string>

#include "convert/export/cml_qjf.h"
#include "convert/export/cml_qjf_ascii_math.h"
#include "convert/export/cml_qjf_ltx.h"
#include "convert/export/cml_qjf_math_speech.h"
#include "fuzz_require.h"
#include "platform/platform_doubles.h"

// Reads the input as an own text with every export reader and writes every target of what reads.
// A reader that accepts the text gives a tree whose writers succeed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const installed_doubles doubles;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string out;

  MathMLExportParams mathml;
  mathml.compact = size % 2 == 0 ? 1 : 0;
  CMlQjf qjf(&mathml, "comment", "QJF.annotation.qjf", "x^2");
  if (qjf.ReadQjf(text)) {
    if (qjf.OutputMathML(out)) require(!out.empty());
  }

  for (const short variant : {latex_variant_latex, latex_variant_ams, latex_variant_wiki}) {
    LatexExportParams latex;
    latex.variant = variant;
    latex.packages = 0xFFF;
    CMlQjfLtx ltx(&latex, "translator", "QJF.annotation.qjf", {});
    if (ltx.ReadQjf(text)) require(ltx.OutputLatex(out, variant));
  }

  const AsciiMathExportParams ascii{1, 2};
  CMlQjfAsciiMath asciiMath(&ascii);
  if (asciiMath.ReadQjf(text)) {
    require(asciiMath.OutputAsciiMath(out));
    require(asciiMath.OutputWolframAlpha(out));
  }

  const SpeechExportParams speech;
  CMlQjfMathSpeech spoken(&speech);
  if (spoken.ReadQjf(text)) require(spoken.OutputMathSpeech(out));
  return 0;
}
