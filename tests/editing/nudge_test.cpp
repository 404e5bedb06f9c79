#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "editing/caction_nudge.h"
#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"
#include "platform/platform_doubles.h"

namespace {

void select_run(ceqn_editor& editor, ceq* box, ceq* from, ceq* to) {
  editor.sel_anchor_box = box;
  editor.sel_anchor_node = from;
  editor.sel_end_box = box;
  editor.sel_end_node = to;
  editor.has_selection = 1;
}

std::vector<ceq*> children(const ceq* box) {
  std::vector<ceq*> out;
  for (ceq* n = box->child; n != nullptr; n = n->next) out.push_back(n);
  return out;
}

int nudge_list_size(const ceqn_editor& editor) {
  int n = 0;
  editor.nudges.for_each([&](const ceq*) { ++n; });
  return n;
}

void collect_nudged(ceq* node, std::vector<ceq*>& out) {
  for (; node != nullptr; node = node->next) {
    if (!node->nudge().is_zero()) out.push_back(node);
    collect_nudged(node->child, out);
  }
}

// The nudge list holds exactly the nudged nodes of the tree.
testing::AssertionResult list_matches_tree(const ceqn_editor& editor) {
  std::vector<ceq*> in_tree;
  collect_nudged(editor.root(), in_tree);
  std::vector<ceq*> listed;
  editor.nudges.for_each([&](ceq* node) { listed.push_back(node); });
  std::sort(in_tree.begin(), in_tree.end());
  std::sort(listed.begin(), listed.end());
  if (in_tree == listed) return testing::AssertionSuccess();
  return testing::AssertionFailure() << listed.size() << " listed, " << in_tree.size() << " nudged in the tree";
}

// Steps at several zooms, up to and past the limit, and back by undo.
TEST(Nudge, StepsLimitsAndUndoAsATable) {
  enum way { left, right, up, down };
  struct step_case {
    std::uint32_t rate;
    way direction;
    mypoint start;
    int presses;
    mypoint expected;
    int beeps;
  };
  const std::vector<step_case> cases = {
      {3200, right, {}, 10, {10, 0}, 0},      {100, right, {}, 10, {320, 0}, 0},
      {100, right, {}, 11, {320, 0}, 1},      {100, left, {}, 13, {-320, 0}, 3},
      {300, right, {}, 1, {11, 0}, 0},        {400, up, {}, 2, {0, -16}, 0},
      {400, down, {0, 300}, 4, {0, 316}, 2},  {300, right, {297, 5}, 3, {319, 5}, 1},
  };
  for (const step_case& c : cases) {
    installed_doubles doubles;
    std::unique_ptr<ceqn_editor> editor = editor_with_content("\\B{\\C(a)\\C(b)}");
    ASSERT_NE(editor, nullptr);
    editor->set_view_rate(c.rate);
    ceq* const root = editor->root();
    ceq* const a = root->child;
    editor->set_node_nudge(a, static_cast<std::int16_t>(c.start.x), static_cast<std::int16_t>(c.start.y));
    select_run(*editor, root, nullptr, a);
    for (int i = 0; i < c.presses; ++i) {
      const bool ok = c.direction == left    ? editor->nudge_left()
                      : c.direction == right ? editor->nudge_right()
                      : c.direction == up    ? editor->nudge_up()
                                             : editor->nudge_down();
      ASSERT_TRUE(ok);
    }
    SCOPED_TRACE(testing::Message() << c.rate << "% x" << c.presses);
    EXPECT_EQ(a->nudge(), c.expected);
    EXPECT_EQ(doubles.prompt.beeps, c.beeps);
    EXPECT_EQ(nudge_list_size(*editor), 1);
    // Each undo takes back exactly what its step moved: all of them give the old place back.
    editor->set_caret(root, a->next);
    while (editor->actions.can_undo()) ASSERT_TRUE(editor->undo());
    EXPECT_EQ(a->nudge(), c.start);
    EXPECT_EQ(nudge_list_size(*editor), c.start.is_zero() ? 0 : 1);
    EXPECT_EQ(editor->sel_end_node, a);  // the selection that was nudged
    while (editor->actions.can_redo()) ASSERT_TRUE(editor->redo());
    EXPECT_EQ(a->nudge(), c.expected);
    EXPECT_EQ(doubles.prompt.beeps, c.beeps);
  }
}

TEST(Nudge, CommandsWithoutASelectionDoNothing) {
  installed_doubles doubles;
  std::unique_ptr<ceqn_editor> editor = editor_with_content("\\B{\\C(a)}");
  editor->set_caret(editor->root(), editor->root()->child);
  EXPECT_FALSE(editor->nudge_right());
  EXPECT_FALSE(editor->set_nudge(5, 5));
  EXPECT_FALSE(editor->actions.can_undo());
  EXPECT_TRUE(editor->root()->child->nudge().is_zero());
}

// A reset over elements with different offsets: undo gives each its own offset back.
TEST(Nudge, ResetUndoRestoresEachElementsOwnOffset) {
  installed_doubles doubles;
  std::unique_ptr<ceqn_editor> editor = editor_with_content("\\B{\\C(a)\\C(b)\\C(c)}");
  ceq* const root = editor->root();
  const std::vector<ceq*> abc = children(root);
  editor->set_node_nudge(abc[0], 64, -32);
  editor->set_node_nudge(abc[1], 0, 96);
  select_run(*editor, root, nullptr, abc[2]);
  ASSERT_TRUE(editor->set_nudge(0, 0));
  for (const ceq* n : abc) EXPECT_TRUE(n->nudge().is_zero());
  EXPECT_EQ(nudge_list_size(*editor), 0);
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(abc[0]->nudge(), (mypoint{64, -32}));
  EXPECT_EQ(abc[1]->nudge(), (mypoint{0, 96}));
  EXPECT_TRUE(abc[2]->nudge().is_zero());
  EXPECT_EQ(nudge_list_size(*editor), 2);
  ASSERT_TRUE(editor->redo());
  for (const ceq* n : abc) EXPECT_TRUE(n->nudge().is_zero());
}

TEST(Nudge, SetValuesAreClampedToTheLimitWithABeep) {
  installed_doubles doubles;
  std::unique_ptr<ceqn_editor> editor = editor_with_content("\\B{\\C(a)}");
  ceq* const a = editor->root()->child;
  editor->set_node_nudge(a, -500, 320);
  EXPECT_EQ(a->nudge(), (mypoint{-320, 320}));
  EXPECT_EQ(doubles.prompt.beeps, 1);
  // Back to zero leaves the list; nudging again joins it once.
  editor->set_node_nudge(a, 0, 0);
  EXPECT_EQ(nudge_list_size(*editor), 0);
  editor->nudge_node_by(a, 32, 0);
  editor->nudge_node_by(a, 32, 0);
  EXPECT_EQ(nudge_list_size(*editor), 1);
  EXPECT_EQ(editor->nudge_node_by(a, 300, 5), (mypoint{0, 5}));
  EXPECT_EQ(doubles.prompt.beeps, 2);
}

TEST(Nudge, SelectedElementsAreNudgedAsUnits) {
  installed_doubles doubles;
  std::unique_ptr<ceqn_editor> editor =
      editor_with_content(R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})");
  ceq* const lines = editor->root();
  ASSERT_EQ(lines->kind, kind_multibox);
  const std::vector<ceq*> rows = children(lines);
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<ceq*> first = children(rows[0]);
  const std::vector<ceq*> last = children(rows[2]);
  ASSERT_EQ(first.size(), 2u);
  // From after "a" on the first line to after "e" on the last: "b", the middle line, "e".
  editor->sel_anchor_box = rows[0];
  editor->sel_anchor_node = first[0];
  editor->sel_end_box = rows[2];
  editor->sel_end_node = last[0];
  editor->has_selection = 1;
  editor->set_view_rate(3200);
  const std::vector<nudge_move> moves = editor->nudge_selection_right();
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].node, first[1]);
  EXPECT_EQ(moves[1].node, rows[1]);
  EXPECT_EQ(moves[2].node, last[0]);
  EXPECT_TRUE(first[0]->nudge().is_zero());
  EXPECT_TRUE(children(rows[1])[0]->nudge().is_zero());
  EXPECT_EQ(nudge_list_size(*editor), 3);

  // A run of one box: each child separately; the same node at both ends selects nothing.
  select_run(*editor, rows[0], nullptr, first[1]);
  EXPECT_EQ(editor->nudge_selection_by(1, 0).size(), 2u);
  select_run(*editor, rows[0], first[0], first[0]);
  EXPECT_TRUE(editor->nudge_selection_by(1, 0).empty());
}

