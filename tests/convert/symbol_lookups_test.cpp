// Lookups over the symbol dictionary: the id-to-text lookups with their entity modes and package masks, the
// reverse lookups with their tie rules, and the MathType code lookups.

#include <string>

#include <gtest/gtest.h>

#include "convert/tree/cml_symbol_lookups.h"

namespace {

TEST(SymbolLookups, EntityTextFollowsTheModeAndTheRowsFlag) {
  struct entity_case {
    int id;
    int mode;
    const char* expected;
  };
  const entity_case cases[] = {
      // Alpha has no MathML 2 entity name: its stored text is the numeric form.
      {0, 0, "#x391"},
      {0, 1, "#x0391"},
      {0, 2, "#x0391"},
      // Bbbk: entity flag 2 keeps mode 1 numeric; its character lies beyond the 16-bit plane.
      {1, 0, "#x1d55c"},
      {1, 1, "#x1d55c"},
      {1, 2, "kopf"},
      {1, 7, "kopf"},
      {257, 1, "le"},
      {542, 0, "?"},  // Hacute: no code point
      {542, 1, "?"},
      {542, 2, "?"},
      {710, 0, "?"},  // no row
      {710, 2, "?"},
      {-1, 2, "?"},
      {304, 2, "ne"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id) + " mode " + std::to_string(c.mode));
    EXPECT_EQ(symbol_to_entity(c.id, c.mode), c.expected);
  }
}

TEST(SymbolLookups, LatexTextNeedsOneOfItsPackagesAndReportsTheMask) {
  int packages = -1;
  EXPECT_EQ(symbol_to_latex(3, 0x2, packages), "?");
  EXPECT_EQ(packages, 0x81);
  packages = -1;
  EXPECT_EQ(symbol_to_latex(3, 0x1, packages), "\\Bumpeq");
  EXPECT_EQ(packages, 0x81);

  packages = -1;
  EXPECT_EQ(symbol_to_latex(130, 0, packages), "\\cdots");  // first of five rows
  EXPECT_EQ(packages, 0);

  packages = 0x55;
  EXPECT_EQ(symbol_to_latex(710, 0xFFF, packages), "?");
  EXPECT_EQ(packages, 0x55);  // untouched without a row
}

