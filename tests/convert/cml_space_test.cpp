// The space node's writers, and what they write for a kind the space table lacks.

#include <string>

#include <gtest/gtest.h>

#include "cml_test_nodes.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_space.h"
#include "convert/tree/cml_warning.h"
#include "convert/cml_test_context.h"

namespace {

// The report lives in the thread's shared context and outlasts a test, so it is cleared on entry
// and again on exit. An instance must stand before the first writer runs, or a check could read
// what an earlier case left.
struct CleanServices {
  CleanServices() {
    test_context().error.Clear();
    test_context().warnings.Clear();
  }
  ~CleanServices() {
    test_context().error.Clear();
    test_context().warnings.Clear();
  }
  static std::string Warnings() { return test_context().warnings.GetWarningText(); }
};

LatexExportParams latex(short variant) {
  LatexExportParams params = linked(LatexExportParams());
  params.variant = variant;
  return params;
}

// Equal widths need not give equal texts: kinds 13 and 4 are both 0.5em wide, yet plain LaTeX gets
// \quad for the one and \hspace{0.5em} for the other. An empty text is a valid result too, as for
// kind 18 in the wiki variant.
TEST(CMlSpace, WritesItsKindInEveryTarget) {
  const struct {
    int kind;
    const char* mathml;
    const char* latex;
    const char* ams;
    const char* texvc;
    const char* asciimath;
  } cases[] = {
      {13, "<math><mspace width=\"0.5em\"/></math>", "\\quad", "\\quad", "\\quad", "\\ "},
      {4, "<math><mspace width=\"0.5em\"/></math>", "\\hspace{0.5em}", "\\hspace{0.5em}", "\\,\\,\\,", "\\ "},
      {18, "<math><mspace width=\"0.25mm\"/></math>", "\\hspace{0.25mm}", "\\hspace{0.25mm}", "", ""},
      {0, "<math><mspace width=\"0\"/></math>", " ", " ", "", ""},
      {27, "<math><mspace width=\" \"/></math>", " ", " ", " ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CleanServices services;
    CMlSpace node(c.kind);
    EXPECT_EQ(node.kind, cml_kind_space);
    MathMLOutput out;
    EXPECT_TRUE(node.GenerateMathML(out.doc, out.root, false, true, &out.params));
    EXPECT_EQ(out.Text(), c.mathml);
    const auto plain = latex(latex_variant_latex);
    const auto ams = latex(latex_variant_ams);
    const auto wiki = latex(latex_variant_wiki);
    EXPECT_EQ(node.GenerateLatex(&plain), c.latex);
    EXPECT_EQ(node.GenerateLatex(&ams), c.ams);
    EXPECT_EQ(node.GenerateLatex(&wiki), c.texvc);
    AsciiMathExportParams ascii = linked(AsciiMathExportParams());
    EXPECT_EQ(node.GenerateAsciiMath(&ascii), c.asciimath);
    EXPECT_EQ(node.GenerateWolframAlpha(&ascii), " ");
    SpeechExportParams speech = linked(SpeechExportParams());
    EXPECT_EQ(node.GenerateMathSpeech(&speech), "");
    ImportParams own = linked(ImportParams());
    EXPECT_EQ(node.GenerateQjf(&own), "\\SP(" + std::to_string(c.kind) + ")");
    // Read last, so that it covers the writers above: a kind in the table must pass through them
    // without a warning.
    EXPECT_EQ(services.Warnings(), "");
  }
}

// A space has no content markup of its own, so the content form is an empty apply, and the
// presentation mspace goes into the annotation beside it.
TEST(CMlSpace, ContentMarkupWrapsTheSpace) {
  CleanServices services;
  CMlSpace node(6);
  MathMLOutput out;
  EXPECT_TRUE(node.GenerateMathML(out.doc, out.root, true, false, &out.params));
  EXPECT_EQ(out.Text(),
            "<math><semantics><apply/><annotation-xml encoding=\"MathML-Presentation\">"
            "<mspace width=\"1em\"/></annotation-xml></semantics></math>");
}

// The own format knows more space kinds than the table: such a space is written as the nearest kind the
// table has, with a warning, and never fails the equation; its own text keeps the kind.
TEST(CMlSpace, KindBeyondTheTableIsWrittenAsTheNearestWithAWarning) {
  CleanServices services;
  CMlSpace node(32);
  MathMLOutput out;
  EXPECT_TRUE(node.GenerateMathML(out.doc, out.root, false, true, &out.params));
  EXPECT_EQ(out.Text(), "<math><mspace width=\"0.25em\"/></math>");
  EXPECT_EQ(test_context().error.GetCode(), 0);
  // Read before the LaTeX and own-format calls below, so this one line stems from building the
  // node and writing its MathML.
  EXPECT_EQ(services.Warnings(), "The Space was written as the nearest known space : 32\n");

  const auto plain = latex(latex_variant_latex);
  EXPECT_EQ(node.GenerateLatex(&plain), "\\hspace{0.25em}");
  ImportParams own = linked(ImportParams());
  EXPECT_EQ(node.GenerateQjf(&own), "\\SP(32)");

  // A kind below the range goes to the low end: -3 gives the width 0 and the empty AsciiMath text
  // that kind 0 has in the first test.
  CMlSpace below(-3);
  AsciiMathExportParams ascii = linked(AsciiMathExportParams());
  EXPECT_EQ(below.GenerateAsciiMath(&ascii), "");
  EXPECT_EQ(below.mathmlWidth, "0");
}

}  // namespace
