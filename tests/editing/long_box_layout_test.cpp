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
#include "model/settings/spacing_entries.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/cinfo.h"
#include "platform/clipboard.h"
#include "platform/platform_doubles.h"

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

// An alignment mark at the caret.
edit mark() {
  return [](ceqn_editor& e) { ASSERT_TRUE(e.insert_template(template_group_align, 0)); };
}

// The lines' horizontal alignment: 0 at the marks, 1 centred.
edit align(std::int32_t horizontal) {
  return [horizontal](ceqn_editor& e) { ASSERT_TRUE(e.set_enclosing_alignment(1, horizontal, 0)); };
}

// A rule below a line: 4 as wide as the line, 8 as wide as the box, 0 none.
edit rule(int line, std::int32_t type) {
  return [line, type](ceqn_editor& e) { ASSERT_TRUE(e.set_box_line(child_at(e.root(), line), type)); };
}

// The content pasted at the caret from the clipboard's own format.
edit paste(const std::string& content) {
  return [content](ceqn_editor& e) {
    const installed_doubles doubles;
    platform::memory_clipboard clipboard;
    clipboard.set("CF_VELMORANT", "\\INFORMATION\r{\r\\CREATOR(Test)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r"
                                  "\\CONTENT\r{\r" + content + "\r}\r");
    e.clipboard = &clipboard;
    ASSERT_TRUE(e.paste());
    e.clipboard = nullptr;
  };
}

// Settings changed on an equation, which it is laid out again with.
using settings = std::function<void(ceqn_editor&)>;

// The layout of the equation read afresh from the edited one's own text, under the same settings.
std::vector<node_layout> fresh_layout(const ceqn_editor& edited, const settings& set) {
  std::unique_ptr<ceqn_editor> fresh = editor_with_content(own_text(edited));
  std::vector<node_layout> layout;
  if (fresh == nullptr) return layout;
  set(*fresh);
  collect_layout(fresh->root(), layout);
  return layout;
}

struct edits_case {
  const char* shows;
  std::vector<edit> edits;
};

// Runs each case's edits on the nine lines under the settings, laying out step by step, and
// compares every node with the equation laid out afresh after each edit.
void expect_laid_out_as_afresh(const std::vector<edits_case>& cases, const settings& set) {
  for (const edits_case& c : cases) {
    SCOPED_TRACE(c.shows);
    std::unique_ptr<ceqn_editor> editor = editor_with_content(nine_lines);
    ASSERT_NE(editor, nullptr);
    set(*editor);
    // Each case stops at its first edit that fails; the next case still runs.
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    const int failures_before = result.total_part_count();
    for (std::size_t i = 0; i < c.edits.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "after edit " << i);
      c.edits[i](*editor);
      editor->update_layout(editor->root());
      std::vector<node_layout> incremental;
      collect_layout(editor->root(), incremental);
      const std::vector<node_layout> fresh = fresh_layout(*editor, set);
      ASSERT_EQ(incremental.size(), fresh.size()) << own_text(*editor);
      for (std::size_t n = 0; n < fresh.size(); ++n) EXPECT_EQ(incremental[n], fresh[n]) << "node " << n;
      if (result.total_part_count() != failures_before) break;
    }
  }
}

void default_settings(ceqn_editor& /*editor*/) {}