// Names LaTeX has no command for are written as the character they look like, with no package.
TEST(SymbolLookups, LatexTextsAreCommandsLatexKnows) {
  struct latex_case {
    int id;
    const char* expected;
  };
  const latex_case cases[] = {
      {0, "A"},
      {36, "P"},
      {2, "B"},
      {30, "O"},
      {348, "o"},
      {575, ">"},
      {574, "<"},
      {176, "''"},
      {475, "'''"},
      {257, "\\leq"},
      {401, "\\rightarrow"},
      {539, "^{\\circ}"},
      {625, "\\mbox{\\textquotedblleft}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    int packages = -1;
    EXPECT_EQ(symbol_to_latex(c.id, 0, packages), c.expected);
    EXPECT_EQ(packages, 0);
  }
  for (const char* unknown : {"\\Alpha", "\\Rho", "\\greater", "\\doubleprime", "\\tripleprime"})
    EXPECT_EQ(find_symbol_id_by_latex(unknown), -1) << unknown;
  EXPECT_EQ(find_symbol_id_by_latex("\\textgreater"), 575);
}

TEST(SymbolLookups, TextColumnsComeFromTheFirstRowOfTheId) {
  EXPECT_EQ(symbol_to_asciimath(0), "\"A\"");
  EXPECT_EQ(symbol_to_asciimath(304), "!=");
  EXPECT_EQ(symbol_to_asciimath(710), "?");
  EXPECT_EQ(symbol_to_wolfram(401), "\\[RightArrow]");
  EXPECT_EQ(symbol_to_wolfram(1), "?");
  EXPECT_EQ(symbol_to_speech(257, " "), "less than or equal to");
  EXPECT_EQ(symbol_to_speech(1, " "), "symbol of Bbbk");
  EXPECT_EQ(symbol_to_speech(1, "_"), "symbol_of_Bbbk");
  EXPECT_EQ(symbol_to_speech(710, " "), "?");
}

TEST(SymbolLookups, ReverseLookupsTakeTheFirstPrimaryRowElseTheLast) {
  EXPECT_EQ(find_symbol_id_by_entity("emptyv"), 502);  // the two emptyset rows before it are not primary
  EXPECT_EQ(find_symbol_id_by_unicode(0x2205), 502);
  EXPECT_EQ(find_symbol_id_by_unicode(0x222B), 228);   // int before smallint
  EXPECT_EQ(find_symbol_id_by_entity("le"), 257);
  EXPECT_EQ(find_symbol_id_by_entity("Le"), -1);       // case-sensitive
  EXPECT_EQ(find_symbol_id_by_unicode(0x1234), -1);
  // "No value" and "no character" find nothing, though many rows hold them.
  EXPECT_EQ(find_symbol_id_by_entity("?"), -1);
  EXPECT_EQ(find_symbol_id_by_unicode(0), -1);
  EXPECT_EQ(find_symbol_id_by_unicode(0x2A26), 638);   // plussim, the only row
}

TEST(SymbolLookups, LatexCommandsAreFoundWhole) {
  EXPECT_EQ(find_symbol_id_by_latex("\\dotsm"), 130);
  EXPECT_EQ(find_symbol_id_by_latex("\\leq"), 257);
  EXPECT_EQ(find_symbol_id_by_latex("\\le"), 257);
  EXPECT_EQ(find_symbol_id_by_latex("\\lequiv"), -1);
  EXPECT_EQ(find_symbol_id_by_latex("?"), -1);  // "no value" is no command

  struct scan_case {
    const char* text;
    std::size_t position;
    const char* expected;
    std::size_t after;
  };
  const scan_case cases[] = {
      {"\\int x", 0, "\\int", 4},        // "\in" is refused before a letter
      {"a\\in b", 1, "\\in", 4},
      {"\\in", 0, "\\in", 3},            // at the end of the text
      {"\\in2", 0, "\\in", 3},           // a digit ends a command
      {"\\intx", 0, "", 0},
      {"x", 0, "", 0},
      {"\\in", 3, "", 3},
      {"\\in", 9, "", 9},                // a position past the end finds nothing
      {"?", 0, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::size_t position = c.position;
    EXPECT_EQ(match_latex_command(c.text, position), c.expected);
    EXPECT_EQ(position, c.after);
  }
}

TEST(SymbolLookups, AsciiMathMatchesTheLongestPrefix) {
  struct prefix_case {
    const char* text;
    int id;
    const char* name;
  };
  const prefix_case cases[] = {
      {"!= b", 304, "!="},
      {"\"A\"", 0, "\"A\""},
      {"rArr", 37, "rArr"},
      {"larr", 248, "larr"},  // longleftarrow shares the name and comes later
      {"cdots+1", 130, "cdots"},
      {"?", -1, ""},   // "no value" rows never match
      {"", -1, ""},
      {"zzz", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string name;
    EXPECT_EQ(match_symbol_by_asciimath(c.text, name), c.id);
    EXPECT_EQ(name, c.name);
  }
}

TEST(SymbolLookups, SpeechMatchesWordsOrSymbolOfAnOwnName) {
  struct speech_case {
    const char* text;
    int id;
    const char* words;
  };
  const speech_case cases[] = {
      {"less than or equal to x", 257, "less than or equal to"},  // longer than "less than"
      {"less than x", 574, "less than"},
      {"symbol of Bbbk and more", 1, "symbol of Bbbk"},
      {"symbol of xyz", -1, ""},  // after the prefix only own names count
      {"? x", -1, ""},
      {"", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string words;
    EXPECT_EQ(match_symbol_by_speech(c.text, words), c.id);
    EXPECT_EQ(words, c.words);
  }
  // Symbols without speech words are said in a form that reads back to the same id.
  std::string words;
  EXPECT_EQ(match_symbol_by_speech(symbol_to_speech(13, " "), words), 13);
}

TEST(SymbolLookups, MathTypeCodesFindTheirSymbols) {
  EXPECT_EQ(find_symbol_id_by_mathtype_char(6, 'W'), 29);  // the symbol font's omega is the Greek capital
  EXPECT_EQ(find_symbol_id_by_mathtype_char(5, 'A'), 0);
  EXPECT_EQ(find_symbol_id_by_mathtype_char(6, 163), 257);
  EXPECT_EQ(find_symbol_id_by_mathtype_char(6, 1), -1);
  EXPECT_EQ(find_symbol_id_by_mathtype_code(6, 0x64, 0x22), 257);
  EXPECT_EQ(find_symbol_id_by_mathtype_code(6, 0x11, 0x22), 41);  // U+2211 is found as capital sigma
  EXPECT_EQ(find_symbol_id_by_mathtype_code(6, 0x64, 0x99), 257);  // second pass ignores the high byte
  EXPECT_EQ(find_symbol_id_by_mathtype_code(9, 0x64, 0x22), -1);
  // The "none" code of rows without a MathType code is no code.
  EXPECT_EQ(find_symbol_id_by_mathtype_char(255, 255), -1);
  EXPECT_EQ(find_symbol_id_by_mathtype_code(255, 0xFF, 0), -1);
}

TEST(SymbolLookups, SetsAndNamedTexts) {
  EXPECT_TRUE(is_upper_greek_symbol(0));
  EXPECT_TRUE(is_upper_greek_symbol(53));
  EXPECT_FALSE(is_upper_greek_symbol(57));
  EXPECT_TRUE(is_lower_greek_symbol(57));
  EXPECT_TRUE(is_lower_greek_symbol(530));
  EXPECT_FALSE(is_lower_greek_symbol(0));

  EXPECT_EQ(operator_symbol_text(187), "=");
  EXPECT_EQ(operator_symbol_text(291), "-");
  EXPECT_EQ(operator_symbol_text(0), "?");
  EXPECT_EQ(find_operator_symbol_id("+"), 378);
  EXPECT_EQ(find_operator_symbol_id("++"), -1);

  EXPECT_TRUE(is_text_mode_latex("\\mbox{\\textquotedblleft}"));
  EXPECT_TRUE(is_text_mode_latex("\\Join"));
  EXPECT_FALSE(is_text_mode_latex("\\Joinx"));
  EXPECT_FALSE(is_text_mode_latex("\\leq"));

  EXPECT_TRUE(is_function_name("sin"));
  EXPECT_TRUE(is_function_name("Pr"));
  EXPECT_FALSE(is_function_name("Sin"));
  EXPECT_FALSE(is_function_name("arcsinh"));
  EXPECT_FALSE(is_function_name(""));
}

}  // namespace
