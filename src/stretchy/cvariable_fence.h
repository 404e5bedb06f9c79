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

// How wide a fence side built from pieces is.
enum class fence_width {
  top_piece,     // the top piece's ink
  bottom_piece,  // the bottom piece's ink
  whole_glyph,   // the whole glyph's ink, variant 0
  left_brace,    // top ink + top bearing - middle bearing
  right_brace,   // top ink + middle ink - extension ink
};

// The glyphs of one fence class, as symbol codes: the whole glyph (variant 0) with its highest
// variant, and the pieces top, extension and bottom (and a brace's middle, else -1) as the fit
// test and the drawing take them.
struct fence_record {
  std::int32_t code;
  std::int32_t whole;
  std::int32_t highest_variant;
  std::int32_t top;
  std::int32_t extension;
  std::int32_t bottom;
  std::int32_t middle;
  fence_width width;
};

// The record of a fence code (a bracket class or the unknown side); null for other codes.
const fence_record* fence_record_of(std::int32_t code);

// The alignment mode a fence side takes when its template holds none from 0 to 5.
inline constexpr std::int32_t default_fence_mode = 2;

// A side of a fence template, drawn from the symbol font as one whole glyph (a size variant,
// stretched to the side's box) or from glyph pieces.
class cvariable_fence : public cvariable {
 public:
  explicit cvariable_fence(std::int32_t code) : cvariable(code, stretchy_info::stretch) {}

  // Sizes the side for the template's slot box and alignment, chooses whole glyph or pieces,
  // and places the side's baseline; the centred modes also set the slot's baseline. Nothing
  // without a node, a parent or a slot.
  void fit_size(ceqn& eqn, ceq* node, ceq* slot) const;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// The drawing of a side with the glyphs of a record, as fit_size chose it, in the node's colour.
void draw_fence_side(platform::canvas& dc, const ceqn& eqn, const ceq* node, const fence_record& record);

class cvariable_lparen final : public cvariable_fence {
 public:
  cvariable_lparen() : cvariable_fence(stretchy_lparen) {}
};

class cvariable_rparen final : public cvariable_fence {
 public:
  cvariable_rparen() : cvariable_fence(stretchy_rparen) {}
};

class cvariable_lbracket final : public cvariable_fence {
 public:
  cvariable_lbracket() : cvariable_fence(stretchy_lbracket) {}
};

class cvariable_rbracket final : public cvariable_fence {
 public:
  cvariable_rbracket() : cvariable_fence(stretchy_rbracket) {}
};

class cvariable_lbrace final : public cvariable_fence {
 public:
  cvariable_lbrace() : cvariable_fence(stretchy_lbrace) {}
};

class cvariable_rbrace final : public cvariable_fence {
 public:
  cvariable_rbrace() : cvariable_fence(stretchy_rbrace) {}
};

class cvariable_lfloor final : public cvariable_fence {
 public:
  cvariable_lfloor() : cvariable_fence(stretchy_lfloor) {}
};

class cvariable_rfloor final : public cvariable_fence {
 public:
  cvariable_rfloor() : cvariable_fence(stretchy_rfloor) {}
};

class cvariable_lceil final : public cvariable_fence {
 public:
  cvariable_lceil() : cvariable_fence(stretchy_lceil) {}
};

class cvariable_rceil final : public cvariable_fence {
 public:
  cvariable_rceil() : cvariable_fence(stretchy_rceil) {}
};

class cvariable_lbbracket final : public cvariable_fence {
 public:
  cvariable_lbbracket() : cvariable_fence(stretchy_lbbracket) {}
};

class cvariable_rbbracket final : public cvariable_fence {
 public:
  cvariable_rbbracket() : cvariable_fence(stretchy_rbbracket) {}
};

class cvariable_lopenbracket final : public cvariable_fence {
 public:
  cvariable_lopenbracket() : cvariable_fence(stretchy_lopenbracket) {}
};

class cvariable_ropenbracket final : public cvariable_fence {
 public:
  cvariable_ropenbracket() : cvariable_fence(stretchy_ropenbracket) {}
};

// A side for a delimiter that no fence template lists: sized and drawn as a left double square
// bracket.
class cvariable_unknown final : public cvariable_fence {
 public:
  cvariable_unknown() : cvariable_fence(stretchy_unknown) {}
};

extern const cvariable_lparen cvariable_lparen_behaviour;
extern const cvariable_rparen cvariable_rparen_behaviour;
extern const cvariable_lbracket cvariable_lbracket_behaviour;
extern const cvariable_rbracket cvariable_rbracket_behaviour;
extern const cvariable_lbrace cvariable_lbrace_behaviour;
extern const cvariable_rbrace cvariable_rbrace_behaviour;
extern const cvariable_lfloor cvariable_lfloor_behaviour;
extern const cvariable_rfloor cvariable_rfloor_behaviour;
extern const cvariable_lceil cvariable_lceil_behaviour;
extern const cvariable_rceil cvariable_rceil_behaviour;
extern const cvariable_lbbracket cvariable_lbbracket_behaviour;
extern const cvariable_rbbracket cvariable_rbbracket_behaviour;
extern const cvariable_lopenbracket cvariable_lopenbracket_behaviour;
extern const cvariable_ropenbracket cvariable_ropenbracket_behaviour;
extern const cvariable_unknown cvariable_unknown_behaviour;
