/*
 * Writes an equation's stretchy symbols (fences, braces, brackets, wide accents, integrals and
 * long division) as glyphs, with a few plain shapes. The functions that take a chain of items
 * handle them one by one through each_item. Where the layout chose a whole glyph, fit_symbol looks
 * it up and svg_write_char_text scales it into the item's box; otherwise end pieces are set at the
 * box's edges and extension glyphs are repeated between them with an overlap. Positions are worked
 * out in layout units with y downwards and become points only when they are handed to the writer.
 */
#include "pictures/svg/svg_glyph_symbols.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/mychar.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/elements/celem_operators.h"
#include "model/tree/cinfo.h"
#include "model/tree/template_ids.h"
#include "model/settings/view_scale.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/svg/svg_writer.h"
#include "model/tree/stretchy_codes.h"
#include "model/settings/symbol_ids.h"
#include "stretchy/cvariable_fence.h"
#include "stretchy/cvariable_hbrace.h"
#include "stretchy/cvariable_integral.h"
#include "stretchy/glyph_fit.h"

namespace {

constexpr float point_per_unit = 0.03125f;

svg_fit_box box_of(const epsf_t* item) {
  return {static_cast<float>(item->box.left), static_cast<float>(item->box.top), static_cast<float>(item->box.right),
          static_cast<float>(item->box.bottom)};
}

// The chain up to the first item without a node.
template <class figure>
void each_item(const epsf_t* first, figure draw) {
  // The callbacks rely on this test and use item->node without checking it again.
  for (const epsf_t* item = first; item != nullptr && item->node != nullptr; item = item->next.get()) draw(item);
}

// A glyph's measures in the units it was measured in.
struct piece {
  std::string face;
  std::uint32_t code = 0;
  // The ink starts lsb to the right of the glyph's origin, so ink that is to start at X needs the
  // origin at X - lsb.
  float lsb = 0;
  float advance = 0;
  // Heights grow upwards while page y grows downwards, so ink that is to end at page Y needs its
  // baseline at Y + top, and ink that is to start at Y needs it at Y + bottom. Ink from 3 below to
  // 10 above the baseline has top -3, bottom 10 and height 13. The placements below all rest on
  // this.
  float top = 0;     // the ink's bottom as a height above the baseline
  float bottom = 0;  // the ink's top as a height above the baseline
  float width = 0;
  float height = 0;
};

piece piece_of(const mychar& c) {
  const myrect box = c.glyph_box();
  piece p;
  p.face = std::string(c.face.view());
  p.code = c.code;
  p.lsb = static_cast<float>(c.bearing);
  p.advance = static_cast<float>(c.advance);
  p.top = static_cast<float>(box.top);
  p.bottom = static_cast<float>(box.bottom);
  p.width = static_cast<float>(std::abs(box.right - box.left));
  p.height = static_cast<float>(std::abs(box.bottom - box.top));
  return p;
}

// A symbol's glyph at a size in layout units, measured at 100 percent so that its measures are
// layout units too.
piece measured_piece(const ceqn& eqn, std::int32_t symbol, bool bold, float size) {
  mychar c = symbol_char(eqn, symbol, 0, bold ? myfont::style_bold : 0, size);
  c.measure(100);
  return piece_of(c);
}

// What the pieces of one symbol share: where and how they are written.
struct piece_pen {
  csvg_writer& writer;
  float size;  // layout units
  std::uint32_t color_index;

