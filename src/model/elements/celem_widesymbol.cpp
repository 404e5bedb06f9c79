/*
 * Lays out, reads, writes and draws a node that shows one glyph, looked up in the symbol table
 * from the code in the node's subtype. Layout measures the glyph into the node's text record, and
 * drawing takes its offsets from that record, so layout has to come first. Reading and writing
 * carry the code, the nudge and an explicit colour, while the size level is handed in by the
 * caller.
 */
#include "model/elements/celem_widesymbol.h"

#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/owntext/ceq_attrib.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/settings/ceqn_table.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_list.h"
#include "model/owntext/qjf_writer.h"

const celem_widesymbol celem_widesymbol_behaviour;

namespace {

constexpr std::uint32_t read_attribute_mask = 0x862;

std::uint16_t glyph_of(const ceq& node) {
  return static_cast<std::uint16_t>(ceqn_table::symbol(static_cast<std::int32_t>(node.subtype)).glyph);
}

}  // namespace

ceq_ptr celem_widesymbol::create(std::uint32_t symbol_code) { return ceq::create(kind_widesymbol, symbol_code, 0); }

void celem_widesymbol::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  // Style, size, code and face must all be set before measure(), whose result gives the glyph box
  // used for the node.
  const myrect ink = node->change_text([&](mychar& text) {
                          text.style = eqn.node_font_style(node);
                          text.set_size(static_cast<float>(eqn.node_point_size(node)));
                          text.code = glyph_of(*node);
                          eqn.node_font_name(node, text.face);
                          text.measure(static_cast<std::int32_t>(eqn.view_rate));
                        }).glyph_box();
  // Only the ink's size is kept, with the box starting at (0, 0); draw brings the glyph's own
  // offsets back in.
  node->box.set(0, 0, ink.width(), ink.height());
  node->extent = node->box;
  node->baseline = node->extent.bottom;
}

ceq_ptr celem_widesymbol::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  try {
    ceq_attrib attrib;
    reader.skip_white_space();
    if (reader.stream()->peek() == '[') reader.read_attributes(attrib, read_attribute_mask);
    qjf_list items;
    reader.read_list('(', ')', items);
    // A missing or blank code is rejected here, before it reaches the integer reader.
    if (!items.has(0) || qjf_lexer::is_blank(items[0])) throw qjf_error_syntax;
    // The code is read signed and stored unsigned: -1 is held as 0xFFFFFFFF, and write casts it
    // back to -1.
    const auto code = static_cast<std::uint32_t>(qjf_lexer::read_integer(items[0]));
    ceq_ptr node = create(code);
    node->level = level;
    node->set_nudge(mypoint(attrib.nudge_x, attrib.nudge_y));
    // Without an explicit colour the node keeps the one it was created with.
    if ((attrib.mask & flag_explicit_color) != 0) node->set_color(static_cast<std::uint32_t>(attrib.color));
    return node;
  } catch (unsigned long code) {
    // A malformed number is reported as a syntax error; other error codes pass through unchanged.
    throw code == qjf_error_number ? qjf_error_syntax : code;
  }
}

ceq* celem_widesymbol::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, "\\VS");
  // Only the nudge and the colour: the reader takes the size level from the box it reads into.
  writer.write_attributes(text, node, flag_explicit_color);
  qjf_append(text, "(");
  // Signed, as the reader takes it.
  text.append_int(static_cast<int>(node->subtype));
  qjf_append(text, ")");
  return node->next;
}

void celem_widesymbol::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  // Subtracting the bearing puts the ink, not the pen position, on the box's left edge: with the
  // box at 40 and a bearing of 3, the text starts at 37.
  draw_text(element_glyph_target(dc), element_font(eqn, node), node->box.left - node->text().bearing,
            node->box.bottom + node->text().glyph_box().top, glyph_of(*node), element_color(eqn, node->color()));
}
