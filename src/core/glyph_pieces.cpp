/*
 * Assembles tall and wide symbols from separate glyphs. Each public function measures its pieces,
 * turns bearings and ink boxes into pen positions, draws the end pieces and any middle piece, and
 * then hands the gaps to a band filler that repeats the extension. Positions are worked out so
 * that ink, not the advance cell, meets the edges of the box. Bands reach into their neighbours by
 * the style's overlap, and their edges are cut to whole pixels.
 */
#include "core/glyph_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "core/rounding.h"
#include "platform/font_engine_measure.h"

namespace {

// A measured piece: left bearing, advance and glyph box (top and bottom as heights above the
// baseline of the ink's bottom and top).
struct piece {
  glyph_font font;
  std::uint8_t code = 0;
  int lsb = 0;
  int adv = 0;
  // Ink from 5 below to 20 above the baseline has top -5, bottom 20 and h 25. A baseline at y +
  // bottom therefore puts the ink's top at y, and one at y + top puts its bottom there.
  int top = 0;
  int bottom = 0;
  int w = 0;
  int h = 0;
};

// A piece measured at 100 %; one that cannot be measured keeps the zeros of a new record.
piece measure_piece(const glyph_target& target, const piece_style& style, const glyph_piece& source) {
  piece p;
  // A negative or NaN size becomes 0. The italic bit is never set, in agreement with the font
  // measured below.
  p.font = {source.face, style.bold ? 1 : 0, style.size > 0.0f ? style.size : 0.0f};
  p.code = source.code;
  platform::font_description font;
  font.face = std::string(platform::cut_face_name(source.face));
  font.em_pixels = platform::em_pixels_at_zoom(p.font.size, 100);
  font.bold = style.bold;
  font.quality = target.quality;
  const std::optional<platform::measured_char> measured = platform::measure_char(target.fonts, font, source.code);
  // The font and code are already filled in, so an unmeasured piece is still drawn, just without
  // any bearing correction.
  if (!measured) {
    return p;
  }
  p.lsb = measured->bearing;
  p.adv = measured->advance;
  p.top = measured->glyph_box.top;
  p.bottom = measured->glyph_box.bottom;
  p.w = std::abs(measured->glyph_box.right - measured->glyph_box.left);
  p.h = std::abs(measured->glyph_box.bottom - measured->glyph_box.top);
  return p;
}

int truncated(double value) {
  constexpr double low = std::numeric_limits<int>::min();
  constexpr double high = std::numeric_limits<int>::max();
  // The clamp must precede the cast, since converting a double outside the int range is undefined.
  // Fractions go towards zero, so -2.5 gives -2.
  return static_cast<int>(std::clamp(std::trunc(value), low, high));
}

void draw_piece(const glyph_target& target, const piece_style& style, const piece& p, int x, int baseline) {
  draw_text(target, p.font, x, baseline, p.code, style.colour);
}

// Repeats the extension down the band from a to b (its ink top at each edge), then sets it once
// with its ink bottom at b. The edge must move down; when a step would not move it, the
// repetition ends.
void fill_vertical_band(const glyph_target& target, const piece_style& style, const piece& e, int x, int a, int b) {
  // With ink 10 high standing on the baseline, overlap 1 and a band from 0 to 25, copies cover 0
  // to 10 and 9 to 19; the edge is then 18, and the final copy covers 15 to 25.
  while (e.h < b - a) {
    draw_piece(target, style, e, x, a + e.bottom);
    const int next = truncated(static_cast<double>(a) + e.bottom - style.overlap);
    // An extension that rises no more than the overlap above its baseline, or an unmeasured one,
    // would otherwise repeat forever.
    if (next <= a) {
      break;
    }
    a = next;
  }
  // This copy is drawn even when the band is shorter than the extension, whose ink then reaches
  // above the band.
  draw_piece(target, style, e, x, b + e.top);
}

// Repeats the extension along the band from a to b (its ink starting at each edge), then sets
// it once with its ink ending at b; a step that would not move the edge right ends it.
void fill_horizontal_band(const glyph_target& target, const piece_style& style, const piece& e, int y, int a,
                          int b) {
  // The test uses the ink width but the step uses the advance: with lsb 1, adv 11 and overlap 1
  // the edge moves by 9 each time.
  while (e.w < b - a) {
    draw_piece(target, style, e, a - e.lsb, y);
    const int next = truncated(static_cast<double>(a) + e.adv - e.lsb - style.overlap);
    if (next <= a) {
      break;
    }
    a = next;
  }
  draw_piece(target, style, e, b - e.lsb - e.w, y);
}

}  // namespace

