/*
 * Checks how an equation tree is painted, from single records up to whole frames. Some tests walk
 * the tree into a recording canvas and examine the text records it leaves, others render with a
 * real font engine and compare pixels. Two walks are told apart: the plain one leaves the painted
 * bits and painted boxes of the nodes as they were, while the incremental one sets them and uses
 * them, together with the last view rectangle and the painter's ready switch, to leave out what
 * the screen already shows. Tests therefore prepare that state before a walk whose output they
 * count.
 */
#include "editing/ceqn_draw.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/ceqn_draw_geometry.h"
#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/frame_pixels.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/settings/ceqn_color_builtin.h"
#include "platform/app_settings.h"
#include "platform/fake_font_engine.h"
#include "platform/image_canvas.h"
#include "platform/freetype_font_engine.h"
#include "platform/platform_doubles.h"
#include "platform/recording_canvas.h"
#include "platform/services.h"

namespace {

// Keeps the records that start with "glyph", in drawing order, so that lines and fills on the same
// canvas do not disturb the counts.
std::vector<std::string> glyphs(const platform::recording_canvas& canvas) {
  std::vector<std::string> out;
  for (const std::string& r : canvas.records()) {
    if (r.starts_with("glyph")) out.push_back(r);
  }
  return out;
}

// The x of the pen position of a recorded glyph ("... at X,Y ...").
int glyph_x(const std::string& record) {
  // The record must contain " at ", as the glyph records do; the 4 skips that marker. For "... at
  // 12,40 ..." the rest starts with "12,40" and stoi stops at the comma, which gives 12.
  const std::size_t at = record.find(" at ");
  return std::stoi(record.substr(at + 4));
}

// Counts records that contain the part, not occurrences: a record that holds it twice counts once.
int count_with(const platform::recording_canvas& canvas, const std::string& part) {
  return static_cast<int>(std::count_if(canvas.records().begin(), canvas.records().end(),
                                        [&](const std::string& r) { return r.find(part) != std::string::npos; }));
}

// A row with the two characters a and b, one leaf each, which is why a full walk leaves two glyph
// records in the tests below.
class CeqnDraw : public testing::Test {
 protected:
  void SetUp() override {
    editor = editor_with_content("\\B{\\C(a)\\C(b)}");
    // A fatal failure here also keeps the test body from running, so the pointers below are not
    // used when the content could not be read.
    ASSERT_NE(editor, nullptr);
    root = editor->root();
    a = root->child;
    b = a->next;
    // The tests build their other rectangles around this 400 by 200 view: the last view is one
    // pixel larger on each side, and the clip that must miss starts at 5000.
    editor->view_rect = {0, 0, 400, 200};
  }

  // The root's boxes as the walk leaves them: relative, as before.
  std::vector<myrect> boxes() const { return {root->box, a->box, b->box}; }

