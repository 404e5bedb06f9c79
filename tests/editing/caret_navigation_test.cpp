#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/caret_test_support.h"
#include "editing/ceqn_editor.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "platform/platform_doubles.h"

namespace {

// a b, a fraction (denominator b, numerator c), d. With "Western" at 1 the numerator (child 1)
// is the slot the caret enters.
constexpr const char* fraction_row = "\\B{\\C(ab)\\T(6){\\B{\\C(b)}\\B{\\C(c)}\\V(23)}\\C(d)}";
// A 2 by 2 matrix: columns /0/0 (a over c) and /0/1 (b over d).
constexpr const char* matrix_2x2 = "\\B{\\T(47,2,2,0,0){\\R(2,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(2,1){\\B{\\C(b)}\\B{\\C(d)}}}}";
// A root of two lines, the second standing further right than the first's start.
constexpr const char* two_lines = "\\M(2,0){\\B{\\C(abc)}\\B{\\C(d)}}";
// A fraction whose denominator is a slot of two lines.
constexpr const char* lined_slot = "\\B{\\T(6){\\M(1,0){\\B{\\C(p)}\\B{\\C(q)}}\\B{\\C(n)}\\V(23)}}";

bool run_move(ceqn_editor& e, const std::string& move) {
  static const std::map<std::string, std::function<bool(ceqn_editor&)>> moves = {
      {"Left", &ceqn_editor::move_left},   {"Right", &ceqn_editor::move_right}, {"Up", &ceqn_editor::move_up},
      {"Down", &ceqn_editor::move_down},   {"Home", &ceqn_editor::move_home},   {"End", &ceqn_editor::move_end},
      {"Top", &ceqn_editor::move_top},     {"Bottom", &ceqn_editor::move_bottom}, {"Tab", &ceqn_editor::tab_forward},
      {"BackTab", &ceqn_editor::tab_backward},
  };
  const auto it = moves.find(move);
  EXPECT_NE(it, moves.end()) << move;
  return it != moves.end() && it->second(e);
}

struct move_case {
  const char* content;
  const char* box;  // where the caret starts
  int index;
  const char* moves;  // blank-separated
  const char* expected;  // the caret after each move, blank-separated as "BOX@K"
  int western = 1;
};

void run_case(const move_case& c) {
  installed_doubles doubles;
  doubles.state.settings.western = c.western;
  const auto e = editor_with_content(c.content);
  ASSERT_NE(e, nullptr) << c.content;
  if (e->root()->kind != kind_box) e->set_caret(e->root()->child, nullptr);
  place_caret(*e, c.box, c.index);
  std::istringstream moves(c.moves);
  std::string seen;
  for (std::string move; moves >> move;) {
    run_move(*e, move);
    std::string where = describe_caret(*e);
    where.erase(where.find(' '), 1);
    seen += (seen.empty() ? "" : " ") + where;
  }
  EXPECT_EQ(seen, c.expected) << c.content << " from " << c.box << " @" << c.index << ": " << c.moves;
  EXPECT_EQ(ceq_check(e->root()), "");
}

TEST(CaretNavigation, StepsThroughTemplatesAndBoxes) {
  const move_case cases[] = {
      // The ends of the root stop the caret.
      {fraction_row, "/", 0, "Left Home Top", "/@0 /@0 /@0"},
      {fraction_row, "/", 4, "Right End Bottom", "/@4 /@4 /@4"},
      // A fraction is entered at its numerator while "Western" is 1, else at its first slot,
      // and left to the outside from either end of the slot.
      {fraction_row, "/", 2, "Right Right Right", "/2/1@0 /2/1@1 /@3"},
      {fraction_row, "/", 2, "Right Right Right", "/2/0@0 /2/0@1 /@3", 0},
      {fraction_row, "/", 3, "Left Left Left Left", "/2/1@1 /2/1@0 /@2 /@1"},
      {fraction_row, "/2/1", 1, "Home End Top", "/2/1@0 /2/1@1 /@0"},
      {fraction_row, "/2/1", 0, "Bottom", "/@4"},
      // Up and Down go between the slots of a template; without a slot there, Left and Right.
      {fraction_row, "/2/1", 1, "Down Up Up", "/2/0@0 /2/1@0 /@2"},
      {fraction_row, "/2/0", 1, "Down", "/@3"},
      // Up from the root box does nothing.
      {fraction_row, "/", 3, "Up", "/@3"},
      // Matrix cells are crossed row-wise; a column's ends leave the matrix.
      {matrix_2x2, "/0/0/0", 0, "Right Right Right Right", "/0/0/0@1 /0/1/0@0 /0/1/0@1 /@1"},
      {matrix_2x2, "/", 1, "Left Left Left Left Left", "/0/1/0@1 /0/1/0@0 /0/0/0@1 /0/0/0@0 /@0"},
      {matrix_2x2, "/0/0/0", 1, "Down Down", "/0/0/1@1 /@1"},
      {matrix_2x2, "/0/1/1", 1, "Up Up", "/0/1/0@1 /@0"},
      // Lines of the root.
      {two_lines, "/0", 3, "Right Right Right", "/1@0 /1@1 /1@1"},
      {two_lines, "/1", 0, "Left Left", "/0@3 /0@2"},
      // The second line starts at x 45: Up from its end (x 64) lands after c (right edge 64).
      {two_lines, "/1", 1, "Up", "/0@3"},
      {two_lines, "/1", 0, "Up", "/0@3"},
      {two_lines, "/0", 0, "Down", "/1@0"},
      // A slot of two lines is left before its template at the start of its first line and
      // after it at the end of its last.
      {lined_slot, "/0/0/0", 0, "Left", "/@0"},
      {lined_slot, "/0/0/1", 1, "Right", "/@1"},
      {lined_slot, "/0/0/0", 1, "Right", "/0/0/1@0"},
  };
  for (const move_case& c : cases) run_case(c);
}

TEST(CaretNavigation, TabWalksTheSlots) {
  const move_case cases[] = {
      // At the end of the top box Tab wraps to its start.
      {fraction_row, "/", 4, "Tab", "/@0"},
      // Through the fraction: the numerator, its end, the denominator, its end, out.
      {fraction_row, "/", 0, "Tab Tab Tab Tab Tab Tab", "/2/1@0 /2/1@1 /2/0@0 /2/0@1 /@3 /@0"},
      {fraction_row, "/", 0, "Tab Tab Tab", "/2/0@0 /2/0@1 /2/1@0", 0},
      // Shift+Tab from a matrix cell goes to the end of the cell above, from a top cell to the
      // end of the last cell of the previous column.
      {matrix_2x2, "/0/1/1", 0, "BackTab", "/0/1/0@1"},
      {matrix_2x2, "/0/1/0", 0, "BackTab", "/0/0/1@1"},
      {matrix_2x2, "/0/0/0", 1, "BackTab BackTab", "/0/0/0@0 /@0"},
  };
  for (const move_case& c : cases) run_case(c);
}

TEST(CaretNavigation, AClickStartsANewTabCycle) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  place_caret(*e, "/2/1", 1);
  e->tab_forward();
  EXPECT_EQ(describe_caret(*e), "/2/0 @0");
  EXPECT_EQ(e->tab_state, 1);
  EXPECT_EQ(e->tab_start_box, node_at(*e, "/2/1"));
  ASSERT_TRUE(e->click_at({60, 80}));  // in the denominator
  EXPECT_EQ(e->tab_state, 0);
  e->tab_forward();
  EXPECT_EQ(e->tab_start_box, node_at(*e, "/2/0"));
}

