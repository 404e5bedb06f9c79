/*
 * Reads arrow templates (ids 40 to 44 and 63) and accent templates (48 to 50) from their own text
 * and checks the tree, the text written back, the error for malformed bodies and the stability of
 * a full layout. In the table-driven tests content_reader turns each string into a tree, whose
 * children are then walked through next. The slots come first among the children and the arrow or
 * accent last. One test starts from a factory instead, where the alignment comes from the ralign
 * setting rather than from text.
 */
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "model/tree/cinfo.h"
#include "model/owntext/qjf_errors.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_arrow.h"
#include "templates/layout_snapshot.h"
#include "templates/template_text_support.h"

namespace {

// Reading and writing are checked together because they are not exact inverses: \T(63,0) reads as
// 0 and comes back as \T(63), while \T(44,2) comes back unchanged.
TEST(ArrowAccentText, TheAlignmentArgumentIsReadOnlyAsTheSoleItemAndWrittenOnlyWhenSet) {
  const struct {
    const char* text;
    std::int32_t second;
    const char* written;
  } cases[] = {
      {R"(\T(42){\B{}\V(30)})", 0, R"(\T(42){\B{}\V(30)})"},
      {R"(\T(42,1){\B{}\V(30)})", 1, R"(\T(42,1){\B{}\V(30)})"},
      {R"(\T(44,2){\B{}\V(30)})", 2, R"(\T(44,2){\B{}\V(30)})"},
      {R"(\T(63,0){\B{}\V(30)})", 0, R"(\T(63){\B{}\V(30)})"},
      // More items than the id and one value: the value is not taken.
      {R"(\T(43,1,2){\B{}\V(29)})", 0, R"(\T(43){\B{}\V(29)})"},
      // Accent templates ignore further items.
      {R"(\T(49,7){\B{}\A(2,8)})", 0, R"(\T(49){\B{}\A(2,8)})"},
  };
  for (const auto& c : cases) {
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.text;
    // Null when the node has no cinfo_align. The check below counts that as 0, so a case cannot
    // tell a missing record from a zero one.
    const auto* const alignment = ceq_info_as<cinfo_align>(node.get());
    EXPECT_EQ(alignment != nullptr ? alignment->second : 0, c.second) << c.text;
    EXPECT_EQ(written(node.get()), c.written) << c.text;
  }
}

TEST(ArrowAccentText, ATemplateMadeWithoutAlignmentWritesTheIdAlone) {
  installed_doubles doubles;
  // The setting has to be in place before create, which takes the alignment from it. A ralign of 0
  // is left out of the text, 1 is written as the second item.
  for (const std::int32_t ralign : {0, 1}) {
    doubles.state.settings.ralign = ralign;
    const tree node(ctempl_arrow_over_box_behaviour.create(30));
    EXPECT_EQ(written(node.get()), ralign == 0 ? R"(\T(42){\B{}\V(30)})" : R"(\T(42,1){\B{}\V(30)})");
  }
}

TEST(ArrowAccentText, SlotsAreReadAtTheirRolesAndLevels) {
  const struct {
    const char* text;
    std::vector<std::uint32_t> subtypes;  // of the slots, in order
    // One entry more than subtypes, since the arrow or accent has a level too. For \T(40) read at
    // level 1, the two labels get 2 and the arrow keeps 1.
    std::vector<std::uint32_t> levels;    // of every child, read at level 1
  } cases[] = {
      {R"(\T(40){\B{}\B{}\V(30)})", {1, 2}, {2, 2, 1}},
      {R"(\T(41){\B{}\V(30)})", {1}, {2, 1}},
      {R"(\T(42){\B{}\V(30)})", {2}, {2, 1}},
      {R"(\T(43){\B{}\V(29)})", {0}, {1, 1}},
      {R"(\T(44){\B{}\V(30)})", {0}, {1, 1}},
      {R"(\T(63){\B{}\V(30)})", {0}, {1, 1}},
      {R"(\T(48){\B{}\A(0,5)})", {0}, {1, 1}},
      {R"(\T(49){\B{}\A(2,8)})", {0}, {1, 1}},
      {R"(\T(50){\B{}\A(1,5)})", {0}, {1, 1}},
  };
  for (const auto& c : cases) {
    content_reader input(c.text);
    const tree node = input.read(1);
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(node->level, 1u) << c.text;
    const ceq* child = node->child;
    for (const std::uint32_t subtype : c.subtypes) {
      ASSERT_EQ(child->kind, kind_box) << c.text;
      EXPECT_EQ(child->subtype, subtype) << c.text;
      child = child->next;
    }
    // Start again at the first slot, as the loop above stopped at the arrow or accent.
    child = node->child;
    for (const std::uint32_t level : c.levels) {
      ASSERT_NE(child, nullptr) << c.text;
      EXPECT_EQ(child->level, level) << c.text;
      child = child->next;
    }
    // Nothing may follow the arrow or accent; an extra child would pass both loops unnoticed.
    EXPECT_EQ(child, nullptr) << c.text;
  }
}

TEST(ArrowAccentText, MalformedBodiesThrowTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(42)\B{}\V(30)})",           // no "{"
      R"(\T(42){\C(a)\V(30)})",         // a char where the slot goes
      R"(\T(42){\B{}})",                // no arrow
      R"(\T(42){\B{}\B{}})",            // a slot where the arrow goes
      R"(\T(42){\B{}\V(30))",           // no "}"
      R"(\T(40){\B{\C(a)}\V(30)})",     // the second label missing
      R"(\T(44,x){\B{}\V(30)})",        // an alignment that is no number
      R"(\T(63){\B{\C(a)}\V(30)\B{}})", // content after the arrow
      R"(\T(48)\B{}\A(0,5)})",          // no "{"
      R"(\T(49){\B{}})",                // no accent
      R"(\T(49){\B{\C(a)}\C(b)})",      // a char where the accent goes
      R"(\T(50){\B{}\A(1)})",           // an accent without its type
      R"(\T(50){\B{}\A(1,5))",          // no "}"
      R"(\T(48){\A(0,5)})",             // no slot
  };
  for (const char* text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

// Every template of both families with content.
constexpr std::string_view every_template =
    R"(\B{\C(a)\T(40){\B{\C(y)}\B{\C(long)}\V(47)}\T(41){\B{\C(g)}\V(52)}\T(42){\B{\M(1,0){\B{\C(x)}\B{\C(g)}}}\V(49)})"
    R"(\T(43){\B{\C(w)}\V(54)}\T(44,1){\B{\C(v)\T(44){\B{\C(u)}\V(31)}}\V(53)}\T(63,2){\B{\C(WW)}\V(51)})"
    R"(\T(48){\B{\C(f)}\A(0,16)}\T(49){\B{\C(xyz)}\A(2,12)}\T(49){\B{\C(x)}\A(2,23)}\T(50){\B{\T(42){\B{\C(n)}\V(30)}}\A(1,6)}})";

TEST(ArrowAccentText, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  for (const std::uint32_t rate : {100u, 400u}) {
    const std::vector<placed> first = laid_out_content(every_template, rate, 1);
    EXPECT_EQ(laid_out_content(every_template, rate, 3), first) << rate;
    // Two layouts without any width would compare equal as well, so the first box must have one.
    EXPECT_GT(first.front().box.width(), 0);
  }
}

}  // namespace
