/*
 * Runs the tree checker over a sound sample tree, then over copies damaged in one way each. The
 * checker answers with a text that names the fault, or with an empty string when it finds none.
 * The sample holds nodes kept in child lists and also nodes kept in records, namely accents,
 * phantom content and a matrix rule line, since both have to be walked. Damage that would upset
 * freeing the tree is undone before the sample goes out of scope.
 */
#include "model/tree/ceq_check.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "model/tree/ceq_accent.h"
#include "model/ceq_tree_fixture.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

using ceq_test::owned_tree;
using ceq_test::box_of;
using ceq_test::chain;
using ceq_test::make;
using ceq_test::make_box;
using ceq_test::make_char;
using ceq_test::template_of;

// The parts of a small tree that holds every kind of owned node.
struct sample_tree {
  // Owns the whole tree. The pointers below look into it and are good for as long as it lives.
  owned_tree root;
  ceq* accented = nullptr;  // "a" with an accent above, then one on the right
  ceq* phantom = nullptr;   // a vertical phantom of a box holding "b"
  ceq* matrix = nullptr;    // 2 rows by 2 columns, a rule under row 0
  ceq* script = nullptr;    // a subscript template with one slot
};

// Gives a detached accent. The position goes into the subtype, which has to match the list the
// accent is later put in.
owned_tree accent(int position) {
  owned_tree node = make(kind_accent, static_cast<std::uint32_t>(position));
  node->set_info(std::make_unique<cinfo_accent>());
  return node;
}

// The columns are the matrix's children, and each holds one box per row. The rule line is no
// child: it lives in the record, whose row and column counts have to agree with the children.
owned_tree matrix_2x2() {
  owned_tree matrix = make(kind_template, template_matrix);
  auto info = std::make_unique<cinfo_matrix>();
  info->rows = 2;
  info->columns = 2;
  owned_tree rule = make(kind_stretchy, 23);
  // A node kept in a record is not linked by the child functions, so its parent has to be set by
  // hand. Without this the sound tree would fail the check.
  rule->parent = matrix.get();
  info->set_hline(0, 0, 1, std::move(rule));
  matrix->set_info(std::move(info));
  for (int c = 0; c < 2; ++c) {
    owned_tree column = make(kind_rowbox);
    column->set_info(std::make_unique<cinfo_multibox>());
    ceq_set_children(column.get(), chain(make_box(), make_box()));
    ceq_append_child(matrix.get(), std::move(column));
  }
  return matrix;
}

// Each pointer is taken before its owner is moved into the root. Moving an owner leaves the node
// where it is on the heap, so the pointers stay valid. The accents are attached above first and
// right second, an order that the damage cases rely on.
sample_tree make_sample() {
  sample_tree t;
  owned_tree accented = make_char('a');
  t.accented = accented.get();
  ceq_attach_accent_above(t.accented, accent(accent_above));
  ceq_attach_accent_right(t.accented, accent(accent_right));
  owned_tree phantom = make(kind_vphantom);
  t.phantom = phantom.get();
  auto phantom_info = std::make_unique<cinfo_phantom>();
  phantom_info->content = box_of(make_char('b'));
  // Phantom content sits in the record as well, so this link too is made by hand.
  phantom_info->content->parent = t.phantom;
  t.phantom->set_info(std::move(phantom_info));
  owned_tree matrix = matrix_2x2();
  t.matrix = matrix.get();
  owned_tree script = template_of(16, box_of(make_char('i')));
  t.script = script.get();
  t.root = box_of(std::move(accented), std::move(phantom), std::move(matrix), std::move(script));
  return t;
}

// The cast is unchecked and a null record is not handled, so this suits a char that already
// carries an accent.
cinfo_char& accents_of(ceq* chr) { return static_cast<cinfo_char&>(*chr->info()); }
cinfo_matrix& record_of(ceq* matrix) { return static_cast<cinfo_matrix&>(*matrix->info()); }

// The checker may start at an inner node such as the matrix, and an empty tree counts as sound.
TEST(CeqCheck, SoundTreesPass) {
  const sample_tree t = make_sample();
  EXPECT_EQ(ceq_check(t.root.get()), "");
  EXPECT_EQ(ceq_check(t.matrix), "");
  EXPECT_EQ(ceq_check(nullptr), "");
}

// Each case damages the sample tree in one way, and undoes what would keep it from being freed.
struct damage_case {
  // The fault is a part of the checker's message, matched as a substring. A repair is needed where
  // freeing would go wrong, for example with a node owned twice or a node whose kind no longer
  // says what it holds.
  const char* what;
  std::function<void(sample_tree&)> damage;
  std::function<void(sample_tree&)> repair;
  const char* fault;
};

