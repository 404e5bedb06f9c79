/*
 * Drives an editor through short text scripts and compares the equation text it ends with. Most
 * tests hand a script to run_script, which applies it to the editor and returns the resulting
 * text. The caret, the selection and the undo history stay in the editor between calls, so a later
 * call can undo or redo what an earlier one did. The undo manager is also tested alone, with stub
 * actions, and one test draws the result onto a recording canvas to look at the glyphs.
 */
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/ceqn_action_mgr.h"
#include "editing/ceqn_draw.h"
#include "editing/edit_script.h"
#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "editing/insert_groups.h"
#include "editing/script_test_support.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_search.h"
#include "platform/platform_doubles.h"
#include "platform/recording_canvas.h"

namespace {

// Takes the text from a new editor instead of spelling it out, so the tests that expect an emptied
// equation follow whatever a new editor holds.
std::string empty_equation() {
  ceqn_editor editor;
  return own_text(editor);
}

// Several cases fix where one undo step ends. Typing xyz is one record, so a single undo removes
// all three letters. A Delete that joins lines is closed: the next Delete takes the "c" as a
// record of its own, and one undo gives back "abcd" and not the two lines. In the nudge case one
// pixel at 400 % is stored as 8, positive to the right and negative upwards, hence [8,-8].
TEST(EditScript, MergeAndDeleteCasesGiveTheExpectedText) {
  const char* two_lines = R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})";
  const char* three_lines = R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})";
  const std::vector<script_case> cases = {
      {"typed run undone as one step", R"(\B{\C(ab)})", at_end_of_root, "type xyz\nundo\n", R"(\B{\C(ab)})"},
      {"typed run redone whole", R"(\B{\C(ab)})", at_end_of_root, "type xy\nundo\nredo\n", R"(\B{\C(abxy)})"},
      {"Backspace run undone as one step", R"(\B{\C(abc)})", at_end_of_root,
       "key BackSpace\nkey BackSpace\nundo\n", R"(\B{\C(abc)})"},
      {"Backspace run", R"(\B{\C(abc)})", at_end_of_root, "key BackSpace\nkey BackSpace\n", R"(\B{\C(a)})"},
      {"Delete at the end of the last line does nothing", two_lines, [](ceqn_editor& e) { at_end_of_line(e, 1); },
       "key Delete\n", two_lines},
      {"Delete joins two lines into one box", two_lines, [](ceqn_editor& e) { at_end_of_line(e, 0); },
       "key Delete\n", R"(\B{\C(abcd)})"},
      {"joined lines come back on undo", two_lines, [](ceqn_editor& e) { at_end_of_line(e, 0); },
       "key Delete\nundo\n", two_lines},
      {"Delete joins and then removes one more as a new step", two_lines,
       [](ceqn_editor& e) { at_end_of_line(e, 0); }, "key Delete\nkey Delete\nundo\n", R"(\B{\C(abcd)})"},
      {"Backspace at a line start joins two of three lines", three_lines,
       [](ceqn_editor& e) { e.set_caret(child_at(e.root(), 1), nullptr); }, "key BackSpace\n",
       R"(\M(0,0){\B{\C(abcd)}\B{\C(ef)}})"},
      {"Backspace at the start of the first line does nothing", three_lines,
       [](ceqn_editor& e) { e.set_caret(child_at(e.root(), 0), nullptr); }, "key BackSpace\n", three_lines},
      {"Select All then Delete leaves one empty box", three_lines, [](ceqn_editor&) {}, "select-all\nkey Delete\n",
       empty_equation()},
      {"typing replaces the selection; undo brings it back", R"(\B{\C(ab)})", [](ceqn_editor&) {},
       "select-all\ntype x\nundo\n", R"(\B{\C(ab)})"},
      {"a selected element nudged one pixel at 400 %", R"(\B{\C(ab)})", [](ceqn_editor&) {},
       "select 0.0 0.1\nnudge right\nnudge up\n", R"(\B{\C[8,-8,,,,,,,,](a)\C(b)})"},
      {"Reset Nudge", R"(\B{\C(ab)})", [](ceqn_editor&) {}, "select 0.0 0.1\nnudge right\nnudge reset\n",
       R"(\B{\C(ab)})"},
      {"nudges across lines undone", three_lines, [](ceqn_editor&) {}, "select 0.1 2.1\nnudge down\nundo\n",
       three_lines},
      {"nudging without a selection does nothing", R"(\B{\C(ab)})", [](ceqn_editor&) {}, "nudge left\n",
       R"(\B{\C(ab)})"},
      // The window's keys: Ctrl+Shift+Z redoes, Ctrl+Y shows the controls and redoes nothing.
      {"Ctrl+Z undoes and Ctrl+Shift+Z redoes", R"(\B{\C(ab)})", at_end_of_root,
       "type xy\nkey ctrl+Z\nkey ctrl+shift+Z\n", R"(\B{\C(abxy)})"},
      {"Ctrl+Y is no redo", R"(\B{\C(ab)})", at_end_of_root, "type xy\nkey ctrl+Z\nkey ctrl+Y\n",
       R"(\B{\C(ab)})"},
  };
  expect_script_cases(cases);
}