// Reset Nudge is enabled unless every selected element and everything inside it is unnudged.
TEST(Nudge, SelectionNudgeIsTheCommonOffset) {
  installed_doubles doubles;
  std::unique_ptr<ceqn_editor> editor = editor_with_content("\\B{\\C(a)\\C(b)}");
  ceq* const root = editor->root();
  const std::vector<ceq*> ab = children(root);
  mypoint common{1, 1};
  select_run(*editor, root, nullptr, ab[1]);
  ASSERT_TRUE(editor->selection_nudge(common));
  EXPECT_EQ(common, mypoint());
  editor->set_node_nudge(ab[0], 8, 0);
  EXPECT_FALSE(editor->selection_nudge(common));
  editor->set_node_nudge(ab[1], 8, 0);
  ASSERT_TRUE(editor->selection_nudge(common));
  EXPECT_EQ(common, (mypoint{8, 0}));
  // The whole box: its own nudge while nothing inside is nudged.
  select_run(*editor, root, nullptr, nullptr);
  EXPECT_FALSE(editor->selection_nudge(common));
}

}  // namespace

// Commands that move nudged nodes out of the tree or put copies of them in keep the list
// following the tree, through undo and redo.
TEST(Nudge, ListFollowsNodesThatCommandsTakeOutOrCopy) {
  installed_doubles doubles;
  struct command {
    const char* what;
    std::function<bool(ceqn_editor&)> run;
  };
  const command commands[] = {
      {"an arrow template put over the nudged run", [](ceqn_editor& e) { return e.insert_template(11, 13); }},
      {"the nudged run deleted", [](ceqn_editor& e) { return e.delete_forward(); }},
      {"the nudged run typed over", [](ceqn_editor& e) { return e.type_char('x', false); }},
  };
  for (const command& c : commands) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<ceqn_editor> editor = editor_with_content(R"(\B{\C(abc)})");
    ASSERT_NE(editor, nullptr);
    ceq* const root = editor->root();
    select_run(*editor, root, nullptr, root->child->next);
    ASSERT_EQ(editor->nudge_selection_left().size(), 2u);
    ASSERT_EQ(nudge_list_size(*editor), 2);
    ASSERT_TRUE(c.run(*editor));
    EXPECT_TRUE(list_matches_tree(*editor));
    ASSERT_TRUE(editor->undo());
    EXPECT_TRUE(list_matches_tree(*editor));
    EXPECT_EQ(nudge_list_size(*editor), 2);
    ASSERT_TRUE(editor->redo());
    EXPECT_TRUE(list_matches_tree(*editor));
  }
}

