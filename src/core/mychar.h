#pragma once

#include <cstdint>

#include "core/myfont.h"
#include "core/myrect.h"

// A character with its font and the glyph measures that measuring fills in.
class mychar : public myfont {
 public:
  mychar() = default;

  // Copies everything; the size only when the other's is above 0. Always true.
  bool assign(const mychar& other);

  // Fills the font metrics, advance, bearing and glyph box of the code on the display at the zoom
  // in percent. The dash codes (measure_dash_codes.h) are measured as a hyphen with the width of a
  // letter (dash_en and dash_em outside the own math fonts as the en and em dash); the code itself
  // is kept. False when the font cannot be made: nothing changes, but the ascent is never left below 1.
  bool measure(std::int32_t zoom_percent);
  // measure for a code that is the character itself, never a text code of the model (the characters that
  // wide text draws): a dash code there is the letter of that code point, Ð or Ñ, and measures as it.
  bool measure_character(std::int32_t zoom_percent);

  myrect glyph_box() const noexcept { return glyph_box_; }
  void set_glyph_box(const myrect& box) noexcept { glyph_box_ = box; }
  void set_glyph_box(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) noexcept {
    glyph_box_.set(left, top, right, bottom);
  }

  std::uint16_t code = 0;  // system code page, or a special dash code
  std::int32_t advance = 0;
  std::int32_t bearing = 0;  // x of the glyph origin

 private:
  // left 0; top and bottom are heights above the baseline (bottom the origin's y, top = bottom
  // minus the black box height); right the black box width.
  myrect glyph_box_;
};
