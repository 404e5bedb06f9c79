/*
 * Writes the font and show lines of an EPS body and notes in the export context what they rely on.
 * A font line resolves its face to a PostScript name, composing one when the catalogue has none,
 * and the name joins the list from which the document's fonts are later made; names with
 * single-byte text are marked as well. Those notes must be complete before the fonts and
 * procedures are written, so the body is produced first. Numbers are printed with three decimals,
 * positions being converted from layout units.
 */
#include "pictures/eps/eps_fonts.h"

#include <algorithm>
#include <charconv>

#include "core/mychar.h"
#include "core/mystring.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/eps_export_context.h"
#include "platform/wide_char_faces.h"

namespace {

constexpr double points_per_unit = 0.03125;

// The face with only the characters a PostScript name may hold: no blank or other white space,
// no delimiter, nothing outside printable ASCII, so that a face name from a document cannot end
// the name early and put its own PostScript into the picture.
std::string postscript_name_of(std::string_view face) {
  std::string out;
  // "Times New Roman" becomes TimesNewRoman; a face with no permitted character gives an empty
  // name.
  std::copy_if(face.begin(), face.end(), std::back_inserter(out), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 32 && u < 127 && std::string_view("()<>[]{}/%").find(c) == std::string_view::npos;
  });
  return out;
}

std::string_view style_suffix(int style) {
  switch (style & 3) {
    case 1: return "-Bold";
    case 2: return "-Italic";
    case 3: return "-BoldItalic";
    default: return "";
  }
}

bool names_own_font(const ceq* node) {
  switch (node->kind) {
    case kind_char: case kind_accent: case kind_largeop: case kind_widesymbol: case kind_integral:
      return true;
    default:
      return false;
  }
}

}  // namespace

void append_fixed(std::string& out, double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  // A number too long for the buffer appends nothing, not a truncated number.
  out.append(buffer, error == std::errc() ? end : buffer);
}

void append_points(std::string& out, double layout_units) {
  // The product is formed in single precision before it is printed: 100 layout units give 3.125.
  append_fixed(out, static_cast<float>(static_cast<float>(layout_units) * static_cast<float>(points_per_unit)));
}

void append_points(std::string& out, std::initializer_list<double> layout_units) {
  bool first = true;
  for (const double v : layout_units) {
    if (!first) out += ' ';
    append_points(out, v);
    first = false;
  }
}

void append_fixed(std::string& out, std::initializer_list<double> values) {
  bool first = true;
  for (const double v : values) {
    if (!first) out += ' ';
    append_fixed(out, static_cast<float>(v));
    first = false;
  }
}

std::string eps_postscript_font_name(eps_export_context& ctx, std::string_view face, int style) {
  std::string name;
  if (!ctx.catalogue.find_postscript_name(face, style, name)) {
    // The face and style pair is looked up first, so that each pair is composed and recorded once
    // however many characters use it.
    const auto known = std::find_if(ctx.composed.begin(), ctx.composed.end(), [&](const epsf_fontname_t& r) {
      return r.face == face && r.style == style;
    });
    if (known != ctx.composed.end()) {
      name = known->composed;
    } else {
      name = postscript_name_of(face);
      // A face that already says Bold or Italic gets no suffix, whatever the style: "Arial Bold"
      // in style 3 stays ArialBold, while Arial in style 3 becomes Arial-BoldItalic.
      if (name.find("Bold") == std::string::npos && name.find("Italic") == std::string::npos) {
        name += style_suffix(style);
      }
      ctx.composed.push_back(epsf_fontname_t{std::string(face), name, style});
    }
  }
  if (std::find(ctx.document_fonts.begin(), ctx.document_fonts.end(), name) == ctx.document_fonts.end()) {
    ctx.document_fonts.push_back(name);
  }
  return name;
}

std::string eps_single_byte_font_name(eps_export_context& ctx, std::string_view face, int style) {
  std::string name = eps_postscript_font_name(ctx, face, style);
  // The mark makes append_fonts carry a Type 42 font under this name even when wide text uses the
  // name too.
  ctx.single_byte_fonts.insert(name);
  return name;
}

