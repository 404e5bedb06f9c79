/*
 * Lays out, draws, reads and writes large operators and integral signs, both built from one glyph
 * repeated a number of times. Layout has to run before drawing: it keeps the measured glyph in the
 * node's text and sets box, extent and baseline, and drawing steps through the repeats with those
 * stored measures. The count is kept in the node's info as it was given and limited only when it
 * is used. An integral may also carry a ring, whose rectangle comes from the same helper in layout
 * and in drawing, so that extent and picture agree.
 */
#include "model/elements/celem_operators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/mychar.h"
#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/elements/celem_level.h"
#include "model/tree/ceq.h"
#include "model/owntext/ceq_attrib.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/settings/ceqn_table.h"
#include "model/elements/geometry_shapes.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_list.h"
#include "model/owntext/qjf_writer.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "model/settings/symbol_ids.h"
#include "platform/font_engine.h"
#include "platform/services.h"

const celem_largeop celem_largeop_behaviour;
const celem_integral celem_integral_behaviour;

namespace {

constexpr std::uint32_t attribute_mask = 0x862;
// Share of the ring's width by which an arrow circle sits off centre.
constexpr float arrow_circle_shift = 0.07f;

// Layout and draw both pick their glyph here; the glyph drawn has to be the one measured, so a
// change of the equation's variants calls for a new layout.
symbol_record variant_of(const ceqn& eqn, std::int32_t code) {
  return ceqn_table::symbol_variant(code, eqn.sum_variant, eqn.int_variant);
}

// Distance of the math axis above the baseline of the row that holds the node.
int axis_offset(const ceqn& eqn, const ceq& node) {
  const std::uint32_t index = node.parent != nullptr ? node.parent->size_index() : 0;
  const float view = scale_to_view(static_cast<float>(level_points(eqn, index)), eqn.view_rate);
  const float p = axis_percent(eqn);
  const int a = static_cast<int>(view * (100.0f - p) / 100.0f);
  const int d = static_cast<int>(view * p / 100.0f);
  // Both parts are truncated before they are combined: a view size of 20 with p = 25 gives a = 15
  // and d = 5, so the axis lies 15 - 10 = 5 above the baseline.
  return a - (a + d) / 2;
}

void measure_glyph(const ceqn& eqn, ceq& node, std::int32_t glyph) {
  // Style, size, code and face must all be set before measure, which works from them. The size is
  // in points here, and the zoom comes in through the view rate.
  node.change_text([&](mychar& text) {
    text.style = eqn.node_font_style(&node);
    text.set_size(static_cast<float>(eqn.node_point_size(&node)));
    text.code = static_cast<std::uint16_t>(glyph);
    eqn.node_font_name(&node, text.face);
    text.measure(static_cast<std::int32_t>(eqn.view_rate));
  });
}

// The box widened to the ink of the glyphs that draw_repeated draws: the box is a unit narrower.
myrect repeated_glyphs_extent(const ceq& node, const myrect& box) {
  const int count = repeat_count(&node);
  // With a count of 0 no glyph is drawn, so there is no ink to add.
  if (count == 0) return box;
  // The last glyph starts count - 1 advances in: 3 glyphs with advance 10 and width 12 end at 32,
  // while the box of a large operator ends at 31.
  const int right = (count - 1) * node.text().advance + node.text().glyph_box().width();
  return {box.left, box.top, std::max(box.right, right), box.bottom};
}

// The rectangle of an integral's ring, centred on the box, an arrow circle sitting off centre.
myrect ring_area(const ceqn& eqn, const ceq& node, const myrect& box) {
  const int e = contour_ellipse_size(eqn, &node);
  // One ring spans all the signs: the size for a single sign plus one advance for each further
  // repeat. A count of 0 is treated like 1, and the height stays e.
  const int width = std::max(repeat_count(&node) - 1, 0) * node.text().advance + e;
  int x = (box.left + box.right) / 2 - width / 2;
  const int y = (box.top + box.bottom) / 2 - e / 2;
  if (node.subtype == ring_clockwise || node.subtype == ring_counter_clockwise) {
    // A ring 100 wide moves by 7, to the left when clockwise and to the right when
    // counter-clockwise.
    const int dx = round_to_int(static_cast<float>(width) * arrow_circle_shift);
    x += node.subtype == ring_clockwise ? -dx : dx;
  }
  return {x, y, x + width, y + e};
}

// Every ring other than ring_clockwise gets the left arrow, so callers check first that the ring
// is an arrow circle.
const symbol_record& ring_arrow(std::uint32_t ring) {
  return ceqn_table::symbol(ring == ring_clockwise ? symbol_circlearrowrightcenter : symbol_circlearrowleftcenter);
}

// Of the node's style only bold is kept. Layout and draw share this font, so the ink measured is
// the ink drawn.
glyph_font ring_arrow_font(const ceqn& eqn, const ceq& node) {
  const symbol_record& arrow = ring_arrow(node.subtype);
  return {std::string(eqn.font_name(arrow.font).view()), eqn.node_font_style(&node) & myfont::style_bold,
          static_cast<float>(eqn.node_view_size(&node))};
}

// The glyphs, each one advance after the previous one, at the size they were measured at: the
// view size truncated can be a pixel smaller and would move the ink off the measured box.
void draw_repeated(platform::canvas& dc, const ceqn& eqn, const ceq& node, std::int32_t glyph) {
  const glyph_target target = element_glyph_target(dc);
  glyph_font font = element_font(eqn, &node);
  font.size = static_cast<float>(platform::em_pixels_at_zoom(node.text().size(), static_cast<int>(eqn.view_rate)));
  const platform::color colour = element_color(eqn, node.color());
  const int y = node.box.bottom + node.text().glyph_box().top;
  for (int i = 0; i < repeat_count(&node); ++i) {
    // Taking off the bearing puts the ink of the first glyph, rather than its origin, at the left
    // edge of the box.
    draw_text(target, font, node.box.left + i * node.text().advance - node.text().bearing, y,
              static_cast<std::uint16_t>(glyph), colour);
  }
}

struct operator_fields {
  std::int32_t code = 0;
  std::int32_t count = 0;
};

// Reads "[attributes](a,b)" after the command word.
operator_fields read_fields(ceqn_import_mgr& reader, ceq_attrib& attrib) {
  reader.skip_white_space();
  if (reader.stream()->peek() == '[') reader.read_attributes(attrib, attribute_mask);
  qjf_list items;
  if (reader.read_list('(', ')', items) < 2) throw qjf_error_syntax;
  // Unlike the values of a multi-line box, a value here that is no number is not read as 0; the
  // error leaves this function and read_operator converts it.
  return {qjf_lexer::read_integer(items[0]), qjf_lexer::read_integer(items[1])};
}

template <typename Build>
ceq_ptr read_operator(ceqn_import_mgr& reader, std::uint32_t level, Build build) {
  // Covers the build step as well as the parsing: a number error from either is passed on as a
  // syntax error, and other codes keep their value. The level is the one the caller gave.
  try {
    ceq_attrib attrib;
    const operator_fields fields = read_fields(reader, attrib);
    ceq_ptr node = build(fields);
    node->level = level;
    node->set_nudge(mypoint(attrib.nudge_x, attrib.nudge_y));
    if ((attrib.mask & flag_explicit_color) != 0) node->set_color(static_cast<std::uint32_t>(attrib.color));
    return node;
  } catch (unsigned long code) {
    throw code == qjf_error_number ? qjf_error_syntax : code;
  }
}

// The first number is the operator's code or the integral's ring, depending on the caller, and
// read_fields takes the pair back in the same order.
void write_fields(ceqn_export_mgr& writer, mystring& text, const ceq& node, const char* word, std::int32_t first) {
  qjf_append(text, word);
  writer.write_attributes(text, &node, attribute_mask);
  qjf_append(text, "(");
  text.append_int(first);
  qjf_append(text, ",");
  const auto* const info = ceq_info_as<cinfo_largeop>(&node);
  // Written as stored, without the limit of repeat_count, so a count above the maximum survives
  // reading and writing.
  text.append_int(info != nullptr ? info->variant : 0);
  qjf_append(text, ")");
}

ceq_ptr create_with_info(std::int32_t kind, std::uint32_t subtype, std::int32_t code, std::int32_t count) {
  ceq_ptr node = ceq::create(kind, subtype, 0);
  auto info = std::make_unique<cinfo_largeop>();
  info->code = code;
  info->variant = count;
  node->set_info(std::move(info));
  return node;
}

// Without info the subtype serves as the code; create stores the same value in both.
std::int32_t largeop_code(const ceq& node) {
  const auto* const info = ceq_info_as<cinfo_largeop>(&node);
  return info != nullptr ? info->code : static_cast<std::int32_t>(node.subtype);
}

}  // namespace

