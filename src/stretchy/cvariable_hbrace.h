#pragma once

#include <cstdint>

#include "core/myrect.h"
#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable.h"

class ceq;
class ceqn;
class ceqn_draw;

namespace platform {
class canvas;
}

// Horizontal braces, brackets and parentheses over or under a slot, and the wide hat and tilde.

// The glyphs of one wide symbol, as symbol codes: the whole glyph (variant 0) with its highest
// variant, and the pieces (left end, extension, right end and a brace's middle; -1 where the
// symbol has none).
struct hbrace_record {
  std::int32_t code;
  std::int32_t whole;
  std::int32_t highest_variant;
  std::int32_t left;
  std::int32_t extension;
  std::int32_t right;
  std::int32_t middle;
  bool over;  // lies over its slot; the baseline is then the box's bottom
};

// The record of a wide-symbol code; null for other codes.
const hbrace_record* hbrace_record_of(std::int32_t code);

// A wide symbol drawn from the symbol font as one whole glyph (a width variant, stretched to the
// slot's width) or from glyph pieces.
class cvariable_hbrace : public cvariable {
 public:
  explicit cvariable_hbrace(std::int32_t code) : cvariable(code, stretchy_info::stretch) {}

  // Takes the slot's width, chooses whole glyph or pieces and sets the box and baseline. Nothing
  // without a node of this class's code, a parent or a slot.
  void fit_size(ceqn& eqn, ceq* node, const ceq* slot) const;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// The ink of a sized node over its box at (0, 0): a whole glyph stretched by whole pixel sizes can
// reach past the box's right and bottom.
myrect hbrace_extent(const ceqn& eqn, const ceq& node);

class cvariable_overbrace final : public cvariable_hbrace {
 public:
  cvariable_overbrace() : cvariable_hbrace(stretchy_overbrace) {}
};

class cvariable_underbrace final : public cvariable_hbrace {
 public:
  cvariable_underbrace() : cvariable_hbrace(stretchy_underbrace) {}
};

class cvariable_overbracket final : public cvariable_hbrace {
 public:
  cvariable_overbracket() : cvariable_hbrace(stretchy_overbracket) {}
};

class cvariable_underbracket final : public cvariable_hbrace {
 public:
  cvariable_underbracket() : cvariable_hbrace(stretchy_underbracket) {}
};

class cvariable_overparen final : public cvariable_hbrace {
 public:
  cvariable_overparen() : cvariable_hbrace(stretchy_overparen) {}
};

class cvariable_underparen final : public cvariable_hbrace {
 public:
  cvariable_underparen() : cvariable_hbrace(stretchy_underparen) {}
};

class cvariable_overtilde final : public cvariable_hbrace {
 public:
  cvariable_overtilde() : cvariable_hbrace(stretchy_overtilde) {}
};

class cvariable_overhat final : public cvariable_hbrace {
 public:
  cvariable_overhat() : cvariable_hbrace(stretchy_overhat) {}
};

extern const cvariable_overbrace cvariable_overbrace_behaviour;
extern const cvariable_underbrace cvariable_underbrace_behaviour;
extern const cvariable_overbracket cvariable_overbracket_behaviour;
extern const cvariable_underbracket cvariable_underbracket_behaviour;
extern const cvariable_overparen cvariable_overparen_behaviour;
extern const cvariable_underparen cvariable_underparen_behaviour;
extern const cvariable_overtilde cvariable_overtilde_behaviour;
extern const cvariable_overhat cvariable_overhat_behaviour;
