/*
 * Reads, lays out, writes and draws accents, both as nodes of their own and as the chain attached
 * to a character. Reading parses the head, then a brace group, and hangs the accent on the group's
 * first element. The accent type picks one of two paths, bars drawn as lines or rectangles and
 * glyphs drawn from a font. Layout must run before drawing, because it leaves the bar thickness in
 * `code` and the glyph's measurements in the accent's text.
 */
#include "model/elements/celem_accent.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "model/elements/celem_accent_types.h"
#include "model/elements/celem_drawing.h"
#include "model/elements/celem_level.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/owntext/ceq_attrib.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_list.h"
#include "model/owntext/qjf_writer.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "platform/image_canvas.h"

const celem_accent celem_accent_behaviour;
// Only the command object reads the brace group; it borrows celem_accent_behaviour to read the
// head.
const celem_accent_command celem_accent_reader;

namespace {

// Used for both writing and reading, so the two sides agree on which attributes an accent head may
// carry.
constexpr std::uint32_t accent_attribute_mask = 0x862;

// Runs a reader, passing a bad number on as bad syntax.
template <typename Read>
auto read_as_syntax(Read read) {
  try {
    return read();
  } catch (unsigned long code) {
    // Every other code goes on with its value unchanged.
    throw code == qjf_error_number ? qjf_error_syntax : code;
  }
}

// A bar starts from its parent's box, so the parent must be measured first. The thickness replaces
// the symbol in `code`, where draw_bars looks for it; a negative spacing counts as 0.
void layout_bar(const ceqn& eqn, ceq& accent) {
  const ceq* const parent = accent.parent;
  if (parent != nullptr) accent.box = parent->box;
  const double points = level_points(eqn, parent != nullptr ? parent->size_index() : accent.size_index());
  accent.code = static_cast<std::uint32_t>(std::max(0, level_spacing(eqn, spacing_fraction_bar_thickness, points)));
}

// Measures the glyph at the current view rate and keeps only the size of its ink in the box, which
// starts at 0,0. The measured text stays on the accent, since draw_one needs its bearing to put
// the ink back in place.
void layout_glyph(const ceqn& eqn, ceq& accent) {
  const myrect ink = accent
                         .change_text([&](mychar& text) {
                           text.style = eqn.node_font_style(&accent);
                           text.code = static_cast<std::uint16_t>(
                               ceqn_table::symbol(static_cast<std::int32_t>(accent.code)).glyph);
                           text.set_size(static_cast<float>(eqn.node_point_size(&accent)));
                           eqn.node_font_name(&accent, text.face);
                           text.measure(static_cast<std::int32_t>(eqn.view_rate));
                         })
                         .glyph_box();
  accent.box.set(0, 0, ink.width(), ink.height());
  accent.extent = accent.box;
}

platform::rect device_rect(const myrect& box) { return platform::rect{box.left, box.top, box.right, box.bottom}; }

void draw_bars(platform::canvas& dc, const ceq& accent, const myrect& box, std::int32_t type, platform::color colour,
               int metafile_pen) {
  // A thickness that layout rounded to 0 still gives a visible bar of one pixel.
  const int t = std::max<int>(1, static_cast<int>(accent.code));
  const platform::pen pen{platform::pen_style::solid, metafile_pen, colour};
  const bool lines = dc.vector_mode();
  switch (type) {
    case 22:
      if (lines) {
        dc.draw_line(pen, {box.left, box.top}, {box.right, box.top});
        dc.draw_line(pen, {box.left, box.bottom}, {box.right, box.bottom});
        return;
      }
      // Both strips lie inside the box: with top 10, bottom 30 and t 3 they cover 10 to 13 and 27
      // to 30.
      dc.fill_rect({box.left, box.top, box.right, box.top + t}, colour);
      dc.fill_rect({box.left, box.bottom - t, box.right, box.bottom}, colour);
      return;
    case 24:
      if (lines) {
        dc.draw_line(pen, {box.left, box.top}, {box.left, box.bottom});
        dc.draw_line(pen, {box.right, box.top}, {box.right, box.bottom});
        return;
      }
      dc.fill_rect({box.left, box.top, box.left + t, box.bottom}, colour);
      dc.fill_rect({box.right - t, box.top, box.right, box.bottom}, colour);
      return;
    default:
      if (lines) {
        dc.draw_line(pen, {box.left, box.top}, {box.right, box.top});
        return;
      }
      // A single bar fills its whole box, so here the box and not `t` sets the thickness.
      dc.fill_rect(device_rect(box), colour);
      return;
  }
}

// A raster fades an arrow's shaft thinner than a pixel to grey, or loses it. The glyph is drawn
// alone first to find its shaft, the row with the most ink, and that row is filled from its first
// to its last inked pixel under the glyph. Pictures made of shapes (metafiles, EPS, PDF, SVG, a
// printer) keep the glyph's own stroke.
void draw_shaft(const glyph_target& target, const glyph_font& font, int x, int y, std::uint16_t glyph,
                const myrect& box, platform::color colour) {
  // The pixels can be read back only from an image canvas; for any other canvas the glyph alone is
  // drawn.
  if (dynamic_cast<const platform::image_canvas*>(&target.canvas) == nullptr) return;
  if (box.width() <= 0 || box.height() <= 0) return;
  // One pixel around the box keeps antialiased edges that spill past the whole-pixel ink box.
  const int width = box.width() + 2;
  const int height = box.height() + 2;
  const std::unique_ptr<platform::image_canvas> alone = target.fonts.make_image(width, height);
  if (alone == nullptr) return;
  // The shift by 1 puts the box's left and top edges at column 1 and row 1 of the trial image,
  // leaving the margin free on each side.
  draw_text({*alone, target.fonts, target.quality}, font, x - box.left + 1, y - box.top + 1, glyph, {0, 0, 0});
  int shaft_ink = 0;
  myrect shaft;
  for (int row = 0; row < height; ++row) {
    int ink = 0;
    int first = width;
    int last = -1;
    for (int column = 0; column < width; ++column) {
      const std::optional<platform::color> pixel = alone->pixel({column, row});
      // The trial glyph is black, so a red value of 0 is full ink and 255 is none. A pixel that
      // cannot be read counts as empty.
      const int darkness = pixel ? 255 - pixel->red : 0;
      if (darkness == 0) continue;
      ink += darkness;
      first = std::min(first, column);
      last = column;
    }
    // Of rows with equal ink the uppermost wins.
    if (ink <= shaft_ink) continue;
    shaft_ink = ink;
    // Takes the margin off again and makes right and bottom exclusive. With the box at 100,50, row
    // 6 inked from column 1 to 20 becomes 100,55 to 120,56, a strip one pixel high.
    shaft = {box.left + first - 1, box.top + row - 1, box.left + last, box.top + row};
  }
  if (shaft_ink > 0) target.canvas.fill_rect(device_rect(shaft), colour);
}

// Draws one accent whose box, in drawing coordinates, is given.
void draw_one(platform::canvas& dc, const ceqn& eqn, const ceq& accent, const myrect& box, int metafile_pen) {
  const std::int32_t type = celem_accent::type_of(&accent);
  const platform::color colour = element_color(eqn, accent.color());
  if (celem_accent::is_bar_type(type)) {
    draw_bars(dc, accent, box, type, colour, metafile_pen);
    return;
  }
  // Unknown types stop here, which also keeps the index into accent_types below within the table.
  if (!celem_accent::is_glyph_type(type)) return;
  const auto glyph = static_cast<std::uint16_t>(ceqn_table::symbol(static_cast<std::int32_t>(accent.code)).glyph);
  const glyph_target target = element_glyph_target(dc);
  const glyph_font font = element_font(eqn, &accent);
  // The box begins at the ink, while text is placed from its origin, so the bearing is subtracted.
  const int x = box.left - accent.text().bearing;
  const int y = box.bottom + accent.text().glyph_box().top;
  // The shaft goes down first so that the glyph is drawn over it.
  if (accent_types[static_cast<std::size_t>(type)].shaft) draw_shaft(target, font, x, y, glyph, box, colour);
  draw_text(target, font, x, y, glyph, colour);
}

// The list must match the cases of attach_read_accent: an element is marked as accented during
// reading only if the accent can be attached afterwards.
bool has_place(const ceq& accent) {
  switch (accent.subtype) {
    case accent_left:
    case accent_right:
    case accent_above:
    case accent_reserved:
    case accent_overlay:
      return true;
    default:
      return false;
  }
}

// Attaches an accent read by "\A" to the element it decorates; hands it back when that element
// cannot carry it.
ceq_ptr attach_read_accent(ceq* element, ceq_ptr accent) {
  // An empty group arrives here as a null element, and its accent goes back to the caller like
  // that of an element that is no character.
  if (element == nullptr || element->kind != kind_char) return accent;
  switch (accent->subtype) {
    case accent_left: return ceq_attach_accent_left(element, std::move(accent));
    case accent_right: return ceq_attach_accent_right(element, std::move(accent));
    case accent_above: return ceq_attach_accent_above(element, std::move(accent));
    case accent_reserved: return ceq_attach_accent_reserved(element, std::move(accent));
    case accent_overlay: return ceq_attach_accent_overlay(element, std::move(accent));
    default: return accent;
  }
}

// The elements of a brace group, linked in reading order; the first takes the accent when it has
// a place.
ceq_ptr read_group(ceqn_import_mgr& reader, std::uint32_t level, bool placed) {
  myinputstream& in = *reader.stream();
  // Skips the opening brace, which read_accent has only peeked at.
  in.get();
  ceq_ptr elements;
  while (true) {
    reader.skip_white_space();
    if (in.peek() == '}') {
      in.get();
      return elements;
    }
    // The mark has to be set before the element is read. It is set again on each pass until a
    // first element exists, because a read may yield no node.
    if (placed && elements == nullptr) reader.mark_accented_element();
    ceq_ptr element = reader.read_content_element(level);
    if (element == nullptr) continue;
    if (elements == nullptr) {
      elements = std::move(element);
    } else {
      ceq_append_siblings(elements.get(), std::move(element));
    }
  }
}

}  // namespace

