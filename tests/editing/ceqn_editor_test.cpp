/*
 * Checks the editor's state around its tree: what a fresh editor holds, how typing, zoom, caret
 * moves and format changes keep the derived values in step, and what is left when a command runs
 * out of memory. Commands reach the editor through runners that take a maker for the action and,
 * for some, a function that executes it. Tests that depend on a setting write it before they make
 * the editor, and the doubles are declared before the editor so that they outlive it.
 */
#include "editing/ceqn_editor.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "model/tree/ceq.h"
#include "platform/app_settings.h"
#include "platform/platform_doubles.h"

namespace {

TEST(CeqnEditor, FreshEditorHoldsAnEmptyRootWithTheCaretInIt) {
  installed_doubles doubles;
  const ceqn_editor editor;
  const ceq* const root = editor.root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->kind, kind_box);
  EXPECT_EQ(root->child, nullptr);
  EXPECT_EQ(editor.caret_box, root);
  EXPECT_EQ(editor.caret_node, nullptr);
  EXPECT_EQ(editor.caret_x, 0);
  // The goal is measured from outside the root, the caret from inside its box: caret x 0 therefore
  // matches a goal at the root's left edge.
  EXPECT_EQ(editor.goal_x, root->box.left);
  EXPECT_EQ(editor.caret_box_rect, root->box);
  EXPECT_EQ(editor.has_selection, 0);
  EXPECT_EQ(editor.sel_anchor_box, nullptr);
  EXPECT_EQ(editor.sel_end_box, nullptr);
  EXPECT_EQ(editor.view_options.show_controls, 1);
  EXPECT_EQ(editor.view_options.show_empty_slots, 1);
  EXPECT_EQ(editor.caret_shown, 1);
  EXPECT_EQ(editor.modified, 0);
  EXPECT_EQ(editor.format_stale, 0);
  EXPECT_EQ(editor.view_rate, 400u);
  EXPECT_EQ(editor.laid_out_rate, 400u);
  EXPECT_EQ(editor.size_unit, 2);
  EXPECT_NE(root->flags & flag_laid_out, 0u);
  // The current format is the root's: the Full size at level 0.
  EXPECT_FLOAT_EQ(editor.format_point_size, static_cast<float>(editor.full_size_points()));
  EXPECT_EQ(editor.format_size_level, 0);
}

TEST(CeqnEditor, FreshEditorLaysOutWhatIsTyped) {
  installed_doubles doubles;
  ceqn_editor editor;
  ASSERT_TRUE(editor.type_char('a', false));
  // The layout comes first because the caret's place is taken from the boxes it computes.
  editor.update_layout(editor.root());
  editor.update_caret_rect();
  EXPECT_GT(editor.root()->box.width(), 0);
  EXPECT_GT(editor.root()->box.height(), 0);
  EXPECT_GT(editor.caret_x, 0);
}

// A command that runs out of memory when it is made or while it runs.
class starved_action : public ceqn_action {
 public:
  explicit starved_action(ceqn_editor* editor) : ceqn_action(editor, 0, true) {}
  bool execute() override { throw std::bad_alloc(); }
  bool undo() override { return false; }
  bool redo() override { return false; }
};

