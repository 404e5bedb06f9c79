#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/import/cml_latex.h"
#include "convert/import/cml_latex_tables.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_warning.h"
#include "convert/export/qjf_test_text.h"
#include "convert/import/import_test_text.h"
#include "convert/cml_test_context.h"

namespace {

struct latex_case {
  const char* latex;
  const char* content;
};

// The report of the latest convert().
CMlConversionResult last_report;

std::string convert(const std::string& latex, const ImportParams& params = {}) {
  std::string out;
  bool handToTex = true;
  std::string tex = "kept";
  last_report = ConvertLatexToQjf(latex, out, &params, handToTex, tex);
  if (!last_report) {
    return "failed " + std::to_string(last_report.error.GetCode()) + " " + last_report.error.GetMethodName();
  }
  EXPECT_FALSE(handToTex) << latex;
  return own_content(out);
}

TEST(LatexImport, ConstructsBecomeTheirOwnText) {
  const latex_case cases[] = {
      // Delimiters: every kind is read here, "$$" included; a text without any is read as math.
      {"$x$", "\\B{\\C(x)}"},
      {"$$x$$", "\\B{\\C(x)}"},
      {"\\[x\\]", "\\B{\\C(x)}"},
      {"\\begin{math}x\\end{math}", "\\B{\\C(x)}"},
      {"x+1", "\\B{\\C(x)\\S(378)\\C(1)}"},
      // An empty formula is the empty equation, whatever groups and switches it holds.
      {"$$$$", "\\B{}"},
      {"\\[ \\]", "\\B{}"},
      {"$$\\scriptscriptstyle{{{}}}$$", "\\B{}"},
      {"$a{b\\$c}d$", "\\B{\\C(a)\\C(b)\\C($)\\C(c)\\C(d)}"},
      // Characters, operators and symbols are written as the editor writes what is typed.
      {"x=y", "\\B{\\C(x)\\S(187)\\C(y)}"},
      {"\\alpha", "\\B{\\S(57)}"},
      {"\\infty \\leftarrow", "\\B{\\S(227)\\S(248)}"},
      {"\\|x\u2016", "\\B{\\S(50)\\C(x)\\S(50)}"},
      {"\\foo", "\\B{\\C(\\\\foo)}"},
      // Fractions, roots and boxes.
      {"\\frac{1}{2}", "\\B{\\T(6){\\B{\\C(2)}\\B{\\C(1)}\\V(23)}}"},
      {"\\frac 1 2", "\\B{\\T(6){\\B{\\C(2)}\\B{\\C(1)}\\V(23)}}"},
      {"\\frac12", "\\B{\\T(6){\\B{\\C(2)}\\B{\\C(1)}\\V(23)}}"},
      {"\\tfrac{1}{2}", "\\B{\\T(7){\\B{\\C(2)}\\B{\\C(1)}\\V(23)}}"},
      {"{a \\over b}", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}"},
      {"a \\over b \\over c", "\\B{\\T(6){\\B{\\T(6){\\B{\\C(c)}\\B{\\C(b)}\\V(23)}}\\B{\\C(a)}\\V(23)}}"},
      {"\\sqrt[3]{x}", "\\B{\\T(12, 0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}}"},
      {"\\sqrt[]{x}", "\\B{\\T(11, 0){\\B{\\C(x)}\\V(0)}}"},
      {"\\cbrt{x}", "\\B{\\T(12, 0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}}"},
      {"\\qdrt{x}", "\\B{\\T(12, 0){\\B{\\C(x)}\\B{\\C(4)}\\V(0)}}"},
      // Scripts pair in either order; an operator takes its operand with the operand's own scripts.
      {"x^2_3", "\\B{\\C(x)\\T(15){\\B{\\C(3)}\\B{\\C(2)}}}"},
      {"x_3^2", "\\B{\\C(x)\\T(15){\\B{\\C(3)}\\B{\\C(2)}}}"},
      {"^2", "\\B{\\T(26){\\B{}\\B{\\C(2)}}}"},
      {"\\sum_{i=1}^n x_i", "\\B{\\T(37){\\B{\\C(x)\\T(16){\\B{\\C(i)}}}\\B{\\C(i)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}}"},
      {"\\int f", "\\B{\\T(30){\\B{\\C(f)}\\I(0,1)}}"},
      // Fences: invisible and unknown fences keep their content.
      {"\\left( x \\right.", "\\B{\\T(1,3){\\B{\\C(x)}\\V(3)}}"},
      {"\\left. x \\right.", "\\B{\\C(x)}"},
      {"\\left\\lvert x \\right\\rvert", "\\B{\\C(x)}"},
      {"\\left( \\leftarrow \\right)", "\\B{\\T(0,3){\\B{\\S(248)}\\V(3)\\V(4)}}"},
      // Accents: on their characters, or over their slot when it holds nothing.
      {"\\hat x + \\bar{ab} + \\dot{}",
       "\\B{\\A(2,12){\\C(x)}\\S(378)\\A(2,2){\\C(a)\\C(b)}\\S(378)\\T(49){\\B{}\\A(2,8)}}"},
      // Stacked forms: a long arrow takes its label; anything else takes the label over it.
      {"\\overset{a}\\longrightarrow", "\\B{\\T(42){\\B{\\C(a)}\\V(30)}}"},
      {"\\overset{a}{=}", "\\B{\\T(23){\\B{\\S(187)}\\B{\\C(a)}}}"},
      {"\\stackrel{a}{\\longrightarrow}", "\\B{\\T(42){\\B{\\C(a)}\\V(30)}}"},
      {"\\stackrel{!}{=}", "\\B{\\T(23){\\B{\\S(187)}\\B{\\C(!)}}}"},
      {"\\underset{a}{\\overset{b}\\longrightarrow}", "\\B{\\T(40){\\B{\\C(a)}\\B{\\C(b)}\\V(30)}}"},
      {"\\mathop{\\longleftarrow}\\limits_{a}", "\\B{\\T(41){\\B{\\C(a)}\\V(29)}}"},
      {"\\mathop{\\rightharpoonup}\\limits^{a}", "\\B{\\T(42){\\B{\\C(a)}\\V(53)}}"},
      // Styles, colours, offsets and text.
      {"\\color{Red}{x}", "\\B{\\C[,,,,,,,,128,](x)}"},
      {"\\color[rgb]{1,0,0}{x}", "\\B{\\C[,,,,,,,,128,](x)}"},
      {"\\kern3pt x", "\\B{\\C[150,,,,,,,,,](x)}"},
      {"\\kern 3pt x", "\\B{\\C[150,,,,,,,,,](x)}"},
      {"\\kern{3pt}x", "\\B{\\C[150,,,,,,,,,](x)}"},
      {"\\raise1em{x}", "\\B{\\C[,-220,,,,,,,,](x)}"},
      // The writer's diagonal fraction is one fraction; a form that differs stays what it says.
      {"$\\raise0.7ex\\hbox{$a$}\\!\\!\\left/{}\\right.\\!\\!\\lower0.7ex\\hbox{$b$}$",
       "\\B{\\T(8){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}}"},
      {"$\\raise0.7ex\\hbox{$a$}\\!\\left/{}\\right.\\!\\!\\lower0.7ex\\hbox{$b$}$",
       "\\B{\\C[,-98,,,,,,,,](a)\\C[,98,,,,,,,,](b)}"},
      {"\\mathbb{R}", "\\B{\\C[,,,33,,,,1,,](R)}"},
      // The sans-serif and monospace faces keep an italic of their own.
      {"\\mathsf{\\mathit{a}}\\mathtt{x}", "\\B{\\C[,,,36,,,,4,,](a)\\C[,,,37,,,,1,,](x)}"},
      {"\\mathbf{x}", "\\B{\\C[,,,,,,,2,,](x)}"},
      {"\\bf \\it x", "\\B{\\C[,,,,,,,6,,](x)}"},
      {"\\liminf x", "\\B{\\C[,,,,,,,0,,](lim)\\SP(9)\\C[,,,,,,,0,,](inf)\\C(x)}"},
      {"\\text{if } x", "\\B{\\C[,,,7,,,,,,](if)\\C(x)}"},
      {"\\begin{verbatim}abc\\end{verbatim}", "\\B{\\C[,,,,,,,0,,](abc)}"},
      // Line ends are blanks: "\int" on one line and "x" on the next stay two words.
      {"$\\int\nx$", "\\B{\\T(30){\\B{\\C(x)}\\I(0,1)}}"},
      {"$x % note\n+ 1$", "\\B{\\C(x)\\S(378)\\C(1)}"},
      {"$50\\%$", "\\B{\\C(5)\\C(0)\\C(%)}"},
      // The text comes as UTF-8 and is kept in the engine's code page.
      {"$\xC3\xA9$", "\\B{\\C(\xE9)}"},
      // Tables.
      {"\\begin{array}{lr} a & b \\\\ c & d \\end{array}",
       "\\B{\\T(47,2,2,0,0){\\R(0,0){\\B{\\C(a)}\\B{\\C(c)}}\\R(0,2){\\B{\\C(b)}\\B{\\C(d)}}}}"},
      {"\\begin{array}{c|c} a & b \\end{array}",
       "\\B{\\T(47,1,2,0,1){\\VL(22,0,0,0)\\R(0,1){\\B{\\C(a)}}\\R(0,1){\\B{\\C(b)}}}}"},
      {"\\begin{array}{c} a \\\\ \\hline b \\end{array}",
       "\\B{\\T(47,2,1,0,1){\\HL(23,0,0,0)\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}}}"},
      {"\\begin{array}{c} a \\\\ b \\\\ \\end{array}", "\\M(1,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"\\begin{aligned} x &= 1 \\\\ y &= 2 \\end{aligned}",
       "\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(x)}\\B{\\C(y)}}\\R(0,1){\\B{\\S(187)\\C(1)}\\B{\\S(187)\\C(2)}}}}"},
      {"\\begin{pmatrix} 1 & 2 \\\\ 3 \\end{pmatrix}",
       "\\B{\\T(0,3){\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(1)}\\B{\\C(3)}}\\R(0,1){\\B{\\C(2)}\\B{}}}}\\V(3)\\V(4)}}"},
      // Each row keeps its own cells where the widest row is not the first, and after a rule.
      {"\\begin{vmatrix} a \\\\ b & c & d \\end{vmatrix}",
       "\\B{\\T(0,3){\\B{\\T(47,2,3,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}\\R(0,1){\\B{}\\B{\\C(c)}}\\R(0,1){\\B{}\\B{\\C(d)}}}}"
       "\\V(22)\\V(22)}}"},
      {"\\begin{array}{c|c} a & b \\\\ \\hline c \\end{array}",
       "\\B{\\T(47,2,2,0,1){\\HL(23,0,0,1)\\VL(22,0,0,1)\\R(0,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(0,1){\\B{\\C(b)}\\B{}}}}"},
      {"\\begin{matrix} a & \\begin{matrix} b \\\\ c \\end{matrix} \\end{matrix}",
       "\\B{\\T(47,1,2,0,1){\\R(0,1){\\B{\\C(a)}}\\R(0,1){\\B{\\T(47,2,1,0,1){\\R(0,1){\\B{\\C(b)}\\B{\\C(c)}}}}}}}"},
      // Rows ended by "\cr" are cut at the group's own "\cr" only: a row may hold several elements, a nested
      // group keeps its rows in its cell, and the switches before a row's one group stand before each cell.
      {"${a&b}\\cr\\scriptstyle{c}\\cr$",
       "\\B{\\T(47,2,2,0,0){\\R(0,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(0,1){\\B{\\C(b)}\\B{}}}}"},
      {"${a&b}\\cr{{c}\\cr{d}\\cr}\\cr$",
       "\\B{\\T(47,2,2,0,0){\\R(0,1){\\B{\\C(a)}\\B{\\T(47,2,1,0,0){\\R(0,1){\\B{\\C(c)}\\B{\\C(d)}}}}}"
       "\\R(0,1){\\B{\\C(b)}\\B{}}}}"},
      {"${\\bf{a&b}}\\cr{c}\\cr$",
       "\\B{\\T(47,2,2,0,0){\\R(0,1){\\B{\\C[,,,,,,,2,,](a)}\\B{\\C(c)}}\\R(0,1){\\B{\\C[,,,,,,,2,,](b)}\\B{}}}}"},
      {"$\\frac{1}{2}\\cr x y\\cr$", "\\M(0,0){\\B{\\T(6){\\B{\\C(2)}\\B{\\C(1)}\\V(23)}}\\B{\\C(x)\\C(y)}}"},
      // A switch lasts to the end of its group: a group after it loses nothing that follows.
      {"$\\bf{{a&b}}\\cr{c}\\cr$",
       "\\B{\\T(47,2,2,0,0){\\R(0,1){\\B{\\C[,,,,,,,2,,](a)}\\B{\\C[,,,,,,,2,,](c)}}\\R(0,1){\\B{\\C[,,,,,,,2,,](b)}"
       "\\B{}}}}"},
      {"\\bf{a} b", "\\B{\\C[,,,,,,,2,,](a)\\C[,,,,,,,2,,](b)}"},
  };
  for (const latex_case& entry : cases) EXPECT_EQ(convert(entry.latex), entry.content) << entry.latex;
}

// The plain TeX export writes a group of lines as rows ended by "\cr", with its alignment words before the
// group (the own text names the horizontal alignment first); the words come back as that alignment.
// Plain characters are read as runs; each stays the item of its own that it is alone, and the
// character a script, a command or an infix takes is still taken alone.
TEST(LatexImport, RunsOfCharactersKeepAnItemPerCharacter) {
  const latex_case cases[] = {
      {"abc^2d_3e", "\\B{\\C(a)\\C(b)\\C(c)\\T(17){\\B{\\C(2)}}\\C(d)\\T(16){\\B{\\C(3)}}\\C(e)}"},
      {"a b c_1^2 d", "\\B{\\C(a)\\C(b)\\C(c)\\T(15){\\B{\\C(1)}\\B{\\C(2)}}\\C(d)}"},
      {"\\alpha bc^{2}", "\\B{\\S(57)\\C(b)\\C(c)\\T(17){\\B{\\C(2)}}}"},
      {"\\sum abc", "\\B{\\T(35){\\B{\\C(a)}\\L(450,1)}\\C(b)\\C(c)}"},
      {"\\mathrm abc", "\\B{\\C[,,,,,,,0,,](a)\\C(b)\\C(c)}"},
      {"\\mathrm{ab1+c}",
       "\\B{\\C[,,,,,,,0,,](a)\\C[,,,,,,,0,,](b)\\C(1)\\S(378)\\C[,,,,,,,0,,](c)}"},
      {"\\frac ab c", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}\\C(c)}"},
      {"x+y=z'", "\\B{\\C(x)\\S(378)\\C(y)\\S(187)\\C(z)\\C(')}"},
      {"ab\\cr cd", "\\M(0,0){\\B{\\C(a)\\C(b)}\\B{\\C(c)\\C(d)}}"},
      {"abc \\over de", "\\B{\\T(6){\\B{\\C(d)\\C(e)}\\B{\\C(a)\\C(b)\\C(c)}\\V(23)}}"},
      // A run whose characters stand apart in the text: escaped, spelt as a code-page letter, or after blanks.
      {"a\\{b\\}c", "\\B{\\C(a)\\C(\\{)\\C(b)\\C(\\})\\C(c)}"},
      {"x y\\text{\\'{e}}z^2", "\\B{\\C(x)\\C(y)\\C(\xE9)\\C(z)\\T(17){\\B{\\C(2)}}}"},
      {"p q\\%r s^2", "\\B{\\C(p)\\C(q)\\C(%)\\C(r)\\C(s)\\T(17){\\B{\\C(2)}}}"},
  };
  for (const latex_case& c : cases) EXPECT_EQ(convert(std::string("$") + c.latex + "$"), c.content) << c.latex;
}

