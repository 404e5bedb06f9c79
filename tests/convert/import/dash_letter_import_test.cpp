#include <string>

#include <gtest/gtest.h>

#include "convert/cml_test_context.h"
#include "convert/entry/cml_convert.h"
#include "convert/export/qjf_test_text.h"
#include "convert/import/import_test_text.h"

namespace {

enum class reader { latex, mathml, asciimath, speech };

std::string imported(reader from, const std::string& text) {
  ImportParams params = linked(ImportParams());
  params.readerOption = 1;
  std::string qjf;
  bool handToTex = false;
  std::string tex;
  bool ok = false;
  switch (from) {
    case reader::latex: ok = ConvertLatexToQjf(text, qjf, &params, handToTex, tex).ok; break;
    case reader::mathml: ok = ConvertMathMLToQjf(text, qjf, &params).ok; break;
    case reader::asciimath: ok = ConvertAsciiMathToQjf(text, qjf, &params).ok; break;
    case reader::speech: ok = ConvertMathSpeechToQjf(text, qjf, &params).ok; break;
  }
  return ok ? own_content(qjf) : "(refused) " + text;
}

// The model keeps the text codes of Ñ, ĭ, ǐ and Ǒ for dashes: every reader reads such a character as its
// letter under its accent, wherever the character comes from (the code page holds Ñ, not the others).
TEST(DashLetterImport, EveryReaderReadsTheLetterUnderItsAccent) {
  const struct {
    reader from;
    const char* text;
    const char* content;
  } cases[] = {
      {reader::latex, "$A\u00D1o$", "\\B{\\C(A)\\A(2,4){\\C(N)}\\C(o)}"},
      {reader::latex, "$\\text{\u00D1}$", "\\B{\\A[,,,7,,,,,,](2,4){\\C[,,,7,,,,,,](N)}}"},
      // The form the LaTeX export writes for Ñ, in the style around it.
      {reader::latex, "$A\\text{\\~{N}}o$", "\\B{\\C(A)\\A(2,4){\\C(N)}\\C(o)}"},
      {reader::latex, "$\\mbox{\\~{N}}$", "\\B{\\A(2,4){\\C(N)}}"},
      {reader::mathml, "<math><mi>&#xD1;</mi></math>", "\\B{\\A(2,4){\\C(N)}}"},
      {reader::mathml, "<math><mtext>A\u00D1o</mtext></math>",
       "\\B{\\C[,,,7,,,,,,](A)\\A(2,4){\\C[,,,7,,,,,,](N)}\\C[,,,7,,,,,,](o)}"},
      {reader::asciimath, "A\u00D1o", "\\B{\\C(A)\\A(2,4){\\C(N)}\\C(o)}"},
      {reader::speech, "\u00D1 plus \u01D0", "\\B{\\A(2,4){\\C(N)}\\S(378)\\A(2,11){\\C(i)}}"},
  };
  for (const auto& c : cases) EXPECT_EQ(imported(c.from, c.text), c.content) << c.text;
  EXPECT_EQ(imported(reader::latex, "$\u00D1$"), imported(reader::latex, "$\\tilde{N}$"));
}

// Ð's code is the model's en dash code too, and Ð has no accent form: every reader holds it as wide text (A8 A2 in
// the double-byte code page of the default faces), which draws and measures as the letter and which the exports
// write as Ð.
TEST(DashLetterImport, EveryReaderReadsEthAsWideText) {
  const struct {
    reader from;
    const char* text;
    const char* content;
  } cases[] = {
      {reader::latex, "$A\u00D0o$", "\\B{\\C(A)\\W(\xA8\xA2)\\C(o)}"},
      {reader::latex, "$\\text{\\fontencoding{T1}\\selectfont\\DH}$", "\\B{\\W(\xA8\xA2)}"},
      {reader::mathml, "<math><mi>&#xD0;</mi></math>", "\\B{\\W[,,,,,,12,,,](\xA8\xA2)}"},
      {reader::asciimath, "A\u00D0o", "\\B{\\C(A)\\W(\xA8\xA2)\\C(o)}"},
      {reader::speech, "\u00D0 plus 1", "\\B{\\W(\xA8\xA2)\\S(378)\\C(1)}"},
  };
  for (const auto& c : cases) EXPECT_EQ(imported(c.from, c.text), c.content) << c.text;
}

}  // namespace