  // x and y are the glyph's origin on its baseline in layout units: (320, 640) is written as (10,
  // 20) points.
  void write(const piece& p, float x, float y) const {
    writer.write_glyph(x * point_per_unit, y * point_per_unit, p.code, p.face, size * point_per_unit, 0, color_index);
  }
};

piece_pen pen_of(csvg_writer& writer, const ceq& node) {
  // The size is cut to a whole number of layout units, and measured_piece is given the same
  // pen.size, so the pieces are measured at the size they are written at.
  return {writer, std::trunc(static_cast<float>(writer.equation().node_view_size(&node))), node.color()};
}

bool bold_of(const ceqn& eqn, const ceq& node) { return (eqn.node_font_style(&node) & myfont::style_bold) != 0; }

// One point in layout units: the overlap of a piece with its neighbours.
float one_point(const ceqn& eqn) { return scale_to_view(1.0f, eqn.view_rate); }

// The most extensions one span takes: far more than any page holds, few enough that a box of a
// hostile document cannot fill the memory with glyphs.
constexpr int max_extensions = 4096;

// Extensions down from s0 until the span to s1 is shorter than one, then one flush with s1. A
// step that would not move down ends the repetition.
void fill_down(const piece_pen& pen, const piece& e, float x, float s0, float s1) {
  // For an extension with top 0 and bottom 100 the step is 99, one unit less than its ink, so
  // neighbours overlap. From 0 to 250, baselines fall at 100 and 199, then 52 units remain and the
  // last piece goes to 250, with ink from 150 to 250.
  const float step = e.bottom - 1;
  for (int n = 0; e.height < s1 - s0 && step > 0 && n < max_extensions; ++n) {
    pen.write(e, x, s0 + e.bottom);
    s0 += step;
  }
  // This piece is written even when the span is shorter than one extension or the loop never ran;
  // its ink then reaches back above s0.
  pen.write(e, x, s1 + e.top);
}

// Extensions right from s0, then one whose ink ends at s1.
void fill_across(const piece_pen& pen, const piece& e, float y, float s0, float s1) {
  // With lsb 2, advance 52 and width 50 the step is 49. From 0 to 120, ink starts at 0 and 49;
  // then 22 units remain and the last piece's ink covers 70 to 120.
  const float step = e.advance - e.lsb - 1;
  for (int n = 0; e.width < s1 - s0 && step > 0 && n < max_extensions; ++n) {
    pen.write(e, s0 - e.lsb, y);
    s0 += step;
  }
  pen.write(e, s1 - e.lsb - e.width, y);
}

// Cuts toward zero to whole layout units.
float truncated(float value) { return std::trunc(value); }

// The end of a span one point into the bottom piece, whose ink ends at the box's bottom. Taken
// from the piece's ink alone: measured from the font's ascent, it would leave a gap above the
// bottom piece of every font whose end pieces do not reach the ascent.
float span_end_at_bottom(const piece& bottom, float box_bottom, float p) {
  // With a box bottom of 1000, a piece 300 high and p 32 the span ends at 732. The callers put
  // that piece's ink at 699 to 999, so the extension reaches 33 units into it.
  return truncated(box_bottom - bottom.height + p);
}

void vertical_pieces(const piece_pen& pen, const ceqn& eqn, const svg_fit_box& k, const piece& top,
                     const piece& extension, const piece& bottom) {
  const float p = one_point(eqn);
  // All pieces share one origin, which keeps the alignment the font gives them. The smaller
  // bearing is used, so that the leftmost ink of the two end pieces starts at k.left.
  const float x = k.left - std::min(top.lsb, bottom.lsb);
  // The end pieces sit one unit inside the box: the top piece's ink starts at k.top + 1 and the
  // bottom piece's ink ends at k.bottom - 1.
  pen.write(top, x, k.top + top.top + top.height + 1);
  pen.write(bottom, x, k.bottom + bottom.top - 1);
  // The span starts one point above the top piece's baseline and ends one point inside the bottom
  // piece, so rounding leaves no gap at the joints.
  fill_down(pen, extension, x, truncated(k.top + top.bottom - p), span_end_at_bottom(bottom, k.bottom, p));
}

void vertical_brace_pieces(const piece_pen& pen, const ceqn& eqn, const svg_fit_box& k, const piece& top,
                           const piece& middle, const piece& bottom, const piece& extension) {
  const float p = one_point(eqn);
  // The bearings compared here are those of the middle and bottom pieces; the top piece and the
  // extensions take the same origin.
  const float x = k.left - std::min(middle.lsb, bottom.lsb);
  const float h = k.bottom - k.top;
  pen.write(top, x, k.top + top.top + top.height + 1);
  // Centres the middle piece's ink in the box. With k.top 0, h 1000 and a middle 200 high its ink
  // covers 401 to 601.
  pen.write(middle, x, k.top + middle.top + truncated((middle.height + h) / 2) + 1);
  pen.write(bottom, x, k.bottom + bottom.top - 1);
  // Two spans, above and below the middle piece. In the same example with p 32 and a middle whose
  // top is 0, the upper one ends at 432 and the lower one starts at 568, both inside the middle's
  // ink.
  fill_down(pen, extension, x, truncated(k.top + top.bottom - p),
            truncated(k.top + truncated((h - middle.height) / 2) + middle.top + p));
  fill_down(pen, extension, x, truncated(k.top + (h - middle.height) / 2 + middle.height - p),
            span_end_at_bottom(bottom, k.bottom, p));
}

void horizontal_ends(const piece_pen& pen, const svg_fit_box& k, float y, const piece& left, const piece& right) {
  // The outer ink stays one unit inside the box at either side, as in the vertical pieces.
  pen.write(left, k.left - left.lsb + 1, y);
  pen.write(right, k.right - right.lsb - right.width - 1, y);
}

void horizontal_pieces(const piece_pen& pen, const ceqn& eqn, const svg_fit_box& k, float y, const piece& left,
                       const piece& extension, const piece& right) {
  const float p = one_point(eqn);
  horizontal_ends(pen, k, y, left, right);
  // The span starts one point before the end of the left piece's advance: with k.left 0, advance
  // 300, lsb 10 and p 32 that is 258. At the right it is carried one point further, to overlap the
  // right piece.
  fill_across(pen, extension, y, truncated(k.left + left.advance - left.lsb - p),
              truncated(k.right - right.lsb - right.width + p));
}

void horizontal_brace_pieces(const piece_pen& pen, const ceqn& eqn, const svg_fit_box& k, float y, const piece& left,
                             const piece& middle, const piece& right, const piece& extension) {
  const float p = one_point(eqn);
  const float centre = k.left + truncated((k.right - k.left) / 2);
  const float half_middle = truncated(middle.width / 2);
  horizontal_ends(pen, k, y, left, right);
  // Centres the middle's ink on the box. For a box from 0 to 1000 and a middle 200 wide with lsb
  // 10, the origin is 390 and the ink covers 400 to 600. With advance 220 and p 32 the left span
  // below ends at 422 and the right one starts at 578.
  pen.write(middle, centre - middle.lsb - half_middle, y);
  fill_across(pen, extension, y, truncated(k.left + left.advance - left.lsb - p),
              truncated(centre - half_middle - middle.lsb + p));
  fill_across(pen, extension, y, truncated(centre + middle.advance - half_middle - middle.lsb - p),
              truncated(k.right - right.lsb - right.width + p));
}

// The size variant the layout chose, when it chose a whole glyph.
bool whole_glyph(const ceq& node, std::int32_t& variant) {
  // A node without stretch data counts as a whole glyph of variant 0. With stretch data a nonzero
  // flag means a whole glyph; the callers use the variant only when the result is true.
  const auto* const stretch = ceq_info_as<cinfo_stretch>(&node);
  variant = stretch != nullptr ? stretch->value : 0;
  return stretch == nullptr || stretch->flag != 0;
}

void fit_symbol(csvg_writer& writer, const svg_fit_box& box, std::int32_t symbol, std::int32_t variant,
                double point_size, std::int32_t style, std::uint32_t color_index) {
  const symbol_record record = ceqn_table::symbol_variant(symbol, writer.equation().sum_variant,
                                                          writer.equation().int_variant);
  const mystring& face = writer.equation().font_name(record.font);
  // Size variants have consecutive glyph codes, so glyph 40 with variant 2 gives 42. The sum is
  // cut to 8 bits, and the point size loses its fraction before the glyph is measured.
  svg_write_fitted_glyph(writer, box, face.view(), std::trunc(point_size),
                         static_cast<std::uint8_t>(record.glyph + variant), style, color_index);
}

// The node's whole glyph fitted into its box; true when the layout chose it.
bool fitted_whole(csvg_writer& writer, const epsf_t* item, std::int32_t whole) {
  // A true result means the glyph is already written, so the callers must stop there and add no
  // pieces.
  std::int32_t variant = 0;
  if (!whole_glyph(*item->node, variant)) return false;
  const ceqn& eqn = writer.equation();
  fit_symbol(writer, box_of(item), whole, variant, eqn.node_point_size(item->node), eqn.node_font_style(item->node),
             item->node->color());
  return true;
}

// The ring of a contour integral: (n - 1) advances and the ellipse size wide, the ellipse size
// high, centred on the item's box.
svg_fit_box contour_box(const ceqn& eqn, const epsf_t* item) {
  const ceq& node = *item->node;
  const int e = static_cast<std::int16_t>(contour_ellipse_size(eqn, &node));
  // For two signs with an advance of 200 and an ellipse size of 150 the ring is 350 wide; in a box
  // from 0 to 400 it runs from 25 to 375. The 64-bit sums keep large box coordinates from
  // overflowing before they are halved.
  const std::int64_t w = std::int64_t{integral_sign_count(&node) - 1} * node.text().advance + e;
  const std::int64_t left = (std::int64_t{item->box.left} + item->box.right) / 2 - w / 2;
  const std::int64_t top = (std::int64_t{item->box.top} + item->box.bottom) / 2 - e / 2;
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + w),
          static_cast<float>(top + e)};
}