TEST(EditScript, UnbuiltVerbsAreNotedAndBadLinesNamed) {
  ceqn_editor editor;
  std::string notes;
  run_script(editor, "# comment\n\ntype a\nkey ctrl+C\ntemplate 3 1\nkey ;\n", &notes);
  EXPECT_EQ(notes, "line 4: key ctrl+C: not available yet\nline 6: key ;: not available yet\n");
  // Each script is paired with the line its error must name. They cover an unknown verb, unknown
  // keys and modifiers, missing or surplus arguments, a byte that is not UTF-8, and selection ends
  // that are malformed or do not fit the equation.
  const std::vector<std::pair<std::string, std::size_t>> bad = {
      {"type a\nfly\n", 2}, {"key Esc\n", 1}, {"key meta+A\n", 1}, {"template 18 0\n", 1},
      {"symbol 1\n", 1},   {"undo now\n", 1}, {"type\n", 1},       {"type \xff\n", 1},
      {"nudge sideways\n", 1}, {"select 0.1\n", 1}, {"select 0.3 0.0\n", 1}, {"select 1.0 0.0\n", 1},
      {"select x.1 0.0\n", 1}};
  for (const auto& [script, line] : bad) {
    SCOPED_TRACE(script);
    std::istringstream in(script);
    std::ostringstream out;
    // Called directly because the checks need the result's ok flag, line and message, and
    // run_script gives back the text.
    const edit_script_result result = run_edit_script(editor, in, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, line);
    EXPECT_FALSE(result.message.empty());
  }
}

// Random typing, deleting, undo and redo: undoing everything gives the original back byte for
// byte, and redoing everything gives the edited equation.
TEST(EditScript, RandomScriptsUndoAndRedoExactly) {
  const std::vector<const char*> fixtures = {
      R"(\B{\C(ab)})", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})", R"(\M(0,0){\B{\C(x)}\B{}})"};
  const std::vector<std::string> steps = {"type a", "type +", "type 7", "key Delete", "key BackSpace",
                                          "undo",   "redo",   "select-all"};
  // The fixed seed makes every run try the same scripts. The standard defines the output of
  // mt19937, and the plain modulo below keeps the choice of steps the same with any library, which
  // a distribution would not promise. One generator serves all fixtures, so adding or reordering
  // them changes the scripts that follow.
  std::mt19937 random(17);
  for (const char* fixture : fixtures) {
    for (int round = 0; round < 20; ++round) {
      std::unique_ptr<ceqn_editor> editor = editor_with_content(fixture);
      ASSERT_NE(editor, nullptr);
      // The caret starts on the root, and a multi-line root holds lines and not characters, so it
      // is moved into the first line before anything is typed.
      if (editor->root()->kind == kind_multibox) editor->set_caret(editor->root()->child, nullptr);
      const std::string original = own_text(*editor);
      std::string script;
      // Twelve steps record at most twelve actions. The count has to stay within the undo
      // capacity, since a dropped oldest record would put the original text out of reach.
      for (int i = 0; i < 12; ++i) script += steps[random() % steps.size()] + "\n";
      SCOPED_TRACE(script);
      const std::string edited = run_script(*editor, script);
      // Must be read before the undo loop, which itself makes everything redoable. If the script
      // ended in an undo, redoing everything goes past the edited state: after "type a" and "undo"
      // the edited text is the original, yet a full redo brings the "a" back. The last comparison
      // is skipped then.
      const bool redo_pending = editor->actions.can_redo();
      while (editor->actions.can_undo()) ASSERT_TRUE(editor->undo());
      EXPECT_EQ(own_text(*editor), original);
      while (editor->actions.can_redo()) ASSERT_TRUE(editor->redo());
      if (!redo_pending) {
        EXPECT_EQ(own_text(*editor), edited);
      }
    }
  }
}

