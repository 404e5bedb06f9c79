#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_lookup.h"
#include "model/elements/celem_rows.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "model/owntext/qjf_errors.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_frame.h"
#include "templates/layout_snapshot.h"
#include "templates/template_text_support.h"

namespace {

// A slot as its own layout left it.
void shape(ceq* node, const myrect& box, std::int32_t baseline, const myrect& extent) {
  node->box = box;
  node->baseline = baseline;
  node->extent = extent;
}

void set_alignment(ceq* node, std::int32_t alignment) { ceq_info_as<cinfo_align>(node)->second = alignment; }

// An equation on the built-in defaults (Full size 12 pt) at view rate 100, so a length in points
// is the same number of layout units.
class FrameTemplate : public testing::Test {
 protected:
  installed_doubles doubles;
  ceqn eqn{nullptr};
};

TEST_F(FrameTemplate, FactoriesMakeTheSlotsAndTheListedSymbols) {
  doubles.state.settings.ralign = 2;
  struct factory_case {
    tree node;
    std::uint32_t id;
    std::int32_t second_kind;
    std::uint32_t second_subtype;
    bool aligned;
  };
  factory_case cases[] = {
      {tree(ctempl_over::create(15)), 46, kind_stretchy, 15, true},
      {tree(ctempl_over::create(17)), 46, kind_stretchy, 17, true},
      {tree(ctempl_over::create(19)), 46, kind_stretchy, 19, true},
      {tree(ctempl_over::create(23)), 46, kind_stretchy, 23, true},
      {tree(ctempl_over::create(25)), 46, kind_stretchy, 25, true},
      {tree(ctempl_over::create(41)), 46, kind_stretchy, 41, true},
      {tree(ctempl_over::create(42)), 46, kind_stretchy, 42, true},
      {tree(ctempl_negate::create(21)), 56, kind_stretchy, 21, false},
      {tree(ctempl_negate::create(22)), 56, kind_stretchy, 22, false},
      {tree(ctempl_negate::create(23)), 56, kind_stretchy, 23, false},
      {tree(ctempl_negate::create(24)), 56, kind_stretchy, 24, false},
      {tree(ctempl_negate::create(25)), 56, kind_stretchy, 25, false},
      {tree(ctempl_negate::create(36)), 56, kind_stretchy, 36, false},
      {tree(ctempl_negate::create(37)), 56, kind_stretchy, 37, false},
      {tree(ctempl_box::create(5)), 57, kind_stretchy, 38, true},
      {tree(ctempl_buildrel::create()), 52, kind_box, 0, true},
  };
  for (const factory_case& c : cases) {
    ASSERT_NE(c.node, nullptr) << c.id << " " << c.second_subtype;
    SCOPED_TRACE(testing::Message() << c.id << " " << c.second_subtype);
    EXPECT_EQ(c.node->kind, kind_template);
    EXPECT_EQ(c.node->subtype, c.id);
    const ceq* const slot = c.node->child;
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->kind, kind_box);
    EXPECT_EQ(slot->subtype, 0u);
    EXPECT_EQ(slot->level, 0u);
    const ceq* const second = slot->next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->kind, c.second_kind);
    EXPECT_EQ(second->subtype, c.second_subtype);
    EXPECT_EQ(second->parent, c.node.get());
    EXPECT_EQ(second->next, nullptr);
    const auto* const align = ceq_info_as<cinfo_align>(c.node.get());
    if (c.aligned) {
      ASSERT_NE(align, nullptr);
      EXPECT_EQ(align->second, 2);  // "ralign"
    } else {
      EXPECT_EQ(c.node->info(), nullptr);
    }
  }
  const tree framed(ctempl_box::create(5));
  EXPECT_EQ(ceq_info_as<cinfo_boxstyle>(framed->child->next)->style, 5);
  for (const std::int32_t code : {0, 16, 22, 38}) EXPECT_EQ(ctempl_over::create(code), nullptr) << code;
  for (const std::int32_t code : {0, 15, 26, 38}) EXPECT_EQ(ctempl_negate::create(code), nullptr) << code;
}

