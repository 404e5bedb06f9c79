#include <gtest/gtest.h>

#include <cstdint>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/cunit.h"
#include "stretchy/cvariable_division.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

// Long-division signs in a template at the Full size (12 pt) and 1000 %, beside a dividend
// (100, 30)-(160, 70), with a hook 12 wide, given top 5 and "Bar overhang" 15.5 %:
// th = trunc(0.35 pt * 10) = 3; u = 10; overhang view length 1.86 * 10 = 18.6.
class DivisionFit : public testing::Test {
 protected:
  void SetUp() override {
    eqn.view_rate = 1000;
    eqn.set_spacing(6, cunit(cunit::percent, 15.5f));
  }

  owned_tree sign(const cvariable& sign_class, bool bold = false) {
    owned_tree node(sign_class.create());
    node->parent = parent.get();
    if (bold) {
      mychar changed = node->text();
      changed.style = 1;
      node->set_text(changed);
    }
    return node;
  }

  // A one-line dividend, or a multibox whose first line is 25 tall.
  static owned_tree dividend(bool multibox) {
    owned_tree slot(ceq::create(multibox ? kind_multibox : kind_box, 0, 0));
    slot->box = myrect(100, 30, 160, 70);
    if (multibox) {
      slot->child = ceq::create(kind_box, 0, 0).release();
      slot->child->parent = slot.get();
      slot->child->box = myrect(0, 0, 60, 25);
    }
    return slot;
  }

  stretchy_test::installed_services services;
  ceqn eqn;
  owned_tree parent{ceq::create(kind_template, 0, 0)};
};

TEST_F(DivisionFit, BarAlongTheTopReachesPastTheDividend) {
  const struct {
    const char* what;
    bool multibox;
    myrect box;
  } cases[] = {
      // Overhang trunc(18.6) = 18: left 100 - 18 - 12 - 10 = 60, right 160 + 18;
      // bottom 5 + 3 + 10 + 40 + 10 = 68.
      {"one line", false, myrect(60, 5, 178, 68)},
      // Only the first line's 25 counts: 5 + 3 + 10 + 25 + 10 = 53.
      {"multibox: first line", true, myrect(60, 5, 178, 53)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const owned_tree node = sign(cvariable_division_behaviour);
    const owned_tree slot = dividend(c.multibox);
    cvariable_division_behaviour.fit_size(eqn, node.get(), slot.get(), 5, 12);
    EXPECT_EQ(node->box, c.box);
    // The outlines' one-pixel edge inks the column and row through the box's right and bottom.
    EXPECT_EQ(node->extent, myrect(0, 0, c.box.width() + 1, c.box.height() + 1));
    EXPECT_EQ(node->code, 3u);
    EXPECT_EQ(slot->box, myrect(100, 30, 160, 70));
  }
}

TEST_F(DivisionFit, BarAlongTheBottomLeavesTheTopOutOfTheBottom) {
  const struct {
    const char* what;
    bool multibox;
    myrect box;
  } cases[] = {
      // Overhang round(18.6) = 19: left 100 - 10 - 19 - 12 = 59, right 59 + 10 + 60 + 38 + 12;
      // bottom 10 + 40 + 3 = 53, the top 5 not added.
      {"one line: the dividend's height", false, myrect(59, 5, 179, 53)},
      // The given line height 22: 10 + 22 + 3 = 35.
      {"multibox: the given line height", true, myrect(59, 5, 179, 35)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const owned_tree node = sign(cvariable_rdivision_behaviour);
    const owned_tree slot = dividend(c.multibox);
    cvariable_rdivision_behaviour.fit_size(eqn, node.get(), slot.get(), 5, 22, 12);
    EXPECT_EQ(node->box, c.box);
    // The outlines' one-pixel edge inks the column and row through the box's right and bottom.
    EXPECT_EQ(node->extent, myrect(0, 0, c.box.width() + 1, c.box.height() + 1));
    EXPECT_EQ(node->code, 3u);
  }
}

TEST_F(DivisionFit, ThicknessOfBoldAndThinSigns) {
  const struct {
    const char* what;
    std::uint32_t view_rate;
    bool bold;
    std::uint32_t thickness;
  } cases[] = {
      {"plain: trunc(3.5)", 1000, false, 3},
      {"bold: round(3 * 1.2)", 1000, true, 4},
      {"below one unit at 100 %: 1", 100, false, 1},
      {"bold below one unit: round(0 * 1.2) = 0 -> 1", 100, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eqn.view_rate = c.view_rate;
    for (const cvariable* sign_class :
         {static_cast<const cvariable*>(&cvariable_division_behaviour),
          static_cast<const cvariable*>(&cvariable_rdivision_behaviour)}) {
      const owned_tree node = sign(*sign_class, c.bold);
      const owned_tree slot = dividend(false);
      if (sign_class == &cvariable_division_behaviour) {
        cvariable_division_behaviour.fit_size(eqn, node.get(), slot.get(), 0, 12);
      } else {
        cvariable_rdivision_behaviour.fit_size(eqn, node.get(), slot.get(), 0, 22, 12);
      }
      EXPECT_EQ(node->code, c.thickness);
    }
  }
}

TEST_F(DivisionFit, NothingWithoutParentOrDividend) {
  const owned_tree slot = dividend(false);
  owned_tree orphan(cvariable_division_behaviour.create());
  orphan->box = myrect(1, 2, 3, 4);
  cvariable_division_behaviour.fit_size(eqn, orphan.get(), slot.get(), 0, 12);
  cvariable_rdivision_behaviour.fit_size(eqn, orphan.get(), slot.get(), 0, 22, 12);
  EXPECT_EQ(orphan->box, myrect(1, 2, 3, 4));

  const owned_tree node = sign(cvariable_division_behaviour);
  node->box = myrect(1, 2, 3, 4);
  cvariable_division_behaviour.fit_size(eqn, node.get(), nullptr, 0, 12);
  cvariable_rdivision_behaviour.fit_size(eqn, node.get(), nullptr, 0, 22, 12);
  EXPECT_EQ(node->box, myrect(1, 2, 3, 4));
}

}  // namespace
