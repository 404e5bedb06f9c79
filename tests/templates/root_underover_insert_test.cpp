/*
 * Inserts roots, under and over scripts and under-bars into a small equation and checks the
 * resulting text, the caret and the format given to the new nodes. Three small adapters turn the
 * behaviours' differing calls into one insert_call, so a table row can carry its insertion as
 * data. The first test lets run_template_insert prepare content and caret, then lays the result
 * out; the second sets the editor's current format by hand and calls the insertion directly.
 * Settings live in an installed_doubles made anew for each case and have to be filled in before
 * the insertion runs.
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
#include "templates/ctempl_root.h"
#include "templates/ctempl_underover.h"

namespace {

// The lambda keeps a reference, so the behaviour must outlive the insert_call; the callers pass
// the shared behaviour objects, not temporaries.
insert_call root(const ctempl_root& behaviour) {
  return [&behaviour](ceqn_editor& e, ceqn_do_info& info) { return behaviour.insert_at_caret(e, info); };
}

// A template because it accepts any behaviour type whose insert_at_caret takes just the editor and
// the info.
template <class Behaviour>
insert_call stacked(const Behaviour& behaviour) {
  return [&behaviour](ceqn_editor& e, ceqn_do_info& info) { return behaviour.insert_at_caret(e, info); };
}

// The code becomes the third argument of insert_at_caret and shows up as the bar's \V item: 16
// gives \V(16). It is captured by value because the lambda runs after this function has returned.
insert_call under(std::int32_t code) {
  return [code](ceqn_editor& e, ceqn_do_info& info) { return ctempl_under_behaviour.insert_at_caret(e, info, code); };
}

// The caret in an empty root box, or "ab" of "abc" selected.
enum class place { empty_box, selection };

// When inserted is false, text is the untouched starting content, so a refused insertion is also
// checked for side effects.
struct insert_case {
  const char* name;
  insert_call insert;
  place where;
  int keep_selection;
  int ralign;
  bool inserted;
  const char* text;  // own text of the equation afterwards
};

// With "ab" of "abc" selected, keeping it splits the run: \C(ab) moves into the first slot and
// \C(c) stays behind the template. With keep_selection 0 the slot is empty and "ab" is gone, but
// "c" still follows. A root writes its alignment even when it is 0, as in \T(11,0), whereas an
// under script or bar writes it only when it is not: ralign 2 gives \T(22,2), ralign 0 plain
// \T(22).
TEST(RootUnderOverInsert, GoesToTheCaretWithItsSignAndKeepsTheSelectionInTheFirstSlot) {
  const std::vector<insert_case> cases = {
      {"square root", root(ctempl_sqrt_behaviour), place::empty_box, 1, 0, true, R"(\B{\T(11,0){\B{}\V(0)}})"},
      {"root keeps ab", root(ctempl_root_of_behaviour), place::selection, 1, 0, true,
       R"(\B{\T(12,0){\B{\C(ab)}\B{}\V(0)}\C(c)})"},
      {"root drops ab", root(ctempl_root_of_behaviour), place::selection, 0, 0, true,
       R"(\B{\T(12,0){\B{}\B{}\V(0)}\C(c)})"},
      {"right square root, bottom aligned", root(ctempl_rsqrt_behaviour), place::empty_box, 1, 2, true,
       R"(\B{\T(61,2){\B{}\V(62)}})"},
      {"right root keeps ab", root(ctempl_rroot_of_behaviour), place::selection, 1, 1, true,
       R"(\B{\T(62,1){\B{\C(ab)}\B{}\V(62)}\C(c)})"},
      {"under and over", stacked(ctempl_under_over_script_behaviour), place::selection, 1, 2, true,
       R"(\B{\T(21){\B{\C(ab)}\B{}\B{}}\C(c)})"},
      {"under", stacked(ctempl_under_script_behaviour), place::empty_box, 1, 2, true, R"(\B{\T(22,2){\B{}\B{}}})"},
      {"under drops ab", stacked(ctempl_under_script_behaviour), place::selection, 0, 0, true,
       R"(\B{\T(22){\B{}\B{}}\C(c)})"},
      // The factory gives an over script no alignment, so "ralign" leaves no trace.
      {"over", stacked(ctempl_over_script_behaviour), place::selection, 1, 2, true, R"(\B{\T(23){\B{\C(ab)}\B{}}\C(c)})"},
      {"under-brace", under(16), place::selection, 1, 0, true, R"(\B{\T(45){\B{\C(ab)}\V(16)}\C(c)})"},
      {"double under-line", under(25), place::empty_box, 1, 1, true, R"(\B{\T(45,1){\B{}\V(25)}})"},
      {"no bar of another code", under(15), place::selection, 1, 0, false, R"(\B{\C(abc)})"},
  };
  for (const insert_case& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    doubles.state.settings.keep_selection = c.keep_selection;
    doubles.state.settings.ralign = c.ralign;
    const template_insert_run run =
        c.where == place::empty_box ? run_template_insert(R"(\B{})", at_start, c.insert)
                                    : run_template_insert(R"(\B{\C(abc)})", select_ab, c.insert);
    const auto& editor = run.editor;
    ASSERT_NE(editor, nullptr);
    const bool ok = run.inserted;
    ASSERT_EQ(ok, c.inserted);
    EXPECT_EQ(own_text(*editor), c.text);
    // A refused insertion leaves no template, so the layout and caret checks below would look at
    // the wrong node.
    if (!ok) continue;
    lay_out_after_insert(*editor);
    // Compared a second time because layout may change boxes but not the content.
    EXPECT_EQ(own_text(*editor), c.text);
    // The caret stands at the start of the first slot.
    ceq* const node = child_at(editor->root(), 0);
    EXPECT_EQ(editor->caret_box, node->child);
    // A null caret_node means before the first element of caret_box, so a kept "ab" lies after the
    // caret.
    EXPECT_EQ(editor->caret_node, nullptr);
  }
}

// The factories alone give a root's radicand level 0 and its index level 1. Starting from level 1
// the expected values are 1 and 2, so a root left with its factory levels fails here.
TEST(RootUnderOverInsert, StampsTheCurrentFormatWithScriptSizedIndexAndLimits) {
  struct format_case {
    const char* name;
    insert_call insert;
    std::vector<std::uint32_t> child_levels;
  };
  // At the Subscript level: slots and signs at 1, the index and limits at the script size of
  // it, 2.
  const format_case cases[] = {
      {"square root", root(ctempl_sqrt_behaviour), {1, 1}},
      {"root", root(ctempl_root_of_behaviour), {1, 2, 1}},
      {"right root", root(ctempl_rroot_of_behaviour), {1, 2, 1}},
      {"under and over", stacked(ctempl_under_over_script_behaviour), {1, 2, 2}},
      {"under", stacked(ctempl_under_script_behaviour), {1, 2}},
      {"over", stacked(ctempl_over_script_behaviour), {1, 2}},
      {"under-line", under(23), {1, 1}},
  };
  for (const format_case& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    const auto editor = editor_with_content(R"(\B{})");
    ASSERT_NE(editor, nullptr);
    editor->format_size_level = 1;
    editor->format_attributes = 0x2;
    editor->format_color = 7;
    ceqn_do_info info;
    ASSERT_TRUE(c.insert(*editor, info));
    const ceq* const node = child_at(editor->root(), 0);
    EXPECT_EQ(node->level, 1u);
    EXPECT_EQ(node->color(), 7u);
    EXPECT_NE(node->flags & flag_explicit_level, 0u);
    std::vector<std::uint32_t> levels;
    for (const ceq* child = node->child; child != nullptr; child = child->next) {
      levels.push_back(child->level);
      EXPECT_EQ(child->color(), 7u);
      EXPECT_NE(child->flags & flag_explicit_level, 0u);
    }
    // Levels are gathered in sibling order, slots before the sign, and comparing whole vectors
    // also catches a missing or surplus child. The under-line has a slot and a bar but no
    // script-sized child, hence 1 and 1.
    EXPECT_EQ(levels, c.child_levels);
  }
}

}  // namespace
