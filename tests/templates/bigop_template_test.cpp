#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/owntext/qjf_errors.h"
#include "platform/platform_doubles.h"
#include "templates/bigop_test_support.h"
#include "templates/ctempl_bigop.h"

namespace {

const ctempl_bigop& bigop(std::uint32_t id) {
  switch (id) {
    case 35: return ctempl_op_box_behaviour;
    case 36: return ctempl_op_sub_box_behaviour;
    case 37: return ctempl_op_sub_super_box_behaviour;
    case 38: return ctempl_op_under_box_behaviour;
    default: return ctempl_op_under_over_box_behaviour;
  }
}

// An equation on the built-in defaults: Full size 12 pt at a view rate of 100, so one unit is a
// point. The gaps: "Large operator gap" 20 % of 12 pt = 2.4 (2 truncated or rounded), "Under box
// depth" 50 % = 6, "Minimum gap" 1 pt = 1, "Over box height" 10 % = 1.2 (1); unit step 1.
class BigopTemplate : public testing::Test {
 protected:
  installed_doubles doubles;
  ceqn eqn{nullptr};
};

TEST_F(BigopTemplate, FactoriesMakeTheSlotsTheOperatorAndTheProfilesAlignment) {
  struct factory_case {
    std::uint32_t id;
    std::vector<std::uint32_t> slot_subtypes;  // operand, then the limits
  };
  const factory_case cases[] = {
      {35, {0}}, {36, {0, 1}}, {37, {0, 1, 2}}, {38, {0, 1}}, {39, {0, 1, 2}},
  };
  for (const int lopalign : {0, 1}) {
    doubles.profile.write_int("DIVevedav", "lopalign", lopalign);
    for (const factory_case& c : cases) {
      const tree node(bigop(c.id).create(145, 2));
      ASSERT_NE(node, nullptr) << c.id;
      EXPECT_EQ(node->subtype, c.id);
      const auto* const align = ceq_info_as<cinfo_align>(node.get());
      ASSERT_NE(align, nullptr) << c.id;
      EXPECT_EQ(align->first, 0);
      EXPECT_EQ(align->second, lopalign) << c.id;
      EXPECT_EQ(align->third, 0);
      const std::vector<ceq*> children = children_of(node.get());
      ASSERT_EQ(children.size(), c.slot_subtypes.size() + 1) << c.id;
      for (std::size_t i = 0; i < c.slot_subtypes.size(); ++i) {
        EXPECT_EQ(children[i]->kind, kind_box) << c.id;
        EXPECT_EQ(children[i]->subtype, c.slot_subtypes[i]) << c.id;
        EXPECT_EQ(children[i]->level, i == 0 ? 0u : 1u) << c.id;
      }
      const ceq* const op = children.back();
      EXPECT_EQ(op->kind, kind_largeop) << c.id;
      EXPECT_EQ(op->subtype, 145u);
      EXPECT_EQ(op->level, 3u);
      const auto* const largeop = ceq_info_as<cinfo_largeop>(op);
      ASSERT_NE(largeop, nullptr);
      EXPECT_EQ(largeop->code, 145);
      EXPECT_EQ(largeop->variant, 2);
      EXPECT_EQ(written(node.get()).substr(0, 8), "\\T(" + std::to_string(c.id) + "," + std::to_string(lopalign) + ")");
    }
  }
}

TEST_F(BigopTemplate, SizeLevelsGoToOperatorLimitsAndOperand) {
  struct level_case {
    std::uint32_t level;
    std::uint32_t op;
    std::uint32_t limits;
  };
  for (const level_case& c : {level_case{0, 3, 1}, level_case{1, 4, 2}, level_case{2, 4, 10}, level_case{5, 5, 5}}) {
    for (const std::uint32_t id : {35u, 36u, 37u, 38u, 39u}) {
      const tree node(bigop(id).create(450, 1));
      bigop(id).set_size_level(node.get(), c.level);
      const std::vector<ceq*> children = children_of(node.get());
      EXPECT_EQ(children.front()->level, c.level) << id;
      for (std::size_t i = 1; i + 1 < children.size(); ++i) EXPECT_EQ(children[i]->level, c.limits) << id;
      EXPECT_EQ(children.back()->level, c.op) << id;
    }
  }
}

// The children as their own layouts leave them (see the fixture for the gaps).
constexpr placed op_laid{{0, 0, 20, 24}, {0, 0, 20, 24}, 14};
constexpr placed operand_low{{0, 0, 8, 12}, {0, 2, 8, 11}, 9};
constexpr placed operand_tall{{0, 0, 8, 40}, {0, 0, 8, 40}, 20};
constexpr placed lower_narrow{{0, 0, 6, 7}, {0, 1, 6, 6}, 5};
constexpr placed lower_wide{{0, 0, 30, 7}, {0, 1, 30, 6}, 5};
constexpr placed upper_narrow{{0, 0, 4, 6}, {0, 1, 4, 5}, 4};
constexpr placed upper_wide{{0, 0, 26, 6}, {0, 1, 26, 5}, 4};

struct layout_case {
  const char* what;
  const char* text;  // the template with empty slots
  std::uint32_t view_rate;
  placed operand;
  placed lower;
  placed upper;
  myrect want_op;
  myrect want_operand;
  myrect want_lower;
  myrect want_upper;
  myrect want_box;
  std::int32_t want_baseline;
};

// Worked by hand from the rules. Operand centring: a = 12 x 85 / 100 = 10.2, b = 1.8, so the
// centred baseline is trunc(10.2 - 6) = 4 below the operand's middle (6): 10.
const layout_case layout_cases[] = {
    // The low operand moves down 14 - 9 = 5 to the operator's baseline and starts at 20 + 2.
    {"35 baseline", R"(\T(35,0){\B{}\L(450,1)})", 100, operand_low, {}, {}, {0, 0, 20, 24}, {22, 5, 30, 17}, {}, {},
     {0, 0, 30, 24}, 14},
    {"35 centred", R"(\T(35,1){\B{}\L(450,1)})", 100, operand_low, {}, {}, {0, 0, 20, 24}, {22, 4, 30, 16}, {}, {},
     {0, 0, 30, 24}, 14},
    {"35 multi-line operand centred at alignment 0", R"(\T(35,0){\M(1,0){\B{}\B{}}\L(450,1)})", 100, operand_low, {},
     {}, {0, 0, 20, 24}, {22, 4, 30, 16}, {}, {}, {0, 0, 30, 24}, 14},
    // Lower limit: baseline on the operator's ink bottom + 1 (top 24 - 5 + 1), left at 20 + 1; it
    // does not reach the operand's ink (bottom 16), so the operand follows the operator.
    {"36 clear", R"(\T(36,0){\B{}\B{}\L(450,1)})", 100, operand_low, lower_narrow, {}, {0, 0, 20, 24},
     {22, 5, 30, 17}, {21, 20, 27, 27}, {}, {0, 0, 30, 27}, 14},
    // The tall operand pushes the operator down 6; the limit's top 26 reaches its ink.
    {"36 reaching", R"(\T(36,0){\B{}\B{}\L(450,1)})", 100, operand_tall, lower_narrow, {}, {0, 6, 20, 30},
     {29, 0, 37, 40}, {21, 26, 27, 33}, {}, {0, 0, 37, 40}, 20},
    // At 50 % the unit step is 0 and the gap 1: the limit's baseline lies on the ink bottom.
    {"36 below 100 %", R"(\T(36,0){\B{}\B{}\L(450,1)})", 50, operand_low, lower_narrow, {}, {0, 0, 20, 24},
     {21, 5, 29, 17}, {20, 19, 26, 26}, {}, {0, 0, 29, 26}, 14},
    // The upper limit's centre (2) one step below the ink top puts it 1 above the origin: all
    // move down 1. Its ink bottom 5 lies above the operand's top 6 and the lower limit below its
    // ink, so the operand follows the operator.
    {"37 clear", R"(\T(37,0){\B{}\B{}\B{}\L(450,1)})", 100, operand_low, lower_narrow, upper_narrow,
     {0, 1, 20, 25}, {22, 6, 30, 18}, {21, 21, 27, 28}, {21, 0, 25, 6}, {0, 0, 30, 28}, 15},
    {"37 reaching", R"(\T(37,0){\B{}\B{}\B{}\L(450,1)})", 100, operand_tall, lower_narrow, upper_narrow,
     {0, 6, 20, 30}, {29, 0, 37, 40}, {21, 26, 27, 33}, {21, 5, 25, 11}, {0, 0, 37, 40}, 20},
    // At 150 % the gap is 3.6, the under depth 9 and the minimum gap 1.5, truncated: the limit
    // hangs max(9 - 5, 1) = 4 below the ink bottom, the operand starts at 20 + 3.
    {"38 at 150 %", R"(\T(38,0){\B{}\B{}\L(450,1)})", 150, operand_low, lower_narrow, {}, {0, 0, 20, 24},
     {23, 5, 31, 17}, {7, 28, 13, 35}, {}, {0, 0, 31, 35}, 14},
    // Stacked lower limit: top at the ink bottom 24 + max(6 - 5, 1), centred by (20 - 6) / 2.
    {"38 narrow", R"(\T(38,0){\B{}\B{}\L(450,1)})", 100, operand_low, lower_narrow, {}, {0, 0, 20, 24},
     {22, 5, 30, 17}, {7, 25, 13, 32}, {}, {0, 0, 30, 32}, 14},
    // A wide limit centres at -5; operator and limit move right 5. It does not reach the low
    // operand, which follows the operator.
    {"38 wide clear", R"(\T(38,0){\B{}\B{}\L(450,1)})", 100, operand_low, lower_wide, {}, {5, 0, 25, 24},
     {27, 5, 35, 17}, {0, 25, 30, 32}, {}, {0, 0, 35, 32}, 14},
    {"38 wide reaching", R"(\T(38,0){\B{}\B{}\L(450,1)})", 100, operand_tall, lower_wide, {}, {5, 6, 25, 30},
     {32, 0, 40, 40}, {0, 31, 30, 38}, {}, {0, 0, 40, 40}, 20},
    // The upper limit needs max(5 + 1, 4 + 1) = 6 above the operator's ink top: operator and
    // operand move down 6; the lower limit hangs at 30 + 1.
    {"39 narrow", R"(\T(39,0){\B{}\B{}\B{}\L(450,1)})", 100, operand_low, lower_narrow, upper_narrow,
     {0, 6, 20, 30}, {22, 11, 30, 23}, {7, 31, 13, 38}, {8, 0, 12, 6}, {0, 0, 30, 38}, 20},
    // Wide limits centre at -3 and -5: the group moves right 5; neither reaches the low operand.
    {"39 wide clear", R"(\T(39,0){\B{}\B{}\B{}\L(450,1)})", 100, operand_low, lower_wide, upper_wide,
     {5, 6, 25, 30}, {27, 11, 35, 23}, {0, 31, 30, 38}, {2, 0, 28, 6}, {0, 0, 35, 38}, 20},
    // The tall operand already put the operator 6 down, so the upper limit stays; both limits
    // reach the operand, which goes after the wider one.
    {"39 wide reaching", R"(\T(39,0){\B{}\B{}\B{}\L(450,1)})", 100, operand_tall, lower_wide, upper_wide,
     {5, 6, 25, 30}, {32, 0, 40, 40}, {0, 31, 30, 38}, {2, 0, 28, 6}, {0, 0, 40, 40}, 20},
    // 39 rounds: at 150 % the gap 3.6 is 4, over height 1.8 is 2, minimum gap 1.5 is 2. The
    // upper limit needs max(5 + 2, 4 + 2) = 7; the lower one hangs max(9 - 5, 2) = 4 lower.
    {"39 at 150 %", R"(\T(39,0){\B{}\B{}\B{}\L(450,1)})", 150, operand_low, lower_narrow, upper_narrow,
     {0, 7, 20, 31}, {24, 12, 32, 24}, {7, 35, 13, 42}, {8, 0, 12, 6}, {0, 0, 32, 42}, 21},
};

TEST_F(BigopTemplate, LayoutPlacesOperatorLimitsAndOperand) {
  for (const layout_case& c : layout_cases) {
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.what;
    eqn.view_rate = c.view_rate;
    const std::vector<ceq*> children = children_of(node.get());
    ceq* const operand = children.front();
    ceq* const op = children.back();
    ceq* const lower = children.size() > 2 ? children[1] : nullptr;
    ceq* const upper = children.size() > 3 ? children[2] : nullptr;
    // Laid out twice: the second run starts from the places the first one left.
    for (int run = 0; run < 2; ++run) {
      set_laid_out(op, op_laid);
      set_laid_out(operand, c.operand);
      if (lower != nullptr) set_laid_out(lower, c.lower);
      if (upper != nullptr) set_laid_out(upper, c.upper);
      if (run == 1) {
        for (ceq* child : children) child->box.offset(3, 7);
      }
      bigop(node->subtype).layout(eqn, node.get());
      EXPECT_EQ(op->box, c.want_op) << c.what;
      EXPECT_EQ(operand->box, c.want_operand) << c.what;
      if (lower != nullptr) {
        EXPECT_EQ(lower->box, c.want_lower) << c.what;
      }
      if (upper != nullptr) {
        EXPECT_EQ(upper->box, c.want_upper) << c.what;
      }
      EXPECT_EQ(node->box, c.want_box) << c.what;
      EXPECT_EQ(node->baseline, c.want_baseline) << c.what;
    }
  }
}

TEST_F(BigopTemplate, LayoutWithoutItsChildrenChangesNothing) {
  ceq bare(kind_template, 39, 0);
  bare.box.set(1, 2, 3, 4);
  const tree partial(ceq::create(kind_template, 37, 0));
  ceq_set_children(partial.get(), celem_box::create(0, 0));
  for (const std::uint32_t id : {35u, 36u, 37u, 38u, 39u}) {
    bigop(id).layout(eqn, &bare);
    bigop(id).layout(eqn, nullptr);
    bigop(id).set_size_level(&bare, 1);
    bigop(id).set_size_level(nullptr, 1);
  }
  ctempl_op_sub_super_box_behaviour.layout(eqn, partial.get());
  EXPECT_EQ(bare.box, myrect(1, 2, 3, 4));
  EXPECT_EQ(partial->box, myrect());
}

TEST_F(BigopTemplate, TextKeepsTheAlignmentAndAMissingOneIsZero) {
  struct text_case {
    const char* text;
    const char* written;
    std::int32_t alignment;
  };
  const text_case cases[] = {
      {R"(\T(39,1){\B{}\B{}\B{}\L(450,1)})", R"(\T(39,1){\B{}\B{}\B{}\L(450,1)})", 1},
      {R"(\T(39){\B{}\B{}\B{}\L(450,1)})", R"(\T(39,0){\B{}\B{}\B{}\L(450,1)})", 0},
      {R"(\T(35, 1 ){ \B{} \L(95,1) })", R"(\T(35,1){\B{}\L(95,1)})", 1},
      {R"(\T(36,-1){\B{}\B{}\L(84,1)})", R"(\T(36,-1){\B{}\B{}\L(84,1)})", -1},
  };
  for (const text_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(ceq_info_as<cinfo_align>(node.get())->second, c.alignment) << c.text;
    EXPECT_EQ(written(node.get()), c.written);
  }
}

TEST_F(BigopTemplate, ReadingGivesTheLimitsTheirRolesAndLevels) {
  content_reader input(R"(\T(37,0){\B{}\M(1,0){\B{}\B{}}\B{}\L(450,1)})");
  const tree node = input.read(1);
  ASSERT_NE(node, nullptr);
  const std::vector<ceq*> children = children_of(node.get());
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0]->subtype, 0u);
  EXPECT_EQ(children[0]->level, 1u);
  EXPECT_EQ(children[1]->kind, kind_multibox);
  EXPECT_EQ(children[1]->level, 2u);
  EXPECT_EQ(children[2]->subtype, 2u);
  EXPECT_EQ(children[2]->level, 2u);
  EXPECT_EQ(children[3]->kind, kind_largeop);
  EXPECT_EQ(children[3]->level, 4u);
}