void eps_font_command(eps_export_context& ctx, std::string& body, const ceq* node) {
  if (node == nullptr || !names_own_font(node)) return;
  mystring face;
  ctx.eqn.node_font_name(node, face);
  append_fixed(body, static_cast<float>(ctx.eqn.node_point_size(node)));
  body += " /";
  // Only a wide character may change face and leaves the name unmarked; the other kinds are
  // written as single-byte text.
  const bool wide = node->kind == kind_char && node->subtype == char_wide;
  const int style = ctx.eqn.node_font_style(node);
  body += wide ? eps_postscript_font_name(
                     ctx, eps_wide_face(ctx, face.view(), style, static_cast<std::uint16_t>(node->code & 0xFFFF)), style)
               : eps_single_byte_font_name(ctx, face.view(), style);
  body += " BUZ0sf\r";
}

std::string_view eps_wide_face(eps_export_context& ctx, std::string_view face, int style, std::uint16_t code) {
  return ctx.wide_faces.face_for(face, style, platform::wide_char_characters(face, code));
}

void eps_show_char(eps_export_context& ctx, std::string& body, double x, double y, std::uint32_t code) {
  char octal[8];
  // One byte: a PostScript string escape takes at most three octal digits.
  const auto [end, error] = std::to_chars(octal, octal + sizeof octal, code & 0xFFu, 8);
  body += "(\\";
  // Code 65 gives (\101). Shorter escapes need no padding, since the closing parenthesis follows
  // and cannot be read as a digit.
  body.append(octal, error == std::errc() ? end : octal);
  body += ") ";
  append_points(body, {x, y});
  body += " BUZ0sh\r";
  ctx.use(eps_show);
}

void eps_stretched_glyph(eps_export_context& ctx, std::string& body, const myrect& box, std::string_view face,
                         int style, float point_size, std::uint8_t code) {
  mychar glyph;
  glyph.face.assign_bytes(face.data(), face.size());
  glyph.style = style;
  glyph.set_size(point_size);
  glyph.code = code;
  glyph.measure(3200);
  const myrect ink = glyph.glyph_box();
  // An extent below 2, also an empty or negative one, counts as 1, so the divisions below never
  // meet a zero.
  const auto at_least_two = [](double v) { return v < 2 ? 1.0 : v; };
  const double wg = at_least_two(ink.right - ink.left);
  const double hg = at_least_two(ink.bottom - ink.top);
  const double wb = at_least_two(box.right - box.left);
  const double hb = at_least_two(box.bottom - box.top);
  append_fixed(body, point_size);
  body += ' ';
  // Scales are in thousandths of the point size: ink 100 units wide in a box of 250 gives
  // 2500.000.
  append_fixed(body, static_cast<float>(1000.0 * wb / wg));
  body += ' ';
  append_fixed(body, static_cast<float>(1000.0 * hb / hg));
  body += " /";
  body += eps_single_byte_font_name(ctx, face, style);
  body += " BUZ0vsf\r";
  const double k = (wb / wg) / (hb / hg);
  eps_show_char(ctx, body, box.left - glyph.bearing * k, ink.top * hb / hg + box.bottom + 1, code);
}

std::string eps_composed_names_text(const std::vector<epsf_fontname_t>& composed) {
  std::vector<const epsf_fontname_t*> records;
  for (const epsf_fontname_t& r : composed) records.push_back(&r);
  // Sorting brings the styles of one face together and keeps them in the order they were recorded.
  // B bold, A plain, B italic gives "A; B -Bold -Italic". Pointers are sorted, so the caller's
  // list keeps its order.
  std::stable_sort(records.begin(), records.end(),
                   [](const epsf_fontname_t* a, const epsf_fontname_t* b) { return a->face < b->face; });
  std::string out;
  const std::string* previous = nullptr;
  for (const epsf_fontname_t* r : records) {
    if (previous == nullptr || *previous != r->face) {
      if (previous != nullptr) out += "; ";
      out += r->face;
    }
    previous = &r->face;
    if ((r->style & 3) != 0) {
      out += ' ';
      out += style_suffix(r->style);
    }
  }
  return out;
}