bool inside_fraction(const ceq& node) {
  // Looks at all ancestors, so a fraction further out counts too. The range test needs the
  // template ids from template_vertical_fraction to template_slash_fraction to stay contiguous and
  // to hold nothing but fractions.
  for (const ceq* up = node.parent; up != nullptr; up = up->parent) {
    if (up->kind == kind_template && up->subtype >= template_vertical_fraction &&
        up->subtype <= template_slash_fraction) {
      return true;
    }
  }
  return false;
}

void integral_signs(csvg_writer& writer, const epsf_t* item) {
  const ceqn& eqn = writer.equation();
  const ceq& node = *item->node;
  const float advance = static_cast<float>(node.text().advance);
  const svg_fit_box k = box_of(item);
  std::int32_t variant = 0;
  const bool whole = whole_glyph(node, variant);
  const piece_pen pen = pen_of(writer, node);
  // Signs of a multiple integral stand one advance apart: with k.left 100 and an advance of 200
  // they start at 100, 300 and 500. Each spans the full height of the item's box.
  for (int i = 0; i < integral_sign_count(&node); ++i) {
    svg_fit_box sign = k;
    sign.left = k.left + static_cast<float>(i) * advance;
    if (whole) {
      // A whole sign takes the width of its own glyph, not the advance, so that fitting it does
      // not widen it to the spacing.
      sign.right = sign.left + static_cast<float>(node.text().glyph_box().width()) - 1;
      fit_symbol(writer, sign, symbol_xint, variant, eqn.node_point_size(&node), 0, node.color());
      continue;
    }
    sign.right = sign.left + advance - 1;
    const bool bold = bold_of(eqn, node);
    vertical_pieces(pen, eqn, sign, measured_piece(eqn, symbol_integraltp, bold, pen.size),
                    measured_piece(eqn, symbol_integralex, bold, pen.size),
                    measured_piece(eqn, symbol_integralbt, bold, pen.size));
  }
}

}  // namespace

