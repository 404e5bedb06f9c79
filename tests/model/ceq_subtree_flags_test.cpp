/*
 * Checks that ceq_set_subtree_flags sets or clears bits on a node and on what it owns outside its
 * child list: accents, phantom contents and matrix rules. build_row makes one row holding each of
 * these and fills row_parts with plain links, so a test can still look at a node after its owner
 * has moved into the tree. The links stay valid only while the test holds the row's owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/ceq_tree_fixture.h"

namespace {

using ceq_test::owned_tree;
using ceq_test::box_of;
using ceq_test::make;
using ceq_test::make_char;

// Links to the parts of the row, which owns them.
struct row_parts {
  ceq* chr;
  ceq* accent;
  ceq* vcontent;
  ceq* hcontent;
  ceq* rule_in_range;
  ceq* rule_beyond_rows;
  ceq* slot;
};

// A row holding a char with an accent, both phantoms and a one-row matrix whose rule entry 1
// lies beyond its row count.
owned_tree build_row(row_parts& parts) {
  // Each link is taken with get() before the owner is moved on, since a moved-from owner holds
  // null.
  owned_tree chr = make_char('x');
  parts.chr = chr.get();
  owned_tree accent = make(kind_accent, accent_above);
  parts.accent = accent.get();
  ceq_attach_accent_above(parts.chr, std::move(accent));

  owned_tree vcontent = box_of();
  parts.vcontent = vcontent.get();
  owned_tree vphantom = make(kind_vphantom);
  vphantom->set_info(std::make_unique<cinfo_phantom>());
  ceq_info_as<cinfo_phantom>(vphantom.get())->content = std::move(vcontent);
  owned_tree hcontent = box_of();
  parts.hcontent = hcontent.get();
  owned_tree hphantom = make(kind_hphantom);
  hphantom->set_info(std::make_unique<cinfo_phantom>());
  ceq_info_as<cinfo_phantom>(hphantom.get())->content = std::move(hcontent);

  owned_tree matrix = make(kind_template, template_matrix);
  matrix->set_info(std::make_unique<cinfo_matrix>());
  auto* const rules = ceq_info_as<cinfo_matrix>(matrix.get());
  rules->rows = 1;
  rules->columns = 1;
  owned_tree rule_in_range = make(kind_stretchy, 23);
  parts.rule_in_range = rule_in_range.get();
  owned_tree rule_beyond_rows = make(kind_stretchy, 23);
  parts.rule_beyond_rows = rule_beyond_rows.get();
  rules->set_hline(0, 0, 0, std::move(rule_in_range));
  rules->set_hline(1, 0, 0, std::move(rule_beyond_rows));
  parts.slot = ceq_set_children(matrix.get(), box_of());

  return box_of(std::move(chr), std::move(vphantom), std::move(hphantom), std::move(matrix));
}

TEST(CeqSubtreeFlags, ReachesEverythingTheNodeOwns) {
  row_parts parts{};
  const owned_tree row(build_row(parts));
  ceq_set_subtree_flags(row.get(), flag_drawn, true);
  for (const ceq* n : {row.get(), parts.chr, parts.accent, parts.vcontent, parts.hcontent,
                       parts.rule_in_range, parts.slot}) {
    EXPECT_NE(n->flags & flag_drawn, 0u) << "kind " << int{n->kind};
  }
  // With rows = 1 the walk stops after rule entry 0, so entry 1 keeps its flags although the
  // matrix owns it.
  EXPECT_EQ(parts.rule_beyond_rows->flags & flag_drawn, 0u);
}

TEST(CeqSubtreeFlags, ClearingLaidOutMarksNodesChanged) {
  row_parts parts{};
  const owned_tree row(build_row(parts));
  // A fresh node starts with both bits set. Unless they are cleared here, the check below could
  // not tell an old changed bit from one set by clearing flag_laid_out.
  ceq_set_subtree_flags(row.get(), flag_new | flag_changed, false);
  ceq_set_subtree_flags(row.get(), flag_laid_out, true);

  ceq_set_subtree_flags(row.get(), flag_laid_out | flag_drawn, false);
  for (const ceq* n : {row.get(), parts.chr, parts.accent, parts.vcontent, parts.slot}) {
    EXPECT_EQ(n->flags & (flag_laid_out | flag_changed), flag_changed) << "kind " << int{n->kind};
  }

  // Clearing other bits leaves the changed bit alone.
  ceq_set_subtree_flags(row.get(), flag_changed, false);
  // flag_changed was cleared just before, so it would show here if clearing flag_new alone set it
  // again.
  ceq_set_subtree_flags(row.get(), flag_new, false);
  EXPECT_EQ(row->flags & flag_changed, 0u);
  ceq_set_subtree_flags(nullptr, flag_new, true);
}

}  // namespace
