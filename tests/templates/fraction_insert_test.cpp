/*
 * Inserts fraction, division and angle templates into small equations and checks what the editor
 * holds afterwards. Each table row places a caret or a selection, sets preferences and the current
 * format, and calls one behaviour through an insert_call. The loop then compares the written text,
 * the slot that took the caret and the state of the selection, and compares the text once more
 * after a layout. A second test nests one insert in another to check the alignment both take from
 * the settings.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_division.h"
#include "templates/ctempl_fraction.h"

namespace {

struct insert_case {
  const char* name;
  const char* content;
  insert_place place;
  // Picks the slot of a stacked fraction: with 1 the caret and a kept selection go to child 1,
  // with 0 to child 0.
  int western;
  // With 1 the selected content moves into the new template; with 0 the template replaces it, so
  // selecting ab in abc leaves just c beside the template.
  int keep_selection;
  std::int32_t format_level;  // with the explicit-size flag when not 0
  insert_call insert;
  const char* text;  // own text of the equation afterwards; the same as before when nothing went in
  int caret_slot;    // index of the child that takes the caret; -1 when nothing went in
  bool selected;     // the kept selection is selected there
};

// Each end is a node the selection edge stands behind. With the lines ab and cd it therefore
// covers b and c, and a and d stay outside the template, joined into one line around it.
void select_across_lines(ceqn_editor& e) {
  ceq* const first = child_at(e.root(), 0);
  ceq* const second = child_at(e.root(), 1);
  select_range(e, first, child_at(first, 0), second, child_at(second, 0));
}

// The bar code is captured by value because the callable runs after this function has returned.
insert_call stacked(std::int32_t bar) {
  return [bar](ceqn_editor& e, ceqn_do_info& i) {
    return ctempl_vertical_fraction_behaviour.insert_at_caret(e, i, bar);
  };
}

// Captures by reference, so the behaviour must outlive the returned callable; pass a lasting
// object, not a temporary.
template <class Behaviour>
insert_call plain(const Behaviour& behaviour) {
  return [&behaviour](ceqn_editor& e, ceqn_do_info& i) { return behaviour.insert_at_caret(e, i); };
}

// The rows use 56, which goes in, and 57, which is refused and must leave both text and selection
// as they were.
insert_call angle(std::int32_t code) {
  return [code](ceqn_editor& e, ceqn_do_info& i) {
    return ctempl_angle_division_behaviour.insert_at_caret(e, i, code);
  };
}

TEST(FractionInsert, TemplatesGoToTheCaretWithTheCaretAndAKeptSelectionInTheirFirstSlot) {
  // Slots count in written order, not from top to bottom. The two rows at format level 1 differ on
  // purpose: the script diagonal gets level 1 with its slots and stroke at level 2, while the
  // angle keeps level 1 throughout.
  const std::vector<insert_case> cases = {
      {"stacked, numerator first", R"(\B{})", at_start, 1, 1, 0, stacked(23),
       R"(\B{\T(6){\B{}\B{}\V(23)}})", 1, false},
      {"stacked, denominator first", R"(\B{})", at_start, 0, 1, 0, stacked(23),
       R"(\B{\T(6){\B{}\B{}\V(23)}})", 0, false},
      {"stacked keeps ab in the numerator", R"(\B{\C(abc)})", select_ab, 1, 1, 0, stacked(23),
       R"(\B{\T(6){\B{}\B{\C(ab)}\V(23)}\C(c)})", 1, true},
      {"stacked keeps ab in the denominator", R"(\B{\C(abc)})", select_ab, 0, 1, 0, stacked(23),
       R"(\B{\T(6){\B{\C(ab)}\B{}\V(23)}\C(c)})", 0, true},
      {"double bar replaces ab", R"(\B{\C(abc)})", select_ab, 1, 0, 0, stacked(25),
       R"(\B{\T(6){\B{}\B{}\V(25)}\C(c)})", 1, false},
      {"script stacked keeps two lines in the numerator", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})", select_across_lines,
       1, 1, 0, plain(ctempl_script_vertical_fraction_behaviour),
       R"(\B{\C(a)\T(7){\B{}\M(0,0){\B{\C(b)}\B{\C(c)}}\V(23)}\C(d)})", 1, true},
      {"script diagonal one script level down", R"(\B{})", at_start, 1, 1, 1,
       plain(ctempl_script_diagonal_fraction_behaviour),
       R"(\B{\T[,,1,,,,,,,](9){\B[,,2,,,,,,,,]{}\B[,,2,,,,,,,,]{}\V[,,2,,,,,,,](21)}})", 0, false},
      {"diagonal keeps ab in the numerator", R"(\B{\C(abc)})", select_ab, 1, 1, 0,
       plain(ctempl_diagonal_fraction_behaviour), R"(\B{\T(8){\B{\C(ab)}\B{}\V(21)}\C(c)})", 0, true},
      {"slash after a node", R"(\B{\C(ab)})", [](ceqn_editor& e) { e.set_caret(e.root(), child_at(e.root(), 0)); },
       1, 1, 0, plain(ctempl_slash_fraction_behaviour), R"(\B{\C(a)\T(10){\B{}\B{}\V(21)}\C(b)})", 0, false},
      {"long division keeps ab", R"(\B{\C(abc)})", select_ab, 1, 1, 0, plain(ctempl_division_behaviour),
       R"(\B{\T(13){\B{\C(ab)}\V(32)}\C(c)})", 0, true},
      {"long division with quotient replaces ab", R"(\B{\C(abc)})", select_ab, 1, 0, 0,
       plain(ctempl_division_quotient_behaviour), R"(\B{\T(14){\B{}\B{}\V(32)}\C(c)})", 0, false},
      {"bottom-bar division keeps ab", R"(\B{\C(abc)})", select_ab, 0, 1, 0, plain(ctempl_rdivision_behaviour),
       R"(\B{\T(54){\B{\C(ab)}\V(35)}\C(c)})", 0, true},
      {"bottom-bar division with quotient keeps ab in the dividend", R"(\B{\C(abc)})", select_ab, 1, 1, 0,
       plain(ctempl_rdivision_quotient_behaviour), R"(\B{\T(55){\B{}\B{\C(ab)}\V(35)}\C(c)})", 1, true},
      {"growing angle at the current level", R"(\B{})", at_start, 1, 1, 1, angle(56),
       R"(\B{\T[,,1,,,,,,,](60){\B[,,1,,,,,,,,]{}\V[,,1,,,,,,,](56)}})", 0, false},
      {"no angle of another code", R"(\B{\C(abc)})", select_ab, 1, 1, 0, angle(57), R"(\B{\C(abc)})", -1, true},
  };
  for (const insert_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row so that no preference carries over, and declared before the run so
    // that it outlives the editor.
    installed_doubles doubles;
    doubles.state.settings.western = c.western;
    doubles.state.settings.keep_selection = c.keep_selection;
    // The format is set after the placing function, so the row's level is in force at the insert
    // whatever placing does to it.
    const auto place = [&c](ceqn_editor& e) {
      c.place(e);
      e.format_size_level = c.format_level;
      e.format_attributes = c.format_level != 0 ? 0x2 : 0;
    };
    const template_insert_run run = run_template_insert(c.content, place, c.insert);
    const auto& editor = run.editor;
    ASSERT_NE(editor, nullptr);
    const bool ok = run.inserted;
    EXPECT_EQ(own_text(*editor), c.text);
    ASSERT_EQ(ok, c.caret_slot >= 0);
    EXPECT_EQ(editor->has_selection, c.selected ? 1 : 0);
    // A refused row ends here: its text and selection have been checked, and there is no new
    // template to look into.
    if (!ok) continue;
    // The template is reached from the caret because it is not always the root's first child:
    // inserted after a in ab, it is the second.
    const ceq* const node = editor->caret_box->parent;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(editor->caret_box, child_at(node, c.caret_slot));
    EXPECT_EQ(editor->caret_node, nullptr);
    if (c.selected) {
      EXPECT_EQ(editor->sel_anchor_box, editor->caret_box);
    }
    // Layout may compute boxes but must not change the content, hence the same expected text
    // again.
    lay_out_after_insert(*editor);
    EXPECT_EQ(own_text(*editor), c.text);
  }
}

TEST(FractionInsert, NewFractionsAndDivisionsTakeTheTemplateAlignment) {
  installed_doubles doubles;
  doubles.state.settings.ralign = 2;
  const auto editor = editor_with_content(R"(\B{})");
  ASSERT_NE(editor, nullptr);
  ceqn_do_info first;
  ASSERT_TRUE(ctempl_division_behaviour.insert_at_caret(*editor, first));
  ceqn_do_info second;
  // The caret is not moved between the two inserts, so the slash fraction lands in the slot of the
  // division, and each writes the alignment 2 as its second argument.
  ASSERT_TRUE(ctempl_slash_fraction_behaviour.insert_at_caret(*editor, second));
  EXPECT_EQ(own_text(*editor), R"(\B{\T(13,2){\B{\T(10,2){\B{}\B{}\V(21)}}\V(32)}})");
}

}  // namespace