// An allocation failure anywhere in a command reaches the editor's runner, which ends the command
// with false; a recorded command also drops the history it may have broken. The editor goes on.
TEST(CeqnEditor, RunningOutOfMemoryEndsTheCommandWithFalse) {
  using runner = std::function<bool(ceqn_editor&)>;
  // Two places to fail: this maker throws before an action exists, while the next one hands over a
  // valid action that throws as it executes.
  const ceqn_editor::action_maker starved_make = []() -> std::unique_ptr<ceqn_action> { throw std::bad_alloc(); };
  const auto starved_run = [](ceqn_editor& editor) {
    return [&editor]() -> std::unique_ptr<ceqn_action> { return std::make_unique<starved_action>(&editor); };
  };
  const auto execute = [](ceqn_action& action) { return action.execute(); };
  // One character is typed before each command, so there is one undo step at first. Navigation and
  // output leave it alone; a recorded or merging command drops the history, which gives 0.
  const struct {
    const char* name;
    runner run;
    std::uint32_t undo_steps_after;
  } cases[] = {
      {"navigation, made", [&](ceqn_editor& e) { return e.run_navigation(starved_make); }, 1},
      {"navigation, run", [&](ceqn_editor& e) { return e.run_navigation(starved_run(e)); }, 1},
      {"output, made", [&](ceqn_editor& e) { return e.run_output(starved_make, execute); }, 1},
      {"output, run", [&](ceqn_editor& e) { return e.run_output(starved_run(e), execute); }, 1},
      {"recorded, made", [&](ceqn_editor& e) { return e.run_recorded(starved_make, execute); }, 0},
      {"recorded, run", [&](ceqn_editor& e) { return e.run_recorded(starved_run(e), execute); }, 0},
      {"merging, merged",
       [&](ceqn_editor& e) {
         // Merging must be on for the runner to try the merge function, which is the one that
         // throws in this case.
         e.actions.merge_typing = 1;
         return e.run_merging([]() -> bool { throw std::bad_alloc(); }, starved_run(e), execute);
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    ceqn_editor editor;
    ASSERT_TRUE(editor.type_char('a', false));
    EXPECT_FALSE(c.run(editor));
    EXPECT_EQ(editor.actions.undo_count(), c.undo_steps_after);
    // An empty string means that the check found nothing wrong with the tree after the failure.
    EXPECT_EQ(ceq_check(editor.root()), "");
    // Switches merging off again, so that the next character becomes a step of its own and the
    // count rises by exactly one.
    editor.actions.merge_typing = 0;
    EXPECT_TRUE(editor.type_char('b', false));
    EXPECT_EQ(editor.actions.undo_count(), c.undo_steps_after + 1);
  }
}

TEST(CeqnEditor, SizeUnitComesFromTheSettings) {
  installed_doubles doubles;
  // Written before the temporary editor is made, since the constructor reads it.
  doubles.profile.write_int(platform::settings_section, "SizeUnit", 4);
  EXPECT_EQ(ceqn_editor().size_unit, 4);
}

TEST(CeqnEditor, CurrentSizeNeverGoesToZeroOrBelow) {
  installed_doubles doubles;
  struct size_case {
    float size;
    bool relative;
    float expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<size_case> cases = {
      {2.0f, true, 14.0f},   {-11.5f, true, 0.5f}, {-12.0f, true, 12.0f}, {-20.0f, true, 12.0f},
      {10.0f, false, 10.0f}, {0.0f, false, 12.0f}, {-3.0f, false, 12.0f}, {nan, false, 12.0f},
  };
  ceqn_editor editor;
  for (const size_case& c : cases) {
    // Each case starts from 12. A relative -11.5 still leaves 0.5 and is taken; -12 would give 0
    // and -20 would give -8, so both end at 12, as do an absolute 0, a negative size and a value
    // that is not a number.
    editor.format_point_size = 12.0f;
    editor.set_current_size(c.size, c.relative);
    EXPECT_FLOAT_EQ(editor.format_point_size, c.expected) << c.size << (c.relative ? " relative" : "");
  }
}

TEST(CeqnEditor, ViewRateRelaysTheTreeOutAndMovesTheCaret) {
  installed_doubles doubles;
  const auto editor = editor_with_content("\\B{\\C(a)\\C(b)}");
  ASSERT_NE(editor, nullptr);
  ceq* const root = editor->root();
  ceq* const second = root->child->next;
  editor->set_caret(root, second);
  // The values at 400 are copied here because the change of rate overwrites them in place.
  const std::int32_t width_at_400 = root->box.width();
  const std::int32_t caret_at_400 = editor->caret_x;

  editor->set_view_rate(800);
  EXPECT_EQ(editor->laid_out_rate, 800u);
  EXPECT_NE(root->flags & flag_laid_out, 0u);
  // Twice the rate gives twice the width, give or take 2 pixels, as widths are whole pixels and
  // are rounded at each rate.
  EXPECT_NEAR(root->box.width(), 2 * width_at_400, 2);
  EXPECT_EQ(editor->caret_x, second->box.right);
  EXPECT_NEAR(editor->caret_x, 2 * caret_at_400, 2);
  EXPECT_EQ(editor->caret_box_rect, root->box);
}

TEST(CeqnEditor, CaretAndSelectionOperations) {
  installed_doubles doubles;
  const auto editor = editor_with_content("\\B{\\C(a)\\C(b)}");
  ASSERT_NE(editor, nullptr);
  ceq* const root = editor->root();
  ceq* const first = root->child;
  // Fills the selection fields by hand, so that the checks below show that setting the caret
  // clears them.
  editor->has_selection = 1;
  editor->anchor_box = editor->sel_anchor_box = editor->sel_end_box = root;
  editor->anchor_node = editor->sel_end_node = first;

  editor->set_caret(root, first);
  EXPECT_EQ(editor->caret_node, first);
  EXPECT_EQ(editor->caret_x, first->box.right);
  // The box of a child is relative to its parent, so the root's left edge is added to reach the
  // outer coordinate.
  EXPECT_EQ(editor->goal_x, root->box.left + first->box.right);
  EXPECT_EQ(editor->has_selection, 0);
  EXPECT_EQ(editor->anchor_box, nullptr);
  EXPECT_EQ(editor->anchor_node, nullptr);
  EXPECT_EQ(editor->sel_anchor_box, nullptr);
  EXPECT_EQ(editor->sel_end_box, nullptr);
  EXPECT_EQ(editor->sel_end_node, nullptr);

  editor->mark_changed();
  EXPECT_EQ(editor->modified, 1);
  EXPECT_EQ(editor->container_stale, 1);
  EXPECT_EQ(editor->format_stale, 1);
  // Taking the format from a node brings the current format up to date, which is why the stale
  // mark goes away.
  editor->take_format_from(first);
  EXPECT_EQ(editor->format_stale, 0);
}

TEST(CeqnEditor, FormatAttributesKeepOnlyTheExplicitFormatBits) {
  installed_doubles doubles;
  const auto editor = editor_with_content("\\B{\\C(a)}");
  ASSERT_NE(editor, nullptr);
  ceq* const a = editor->root()->child;
  // Mixes three explicit format bits with layout, painted and box line bits; the last three
  // describe the node itself and must not pass into the format of new input.
  a->flags = flag_explicit_level | flag_explicit_color | flag_laid_out | flag_drawn | flag_explicit_other |
             flag_box_line_1;
  a->set_color(5);
  editor->take_format_from(a);
  EXPECT_EQ(editor->format_attributes,
            static_cast<std::int32_t>(flag_explicit_level | flag_explicit_color | flag_explicit_other));
  EXPECT_EQ(editor->format_color, 5);
}

TEST(CeqnEditor, PicturesHideTheControlsForTheirDuration) {
  installed_doubles doubles;
  ceqn_editor editor;
  struct switches {
    std::uint8_t controls;
    std::uint8_t empty_slots;
  };
  // Starts with switches that are already off as well, so that a scope which simply turned both on
  // at its end would fail.
  for (const switches before : {switches{1, 1}, switches{0, 1}, switches{1, 0}}) {
    editor.view_options.show_controls = before.controls;
    editor.view_options.show_empty_slots = before.empty_slots;
    {
      // The inner block ends the scope's life, and its destructor puts the earlier values back
      // before the checks that follow.
      const hide_controls_scope picture(editor);
      EXPECT_EQ(editor.view_options.show_controls, 0);
      EXPECT_EQ(editor.view_options.show_empty_slots, 0);
    }
    EXPECT_EQ(editor.view_options.show_controls, before.controls);
    EXPECT_EQ(editor.view_options.show_empty_slots, before.empty_slots);
  }
}

}  // namespace
