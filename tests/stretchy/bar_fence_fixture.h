#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "stretchy/cvariable.h"
#include "stretchy_test_support.h"

namespace stretchy_test {

// A fence template at 12 points and 100 % holding a slot and one side, with the settings the
// stroked sides read: overhang and line height adjustment 0, increment 25 %, displacement 15 %,
// line thickness 1 pt, bold adjustment 20 %.
class bar_fence_fixture {
 protected:
  bar_fence_fixture() {
    eqn.set_spacing(0, cunit(cunit::percent, 0.0f));
    eqn.set_spacing(61, cunit(cunit::percent, 0.0f));
    eqn.set_spacing(84, cunit(cunit::percent, 25.0f));
    eqn.set_spacing(98, cunit(cunit::percent, 15.0f));
    eqn.set_spacing(3, cunit(cunit::pt, 1.0f));
    eqn.set_spacing(99, cunit(cunit::percent, 20.0f));
  }

  ceq* fence(const cvariable& side_class, std::int32_t mode, std::int32_t level, const myrect& slot_box,
             const myrect& slot_extent, std::int32_t slot_baseline) {
    slot = ceq::create(kind_box, 0, 0).release();
    slot->box = slot_box;
    slot->extent = slot_extent;
    slot->baseline = slot_baseline;
    ceq* const side = side_class.create().release();
    parent = template_holding(slot, side);
    auto align = std::make_unique<cinfo_align>();
    align->first = mode;
    align->third = level;
    parent->set_info(std::move(align));
    return side;
  }

  installed_services services;
  ceqn eqn;
  owned_tree parent;
  ceq* slot = nullptr;
};

}  // namespace stretchy_test
