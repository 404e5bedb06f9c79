/*
 * Runs template insertion on whole editors and checks the equation text, the caret, the selection
 * and the recorded change together. Each run loads content, places the caret or selection,
 * inserts, and then compares the own text. An insertion goes to the caret or replaces a selection,
 * which is moved into the new slot or deleted depending on the keep_selection setting. A refused
 * insertion must leave text and record untouched.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_slot.h"

namespace {

// One scenario: place sets up the caret or selection on the loaded content. When inserted is
// false, the replaced and selected fields are not looked at.
struct insert_case {
  const char* name;
  const char* content;
  insert_place place;
  int keep_selection;
  bool inserted;
  const char* text;  // own text of the equation afterwards
  bool replaced;     // a nested deletion took the selection
  bool selected;     // the kept selection is selected in the slot
};

TEST(TemplateInsert, SlotTemplateGoesToTheCaretAndTakesOrDropsTheSelection) {
  // \C(ab) is read as one node per character, so child_at(root, 0) is a and a caret set on it
  // stands between a and b.
  const std::vector<insert_case> cases = {
      {"empty box", R"(\B{})", at_start, 1, true, R"(\B{\T(58){\B{}}})", false, false},
      {"caret after a node", R"(\B{\C(ab)})",
       [](ceqn_editor& e) { e.set_caret(e.root(), child_at(e.root(), 0)); }, 1, true,
       R"(\B{\C(a)\T(58){\B{}}\C(b)})", false, false},
      {"caret at the start of a full box", R"(\B{\C(ab)})", at_start, 1, true,
       R"(\B{\T(58){\B{}}\C(ab)})", false, false},
      {"empty selection dropped to the start of its box", R"(\B{\C(x)\T(58){\B{\C(ab)}}})",
       [](ceqn_editor& e) {
         // The empty selection lies in the inner slot while the caret is put after x in the root.
         // The new template is expected at the start of the inner slot, so the selection decides
         // the place and not the caret.
         ceq* const slot = child_at(child_at(e.root(), 1), 0);
         select_range(e, slot, nullptr, slot, nullptr);
         e.caret_box = e.root();
         e.caret_node = child_at(e.root(), 0);
       },
       1, true, R"(\B{\C(x)\T(58){\B{\T(58){\B{}}\C(ab)}}})", false, false},
      {"selection ab kept", R"(\B{\C(abc)})", select_ab, 1, true,
       R"(\B{\T(58){\B{\C(ab)}}\C(c)})", true, true},
      {"selection ab kept, ends given right to left", R"(\B{\C(abc)})",
       [](ceqn_editor& e) { select_range(e, e.root(), child_at(e.root(), 1), e.root(), nullptr); }, 1, true,
       R"(\B{\T(58){\B{\C(ab)}}\C(c)})", true, true},
      {"selection ab deleted", R"(\B{\C(abc)})", select_ab, 0, true,
       R"(\B{\T(58){\B{}}\C(c)})", true, false},
      {"whole root content kept", R"(\B{\C(ab)})",
       [](ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root(), nullptr); }, 1, true,
       R"(\B{\T(58){\B{\C(ab)}}})", true, true},
      {"selection over two lines kept as lines", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})",
       [](ceqn_editor& e) {
         // The range runs from after a to after c, so b and c move into the slot as two lines.
         // What remains, a and d, ends up on a single line around the template.
         ceq* const first = child_at(e.root(), 0);
         ceq* const second = child_at(e.root(), 1);
         select_range(e, first, child_at(first, 0), second, child_at(second, 0));
       },
       1, true, R"(\B{\C(a)\T(58){\M(0,0){\B{\C(b)}\B{\C(c)}}}\C(d)})", true, true},
      {"whole multibox kept", R"(\M(1,0){\B{\C(ab)}\B{\C(c)}})",
       [](ceqn_editor& e) { select_range(e, e.root(), nullptr, child_at(e.root(), 1), nullptr); }, 1, true,
       R"(\B{\T(58){\M(0,0){\B{\C(ab)}\B{\C(c)}}}})", true, true},
      {"selection over two lines deleted", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})",
       [](ceqn_editor& e) {
         // The same range as in the kept case, but b and c are dropped and the slot stays empty.
         ceq* const first = child_at(e.root(), 0);
         ceq* const second = child_at(e.root(), 1);
         select_range(e, first, child_at(first, 0), second, child_at(second, 0));
       },
       0, true, R"(\B{\C(a)\T(58){\B{}}\C(d)})", true, false},
      {"block delete refuses a selected template part", R"(\B{\C(a)\T(58){\B{\C(b)}}})",
       [](ceqn_editor& e) {
         // The range covers the template while the caret box is the template itself, not a slot.
         // The insertion must be refused with the text unchanged.
         ceq* const slot_template = child_at(e.root(), 1);
         select_range(e, e.root(), child_at(e.root(), 0), e.root(), slot_template);
         e.caret_box = slot_template;
         e.caret_node = child_at(slot_template, 0);
       },
       1, false, R"(\B{\C(a)\T(58){\B{\C(b)}}})", false, false},
  };
  for (const insert_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The doubles are created anew for each case, before the insertion that depends on the
    // setting, so the beep count below belongs to this case alone.
    installed_doubles doubles;
    doubles.state.settings.keep_selection = c.keep_selection;
    const template_insert_run run = run_template_insert(
        c.content, c.place, [](ceqn_editor& e, ceqn_do_info& i) { return ctempl_slot_full_behaviour.insert_at_caret(e, i); });
    const auto& editor = run.editor;
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(run.inserted, c.inserted);
    EXPECT_EQ(own_text(*editor), c.text);
    // A refusal is signalled by exactly one beep and records nothing. There is no new template, so
    // the checks further down are skipped.
    if (!run.inserted) {
      EXPECT_EQ(run.kind, ceqn_do_info::kind_none);
      EXPECT_EQ(doubles.prompt.beeps, 1);
      continue;
    }
    // Layout must not alter the own text, which is why it is compared again afterwards.
    lay_out_after_insert(*editor);
    EXPECT_EQ(own_text(*editor), c.text);
    // The new template as the insert leaves it: the caret at the start of its slot.
    ceq* const node = editor->caret_box != nullptr ? editor->caret_box->parent : nullptr;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->subtype, 58u);
    EXPECT_EQ(editor->caret_box, node->child);
    EXPECT_EQ(editor->caret_node, nullptr);
    EXPECT_EQ(editor->format_stale, 1);
    EXPECT_EQ(run.kind, ceqn_do_info::kind_template);
    EXPECT_EQ(run.recorded, node);
    // A nested deletion is recorded even when the selection is kept, since its content is first
    // taken out of its old place.
    EXPECT_EQ(run.deletion != nullptr, c.replaced);
    EXPECT_EQ(editor->has_selection, c.selected ? 1 : 0);
    if (c.selected) {
      EXPECT_EQ(editor->sel_anchor_box, node->child);
      EXPECT_EQ(editor->sel_end_box, node->child);
      EXPECT_EQ(editor->sel_anchor_node, nullptr);
      // A null start and the last child as end span the whole slot. This also holds for a slot
      // made of lines, where the last child is the last line.
      EXPECT_EQ(editor->sel_end_node, ceq_last_sibling(node->child->child));
    }
  }
}

TEST(TemplateInsert, TakesTheCurrentFormatAndSizesTheKeptSelectionToTheSlot) {
  struct format_case {
    bool symbol_slot;
    std::int32_t level;
    std::int32_t attributes;
    std::uint32_t slot_level;
    const char* text;
  };
  // A full slot takes the template's level, while a symbol slot gets 3 at level 0, 4 at level 2
  // and 5 at level 5. The level is written only with attribute 0x2, so the fourth case writes none
  // although the node is at level 2.
  const format_case cases[] = {
      {false, 0, 0, 0, R"(\B{\T[,,,,,,,,7,](58){\B{\C(ab)}}})"},
      {false, 1, 0x2, 1, R"(\B{\T[,,1,,,,,,7,](58){\B[,,1,,,,,,7,,]{\C(ab)}}})"},
      {true, 0, 0, 3, R"(\B{\T[,,,,,,,,7,](59){\B{\C(ab)}}})"},
      {true, 2, 0, 4, R"(\B{\T[,,,,,,,,7,](59){\B{\C(ab)}}})"},
      {true, 5, 0x2, 5, R"(\B{\T[,,5,,,,,,7,](59){\B[,,5,,,,,,7,,]{\C(ab)}}})"},
  };
  for (const format_case& c : cases) {
    SCOPED_TRACE(c.text);
    installed_doubles doubles;
    const template_insert_run run = run_template_insert(
        R"(\B{\C(ab)})",
        [&c](ceqn_editor& e) {
          select_ab(e);
          e.format_size_level = c.level;
          e.format_attributes = c.attributes;
          e.format_color = 7;
        },
        [&c](ceqn_editor& e, ceqn_do_info& i) {
          return c.symbol_slot ? ctempl_slot_symbol_behaviour.insert_at_caret(e, i)
                               : ctempl_slot_full_behaviour.insert_at_caret(e, i);
        });
    const auto& editor = run.editor;
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(run.inserted);
    EXPECT_EQ(own_text(*editor), c.text);
    const ceq* const node = child_at(editor->root(), 0);
    const ceq* const slot = child_at(node, 0);
    EXPECT_EQ(node->level, static_cast<std::uint32_t>(c.level));
    EXPECT_EQ(slot->level, c.slot_level);
    EXPECT_EQ(node->color(), 7u);
    EXPECT_EQ(slot->color(), 7u);
    // The comparison works because flag_explicit_level is the same bit, 0x2, as in the format
    // attributes.
    EXPECT_EQ(node->flags & flag_explicit_level, static_cast<std::uint32_t>(c.attributes & 0x2));
    // Moved characters take the slot's level but not the explicit flag, so \C(ab) is written
    // without a level even where the slot carries one.
    for (const ceq* moved = slot->child; moved != nullptr; moved = moved->next) {
      EXPECT_EQ(moved->level, c.slot_level);
      EXPECT_EQ(moved->flags & flag_explicit_level, 0u);
    }
  }
}

TEST(TemplateInsert, NullTemplateOrTemplateWithoutSlotLeavesTheEquationAlone) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\B{\C(ab)})");
  ASSERT_NE(editor, nullptr);
  select_range(*editor, editor->root(), nullptr, editor->root(), child_at(editor->root(), 1));
  ceqn_do_info info;
  EXPECT_FALSE(insert_template_at_caret(*editor, info, nullptr));
  // A node made directly by ceq::create has no children, unlike one from the template's factory,
  // so there is no slot to fill.
  EXPECT_FALSE(insert_template_at_caret(*editor, info, ceq_ptr(ceq::create(kind_template, 58, 0))));
  EXPECT_EQ(info.kind(), ceqn_do_info::kind_none);
  EXPECT_EQ(own_text(*editor), R"(\B{\C(ab)})");
  EXPECT_EQ(editor->has_selection, 1);
}

}  // namespace