TEST(CeqCheck, FindsEachKindOfDamage) {
  const auto nothing = [](sample_tree&) {};
  const damage_case cases[] = {
      {"a child naming another parent", [](sample_tree& t) { t.script->child->parent = t.root.get(); }, nothing,
       "does not point at its parent"},
      {"a broken back link", [](sample_tree& t) { t.phantom->prev = t.matrix; }, nothing,
       "is not its next sibling's previous one"},
      {"a first child with a previous sibling", [](sample_tree& t) { t.accented->prev = t.script; }, nothing,
       "has a first child with a previous sibling"},
      {"a node of no kind", [](sample_tree& t) { t.phantom->kind = 0; },
       [](sample_tree& t) { t.phantom->kind = kind_vphantom; }, "has no known kind"},
      {"a template id past the table", [](sample_tree& t) { t.script->subtype = 64; }, nothing,
       "is a template of no known id"},
      {"a template short of its symbol", [](sample_tree& t) { t.script->subtype = template_sqrt; }, nothing,
       "is template 11 with 1 slots and 0 symbols, not 1 and 1"},
      {"a slot after a template's symbol",
       [](sample_tree& t) {
         // The symbol goes in first, so the box appended after it is the slot on the wrong side.
         ceq_append_child(t.script, make(kind_stretchy, stretchy_horizontal_line));
         ceq_append_child(t.script, make_box());
       },
       nothing, "is a template with a slot after its symbols"},
      {"a char with children", [](sample_tree& t) { ceq_set_children(t.accented, make_char('c')); }, nothing,
       "which its kind may not hold"},
      {"an accent in a row", [](sample_tree& t) { ceq_insert_after(t.script->child->child, accent(accent_above)); },
       nothing, "which its kind may not hold"},
      {"one rule line kept at two entries",
       [](sample_tree& t) { record_of(t.matrix).set_hline(1, 0, 1, ceq_ptr(record_of(t.matrix).hline_node(0))); },
       [](sample_tree& t) {
         // The damage gave the same rule line a second owner. Releasing it here, without deleting
         // it, leaves row 0 as the one owner; otherwise the node would be freed twice.
         static_cast<void>(record_of(t.matrix).hlines[1].node.release());
         record_of(t.matrix).set_hline(1, 0, 0, nullptr);
       },
       "is reached twice"},
      {"an attached node that no list holds",
       [](sample_tree& t) { accents_of(t.accented).first_attached->set_next_accent(t.script); },
       [](sample_tree& t) {
         // Restores the order made by the sample: the accent above is first, and the one on the
         // right follows it.
         accents_of(t.accented).first_attached->set_next_accent(accents_of(t.accented).accents[accent_right]);
       },
       "has an attached accent that no position list holds"},
      {"an accent in another position's list",
       [](sample_tree& t) { accents_of(t.accented).accents[accent_above]->subtype = accent_left; }, nothing,
       "sits in another position's list"},
      {"an accent listed but not attached",
       [](sample_tree& t) { accents_of(t.accented).first_attached->set_next_accent(nullptr); },
       [](sample_tree& t) {
         accents_of(t.accented).first_attached->set_next_accent(accents_of(t.accented).accents[accent_right]);
       },
       "lists an accent that is not attached"},
      {"an attach-order chain in a circle",
       [](sample_tree& t) {
         // The last accent now leads back to the first, so a walk that waits for null would never
         // end. The checker has to notice the repeat.
         accents_of(t.accented).accents[accent_right]->set_next_accent(accents_of(t.accented).first_attached);
       },
       [](sample_tree& t) { accents_of(t.accented).accents[accent_right]->set_next_accent(nullptr); },
       "has an attach-order chain that runs in a circle"},
      {"phantom content that names no parent",
       [](sample_tree& t) { static_cast<cinfo_phantom&>(*t.phantom->info()).content->parent = nullptr; }, nothing,
       "does not point at its parent"},
      {"phantom content that is no box",
       [](sample_tree& t) { static_cast<cinfo_phantom&>(*t.phantom->info()).content->kind = kind_multibox; }, nothing,
       "holds content that is no box"},
      {"a matrix record counting three rows", [](sample_tree& t) { record_of(t.matrix).rows = 3; }, nothing,
       "is a matrix column of another height than the record's"},
      {"a matrix record counting one column", [](sample_tree& t) { record_of(t.matrix).columns = 1; }, nothing,
       "has another number of columns than its record"},
      {"a matrix of no rows", [](sample_tree& t) { record_of(t.matrix).rows = 0; }, nothing,
       "is a matrix of no possible shape"},
      {"a rule line below the last row",
       [](sample_tree& t) {
         // With two rows the valid rule entries are 0 and 1, so an entry for row 2 lies outside.
         // The record owns the line like any other, which is why no repair is needed.
         owned_tree rule = make(kind_stretchy, 23);
         rule->parent = t.matrix;
         record_of(t.matrix).set_hline(2, 0, 1, std::move(rule));
       },
       nothing, "keeps a rule line outside its shape"},
      {"a rule line that is no stretchy symbol",
       [](sample_tree& t) { record_of(t.matrix).hline_node(0)->kind = kind_char; }, nothing,
       "has a rule line that is no stretchy symbol"},
      {"a matrix slot that is no column", [](sample_tree& t) { t.matrix->child->kind = kind_box; }, nothing,
       "which its kind may not hold"},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new sample for each case keeps one case's damage from showing up in the next.
    sample_tree t = make_sample();
    c.damage(t);
    const std::string fault = ceq_check(t.root.get());
    // An expectation that lets the test go on is needed here: stopping at a mismatch would skip
    // the repair and free a damaged tree.
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    c.repair(t);
  }
}

}  // namespace
