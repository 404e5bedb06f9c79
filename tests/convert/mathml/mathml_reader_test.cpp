#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/import/import_test_text.h"
#include "convert/mathml/mathml_test_support.h"
#include "convert/tree/cml_warning.h"
#include "convert/cml_test_context.h"

namespace {

struct mathml_case {
  const char* mathml;  // the children of a bare math element
  const char* content;
};

void expect_contents(const std::vector<mathml_case>& cases) {
  for (const mathml_case& row : cases) EXPECT_EQ(math_content(row.mathml), row.content) << row.mathml;
}

// The document the children of a bare math element make, as the editor opens and saves it.
std::string opened(const std::string& children) {
  const ImportParams params = mathml_params();
  std::string qjf;
  ConvertMathMLToQjf("<math>" + children + "</math>", qjf, &params);
  return saved_document(qjf);
}

TEST(MathMLTokens, CharactersSymbolsAndStyles) {
  expect_contents({
      {"<mi>x</mi>", "\\B{\\C(x)}"},
      {"<mi>sin</mi>", "\\B{\\C(sin)}"},
      {"<mn>12.5</mn>", "\\B{\\C(12.5)}"},
      {"<mn>-5</mn>", "\\B{\\S(291)\\C(5)}"},
      {"<mo>+</mo><mo>=</mo><mo>-</mo>", "\\B{\\S(378)\\S(187)\\S(291)}"},
      {"<mi>a+b</mi>", "\\B{\\C(a)\\S(378)\\C(b)}"},
      {"<mi>&#x3B1;</mi><mo>&#x2264;</mo>", "\\B{\\S(57)\\S(257)}"},
      {"<mi mathvariant=\"double-struck\">R</mi>", "\\B{\\C[,,,33,,,,,,](R)}"},
      {"<mi>&#x1D538;</mi>", "\\B{\\C[,,,33,,,,,,](A)}"},
      // A character outside the 16-bit plane is one character, not two halves: the italic x is the letter x.
      {"<mi>&#x1D465;</mi>", "\\B{\\C(x)}"},
      // Plain is written as plain; a coloured variable keeps its italic from its style.
      {"<mi mathvariant=\"normal\">x</mi>", "\\B{\\C[,,,,,,,0,,](x)}"},
      {"<mi mathcolor=\"red\">x</mi>", "\\B{\\C[,,,,,,,,128,](x)}"},
      {"<mi mathvariant=\"bold\">x</mi>", "\\B{\\C[,,,,,,,2,,](x)}"},
      {"<mi fontweight=\"bold\" fontstyle=\"italic\">x</mi>", "\\B{\\C[,,,,,,,6,,](x)}"},
      {"<mstyle mathcolor=\"#FF8000\"><mi>x</mi></mstyle>", "\\B{\\C[,,,,,,,,128,](x)}"},
      {"<mi mathcolor=\"orange\">x</mi>", "\\B{\\C(x)}"},
      {"<mstyle mathsize=\"150%\"><mi>x</mi></mstyle>", "\\B{\\C[,,,,,,18,,,](x)}"},
      {"<mstyle mathsize=\"12pt\"><mi>x</mi></mstyle>", "\\B{\\C(x)}"},
      {"<mo>&#xB1;</mo>", "\\B{\\u(177)}"},
      {"<mo>&#x222B;</mo><mrow><mi>x</mi></mrow>", "\\B{\\T(30){\\B{\\C(x)}\\I(0,1)}}"},
      {"<mo>&#x2211;</mo><mi>k</mi>", "\\B{\\T(35){\\B{\\C(k)}\\L(450,1)}}"},
      {"<mspace width=\"0.33em\"/><mspace width=\"3px\"/>", "\\B{\\SP(3)}"},
      {"<mphantom><mi>x</mi></mphantom>", "\\B{\\C[,,,,,,,,128,](x)}"},
  });
}

// No character is lost to a question mark: a character with a record is that record, a letter of the
// mathematical alphanumerics is the letter in its style, an invisible operator is nothing, an accent standing
// alone is its spacing form, and any other character stays itself as wide text.
TEST(MathMLTokens, EveryCharacterKeepsItsMeaning) {
  expect_contents({
      {"<mo>&#x22C5;</mo><mo>&#x27E8;</mo><mo>&#x27E9;</mo><mo>&#x2217;</mo>", "\\B{\\S(129)\\S(241)\\S(392)\\S(63)}"},
      {"<mo>&#x21C7;</mo><mi>&#x2127;</mi><mi>&#x3B5;</mi><mi>&#x3F5;</mi>", "\\B{\\S(251)\\S(288)\\S(501)\\S(183)}"},
      {"<mi>&#x1D400;</mi>", "\\B{\\C[,,,,,,,2,,](A)}"},
      {"<mi>&#x1D41A;</mi><mi>&#x1D7CE;</mi>", "\\B{\\C[,,,,,,,2,,](a)\\C[,,,,,,,2,,](0)}"},
      {"<mi>&#x1D6C2;</mi>", "\\B{\\S[,,,,,,,2,,](57)}"},
      {"<mi>&#x1D54A;</mi>", "\\B{\\C[,,,33,,,,,,](S)}"},
      {"<mi>&#x1D55C;</mi>", "\\B{\\S(1)}"},
      {"<mi>a</mi><mo>&#x2063;</mo><mi>b</mi>", "\\B{\\C(a)\\C(b)}"},
      {"<mi>&#x2033;</mi>", "\\B{\\S(176)}"},
      {"<mi>&#x141;</mi>", "\\B{\\W[,,,,,,12,,,](\xA8\xA9)}"},
      {"<mo>&#x301;</mo><mo>&#x306;</mo>", "\\B{\\u(180)\\S(125)}"},
      // A character that no code page holds is the own text's Unicode character, but for the codes of the
      // model's own dashes, which read as the letter under its accent.
      {"<mi>&#x905;</mi><mi>&#x101;</mi><mo>&#x203C;</mo><mo>&#x22B6;</mo>",
       "\\B{\\u(2309)\\u(257)\\u(8252)\\u(8886)}"},
      {"<mi>&#x12D;&#x1D0;</mi><mi>&#x1D1;</mi>", "\\B{\\A(2,13){\\C(i)}\\A(2,11){\\C(i)}\\A(2,11){\\C(O)}}"},
      // The sans-serif and monospace letters and digits, and their mathvariants, are the own styles of those.
      {"<mi>&#x1D5BA;</mi><mi>&#x1D68A;</mi><mn>&#x1D7E2;</mn>",
       "\\B{\\C[,,,36,,,,,,](a)\\C[,,,37,,,,,,](a)\\C[,,,36,,,,,,](0)}"},
      {"<mi>&#x1D5EE;</mi><mi>&#x1D608;</mi>", "\\B{\\C[,,,36,,,,2,,](a)\\C[,,,36,,,,4,,](A)}"},
      {"<mi mathvariant=\"sans-serif\">a</mi><mi mathvariant=\"monospace\">B1</mi>",
       "\\B{\\C[,,,36,,,,,,](a)\\C[,,,37,,,,,,](B1)}"},
      {"<mi mathvariant=\"bold-sans-serif\">x</mi>", "\\B{\\C[,,,36,,,,2,,](x)}"},
      // A combining accent after a character of its token is the accent over it; of a run, over the last one.
      {"<mi>e&#x301;</mi><mi>ab&#x308;c</mi>", "\\B{\\A(2,14){\\C(e)}\\C(a)\\A(2,9){\\C(b)}\\C(c)}"},
      {"<mi>&#x3B1;&#x302;</mi>", "\\B{\\A(2,12){\\S(57)}}"},
      {"<mi>&#x101;&#x301;</mi>", "\\B{\\A(2,14){\\u(257)}}"},
  });
  EXPECT_TRUE(mathml_report().warnings.GetRecords().empty());
}

// A letter with a combining accent reads as the accent over it that the script form gives.
TEST(MathMLTokens, CombiningAccentsAreTheAccentsOfTheirScriptForm) {
  const struct {
    const char* combining;
    const char* accent;  // the spacing form over a base
  } cases[] = {
      {"&#x301;", "&#xB4;"}, {"&#x300;", "&#x2035;"}, {"&#x307;", "&#x2D9;"}, {"&#x308;", "&#xA8;"},
      {"&#x30C;", "&#x2713;"}, {"&#x306;", "&#x2D8;"}, {"&#x30B;", "&#x2DD;"}, {"&#x20DB;", "&#x20DB;"},
  };
  for (const auto& c : cases) {
    const std::string combining = math_content(std::string("<mi>x") + c.combining + "</mi>");
    const std::string script = std::string("<mover accent=\"true\"><mi>x</mi><mo>") + c.accent + "</mo></mover>";
    EXPECT_EQ(combining, math_content(script)) << c.combining;
    EXPECT_NE(combining.find("\\A(2,"), std::string::npos) << combining;
  }
}

// Only a character the model holds no form of becomes a question mark, with a warning that names it.
TEST(MathMLTokens, CharactersTheModelCannotHoldAreNamed) {
  for (const char* code : {"#x1F600", "#xE000"}) {
    EXPECT_EQ(math_content(std::string("<mi>&") + code + ";</mi>"), "\\B{\\C(?)}") << code;
    const auto& records = mathml_report().warnings.GetRecords();
    ASSERT_EQ(records.size(), 1u) << code;
    EXPECT_STREQ(records[0].construct.data(), code);
  }
}

// Text is one text in the Text style, with its blanks, hyphens and signs, as the export writes it: a character
// the code page lacks is what it is in a token, in that style. An mtext of spacing only is the spacing it holds, and
// an mtext inside a token is text all the same.
TEST(MathMLTokens, TextKeepsItsBlanksAndSignsInTheTextStyle) {
  expect_contents({
      {"<mtext>a-b c</mtext>", "\\B{\\C[,,,7,,,,,,](a-b c)}"},
      {"<mtext> x = 1+2 </mtext>", "\\B{\\C[,,,7,,,,,,]( x = 1+2 )}"},
      {"<mtext mathvariant=\"bold\">if</mtext>", "\\B{\\C[,,,7,,,,2,,](if)}"},
      {"<mtext>if&#xA0;</mtext>", "\\B{\\C[,,,7,,,,,,](if\xA0)}"},
      {"<mtext>a&#10;b&#9;c</mtext>", "\\B{\\C[,,,7,,,,,,](abc)}"},
      {"<mtext>caf&#xE9; &#x2264; x</mtext>", "\\B{\\C[,,,7,,,,,,](caf\xE9 )\\S(257)\\C[,,,7,,,,,,]( x)}"},
      {"<mi>x<mtext>a b</mtext></mi>", "\\B{\\C(x)\\C[,,,7,,,,,,](a b)}"},
      {"<mtext>&#xA0;</mtext><mtext>&#x2009;&#x2003;</mtext><mtext> </mtext><mtext/>", "\\B{\\u(160)\\SP(2)\\u(8195)}"},
  });
}

// A token of many characters reads as its characters each in a token of its own: plain runs share a
// node, and each character in them still comes out as the item it is alone, in the style of its class. A text is
// one run of the Text style, which the editor holds as it holds its characters read alone.
TEST(MathMLTokens, LongTokensReadAsTheirCharactersAlone) {
  const std::vector<std::vector<std::string>> tokens = {
      {"a", "b", "+", "c", "d"},
      {"x", "1", "2", ",", "y", ";", "+", "Z", "(", "w", ")", "!"},
      {"a", "b", "&#x3B1;", "c", "d", "e", "7", "8"},
      {"&#xE9;", "x", "Y", "=", "z", "1", ".", "5"},
      {"p", "&#x2032;", "q", "r", "&lt;", "s", "t", "&amp;", "u"},
  };
  for (const char* tag : {"mi", "mtext", "mn"}) {
    const std::string open = std::string("<") + tag + ">";
    const std::string close = std::string("</") + tag + ">";
    for (const std::vector<std::string>& characters : tokens) {
      std::string together = open;
      std::string alone;
      for (const std::string& character : characters) {
        together += character;
        alone += open + character + close;
      }
      together += close;
      if (std::string_view(tag) == "mtext") {
        EXPECT_EQ(opened(together), opened(alone)) << together;
      } else {
        EXPECT_EQ(math_content(together), math_content(alone)) << together;
      }
    }
  }
}

// Accents written with the overline and the modifier macron read as the bar they draw.
TEST(MathMLScripts, OverlineAndMacronAccents) {
  expect_contents({
      {"<mover><mi>x</mi><mo>&#x203E;</mo></mover>", "\\B{\\T(46){\\B{\\C(x)}\\V(23)}}"},
      {"<mover><mi>x</mi><mo>&#x2C9;</mo></mover>", "\\B{\\A(2,2){\\C(x)}}"},
  });
}

// Markup the reader used to skip whole is read as its content; nothing imports as an empty equation.
TEST(MathMLLayout, ContentInsideTokensNestedMathAndTables) {
  expect_contents({
      {"<mi><mrow><mi>a</mi></mrow></mi>", "\\B{\\C(a)}"},
      {"<mi>x<mn>2</mn></mi>", "\\B{\\C(x)\\C(2)}"},
      {"<math><mi>b</mi></math>", "\\B{\\C(b)}"},
      {"<mtable><mi>a</mi></mtable><mi>c</mi>", "\\B{\\T(47,1,1,0,1){\\R(0,1){\\B{\\C(a)}}}\\C(c)}"},
  });
}

// What the own text cannot hold: a fence side holding a line break, a huge size, a matrix over the limit.
TEST(MathMLLayout, ImportsTheOwnTextCanHold) {
  expect_contents({
      {"<mfenced open=\"&#10;(\" close=\")&#13;\"><mi>a</mi></mfenced>", "\\B{\\T(0,3){\\B{\\C(a)}\\V(3)\\V(4)}}"},
      {"<mfenced open=\"&#10;\" close=\"\"><mi>a</mi></mfenced>", "\\B{\\C(a)}"},
      {"<mi mathsize=\"50000em\">x</mi>", "\\B{\\C[,,,,,,1000,,,](x)}"},
      {"<mi mathsize=\"99999px\">x</mi>", "\\B{\\C[,,,,,,1000,,,](x)}"},
  });
  for (const int size : {32, 33}) {
    std::string rows;
    for (int r = 0; r < size; ++r) rows += "<mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>";
    const std::string content = math_content("<mtable>" + rows + "</mtable><mi>c</mi>");
    if (size == 32) {
      EXPECT_EQ(content.rfind("\\B{\\T(47,32,2,", 0), 0u) << content;
      continue;
    }
    EXPECT_EQ(content, "!19 CMlImportReader::OutputQjf");
    EXPECT_STREQ(mathml_report().error.GetErrorText().c_str(), "A matrix has more than 32 rows or columns");
  }
}

TEST(MathMLLayout, RowsFencesFractionsRootsAndEnclosures) {
  expect_contents({
      {"<mrow><mo>(</mo><mi>a</mi><mo>+</mo><mi>b</mi><mo>)</mo></mrow>",
       "\\B{\\T(0,3){\\B{\\C(a)\\S(378)\\C(b)}\\V(3)\\V(4)}}"},
      {"<mrow><mo>(</mo><mi>a</mi><mo>(</mo><mi>b</mi><mo>)</mo></mrow>",
       "\\B{\\T(1,3){\\B{\\C(a)}\\V(3)}\\T(0,3){\\B{\\C(b)}\\V(3)\\V(4)}}"},
      {"<mrow><mi>a</mi><mo>)</mo></mrow>", "\\B{\\T(2,3){\\B{\\C(a)}\\V(4)}}"},
      {"<mrow><mo>(</mo><mo>)</mo></mrow>", "\\B{\\C(\\()\\C(\\))}"},
      {"<mrow><mo>[</mo><mi>a</mi><mo>)</mo></mrow>", "\\B{\\T(0,3){\\B{\\C(a)}\\V(5)\\V(4)}}"},
      {"<mfrac><mi>a</mi><mi>b</mi></mfrac>", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}"},
      {"<mfrac linethickness=\"0\"><mi>a</mi><mi>b</mi></mfrac>", "\\B{\\T(52){\\B{\\C(a)}\\B{\\C(b)}}}"},
      // A bar of no thickness given with a unit or as a longer number is a fraction's hidden bar; one of some
      // thickness is drawn.
      {"<mfrac linethickness=\"0px\"><mi>a</mi><mi>b</mi></mfrac>", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(59)}}"},
      {"<mfrac linethickness=\"0.0em\"><mi>a</mi><mi>b</mi></mfrac>", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(59)}}"},
      {"<mfrac linethickness=\"00\"><mi>a</mi><mi>b</mi></mfrac>", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(59)}}"},
      {"<mfrac linethickness=\"0.5px\"><mi>a</mi><mi>b</mi></mfrac>", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}"},
      {"<mfrac linethickness=\"0px\" bevelled=\"true\"><mi>a</mi><mi>b</mi></mfrac>",
       "\\B{\\T(10){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}}"},
      {"<mfrac bevelled=\"true\"><mi>a</mi><mi>b</mi></mfrac>", "\\B{\\T(10){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}}"},
      // A square root holds all its children.
      {"<msqrt><mi>a</mi><mi>b</mi></msqrt>", "\\B{\\T(11, 0){\\B{\\C(a)\\C(b)}\\V(0)}}"},
      {"<mfenced open=\"[\" separators=\";,\"><mi>a</mi><mi>b</mi><mi>c</mi></mfenced>",
       "\\B{\\T(0,3){\\B{\\C(a)\\C(;)\\C(b)\\C(\\,)\\C(c)}\\V(5)\\V(4)}}"},
      {"<mfenced open=\"\" close=\"\" separators=\"|\"><mi>a</mi><mi>b</mi></mfenced>",
       "\\B{\\T(5){\\B{\\C(a)}\\B{\\C(b)}\\V(22)}}"},
      // Without either side there is no fence: the children stand with their separators.
      {"<mfenced open=\"\" close=\"\" separators=\"|\"><mi>a</mi><mi>b</mi><mi>c</mi></mfenced>",
       "\\B{\\C(a)\\C(|)\\C(b)\\C(|)\\C(c)}"},
      // A side no stretchy symbol draws stands as its character.
      {"<mfenced open=\"&#x2983;\" close=\"&#x2984;\"><mi>a</mi></mfenced>", "\\B{\\u(10627)\\C(a)\\u(10628)}"},
      {"<menclose><mi>a</mi></menclose><menclose notation=\"box\"><mi>a</mi></menclose>"
       "<menclose notation=\"longdiv\"><mn>12</mn></menclose>",
       "\\B{\\C(a)\\T(57){\\B{\\C(a)}\\V(38,0)}\\T(13){\\B{\\C(12)}\\V(32)}}"},
  });
}

