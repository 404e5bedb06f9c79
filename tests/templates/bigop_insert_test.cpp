/*
 * Inserts big operator, integral and limit templates into an equation through insert_at_caret and
 * checks what ends up in the tree. The first test stores the settings, runs the insert on the
 * case's content and place, then compares the equation's own text, the caret and a layout. The
 * second sets the editor's current format before the insert and checks level, colour and
 * explicit-level flag on the template and its children. Each round builds its own doubles and
 * editor, so that no setting or format carries over.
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
#include "templates/ctempl_bigop.h"
#include "templates/ctempl_integral.h"
#include "templates/ctempl_limit.h"

namespace {

struct insert_case {
  const char* name;
  const char* content;
  insert_place place;
  // 1 moves the selection into the template's first slot, 0 drops it. With "ab" selected in "abc",
  // the first slot becomes \B{\C(ab)} or an empty \B{}, and \C(c) follows the template either way.
  int keep_selection;
  // Ends up as the second item of \T for operators and integrals, as in \T(38,1). The limit
  // templates 25, 26 and 27 write their id alone.
  int lopalign;
  insert_call insert;
  const char* text;  // own text of the equation afterwards
};

TEST(BigopInsert, TemplatesGoToTheCaretWithTheSelectionInTheirFirstSlot) {
  const auto none = [](ceqn_editor&) {};
  // For the integrals the first number passed picks the form of the sign: 1 writes a stretchy \V,
  // 0 a fixed \I. So (1, 0, 2) ends as \V(1,2) and (0, 1, 1) as \I(1,1).
  const std::vector<insert_case> cases = {
      {"sum with both limits in an empty box", R"(\B{})", none, 1, 0,
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_op_under_over_box_behaviour.insert_at_caret(e, i, 450, 1); },
       R"(\B{\T(39,0){\B{}\B{}\B{}\L(450,1)}})"},
      {"centred operator while lopalign is 1", R"(\B{})", none, 1, 1,
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_op_under_box_behaviour.insert_at_caret(e, i, 86, 1); },
       R"(\B{\T(38,1){\B{}\B{}\L(86,1)}})"},
      {"product around the kept selection", R"(\B{\C(abc)})", select_ab, 1, 0,
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_op_box_behaviour.insert_at_caret(e, i, 389, 1); },
       R"(\B{\T(35,0){\B{\C(ab)}\L(389,1)}\C(c)})"},
      {"coproduct replacing the selection", R"(\B{\C(abc)})", select_ab, 0, 0,
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_op_sub_box_behaviour.insert_at_caret(e, i, 145, 1); },
       R"(\B{\T(36,0){\B{}\B{}\L(145,1)}\C(c)})"},
      {"stretchy double integral in an empty box", R"(\B{})", none, 1, 0,
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_int_sub_super_box_behaviour.insert_at_caret(e, i, 1, 0, 2); },
       R"(\B{\T(32,0){\B{}\B{}\B{}\V(1,2)}})"},
      {"fixed contour integral around the kept selection", R"(\B{\C(abc)})", select_ab, 1, 1,
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_int_under_over_box_behaviour.insert_at_caret(e, i, 0, 1, 1); },
       R"(\B{\T(34,1){\B{\C(ab)}\B{}\B{}\I(1,1)}\C(c)})"},
      {"stretchy arrow contour replacing the selection", R"(\B{\C(abc)})", select_ab, 0, 0,
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_int_box_behaviour.insert_at_caret(e, i, 1, 3, 1); },
       R"(\B{\T(30,0){\B{}\V(44,1)}\C(c)})"},
      {"limits around the kept selection", R"(\B{\C(abc)})", select_ab, 1, 0,
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_op_under_over_behaviour.insert_at_caret(e, i); },
       R"(\B{\T(27){\B{\C(ab)}\B{}\B{}}\C(c)})"},
      {"side limit after the caret node", R"(\B{\C(ab)})",
       [](ceqn_editor& e) { e.set_caret(e.root(), child_at(e.root(), 0)); }, 1, 0,
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_op_sub_behaviour.insert_at_caret(e, i); },
       R"(\B{\C(a)\T(25){\B{}\B{}}\C(b)})"},
      {"upper limit replacing the selection", R"(\B{\C(abc)})", select_ab, 0, 0,
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_op_super_behaviour.insert_at_caret(e, i); },
       R"(\B{\T(26){\B{}\B{}}\C(c)})"},
  };
  for (const insert_case& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    // Both values must be stored before the insert runs, because the result depends on them.
    doubles.state.settings.keep_selection = c.keep_selection;
    doubles.profile.write_int("DIVevedav", "lopalign", c.lopalign);
    const template_insert_run run = run_template_insert(c.content, c.place, c.insert);
    const auto& editor = run.editor;
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(run.inserted);
    EXPECT_EQ(own_text(*editor), c.text);
    // The caret must end in the new template's first slot, so the parent of its box is the
    // template. This finds the node wherever it went, such as after \C(a) in the side limit case.
    const ceq* const node = editor->caret_box != nullptr ? editor->caret_box->parent : nullptr;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(editor->caret_box, node->child);
    lay_out_after_insert(*editor);
    // Layout must leave the text as the insert made it.
    EXPECT_EQ(own_text(*editor), c.text);
    EXPECT_GT(node->box.width(), 0);
  }
}

TEST(BigopInsert, TheNewTemplateTakesTheCurrentFormatAtEachChildsLevel) {
  struct format_case {
    const char* name;
    insert_call insert;
    // With a slot for the operand, that slot takes 1, the limits 2 and the sign 4. The limits
    // template has no sign of its own; its first slot takes 4 instead.
    std::vector<std::uint32_t> levels;  // the children's levels in order, for a current level 1
  };
  const format_case cases[] = {
      {"big operator",
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_op_sub_super_box_behaviour.insert_at_caret(e, i, 450, 1); },
       {1, 2, 2, 4}},
      {"fixed integral",
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_int_under_box_behaviour.insert_at_caret(e, i, 0, 0, 1); },
       {1, 2, 4}},
      {"stretchy integral",
       [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_int_sub_box_behaviour.insert_at_caret(e, i, 1, 0, 1); },
       {1, 2, 4}},
      {"limits", [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_op_sub_super_behaviour.insert_at_caret(e, i); },
       {4, 2, 2}},
  };
  for (const format_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::int32_t attributes : {0, 0x2}) {
      installed_doubles doubles;
      const auto editor = editor_with_content(R"(\B{})");
      ASSERT_NE(editor, nullptr);
      editor->format_size_level = 1;
      editor->format_attributes = attributes;
      editor->format_color = 7;
      ceqn_do_info info;
      ASSERT_TRUE(c.insert(*editor, info));
      const ceq* const node = child_at(editor->root(), 0);
      EXPECT_EQ(node->level, 1u);
      EXPECT_EQ(node->color(), 7u);
      // Masking leaves the flag's bit or 0, so the result compares directly with the attributes:
      // 0x2 must set the flag and 0 must leave it clear.
      EXPECT_EQ(node->flags & flag_explicit_level, static_cast<std::uint32_t>(attributes));
      std::vector<std::uint32_t> levels;
      for (const ceq* child = node->child; child != nullptr; child = child->next) {
        levels.push_back(child->level);
        EXPECT_EQ(child->color(), 7u);
        EXPECT_EQ(child->flags & flag_explicit_level, static_cast<std::uint32_t>(attributes));
      }
      // Comparing the whole list also catches a missing or extra child.
      EXPECT_EQ(levels, c.levels);
    }
  }
}

}  // namespace
