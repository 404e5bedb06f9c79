#include <string>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "convert/import/import_test_text.h"
#include "convert/cml_test_context.h"

namespace {

struct speech_case {
  const char* text;
  const char* content;
};

std::string convert(const std::string& text, short fromFile = 1) {
  ImportParams params = linked(ImportParams());
  params.readerOption = fromFile;
  std::string out;
  if (const CMlConversionResult result = ConvertMathSpeechToQjf(text, out, &params); !result) {
    return "failed " + std::to_string(result.error.GetCode()) + " " + result.error.GetMethodName();
  }
  return own_content(out);
}

TEST(SpeechImport, ConstructsBecomeTheirOwnText) {
  const speech_case cases[] = {
      {"a plus b", "\\B{\\C(a)\\S(378)\\C(b)}"},
      {"x squared", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}"},
      {"x squared plus y", "\\B{\\C(x)\\S(108)\\C(y)}"},
      {"capital a", "\\B{\\C(A)}"},
      {"bold x", "\\B{\\C[,,,,,,,2,,](x)}"},
      {"german capital g", "\\B{\\C[,,,35,,,,0,,](G)}"},
      {"Fraction", "\\B{\\C(F)\\C(r)\\C(a)\\C(c)\\C(t)\\C(i)\\C(o)\\C(n)}"},
      {"sine x", "\\B{\\C[,,,,,,,0,,](sin)\\C(x)}"},
      {"alpha plus beta", "\\B{\\S(57)\\S(378)\\S(81)}"},
      // Lines end at the word "newline" only, and keep every character.
      {"a newline b", "\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"ab newline cd", "\\M(0,0){\\B{\\C(a)\\C(b)}\\B{\\C(c)\\C(d)}}"},
      {"newlines x", "\\B{\\C(n)\\C(e)\\C(w)\\C(l)\\C(i)\\C(n)\\C(e)\\C(s)\\C(x)}"},
      // Fractions end at their end phrase, a pause or the end of the line alike.
      {"fraction 1 over 2 end fraction", "\\B{\\T(6){\\B{\\C(2)}\\B{\\C(1)}\\V(23)}}"},
      {"fraction 1 over 2, x", "\\B{\\T(6){\\B{\\C(2)}\\B{\\C(1)}\\V(23)}\\C(x)}"},
      {"fraction 1 over 2", "\\B{\\T(6){\\B{\\C(2)}\\B{\\C(1)}\\V(23)}}"},
      {"fraction a over b end fraction squared", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}\\T(17){\\B{\\C(2)}}}"},
      // Long division: the one-slot form alone; with a result, the dividend stays the dividend.
      {"vertical division 12 end vertical division", "\\B{\\T(13){\\B{\\C(1)\\C(2)}\\V(32)}}"},
      {"vertical division 12 with result 3 end vertical division", "\\B{\\T(14){\\B{\\C(1)\\C(2)}\\B{\\C(3)}\\V(32)}}"},
      // Scripts, accents and decorations act on what was read before them.
      {"x super 2 end super", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}"},
      {"x sub i super 2 end subsuper", "\\B{\\C(x)\\T(15){\\B{\\C(i)}\\B{\\C(2)}}}"},
      {"x prime", "\\B{\\A(1,5){\\C(x)}}"},
      // Of the words that share a start, the longer comes first.
      {"x double prime", "\\B{\\A(1,6){\\C(x)}}"},
      {"x over double dot", "\\B{\\A(2,9){\\C(x)}}"},
      {"x over dot", "\\B{\\A(2,8){\\C(x)}}"},
      {"bold italic x", "\\B{\\C[,,,,,,,6,,](x)}"},
      {"a under bar end under", "\\B{\\T(45){\\B{\\C(a)}\\V(23)}}"},
      {"a under b end under", "\\B{\\T(22){\\B{\\C(a)}\\B{\\C(b)}}}"},
      // Fences, roots, operators and tables.
      {"open vertical line x vertical line, y", "\\B{\\T(0,3){\\B{\\C(x)}\\V(22)\\V(22)}\\C(y)}"},
      {"open left parenthesis a plus b right parenthesis close", "\\B{\\T(0,3){\\B{\\C(a)\\S(378)\\C(b)}\\V(3)\\V(4)}}"},
      // A bar with more after it inside a fence stands between two sides.
      {"open left parenthesis x double vertical line y right parenthesis, z",
       "\\B{\\T(0,3){\\B{\\T(5){\\B{\\C(x)}\\B{\\C(y)}\\V(24)}}\\V(3)\\V(4)}\\C(z)}"},
      {"open left bracket a vertical line b triple vertical line c right bracket,",
       "\\B{\\T(0,3){\\B{\\T(5){\\B{\\C(a)}\\B{\\T(5){\\B{\\C(b)}\\B{\\C(c)}\\V(57)}}\\V(22)}}\\V(5)\\V(6)}}"},
      {"root index 3 root 8 end root", "\\B{\\T(12, 0){\\B{\\C(8)}\\B{\\C(3)}\\V(0)}}"},
      // The fixed sign, as every other reader gives it.
      {"integral x", "\\B{\\T(30){\\B{\\C(x)}\\I(0,1)}}"},
      {"double integral x", "\\B{\\T(30){\\B{\\C(x)}\\I(0,2)}}"},
      {"integral", "\\B{\\S(228)}"},
      // Limits: below, or below and above, each ended by its own phrase.
      {"sum sub i end sub x", "\\B{\\T(36){\\B{\\C(x)}\\B{\\C(i)}\\L(450,1)}}"},
      {"sum under i over n end underover x", "\\B{\\T(39){\\B{\\C(x)}\\B{\\C(i)}\\B{\\C(n)}\\L(450,1)}}"},
      {"table 2 by 2 row 1 column 1 a column 2 b row 2 column 1 c column 2 d end table",
       "\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(0,1){\\B{\\C(b)}\\B{\\C(d)}}}}"},
      // The pause after a table ends its last cell.
      {"table 2 by 1 row 1 column 1 a row 2 column 1 b, x",
       "\\B{\\T(47,2,1,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}}\\C(x)}"},
  };
  for (const speech_case& entry : cases) EXPECT_EQ(convert(entry.text), entry.content) << entry.text;
}

// A character beyond ASCII is the symbol it is, else the code-page character, else itself as wide
// text; never "?".
TEST(SpeechImport, CharactersBeyondAsciiKeepWhatTheyAre) {
  const speech_case cases[] = {
      {"a \xE2\x8B\x85 b", "\\B{\\C(a)\\S(129)\\C(b)}"},
      {"\xE3\x81\x82 plus 1", "\\B{\\u(12354)\\S(378)\\C(1)}"},
      {"\xC3\xA9 plus 1", "\\B{\\C(\xE9)\\S(378)\\C(1)}"},
      // The codes of the model's own dashes read as the letter under its accent; a combining accent is the
      // accent of the character before it; only what the model holds no form of is a question mark.
      {"\u012D plus \u01D1", "\\B{\\A(2,13){\\C(i)}\\S(378)\\A(2,11){\\C(O)}}"},
      {"e\u0301 plus 1", "\\B{\\A(2,14){\\C(e)}\\S(378)\\C(1)}"},
      {"\u0101\u0301 plus \u0101", "\\B{\\A(2,14){\\u(257)}\\S(378)\\u(257)}"},
      {"\U0001F600 plus \U0001D5BA", "\\B{\\C(?)\\S(378)\\C[,,,36,,,,0,,](a)}"},
  };
  for (const speech_case& entry : cases) EXPECT_EQ(convert(entry.text), entry.content) << entry.text;
  // After a blank, or a hyphen, which reads as one, a combining accent accents nothing: it reads as its spacing form.
  EXPECT_EQ(convert("e \u0301 plus 1"), convert("e \u00B4 plus 1"));
  EXPECT_EQ(convert("e-\u0301 plus 1"), convert("e \u00B4 plus 1"));
  // A letter of the mathematical alphanumerics is the letter in its style.
  EXPECT_EQ(convert("\U0001D431 plus \U0001D504"), convert("bold x plus german capital a"));
  // A broken sequence is read as a character of its own, and what follows is still read.
  const std::string broken = convert("\xE3\x81 plus 1");
  EXPECT_EQ(broken.find('?'), std::string::npos) << broken;
  EXPECT_TRUE(broken.ends_with("\\S(378)\\C(1)}")) << broken;
}


// The words the export speaks for a sign that stretches over nothing read back as that sign's character, never
// as the letters of the words; inside "open ... close" they stay the fence's sides.
TEST(SpeechImport, FenceWordsAloneAreTheirSigns) {
  const speech_case cases[] = {
      {"x left anglebracket y right anglebracket", "\\B{\\C(x)\\S(241)\\C(y)\\S(392)}"},
      {"left barred bracket x right barred bracket", "\\B{\\S(242)\\C(x)\\S(393)}"},
      {"x triple vertical line y", "\\B{\\C(x)\\u(10624)\\C(y)}"},
      {"x double vertical line", "\\B{\\C(x)\\S(50)}"},
      {"left floor x right ceil", "\\B{\\S(266)\\C(x)\\S(396)}"},
      {"open left anglebracket x right anglebracket close", "\\B{\\T(0,3){\\B{\\C(x)}\\V(9)\\V(10)}}"},
      {"open left barred bracket x triple vertical line close",
       "\\B{\\T(0,3){\\B{\\C(x)}\\V(33)\\V(57)}}"},
  };
  for (const speech_case& entry : cases) EXPECT_EQ(convert(entry.text), entry.content) << entry.text;
}

// A symbol's words are the name of its own character: the two diamonds, the perpendicular beside the up
// tack, and the wide hat, which is no logical and.
TEST(SpeechImport, SymbolWordsNameTheirOwnCharacters) {
  const speech_case cases[] = {
      {"white diamond", "\\B{\\S(8)}"},
      {"diamond operator", "\\B{\\S(166)}"},
      {"up tack", "\\B{\\S(103)}"},
      {"perpendicular", "\\B{\\S(374)}"},
      {"wide hat", "\\B{\\S(523)}"},
  };
  for (const speech_case& entry : cases) EXPECT_EQ(convert(entry.text), entry.content) << entry.text;
}
TEST(SpeechImport, RefusedTextNamesItsPlace) {
  const speech_case cases[] = {
      {"", "failed 18 CMlMathSpeech::ReadTop"},
      {"open x", "failed 18 CMlMathSpeech::ReadFence"},
      {"root index 3", "failed 18 CMlMathSpeech::ReadRoot"},
      {"table 2 by 2 row 1 column 1 a column 2 b", "failed 18 CMlMathSpeech::ReadTable"},
      {"table 101 by 2 row 1 column 1 a", "failed 18 CMlMathSpeech::ReadTable"},
      {"table 0 by 2 row 1", "failed 18 CMlMathSpeech::ReadTable"},
  };
  for (const speech_case& entry : cases) EXPECT_EQ(convert(entry.text), entry.content) << entry.text;
  // Pasted text holds letters, digits, blanks and ", . ?" only; a file may hold any character.
  EXPECT_EQ(convert("a + b", 0), "failed 18 CMlMathSpeech::ReadTop");
  EXPECT_EQ(convert("a + b", 1), "\\B{\\C(a)\\C(+)\\C(b)}");
  EXPECT_EQ(convert("non-negative"), convert("non negative"));
}

}  // namespace
