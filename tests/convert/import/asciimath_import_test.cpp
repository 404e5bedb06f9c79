#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "convert/import/cml_ascii_math_tables.h"
#include "convert/export/qjf_test_text.h"
#include "convert/import/import_test_text.h"
#include "convert/tree/cml_symbol_dictionary.h"
#include "convert/cml_test_context.h"

namespace {

struct asciimath_case {
  const char* text;
  const char* content;
};

std::string convert(const std::string& text, const ImportParams& params = {}) {
  std::string out;
  if (const CMlConversionResult result = ConvertAsciiMathToQjf(text, out, &params); !result) {
    return "failed " + std::to_string(result.error.GetCode()) + " " + result.error.GetMethodName();
  }
  return own_content(out);
}

TEST(AsciiMathImport, ConstructsBecomeTheirOwnText) {
  const asciimath_case cases[] = {
      // Lines: pieces on one line join; pieces on two lines make two lines.
      {"`x^2` and `y`", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}\\C(y)}"},
      {"`a`\n`b`", "\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"amath x+1 endamath", "\\B{\\C(x)\\S(378)\\C(1)}"},
      {"amath x+1", "\\B{\\C(x)\\S(378)\\C(1)}"},
      {"`x+1", "\\B{\\C(`)\\C(x)\\S(378)\\C(1)}"},
      {"x+1", "\\B{\\C(x)\\S(378)\\C(1)}"},
      // Roots and fractions.
      {"sqrt(x)", "\\B{\\T(11, 0){\\B{\\C(x)}\\V(0)}}"},
      {"sqrt[x]", "\\B{\\T(11, 0){\\B{\\T(0,3){\\B{\\C(x)}\\V(5)\\V(6)}}\\V(0)}}"},
      {"root(3)(x)", "\\B{\\T(12, 0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}}"},
      {"a/b", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}"},
      {"(a+b)/c", "\\B{\\T(6){\\B{\\C(c)}\\B{\\C(a)\\S(378)\\C(b)}\\V(23)}}"},
      {"x^2/3", "\\B{\\T(6){\\B{\\C(3)}\\B{\\C(x)\\T(17){\\B{\\C(2)}}}\\V(23)}}"},
      {"a//b", "\\B{\\T(10){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}}"},
      {"a/b/c", "\\B{\\T(6){\\B{\\C(c)}\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}\\V(23)}}"},
      // Matrices and fences.
      {"[(1,2),(3,4)]",
       "\\B{\\T(0,3){\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(1)}\\B{\\C(3)}}\\R(0,1){\\B{\\C(2)}\\B{\\C(4)}}}}\\V(5)\\V(6)}}"},
      {"{:(1,2),(3,4):}", "\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(1)}\\B{\\C(3)}}\\R(0,1){\\B{\\C(2)}\\B{\\C(4)}}}}"},
      {"(x,y)", "\\B{\\T(0,3){\\B{\\C(x)\\C(\\,)\\C(y)}\\V(3)\\V(4)}}"},
      {"|x|", "\\B{\\T(0,3){\\B{\\C(x)}\\V(22)\\V(22)}}"},
      // Rewrites, symbols and operators.
      {"nn -> <=", "\\B{\\S(128)\\S(401)\\S(257)}"},
      {"alpha + Delta", "\\B{\\S(57)\\S(378)\\S(7)}"},
      {"sum_(i=1)^n i", "\\B{\\T(37){\\B{\\C(i)}\\B{\\C(i)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}}"},
      {"sum_(i=1)^n x_i", "\\B{\\T(37){\\B{\\C(x)\\T(16){\\B{\\C(i)}}}\\B{\\C(i)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}}"},
      {"int_0^1 f", "\\B{\\T(32){\\B{\\C(f)}\\B{\\C(0)}\\B{\\C(1)}\\I(0,1)}}"},
      {"vvv_i x + ^^^ y", "\\B{\\T(36){\\B{\\C(x)}\\B{\\C(i)}\\L(95,1)}\\S(378)\\T(35){\\B{\\C(y)}\\L(96,1)}}"},
      // Fonts, text and functions.
      {"bb(AB)", "\\B{\\C[,,,,,,,2,,](AB)}"},
      {"bbb R", "\\B{\\C[,,,33,,,,0,,](R)}"},
      {"RR", "\\B{\\C[,,,33,,,,0,,](R)}"},
      {"\"hello world\"", "\\B{\\C[,,,7,,,,,,](hello world)}"},
      {"sin x + text(if) x", "\\B{\\C[,,,,,,,0,,](sin)\\C(x)\\S(378)\\C[,,,7,,,,,,](if)\\C(x)}"},
      // Accents and stacked labels: the rewrites reach an arrow inside the group; other bases take the label.
      {"bar x + hat(ab) + ul x", "\\B{\\A(2,2){\\C(x)}\\S(378)\\T(49){\\B{\\C(a)\\C(b)}\\A(2,12)}\\S(378)\\T(45){\\B{\\C(x)}\\V(23)}}"},
      {"bar() + dot()", "\\B{\\T(49){\\B{}\\A(2,2)}\\S(378)\\T(49){\\B{}\\A(2,8)}}"},
      {"stackrel(a)(rarr)", "\\B{\\T(42){\\B{\\C(a)}\\V(30)}}"},
      {"stackrel(a)(->)", "\\B{\\T(42){\\B{\\C(a)}\\V(30)}}"},
      {"stackrel(def)(=)", "\\B{\\T(23){\\B{\\S(187)}\\B{\\C(d)\\C(e)\\C(f)}}}"},
  };
  for (const asciimath_case& entry : cases) EXPECT_EQ(convert(entry.text), entry.content) << entry.text;
}

// An unclosed bracket is a symbol; the brackets after it still pair, rewrites before and after it included.
TEST(AsciiMathImport, UnclosedBracketsAmongClosedOnes) {
  const asciimath_case cases[] = {
      {"(a (b -> c) (d", "\\B{\\S(282)\\C(a)\\T(0,3){\\B{\\C(b)\\S(401)\\C(c)}\\V(3)\\V(4)}\\S(282)\\C(d)}"},
      {"(x |-> y ( z", "\\B{\\T(0,3){\\B{\\C(x)}\\V(3)\\V(22)}\\S(401)\\C(y)\\S(282)\\C(z)}"},
      {"(a (a (a ))", "\\B{\\S(282)\\C(a)\\T(0,3){\\B{\\C(a)\\T(0,3){\\B{\\C(a)}\\V(3)\\V(4)}}\\V(3)\\V(4)}}"},
      {"(a->b (a->b", "\\B{\\S(282)\\C(a)\\S(401)\\C(b)\\S(282)\\C(a)\\S(401)\\C(b)}"},
      {"{: a (b :} (c", "\\B{\\C(\\{)\\C(:)\\C(a)\\T(1,3){\\B{\\C(b)}\\V(3)}\\S(282)\\C(c)}"},
      {"(a \"x)\" b", "\\B{\\T(0,3){\\B{\\C(a)\\C(\")\\C(x)}\\V(3)\\V(4)}\\C(\")\\C(b)}"},
      {"sqrt(a (b", "\\B{\\T(11, 0){\\B{\\S(282)}\\V(0)}\\C(a)\\S(282)\\C(b)}"},
  };
  for (const asciimath_case& entry : cases) EXPECT_EQ(convert(entry.text), entry.content) << entry.text;
}

// A bracket closes at the first closing word its own level reaches, whatever its kind, the same whether the
// group is met in the whole line, inside an enclosing group, or in a text a rewrite has copied.
TEST(AsciiMathImport, BracketsMatchAtEveryNestingLevel) {
  const asciimath_case cases[] = {
      {"[x (y] z)", "\\B{\\T(0,3){\\B{\\C(x)\\T(0,3){\\B{\\C(y)}\\V(3)\\V(6)}\\C(z)}\\V(5)\\V(4)}}"},
      {"((a->b)/(c)) (d",
       "\\B{\\T(0,3){\\B{\\T(6){\\B{\\C(c)}\\B{\\C(a)\\S(401)\\C(b)}\\V(23)}}\\V(3)\\V(4)}\\S(282)\\C(d)}"},
      {"sqrt(to (a)) (b", "\\B{\\T(11, 0){\\B{\\S(401)\\T(0,3){\\B{\\C(a)}\\V(3)\\V(4)}}\\V(0)}\\S(282)\\C(b)}"},
      {"(a (b (c) d) e",
       "\\B{\\S(282)\\C(a)\\T(0,3){\\B{\\C(b)\\T(0,3){\\B{\\C(c)}\\V(3)\\V(4)}\\C(d)}\\V(3)\\V(4)}\\C(e)}"},
  };
  for (const asciimath_case& entry : cases) EXPECT_EQ(convert(entry.text), entry.content) << entry.text;
}

// A floor or ceiling sign is a word of its own: after a bar it opens a group rather than the bar closing on its
// first character, and where nothing closes it, it is the sign alone, as the export writes a lone sign. Their
// names are the signs too where they pair with nothing.
TEST(AsciiMathImport, FloorsAndCeilingsAloneReadAsTheirSigns) {
  const asciimath_case cases[] = {
      {"x | |__", "\\B{\\C(x)\\S(521)\\S(266)}"},
      {"x | y |__", "\\B{\\C(x)\\S(521)\\C(y)\\S(266)}"},
      {"x | y |~ z", "\\B{\\C(x)\\S(521)\\C(y)\\S(245)\\C(z)}"},
      {"|x| |~", "\\B{\\T(0,3){\\B{\\C(x)}\\V(22)\\V(22)}\\S(245)}"},
      {"|x| |__ y __|", "\\B{\\T(0,3){\\B{\\C(x)}\\V(22)\\V(22)}\\T(0,3){\\B{\\C(y)}\\V(11)\\V(12)}}"},
      {"lfloor x", "\\B{\\S(266)\\C(x)}"},
      {"x rfloor", "\\B{\\C(x)\\S(397)}"},
      {"lceiling", "\\B{\\S(245)}"},
      {"x rceiling y", "\\B{\\C(x)\\S(396)\\C(y)}"},
      {"lfloor x rfloor", "\\B{\\T(0,3){\\B{\\C(x)}\\V(11)\\V(12)}}"},
      {"lceiling x rceiling", "\\B{\\T(0,3){\\B{\\C(x)}\\V(13)\\V(14)}}"},
  };
  for (const asciimath_case& entry : cases) EXPECT_EQ(convert(entry.text), entry.content) << entry.text;
}

// A long row is read a part at a time: wherever a part ends, a base keeps its scripts, a fraction its
// numerator and a big operator its operand, so the row reads as its units one after another.
TEST(AsciiMathImport, LongRowsReadAsTheirUnits) {
  const char* const units[] = {"x_1/2 ", "sum_(i)^n a ", "int f ", "x_1^2 y ", "(a+b)/c ", "a/b/c ", "hat(ab) c "};
  const auto inside = [](const std::string& content) { return content.substr(3, content.size() - 4); };
  for (const std::string unit : units) {
    const std::string alone = convert(unit);
    ASSERT_TRUE(alone.starts_with("\\B{")) << alone;
    // Letters ahead move where the parts end against the units.
    for (int lead = 0; lead < 5; ++lead) {
      std::string row;
      std::string expected = "\\B{";
      for (int i = 0; i < lead; ++i) {
        row += "q ";
        expected += "\\C(q)";
      }
      for (int i = 0; i < 2100; ++i) {
        row += unit;
        expected += inside(alone);
      }
      EXPECT_EQ(convert(row), expected + "}") << unit << " after " << lead;
    }
  }
}

// Plain characters in a row are read into one node; each stays the item it is alone, and a character
// that scripts, a fraction or a style takes is still taken alone.
TEST(AsciiMathImport, RunsOfCharactersKeepAnItemPerCharacter) {
  const asciimath_case cases[] = {
      {"abc^2d_3e", "\\B{\\C(a)\\C(b)\\C(c)\\T(17){\\B{\\C(2)}}\\C(d)\\T(16){\\B{\\C(3)}}\\C(e)}"},
      {"ab/cd e", "\\B{\\C(a)\\T(6){\\B{\\C(c)}\\B{\\C(b)}\\V(23)}\\C(d)\\C(e)}"},
      {"sin abc", "\\B{\\C[,,,,,,,0,,](sin)\\C(a)\\C(b)\\C(c)}"},
      {"bb abc", "\\B{\\C[,,,,,,,2,,](a)\\C(b)\\C(c)}"},
      {"\"ab\" cd", "\\B{\\C[,,,7,,,,,,](ab)\\C(c)\\C(d)}"},
      {"sqrt ab c", "\\B{\\T(11, 0){\\B{\\C(a)}\\V(0)}\\C(b)\\C(c)}"},
      {"abc_(12)^3", "\\B{\\C(a)\\C(b)\\C(c)\\T(15){\\B{\\C(1)\\C(2)}\\B{\\C(3)}}}"},
      {"(abc)/(de)f", "\\B{\\T(6){\\B{\\C(d)\\C(e)}\\B{\\C(a)\\C(b)\\C(c)}\\V(23)}\\C(f)}"},
      {"12.5xy", "\\B{\\C(1)\\C(2)\\C(.)\\C(5)\\C(x)\\C(y)}"},
  };
  for (const asciimath_case& c : cases) EXPECT_EQ(convert(c.text), c.content) << c.text;
}

// Every rewrite reads as the symbol its written name stands for, not as another symbol or as letters.
TEST(AsciiMathImport, EachRewriteReadsAsItsSymbol) {
  const asciimath_case cases[] = {
      {"nnn", "\\B{\\T(35){\\B{}\\L(84,1)}}"},
      {"uuu", "\\B{\\T(35){\\B{}\\L(86,1)}}"},
      {"nn", "\\B{\\S(128)}"},
      {"uu", "\\B{\\S(147)}"},
      {"times", "\\B{\\S(464)}"},
      {"->", "\\B{\\S(401)}"},
      {"<-", "\\B{\\S(248)}"},
      {"|->", "\\B{\\S(286)}"},
      {">->", "\\B{\\S(556)}"},
      {"...", "\\B{\\S(246)}"},
      {"CC", "\\B{\\C[,,,33,,,,0,,](C)}"},
      {"NN", "\\B{\\C[,,,33,,,,0,,](N)}"},
      {"QQ", "\\B{\\C[,,,33,,,,0,,](Q)}"},
      {"RR", "\\B{\\C[,,,33,,,,0,,](R)}"},
      {"ZZ", "\\B{\\C[,,,33,,,,0,,](Z)}"},
      {"<=>", "\\B{\\S(21)}"},
      {"=>", "\\B{\\S(37)}"},
      {">=", "\\B{\\S(198)}"},
      {"<=", "\\B{\\S(257)}"},
      {"to", "\\B{\\S(401)}"},
  };
  for (const asciimath_rewrite_row& row : asciimath_rewrites()) {
    const auto entry = std::ranges::find_if(cases, [&row](const asciimath_case& c) { return c.text == row.written; });
    ASSERT_NE(entry, std::end(cases)) << "no expectation for " << row.written;
    EXPECT_EQ(convert(entry->text), entry->content) << entry->text;
    // Between letters a symbol stands alone and the letters stay letters.
    const std::string content = entry->content;
    if (!content.starts_with("\\B{\\S(")) continue;
    const std::string symbol = content.substr(3, content.size() - 4);
    EXPECT_EQ(convert("x " + std::string(entry->text) + " y"), "\\B{\\C(x)" + symbol + "\\C(y)}") << entry->text;
  }
}

// A rewritten text is copied only as far as it is read, so what a rewrite is followed by must read as it does
// where no rewrite comes first ("cap" is what "nn" becomes): groups, quotes and blanks that run past what is
// copied, words cut where the copy ends, and what never closes.
TEST(AsciiMathImport, RewritesLeaveWhatFollowsAsItReads) {
  const auto filler = [](int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += i % 2 == 0 ? 'a' : ' ';
    return text;
  };
  const auto shapes = [&filler](int length) {
    const std::string run = filler(length);
    return std::vector<std::string>{
        "(" + run + ")",
        "langle " + run + " rangle (b",
        "{:" + run + " lceiling c rceiling :}",
        "|__ " + run + " __| |x|",
        "\"" + run + "\" b",
        "bb (" + run + ") c",
        "bb \"" + run + "\"",
        "bb" + std::string(static_cast<std::size_t>(length), ' ') + "x",
        std::string(static_cast<std::size_t>(length), ' ') + "x",
        "sqrt(" + run + " nn ) (" + run,
        "(" + run + " nn",
        "\"" + run + " nn",
        "nnn " + run + " ZZ (a) -> " + run,
    };
  };
  for (int length = 40; length < 160; length += 3) {
    for (const std::string& shape : shapes(length)) {
      for (const std::string lead : {"", "x ", "sqrt "}) {
        EXPECT_EQ(convert(lead + "nn " + shape + " nn " + shape), convert(lead + "cap " + shape + " nn " + shape))
            << lead << shape;
      }
    }
  }
}

// The reader finds brackets only past its rewrites, which holds while no rewritten word holds the beginning of
// an opening bracket: at no place of a replacement may one begin.
TEST(AsciiMathImport, NoReplacementBeginsAnOpeningBracket) {
  for (const asciimath_rewrite_row& row : asciimath_rewrites()) {
    for (std::size_t at = 0; at < row.replacement.size(); ++at) {
      const std::string_view rest = row.replacement.substr(at);
      for (const std::string_view open : asciimath_opening_brackets()) {
        EXPECT_FALSE(rest.starts_with(open) || open.starts_with(rest)) << row.replacement << " holds " << open;
      }
    }
  }
}

// What the AsciiMath export writes reads back as the construct it was written for.
TEST(AsciiMathImport, WhatTheExportWritesReadsAsItsConstruct) {
  const asciimath_case cases[] = {
      {"x ... y", "\\B{\\C(x)\\S(246)\\C(y)}"},
      {"x ldots y", "\\B{\\C(x)\\S(246)\\C(y)}"},
      {"a -+ b", "\\B{\\C(a)\\S(293)\\C(b)}"},
      {"a +- b", "\\B{\\C(a)\\S(379)\\C(b)}"},
      {"overset(n)(x)", "\\B{\\T(23){\\B{\\C(x)}\\B{\\C(n)}}}"},
      {"underset(n)(x)", "\\B{\\T(22){\\B{\\C(x)}\\B{\\C(n)}}}"},
      {"underset(a)(rarr)", "\\B{\\T(41){\\B{\\C(a)}\\V(30)}}"},
      {"ubrace(y)", "\\B{\\T(45){\\B{\\C(y)}\\V(16)}}"},
      {"obrace(y)", "\\B{\\T(46){\\B{\\C(y)}\\V(15)}}"},
      {"cancel(x)", "\\B{\\T(56){\\B{\\C(x)}\\V(21)}}"},
      // Characters beyond ASCII: the symbol they are, else the code-page character.
      {"x \xE2\x89\xA4 y", "\\B{\\C(x)\\S(257)\\C(y)}"},
      {"a\xE2\x88\x92" "b", "\\B{\\C(a)\\S(291)\\C(b)}"},
      {"\xC3\xA9", "\\B{\\C(\xE9)}"},
  };
  for (const asciimath_case& entry : cases) EXPECT_EQ(convert(entry.text), entry.content) << entry.text;
  // A colour colours what it takes, and only that.
  const std::string red = convert("color(red)(x) y");
  EXPECT_NE(red.find("(x)"), std::string::npos) << red;
  EXPECT_EQ(red.find("\\C(x)"), std::string::npos) << red;
  EXPECT_NE(red.find("\\C(y)"), std::string::npos) << red;
}

// A letter of the mathematical alphanumerics reads as the letter under the font prefix it means.
TEST(AsciiMathImport, MathematicalAlphanumericsAreTheirLettersUnderTheirPrefixes) {
  const struct {
    const char* character;
    const char* prefixed;
  } cases[] = {
      {"x \U0001D400 y", "x bb A y"},
      {"\U0001D538 + \U0001D49C + \U0001D504", "bbb A + cc A + fr A"},
      {"\U0001D465 \U0001D7CE", "x bb 0"},
      {"\U0001D5BA \U0001D68A \U0001D7E2", "sf a tt a sf 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(convert(c.character), convert(c.prefixed)) << c.prefixed;
  EXPECT_EQ(convert("\U0001D6C2"), "\\B{\\S[,,,,,,,2,,](57)}");
}

// A character no code page holds is the own text's Unicode character, but for the codes of the model's own
// dashes, which read as the letter under its accent; a combining accent is the accent of the character before
// it. Only a character the model holds no form of is a question mark.
TEST(AsciiMathImport, CharactersBeyondAsciiKeepWhatTheyAre) {
  const asciimath_case cases[] = {
      {"x \u0928\u0101\u203C", "\\B{\\C(x)\\u(2344)\\u(257)\\u(8252)}"},
      {"\u012D\u01D0\u01D1", "\\B{\\A(2,13){\\C(i)}\\A(2,11){\\C(i)}\\A(2,11){\\C(O)}}"},
      {"e\u0301 x\u0302", "\\B{\\A(2,14){\\C(e)}\\A(2,12){\\C(x)}}"},
      // Text is read as UTF-8, character by character, as any other text.
      {"\"A\u00D1o\"", "\\B{\\C[,,,7,,,,,,](A)\\A[,,,7,,,,,,](2,4){\\C[,,,7,,,,,,](N)}\\C[,,,7,,,,,,](o)}"},
      {"text(\u00E9t\u00E9 \u012D)",
       "\\B{\\C[,,,7,,,,,,](\xE9t\xE9 )\\A[,,,7,,,,,,](2,13){\\C[,,,7,,,,,,](i)}}"},
      {"text(e\u0301\u4E2D)", "\\B{\\A[,,,7,,,,,,](2,14){\\C[,,,7,,,,,,](e)}\\u[,,,7,,,,,,](20013)}"},
      {"\U0001F600", "\\B{\\C(?)}"},
  };
  for (const asciimath_case& c : cases) EXPECT_EQ(convert(c.text), c.content) << c.text;
  EXPECT_EQ(convert("x\u0302"), convert("hat x"));
  // After a blank, in text too, a combining accent accents nothing: it reads as its spacing form.
  EXPECT_EQ(convert("x \u0301 \"a \u0308\""), convert("x \u00B4 \"a \u00A8\""));
}

TEST(AsciiMathImport, RefusesWhatItCannotHoldSayingWhy) {
  // Bytes that are not UTF-8, and control bytes, are no AsciiMath.
  EXPECT_EQ(convert("a\xFF" "b"), "failed 0 ");
  EXPECT_EQ(convert("a\x01" "b"), "failed 0 ");
  // A matrix beyond 32 rows or columns, with a warning naming the limit.
  std::string tall = "[";
  for (int r = 0; r < 33; ++r) tall += r == 0 ? "(1,2)" : ",(1,2)";
  tall += "]";
  std::string out;
  const ImportParams params;
  const CMlConversionResult result = ConvertAsciiMathToQjf(tall, out, &params);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error.GetMethodName(), "CMlAsciiMath::ReadArray");
  ASSERT_FALSE(result.warnings.GetRecords().empty());
  EXPECT_NE(std::string(result.warnings.GetRecords().back().message.data()).find("32"), std::string::npos);
}

// A chain of fractions is refused before its cost grows with the square of its length: 20,000 links
// took minutes and gigabytes when every link copied the chain before it.
TEST(AsciiMathImport, LongFractionChainsAreRefusedAtOnce) {
  std::string chain = "x";
  for (int i = 0; i < 20000; ++i) chain += "/x";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(convert(chain), "failed 17 CMlAsciiMath::PairFractions");
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
  // A short chain still reads, nested to the left.
  EXPECT_TRUE(convert("x/x/x/x/x/x/x/x/x/x").starts_with("\\B{\\T(6)")) << convert("x/x/x/x/x/x/x/x/x/x");
}

TEST(AsciiMathImport, AsteriskOptionAndFailures) {
  ImportParams params = linked(ImportParams());
  params.omitAsterisk = 1;
  EXPECT_EQ(convert("a*b", params), "\\B{\\C(a)\\C(b)}");
  EXPECT_EQ(convert("a*b"), "\\B{\\C(a)\\C(*)\\C(b)}");
  EXPECT_EQ(convert("sqrt"), "failed 17 CMlAsciiMath::GetNextElement");
  EXPECT_EQ(convert("x + bb"), "failed 17 CMlAsciiMath::GetAttributeModifee");
  EXPECT_EQ(convert("  "), "failed 17 CMlAsciiMath::ReadTop");
  EXPECT_EQ(convert(std::string(400, '(') + "x" + std::string(400, ')')), "failed 17 CMlAsciiMath::ReadGroup");
}

// A name reads as the symbol it means in AsciiMath, also where a symbol of the same look comes first in
// the dictionary: the circled signs are not the big operators, "diamond" is the small diamond operator,
// "_|_" the up tack, "^^" the logical and. An angle bracket's name that pairs with no bracket is the bracket.
TEST(AsciiMathImport, NamesReadAsTheSymbolsTheyMean) {
  const asciimath_case cases[] = {
      {"o.", "\\B{\\S(343)}"},
      {"o+", "\\B{\\S(350)}"},
      {"ox", "\\B{\\S(352)}"},
      {"diamond", "\\B{\\S(166)}"},
      {"_|_", "\\B{\\S(103)}"},
      {"^^", "\\B{\\S(522)}"},
      {"(:", "\\B{\\S(241)}"},
      {":)", "\\B{\\S(392)}"},
      {"langle", "\\B{\\S(241)}"},
      {"x rangle", "\\B{\\C(x)\\S(392)}"},
      {"langle x rangle", "\\B{\\T(0,3){\\B{\\C(x)}\\V(9)\\V(10)}}"},
      // The big operators without an AsciiMath name are their characters, read as the names are.
      {"\xE2\xA8\x80", "\\B{\\T(35){\\B{}\\L(87,1)}}"},
      {"\xE2\xA8\x81_i x", "\\B{\\T(36){\\B{\\C(x)}\\B{\\C(i)}\\L(88,1)}}"},
      {"\xE2\xA8\x82_i^n x", "\\B{\\T(37){\\B{\\C(x)}\\B{\\C(i)}\\B{\\C(n)}\\L(89,1)}}"},
      {"\xE2\x88\x91_i x", "\\B{\\T(36){\\B{\\C(x)}\\B{\\C(i)}\\L(450,1)}}"},
      {"\xE2\x97\x87", "\\B{\\S(8)}"},
      {"\xE2\x9F\x82", "\\B{\\S(374)}"},
  };
  for (const asciimath_case& c : cases) EXPECT_EQ(convert(c.text), c.content) << c.text;
}

// Every name of the reader's tables reads as a symbol that the export writes in a form which reads back
// as that symbol, alone and between letters.
TEST(AsciiMathImport, EveryNameComesBackThroughTheExport) {
  std::vector<std::string> names;
  for (const cml_symbol_row& row : symbol_dictionary()) {
    if (row.asciimath != "?" && std::ranges::find(names, row.asciimath) == names.end()) {
      names.emplace_back(row.asciimath);
    }
  }
  for (const asciimath_named_value& row : asciimath_extra_symbols()) names.emplace_back(row.name);
  for (const asciimath_rewrite_row& row : asciimath_rewrites()) names.emplace_back(row.written);
  ASSERT_GT(names.size(), 150u);
  const AsciiMathExportParams exportParams = linked(MakeAsciiMathExportParams(ImpExpOptionValues()));
  for (const std::string& name : names) {
    for (const std::string& text : {name, "a " + name + " b"}) {
      const std::string read = convert(text);
      ASSERT_FALSE(read.starts_with("failed")) << text << ": " << read;
      std::string written;
      ASSERT_TRUE(ConvertQjfToAsciiMath(qjf_document(read), written, &exportParams)) << text;
      EXPECT_EQ(convert(written), read) << text << " was written " << written;
    }
  }
}

}  // namespace
