#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_groups.h"
#include "editing/insert_test_support.h"
#include "editing/script_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"

namespace {

// Equations the random scripts start from: one line, three lines, lines aligned at marks, at the
// relation and flush right, a matrix, nested templates, and a multi-line box of one line as a
// file may hold it.
constexpr const char* fixtures[] = {
    R"(\B{\C(ab)\C(+)\C(c)})",
    R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})",
    R"(\M(0,0){\B{\C(a)&\S(187)\C(b)}\B{\C(xyz)&\S(187)&\C(c)}\B{&\C(d)}})",
    R"(\M(3,0){\B{\C(a)\S(187)\C(b)}\B{\C(xy)\S(187)&\C(z)}\B{\C(c)}})",
    R"(\M(2,0){\B{\C(ab)&\C(c)}\B{\C(d)}})",
    R"(\B{\C(x)\T(47,2,2,0,1){\R(1,0){\B{\C(a)}\B{}}\R(1,0){\B{\C(b)}\B{\C(d)}}}\C(y)})",
    R"(\B{\C(a)\T(6){\B{\T(11,0){\B{\C(x)\T(49){\B{\C(yz)}\A(2,8)}}\V(0)}}\B{\C(q)}\V(23)}\C(b)})",
    R"(\M(0,0){\B{\C(ab)}})",
};

// Every row box of the tree, in document order.
void collect_boxes(ceq* node, std::vector<ceq*>& boxes) {
  if (node->kind == kind_box) boxes.push_back(node);
  for (ceq* c = node->child; c != nullptr; c = c->next) collect_boxes(c, boxes);
}

ceq* random_position(ceq* box, std::mt19937& random) {
  std::vector<ceq*> places = {nullptr};
  for (ceq* c = box->child; c != nullptr; c = c->next) places.push_back(c);
  return places[random() % places.size()];
}

class random_editor {
 public:
  random_editor(ceqn_editor& editor, std::mt19937& random) : editor_(editor), random_(random) {}

  // One random step; the log names it.
  void step(std::string& log) {
    switch (random_() % 11) {
      case 0: run("type a\n", log); break;
      case 1: run("type +7\n", log); break;
      case 2: run("type  \n", log); break;
      case 3:
      case 4: run("key Return\n", log); break;
      case 5: run("key Delete\n", log); break;
      case 6: run("key BackSpace\n", log); break;
      case 7: run("undo\n", log); break;
      case 8: run("redo\n", log); break;
      case 9: move_caret(log); break;
      default: select_and_delete(log); break;
    }
  }

 private:
  void run(const std::string& line, std::string& log) {
    log += line;
    run_script(editor_, line);
  }

  // A caret move: a navigation command, which ends a typing run.
  void move_caret(std::string& log) {
    std::vector<ceq*> boxes;
    collect_boxes(editor_.root(), boxes);
    const std::size_t index = random_() % boxes.size();
    ceq* const box = boxes[index];
    ceq* const node = random_position(box, random_);
    int at = 0;
    for (ceq* c = node; c != nullptr; c = c->prev) ++at;
    editor_.set_caret(box, node);
    editor_.actions.merge_typing = 0;
    log += "# caret to box " + std::to_string(index) + " after " + std::to_string(at) + " " + own_text(editor_) + "\n";
  }

  // Shift+movement from the caret to another place of its box, then the block delete.
  void select_and_delete(std::string& log) {
    if (editor_.caret_box == nullptr || editor_.has_selection != 0) return;
    editor_.anchor_box = editor_.caret_box;
    editor_.anchor_node = editor_.caret_node;
    editor_.caret_node = random_position(editor_.caret_box, random_);
    editor_.extending = 1;
    editor_.update_selection();
    editor_.actions.merge_typing = 0;
    log += "# selected in the caret's box\n";
    run("key Delete\n", log);
  }

  ceqn_editor& editor_;
  std::mt19937& random_;
};

// Random typing, Return, Delete, Backspace, block delete, undo and redo: after every step the tree
// is sound and laid out as a full layout would lay it out; undoing everything gives the original
// byte for byte and redoing everything the edited equation.
TEST(RandomEdits, UndoAllAndRedoAllGiveBothEndsExactly) {
  std::mt19937 random(4711);
  for (const char* fixture : fixtures) {
    for (int round = 0; round < 200; ++round) {
      std::unique_ptr<ceqn_editor> editor = editor_with_content(fixture);
      ASSERT_NE(editor, nullptr);
      const std::string original = own_text(*editor);
      random_editor steps(*editor, random);
      std::string log;
      for (int i = 0; i < 16; ++i) {
        steps.step(log);
        SCOPED_TRACE(log);
        ASSERT_EQ(ceq_check(editor->root()), "");
        expect_incremental_layout_is_full(*editor);
        if (HasFailure()) return;
      }
      SCOPED_TRACE(log);
      while (editor->actions.can_redo()) ASSERT_TRUE(editor->redo());
      const std::string edited = own_text(*editor);
      while (editor->actions.can_undo()) ASSERT_TRUE(editor->undo());
      EXPECT_EQ(own_text(*editor), original);
      while (editor->actions.can_redo()) ASSERT_TRUE(editor->redo());
      EXPECT_EQ(own_text(*editor), edited);
      if (HasFailure()) return;
    }
  }
}

