#include "pictures/eps/eps_body.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/measure_dash_codes.h"
#include "core/mystring.h"
#include "editing/ceqn_draw.h"
#include "model/elements/celem_char_styles.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_color.h"
#include "model/settings/ceqn_color_convert.h"
#include "model/settings/ceqn_greek_fonts.h"
#include "model/settings/ceqn_table.h"
#include "model/elements/celem_rows.h"
#include "model/tree/cinfo.h"
#include "model/settings/view_scale.h"
#include "pictures/eps/eps_canvas.h"
#include "pictures/eps/eps_export_context.h"
#include "pictures/eps/eps_fonts.h"
#include "pictures/eps/eps_glyph_names.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/eps/picture_items.h"
#include "pictures/metafile/glyph_outlines.h"
#include "model/settings/spacing_entries.h"
#include "platform/canvas_path.h"
#include "platform/cp1252.h"
#include "platform/services.h"
#include "platform/wide_char_faces.h"
#include "stretchy/cvariable_box.h"

namespace {

constexpr std::uint32_t dash_code = 45;

// The box of an item as PostScript operands of BUZ0line.
void rule(eps_export_context& ctx, std::string& body, double left, double top, double right, double bottom) {
  append_points(body, {left, top, right, bottom});
  body += " BUZ0line\r";
  ctx.use(eps_line);
}

// Each item of the chain through the screen's own drawing of its node, so that the picture
// shows what the screen shows.
void draw_as_screen(eps_export_context& ctx, std::string& body, const epsf_t* first) {
  ceqn_draw painter;
  for (const epsf_t* item = first; item != nullptr; item = item->next.get()) {
    const ceqn_element* const behaviour = behaviour_of(item->node);
    if (behaviour == nullptr) continue;
    eps_canvas canvas(ctx, body, platform::current_services().fonts);
    const drawn_at at(item->node, item->box);
    behaviour->draw(canvas, painter, ctx.eqn, item->node);
    if (item->next != nullptr) eps_font_command(ctx, body, item->next->node);
  }
}

bool is_string_char(std::uint32_t code) {
  if (code < 32 || code >= 127) return false;
  const char c = static_cast<char>(code);
  const bool punctuation = (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
  return !punctuation || c == '+' || c == ',' || c == '-' || c == '.' || c == '=';
}

void append_octal(std::string& out, std::uint32_t code) {
  char digits[8];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, code, 8);
  out += '\\';
  out.append(digits, error == std::errc() ? end : digits);
}

void append_string_char(std::string& out, std::uint32_t code) {
  const char c = static_cast<char>(code);
  // A blank goes as an escape so that a show line stays four blank-separated tokens.
  if (code <= 32) {
    append_octal(out, code);
  } else {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
}

// A level from 0 to 1 with at most three decimals and no trailing zeros ("0", "0.5", "0.863").
void append_level(std::string& out, double level) {
  std::string digits;
  append_fixed(digits, level);
  while (digits.find('.') != std::string::npos && (digits.back() == '0' || digits.back() == '.')) {
    const bool point = digits.back() == '.';
    digits.pop_back();
    if (point) break;
  }
  out += digits;
}

bool has_accents(const ceq* node) {
  const auto* const info = ceq_info_as<cinfo_char>(node);
  return info != nullptr && info->first_attached != nullptr;
}

void show_position(std::string& body, const epsf_t* item) {
  double x = 0;
  double y = 0;
  char_origin(item, x, y);
  body += ' ';
  append_points(body, {x, y});
}

// A code without a glyph name is shown as .notdef, with the error beep.
void glyph_name(std::string& body, std::uint32_t code) {
  const char* const name = unicode_glyph_name(platform::cp1252_to_unicode(static_cast<int>(code)));
  body += '/';
  if (name == nullptr) platform::current_services().prompter.beep();
  body += name != nullptr ? name : ".notdef";
}

// A Unicode character of text that no glyph name stands for: the picture's fonts cannot show it.
bool is_unnamed_character(std::uint32_t code) {
  return code > 0xFF && unicode_glyph_name(static_cast<int>(code)) == nullptr;
}

bool is_stretched_dash(const eps_export_context& ctx, const ceq* node) {
  const std::uint32_t code = node->code;
  if (code == dash_zero_wide || code == dash_n_wide || code == dash_m_wide) return true;
  if (code != dash_en && code != dash_em) return false;
  mystring face;
  ctx.eqn.node_font_name(node, face);
  return face.view().starts_with("QJ");
}

// The next item of a run: the node that follows the previous one in its row, without accents.
bool continues_run(const epsf_t* previous, const epsf_t* next) {
  return next != nullptr && previous->node->next == next->node && !has_accents(next->node);
}

// How a run of text characters is written: as a string shown with BUZ0sh, or as an array of
// glyph names shown with BUZ0gsh; which codes may follow the first in the run.
struct run_form {
  char open;
  char close;
  void (*write)(std::string&, std::uint32_t);
  bool (*takes)(std::uint32_t);
  std::string_view procedure;
  eps_procedure flag;
};

constexpr run_form string_run{'(', ')', append_string_char, [](std::uint32_t code) { return code < 127; },
                              " BUZ0sh\r", eps_show};
constexpr run_form glyph_name_run{'[', ']', glyph_name,
                                  [](std::uint32_t code) { return code > 127 && !is_unnamed_character(code); },
                                  " BUZ0gsh\r", eps_glyph_show};

// Draws the item's character as the outline of the glyph the screen draws, from the face that has
// it; false when the display's fonts give no outline.
bool draw_outline(eps_export_context& ctx, std::string& body, const epsf_t* item) {
  const ceq& node = *item->node;
  mystring face;
  ctx.eqn.node_font_name(&node, face);
  const int style = ctx.eqn.node_font_style(&node);
  // The picture's unit, 1/32 point, is a pixel at 3200 %.
  const platform::font_description font{std::string(face.view()),
                                        platform::em_pixels_at_zoom(ctx.eqn.node_point_size(&node), 3200), 0,
                                        (style & 1) != 0, (style & 2) != 0};
  platform::font_engine& fonts = platform::current_services().fonts;
  const std::optional<platform::glyph_source> source = fonts.locate_glyph(font, node.code & 0xFFFF);
  if (!source || source->glyph_index == 0) return false;
  double x = 0;
  double y = 0;
  char_origin(item, x, y);
  const platform::point origin{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  glyph_outlines outlines;
  platform::canvas_path path;
  for (const std::vector<platform::point>& contour : outlines.contours(*source, origin)) {
    if (contour.empty()) continue;
    path.move_to(contour.front());
    for (std::size_t i = 1; i < contour.size(); ++i) path.line_to(contour[i]);
    path.close();
  }
  const std::size_t begin = body.size();
  eps_canvas canvas(ctx, body, fonts);
  canvas.fill_path(platform::brush::solid(platform::color{}), path);
  if (body.size() > begin && source->y_pixels > 0.0) {
    constexpr double units_per_point = export_view_rate / 100.0;
    ctx.outline_glyphs.push_back(eps_outline_glyph{begin, body.size(), node.code & 0xFFFF, *source,
                                                   origin.x / units_per_point, origin.y / units_per_point,
                                                   source->y_pixels / units_per_point,
                                                   source->x_pixels / source->y_pixels});
  }
  return true;
}

// Writes the item's character and, unless each character gets its own line, the neighbours of
// its row that follow it in the chain; answers the last item written.
const epsf_t* write_run(eps_export_context& ctx, std::string& body, const epsf_t* first, const run_form& form) {
  const epsf_t* item = first;
  body += form.open;
  form.write(body, item->node->code & 0xFFFF);
  while (!ctx.options.by_char && continues_run(item, item->next.get()) &&
         form.takes(item->next->node->code & 0xFFFF)) {
    item = item->next.get();
    form.write(body, item->node->code & 0xFFFF);
  }
  body += form.close;
  show_position(body, first);
  body += form.procedure;
  ctx.use(form.flag);
  return item;
}

void draw_text(eps_export_context& ctx, std::string& body, const epsf_t* first) {
  const epsf_t* item = first;
  while (item != nullptr) {
    const ceq& node = *item->node;
    if (is_stretched_dash(ctx, &node)) {
      myrect box = node.extent;
      box.offset(item->box.left, item->box.top);
      mystring face;
      ctx.eqn.node_font_name(&node, face);
      eps_stretched_glyph(ctx, body, box, face.view(), 0, static_cast<float>(ctx.eqn.node_point_size(&node)),
                          static_cast<std::uint8_t>(dash_code));
      item = item->next.get();
      if (item != nullptr) eps_font_command(ctx, body, item->node);
      continue;
    }
    const std::uint32_t code = node.code & 0xFFFF;
    if (!is_unnamed_character(code) || !draw_outline(ctx, body, item)) {
      item = write_run(ctx, body, item, is_string_char(code) ? string_run : glyph_name_run);
    }
    item = item->next.get();
  }
}

void draw_symbol(eps_export_context& ctx, std::string& body, const epsf_t* first) {
  for (const epsf_t* item = first; item != nullptr; item = item->next.get()) {
    const ceq& node = *item->node;
    body += '(';
    append_octal(body, symbol_glyph_code(ctx.eqn, node));
    // A lone Greek-mapped symbol carries a blank after it.
    if ((node.style == 3 || node.style == 4) && item == first && item->next == nullptr) {
      mystring face;
      ctx.eqn.node_font_name(&node, face);
      if (!is_greek_face(face.view())) body += "\\40";
    }
    body += ')';
    show_position(body, item);
    body += " BUZ0sh\r";
    ctx.use(eps_show);
  }
}

void append_hex_byte(std::string& out, std::uint32_t byte) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  out += digits[(byte >> 4) & 0xF];
  out += digits[byte & 0xF];
}

// A wide character's codes in its run, each noted with the character it draws: its own two bytes
// when they are one character, else each byte after a lead byte 0, as the screen draws a pair
// whose first byte leads none as two characters.
void append_wide_codes(eps_export_context::wide_text& shown, std::string& body, std::uint16_t code) {
  const std::u32string characters = platform::wide_char_characters(shown.face, code);
  if (characters.size() == 1 && code > 0xFF) {
    shown.characters[code] = characters.front();
    append_hex_byte(body, code >> 8);
    append_hex_byte(body, code);
    return;
  }
  const std::uint16_t bytes[] = {static_cast<std::uint16_t>(code >> 8), static_cast<std::uint16_t>(code & 0xFF)};
  for (std::size_t i = 0; i < characters.size() && i < 2; ++i) {
    shown.characters[bytes[i]] = characters[i];
    append_hex_byte(body, 0);
    append_hex_byte(body, bytes[i]);
  }
}

// Double-byte characters: two bytes a character, lead byte first, in a hex string, which shows the
// same bytes as a literal string and tells the PDF converter that the run is double-byte text. A
// character the face lacks is shown in the default face of its code page, which gets a font line
// of its own; a run goes on while the face does not change.
void draw_wide(eps_export_context& ctx, std::string& body, const epsf_t* first) {
  mystring face;
  ctx.eqn.node_font_name(first->node, face);
  const int style = ctx.eqn.node_font_style(first->node);
  const auto code_of = [](const epsf_t* item) { return static_cast<std::uint16_t>(item->node->code & 0xFFFF); };
  // The font line of the entry names the face of its first character.
  std::string_view drawn_in = eps_wide_face(ctx, face.view(), style, code_of(first));
  const epsf_t* item = first;
  while (item != nullptr) {
    const std::string_view item_face = eps_wide_face(ctx, face.view(), style, code_of(item));
    if (item_face != drawn_in) {
      drawn_in = item_face;
      append_fixed(body, static_cast<float>(ctx.eqn.node_point_size(item->node)));
      body += " /" + eps_postscript_font_name(ctx, drawn_in, style) + " BUZ0sf\r";
    }
    eps_export_context::wide_text& shown = ctx.wide[eps_postscript_font_name(ctx, drawn_in, style)];
    shown.face = std::string(drawn_in);
    shown.style = style;
    const epsf_t* const start = item;
    body += '<';
    append_wide_codes(shown, body, code_of(item));
    while (!ctx.options.by_char && item->next != nullptr && item->node->next == item->next->node &&
           eps_wide_face(ctx, face.view(), style, code_of(item->next.get())) == drawn_in) {
      item = item->next.get();
      append_wide_codes(shown, body, code_of(item));
    }
    body += "> ";
    append_points(body, {static_cast<double>(start->box.left - item->node->text().bearing),
                         static_cast<double>(start->box.bottom - item->node->text().descent + 1)});
    body += " BUZ0sh\r";
    ctx.use(eps_show);
    item = item->next.get();
  }
}

void draw_char(eps_export_context& ctx, std::string& body, const epsf_t* first) {
  switch (first->node->subtype) {
    case char_text: draw_text(ctx, body, first); return;
    case char_symbol: draw_symbol(ctx, body, first); return;
    case char_wide: draw_wide(ctx, body, first); return;
    default: return;
  }
}

void draw_accent(eps_export_context& ctx, std::string& body, const epsf_t* first) {
  for (const epsf_t* item = first; item != nullptr; item = item->next.get()) {
    picture_rect bars[2];
    const int count = accent_bars(*item, bars);
    for (int i = 0; i < count; ++i) rule(ctx, body, bars[i].left, bars[i].top, bars[i].right, bars[i].bottom);
    if (count > 0) continue;
    const auto* const info = ceq_info_as<cinfo_accent>(item->node);
    const std::int32_t symbol = accent_symbol(info != nullptr ? info->type : 0);
    if (symbol < 0) continue;
    double x = 0;
    double y = 0;
    char_origin(item, x, y);
    eps_show_char(ctx, body, x, y, static_cast<std::uint32_t>(ceqn_table::symbol(symbol).glyph) & 0xFF);
  }
}

void draw_box(eps_export_context& ctx, std::string& body, const epsf_t* first) {
  for (const epsf_t* item = first; item != nullptr; item = item->next.get()) {
    if (item->node->back_color() > 1) {
      body += "gsave\r";
      eps_color_command(ctx, body, item->node->back_color(), 1);
      eps_canvas canvas(ctx, body, platform::current_services().fonts);
      const drawn_at at(item->node, item->box);
      celem_box::draw_background(canvas, ctx.eqn, item->node);
      body += "grestore\r";
      ctx.backgrounds = ctx.backgrounds ? united(*ctx.backgrounds, item->box) : item->box;
    }
    picture_rect r;
    if (!rule_below_line(ctx.eqn, item, r)) continue;
    eps_color_command(ctx, body, item->node->color(), 0);
    rule(ctx, body, r.left, r.top, r.right, r.bottom);
  }
}

// The fill of a framed box, under its content and frame.
void draw_framed_box_fill(eps_export_context& ctx, std::string& body, const epsf_t* first) {
  for (const epsf_t* item = first; item != nullptr; item = item->next.get()) {
    const ceq* const frame = item->node->child != nullptr ? item->node->child->next : nullptr;
    if (item->node->subtype != template_box || frame == nullptr) continue;
    ctx.use(eps_line);
    body += "gsave  %%%% \r";
    eps_color_command(ctx, body, frame->back_color(), 0);
    eps_canvas canvas(ctx, body, platform::current_services().fonts);
    const drawn_at at(item->node, item->box);
    cvariable_box::draw_background(canvas, ctx.eqn, item->node, frame);
    body += "grestore\r";
  }
}

using drawer = void (*)(eps_export_context&, std::string&, const epsf_t*);

// The drawer of each node kind that draws itself, by kind 0-10.
constexpr std::array<drawer, 11> kind_drawers = {
    nullptr, draw_box, nullptr, nullptr, draw_framed_box_fill, draw_char, draw_accent,
    draw_as_screen, draw_as_screen, draw_as_screen, draw_as_screen,
};

void walk(eps_export_context& ctx, const myrbtree<epsf_t*>::node* entry, std::string& body) {
  if (entry == nullptr) return;
  walk(ctx, entry->left, body);
  const epsf_t* const item = entry->value;
  if (item != nullptr && item->node != nullptr) {
    const ceq& node = *item->node;
    eps_font_command(ctx, body, &node);
    if (node.kind != kind_box && node.kind != kind_multibox) eps_color_command(ctx, body, node.color(), 0);
    if (node.kind < kind_drawers.size()) {
      if (const drawer draw = kind_drawers[static_cast<std::size_t>(node.kind)]) draw(ctx, body, item);
    }
  }
  walk(ctx, entry->right, body);
}

}  // namespace

void eps_color_command(eps_export_context& ctx, std::string& out, std::uint32_t color_id, int fallback) {
  const bool grey = ctx.options.color_in_gray || ctx.options.output_mode == eps_output_grey;
  if (!grey && ctx.options.output_mode == eps_output_black) {
    out += "0 0 0 1 setcmykcolor\r";
    return;
  }
  color_unit_t colour;
  if (!ctx.eqn.colors.find(static_cast<std::int32_t>(color_id), colour)) {
    out += fallback != 0 ? "1 setgray\r" : "0 setgray\r";
    return;
  }
  const int lightness = color_to_gray_percent(colour).lightness;
  if (grey) {
    append_level(out, lightness / 100.0);
    out += " setgray\r";
  } else {
    // The colour the screen shows.
    const color_rgb8 rgb = color_to_rgb8(colour);
    for (const int component : {rgb.r, rgb.g, rgb.b}) {
      append_level(out, std::clamp(component, 0, 255) / 255.0);
      out += ' ';
    }
    out += "setrgbcolor\r";
  }
  const double threshold = ctx.eqn.spacing(spacing_overprint_black_limit).value() / 100.0;
  if (threshold > 0) {
    // The colour table keeps no overprint choice of its own: every colour is automatic.
    const bool overprint = colour.separation != color_separation_spot && threshold <= lightness / 100.0;
    out += overprint ? "true setoverprint\r" : "false setoverprint\r";
  }
}

void eps_write_body(eps_export_context& ctx, const myrbtree<epsf_t*>& items, std::string& body) {
  walk(ctx, items.root(), body);
}
