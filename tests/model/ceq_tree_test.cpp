/*
 * Tests the node tree from single nodes up to searches over whole rows: a node's state and
 * records, linking and detaching, accents, freeing and lookup. Trees are built with the fixture's
 * owners, while plain pointers filled by linked() name the nodes inside them. The linking tests
 * pass ownership in and out of the tree and then call expect_children to compare the row's links
 * with the expected order. Freeing shows no value to compare, so those tests rely on the leak
 * check. A plain pointer is good only until its node is freed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/ceq_tree_fixture.h"
#include "platform/platform_doubles.h"

namespace {

using ceq_test::box_of;
using ceq_test::chain;
using ceq_test::linked;
using ceq_test::make;
using ceq_test::make_box;
using ceq_test::make_char;
using ceq_test::owned_tree;
using ceq_test::template_of;

// Checks that the parent's children are exactly the nodes, doubly linked, each pointing back.
void expect_children(const ceq* parent, const std::vector<const ceq*>& nodes) {
  // An empty list expects a null child pointer. The ASSERT leaves only this helper when it fails,
  // so the calling test goes on.
  ASSERT_EQ(parent->child, nodes.empty() ? nullptr : nodes.front());
  const ceq* prev = nullptr;
  // The loop runs over the expected nodes and not along the next links, so a broken or circular
  // chain gives failures instead of an endless walk.
  for (const ceq* n : nodes) {
    EXPECT_EQ(n->prev, prev);
    EXPECT_EQ(n->parent, parent);
    if (prev != nullptr) {
      EXPECT_EQ(prev->next, n);
    }
    prev = n;
  }
  // Without this check, extra nodes hanging after the last expected one would go unseen.
  if (prev != nullptr) {
    EXPECT_EQ(prev->next, nullptr);
  }
}

TEST(CeqNode, CreateGivesConsecutiveIdsAndFreshState) {
  // Ids are handed out at the first ask, so the counter is read before any id() call and shows the
  // number the next asker gets.
  const std::uint32_t first_id = node_counter;
  const owned_tree a(make(kind_char, char_symbol, 450));
  const owned_tree b(make(kind_space, 3));
  EXPECT_EQ(a->id(), static_cast<std::int32_t>(first_id));
  // The line above has already fixed a's id. Otherwise the two calls here could run in either
  // order and swap the numbers.
  EXPECT_EQ(b->id(), a->id() + 1);
  EXPECT_EQ(a->kind, kind_char);
  EXPECT_EQ(a->subtype, char_symbol);
  EXPECT_EQ(a->code, 450u);
  EXPECT_EQ(a->flags, flag_new | flag_changed);
  EXPECT_EQ(a->info(), nullptr);
  EXPECT_EQ(a->next, nullptr);
  EXPECT_EQ(a->parent, nullptr);
}

// The id is taken at the first ask and kept: the same for every ask, whatever the node's records
// do after, and never another node's.
TEST(CeqNode, AnIdOnceAskedStaysTheNodesOwn) {
  const owned_tree a(make_box());
  const owned_tree b(make_char('x'));
  const std::int32_t first = a->id();
  a->set_color(4);
  a->set_info(std::make_unique<cinfo_box>());
  a->record_drawn();
  EXPECT_EQ(a->id(), first);
  // This is b's first ask, which takes first + 1. The calls on a in between must not have used up
  // a number.
  EXPECT_NE(b->id(), first);
  b->set_nudge(mypoint(2, 3));
  EXPECT_EQ(b->id(), first + 1);
}

// A node keeps its info record and its rarely set fields behind one pointer: each stays as it was
// while the other comes, changes or goes, in either order.
TEST(CeqNode, InfoRecordAndRareFieldsOutliveEachOthersChanges) {
  for (const bool rare_first : {false, true}) {
    SCOPED_TRACE(rare_first ? "rare fields first" : "info record first");
    const owned_tree node(make(kind_box));
    auto record = std::make_unique<cinfo_box>();
    // The plain pointer is taken before the owner moves away, so that the test can check that the
    // node holds this very record and not a copy.
    const cinfo_box* const own = record.get();
    if (rare_first) node->set_color(6);
    node->set_info(std::move(record));
    if (!rare_first) node->set_color(6);
    EXPECT_EQ(ceq_info_as<cinfo_box>(node.get()), own);
    EXPECT_EQ(node->color(), 6u);
    // A record of another type takes the place of the first one, so own is not used from here on.
    node->set_info(std::make_unique<cinfo_align>());
    EXPECT_NE(ceq_info_as<cinfo_align>(node.get()), nullptr);
    EXPECT_EQ(node->color(), 6u);
    node->set_info(nullptr);
    EXPECT_EQ(node->info(), nullptr);
    EXPECT_EQ(node->color(), 6u);
  }
}

// Exchanging records moves only the info records: a node's own rare fields stay with it.
TEST(CeqNode, SwapInfoExchangesRecordsAndKeepsEachNodesFields) {
  struct swap_case {
    bool a_rare;
    bool b_rare;
    bool b_has_record;
  };
  // The last row gives b no record, so the swap must leave a with null and b with a's record. The
  // rows before it cover each mix of rare fields with both records present.
  const swap_case cases[] = {
      {false, false, true}, {true, false, true}, {false, true, true}, {true, true, true}, {true, false, false},
  };
  for (const swap_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a_rare << c.b_rare << c.b_has_record);
    const owned_tree a(make_box());
    const owned_tree b(make(kind_template, template_vertical_fraction));
    if (c.b_has_record) b->set_info(std::make_unique<cinfo_align>());
    if (c.a_rare) a->set_color(3);
    if (c.b_rare) b->set_value(9);
    // Both pointers are read before the swap, because afterwards each node answers with the
    // other's record.
    const ceq_info* const a_record = a->info();
    const ceq_info* const b_record = b->info();
    a->swap_info(*b);
    EXPECT_EQ(a->info(), b_record);
    EXPECT_EQ(b->info(), a_record);
    // A color that was never set reads as 0, so a 3 turning up on b's side or vanishing here would
    // show that rare fields had moved with the record.
    EXPECT_EQ(a->color(), c.a_rare ? 3u : 0u);
    EXPECT_EQ(b->value(), c.b_rare ? 9 : 0);
  }
}

TEST(CeqNode, ResetFormatKeepsOnlyFixedTexStyles) {
  struct reset_case {
    std::uint32_t style;
    std::uint32_t style_after;
    bool explicit_style_after;
    bool face_kept;
  };
  const reset_case cases[] = {
      {35, 35, true, true},  // Fraktur
      {33, 33, true, true},  // Blackboard Bold
      {2, 0, false, false},  // Variable
      {10, 0, false, false},  // Operator
  };
  for (const auto& c : cases) {
    const owned_tree node(make_char('x'));
    node->style = c.style;
    node->set_value(7);
    node->set_amount(1.5f);
    {
      // The text is changed in a copy and handed back with set_text. Face and style both get
      // non-empty values, so the checks below can tell kept from cleared.
      mychar changed = node->text();
      changed.face = mystring("Arial");
      changed.style = 3;
      node->set_text(changed);
    }
    // A plain assignment drops the flag_new and flag_changed bits the node was created with, so
    // finding them set after reset_format proves that the reset put them back.
    node->flags = 0x1007E | flag_laid_out | flag_drawn | flag_explicit_color;
    node->reset_format(1);
    SCOPED_TRACE(c.style);
    EXPECT_EQ(node->style, c.style_after);
    EXPECT_EQ(node->level, 1u);
    EXPECT_EQ(node->value(), 0);
    EXPECT_EQ(node->amount(), 0.0f);
    EXPECT_EQ((node->flags & flag_explicit_style) != 0, c.explicit_style_after);
    // flag_explicit_style is masked out because its outcome depends on the style and has its own
    // check above. The other bits of the mask must be clear in each case.
    EXPECT_EQ(node->flags & (0x1007E & ~flag_explicit_style), 0u);
    EXPECT_EQ(node->flags & (flag_laid_out | flag_drawn), 0u);
    // flag_explicit_color was set before the call and must survive it, unlike the layout and drawn
    // bits.
    EXPECT_EQ(node->flags & (flag_new | flag_changed | flag_explicit_color),
              flag_new | flag_changed | flag_explicit_color);
    EXPECT_EQ(node->text().face.length() != 0, c.face_kept);
    EXPECT_EQ(node->text().style != 0, c.face_kept);
  }
}

TEST(CeqNode, SizeIndexMapsIntegralSymbolLevels) {
  struct size_case {
    std::int32_t kind;
    std::uint32_t level;
    std::uint32_t index;
  };
  const size_case cases[] = {
      {kind_integral, 3, 8}, {kind_integral, 4, 9}, {kind_integral, 1, 1},
      {kind_char, 3, 3},     {kind_largeop, 4, 4},  {kind_box, 0, 0},
  };
  // Integral signs at levels 3 and 4 answer 8 and 9, five above their level. An integral at level
  // 1, and the other kinds at whatever level they have here, answer the level itself.
  for (const auto& c : cases) {
    const owned_tree node(make(c.kind));
    node->level = c.level;
    EXPECT_EQ(node->size_index(), c.index) << "kind " << c.kind << " level " << c.level;
  }
}

TEST(CeqLink, InsertBeforeFirstChildBecomesFirstChild) {
  ceq* b = nullptr;
  ceq* x = nullptr;
  ceq* y = nullptr;
  const owned_tree box = box_of(linked(make_char('b'), b));
  // The call answers the first node of the inserted list. As b was the first child, the parent's
  // child pointer must move from b to x, which expect_children checks.
  EXPECT_EQ(ceq_insert_before(b, chain(linked(make_char('x'), x), linked(make_char('y'), y))), x);
  expect_children(box.get(), {x, y, b});
}

TEST(CeqLink, InsertAfterLastLeavesNoNextAndTakesWholeListFromMiddle) {
  ceq* a = nullptr;
  ceq* x = nullptr;
  ceq* y = nullptr;
  ceq* z = nullptr;
  const owned_tree box = box_of(linked(make_char('a'), a));
  owned_tree list = chain(linked(make_char('x'), x), linked(make_char('y'), y), linked(make_char('z'), z));
  // release() gives up x without freeing it, and the new owner holds only y. The insert has to
  // walk back to x and link all three, or x would be left without an owner.
  EXPECT_EQ(ceq_insert_after(a, owned_tree(list.release()->next)), x);  // the list owned from its middle node
  expect_children(box.get(), {a, x, y, z});
}

TEST(CeqLink, InsertInsideARowKeepsBothNeighbours) {
  ceq* a = nullptr;
  ceq* c = nullptr;
  const owned_tree box = box_of(linked(make_char('a'), a), linked(make_char('c'), c));
  ceq* const b = ceq_insert_after(a, make_char('b'));
  expect_children(box.get(), {a, b, c});
  // The second insert sits between b and c, both linked already, so it must rewrite b's next and
  // c's prev as well as the new node's own links.
  ceq* const b2 = ceq_insert_before(c, make_char('B'));
  expect_children(box.get(), {a, b, b2, c});
}

TEST(CeqLink, DetachTakesNodesOutOfAnyPlace) {
  ceq* a = nullptr;
  ceq* b = nullptr;
  ceq* c = nullptr;
  const owned_tree box = box_of(linked(make_char('a'), a), linked(make_char('b'), b), linked(make_char('c'), c));
  // The nodes go in the order middle, first, last. Taking b joins a and c, taking a moves the
  // parent's child pointer to c, and taking c leaves it null. Each detached node is held by an
  // owner that frees it at the end.
  const owned_tree middle = ceq_detach(b);
  EXPECT_EQ(middle.get(), b);
  expect_children(box.get(), {a, c});
  EXPECT_EQ(middle->parent, nullptr);
  EXPECT_EQ(middle->next, nullptr);
  EXPECT_EQ(middle->prev, nullptr);
  const owned_tree first = ceq_detach(a);
  expect_children(box.get(), {c});
  const owned_tree last = ceq_detach(c);
  expect_children(box.get(), {});
}

// A child list taken whole from one box and linked into another, then one of its nodes moved on.
TEST(CeqLink, DetachedListsAndNodesLinkElsewhere) {
  ceq* a = nullptr;
  ceq* b = nullptr;
  ceq* c = nullptr;
  const owned_tree from = box_of(linked(make_char('a'), a), linked(make_char('b'), b));
  const owned_tree to = box_of(linked(make_char('c'), c));
  // Taking the whole list clears the parent of each node but keeps the links between them, so one
  // owner on a holds both.
  owned_tree list = ceq_detach_children(from.get());
  EXPECT_EQ(list.get(), a);
  expect_children(from.get(), {});
  EXPECT_EQ(a->parent, nullptr);
  EXPECT_EQ(b->parent, nullptr);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(ceq_detach_children(from.get()), nullptr);  // nothing left to take

  EXPECT_EQ(ceq_insert_after(c, std::move(list)), a);
  expect_children(to.get(), {c, a, b});
  // a is taken out from between c and b, and the owner that ceq_detach hands back goes straight
  // into the emptied box. Both rows are checked, as a fault on either side would leave a stale
  // link.
  EXPECT_EQ(ceq_set_children(from.get(), ceq_detach(a)), a);
  expect_children(from.get(), {a});
  expect_children(to.get(), {c, b});
}

// Every owning link answers null for a null node or list and changes nothing; a list it could
// not link is freed (the leak check fails the run otherwise).
TEST(CeqLink, NullInNullOut) {
  using owning_link = ceq* (*)(ceq*, ceq_ptr);
  // The lambdas capture nothing, so they convert to the plain function pointer type, and one loop
  // can run the same four calls on each function.
  const struct {
    const char* name;
    owning_link link;
  } cases[] = {
      {"set children", [](ceq* node, ceq_ptr list) { return ceq_set_children(node, std::move(list)); }},
      {"append siblings", [](ceq* node, ceq_ptr list) { return ceq_append_siblings(node, std::move(list)); }},
      {"insert after", [](ceq* node, ceq_ptr list) { return ceq_insert_after(node, std::move(list)); }},
      {"insert before", [](ceq* node, ceq_ptr list) { return ceq_insert_before(node, std::move(list)); }},
      {"append child", [](ceq* node, ceq_ptr list) { return ceq_append_child(node, std::move(list)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ceq* a = nullptr;
    const owned_tree box = box_of(linked(make_char('a'), a));
    EXPECT_EQ(c.link(a, nullptr), nullptr);
    // A null list is no request to empty the box: even ceq_set_children keeps the old child, as
    // the check at the end of the loop shows.
    EXPECT_EQ(c.link(box.get(), nullptr), nullptr);
    EXPECT_EQ(c.link(nullptr, make_char('x')), nullptr);
    EXPECT_EQ(c.link(nullptr, nullptr), nullptr);
    expect_children(box.get(), {a});
  }
  EXPECT_EQ(ceq_detach(nullptr), nullptr);
  EXPECT_EQ(ceq_detach_children(nullptr), nullptr);
}

TEST(CeqLink, WrapInMultiboxTakesTheBoxPlace) {
  ceq* left = nullptr;
  ceq* inner = nullptr;
  ceq* right = nullptr;
  const owned_tree row =
      box_of(linked(make_char('a'), left), linked(make_box(), inner), linked(make_char('b'), right));
  // The level is set to 1 so the test can see that the wrapper takes over the level of the box it
  // wraps.
  inner->level = 1;

  ceq* const multibox = ceq_wrap_in_multibox(inner, 3, 4);
  ASSERT_NE(multibox, nullptr);
  expect_children(row.get(), {left, multibox, right});
  expect_children(multibox, {inner});
  EXPECT_EQ(multibox->kind, kind_multibox);
  EXPECT_EQ(multibox->level, 1u);
  const auto* info = ceq_info_as<cinfo_multibox>(multibox);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->first, 3);
  EXPECT_EQ(info->second, 4);

  EXPECT_EQ(ceq_wrap_box_in_multibox(left), nullptr);  // only boxes are wrapped
  EXPECT_EQ(ceq_wrap_box_in_multibox(nullptr), nullptr);
}

// The wrapped box is the row's first child here, so the row's own child pointer has to change.
// With a left neighbour, as in the test above, only that neighbour's next link would.
TEST(CeqLink, WrapFirstChildUpdatesParent) {
  ceq* inner = nullptr;
  const owned_tree row = box_of(linked(make_box(), inner));
  ceq* const multibox = ceq_wrap_box_in_multibox(inner);
  expect_children(row.get(), {multibox});
}

TEST(CeqLink, SetBoxContentFromMultiboxKeepsLinesAndFreesWrapper) {
  ceq* line1 = nullptr;
  ceq* line2 = nullptr;
  owned_tree multibox = make(kind_multibox);
  multibox->set_info(std::make_unique<cinfo_multibox>());
  // The wrapper gets two lines, so the test sees that the whole list moves to the target in order
  // and not just the first line.
  ceq_set_children(multibox.get(), chain(linked(make_box(), line1), linked(make_box(), line2)));
  const owned_tree target = make_box();
  ceq_set_box_content(target.get(), std::move(multibox));  // ASan reports a leak if the wrapper stays
  expect_children(target.get(), {line1, line2});
}

TEST(CeqLink, SetBoxContentFromListRewindsToFirst) {
  ceq* a = nullptr;
  ceq* b = nullptr;
  owned_tree list = chain(linked(make_char('a'), a), linked(make_char('b'), b));
  const owned_tree target = make_box();
  // The owner passed in holds b only. As with the insert from a middle node, the list must be
  // taken from its first node a.
  ceq_set_box_content(target.get(), owned_tree(list.release()->next));
  expect_children(target.get(), {a, b});

  // A multibox is not accepted as the target: the content is dropped and the node stays childless.
  const owned_tree not_a_box = make(kind_multibox);
  ceq_set_box_content(not_a_box.get(), make_char('c'));  // freed: the leak check sees it
  EXPECT_EQ(not_a_box->child, nullptr);
}

TEST(CeqAccent, RemoveLastAccentFollowsAttachOrder) {
  const owned_tree chr(make_char('x'));
  ceq* left = nullptr;
  ceq* above = nullptr;
  // A null answer means the char took the accent and now owns it. A refused accent comes back to
  // the caller instead.
  EXPECT_EQ(ceq_attach_accent_left(chr.get(), linked(make(kind_accent, accent_left), left)), nullptr);
  EXPECT_EQ(ceq_attach_accent_above(chr.get(), linked(make(kind_accent, accent_above), above)), nullptr);
  const auto* info = ceq_info_as<cinfo_char>(chr.get());
  EXPECT_EQ(info->accents[accent_left], left);
  EXPECT_EQ(info->accents[accent_above], above);
  EXPECT_EQ(left->parent, chr.get());

  // Removal follows the order of attaching and not the position: above came second, so it goes
  // first. The answer is an owner, and left stays as the only entry of the attach chain.
  const owned_tree removed(ceq_remove_last_accent(chr.get()));
  EXPECT_EQ(removed.get(), above);
  EXPECT_EQ(info->accents[accent_above], nullptr);
  EXPECT_EQ(info->accents[accent_left], left);
  EXPECT_EQ(info->first_attached, left);
  EXPECT_EQ(left->next_accent(), nullptr);

  const owned_tree only(ceq_remove_last_accent(chr.get()));
  EXPECT_EQ(only.get(), left);
  for (const ceq* head : info->accents) EXPECT_EQ(head, nullptr);
  EXPECT_EQ(info->first_attached, nullptr);
  // With no accent left, a further removal answers null and needs no check by the caller.
  EXPECT_EQ(ceq_remove_last_accent(chr.get()), nullptr);
}

TEST(CeqAccent, SamePositionAccentsFormAChain) {
  const owned_tree chr(make_char('x'));
  ceq* first = nullptr;
  ceq* second = nullptr;
  // The record's accents slot holds only the first accent of a position. Later ones hang behind it
  // through next and prev, so removing second must leave the slot pointing at first.
  ceq_attach_accent_above(chr.get(), linked(make(kind_accent, accent_above), first));
  ceq_attach_accent_above(chr.get(), linked(make(kind_accent, accent_above), second));
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(second->prev, first);

  const owned_tree removed(ceq_remove_last_accent(chr.get()));
  EXPECT_EQ(removed.get(), second);
  EXPECT_EQ(first->next, nullptr);
  EXPECT_EQ(ceq_info_as<cinfo_char>(chr.get())->accents[accent_above], first);
}

// A char starts without a record and gets one from its first accent or function index; a node that
// is no char takes neither and keeps its own record.
TEST(CeqAccent, ACharGetsItsRecordAtFirstUseAndOtherNodesNone) {
  struct record_case {
    const char* name;
    std::function<void(ceq*)> use;
    bool record_made;
    std::int32_t function_index;
  };
  // An index of -1 is also what a char without a record answers, so setting it makes none. An
  // accent whose subtype is no known position is not handed back, and the char still ends up with
  // a record.
  const std::vector<record_case> cases = {
      {"an index outside a function name", [](ceq* n) { ceq_set_function_index(n, -1); }, false, -1},
      {"a function index", [](ceq* n) { ceq_set_function_index(n, 3); }, true, 3},
      {"an accent", [](ceq* n) { EXPECT_EQ(ceq_attach_accent_right(n, make(kind_accent, accent_right)), nullptr); },
       true, -1},
      {"an accent of no position", [](ceq* n) { EXPECT_EQ(ceq_attach_accent_at(n, make(kind_accent, 9)), nullptr); },
       true, -1},
  };
  for (const record_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The char is built with make and not make_char, because make_char would give it a cinfo_char
    // record from the start.
    const owned_tree chr(make(kind_char, char_text, 'x'));
    EXPECT_EQ(ceq_function_index(chr.get()), -1);
    c.use(chr.get());
    EXPECT_EQ(ceq_info_as<cinfo_char>(chr.get()) != nullptr, c.record_made);
    EXPECT_EQ(ceq_function_index(chr.get()), c.function_index);
  }
  const owned_tree accented(make(kind_char, char_text, 'x'));
  ceq* right = nullptr;
  ceq_attach_accent_right(accented.get(), linked(make(kind_accent, accent_right), right));
  EXPECT_EQ(ceq_info_as<cinfo_char>(accented.get())->accents[accent_right], right);
  EXPECT_EQ(right->parent, accented.get());

  for (const std::int32_t kind : {kind_box, kind_accent, kind_template}) {
    // Only the box has a record of its own. For the accent and the template, own is null and must
    // still be null at the end.
    owned_tree node = kind == kind_box ? make_box() : make(kind);
    const ceq_info* const own = node->info();
    owned_tree accent(make(kind_accent, accent_right));
    ceq* const link = accent.get();
    // The caller gets the same accent back as its owner, with no parent set, so the refusal
    // neither frees nor half links it.
    const owned_tree refused = ceq_attach_accent_right(node.get(), std::move(accent));
    EXPECT_EQ(refused.get(), link);
    EXPECT_EQ(refused->parent, nullptr);
    // On a node that is no char the index is ignored: reading it back gives -1, not 3.
    ceq_set_function_index(node.get(), 3);
    EXPECT_EQ(ceq_function_index(node.get()), -1);
    EXPECT_EQ(node->info(), own);
    EXPECT_EQ(ceq_remove_last_accent(node.get()), nullptr);
  }
}

// Each of these trees owns nodes outside its child lists; AddressSanitizer's leak check fails
// the run if ceq_free misses one.
TEST(CeqFree, FreesEverythingANodeOwns) {
  owned_tree chr = make_char('x');
  ceq_attach_accent_overlay(chr.get(), make(kind_accent, accent_overlay));
  ceq_attach_accent_right(chr.get(), make(kind_accent, accent_right));

  owned_tree vphantom = make(kind_vphantom);
  vphantom->set_info(std::make_unique<cinfo_phantom>());
  ceq_info_as<cinfo_phantom>(vphantom.get())->content = box_of(make_char('p'));
  owned_tree hphantom = make(kind_hphantom);
  hphantom->set_info(std::make_unique<cinfo_phantom>());
  ceq_info_as<cinfo_phantom>(hphantom.get())->content = box_of(make_char('q'));

  owned_tree matrix = make(kind_template, template_matrix);
  matrix->set_info(std::make_unique<cinfo_matrix>());
  // This is a plain link to a record the matrix owns. It is used only before the matrix moves into
  // the row.
  auto* const rules = ceq_info_as<cinfo_matrix>(matrix.get());
  rules->rows = 3;
  rules->columns = 2;
  rules->set_hline(0, 0, 1, make(kind_stretchy, 23));
  rules->set_hline(1, 0, 1, make(kind_stretchy, 23));
  rules->set_hline(2, 0, 1, make(kind_stretchy, 23));  // under the last row: kept by the text form
  rules->set_vline(0, 0, 2, make(kind_stretchy, 22));
  ceq_set_children(matrix.get(), chain(box_of(), box_of()));

  // release() hands the bare pointer to ceq_free, since an owner still holding the row would free
  // it a second time. One call on the row has to reach the accents, phantom contents and rules.
  ceq_free(box_of(std::move(chr), std::move(vphantom), std::move(hphantom), std::move(matrix)).release());
}

TEST(CeqFree, DeleteUnlinksFirst) {
  ceq* a = nullptr;
  ceq* b = nullptr;
  const owned_tree row = box_of(linked(make_char('a'), a), linked(box_of(make_char('b')), b));
  // b is a box with a child of its own, so the call frees a subtree. It must be unlinked first, or
  // a's next would point at freed memory. From here on b must not be used.
  ceq_delete(b);
  expect_children(row.get(), {a});
  ceq_delete(nullptr);
}

TEST(CeqFree, DissolveHandsBackTheChildren) {
  ceq* a = nullptr;
  ceq* b = nullptr;
  ceq* inner = nullptr;
  ceq* after = nullptr;
  const owned_tree row = box_of(linked(box_of(linked(make_char('a'), a), linked(make_char('b'), b)), inner),
                                linked(make_char('c'), after));

  // The children come back as a free list and are not put in the wrapper's place. inner was the
  // first child, so the row's child pointer moves on to after, and inner itself is gone.
  const owned_tree first = ceq_dissolve(inner);
  EXPECT_EQ(first.get(), a);
  EXPECT_EQ(a->parent, nullptr);
  EXPECT_EQ(b->parent, nullptr);
  EXPECT_EQ(a->next, b);
  expect_children(row.get(), {after});
  EXPECT_EQ(ceq_dissolve(nullptr), nullptr);
}

TEST(CeqSearch, SiblingsAndAncestors) {
  ceq* a = nullptr;
  ceq* b = nullptr;
  ceq* c = nullptr;
  ceq* slot = nullptr;
  ceq* script = nullptr;
  const owned_tree row = box_of(linked(
      template_of(16, linked(box_of(linked(make_char('a'), a), linked(make_char('b'), b), linked(make_char('c'), c)),
                             slot)),
      script));

  EXPECT_EQ(ceq_first_sibling(c), a);
  EXPECT_EQ(ceq_last_sibling(a), c);
  // The count starts from the middle node and still gives 3, so it covers the whole chain and not
  // just the nodes from b onwards.
  EXPECT_EQ(ceq_count_siblings(b), 3);
  EXPECT_EQ(ceq_count_siblings(nullptr), 0);
  EXPECT_EQ(ceq_enclosing_template(b), script);
  EXPECT_EQ(ceq_enclosing_template(row.get()), nullptr);

  const std::uint32_t ids[] = {6, 16};
  // The way up from b passes the slot box and then the template with id 16, which matches the
  // second entry of the list. An empty list matches nothing.
  EXPECT_EQ(ceq_find_template_up(b, ids), script);
  EXPECT_EQ(ceq_find_template_up(b, std::span<const std::uint32_t>()), nullptr);
  EXPECT_EQ(ceq_find_template_id_up(b, 6), nullptr);
  // The search begins at the node it is given, so a template with the right id finds itself.
  EXPECT_EQ(ceq_find_template_id_up(script, 16), script);
  const std::int32_t kinds[] = {kind_box};
  // Both the slot and the row are boxes above b, and the nearest one is the answer.
  EXPECT_EQ(ceq_find_kind_up(b, kinds), slot);
  EXPECT_EQ(ceq_find_kind_up(nullptr, kinds), nullptr);
}

TEST(CeqSearch, ScriptTemplatesAreIds15To20) {
  // 14 and 21 lie just outside the range, 15 and 20 are its two ends, and 18 lies inside.
  const std::array<std::pair<std::uint32_t, bool>, 5> cases{
      {{14, false}, {15, true}, {18, true}, {20, true}, {21, false}}};
  for (const auto& [id, is_script] : cases) {
    const owned_tree templ(make(kind_template, id));
    EXPECT_EQ(ceq_is_script_template(templ.get()), is_script) << id;
  }
  // This char carries 16 as its subtype, a number that would match on a template, so the kind has
  // to be tested along with the id.
  const owned_tree not_a_template(make(kind_char, 16));
  EXPECT_FALSE(ceq_is_script_template(not_a_template.get()));
}

TEST(CeqSearch, FirstAndLastBoxFollowTheWesternSetting) {
  struct box_case {
    std::uint32_t template_id;
    bool western;
    int first_slot;  // answered by ceq_first_box from slot 0
    int last_slot;  // answered by ceq_last_box from slot 0
  };
  const box_case cases[] = {
      {6, true, 1, 0},    // stacked fraction: numerator (second slot) first
      {6, false, 0, 1},
      {52, true, 1, 0},   // stacked relation: the lower box first, the upper box last
      {52, false, 0, 1},
      {55, true, 1, 0},
      {8, true, 0, 1},    // other templates keep slot order
  };
  for (const auto& c : cases) {
    ceq* slots[2] = {};
    const owned_tree templ = template_of(c.template_id, linked(make_box(), slots[0]), linked(make_box(), slots[1]));
    SCOPED_TRACE(c.template_id);
    // Both questions start from slot 0. For template 6 with western set, the first box is slot 1
    // and the last is slot 0. With it off, the answers trade places.
    EXPECT_EQ(ceq_first_box(slots[0], c.western), slots[c.first_slot]);
    EXPECT_EQ(ceq_last_box(slots[0], c.western), slots[c.last_slot]);
  }
}

TEST(CeqSearch, FirstBoxReadsTheWesternSetting) {
  // The calls below leave out the western argument and read the installed setting, so the doubles
  // must exist before them and stay alive until the test ends.
  installed_doubles doubles;
  ceq* slots[2] = {};
  const owned_tree fraction = template_of(6, linked(make_box(), slots[0]), linked(make_box(), slots[1]));
  EXPECT_EQ(ceq_first_box(slots[0]), slots[1]);
  EXPECT_EQ(ceq_last_box(slots[0]), slots[0]);
  // The setting is changed between calls on the same tree, so an answer kept from the earlier
  // calls would fail here.
  doubles.state.settings.western = 0;
  EXPECT_EQ(ceq_first_box(slots[0]), slots[0]);
  EXPECT_EQ(ceq_last_box(slots[0]), slots[1]);
}

TEST(CeqSearch, FirstBoxDescendsIntoMultiboxesAndSkipsOtherNodes) {
  ceq* line1 = nullptr;
  ceq* line2 = nullptr;
  ceq* before = nullptr;
  owned_tree multibox = make(kind_multibox);
  ceq_set_children(multibox.get(), chain(linked(make_box(), line1), linked(make_box(), line2)));
  const owned_tree row = box_of(linked(make_char('a'), before), std::move(multibox));
  // The search starts at a char, passes over it and goes down into the multibox. Its lines keep
  // their order with western on: the first box is line1, the last line2.
  EXPECT_EQ(ceq_first_box(before, true), line1);
  EXPECT_EQ(ceq_last_box(before, true), line2);
  const owned_tree lone(make_char('z'));
  EXPECT_EQ(ceq_first_box(lone.get(), true), nullptr);
  EXPECT_EQ(ceq_first_box(nullptr), nullptr);
}

TEST(CeqSearch, MaxBaselineAtLevelLooksIntoMatchingBoxes) {
  // Row: a level-1 box at top 5 with baseline 10, a template at top 20 holding a level-1 box at
  // top 3 with baseline 8 (31), and a level-0 box at top 50 that does not count.
  ceq* box1 = nullptr;
  ceq* slot = nullptr;
  ceq* templ = nullptr;
  ceq* other = nullptr;
  ceq* chr = nullptr;
  const owned_tree row = box_of(linked(make_box(), box1), linked(template_of(16, linked(make_box(), slot)), templ),
                                linked(make_box(), other), linked(make_char('x'), chr));
  box1->level = 1;
  box1->box.set(0, 5, 10, 20);
  box1->baseline = 10;
  slot->level = 1;
  slot->box.set(0, 3, 10, 20);
  slot->baseline = 8;
  templ->box.set(0, 20, 10, 40);
  other->box.set(0, 50, 10, 90);
  other->baseline = 30;
  // The char's top of 100 is larger than both expected results, so it would show at once if a node
  // that is no box were counted.
  chr->box.set(0, 100, 1, 101);

  // box1 gives 5 + 10 = 15 and the slot gives 20 + 3 + 8 = 31, its position being relative to the
  // template. The larger one wins, and the level-0 box is left out.
  EXPECT_EQ(ceq_max_baseline_at_level(templ, 1), 31);  // from any node of the chain
  // At level 0 the level-0 box counts (80); the template adds only its own top (20).
  EXPECT_EQ(ceq_max_baseline_at_level(box1, 0), 80);
  EXPECT_EQ(ceq_max_baseline_at_level(nullptr, 0), 0);
}

}  // namespace
