/*
 * Feeds small equations, each paired with a script of key presses, typed text, undo and redo,
 * through the editor and compares the text that comes out. Each case gets an editor of its own:
 * its content is loaded, a placing function sets the caret, the script runs, and the result is
 * checked. The position helpers walk child and next pointers straight from the root, so they fit
 * only contents of the matching shape. Where a step ends is tested indirectly, by how much of the
 * script one undo takes back.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/caction_return.h"
#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "editing/script_test_support.h"

namespace {

// The caret stands after the node it is given, so with abc it lies between a and b, and Return
// splits the row into a and bc.
void after_first_char(ceqn_editor& e) { e.set_caret(e.root(), e.root()->child); }
// The caret in the first slot of the root's first template, after its last element.
void at_end_of_first_slot(ceqn_editor& e) {
  // The root's first child has to be a template, as its child is taken for the slot without a
  // check. In the fraction this is the box holding x, so Return and z give that slot the lines x
  // and z.
  ceq* const slot = e.root()->child->child;
  e.set_caret(slot, ceq_last_sibling(slot->child));
}
// A null node puts the caret in front of everything in the box, so Delete here takes x and leaves
// an empty slot.
void at_start_of_first_slot(ceqn_editor& e) { e.set_caret(e.root()->child->child, nullptr); }
// One step along next leads from the first slot to the second, the box with y. Nothing precedes
// the caret inside that slot, and Backspace must neither reach x nor dissolve the fraction.
void at_start_of_second_slot(ceqn_editor& e) { e.set_caret(e.root()->child->child->next, nullptr); }

// Runs of typing, Return, Delete and Backspace merge into one undo step; each script ends in the
// own text given.
TEST(UndoMerge, ScriptsGiveTheExpectedText) {
  // Serves both as content and as expected text, so a case that changes nothing or undoes
  // everything must give back exactly this string.
  const char* fraction = R"(\B{\T(6){\B{\C(x)}\B{\C(y)}\V(23)}})";
  // Counting undos shows the step limits: after ab, Return and c, two undos are needed to get back
  // to ab, while two Returns in a row go with one. In the last case the first Backspace joins the
  // lines to abcd and the second removes b; one undo gives abcd and not two lines, so the join is
  // a step of its own. An empty placing function keeps the caret where loading left it, which for
  // a plain row is the start: three Deletes on abcd leave d.
  const std::vector<script_case> cases = {
      {"Return in the middle of a row", R"(\B{\C(abc)})", after_first_char, "key Return\n",
       R"(\M(0,0){\B{\C(a)}\B{\C(bc)}})"},
      {"three Returns leave two empty lines", R"(\B{\C(abc)})", after_first_char,
       "key Return\nkey Return\nkey Return\n", R"(\M(0,0){\B{\C(a)}\B{}\B{}\B{\C(bc)}})"},
      {"a run of Returns is undone as one step", R"(\B{\C(abc)})", after_first_char,
       "key Return\nkey Return\nkey Return\nundo\n", R"(\B{\C(abc)})"},
      {"a run of Returns is redone whole", R"(\B{\C(abc)})", after_first_char,
       "key Return\nkey Return\nundo\nredo\n", R"(\M(0,0){\B{\C(a)}\B{}\B{\C(bc)}})"},
      {"typing, Return and typing are three steps", R"(\B{})", at_end_of_root,
       "type ab\nkey Return\ntype c\nundo\nundo\n", R"(\B{\C(ab)})"},
      {"a typed run and a Return run each undo in one step", R"(\B{})", at_end_of_root,
       "type ab\nkey Return\nkey Return\nundo\n", R"(\B{\C(ab)})"},
      {"Return at the end of the root", R"(\B{\C(ab)})", at_end_of_root, "key Return\ntype c\n",
       R"(\M(0,0){\B{\C(ab)}\B{\C(c)}})"},
      {"Return adds a line to a multi-line box", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})",
       [](ceqn_editor& e) { at_end_of_line(e, 0); }, "key Return\n", R"(\M(0,0){\B{\C(ab)}\B{}\B{\C(cd)}})"},
      {"undo keeps a one-line multi-line box of the file", R"(\M(0,0){\B{\C(ab)}})",
       [](ceqn_editor& e) { at_end_of_line(e, 0); }, "key Return\nundo\n", R"(\M(0,0){\B{\C(ab)}})"},
      {"Return with the caret on the multi-line root goes into its first line",
       R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})", [](ceqn_editor&) {}, "key Return\n",
       R"(\M(0,0){\B{}\B{\C(ab)}\B{\C(cd)}})"},
      {"typing with the caret on the multi-line root goes into its first line",
       R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})", [](ceqn_editor&) {}, "type x\n", R"(\M(0,0){\B{\C(xab)}\B{\C(cd)}})"},
      {"Return over a selection replaces it", R"(\B{\C(ab)})", [](ceqn_editor&) {}, "select-all\nkey Return\n",
       R"(\M(0,0){\B{}\B{}})"},
      {"Return over a selection undone brings the selection back", R"(\B{\C(ab)})", [](ceqn_editor&) {},
       "select-all\nkey Return\nundo\n", R"(\B{\C(ab)})"},
      {"Return in a slot makes it multi-line", fraction, at_end_of_first_slot, "key Return\ntype z\n",
       R"(\B{\T(6){\M(0,0){\B{\C(x)}\B{\C(z)}}\B{\C(y)}\V(23)}})"},
      {"Return in a slot undone", fraction, at_end_of_first_slot, "key Return\ntype z\nundo\nundo\n", fraction},
      {"Delete at the end of a slot does nothing", fraction, at_end_of_first_slot, "key Delete\n", fraction},
      {"Backspace at the start of a slot does nothing", fraction, at_start_of_second_slot, "key BackSpace\n",
       fraction},
      {"Delete in a slot removes its element", fraction, at_start_of_first_slot, "key Delete\n",
       R"(\B{\T(6){\B{}\B{\C(y)}\V(23)}})"},
      {"Delete in front of a template selects it, the next removes it", fraction, [](ceqn_editor&) {},
       "key Delete\nkey Delete\n", R"(\B{})"},
      {"a template deleted comes back on undo", fraction, [](ceqn_editor&) {}, "key Delete\nkey Delete\nundo\n",
       fraction},
      {"Backspace joins the lines of a multi-line slot", R"(\B{\T(6){\M(0,0){\B{\C(x)}\B{\C(z)}}\B{\C(y)}\V(23)}})",
       [](ceqn_editor& e) { e.set_caret(e.root()->child->child->child->next, nullptr); }, "key BackSpace\n",
       R"(\B{\T(6){\B{\C(xz)}\B{\C(y)}\V(23)}})"},
      {"Backspace after an accent template dissolves it", R"(\B{\T(49){\B{\C(xy)}\A(2,8)}})", at_end_of_root,
       "key BackSpace\n", R"(\B{\C(xy)})"},
      {"a dissolved accent template comes back on undo", R"(\B{\T(49){\B{\C(xy)}\A(2,8)}})", at_end_of_root,
       "key BackSpace\nundo\n", R"(\B{\T(49){\B{\C(xy)}\A(2,8)}})"},
      {"a redone typed run spells its function name again", R"(\B{\C(ab)})", [](ceqn_editor&) {},
       "type x ln\nundo\nredo\n", R"(\B{\C(x)\SP(5)\C(ln)\C(ab)})"},
      {"a redone typed run keeps the function name its typing split off", R"(\B{\C(ab)})",
       [](ceqn_editor&) {}, "type varliminf\nundo\nredo\n", R"(\B{\C(var)\C(liminf)\C(ab)})"},
      {"redo styles the letters before a typed run as the typing did", R"(\B{\C(var)})", at_end_of_root,
       "type liminf\nundo\nredo\nundo\nredo\n", R"(\B{\C(var)\C(liminf)})"},
      {"a Delete run is one step", R"(\B{\C(abcd)})", [](ceqn_editor&) {}, "key Delete\nkey Delete\nkey Delete\n",
       R"(\B{\C(d)})"},
      {"a Delete run undone whole", R"(\B{\C(abcd)})", [](ceqn_editor&) {},
       "key Delete\nkey Delete\nkey Delete\nundo\n", R"(\B{\C(abcd)})"},
      {"Backspace across a line break, then one more, are two steps", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})",
       [](ceqn_editor& e) { e.set_caret(child_at(e.root(), 1), nullptr); }, "key BackSpace\nkey BackSpace\nundo\n",
       R"(\B{\C(abcd)})"},
  };
  // A wrong text is reported under the case's name and the loop goes on, but content that fails to
  // load ends the helper, and the cases after it don't run.
  expect_script_cases(cases);
}

}  // namespace
