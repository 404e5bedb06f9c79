/*
 * Inserts sub- and superscript templates, on the right and left of a base, and checks which stored
 * alignment they pick up, where they land and what sizes their slots get. The table test writes
 * profile values, places the caret, sets the current level and then inserts, in that order,
 * because the insertion depends on the first three. The second test sets the editor's format
 * directly and looks at how an explicit size and colour appear in the text. Both find the
 * behaviour by template id and call it through ctempl_script_base.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_script_base.h"

namespace {

// An empty profile stands for no stored alignment: the template then gets mode 0 and its text has
// no alignment argument, as in \T(16).
struct insert_case {
  const char* name;
  std::uint32_t id;
  const char* content;
  insert_place place;
  std::int32_t level;                        // of the editor's current format
  std::vector<std::pair<const char*, int>> profile;  // "DIVevedav" values
  int keep_selection;
  const char* text;  // own text of the equation afterwards
};

// Needs at least one element in the root, since the caret is put behind child 0.
void caret_after_first(ceqn_editor& e) { e.set_caret(e.root(), child_at(e.root(), 0)); }

// The alignment defaults of all three script box sizes, each different.
const std::vector<std::pair<const char*, int>> all_defaults = {
    {"sbalign", 3}, {"sbalignval", 11}, {"sbalign1", 5}, {"sbalign1val", -20}, {"sbalign2", 5}, {"sbalign2val", 40},
};

// The current level picks the profile pair: 0 and 3 read sbalign, 1 and 4 sbalign1, 2 and 10
// sbalign2. The last two sizes share mode 5 in all_defaults, so only their values tell them apart:
// level 1 must give (17,5,-20) and level 2 (18,5,40). Mode 3 is written without its value, so the
// stored 11 does not appear in \T(15,3).
TEST(ScriptInsert, ScriptsTakeTheAlignmentKeptForTheirSizeAndGoToTheCaret) {
  const std::vector<insert_case> cases = {
      {"subscript in an empty box", 16, R"(\B{})", [](ceqn_editor&) {}, 0, {}, 1, R"(\B{\T(16){\B{}}})"},
      {"superscript after x, mode 3 by default", 17, R"(\B{\C(x)})", caret_after_first, 0, {{"sbalign", 3}}, 1,
       R"(\B{\C(x)\T(17,3){\B{}}})"},
      {"Full level reads sbalign", 15, R"(\B{\C(x)})", caret_after_first, 0, all_defaults, 1,
       R"(\B{\C(x)\T(15,3){\B{}\B{}}})"},
      {"Symbol level reads sbalign", 20, R"(\B{\C(x)})", [](ceqn_editor&) {}, 3, all_defaults, 1,
       R"(\B{\T(20,3){\B{}}\C(x)})"},
      {"Subscript level reads sbalign1", 17, R"(\B{\C(x)})", caret_after_first, 1, all_defaults, 1,
       R"(\B{\C(x)\T(17,5,-20){\B{}}})"},
      {"Sub-symbol level reads sbalign1", 16, R"(\B{\C(x)})", caret_after_first, 4, all_defaults, 1,
       R"(\B{\C(x)\T(16,5,-20){\B{}}})"},
      {"Sub-subscript level reads sbalign2", 18, R"(\B{\C(x)})", [](ceqn_editor&) {}, 2, all_defaults, 1,
       R"(\B{\T(18,5,40){\B{}\B{}}\C(x)})"},
      {"Subsub-Subscript level reads sbalign2", 19, R"(\B{\C(x)})", [](ceqn_editor&) {}, 10, all_defaults, 1,
       R"(\B{\T(19,5,40){\B{}}\C(x)})"},
      {"selection kept in the first slot", 15, R"(\B{\C(abc)})", select_ab, 0, {}, 1,
       R"(\B{\T(15){\B{\C(ab)}\B{}}\C(c)})"},
      {"selection kept in a left script", 19, R"(\B{\C(abc)})", select_ab, 0, {}, 1,
       R"(\B{\T(19){\B{\C(ab)}}\C(c)})"},
      {"selection deleted", 18, R"(\B{\C(abc)})", select_ab, 0, {}, 0, R"(\B{\T(18){\B{}\B{}}\C(c)})"},
  };
  for (const insert_case& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    doubles.state.settings.keep_selection = c.keep_selection;
    for (const auto& [key, value] : c.profile) doubles.profile.write_int("DIVevedav", key, value);
    // The lookup is by id, and insert_at_caret is reached through the script base class; the
    // pointer form of the cast gives null for another kind of behaviour, which the next check
    // reports.
    const auto* const behaviour = dynamic_cast<const ctempl_script_base*>(template_behaviour(c.id));
    ASSERT_NE(behaviour, nullptr);
    // The level is set after the caret is placed, so the insertion finds the case's level whatever
    // the placing did to the current format.
    const auto place = [&c](ceqn_editor& e) {
      c.place(e);
      e.format_size_level = c.level;
    };
    const template_insert_run run = run_template_insert(
        c.content, place, [behaviour](ceqn_editor& e, ceqn_do_info& i) { return behaviour->insert_at_caret(e, i); });
    const auto& editor = run.editor;
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(run.inserted);
    EXPECT_EQ(own_text(*editor), c.text);
    // Going up from the caret finds the template whether it stands before or after "x", so no
    // child index is needed per case.
    const ceq* const node = editor->caret_box != nullptr ? editor->caret_box->parent : nullptr;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->subtype, c.id);
    // The caret in the first slot: the subscript slot of a combined template.
    EXPECT_EQ(editor->caret_box, node->child);
    EXPECT_EQ(node->level, static_cast<std::uint32_t>(c.level));
    // Both slots of a combined template are script-sized, unlike a root, whose radicand keeps the
    // template's level.
    for (const ceq* slot = node->child; slot != nullptr; slot = slot->next) {
      EXPECT_EQ(slot->level, script_size_level(static_cast<std::uint32_t>(c.level)));
    }
    lay_out_after_insert(*editor);
    EXPECT_EQ(own_text(*editor), c.text);
  }
}

// The size and colour are expected in the bracketed part of the text: 1 and 7 on the template, 2
// and 7 on each slot. The level 1 case in the table sets no attributes or colour, and its text has
// no brackets.
TEST(ScriptInsert, AnExplicitCurrentSizeAndColourReachTemplateAndSlots) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\B{\C(x)})");
  ASSERT_NE(editor, nullptr);
  caret_after_first(*editor);
  editor->format_size_level = 1;
  editor->format_attributes = 0x2;
  editor->format_color = 7;
  ceqn_do_info info;
  // Checked first because the next line dereferences the result; its reference cast would throw
  // std::bad_cast for a wrong type.
  ASSERT_TRUE(template_behaviour(15) != nullptr);
  ASSERT_TRUE(dynamic_cast<const ctempl_script_base&>(*template_behaviour(15)).insert_at_caret(*editor, info));
  // The unique_ptr owns what is taken out of info and frees it when the test ends.
  const std::unique_ptr<caction_blockdelete> deletion = take_deletion<cinfo_do_insert>(info);
  EXPECT_EQ(own_text(*editor), R"(\B{\C(x)\T[,,1,,,,,,7,](15){\B[,,2,,,,,,7,,]{}\B[,,2,,,,,,7,,]{}}})");
  const auto* const align = ceq_info_as<cinfo_align>(child_at(editor->root(), 1));
  ASSERT_NE(align, nullptr);
  // The alignment record exists even at mode 0, although the text above shows plain (15), so it
  // has to be read from the node.
  EXPECT_EQ(align->second, 0);
}

}  // namespace
