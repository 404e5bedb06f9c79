/*
 * Tests edits that move whole subtrees in and out of an editor's equation: inserting a detached
 * tree at the caret, putting one node in another's place, and exchanging a selection with its
 * saved copy. The tests build an editor from content text, perform the edit, and compare the text
 * that own_text reads back with the expected content. A selection copy has to be saved before it
 * can be restored, and a restore swaps content both ways, so the same copy serves undo and then
 * redo.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/editstate/ceqn_selection_copy.h"

namespace {

// The parsed content as a detached tree, as a paste hands it over.
ceq_ptr parsed(const char* content) {
  // The editor serves only as a parser here: set_root(nullptr) takes its root away and hands it to
  // the caller, so the tree outlives the editor, which is destroyed on return. Content that gives
  // no editor gives a null tree.
  const auto holder = editor_with_content(content);
  return holder != nullptr ? holder->set_root(nullptr) : nullptr;
}

struct subtree_case {
  const char* name;
  const char* content;
  // Sets the caret before the insertion. A null caret node stands for the start of the box: in the
  // slot case the last source line lands in front of p and gives yp.
  std::function<void(ceqn_editor&)> place;
  const char* source;
  const char* expected;
  char left_of_caret;  // the character left of the caret afterwards
};

void after_a(ceqn_editor& e) { e.set_caret(e.root(), e.root()->child); }

TEST(SubtreeInsert, PutsTheSourceAtTheCaret) {
  // The caret splits its line. The first source line joins what stands left of it and the last one
  // what stands right, so x and y put into ab after a give ax and yb; lines between them stay on
  // their own.
  const std::vector<subtree_case> cases = {
      {"a row between two letters", R"(\B{\C(ab)})", after_a, R"(\B{\C(xy)})", R"(\B{\C(axyb)})", 'y'},
      {"two lines into a plain root make it multi-line", R"(\B{\C(ab)})", after_a,
       R"(\M(0,0){\B{\C(x)}\B{\C(y)}})", R"(\M(0,0){\B{\C(ax)}\B{\C(yb)}})", 'y'},
      {"three lines into a line add lines", R"(\M(0,0){\B{\C(ab)}\B{\C(c)}})",
       [](ceqn_editor& e) { e.set_caret(e.root()->child, e.root()->child->child); },
       R"(\M(0,0){\B{\C(x)}\B{}\B{\C(z)}})", R"(\M(0,0){\B{\C(ax)}\B{}\B{\C(zb)}\B{\C(c)}})", 'z'},
      {"two lines into a slot make the slot multi-line", R"(\B{\T(6){\B{\C(p)}\B{\C(q)}\V(23)}})",
       [](ceqn_editor& e) { e.set_caret(e.root()->child->child, nullptr); }, R"(\M(0,0){\B{\C(x)}\B{\C(y)}})",
       R"(\B{\T(6){\M(0,0){\B{\C(x)}\B{\C(yp)}}\B{\C(q)}\V(23)}})", 'y'},
      {"a one-line multi-line source takes a plain box's place", R"(\B{\C(ab)})", after_a,
       R"(\M(0,0){\B{\C(x)}})", R"(\M(0,0){\B{\C(axb)}})", 'x'},
  };
  for (const subtree_case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    c.place(*editor);
    // Parsed anew for each case because the insertion takes the tree over by move.
    ceq_ptr source = parsed(c.source);
    ASSERT_NE(source, nullptr);
    ceqn_node_range range;
    ASSERT_TRUE(editor->insert_subtree_at_caret(std::move(source), range));
    EXPECT_EQ(own_text(*editor), c.expected);
    ASSERT_NE(editor->caret_node, nullptr);
    EXPECT_EQ(editor->caret_node->code, static_cast<std::uint32_t>(c.left_of_caret));
    // The caret must end exactly where the reported range ends, so that the range covers the
    // content up to the caret.
    EXPECT_EQ(editor->caret_box, range.end_box);
    EXPECT_EQ(editor->caret_node, range.end_node);
    EXPECT_NE(range.start_node, nullptr);
  }
}

TEST(SubtreeInsert, RefusesWithoutAPlaceOrContent) {
  const auto editor = editor_with_content(R"(\B{\C(ab)})");
  ASSERT_NE(editor, nullptr);
  ceqn_node_range range;
  ceq_ptr empty(parsed(R"(\B{})"));
  EXPECT_FALSE(editor->insert_subtree_at_caret(std::move(empty), range));
  EXPECT_FALSE(editor->insert_subtree_at_caret(ceq_ptr{}, range));
  ceq_ptr row(parsed(R"(\B{\C(x)})"));
  // This row has content, unlike the two sources before it, so the refusal comes from the
  // selection: the insertion does not replace selected content.
  editor->select_all();
  EXPECT_FALSE(editor->insert_subtree_at_caret(std::move(row), range));
  EXPECT_EQ(range.start_box, nullptr);
  EXPECT_EQ(own_text(*editor), R"(\B{\C(ab)})");
}

TEST(ReplaceNode, TheNewNodeTakesThePlaceOfOneOfItsKind) {
  const auto editor = editor_with_content(R"(\B{\C(a)\T(6){\B{\C(x)}\B{\C(y)}\V(23)}\C(b)})");
  ASSERT_NE(editor, nullptr);
  ceq* const fraction = child_at(editor->root(), 1);
  ceq_ptr other(parsed(R"(\B{\T(11,0){\B{\C(z)}\V(0)}})"));
  // Detaching the template leaves its box behind empty, and that box becomes the new root further
  // down, hence the final text \B{}.
  ceq_ptr root_of = ceq_detach(other->child);
  // A refused replacement returns null and leaves the fraction in the tree, which the successful
  // call below depends on.
  EXPECT_EQ(editor->replace_node(fraction, parsed(R"(\B{})")), nullptr);  // a box for a template
  EXPECT_EQ(editor->replace_node(nullptr, parsed(R"(\B{})")), nullptr);
  const ceq_ptr old_fraction = editor->replace_node(fraction, std::move(root_of));
  ASSERT_EQ(old_fraction.get(), fraction);
  EXPECT_EQ(own_text(*editor), R"(\B{\C(a)\T(11,0){\B{\C(z)}\V(0)}\C(b)})");
  // The fraction stood between a and b, so both links were set before; old_fraction still owns the
  // node, which keeps it valid to read here.
  EXPECT_EQ(fraction->parent, nullptr);
  EXPECT_EQ(fraction->next, nullptr);

  // The root itself.
  ceq* const old_root = editor->root();
  const ceq_ptr replaced_root = editor->replace_node(old_root, std::move(other));
  EXPECT_EQ(replaced_root.get(), old_root);
  EXPECT_EQ(own_text(*editor), R"(\B{})");
}

// A restyling command saves the selection, changes it, and exchanges the two on undo and redo.
TEST(SelectionCopy, RestoringExchangesTheSelectionWithItsCopy) {
  struct restore_case {
    const char* name;
    const char* content;
    std::function<void(ceqn_editor&)> select;
    // Where it is false, characters outside the selection keep the new style after the undo, so
    // the result can only be required to differ from the styled text, not to equal the plain one.
    bool everything;  // the selection holds every character
  };
  const std::vector<restore_case> cases = {
      {"a run in one box", R"(\B{\C(abc)})",
       [](ceqn_editor& e) { select_range(e, e.root(), e.root()->child, e.root(), ceq_last_sibling(e.root()->child)); }, false},
      {"the whole box", R"(\B{\C(ab)\T(6){\B{\C(x)}\B{\C(y)}\V(23)}})",
       [](ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root(), nullptr); }, true},
      {"across lines", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})",
       [](ceqn_editor& e) {
         ceq* const first = e.root()->child;
         ceq* const last = ceq_last_sibling(first);
         select_range(e, first, first->child, last, last->child);
       },
       false},
      {"a whole multi-line root", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}})", [](ceqn_editor& e) { e.select_all(); }, true},
      {"a function name", R"(\B{\C(sinx)})", [](ceqn_editor& e) { e.select_all(); }, true},
      {"a slot", R"(\B{\T(6){\B{\C(xy)}\B{\C(z)}\V(23)}})",
       [](ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root()->child, e.root()->child->child); },
       false},
  };
  for (const restore_case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    c.select(*editor);
    const std::string plain = own_text(*editor);
    ceqn_selection_copy copy;
    ASSERT_TRUE(editor->save_selection(copy));
    // Restyle every character of the equation, as a style command restyles the selection.
    const std::function<void(ceq*)> restyle = [&](ceq* node) {
      if (node->kind == kind_char) {
        node->style = 3;
        node->flags |= flag_explicit_style;
      }
      // Goes down through every child list, so characters inside slots and lines are restyled too.
      for (ceq* child = node->child; child != nullptr; child = child->next) restyle(child);
    };
    restyle(editor->root());
    editor->update_layout(editor->root());
    const std::string styled = own_text(*editor);
    // If the restyling did not show in the text, the comparisons below would prove nothing.
    ASSERT_NE(styled, plain);
    // Undo: the saved plain content goes into the equation and the styled content into the copy.
    ASSERT_TRUE(editor->restore_selection_copy(copy));
    editor->update_layout(editor->root());
    const std::string undone = own_text(*editor);
    EXPECT_NE(undone, styled);
    if (c.everything) {
      EXPECT_EQ(undone, plain);
    }
    // Redo with the same copy, which now holds the styled content. The full styled text must come
    // back even for a partial selection, since the characters outside it never lost their style.
    ASSERT_TRUE(editor->restore_selection_copy(copy));
    editor->update_layout(editor->root());
    EXPECT_EQ(own_text(*editor), styled);
    editor->free_selection_copy(copy);
  }
}

TEST(SelectionCopy, SwappingSubtreesOfDifferentShapesStopsAtTheMismatch) {
  const auto editor = editor_with_content(R"(\B{\C(ab)})");
  ASSERT_NE(editor, nullptr);
  ceq_ptr shorter(parsed(R"(\B{\C(x)})"));
  // The root holds two characters and the other tree one, so b has no partner and the swap reports
  // failure; a null tree is refused as well.
  EXPECT_FALSE(editor->swap_subtree_fields(editor->root(), shorter.get()));
  EXPECT_FALSE(editor->swap_subtree_fields(nullptr, shorter.get()));
}

}  // namespace