// A long box laid out only step by step, as the window lays it out after each key, stands after
// every step as the same equation laid out afresh: the box restacks its lines from where it
// stacked them last, which goes stale when a line in the middle grows or shrinks, when lines are
// split or joined, and when undo or redo brings lines back or takes them away.
TEST(LongBoxLayout, LinesStandAsLaidOutAfreshAfterEveryEdit) {
  const edit undo = script("undo\n");
  const edit redo = script("redo\n");
  expect_laid_out_as_afresh(
      {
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
          // The box is as wide as its widest line.
          {"the widest line in the middle shrinks by undo and by a delete",
           {at(4, 2), script("type zzzzzz\n"), at(6, 2), script("type zzz\n"), undo, undo, redo, at(4, 8),
            script("key BackSpace\nkey BackSpace\nkey BackSpace\nkey BackSpace\n")}},
          {"the widest last line joined to the line above, and split off by undo",
           {at(8, 2), script("type zzzzzz\n"), at(8, 0), script("key BackSpace\n"), undo}},
          {"a mark put in two lines and taken out again one by one",
           {at(2, 1), mark(), at(6, 2), mark(), at(6, 3), script("key BackSpace\n"), undo, undo, undo, at(4, 2),
            script("type zz\n")}},
          // The marks moved the other lines to the right; without marks they go back to the left edge.
          {"marks in two lines deleted together", {at(5, 1), mark(), at(6, 2), mark(), script("select 5.0 6.3\nkey Delete\n"), undo}},
          {"lines centred and lined up at the left again",
           {at(3, 1), fraction(), align(1), at(5, 2), script("type zz\n"), align(0), script("type z\n")}},
          // A key lays out the lines from the first one edited on: the lines above stand as stacked.
          {"typed at the end of the last line after a line above grew and shrank back",
           {at(3, 1), fraction(), at(8, 2), script("type zz\n"), at(3, 1), script("key Delete\nkey Delete\n"), at(8, 4),
            script("type z\n")}},
          {"typed in the first line, then in the last one, then in the first one",
           {at(0, 2), script("type zzzzzz\n"), at(8, 2), script("type z\n"), at(0, 1), fraction()}},
          // A mark in a line above the one typed in lines it up with the marks there.
          {"typed after a mark below a line with a mark",
           {at(2, 1), mark(), at(7, 1), mark(), at(7, 3), script("type zzz\n"), at(2, 0), script("type zz\n"),
            at(7, 0), script("type z\n")}},
          {"typed in a line below a line whose mark was taken out",
           {at(2, 1), mark(), at(7, 2), script("type z\n"), at(2, 2), script("key BackSpace\n"), at(7, 3),
            script("type zz\n")}},
          {"the first lines taken out by a selection, typed in below, and brought back by undo",
           {script("select 0.0 2.1\nkey Delete\n"), at(5, 2), script("type z\n"), undo, undo, at(8, 2),
            script("type z\n")}},
          {"lines pasted in the middle and taken out by undo",
           {at(3, 1), fraction(), at(7, 1), paste(R"(\M(0,0){\B{\C(x)}\B{\T(6){\B{\C(b)}\B{\C(c)}\V(23)}}\B{\C(yyyyyy)}})"),
            undo, redo, undo}},
      },
      default_settings);
}

// Edits in two lines laid out together: the layout starts at the first line edited, whichever of
// the two was recorded last.
TEST(LongBoxLayout, EditsInTwoLinesLaidOutTogetherStandAsLaidOutAfresh) {
  for (const auto& [first, second] : {std::pair{2, 6}, std::pair{6, 2}}) {
    SCOPED_TRACE(testing::Message() << "lines " << first << " then " << second);
    std::unique_ptr<ceqn_editor> editor = editor_with_content(nine_lines);
    ASSERT_NE(editor, nullptr);
    for (const int line : {first, second}) {
      ceq* const box = child_at(editor->root(), line);
      ASSERT_NE(box, nullptr);
      // The line's second letter taken out, without a layout in between.
      const ceq_ptr taken = ceq_detach(box->child->next);
      editor->invalidate(box->child);
    }
    editor->update_layout(editor->root());
    expect_incremental_layout_is_full(*editor);
  }
}

// A line edited and then taken out before the layout: the box forgets the line it recorded, which
// may be freed by then, and is laid out whole. The line that goes is the one recorded or another.
TEST(LongBoxLayout, ALineEditedAndTakenOutBeforeTheLayoutStandsAsLaidOutAfresh) {
  for (const auto& [edited, taken] : {std::pair{6, 6}, std::pair{6, 3}, std::pair{3, 6}}) {
    SCOPED_TRACE(testing::Message() << "line " << edited << " edited, line " << taken << " taken out");
    std::unique_ptr<ceqn_editor> editor = editor_with_content(nine_lines);
    ASSERT_NE(editor, nullptr);
    ceq* const box = child_at(editor->root(), edited);
    ASSERT_NE(box, nullptr);
    const ceq_ptr letter = ceq_detach(box->child->next);
    editor->invalidate(box->child);
    ceq_delete(child_at(editor->root(), taken));
    editor->invalidate(editor->root());
    editor->update_layout(editor->root());
    expect_incremental_layout_is_full(*editor);
  }
}

// A rule below a line widens the box by the overhang on both sides, whichever line has it.
TEST(LongBoxLayout, RulesBelowLinesWidenTheBoxAsLaidOutAfresh) {
  const edit undo = script("undo\n");
  const settings overhang = [](ceqn_editor& e) {
    ASSERT_TRUE(e.set_spacing(spacing_rule_between_boxes_overhang, cunit(cunit::pt, 3.0f)));
    e.relayout(e.root());
  };
  expect_laid_out_as_afresh(
      {
          {"a rule put below a line and taken off again", {rule(4, 4), rule(4, 0), undo}},
          {"two lines ruled and the rules taken off one by one", {rule(2, 4), rule(6, 8), rule(2, 0), rule(6, 0)}},
          {"the ruled last line joined to the line above", {rule(8, 8), at(8, 0), script("key BackSpace\n"), undo}},
          {"the lines below a ruled line move up over it", {rule(3, 4), at(3, 0), script("key BackSpace\n")}},
          {"typed in the last line below a ruled line, the rule taken off between keys",
           {rule(3, 8), at(8, 2), script("type zz\n"), rule(3, 0), at(8, 4), script("type z\n")}},
      },
      overhang);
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