// Scripts found by the edit script campaigns whose incremental layout once differed from a full one.
TEST(RandomEdits, FoundScriptsLeaveAFullLayoutAfterEveryLine) {
  const struct {
    const char* content;
    const char* lines[4];
  } cases[] = {
      // Typing into a new superscript.
      {R"(\B{})", {"type x", "key ctrl+H", "type a+b"}},
      {R"(\B{\C(y)})", {"type x", "key ctrl+H", "type a+b", "type c"}},
      // Letters typed one at a time into a run, and a function name among them.
      {R"(\B{})", {"type a", "type b", "type c", "type x+y"}},
      {R"(\B{})", {"type s", "type i", "type n", "type x"}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<ceqn_editor> editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    at_end_of_root(*editor);
    for (const char* line : c.lines) {
      if (line == nullptr) break;
      SCOPED_TRACE(line);
      run_script(*editor, std::string(line) + "\n");
      // The window lays the equation out again after each key.
      editor->update_layout(editor->root());
      expect_incremental_layout_is_full(*editor);
    }
  }
}

// A mark put into a line or taken out of it moves the lines as a full layout places them:
// lining up reads which lines hold marks from their last layout.
TEST(RandomEdits, AlignmentMarksPutInOrTakenOutLineUpAsAFullLayout) {
  const auto mark_after = [](int line, int after) {
    return [line, after](ceqn_editor& e) {
      ceq* const box = child_at(e.root(), line);
      e.set_caret(box, after == 0 ? nullptr : child_at(box, after - 1));
      ASSERT_TRUE(e.insert_template(template_group_align, 0));
    };
  };
  const auto script = [](const char* line) { return [line](ceqn_editor& e) { run_script(e, line); }; };
  const auto backspace = script("key BackSpace\n");
  const auto undo = script("undo\n");
  const auto redo = script("redo\n");
  struct marks_case {
    const char* shows;
    int code;
    std::vector<std::function<void(ceqn_editor&)>> steps;
  };
  const std::vector<marks_case> cases = {
      {"first mark of the box, then one below it", 0, {mark_after(1, 2), mark_after(0, 1)}},
      {"the only mark taken out and put back", 0, {mark_after(2, 3), backspace, undo, redo, undo}},
      {"a second column in one line", 0, {mark_after(0, 1), mark_after(1, 2), mark_after(1, 4)}},
      {"marks of lines flush right", 2, {mark_after(1, 1), mark_after(0, 2), backspace}},
      {"marks of lines at their relation", 3, {mark_after(1, 2), mark_after(0, 1), undo}},
  };
  for (const marks_case& c : cases) {
    SCOPED_TRACE(c.shows);
    std::unique_ptr<ceqn_editor> editor = editor_with_content(
        "\\M(" + std::to_string(c.code) + R"(,0){\B{\C(ab=c)}\B{\C(abcd=e)}\B{\C(x=y)}})");
    ASSERT_NE(editor, nullptr);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "after step " << i);
      c.steps[i](*editor);
      expect_incremental_layout_is_full(*editor);
    }
  }
}

// Twenty-one steps that do not merge (typing and Return take turns): the first falls off the
// list, so undoing everything stops at the text the first step made.
TEST(RandomEdits, TheTwentyFirstStepDropsTheOldest) {
  ceqn_editor editor;
  run_script(editor, "type a\n");
  const std::string after_first = own_text(editor);
  for (int i = 1; i < 21; ++i) run_script(editor, i % 2 == 1 ? "key Return\n" : "type b\n");
  EXPECT_EQ(editor.actions.undo_count(), ceqn_editor::undo_capacity);
  while (editor.actions.can_undo()) ASSERT_TRUE(editor.undo());
  EXPECT_EQ(own_text(editor), after_first);
  EXPECT_EQ(editor.actions.redo_count(), ceqn_editor::undo_capacity);
}

// What the painter learns from a command's layout: the nodes before the edit keep their painted
// bit, the new node and everything that moved have lost it.
TEST(RandomEdits, TypingLeavesWhatMovedMarkedForThePainter) {
  std::unique_ptr<ceqn_editor> editor = editor_with_content(R"(\B{\C(12)\S(378)\C(34)})");
  ASSERT_NE(editor, nullptr);
  ceq* const one = editor->root()->child;
  const std::function<void(ceq*)> mark_painted = [&](ceq* node) {
    node->set_flags(flag_drawn, true);
    for (ceq* c = node->child; c != nullptr; c = c->next) mark_painted(c);
  };
  mark_painted(editor->root());
  editor->set_caret(editor->root(), one->next->next);
  run_script(*editor, "type x\n");
  const auto painted = [](const ceq* n) { return (n->flags & flag_drawn) != 0; };
  EXPECT_TRUE(painted(one));
  ceq* const x = one->next->next->next;
  ASSERT_EQ(x->code, static_cast<std::uint32_t>('x'));
  for (const ceq* n = x; n != nullptr; n = n->next) EXPECT_FALSE(painted(n)) << static_cast<char>(n->code);
}

}  // namespace