void svg_write_char_text(csvg_writer& writer, const svg_fit_box& box, const mychar& measured,
                         std::uint32_t color_index) {
  // Measures below 2 become 1, so an empty glyph or a flat box cannot cause a division by zero.
  const auto at_least_one = [](float v) { return v < 2 ? 1.0f : v; };
  const piece g = piece_of(measured);
  const float h = at_least_one(box.bottom - box.top);
  const float w = at_least_one(box.right - box.left);
  const float gh = at_least_one(g.height);
  const float gw = at_least_one(g.width);
  // The glyph is scaled to the box's height and then stretched to its width.
  const float scale = h / gh;
  // The width is compared after scaling: a glyph 100 high and 50 wide in a box 200 high and 150
  // wide gets scale 2 and stretch 150 / 100 = 1.5.
  const float stretch = w / (scale * gw);
  // The bearing grows with both factors, so it is taken off at its final size to bring the ink to
  // box.left. With lsb 10 in the example above that is 30 units.
  const float x = (box.left - g.lsb * scale * stretch) * point_per_unit;
  const float y = (g.top * scale + box.bottom + 1) * point_per_unit;
  writer.write_glyph_rgb(x, y, g.code, g.face, measured.size() * scale, measured.style, writer.color_text(color_index),
                         stretch);
}

