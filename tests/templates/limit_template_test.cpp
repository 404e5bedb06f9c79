#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/cunit.h"
#include "model/owntext/qjf_errors.h"
#include "platform/platform_doubles.h"
#include "templates/bigop_test_support.h"
#include "templates/ctempl_limit.h"

namespace {

const ctempl_limit& limit(std::uint32_t id) {
  switch (id) {
    case 24: return ctempl_op_sub_super_behaviour;
    case 25: return ctempl_op_sub_behaviour;
    case 26: return ctempl_op_super_behaviour;
    case 27: return ctempl_op_under_over_behaviour;
    case 28: return ctempl_op_under_behaviour;
    default: return ctempl_op_over_behaviour;
  }
}

// The subtypes of each template's slots in child order: the operator slot, then the limits.
struct slot_roles {
  std::uint32_t id;
  std::vector<std::uint32_t> subtypes;
};
const slot_roles roles[] = {
    {24, {4, 1, 2}}, {25, {4, 1}}, {26, {4, 2}}, {27, {4, 1, 2}}, {28, {4, 1}}, {29, {4, 2}},
};

// An equation on the built-in defaults: Full size 12 pt at a view rate of 100, one unit a point.
// The template's own font measures ascent 10 and descent 2 on the fake engine, so its baseline
// lies 4 below the operator slot's middle. The operator slot (Symbol, 17.4 pt) gives "Limit
// height" 50 % = 8.7 (8), "Limit depth" 0, "Minimum gap" 1 pt = 1; unit step 1.
class LimitTemplate : public testing::Test {
 protected:
  installed_doubles doubles;
  ceqn eqn{nullptr};
};

TEST_F(LimitTemplate, FactoriesAndReadersGiveEachSlotItsRoleAndLevel) {
  for (const slot_roles& r : roles) {
    const tree made(limit(r.id).create());
    const std::string text = written(made.get());
    content_reader input(text);
    const tree read = input.read(1);
    ASSERT_NE(read, nullptr) << text;
    for (const ceq* node : {made.get(), read.get()}) {
      EXPECT_EQ(node->subtype, r.id);
      EXPECT_EQ(node->info(), nullptr) << r.id;
      const std::vector<ceq*> children = children_of(node);
      ASSERT_EQ(children.size(), r.subtypes.size()) << r.id;
      const std::uint32_t level = node == made.get() ? 0 : 1;
      for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->kind, kind_box) << r.id;
        EXPECT_EQ(children[i]->subtype, r.subtypes[i]) << r.id;
        EXPECT_EQ(children[i]->level, i == 0 ? operator_size_level(level) : script_size_level(level)) << r.id;
      }
    }
  }
}

TEST_F(LimitTemplate, SizeLevelsGoToTheOperatorSlotAndTheLimits) {
  for (const slot_roles& r : roles) {
    for (const std::uint32_t level : {0u, 1u, 2u, 3u, 7u}) {
      const tree node(limit(r.id).create());
      limit(r.id).set_size_level(node.get(), level);
      const std::vector<ceq*> children = children_of(node.get());
      EXPECT_EQ(children[0]->level, operator_size_level(level)) << r.id;
      for (std::size_t i = 1; i < children.size(); ++i) EXPECT_EQ(children[i]->level, script_size_level(level)) << r.id;
    }
  }
}

TEST_F(LimitTemplate, TextHasNoFurtherArgument) {
  struct text_case {
    const char* text;
    const char* written;
  };
  const text_case cases[] = {
      {R"(\T(24){\B{\C(lim)}\B{\C(a)}\B{\C(b)}})", R"(\T(24){\B{\C(lim)}\B{\C(a)}\B{\C(b)}})"},
      {R"(\T(27,1,5){\B{}\B{}\B{}})", R"(\T(27){\B{}\B{}\B{}})"},
      {R"(\T(28){\B{}\M(1,0){\B{\C(a)}\B{\C(b)}}})", R"(\T(28){\B{}\M(1,0){\B{\C(a)}\B{\C(b)}}})"},
      {R"(\T(29){ \M(1,0){\B{}\B{}} \B{} })", R"(\T(29){\M(1,0){\B{}\B{}}\B{}})"},
  };
  for (const text_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(written(node.get()), c.written);
  }
}

