#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/every_export_target.h"
#include "convert/export/cml_qjf.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_warning.h"
#include "platform/cp1252.h"
#include "qjf_test_text.h"
#include "convert/cml_test_context.h"

namespace {

std::string mathml_of(const std::string& content, MathMLExportParams params, const std::string& comment = {},
                      const std::string& annotation = {}, const std::string& tex = {}) {
  std::string out;
  EXPECT_TRUE(ConvertQjfToMathML(qjf_row(content), out, &params, comment, annotation, tex));
  return out;
}

MathMLExportParams bare(short format) {
  MathMLExportParams params = linked(MathMLExportParams());
  params.format = format;
  params.htmlHeader = 0;
  params.indentOutput = 0;
  return params;
}

TEST(MathMLDocument, BareMathElementByFormat) {
  EXPECT_EQ(mathml_of("\\C(x)", bare(0)), "<math><semantics><mstyle><mi>x</mi></mstyle></semantics></math>");
  const std::string prefixed = mathml_of("\\C(x)", bare(1));
  EXPECT_TRUE(prefixed.starts_with("<m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\"><m:semantics>"))
      << prefixed;
  EXPECT_TRUE(prefixed.ends_with("</m:semantics></m:math>")) << prefixed;
  EXPECT_EQ(mathml_of("\\C(x)", bare(2), "made here"),
            "<!-- made here -->\n<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><semantics><mstyle><mi>x</mi>"
            "</mstyle></semantics></math>");
}

// References in the equation come out as references; the annotations keep their text exactly.
TEST(MathMLDocument, OnlyTheEquationsAmpersandsAreUnescaped) {
  const std::string out = mathml_of("\\S(187)", bare(0), {}, "QJF.&#x41;&amp;.qjf", "a&b");
  EXPECT_NE(out.find("<mo>&#x3d;</mo>"), std::string::npos) << out;
  EXPECT_NE(out.find("<annotation encoding=\"Velmorant\">QJF.&amp;#x41;&amp;amp;.qjf</annotation>"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("<annotation encoding=\"TeX\">a&amp;b</annotation>"), std::string::npos) << out;
}

// The page renders with the browser's own MathML and loads no script unless one beside it is named.
TEST(MathMLDocument, PageLoadsNoRemoteScript) {
  MathMLExportParams params = linked(bare(2));
  params.htmlHeader = 1;
  const std::string page = mathml_of("\\C(x)", params, "made here");
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1 plus MathML 2.0//EN\"  "
                               "\"http://www.w3.org/Math/DTD/mathml2/xhtml-math11-f.dtd\">\n"
                               "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\">\n<head>\n"))
      << page;
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("<body>\n\n<!-- made here -->\n<math xmlns=\"http://www.w3.org/1998/Math/MathML\">"),
            std::string::npos);
  EXPECT_TRUE(page.ends_with("</math>\n\n</body>\n</html>\n"));

  params.format = 0;  // the page still gives the math element its namespace
  EXPECT_NE(mathml_of("\\C(x)", params).find("<math xmlns=\"http://www.w3.org/1998/Math/MathML\">"),
            std::string::npos);
  params.format = 1;
  EXPECT_NE(mathml_of("\\C(x)", params).find("xmlns:m=\"http://www.w3.org/1998/Math/MathML\" xml:lang"),
            std::string::npos);

  CMlQjf reader(&params, "", "", "");
  reader.pageScript = "local/render.js";
  std::string out;
  ASSERT_TRUE(reader.ReadQjf(qjf_row("\\C(x)")));
  ASSERT_TRUE(reader.OutputMathML(out));
  EXPECT_NE(out.find("<script type=\"text/javascript\" src=\"local/render.js\"></script>"), std::string::npos);
}

