/*
 * Turns the drawing items of an equation into SVG elements by walking a tree whose entries each
 * hold the first item of a chain. The kind of the first node picks a writer from a table, and that
 * writer follows the chain through `next` until an item or its node is null. Some kinds are
 * written directly as glyphs and filled rectangles, after conversion from item units to points.
 * Others run the screen's drawing code on a canvas that passes its output to the same writer. The
 * tree's order becomes the order of the elements, and so decides what is painted over what.
 */
#include <array>

#include "core/mystring.h"
#include "editing/ceqn_draw.h"
#include "model/elements/celem_lookup.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/eps/picture_items.h"
#include "pictures/svg/svg_canvas.h"
#include "pictures/svg/svg_symbol_writers.h"
#include "pictures/svg/svg_writer.h"
#include "platform/services.h"
#include "stretchy/cvariable_box.h"

namespace {

// An item unit is 1/32 of a point, so 320 units become 10 points.
constexpr double point_per_unit = 0.03125;

// Each item of the chain through the screen's own drawing of its node, so that the picture
// shows what the screen shows.
void draw_as_screen(csvg_writer& writer, const epsf_t* first) {
  ceqn_draw painter;
  svg_canvas canvas(writer, platform::current_services().fonts);
  for (const epsf_t* item = first; item != nullptr && item->node != nullptr; item = item->next.get()) {
    const ceqn_element* const behaviour = behaviour_of(item->node);
    if (behaviour == nullptr) continue;
    // The object is named so that it lives until the end of the pass and spans the draw call
    // below.
    const drawn_at at(item->node, item->box);
    behaviour->draw(canvas, painter, writer.equation(), item->node);
  }
}

// Only the origin is in item units and needs scaling; the point size goes to the writer as it is.
// The node is dereferenced unchecked, so callers test it first, as their loop conditions do.
void glyph_at_origin(csvg_writer& writer, const epsf_t* item, std::uint32_t code) {
  ceqn& eqn = writer.equation();
  const ceq& node = *item->node;
  double x = 0;
  double y = 0;
  char_origin(item, x, y);
  mystring face;
  eqn.node_font_name(&node, face);
  writer.write_glyph(x * point_per_unit, y * point_per_unit, code, face.view(), eqn.node_point_size(&node),
                     eqn.node_font_style(&node), node.color());
}

void write_text_chars(csvg_writer& writer, const epsf_t* first) {
  for (const epsf_t* item = first; item != nullptr && item->node != nullptr; item = item->next.get()) {
    glyph_at_origin(writer, item, item->node->code);
  }
}

// Differs from the text characters only in the code: the symbol's glyph code is looked up from the
// node instead of being taken from it directly.
void write_symbol_chars(csvg_writer& writer, const epsf_t* first) {
  for (const epsf_t* item = first; item != nullptr && item->node != nullptr; item = item->next.get()) {
    glyph_at_origin(writer, item, symbol_glyph_code(writer.equation(), *item->node));
  }
}

// The subtype of the first node decides for the whole chain, so a chain must not mix character
// subtypes. Both `first` and its node must be non-null, which write_elements checks before the
// call.
void write_chars(csvg_writer& writer, const epsf_t* first) {
  switch (first->node->subtype) {
    case char_text:
      write_text_chars(writer, first);
      return;
    case char_symbol:
      write_symbol_chars(writer, first);
      return;
    // Double-byte characters go through the screen's drawing, which knows their code page.
    default:
      draw_as_screen(writer, first);
      return;
  }
}

// Takes item units and scales all four values, so callers must not convert to points beforehand.
void bar(csvg_writer& writer, const ceq& node, double x, double y, double width, double height) {
  writer.filled_rect(node.color(), x * point_per_unit, y * point_per_unit, width * point_per_unit,
                     height * point_per_unit);
}

// An accent is drawn either as one or two bars or as a single symbol glyph. Bars win: once
// accent_bars reports any, the glyph step is skipped for that item.
void write_accents(csvg_writer& writer, const epsf_t* first) {
  for (const epsf_t* item = first; item != nullptr && item->node != nullptr; item = item->next.get()) {
    picture_rect bars[2];
    const int count = accent_bars(*item, bars);
    for (int i = 0; i < count; ++i) {
      const picture_rect& r = bars[i];
      bar(writer, *item->node, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    if (count > 0) continue;
    // A node without accent information is treated as type 0. A negative symbol index means there
    // is no glyph, and the item is skipped without ending the chain.
    const auto* const info = ceq_info_as<cinfo_accent>(item->node);
    const std::int32_t symbol = accent_symbol(info != nullptr ? info->type : 0);
    if (symbol < 0) continue;
    // Only the low byte is kept, for example 0x1A5 becomes 0xA5, which keeps the code in the range
    // that write_embedded_glyph accepts.
    glyph_at_origin(writer, item, static_cast<std::uint32_t>(ceqn_table::symbol(symbol).glyph) & 0xFF);
  }
}

// The fill of a framed box, under its content and frame.
void write_framed_box_fill(csvg_writer& writer, const epsf_t* first) {
  svg_canvas canvas(writer, platform::current_services().fonts);
  for (const epsf_t* item = first; item != nullptr && item->node != nullptr; item = item->next.get()) {
    // The frame is the second child of the node. An item without one, of another subtype or with
    // back colour 0 gets no fill, but the items after it are still examined.
    const ceq* const frame = item->node->child != nullptr ? item->node->child->next : nullptr;
    if (item->node->subtype != template_box || frame == nullptr || frame->back_color() == 0) continue;
    const drawn_at at(item->node, item->box);
    cvariable_box::draw_background(canvas, writer.equation(), item->node, frame);
  }
}

using element_writer = void (*)(csvg_writer&, const epsf_t*);

// A stretchy symbol from its own geometry where the picture has a writer for its code, else as
// the screen draws it.
void write_stretchy(csvg_writer& writer, const epsf_t* first) {
  // The lookup uses the subtype of the first node, and the writer found receives the whole chain.
  // A null result selects the screen's drawing.
  if (const svg_symbol_writer write = svg_symbol_writer_of(first->node->subtype)) {
    write(writer, first);
    return;
  }
  draw_as_screen(writer, first);
}

// Gives the member function the plain signature that the table below needs.
void write_box(csvg_writer& writer, const epsf_t* first) { writer.write_box_node(first); }

// The writer of each node kind that draws itself, by kind 0-10.
constexpr std::array<element_writer, 11> kind_writers = {
    nullptr, write_box, nullptr, nullptr, write_framed_box_fill, write_chars, write_accents,
    write_stretchy, draw_as_screen, draw_as_screen, draw_as_screen,
};

}  // namespace

// Visits the left subtree, then the entry, then the right subtree, so that elements come out in
// the tree's order. An entry without an item or node writes nothing, but its subtrees are still
// walked.
void csvg_writer::write_elements(const myrbtree<epsf_t*>::node* entry) {
  if (entry == nullptr) return;
  write_elements(entry->left);
  const epsf_t* const item = entry->value;
  if (item != nullptr && item->node != nullptr) {
    const std::int32_t kind = item->node->kind;
    // The kind is checked at both ends before it becomes an index, since a negative one would turn
    // into a huge std::size_t. Kinds 0, 2 and 3 have a null writer and produce nothing here.
    if (kind >= 0 && kind < static_cast<std::int32_t>(kind_writers.size())) {
      if (const element_writer write = kind_writers[static_cast<std::size_t>(kind)]) write(*this, item);
    }
  }
  write_elements(entry->right);
}

void csvg_writer::write_box_node(const epsf_t* first) {
  svg_canvas canvas(*this, platform::current_services().fonts);
  for (const epsf_t* item = first; item != nullptr && item->node != nullptr; item = item->next.get()) {
    // The first node of another kind ends the whole chain, not just this pass.
    if (item->node->kind != kind_box) return;
    // The fill is written before the rule, so that the rule lies on top. Back colours 0 and 1 both
    // mean no fill here.
    if (item->node->back_color() > 1) {
      const drawn_at at(item->node, item->box);
      celem_box::draw_background(canvas, eqn_, item->node);
    }
    picture_rect r;
    // Without a rule below the line nothing more is written for the item, though its fill may
    // already have been.
    if (!rule_below_line(eqn_, item, r)) continue;
    bar(*this, *item->node, r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
}
