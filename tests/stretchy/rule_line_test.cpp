/*
 * Checks horizontal rules in two separate stages. fit_size turns a length and a stroke thickness
 * into a node's box, extent and baseline and keeps the thickness in the node's code; draw reads
 * box and code back to place the strokes. The drawing test sets both fields by hand, so it does
 * not depend on fit_size. A recording canvas turns the strokes into text records, which are
 * compared in full and in order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/ceqn_draw.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_rule.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

class Rule : public testing::Test {
 protected:
  // Members are built in order, so the service doubles are in place before eqn is constructed and
  // stay until after it is destroyed.
  stretchy_test::installed_services services;
  ceqn eqn;
};

TEST_F(Rule, HeightAndBaselineFromTheThickness) {
  // With t the thickness and g the gap, 1 at 100 % and 2 at 200 %, the expected heights are t, 2t
  // + g and 3t + 2g: double 2 thick gives 4 + 1 = 5, triple at 200 % gives 3 + 4 = 7. Single and
  // triple baselines are half the height rounded up, so 7 gives 4; the double's is t + g + 1, so 2
  // + 1 + 1 = 4.
  const struct {
    const char* what;
    const cvariable_rule& rule;
    std::uint32_t view_rate;
    int length;
    int thickness;
    myrect box;
    int baseline;
  } cases[] = {
      {"single, 3 thick: baseline through the middle", cvariable_horizontal_line_behaviour, 100, 20, 3, {0, 0, 20, 3},
       2},
      {"a negative length gives length 0", cvariable_horizontal_line_behaviour, 100, -5, 3, {0, 0, 0, 3}, 2},
      {"transparent: as a single rule", cvariable_horizontal_transparent_line_behaviour, 100, 20, 3, {0, 0, 20, 3}, 2},
      {"double, 2 thick", cvariable_horizontal_double_line_behaviour, 100, 20, 2, {0, 0, 20, 5}, 4},
      {"double, 1 thick", cvariable_horizontal_double_line_behaviour, 100, 20, 1, {0, 0, 20, 3}, 3},
      {"double at 200 %: strokes 2 apart", cvariable_horizontal_double_line_behaviour, 200, 20, 1, {0, 0, 20, 4}, 4},
      {"triple, 2 thick", cvariable_horizontal_triple_line_behaviour, 100, 20, 2, {0, 0, 20, 8}, 4},
      {"triple at 200 %", cvariable_horizontal_triple_line_behaviour, 200, 20, 1, {0, 0, 20, 7}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eqn.view_rate = c.view_rate;
    const owned_tree node(c.rule.create());
    // A stale box away from the origin shows that fit_size replaces all four edges, not just the
    // width and height.
    node->box = myrect(5, 5, 9, 9);
    c.rule.fit_size(eqn, node.get(), c.length, c.thickness);
    EXPECT_EQ(node->box, c.box);
    EXPECT_EQ(node->extent, c.box);
    EXPECT_EQ(node->baseline, c.baseline);
    EXPECT_EQ(static_cast<int>(node->code), c.thickness);
  }
}

TEST_F(Rule, OnlyANodeOfTheClassIsSized) {
  const owned_tree single(cvariable_horizontal_line_behaviour.create());
  single->box = myrect(5, 5, 9, 9);
  // A single rule handed to the double rule's class must come back untouched, its code included.
  cvariable_horizontal_double_line_behaviour.fit_size(eqn, single.get(), 20, 2);
  EXPECT_EQ(single->box, myrect(5, 5, 9, 9));
  EXPECT_EQ(single->code, 0u);

  const owned_tree box(ceq::create(kind_box, 23, 0));
  cvariable_horizontal_line_behaviour.fit_size(eqn, box.get(), 20, 2);
  EXPECT_EQ(box->box, myrect());
  // Nothing is compared here: the call passes by returning normally for a null node.
  cvariable_horizontal_line_behaviour.fit_size(eqn, nullptr, 20, 2);
}

TEST_F(Rule, ScreenStripsAndMetafileLines) {
  // The box is 8 high, as for a triple rule 2 thick. Strokes are placed from its edges: top strip
  // 20 to 22, bottom strip from 28 - 2 = 26, middle strip from 20 + (8 - 2) / 2 = 23. A single
  // rule inks the top strip only, however high the box is.
  const myrect box{10, 20, 30, 28};
  const struct {
    const char* what;
    const cvariable& rule;
    std::uint32_t thickness;
    bool metafile;
    std::vector<std::string> records;
  } cases[] = {
      {"single, screen", cvariable_horizontal_line_behaviour, 2, false,
       {"fill_path #000000 M 10,20 L 30,20 L 30,22 L 10,22 Z"}},
      {"a stored 0 is 1 thick", cvariable_horizontal_line_behaviour, 0, false,
       {"fill_path #000000 M 10,20 L 30,20 L 30,21 L 10,21 Z"}},
      {"single, metafile", cvariable_horizontal_line_behaviour, 2, true, {"line solid/2/#000000 10,20 30,20"}},
      {"double, screen", cvariable_horizontal_double_line_behaviour, 2, false,
       {"fill_path #000000 M 10,20 L 30,20 L 30,22 L 10,22 Z", "fill_path #000000 M 10,26 L 30,26 L 30,28 L 10,28 Z"}},
      {"double, metafile: the lower line at the bottom strip's top", cvariable_horizontal_double_line_behaviour, 2, true,
       {"line solid/2/#000000 10,20 30,20", "line solid/2/#000000 10,26 30,26"}},
      {"triple, screen: the middle strip from T + 3 to T + 5", cvariable_horizontal_triple_line_behaviour, 2, false,
       {"fill_path #000000 M 10,20 L 30,20 L 30,22 L 10,22 Z", "fill_path #000000 M 10,23 L 30,23 L 30,25 L 10,25 Z",
        "fill_path #000000 M 10,26 L 30,26 L 30,28 L 10,28 Z"}},
      {"triple, metafile", cvariable_horizontal_triple_line_behaviour, 2, true,
       {"line solid/2/#000000 10,20 30,20", "line solid/2/#000000 10,23 30,23", "line solid/2/#000000 10,26 30,26"}},
      {"transparent: nothing", cvariable_horizontal_transparent_line_behaviour, 2, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const owned_tree node(c.rule.create());
    node->box = box;
    node->code = c.thickness;
    platform::recording_canvas canvas;
    // Vector mode selects the metafile form: one line per stroke, with the thickness as pen width
    // and its y at the top of the matching screen strip.
    canvas.set_vector_mode(c.metafile);
    ceqn_draw painter;
    c.rule.draw(canvas, painter, eqn, node.get());
    EXPECT_EQ(canvas.records(), c.records);
  }
}

}  // namespace
