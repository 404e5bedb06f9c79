/*
 * Checks which nodes an equation lays out again after an edit, and what laying out one node does
 * to its box and flags. invalidate starts at the edited node and climbs to the root, marking nodes
 * as changed and recording in each box's info the first child to redo; update_layout then follows
 * these marks, or runs a full pass when the view rate differs from the last one used. The tests
 * clear flag_visited beforehand and read it afterwards to see which nodes a pass touched. Later
 * tests cover neighbours of an edit that must be redone or redrawn, and level changes in a
 * subtree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "model/tree/ceq_accent.h"
#include "model/ceq_tree_fixture.h"
#include "model/tree/ceqn.h"
#include "platform/platform_doubles.h"

namespace {

using ceq_test::owned_tree;
using ceq_test::box_of;
using ceq_test::linked;
using ceq_test::make;
using ceq_test::make_char;
using ceq_test::template_of;

bool has(const ceq* node, std::uint32_t flag) { return (node->flags & flag) != 0; }

// Goes through the siblings and down into children, but not into accents or phantom contents held
// elsewhere. A null node ends the recursion, so leaves need no check.
void clear_visited(ceq* node) {
  for (; node != nullptr; node = node->next) {
    node->set_flags(flag_visited, false);
    clear_visited(node->child);
  }
}

std::set<const ceq*> visited_nodes(const ceq* node) {
  std::set<const ceq*> out;
  for (; node != nullptr; node = node->next) {
    if ((node->flags & flag_visited) != 0) out.insert(node);
    out.merge(visited_nodes(node->child));
  }
  return out;
}

// An equation over a row "a" followed by a subscript template whose second slot holds a
// fraction: a [S1: x] [S2: N/D] with N = "y", D = "1".
class ceqn_layout_test : public ::testing::Test {
 protected:
  // linked stores a node's address while passing its ownership on, so the members below point into
  // the tree that eqn_ owns. The full pass at the end lets each test start from a tree that is
  // already laid out.
  void SetUp() override {
    owned_tree fraction = template_of(6, linked(box_of(linked(make_char('y'), y_)), numerator_),
                                      linked(box_of(linked(make_char('1'), one_)), denominator_));
    owned_tree script = template_of(15, linked(box_of(linked(make_char('x'), x_)), slot1_),
                                    linked(box_of(linked(std::move(fraction), fraction_)), slot2_));
    eqn_.set_root(linked(box_of(linked(make_char('a'), a_), linked(std::move(script), script_)), root_));
    eqn_.relayout(root_);
  }

  // Declared before eqn_ so that the doubles are in place first and outlive the equation, as
  // members are destroyed in reverse order.
  installed_doubles doubles_;
  ceqn eqn_;
  ceq* a_ = nullptr;
  ceq* x_ = nullptr;
  ceq* y_ = nullptr;
  ceq* one_ = nullptr;
  ceq* numerator_ = nullptr;
  ceq* denominator_ = nullptr;
  ceq* fraction_ = nullptr;
  ceq* slot1_ = nullptr;
  ceq* slot2_ = nullptr;
  ceq* script_ = nullptr;
  ceq* root_ = nullptr;
};

TEST_F(ceqn_layout_test, full_pass_lays_out_every_node) {
  for (const ceq* node : {a_, x_, y_, one_, numerator_, denominator_, fraction_, slot1_, slot2_,
                          script_, root_}) {
    EXPECT_TRUE(has(node, flag_laid_out));
    EXPECT_FALSE(has(node, flag_new));
    EXPECT_FALSE(has(node, flag_changed));
    EXPECT_TRUE(has(node, flag_visited));
  }
}

TEST_F(ceqn_layout_test, typing_in_the_last_slot_lays_out_only_the_path) {
  // The new '+' goes into the denominator behind the "1". Each box on the way up records its own
  // child on the path: the denominator the '+', slot 2 the fraction, the root the script. The
  // visited flags are cleared after the insertion so that only the update is measured.
  ceq* const typed = ceq_insert_after(one_, make(kind_char, char_text, '+'));
  clear_visited(root_);
  eqn_.invalidate(typed);
  EXPECT_EQ(ceq_info_as<cinfo_box>(denominator_)->first_changed, typed);
  EXPECT_EQ(ceq_info_as<cinfo_box>(slot2_)->first_changed, fraction_);
  EXPECT_EQ(ceq_info_as<cinfo_box>(root_)->first_changed, script_);
  for (const ceq* node : {typed, denominator_, fraction_, slot2_, script_, root_}) {
    EXPECT_TRUE(has(node, flag_changed));
  }

  eqn_.update_layout(root_);
  // Six of the twelve nodes. Even the "1" in the same box is skipped, because it stands before the
  // first changed child.
  const std::set<const ceq*> expected = {typed, denominator_, fraction_, slot2_, script_, root_};
  EXPECT_EQ(visited_nodes(root_), expected);
  EXPECT_TRUE(has(typed, flag_laid_out));
  EXPECT_FALSE(has(typed, flag_new));
  EXPECT_TRUE(has(root_, flag_laid_out));
  EXPECT_FALSE(has(root_, flag_changed));
}

TEST_F(ceqn_layout_test, view_rate_change_runs_the_full_pass) {
  clear_visited(root_);
  eqn_.update_layout(root_);
  EXPECT_TRUE(visited_nodes(root_).empty()) << "nothing changed at the same rate";

  // A new rate makes the full pass run although no node is marked, and it visits the 11 nodes of
  // the fixture. laid_out_rate then records the rate, without which the next update would repeat
  // the pass.
  eqn_.view_rate = 200;
  eqn_.update_layout(root_);
  EXPECT_EQ(visited_nodes(root_).size(), 11u);
  EXPECT_EQ(eqn_.laid_out_rate, 200u);

  clear_visited(root_);
  eqn_.update_layout(root_);
  EXPECT_TRUE(visited_nodes(root_).empty());
}

TEST_F(ceqn_layout_test, template_children_are_moved_to_the_origin) {
  // The box is 25 - 5 = 20 wide and 17 - 7 = 10 high. The move to the origin must keep that size.
  numerator_->box.set(5, 7, 25, 17);
  numerator_->flags |= flag_changed;
  eqn_.layout_node(fraction_);
  EXPECT_EQ(numerator_->box, myrect(0, 0, 20, 10));
  EXPECT_FALSE(has(numerator_, flag_changed));
  EXPECT_TRUE(has(numerator_, flag_laid_out));
}

TEST(ceqn_layout_node, childless_laid_out_nodes) {
  ceqn eqn;
  // The starting box is 6 wide and 4 high, away from the origin. A fill keeps its place and height
  // but loses its width, a stretchy node becomes empty, and the other two keep their size and move
  // to the origin.
  const struct {
    std::int32_t kind;
    myrect after;
  } cases[] = {
      {kind_hfill, myrect(3, 1, 3, 5)},
      {kind_stretchy, myrect(0, 0, 0, 0)},
      {kind_space, myrect(0, 0, 6, 4)},
      {kind_widesymbol, myrect(0, 0, 6, 4)},
  };
  for (const auto& c : cases) {
    owned_tree node = make(c.kind);
    node->box.set(3, 1, 9, 5);
    node->flags = flag_laid_out;
    eqn.layout_node(node.get());
    EXPECT_EQ(node->box, c.after) << "kind " << c.kind;
    EXPECT_TRUE(has(node.get(), flag_visited));
    // A second pass over its own result must change nothing.
    eqn.layout_node(node.get());
    EXPECT_EQ(node->box, c.after) << "kind " << c.kind << " again";
  }
  // No assertion follows; the call with null just has to return.
  eqn.layout_node(nullptr);
}

// A laid-out row "f" "+" "g" where "+" is the edit; f is formatted so that no letter run forms.
struct overhang_case {
  const char* what;
  std::int32_t f_width;
  std::int32_t g_bearing;
  bool f_relaid;
  bool g_redrawn;
};

TEST(ceqn_invalidate, ink_overhang_before_the_edit_widens_the_relayout) {
  // f advances by 7. With a glyph 9 wide its ink runs 2 into the edit, so the relayout starts at f
  // and g is redrawn as well; with 5 it fits and the relayout starts at the edit. A bearing of -1
  // lets g reach left into the edit, which needs a redraw of g but no new layout.
  const overhang_case cases[] = {
      {"f overhangs", 9, 0, true, true},
      {"f fits", 5, 0, false, false},
      {"g reaches left", 5, -1, false, true},
  };
  installed_doubles doubles;
  for (const overhang_case& c : cases) {
    ceqn eqn;
    ceq* f = nullptr;
    ceq* edited = nullptr;
    ceq* g = nullptr;
    owned_tree box = box_of(linked(make_char('f'), f), linked(make(kind_char, char_text, '+'), edited),
                            linked(make_char('g'), g));
    // Assigning the flags instead of adding to them also drops any set on creation, so f counts as
    // unchanged before the edit.
    f->flags = flag_laid_out | flag_drawn | flag_explicit_style;
    {
      mychar changed = f->text();
      changed.set_glyph_box(0, -10, c.f_width, 0);
      changed.advance = 7;
      changed.bearing = 0;
      f->set_text(changed);
    }
    g->flags = flag_laid_out | flag_drawn | flag_explicit_style;
    {
      mychar changed = g->text();
      changed.bearing = c.g_bearing;
      g->set_text(changed);
    }
    eqn.invalidate(edited);
    EXPECT_EQ(ceq_info_as<cinfo_box>(box.get())->first_changed, c.f_relaid ? f : edited) << c.what;
    EXPECT_EQ(has(f, flag_changed), c.f_relaid) << c.what;
    EXPECT_EQ(!has(g, flag_drawn), c.g_redrawn) << c.what;
    EXPECT_FALSE(has(g, flag_changed)) << c.what;
  }
}

TEST(ceqn_invalidate, fills_around_the_edit_are_redrawn) {
  installed_doubles doubles;
  ceqn eqn;
  ceq* before = nullptr;
  ceq* edited = nullptr;
  ceq* after = nullptr;
  ceq* last = nullptr;
  owned_tree box = box_of(linked(make(kind_hfill), before), linked(make(kind_char, char_text, '+'), edited),
                          linked(make(kind_hfill), after), linked(make(kind_char, char_text, '='), last));
  for (ceq* n : {before, after, last}) n->flags = flag_laid_out | flag_drawn;
  // The relayout starts at the fill before the edit, not at the edit itself, and the fill behind
  // it is marked as changed. The '=' beyond that fill keeps its drawn flag.
  eqn.invalidate(edited);
  EXPECT_EQ(ceq_info_as<cinfo_box>(box.get())->first_changed, before);
  EXPECT_FALSE(has(before, flag_drawn));
  EXPECT_FALSE(has(after, flag_drawn));
  EXPECT_TRUE(has(after, flag_changed));
  EXPECT_TRUE(has(last, flag_drawn));
}

// A char takes its width from a height strut just before it: an edit that puts a strut before a
// char, or a node between the strut and its char, lays the char out again; other edits do not.
TEST(ceqn_invalidate, char_after_a_height_strut_edit_is_laid_out_again) {
  struct strut_case {
    const char* what;
    bool strut_before_edit;
    std::int32_t edited_kind;
    bool char_relaid;
  };
  // In the first row '+' now separates the strut from g, and in the second the new strut stands
  // directly before g, so g's width may differ in both. The explicit style set below keeps letter
  // runs from drawing g in for another reason.
  const strut_case cases[] = {
      {"node put after a strut", true, kind_char, true},
      {"strut put before the char", false, kind_mathstrut_h, true},
      {"plain edit", false, kind_char, false},
  };
  installed_doubles doubles;
  for (const strut_case& c : cases) {
    ceqn eqn;
    ceq* first = nullptr;
    ceq* edited = nullptr;
    ceq* after = nullptr;
    owned_tree box =
        box_of(linked(c.strut_before_edit ? make(kind_mathstrut_h) : make(kind_char, char_text, 'a'), first),
               linked(c.edited_kind == kind_char ? make(kind_char, char_text, '+') : make(kind_mathstrut_h), edited),
               linked(make_char('g'), after));
    for (ceq* n : {first, after}) n->flags = flag_laid_out | flag_drawn | flag_explicit_style;
    eqn.invalidate(edited);
    EXPECT_EQ(has(after, flag_changed), c.char_relaid) << c.what;
    EXPECT_EQ(!has(after, flag_drawn), c.char_relaid) << c.what;
  }
}

TEST(ceqn_invalidate, box_without_info_ends_the_walk) {
  installed_doubles doubles;
  ceqn eqn;
  ceq* edited = nullptr;
  ceq* inner = nullptr;
  owned_tree outer = box_of(linked(box_of(linked(make(kind_char, char_text, '+'), edited)), inner));
  // The climb cannot record a first changed child in a box without info, so it stops there and the
  // outer box stays untouched.
  inner->set_info(nullptr);
  outer->flags = flag_laid_out;
  eqn.invalidate(edited);
  EXPECT_FALSE(has(outer.get(), flag_changed));
  EXPECT_EQ(ceq_info_as<cinfo_box>(outer.get())->first_changed, nullptr);
  eqn.layout_changed(inner);
  eqn.layout_all(inner);
  EXPECT_FALSE(has(edited, flag_visited)) << "a box without info is not laid out";
  eqn.invalidate(nullptr);
}

TEST(ceqn_set_subtree_level, levels_and_styles_of_a_subtree) {
  installed_doubles doubles;
  ceqn eqn;
  const owned_tree n = make_char('n');
  ceq* accent = nullptr;
  ceq_attach_accent_above(n.get(), linked(make(kind_accent), accent));
  ceq* content = nullptr;
  ceq* phantom = nullptr;
  auto info = std::make_unique<cinfo_phantom>();
  // The content hangs on the phantom's info and not on its child list, so the level has to be
  // passed on through the info.
  info->content = linked(box_of(make_char('z')), content);
  owned_tree phantom_owner = linked(make(kind_vphantom), phantom);
  phantom->set_info(std::move(info));
  ceq* kept_content = nullptr;
  ceq* kept_phantom = nullptr;
  auto kept_info = std::make_unique<cinfo_phantom>();
  kept_info->content = linked(box_of(), kept_content);
  // A level set explicitly wins over the one handed down, so this content stays at 2 when its
  // phantom is given 3.
  kept_content->flags |= flag_explicit_level;
  kept_content->level = 2;
  owned_tree kept_phantom_owner = linked(make(kind_hphantom), kept_phantom);
  kept_phantom->set_info(std::move(kept_info));
  ceq* s = nullptr;
  ceq* i = nullptr;
  owned_tree box = box_of(linked(make_char('s'), s), linked(make_char('i'), i), std::move(phantom_owner),
                          std::move(kept_phantom_owner));

  eqn.set_subtree_level(n.get(), 1);
  EXPECT_EQ(n->level, 1u);
  EXPECT_EQ(accent->level, 1u);

  eqn.set_subtree_level(phantom, 3);
  EXPECT_EQ(content->level, 3u);
  eqn.set_subtree_level(kept_phantom, 3);
  EXPECT_EQ(kept_content->level, 2u);

  // The 7 is a value the restyling has to overwrite; both letters end up with style 2. The box is
  // also marked as new.
  box->child->style = 7;
  eqn.set_subtree_level(box.get(), 1);
  EXPECT_EQ(box->level, 1u);
  EXPECT_EQ(s->style, 2u) << "the row is restyled";
  EXPECT_EQ(i->style, 2u);
  EXPECT_TRUE(has(box.get(), flag_new));
}

}  // namespace