// A text's words joined by single blanks.
std::string words_of(const std::string& text) {
  std::istringstream in(text);
  std::string joined;
  for (std::string word; in >> word;) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// A sign standing alone in a row is written as what it is: an operator or integral sign as its
// character, as many times as the screen draws it, a stretchy delimiter as an operator that stretches
// (MathML) or as the delimiter (the text targets). A sign without a character, the other stretchy
// symbols (arrows, frames) and a line-space entry are left out with a warning. Each row gives the
// MathML row and what LaTeX (after the x; "" for a warning), AsciiMath and speech (words joined by
// dashes) write.
TEST(MathMLDocument, SignsAloneInARow) {
  struct sign_case {
    const char* content;
    const char* row;
    const char* latex;
    const char* asciimath;
    const char* speech;
  };
  const sign_case cases[] = {
      {"\\C(x)\\L(450,1)", "<mi>x</mi><mo>&#x2211;</mo>", "\\sum", "x sum", "x sum"},
      {"\\C(x)\\L(450,2)", "<mi>x</mi><mo>&#x2211;</mo><mo>&#x2211;</mo>", "\\sum\\sum", "x sum sum", "x sum sum"},
      {"\\C(x)\\I(0,1)", "<mi>x</mi><mo>&#x222b;</mo>", "\\int", "x int", "x integral"},
      {"\\C(x)\\I(3,2)", "<mi>x</mi><mo>&#x2233;</mo>", "", "x \xE2\x88\xB3", "x \xE2\x88\xB3"},
      {"\\C(x)\\I(0,4)", "<mi>x</mi>", "", "x", "x"},
      {"\\C(x)\\V(1,2)", "<mi>x</mi><mo>&#x222C;</mo>", "", "x \xE2\x88\xAC", "x double-integral"},
      {"\\C(x)\\V(3)\\C(y)\\V(4)",
       "<mi>x</mi><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">(</mo><mi>y</mi>"
       "<mo fence=\"true\" form=\"postfix\" stretchy=\"true\">)</mo>",
       "(y)", "x ( y )", "x left-parenthesis y right-parenthesis"},
      {"\\C(x)\\V(11)\\V(14)",
       "<mi>x</mi><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">&#x230a;</mo>"
       "<mo fence=\"true\" form=\"postfix\" stretchy=\"true\">&#x2309;</mo>",
       "\\lfloor \\rceil", "x |__ ~|", "x left-bracket right-bracket"},
      {"\\C(x)\\V(24)", "<mi>x</mi><mo fence=\"false\" form=\"infix\" stretchy=\"true\">&#x2016;</mo>", "\\|", "x |",
       "x double-vertical-line"},
      {"\\C(x)\\V(33)", "<mi>x</mi><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">&#x27e6;</mo>",
       "[\\kern-0.15em[", "x [", "x left-barred-bracket"},
      {"\\C(x)\\V(30)", "<mi>x</mi>", "", "x", "x"},
      {"\\C(x)\\V(38,3)", "<mi>x</mi>", "", "x", "x"},
      {"\\C(x)\\LS(1,2,3)", "<mi>x</mi>", "", "x", "x"},
  };
  MathMLExportParams params = bare(0);
  params.warningComment = 0;
  LatexExportParams latex = linked(LatexExportParams());
  latex.warningComment = 0;
  const AsciiMathExportParams asciimath = linked(AsciiMathExportParams());
  const SpeechExportParams speech = linked(SpeechExportParams());
  for (const sign_case& c : cases) {
    SCOPED_TRACE(c.content);
    const std::string document = qjf_row(c.content);
    std::string out;
    const CMlConversionResult result = ConvertQjfToMathML(document, out, &params, {}, {}, {});
    ASSERT_TRUE(result);
    EXPECT_NE(out.find(std::string("<mstyle>") + c.row + "</mstyle>"), std::string::npos) << out;
    EXPECT_EQ(result.warnings.GetRecords().empty(), std::string_view(c.row) != "<mi>x</mi>");
    const CMlConversionResult tex = ConvertQjfToLatex(document, out, &latex, {}, {}, {});
    ASSERT_TRUE(tex);
    const std::size_t x = out.find("x");
    ASSERT_NE(x, std::string::npos) << out;
    if (*c.latex == '\0') {
      EXPECT_FALSE(tex.warnings.GetRecords().empty()) << out;
    } else {
      EXPECT_NE(out.find(c.latex, x), std::string::npos) << out;
    }
    ASSERT_TRUE(ConvertQjfToAsciiMath(document, out, &asciimath));
    EXPECT_EQ(words_of(out), c.asciimath);
    ASSERT_TRUE(ConvertQjfToMathSpeech(document, out, &speech));
    EXPECT_EQ(words_of(out), c.speech);
  }
}

// The page sets scripts at the screen's sizes from the settings, a script of a script relative to the
// script that holds it; a script with a size of its own keeps it.
TEST(MathMLDocument, PageSizesScriptsAsTheScreenDoes) {
  struct size_case {
    const char* sizes;                   // script and script-of-script size records
    std::vector<std::string> fontSizes;  // by depth: script, script's script, deeper
  };
  const size_case cases[] = {
      {"\\sz(1,1,60)\\sz(2,1,35)", {"60.00%", "58.33%", "100.00%"}},
      {"\\sz(1,2,7)\\sz(2,2,5)", {"7.00pt", "5.00pt"}},
      {"\\sz(1,2,7)\\sz(2,1,35)", {"7.00pt"}},  // a percentage of full size has no ratio to 7 pt
      {"\\sz(1,1,50)\\sz(2,6,0.5)", {"50.00%", "0.50pc"}},
  };
  MathMLExportParams params = linked(bare(2));
  params.htmlHeader = 1;
  for (const size_case& c : cases) {
    SCOPED_TRACE(c.sizes);
    std::string page;
    ASSERT_TRUE(ConvertQjfToMathML(
        qjf_row("\\C(x)", std::string("\\st(2,Times New Roman, 2)\\sz(0,2,12)") + c.sizes), page, &params, {}, {}, {}));
    std::vector<std::string> fontSizes;
    static constexpr std::string_view rule = ":not([mathsize]) { font-size: ";
    for (std::size_t at = page.find(rule); at != std::string::npos; at = page.find(rule, at + 1)) {
      const std::size_t start = at + rule.size();
      fontSizes.push_back(page.substr(start, page.find(';', start) - start));
    }
    EXPECT_EQ(fontSizes, c.fontSizes);
    EXPECT_NE(page.find(":is(msub, msup, msubsup, mmultiscripts) > :not(:first-child):not([mathsize]) { font-size: " +
                        c.fontSizes[0] + "; }\n"),
              std::string::npos);
    EXPECT_LT(page.find(rule), page.find("</style>"));
  }
}

LatexExportParams latex_params(short variant, std::uint32_t packages = 0, short documentClass = 0,
                               short displayMath = 0) {
  LatexExportParams params = linked(LatexExportParams());
  params.variant = variant;
  params.packages = packages;
  params.documentClass = documentClass;
  params.displayMath = displayMath;
  return params;
}

std::string latex_of(const std::string& content, const LatexExportParams& params, const std::string& translator = {},
                     const std::string& annotation = {}, CMlWarning* warnings = nullptr) {
  std::string out;
  const CMlConversionResult result = ConvertQjfToLatex(qjf_row(content), out, &params, translator, annotation, {});
  EXPECT_TRUE(result);
  if (warnings != nullptr) *warnings = result.warnings;
  return out;
}

TEST(LatexDocument, FramesByVariant) {
  struct frame_case {
    LatexExportParams params = linked(LatexExportParams());
    const char* expected;
  };
  const frame_case cases[] = {
      {latex_params(latex_variant_latex), "$\n%Translator T\nx\n%Velmorant Q\n$\n"},
      {latex_params(latex_variant_latex, 0, 0, 1), "\\[\n%Translator T\nx\n%Velmorant Q\n\\]\n"},
      {latex_params(latex_variant_wiki, 0, 1, 1), "<math>\nx\n</math>\n"},
      {latex_params(latex_variant_body, 0, 1, 1), "x\n"},
      {latex_params(latex_variant_ams, 0, 1),
       "\\documentclass[12pt]{article}\n\\usepackage{amsmath}\n\\usepackage{amssymb}\n\\begin{document}\n"
       "$\n%Translator T\nx\n%Velmorant Q\n$\n\\end{document}\n"},
      {latex_params(latex_variant_latex, 0x804, 1),
       "\\documentclass[12pt]{article}\n\\usepackage{latexsym}\n\\usepackage[T1]{fontenc}\n\\begin{document}\n"
       "$\n%Translator T\nx\n%Velmorant Q\n$\n\\end{document}\n"},
  };
  for (const frame_case& c : cases) EXPECT_EQ(latex_of("\\C(x)", c.params, "T", "Q"), c.expected);

  LatexExportParams crlf = linked(latex_params(latex_variant_latex));
  crlf.newline = {'\r', '\n'};
  EXPECT_EQ(latex_of("\\C(x)", crlf), "$\r\nx\r\n$\r\n");
}

TEST(LatexDocument, MathdesignGivesWayToAmsAndMnSymbol) {
  for (const std::uint32_t packages : {0x101u, 0x180u}) {
    CMlWarning warnings;
    const std::string out = latex_of("\\C(x)", latex_params(latex_variant_latex, packages, 1), {}, {}, &warnings);
    EXPECT_EQ(out.find("mathdesign"), std::string::npos);
    EXPECT_EQ(warnings.GetRecords().size(), 1u);
  }
  CMlWarning warnings;
  EXPECT_NE(latex_of("\\C(x)", latex_params(latex_variant_latex, 0x100, 1), {}, {}, &warnings)
                .find("\\usepackage[utopia]{mathdesign}"),
            std::string::npos);
  EXPECT_TRUE(warnings.GetRecords().empty());
}

TEST(LatexDocument, ClassOptionFollowsTheBaseSize) {
  for (const auto& [size, option] : {std::pair{"10.5", "11pt"}, std::pair{"9", "10pt"}, std::pair{"14", "12pt"}}) {
    const std::string settings = std::string("\\sz(0,2,") + size + ")\\sz(1,1,60)\\sz(2,1,35)";
    LatexExportParams params = linked(latex_params(latex_variant_latex, 0, 1));
    std::string out;
    ASSERT_TRUE(ConvertQjfToLatex(qjf_row("\\C(x)", settings), out, &params, {}, {}, {}));
    EXPECT_TRUE(out.starts_with(std::string("\\documentclass[") + option + "]{article}")) << out;
  }
}

// A warning comment at the end of the body already ends its line: no empty line inside the math.
TEST(LatexDocument, NoEmptyLineAfterAWarningComment) {
  const std::string out = latex_of("\\T(40){\\B{}\\B{}\\V(1)}", latex_params(latex_variant_latex));
  EXPECT_EQ(out.find("\n\n"), std::string::npos) << out;
}

TEST(LatexDocument, RefusedTextWritesNothing) {
  std::string out = "kept";
  const LatexExportParams params = linked(LatexExportParams());
  const CMlConversionResult result =
      ConvertQjfToLatex("\\INFORMATION{\\CREATOR(a Win v8.42)}\\SETTING{\\sz(0,2,1)}", out, &params, {}, {}, {});
  EXPECT_FALSE(result);
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(result.error.GetCode(), 3);
  EXPECT_EQ(result.error.GetMethodName(), "CMlQjfLtx::ReadQjf");
}

TEST(TextTargets, AsciiMathDelimitersAndBlanks) {
  // The tree writes " x "; the blanks the delimiters add next to it are reduced to one.
  const std::pair<short, const char*> cases[] = {
      {1, "` x `"}, {2, "amath x endamath"}, {3, "amath x "}, {0, " x "}, {4, " x "}, {-1, " x "}};
  for (const auto& [delimiter, expected] : cases) {
    const AsciiMathExportParams params{1, delimiter};
    std::string out;
    ASSERT_TRUE(ConvertQjfToAsciiMath(qjf_row("\\C(x)"), out, &params));
    EXPECT_EQ(out, expected) << delimiter;
    ASSERT_TRUE(ConvertQjfToWolframAlpha(qjf_row("\\C(x)"), out, &params));
    EXPECT_EQ(out, " x ") << delimiter;
  }
  const AsciiMathExportParams pair{1, 2};
  std::string out;
  ASSERT_TRUE(ConvertQjfToAsciiMath(qjf_row("\\T(56){\\B{}\\V(99)}"), out, &pair));
  EXPECT_EQ(out.find("  "), std::string::npos) << out;
}

// The document writes every text character from 128 up through "\u", and a dash of the model by its own code
// (208, 209, 301, 464, 465, also the values of Ð, Ñ, U+012D, U+01D0, U+01D1): each converts in every target
// as the code-page character it holds or draws does when held in "\C". MathML names a dash's character.
TEST(TextTargets, SavedCharactersConvertAsTheCharactersTheyDraw) {
  struct saved_case {
    std::string saved;
    std::string drawn;
  };
  std::vector<saved_case> cases = {
      {"\\u(301)", "\x96"},
      {"\\u(464)", "\x96"},
      {"\\u(465)", "\x97"},
  };
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const int value = platform::cp1252_to_unicode(byte);
    if (value == 0) continue;
    cases.push_back({"\\u(" + std::to_string(value) + ")", std::string(1, static_cast<char>(byte))});
  }
  for (const export_target& target : every_export_target()) {
    for (const saved_case& c : cases) {
      std::string saved;
      std::string drawn;
      const CMlConversionResult from_saved = target.convert(qjf_row("\\C(a)" + c.saved + "\\C(b)"), saved);
      const CMlConversionResult from_drawn = target.convert(qjf_row("\\C(a" + c.drawn + "b)"), drawn);
      ASSERT_TRUE(from_saved && from_drawn) << target.name << " " << c.saved;
      EXPECT_EQ(saved, drawn) << target.name << " " << c.saved;
      EXPECT_EQ(from_saved.warnings.GetWarningText(), from_drawn.warnings.GetWarningText()) << target.name << " " << c.saved;
    }
  }
  const std::pair<const char*, const char*> dashes[] = {
      {"\\u(301)", "\xE2\x80\x93"}, {"\\u(464)", "\xE2\x80\x93"}, {"\\u(465)", "\xE2\x80\x94"},
      {"\\u(208)", "\xE2\x80\x93"}, {"\\u(209)", "\xE2\x80\x94"}, {"\\C(\xD1)", "\xE2\x80\x94"}};
  for (const auto& [saved, dash] : dashes) {
    const std::string mathml = mathml_of(saved, bare(0));
    EXPECT_NE(mathml.find(dash), std::string::npos) << saved << ": " << mathml;
  }
}

TEST(TextTargets, WolframQueryAddress) {
  const AsciiMathExportParams params = linked(AsciiMathExportParams());
  std::string address = "old";
  // The tree writes "( x +1)".
  ASSERT_TRUE(BuildWolframAlphaQueryUrl(qjf_row("\\T(0){\\B{\\C(x)\\C(+)\\C(1)}\\V(3)\\V(4)}"), address, &params));
  EXPECT_TRUE(address.ends_with("/input/?i=%28x+%2B1%29")) << address;
  EXPECT_TRUE(address.starts_with(wolfram_alpha_host));

  // The query is UTF-8, each byte percent-encoded: a code-page letter and a character beyond the
  // code page.
  ASSERT_TRUE(BuildWolframAlphaQueryUrl(qjf_row("\\C(\xE9)\\u(12354)"), address, &params));
  EXPECT_TRUE(address.ends_with("/input/?i=%C3%A9%E3%81%82")) << address;

  // Nothing to ask: false, and the old address stays.
  address = "old";
  EXPECT_FALSE(BuildWolframAlphaQueryUrl(qjf_row("\\SP(1)"), address, &params));
  EXPECT_EQ(address, "old");
}

TEST(EntryPoints, PasteTestAndAsciiMathCheck) {
  const std::pair<const char*, bool> cases[] = {
      {"\\alpha", true},  {"x \\ y", false}, {"\\2", false}, {"amath \\alpha", false},
      {"`x^2`", false},   {"plain", false},
  };
  for (const auto& [text, latex] : cases) EXPECT_EQ(IsLatexText(text), latex) << text;

  // A text refused before reading fails with no error of its own, and never with another conversion's.
  std::string out;
  const ImportParams params = linked(ImportParams());
  for (const char* refused : {"caf\xE9", ""}) {
    const CMlConversionResult result = ConvertAsciiMathToQjf(refused, out, &params);
    EXPECT_FALSE(result) << refused;
    EXPECT_EQ(result.error.GetCode(), 0) << refused;
    EXPECT_EQ(result.error.GetMethodName(), "") << refused;
  }
  EXPECT_TRUE(ConvertAsciiMathToQjf("x\t+\r\ny", out, &params));
}

TEST(EntryPoints, ImportsAnswerWithTheirReadersError) {
  const ImportParams params = linked(ImportParams());
  std::string out = "kept";
  const CMlConversionResult mathtype = ConvertMathTypeToQjf(nullptr, 0, out, &params);
  EXPECT_FALSE(mathtype);
  EXPECT_EQ(mathtype.error.GetCode(), 13);
  std::uint16_t count = 7;
  const CMlConversionResult counted = CountMathMLEquations(" \r\n\xEF\xBB\xBF<math", &params, count);
  EXPECT_FALSE(counted);
  EXPECT_EQ(counted.error.GetCode(), 2);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(out, "kept");
}

TEST(EntryPoints, SpeechTextComesUnchanged) {
  const SpeechExportParams params = linked(SpeechExportParams());
  std::string out;
  ASSERT_TRUE(ConvertQjfToMathSpeech(qjf_row("\\C(x)"), out, &params));
  EXPECT_EQ(out, "x");
}

}  // namespace
