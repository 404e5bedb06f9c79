#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_groups.h"
#include "editing/insert_test_support.h"
#include "editing/script_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"

namespace {

// Nine lines of two letters.
constexpr const char* nine_lines =
    R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}\B{\C(gh)}\B{\C(ij)}\B{\C(kl)}\B{\C(mn)}\B{\C(op)}\B{\C(qr)}})";

using edit = std::function<void(ceqn_editor&)>;

// The caret after `after` children of a line.
edit at(int line, int after) {
  return [line, after](ceqn_editor& e) {
    ceq* const box = child_at(e.root(), line);
    ASSERT_NE(box, nullptr);
    e.set_caret(box, after == 0 ? nullptr : child_at(box, after - 1));
  };
}

edit script(const char* lines) {
  return [lines](ceqn_editor& e) { run_script(e, lines); };
}

// A fraction at the caret, with a letter in its numerator: its line grows past the line spacing.
edit fraction() {
  return [](ceqn_editor& e) {
    ASSERT_TRUE(e.insert_template(template_group_fraction, 0));
    run_script(e, "type z\n");
  };
}

// The layout of the equation read afresh from the edited one's own text.
std::vector<node_layout> fresh_layout(const ceqn_editor& edited) {
  std::unique_ptr<ceqn_editor> fresh = editor_with_content(own_text(edited));
  std::vector<node_layout> layout;
  if (fresh != nullptr) collect_layout(fresh->root(), layout);
  return layout;
}

// A long box laid out only step by step, as the window lays it out after each key, stands after
// every step as the same equation laid out afresh: the box restacks its lines from where it
// stacked them last, which goes stale when a line in the middle grows or shrinks, when lines are
// split or joined, and when undo or redo brings lines back or takes them away.
TEST(LongBoxLayout, LinesStandAsLaidOutAfreshAfterEveryEdit) {
  const edit undo = script("undo\n");
  const edit redo = script("redo\n");
  const struct {
    const char* shows;
    std::vector<edit> edits;
  } cases[] = {
      {"a line in the middle grows, and shrinks back by undo", {at(3, 1), fraction(), undo, redo, undo, undo}},
      {"a tall line shrinks by a delete", {at(5, 1), fraction(), at(5, 1), script("key Delete\n"), undo}},
      {"a tall line split and joined again",
       {at(4, 2), fraction(), at(4, 1), script("key Return\n"), at(5, 0), script("key BackSpace\n"), undo, undo,
        redo}},
      {"a tall line joined to the line above, and split off again by undo",
       {at(5, 2), fraction(), at(5, 0), script("key BackSpace\n"), undo, redo}},
      {"a line joined to the tall line below it", {at(5, 0), fraction(), at(4, 2), script("key Delete\n"), undo}},
      {"lines put in by Return above a tall line and taken out",
       {at(7, 2), fraction(), at(2, 2), script("key Return\nkey Return\ntype z\n"), undo, undo, redo}},
      {"the first line grows and the last one is joined to it through the others",
       {at(0, 2), fraction(), at(8, 0), script("key BackSpace\n"), at(7, 2), script("key Delete\n"), undo, undo}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    std::unique_ptr<ceqn_editor> editor = editor_with_content(nine_lines);
    ASSERT_NE(editor, nullptr);
    for (std::size_t i = 0; i < c.edits.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "after edit " << i);
      c.edits[i](*editor);
      editor->update_layout(editor->root());
      std::vector<node_layout> incremental;
      collect_layout(editor->root(), incremental);
      const std::vector<node_layout> fresh = fresh_layout(*editor);
      ASSERT_EQ(incremental.size(), fresh.size()) << own_text(*editor);
      for (std::size_t n = 0; n < fresh.size(); ++n) EXPECT_EQ(incremental[n], fresh[n]) << "node " << n;
      if (HasFailure()) return;
    }
  }
}

// What the painter reads of a long box: the lines the layout moved since the painter took them.
// Every line outside that range is the node that stood at its place, at the same box; the
// stacked record stays sorted by top and by bottom; a key in one line moves one line or two.
TEST(LongBoxLayout, RecordsTheLinesItMovesForThePainter) {
  const edit undo = script("undo\n");
  const struct {
    const char* shows;
    std::vector<edit> edits;
    std::size_t most_moved;
  } cases[] = {
      {"typed in a line", {at(3, 2), script("type xy\n")}, 2},
      {"typed in two lines", {at(2, 2), script("type x\n"), at(6, 1), script("type y\n")}, 6},
      {"a line in the middle grows, the lines below move", {at(3, 1), fraction()}, 6},
      {"a grown line shrinks back by undo", {at(3, 1), fraction(), undo, undo}, 6},
      {"a line split by Return", {at(4, 1), script("key Return\n")}, 10},
      {"the last line joined to the one above", {at(8, 0), script("key BackSpace\n")}, 8},
      {"lines centred", {at(2, 1), [](ceqn_editor& e) { ASSERT_TRUE(e.set_enclosing_alignment(1, 1, 0)); }}, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    std::unique_ptr<ceqn_editor> editor = editor_with_content(nine_lines);
    ASSERT_NE(editor, nullptr);
    auto* const record = ceq_info_as<cinfo_multibox>(editor->root());
    ASSERT_NE(record, nullptr);
    record->take_moved();
    std::vector<std::pair<const ceq*, myrect>> before;
    for (const ceq* line = editor->root()->child; line != nullptr; line = line->next) before.emplace_back(line, line->box);
    for (const edit& e : c.edits) {
      e(*editor);
      editor->update_layout(editor->root());
    }
    EXPECT_GT(record->moved_to, record->moved_from);
    EXPECT_LE(record->moved_to - record->moved_from, c.most_moved);
    std::size_t i = 0;
    for (const ceq* line = editor->root()->child; line != nullptr; line = line->next, ++i) {
      if (i >= record->moved_from && i < record->moved_to) continue;
      ASSERT_LT(i, before.size());
      EXPECT_EQ(line, before[i].first) << "line " << i;
      EXPECT_EQ(line->box, before[i].second) << "line " << i;
    }
    const std::vector<stacked_line>& stacked = record->stacked;
    const auto out_of_order = [](const stacked_line& above, const stacked_line& below) {
      return below.top < above.top || below.bottom < above.bottom;
    };
    EXPECT_EQ(std::adjacent_find(stacked.begin(), stacked.end(), out_of_order), stacked.end());
    EXPECT_TRUE(record->stacked_in_order());
  }
}

}  // namespace