// Content 6 x 10 with baseline 8; "Top Overhang" 2 pt, "Bottom Overhang" 3 pt, "Side Overhang"
// 1 pt, "Through line thickness" 1 pt (t = 1), one point = 1 unit:
//   across = rnd(6 + 2) = 8, through = rnd(10 + 2 + 3) = 15, double = trunc(1 + 2) = 3.
//   Crossing strokes: baseline rnd(0 + 2 + 8) = 10 > 8, so the content moves down 2; the narrower
//   of the two moves right by rnd(half the difference): 1 for the content, 3 (2.5) for a single
//   line, 2 (1.5) for a double one.
//   Horizontal strokes: baseline 8; the content moves right 1, the stroke down by rnd(4.5) = 5
//   (single) or rnd(3.5) = 4 (double).
TEST_F(FrameTemplate, NegationStrokesCrossTheirContent) {
  eqn.set_spacing(46, cunit(cunit::pt, 2.0f));
  eqn.set_spacing(131, cunit(cunit::pt, 3.0f));
  eqn.set_spacing(132, cunit(cunit::pt, 1.0f));
  eqn.set_spacing(47, cunit(cunit::pt, 1.0f));
  struct negation_case {
    std::int32_t code;
    myrect stroke;
    myrect content;
    myrect box;
    std::int32_t baseline;
    myrect stroke_extent;
  };
  // Lines fill their box; a slanted band's one-pixel edge inks one column and row past it.
  const negation_case cases[] = {
      {21, {0, 0, 8, 15}, {1, 2, 7, 12}, {0, 0, 8, 15}, 10, {0, 0, 9, 16}},
      {22, {3, 0, 4, 15}, {0, 2, 6, 12}, {0, 0, 6, 15}, 10, {0, 0, 1, 15}},
      {23, {0, 5, 8, 6}, {1, 0, 7, 10}, {0, 0, 8, 10}, 8, {0, 0, 8, 1}},
      {24, {2, 0, 5, 15}, {0, 2, 6, 12}, {0, 0, 6, 15}, 10, {0, 0, 3, 15}},
      {25, {0, 4, 8, 7}, {1, 0, 7, 10}, {0, 0, 8, 10}, 8, {0, 0, 8, 3}},
      {36, {0, 0, 8, 15}, {1, 2, 7, 12}, {0, 0, 8, 15}, 10, {0, 0, 9, 16}},
      {37, {0, 0, 8, 15}, {1, 2, 7, 12}, {0, 0, 8, 15}, 10, {0, 0, 9, 16}},
  };
  for (const negation_case& c : cases) {
    SCOPED_TRACE(c.code);
    const tree node(ctempl_negate::create(c.code));
    ceq* const content = node->child;
    ceq* const stroke = content->next;
    shape(content, {0, 0, 6, 10}, 8, {0, 1, 6, 9});
    // Leftovers of an earlier placement change nothing.
    stroke->box.set(5, 5, 9, 9);
    ctempl_negate_behaviour.layout(eqn, node.get());
    EXPECT_EQ(stroke->box, c.stroke);
    EXPECT_EQ(stroke->extent, c.stroke_extent);
    EXPECT_EQ(stroke->code, 1u);
    EXPECT_EQ(content->box, c.content);
    EXPECT_EQ(node->box, c.box);
    EXPECT_EQ(node->baseline, c.baseline);
  }
}

TEST_F(FrameTemplate, ABoldStrokeGrowsByTheBoldIncrease) {
  eqn.set_spacing(47, cunit(cunit::pt, 2.0f));
  eqn.set_spacing(99, cunit(cunit::none, 50.0f));
  for (const bool bold : {false, true}) {
    const tree node(ctempl_negate::create(22));
    shape(node->child, {0, 0, 6, 10}, 8, {0, 1, 6, 9});
    {
      mychar changed = node->child->next->text();
      changed.style = bold ? myfont::style_bold : 0;
      node->child->next->set_text(changed);
    }
    ctempl_negate_behaviour.layout(eqn, node.get());
    const std::uint32_t t = bold ? 3 : 2;
    EXPECT_EQ(node->child->next->box.width(), static_cast<std::int32_t>(t)) << bold;
    EXPECT_EQ(node->child->next->code, t) << bold;
  }
}

TEST_F(FrameTemplate, ANegationOfAnUnlistedSymbolFollowsItsContent) {
  content_reader input(R"(\T(56){\B{}\V(3)})");
  const tree node = input.read();
  ASSERT_NE(node, nullptr);
  shape(node->child, {0, 0, 6, 10}, 8, {0, 1, 6, 9});
  ctempl_negate_behaviour.layout(eqn, node.get());
  EXPECT_EQ(node->child->box, myrect(0, 0, 6, 10));
  EXPECT_EQ(node->baseline, 8);
}

