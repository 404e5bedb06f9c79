/*
 * Feeds damaged, out-of-range, cut-off and deeply nested equation text to ceqn_import_mgr and
 * checks that each text gives either a null root or a tree that ceq_check accepts. The tables pair
 * a text with whether it should be readable. document wraps a content fragment in sections that
 * are valid themselves, and import runs the reader and takes ownership of the root. The platform
 * doubles are installed at the start of each test, before its first import.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "platform/platform_doubles.h"

namespace {

using tree = ceq_ptr;

// Passes data and length to the stream, so NUL bytes inside the text reach the reader. The raw
// pointer from import_document goes straight into the owning tree. ceq_check runs for a null root
// too and has to give an empty string there, or the rows that expect no tree would fail here.
tree import(std::string_view text) {
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  tree root(reader.import_document(&stream, 0));
  EXPECT_EQ(ceq_check(root.get()), "");
  return root;
}

constexpr std::string_view head =
    "\\INFORMATION{\\CREATOR(Test)\\VERSION(5,7,0)}\\SETTING{\\CLR(130,Ink,1,1,0,0,32768,0,1.0,7)\\BKCLR(0)}";

// Adds the closing brace of the content itself, so a fragment that lacks a brace uses up this one:
// \B{\C(a) becomes \CONTENT{\B{\C(a)}, where the last brace closes the box and the content stays
// open.
std::string document(std::string_view content) {
  return std::string(head) + "\\CONTENT{" + std::string(content) + "}";
}

// times must be zero or more, since the cast for reserve turns a negative count into a huge size;
// zero gives an empty string.
std::string repeated(std::string_view piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// `depth` copies of open, a character, then `depth` copies of close.
std::string nested(std::string_view open, std::string_view close, int depth) {
  // The outer box comes on top of depth: with depth 2 and the box form this gives
  // \B{\B{\B{\C(x)}}}, three levels. close has to end whatever open starts, or the text is
  // unbalanced.
  return "\\B{" + repeated(open, depth) + "\\C(x)" + repeated(close, depth) + "}";
}

struct hostile_case {
  const char* what;
  std::string text;
  bool readable;
};

TEST(QjfHostileInput, MalformedDocumentsGiveNoEquation) {
  installed_doubles doubles;
  // Rows marked true are oddities that the reader passes over, such as a backslash with no letters
  // after it. The row with NUL bytes gives its length, 12, because a string_view made from the
  // bare literal would stop at the first NUL.
  const hostile_case cases[] = {
      {"empty data", "", false},
      {"no backslash at all", "INFORMATION{}", false},
      {"wrong section word", "\\INFO{}\\SETTING{}\\CONTENT{\\B{}}", false},
      {"information without its brace", "\\INFORMATION\\CREATOR(x)}\\SETTING{}\\CONTENT{\\B{}}", false},
      {"content without a section word", std::string(head) + "{\\B{}}", false},
      {"a backslash without letters", document("\\B{\\1\\C(a)}"), true},
      {"unterminated list", document("\\B{\\C(ab"), false},
      {"unterminated attribute list", document("\\B{\\C[1,2(a)}"), false},
      {"unterminated group", document("\\B{\\C(a)"), false},
      {"escape at the very end", document("\\B{\\C(a\\"), false},
      {"two minus signs", document("\\B{\\SP(1-2-)}"), false},
      {"two points", document("\\B{\\LS(1,2,1.5.0)}"), false},
      {"letters in a number", document("\\B{\\C[1x](a)}"), false},
      {"a number without digits", document("\\B{\\SP(-.)}"), false},
      {"exponent form", document("\\B{\\LS(1,2,1e9)}"), false},
      {"too few version items", "\\INFORMATION{\\VERSION(5,7)}\\SETTING{}\\CONTENT{\\B{}}", false},
      {"too few date items", "\\INFORMATION{\\DATE(1)}\\SETTING{}\\CONTENT{\\B{}}", false},
      {"accent without its group", document("\\B{\\A(2,3)\\C(a)}"), false},
      {"accent over an empty group", document("\\B{\\A(2,3){}}"), true},
      {"template without a slot", document("\\B{\\T(51){}}"), false},
      // A line space is a box's setting: as the whole content it would write as no content at all.
      {"a line space as the whole content", document("\\LS(1,2,3)\\C(x)"), false},
      {"NUL bytes inside", document(std::string_view("\\B{\\C(a\0b)\0}", 12)), true},
      {"high bytes before escapes", document("\\B{\\C(\xe9\\)\xe9\\{)}"), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(import(c.text) != nullptr, c.readable) << c.what;
  }
}

TEST(QjfHostileInput, OutOfRangeNumbers) {
  installed_doubles doubles;
  // Two kinds of limit are at work: 99999999999999999999 does not fit 32 bits, while 1000001 does
  // and is refused for its size as a nudge. 4294967296 is 2^32, one more than 32 bits hold. The
  // point size is 1 with 60 zeros, above the float maximum of about 3.4e38. Ids that fit 32 bits
  // but lie beyond the table, such as template 64, still give a tree.
  const hostile_case cases[] = {
      {"nudge beyond 32 bits", document("\\B{\\C[99999999999999999999,](a)}"), false},
      {"nudge beyond the limit", document("\\B{\\C[1000001,](a)}"), false},
      {"size level beyond the table", document("\\B{\\C[,,2147483647,](a)}"), false},
      {"point size overflowing a float", document("\\B{\\C[,,,,,1,1" + repeated("0", 60) + ",](a)}"), false},
      {"colour beyond 32 bits", document("\\B{\\C[,,,,,,,,4294967296,](a)}"), false},
      {"code point beyond 32 bits", document("\\B{\\u(4294967296)}"), false},
      {"negative code point", document("\\B{\\u(-1)}"), true},
      {"huge space width", document("\\B{\\SP(99999999999999999999)}"), false},
      {"huge line spacing", document("\\B{\\LS(1,2," + repeated("9", 400) + ")}"), false},
      {"template id beyond 32 bits", document("\\B{\\T(4294967296){\\B{}}}"), false},
      {"template id beyond the table", document("\\B{\\T(64){\\B{}}\\C(a)}"), true},
      {"stretchy code beyond the table", document("\\B{\\V(4294967295)\\C(a)}"), true},
      {"huge version", "\\INFORMATION{\\VERSION(99999999999,0,0)}\\SETTING{}\\CONTENT{\\B{}}", false},
      {"huge settings index", "\\INFORMATION{\\CREATOR(x)}\\SETTING{\\sz(99999999999,1,1)}\\CONTENT{\\B{}}", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(import(c.text) != nullptr, c.readable) << c.what;
  }
}

TEST(QjfHostileInput, ARunOfCharsAsTheWholeContentKeepsItsFirstChar) {
  // The caller owns the root alone: siblings left on it would never be freed, nor would they
  // when a later error drops the root.
  installed_doubles doubles;
  const struct {
    const char* what;
    std::string text;
    std::uint32_t code;
  } cases[] = {
      {"a text run", document("\\C(ab)"), 'a'},
      {"a symbol run", document("\\S(0,0)"), 0},
  };
  for (const auto& c : cases) {
    const tree root = import(c.text);
    // Stops the test on null, because the next two lines dereference root.
    ASSERT_NE(root, nullptr) << c.what;
    EXPECT_EQ(root->code, c.code) << c.what;
    EXPECT_EQ(root->next, nullptr) << c.what;
  }
  // The run is complete when the data ends without the closing brace of the content, so the error
  // comes after characters have been read.
  EXPECT_EQ(import("\\INFORMATION{\\}\\SETTING{\\}\\CONTENT{\\S(0,0)\n"), nullptr) << "an unterminated run";
}

// A group read inside a row (an accent's) can hold line spaces: they become the row's line
// spacings wherever they stand, and the rest of the group stays content; nothing leaks.
TEST(QjfHostileInput, LineSpacesInsideAGroupSetTheRowsSpacing) {
  installed_doubles doubles;
  const tree root = import(document("\\B{\\A(1,1){\\LS(1,2,3)\\C(x)}\\C(y)}"));
  ASSERT_NE(root, nullptr);
  const auto* const info = ceq_info_as<cinfo_box>(root.get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->line_space_1.value(), 3.0f);
  ASSERT_NE(root->child, nullptr);
  EXPECT_EQ(root->child->code, static_cast<std::uint32_t>('x'));
  ASSERT_NE(root->child->next, nullptr);
  EXPECT_EQ(root->child->next->code, static_cast<std::uint32_t>('y'));
  // Five braces open and only two close, so null is due whatever the reader makes of the four
  // empty items.
  EXPECT_EQ(import("\\INFORMATION{\\}\\SETTING{\\}\\CONTENT{\\B{\\A(1,1){\\LS(,,,){\\B{}}"), nullptr);
}

TEST(QjfHostileInput, UnknownCommandsArePassedOver) {
  installed_doubles doubles;
  // These rows test only whether a tree comes back. In the open-group row the two closing braces
  // end \Q and \B, so the content never ends.
  const hostile_case cases[] = {
      {"unknown information command", "\\INFORMATION{\\ZZ[1](2){3}}\\SETTING{\\BKCLR(0)}\\CONTENT{\\B{\\C(a)}}", true},
      {"unknown settings command", "\\INFORMATION{\\CREATOR(x)}\\SETTING{\\ZZ[1](2){\\B{}}}\\CONTENT{\\B{\\C(a)}}", true},
      {"unknown content command with all groups", document("\\B{\\Q[1,2](3,4){\\C(b)}\\C(a)}"), true},
      {"unknown content command alone", document("\\B{\\Q\\C(a)}"), true},
      {"unknown content command with an open group", document("\\B{\\Q{\\C(a)}"), false},
      {"stray bytes in content", document("\\B{xyz\\C(a)}"), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(import(c.text) != nullptr, c.readable) << c.what;
  }
}

TEST(QjfHostileInput, DeepNestingThroughEveryNestingCommandFailsCleanly) {
  installed_doubles doubles;
  // Some forms open two groups per copy, so 10'000 copies of them make 20'000 nested braces.
  const struct {
    const char* what;
    const char* open;
    const char* close;
  } forms[] = {
      {"boxes", "\\B{", "}"},
      {"multi-line boxes", "\\M(1,0){\\B{", "}}"},
      {"accents", "\\A(2,3){", "}"},
      {"slot templates", "\\T(58){\\B{", "}}"},
      {"phantoms", "\\VP{\\B{", "}}"},
  };
  for (const auto& form : forms) {
    // Both texts are balanced, so depth alone can make the second one null. A reader that recursed
    // at each level without a bound would use up the stack there.
    EXPECT_NE(import(document(nested(form.open, form.close, 20))), nullptr) << form.what;
    EXPECT_EQ(import(document(nested(form.open, form.close, 10'000))), nullptr) << form.what;
  }
}

TEST(QjfHostileInput, EveryTruncationOfAWholeDocumentFailsCleanly) {
  installed_doubles doubles;
  const std::string text = document(
      "\\M(2,0){\\B{\\C(a)\\A(2,3){\\C(b)}\\u(8364)\\L(450,1)\\VS(463)#&|\\SP(3)\\LS(1,2,3)}"
      "\\B{\\T[,,,,,,,,130,](58){\\B{\\V(3)\\C(c)\\V(4)}}\\V[,,,,,,,2,,](33)\\HP{\\B{\\C(d)}}}}");
  // The uncut text must be readable, or the nulls below would prove nothing about the cuts.
  ASSERT_NE(import(text), nullptr);
  // The bound is the position of the last brace, so each prefix tried lacks the brace that ends
  // the content.
  for (std::size_t n = 0; n < text.rfind('}'); ++n) {
    EXPECT_EQ(import(std::string_view(text).substr(0, n)), nullptr) << n;
  }
}

}  // namespace
