/*
 * Runs the editor's insert items by group and item number and checks the own text, caret,
 * selection and undo steps they leave. A test builds an editor from own text, places a caret or
 * selection, inserts an item and often goes through undo and redo as well. Items that open a
 * dialog take their answer from a scripted_insert_ui, which has to be filled in before the item
 * runs. The doubles and the scripted UI are declared before the editor, so they outlive it.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "editing/scripted_insert_ui.h"
#include "model/tree/cinfo.h"
#include "platform/platform_doubles.h"

namespace {

// An editor on the content with the caret after the root's last child.
std::unique_ptr<ceqn_editor> editor_after(const char* content) {
  auto editor = editor_with_content(content);
  if (editor != nullptr) {
    ceq* last = editor->root()->child;
    while (last != nullptr && last->next != nullptr) last = last->next;
    // For an empty root such as \B{} last is still null, which puts the caret at the front of the
    // box.
    editor->set_caret(editor->root(), last);
  }
  return editor;
}

// Undo, redo and undo again must give the two texts in turn.
void expect_undo_redo(ceqn_editor& editor, const std::string& before, const std::string& after) {
  // A fatal failure in here ends only this helper, not the test that called it.
  ASSERT_TRUE(editor.undo());
  EXPECT_EQ(own_text(editor), before);
  ASSERT_TRUE(editor.redo());
  EXPECT_EQ(own_text(editor), after);
  // The editor is left with the command undone, so a caller that needs the inserted state has to
  // redo once more.
  ASSERT_TRUE(editor.undo());
  EXPECT_EQ(own_text(editor), before);
}

TEST(InsertItemRules, StruckSymbolIsOneStepThatUndoesWhole) {
  installed_doubles doubles;
  const auto editor = editor_after(R"(\B{\C(A)})");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->insert_symbol(4, 32));
  // The symbol and the "not" accent around it must share one step; with two, the first undo would
  // leave a bare \S(437) behind.
  EXPECT_EQ(editor->actions.undo_count(), 1u);
  EXPECT_EQ(own_text(*editor), R"(\B{\C(A)\A(4,0){\S(437)}})");
  expect_undo_redo(*editor, R"(\B{\C(A)})", R"(\B{\C(A)\A(4,0){\S(437)}})");
  // Nothing is left to undo after the helper, and this refusal makes no beep.
  EXPECT_FALSE(editor->undo());
  EXPECT_EQ(doubles.prompt.beeps, 0);
}

TEST(InsertItemRules, SpaceDashSpaceIsTakenOutWholeByOneUndo) {
  struct place_case {
    const char* name;
    // A plain function pointer lets the table mix the shared placing helpers with lambdas, as long
    // as these capture nothing.
    void (*place)(ceqn_editor&);
    const char* before;
    const char* after;
  };
  const place_case cases[] = {
      {"after x", [](ceqn_editor& e) { e.set_caret(e.root(), child_at(e.root(), 0)); }, R"(\B{\C(xy)})",
       R"(\B{\C(x)\SP(0)\C(-)\SP(0)\C(y)})"},
      {"over a selection", select_ab, R"(\B{\C(abc)})", R"(\B{\SP(0)\C(-)\SP(0)\C(c)})"},
      {"at the start", at_start, R"(\B{\C(y)})", R"(\B{\SP(0)\C(-)\SP(0)\C(y)})"},
  };
  for (const place_case& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    const auto editor = editor_with_content(c.before);
    ASSERT_NE(editor, nullptr);
    c.place(*editor);
    // One item puts in three nodes: a space, a dash and a space. With the caret after x, the run
    // xy is split around them; over the selection, ab is replaced, so the single undo has to bring
    // the selected characters back as well.
    ASSERT_TRUE(editor->insert_template(15, 35));
    EXPECT_EQ(own_text(*editor), c.after);
    expect_undo_redo(*editor, c.before, c.after);
  }
}

TEST(InsertItemRules, AccentRemovalTakesAllAccentsAndUndoPutsThemBackInOrder) {
  // Three accents are nested around x, with \A(0,16) outermost. One removal strips all of them,
  // and undo must rebuild the same nesting, not just the same set.
  const char* accented = R"(\B{\A(0,16){\A(1,5){\A(2,2){\C(x)}}}})";
  // The editor is dropped once with the accents back in the tree and once with them taken out,
  // because a different owner has to free them in each state.
  for (const bool undone_at_end : {false, true}) {
    SCOPED_TRACE(undone_at_end ? "dropped while undone" : "dropped while done");
    installed_doubles doubles;
    auto editor = editor_after(accented);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->insert_template(3, 0));
    EXPECT_EQ(own_text(*editor), R"(\B{\C(x)})");
    expect_undo_redo(*editor, accented, R"(\B{\C(x)})");
    // The helper ended with an undo, so this redo takes the accents out again before the editor
    // goes.
    if (!undone_at_end) {
      ASSERT_TRUE(editor->redo());
    }
    // The removed accents are freed exactly once with the command (the sanitizer watches).
    editor.reset();
  }
}

TEST(InsertItemRules, AccentRemovalRefusesQuietlyOnABareCharacterAndBeepsElsewhere) {
  installed_doubles doubles;
  const auto bare = editor_after(R"(\B{\C(x)})");
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->insert_template(3, 0));
  EXPECT_EQ(doubles.prompt.beeps, 0);
  // Both editors report to the same doubles, so the beep count runs on: 0 after the bare
  // character, 1 after the fraction.
  const auto fraction = editor_after(R"(\B{\T(6){\B{}\B{\C(a)}\V(23)}})");
  ASSERT_NE(fraction, nullptr);
  EXPECT_FALSE(fraction->insert_template(3, 0));
  EXPECT_EQ(doubles.prompt.beeps, 1);
  EXPECT_FALSE(fraction->actions.can_undo());
}

TEST(InsertItemRules, AccentRemovalAfterAnAccentTemplateIsOneBackspaceStep) {
  installed_doubles doubles;
  const auto editor = editor_after(R"(\B{\C(a)})");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->insert_template(1, 0));
  // The new fraction is child 1, behind the letter a. The caret is set after it so that the next
  // item wraps the fraction and does not land in one of its slots.
  editor->set_caret(editor->root(), child_at(editor->root(), 1));
  ASSERT_TRUE(editor->insert_template(3, 3));  // a bar over the fraction: template 49
  const std::string wrapped = own_text(*editor);
  EXPECT_NE(wrapped.find(R"(\T(49))"), std::string::npos) << wrapped;
  const std::uint32_t steps = editor->actions.undo_count();
  // The result is false although the text changes and a step is recorded, so false from
  // insert_template does not by itself mean that nothing happened.
  EXPECT_FALSE(editor->insert_template(3, 0));
  EXPECT_EQ(editor->actions.undo_count(), steps + 1);
  // The search runs in the old text for the new one, so it fails unless the new text is neither
  // equal to the old nor a piece of it.
  EXPECT_EQ(wrapped.find(own_text(*editor)), std::string::npos);
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(own_text(*editor), wrapped);
}

TEST(InsertItemRules, AccentAfterATemplateWrapsACopyOfIt) {
  installed_doubles doubles;
  const char* fraction = R"(\B{\T(6){\B{}\B{\C(a)}\V(23)}})";
  const auto editor = editor_after(fraction);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->insert_template(3, 6));
  const std::string after = own_text(*editor);
  // Only the beginning is compared: template 50 has to open with a slot that holds the complete
  // fraction. Whatever follows that slot is left open.
  EXPECT_EQ(after.rfind(R"(\B{\T(50){\B{\T(6){\B{}\B{\C(a)}\V(23)}})", 0), 0u) << after;
  expect_undo_redo(*editor, fraction, after);
}

TEST(InsertItemRules, SuperscriptPresetLeavesTheCaretAfterTheTemplate) {
  installed_doubles doubles;
  const auto editor = editor_after(R"(\B{\C(x)})");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->insert_template(2, 8));
  EXPECT_EQ(editor->caret_box, editor->root());
  // The caret is in the root behind template 17, not in its slot, so the y typed next follows the
  // script and does not join the exponent.
  EXPECT_EQ(editor->caret_node, child_at(editor->root(), 1));
  editor->type_char('y', false);
  EXPECT_EQ(own_text(*editor), R"(\B{\C(x)\T(17){\B{\S(291)\C(1)}}\C(y)})");
}

TEST(InsertItemRules, SuperscriptPresetKeepsAMovedSelectionAndSelectsThroughThePreset) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\B{\C(ab)})");
  ASSERT_NE(editor, nullptr);
  select_ab(*editor);
  // The selected a and b move into the new slot and the preset 2 is added behind them, which makes
  // the 2 the slot's child 2.
  ASSERT_TRUE(editor->insert_template(2, 6));
  EXPECT_EQ(own_text(*editor), R"(\B{\T(17){\B{\C(ab)\C(2)}}})");
  ASSERT_EQ(editor->has_selection, 1);
  const ceq* const script = child_at(child_at(editor->root(), 0), 0);
  EXPECT_EQ(editor->sel_end_box, script);
  // The selection ends at the preset, not at b, so it takes in the character that the item itself
  // added.
  EXPECT_EQ(editor->sel_end_node, child_at(script, 2));
  expect_undo_redo(*editor, R"(\B{\C(ab)})", R"(\B{\T(17){\B{\C(ab)\C(2)}}})");
}

TEST(InsertItemRules, RootPresetLeavesTheCaretInTheRadicand) {
  installed_doubles doubles;
  const auto editor = editor_after(R"(\B{})");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->insert_template(5, 3));
  const ceq* const root_template = child_at(editor->root(), 0);
  EXPECT_EQ(editor->caret_box, child_at(root_template, 0));
  // A null node in the empty first slot is its front. The preset 4 went into the second slot, so
  // typing y fills the radicand and leaves the 4 alone.
  EXPECT_EQ(editor->caret_node, nullptr);
  editor->type_char('y', false);
  EXPECT_EQ(own_text(*editor), R"(\B{\T(12,0){\B{\C(y)}\B{\C(4)}\V(0)}})");
}

TEST(InsertItemRules, FenceDialogInsertsWhatWasChosen) {
  struct fence_case {
    const char* name;
    insert_ui::fence_choice choice;
    const char* text;
    std::int32_t height;
  };
  // A choice gives the left fence, the right fence and the height, and -1 leaves a side out: {-1,
  // 6} writes template variant 2 with \V(6) alone, {5, -1} variant 1 with \V(5), and a pair
  // variant 0 with both signs. Height 2 appears as a third number in the text, while height 0 is
  // not written.
  const fence_case cases[] = {
      {"right only, two steps higher", {-1, 6, 2, false}, R"(\B{\C(x)\T(2,2,2){\B{}\V(6)}})", 2},
      {"left only", {5, -1, 0, false}, R"(\B{\C(x)\T(1,2){\B{}\V(5)}})", 0},
      {"a pair", {9, 10, 0, false}, R"(\B{\C(x)\T(0,2){\B{}\V(9)\V(10)}})", 0},
  };
  for (const fence_case& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    scripted_insert_ui ui;
    ui.fence = c.choice;
    const auto editor = editor_after(R"(\B{\C(x)})");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->insert_template(0, 23));
    EXPECT_EQ(own_text(*editor), c.text);
    const auto* const align = ceq_info_as<cinfo_align>(child_at(editor->root(), 1));
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->third, c.height);
  }
}

TEST(InsertItemRules, DialogsClosedWithCancelInsertNothing) {
  installed_doubles doubles;
  // No answer is set in this UI, and a dialog without an answer counts as cancelled.
  scripted_insert_ui ui;
  const auto editor = editor_after(R"(\B{\C(x)})");
  ASSERT_NE(editor, nullptr);
  for (const int item : {9, 10, 11}) EXPECT_FALSE(editor->insert_template(13, item));
  EXPECT_FALSE(editor->insert_template(0, 23));
  EXPECT_FALSE(editor->insert_template(14, 9));
  EXPECT_FALSE(editor->insert_template(10, 27));
  EXPECT_FALSE(editor->insert_template(15, 41));
  // The recorded openings show that the items got as far as their dialogs, so the refusals come
  // from the cancel. The first two matrix items start from 4 by 1 and 1 by 4.
  ASSERT_EQ(ui.matrix_opened_with.size(), 3u);
  EXPECT_EQ(ui.matrix_opened_with[0].first, 4);
  EXPECT_EQ(ui.matrix_opened_with[0].second, 1);
  EXPECT_EQ(ui.matrix_opened_with[1].first, 1);
  EXPECT_EQ(ui.matrix_opened_with[1].second, 4);
  EXPECT_EQ(ui.fence_dialogs, 1);
  EXPECT_EQ(ui.horizontal_fence_dialogs, 1);
  ASSERT_EQ(ui.style_sheet_pages.size(), 1u);
  EXPECT_EQ(ui.style_sheet_pages[0], 3);
  EXPECT_EQ(own_text(*editor), R"(\B{\C(x)})");
  EXPECT_FALSE(editor->actions.can_undo());
}

TEST(InsertItemRules, MatrixDialogBuildsTheChosenMatrix) {
  installed_doubles doubles;
  scripted_insert_ui ui;
  matrix_settings settings;
  settings.columns = 3;
  settings.rows = 2;
  ui.matrix = settings;
  const auto editor = editor_after(R"(\B{})");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->insert_template(13, 11));
  // The matrix keeps columns as its children and rows as the children of a column. Three columns
  // and two rows therefore mean a child 2 but no child 3 in the matrix, and a child 1 but no child
  // 2 in its first column.
  const ceq* const matrix = child_at(editor->root(), 0);
  ASSERT_NE(child_at(matrix, 2), nullptr);
  EXPECT_EQ(child_at(matrix, 3), nullptr);
  EXPECT_NE(child_at(child_at(matrix, 0), 1), nullptr);
  EXPECT_EQ(child_at(child_at(matrix, 0), 2), nullptr);
}

TEST(InsertItemRules, FrameDialogOpensWithTheFrameAroundTheCaret) {
  const char* framed = R"(\B{\T(57){\B{\C(a)}\V(38,3)}})";
  struct frame_case {
    const char* name;
    void (*place)(ceqn_editor&);
    std::int32_t style;
    bool existing;
  };
  // A caret inside the frame or right after it opens the dialog with that frame's style 3, marked
  // as existing. A selection inside the same frame does not count as standing at it, so the dialog
  // opens with style 10 for a new one.
  const frame_case cases[] = {
      {"inside the frame", [](ceqn_editor& e) {
         ceq* const slot = child_at(child_at(e.root(), 0), 0);
         e.set_caret(slot, slot->child);
       }, 3, true},
      {"after the frame", [](ceqn_editor& e) { e.set_caret(e.root(), child_at(e.root(), 0)); }, 3, true},
      {"with a selection", [](ceqn_editor& e) {
         ceq* const slot = child_at(child_at(e.root(), 0), 0);
         select_range(e, slot, nullptr, slot, slot->child);
       }, 10, false},
  };
  for (const frame_case& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    scripted_insert_ui ui;
    ui.frame = insert_ui::frame_choice{5, false};
    const auto editor = editor_with_content(framed);
    ASSERT_NE(editor, nullptr);
    c.place(*editor);
    ASSERT_TRUE(editor->insert_template(14, 9));
    ASSERT_EQ(ui.frame_opened_with.size(), 1u);
    EXPECT_EQ(ui.frame_opened_with[0].first, c.style);
    EXPECT_EQ(ui.frame_opened_with[0].second, c.existing ? 1 : 0);
    // Only the sign with the chosen style 5 is looked for, as the text around it depends on where
    // the caret or selection was.
    EXPECT_NE(own_text(*editor).find(R"(\V(38,5))"), std::string::npos);
  }
}

TEST(InsertItemRules, IntegralSignIsStretchyWhileShiftIsHeld) {
  struct sign_case {
    int item;
    bool shift;
    const char* sign;
  };
  // The raw strings of the Shift cases stop before the sign's closing parenthesis: the first one
  // searches for \V(1 and lets more numbers follow the code.
  const sign_case cases[] = {
      {0, false, R"(\I(0,1))"}, {0, true, R"(\V(1)"}, {30, true, R"(\V(43)"}, {35, true, R"(\V(44)"},
  };
  for (const sign_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << (c.shift ? " with Shift" : ""));
    installed_doubles doubles;
    scripted_insert_ui ui;
    ui.shift = c.shift;
    const auto editor = editor_after(R"(\B{})");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->insert_template(6, c.item));
    const std::string text = own_text(*editor);
    EXPECT_NE(text.find(c.sign), std::string::npos) << text;
  }
}

TEST(InsertItemRules, AlignmentMarkRefusesNextToAnother) {
  installed_doubles doubles;
  const auto editor = editor_after(R"(\B{\C(x)&})");
  ASSERT_NE(editor, nullptr);
  // The caret stands right behind the existing mark, and a second one there is turned down without
  // a beep or a change to the text.
  EXPECT_FALSE(editor->insert_template(17, 0));
  EXPECT_EQ(own_text(*editor), R"(\B{\C(x)&})");
  EXPECT_EQ(doubles.prompt.beeps, 0);
}

TEST(InsertItemRules, SelectionOfATemplatePartRefusesWithoutAStep) {
  installed_doubles doubles;
  const char* fraction = R"(\B{\T(6){\B{\C(a)}\B{\C(b)}\V(23)}})";
  const auto editor = editor_with_content(fraction);
  ASSERT_NE(editor, nullptr);
  ceq* const fraction_node = child_at(editor->root(), 0);
  // The box of this selection is the fraction itself, not one of its slots, so what is selected is
  // a whole slot. Replacing that would take a part out of the template, and both ways of inserting
  // refuse it.
  select_range(*editor, fraction_node, nullptr, fraction_node, child_at(fraction_node, 0));
  EXPECT_FALSE(editor->insert_symbol(0, 0));
  EXPECT_FALSE(editor->insert_template(1, 0));
  EXPECT_FALSE(editor->actions.can_undo());
  EXPECT_EQ(own_text(*editor), fraction);
}

}  // namespace

// The last member of the choice is true here, which changes the fence or frame around the caret in
// place of inserting one: \V(9)\V(10) become \V(5)\V(6) while template and slot stay as they are.
TEST(InsertItemRules, DialogChangesTheFenceOrFrameAtTheCaretAsItsOwnStep) {
  struct change_case {
    const char* name;
    const char* content;
    int group;
    int item;
    void (*choose)(scripted_insert_ui&);
    const char* changed;
  };
  const change_case cases[] = {
      {"fence pair", R"(\B{\T(0,2){\B{\C(a)}\V(9)\V(10)}})", 0, 23,
       [](scripted_insert_ui& ui) { ui.fence = insert_ui::fence_choice{5, 6, 0, true}; },
       R"(\B{\T(0,2){\B{\C(a)}\V(5)\V(6)}})"},
      {"frame style", R"(\B{\T(57){\B{\C(a)}\V(38,3)}})", 14, 9,
       [](scripted_insert_ui& ui) { ui.frame = insert_ui::frame_choice{5, true}; }, R"(\B{\T(57){\B{\C(a)}\V(38,5)}})"},
  };
  for (const change_case& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    scripted_insert_ui ui;
    c.choose(ui);
    const auto editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    ceq* const slot = child_at(child_at(editor->root(), 0), 0);
    editor->set_caret(slot, slot->child);
    editor->insert_template(c.group, c.item);
    EXPECT_EQ(own_text(*editor), c.changed);
    // A single undo must give the whole content back, so both signs of a fence pair have to change
    // within one step.
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(own_text(*editor), c.content);
    ASSERT_TRUE(editor->redo());
    EXPECT_EQ(own_text(*editor), c.changed);
  }
}