// At view rate 1000 one point is 10 units. Content 3 x 20 with baseline 15 and ink from 2;
// "Line thickness" 0.35 pt gives t = rnd(3.5) = 4 and a bar of (0, 0, 3, 4) with baseline 2.
// Without overhangs the content is 7 short of a point: both overhangs grow by 7 / 2 = 3, so the
// bar is 9 long, centred by (3 - 9) / 2 = -3; everything moves right 3. The content goes down by
// max(2 + 96 - 15, 2 + 6 - 2) = 83 ("Embellishment height" 80% of 12 pt = 96 units, "Minimum gap
// above" 5% = 6 units), so the baseline is 83 + 15 = 98.
TEST_F(FrameTemplate, AnOverBarReachesAboutAPointAndKeepsItsMinimumWidth) {
  eqn.view_rate = 1000;
  eqn.set_spacing(105, cunit(cunit::pt, 0.0f));
  struct over_case {
    float min_width;
    float left_overhang;
    myrect bar;
    myrect content;
  };
  const over_case cases[] = {
      {0.1f, 0.0f, {0, 0, 9, 4}, {3, 83, 6, 103}},
      // "Min. line width" 2 pt: 20 long, centred by (3 - 20) / 2 = -8.
      {2.0f, 0.0f, {0, 0, 20, 4}, {8, 83, 11, 103}},
      // "Left overhang" 1 pt: 13 long, centred by -5 and moved out left by another 10 / 2.
      {0.1f, 1.0f, {0, 0, 13, 4}, {10, 83, 13, 103}},
  };
  for (const over_case& c : cases) {
    SCOPED_TRACE(c.min_width + c.left_overhang);
    eqn.set_spacing(71, cunit(cunit::pt, c.min_width));
    eqn.set_spacing(73, cunit(cunit::pt, c.left_overhang));
    const tree node(ctempl_over::create(23));
    shape(node->child, {0, 0, 3, 20}, 15, {0, 2, 3, 18});
    ctempl_over_behaviour.layout(eqn, node.get());
    const ceq* const bar = node->child->next;
    EXPECT_EQ(bar->box, c.bar);
    EXPECT_EQ(bar->code, 4u);
    EXPECT_EQ(node->child->box, c.content);
    EXPECT_EQ(node->box, myrect(0, 0, c.bar.right, 103));
    EXPECT_EQ(node->baseline, 98);
  }
}

// A root box holding one template, laid out in full; the equation's next root frees it.
struct laid_out_row {
  laid_out_row(ceqn& eqn, const char* text) : input(text) {
    eqn.set_root(celem_box::create(0, 0));
    ceq* const root = eqn.root();
    ceq_set_children(root, input.read());
    eqn.relayout(root);
    node = root->child;
  }
  content_reader input;
  ceq* node = nullptr;
};

TEST_F(FrameTemplate, EveryOverSymbolStandsAboveItsContent) {
  for (const char* text : {R"(\T(46){\B{\C(ab)}\V(15)})", R"(\T(46){\B{\C(ab)}\V(17)})", R"(\T(46){\B{\C(ab)}\V(19)})",
                           R"(\T(46){\B{\C(ab)}\V(23)})", R"(\T(46){\B{\C(ab)}\V(25)})", R"(\T(46){\B{\C(ab)}\V(41)})",
                           R"(\T(46){\B{\C(ab)}\V(42)})"}) {
    const laid_out_row row(eqn, text);
    const ceq* const content = row.node->child;
    const ceq* const symbol = content->next;
    EXPECT_EQ(symbol->box.top, 0) << text;
    EXPECT_GT(symbol->box.height(), 0) << text;
    EXPECT_GE(symbol->box.width(), content->box.width()) << text;
    EXPECT_GT(content->box.top + content->extent.top, symbol->baseline) << text;
  }
}

TEST_F(FrameTemplate, AnItalicLastLetterLengthensTheBarOnTheRight) {
  // "f" takes the italic Variable style, "1" the upright Number style; "Italic overhang" is 10%
  // of 12 pt, rnd(1.2) = 1.
  const auto overhang = [this](const char* text) {
    const laid_out_row row(eqn, text);
    return row.node->child->next->box.width() - row.node->child->box.width();
  };
  EXPECT_EQ(overhang(R"(\T(46){\B{\C(f)}\V(23)})") - overhang(R"(\T(46){\B{\C(1)}\V(23)})"), 1);
}

