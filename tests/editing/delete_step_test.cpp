#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "editing/script_test_support.h"

namespace {

void after_first_char(ceqn_editor& e) { e.set_caret(e.root(), e.root()->child); }
void nowhere(ceqn_editor&) {}

// Every kind of Delete and Backspace step, and the block deletions a Delete runs on a selection,
// left done, undone, redone or undone again when the editor goes: each end gives its text, the
// tree checks out, and the sanitizer run finds no leak and no node freed twice or while in the
// tree (what is out of the tree moves between the tree and the command at every step).
TEST(DeleteStep, EveryRecordEndsDoneUndoneOrRedoneHoldingWhatIsOutOfTheTree) {
  const char* two_lines = R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})";
  const char* three_lines = R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})";
  const char* accent_template = R"(\B{\T(49){\B{\C(xy)}\A(2,8)}})";
  const char* fraction = R"(\B{\C(a)\T(6){\B{\C(x)}\B{\C(y)}\V(23)}})";
  // Each case's text is that of the step done.
  const std::vector<script_case> cases = {
      {"Delete run merged rightwards", R"(\B{\C(abcd)})", after_first_char, "key Delete\nkey Delete\n",
       R"(\B{\C(ad)})"},
      {"Backspace run merged leftwards", R"(\B{\C(abcd)})", at_end_of_root, "key BackSpace\nkey BackSpace\n",
       R"(\B{\C(ab)})"},
      {"Backspace joins two of three lines", three_lines,
       [](ceqn_editor& e) { e.set_caret(child_at(e.root(), 1), nullptr); }, "key BackSpace\n",
       R"(\M(0,0){\B{\C(abcd)}\B{\C(ef)}})"},
      {"Delete joins two lines into a new box", two_lines, [](ceqn_editor& e) { at_end_of_line(e, 0); },
       "key Delete\n", R"(\B{\C(abcd)})"},
      {"Backspace takes a character's accent", R"(\B{\A(2,3){\C(a)}})", at_end_of_root, "key BackSpace\n",
       R"(\B{\C(a)})"},
      {"Backspace dissolves an accent template", accent_template, at_end_of_root, "key BackSpace\n",
       R"(\B{\C(xy)})"},
      {"Backspace dissolves an empty accent template", R"(\B{\C(a)\T(49){\B{}\A(2,8)}})", at_end_of_root,
       "key BackSpace\n", R"(\B{\C(a)})"},
      {"Delete selects a template, the next removes it", fraction, after_first_char, "key Delete\nkey Delete\n",
       R"(\B{\C(a)})"},
      {"Delete removes a run selected in one box", R"(\B{\C(abcd)})", nowhere, "select 0.1 0.3\nkey Delete\n",
       R"(\B{\C(ad)})"},
      {"Delete across lines keeps two lines", three_lines, nowhere, "select 0.1 1.1\nkey Delete\n",
       R"(\M(0,0){\B{\C(ad)}\B{\C(ef)}})"},
      {"Delete across the only line break leaves one box", two_lines, nowhere, "select 0.1 1.1\nkey Delete\n",
       R"(\B{\C(ad)})"},
      {"Delete of everything replaces the lines by an empty box", three_lines, nowhere,
       "select-all\nkey Delete\n", R"(\B{})"},
  };
  struct step_end {
    const char* name;
    const char* script;
    bool undone;
  };
  const step_end ends[] = {
      {"done", "", false},
      {"undone", "undo\n", true},
      {"redone", "undo\nredo\n", false},
      {"undone again", "undo\nredo\nundo\n", true},
  };
  for (const script_case& c : cases) {
    for (const step_end& end : ends) {
      SCOPED_TRACE(std::string(c.name) + ", " + end.name);
      std::unique_ptr<ceqn_editor> editor = editor_with_content(c.content);
      ASSERT_NE(editor, nullptr);
      const std::string before = own_text(*editor);
      c.place(*editor);
      EXPECT_EQ(run_script(*editor, std::string(c.script) + end.script), end.undone ? before : c.expected);
    }
  }
}

}  // namespace