// An action whose undo and redo answer as told.
class scripted_action final : public ceqn_action {
 public:
  // Starts as done because the manager's record refuses an action in another state, as the
  // ActionManager test checks with action_new.
  explicit scripted_action(bool works) : ceqn_action(nullptr, 99, true), works_(works) { state = action_done; }
  bool execute() override { return false; }
  // A failing undo returns before it touches the state, so the action still counts as done, which
  // is what the manager must keep.
  bool undo() override {
    if (!works_) return false;
    state = action_undone;
    return true;
  }
  bool redo() override {
    state = action_done;
    return true;
  }

 private:
  bool works_;
};

// The counts follow from a capacity of 20: the 21st record pushes out the oldest, two undos leave
// 18 to undo and 2 to redo, and one redo makes that 19 and 1. Clearing the redo side leaves those
// 19 alone.
TEST(ActionManager, KeepsTwentyAndReportsFailedUndo) {
  ceqn_action_mgr actions(20);
  for (int i = 0; i < 21; ++i) EXPECT_TRUE(actions.record(std::make_unique<scripted_action>(true)));
  EXPECT_EQ(actions.undo_count(), 20u);
  ASSERT_TRUE(actions.undo());
  ASSERT_TRUE(actions.undo());
  EXPECT_EQ(actions.redo_count(), 2u);
  ASSERT_TRUE(actions.redo());
  EXPECT_EQ(actions.undo_count(), 19u);
  actions.clear_redo();
  EXPECT_FALSE(actions.redo());

  EXPECT_TRUE(actions.record(std::make_unique<scripted_action>(false)));
  // The manager owns the action, and this pointer only identifies it. A failed undo must leave
  // that same action on top and move nothing to the redo side.
  ceqn_action* const failing = actions.last_undo();
  EXPECT_FALSE(actions.undo());
  EXPECT_EQ(actions.last_undo(), failing);  // still there, still done
  EXPECT_EQ(actions.redo_count(), 0u);

  // Only a done action can be recorded, for undo would otherwise reverse something that has not
  // happened.
  auto not_done = std::make_unique<scripted_action>(true);
  not_done->state = action_new;
  EXPECT_FALSE(actions.record(std::move(not_done)));

  // Clearing drops the records but not the capacity, and the manager goes on recording afterwards.
  actions.clear();
  EXPECT_FALSE(actions.can_undo());
  EXPECT_EQ(actions.capacity(), 20u);
  EXPECT_TRUE(actions.record(std::make_unique<scripted_action>(true)));
  EXPECT_TRUE(actions.can_undo());
}

}  // namespace

namespace {

// Both verbs take a group and an item. In the first case "y" lands after the template in the same
// row, so the caret is left outside a template that comes ready filled. In the last one only the
// typed "a" shows in the text.
TEST(EditScript, TemplateAndSymbolVerbsRunTheInsertCommands) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"type x\ntemplate 2 6\ntype y\n", R"(\B{\C(x)\T(17){\B{\C(2)}}\C(y)})"},
      {"type x\nsymbol 4 32\nundo\nredo\n", R"(\B{\C(x)\A(4,0){\S(437)}})"},
      {"type x\ntemplate 15 35\nundo\n", R"(\B{\C(x)})"},
      {"symbol 0 25\ntemplate 10 20\ntype a\n", R"(\B{\C(a)})"},
  };
  for (const auto& [script, text] : cases) {
    SCOPED_TRACE(script);
    ceqn_editor editor;
    EXPECT_EQ(run_script(editor, script), text);
  }
}

// The integral items read Shift from the key state the script driver sets for the key it
// presses: Shift gives the stretchy sign, and a later key without Shift the fixed one again.
TEST(EditScript, ShiftOfTheKeyPressedReachesTheInsertItems) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"key ctrl+I\n", R"(\B{\T(32,0){\B{}\B{}\B{}\I(0,1)}})"},
      {"key ctrl+shift+I\n", R"(\B{\T(32,0){\B{}\B{}\B{}\V(1,1)}})"},
      {"key ctrl+shift+I\nkey Right\nkey Right\nkey Right\nkey ctrl+I\n",
       R"(\B{\T(32,0){\B{}\B{}\B{}\V(1,1)}\T(32,0){\B{}\B{}\B{}\I(0,1)}})"},
  };
  for (const auto& [script, text] : cases) {
    SCOPED_TRACE(script);
    ceqn_editor editor;
    EXPECT_EQ(run_script(editor, script), text);
  }
}