TEST_F(BigopTemplate, BadBodiesFailWithTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(39,0)\B{}\B{}\B{}\L(450,1)})",      // no "{"
      R"(\T(39,0){\B{}\B{}\B{}\L(450,1))",      // no "}"
      R"(\T(39,0){\B{}\B{}\B{}\L(450,1)\B{}})", // a child too many
      R"(\T(39,0){\B{}\B{}\B{}})",              // no operator
      R"(\T(39,0){\B{}\B{}\B{}\I(0,1)})",       // an integral sign for the operator
      R"(\T(39,0){\B{}\B{}\L(450,1)})",         // a limit missing
      R"(\T(36,0){\B{}\X{}\L(450,1)})",         // another command word for a slot
      R"(\T(35,0){\B{}\L(450)})",               // an operator without its count
      R"(\T(35,x){\B{}\L(450,1)})",             // an alignment that is no number
      R"(\T(38,0){\B{\C(a)}\B{\T(35,0){\B{}}}\L(450,1)})",  // a failure deep inside
  };
  for (const char* text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

TEST(BigopTemplateLayout, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  installed_doubles doubles;
  const std::string content =
      R"(\T(39,1){\B{\T(36,0){\B{\C(x)}\B{\C(i)}\L(450,1)}\T(37,1){\M(1,0){\B{\C(a)}\B{\C(b)}}\B{\C(i)}\B{\C(n)}\L(389,2)}})"
      R"(\B{\T(38,0){\B{}\B{\C(k)}\L(86,1)}}\B{\C(n)}\L(450,1)})";
  ceqn once(nullptr);
  ceqn twice(nullptr);
  const std::vector<placed> first = laid_out_in_full(once, content, 1);
  EXPECT_EQ(laid_out_in_full(twice, content, 2), first);
  ASSERT_GT(first.size(), 2u);
  EXPECT_GT(first[1].box.width(), 0);
}

}  // namespace
