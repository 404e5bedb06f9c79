/*
 * Converts small equation documents to AsciiMath, Wolfram, speech and LaTeX text and searches the
 * results for expected pieces. All tests go through write(), which picks the converter for a
 * target and returns its text together with its warnings. One test runs a table of constructs and
 * also compares whether a warning was given, one feeds AsciiMath with empty boxes back to its
 * reader, one looks at nested tables in speech, and the last runs the fixture files from disk
 * through four of the targets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/entry/cml_convert.h"
#include "convert/outside_checks.h"
#include "convert/tree/cml_params.h"
#include "qjf_test_text.h"

// Every construct reaches the text targets: its content always, its target's
// own notation where there is one, and a warning where the target has none.
namespace {

// latex_body and mediawiki share one converter and differ only in the variant passed to it. A new
// target needs a case in both write() and target_name().
enum class text_target { asciimath, wolfram, speech, latex_body, mediawiki };

struct written {
  std::string text;
  std::string warnings;
};

// Runs one conversion with default option values. Each case has its own braces because the
// parameter types differ, and the parameters must live until the converter, which gets their
// address, returns.
written write(text_target target, const std::string& qjf) {
  const ImpExpOptionValues values;
  written out;
  CMlConversionResult result;
  switch (target) {
    case text_target::asciimath: {
      const AsciiMathExportParams params = MakeAsciiMathExportParams(values);
      result = ConvertQjfToAsciiMath(qjf, out.text, &params);
      break;
    }
    case text_target::wolfram: {
      const AsciiMathExportParams params = MakeAsciiMathExportParams(values);
      result = ConvertQjfToWolframAlpha(qjf, out.text, &params);
      break;
    }
    case text_target::speech: {
      const SpeechExportParams params = MakeSpeechExportParams(values);
      result = ConvertQjfToMathSpeech(qjf, out.text, &params);
      break;
    }
    case text_target::latex_body:
    case text_target::mediawiki: {
      const short variant = target == text_target::mediawiki ? latex_variant_wiki : latex_variant_body;
      const LatexExportParams params = MakeLatexExportParams(values, variant);
      result = ConvertQjfToLatex(qjf, out.text, &params, "", "", "");
      break;
    }
  }
  // A fatal ASSERT cannot be used in a function that returns a value. After a failure the caller
  // therefore goes on with whatever text was written, and its own checks may fail as well.
  EXPECT_TRUE(result.ok) << result.error.GetErrorText();
  out.warnings = result.warnings.GetWarningText();
  return out;
}

// Lets the expected pieces ignore spacing and line breaks, which also joins the words of speech,
// as in "crossout271". A piece compared with this text must itself hold no blanks, or it can never
// be found. Tabs are kept.
std::string without_blanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
  return text;
}

const char* target_name(text_target target) {
  switch (target) {
    case text_target::asciimath: return "asciimath";
    case text_target::wolfram: return "wolfram";
    case text_target::speech: return "speech";
    case text_target::latex_body: return "latex";
    case text_target::mediawiki: return "mediawiki";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler that
  // checks enum switches can report a missing target.
  return "";
}

// What one target must give for a construct. Each piece is searched for on its own, so neither the
// order of the pieces nor the text around them is checked. The flag works both ways: with false,
// any warning fails the case. The frame box in AsciiMath, for example, needs "(271)" and some
// warning, whatever its wording.
struct target_case {
  text_target target;
  std::vector<std::string> present;  // compared without blanks
  bool warns;                        // the target has no notation for some of it
};

// One construct and the targets checked for it. The content is only the inside of a row, since
// qjf_row adds the \B{} and the document around it. A target that is not listed is not tested for
// that construct.
struct construct_case {
  const char* name;
  const char* content;
  std::vector<target_case> targets;
};

// The numbers 271 and 828 stand for a construct's boxes: no word of any target
// holds them.
const construct_case construct_cases[] = {
    {"over brace with a label",
     "\\T(3){\\B{\\C(271)}\\B{\\C(828)}\\V(15)}",
     {{text_target::asciimath, {"stackrel(828)(obrace(271))"}, false},
      {text_target::wolfram, {"OverScript[OverScript[271,\\[OverBrace]],828]"}, false},
      {text_target::speech, {"overscriptoverscript271overover-curly-bracket", "over828"}, false}}},
    {"under parenthesis with a label",
     "\\T(4){\\B{\\C(271)}\\B{\\C(828)}\\V(20)}",
     {{text_target::asciimath, {"underset(828)((271))"}, true},
      {text_target::wolfram, {"UnderScript[UnderScript[271,\\[UnderParenthesis]],828]"}, false},
      {text_target::latex_body, {"\\mathop{271}\\limits_{828}"}, true}}},
    {"wide tilde",
     "\\T(53){\\B{\\C(271)}\\VS(463)}",
     {{text_target::asciimath, {"tilde(271)"}, false},
      {text_target::wolfram, {"OverScript[271,\\[Tilde]]"}, false},
      {text_target::speech, {"overscript271overtilda"}, false},
      {text_target::latex_body, {"\\widetilde{271}"}, false}}},
    {"frame box",
     "\\T(57){\\B{\\C(271)}\\V(38,0)}",
     {{text_target::asciimath, {"(271)"}, true},
      {text_target::wolfram, {"271"}, true},
      {text_target::speech, {"271"}, true}}},
    {"slashed content",
     "\\T(56){\\B{\\C(271)}\\V(21)}",
     {{text_target::asciimath, {"cancel(271)"}, false},
      {text_target::wolfram, {"271"}, true},
      {text_target::speech, {"crossout271"}, false},
      {text_target::latex_body, {"{\\mbox{\\ooalign{${271}$\\cr\\hidewidth$/$\\hidewidth\\cr}}}"}, false},
      {text_target::mediawiki, {"\\diagup\\!\\!\\!\\!{271}"}, false}}},
    {"crossed content",
     "\\T(56){\\B{\\C(271)}\\V(37)}",
     {{text_target::latex_body,
       {"\\ooalign{${271}$\\cr\\hidewidth$/"
        "$\\hidewidth\\cr\\hidewidth$\\backslash$\\hidewidth\\cr}"},
       false}}},
    {"arrow with two labels",
     "\\T(40){\\B{\\C(271)}\\B{\\C(828)}\\V(30)}",
     {{text_target::asciimath, {"underset(271)(stackrel(828)(rarr))"}, false},
      {text_target::wolfram, {"UnderOverScript[\\[LongRightArrow],271,828]"}, false},
      {text_target::speech, {"underoverscriptright-arrowunder271over828"}, false},
      {text_target::latex_body, {"\\mathrel{\\mathop{\\longrightarrow}\\limits_{271}^{828}}"}, false}}},
    {"harpoons with two labels",
     "\\T(40){\\B{\\C(271)}\\B{\\C(828)}\\V(50)}",
     {{text_target::latex_body, {"\\mathop{\\rightleftharpoons}\\limits_{271}^{828}"}, false},
      {text_target::asciimath, {"underset(271)(stackrel(828)(harr))"}, true},
      {text_target::wolfram, {"UnderOverScript[\\[Equilibrium],271,828]"}, false}}},
    {"limit under its operator",
     "\\T(28){\\B{\\C(lim)}\\B{\\C(271)}}",
     {{text_target::asciimath, {"lim_(271)"}, false}}},
    {"over script", "\\T(23){\\B{\\C(271)}\\B{\\C(828)}}", {{text_target::asciimath, {"stackrel(828)(271)"}, false}}},
    {"under script", "\\T(22){\\B{\\C(271)}\\B{\\C(828)}}", {{text_target::asciimath, {"underset(828)(271)"}, false}}},
    {"infinity and plus-minus", "\\S(227)\\S(379)", {{text_target::wolfram, {"\\[Infinity]\\[PlusMinus]"}, false}}},
    {"surface contour integral",
     "\\T(30){\\B{\\C(271)}\\I(1,2)}",
     {{text_target::asciimath, {"oint271"}, true},
      {text_target::wolfram, {"\\[DoubleContourIntegral]271"}, false},
      {text_target::speech, {"surface-integral271"}, false},
      {text_target::latex_body, {"\\int\\!\\!\\!\\!\\!\\!\\int", "{271}"}, true}}},
    {"under harpoon",
     "\\T(43){\\B{\\C(271)}\\V(52)}",
     {{text_target::asciimath, {"(271)"}, true},
      {text_target::wolfram, {"UnderScript[271,\\[DownLeftVector]]"}, false},
      {text_target::speech, {"underscript271underleft-harpoon-down"}, false},
      {text_target::latex_body, {"{\\mathop{{271}}\\limits_{\\leftharpoondown}}"}, false},
      {text_target::mediawiki, {"\\underset{\\leftharpoondown}{271}"}, false}}},
    {"over harpoon",
     "\\T(44){\\B{\\C(271)}\\V(53)}",
     {{text_target::latex_body, {"{\\mathop{{271}}\\limits^{\\rightharpoonup}}"}, false},
      {text_target::mediawiki, {"\\overset{\\rightharpoonup}{271}"}, false}}},
    {"double integral", "\\T(30){\\B{\\C(271)}\\I(0,2)}", {{text_target::asciimath, {"intint271"}, false}}},
    {"clockwise contour integral",
     "\\T(30){\\B{\\C(271)}\\I(2,1)}",
     {{text_target::latex_body, {"%TheEquationwasnotconverted:rightarrowintegral", "\\oint{271}"}, true}}},
    {"center arrow",
     "\\T(63){\\B{\\C(271)}\\V(31)}",
     {{text_target::asciimath, {"271"}, true}, {text_target::speech, {"271"}, true}}},
    {"division with its result",
     "\\T(14){\\B{\\C(271)}\\B{\\C(828)}\\V(32)}",
     {{text_target::asciimath, {"(271)(828)"}, true}, {text_target::wolfram, {"271828"}, true}}},
    {"reversed division with its result",
     "\\T(55){\\B{\\C(271)}\\B{\\C(828)}\\V(35)}",
     {{text_target::speech, {"vertical-division828with-result271"}, false}}},
    {"stacked boxes",
     "\\T(52){\\B{\\C(271)}\\B{\\C(828)}}",
     {{text_target::asciimath, {"stackrel(271)(828)"}, false}, {text_target::speech, {"overscript828over271"}, false}}},
    {"double bar between",
     "\\T(5){\\B{\\C(271)}\\B{\\C(828)}\\V(24)}",
     {{text_target::wolfram, {"271\\[DoubleVerticalbar]828"}, false},
      {text_target::speech, {"271double-vertical-line828"}, false}}},
    {"reversed prime before its base", "\\T(48){\\B{\\C(271)}\\A(0,16)}", {{text_target::asciimath, {"271"}, true}}},
    {"co-product",
     "\\T(36){\\B{\\C(271)}\\B{\\C(828)}\\L(145,1)}",
     {{text_target::asciimath, {"prod_(828)271"}, true}, {text_target::wolfram, {"\\[Coproduct]"}, false}}},
    {"under brace", "\\T(45){\\B{\\C(271)}\\V(16)}", {{text_target::asciimath, {"ubrace(271)"}, false}}},
    {"under bracket", "\\T(45){\\B{\\C(271)}\\V(18)}", {{text_target::asciimath, {"(271)"}, true}}},
};

TEST(TextTargetConstructs, EachConstructWritesItsContentAndItsNotationOrAWarning) {
  for (const construct_case& c : construct_cases) {
    for (const target_case& t : c.targets) {
      // Names the construct and target in every failure of this scope, including one raised inside
      // write(), as in "frame box in speech".
      SCOPED_TRACE(std::string(c.name) + " in " + target_name(t.target));
      const written out = write(t.target, qjf_row(c.content));
      const std::string text = without_blanks(out.text);
      for (const std::string& present : t.present) EXPECT_NE(text.find(present), std::string::npos) << out.text;
      // Compares presence only, and prints the warnings so that an unexpected one can be read in
      // the failure.
      EXPECT_EQ(!out.warnings.empty(), t.warns) << out.warnings;
    }
  }
}

// The forms the AsciiMath reader takes back: an empty box is an empty group,
// never a bare sign.
TEST(TextTargetConstructs, AsciiMathWritesAnEmptyBoxAsAnEmptyGroup) {
  // The order of the boxes is not always the order of writing. \T(6) puts its first box after the
  // slash, so 271 followed by an empty box gives "()/(271)", while \T(10) puts its first box
  // before the "//".
  const struct {
    const char* content;
    const char* written;
  } cases[] = {
      {"\\T(6){\\B{}\\B{}\\V(23)}", "()/()"},
      {"\\T(6){\\B{\\C(271)}\\B{}\\V(23)}", "()/(271)"},
      {"\\T(10){\\B{}\\B{\\C(828)}\\V(21)}", "()//828"},
      {"\\T(24){\\B{\\C(271)}\\B{}\\B{}}", "271_()^()"},
      {"\\T(11){\\B{}}", "sqrt()"},
      {"\\T(12){\\B{}\\B{}}", "root()()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const std::string text = without_blanks(write(text_target::asciimath, qjf_row(c.content)).text);
    EXPECT_NE(text.find(c.written), std::string::npos) << text;
    const ImportParams params;
    std::string back;
    // Only the success of the reading is checked; the document read back is not compared with the
    // content. The reader gets the text with its blanks already removed.
    EXPECT_TRUE(ConvertAsciiMathToQjf(text, back, &params)) << text;
  }
}

// A table in a cell says where it ends, so the cell after it is not read into
// it.
TEST(TextTargetConstructs, SpeechEndsATableInsideACell) {
  const std::string text = write(text_target::speech, qjf_row("\\T(47,1,2,0,1){\\R(1,0){\\B{\\T(47,"
                                                              "1,1,0,1){\\R(1,0){\\B{\\C(271)}}}}}"
                                                              "\\R(1,0){\\B{\\C(828)}}}"))
                               .text;
  // Without blanks, "column2828" is column 2 followed by its content 828. The end of the inner
  // table must stand between 271 and that column.
  EXPECT_NE(without_blanks(text).find("271end-tablecolumn2828"), std::string::npos) << text;
}

// The letters and digits of every character run of every conversion fixture
// reach every text target; speech may say a lone digit as a word ("squared",
// "cuberoot").
TEST(TextTargetConstructs, EveryFixturesCharacterRunsReachEveryTextTarget) {
  // The folder comes from a macro set at build time. If it does not exist, the directory iterator
  // throws and the test fails.
  const std::filesystem::path folder = std::filesystem::path(VELMORANT_TEST_DATA) / "convert" / "export";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".qjf") continue;
    const std::string fixture = outside_checks::file_text(entry.path());
    std::vector<std::string> runs;
    // Searches the raw file, so only runs written as "\C(" directly are collected; a run with
    // options, "\C[...](", is passed over.
    for (std::size_t at = fixture.find("\\C("); at != std::string::npos; at = fixture.find("\\C(", at + 1)) {
      std::string run;
      // Starts after the three characters of "\C(" and stops at the first character that is not a
      // letter or digit, so "\C(x+1)" would give "x". The cast is needed because isalnum is
      // undefined for negative char values, which bytes above 127 can be.
      for (std::size_t i = at + 3; i < fixture.size() && std::isalnum(static_cast<unsigned char>(fixture[i])); ++i) {
        run += fixture[i];
      }
      // An empty run, as from "\C(+)", would be found in any text and check nothing.
      if (!run.empty()) runs.push_back(run);
    }
    for (const text_target target :
         {text_target::asciimath, text_target::wolfram, text_target::speech, text_target::latex_body}) {
      SCOPED_TRACE(entry.path().filename().string() + " in " + target_name(target));
      // The blanks stay here, so that a run must stand unbroken in the output: with them removed,
      // "ab" would also match "a b".
      const std::string text = write(target, fixture).text;
      for (const std::string& run : runs) {
        // Only a run of exactly one digit is excused, and only in speech; a run such as "42" must
        // still appear there as digits.
        const bool spokenDigit = target == text_target::speech && run.size() == 1 && std::isdigit(run[0]);
        if (!spokenDigit) {
          EXPECT_NE(text.find(run), std::string::npos) << run << " in " << text;
        }
      }
      ++checked;
    }
  }
  // Counts one for each fixture and target, four for a fixture, so 60 needs at least 15 fixtures.
  // Without this, a folder with no fixtures would pass with nothing checked.
  EXPECT_GE(checked, 60);
}

}  // namespace
