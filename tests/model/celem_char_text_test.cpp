/*
 * Reads char commands such as "\C(x+1)" into a chain of nodes, compares the nodes' subtype, code
 * and style, and writes the chain back as normal-form text that has to survive a second round
 * unchanged. Other tests link chains by hand, to reach rows that the reader would style
 * differently, and check how the writer groups them into runs. Further cases cover function names,
 * format brackets, accents around a char and the codes thrown for bad text. The doubles must be
 * installed before a test reads or creates nodes, and styling settings changed through them count
 * for the reads that follow.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/ceq_link.h"
#include "model/elements/celem_accent.h"
#include "model/elements/celem_char.h"
#include "model/chars_test_support.h"
#include "model/settings/function_name.h"
#include "model/owntext/qjf_errors.h"
#include "platform/platform_doubles.h"

namespace {

using chars_test::content_text;
using chars_test::owned_chain;
using chars_test::read_error;
using chars_test::rewritten;
using chars_test::written;

struct node_view {
  std::uint32_t subtype;
  std::uint32_t code;
  std::uint32_t style;
  friend bool operator==(const node_view&, const node_view&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// node_view. A failed comparison then shows {2, 378, 10} instead of raw bytes.
void PrintTo(const node_view& n, std::ostream* os) {
  *os << "{" << n.subtype << ", " << n.code << ", " << n.style << "}";
}

// Follows the sibling links alone, so accents attached to a char are not in the result. A null
// chain gives an empty vector.
std::vector<node_view> views_of(const ceq* first) {
  std::vector<node_view> out;
  for (; first != nullptr; first = first->next) out.push_back({first->subtype, first->code, first->style});
  return out;
}

// The name becomes the suffix of the generated test, so it must be unique and made of letters and
// digits. The strings are built from literals, where a zero byte would end the text early.
struct normal_form_case {
  const char* name;
  std::string text;
  std::vector<node_view> nodes;
  std::string normal_form;
};

// Each command reads into nodes and is written back in its normal form, which reads the same.
class CharTextForms : public testing::TestWithParam<normal_form_case> {
 protected:
  // GoogleTest builds a new fixture for each case, so the doubles are in place before the body
  // reads and are removed after the body's chain is freed.
  installed_doubles doubles_;
};

// The last check makes the normal form a fixed point, which the first write alone would not show.
// It compares text and not nodes: in "\C(Rearg)" the letters "Re" first read with style 2 and gain
// a name's style when read alone, yet the text stays the same.
TEST_P(CharTextForms, ReadsIntoNodesAndWritesNormalForm) {
  const normal_form_case& c = GetParam();
  content_text content(c.text);
  owned_chain read(content.read_all());
  EXPECT_EQ(views_of(read.get()), c.nodes);
  EXPECT_EQ(written(read.get()), c.normal_form);
  EXPECT_EQ(rewritten(c.normal_form), c.normal_form);
}

// Expected nodes are {subtype, code, style}. Two bytes join with the first one high: 0x01 and "A"
// (0x41) give 0x0141, which is 321, and in "\W" the bytes "0" and ")" give 0x3029. The euro sign
// goes in as 8364, is kept as code-page byte 128 and comes out as 8364 again. Literals such as
// "\x01" "A" are split because a hex escape swallows the hex digits after it, so "\x01A" would be
// a single escape.
INSTANTIATE_TEST_SUITE_P(
    Commands, CharTextForms,
    testing::Values(
        normal_form_case{"PlusIsASymbol", "\\C(x+1)", {{0, 'x', 2}, {2, 378, 10}, {0, '1', 6}},
                         "\\C(x)\\S(378)\\C(1)"},
        normal_form_case{"EqualIsASymbol", "\\C(a=b)", {{0, 'a', 2}, {2, 187, 10}, {0, 'b', 2}},
                         "\\C(a)\\S(187)\\C(b)"},
        normal_form_case{"EscapedSpecials", "\\C(\\(\\,\\{)", {{0, '(', 0}, {0, ',', 0}, {0, '{', 0}},
                         "\\C(\\(\\,\\{)"},
        normal_form_case{"StylesSplitRuns", "\\C(<->)", {{0, '<', 10}, {0, '-', 7}, {0, '>', 10}},
                         "\\C(<)\\C(-)\\C(>)"},
        normal_form_case{"HighBytesAfterVariable", "\\C(a\xE9\xF1)",
                         {{0, 'a', 2}, {0, 233, 7}, {0, 241, 7}}, "\\C(a)\\u(233,241)"},
        normal_form_case{"HighBytesFirstAreUnicode", "\\C(\xE9\xF1)", {{0, 233, 7}, {0, 241, 7}},
                         "\\u(233,241)"},
        normal_form_case{"UnicodeRun", "\\u(233,241)", {{0, 233, 7}, {0, 241, 7}}, "\\u(233,241)"},
        normal_form_case{"EuroThroughCodePage", "\\u(8364)", {{0, 128, 7}}, "\\u(8364)"},
        normal_form_case{"UnicodeOutsideCodePageKept", "\\u(12354)", {{0, 12354, 7}}, "\\u(12354)"},
        normal_form_case{"UnicodeWithNulSecondByte", "\\u(256)", {{0, 256, 7}}, "\\u(256)"},
        // A code written back through "\C" takes the style "\C" gives it, so one round settles.
        normal_form_case{"UnicodeZeroIsQuestionMark", "\\u(0)", {{0, '?', 0}}, "\\C(?)"},
        normal_form_case{"UnicodeOfPlainCodesTakesTheirTextStyles", "\\u(65,44,49,233)",
                         {{0, 'A', 2}, {0, ',', 0}, {0, '1', 6}, {0, 233, 7}}, "\\C(A)\\C(\\,)\\C(1)\\u(233)"},
        normal_form_case{"UnicodeOfPlusAndEqualAreTheirSymbols", "\\u(33,61,43)",
                         {{0, '!', 0}, {2, 187, 10}, {2, 378, 10}}, "\\C(!)\\S(187,378)"},
        normal_form_case{"CodePageBytesWithoutACharacterKeepTheirCodes", "\\C(\x81\x8D\x8F\x90\x9D)",
                         {{0, 0x81, 7}, {0, 0x8D, 7}, {0, 0x8F, 7}, {0, 0x90, 7}, {0, 0x9D, 7}},
                         "\\u(129,141,143,144,157)"},
        normal_form_case{"UnicodeBeyond16BitsIsQuestionMark", "\\u(65601)", {{0, '?', 0}}, "\\C(?)"},
        // A code from 256 is the Unicode character it draws, written as such: other readers take the
        // lead byte and its second byte for control characters.
        normal_form_case{"LeadByteMakesTwoByteCode", "\\C(\x01" "A)", {{0, 0x0141, 7}}, "\\u(321)"},
        normal_form_case{"CombiningMarkAfterALetter", "\\C(a\x03\x01)", {{0, 'a', 2}, {0, 0x0301, 7}},
                         "\\C(a)\\u(769)"},
        normal_form_case{"CombiningMarksAlone", "\\u(769,776,803)", {{0, 0x0301, 7}, {0, 0x0308, 7}, {0, 0x0323, 7}},
                         "\\u(769,776,803)"},
        // A lead byte that ends its item is a code alone, which "\u" writes: it reads as "\u" reads it.
        normal_form_case{"LeadByteAloneAfterHighBytes", "\\C(\xD0\xD1\x03)", {{0, 208, 7}, {0, 209, 7}, {0, 3, 7}},
                         "\\u(208,209,3)"},
        // "Re" is no name before a small letter; read alone, it is one.
        normal_form_case{"FunctionNameBeforeAnother", "\\C(Rearg)",
                         {{0, 'R', 2}, {0, 'e', 2}, {0, 'a', 1}, {0, 'r', 1}, {0, 'g', 1}}, "\\C(Re)\\C(arg)"},
        normal_form_case{"GreekAndCyrillic", "\\u(945,1046)", {{0, 945, 7}, {0, 1046, 7}}, "\\u(945,1046)"},
        normal_form_case{"SymbolRun", "\\S(378, 187,291)", {{2, 378, 10}, {2, 187, 10}, {2, 291, 10}},
                         "\\S(378,187,291)"},
        normal_form_case{"GreekSymbolStyles", "\\S(57,0,450)", {{2, 57, 3}, {2, 0, 4}, {2, 450, 0}},
                         "\\S(57)\\S(0)\\S(450)"},
        normal_form_case{"UnknownSymbolIsQuestionMark", "\\S(900)", {{0, '?', 0}}, "\\C(?)"},
        normal_form_case{"WideEscapedLowByte", "\\W(0\\)\x81\x82)", {{3, 0x3029, 7}, {3, 0x8182, 7}},
                         "\\W(0\\)\x81\x82)"},
        normal_form_case{"WideLetterIsVariable", "\\W(\x81" "A)", {{3, 0x8141, 2}}, "\\W(\x81" "A)"},
        normal_form_case{"WideOddByteDropped", "\\W(\x81" "5x)", {{3, 0x8135, 6}}, "\\W(\x81" "5)"}),
    [](const testing::TestParamInfo<normal_form_case>& info) { return std::string(info.param.name); });

// The expected index is taken from the name table itself, so new table entries do not break the
// test. The "x" shows that a name is found with another letter right behind it and that this
// letter falls back to variable style 2.
TEST(CharTextFunctionNames, LettersOfAFunctionNameTakeFunctionStyleAndIndex) {
  installed_doubles doubles;
  const auto sin = match_function_name_in_text("sin");
  // The entry is dereferenced in the loop, so the test has to stop here when the table has no such
  // name.
  ASSERT_TRUE(sin.has_value());
  content_text content("\\C(sinx)");
  owned_chain read(content.read());
  const std::vector<node_view> expected = {{0, 's', 1}, {0, 'i', 1}, {0, 'n', 1}, {0, 'x', 2}};
  EXPECT_EQ(views_of(read.get()), expected);
  const ceq* node = read.get();
  // The loop moves the node along with the counter and leaves it on "x" for the two checks after
  // it.
  for (int i = 0; i < 3; ++i, node = node->next) {
    EXPECT_EQ(ceq_function_index(node), sin->entry);
  }
  EXPECT_EQ(ceq_function_index(node), -1);
  EXPECT_EQ(node->info(), nullptr);  // a plain char goes without a record
}

// A style given in the bracket wins over the name search, and with both settings off the letters
// keep style 0. In neither case may a function index be left on a node.
TEST(CharTextFunctionNames, GivenStyleOrSwitchedOffStylingFindsNoName) {
  installed_doubles doubles;
  {
    // The style is the fourth place of the bracket. Places left empty keep their defaults.
    content_text content("\\C[,,,7](sin)");
    owned_chain read(content.read());
    for (const ceq* node = read.get(); node != nullptr; node = node->next) {
      EXPECT_EQ(node->style, 7u);
      EXPECT_EQ(ceq_function_index(node), -1);
    }
  }
  // Variable styling has to go as well: letters outside a name would otherwise take style 2, and
  // the loop expects 0.
  doubles.state.settings.auto_style_function = 0;
  doubles.state.settings.auto_style_variable = 0;
  content_text content("\\C(sin)");
  owned_chain read(content.read());
  for (const ceq* node = read.get(); node != nullptr; node = node->next) EXPECT_EQ(node->style, 0u);
}

TEST(CharTextAttributes, FormatIsGivenToEveryNodeAndWrittenOnce) {
  installed_doubles doubles;
  // Places 1 and 2 are the nudge, place 3 the size level and place 9 the colour.
  content_text content("\\C[3,-4,1,,,,,,5,](ab)");
  owned_chain read(content.read());
  ASSERT_EQ(chars_test::chain_length(read.get()), 2);
  for (const ceq* node = read.get(); node != nullptr; node = node->next) {
    EXPECT_EQ(node->nudge(), mypoint(3, -4));
    EXPECT_EQ(node->level, 1u);
    EXPECT_EQ(node->color(), 5u);
    // A level given in the text is also marked by a flag, so that it can be told from one the node
    // merely took over.
    EXPECT_NE(node->flags & flag_explicit_level, 0u);
  }
  const std::string once = written(read.get());
  // The search starts at index 1, past the opening command, so a hit would mean that two chars of
  // equal format were split into two runs.
  EXPECT_EQ(once.find("\\C", 1), std::string::npos) << once;
  EXPECT_EQ(rewritten(once), once);
}

// The node keeps its size level and style in narrow fields: the largest the reader takes come back.
TEST(CharTextAttributes, LargestLevelAndStyleStayInTheNode) {
  installed_doubles doubles;
  struct bound_case {
    const char* text;
    std::uint32_t level;
    std::uint32_t style;
    const char* normal_form;
  };
  // Level 10 and style 37 are the bounds; style 99 is refused in the error test below. The reader
  // accepts a bracket that stops early, while the writer puts out ten places, hence nine commas.
  // Level 0 and the style the letter gets by itself, 2 for "a", are left empty.
  const bound_case cases[] = {
      {"\\C[,,10,](a)", 10, 2, "\\C[,,10,,,,,,,](a)"},
      {"\\C[,,,37](a)", 0, 37, "\\C[,,,37,,,,,,](a)"},
      {"\\C[,,10,37](a)", 10, 37, "\\C[,,10,37,,,,,,](a)"},
  };
  for (const bound_case& c : cases) {
    SCOPED_TRACE(c.text);
    content_text content(c.text);
    owned_chain read(content.read());
    ASSERT_NE(read.get(), nullptr);
    EXPECT_EQ(read->level, c.level);
    EXPECT_EQ(read->style, c.style);
    EXPECT_EQ(written(read.get()), c.normal_form);
  }
}

TEST(CharTextRuns, ARunBreaksAtEveryDifferenceOfFormat) {
  installed_doubles doubles;
  // The row owns the whole chain. The pointers returned by the inserts are there to set the
  // formats and must not be freed.
  owned_chain row(celem_char::create(char_symbol, 378));
  ceq* const coloured = ceq_insert_after(row.get(), celem_char::create(char_symbol, 187));
  coloured->set_color(3);
  ceq* const plain = ceq_insert_after(coloured, celem_char::create(char_symbol, 291));
  ceq* const nudged = ceq_insert_after(plain, celem_char::create(char_symbol, 291));
  nudged->set_nudge(mypoint(0, 8));
  const std::string text = written(row.get());
  // The two nodes of code 291 differ in the nudge alone and still part. A horizontal nudge of 0 is
  // written as an empty place, so (0, 8) becomes "[,8,".
  EXPECT_EQ(text, "\\S(378)\\S[,,,,,,,,3,](187)\\S(291)\\S[,8,,,,,,,,](291)");
  EXPECT_EQ(rewritten(text), text);
}

TEST(CharTextRuns, HighBytesAfterAPlainCharStayInItsRunAsRawBytes) {
  installed_doubles doubles;
  owned_chain row(celem_char::create(char_text, 'a'));
  ceq* const e_acute = ceq_insert_after(row.get(), celem_char::create(char_text, 233));
  ceq_insert_after(e_acute, celem_char::create(char_text, 241));
  EXPECT_EQ(written(row.get()), "\\C(a\xE9\xF1)");
  content_text content("\\C(a\xE9\xF1)");
  owned_chain read(content.read());
  const std::vector<node_view> expected = {{0, 'a', 2}, {0, 233, 7}, {0, 241, 7}};
  EXPECT_EQ(views_of(read.get()), expected);
}

// As typing makes them: a letter and a character beyond the code page, of one format.
TEST(CharTextRuns, CodesFrom256LeaveAPlainRunForUnicode) {
  installed_doubles doubles;
  struct row_case {
    std::uint32_t code;
    const char* text;
  };
  // In decimal the codes are 769, 256, 945 and 8721. The low byte of 0x0100 is zero, so as two raw
  // bytes it would put a NUL into the text.
  for (const row_case& c : {row_case{0x0301, "\\C(a)\\u(769)"}, row_case{0x0100, "\\C(a)\\u(256)"},
                            row_case{0x03B1, "\\C(a)\\u(945)"}, row_case{0x2211, "\\C(a)\\u(8721)"}}) {
    owned_chain row(celem_char::create(char_text, 'a'));
    ceq_insert_after(row.get(), celem_char::create(char_text, c.code));
    EXPECT_EQ(written(row.get()), c.text) << c.code;
    EXPECT_EQ(rewritten(c.text), c.text);
  }
}

// "\u" reads the Unicode value of a code-page character as its byte: a node holding the value is
// written as the byte would be, so that its run groups as it will once read.
TEST(CharTextRuns, UnicodeValuesOfCodePageCharactersAreWrittenAsTheirBytes) {
  installed_doubles doubles;
  struct row_case {
    std::uint32_t first;
    std::uint32_t code;
    const char* text;
  };
  // The Windows code page 1252 has U+017D at byte 0x8E and U+0152 at 0x8C. These codes lie above
  // 255, yet they stay in the plain run, unlike the ones in the test above.
  for (const row_case& c : {row_case{'!', 0x017D, "\\C(!\x8E)"}, row_case{' ', 0x0152, "\\C( \x8C)"}}) {
    owned_chain row(celem_char::create(char_text, c.first));
    ceq_insert_after(row.get(), celem_char::create(char_text, c.code));
    EXPECT_EQ(written(row.get()), c.text) << c.code;
  }
}

TEST(CharTextRuns, SelectionEndStopsTheRun) {
  installed_doubles doubles;
  content_text content("\\C(abc)");
  owned_chain row(content.read());
  ceqn_export_mgr writer;
  mystring out;
  ceq* const b = row->next;
  // The last argument names the final node to write, and that node is included: "b" is written and
  // "c" is not. The result is null although "c" still follows, so a caller's loop ends at the
  // selection.
  EXPECT_EQ(celem_char::write_char(writer, out, row.get(), b), nullptr);
  EXPECT_EQ(out.view(), "\\C(ab)");
}

TEST(CharTextAccents, AccentsWrapTheCharLastAttachedOutermost) {
  installed_doubles doubles;
  owned_chain chr(celem_char::create(char_text, 'x'));
  ceq_attach_accent_left(chr.get(), celem_accent::create(accent_left, 16));
  ceq_attach_accent_above(chr.get(), celem_accent::create(accent_above, 2));
  ceq_attach_accent_right(chr.get(), celem_accent::create(accent_right, 5));
  const std::string text = written(chr.get());
  // The first number is the position, here 0 for left, 1 for right and 2 for above, and the second
  // is the accent's type. The order of nesting records the order of attaching.
  EXPECT_EQ(text, "\\A(1,5){\\A(2,2){\\A(0,16){\\C(x)}}}");

  content_text content(text);
  owned_chain read(content.read());
  ASSERT_EQ(chars_test::chain_length(read.get()), 1);
  const ceq* accent = ceq_info_as<cinfo_char>(read.get())->first_attached;
  // Reading has to attach from the innermost group outwards to get the same chain: 16, then 2,
  // then 5. Attached the other way round, the next write would turn the nesting over.
  for (const std::int32_t type : {16, 2, 5}) {
    ASSERT_NE(accent, nullptr);
    EXPECT_EQ(celem_accent::type_of(accent), type);
    accent = accent->next_accent();
  }
  EXPECT_EQ(accent, nullptr);
  EXPECT_EQ(written(read.get()), text);
}

// An accent group holds its char alone: a run neither joins an accented char nor leaves it.
TEST(CharTextAccents, AnAccentedCharIsARunOfItsOwn) {
  installed_doubles doubles;
  struct accent_run_case {
    std::string text;
    std::string normal_form;
  };
  // In the first case the group holds two chars. The accent goes to "b", and "c" moves out behind
  // the group as a plain run, so the normal form differs from the input there.
  const accent_run_case cases[] = {
      {"\\C(a)\\A(2,8){\\C(bc)}", "\\C(a)\\A(2,8){\\C(b)}\\C(c)"},
      {"\\A(2,8){\\C(a)}\\C(b)", "\\A(2,8){\\C(a)}\\C(b)"},
      {"\\A(2,8){\\C(a)}\\A(2,3){\\C(b)}", "\\A(2,8){\\C(a)}\\A(2,3){\\C(b)}"},
      {"\\A(2,8){\\S(57)}\\S(81)", "\\A(2,8){\\S(57)}\\S(81)"},
  };
  for (const accent_run_case& c : cases) {
    SCOPED_TRACE(c.text);
    content_text content(c.text);
    owned_chain row(content.read_all());
    const std::string text = written(row.get());
    EXPECT_EQ(text, c.normal_form);
    content_text again(text);
    owned_chain reread(again.read_all());
    EXPECT_EQ(written(reread.get()), c.normal_form);
    // The accent stays on the char it was read with.
    ASSERT_EQ(chars_test::chain_length(row.get()), chars_test::chain_length(reread.get()));
    // A plain char may have no record at all, so a missing record and an empty attach list both
    // count as unaccented.
    const auto accented = [](const ceq* node) {
      const auto* const info = ceq_info_as<cinfo_char>(node);
      return info != nullptr && info->first_attached != nullptr;
    };
    // Both chains are walked in step, and the loop tests just one of them. The length check before
    // it keeps the other from running out first.
    for (const ceq *a = row.get(), *b = reread.get(); a != nullptr; a = a->next, b = b->next) {
      EXPECT_EQ(accented(a), accented(b));
    }
  }
}

TEST(CharTextErrors, BadCommandsThrowTheirCodesAndLeaveNothing) {
  installed_doubles doubles;
  struct error_case {
    const char* text;
    unsigned long code;
  };
  // Text that stops too early gives the end-of-data code, as "\S(1,2" does without its bracket. A
  // byte or number that cannot stand where it is gives the syntax code, as style 99 does.
  const error_case cases[] = {
      {"\\S(abc)", qjf_error_syntax},
      {"\\u(12,x)", qjf_error_syntax},
      {"\\S(1,2", qjf_error_end_of_data},
      {"\\C[,,,99](a)", qjf_error_syntax},
      {"\\C", qjf_error_end_of_data},
  };
  for (const error_case& c : cases) EXPECT_EQ(read_error(c.text), c.code) << c.text;
}

}  // namespace
