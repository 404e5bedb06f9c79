#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_accent.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "templates/ctempl_accent.h"
#include "templates/template_layout_support.h"
#include "templates/template_text_support.h"

namespace {

using template_layout::placed;
using template_layout::set_laid_out;
using template_layout::set_laid_out_content;

const ctempl_accent_template& behaviour(std::uint32_t id) {
  switch (id) {
    case 48: return ctempl_left_accent_behaviour;
    case 49: return ctempl_upper_accent_behaviour;
    default: return ctempl_right_accent_behaviour;
  }
}

class AccentTemplate : public testing::Test {
 protected:
  ceqn eqn{nullptr};
};

TEST_F(AccentTemplate, FactoriesHoldAnEmptySlotAndAnAccentAtTheirPosition) {
  const struct {
    std::uint32_t id;
    std::uint32_t position;
  } cases[] = {{48, 0}, {49, 2}, {50, 1}};
  for (const auto& c : cases) {
    const tree node(behaviour(c.id).create(5));
    ASSERT_NE(node, nullptr) << c.id;
    EXPECT_EQ(node->kind, kind_template);
    EXPECT_EQ(node->subtype, c.id);
    EXPECT_EQ(node->info(), nullptr) << c.id;
    const ceq* const slot = node->child;
    EXPECT_EQ(slot->kind, kind_box) << c.id;
    EXPECT_EQ(slot->subtype, 0u) << c.id;
    EXPECT_EQ(slot->level, 0u) << c.id;
    const ceq* const accent = slot->next;
    ASSERT_NE(accent, nullptr) << c.id;
    EXPECT_EQ(accent->kind, kind_accent) << c.id;
    EXPECT_EQ(accent->subtype, c.position) << c.id;
    EXPECT_EQ(accent->code, celem_accent::symbol_of_type(5)) << c.id;
    EXPECT_EQ(celem_accent::type_of(accent), 5) << c.id;
    EXPECT_EQ(accent->parent, node.get()) << c.id;
    EXPECT_EQ(accent->next, nullptr) << c.id;

    behaviour(c.id).set_size_level(node.get(), 2);
    EXPECT_EQ(slot->level, 2u) << c.id;
    EXPECT_EQ(accent->level, 2u) << c.id;
  }
}

// At 400 %: left and right offsets trunc(0.5 pt) = 2, upper gap trunc(1 pt) = 4. The content is
// 30 wide with baseline 30 and ink from 5 down to 40; the accent's own layout made it 6 x 10.
TEST_F(AccentTemplate, LayoutsPlaceTheAccentBesideOrAboveTheContent) {
  const placed content{{0, 0, 30, 40}, {0, 5, 30, 40}, 30};
  const placed narrow_ink{{0, 0, 30, 40}, {0, 5, 28, 40}, 30};
  const placed mark{{0, 0, 6, 10}, {0, 0, 6, 10}, 0};
  const placed wide_mark{{0, 0, 40, 10}, {0, 0, 40, 10}, 0};
  const struct {
    const char* name;
    std::uint32_t id;
    float height_percent;
    placed slot;
    placed accent;
    placed slot_after;
    placed accent_after;
    placed whole;
  } cases[] = {
      // The content starts o after the accent; tops level.
      {"left", 48, 0.0f, content, mark, {{8, 0, 38, 40}, content.extent, 30}, mark,
       {{0, 0, 38, 40}, {0, 0, 38, 40}, 30}},
      // h = 0.5: the content moves down by round(10 x 0.5) = 5, the accent rises above it.
      {"left, raised", 48, 50.0f, content, mark, {{8, 5, 38, 45}, content.extent, 30}, mark,
       {{0, 0, 38, 45}, {0, 0, 38, 45}, 35}},
      // The accent stands o after the content's ink (28), not after its box (30).
      {"right", 50, 0.0f, narrow_ink, mark, narrow_ink, {{30, 0, 36, 10}, mark.extent, 0},
       {{0, 0, 36, 40}, {0, 0, 36, 40}, 30}},
      // The content starts g below the accent's ink; the narrow accent is centred, half(24) = 12.
      {"above", 49, 0.0f, content, mark, {{0, 14, 30, 54}, content.extent, 30}, {{12, 0, 18, 10}, mark.extent, 0},
       {{0, 0, 30, 54}, {0, 0, 30, 54}, 44}},
      // Under a wider accent the content is centred, half(10) = 5.
      {"above, wide accent", 49, 0.0f, content, wide_mark, {{5, 14, 35, 54}, content.extent, 30}, wide_mark,
       {{0, 0, 40, 54}, {0, 0, 40, 54}, 44}},
  };
  eqn.view_rate = 400;
  for (const auto& c : cases) {
    eqn.set_spacing(111, cunit(cunit::percent, c.height_percent));
    const tree node(behaviour(c.id).create(5));
    set_laid_out_content(node->child, c.slot);
    set_laid_out(node->child->next, c.accent);
    behaviour(c.id).layout(eqn, node.get());
    EXPECT_EQ(placed::of(node->child), c.slot_after) << c.name;
    EXPECT_EQ(placed::of(node->child->next), c.accent_after) << c.name;
    EXPECT_EQ(placed::of(node.get()), c.whole) << c.name;
    EXPECT_GT(node->text().ascent, 0) << c.name;  // the template's own font is measured
  }
}

// A bar accent's own layout copies its parent's box; inside a template that is the template's box
// from the layout before, which would grow the template at every layout.
TEST_F(AccentTemplate, ABarAccentTakesNoRoomWhateverTheTemplatesLastBox) {
  for (const std::uint32_t id : {48u, 49u, 50u}) {
    const tree node(behaviour(id).create(23));
    set_laid_out_content(node->child, {{0, 0, 30, 40}, {0, 5, 30, 40}, 30});
    set_laid_out(node->child->next, {{0, 0, 50, 60}, {0, 0, 50, 60}, 0});
    behaviour(id).layout(eqn, node.get());
    EXPECT_EQ(node->child->next->box.width(), 0) << id;
    EXPECT_EQ(node->child->next->box.height(), 0) << id;
    EXPECT_EQ(node->box.height(), id == 49 ? 41 : 40) << id;  // 1 pt of gap above the content
    EXPECT_EQ(node->baseline, id == 49 ? 31 : 30) << id;
  }
}

TEST_F(AccentTemplate, NullTemplateIsIgnored) {
  for (const std::uint32_t id : {48u, 49u, 50u}) EXPECT_NO_FATAL_FAILURE(behaviour(id).layout(eqn, nullptr)) << id;
}

#ifndef NDEBUG
// Every reader builds an accent template with its accent; one without is a broken tree.
TEST_F(AccentTemplate, LayoutWithoutTheAccentIsABrokenTree) {
  for (const std::uint32_t id : {48u, 49u, 50u}) {
    const tree node(behaviour(id).create(5));
    const tree accent = ceq_detach(node->child->next);
    EXPECT_DEATH(behaviour(id).layout(eqn, node.get()), "NEVER\\(accent == nullptr\\)") << id;
  }
}
#endif

}  // namespace