TEST_F(FrameTemplate, ANestedOverBarKeepsTheNestedGapBetweenBars) {
  eqn.set_spacing(125, cunit(cunit::pt, 20.0f));
  const laid_out_row row(eqn, R"(\T(46){\B{\T(46){\B{\C(a)}\V(23)}}\V(23)})");
  const ceq* const content = row.node->child;
  const ceq* const outer_bar = content->next;
  const ceq* const inner = content->child;
  const ceq* const inner_bar = inner->child->next;
  const std::int32_t outer = outer_bar->box.top + outer_bar->baseline;
  const std::int32_t nested = content->box.top + inner->box.top + inner_bar->box.top + inner_bar->baseline;
  EXPECT_EQ(nested - outer, 20);
}

// The frame's size comes from its own routine; the template levels the two baselines by moving
// down the one that lies higher, and takes its own baseline by the alignment.
TEST_F(FrameTemplate, AFrameAndItsContentShareABaseline) {
  struct frame_case {
    myrect content;
    std::int32_t baseline;
    myrect extent;
    bool frame_moves;
  };
  const frame_case contents[] = {
      {{0, 0, 10, 12}, 9, {0, 1, 10, 11}, false},   // the frame's baseline lies deeper
      {{0, 0, 10, 30}, 25, {0, 20, 10, 28}, true},  // ink far below the top: the content's does
  };
  for (const frame_case& c : contents) {
    for (const std::int32_t alignment : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << c.baseline << " " << alignment);
      const tree node(ctempl_box::create(0));
      set_alignment(node.get(), alignment);
      ceq* const content = node->child;
      const ceq* const frame = content->next;
      shape(content, c.content, c.baseline, c.extent);
      ctempl_box_behaviour.layout(eqn, node.get());
      EXPECT_EQ(content->box.top + content->baseline, frame->box.top + frame->baseline);
      EXPECT_EQ(c.frame_moves ? content->box.top : frame->box.top, 0);
      EXPECT_GT(c.frame_moves ? frame->box.top : content->box.top, 0);
      const std::int32_t on_content = content->box.top + content->baseline;
      EXPECT_EQ(node->baseline, alignment == 1 ? node->box.bottom / 2 : on_content);
    }
  }
}

// Upper box 30 wide with ink down to 11, lower box 10 wide with ink from 2 and baseline 6: the
// lower box moves right (30 - 10) / 2 = 10 and down 0 + 1 + 11 - 2 = 10; the baseline is 16.
TEST_F(FrameTemplate, AStackedRelationStandsOnItsLowerBox) {
  struct stack_case {
    std::int32_t upper_width;
    std::int32_t lower_width;
    myrect upper;
    myrect lower;
    myrect box;
  };
  const stack_case cases[] = {
      {30, 10, {0, 0, 30, 12}, {10, 10, 20, 18}, {0, 0, 30, 18}},
      {9, 20, {5, 0, 14, 12}, {0, 10, 20, 18}, {0, 0, 20, 18}},
  };
  for (const stack_case& c : cases) {
    for (const std::int32_t alignment : {0, 1, 2}) {
      const tree node(ctempl_buildrel::create());
      set_alignment(node.get(), alignment);
      ceq* const upper = node->child;
      ceq* const lower = upper->next;
      shape(upper, {0, 0, c.upper_width, 12}, 9, {0, 1, c.upper_width, 11});
      shape(lower, {0, 0, c.lower_width, 8}, 6, {0, 2, c.lower_width, 7});
      ctempl_buildrel_behaviour.layout(eqn, node.get());
      EXPECT_EQ(upper->box, c.upper) << c.upper_width;
      EXPECT_EQ(lower->box, c.lower) << c.upper_width;
      EXPECT_EQ(node->box, c.box) << c.upper_width;
      EXPECT_EQ(node->baseline, 16) << c.upper_width << " " << alignment;
    }
  }
}

TEST_F(FrameTemplate, LayoutWithoutItsSecondChildChangesNothing) {
  const ceqn_element* const behaviours[] = {&ctempl_over_behaviour, &ctempl_negate_behaviour, &ctempl_box_behaviour,
                                            &ctempl_buildrel_behaviour};
  for (const ceqn_element* behaviour : behaviours) {
    ceq node(kind_template, 46, 0);
    node.box.set(1, 2, 3, 4);
    ceq_set_children(&node, celem_box::create(0, 0));
    behaviour->layout(eqn, &node);
    behaviour->layout(eqn, nullptr);
    EXPECT_EQ(node.box, myrect(1, 2, 3, 4));
    ceq_detach_children(&node).reset();
  }
}

