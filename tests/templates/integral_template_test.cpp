#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "model/owntext/qjf_errors.h"
#include "platform/platform_doubles.h"
#include "templates/bigop_test_support.h"
#include "templates/ctempl_integral.h"

namespace {

const ctempl_integral& integral(std::uint32_t id) {
  switch (id) {
    case 30: return ctempl_int_box_behaviour;
    case 31: return ctempl_int_sub_box_behaviour;
    case 32: return ctempl_int_sub_super_box_behaviour;
    case 33: return ctempl_int_under_box_behaviour;
    default: return ctempl_int_under_over_box_behaviour;
  }
}

// An equation on the built-in defaults: Full size 12 pt at a view rate of 100, one unit a point.
// The gaps: "Integral box gap" 20 % = 2.4 (2), "Integral vertical shift" 0, "Integral subbox
// shift" -30 % = -3.6 (-3), "Max height to stay inbetween script boxes" 50 % = 6, "Under box depth"
// 6, "Minimum gap" 1, "Over box height" 1.2 (1), all truncated; unit step 1; "\INT" 1.
class IntegralTemplate : public testing::Test {
 protected:
  installed_doubles doubles;
  ceqn eqn{nullptr};
};

TEST_F(IntegralTemplate, FactoriesMakeAFixedOrAStretchySignOfTheTypeAndCount) {
  struct sign_case {
    std::int32_t stretchy;
    std::uint32_t type;
    std::int32_t count;
    std::int32_t kind;
    std::uint32_t subtype;
  };
  const sign_case signs[] = {
      {0, 0, 1, kind_integral, 0}, {0, 1, 2, kind_integral, 1},  {0, 2, 1, kind_integral, 2},
      {0, 3, 3, kind_integral, 3}, {1, 0, 3, kind_stretchy, 1},  {1, 1, 1, kind_stretchy, 2},
      {1, 2, 1, kind_stretchy, 43}, {1, 3, 2, kind_stretchy, 44}, {2, 0, 1, kind_integral, 0},
  };
  doubles.profile.write_int("DIVevedav", "lopalign", 1);
  for (const std::uint32_t id : {30u, 31u, 32u, 33u, 34u}) {
    const std::size_t limits = id == 30 ? 0 : id == 32 || id == 34 ? 2 : 1;
    for (const sign_case& c : signs) {
      const tree node(integral(id).create(c.stretchy, c.type, c.count));
      ASSERT_NE(node, nullptr) << id;
      EXPECT_EQ(ceq_info_as<cinfo_align>(node.get())->second, 1) << id;
      const std::vector<ceq*> children = children_of(node.get());
      ASSERT_EQ(children.size(), limits + 2) << id;
      for (std::size_t i = 0; i <= limits; ++i) {
        EXPECT_EQ(children[i]->subtype, i) << id;
        EXPECT_EQ(children[i]->level, i == 0 ? 0u : 1u) << id;
      }
      const ceq* const sign = children.back();
      EXPECT_EQ(sign->kind, c.kind) << id;
      EXPECT_EQ(sign->subtype, c.subtype) << id;
      EXPECT_EQ(sign->level, 3u) << id;
      if (c.kind == kind_stretchy) {
        EXPECT_EQ(sign->code, static_cast<std::uint32_t>(c.count)) << id;
      } else {
        EXPECT_EQ(ceq_info_as<cinfo_largeop>(sign)->variant, c.count) << id;
      }
    }
    EXPECT_EQ(integral(id).create(1, 4, 1), nullptr) << id;
  }
}

TEST_F(IntegralTemplate, AStretchySignKeepsTheTemplatesLevelAFixedOneTakesTheOperatorLevel) {
  for (const std::uint32_t id : {30u, 31u, 32u, 33u, 34u}) {
    for (const std::int32_t stretchy : {0, 1}) {
      const tree node(integral(id).create(stretchy, 0, 1));
      integral(id).set_size_level(node.get(), 1);
      const std::vector<ceq*> children = children_of(node.get());
      EXPECT_EQ(children.front()->level, 1u) << id;
      for (std::size_t i = 1; i + 1 < children.size(); ++i) EXPECT_EQ(children[i]->level, 2u) << id;
      const ceq* const sign = children.back();
      EXPECT_EQ(sign->level, stretchy == 1 ? 1u : 4u) << id;
      if (stretchy == 0) {
        EXPECT_EQ(sign->size_index(), 9u) << id;  // "Integral Sub-Symbol"
      }
    }
  }
}

// The children as their own layouts leave them: a fixed double sign, 8 units of advance and a
// bearing of 1 in its glyph record.
constexpr placed sign_laid{{0, 0, 18, 24}, {0, 0, 18, 24}, 14};
constexpr placed integrand_low{{0, 0, 8, 12}, {0, 4, 8, 9}, 9};
constexpr placed integrand_inked{{0, 0, 8, 12}, {0, 2, 8, 11}, 9};  // ink 9 high
constexpr placed lower_laid{{0, 0, 9, 7}, {0, 1, 9, 6}, 5};
constexpr placed upper_laid{{0, 0, 4, 6}, {0, 1, 4, 5}, 4};

struct layout_case {
  const char* what;
  const char* text;
  std::int32_t shape;      // "\INT"
  std::int32_t setting;    // a spacing entry set for the case, or -1
  cunit setting_value;
  placed integrand;
  myrect want_sign;
  myrect want_integrand;
  myrect want_lower;
  myrect want_upper;
  myrect want_box;
  std::int32_t want_baseline;
};

constexpr cunit none{};

// Worked by hand from the rules. The integrand moves down 14 - 9 = 5 to the sign's baseline. A
// side lower limit hangs with its baseline 1 below the sign's ink bottom (top 20) and starts at
// the slant: 2 x 8 - 1 + k - 3 = 12 + k, k = 0, 1, 2 for "\INT" 1, 2, 3.
const layout_case layout_cases[] = {
    {"30", R"(\T(30,0){\B{}\I(0,2)})", 1, -1, none, integrand_low, {0, 0, 18, 24}, {20, 5, 28, 17}, {}, {},
     {0, 0, 28, 24}, 14},
    // "Integral vertical shift" 10 % = 1.2: the sign alone rises 1.
    {"30 shifted", R"(\T(30,0){\B{}\I(0,2)})", 1, 129, {cunit::percent, 10.0f}, integrand_low, {0, -1, 18, 23},
     {20, 5, 28, 17}, {}, {}, {0, 0, 28, 23}, 14},
    // The limit's ink (top 21) stays below the integrand's (bottom 14): the integrand follows the
    // sign at 18 + 2.
    {"31 in between", R"(\T(31,0){\B{}\B{}\I(0,2)})", 1, -1, none, integrand_low, {0, 0, 18, 24}, {20, 5, 28, 17},
     {12, 20, 21, 27}, {}, {0, 0, 28, 27}, 14},
    // An integrand ink 9 high is not below the maximum 6: it goes after the limit, 21 + 2.
    {"31 too tall", R"(\T(31,0){\B{}\B{}\I(0,2)})", 1, -1, none, integrand_inked, {0, 0, 18, 24}, {23, 5, 31, 17},
     {12, 20, 21, 27}, {}, {0, 0, 31, 27}, 14},
    {"31 maximum negative", R"(\T(31,0){\B{}\B{}\I(0,2)})", 1, 92, {cunit::percent, -10.0f}, integrand_low,
     {0, 0, 18, 24}, {23, 5, 31, 17}, {12, 20, 21, 27}, {}, {0, 0, 31, 27}, 14},
    {"31 maximum auto", R"(\T(31,0){\B{}\B{}\I(0,2)})", 1, 92, {cunit::percent, 0.0f}, integrand_inked,
     {0, 0, 18, 24}, {20, 5, 28, 17}, {12, 20, 21, 27}, {}, {0, 0, 28, 27}, 14},
    // The upper limit's centre 1 below the sign's ink top puts its top at -1: all move down 1; it
    // starts at 18 + 1. Neither limit reaches the integrand's ink (10 to 15).
    {"32", R"(\T(32,0){\B{}\B{}\B{}\I(0,2)})", 1, -1, none, integrand_low, {0, 1, 18, 25}, {20, 6, 28, 18},
     {12, 21, 21, 28}, {19, 0, 23, 6}, {0, 0, 28, 28}, 15},
    {"32 vertical shape", R"(\T(32,0){\B{}\B{}\B{}\I(0,2)})", 3, -1, none, integrand_low, {0, 1, 18, 25},
     {20, 6, 28, 18}, {14, 21, 23, 28}, {19, 0, 23, 6}, {0, 0, 28, 28}, 15},
    // Stacked: the lower limit hangs max(6 - 5, 1) below the ink bottom; under the slanted design
    // it centres at (18 - 7) / 2 - 9 / 2 = 1.
    {"33", R"(\T(33,0){\B{}\B{}\I(0,2)})", 1, -1, none, integrand_low, {0, 0, 18, 24}, {20, 5, 28, 17},
     {1, 25, 10, 32}, {}, {0, 0, 28, 32}, 14},
    // The upper limit needs max(5 + 1, 4 + 1) = 6 above the sign: sign and integrand move down 6.
    // Slanted design: the upper limit centres at (18 + 7) / 2 - 2 = 10, the lower at 1.
    {"34 slanted", R"(\T(34,0){\B{}\B{}\B{}\I(0,2)})", 1, -1, none, integrand_low, {0, 6, 18, 30},
     {20, 11, 28, 23}, {1, 31, 10, 38}, {10, 0, 14, 6}, {0, 0, 28, 38}, 20},
    // Square design: both centred on the sign's box, -((4 - 18) / 2) = 7 and -((9 - 18) / 2) = 4.
    {"34 square", R"(\T(34,0){\B{}\B{}\B{}\I(0,2)})", 2, -1, none, integrand_low, {0, 6, 18, 30},
     {20, 11, 28, 23}, {4, 31, 13, 38}, {7, 0, 11, 6}, {0, 0, 28, 38}, 20},
};

TEST_F(IntegralTemplate, LayoutPlacesSignLimitsAndIntegrand) {
  for (const layout_case& c : layout_cases) {
    ceqn settings(nullptr);
    settings.int_variant = c.shape;
    if (c.setting >= 0) settings.set_spacing(c.setting, c.setting_value);
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.what;
    const std::vector<ceq*> children = children_of(node.get());
    ceq* const integrand = children.front();
    ceq* const sign = children.back();
    ceq* const lower = children.size() > 2 ? children[1] : nullptr;
    ceq* const upper = children.size() > 3 ? children[2] : nullptr;
    for (int run = 0; run < 2; ++run) {
      set_laid_out(sign, sign_laid);
      {
        mychar changed = sign->text();
        changed.advance = 8;
        changed.bearing = 1;
        sign->set_text(changed);
      }
      set_laid_out(integrand, c.integrand);
      if (lower != nullptr) set_laid_out(lower, lower_laid);
      if (upper != nullptr) set_laid_out(upper, upper_laid);
      if (run == 1) {
        for (ceq* child : children) child->box.offset(-4, 9);
      }
      integral(node->subtype).layout(settings, node.get());
      EXPECT_EQ(sign->box, c.want_sign) << c.what;
      EXPECT_EQ(integrand->box, c.want_integrand) << c.what;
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

// A whole template laid out in a root box; answers the template.
ceq* laid_out_template(ceqn& eqn, const std::string& content) {
  laid_out_in_full(eqn, content, 1);
  return eqn.root()->child;
}

TEST_F(IntegralTemplate, AStretchySignSpansTheIntegrandAndStartsTheLowerLimitAtItsRight) {
  ceq* const node = laid_out_template(eqn, R"(\T(31,0){\M(3,0){\B{\C(a)}\B{\C(b)}\B{\C(c)}}\B{\C(D)}\V(1,2)})");
  const std::vector<ceq*> children = children_of(node);
  const ceq* const integrand = children[0];
  const ceq* const lower = children[1];
  const ceq* const sign = children[2];
  EXPECT_GE(sign->box.height(), integrand->extent.height());
  // No slant step for the normal design; the subbox shift is -3.
  EXPECT_EQ(lower->box.left, sign->box.right - 3);
  EXPECT_EQ(lower->box.top + lower->baseline, sign->box.bottom + 1);
  // The three lines are taller than the maximum: the integrand goes after the limit.
  EXPECT_EQ(integrand->box.left, lower->box.right + 2);
}

// The template's font set-up goes to the template, never to the sign, whose record keeps its
// style bits and glyph measures.
TEST_F(IntegralTemplate, ASignsBoldStyleSurvivesTheLayout) {
  const char* const text = R"(\T(32,0){\B{\C(f)}\B{\C(a)}\B{\C(b)}\V[,,,,,,,2,,](1,1)})";
  ceq* const node = laid_out_template(eqn, text);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(written(node), text);
}

TEST_F(IntegralTemplate, FixedAndStretchySignsReadBackAsTheyWereWritten) {
  struct text_case {
    const char* text;
    std::int32_t sign_kind;
    std::int32_t alignment;
  };
  const text_case cases[] = {
      {R"(\T(30,0){\B{}\I(0,1)})", kind_integral, 0},
      {R"(\T(31,1){\B{}\B{}\I(1,2)})", kind_integral, 1},
      {R"(\T(32,0){\B{}\B{}\B{}\V(1,3)})", kind_stretchy, 0},
      {R"(\T(33,1){\B{}\B{}\V(43,1)})", kind_stretchy, 1},
      {R"(\T(34,0){\B{}\B{}\M(1,0){\B{}\B{}}\V(44,1)})", kind_stretchy, 0},
  };
  for (const text_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read(1);
    ASSERT_NE(node, nullptr) << c.text;
    const std::vector<ceq*> children = children_of(node.get());
    EXPECT_EQ(children.back()->kind, c.sign_kind) << c.text;
    EXPECT_EQ(children.back()->level, 4u) << c.text;
    EXPECT_EQ(children.front()->level, 1u) << c.text;
    EXPECT_EQ(ceq_info_as<cinfo_align>(node.get())->second, c.alignment) << c.text;
    EXPECT_EQ(written(node.get()), c.text);
  }
  content_reader bare(R"(\T(30){\B{}\I(0,1)})");
  EXPECT_EQ(written(bare.read().get()), R"(\T(30,0){\B{}\I(0,1)})");
}

TEST_F(IntegralTemplate, BadBodiesFailWithTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(30,0)\B{}\I(0,1)})",         // no "{"
      R"(\T(30,0){\B{}\I(0,1))",         // no "}"
      R"(\T(30,0){\B{}})",               // no sign
      R"(\T(30,0){\B{}\L(450,1)})",      // a large operator for the sign
      R"(\T(30,0){\B{}\V(3)})",          // a parenthesis for the sign
      R"(\T(30,0){\B{}\V(1)})",          // a stretchy sign without its count
      R"(\T(30,0){\B{}\V(9999,1)})",     // a stretchy code of no class
      R"(\T(32,0){\B{}\B{}\I(0,1)})",    // a limit missing
      R"(\T(31,0){\B{}\B{}\I(0,1)\B{}})",  // a child too many
      R"(\T(33,y){\B{}\B{}\I(0,1)})",    // an alignment that is no number
  };
  for (const char* text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

TEST(IntegralTemplateLayout, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  installed_doubles doubles;
  const std::string content =
      R"(\T(34,1){\B{\T(31,0){\B{\C(f)}\B{\C(D)}\I(0,2)}\T(32,0){\M(1,0){\B{\C(a)}\B{\C(b)}}\B{\C(a)}\B{\C(b)}\V(1,1)})"
      R"(\T(33,0){\B{\C(g)}\B{\C(C)}\V(2,1)}}\B{\C(a)}\B{\C(b)}\I(0,1)})";
  ceqn once(nullptr);
  ceqn twice(nullptr);
  const std::vector<placed> first = laid_out_in_full(once, content, 1);
  EXPECT_EQ(laid_out_in_full(twice, content, 2), first);
}

}  // namespace