TEST(LatexImport, PlainTexLinesKeepTheirAlignment) {
  const latex_case cases[] = {
      {"$$\r{a}\\cr\r{b}\\cr\r$$", "\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"$$\r\\eqcenter{\r{a}\\cr\r{b}\\cr\r\r}$$", "\\M(1,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"$$\r\\eqright{\r{a}\\cr\r{b}\\cr\r\r}$$", "\\M(2,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"$$\r\\eqleft{\r{a}\\cr\r{b}\\cr\r\r}$$", "\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"$$\r\\eqtop{\r{a}\\cr\r{b}\\cr\r\r}$$", "\\M(0,1){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"$$\r\\eqbottom\\eqright{\r{a}\\cr\r{b}\\cr\r\r}$$", "\\M(2,2){\\B{\\C(a)}\\B{\\C(b)}}"},
      // The words belong to the rows right inside them: nested rows keep their own.
      {"$\\eqcenter{{\\eqright{{a}\\cr{b}\\cr}}\\cr{c}\\cr}$",
       "\\M(1,0){\\B{\\T(47,2,1,0,0){\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}}}\\B{\\C(c)}}"},
      {"$\\eqcenter{x}+\\eqright y$", "\\B{\\C(x)\\S(378)\\C(y)}"},
  };
  for (const latex_case& entry : cases) {
    EXPECT_EQ(convert(entry.latex), entry.content) << entry.latex;
    EXPECT_TRUE(last_report.warnings.GetRecords().empty()) << entry.latex;
  }
}

// "\cr" is a command word that ends at the brace after it: it ends a row, the last row may go without it,
// and one that ends no row keeps its letters out of the text, where they would run into the ones after it.
TEST(LatexImport, RowEndsStandApartFromTheTextAfterThem) {
  const latex_case cases[] = {
      {"$x\\cr{a}$", "\\M(0,0){\\B{\\C(x)}\\B{\\C(a)}}"},
      {"$a\\cr b$", "\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"$\\cr{a}$", "\\B{\\C(a)}"},
      {"$\\cr$", "\\B{}"},
      {"$\\crcr{a}$", "\\B{\\C(a)}"},
  };
  for (const latex_case& entry : cases) EXPECT_EQ(convert(entry.latex), entry.content) << entry.latex;
  convert("$\\cr{a}$");
  const auto& records = last_report.warnings.GetRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_STREQ(records[0].construct.data(), "\\cr");
}

TEST(LatexImport, UnreadableInputFailsWithItsPlace) {
  const latex_case cases[] = {
      {"$a & b$", "failed 8 CMlLatex::GetCommand"},
      {"$x}$", "failed 8 CMlLatex::FindMath"},
      {"\\frac{1}", "failed 8 CMlLatex::GetNextElement"},
      {"\\left( x", "failed 8 CMlLatex::GetInsideEnclose"},
      {"\\begin{array}{c} x", "failed 8 CMlLatex::GetInsideEnclose"},
      {"$x", "failed 8 CMlLatex::FindMath"},
      {"\\kern pt x", "failed 8 CMlLatex::GetSizeParameter"},
      {"\\oalign{}", "failed 8 CMlLatex::ReadAlign"},
  };
  for (const latex_case& entry : cases) EXPECT_EQ(convert(entry.latex), entry.content) << entry.latex;
  // Nesting is capped: a brace group counts two levels, the group and the list of its elements, however
  // it is cut.
  const auto nested = [](std::size_t levels) { return std::string(levels, '{') + "x" + std::string(levels, '}'); };
  EXPECT_EQ(convert(nested(74)), "\\B{\\C(x)}");
  EXPECT_EQ(convert(nested(75)), "failed 8 CMlLatex::ReadGroup");
  EXPECT_EQ(convert("\\frac{" + nested(72) + "}{1}"), "\\B{\\T(6){\\B{\\C(1)}\\B{\\C(x)}\\V(23)}}");
  EXPECT_EQ(convert("\\frac{" + nested(73) + "}{1}"), "failed 8 CMlLatex::ReadGroup");
  EXPECT_EQ(convert(nested(200)), "failed 8 CMlLatex::ReadGroup");
}

// A character beyond the code page is the symbol that has its record, else wide text; only a character no code
// page of ours holds becomes "?", and says so.
TEST(LatexImport, CharactersBeyondTheCodePageKeepWhatTheyAre) {
  const struct {
    const char* latex;
    const char* content;
    const char* warned;  // the character named by the warning, if any
  } cases[] = {
      {"$\u03B1+\u03B2$", "\\B{\\S(57)\\S(378)\\S(81)}", nullptr},
      {"$a\u2192b$", "\\B{\\C(a)\\S(401)\\C(b)}", nullptr},
      {"$\u27E8x\u27E9$", "\\B{\\S(241)\\C(x)\\S(392)}", nullptr},
      {"$x^\u03B1$", "\\B{\\C(x)\\T(17){\\B{\\S(57)}}}", nullptr},
      // A lookalike, or a combining accent alone, is the character it draws, as in MathML.
      {"$a\u2219b\u2329x\u232A$", "\\B{\\C(a)\\S(131)\\C(b)\\S(241)\\C(x)\\S(392)}", nullptr},
      {"$\u0301$", "\\B{\\S(54)}", nullptr},
      // A combining accent after a character is its accent, also where the mark has a record of its own; of a
      // run, only the last character takes it.
      {"$x\u0301$", "\\B{\\A(2,14){\\C(x)}}", nullptr},
      {"$\\alpha\u0302$", "\\B{\\A(2,12){\\S(57)}}", nullptr},
      {"$\\text{ab\u0308c}$", "\\B{\\C[,,,7,,,,,,](a)\\A[,,,7,,,,,,](2,9){\\C[,,,7,,,,,,](b)}\\C[,,,7,,,,,,](c)}",
       nullptr},
      {"$\u0101\u0304$", "\\B{\\A(2,2){\\u(257)}}", nullptr},
      {"$\u4E2D$", "\\B{\\W(\xF1\xE9)}", nullptr},
      {"$a\\text{b\u4E2Dc}$", "\\B{\\C(a)\\C[,,,7,,,,,,](b)\\W[,,,7,,,,,,](\xF1\xE9)\\C[,,,7,,,,,,](c)}", nullptr},
      // Code-page characters read as before.
      {"$\u00E9\u00B1$", "\\B{\\C(\xE9)\\C(\xB1)}", nullptr},
      // Text that looks like the reader's own mark for a wide character is read as the text it is.
      {"$a\x7F" "41;b$", "\\B{\\C(a)\\C(\x7F)\\C(4)\\C(1)\\C(;)\\C(b)}", nullptr},
      // A character no code page holds is the own text's Unicode character, but for the codes of the model's
      // own dashes, which read as the letter under its accent.
      {"$x\u0928\u0101\u203C$", "\\B{\\C(x)\\u(2344)\\u(257)\\u(8252)}", nullptr},
      {"$\u012D\u01D0\u01D1$", "\\B{\\A(2,13){\\C(i)}\\A(2,11){\\C(i)}\\A(2,11){\\C(O)}}", nullptr},
      // Only what the model holds no form of is a question mark: beyond the 16-bit plane, private use.
      {"$\\text{\U0001F600}$", "\\B{\\C[,,,7,,,,,,](?)}", "#x1F600"},
      {"$\uE000$", "\\B{\\C(?)}", "#xE000"},
  };
  // A styled letter is the letter under its style switch.
  EXPECT_EQ(convert("$\u2102+\u210D$"), convert("$\\mathbb{C}+\\mathbb{H}$"));
  // A combining accent whose spacing form the code page holds but that has no accent is that code-page character.
  EXPECT_EQ(convert("$x\u0327$"), convert("$x\u00B8$"));
  // After a blank, in math and in text, where the blank is kept, it accents nothing: it reads as its spacing form.
  EXPECT_EQ(convert("$x \u0301\\text{a \u0308}$"), convert("$x\u00B4\\text{a \u00A8}$"));
  // A letter with a combining accent reads as the accent command.
  EXPECT_EQ(convert("$e\u0301x\u0303$"), convert("$\\acute{e}\\tilde{x}$"));
  // So do the letters whose codes are the model's dashes.
  EXPECT_EQ(convert("$\u012D\u01D0\u01D1$"), convert("$\\breve{i}\\check{i}\\check{O}$"));
  for (const auto& c : cases) {
    EXPECT_EQ(convert(c.latex), c.content) << c.latex;
    const auto& records = last_report.warnings.GetRecords();
    if (c.warned == nullptr) {
      EXPECT_TRUE(records.empty()) << c.latex;
      continue;
    }
    ASSERT_EQ(records.size(), 1u) << c.latex;
    EXPECT_STREQ(records[0].message.data(), "The Character is not supported. Converted to '?'");
    EXPECT_STREQ(records[0].construct.data(), c.warned);
  }
}

// A letter, digit or Greek letter of the mathematical alphanumerics reads as the plain one under the style
// switch it means, with no warning; a character of the block that has a record of its own is that record.
TEST(LatexImport, MathematicalAlphanumericsAreTheirLettersInTheirStyles) {
  const struct {
    const char* character;
    const char* written;  // the same in style switches
  } cases[] = {
      {"\U0001D400\U0001D41B", "\\mathbf{A}\\mathbf{b}"},
      {"\U0001D434\U0001D465", "\\mathit{A}\\mathit{x}"},
      {"\U0001D468\U0001D48B", "\\mathbf{\\mathit{A}}\\mathbf{\\mathit{j}}"},
      {"\U0001D49C\U0001D4B6", "\\mathcal{A}\\mathrm{a}"},
      {"\U0001D4D0\U0001D4EA", "\\mathcal{\\mathbf{A}}\\mathbf{a}"},
      {"\U0001D504\U0001D51E\U0001D56C", "\\mathfrak{A}\\mathrm{a}\\mathfrak{\\mathbf{A}}"},
      {"\U0001D538\U0001D552\U0001D7D9", "\\mathbb{A}\\mathrm{a}\\mathrm{1}"},
      {"\U0001D5A0\U0001D5EE\U0001D63C", "\\mathsf{A}\\mathsf{\\mathbf{a}}\\mathsf{\\mathbf{\\mathit{A}}}"},
      {"\U0001D5BA\U0001D622\U0001D7E2", "\\mathsf{a}\\mathsf{\\mathit{a}}\\mathsf{0}"},
      {"\U0001D670\U0001D68A\U0001D7F6", "\\mathtt{A}\\mathtt{a}\\mathtt{0}"},
      {"\U0001D7CE\U0001D7EC", "\\mathbf{0}\\mathsf{\\mathbf{0}}"},
      {"\U0001D6C2\U0001D6E4\U0001D6C1\U0001D715", "\\mathbf{\\alpha}\\mathit{\\Gamma}\\mathbf{\\nabla}\\mathit{\\partial}"},
      {"\U0001D55C", "\\Bbbk"},
  };
  for (const auto& c : cases) {
    const std::string folded = convert(std::string("$") + c.character + "$");
    EXPECT_TRUE(last_report.warnings.GetRecords().empty()) << c.written;
    EXPECT_EQ(folded, convert(std::string("$") + c.written + "$")) << c.written;
  }
}

TEST(LatexImport, TrailingBlanksLeaveNoErrorBehind) {
  EXPECT_EQ(convert("$x   $"), "\\B{\\C(x)}");
  EXPECT_EQ(last_report.error.GetCode(), 0);
}

TEST(LatexImport, WarningsNameWhatWasDropped) {
  convert("\\foo + \\smash{x} + \\left\\lvert y \\right\\rvert");
  const auto& records = last_report.warnings.GetRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_STREQ(records[0].construct.data(), "\\foo");
  EXPECT_STREQ(records[1].construct.data(), "\\smash");
  EXPECT_STREQ(records[2].message.data(), "The Command was ignored");
}

// The other names of the bracket and angle fences keep their fences.
TEST(LatexImport, BracketAndAngleNamesAreFences) {
  const latex_case cases[] = {
      {"\\left\\lbrack x \\right\\rbrack", "\\B{\\T(0,3){\\B{\\C(x)}\\V(5)\\V(6)}}"},
      {"\\left< x \\right>", "\\B{\\T(0,3){\\B{\\C(x)}\\V(9)\\V(10)}}"},
      {"\\left\\lbrack x \\right.", "\\B{\\T(1,3){\\B{\\C(x)}\\V(5)}}"},
  };
  for (const latex_case& entry : cases) {
    EXPECT_EQ(convert(entry.latex), entry.content) << entry.latex;
    EXPECT_TRUE(last_report.warnings.GetRecords().empty()) << entry.latex;
  }
}

// A matrix the own text cannot hold is refused, and the warning says what the limit is; 32 still reads.
TEST(LatexImport, MatricesBeyondThirtyTwoAreRefusedNamingTheLimit) {
  const auto matrix = [](const char* environment, int rows, int columns) {
    std::string body;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) body += c == 0 ? "x" : "&x";
      if (r + 1 < rows) body += "\\\\";
    }
    return std::string("\\begin{") + environment + "}" + (environment[0] == 'a' ? "{" + std::string(columns, 'c') + "}" : "") +
           body + "\\end{" + environment + "}";
  };
  for (const char* environment : {"matrix", "pmatrix", "array"}) {
    for (const auto& [rows, columns] : {std::pair{33, 2}, std::pair{2, 33}}) {
      const std::string result = convert(matrix(environment, rows, columns));
      EXPECT_TRUE(result.starts_with("failed 8 ")) << environment << " " << rows << "x" << columns << ": " << result;
      const auto& records = last_report.warnings.GetRecords();
      ASSERT_FALSE(records.empty()) << environment;
      EXPECT_NE(std::string(records.back().message.data()).find("32"), std::string::npos) << records.back().message.data();
    }
    EXPECT_TRUE(convert(matrix(environment, 32, 32)).starts_with("\\B{")) << environment;
  }
}

TEST(LatexImport, ColourComponentsStayInRange) {
  // "RGB" counts to 255, "rgb" to 1; a component out of range is cut, never spilling into the next one.
  const struct {
    const char* latex;
    const char* color;
  } cases[] = {
      {"\\color[RGB]{255,128,0}{x}", "\\CLR(128,Color 128,1,1,65535,32896,0,0,1.0)"},
      {"\\color[rgb]{9,0.5,-3}{x}", "\\CLR(128,Color 128,1,1,65535,32639,0,0,1.0)"},
      {"\\color{nosuch}{x}", "\\CLR(0,Normal Text,1,1,0,0,0,0,1.0)"},
  };
  const ImportParams params = linked(ImportParams());
  for (const auto& entry : cases) {
    std::string out;
    bool handToTex = false;
    std::string tex;
    ASSERT_TRUE(ConvertLatexToQjf(entry.latex, out, &params, handToTex, tex)) << entry.latex;
    EXPECT_NE(out.find(entry.color), std::string::npos) << entry.latex << "\n" << out;
  }
}

// Readings share the built-in settings, and the colours they add to them: each formula's settings block
// must be the one its first reading wrote and the one a fresh thread writes, whatever was read between.
TEST(LatexImport, EachReadingWritesTheSettingsOfItsOwnColours) {
  const char* const formulas[] = {
      "x", "\\color{red}{x}", "x", "\\color{blue}{x}\\color{red}{y}", "\\color{red}{x}", "\\color{white}{x}", "x",
  };
  const ImportParams params = linked(ImportParams());
  const auto settings_of = [&](const char* latex) {
    std::string out;
    bool handToTex = false;
    std::string tex;
    EXPECT_TRUE(ConvertLatexToQjf(latex, out, &params, handToTex, tex)) << latex;
    const std::size_t start = out.find("\\SETTING");
    return start == std::string::npos ? out : out.substr(start, out.find("\\CONTENT") - start);
  };
  std::map<std::string, std::string> first;
  for (const char* latex : formulas) {
    SCOPED_TRACE(latex);
    const std::string settings = settings_of(latex);
    std::string fresh;
    std::thread([&] { fresh = settings_of(latex); }).join();
    EXPECT_EQ(settings, fresh);
    const auto known = first.emplace(latex, settings).first;
    EXPECT_EQ(settings, known->second);
  }
  EXPECT_EQ(first["x"].find("\\CLR(129"), std::string::npos) << first["x"];
  EXPECT_NE(first["x"].find("\\CLR(128,Color 128,1,1,65535,65535,65535"), std::string::npos) << first["x"];
  EXPECT_NE(first["\\color{red}{x}"].find("\\CLR(129,Color 129,1,1,65535,65535,65535"), std::string::npos);
  EXPECT_NE(first["\\color{white}{x}"].find("\\CLR(128,Color 128,1,1,65535,65535,65535"), std::string::npos);
  EXPECT_EQ(first["\\color{white}{x}"].find("\\CLR(129"), std::string::npos);
}

TEST(LatexImport, PiecesAreFoundCountedAndQueried) {
  ImportParams params = linked(ImportParams());
  params.readerOption = 2;
  EXPECT_EQ(convert("$a$ and $b$", params), "\\B{\\C(b)}");
  params.readerOption = 2;
  EXPECT_EQ(convert("x+1", params), "failed 10 CMlLatex::FindMath");
  // A byte that may begin an opening and begins none is passed over: the math is what follows.
  EXPECT_EQ(convert("see \\S 3, a<b and $x$"), "\\B{\\C(x)}");
  // Pieces come in the order they stand, whichever kind of opening each has.
  const struct {
    short piece;
    const char* content;
  } pieces[] = {{1, "\\B{\\C(a)}"}, {2, "\\B{\\C(b)}"}, {3, "\\B{\\C(c)}"}, {4, "\\B{\\C(d)}"}};
  for (const auto& entry : pieces) {
    ImportParams one = params;
    one.readerOption = entry.piece;
    EXPECT_EQ(convert("\\(a\\) <math>b</math> $$c$$ $d$", one), entry.content) << entry.piece;
  }

  CMlLatex reader(&params);
  std::uint16_t count = 0;
  EXPECT_TRUE(reader.CountEquations("$a$ and \\[b\\] and $$c$$", count, false));
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(reader.CountEquations("x+1", count, false));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(reader.CountEquations("x+1", count, true));
  EXPECT_EQ(count, 1);

  const ImportParams first = linked(ImportParams());
  CMlLatex header(&first);
  std::string translator, qjf, tex, texMath;
  bool isTex = true;
  ASSERT_TRUE(header.GetQjfData("$x\n%TeX x^2\r\n%Velmorant abc$", translator, qjf, tex, isTex, texMath));
  EXPECT_EQ(tex, "x^2");
  EXPECT_EQ(qjf, "");  // a key on the last line, without a line end, has no value
  EXPECT_FALSE(isTex);
}

// pdflatex refuses a code-page character in math mode. The export puts each in text mode by its form of
// the code-page table (\text where the AMS packages are allowed, else \mbox; a letter of the T1 encoding
// selects that encoding there), and the import reads that back as the character in the style around it.
// Wiki math takes the character itself. Only the no-break space has no form.
TEST(LatexImport, CodePageCharactersGoInTextModeAndReadBack) {
  std::string characters;
  for (int code = 0x80; code <= 0xFF; ++code) {
    const bool unassigned = code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
    if (!unassigned && code != 0xA0) characters.push_back(static_cast<char>(code));
  }
  const struct {
    short variant;
    const char* box;
  } variants[] = {{latex_variant_latex, "\\mbox{"}, {latex_variant_ams, "\\text{"}, {latex_variant_wiki, nullptr}};
  const ImportParams importParams = linked(ImportParams());
  for (const auto& v : variants) {
    const LatexExportParams params = linked(MakeLatexExportParams(ImpExpOptionValues(), v.variant));
    for (const char character : characters) {
      SCOPED_TRACE(std::to_string(static_cast<unsigned char>(character)) + " variant " + std::to_string(v.variant));
      const std::string content = std::string("\\B{\\C(x") + character + "y)\\S(378)\\C(" + character + ")}";
      std::string latex;
      ASSERT_TRUE(ConvertQjfToLatex(qjf_document(content), latex, &params, "", "", ""));
      const std::string& math = latex;
      const bool bare = std::ranges::any_of(math, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
      EXPECT_EQ(bare, v.box == nullptr) << math;
      if (v.box != nullptr) {
        EXPECT_NE(math.find(v.box), std::string::npos) << math;
      }
      // The model's en and em dash codes share their numbers with Ð and Ñ: they go out, and come back, as the
      // code page's dashes they draw.
      const char drawn = character == '\xD0' ? '\x96' : character == '\xD1' ? '\x97' : character;
      const std::string back = "\\C(" + std::string(1, drawn) + ")";
      EXPECT_EQ(convert(latex, importParams), "\\B{\\C(x)" + back + "\\C(y)\\S(378)" + back + "}") << math;
    }
  }
  // What a writer of LaTeX writes by hand reads as the letters too, and a form with more in it stays text.
  EXPECT_EQ(convert("$caf\\mbox{\\'{e}}\\text{\\ss}$"), "\\B{\\C(c)\\C(a)\\C(f)\\C(\xE9)\\C(\xDF)}");
  EXPECT_EQ(convert("$\\text{\\'{e}x}$"), "\\B{\\C[,,,7,,,,,,](\\\\'\\{e\\}x)}");
}

TEST(LatexImport, TokenizerTakesCommandsBeforeSymbolNames) {
  const ImportParams params = linked(ImportParams());
  const CMlLatex reader(&params);
  const struct {
    const char* text;
    int type;
    const char* name;
  } cases[] = {
      {"\\hat{x}", 9, "\\hat"},        {"\\bar x", 9, "\\bar"},   {"\\infty", 23, "\\infty"},
      {"\\leftarrow", 23, "\\leftarrow"}, {"\\left(x\\right)", 19, "\\left"}, {"\\mathopen{x}", 31, "\\mathopen"},
      {"\\foo(x)", 23, "\\foo"},
  };
  for (const auto& entry : cases) {
    std::size_t position = 0;
    LatexElement element;
    ASSERT_TRUE(reader.GetNextElement(entry.text, position, element)) << entry.text;
    EXPECT_EQ(element.type, entry.type) << entry.text;
    EXPECT_EQ(element.text, entry.name) << entry.text;
  }
}

// Most bytes stand for themselves; those that begin a word of the tables or are read apart do not.
TEST(LatexImport, TokenizerReadsABytePlainOnlyWhereNothingBeginsWithIt) {
  const ImportParams params = linked(ImportParams());
  const CMlLatex reader(&params);
  const struct {
    const char* text;
    int type;
    const char* read;
    std::size_t end;
  } cases[] = {
      {"x+1", latex_character, "x", 1},
      {"7y", latex_character, "7", 1},
      {"(a", latex_character, "(", 1},
      {"~x", latex_space, "~", 1},
      {"^2", latex_superscript, "^", 2},
      {"_i", latex_subscript, "_", 2},
      {"$x$y", latex_inner_math, "x", 3},
      {"%c\ny", latex_comment, "%c", 3},
      {"\x7f" "3b1;x", latex_character, "\x7f" "3b1;", 5},
      {"\\$x", latex_character, "$", 2},
      {"\\alpha", latex_command, "\\alpha", 6},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.text);
    std::size_t position = 0;
    LatexElement element;
    ASSERT_TRUE(reader.GetNextElement(entry.text, position, element));
    EXPECT_EQ(element.type, entry.type);
    EXPECT_EQ(element.text, entry.read);
    EXPECT_EQ(position, entry.end);
  }
  for (const char* unreadable : {"&x", "#1", "}x"}) {
    std::size_t position = 0;
    LatexElement element;
    EXPECT_FALSE(reader.GetNextElement(unreadable, position, element)) << unreadable;
  }
}

TEST(LatexImport, ElementsKeepEveryOptionAndArgumentInOrder) {
  const ImportParams params = linked(ImportParams());
  CMlLatex reader(&params);
  const struct {
    const char* text;
    std::vector<std::string_view> options;
    std::vector<std::string_view> arguments;
  } cases[] = {
      {"\\sqrt[3]{x}", {"3"}, {"{x}"}},
      {"\\frac{a}{b}", {}, {"{a}", "{b}"}},
      {"\\raisebox{2pt}[1pt][3pt]{x}", {"2", "pt", "1pt", "3pt"}, {"{x}"}},
      // Rows ended by "\cr", more than an element holds in itself.
      {"a\\cr b\\cr c\\cr {d}\\cr e", {}, {"a", "b", "c", "d", "e"}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.text);
    std::vector<LatexElement> elements;
    ASSERT_TRUE(reader.SplitElements(entry.text, elements));
    ASSERT_EQ(elements.size(), 1u);
    const LatexElement& element = elements[0];
    ASSERT_EQ(element.options.size(), entry.options.size());
    for (std::size_t i = 0; i < entry.options.size(); ++i) EXPECT_EQ(element.options[i], entry.options[i]);
    ASSERT_EQ(element.arguments.size(), entry.arguments.size());
    for (std::size_t i = 0; i < entry.arguments.size(); ++i) EXPECT_EQ(element.arguments[i], entry.arguments[i]);
  }
}

}  // namespace