TEST(MathMLScripts, RecognisedTemplatesAndPlainScripts) {
  expect_contents({
      {"<msubsup><mo>&#x222B;</mo><mn>0</mn><mn>1</mn></msubsup><mrow><mi>f</mi></mrow>",
       "\\B{\\T(32){\\B{\\C(f)}\\B{\\C(0)}\\B{\\C(1)}\\I(0,1)}}"},
      {"<munderover><mo>&#x2211;</mo><mi>i</mi><mi>n</mi></munderover><mi>x</mi>",
       "\\B{\\T(39){\\B{\\C(x)}\\B{\\C(i)}\\B{\\C(n)}\\L(450,1)}}"},
      {"<mover><mo>&#x2211;</mo><mi>n</mi></mover>", "\\B{\\T(23){\\B{\\T(35){\\B{}\\L(450,1)}}\\B{\\C(n)}}}"},
      {"<msup><mi>f</mi><mo>&#x2032;</mo></msup>", "\\B{\\A(1,5){\\C(f)}}"},
      {"<msup><mrow><mi>f</mi><mi>g</mi></mrow><mo>&#x2032;</mo></msup>", "\\B{\\T(26){\\B{\\C(f)\\C(g)}\\B{\\S(388)}}}"},
      {"<msup><mi>x</mi><mn>2</mn></msup>", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}"},
      {"<msub><mrow><mi>a</mi><mi>b</mi><mi>c</mi></mrow><mi>i</mi></msub>",
       "\\B{\\T(25){\\B{\\C(a)\\C(b)\\C(c)}\\B{\\C(i)}}}"},
      {"<mover><mi>x</mi><mo>&#xAF;</mo></mover>", "\\B{\\T(46){\\B{\\C(x)}\\V(23)}}"},
      // An accent over a letter sits on it; over nothing it stays over its slot.
      {"<mover><mi>x</mi><mo>&#x2D9;</mo></mover><mover><mrow/><mo>&#x2D9;</mo></mover>",
       "\\B{\\A(2,8){\\C(x)}\\T(49){\\B{}\\A(2,8)}}"},
      {"<mover accent=\"true\"><mspace width=\"0.375em\"/><mo accent=\"true\">&#x2D9;</mo></mover>",
       "\\B{\\T(49){\\B{}\\A(2,8)}}"},
      {"<mover><mi>x</mi><mo>&#x332;</mo></mover><munder><mi>y</mi><mo>&#x332;</mo></munder>",
       "\\B{\\T(46){\\B{\\C(x)}\\V(23)}\\T(45){\\B{\\C(y)}\\V(23)}}"},
      // An absolute script level around one template is its own size level; the size beside it is the level's.
      {"<mstyle scriptlevel=\"1\" mathsize=\"6.0pt\"><munder><mo>&#x22C2;</mo><mi>k</mi></munder></mstyle>",
       "\\B{\\T[,,1,,,,,,,](38){\\B{}\\B{\\C(k)}\\L(84,1)}}"},
      {"<mstyle scriptlevel=\"3\"><munder><mi>z</mi><mo>=</mo></munder></mstyle>",
       "\\B{\\T[,,10,,,,,,,](45){\\B{\\C(z)}\\V(25)}}"},
      {"<mstyle scriptlevel=\"1\"><mstyle scriptlevel=\"2\"><munder><mi>z</mi><mo>=</mo></munder></mstyle></mstyle>",
       "\\B{\\T[,,2,,,,,,,](45){\\B{\\C(z)}\\V(25)}}"},
      // A relative level, a level past the script sizes, or a level around more than a template sets none.
      {"<mstyle scriptlevel=\"+1\"><munder><mi>z</mi><mo>=</mo></munder></mstyle>", "\\B{\\T(45){\\B{\\C(z)}\\V(25)}}"},
      {"<mstyle scriptlevel=\"4\"><munder><mi>z</mi><mo>=</mo></munder></mstyle>", "\\B{\\T(45){\\B{\\C(z)}\\V(25)}}"},
      {"<mstyle scriptlevel=\"1\"><mi>a</mi><munder><mi>z</mi><mo>=</mo></munder></mstyle>",
       "\\B{\\C(a)\\T(45){\\B{\\C(z)}\\V(25)}}"},
      {"<mstyle scriptlevel=\"1\"><mi>a</mi></mstyle>", "\\B{\\C(a)}"},
      {"<mover><mi>x</mi><mo>&#x2192;</mo></mover>", "\\B{\\T(41){\\B{\\C(x)}\\V(30)}}"},
      {"<munder><mo>&#x2192;</mo><mtext>n</mtext></munder>", "\\B{\\T(41){\\B{\\C[,,,7,,,,,,](n)}\\V(30)}}"},
      {"<munderover><mo>=</mo><mi>a</mi><mi>b</mi></munderover>", "\\B{\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(25)}}"},
      {"<mmultiscripts><mi>x</mi><mprescripts/><none/><mo>&#x2035;</mo></mmultiscripts>", "\\B{\\A(0,16){\\C(x)}}"},
      {"<mmultiscripts><mi>x</mi><mi>c</mi><none/><mprescripts/><none/><mi>d</mi></mmultiscripts>",
       "\\B{\\T(20){\\B{\\C(d)}}\\C(x)\\T(16){\\B{\\C(c)}}}"},
      {"<mmultiscripts><mi>x</mi><mi>a</mi><mi>b</mi><mi>c</mi></mmultiscripts>",
       "\\B{\\C(x)\\T(15){\\B{\\C(a)}\\B{\\C(b)}}\\T(16){\\B{\\C(c)}}}"},
  });
}