TEST_F(LimitTemplate, BadBodiesFailWithTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(24)\B{}\B{}\B{}})",   // no "{"
      R"(\T(25){\B{}\B{})",       // no "}"
      R"(\T(24){\B{}\B{}})",      // a limit missing
      R"(\T(25){\B{}\B{}\B{}})",  // a child too many
      R"(\T(29){\B{}\V(1,1)})",   // a symbol where the limit goes
      R"(\T(26){\L(450,1)\B{}})", // an operator where the operator slot goes
  };
  for (const char* text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

constexpr placed slot_laid{{0, 0, 20, 16}, {0, 2, 20, 14}, 12};
constexpr placed lower_narrow{{0, 0, 6, 7}, {0, 1, 6, 6}, 5};
constexpr placed lower_wide{{0, 0, 30, 7}, {0, 1, 30, 6}, 5};
constexpr placed upper_narrow{{0, 0, 4, 6}, {0, 1, 4, 5}, 4};
constexpr placed upper_wide{{0, 0, 26, 6}, {0, 1, 26, 5}, 4};
// Two lines whose first one has its baseline 2 + 4 = 6 below the box top, above the box's own
// baseline 10.
constexpr placed lower_lines{{0, 0, 6, 20}, {0, 1, 6, 19}, 10};
constexpr placed first_line{{0, 2, 6, 9}, {0, 0, 6, 7}, 4};

struct layout_case {
  const char* what;
  const char* text;
  std::int32_t setting;  // a spacing entry set for the case, or -1
  cunit setting_value;
  placed lower;
  placed upper;
  myrect want_op;
  myrect want_lower;
  myrect want_upper;
  myrect want_box;
  std::int32_t want_baseline;
};

constexpr cunit none{};

// Worked by hand from the rules.
const layout_case layout_cases[] = {
    // Side lower limit: baseline 1 below the slot's ink bottom 14 (top 10), left at 20 + 1.
    {"25", R"(\T(25){\B{}\B{}})", -1, none, lower_narrow, {}, {0, 0, 20, 16}, {21, 10, 27, 17}, {}, {0, 0, 27, 17},
     12},
    // Side upper limit: centre 1 below the slot's box top puts its top at -1; all move down 1.
    {"26", R"(\T(26){\B{}\B{}})", -1, none, {}, upper_narrow, {0, 1, 20, 17}, {}, {21, 0, 25, 6}, {0, 0, 25, 17},
     13},
    {"24", R"(\T(24){\B{}\B{}\B{}})", -1, none, lower_narrow, upper_narrow, {0, 1, 20, 17}, {21, 11, 27, 18},
     {21, 0, 25, 6}, {0, 0, 27, 18}, 13},
    // Over: the slot's top max(5 + 1, 4 - 12 + 8) = 6 down; the limit centred by (20 - 4) / 2.
    {"29", R"(\T(29){\B{}\B{}})", -1, none, {}, upper_narrow, {0, 6, 20, 22}, {}, {8, 0, 12, 6}, {0, 0, 20, 22},
     18},
    {"29 wide", R"(\T(29){\B{}\B{}})", -1, none, {}, upper_wide, {3, 6, 23, 22}, {}, {0, 0, 26, 6},
     {0, 0, 26, 22}, 18},
    // Under: the limit's top max(12 - 5 + 0, 14 + 1) = 15 down, centred by (20 - 6) / 2.
    {"28", R"(\T(28){\B{}\B{}})", -1, none, lower_narrow, {}, {0, 0, 20, 16}, {7, 15, 13, 22}, {}, {0, 0, 20, 22},
     12},
    // A minimum gap of 0 still keeps one unit from the slot's ink.
    {"28 no minimum gap", R"(\T(28){\B{}\B{}})", 12, {cunit::pt, 0.0f}, lower_narrow, {}, {0, 0, 20, 16},
     {7, 15, 13, 22}, {}, {0, 0, 20, 22}, 12},
    // Limit depth 100 % = 17.4 (17): the first line's baseline, 6 into the limit, lies 17 below
    // the slot's baseline 12: the limit's top at 23.
    {"28 lines", R"(\T(28){\B{}\M(1,0){\B{}\B{}}})", 11, {cunit::percent, 100.0f}, lower_lines, {},
     {0, 0, 20, 16}, {7, 23, 13, 43}, {}, {0, 0, 20, 43}, 12},
    {"27 narrow", R"(\T(27){\B{}\B{}\B{}})", -1, none, lower_narrow, upper_narrow, {0, 6, 20, 22},
     {7, 21, 13, 28}, {8, 0, 12, 6}, {0, 0, 20, 28}, 18},
    // The wide lower limit stays; slot and upper limit are centred on it.
    {"27 wide lower", R"(\T(27){\B{}\B{}\B{}})", -1, none, lower_wide, upper_narrow, {5, 6, 25, 22},
     {0, 21, 30, 28}, {13, 0, 17, 6}, {0, 0, 30, 28}, 18},
    {"27 wide upper", R"(\T(27){\B{}\B{}\B{}})", -1, none, lower_narrow, upper_wide, {3, 6, 23, 22},
     {10, 21, 16, 28}, {0, 0, 26, 6}, {0, 0, 26, 28}, 18},
};

TEST_F(LimitTemplate, LayoutPlacesTheLimitsAndCentresTheSlotOnTheTextLine) {
  for (const layout_case& c : layout_cases) {
    ceqn settings(nullptr);
    if (c.setting >= 0) settings.set_spacing(c.setting, c.setting_value);
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.what;
    const std::vector<ceq*> children = children_of(node.get());
    const std::uint32_t id = node->subtype;
    ceq* const op = children[0];
    ceq* const lower = id == 24 || id == 25 || id == 27 || id == 28 ? children[1] : nullptr;
    ceq* const upper = id == 24 || id == 27 ? children[2] : id == 26 || id == 29 ? children[1] : nullptr;
    for (int run = 0; run < 2; ++run) {
      set_laid_out(op, slot_laid);
      if (lower != nullptr) set_laid_out(lower, c.lower);
      if (lower != nullptr && lower->child != nullptr) set_laid_out(lower->child, first_line);
      if (upper != nullptr) set_laid_out(upper, c.upper);
      if (run == 1) {
        for (ceq* child : children) child->box.offset(6, -2);
      }
      limit(id).layout(settings, node.get());
      EXPECT_EQ(op->box, c.want_op) << c.what;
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

TEST_F(LimitTemplate, LayoutWithoutItsChildrenChangesNothing) {
  ceq bare(kind_template, 27, 0);
  bare.box.set(1, 2, 3, 4);
  for (const slot_roles& r : roles) {
    limit(r.id).layout(eqn, &bare);
    limit(r.id).layout(eqn, nullptr);
    limit(r.id).set_size_level(&bare, 1);
    limit(r.id).set_size_level(nullptr, 1);
  }
  EXPECT_EQ(bare.box, myrect(1, 2, 3, 4));
}

TEST(LimitTemplateLayout, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  installed_doubles doubles;
  const std::string content =
      R"(\T(27){\B{\T(24){\B{\C(lim)}\B{\C(a)}\B{\C(b)}}\T(26){\B{\C(x)}\B{\C(n)}}\T(28){\B{\C(y)}\M(1,0){\B{\C(a)}\B{\C(b)}}}})"
      R"(\B{\T(25){\B{\C(f)}\B{\C(i)}}}\B{\T(29){\B{\C(g)}\B{\C(k)}}}})";
  ceqn once(nullptr);
  ceqn twice(nullptr);
  const std::vector<placed> first = laid_out_in_full(once, content, 1);
  EXPECT_EQ(laid_out_in_full(twice, content, 2), first);
}

}  // namespace
