/*
 * Runs the block delete command on small equations and checks the tree through its own text. A
 * shared table gives each selection with the mode and text expected from it; one test takes every
 * case through execute, undo and redo, another destroys the command in its done or undone state. A
 * last test covers selections that execute refuses, leaving the equation as it was.
 */
#include "model/editstate/caction_blockdelete.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "platform/platform_doubles.h"

namespace {

struct delete_case {
  const char* name;
  const char* content;
  // Looks its nodes up in the editor it is given, because each test loads a new tree for every
  // case and pointers could not be stored in the table.
  std::function<void(ceqn_editor&)> select;
  // The mode execute must choose from the selection by itself; the test never passes it in.
  std::int32_t mode;
  const char* text;  // own text after the deletion
};

// Built on the first call and shared by the two tests that loop over it, so a new case here is
// checked for undo, redo and cleanup at once.
const std::vector<delete_case>& delete_cases() {
  // A selection end is a box and the node it follows, with null for the start of the box: null to
  // child 1 in abc removes a and b. Two null ends in one filled box mean its whole content, while
  // two ends at the same node enclose nothing, and the command still succeeds without changing the
  // text.
  static const std::vector<delete_case> cases = {
      {"run from the box start", R"(\B{\C(abc)})",
       [](ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root(), child_at(e.root(), 1)); },
       caction_blockdelete::mode_run, R"(\B{\C(c)})"},
      {"run given right to left", R"(\B{\C(abcd)})",
       [](ceqn_editor& e) { select_range(e, e.root(), child_at(e.root(), 2), e.root(), child_at(e.root(), 0)); },
       caction_blockdelete::mode_run, R"(\B{\C(ad)})"},
      {"run to the box start given right to left", R"(\B{\C(abc)})",
       [](ceqn_editor& e) { select_range(e, e.root(), child_at(e.root(), 0), e.root(), nullptr); },
       caction_blockdelete::mode_run, R"(\B{\C(bc)})"},
      {"two ends at one node", R"(\B{\C(abc)})",
       [](ceqn_editor& e) { select_range(e, e.root(), child_at(e.root(), 1), e.root(), child_at(e.root(), 1)); },
       caction_blockdelete::mode_run, R"(\B{\C(abc)})"},
      {"whole content of a box", R"(\B{\C(ab)\T(58){\B{\C(c)}}})",
       [](ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root(), nullptr); },
       caction_blockdelete::mode_box_content, R"(\B{})"},
      {"whole content of a slot", R"(\B{\C(a)\T(58){\B{\C(bc)}}})",
       [](ceqn_editor& e) {
         // Child 1 of the root is the template and its child 0 the slot. Only the slot is emptied;
         // the template around it stays.
         ceq* const slot = child_at(child_at(e.root(), 1), 0);
         select_range(e, slot, nullptr, slot, nullptr);
       },
       caction_blockdelete::mode_box_content, R"(\B{\C(a)\T(58){\B{}}})"},
      {"whole multibox", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})",
       [](ceqn_editor& e) { select_range(e, e.root(), nullptr, child_at(e.root(), 1), nullptr); },
       caction_blockdelete::mode_multibox, R"(\B{})"},
      {"two lines joined into one box", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})",
       [](ceqn_editor& e) {
         ceq* const first = child_at(e.root(), 0);
         ceq* const second = child_at(e.root(), 1);
         // The anchor is after c in the second line and the end after a in the first, so b, the
         // line break and c go, leaving ad. With one line left, the multibox gives way to a plain
         // box.
         select_range(e, second, child_at(second, 0), first, child_at(first, 0));
       },
       caction_blockdelete::mode_lines_joined_to_box, R"(\B{\C(ad)})"},
      {"two of three lines joined", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})",
       [](ceqn_editor& e) {
         ceq* const first = child_at(e.root(), 0);
         ceq* const second = child_at(e.root(), 1);
         // The same cut from a to c, but the third line remains, so the multibox stays and the
         // mode differs from the case above.
         select_range(e, first, child_at(first, 0), second, child_at(second, 0));
       },
       caction_blockdelete::mode_lines_joined, R"(\M(0,0){\B{\C(ad)}\B{\C(ef)}})"},
      {"line breaks at both ends move inwards", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}\B{\C(gh)}})",
       [](ceqn_editor& e) {
         ceq* const first = child_at(e.root(), 0);
         // The range runs from the end of ab to the start of ef. Only the line cd goes: ab and ef
         // stay separate lines and do not become abef.
         select_range(e, first, child_at(first, 1), child_at(e.root(), 2), nullptr);
       },
       caction_blockdelete::mode_lines_joined, R"(\M(0,0){\B{\C(ab)}\B{\C(ef)}\B{\C(gh)}})"},
      {"empty line to the start of the next", R"(\M(0,0){\B{}\B{\C(cd)}\B{\C(ef)}})",
       [](ceqn_editor& e) { select_range(e, child_at(e.root(), 0), nullptr, child_at(e.root(), 1), nullptr); },
       caction_blockdelete::mode_lines_joined, R"(\M(0,0){\B{\C(cd)}\B{\C(ef)}})"},
  };
  return cases;
}