int repeat_count(const ceq* node) {
  const auto* const info = ceq_info_as<cinfo_largeop>(node);
  // A negative count becomes 0, and a node without info also counts as 0, so neither draws a
  // glyph.
  return info != nullptr ? std::clamp(info->variant, 0, max_operator_repeats) : 0;
}

int contour_ellipse_size(const ceqn& eqn, const ceq* node) {
  // Always design 0, whatever integral variant the equation uses, so the ring's size does not
  // change with the variant.
  const symbol_record& design = ceqn_table::integral_symbol(0);
  mychar glyph;
  glyph.face = eqn.font_name(design.font);
  glyph.style = eqn.node_font_style(node) & myfont::style_bold;
  glyph.set_size(static_cast<float>(eqn.node_view_size(node)));
  glyph.code = static_cast<std::uint16_t>(design.glyph);
  // The size set above is already the view size, so the glyph is measured at 100 and the zoom is
  // not applied twice. The local glyph leaves the node's own text untouched.
  glyph.measure(100);
  return contour_ellipse_size(glyph.advance, eqn.spacing(spacing_integral_circle_size).value());
}

// ---- large operators ----

ceq_ptr celem_largeop::create(std::uint32_t symbol_code, std::int32_t count) {
  return create_with_info(kind_largeop, symbol_code, static_cast<std::int32_t>(symbol_code), count);
}

