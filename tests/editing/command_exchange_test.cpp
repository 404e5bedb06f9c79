// Every recorded command of the format, alignment, template and matrix families: the own text
// after the command, after undo (the original bytes) and after redo.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/caction_restyle.h"
#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "platform/platform_doubles.h"

namespace {

// One row of the table: the content is loaded, place sets the caret or the selection, and command
// then runs on it.
struct exchange_case {
  const char* name;
  const char* content;
  std::function<void(ceqn_editor&)> place;
  // Returns whether the command was carried out; the test stops at a false because there would be
  // no step to undo.
  std::function<bool(ceqn_editor&)> command;
  const char* after;  // own text after the command
};

// A null node puts the caret at the start of the box, before its first child.
void caret_at(ceqn_editor& e, ceq* box, ceq* node) {
  // Drops an old selection first, since a command could otherwise act on that instead of the
  // caret.
  e.clear_selection();
  e.caret_box = box;
  e.caret_node = node;
}

// The selection of a whole row box's children.
void select_row(ceqn_editor& e, ceq* box) { select_range(e, box, nullptr, box, ceq_last_sibling(box->child)); }

// Contents and results are written in the equation's own text format, so a row shows directly
// which attribute or number a command changes.
const std::vector<exchange_case>& cases() {
  // In the fence rows -1 means no delimiter on that side. The pair (-1, 10) turns template 0 with
  // \V(3)\V(4) into template 2 with \V(10) alone, and (3, 4) turns template 1 into 0 with both.
  // With (-1, -1) the fence goes and its content joins the neighbours: x, ab and y become one run,
  // \C(xaby). An empty fence alone in its row leaves an empty row.
  static const std::vector<exchange_case> table = {
      // Restyling the selection.
      {"size subscript", R"(\B{\C(ab)})", [](ceqn_editor& e) { select_row(e, e.root()); },
       [](ceqn_editor& e) { return e.set_size(1); }, R"(\B{\C[,,1,,,,,,,](ab)})"},
      {"calligraphic takes capitals only", R"(\B{\C(aB)})", [](ceqn_editor& e) { select_row(e, e.root()); },
       [](ceqn_editor& e) { return e.set_style(34); }, R"(\B{\C(a)\C[,,,34,,,,,,](B)})"},
      {"blackboard bold takes letters only", R"(\B{\C(a1)})", [](ceqn_editor& e) { select_row(e, e.root()); },
       [](ceqn_editor& e) { return e.set_style(33); }, R"(\B{\C[,,,33,,,,,,](a)\C(1)})"},
      {"bold", R"(\B{\C(ab)})", [](ceqn_editor& e) { select_row(e, e.root()); },
       [](ceqn_editor& e) { return e.set_face(1, true); }, R"(\B{\C[,,,,,,,6,,](ab)})"},
      {"plain sets the explicit face", R"(\B{\C(ab)})", [](ceqn_editor& e) { select_row(e, e.root()); },
       [](ceqn_editor& e) { return e.set_face(0, true); }, R"(\B{\C[,,,,,,,1,,](ab)})"},
      {"point size relative", R"(\B{\C(ab)})", [](ceqn_editor& e) { select_row(e, e.root()); },
       [](ceqn_editor& e) {
         // A relative change adds to the size the characters have: 2 more points give 14, written
         // as 014 in the result, so they started from 12.
         font_change change;
         change.point_size = 2.0f;
         // Marks the size as part of the change; the other fields keep their defaults, and the
         // result shows no other attribute set.
         change.use_size = true;
         change.size_relative = true;
         return e.set_font(change);
       },
       R"(\B{\C[,,,,,,014,,,](ab)})"},
      // The default colour is given explicitly, and written so that it reads back given.
      {"unknown colour gives the default colour", R"(\B{\C[,,,,,,,,130,](ab)})",
       [](ceqn_editor& e) { select_row(e, e.root()); }, [](ceqn_editor& e) { return e.set_color(999); },
       R"(\B{\C[,,,,,,,,0,](ab)})"},
      {"math default", R"(\B{\C[,,2,,,,,,,](ab)})", [](ceqn_editor& e) { select_row(e, e.root()); },
       [](ceqn_editor& e) { return e.apply_default_style(); }, R"(\B{\C(ab)})"},
      {"background of the equation", R"(\B{\C(a)})", at_start,
       [](ceqn_editor& e) { return e.set_background_color(0, nullptr); }, R"(\B{\C(a)})"},
      // Alignment of lines and matrices.
      {"align center in a two-line box", R"(\M(0,0){\B{\C(a)}\B{\C(b)}})",
       [](ceqn_editor& e) { caret_at(e, child_at(e.root(), 1), nullptr); },
       [](ceqn_editor& e) { return e.set_alignment(1, 2, 0); }, R"(\M(2,0){\B{\C(a)}\B{\C(b)}})"},
      {"align a selected matrix and its columns",
       R"(\B{\C(x)\T(47,1,2,0,0){\R(0,0){\B{\C(a)}}\R(0,0){\B{\C(b)}}}})",
       [](ceqn_editor& e) { select_row(e, e.root()); }, [](ceqn_editor& e) { return e.set_alignment(3, 2, 1); },
       R"(\B{\C(x)\T(47,1,2,1,2){\R(2,1){\B{\C(a)}}\R(2,1){\B{\C(b)}}}})"},
      // Template adjustments.
      {"fence alignment of the fence left of the caret",
       R"(\B{\T(0,0){\B{\T(0,0){\B{\C(a)}\V(3)\V(4)}}\V(3)\V(4)}})",
       [](ceqn_editor& e) {
         // The slot of the outer fence, whose first child is the inner fence. With the caret right
         // after the inner one, that is the fence that changes, from (0,0) to (0,3), while the
         // outer one stays (0,0).
         ceq* const slot = child_at(child_at(e.root(), 0), 0);
         caret_at(e, slot, child_at(slot, 0));
       },
       [](ceqn_editor& e) { return e.set_fence_alignment(3); },
       R"(\B{\T(0,0){\B{\T(0,3){\B{\C(a)}\V(3)\V(4)}}\V(3)\V(4)}})"},
      {"script alignment sets two values", R"(\B{\C(x)\T(16,0){\B{\C(i)}}})",
       [](ceqn_editor& e) { caret_at(e, child_at(child_at(e.root(), 1), 0), nullptr); },
       [](ceqn_editor& e) { return e.set_script_alignment(1, 2); }, R"(\B{\C(x)\T(16,1){\B{\C(i)}}})"},
      {"fence height", R"(\B{\T(0,0){\B{\C(a)}\V(3)\V(4)}})",
       [](ceqn_editor& e) { caret_at(e, child_at(child_at(e.root(), 0), 0), nullptr); },
       [](ceqn_editor& e) { return e.set_fence_height(child_at(e.root(), 0), 2); },
       R"(\B{\T(0,0,2){\B{\C(a)}\V(3)\V(4)}})"},
      {"fence to right delimiter only", R"(\B{\T(0,0){\B{\C(a)}\V(3)\V(4)}})",
       [](ceqn_editor& e) { caret_at(e, child_at(child_at(e.root(), 0), 0), nullptr); },
       [](ceqn_editor& e) { return e.change_fence_type(-1, 10); }, R"(\B{\T(2,0){\B{\C(a)}\V(10)}})"},
      {"left fence to both delimiters", R"(\B{\T(1,0){\B{\C(a)}\V(9)}})",
       [](ceqn_editor& e) { caret_at(e, child_at(child_at(e.root(), 0), 0), nullptr); },
       [](ceqn_editor& e) { return e.change_fence_type(3, 4); }, R"(\B{\T(0,0){\B{\C(a)}\V(3)\V(4)}})"},
      {"fence removed keeps its content", R"(\B{\C(x)\T(0,0){\B{\C(ab)}\V(3)\V(4)}\C(y)})",
       [](ceqn_editor& e) { caret_at(e, child_at(child_at(e.root(), 1), 0), nullptr); },
       [](ceqn_editor& e) { return e.change_fence_type(-1, -1); }, R"(\B{\C(xaby)})"},
      {"fence removed at the start of its row", R"(\B{\T(0,0){\B{\C(ab)}\V(3)\V(4)}\C(y)})",
       [](ceqn_editor& e) { caret_at(e, child_at(child_at(e.root(), 0), 0), nullptr); },
       [](ceqn_editor& e) { return e.change_fence_type(-1, -1); }, R"(\B{\C(aby)})"},
      {"empty fence alone in its row removed", R"(\B{\T(0,0){\B{}\V(3)\V(4)}})",
       [](ceqn_editor& e) { caret_at(e, child_at(child_at(e.root(), 0), 0), nullptr); },
       [](ceqn_editor& e) { return e.change_fence_type(-1, -1); }, R"(\B{})"},
      {"frame style", R"(\B{\T(57,0){\B{\C(a)}\V(38,3)}})",
       [](ceqn_editor& e) { caret_at(e, child_at(child_at(e.root(), 0), 0), nullptr); },
       [](ceqn_editor& e) { return e.change_frame_type(5); }, R"(\B{\T(57){\B{\C(a)}\V(38,5)}})"},
      {"limits of a large operator to under and over", R"(\B{\T(36,1){\B{}\B{\C(i)}\L(389,1)}})",
       [](ceqn_editor& e) { caret_at(e, child_at(child_at(e.root(), 0), 1), nullptr); },
       [](ceqn_editor& e) { return e.change_limit_position(); },
       R"(\B{\T(38,1){\B{}\B{\C(i)}\L(389,1)}})"},
      {"fixed contour integral to a stretchy sign", R"(\B{\T(30,0){\B{\C(f)}\I(1,2)}})",
       [](ceqn_editor& e) { caret_at(e, child_at(child_at(e.root(), 0), 0), nullptr); },
       [](ceqn_editor& e) { return e.change_integral_height(); }, R"(\B{\T(30,0){\B{\C(f)}\V(2,2)}})"},
      {"line spacing of the caret box", R"(\B{\C(a)})", at_start,
       [](ceqn_editor& e) { return e.set_line_spacing(2, 3.0f, 2, 4.0f); }, R"(\B{\LS(1,2,3)\LS(2,2,4)\C(a)})"},
      {"rule under a box", R"(\M(0,0){\B{\C(a)}\B{\C(b)}})", at_start,
       [](ceqn_editor& e) { return e.set_box_line(child_at(e.root(), 0), 4); }, R"(\M(0,0){\B[,,,,,,,,,4,]{\C(a)}\B{\C(b)}})"},
  };
  return table;
}

// Each row goes through command, undo, redo and undo again, and the whole text is compared after
// each step, so a change in an unrelated part of the tree shows up too.
TEST(CommandExchange, CommandThenUndoThenRedo) {
  for (const exchange_case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Fresh doubles and a fresh editor for each row keep settings and history of one command away
    // from the next.
    const installed_doubles doubles;
    auto editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    // Taken from the editor and not from the row, because the written text also holds the parts
    // around the content.
    const std::string original = own_text(*editor);
    c.place(*editor);
    // Also required of the background row, whose text does not change: the command must still
    // report success and leave a step that can be undone.
    ASSERT_TRUE(c.command(*editor));
    const std::string after = own_text(*editor);
    // A mismatch is reported without ending the test, so undo and redo are still tried and
    // compared with what the command really produced.
    EXPECT_EQ(after, c.after);
    // A fatal check: after a failed undo the comparisons with the original text would say nothing,
    // so the remaining rows are not run either.
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(own_text(*editor), original);
    ASSERT_TRUE(editor->redo());
    // Compared with the text right after the command, so redo has to reproduce the same result and
    // not merely something similar.
    EXPECT_EQ(own_text(*editor), after);
    // The second undo shows that redo left the step complete: nodes that moved in or out of the
    // tree have to be exchanged back once more.
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(own_text(*editor), original);
  }
}

}  // namespace
