/*
 * Reads accents, wide symbols, large operators and integral signs from their text commands, then
 * checks the nodes built and the bytes written back. A stored row is read whole and also cut at
 * each shorter length, which drives the reader through its error paths. Single commands pin down
 * which parts of the format bracket a node takes, what becomes of an accent that cannot be
 * attached, and how numbers beyond 16 bits are held. Errors arrive as thrown unsigned long codes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/tree/ceq.h"
#include "model/elements/celem_accent.h"
#include "model/elements/celem_operators.h"
#include "model/chars_test_support.h"
#include "model/owntext/qjf_errors.h"
#include "platform/platform_doubles.h"

namespace {

using chars_test::content_text;
using chars_test::owned_chain;
using chars_test::read_error;
using chars_test::rewritten;

// Accents, wide symbols, large operators and integral signs come back byte for byte.
TEST(ElementTextRoundTrip, EveryFormReadsBackAndWritesTheSameBytes) {
  installed_doubles doubles;
  // These texts are already in normal form, so the input is its own expected output. Code 900
  // comes back as a large operator, although "\S(900)" reads as a question mark.
  const char* const texts[] = {
      "\\A(3,2){\\C(x)}",
      "\\A[,,,,,,,,4,](2,40){\\C(x)}",
      "\\A[5,,,,,,,,,](4,1){\\S(378)}",
      "\\VS(71)",
      "\\VS[12,-4,,,,,,,5,](463)",
      "\\L(450,2)",
      "\\L(900,1)",
      "\\L[,,,,,,,,3,](228,1)",
      "\\I(1,3)",
      "\\I[-2,6,,,,,,,,](3,1)",
  };
  for (const char* text : texts) EXPECT_EQ(rewritten(text), text) << text;
}

// A row mixing every element of these families, in normal form.
TEST(ElementTextRoundTrip, MixedRowFixtureWritesBackUnchanged) {
  installed_doubles doubles;
  const std::filesystem::path path = std::filesystem::path(VELMORANT_TEST_DATA) / "qjf" / "chars_mixed_row.qjc";
  // Binary mode keeps line ends as they are stored; a translated one would spoil the comparison
  // byte for byte.
  std::ifstream in(path, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  // A file that cannot be opened also gives an empty string, so this stops the test before it
  // compares nothing with nothing.
  ASSERT_FALSE(text.empty());
  content_text content(text);
  owned_chain row(content.read_all());
  // The count follows the row itself. An accented char counts as one node, whatever is attached to
  // it.
  EXPECT_EQ(chars_test::chain_length(row.get()), 14);
  EXPECT_EQ(chars_test::written(row.get()), text);
}

// Every cut of the row either reads or throws, and frees what it had built either way.
TEST(ElementTextRoundTrip, EveryTruncationOfTheFixtureFailsCleanly) {
  installed_doubles doubles;
  const std::filesystem::path path = std::filesystem::path(VELMORANT_TEST_DATA) / "qjf" / "chars_mixed_row.qjc";
  std::ifstream in(path, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  int failures = 0;
  // Runs from one byte up to one short of the whole text; the full row is the test above. A cut
  // between two commands can read well, so a throw is not demanded for each length.
  for (std::size_t n = 1; n < text.size(); ++n) {
    content_text content(text.substr(0, n));
    try {
      owned_chain row(content.read_all());
    } catch (unsigned long code) {
      // The handler takes the reader's error type alone, so an exception of another type leaves
      // the loop and fails the test.
      EXPECT_TRUE(code == qjf_error_syntax || code == qjf_error_end_of_data) << n << ": " << code;
      ++failures;
    }
  }
  // Proves that the handler ran at all. It also fails on an empty fixture, for which the loop has
  // no length to try.
  EXPECT_GT(failures, 0);
}

// The bracket belongs to the accent, so level 2 and colour 7 are looked for there and not on "x".
// The spaces after the comma and before the brace are accepted on reading.
TEST(ElementTextRead, AccentPositionAndTypeAreKept) {
  installed_doubles doubles;
  content_text content("\\A[,,2,,,,,,7,](3, 19) {\\C(x)}");
  owned_chain chr(content.read());
  ASSERT_NE(chr, nullptr);
  const auto* const info = ceq_info_as<cinfo_char>(chr.get());
  const ceq* const accent = info->first_attached;
  ASSERT_NE(accent, nullptr);
  // The same node has to be reachable both from its position's list and from the attach-order
  // chain.
  EXPECT_EQ(info->accents[accent_reserved], accent);
  EXPECT_EQ(accent->parent, chr.get());
  EXPECT_EQ(celem_accent::type_of(accent), 19);
  EXPECT_EQ(accent->code, 176u);  // type 19 draws the double prime, as type 6 does
  EXPECT_EQ(accent->level, 2u);
  EXPECT_EQ(accent->color(), 7u);
}

// Dropping the accent is no error, and the content of the group is still returned: nothing for an
// empty group, the bare char for the unknown position 9, and the operator when the group holds no
// char.
TEST(ElementTextRead, AnAccentWithNothingToCarryItIsDropped) {
  installed_doubles doubles;
  {
    content_text content("\\A(2,2){}");
    EXPECT_EQ(content.read(), nullptr);
  }
  {
    content_text content("\\A(9,2){\\C(x)}");
    owned_chain chr(content.read());
    const auto* const info = ceq_info_as<cinfo_char>(chr.get());
    EXPECT_TRUE(info == nullptr || info->first_attached == nullptr);
  }
  content_text content("\\A(2,2){\\L(450,1)}");
  owned_chain op(content.read());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->kind, kind_largeop);
}

TEST(ElementTextRead, WideSymbolTakesColourAndNudgeButNotLevel) {
  installed_doubles doubles;
  content_text content("\\VS[1,2,5,,,,,,9,](463)");
  // The argument is the level handed down by the surroundings. The node keeps this 3, and the 5 in
  // the bracket's third place is passed over.
  owned_chain node(content.read(3));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->kind, kind_widesymbol);
  EXPECT_EQ(node->subtype, 463u);
  EXPECT_EQ(node->level, 3u);
  EXPECT_EQ(node->color(), 9u);
  EXPECT_EQ(node->nudge(), mypoint(1, 2));
}

// A node keeps its subtype in 16 bits: a number past them reads as one code past every table, never
// as the smaller code it shares its low bits with; a negative one comes back as it was.
TEST(ElementTextRead, SubtypesPastSixteenBitsReadAsNoKnownCode) {
  installed_doubles doubles;
  struct wide_case {
    const char* text;
    const char* written;
  };
  // 32767 is the largest signed 16-bit number. Cutting off the high bits instead would turn 66059
  // into 523 and 65538 into 2, both of them codes in use.
  const wide_case cases[] = {
      {"\\VS(66059)", "\\VS(32767)"},  // 65536 + 523, the wide hat
      {"\\VS(-5)", "\\VS(-5)"},
      {"\\I(65538,1)", "\\I(32767,1)"},  // 65536 + 2, the clockwise ring
      {"\\I(-1,2)", "\\I(-1,2)"},
  };
  for (const wide_case& c : cases) EXPECT_EQ(rewritten(c.text), c.written) << c.text;
  // Cut to 16 bits, the position would be 2 and the accent would land above "x". It has to be
  // dropped like any unknown position.
  content_text accented("\\A(65538,2){\\C(x)}");  // 65536 + the position above
  owned_chain chr(accented.read());
  const auto* const info = ceq_info_as<cinfo_char>(chr.get());
  EXPECT_TRUE(info == nullptr || info->first_attached == nullptr);
}

TEST(ElementTextRead, OperatorsKeepCodeAndCount) {
  installed_doubles doubles;
  content_text content("\\L[,,,,,,,,4,](450,3)");
  // The text gives no level here, so the level passed in is the one the node ends up with.
  owned_chain op(content.read(1));
  ASSERT_NE(op, nullptr);
  const auto* const info = ceq_info_as<cinfo_largeop>(op.get());
  // The code is kept twice, in the node's subtype and in its record, and the two have to agree.
  EXPECT_EQ(op->subtype, 450u);
  EXPECT_EQ(info->code, 450);
  EXPECT_EQ(info->variant, 3);
  EXPECT_EQ(op->level, 1u);
  EXPECT_EQ(op->color(), 4u);
  EXPECT_NE(op->flags & flag_explicit_color, 0u);

  content_text integral("\\I(2,2)");
  owned_chain sign(integral.read());
  EXPECT_EQ(sign->kind, kind_integral);
  // For an integral sign the first number is the ring around it and the second is how many signs
  // are drawn.
  EXPECT_EQ(sign->subtype, 2u);
  EXPECT_EQ(repeat_count(sign.get()), 2);
}

TEST(ElementTextRead, BadElementsThrowTheirCodes) {
  installed_doubles doubles;
  struct error_case {
    const char* text;
    unsigned long code;
  };
  // A missing closing brace is end of data, while another byte in the place of the opening brace
  // is a syntax error. In "\A(2,2){\S(y)}" the inner command fails after the accent's numbers have
  // been read, so the error has to pass out through the accent's reader.
  const error_case cases[] = {
      {"\\A(2){\\C(x)}", qjf_error_syntax},
      {"\\A(2,x){\\C(x)}", qjf_error_syntax},
      {"\\A(2,2)\\C(x)", qjf_error_syntax},
      {"\\A(2,2){\\C(x)", qjf_error_end_of_data},
      {"\\A(2,2){\\S(y)}", qjf_error_syntax},
      {"\\VS()", qjf_error_syntax},
      {"\\VS(a)", qjf_error_syntax},
      {"\\L(450)", qjf_error_syntax},
      {"\\I(1,2.5.1)", qjf_error_syntax},
      {"\\I(1", qjf_error_end_of_data},
  };
  for (const error_case& c : cases) EXPECT_EQ(read_error(c.text), c.code) << c.text;
}

}  // namespace
