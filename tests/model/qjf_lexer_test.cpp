/*
 * Tests qjf_lexer apart from the document reader: lists, commands, free text, argument skipping,
 * numbers and attribute lists. Text read from a stream goes through a qjf_text_lexer, whose stream
 * can be inspected afterwards to see how far the lexer got. Errors are exceptions, which
 * qjf_thrown_code turns into a code, with 0 for none. Attribute lists follow the list and number
 * rules, but a bad number in them is a syntax error and not a number error.
 */
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/owntext/ceq_attrib.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_lexer.h"
#include "model/qjf_test_support.h"
#include "platform/platform_doubles.h"

namespace {

using namespace std::string_literals;

// Copies the items into strings of their own and goes by count(), so an item left from an earlier,
// longer read shows up if the lexer still counts it.
std::vector<std::string> items_of(const qjf_list& items) {
  std::vector<std::string> out;
  for (std::uint32_t i = 0; i < items.count(); ++i) out.emplace_back(items[i]);
  return out;
}

struct list_case {
  std::string text;
  char open;
  char close;
  std::vector<std::string> items;
  std::string rest{};  // left in the stream after the close
};

TEST(QjfLexer, ReadListSplitsItemsAndResolvesEscapes) {
  // White space before the opener is dropped, but blanks inside an item stay. An escaped comma,
  // closer or backslash loses its backslash, while \q keeps both characters. Braces do not protect
  // a comma: a{b,c} is two items. A NUL ends an item's text but not its scan, so an escaped comma
  // after the NUL still does not split. Commas separate items, so () is one empty item and [,,3,]
  // is four.
  const list_case cases[] = {
      {"( a ,b)", '(', ')', {" a ", "b"}},
      {"(1\\,2)", '(', ')', {"1,2"}},
      {"(a\\qb)", '(', ')', {"a\\qb"}},
      {"()", '(', ')', {""}},
      {" \r\n\t(x)", '(', ')', {"x"}},
      {"(a\\)b\\\\)", '(', ')', {"a)b\\"}},
      {"(a{b,c})", '(', ')', {"a{b", "c}"}},
      {"(a\0b,c)"s, '(', ')', {"a", "c"}},
      {"[5]", '[', ']', {"5"}},
      {"[,,3,]", '[', ']', {"", "", "3", ""}},
      {"(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,x\0y,19,,21)"s, '(', ')',
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "x", "19", "",
        "21"}},
      {"(a,b\\)c)\\S(1)", '(', ')', {"a", "b)c"}, "\\S(1)"},
      {"(x\0\\,y,z)(w)"s, '(', ')', {"x", "z"}, "(w)"},
      {"[,]]", '[', ']', {"", ""}, "]"},
  };
  // One list read again and again, as a reader does: nothing of an earlier read may show through.
  qjf_list items;
  for (const list_case& c : cases) {
    qjf_text_lexer in(c.text);
    const std::uint32_t count = in.lexer.read_list(c.open, c.close, items);
    EXPECT_EQ(count, c.items.size()) << c.text;
    EXPECT_EQ(items_of(items), c.items) << c.text;
    // What follows the closer has to stay unread, since the next command starts there; [,]] leaves
    // its second bracket.
    EXPECT_EQ(in.stream.window(), c.rest) << c.text;
  }
}

TEST(QjfLexer, ReadListErrors) {
  // The rows are all read with round brackets, so [1] fails on its opener. White space alone is
  // end of data, because the opener never comes.
  const struct {
    std::string_view text;
    unsigned long code;
  } cases[] = {
      {"x(1)", qjf_error_syntax},
      {"[1]", qjf_error_syntax},
      {"(1,2", qjf_error_end_of_data},
      {"(a\\", qjf_error_end_of_data},
      {"", qjf_error_end_of_data},
      {"   ", qjf_error_end_of_data},
  };
  for (const auto& c : cases) {
    qjf_text_lexer in(c.text);
    qjf_list items;
    EXPECT_EQ(qjf_thrown_code([&] { in.lexer.read_list('(', ')', items); }), c.code) << c.text;
  }
}

