/*
 * Tests the copying of parts of an equation tree, both the cloning of one node with all below it
 * and the saving of a selection. A clone is written out again or compared with its source link by
 * link, and must equal it without sharing nodes. A saved selection belongs to its
 * ceqn_selection_copy until it is moved into a slot box or freed, and both leave the copy's
 * pointers null. Accents and matrix rules hang on a node's info record and not among its children,
 * so they have tests of their own.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/editstate/ceqn_selection_copy.h"
#include "platform/platform_doubles.h"

namespace {

using tree = ceq_ptr;

// Goes on from the node write_element returns, not from the next sibling, because one written
// element can cover several nodes, as two letters share one \C(ab). A null start gives an empty
// string.
std::string written_run(ceq* first) {
  ceqn_export_mgr writer;
  mystring out;
  for (ceq* n = first; n != nullptr;) n = writer.write_element(out, n, nullptr);
  return std::string(out.view());
}

// Every node of the copy is its own: no link of the copy reaches into the original.
void expect_disjoint(const ceq* original, const ceq* copy) {
  // Null on either side ends the walk without a failure; the number of children is checked in the
  // loop of the level above.
  if (original == nullptr || copy == nullptr) return;
  EXPECT_NE(original, copy);
  EXPECT_EQ(original->kind, copy->kind);
  EXPECT_EQ(original->subtype, copy->subtype);
  if (original->info() != nullptr) {
    EXPECT_NE(original->info(), copy->info());
  }
  const ceq* c = copy->child;
  // Walks both child lists in step. A copy with too few children stops at the ASSERT, one with too
  // many leaves c set after the loop.
  for (const ceq* o = original->child; o != nullptr; o = o->next, c = c->next) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parent, copy);
    expect_disjoint(o, c);
  }
  EXPECT_EQ(c, nullptr);
}

TEST(NodeCopy, CloneCopiesTheWholeSubtreeAndWritesTheSame) {
  // Nested accents, a template with further parts inside its slot, a template with bracketed
  // values around another, and several lines with an empty one among them.
  const char* const contents[] = {
      R"(\B{\A(2,1){\A(1,5){\A(2,3){\C(v)}}}\C(w)})",
      R"(\B{\T(58){\B{\C(a)\VP{\B{\SP(3)\C(b)}}\HP{\B{\MS}}}}})",
      R"(\B{\T[,,2,,,,,,,](58){\B{\T(59){\B{\C(x)}}}}})",
      R"(\M(1,0){\B{\C(ab)}\B{}\B{\S(378)}})",
  };
  for (const char* content : contents) {
    SCOPED_TRACE(content);
    installed_doubles doubles;
    const auto editor = editor_with_content(content);
    ASSERT_NE(editor, nullptr);
    // clone_node hands back a bare pointer that the caller owns; the holder frees the copy at the
    // end of each turn.
    const tree copy(editor->clone_node(editor->root()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(written_run(copy.get()), own_text(*editor));
    EXPECT_EQ(copy->parent, nullptr);
    EXPECT_EQ(copy->next, nullptr);
    expect_disjoint(editor->root(), copy.get());
  }
}

TEST(NodeCopy, CloneKeepsAccentPositionsAndAttachOrder) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\B{\A(2,1){\A(1,5){\A(2,3){\C(v)}}}})");
  ASSERT_NE(editor, nullptr);
  const ceq* const original = child_at(editor->root(), 0);
  const tree copy(editor->clone_node(original));
  ASSERT_NE(copy, nullptr);
  const auto* const from = ceq_info_as<cinfo_char>(original);
  const auto* const to = ceq_info_as<cinfo_char>(copy.get());
  ASSERT_NE(to, nullptr);
  const ceq* b = to->first_attached;
  // Follows the accents in the order they were attached. Each accent of the copy must be a new
  // node whose parent is the copied letter, since a parent left as it was would point into the
  // original.
  for (const ceq* a = from->first_attached; a != nullptr; a = a->next_accent(), b = b->next_accent()) {
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->subtype, a->subtype);
    EXPECT_EQ(b->parent, copy.get());
    EXPECT_EQ(ceq_info_as<cinfo_accent>(b)->type, ceq_info_as<cinfo_accent>(a)->type);
  }
  EXPECT_EQ(b, nullptr);
  // Of the three accents two sit above the letter and one at its right, so the list above needs a
  // second entry. The ASSERT comes first because the next line reads through this pointer.
  ASSERT_NE(to->accents[accent_above], nullptr);
  ASSERT_NE(to->accents[accent_above]->next, nullptr);
  EXPECT_NE(to->accents[accent_right], nullptr);
}

TEST(NodeCopy, CloneGivesAMatrixItsOwnRuleLines) {
  installed_doubles doubles;
  const ceqn_editor editor;
  tree matrix(ceq::create(kind_template, template_matrix, 0));
  // The bare pointer stays usable after set_info takes the record over, as long as the matrix node
  // lives.
  auto* const record = new cinfo_matrix;
  record->rows = 2;
  record->columns = 1;
  record->row_align = 1;
  matrix->set_info(std::unique_ptr<ceq_info>(record));
  // Released from its holder only to keep the address for the comparison below; set_hline takes
  // ownership back.
  ceq* const rule = ceq::create(kind_stretchy, 23, 0).release();
  rule->style = 3;
  rule->parent = matrix.get();
  record->set_hline(0, 0, 1, ceq_ptr(rule));
  ceq_ptr further = ceq::create(kind_stretchy, 23, 0);
  further->parent = matrix.get();
  // A second run on the same line, starting at 1. It lands in the line's list of further runs, not
  // in the place of the first.
  ASSERT_TRUE(record->add_run(true, 0, 1, 1, std::move(further)));
  const tree copy(editor.clone_node(matrix.get()));
  ASSERT_NE(copy, nullptr);
  const auto* const copied = ceq_info_as<cinfo_matrix>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->rows, 2);
  EXPECT_EQ(copied->row_align, 1);
  const cinfo_matrix_rule& line = copied->get_hline(0);
  ASSERT_NE(line.node, nullptr);
  EXPECT_NE(line.node.get(), rule);
  EXPECT_EQ(line.node->style, 3u);
  EXPECT_EQ(line.node->parent, copy.get());
  EXPECT_EQ(line.last, 1);
  ASSERT_EQ(line.more.size(), 1u);
  ASSERT_NE(line.more[0].node, nullptr);
  EXPECT_NE(line.more[0].node, record->get_hline(0).more[0].node);
  EXPECT_EQ(line.more[0].node->parent, copy.get());
  EXPECT_EQ(line.more[0].first, 1);
  // A line that had no rule must not gain one in the copy.
  EXPECT_EQ(copied->get_hline(1).node, nullptr);
}

TEST(SelectionCopy, SavesEachKindOfSelectionAndMovesItIntoASlot) {
  struct save_case {
    const char* name;
    const char* content;
    std::function<void(ceqn_editor&)> select;
    std::int32_t kind;
    const char* slot;  // the slot after the copy moved into it
  };
  // Each end of a selection is a box and the node it stands after, null meaning before the first
  // child. The ends may come in either order: in "abcd", from after "c" back to after "a" saves
  // "bc". A whole \M(1,0) reads \M(0,0) in the slot.
  const std::vector<save_case> cases = {
      {"whole multibox", R"(\M(1,0){\B{\C(ab)}\B{\C(c)}})",
       [](ceqn_editor& e) { select_range(e, e.root(), nullptr, child_at(e.root(), 1), nullptr); },
       ceqn_selection_copy::kind_whole_multibox, R"(\M(0,0){\B{\C(ab)}\B{\C(c)}})"},
      {"whole box", R"(\B{\C(ab)})", [](ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root(), nullptr); },
       ceqn_selection_copy::kind_whole_box, R"(\B{\C(ab)})"},
      {"three lines", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})",
       [](ceqn_editor& e) {
         select_range(e, child_at(e.root(), 2), child_at(child_at(e.root(), 2), 0), child_at(e.root(), 0),
                      child_at(child_at(e.root(), 0), 0));
       },
       ceqn_selection_copy::kind_lines, R"(\M(0,0){\B{\C(b)}\B{\C(cd)}\B{\C(e)}})"},
      {"lines from a line end to a line start", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})",
       [](ceqn_editor& e) {
         select_range(e, child_at(e.root(), 0), child_at(child_at(e.root(), 0), 1), child_at(e.root(), 1), nullptr);
       },
       ceqn_selection_copy::kind_lines, R"(\M(0,0){\B{}\B{}})"},
      {"run", R"(\B{\C(abcd)})",
       [](ceqn_editor& e) { select_range(e, e.root(), child_at(e.root(), 2), e.root(), child_at(e.root(), 0)); },
       ceqn_selection_copy::kind_run, R"(\B{\C(bc)})"},
      {"two ends at one node", R"(\B{\C(abcd)})",
       [](ceqn_editor& e) { select_range(e, e.root(), child_at(e.root(), 1), e.root(), child_at(e.root(), 1)); },
       ceqn_selection_copy::kind_run, R"(\B{})"},
      {"template part", R"(\B{\T(58){\B{\C(ab)}}})",
       [](ceqn_editor& e) {
         select_range(e, e.root(), nullptr, e.root(), child_at(e.root(), 0));
         // The two ends enclose the template, while the caret node is its inner box. What is saved
         // is the part, so the slot gets "ab" and no template.
         e.caret_node = child_at(child_at(e.root(), 0), 0);
       },
       ceqn_selection_copy::kind_part, R"(\B{\C(ab)})"},
  };
  for (const save_case& c : cases) {
    SCOPED_TRACE(c.name);
    installed_doubles doubles;
    const auto editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    const std::string before = own_text(*editor);
    c.select(*editor);
    ceqn_selection_copy copy;
    ASSERT_TRUE(editor->save_selection(copy));
    EXPECT_EQ(copy.kind, c.kind);
    EXPECT_EQ(own_text(*editor), before);
    const tree slot(ceq::create(kind_box, 0, 0));
    // The slot gets the info record of a box before anything is moved into it.
    slot->set_info(std::unique_ptr<ceq_info>(new cinfo_box));
    move_selection_copy_to_slot(slot.get(), &copy);
    // The slot owns the nodes now. The copy must forget them, or the free at the end of the turn
    // would release them a second time.
    EXPECT_EQ(copy.copy.start_box, nullptr);
    EXPECT_EQ(copy.copy.start_node, nullptr);
    EXPECT_EQ(written_run(slot.get()), c.slot);
    editor->free_selection_copy(copy);
  }
}

TEST(SelectionCopy, NothingIsSavedWithoutASelectionAndAnUnusedCopyIsFreed) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\B{\C(ab)})");
  ASSERT_NE(editor, nullptr);
  ceqn_selection_copy copy;
  EXPECT_EQ(copy.selected.start_box, nullptr);
  EXPECT_EQ(copy.copy.end_node, nullptr);
  EXPECT_FALSE(editor->save_selection(copy));
  select_range(*editor, editor->root(), nullptr, editor->root(), child_at(editor->root(), 1));
  ASSERT_TRUE(editor->save_selection(copy));
  // The selection began before the first child, with a null node, but the saved start is the first
  // node selected. The end is the last one selected.
  EXPECT_EQ(copy.selected.start_node, child_at(editor->root(), 0));
  EXPECT_EQ(copy.selected.end_node, child_at(editor->root(), 1));
  editor->free_selection_copy(copy);
  EXPECT_EQ(copy.copy.start_box, nullptr);
  // The copy was emptied by the free, and neither a null slot nor a null copy may change anything.
  move_selection_copy_to_slot(nullptr, &copy);
  move_selection_copy_to_slot(editor->root(), nullptr);
  EXPECT_EQ(own_text(*editor), R"(\B{\C(ab)})");
}

}  // namespace