void celem_largeop::layout(ceqn& eqn, ceq* node) const {
  // A large operator without a parent keeps its old box; an integral is laid out even then, with
  // size index 0 for its axis.
  if (node == nullptr || node->kind != kind_largeop || node->parent == nullptr) return;
  // Has to come first, as the box, the extent and the baseline below all follow from the glyph
  // measured here.
  measure_glyph(eqn, *node, variant_of(eqn, largeop_code(*node)).glyph);
  const myrect ink = node->text().glyph_box();
  const int repeats = std::max(repeat_count(node) - 1, 0);
  // Counts 0 and 1 give the same box, so an operator that draws nothing still takes the room of
  // one glyph.
  node->box.set(0, 0, ink.width() + repeats * node->text().advance - 1, ink.height());
  node->extent = repeated_glyphs_extent(*node, node->box);
  // Puts the middle of the box on the math axis: with height 40 and an axis offset of 5 the
  // baseline is 25 below the top, and the middle, at 20, lies 5 above it.
  node->baseline = node->box.height() / 2 + axis_offset(eqn, *node);
}

ceq_ptr celem_largeop::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  ceq_ptr node = read_operator(reader, level, [](const operator_fields& fields) {
    return create(static_cast<std::uint32_t>(fields.code), fields.count);
  });
  if (node->color() != 0) node->flags |= flag_explicit_color;
  return node;
}

ceq* celem_largeop::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  write_fields(writer, text, *node, "\\L", largeop_code(*node));
  return node->next;
}

void celem_largeop::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  draw_repeated(dc, eqn, *node, variant_of(eqn, largeop_code(*node)).glyph);
}