TEST(QjfLexer, NoStreamIsEndOfData) {
  // No stream is set, so both calls have to throw before they try to read.
  qjf_lexer lexer;
  std::string word;
  EXPECT_EQ(qjf_thrown_code([&] { lexer.skip_white_space(); }), qjf_error_end_of_data);
  EXPECT_EQ(qjf_thrown_code([&] { lexer.read_command(word); }), qjf_error_end_of_data);
}

TEST(QjfLexer, SkipWhiteSpaceCountsAndEndsQuietlyAfterSkipping) {
  qjf_text_lexer in(" \t\r\n");
  // The result is the number of bytes passed over. Reaching the end after skipping something is no
  // error; only a call that finds nothing left at all throws.
  EXPECT_EQ(in.lexer.skip_white_space(), 4u);
  EXPECT_EQ(qjf_thrown_code([&] { in.lexer.skip_white_space(); }), qjf_error_end_of_data);

  qjf_text_lexer word(" x");
  EXPECT_EQ(word.lexer.skip_white_space(), 1u);
  EXPECT_EQ(word.stream.peek(), 'x');
}

TEST(QjfLexer, ReadCommandStopsAtFirstNonLetter) {
  // Blanks before a command are skipped, and the backslash is kept in the word. The digit after
  // \SP is still in the stream, and get takes it off so that the next read finds \INFORMATION. The
  // third call meets a brace where a backslash is due.
  qjf_text_lexer in("  \\SP2 \\INFORMATION{");
  std::string word;
  in.lexer.read_command(word);
  EXPECT_EQ(word, "\\SP");
  EXPECT_EQ(in.stream.get(), '2');
  in.lexer.read_command(word);
  EXPECT_EQ(word, "\\INFORMATION");
  EXPECT_EQ(qjf_thrown_code([&] { in.lexer.read_command(word); }), qjf_error_syntax);

  qjf_text_lexer empty("\r\n");
  // The old value shows that the word is emptied when only white space is left; no exception comes
  // in that case.
  word = "stale";
  empty.lexer.read_command(word);
  EXPECT_EQ(word.length(), 0u);
}

TEST(QjfLexer, ReadTextKeepsBracesAndDoubleByteCharacters) {
  // Unlike a list, text hides the closer inside braces: in (a{b)c}d) the first ) is text, and the
  // one after d ends it. Escapes resolve as they do in lists.
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"(plain)", "plain"},
      {"(a{b)c}d)", "a{b)c}d"},
      {"(x\\)y\\,z)", "x)y,z"},
      {"(q\\w)", "q\\w"},
      // Lead byte, then "\" as a trail byte followed by a lead byte: both bytes taken as text.
      {"(\x83\\\x83\x40)", "\x83\\\x83\x40"},
      // Trail byte "\" before ")": taken as text, and the ")" ends the text.
      {"(\x83\\)", "\x83\\"},
      // Trail byte "{" before a plain byte counts as a brace.
      {"(\x83{a)b})", "\x83{a)b}"},
  };
  for (const auto& c : cases) {
    qjf_text_lexer in(c.text);
    mystring out;
    in.lexer.read_text('(', ')', out);
    EXPECT_EQ(out.view(), c.expected) << c.text;
    // Nothing may be left, so the closer has to be consumed along with the text.
    EXPECT_EQ(in.stream.available(), 0u) << c.text;
  }
}

TEST(QjfLexer, ReadTextWithoutOpenerSaysInvalidFormatAndThrowsNothing) {
  // Needed here because the message goes to the platform's prompt, which the double records.
  installed_doubles doubles;
  qjf_text_lexer in(" x)");
  mystring out = "old";
  // For a missing opener read_list throws a syntax error, but this call shows a message and
  // returns with the output emptied. The blank is passed over, and x stays unread.
  in.lexer.read_text('(', ')', out);
  EXPECT_EQ(out.length(), 0u);
  ASSERT_EQ(doubles.prompt.messages.size(), 1u);
  EXPECT_EQ(doubles.prompt.messages[0].text, "Invalid File Format!");
  EXPECT_EQ(in.stream.peek(), 'x');
}