TEST(MathMLTables, MultiLinesMatricesAndLabels) {
  expect_contents({
      {"<mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr></mtable>",
       "\\M(1,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"<mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr></mtable><mi>c</mi>",
       "\\B{\\T(47,2,1,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}}\\C(c)}"},
      {"<mtable columnalign=\"left right\"><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>"
       "<mtr columnalign=\"right\"><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable>",
       "\\B{\\T(47,2,2,0,0){\\R(0,0){\\B{\\C(a)}\\B{\\C(c)}}\\R(0,2){\\B{\\C(b)}\\B{\\C(d)}}}}"},
      // Rules stand between rows: solid below the first row, none below the others.
      {"<mtable rowlines=\"solid none\"><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr><mtr><mtd><mi>c</mi></mtd>"
       "<mtd><mi>d</mi></mtd></mtr><mtr><mtd><mi>e</mi></mtd><mtd><mi>f</mi></mtd></mtr></mtable>",
       "\\B{\\T(47,3,2,0,1){\\HL(23,0,0,1)\\R(0,1){\\B{\\C(a)}\\B{\\C(c)}\\B{\\C(e)}}\\R(0,1){\\B{\\C(b)}\\B{\\C(d)}"
       "\\B{\\C(f)}}}}"},
      // Only the labelled row gives its first cell to the labels.
      {"<mtable side=\"left\"><mlabeledtr><mtd><mtext>(1)</mtext></mtd><mtd><mi>a</mi></mtd></mlabeledtr>"
       "<mtr><mtd><mi>b</mi></mtd></mtr></mtable>",
       "\\B{\\T(47,2,1,0,0){\\R(0,0){\\B{\\C[,,,7,,,,,,](\\(1\\))}\\B{}}}\\SP(4)\\SP(4)\\SP(4)\\SP(4)\\SP(4)"
       "\\T(47,2,1,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}}}"},
      {"<mtable><mtr></mtr></mtable><mi>x</mi>", "\\B{\\C(x)}"},
      // A pile keeps the table's alignment: the own text names the horizontal one first.
      {"<mtable columnalign=\"right\"><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr></mtable>",
       "\\M(2,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      // Lines aligned at their marks, one cell from each mark on, as the export writes them.
      {"<mtable columnspacing=\"0em\"><mtr><mtd columnalign=\"left\"><mi>a</mi></mtd><mtd columnalign=\"left\">"
       "<malignmark/><mi>b</mi></mtd></mtr><mtr><mtd columnalign=\"left\"><mi>c</mi></mtd></mtr></mtable>",
       "\\M(0,0){\\B{\\C(a)&\\C(b)}\\B{\\C(c)}}"},
      {"<mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi><malignmark/></mtd></mtr><mtr><mtd><mi>c</mi></mtd>"
       "<mtd><mi>d</mi></mtd></mtr></mtable>",
       "\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(0,1){\\B{\\C(b)&}\\B{\\C(d)}}}}"},
  });
}

TEST(MathMLContent, TokensContainersAndOperators) {
  expect_contents({
      {"<apply><divide/><ci>a</ci><ci>b</ci></apply>", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}"},
      {"<apply><root/><degree><cn>3</cn></degree><ci>x</ci></apply>", "\\B{\\T(12, 0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}}"},
      {"<apply><tendsto type=\"above\"/><ci>x</ci><cn>0</cn></apply>", "\\B{\\C(x)\\S(413)\\C(0)}"},
      {"<apply><fn><ci>f</ci></fn><ci>x</ci></apply>", "\\B{\\C(f)\\T(0,3){\\B{\\C(x)}\\V(3)\\V(4)}}"},
      // Every argument of an applied function is kept.
      {"<apply><fn><ci>f</ci></fn><ci>x</ci><ci>y</ci></apply>",
       "\\B{\\C(f)\\T(0,3){\\B{\\C(x)\\C(\\,)\\C(y)}\\V(3)\\V(4)}}"},
      {"<apply><abs/><ci>x</ci></apply>", "\\B{\\T(0,3){\\B{\\C(x)}\\V(22)\\V(22)}}"},
      {"<apply><plus/><ci>a</ci><apply><times/><ci>b</ci><ci>c</ci></apply></apply>",
       "\\B{\\C(a)\\S(378)\\C(b)\\C(c)}"},
      {"<apply><plus/><ci>a</ci><apply><plus/><ci>b</ci><ci>c</ci></apply></apply>",
       "\\B{\\C(a)\\S(378)\\T(0,3){\\B{\\C(b)\\S(378)\\C(c)}\\V(3)\\V(4)}}"},
      {"<apply><sin/><apply><plus/><ci>x</ci><ci>y</ci></apply></apply>",
       "\\B{\\C(sin)\\T(0,3){\\B{\\C(x)\\S(378)\\C(y)}\\V(3)\\V(4)}}"},
      {"<apply><minus/><ci>x</ci></apply>", "\\B{\\S(291)\\C(x)}"},
      // Every operand of a minus is kept.
      {"<apply><minus/><ci>a</ci><ci>b</ci><ci>c</ci><ci>d</ci></apply>",
       "\\B{\\C(a)\\S(291)\\C(b)\\S(291)\\C(c)\\S(291)\\C(d)}"},
      {"<apply><times/><cn>2</cn><ci>x</ci></apply>", "\\B{\\C(2)\\C(x)}"},
      {"<apply><notin/><ci>a</ci><ci>B</ci></apply>", "\\B{\\C(a)\\C[,,,,,,,,128,](?)\\C(B)}"},
      {"<interval closure=\"open-closed\"><ci>a</ci><ci>b</ci></interval>",
       "\\B{\\T(0,3){\\B{\\C(a)\\C(\\,)\\C(b)}\\V(3)\\V(6)}}"},
      {"<cn type=\"rational\">1<sep/>2</cn>", "\\B{\\C(1)\\C(/)\\C(2)}"},
      {"<cn type=\"complex-cartesian\">3<sep/>4</cn>", "\\B{\\C(3)\\S(378)\\C(4)\\C(i)}"},
      {"<cn base=\"16\">FF</cn>", "\\B{\\C(FF)\\T(16){\\B{\\C(16)}}}"},
      {"<cn base=\"10\">7</cn>", "\\B{\\C(7)}"},
      {"<apply><eq/><ci type=\"set\">S</ci><ci>T</ci></apply>", "\\B{\\S(226)\\C(S)\\S(187)\\C(T)}"},
      {"<apply><subset/><ci type=\"set\">S</ci><ci>T</ci></apply>", "\\B{\\C(S)\\S(438)\\C(T)}"},
      {"<matrix><matrixrow><ci>a</ci><ci>b</ci><ci>c</ci></matrixrow><matrixrow><ci>d</ci><ci>e</ci></matrixrow></matrix>",
       "\\B{\\T(0,3){\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(d)}}\\R(0,1){\\B{\\C(b)\\C(c)}\\B{\\C(e)}}}}\\V(3)\\V(4)}}"},
      {"<piecewise><piece><ci>a</ci><ci>p</ci></piece><otherwise><ci>b</ci></otherwise></piecewise>",
       "\\B{\\T(1,3){\\B{\\T(47,2,2,0,0){\\R(0,0){\\B{\\C(a)}\\B{\\C(b)}}\\R(0,0){\\B{\\C(p)}\\B{\\C(otherwise)}}}}\\V(7)}}"},
      {"<apply><log/><logbase><cn>2</cn></logbase><ci>x</ci></apply>", "\\B{\\T(25){\\B{\\C(log)}\\B{\\C(2)}}\\C(x)}"},
  });
}

TEST(MathMLContent, QualifiedOperators) {
  expect_contents({
      {"<apply><int/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit><uplimit><cn>1</cn></uplimit><ci>f</ci></apply>",
       "\\B{\\T(32){\\B{\\C(f)\\C(d)\\C(x)}\\B{\\C(0)}\\B{\\C(1)}\\I(0,1)}}"},
      {"<apply><int/><ci>f</ci></apply>", "\\B{\\T(30){\\B{\\C(f)}\\I(0,1)}}"},
      {"<apply><int/><interval><ci>a</ci><ci>b</ci></interval><ci>f</ci></apply>",
       "\\B{\\T(32){\\B{\\C(f)}\\B{\\C(a)}\\B{\\C(b)}\\I(0,1)}}"},
      {"<apply><diff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar><ci>f</ci></apply>",
       "\\B{\\T(6){\\B{\\C(d)\\C(x)\\T(17){\\B{\\C(2)}}}\\B{\\C(d)\\T(17){\\B{\\C(2)}}\\C(f)}\\V(23)}}"},
      // A bound variable keeps every character of its name.
      {"<apply><diff/><bvar><ci>xy</ci></bvar><ci>f</ci></apply>",
       "\\B{\\T(6){\\B{\\C(d)\\C(xy)}\\B{\\C(d)\\C(f)}\\V(23)}}"},
      {"<apply><diff/><ci>f</ci></apply>", "\\B{\\A(1,5){\\C(f)}}"},
      // One variable of no degree is a first derivative.
      {"<apply><partialdiff/><bvar><ci>x</ci></bvar><ci>f</ci></apply>",
       "\\B{\\T(6){\\B{\\S(373)\\C(x)}\\B{\\S(373)}\\V(23)}\\C(f)}"},
      {"<apply><partialdiff/><bvar><ci>x</ci></bvar><bvar><ci>y</ci></bvar><ci>f</ci></apply>",
       "\\B{\\T(6){\\B{\\S(373)\\C(x)\\S(373)\\C(y)}\\B{\\S(373)\\T(17){\\B{\\C(2)}}}\\V(23)}\\C(f)}"},
      {"<apply><sum/><bvar><ci>i</ci></bvar><lowlimit><cn>1</cn></lowlimit><uplimit><ci>n</ci></uplimit><ci>i</ci></apply>",
       "\\B{\\T(37){\\B{\\C(i)}\\B{\\C(i)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}}"},
      {"<apply><limit/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit><ci>f</ci></apply>",
       "\\B{\\T(28){\\B{\\C(lim)}\\B{\\C(x)\\S(401)\\C(0)}}\\C(f)}"},
      {"<apply><forall/><bvar><ci>x</ci></bvar><ci>P</ci></apply>", "\\B{\\S(195)\\C(x)\\C(:)\\C(P)}"},
      {"<apply><max/><ci>a</ci><ci>b</ci><ci>c</ci></apply>",
       "\\B{\\C(max)\\T(0,3){\\B{\\C(a)\\C(\\,)\\C(b)\\C(\\,)\\C(c)}\\V(7)\\V(8)}}"},
      {"<set><bvar><ci>x</ci></bvar><condition><apply><lt/><ci>x</ci><cn>1</cn></apply></condition></set>",
       "\\B{\\T(0,3){\\B{\\C(x)\\C(|)\\C(x)\\C(<)\\C(1)}\\V(7)\\V(8)}}"},
      {"<apply><variance/><ci>X</ci></apply>", "\\B{\\S(418)\\T(0,3){\\B{\\C(X)}\\V(3)\\V(4)}\\T(17){\\B{\\C(2)}}}"},
  });
}

TEST(MathMLContent, MissingPartsFailWithTheirMethod) {
  expect_contents({
      {"<apply><power/><ci>x</ci></apply>", "!5 CMlMathML::ReadPower"},
      {"<apply><factorial/></apply>", "!5 CMlMathML::ReadFactorial"},
      {"<apply><max/><ci>a</ci></apply>", "!5 CMlMathML::ReadMaxMin"},
      {"<apply><inverse/></apply>", "!5 CMlMathML::ReadInverse"},
      {"<apply><sin/></apply>", "!5 CMlMathML::ReadChildNode"},
      {"<apply><int/><ci>f</ci><ci>g</ci></apply>", "!5 CMlMathML::ReadInt"},
      // A lambda without a body fails rather than report an error and succeed.
      {"<lambda><bvar><ci>x</ci></bvar></lambda>", "!5 CMlMathML::ReadLambda"},
      {"<interval><ci>a</ci></interval>", "!5 CMlMathML::ReadInterval"},
      {"<cn type=\"rational\">1<mi>x</mi>2</cn>", "!5 CMlMathML::ReadCN"},
      {"<mfrac><mi>a</mi></mfrac>", "!5 CMlMathML::ReadChildNode"},
  });
}

TEST(MathMLFrame, DocumentsPiecesAndAnnotations) {
  EXPECT_EQ(mathml_content(" \r\n\xEF\xBB\xBF<math><mi>x</mi></math>"), "\\B{\\C(x)}");
  EXPECT_EQ(mathml_content("<?xml version=\"1.0\"?><math><mi>x</mi></math>"), "\\B{\\C(x)}");
  EXPECT_EQ(mathml_content("<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\"><mml:mi>y</mml:mi></mml:math>"),
            "\\B{\\C(y)}");
  EXPECT_EQ(mathml_content("<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" \"http://example.invalid/x.dtd\">"
                           "<math><mi>&alpha;</mi></math>"),
            "\\B{\\S(57)}");
  EXPECT_EQ(mathml_content("<math/><!DOCTYPE math ["), "!5 CMlMathML::ReadMathML");
  // An empty equation is an empty box the engine opens.
  EXPECT_EQ(mathml_content("<math/>"), "\\B{}");
  EXPECT_EQ(math_content("<maction actiontype=\"toggle\" selection=\"2\"><mi>a</mi><mi>b</mi></maction>"
                         "<maction><mi>c</mi><mi>d</mi></maction>"),
            "\\B{\\C(b)\\C(c)}");
  EXPECT_EQ(math_content("<semantics><apply><plus/><ci>a</ci><ci>b</ci></apply><annotation-xml "
                         "encoding=\"MathML-Presentation\"><mi>z</mi></annotation-xml></semantics>"),
            "\\B{\\C(z)}");

  EXPECT_EQ(math_content("<mi>x</mi><foo><mi>y</mi></foo><mi>z</mi>"), "\\B{\\C(x)\\C(z)}");
  ASSERT_EQ(mathml_report().warnings.GetRecords().size(), 1u);
  EXPECT_STREQ(mathml_report().warnings.GetRecords()[0].construct.data(), "foo");

  const std::string page = "<html><body><math><mi>a</mi></math><p><math><mi>b</mi><math><mi>n</mi></math></math></p>"
                           "<math><mi>c</mi></math></body></html>";
  EXPECT_EQ(mathml_content(page, mathml_params(2)), "\\B{\\C(b)\\C(n)}");
  EXPECT_EQ(mathml_content(page, mathml_params(0)), "!5 CMlMathML::ReadMathML");
  EXPECT_EQ(mathml_content(page, mathml_params(4)), "!5 CMlMathML::ReadMathML");
  const ImportParams params = linked(mathml_params());
  std::uint16_t count = 0;
  ASSERT_TRUE(CountMathMLEquations(page, &params, count));
  EXPECT_EQ(count, 3);

  std::string comment, qjf, tex;
  ASSERT_TRUE(GetQjfDataFromMathML("<!--made by us--><math><semantics><mi>x</mi><annotation encoding=\"TeX\">x^2"
                                   "</annotation></semantics></math>",
                                   &params, comment, qjf, tex));
  EXPECT_EQ(comment, "made by us");
  EXPECT_EQ(qjf, "");
  EXPECT_EQ(tex, "x^2");
}

}  // namespace
