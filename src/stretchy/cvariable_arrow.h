/*
 * Declares one behaviour class for each stretchy arrow and harpoon. The classes differ only in the
 * code they pass up; the shared base does the sizing and drawing and branches on that code. A node
 * is sized by fit_size first, since draw places its outlines in the box stored there. Both steps
 * read the parent's size level, so the node has to be linked into a template before either has an
 * effect.
 */
#pragma once

#include <cstdint>

#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable.h"

class ceq;
class ceqn;
class ceqn_draw;

namespace platform {
class canvas;
}

// Stretchy arrows and harpoons over or under a label, drawn from the equation's arrowhead
// shapes as filled outlines.
class cvariable_arrow : public cvariable {
 public:
  using cvariable::cvariable;

  // Gives the node the box of the wanted length (at least the head's length) and the class's
  // height at the parent's size level. Nothing unless the node is of the class with a parent.
  void fit_size(const ceqn& eqn, ceq* node, std::uint32_t length) const;
  // Rebuilds the outlines from the node's box on every call instead of keeping them, so a change
  // of box or parent size shows at the next draw.
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// The constructor's info value is none, here and in the classes below, so a created node carries
// no extra record.
class cvariable_leftarrow final : public cvariable_arrow {
 public:
  cvariable_leftarrow() : cvariable_arrow(stretchy_leftarrow, stretchy_info::none) {}
};

class cvariable_rightarrow final : public cvariable_arrow {
 public:
  cvariable_rightarrow() : cvariable_arrow(stretchy_rightarrow, stretchy_info::none) {}
};

// A single outline with a head at both ends of one shaft.
class cvariable_leftrightarrow final : public cvariable_arrow {
 public:
  cvariable_leftrightarrow() : cvariable_arrow(stretchy_leftrightarrow, stretchy_info::none) {}
};

// Two separate outlines: a shortened right-pointing arrow above a full-length left-pointing one.
class cvariable_sright_lleft_arrows final : public cvariable_arrow {
 public:
  cvariable_sright_lleft_arrows() : cvariable_arrow(stretchy_sright_lleft_arrows, stretchy_info::none) {}
};

// The reverse of the class above: the upper arrow spans the box and the lower one is shortened.
class cvariable_lright_sleft_arrows final : public cvariable_arrow {
 public:
  cvariable_lright_sleft_arrows() : cvariable_arrow(stretchy_lright_sleft_arrows, stretchy_info::none) {}
};

// Both arrows of the pair span the whole box.
class cvariable_lright_lleft_arrows final : public cvariable_arrow {
 public:
  cvariable_lright_lleft_arrows() : cvariable_arrow(stretchy_lright_lleft_arrows, stretchy_info::none) {}
};

// The harpoon pairs follow the same short and long scheme as the arrow pairs, but the upper figure
// has its barb above the shaft and the lower one below it.
class cvariable_sright_lleft_harpoons final : public cvariable_arrow {
 public:
  cvariable_sright_lleft_harpoons() : cvariable_arrow(stretchy_sright_lleft_harpoons, stretchy_info::none) {}
};

class cvariable_lright_sleft_harpoons final : public cvariable_arrow {
 public:
  cvariable_lright_sleft_harpoons() : cvariable_arrow(stretchy_lright_sleft_harpoons, stretchy_info::none) {}
};

class cvariable_lright_lleft_harpoons final : public cvariable_arrow {
 public:
  cvariable_lright_lleft_harpoons() : cvariable_arrow(stretchy_lright_lleft_harpoons, stretchy_info::none) {}
};

// The shaft lies along the bottom of the box and the barb rises from it.
class cvariable_left_harpoon_up final : public cvariable_arrow {
 public:
  cvariable_left_harpoon_up() : cvariable_arrow(stretchy_left_harpoon_up, stretchy_info::none) {}
};

// The shaft lies along the top of the box and the barb hangs below it.
class cvariable_left_harpoon_down final : public cvariable_arrow {
 public:
  cvariable_left_harpoon_down() : cvariable_arrow(stretchy_left_harpoon_down, stretchy_info::none) {}
};

class cvariable_right_harpoon_up final : public cvariable_arrow {
 public:
  cvariable_right_harpoon_up() : cvariable_arrow(stretchy_right_harpoon_up, stretchy_info::none) {}
};

class cvariable_right_harpoon_down final : public cvariable_arrow {
 public:
  cvariable_right_harpoon_down() : cvariable_arrow(stretchy_right_harpoon_down, stretchy_info::none) {}
};

// The stretchy table stores the addresses of these objects, so each must have exactly one
// definition in the program.
extern const cvariable_leftarrow cvariable_leftarrow_behaviour;
extern const cvariable_rightarrow cvariable_rightarrow_behaviour;
extern const cvariable_leftrightarrow cvariable_leftrightarrow_behaviour;
extern const cvariable_sright_lleft_arrows cvariable_sright_lleft_arrows_behaviour;
extern const cvariable_lright_sleft_arrows cvariable_lright_sleft_arrows_behaviour;
extern const cvariable_lright_lleft_arrows cvariable_lright_lleft_arrows_behaviour;
extern const cvariable_sright_lleft_harpoons cvariable_sright_lleft_harpoons_behaviour;
extern const cvariable_lright_sleft_harpoons cvariable_lright_sleft_harpoons_behaviour;
extern const cvariable_lright_lleft_harpoons cvariable_lright_lleft_harpoons_behaviour;
extern const cvariable_left_harpoon_up cvariable_left_harpoon_up_behaviour;
extern const cvariable_left_harpoon_down cvariable_left_harpoon_down_behaviour;
extern const cvariable_right_harpoon_up cvariable_right_harpoon_up_behaviour;
extern const cvariable_right_harpoon_down cvariable_right_harpoon_down_behaviour;