TEST(QjfLexer, SkipArgumentsPassesOverEachOptionalGroup) {
  // Groups are taken in the order square, round, curly, so {a} (b) leaves (b) behind. Inside a
  // group a closer does not count when braces enclose it, as in (a{)}), or when a backslash stands
  // before it.
  const struct {
    std::string_view text;
    std::string_view rest;
  } cases[] = {
      {"[1,2](a{)}) {\\B{\\C(\\})}} rest", "rest"},
      {"(a\\)b) rest", "rest"},
      {"{a{b}c} rest", "rest"},
      {"rest", "rest"},
      {"{a} (b) rest", "(b) rest"},
  };
  for (const auto& c : cases) {
    qjf_text_lexer in(c.text);
    in.lexer.skip_arguments();
    in.lexer.skip_white_space();
    // The text size less the unread bytes is the stream's position, so the substring is the part
    // not yet read.
    EXPECT_EQ(in.text.substr(in.text.size() - in.stream.available()), c.rest) << c.text;
  }
  qjf_text_lexer open("{never closed");
  EXPECT_EQ(qjf_thrown_code([&] { open.lexer.skip_arguments(); }), qjf_error_end_of_data);
  // Groups are optional, so white space with nothing after it is no error, unlike the open group
  // above.
  qjf_text_lexer nothing("  ");
  EXPECT_EQ(qjf_thrown_code([&] { nothing.lexer.skip_arguments(); }), 0u);
}

TEST(QjfLexer, IsBlank) {
  EXPECT_TRUE(qjf_lexer::is_blank(""));
  EXPECT_TRUE(qjf_lexer::is_blank(" \t\r\n"));
  // The explicit length keeps both NULs in the view; a NUL counts as blank.
  EXPECT_TRUE(qjf_lexer::is_blank(std::string_view("\0 \0", 3)));
  EXPECT_FALSE(qjf_lexer::is_blank(" x "));
}

TEST(QjfNumber, ReadNumberDropsWhiteSpaceAndChecksTheForm) {
  // One point and one minus are allowed, and the minus may follow the digits. White space goes
  // even between digits, so 1 2 . 5 becomes 12.5.
  const struct {
    std::string_view text;
    std::string_view number;
  } accepted[] = {
      {" 1 2 . 5", "12.5"}, {"-3", "-3"}, {"3-", "3-"}, {"\t7\r\n", "7"}, {".5", ".5"},
  };
  for (const auto& c : accepted) {
    std::string scratch;
    EXPECT_EQ(qjf_lexer::read_number(c.text, scratch), c.number) << c.text;
  }
  // At least one digit is required. Plus signs, exponents and hex prefixes are refused, so the
  // form is narrower than what the standard C conversions take.
  for (const char* text : {"1.2.3", "--1", "x", "", " ", "-", ".", "1e5", "+1", "0x1"}) {
    std::string scratch;
    EXPECT_EQ(qjf_thrown_code([&] { qjf_lexer::read_number(text, scratch); }), qjf_error_number) << text;
  }
}

TEST(QjfNumber, IntegerAndRealScans) {
  // An integer keeps the digits before a point or a trailing minus: 12.5 gives 12, and .5 gives 0.
  EXPECT_EQ(qjf_lexer::read_integer("12.5"), 12);
  EXPECT_EQ(qjf_lexer::read_integer("3-"), 3);
  EXPECT_EQ(qjf_lexer::read_integer("-3"), -3);
  EXPECT_EQ(qjf_lexer::read_integer("-2147483648"), INT32_MIN);
  EXPECT_EQ(qjf_lexer::read_integer(".5"), 0);
  EXPECT_FLOAT_EQ(qjf_lexer::read_real(" 2 . 5"), 2.5f);
  EXPECT_FLOAT_EQ(qjf_lexer::read_real("-0.25"), -0.25f);
  // A value too small for a float, here 1e-61, becomes zero; one too large is an error, as checked
  // below.
  EXPECT_FLOAT_EQ(qjf_lexer::read_real("0." + std::string(60, '0') + "1"), 0.0f);
  // The first two lie one step outside the 32-bit range, one at each end.
  for (const std::string& huge : {"2147483648"s, "-2147483649"s, std::string(400, '9')}) {
    EXPECT_EQ(qjf_thrown_code([&] { qjf_lexer::read_integer(huge); }), qjf_error_number);
  }
  const std::string huge_real = "1" + std::string(60, '0');
  EXPECT_EQ(qjf_thrown_code([&] { qjf_lexer::read_real(huge_real); }), qjf_error_number);
}

