#pragma once

#include <cstdint>
#include <string>

#include "core/mypoint.h"
#include "core/myrect.h"

class ceq;
class ceqn;
struct epsf_t;

// What the picture writers share about drawing items.

// The equation's document in the own text format, packed as pictures carry it; false when it
// cannot be written or packed.
bool packed_equation(const ceqn& eqn, std::string& packed);

// The view rate the vector pictures lay the equation out at (percent): one layout unit is 1/32
// point.
inline constexpr std::uint32_t export_view_rate = 3200;

// Lays the equation out at the export's view rate for the object's lifetime, and at its own again
// afterwards, whatever happens in between. An equation laid out at the export's rate already (a
// document read for its pictures, a window at that zoom) keeps its layout.
class export_layout {
 public:
  explicit export_layout(ceqn& eqn);
  ~export_layout();
  export_layout(const export_layout&) = delete;
  export_layout& operator=(const export_layout&) = delete;

 private:
  ceqn& eqn_;
  std::uint32_t saved_;
  bool relays_out_;
};

// The node's box made the item's absolute box while the screen's drawing code draws it.
class drawn_at {
 public:
  drawn_at(ceq* node, const myrect& box);
  ~drawn_at();
  drawn_at(const drawn_at&) = delete;
  drawn_at& operator=(const drawn_at&) = delete;

 private:
  ceq* node_;
  myrect saved_;
  mypoint nudge_;
};

// The symbol record of the glyph of an accent type 0-29; -1 for the bars, which are drawn as
// rules, and for types outside the table.
std::int32_t accent_symbol(std::int32_t type);

// The pen position of a character's glyph on its baseline, in layout units.
void char_origin(const epsf_t* item, double& x, double& y);

// The glyph code of a symbol node in its face: the symbol record's code, moved to the Greek
// positions for a Greek style drawn in a face that is not a Greek face.
std::uint32_t symbol_glyph_code(const ceqn& eqn, const ceq& node);

// A rectangle in layout units that need not be whole.
struct picture_rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// The bars an accent item is drawn with instead of a glyph (the over and under bars, the two bars
// of the double bar types), in layout units; gives their number, 0 for an accent drawn as a glyph.
int accent_bars(const epsf_t& item, picture_rect (&bars)[2]);

// The rule a line of a multi-line box asks for below it: as wide as the line or as the whole
// multi-line box, halfway to the next line's ink, as thick as a fraction bar, in layout units.
// False when the line asks for none.
bool rule_below_line(const ceqn& eqn, const epsf_t* item, picture_rect& rule);