TEST(CaretNavigation, MovesWithASelectionCollapseIt) {
  struct collapse_case {
    const char* move;
    const char* expected;
  };
  // "ab" of the root selected from after a to after b... the fixed end after 'b', the moving end
  // at the start: collapsing to the start gives @0, to the end @2.
  const collapse_case cases[] = {
      {"Left", "/ @0"}, {"Home", "/ @0"}, {"Up", "/ @0"},    {"Top", "/ @0"},    {"BackTab", "/ @0"},
      {"Right", "/ @2"}, {"End", "/ @2"}, {"Down", "/ @2"}, {"Bottom", "/ @2"}, {"Tab", "/ @2"},
  };
  for (const collapse_case& c : cases) {
    installed_doubles doubles;
    const auto e = editor_with_content(fraction_row);
    ASSERT_NE(e, nullptr);
    select_range(*e, e->root(), child_at(e->root(), 1), e->root(), nullptr);
    EXPECT_TRUE(run_move(*e, c.move)) << c.move;
    EXPECT_EQ(describe_caret(*e), c.expected) << c.move;
    EXPECT_EQ(e->has_selection, 0) << c.move;
  }
}

TEST(CaretNavigation, ExtendingStepsOverWholeTemplates) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  // Shift+Left at the start of the numerator goes before the whole fraction.
  place_caret(*e, "/2/1", 0);
  e->extending = 1;
  e->keyboard_extending = 1;
  e->move_left();
  EXPECT_EQ(describe_caret(*e), "/ @2");
  // Extending, Right takes the fraction as one element.
  e->move_right();
  EXPECT_EQ(describe_caret(*e), "/ @3");
  // A matrix is left at the end of a cell while extending.
  const auto m = editor_with_content(matrix_2x2);
  ASSERT_NE(m, nullptr);
  place_caret(*m, "/0/0/0", 1);
  m->extending = 1;
  m->caret_right();
  EXPECT_EQ(describe_caret(*m), "/ @1");
}