  // Stands before the editor because members are destroyed in reverse order: the doubles are there
  // when SetUp makes the editor and outlive it.
  installed_doubles doubles;
  std::unique_ptr<ceqn_editor> editor;
  ceq* root = nullptr;
  ceq* a = nullptr;
  ceq* b = nullptr;
  platform::recording_canvas canvas;
};

// A node that must be painted every time loses its painted bit, the others get it. For an integral
// the template around it decides: in 31 and 32 the bit is set, in 30, 33 or without a parent it is
// cleared.
TEST(CeqnDrawFlags, NodesThatChangeWithoutEditsArePaintedEveryTime) {
  struct flag_case {
    std::int32_t kind;
    std::int32_t parent_template;  // -1: no template parent
    bool painted;
  };
  const std::vector<flag_case> cases = {
      {kind_box, -1, true},          {kind_char, -1, true},       {kind_template, -1, true},
      {kind_stretchy, -1, false},    {kind_mathstrut, -1, false}, {kind_space, -1, false},
      {kind_tab, -1, false},         {kind_hfill, -1, false},     {kind_mathstrut_h, -1, false},
      {kind_linespace, -1, true},    {kind_integral, 30, true},   {kind_integral, 31, false},
      {kind_integral, 32, false},    {kind_integral, 33, true},   {kind_integral, -1, true},
  };
  for (const flag_case& c : cases) {
    // The parent needs a valid template number even when the case has none, so -1 becomes 0; the
    // node is then not linked to it.
    ceq parent(kind_template, c.parent_template < 0 ? 0 : static_cast<std::uint32_t>(c.parent_template), 0);
    ceq node(c.kind, 0, 0);
    if (c.parent_template >= 0) node.parent = &parent;
    // Starts from the opposite of the expected result, so that a function that did nothing would
    // fail in each case.
    node.flags = c.painted ? 0 : flag_drawn;
    ceqn_draw::update_painted_flag(&node);
    EXPECT_EQ((node.flags & flag_drawn) != 0, c.painted) << "kind " << c.kind << " in " << c.parent_template;
  }
}

// The plain walk draws for pictures and print: the screen's painted bits and records stay as
// they were, so the next repaint still draws what its frame never held.
TEST_F(CeqnDraw, PlainWalkDrawsEveryLeafAndLeavesTheScreenStateAlone) {
  const std::vector<myrect> before = boxes();
  ceqn_draw painter(editor.get());
  // With the bits cleared, the checks at the end can tell whether the plain walk set one of them.
  ceq_set_subtree_flags(root, flag_drawn, false);
  painter.draw_node(canvas, root);
  EXPECT_EQ(glyphs(canvas).size(), 2u);
  canvas.clear();
  painter.draw_equation(canvas, {5, 5, 400, 200});
  EXPECT_EQ(glyphs(canvas).size(), 2u);
  EXPECT_EQ(boxes(), before);
  for (const ceq* n : {root, a, b}) {
    EXPECT_EQ(n->flags & flag_drawn, 0u);
    // An empty painted box means that no walk has noted a place on the screen for the node.
    EXPECT_EQ(n->drawn().box, myrect());
  }
  // The view's walk then still draws both.
  painter.ready = true;
  // The nodes lie well inside this last view, so a cleared painted bit is the reason left for
  // drawing them.
  editor->set_last_view_rect({-1, -1, 401, 201});
  canvas.clear();
  const myrect view = editor->view_rect;
  painter.draw_tree_node(canvas, root, view, view, view);
  EXPECT_EQ(glyphs(canvas).size(), 2u);
}

TEST_F(CeqnDraw, PlainWalkSkipsWhatLiesOutsideTheClip) {
  ceqn_draw painter(editor.get());
  ceq_set_subtree_flags(root, flag_drawn, false);
  // The equation lies near the origin, far from this clip, so the walk must leave neither records
  // nor painted state behind.
  const myrect far_away{5000, 5000, 5100, 5100};
  painter.draw_subtree(canvas, root, {0, 0, 0, 0}, far_away);
  EXPECT_TRUE(canvas.records().empty());
  EXPECT_EQ(root->flags & flag_drawn, 0u);
  EXPECT_EQ(root->drawn().box, myrect());
}

// The shift in pixels is the nudge times the rate divided by 3200, rounded: 8 at 400 gives 1, 8 at
// 3200 gives 8, 3 at 400 gives 0.375 and so 0, 4 at 400 gives 0.5 and so 1. The last case moves
// only in y, so x stays.
TEST_F(CeqnDraw, NudgeMovesANodeByItsZoomedOffset) {
  struct nudge_case {
    std::uint32_t rate;
    mypoint nudge;
    int shift;
  };
  const std::vector<nudge_case> cases = {
      {400, {8, 0}, 1}, {3200, {8, 0}, 8}, {400, {-8, 0}, -1}, {400, {3, 0}, 0}, {400, {4, 0}, 1}, {100, {0, 5}, 0},
  };
  ceqn_draw painter(editor.get());
  for (const nudge_case& c : cases) {
    // Changing the rate lays the tree out again, so the place without a nudge is measured anew for
    // each case and not carried over.
    editor->set_view_rate(c.rate);
    // Removes the nudge of the case before, which would otherwise be part of the plain position.
    a->set_nudge({});
    canvas.clear();
    painter.draw_node(canvas, root);
    const int plain = glyph_x(glyphs(canvas).at(0));
    a->set_nudge(c.nudge);
    canvas.clear();
    painter.draw_node(canvas, root);
    EXPECT_EQ(glyph_x(glyphs(canvas).at(0)) - plain, c.shift) << c.rate << " " << c.nudge.x;
  }
}

TEST_F(CeqnDraw, IncrementalWalkDrawsOnlyChangedNodes) {
  ceqn_draw painter(editor.get());
  const myrect view = editor->view_rect;
  painter.draw_tree_node(canvas, root, view, view, view);
  EXPECT_EQ(glyphs(canvas).size(), 2u);

  // Unchanged and inside the last view: nothing is drawn again.
  painter.ready = true;
  // One pixel beyond the view on each side, so that no node touches the edge of what was last
  // shown and the painted bits alone decide.
  editor->set_last_view_rect({-1, -1, 401, 201});
  canvas.clear();
  painter.draw_tree_node(canvas, root, view, view, view);
  EXPECT_TRUE(glyphs(canvas).empty());

  // An edit clears the painted bit of the changed node and its ancestors.
  b->set_flags(flag_drawn, false);
  root->set_flags(flag_drawn, false);
  canvas.clear();
  painter.draw_tree_node(canvas, root, view, view, view);
  ASSERT_EQ(glyphs(canvas).size(), 1u);
  // Code 98 is the letter b; a record with 97 would mean that the unchanged a was drawn again.
  EXPECT_NE(glyphs(canvas)[0].find("code=98"), std::string::npos);
  // The walk sets the bit again after drawing, otherwise the next repaint would draw the node once
  // more.
  EXPECT_NE(root->flags & flag_drawn, 0u);
}

TEST_F(CeqnDraw, NudgedNodeKeepsItsNudgedPlaceAsPaintedBox) {
  ceqn_draw painter(editor.get());
  a->set_nudge({64, -32});  // 8 and -4 pixels at 400 %
  const myrect view = editor->view_rect;
  const myrect before = a->box;
  painter.draw_tree_node(canvas, root, view, view, view);
  EXPECT_EQ(a->box, before);
  EXPECT_EQ(a->nudge(), (mypoint{64, -32}));
  // The painted box is the layout box moved by the zoomed nudge: 64 * 400 / 3200 = 8 to the right
  // and -32 * 400 / 3200 = -4, which is upwards.
  EXPECT_EQ(a->drawn().box, (myrect{before.left + 8, before.top - 4, before.right + 8, before.bottom - 4}));
  // The offset is already part of the painted box, so the painted nudge is zero and must not be
  // added a second time.
  EXPECT_EQ(a->drawn().nudge, mypoint());
}

TEST_F(CeqnDraw, GuidesFollowTheirSwitches) {
  ceqn_draw painter(editor.get());
  const myrect view = editor->view_rect;
  painter.guides = draw_guides{};
  painter.guides.bounds = true;
  painter.draw_tree_node(canvas, root, view, view, view);
  // Three outlines for the three nodes: one solid and two dotted.
  EXPECT_EQ(count_with(canvas, "polyline solid/1/#0000ff"), 1);
  EXPECT_EQ(count_with(canvas, "polyline dotted/1/#0000ff"), 2);

  // The master baseline of the root only: one red line, solid.
  painter.guides = draw_guides{};
  painter.guides.master_baseline = true;
  // The walk before has marked the nodes as painted; clearing the bits makes this one visit them
  // afresh with the new guides.
  ceq_set_subtree_flags(root, flag_drawn, false);
  canvas.clear();
  painter.draw_tree_node(canvas, root, view, view, view);
  EXPECT_EQ(count_with(canvas, "#ff0000"), 1);
  EXPECT_EQ(count_with(canvas, "line solid/1/#ff0000"), 1);

  // A guide too small to see is not drawn.
  canvas.clear();
  painter.draw_bounds_guide(canvas, {0, 0, 10, 10}, {0, 0, 1, 1}, root);
  EXPECT_TRUE(canvas.records().empty());
}

TEST_F(CeqnDraw, GuideSwitchesComeFromTheSettings) {
  // Two switches come from the profile and the third from the settings in the application state.
  // The two that are left unset must read as false.
  doubles.profile.write_int(platform::settings_section, "SBound", 1);
  doubles.profile.write_int(platform::settings_section, "SMCenterLine", 1);
  doubles.state.settings.show_nudged_parts = 1;
  const draw_guides guides = current_draw_guides();
  EXPECT_TRUE(guides.bounds);
  EXPECT_TRUE(guides.master_center_line);
  EXPECT_TRUE(guides.nudged_parts);
  EXPECT_FALSE(guides.baselines);
  EXPECT_FALSE(guides.nesting_level);
}

// The background colour goes only into what the erase clears: nodes that keep their pixels
// are neither covered nor drawn again.
TEST_F(CeqnDraw, BackgroundColourFillsOnlyWhatIsErased) {
  // Adds colour 2 only when the editor's table lacks it; the checks below recognise it as #ff0000.
  if (color_unit_t unit; !editor->colors.find(2, unit)) {
    ASSERT_TRUE(editor->colors.add(builtin_color(2)));
  }
  ceqn_draw painter(editor.get());
  const myrect view = editor->view_rect;
  const myrect origin = moved_rect(view, 10, 10);
  // Neither 0 nor 1 as background leaves a red fill, so a red record further down can only come
  // from colour 2.
  for (const std::int32_t id : {0, 1}) {
    editor->back_color = id;
    canvas.clear();
    painter.erase_background(canvas, root, origin, origin);
    EXPECT_EQ(count_with(canvas, "#ff0000"), 0) << id;
  }
  editor->back_color = 2;
  canvas.clear();
  // Erasing comes before drawing, since a fill made afterwards would cover the fresh glyphs.
  painter.erase_background(canvas, root, origin, origin);
  painter.draw_tree(canvas, origin, origin);
  EXPECT_EQ(count_with(canvas, "#ff0000"), 1);
  EXPECT_EQ(glyphs(canvas).size(), 2u);

  // Unchanged: nothing of the nodes is covered, nothing is drawn again.
  painter.ready = true;
  editor->set_last_view_rect({-1, -1, 401, 201});
  canvas.clear();
  painter.erase_background(canvas, root, origin, origin);
  painter.draw_tree(canvas, origin, origin);
  EXPECT_TRUE(glyphs(canvas).empty());

  // On pixels: the second repaint keeps the ink that the first one drew over the background.
  platform::freetype_font_engine fonts(VELMORANT_FONT_DIR);
  // Replaces the font engine alone and keeps the other doubles. It must be in force before the
  // relayout, so that the boxes are measured with the fonts that later draw the ink.
  const platform::services_override real_fonts{
      platform::services{doubles.profile, doubles.prompt, doubles.clock, doubles.folders, doubles.state, fonts}};
  editor->relayout(root);
  // The boxes have new sizes and the new painter has an empty frame, so nothing may count as
  // painted yet.
  ceq_set_subtree_flags(root, flag_drawn, false);
  ceqn_draw screen_painter(editor.get());
  ASSERT_TRUE(screen_painter.resize_buffers(fonts));
  // A larger scroll value moves the picture left, so -20 leaves a margin of 20 pixels at the left
  // and the top.
  editor->scroll = {-20, -20};
  screen_painter.redraw();
  const platform::image_canvas& frame = *screen_painter.frame();
  const auto snapshot = [&] { return frame_pixels(frame); };
  const std::vector<platform::color> first = snapshot();
  // Dark pixels count as ink by their red part: the #ff0000 background has red 255 and is not
  // mistaken for it. Without this check two empty frames would pass as equal.
  ASSERT_GT(std::count_if(first.begin(), first.end(), [](platform::color c) { return c.red < 128; }), 0);
  screen_painter.redraw();
  EXPECT_EQ(snapshot(), first);
}

TEST_F(CeqnDraw, RepaintKeepsUnchangedPixelsAndCopiesScrolledOnes) {
  // Laid out on the fonts it is drawn with, so that every pixel of ink lies in its extent.
  platform::freetype_font_engine fonts(VELMORANT_FONT_DIR);
  const platform::services_override real_fonts{
      platform::services{doubles.profile, doubles.prompt, doubles.clock, doubles.folders, doubles.state, fonts}};
  editor->relayout(root);
  ceqn_draw painter(editor.get());
  ASSERT_TRUE(painter.resize_buffers(fonts));
  editor->scroll = {-20, -20};
  painter.redraw();
  const platform::image_canvas& frame = *painter.frame();
  const auto snapshot = [&] { return frame_pixels(frame); };
  const std::vector<platform::color> first = snapshot();
  const auto ink = std::count_if(first.begin(), first.end(), [](platform::color c) { return c.red < 128; });
  ASSERT_GT(ink, 0);

  painter.redraw();
  EXPECT_EQ(snapshot(), first);

  // Scrolled 5 pixels: every pixel of the old frame shows 5 pixels further left.
  editor->scroll = {-15, -20};
  painter.redraw();
  const std::vector<platform::color> scrolled = snapshot();
  const int w = frame.width();
  for (int y = 0; y < frame.height(); ++y) {
    // The last five columns are left out because the old frame held nothing for them: at a width
    // of 400, x ends at 394 and is compared with column 399.
    for (int x = 0; x + 5 < w; ++x) {
      ASSERT_EQ(scrolled[static_cast<std::size_t>(y * w + x)], first[static_cast<std::size_t>(y * w + x + 5)])
          << x << "," << y;
    }
  }
}

TEST_F(CeqnDraw, ResizingKeepsTheTopLeftOfTheFrame) {
  platform::freetype_font_engine fonts(VELMORANT_FONT_DIR);
  ceqn_draw painter(editor.get());
  EXPECT_FALSE(painter.ready);
  painter.redraw();  // nothing before the first resize
  EXPECT_EQ(painter.frame(), nullptr);
  ASSERT_TRUE(painter.resize_buffers(fonts));
  painter.redraw();
  // A point close to the first character that lies inside both the old frame and the smaller one,
  // so it can be compared across the resize.
  const std::optional<platform::color> corner = painter.frame()->pixel({root->box.left + a->extent.left + 2, 20});
  // Tells the painter which view the old frame showed; this has to happen before the view
  // rectangle shrinks.
  editor->set_last_view_rect(editor->view_rect);
  editor->view_rect = {0, 0, 300, 100};
  ASSERT_TRUE(painter.resize_buffers(fonts));
  EXPECT_EQ(painter.frame()->width(), 300);
  EXPECT_EQ(painter.frame()->height(), 100);
  EXPECT_EQ(painter.frame()->pixel({root->box.left + a->extent.left + 2, 20}), corner);
}

// An engine that only measures makes no images: the painter stays unready, without a frame,
// and a repaint does nothing.
TEST_F(CeqnDraw, AnEngineWithoutImagesLeavesThePainterUnready) {
  platform::freetype_font_engine fonts(VELMORANT_FONT_DIR);
  platform::fake_font_engine measuring;
  ceqn_draw painter(editor.get());
  // First gives the painter a working frame, so that the failing call has something to drop and
  // does not merely leave things as they were.
  ASSERT_TRUE(painter.resize_buffers(fonts));
  EXPECT_FALSE(painter.resize_buffers(measuring));
  EXPECT_FALSE(painter.ready);
  EXPECT_EQ(painter.frame(), nullptr);
  painter.redraw();
  EXPECT_EQ(painter.frame(), nullptr);
}

}  // namespace