TEST(BlockDelete, DeletesTheSelectionAndUndoRedoExchangeIt) {
  for (const delete_case& c : delete_cases()) {
    SCOPED_TRACE(c.name);
    // Declared before the editor, so it is destroyed after it.
    installed_doubles doubles;
    const auto editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    // Read back from the editor rather than taken from the case, so that undo is compared with
    // text written the same way.
    const std::string before = own_text(*editor);
    c.select(*editor);
    // Saved now because execute clears the selection; undo is checked against these pointers.
    const ceq* const anchor_box = editor->sel_anchor_box;
    const ceq* const anchor_node = editor->sel_anchor_node;

    caction_blockdelete action(editor.get());
    ASSERT_TRUE(action.execute());
    EXPECT_EQ(action.mode, c.mode);
    EXPECT_EQ(action.state, action_done);
    EXPECT_EQ(own_text(*editor), c.text);
    EXPECT_EQ(editor->has_selection, 0);
    EXPECT_EQ(editor->caret_box, action.result_box);
    EXPECT_EQ(editor->caret_node, action.result_node);
    EXPECT_EQ(editor->modified, 1);
    EXPECT_NE(editor->root()->flags & flag_laid_out, 0u);
    // A command that is already done refuses to run again. Undo likewise refuses a second call in
    // a row.
    EXPECT_FALSE(action.execute());

    ASSERT_TRUE(action.undo());
    EXPECT_EQ(action.state, action_undone);
    EXPECT_EQ(own_text(*editor), before);
    EXPECT_EQ(editor->has_selection, 1);
    EXPECT_EQ(editor->caret_box, nullptr);
    // When several lines remain after a join, undo is held only to the text and to having a
    // selection, not to the same anchor nodes. Joining down to a single box is a different mode
    // and is still checked.
    if (c.mode != caction_blockdelete::mode_lines_joined) {
      EXPECT_EQ(editor->sel_anchor_box, anchor_box);
      EXPECT_EQ(editor->sel_anchor_node, anchor_node);
    }
    EXPECT_FALSE(action.undo());

    ASSERT_TRUE(action.redo());
    EXPECT_EQ(action.state, action_done);
    EXPECT_EQ(own_text(*editor), c.text);
    EXPECT_EQ(editor->has_selection, 0);
    EXPECT_EQ(editor->caret_box, action.result_box);
  }
}

// What the command holds out of the tree is freed whether it ends done or undone; the sanitizer
// run of this test finds a leak or a node freed while still in the tree.
TEST(BlockDelete, DestroyedDoneOrUndoneFreesOnlyWhatIsOutOfTheTree) {
  for (const delete_case& c : delete_cases()) {
    for (const bool undone : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (undone ? " undone" : " done"));
      installed_doubles doubles;
      const auto editor = editor_with_content(c.content);
      ASSERT_NE(editor, nullptr);
      const std::string before = own_text(*editor);
      c.select(*editor);
      {
        // The inner scope destroys the command while the editor is still alive. The layout and
        // text calls after it then walk the tree, and would touch any node the command had freed
        // wrongly.
        caction_blockdelete action(editor.get());
        ASSERT_TRUE(action.execute());
        if (undone) {
          ASSERT_TRUE(action.undo());
        }
      }
      editor->relayout(editor->root());
      EXPECT_EQ(own_text(*editor), undone ? before : c.text);
    }
  }
}

TEST(BlockDelete, RefusesWithoutADeletableSelection) {
  struct refusal_case {
    const char* name;
    const char* content;
    std::function<void(ceqn_editor&)> select;
    // Only the template part is refused with a beep; the other cases are refused silently.
    int beeps;
  };
  const std::vector<refusal_case> cases = {
      {"no selection", R"(\B{\C(ab)})", [](ceqn_editor&) {}, 0},
      {"a template part", R"(\B{\C(a)\T(58){\B{\C(b)}}})",
       [](ceqn_editor& e) {
         // The range alone, from after a to after the template, looks like an ordinary run. The
         // caret set below, with the template itself as its box, is what makes this a part
         // selection.
         select_range(e, e.root(), child_at(e.root(), 0), e.root(), child_at(e.root(), 1));
         e.caret_box = child_at(e.root(), 1);
         e.caret_node = child_at(child_at(e.root(), 1), 0);
       },
       1},
      {"a missing end box", R"(\B{\C(ab)})",
       [](ceqn_editor& e) { select_range(e, e.root(), nullptr, nullptr, nullptr); }, 0},
      {"an empty box", R"(\B{})", [](ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root(), nullptr); }, 0},
      {"ends in two unrelated boxes", R"(\B{\C(a)\T(58){\B{\C(b)}}})",
       [](ceqn_editor& e) {
         // One end is in the root and the other in a slot nested inside it, so they are neither in
         // one box nor in two lines of a multibox.
         select_range(e, e.root(), nullptr, child_at(child_at(e.root(), 1), 0), nullptr);
       },
       0},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    const auto editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    const std::string before = own_text(*editor);
    c.select(*editor);
    caction_blockdelete action(editor.get());
    EXPECT_FALSE(action.execute());
    // A refused command stays new, which is also why redo fails below.
    EXPECT_EQ(action.state, action_new);
    EXPECT_EQ(own_text(*editor), before);
    EXPECT_EQ(doubles.prompt.beeps, c.beeps);
    EXPECT_FALSE(action.redo());
  }
}

}  // namespace
