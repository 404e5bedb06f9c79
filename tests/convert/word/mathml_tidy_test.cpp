/*
 * Checks the repair of MathML on small handwritten samples, then the whole conversion of Office
 * Math to equation files on real and on extreme input. The repair cases pass through Load and Run
 * and are compared as text. The conversion tests feed m:oMath elements straight to one reader,
 * with no .docx behind it, and take the growth of the list of outputs as proof of success. Reader,
 * status and list are shared by all equations of a test, so a failure code left by one equation is
 * still there at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "convert/word/docx_equation_reader.h"
#include "convert/word/mathml_tidy.h"
#include "convert/word/word_import_status.h"
#include "platform/temporary_folder.h"
#include "word_test_support.h"

namespace {

// Appears in the expected text as well, since the tidy-up keeps the declaration on the root
// element.
const std::string mml = "xmlns:mml=\"http://www.w3.org/1998/Math/MathML\"";

// A failed Load gives "!" and the status code. No well-formed MathML starts with "!", so a failure
// cannot be mistaken for a result.
std::string tidied(const std::string& mathml) {
  CWordImportStatus status(1);
  CMathMLTidy tidy(status, 0);
  if (!tidy.Load(mathml)) return "!" + std::to_string(status.code);
  std::string out;
  tidy.Run(out);
  return out;
}

struct tidy_case {
  const char* name;
  std::string in;
  std::string out;
};

// Each rule with the prefixed names the stylesheet writes, and without a prefix. The rules walk
// the root element's children.
const tidy_case tidy_cases[] = {
    {"a function's name written twice",
     "<mml:math " + mml + "><mml:mrow><mml:mrow><mml:mi>sin</mml:mi></mml:mrow><mml:mo>&#x2061;</mml:mo>"
     "<mml:mrow><mml:mi>sin</mml:mi></mml:mrow><mml:mrow><mml:mi>x</mml:mi></mml:mrow></mml:mrow></mml:math>",
     "<mml:math " + mml + "><mml:mrow><mml:mrow><mml:mi>sin</mml:mi></mml:mrow>"
     "<mml:mrow><mml:mi>x</mml:mi></mml:mrow></mml:mrow></mml:math>"},
    {"a row before the operator that names no function stays",
     "<math><mrow><mi>f</mi></mrow><mo>&#x2061;</mo><mi>f</mi><mi>x</mi></math>",
     "<math><mrow><mi>f</mi></mrow><mo>\u2061</mo><mi>f</mi><mi>x</mi></math>"},
    {"a square root of two children",
     "<mml:math " + mml + "><mml:msqrt><mml:mi>a</mml:mi><mml:mi>b</mml:mi></mml:msqrt></mml:math>",
     "<mml:math " + mml + "><mml:msqrt><mml:mrow><mml:mi>a</mml:mi><mml:mi>b</mml:mi></mml:mrow></mml:msqrt></mml:math>"},
    {"a superscript whose base came out as two elements",
     "<mml:math " + mml + "><mml:msup><mml:mi>a</mml:mi><mml:mi>b</mml:mi><mml:mn>2</mml:mn></mml:msup></mml:math>",
     "<mml:math " + mml + "><mml:msup><mml:mi>a</mml:mi><mml:mrow><mml:mi>b</mml:mi><mml:mn>2</mml:mn></mml:mrow>"
     "</mml:msup></mml:math>"},
    {"a subscript-superscript of five children",
     "<math><msubsup><mi>a</mi><mi>b</mi><mi>c</mi><mi>d</mi><mi>e</mi></msubsup></math>",
     "<math><msubsup><mi>a</mi><mrow><mi>b</mi><mi>c</mi><mi>d</mi></mrow><mi>e</mi></msubsup></math>"},
    {"an over element of three children ending in an accent",
     "<mml:math " + mml + "><mml:mover><mml:mi>a</mml:mi><mml:mi>b</mml:mi><mml:mo>&#x302;</mml:mo></mml:mover></mml:math>",
     "<mml:math " + mml + "><mml:mover><mml:mrow><mml:mi>a</mml:mi><mml:mi>b</mml:mi></mml:mrow><mml:mo>\u0302</mml:mo>"
     "</mml:mover></mml:math>"},
    {"an under element of three children ending in no accent",
     "<math><munder><mi>a</mi><mi>b</mi><mi>c</mi></munder></math>",
     "<math><munder><mi>a</mi><mrow><mi>b</mi><mi>c</mi></mrow></munder></math>"},
    {"an under-over element of four children",
     "<math><munderover><mo>&#x2211;</mo><mi>i</mi><mi>j</mi><mi>n</mi></munderover></math>",
     "<math><munderover><mo>\u2211</mo><mrow><mi>i</mi><mi>j</mi></mrow><mi>n</mi></munderover></math>"},
    {"an identifier behind two spaces and an ampersand",
     "<mml:math " + mml + "><mml:mi>  &amp;x</mml:mi><mml:mi> &amp;y</mml:mi></mml:math>",
     "<mml:math " + mml + "><mml:mi>x</mml:mi><mml:mi> &amp;y</mml:mi></mml:math>"},
};

// Surplus children are gathered into one mrow until the element has the number it takes: one for
// msqrt, two for msup, three for msubsup. Five children a b c d e of msubsup become a, a row of b
// c d, and e. The first child stays the base, except that an accent at the end of mover stays
// alone and the row forms before it.
TEST(MathMLTidy, RepairsEachShapeOfTheStylesheetsOutput) {
  for (const tidy_case& c : tidy_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tidied(c.in), c.out);
  }
  // A tag cut off before its end makes Load itself fail, here with code 10.
  EXPECT_EQ(tidied("<mml:math"), "!10");
}

// Word's own equations as the public corpus gives them: every one comes through the stylesheet,
// the tidy-up and the MathML import as an equation file.
TEST(OfficeMathConversion, ConvertsTheOfficeMathOfThePublicCorpus) {
  const std::filesystem::path folder = word_corpora() / "omml" / "texmath-reader";
  // The corpora are optional on a machine, so their absence skips the test instead of failing it.
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no corpora at " << folder;
  temporary_folder out;
  CWordImportStatus status(1);
  std::vector<std::string> outputs;
  CDocxEquationReader reader("", out.path().string(), "", "p", 0, 0, 1, 0, "", status, &outputs);
  int cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".test") continue;
    const std::string text = read_text(entry.path());
    // Without its closing bracket the search text also finds m:oMathPara, so this is only a lower
    // bound. The loop looks for the exact element, and the last closing tag is the upper bound.
    const std::size_t from = text.find("<m:oMath");
    const std::size_t to = text.rfind("</m:oMath>");
    if (from == std::string::npos || to == std::string::npos) continue;
    // Each case's m:oMath elements, taken one by one as the document walk hands them over.
    std::size_t at = from;
    while (at < to) {
      const std::size_t start = text.find("<m:oMath>", at);
      if (start == std::string::npos || start > to) break;
      // The 10 is the length of the closing tag. The search cannot fail: start lies before the
      // last closing tag, so at least that one follows it.
      const std::size_t end = text.find("</m:oMath>", start) + 10;
      ++cases;
      const std::size_t before = outputs.size();
      // A false return ends the test at once, whereas an equation that merely yields no file is
      // reported with its file name and the loop goes on.
      ASSERT_TRUE(reader.ConvertOfficeMath(text.substr(start, end - start)));
      EXPECT_EQ(outputs.size(), before + 1) << entry.path().filename() << ": " << status.GetLogText();
      at = end;
    }
  }
  // Keeps the test from passing on nothing when the folder is there but its files are empty or
  // marked up differently.
  EXPECT_GT(cases, 50);
  EXPECT_EQ(status.code, 0);
}

// A run far longer than Word writes (the stylesheet splits runs by recursion) and a deep nesting
// of fractions both convert.
TEST(OfficeMathConversion, ConvertsLongRunsAndDeepNestings) {
  std::string deep = "<m:r><m:t>1</m:t></m:r>";
  // Each pass puts the previous fraction into the numerator of a new one, so the 1 ends up below
  // 100 nested fractions.
  for (int i = 0; i < 100; ++i) deep = "<m:f><m:num>" + deep + "</m:num><m:den><m:r><m:t>2</m:t></m:r></m:den></m:f>";
  const std::string cases[] = {
      "<m:oMath><m:r><m:t>" + std::string(20000, 'x') + "</m:t></m:r></m:oMath>",
      "<m:oMath>" + deep + "</m:oMath>",
  };
  temporary_folder out;
  CWordImportStatus status(1);
  std::vector<std::string> outputs;
  CDocxEquationReader reader("", out.path().string(), "", "p", 0, 0, 1, 0, "", status, &outputs);
  for (const std::string& omml : cases) ASSERT_TRUE(reader.ConvertOfficeMath(omml));
  // One equation file per input; the log is printed on failure because ConvertOfficeMath can
  // return true without adding an output.
  EXPECT_EQ(outputs.size(), 2u) << status.GetLogText();
}

}  // namespace