void svg_write_fitted_glyph(csvg_writer& writer, const svg_fit_box& box, std::string_view font, double point_size,
                            std::uint32_t code, std::int32_t style, std::uint32_t color_index) {
  mychar c;
  c.face.assign_bytes(font.data(), font.size());
  c.style = style;
  c.set_size(static_cast<float>(point_size));
  c.code = static_cast<std::uint16_t>(code);
  // Measuring comes last, since it depends on the face, style, size and code set above. It uses
  // the view rate so that the measures are in the same units as the box; otherwise the scale would
  // be wrong.
  c.measure(static_cast<std::int32_t>(writer.equation().view_rate));
  svg_write_char_text(writer, box, c, color_index);
}

void svg_write_vertical_fence(csvg_writer& writer, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const fence_record* const record = fence_record_of(static_cast<std::int32_t>(item->node->subtype));
    // A subtype without a record is skipped, and the return ends this item only; the chain goes
    // on.
    if (record == nullptr || fitted_whole(writer, item, record->whole)) return;
    const ceqn& eqn = writer.equation();
    const piece_pen pen = pen_of(writer, *item->node);
    const bool bold = bold_of(eqn, *item->node);
    vertical_pieces(pen, eqn, box_of(item), measured_piece(eqn, record->top, bold, pen.size),
                    measured_piece(eqn, record->extension, bold, pen.size),
                    measured_piece(eqn, record->bottom, bold, pen.size));
  });
}

void svg_write_vertical_brace(csvg_writer& writer, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const fence_record* const record = fence_record_of(static_cast<std::int32_t>(item->node->subtype));
    // The middle is tested before fitted_whole, because that call writes: a record without a
    // middle piece gets no glyph at all here, not even a whole one.
    if (record == nullptr || record->middle < 0 || fitted_whole(writer, item, record->whole)) return;
    const ceqn& eqn = writer.equation();
    const piece_pen pen = pen_of(writer, *item->node);
    const bool bold = bold_of(eqn, *item->node);
    vertical_brace_pieces(pen, eqn, box_of(item), measured_piece(eqn, record->top, bold, pen.size),
                          measured_piece(eqn, record->middle, bold, pen.size),
                          measured_piece(eqn, record->bottom, bold, pen.size),
                          measured_piece(eqn, record->extension, bold, pen.size));
  });
}

void svg_write_horizontal_bracket(csvg_writer& writer, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const hbrace_record* const record = hbrace_record_of(static_cast<std::int32_t>(item->node->subtype));
    if (record == nullptr || record->left < 0 || fitted_whole(writer, item, record->whole)) return;
    const ceqn& eqn = writer.equation();
    const piece_pen pen = pen_of(writer, *item->node);
    const bool bold = bold_of(eqn, *item->node);
    const svg_fit_box k = box_of(item);
    // The pieces share a baseline, counted from the top of the box, rather than being fitted to
    // its height.
    horizontal_pieces(pen, eqn, k, k.top + static_cast<float>(item->node->baseline),
                      measured_piece(eqn, record->left, bold, pen.size),
                      measured_piece(eqn, record->extension, bold, pen.size),
                      measured_piece(eqn, record->right, bold, pen.size));
  });
}

void svg_write_horizontal_brace(csvg_writer& writer, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const hbrace_record* const record = hbrace_record_of(static_cast<std::int32_t>(item->node->subtype));
    // As in the vertical brace, a record without a middle piece must be turned away before
    // fitted_whole can write.
    if (record == nullptr || record->middle < 0 || fitted_whole(writer, item, record->whole)) return;
    const ceqn& eqn = writer.equation();
    const piece_pen pen = pen_of(writer, *item->node);
    const bool bold = bold_of(eqn, *item->node);
    const svg_fit_box k = box_of(item);
    horizontal_brace_pieces(pen, eqn, k, k.top + static_cast<float>(item->node->baseline),
                            measured_piece(eqn, record->left, bold, pen.size),
                            measured_piece(eqn, record->middle, bold, pen.size),
                            measured_piece(eqn, record->right, bold, pen.size),
                            measured_piece(eqn, record->extension, bold, pen.size));
  });
}