TEST(CaretNavigation, DownKeepsTheColumnOfTheFirstPress) {
  installed_doubles doubles;
  // A wide line over two narrow ones, all left-aligned.
  const auto e = editor_with_content("\\M(3,0){\\B{\\C(abcdef)}\\B{\\C(a)}\\B{\\C(abcde)}}");
  ASSERT_NE(e, nullptr);
  place_caret(*e, "/0", 5);
  const std::int32_t column = e->goal_x;
  e->move_down();
  EXPECT_EQ(describe_caret(*e), "/1 @1");
  EXPECT_EQ(e->goal_x, column);
  e->move_down();
  EXPECT_EQ(describe_caret(*e), "/2 @5");
  // Up takes the column where it lands.
  e->move_up();
  EXPECT_EQ(describe_caret(*e), "/1 @1");
  EXPECT_EQ(e->goal_x, e->caret_box_rect.left + e->caret_x);
  EXPECT_LT(e->goal_x, column);
}

TEST(CaretNavigation, AMoveThatChangesNothingKeepsTheTypingRun) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  place_caret(*e, "/", 4);
  e->actions.merge_typing = 1;
  EXPECT_FALSE(e->move_right());
  EXPECT_EQ(e->actions.merge_typing, 1);
  EXPECT_TRUE(e->move_left());
  EXPECT_EQ(e->actions.merge_typing, 0);
}

TEST(CaretNavigation, SlotSearchesFollowTheBoxes) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  ceq* const root = e->root();
  // A node with a next sibling and no template after it: the end of the box; the last node:
  // the start.
  EXPECT_EQ(e->next_slot_position(root, root, child_at(root, 3)), (caret_position{root, nullptr}));
  const auto after_a = e->next_slot_position(root, root, child_at(root, 0));
  ASSERT_TRUE(after_a.has_value());
  EXPECT_EQ(describe_position(after_a->box, after_a->node), "/2/1 @0");
  EXPECT_FALSE(e->next_slot_position(nullptr, root, nullptr).has_value());
  EXPECT_FALSE(e->previous_slot_position(root, nullptr, nullptr).has_value());
  EXPECT_EQ(ceqn_editor::slot_above(node_at(*e, "/2/0")), node_at(*e, "/2/1"));
  EXPECT_EQ(ceqn_editor::slot_below(node_at(*e, "/2/1")), node_at(*e, "/2/0"));
  EXPECT_EQ(ceqn_editor::slot_above(node_at(*e, "/2/1")), nullptr);
  EXPECT_EQ(ceqn_editor::slot_above(root), nullptr);
}

}  // namespace

namespace {

TEST(CaretNavigation, ZoomKeepsTheCaretNodeAndTheTypingRun) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  place_caret(*e, "/2/1", 1);
  e->actions.merge_typing = 1;
  const std::int32_t goal_at_400 = e->goal_x;
  EXPECT_TRUE(e->set_view_rate(200));
  EXPECT_EQ(describe_caret(*e), "/2/1 @1");
  EXPECT_EQ(e->actions.merge_typing, 1);
  EXPECT_EQ(e->goal_x, e->caret_box_rect.left + e->caret_x);
  EXPECT_NEAR(e->goal_x * 2, goal_at_400, 3);
  EXPECT_FALSE(e->actions.can_undo());
}

}  // namespace

namespace {

TEST(CaretNavigation, LeftIntoAShorterColumnDoesNothing) {
  installed_doubles doubles;
  const auto e = editor_with_content(matrix_2x2);
  ASSERT_NE(e, nullptr);
  // The first column loses its lower cell.
  const ceq_ptr lower = ceq_detach(node_at(*e, "/0/0/1"));
  place_caret(*e, "/0/1/1", 0);
  e->caret_left();
  EXPECT_EQ(describe_caret(*e), "/0/1/1 @0");
  e->caret_right();
  e->caret_right();
  EXPECT_EQ(describe_caret(*e), "/ @1");
}

}  // namespace