// An unknown type gets symbol 0 but is still stored in the info, so write_head can write the same
// number back.
ceq_ptr celem_accent::create(std::uint32_t position, std::int32_t type) {
  ceq_ptr node = ceq::create(kind_accent, position, symbol_of_type(type));
  auto info = std::make_unique<cinfo_accent>();
  info->type = type;
  node->set_info(std::move(info));
  return node;
}

// The -1 for a node without accent info is neither a bar nor a glyph type, so such a node takes no
// room and draws nothing.
std::int32_t celem_accent::type_of(const ceq* accent) {
  const auto* const info = ceq_info_as<cinfo_accent>(accent);
  return info != nullptr ? info->type : -1;
}

std::uint32_t celem_accent::symbol_of_type(std::int32_t type) {
  if (type < 0 || type >= accent_type_count) return 0;
  return accent_types[static_cast<std::size_t>(type)].symbol;
}

// Types 1, 22, 23 and 24 are bars. is_glyph_type takes the rest of the table, so a new bar type
// must be added here or it will be drawn as a glyph.
bool celem_accent::is_bar_type(std::int32_t type) { return type == 1 || (type >= 22 && type <= 24); }

bool celem_accent::is_glyph_type(std::int32_t type) {
  return type >= 0 && type < accent_type_count && !is_bar_type(type);
}

