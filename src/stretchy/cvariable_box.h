#pragma once

#include <cstdint>

#include "stretchy/cvariable.h"

// The frame of a boxed slot; its cinfo_boxstyle keeps the frame style, written with the code.
class cvariable_box final : public cvariable_with_value {
 public:
  cvariable_box() : cvariable_with_value(38, stretchy_info::boxstyle) {}

  ceq* create(std::int32_t style) const;

 protected:
  ceq* create_with(std::int32_t value) const override;
  std::uint32_t stored_value(const ceq* node) const override;
};

extern const cvariable_box cvariable_box_behaviour;
