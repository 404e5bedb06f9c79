/*
 * Inserts characters, symbols, controls and accents into small equations and checks the text, the
 * caret and the record left for undo. Most tests are tables of element_case rows that run_cases
 * plays through run_template_insert: build the content, place the caret or selection, insert,
 * compare. The remaining tests call the insert functions directly, because they look at node
 * fields, at the accent record or at what happens when the insert result is dropped. Inserting
 * takes its style, size level and colour from the format fields of the editor, so those must be
 * set beforehand.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/elements/celem_accent.h"
#include "model/elements/celem_char.h"
#include "model/elements/celem_controls.h"
#include "model/tree/ceq.h"
#include "platform/platform_doubles.h"

namespace {

// One table row. When inserted is false, text and kind are not compared: the equation must then
// equal what it was before the call, so such rows leave text empty.
struct element_case {
  const char* name;
  const char* content;
  insert_place place;
  insert_call insert;
  bool inserted;
  const char* text;  // own text of the equation afterwards
  std::int32_t kind;  // of the insert result
};

// Caret after the first element of the root.
void after_first(ceqn_editor& e) { e.set_caret(e.root(), child_at(e.root(), 0)); }

// A selection that names a template's slot as a part: no insert may delete it.
void slot_part_selected(ceqn_editor& e) {
  // Selects from the first root element to the template after it. The caret is then moved by hand
  // so that its box is the template itself and its node is the template's slot, a position inside
  // the template's structure and not in a row of content.
  select_range(e, e.root(), child_at(e.root(), 0), e.root(), child_at(e.root(), 1));
  e.caret_box = child_at(e.root(), 1);
  e.caret_node = child_at(child_at(e.root(), 1), 0);
}

insert_call text(std::uint32_t code) {
  // The code is captured by value, since the returned call runs long after this function has
  // ended. Subtype 0 is an ordinary character; symbol() below passes 2.
  return [code](ceqn_editor& e, ceqn_do_info& i) { return celem_char::insert_at_caret(e, i, 0, code); };
}

insert_call symbol(std::uint32_t code) {
  return [code](ceqn_editor& e, ceqn_do_info& i) { return celem_char::insert_at_caret(e, i, 2, code); };
}

// The record an element insert leaves, as its undo needs it, names the node linked left of the
// caret.
void run_cases(const std::vector<element_case>& cases) {
  for (const element_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh doubles for each row keep one case from affecting the next.
    installed_doubles doubles;
    const template_insert_run run = run_template_insert(c.content, c.place, c.insert);
    const auto& editor = run.editor;
    ASSERT_NE(editor, nullptr);
    // A failed ASSERT leaves run_cases, so the rows after it are not run.
    ASSERT_EQ(run.inserted, c.inserted);
    // A refused insert must leave the equation as it was, including a selection's content that
    // could not be deleted.
    EXPECT_EQ(own_text(*editor), run.inserted ? std::string(c.text) : run.before);
    if (!run.inserted) continue;
    EXPECT_EQ(run.kind, c.kind);
    // The text is compared again after layout, to show that laying out the new node does not
    // change the content.
    lay_out_after_insert(*editor);
    EXPECT_EQ(own_text(*editor), c.text);
    // An accent is attached to an existing character and not linked at the caret, so the two
    // checks below do not apply to it.
    if (c.kind == ceqn_do_info::kind_append_accent) continue;
    EXPECT_EQ(run.recorded, editor->caret_node);
    EXPECT_EQ(editor->has_selection, 0);
  }
}

TEST(ElementInsert, CharsGoToTheCaretAndReplaceTheSelection) {
  // A letter of the same format joins the run around it, so x inside ab is written as axb. A
  // symbol splits the run into a, the symbol and b. The wide code 0x4142 is written as its two
  // bytes, 0x41 and 0x42, which are A and B.
  const std::vector<element_case> cases = {
      {"letter in an empty box", R"(\B{})", at_start, text('x'), true, R"(\B{\C(x)})", ceqn_do_info::kind_char},
      {"letter after a node", R"(\B{\C(ab)})", after_first, text('x'), true, R"(\B{\C(axb)})",
       ceqn_do_info::kind_char},
      {"letter at the start of a row", R"(\B{\C(ab)})", at_start, text('x'), true, R"(\B{\C(xab)})",
       ceqn_do_info::kind_char},
      {"symbol", R"(\B{\C(ab)})", after_first, symbol(378), true, R"(\B{\C(a)\S(378)\C(b)})",
       ceqn_do_info::kind_symbol},
      {"wide character", R"(\B{})", at_start,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_char::insert_at_caret(e, i, 3, 0x4142); }, true,
       R"(\B{\W(AB)})", ceqn_do_info::kind_char},
      {"character over a selection", R"(\B{\C(abc)})", select_ab, text('x'), true, R"(\B{\C(xc)})",
       ceqn_do_info::kind_char},
      {"symbol over a selection", R"(\B{\C(abc)})", select_ab, symbol(187), true, R"(\B{\S(187)\C(c)})",
       ceqn_do_info::kind_symbol},
      {"character where an empty selection was", R"(\B{\C(a)\T(58){\B{\C(b)}}})",
       [](ceqn_editor& e) {
         // Both ends are null in the same slot, so the range is empty: x goes to the start of the
         // slot and b stays.
         ceq* const slot = child_at(child_at(e.root(), 1), 0);
         select_range(e, slot, nullptr, slot, nullptr);
       },
       text('x'), true, R"(\B{\C(a)\T(58){\B{\C(xb)}}})", ceqn_do_info::kind_char},
      {"a selection that cannot be deleted", R"(\B{\C(a)\T(58){\B{\C(b)}}})", slot_part_selected, text('x'), false,
       "", ceqn_do_info::kind_char},
      {"unknown char subtype", R"(\B{\C(ab)})", after_first,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_char::insert_at_caret(e, i, 1, 'x'); }, false, "",
       ceqn_do_info::kind_none},
      {"styled text", R"(\B{})", at_start,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_char::insert_styled_at_caret(e, i, 'x', 7); }, true,
       R"(\B{\C[,,,7,,,,,,](x)})", ceqn_do_info::kind_char},
  };
  run_cases(cases);
}

TEST(ElementInsert, CharsTakeTheCurrentFormat) {
  struct format_case {
    std::uint32_t subtype;
    std::uint32_t code;
    std::int32_t attributes;
    std::int32_t style;
    std::int32_t level;
    std::uint32_t expected_style;
    std::uint32_t expected_flags;  // under 0x1087E
  };
  // Without format attributes the style follows the character: x gives 2, 5 gives 6, < gives 10.
  // With 0x4 set, the style of the format wins, so x becomes 7. Some attributes displace others:
  // 0x20 with 0x2 leaves only 0x20, and 0x10 with 0x4 leaves 0x10 and style 0. The result also
  // depends on the subtype: 0x40 with 0x4 keeps 0x40 on a wide character, while a symbol keeps
  // neither and falls back to its own style 10.
  const format_case cases[] = {
      {0, 'x', 0, 0, 0, 2, 0},
      {0, '5', 0, 0, 0, 6, 0},
      {0, '<', 0, 0, 0, 10, 0},
      {0, 233, 0, 0, 0, 7, 0},
      {0, 'x', 0x2, 0, 1, 2, 0x2},
      {0, 'x', 0x4 | 0x2, 7, 1, 7, 0x6},
      {0, 'x', 0x20 | 0x2, 0, 1, 2, 0x20},
      {0, 'x', 0x10 | 0x4, 7, 0, 0, 0x10},
      {3, 0x4142, 0, 0, 0, 7, 0},
      {3, 0x4142, 0x4, 1, 0, 1, 0x4},
      {3, 0x4142, 0x40 | 0x4, 1, 0, 0, 0x40},
      {2, 57, 0, 0, 0, 3, 0},
      {2, 0, 0x2, 0, 1, 4, 0},
      {2, 378, 0x4, 7, 0, 7, 0x4},
      {2, 378, 0x40 | 0x4, 7, 0, 10, 0},
  };
  for (const format_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "subtype " << c.subtype << " code " << c.code << " format " << c.attributes);
    installed_doubles doubles;
    ceqn_editor editor;
    // The format has to be in place before the insert, which reads it while making the node.
    editor.format_attributes = c.attributes;
    editor.format_style = c.style;
    editor.format_size_level = c.level;
    editor.format_color = 9;
    ceqn_do_info info;
    ASSERT_TRUE(celem_char::insert_at_caret(editor, info, c.subtype, c.code));
    // After an insert the caret stands behind the new node, so caret_node is the node to inspect.
    const ceq* const node = editor.caret_node;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->style, c.expected_style);
    // The mask limits the comparison to the flags this table is about; other bits may be set
    // without failing it.
    EXPECT_EQ(node->flags & 0x1087E, c.expected_flags);
    // The level is taken over even where 0x2 does not survive in the flags, as with 0x20 and 0x2
    // together.
    EXPECT_EQ(node->level, static_cast<std::uint32_t>(c.level));
    EXPECT_EQ(node->color(), 9u);
  }
}

TEST(ElementInsert, ControlsGoToTheCaret) {
  // Two alignment marks may not be neighbours, so the insert is refused on either side of an
  // existing mark, also at the start of a box where no node precedes the caret. Space type 40 and
  // strut code 6 are refused, in line with what the reader accepts. Marks and spaces are recorded
  // as kind_symbol and struts as kind_phantom.
  const std::vector<element_case> cases = {
      {"alignment mark", R"(\B{\C(ab)})", after_first,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_align::insert_at_caret(e, i); }, true, R"(\B{\C(a)&\C(b)})",
       ceqn_do_info::kind_symbol},
      {"alignment mark over a selection", R"(\B{\C(abc)})", select_ab,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_align::insert_at_caret(e, i); }, true, R"(\B{&\C(c)})",
       ceqn_do_info::kind_symbol},
      {"alignment mark after a mark", R"(\B{\C(a)&\C(b)})",
       [](ceqn_editor& e) { e.set_caret(e.root(), child_at(e.root(), 1)); },
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_align::insert_at_caret(e, i); }, false, "",
       ceqn_do_info::kind_none},
      {"alignment mark before a mark", R"(\B{\C(a)&\C(b)})", after_first,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_align::insert_at_caret(e, i); }, false, "",
       ceqn_do_info::kind_none},
      {"alignment mark before a mark at the box start", R"(\B{&\C(b)})", at_start,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_align::insert_at_caret(e, i); }, false, "",
       ceqn_do_info::kind_none},
      {"space", R"(\B{\C(ab)})", after_first,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_space::insert_at_caret(e, i, 5); }, true,
       R"(\B{\C(a)\SP(5)\C(b)})", ceqn_do_info::kind_symbol},
      {"negative space over a selection", R"(\B{\C(abc)})", select_ab,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_space::insert_at_caret(e, i, 32); }, true,
       R"(\B{\SP(32)\C(c)})", ceqn_do_info::kind_symbol},
      {"space of no type", R"(\B{})", at_start,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_space::insert_at_caret(e, i, 40); }, false, "",
       ceqn_do_info::kind_none},
      {"space where the selection cannot be deleted", R"(\B{\C(a)\T(58){\B{\C(b)}}})", slot_part_selected,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_space::insert_at_caret(e, i, 5); }, false, "",
       ceqn_do_info::kind_none},
      {"math strut", R"(\B{\C(ab)})", after_first,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_mathstrut::insert_at_caret(e, i); }, true,
       R"(\B{\C(a)\MS\C(b)})", ceqn_do_info::kind_phantom},
      {"ascent strut", R"(\B{})", at_start,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_mathstrut_ascent::insert_at_caret(e, i); }, true,
       R"(\B{\MSA})", ceqn_do_info::kind_phantom},
      {"descent strut over a selection", R"(\B{\C(abc)})", select_ab,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_mathstrut_descent::insert_at_caret(e, i); }, true,
       R"(\B{\MSD\C(c)})", ceqn_do_info::kind_phantom},
      {"height strut", R"(\B{\C(ab)})", after_first,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_mathstrut_h::insert_at_caret(e, i, 4); }, true,
       R"(\B{\C(a)\MSH(4)\C(b)})", ceqn_do_info::kind_phantom},
      {"height strut of no code", R"(\B{})", at_start,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_mathstrut_h::insert_at_caret(e, i, 6); }, false, "",
       ceqn_do_info::kind_none},
      {"strut where the selection cannot be deleted", R"(\B{\C(a)\T(58){\B{\C(b)}}})", slot_part_selected,
       [](ceqn_editor& e, ceqn_do_info& i) { return celem_mathstrut::insert_at_caret(e, i); }, false, "",
       ceqn_do_info::kind_none},
  };
  run_cases(cases);
}

insert_call accent_on_root_child(int index, std::uint32_t position, std::int32_t type) {
  // The child is looked up when the call runs, because no editor exists yet while the table is
  // being built. Everything captured is a plain number, so copying is enough.
  return [=](ceqn_editor& e, ceqn_do_info& i) {
    return celem_accent::append_to_char(e, i, child_at(e.root(), index), position, type);
  };
}

TEST(ElementInsert, AccentsAppendToAChar) {
  // In the written form \A(2,3), 2 is the position and 3 the accent type. Accenting a in the run
  // ab splits the run in the text, since b stays bare. A later accent wraps the earlier one.
  // Position 3, a node that is not a character and an existing selection are each refused.
  const std::vector<element_case> cases = {
      {"above, the accent on the first char of a run only", R"(\B{\C(ab)})", after_first, accent_on_root_child(0, 2, 3),
       true, R"(\B{\A(2,3){\C(a)}\C(b)})",
       ceqn_do_info::kind_append_accent},
      {"second accent outermost", R"(\B{\A(2,3){\C(a)}})", after_first, accent_on_root_child(0, 0, 5), true,
       R"(\B{\A(0,5){\A(2,3){\C(a)}}})", ceqn_do_info::kind_append_accent},
      {"across", R"(\B{\C(a)})", after_first, accent_on_root_child(0, 4, 1), true, R"(\B{\A(4,1){\C(a)}})",
       ceqn_do_info::kind_append_accent},
      {"position 3", R"(\B{\C(a)})", after_first, accent_on_root_child(0, 3, 1), false, "",
       ceqn_do_info::kind_none},
      {"not a char", R"(\B{\T(58){\B{}}})", after_first, accent_on_root_child(0, 2, 3), false, "",
       ceqn_do_info::kind_none},
      {"with a selection", R"(\B{\C(ab)})", select_ab, accent_on_root_child(0, 2, 3), false, "",
       ceqn_do_info::kind_none},
  };
  run_cases(cases);
}

TEST(ElementInsert, AnAppendedAccentTakesTheCurrentColourAndTheCharsSize) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\B{\T(59){\B{\C(a)}}})");
  ASSERT_NE(editor, nullptr);
  // The path goes from the template to its slot and then to the letter, which has size index 3
  // there. An accent that took the editor's size level would show a different value.
  ceq* const chr = child_at(child_at(child_at(editor->root(), 0), 0), 0);
  editor->format_color = 5;
  ceqn_do_info info;
  ASSERT_TRUE(celem_accent::append_to_char(*editor, info, chr, 1, 4));
  // The record stays owned by info, so this pointer is good only while info lives and holds it.
  const auto* const record = dynamic_cast<const cinfo_do_append_accent*>(info.record());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->character, chr);
  ASSERT_NE(record->accent, nullptr);
  EXPECT_EQ(record->accent->parent, chr);
  EXPECT_EQ(record->accent->color(), 5u);
  EXPECT_EQ(chr->size_index(), 3u);
  EXPECT_EQ(record->accent->level, 3u);
  // The record and the character refer to the same accent node, not to two copies.
  EXPECT_EQ(ceq_info_as<cinfo_char>(chr)->accents[accent_right], record->accent);
}

}  // namespace

// The insert result owns its record and the record the deletion of the replaced selection: a
// command that drops the result frees the deletion and the nodes it took out (LSan would report
// them), and the record carries its kind.
TEST(ElementInsert, DroppedResultFreesTheNestedDeletion) {
  struct record_case {
    const char* name;
    insert_call insert;
    std::int32_t kind;
  };
  const record_case cases[] = {
      {"text", text('x'), ceqn_do_info::kind_char},
      {"symbol", symbol(378), ceqn_do_info::kind_symbol},
      {"strut", [](ceqn_editor& e, ceqn_do_info& i) { return celem_mathstrut::insert_at_caret(e, i); },
       ceqn_do_info::kind_phantom},
  };
  for (const record_case& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    const auto editor = editor_with_content(R"(\B{\C(abc)})");
    ASSERT_NE(editor, nullptr);
    // The selection makes the insert delete a and b first, which is what puts a nested deletion
    // into the record.
    select_ab(*editor);
    {
      // The inner block ends the life of info while the editor lives on, as when a command drops
      // its result.
      ceqn_do_info info;
      ASSERT_TRUE(c.insert(*editor, info));
      const auto* const record = dynamic_cast<const cinfo_do_insert*>(info.record());
      ASSERT_NE(record, nullptr);
      EXPECT_NE(record->deletion, nullptr);
      EXPECT_EQ(record->kind, c.kind);
    }
    // Layout runs after the removed nodes are gone, so a link from the equation to one of them
    // would show up here under a memory checker.
    lay_out_after_insert(*editor);
    EXPECT_EQ(own_text(*editor).find("ab"), std::string::npos);
  }
}