// The model keeps the codes of Ñ, ĭ, ǐ and Ǒ for dashes. Typed, each is its letter under the accent the
// Accent palette puts on it, with the caret after it in the same row; undo takes it away in one step.
TEST(EditScript, TypedDashCodeLettersAreTheLetterUnderItsAccent) {
  struct letter_case {
    const char* typed;
    const char* letter;
    int accent_item;  // of the Accent palette
  };
  // The expected text is not written out but made with the palette: "AÑo" must equal typing "AN",
  // applying item 19 of the accent group and typing "o". The "A" before and the "o" after show
  // that the accent takes just the one letter.
  const letter_case cases[] = {
      {"\u00D1", "N", 19},  // tilde
      {"\u012D", "i", 14},  // breve
      {"\u01D0", "i", 12},  // caron
      {"\u01D1", "O", 12},
  };
  for (const letter_case& c : cases) {
    SCOPED_TRACE(c.letter);
    ceqn_editor typed;
    const std::string text = run_script(typed, std::string("type A") + c.typed + "o\n");
    ceqn_editor palette;
    EXPECT_EQ(text, run_script(palette, std::string("type A") + c.letter + "\ntemplate " +
                                            std::to_string(template_group_accent) + " " +
                                            std::to_string(c.accent_item) + "\ntype o\n"));
    // The caret must be back in the root's own row. Left in the box under the accent, it would
    // send further typing there.
    EXPECT_EQ(typed.caret_box, typed.root());
    ceqn_editor undone;
    // The script runs on an editor that keeps its history, so one undo in the next call must reach
    // the empty equation. If the letter and its accent were two records, the bare letter would
    // remain.
    const std::string once = run_script(undone, std::string("type ") + c.typed + "\n");
    EXPECT_EQ(run_script(undone, "undo\n"), empty_equation());
    EXPECT_EQ(run_script(undone, "redo\n"), once);
  }
}

// Ð has no accent form: typed, it is its wide text, as every reader holds it, in one undo step.
TEST(EditScript, TypedEthIsItsWideText) {
  ceqn_editor typed;
  const std::string text = run_script(typed, "type A\u00D0o\n");
  EXPECT_NE(text.find("\\W(\xA8\xA2)"), std::string::npos) << text;
  EXPECT_EQ(text.find("\\u(208)"), std::string::npos) << text;
  ceqn_editor undone;
  const std::string once = run_script(undone, "type \u00D0\n");
  EXPECT_EQ(run_script(undone, "undo\n"), empty_equation());
  EXPECT_EQ(run_script(undone, "redo\n"), once);
}

// What a typed Ñ or Ð draws: its letter, no dash.
TEST(EditScript, TypedDashCodeLetterDrawsNoDash) {
  installed_doubles doubles;
  // The letters expected are N, code 78, for the Ñ, whose tilde is drawn apart from it, and code
  // 208 for the Ð itself. The space after each number ends the match, so that 78 is not found in
  // 780.
  const std::pair<const char*, const char*> cases[] = {{"\u00D1", "code=78 "}, {"\u00D0", "code=208 "}};
  for (const auto& [typed, letter] : cases) {
    SCOPED_TRACE(letter);
    ceqn_editor editor;
    run_script(editor, std::string("type ") + typed + "\n");
    platform::recording_canvas canvas;
    ceqn_draw painter(&editor);
    painter.draw_node(canvas, editor.root());
    std::string glyphs;
    for (const std::string& record : canvas.records()) {
      // The canvas records every drawing call as text. Only the glyph records matter here, as a
      // line or shape says nothing about which character was drawn.
      if (record.starts_with("glyph")) glyphs += record + "\n";
    }
    EXPECT_NE(glyphs.find(letter), std::string::npos) << glyphs;
    // Besides the codes of dashes proper, such as 45 and 8211, the list holds 209, the code of Ñ
    // itself, which the model keeps for a dash. A glyph with that code would mean that the letter
    // was not taken apart.
    for (const char* dash : {"code=45 ", "code=150 ", "code=151 ", "code=209 ", "code=8211 "}) {
      EXPECT_EQ(glyphs.find(dash), std::string::npos) << dash << " in\n" << glyphs;
    }
  }
}

}  // namespace