// Digits alone, up to the count that cannot overflow, are read as they stand; every other form
// goes through the checks, and both give what the checks give.
TEST(QjfNumber, IntegersOfPlainDigitsAndOfOtherForms) {
  // 999999999 is the largest number of nine digits and fits 32 bits. Ten digits may not, so
  // 1000000000 and 2147483647 lie on the other side of that length. 1-2 has a single minus, passes
  // the form check and gives the digits before it, while -1 2 loses its blank and gives -12.
  const std::pair<std::string_view, std::int32_t> values[] = {
      {"0", 0},          {"007", 7},         {"-0", 0},          {"999999999", 999999999},
      {"-999999999", -999999999},            {"1000000000", 1000000000},            {"2147483647", INT32_MAX},
      {"1-2", 1},        {" 12", 12},        {"-1 2", -12},      {"9.9", 9},
  };
  for (const auto& [text, value] : values) {
    EXPECT_EQ(qjf_lexer::read_integer(text), value) << "\"" << text << "\"";
  }
  for (const std::string_view bad : {"", "-", "--1", "12a", "+5", "-a", "1--"}) {
    EXPECT_EQ(qjf_thrown_code([&] { qjf_lexer::read_integer(bad); }), qjf_error_number) << "\"" << bad << "\"";
  }
}

// Joins the six bits of 0x7E, the bit 0x800 and the group 0x7C0000, which the frame and background
// rows use by itself.
constexpr std::uint32_t all_positions = 0x7C087E;

// Starts from a new ceq_attrib each time, so nothing carries over between texts. Exceptions pass
// through to the caller, as the error test needs.
ceq_attrib read_attributes(std::string_view text, std::uint32_t mask) {
  qjf_text_lexer in(text);
  ceq_attrib attrib;
  in.lexer.read_attributes(attrib, mask);
  return attrib;
}

TEST(QjfAttributes, PositionsAndTheirGivenBits) {
  const ceq_attrib a = read_attributes("[3,-4,2,5,6,7,12.5,6,9,1,44]", all_positions);
  EXPECT_EQ(a.nudge_x, 3);
  EXPECT_EQ(a.nudge_y, -4);
  EXPECT_EQ(a.level, 2);
  EXPECT_EQ(a.style, 5);
  EXPECT_EQ(a.value, 6);
  EXPECT_EQ(a.font, 7);
  EXPECT_FLOAT_EQ(a.point_size, 12.5f);
  // The stored font style is half the number in the text, with the lowest bit dropped: 6 gives 3.
  EXPECT_EQ(a.font_style, 3u);
  EXPECT_EQ(a.color, 9);
  EXPECT_EQ(a.back_color, 44);
  EXPECT_EQ(a.mask, 0x2u | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x800 | flag_box_line_1 | flag_back_color_given);

  // Nudges set no bit in the mask, so a given nudge shows only in its value.
  const ceq_attrib nudge_only = read_attributes("[5]", all_positions);
  EXPECT_EQ(nudge_only.nudge_x, 5);
  EXPECT_EQ(nudge_only.nudge_y, 0);
  EXPECT_EQ(nudge_only.mask, 0u);

  const ceq_attrib empty = read_attributes("[]", all_positions);
  EXPECT_EQ(empty.mask, 0u);

  // Positions outside the mask are not read, not even checked.
  const ceq_attrib masked = read_attributes("[,,2,x,,,,,9]", 0x2);
  EXPECT_EQ(masked.level, 2);
  EXPECT_EQ(masked.style, 0);
  EXPECT_EQ(masked.color, 0);
  EXPECT_EQ(masked.mask, 0x2u);
}