void celem_accent::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr || node->kind != kind_accent) return;
  const std::int32_t type = type_of(node);
  if (is_bar_type(type)) {
    layout_bar(eqn, *node);
    return;
  }
  if (is_glyph_type(type)) {
    layout_glyph(eqn, *node);
    return;
  }
  // An accent of an unknown type is kept but takes no room and draws nothing.
  node->box.set(0, 0, 0, 0);
  node->extent = node->box;
}

// Writes the place first and the type second, the order read_element expects: subtype 2 with type
// 5 gives (2,5) after the attributes. The brace group that read_accent requires next is not
// written here.
void celem_accent::write_head(ceqn_export_mgr& writer, mystring& text, const ceq* accent) {
  qjf_append(text, "\\A");
  writer.write_attributes(text, accent, accent_attribute_mask);
  qjf_append(text, "(");
  text.append_unsigned(accent->subtype);
  qjf_append(text, ",");
  text.append_int(type_of(accent));
  qjf_append(text, ")");
}

ceq* celem_accent::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  write_head(writer, text, node);
  return node->next;
}

ceq_ptr celem_accent::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  return read_as_syntax([&]() -> ceq_ptr {
    ceq_attrib attrib;
    reader.skip_white_space();
    if (reader.stream()->peek() == '[') reader.read_attributes(attrib, accent_attribute_mask);
    qjf_list items;
    // Fewer than two items is a syntax error; items after the second are ignored.
    if (reader.read_list('(', ')', items) < 2) throw qjf_error_syntax;
    const std::int32_t position = qjf_lexer::read_integer(items[0]);
    const std::int32_t type = qjf_lexer::read_integer(items[1]);
    ceq_ptr accent = create(static_cast<std::uint32_t>(position), type);
    accent->set_nudge(mypoint(attrib.nudge_x, attrib.nudge_y));
    // Without an explicit level the accent takes the level of the text being read.
    accent->level = (attrib.mask & flag_explicit_level) != 0 ? static_cast<std::uint32_t>(attrib.level) : level;
    // Starts from a default text and sets only what the attributes name, so the style and size
    // stay at their defaults otherwise.
    mychar text;
    if ((attrib.mask & flag_explicit_font_style) != 0) text.style = static_cast<std::int32_t>(attrib.font_style);
    if ((attrib.mask & flag_explicit_point_size) != 0) text.set_size(attrib.point_size);
    accent->set_text(text);
    if ((attrib.mask & flag_explicit_color) != 0) accent->set_color(static_cast<std::uint32_t>(attrib.color));
    // Records which attributes were given explicitly, beside the values set above.
    accent->flags |= attrib.mask;
    return accent;
  });
}

