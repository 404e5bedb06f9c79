/*
 * Checks how fence, brace and wide-accent templates are inserted at the caret of an equation
 * editor. A table pairs each insert call with the text the root box must hold afterwards. The
 * first test runs the table against an empty box, a kept selection and a dropped one. The second
 * sets a current format and walks the new template's children, and the last feeds in codes that
 * must be refused. Each editor is built after its platform doubles are installed.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_brace.h"
#include "templates/ctempl_fence.h"

namespace {

// One row of the table. The lambda in `insert` hides that a pair needs two delimiter codes and the
// others one, so the tests can call every row alike.
struct template_kind {
  const char* name;
  insert_call insert;
  const char* empty;  // the template inserted into an empty box
  const char* kept;   // ... over a selection of "ab" in "abc", KeepSelection on
  const char* dropped;  // ... with KeepSelection off
};

// In `\T(0,2)` the 0 is the template's subtype and the 2 its alignment mode, the value used when
// the profile sets none. Subtypes 3, 4 and 53 are written without a mode.
const template_kind kinds[] = {
    {"pair",
     [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_left_right_behaviour.insert_at_caret(e, i, 5, 6); },
     R"(\B{\T(0,2){\B{}\V(5)\V(6)}})", R"(\B{\T(0,2){\B{\C(ab)}\V(5)\V(6)}\C(c)})",
     R"(\B{\T(0,2){\B{}\V(5)\V(6)}\C(c)})"},
    {"lone left",
     [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_left_behaviour.insert_at_caret(e, i, 7); },
     R"(\B{\T(1,2){\B{}\V(7)}})", R"(\B{\T(1,2){\B{\C(ab)}\V(7)}\C(c)})", R"(\B{\T(1,2){\B{}\V(7)}\C(c)})"},
    {"lone right",
     [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_right_behaviour.insert_at_caret(e, i, 22); },
     R"(\B{\T(2,2){\B{}\V(22)}})", R"(\B{\T(2,2){\B{\C(ab)}\V(22)}\C(c)})", R"(\B{\T(2,2){\B{}\V(22)}\C(c)})"},
    {"middle bar",
     [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_mid_behaviour.insert_at_caret(e, i, 24); },
     R"(\B{\T(5,2){\B{}\B{}\V(24)}})", R"(\B{\T(5,2){\B{\C(ab)}\B{}\V(24)}\C(c)})",
     R"(\B{\T(5,2){\B{}\B{}\V(24)}\C(c)})"},
    {"over-brace",
     [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_upper_horizontal_behaviour.insert_at_caret(e, i, 15); },
     R"(\B{\T(3){\B{}\B{}\V(15)}})", R"(\B{\T(3){\B{\C(ab)}\B{}\V(15)}\C(c)})", R"(\B{\T(3){\B{}\B{}\V(15)}\C(c)})"},
    {"under-parenthesis",
     [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_lower_horizontal_behaviour.insert_at_caret(e, i, 20); },
     R"(\B{\T(4){\B{}\B{}\V(20)}})", R"(\B{\T(4){\B{\C(ab)}\B{}\V(20)}\C(c)})", R"(\B{\T(4){\B{}\B{}\V(20)}\C(c)})"},
    {"wide accent",
     [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_wide_behaviour.insert_at_caret(e, i, 463); },
     R"(\B{\T(53){\B{}\VS(463)}})", R"(\B{\T(53){\B{\C(ab)}\VS(463)}\C(c)})", R"(\B{\T(53){\B{}\VS(463)}\C(c)})"},
};

TEST(FenceBraceInsert, TemplatesGoToTheCaretWithTheKeptSelectionInTheirFirstSlot) {
  struct place_case {
    const char* name;
    const char* content;
    bool select_ab;
    int keep_selection;
    // Pointer to member that picks which expected text of the row applies to this place.
    const char* template_kind::*text;
  };
  const place_case places[] = {
      {"empty box", R"(\B{})", false, 1, &template_kind::empty},
      {"selection kept", R"(\B{\C(abc)})", true, 1, &template_kind::kept},
      {"selection dropped", R"(\B{\C(abc)})", true, 0, &template_kind::dropped},
  };
  for (const template_kind& kind : kinds) {
    for (const place_case& place : places) {
      SCOPED_TRACE(std::string(kind.name) + ", " + place.name);
      // Fresh doubles for each combination keep one case's `keep_selection` from reaching the
      // next.
      installed_doubles doubles;
      doubles.state.settings.keep_selection = place.keep_selection;
      const template_insert_run run =
          run_template_insert(place.content, place.select_ab ? select_ab : at_start, kind.insert);
      const auto& editor = run.editor;
      ASSERT_NE(editor, nullptr);
      ASSERT_TRUE(run.inserted);
      EXPECT_EQ(own_text(*editor), kind.*place.text);
      // The template is child 0 in every place: the box was empty or the selection began at its
      // start, so "c" can only follow it.
      const ceq* const node = child_at(editor->root(), 0);
      EXPECT_EQ(editor->caret_box, node->child);  // the first slot
      // Kept content is still selected inside the slot; a dropped or absent selection leaves none.
      EXPECT_EQ(editor->has_selection, place.select_ab && place.keep_selection != 0 ? 1 : 0);
      // A deletion is recorded even when the selection is kept, because "ab" still leaves its old
      // position.
      EXPECT_EQ(run.deletion != nullptr, place.select_ab);
      lay_out_after_insert(*editor);
      EXPECT_GT(node->box.width(), 0);
    }
  }
}

// The current format reaches the template and every child; a brace's label takes the script
// level of it.
TEST(FenceBraceInsert, EveryChildTakesTheCurrentFormat) {
  for (const template_kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    installed_doubles doubles;
    const auto editor = editor_with_content(R"(\B{})");
    ASSERT_NE(editor, nullptr);
    editor->format_size_level = 1;
    editor->format_attributes = 0x2;
    editor->format_color = 5;
    ceqn_do_info info;
    ASSERT_TRUE(kind.insert(*editor, info));
    const ceq* const node = child_at(editor->root(), 0);
    EXPECT_EQ(node->level, 1u);
    EXPECT_EQ(node->color(), 5u);
    EXPECT_NE(node->flags & flag_explicit_level, 0u);
    // With subtype 3 the children are slot, label, brace, so only index 1 expects
    // `script_size_level(1)`. The middle bar's second box is an ordinary slot and stays at level
    // 1.
    const bool has_label = node->subtype == 3 || node->subtype == 4;
    int index = 0;
    for (const ceq* child = node->child; child != nullptr; child = child->next, ++index) {
      EXPECT_EQ(child->level, has_label && index == 1 ? script_size_level(1) : 1u) << index;
      EXPECT_EQ(child->color(), 5u) << index;
      EXPECT_NE(child->flags & flag_explicit_level, 0u) << index;
    }
  }
}

// Code 15 is accepted by the upper behaviour in the table but refused by the lower one. All three
// calls share `info`, so `kind_none` at the end shows that none of them recorded an undo step.
TEST(FenceBraceInsert, RefusedCodesInsertNothing) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\B{\C(ab)})");
  ASSERT_NE(editor, nullptr);
  ceqn_do_info info;
  EXPECT_FALSE(ctempl_mid_behaviour.insert_at_caret(*editor, info, 3));
  EXPECT_FALSE(ctempl_upper_horizontal_behaviour.insert_at_caret(*editor, info, 16));
  EXPECT_FALSE(ctempl_lower_horizontal_behaviour.insert_at_caret(*editor, info, 15));
  EXPECT_EQ(info.kind(), ceqn_do_info::kind_none);
  EXPECT_EQ(own_text(*editor), R"(\B{\C(ab)})");
}

}  // namespace