// A key of a typing run, the first or a later one, that types over a nudged selection takes the
// nudged nodes off the list; one that only adds a character leaves the list as it is.
TEST(Nudge, TypingRunKeepsTheListFollowingTheTree) {
  installed_doubles doubles;
  const std::unique_ptr<ceqn_editor> editor = editor_with_content(R"(\B{\C(abc)})");
  ASSERT_NE(editor, nullptr);
  ceq* const root = editor->root();
  select_run(*editor, root, nullptr, root->child->next);
  ASSERT_EQ(editor->nudge_selection_left().size(), 2u);
  editor->set_caret(root, root->child->next->next);
  ASSERT_TRUE(editor->type_char('y', false));
  EXPECT_FALSE(editor->type_char('z', false));
  EXPECT_EQ(nudge_list_size(*editor), 2);
  EXPECT_TRUE(list_matches_tree(*editor));
  // The selection set as a drag sets it, which leaves the typing run going.
  select_run(*editor, root, nullptr, root->child->next);
  EXPECT_FALSE(editor->type_char('x', false));
  EXPECT_EQ(nudge_list_size(*editor), 0);
  EXPECT_TRUE(list_matches_tree(*editor));
  ASSERT_TRUE(editor->undo());
  EXPECT_TRUE(list_matches_tree(*editor));
  EXPECT_EQ(nudge_list_size(*editor), 2);
  // The first key of a new run: over the nudged selection it takes them off as well.
  select_run(*editor, root, nullptr, root->child->next);
  ASSERT_TRUE(editor->type_char('w', false));
  EXPECT_EQ(nudge_list_size(*editor), 0);
  EXPECT_TRUE(list_matches_tree(*editor));
}