// An accent node is drawn at its own box. For a character the attached chain is drawn instead, and
// the character's own glyph is not drawn here.
void celem_accent::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  if (node->kind == kind_accent) {
    draw_one(dc, eqn, *node, node->box, 1);
    return;
  }
  const auto* const info = ceq_info_as<cinfo_char>(node);
  if (node->kind != kind_char || info == nullptr) return;
  // The pen width matters only in vector mode; draw_bars fills rectangles otherwise.
  const int metafile_pen = dc.vector_mode() ? 1 : 0;
  for (const ceq* accent = info->first_attached; accent != nullptr; accent = accent->next_accent()) {
    myrect box = accent->box;
    // Attached boxes are relative to the character's corner. A character at left 100, an accent at
    // left 4 and a nudge that scales to 2 give 106. The shift is made on a copy, so repeated
    // drawing does not move the accent.
    box.offset(node->box.left + scale_nudge(accent->nudge().x, eqn.view_rate),
               node->box.top + scale_nudge(accent->nudge().y, eqn.view_rate));
    draw_one(dc, eqn, *accent, box, metafile_pen);
  }
}

// Returns the elements of the group, not the accent, which ends up owned by the first of them. An
// empty group gives null.
ceq_ptr read_accent(ceqn_import_mgr& reader, std::uint32_t level) {
  ceq_ptr accent(celem_accent_behaviour.read_element(reader, level));
  reader.skip_white_space();
  if (reader.stream()->peek() != '{') throw qjf_error_syntax;
  ceq_ptr elements = read_group(reader, level, has_place(*accent));
  // Whatever is handed back is dropped with this statement, so an accent that found no place is
  // freed and the elements are kept without it.
  attach_read_accent(elements.get(), std::move(accent));
  return elements;
}

ceq_ptr celem_accent_command::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  return read_accent(reader, level);
}