// ---- integral signs ----

ceq_ptr celem_integral::create(std::uint32_t ring, std::int32_t count) {
  // The ring is kept as the subtype and the code stays 0; the sign itself is looked up through
  // symbol_int.
  return create_with_info(kind_integral, ring, 0, count);
}

void celem_integral::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr || node->kind != kind_integral) return;
  measure_glyph(eqn, *node, variant_of(eqn, symbol_int).glyph);
  const myrect ink = node->text().glyph_box();
  // Room for the ring is kept even when the integral has none. With ring size 18, ink width 12,
  // advance 10 and count 2 the box is 18 + 10 = 28 wide, the same as the width in ring_area.
  const int width = std::max(contour_ellipse_size(eqn, node), ink.width());
  const int repeats = std::max(repeat_count(node) - 1, 0);
  node->box.set(0, 0, width + repeats * node->text().advance, ink.height());
  node->extent = repeated_glyphs_extent(*node, node->box);
  const std::uint32_t ring = node->subtype;
  // The ring is centred on the box and can reach above or below it, so its outline is joined to
  // the extent and the box stays as it is.
  if (ring == ring_ellipse) node->extent = united(node->extent, hairline_extent(ring_area(eqn, *node, node->box)));
  if (ring == ring_clockwise || ring == ring_counter_clockwise) {
    const myrect area = ring_area(eqn, *node, node->box);
    // The arrow circle is a glyph scaled into the area, so its real ink is asked for, with the
    // anti-aliasing setting in force, instead of taking the rectangle itself.
    const platform::services& services = platform::current_services();
    const platform::rect ink =
        glyph_scaled_ink(services.fonts, ring_arrow_font(eqn, *node), {area.left, area.top, area.right, area.bottom},
                         static_cast<std::uint8_t>(ring_arrow(ring).glyph), services.state.settings.anti_aliasing_off);
    node->extent = united(node->extent, {ink.left, ink.top, ink.right, ink.bottom});
  }
  node->baseline = node->box.height() / 2 + axis_offset(eqn, *node);
}

ceq_ptr celem_integral::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  // The first number becomes the ring without a range check; a value that names none of the three
  // rings is kept, and draw shows just the signs for it.
  return read_operator(reader, level, [](const operator_fields& fields) {
    return create(static_cast<std::uint32_t>(fields.code), fields.count);
  });
}

ceq* celem_integral::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  write_fields(writer, text, *node, "\\I", static_cast<std::int32_t>(node->subtype));
  return node->next;
}

void celem_integral::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  draw_repeated(dc, eqn, *node, variant_of(eqn, symbol_int).glyph);
  const std::uint32_t ring = node->subtype;
  if (ring != ring_ellipse && ring != ring_clockwise && ring != ring_counter_clockwise) return;
  const myrect area = ring_area(eqn, *node, node->box);
  const platform::rect ring_rect{area.left, area.top, area.right, area.bottom};
  const platform::color colour = element_color(eqn, node->color());
  if (ring == ring_ellipse) {
    const float view = scale_to_view(static_cast<float>(to_points(eqn.spacing(spacing_fraction_bar_thickness),
                                                                  static_cast<float>(eqn.node_point_size(node)))),
                                     eqn.view_rate);
    // Truncation could give 0 for a thin bar, so 0.6 becomes 1. Only a canvas in vector mode gets
    // this thickness; the others get a pen of width 0.
    const int thickness = std::max(1, static_cast<int>(view));
    const platform::pen pen{platform::pen_style::solid, dc.vector_mode() ? thickness : 0, colour};
    dc.draw_ellipse(pen, platform::brush::none(), ring_rect);
    return;
  }
  // Same font, rectangle and glyph as the ink measured in layout; changing one without the other
  // would let the arrow leave the node's extent.
  draw_glyph_scaled(element_glyph_target(dc), ring_arrow_font(eqn, *node), ring_rect,
                    static_cast<std::uint8_t>(ring_arrow(ring).glyph), colour);
}
