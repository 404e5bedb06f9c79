/*
 * Works out the face, style bits and size of the font an equation node uses. Each part has its own
 * switch over the node's kind, which weighs what the node sets explicitly against the equation's
 * style, symbol and size tables. node_font joins the parts into one myfont and takes the size
 * scaled by the view rate. Nothing is cached on the node, so an answer follows the tables and
 * flags as they stand at the call.
 */
#include <cstdint>

#include "model/tree/ceqn.h"
#include "model/settings/ceqn_greek_fonts.h"
#include "model/settings/symbol_ids.h"

namespace {

// The flag alone is not enough: an explicit face with an empty name counts as none, so the callers
// fall back to a table font instead of handing out an empty name.
bool has_face(const ceq& node) {
  return (node.flags & flag_explicit_face) != 0 && node.text().face.length() != 0;
}

bool is_sign(std::uint16_t glyph) { return glyph == '+' || glyph == '-' || glyph == '='; }

// The faces of the fixed TeX styles 33-37.
const char* tex_style_face(std::uint32_t style) {
  switch (style) {
    case 33: return "VUd Aredid";
    case 34: return "VAz Izuzud";
    case 35: return "VUz Arozodo";
    case 36: return "Arial";
    case 37: return "Courier New";
    default: return nullptr;
  }
}

std::int32_t symbol_font(std::uint32_t code) {
  return ceqn_table::symbol(static_cast<std::int32_t>(code)).font;
}

}  // namespace

void ceqn::node_font_name(const ceq* node, mystring& out) const {
  if (node == nullptr) {
    out = font_name(3);
    return;
  }
  switch (node->kind) {
    case kind_char: {
      const std::int32_t style_index = static_cast<std::int32_t>(node->style);
      if (node->subtype == char_symbol) {
        // These three styles win even over an explicit face. After them an explicit face counts
        // just for the signs: a '+' with face Arial gets Arial in style 1, but the style's font in
        // style 3. Other symbols keep the font their table entry names, whatever face is set.
        if (style_index == 3 || style_index == 4 || style_index == 10) {
          out = style(style_index).font_name;
        } else if (is_sign(node->text().code) && has_face(*node)) {
          out = node->text().face;
        } else {
          out = font_name(symbol_font(node->code));
        }
        return;
      }
      if (has_face(*node)) {
        out = node->text().face;
      } else if (node->code >= 32 && node->code <= 127) {
        // Assigned only when it differs, so that a face that stays keeps its buffer.
        const char* const tex_face = tex_style_face(node->style);
        // Null means a style outside 33-37, whose font comes from the style table.
        if (tex_face == nullptr) {
          out = style(style_index).font_name;
        } else if (out.view() != tex_face) {
          out = tex_face;
        }
      } else {
        // Codes outside 32-127 ignore the node's own style: code 200 in style 34 still takes the
        // font of style 7.
        out = style(7).font_name;
      }
      return;
    }
    case kind_accent:
      out = font_name(symbol_font(node->code));
      return;
    case kind_stretchy: {
      const auto* const stretch = ceq_info_as<cinfo_stretch>(node);
      // A missing record counts as a clear flag and leads to font 9.
      const bool own_font = stretch != nullptr && stretch->flag != 0;
      out = font_name(
          own_font ? ceqn_table::stretchy_font(static_cast<std::int32_t>(node->subtype)) : 9);
      return;
    }
    case kind_largeop: {
      const auto* const largeop = ceq_info_as<cinfo_largeop>(node);
      const std::int32_t code = largeop != nullptr ? largeop->code : 0;
      // The sum variant counts from 1 and its table from 0, so variant 1 reads entry 0; the
      // integral variant below works alike.
      out = font_name(code == static_cast<std::int32_t>(symbol_sum) ? ceqn_table::sum_variant(sum_variant - 1).font
                                                                    : ceqn_table::symbol(code).font);
      return;
    }
    case kind_widesymbol:
      out = font_name(symbol_font(node->subtype));
      return;
    case kind_integral:
      out = font_name(ceqn_table::integral_symbol(int_variant - 1).font);
      return;
    default:
      out = font_name(1);
      return;
  }
}

std::int32_t ceqn::node_font_style(const ceq* node) const {
  if (node == nullptr) return 0;
  const bool explicit_bits = (node->flags & flag_explicit_font_style) != 0;
  switch (node->kind) {
    case kind_char:
      if (explicit_bits) return node->text().style;
      // The bound keeps a style number without a table entry from indexing past the table; such a
      // style yields no bits.
      return node->style < ceqn_table::style_count ? style(static_cast<std::int32_t>(node->style)).bits
                                                   : 0;
    case kind_accent:
      return explicit_bits ? node->text().style : 0;
    case kind_stretchy:
    case kind_largeop:
    case kind_integral:
      // Just the bold bit passes for these kinds, with or without the explicit flag.
      return node->text().style & myfont::style_bold;
    default:
      return 0;
  }
}

double ceqn::node_point_size(const ceq* node) const {
  const double full = full_size_points();
  if (node == nullptr) return full;
  const double own_size = size(node->size_index()).to_points(full);
  switch (node->kind) {
    case kind_box:
    case kind_multibox:
    case kind_rowbox:
    case kind_template:
    case kind_stretchy:
    case kind_integral:
    case kind_space:
      return own_size;
    case kind_char:
    case kind_accent:
    case kind_largeop:
    case kind_widesymbol:
    case kind_linespace: {
      // A flagged size of 0 counts as unset and falls back to the size of the node's level.
      const bool explicit_size =
          (node->flags & flag_explicit_point_size) != 0 && node->text().size() != 0.0f;
      return explicit_size ? node->text().size() : own_size;
    }
    default:
      return full;
  }
}

double ceqn::node_view_size(const ceq* node) const {
  // The view rate is a percentage: 12 points at a rate of 150 give 18.
  return node_point_size(node) * view_rate / 100.0;
}

void ceqn::node_font(const ceq* node, myfont& out) const {
  node_font_name(node, out.face);
  out.style = node_font_style(node);
  out.set_size(static_cast<float>(node_view_size(node)));
}

// Goes through node_font_name, so an explicit face decides as much as one from a style or symbol
// table.
bool ceqn::is_greek_font_node(const ceq* node) const {
  mystring face;
  node_font_name(node, face);
  return is_greek_face(face.view());
}