TEST_F(FrameTemplate, SizeLevelsKeepBothStackedBoxesAtTheLevel) {
  struct level_case {
    const char* text;
    bool second_is_slot;
  };
  const level_case cases[] = {
      {R"(\T(46){\B{}\V(23)})", false},
      {R"(\T(56){\B{}\V(21)})", false},
      {R"(\T(57){\B{}\V(38,0)})", false},
      {R"(\T(52){\B{}\B{}})", true},
  };
  for (const level_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.text;
    behaviour_of(node.get())->set_size_level(node.get(), 1);
    EXPECT_EQ(node->child->level, 1u) << c.text;
    EXPECT_EQ(node->child->next->level, 1u) << c.text;
    EXPECT_EQ(node->child->next->kind, c.second_is_slot ? kind_box : kind_stretchy) << c.text;
  }
}

// Every template of the family, nested, in a root box laid out in full by a fresh equation.
std::vector<placed> laid_out(int passes) {
  ceqn eqn(nullptr);
  return laid_out_in_full(
      eqn,
      R"(\T(57,1){\B{\T(46,2){\B{\T(52){\B{\C(ab)}\B{\T(56){\B{\C(=)}\V(21)}}}}\V(15)}\T(56){\B{\C(x)}\V(25)}}\V(38,8)})",
      passes);
}

TEST(FrameTemplateLayout, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  const std::vector<placed> first = laid_out(1);
  EXPECT_EQ(laid_out(3), first);
  EXPECT_GT(first[0].box.width(), 0);
}

TEST(FrameTemplateText, AlignmentArgumentsReadAndWriteBack) {
  struct text_case {
    const char* text;
    std::int32_t alignment;
    const char* written;
  };
  const text_case cases[] = {
      {R"(\T(46){\B{}\V(23)})", 0, R"(\T(46){\B{}\V(23)})"},
      {R"(\T(46,1){\B{}\V(17)})", 1, R"(\T(46,1){\B{}\V(17)})"},
      {R"(\T(57,2){\B{}\V(38,4)})", 2, R"(\T(57,2){\B{}\V(38,4)})"},
      {R"(\T(57,1,5){\B{}\V(38,4)})", 0, R"(\T(57){\B{}\V(38,4)})"},  // three items: no alignment
      {R"(\T(52,1){\B{}\M(1,0){\B{}\B{}}})", 1, R"(\T(52,1){\B{}\M(1,0){\B{}\B{}}})"},
      {R"(\T(52,0){\B{} \B{}})", 0, R"(\T(52){\B{}\B{}})"},
      {R"(\T(56,3){\B{\C(x)}\V(37)})", -1, R"(\T(56){\B{\C(x)}\V(37)})"},  // no record to hold it
      {R"(\T(56){\M(1,0){\B{}}\V(3)})", -1, R"(\T(56){\M(1,0){\B{}}\V(3)})"},  // any symbol
  };
  for (const text_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.text;
    const auto* const align = ceq_info_as<cinfo_align>(node.get());
    if (c.alignment < 0) {
      EXPECT_EQ(node->info(), nullptr) << c.text;
    } else {
      ASSERT_NE(align, nullptr) << c.text;
      EXPECT_EQ(align->second, c.alignment) << c.text;
    }
    EXPECT_EQ(written(node.get()), c.written);
  }
}

TEST(FrameTemplateText, BadBodiesFailWithTheSyntaxErrorAndLeaveNothing) {
  const char* const cases[] = {
      R"(\T(46){\B{}})",               // no symbol
      R"(\T(46){\B{}\B{}})",           // a slot for the symbol
      R"(\T(46){\V(23)\B{}})",         // the symbol first
      R"(\T(46){\B{}\V(99)})",         // a symbol of no known class
      R"(\T(46)\B{}\V(23)})",          // no "{"
      R"(\T(46){\B{}\V(23)\V(23)})",   // a second symbol
      R"(\T(46){\B{}\V(23))",          // the data ends
      R"(\T(46,x){\B{}\V(23)})",       // an alignment that is no number
      R"(\T(57){\B{\C(a)}})",          // no frame
      R"(\T(57){\B{}\V(38)})",         // a frame without its style
      R"(\T(57){\X{}\V(38,0)})",       // another command word for the slot
      R"(\T(56){\B{}})",               // no stroke
      R"(\T(56){\B{}\V(21)])",         // no "}"
      R"(\T(52){\B{}})",               // one box of two
      R"(\T(52){\B{}\V(23)})",         // a symbol for the lower box
      R"(\T(52){\B{}\B{}\B{}})",       // a third box
      R"(\T(52,y){\B{}\B{}})",         // an alignment that is no number
      R"(\T(52){\B{\T(56){\Q}}\B{}})",  // a failure inside
  };
  for (const char* text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

}  // namespace