TEST(QjfAttributes, FontStyleFrameLinesAndBackground) {
  // A style of 1 is stored as 0 but still sets its bit, so the mask is what tells a given zero
  // from an empty position.
  const struct {
    std::string_view text;
    std::uint32_t font_style;
    std::uint32_t mask;
  } styles[] = {
      {"[,,,,,,,6]", 3, 0x40}, {"[,,,,,,,1]", 0, 0x40}, {"[,,,,,,,8]", 4, 0x40}, {"[,,,,,,,]", 0, 0},
  };
  for (const auto& c : styles) {
    const ceq_attrib a = read_attributes(c.text, 0x40);
    EXPECT_EQ(a.font_style, c.font_style) << c.text;
    EXPECT_EQ(a.mask, c.mask) << c.text;
  }
  // The tenth item is a sum of bits: 3 gives both box lines, and 10 is 8 + 2, the rule below a
  // multibox and the second box line. 13 is 8 + 4 + 1, and with 8 and 4 both present neither rule
  // is set. In the eleventh item 0 and 1 do not count as a given background, though 44 does in the
  // test above.
  const struct {
    std::string_view text;
    std::uint32_t mask;
  } frames[] = {
      {"[,,,,,,,,,1]", flag_box_line_1},
      {"[,,,,,,,,,3]", flag_box_line_1 | flag_box_line_2},
      {"[,,,,,,,,,4]", flag_rule_below_line},
      {"[,,,,,,,,,10]", flag_box_line_2 | flag_rule_below_multibox},
      {"[,,,,,,,,,13]", flag_box_line_1},
      {"[,,,,,,,,,,1]", 0},
      {"[,,,,,,,,,,0]", 0},
  };
  for (const auto& c : frames) {
    EXPECT_EQ(read_attributes(c.text, 0x7C0000).mask, c.mask) << c.text;
  }
  EXPECT_EQ(read_attributes("[,,,,,,,,,,1]", 0x7C0000).back_color, 0);
}

TEST(QjfAttributes, BadOrOutOfRangeValuesAreSyntaxErrors) {
  // Several rows lie one step past a limit: 11 for the level, 38 for the style, 64 for the font
  // style, 16 for the frame. [99999999999] is a number error in read_integer but a syntax error
  // here.
  const std::string_view bad[] = {
      "[x]",           "[1,2.2.2]",        "[1000001]",        "[,-1000001]",   "[,,11]",
      "[,,-1]",        "[,,,38]",          "[,,,,11]",         "[,,,,,-1]",     "[,,,,,,1001]",
      "[,,,,,,-2]",    "[,,,,,,,64]",      "[,,,,,,,,-1]",     "[,,,,,,,,,16]", "[,,,,,,,,,,-5]",
      "[99999999999]", "[,,,,,,,0x20]",
  };
  for (const std::string_view text : bad) {
    EXPECT_EQ(qjf_thrown_code([&] { read_attributes(text, all_positions); }), qjf_error_syntax) << text;
  }
  // A list cut short keeps the end-of-data code, so missing data stays distinct from a bad value.
  EXPECT_EQ(qjf_thrown_code([&] { read_attributes("[1,2", all_positions); }), qjf_error_end_of_data);
  EXPECT_EQ(qjf_thrown_code([&] { read_attributes("(1)", all_positions); }), qjf_error_syntax);
  // Values at the edge are accepted, among them nudges of one million either way, level 10 and
  // style 37.
  const ceq_attrib edge = read_attributes("[1000000,-1000000,10,37,10,0,1000,63,0]", all_positions);
  EXPECT_EQ(edge.level, 10);
  EXPECT_EQ(edge.style, 37);
}

}  // namespace
