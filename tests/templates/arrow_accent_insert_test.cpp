/*
 * Checks what inserting arrow and accent templates at the caret does to an equation's tree and to
 * the editor's state. Arrow templates put a new node at the caret and may take the selection into
 * their first slot, whereas accent templates wrap elements that already stand before the caret.
 * The successful cases give run_template_insert a content text, a callback that prepares the
 * editor and one that inserts, then compare the tree's text form, levels, caret and recorded
 * change. The refused cases check that the text and the change record stay as they were.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_accent.h"
#include "templates/ctempl_arrow.h"

namespace {

// Ids other than 40 to 44 fall through to the centre arrow, which the tests reach with 63.
bool insert_arrow(ceqn_editor& editor, ceqn_do_info& info, std::uint32_t id, std::int32_t code) {
  switch (id) {
    case 40: return ctempl_arrow_under_over_box_behaviour.insert_at_caret(editor, info, code);
    case 41: return ctempl_arrow_under_box_behaviour.insert_at_caret(editor, info, code);
    case 42: return ctempl_arrow_over_box_behaviour.insert_at_caret(editor, info, code);
    case 43: return ctempl_underarrow_behaviour.insert_at_caret(editor, info, code);
    case 44: return ctempl_overarrow_behaviour.insert_at_caret(editor, info, code);
    default: return ctempl_centerarrow_behaviour.insert_at_caret(editor, info, code);
  }
}

TEST(ArrowInsert, ArrowTemplatesGoToTheCaretWithTheirLevelsAndTakeTheSelection) {
  // The slots of 40, 41 and 42 are one level below their template, while those of 43, 44 and 63
  // share its level. The arrow gets level 3 in a template of level 0 and level 4 in one of level 1
  // or 2.
  const struct {
    const char* name;
    std::uint32_t id;
    std::int32_t code;
    insert_place place;
    // At 1 the selected "ab" moves into the first slot; at 0 it is deleted and the slot stays
    // empty, leaving only "c" beside the template.
    int keep_selection;
    std::int32_t level;  // the current format's, explicit
    const char* text;
    std::vector<std::uint32_t> levels;  // template, then each child
  } cases[] = {
      {"over, empty box", 42, 30, at_start, 1, 0, R"(\B{\T(42){\B{}\V(30)}\C(abc)})", {0, 1, 3}},
      {"under and over, kept selection below", 40, 47, select_ab, 1, 0,
       R"(\B{\T(40){\B{\C(ab)}\B{}\V(47)}\C(c)})", {0, 1, 1, 3}},
      {"under, selection deleted", 41, 29, select_ab, 0, 0, R"(\B{\T(41){\B{}\V(29)}\C(c)})", {0, 1, 3}},
      {"over-arrow at subscript size", 44, 51, select_ab, 1, 1,
       R"(\B{\T[,,1,,,,,,,](44){\B[,,1,,,,,,,,]{\C(ab)}\V[,,4,,,,,,,](51)}\C(c)})", {1, 1, 4}},
      {"under-arrow", 43, 52, at_start, 1, 2,
       R"(\B{\T[,,2,,,,,,,](43){\B[,,2,,,,,,,,]{}\V[,,4,,,,,,,](52)}\C(abc)})", {2, 2, 4}},
      {"centre arrow", 63, 31, select_ab, 1, 0, R"(\B{\T(63){\B{\C(ab)}\V(31)}\C(c)})", {0, 0, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    doubles.state.settings.keep_selection = c.keep_selection;
    const template_insert_run run = run_template_insert(
        R"(\B{\C(abc)})",
        [&c](ceqn_editor& e) {
          c.place(e);
          e.format_size_level = c.level;
          // The text form shows levels only when the size is explicit, so the rows at level 0
          // print none.
          e.format_attributes = c.level != 0 ? 0x2 : 0;
        },
        [&c](ceqn_editor& e, ceqn_do_info& i) { return insert_arrow(e, i, c.id, c.code); });
    const auto& editor = run.editor;
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(run.inserted);
    EXPECT_EQ(own_text(*editor), c.text);
    const ceq* const node = child_at(editor->root(), 0);
    std::vector<std::uint32_t> levels = {node->level};
    // Reading the levels from the nodes also covers the rows whose text leaves them out. The order
    // is that of the children: slots first, the arrow last.
    for (const ceq* child = node->child; child != nullptr; child = child->next) levels.push_back(child->level);
    EXPECT_EQ(levels, c.levels);
    EXPECT_EQ(editor->caret_box, node->child);  // 40: the slot below the arrow
    EXPECT_EQ(run.kind, ceqn_do_info::kind_template);
    lay_out_after_insert(*editor);
    EXPECT_GT(node->box.width(), 0);
  }
}

TEST(ArrowInsert, ACodeTheTemplateDoesNotListInsertsNothing) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\B{\C(abc)})");
  ASSERT_NE(editor, nullptr);
  ceqn_do_info info;
  // Both codes are valid elsewhere: the table above inserts 52 with template 43 and 51 with
  // template 44. The list of accepted codes therefore belongs to the single template.
  EXPECT_FALSE(insert_arrow(*editor, info, 44, 52));
  EXPECT_FALSE(insert_arrow(*editor, info, 40, 51));
  // A refused insert must also leave the change record empty, not just the text unchanged.
  EXPECT_EQ(info.kind(), ceqn_do_info::kind_none);
  EXPECT_EQ(own_text(*editor), R"(\B{\C(abc)})");
}

// The elements at the indexes become superscript templates (id 17): slot templates of one slot
// stand in for them, as the wrap only looks at the template id.
void make_scripts(ceqn_editor& editor, std::initializer_list<int> indexes) {
  // Only the id changes and the slot with its content stays, which is why the inputs say 58 where
  // the results say 17.
  for (const int i : indexes) child_at(editor.root(), i)->subtype = 17;
}

TEST(AccentInsert, WrapsTheElementBeforeTheCaretWithItsScriptsAndBase) {
  // The wrap walks back from the caret over scripts and ends with the first element that is not
  // one. In "ax", script, "b" the indexes are a 0, x 1, script 2, b 3: from 2 it passes the
  // script, takes x as base and leaves a outside. A template that is not a script is wrapped
  // alone, and scripts with no base are wrapped by themselves.
  const struct {
    const char* name;
    std::uint32_t id;
    std::int32_t type;
    const char* content;
    std::initializer_list<int> scripts;
    int caret_after;
    const char* text;
  } cases[] = {
      {"a letter and its superscript", 50, 5, R"(\B{\C(ax)\T(58){\B{\C(2)}}\C(b)})", {2}, 2,
       R"(\B{\C(a)\T(50){\B{\C(x)\T(17){\B{\C(2)}}}\A(1,5)}\C(b)})"},
      {"a template first in its box", 49, 8, R"(\B{\T(58){\B{\C(n)}}\C(b)})", {}, 0,
       R"(\B{\T(49){\B{\T(58){\B{\C(n)}}}\A(2,8)}\C(b)})"},
      {"a template after a letter", 48, 16, R"(\B{\C(a)\T(58){\B{\C(n)}}})", {}, 1,
       R"(\B{\C(a)\T(48){\B{\T(58){\B{\C(n)}}}\A(0,16)}})"},
      {"three scripts at the start, no base", 50, 6,
       R"(\B{\T(58){\B{\C(1)}}\T(58){\B{\C(2)}}\T(58){\B{\C(3)}}\C(b)})", {0, 1, 2}, 2,
       R"(\B{\T(50){\B{\T(17){\B{\C(1)}}\T(17){\B{\C(2)}}\T(17){\B{\C(3)}}}\A(1,6)}\C(b)})"},
      {"scripts stop at their base", 50, 5,
       R"(\B{\C(ab)\T(58){\B{\C(1)}}\T(58){\B{\C(2)}}})", {2, 3}, 3,
       R"(\B{\C(a)\T(50){\B{\C(b)\T(17){\B{\C(1)}}\T(17){\B{\C(2)}}}\A(1,5)}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    doubles.state.settings.keep_selection = 0;  // plays no part
    // The behaviours are objects of different classes, so the casts to their base give the
    // branches one common type for the reference.
    const ctempl_accent_template& behaviour = c.id == 48   ? static_cast<const ctempl_accent_template&>(ctempl_left_accent_behaviour)
                                              : c.id == 49 ? static_cast<const ctempl_accent_template&>(ctempl_upper_accent_behaviour)
                                                           : ctempl_right_accent_behaviour;
    const template_insert_run run = run_template_insert(
        c.content,
        [&c](ceqn_editor& e) {
          make_scripts(e, c.scripts);
          // The indexes count single letters and templates in the root box, and caret_after names
          // the element just left of the caret.
          e.set_caret(e.root(), child_at(e.root(), c.caret_after));
          e.format_size_level = 2;  // not explicit: the levels are not written
        },
        [&](ceqn_editor& e, ceqn_do_info& i) { return behaviour.insert_at_caret(e, i, c.type); });
    const auto& editor = run.editor;
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(run.inserted);
    // Wrapping must report a deletion along with the insertion, although nothing was selected.
    ASSERT_NE(run.deletion, nullptr);
    const ceq* const node = editor->caret_node;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->subtype, c.id);
    // The caret ends in the root box right after the new template, unlike an arrow insert, which
    // moves it into the first slot.
    EXPECT_EQ(editor->caret_box, editor->root());
    // Template, slot and accent all take the current format's level; the accent gets no level of
    // its own as an arrow does.
    for (const ceq* stamped : {node, static_cast<const ceq*>(node->child), static_cast<const ceq*>(node->child->next)}) EXPECT_EQ(stamped->level, 2u);
    EXPECT_EQ(editor->has_selection, 0);
    EXPECT_EQ(editor->format_stale, 1);
    EXPECT_EQ(run.recorded, node);
    EXPECT_EQ(own_text(*editor), c.text);
  }
}

TEST(AccentInsert, WithoutAnElementBeforeTheCaretNothingChanges) {
  installed_doubles doubles;
  // No caret is set here, so the test relies on editor_with_content leaving it where no element
  // precedes it.
  const auto editor = editor_with_content(R"(\B{\T(58){\B{}}})");
  ASSERT_NE(editor, nullptr);
  ceqn_do_info info;
  EXPECT_FALSE(ctempl_upper_accent_behaviour.insert_at_caret(*editor, info, 8));
  EXPECT_EQ(info.kind(), ceqn_do_info::kind_none);
  EXPECT_EQ(own_text(*editor), R"(\B{\T(58){\B{}}})");
}

}  // namespace