void draw_vertical_pieces(const glyph_target& target, const piece_style& style, const platform::rect& box,
                          const glyph_piece& top, const glyph_piece& extension, const glyph_piece& bottom) {
  const piece t = measure_piece(target, style, top);
  const piece e = measure_piece(target, style, extension);
  const piece b = measure_piece(target, style, bottom);
  // Both ends share one pen x, which keeps the alignment the font gives them. With bearings 3 and
  // 5 and a left edge of 10, x is 7 and the inks start at 10 and 12.
  const int x = box.left - std::min(t.lsb, b.lsb);
  draw_piece(target, style, t, x, box.top + t.bottom);
  draw_piece(target, style, b, x, box.bottom + b.top);
  const double u = style.overlap;
  // The band starts one overlap above the top piece's baseline and ends one overlap below the
  // bottom piece's ink top. For a box from 0 to 100, t.bottom 20, b.h 25 and overlap 1, it runs
  // from 19 to 76.
  const int band_top = truncated(static_cast<double>(box.top) + t.bottom - u);
  const int band_bottom = truncated(static_cast<double>(box.bottom) - b.h + u);
  fill_vertical_band(target, style, e, x, band_top, band_bottom);
}

void draw_vertical_brace(const glyph_target& target, const piece_style& style, const platform::rect& box,
                         const glyph_piece& top, const glyph_piece& middle, const glyph_piece& bottom,
                         const glyph_piece& extension) {
  const piece t = measure_piece(target, style, top);
  const piece m = measure_piece(target, style, middle);
  const piece b = measure_piece(target, style, bottom);
  const piece e = measure_piece(target, style, extension);
  const int x = box.left - std::min(m.lsb, b.lsb);
  const int box_height = std::abs(box.bottom - box.top);
  draw_piece(target, style, t, x, box.top + t.bottom);
  // The rounded term is where the middle ink ends: in a box 100 high, ink 20 high ends at 60 and
  // so starts at 40. Adding m.top turns that into a baseline.
  draw_piece(target, style, m,
             x, box.top + m.top + round_to_int(static_cast<float>(m.h + box_height) * 0.5f));
  draw_piece(target, style, b, x, box.bottom + b.top);
  const double u = style.overlap;
  const int upper_top = truncated(static_cast<double>(box.top) + t.bottom - u);
  // With the same numbers and overlap 1, the upper band ends at 41 and the lower one starts at 59,
  // each a pixel inside the middle piece.
  const int upper_bottom = truncated(static_cast<double>(box.top) + (box_height - m.h) / 2 + u);
  const int lower_top = truncated(static_cast<double>(box.top) + (box_height + m.h) / 2 - u);
  const int lower_bottom = truncated(static_cast<double>(box.bottom) - b.h + u);
  fill_vertical_band(target, style, e, x, upper_top, upper_bottom);
  fill_vertical_band(target, style, e, x, lower_top, lower_bottom);
}

void draw_horizontal_pieces(const glyph_target& target, const piece_style& style, const platform::rect& box,
                            int baseline, const glyph_piece& left, const glyph_piece& extension,
                            const glyph_piece& right) {
  const piece l = measure_piece(target, style, left);
  const piece e = measure_piece(target, style, extension);
  const piece r = measure_piece(target, style, right);
  const int y = box.top + baseline;
  draw_piece(target, style, l, box.left - l.lsb, y);
  // Subtracting the bearing and the ink width makes the right piece's ink end at box.right,
  // whatever its advance is.
  draw_piece(target, style, r, box.right - r.lsb - r.w, y);
  const double u = style.overlap;
  // l.adv - l.lsb is the distance from the box's left edge to the end of the left piece's advance,
  // so the band starts one overlap before that point.
  const int band_left = truncated(static_cast<double>(box.left) + l.adv - l.lsb - u);
  const int band_right = truncated(static_cast<double>(box.right) - r.lsb - r.w + u);
  fill_horizontal_band(target, style, e, y, band_left, band_right);
}

void draw_horizontal_brace(const glyph_target& target, const piece_style& style, const platform::rect& box,
                           int baseline, const glyph_piece& left, const glyph_piece& middle,
                           const glyph_piece& right, const glyph_piece& extension) {
  const piece l = measure_piece(target, style, left);
  const piece m = measure_piece(target, style, middle);
  const piece r = measure_piece(target, style, right);
  const piece e = measure_piece(target, style, extension);
  const int y = box.top + baseline;
  const int box_width = std::abs(box.right - box.left);
  // For a box from 0 to 100, m.w 20 and m.lsb 2 give a pen at 38 and ink from 40 to 60. Each half
  // is cut to a whole pixel separately.
  const int xm = box.left + box_width / 2 - m.w / 2 - m.lsb;
  draw_piece(target, style, l, box.left - l.lsb, y);
  draw_piece(target, style, r, box.right - r.lsb - r.w, y);
  draw_piece(target, style, m, xm, y);
  const double u = style.overlap;
  // The inner edges follow the middle piece's pen and advance, not its ink: with xm 38, m.adv 24
  // and overlap 1, this band ends at 39 and the next starts at 61.
  fill_horizontal_band(target, style, e, y, truncated(static_cast<double>(box.left) + l.adv - l.lsb - u),
                       truncated(xm + u));
  fill_horizontal_band(target, style, e, y, truncated(static_cast<double>(xm) + m.adv - u),
                       truncated(static_cast<double>(box.right) - r.lsb - r.w + u));
}