void svg_write_wide_accent(csvg_writer& writer, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const hbrace_record* const record = hbrace_record_of(static_cast<std::int32_t>(item->node->subtype));
    if (record == nullptr) return;
    const auto* const stretch = ceq_info_as<cinfo_stretch>(item->node);
    const ceqn& eqn = writer.equation();
    // An accent is never built from pieces. The variant is read directly, whatever the stretch
    // flag says, and is 0 without stretch data.
    fit_symbol(writer, box_of(item), record->whole, stretch != nullptr ? stretch->value : 0,
               eqn.node_point_size(item->node), eqn.node_font_style(item->node), item->node->color());
  });
}

void svg_write_stretchy_integral(csvg_writer& writer, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) { integral_signs(writer, item); });
}

void svg_write_stretchy_contour_integral(csvg_writer& writer, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const ceq& node = *item->node;
    const svg_fit_box k = contour_box(writer.equation(), item);
    // The ring's line is 8 units (0.25 point) inside a fraction and 7 units (0.21875 point)
    // elsewhere.
    const float s = inside_fraction(node) ? 8.0f : 7.0f;
    svg_markup& markup = writer.markup();
    markup.open("ellipse");
    markup.attribute_number("cx", (k.left + k.right) / 2 * point_per_unit);
    markup.attribute_number("cy", (k.top + k.bottom) / 2 * point_per_unit);
    // Without this attribute SVG would fill the ring with black.
    markup.attribute("fill", "none");
    markup.attribute_number("rx", (k.right - k.left) / 2 * point_per_unit);
    markup.attribute_number("ry", (k.bottom - k.top) / 2 * point_per_unit);
    markup.attribute("stroke", writer.color_text(node.color()));
    markup.attribute_number("stroke-width", s * point_per_unit);
    markup.close();
    // SVG paints in document order, so the signs written after the ring lie over it.
    integral_signs(writer, item);
  });
}

void svg_write_contour_arrow_integral(csvg_writer& writer, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const ceq& node = *item->node;
    const bool clockwise = node.subtype == stretchy_oint_arrow_r;
    svg_fit_box k = contour_box(writer.equation(), item);
    // The arrow ring is moved sideways by 7 percent of its width, left when clockwise and right
    // otherwise; a ring 350 wide moves by 24.5 units. Both edges move together, so its size is
    // unchanged.
    const float shift = 0.07f * (k.right - k.left) * (clockwise ? -1.0f : 1.0f);
    k.left += shift;
    k.right += shift;
    fit_symbol(writer, k, clockwise ? symbol_circlearrowrightcenter : symbol_circlearrowleftcenter, 0,
               writer.equation().node_point_size(&node), 0, node.color());
    integral_signs(writer, item);
  });
}

void svg_write_long_division(csvg_writer& writer, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const ceqn& eqn = writer.equation();
    const ceq& node = *item->node;
    const svg_fit_box k = box_of(item);
    // The node's code holds the thickness of the bar in layout units here, not a character.
    const float t = static_cast<float>(node.code);
    const bool bar_below = node.subtype == stretchy_rdivision;
    // The bar lies inside the box, along its bottom or its top edge. With t 16 and a box from 0 to
    // 500 a lower bar covers 484 to 500.
    writer.filled_rect(node.color(), k.left * point_per_unit, (bar_below ? k.bottom - t : k.top) * point_per_unit,
                       (k.right - k.left) * point_per_unit, t * point_per_unit);
    mychar hook = symbol_char(eqn, symbol_rparen, 0, node.text().style, eqn.node_point_size(&node));
    hook.measure(static_cast<std::int32_t>(eqn.view_rate));
    // The hook reaches 4 units into the bar so that they join: in the same example it ends at 488.
    // The right edge is only a placeholder until the next statement.
    svg_fit_box area = bar_below ? svg_fit_box{k.left - 6, k.top, 0, k.bottom - t + 4}
                                 : svg_fit_box{k.left - 7, k.top + t - 4, 0, k.bottom};
    // The width comes from the hook's own glyph, so svg_write_char_text fits the height to the
    // area while the hook stays about as wide as at its natural size.
    area.right = area.left + static_cast<float>(hook.glyph_box().width()) - 1;
    svg_write_char_text(writer, area, hook, node.color());
  });
}
