#include <hpdf.h>
#include <hpdf_pages.h>
#include <hpdf_utils.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "pictures/eps/eps_glyph_names.h"
#include "pictures/eps/eps_token_reader.h"
#include "pictures/pdf/pdf_errors.h"
#include "pictures/pdf/pdf_fonts.h"
#include "pictures/pdf/pdf_page.h"
#include "platform/codepage.h"
#include "platform/cp1252.h"
#include "platform/wide_char_faces.h"

// The EPS body as a small PostScript machine: numbers, strings, names and arrays go onto an
// operand stack, and each operator the EPS writer emits (its BUZ0 procedures and the path,
// colour and state operators it writes between them) takes its operands from there and draws.

namespace {

// An affine map x' = a x + c y + e, y' = b x + d y + f, as PostScript's matrices.
struct affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  void apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + c * y + e;
    oy = b * x + d * y + f;
  }
  // This map after the map `first` (the point goes through `first`, then this).
  affine after(const affine& first) const {
    return {first.a * a + first.b * c, first.a * b + first.b * d, first.c * a + first.d * c,
            first.c * b + first.d * d, first.e * a + first.f * c + e, first.e * b + first.f * d + f};
  }
};

// A number as the library writes it into a page's content.
void append_real(std::string& out, HPDF_REAL value) {
  // The library's conversion leaves the end of its digits to a buffer cleared before.
  char digits[HPDF_REAL_LEN + 8] = {};
  const char* const end = HPDF_FToA(digits, value, digits + sizeof digits - 1);
  out.append(digits, static_cast<std::size_t>(end - digits));
}

struct operand {
  enum class kind { number, string, wide_string, name, glyph_names, boolean, matrix };
  kind type = kind::number;
  double value = 0.0;
  std::string text;
  std::vector<std::string> names;
  affine m;
};

// The state gsave keeps and grestore brings back.
struct graphics_state {
  affine ctm;
  const pdf_font_record* font = nullptr;
  double size = 0.0;
  bool scaled = false;
  double sx = 1000.0;
  double sy = 1000.0;
};

struct path_segment {
  enum class verb { move, line, curve, close };
  verb op;
  double x[3];
  double y[3];
};

class body_machine {
 public:
  explicit body_machine(pdf_page& page) : page_(page) {}

  bool run(std::string_view body, std::span<const eps_outline_glyph> outline_glyphs);

  // What the operators use.
  std::vector<operand>& stack() { return stack_; }
  graphics_state& state() { return state_; }
  pdf_page& page() { return page_; }
  bool fail(int code = pdf_error_eps) {
    if (page_.error == 0) page_.error = code;
    return false;
  }
  bool ok() const { return page_.error == 0; }

  void new_path() {
    path_.clear();
    has_point_ = false;
  }
  void move_to(double x, double y);
  void line_to(double x, double y);
  void close_path();
  // An arc of the ellipse with radii (rx, ry) about (cx, cy) in user space, from angle a1 to a2
  // (degrees), counter-clockwise in user space unless `clockwise`; joined to the current point.
  void arc(double cx, double cy, double rx, double ry, double a1, double a2, bool clockwise);
  bool fill();
  bool stroke();
  bool set_line_width(double w) {
    HPDF_Page_SetLineWidth(page_.page, static_cast<HPDF_REAL>(std::max(0.0, w)));
    return ok();
  }
  bool save();
  bool restore();
  // The colour, each component from 0 to 1, for filling and stroking.
  bool set_rgb(HPDF_REAL r, HPDF_REAL g, HPDF_REAL b);
  // Text at a user-space point: the codes of a simple font, or the digits of a composite font's
  // codes.
  bool show(const std::string& codes, double x, double y, HPDF_Font font);
  bool show_hex(const std::string& digits, double x, double y, HPDF_Font font);

 private:
  bool draw(std::string_view body, std::span<const eps_outline_glyph> outline_glyphs);
  bool draw_commands(std::string_view body);
  bool draw_outline_glyph(std::string_view path, const eps_outline_glyph& glyph);
  bool execute(const eps_token& token);
  // Text of the size in points, stretched by `across`.
  bool begin_text(double x, double y, HPDF_Font font, double size, double across);
  // The size of the text the current font shows, in points.
  double text_size() const { return state_.scaled ? state_.size * state_.sy / 1000.0 : state_.size; }
  double text_across() const { return state_.scaled ? state_.sx / state_.sy : 1.0; }
  bool write(std::string_view text);
  bool paint_path(std::string_view painting);
  void page_point(double x, double y, double& px, double& py) const {
    double ux = 0;
    double uy = 0;
    state_.ctm.apply(x, y, ux, uy);
    px = ux;
    py = page_.height - uy;
  }

  pdf_page& page_;
  std::vector<operand> stack_;
  std::vector<operand> taken_;  // the operands of the operator running, kept for its capacity
  std::vector<std::string>* array_ = nullptr;  // the glyph-name array being read
  std::vector<std::string> array_names_;
  graphics_state state_;
  std::vector<graphics_state> saved_;
  std::vector<path_segment> path_;
  std::string text_;  // the operators being written, kept for its capacity
  bool has_point_ = false;
  double start_x_ = 0, start_y_ = 0, point_x_ = 0, point_y_ = 0;  // user space
};

void body_machine::move_to(double x, double y) {
  path_segment s{path_segment::verb::move, {}, {}};
  page_point(x, y, s.x[0], s.y[0]);
  path_.push_back(s);
  has_point_ = true;
  start_x_ = point_x_ = x;
  start_y_ = point_y_ = y;
}

void body_machine::line_to(double x, double y) {
  if (!has_point_) return move_to(x, y);
  path_segment s{path_segment::verb::line, {}, {}};
  page_point(x, y, s.x[0], s.y[0]);
  path_.push_back(s);
  point_x_ = x;
  point_y_ = y;
}

void body_machine::close_path() {
  if (!has_point_) return;
  path_.push_back(path_segment{path_segment::verb::close, {}, {}});
  point_x_ = start_x_;
  point_y_ = start_y_;
}

// Cubic Bézier pieces of at most 90 degrees each.
void body_machine::arc(double cx, double cy, double rx, double ry, double a1, double a2, bool clockwise) {
  constexpr double radians = std::numbers::pi / 180.0;
  // As PostScript: the end angle is moved by whole turns until it lies at most one turn past the
  // start in the drawing direction.
  const auto turns = [](double from, double to) {
    const double rest = std::fmod(to - from, 360.0);
    return rest < 0.0 ? rest + 360.0 : rest;
  };
  if (!clockwise && a2 < a1) a2 = a1 + turns(a1, a2);
  if (clockwise && a2 > a1) a2 = a1 - turns(a2, a1);
  // More than two turns draws nothing a second turn does not.
  if (std::abs(a2 - a1) > 720.0) a2 = a1 + std::copysign(360.0 + std::fmod(std::abs(a2 - a1), 360.0), a2 - a1);
  const double sweep = a2 - a1;
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90.0 - 1e-9)));
  const double step = sweep / pieces * radians;
  const double k = 4.0 / 3.0 * std::tan(step / 4.0);
  const auto at = [&](double angle, double& x, double& y) {
    x = cx + rx * std::cos(angle);
    y = cy + ry * std::sin(angle);
  };
  double x0 = 0;
  double y0 = 0;
  at(a1 * radians, x0, y0);
  line_to(x0, y0);
  for (int i = 0; i < pieces; ++i) {
    const double from = a1 * radians + step * i;
    const double to = from + step;
    double x3 = 0;
    double y3 = 0;
    at(to, x3, y3);
    const double x1 = x0 - k * rx * std::sin(from);
    const double y1 = y0 + k * ry * std::cos(from);
    const double x2 = x3 + k * rx * std::sin(to);
    const double y2 = y3 - k * ry * std::cos(to);
    path_segment s{path_segment::verb::curve, {}, {}};
    page_point(x1, y1, s.x[0], s.y[0]);
    page_point(x2, y2, s.x[1], s.y[1]);
    page_point(x3, y3, s.x[2], s.y[2]);
    path_.push_back(s);
    x0 = x3;
    y0 = y3;
  }
  point_x_ = x0;
  point_y_ = y0;
}

// The path and its painting operator go into the page's content as the library's path functions
// write them; those functions clear a 512-byte buffer for every point. The library's page thus
// never enters a path, and its other operators stay valid.
bool body_machine::paint_path(std::string_view painting) {
  if (path_.empty()) return true;
  std::string& out = text_;
  out.clear();
  const auto point = [&out](double x, double y) {
    append_real(out, static_cast<HPDF_REAL>(x));
    out += ' ';
    append_real(out, static_cast<HPDF_REAL>(y));
  };
  for (const path_segment& s : path_) {
    switch (s.op) {
      case path_segment::verb::move:
        point(s.x[0], s.y[0]);
        out += " m\012";
        break;
      case path_segment::verb::line:
        point(s.x[0], s.y[0]);
        out += " l\012";
        break;
      case path_segment::verb::curve:
        point(s.x[0], s.y[0]);
        out += ' ';
        point(s.x[1], s.y[1]);
        out += ' ';
        point(s.x[2], s.y[2]);
        out += " c\012";
        break;
      case path_segment::verb::close:
        out += "h\012";
        break;
    }
  }
  out += painting;
  return write(out);
}

// Painting an empty path draws nothing, as in PostScript.
bool body_machine::fill() {
  const bool painted = paint_path("f\012");
  new_path();
  return painted && ok();
}

bool body_machine::stroke() {
  const bool painted = paint_path("S\012");
  new_path();
  return painted && ok();
}

bool body_machine::save() {
  saved_.push_back(state_);
  HPDF_Page_GSave(page_.page);
  return ok();
}

// A grestore without its gsave restores nothing, as in PostScript.
bool body_machine::restore() {
  if (saved_.empty()) return true;
  state_ = saved_.back();
  saved_.pop_back();
  HPDF_Page_GRestore(page_.page);
  return ok();
}

// The two operators as the library's colour functions write them; those functions clear a
// 512-byte buffer for each.
bool body_machine::set_rgb(HPDF_REAL r, HPDF_REAL g, HPDF_REAL b) {
  std::string& out = text_;
  out.clear();
  for (const char* const op : {" rg\012", " RG\012"}) {
    append_real(out, r);
    out += ' ';
    append_real(out, g);
    out += ' ';
    append_real(out, b);
    out += op;
  }
  return write(out);
}

// The text at a user-space point. The text object goes into the page's content as the library's
// text functions write it, with their checks; those functions clear a 512-byte buffer for every
// operator.
bool body_machine::begin_text(double x, double y, HPDF_Font font, double size, double across) {
  if (!(size > 0.0) || !(across > 0.0) || !std::isfinite(across)) return fail();
  const auto font_size = static_cast<HPDF_REAL>(size);
  if (font_size <= 0 || font_size > HPDF_MAX_FONTSIZE) {
    HPDF_RaiseError(page_.page->error, HPDF_PAGE_INVALID_FONT_SIZE, 0);
    return fail(pdf_error_library);
  }
  const char* const local_name = HPDF_Page_GetLocalFontName(page_.page, font);
  if (local_name == nullptr) {
    HPDF_RaiseError(page_.page->error, HPDF_PAGE_INVALID_FONT, 0);
    return fail(pdf_error_library);
  }
  double px = 0;
  double py = 0;
  page_point(x, y, px, py);
  std::string& out = text_;
  out = "BT\012/";
  out += local_name;
  out += ' ';
  append_real(out, font_size);
  out += " Tf\012";
  append_real(out, static_cast<HPDF_REAL>(across));
  out += " 0 0 1 ";
  append_real(out, static_cast<HPDF_REAL>(px));
  out += ' ';
  append_real(out, static_cast<HPDF_REAL>(py));
  out += " Tm\012";
  return write(out);
}

bool body_machine::write(std::string_view text) {
  const HPDF_Stream content = static_cast<HPDF_PageAttr>(page_.page->attr)->stream;
  if (HPDF_Stream_Write(content, reinterpret_cast<const HPDF_BYTE*>(text.data()), static_cast<HPDF_UINT>(text.size())) !=
      HPDF_OK) {
    return fail(pdf_error_library);
  }
  return ok();
}

// As the library shows text: nothing when the text has no width.
bool body_machine::show(const std::string& codes, double x, double y, HPDF_Font font) {
  if (codes.empty()) return true;
  if (!begin_text(x, y, font, text_size(), text_across())) return false;
  const HPDF_TextWidth width =
      HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(codes.data()), static_cast<HPDF_UINT>(codes.size()));
  if (static_cast<HPDF_REAL>(width.width) * static_cast<HPDF_REAL>(text_size()) / 1000 != 0) {
    const HPDF_Stream content = static_cast<HPDF_PageAttr>(page_.page->attr)->stream;
    if (HPDF_Stream_WriteEscapeText(content, codes.c_str()) != HPDF_OK) return fail(pdf_error_library);
    if (!write(" Tj\012")) return false;
  }
  return write("ET\012");
}

// The library writes a composite font's text only through an encoder of its own: the codes go
// into the page's content as they are.
bool body_machine::show_hex(const std::string& digits, double x, double y, HPDF_Font font) {
  if (digits.empty()) return true;
  if (!begin_text(x, y, font, text_size(), text_across())) return false;
  return write("<" + digits + "> Tj\012ET\012");
}

// The character as a PDF text string: UTF-16BE after its byte order mark, in hex digits.
std::string text_string(char32_t c) {
  std::string hex = "<FEFF";
  char digits[16];
  if (c > 0xFFFF) {
    const char32_t v = c - 0x10000;
    std::snprintf(digits, sizeof digits, "%04X%04X", static_cast<unsigned>(0xD800 + (v >> 10)),
                  static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
  } else {
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(c));
  }
  hex += digits;
  hex += '>';
  return hex;
}

// As text in its face where the face can be embedded; else its path, marked as the character it
// stands for, so that it is found and copied all the same. Readers take the marked character in
// place of the text shown inside the mark and ignore a mark over paths alone: an invisible blank
// of the current font stands at the glyph's place.
bool body_machine::draw_outline_glyph(std::string_view path, const eps_outline_glyph& glyph) {
  if (pdf_composite_font* const font = pdf_outline_glyph_font(page_, glyph)) {
    if (!begin_text(glyph.x, glyph.y, font->font(), glyph.size, glyph.across)) return false;
    return write("<" + font->codes(std::u32string(1, glyph.character)) + "> Tj\012ET\012");
  }
  if (!ok() || !write("/Span <</ActualText " + text_string(glyph.character) + ">> BDC\012") ||
      !draw_commands(path)) {
    return false;
  }
  if (state_.font != nullptr) {
    if (!begin_text(glyph.x, glyph.y, state_.font->font, glyph.size, glyph.across)) return false;
    if (!write("3 Tr\012( ) Tj\0120 Tr\012ET\012")) return false;
  }
  return write("EMC\012");
}

// ---- operators ----

using args = std::span<const operand>;

bool numbers(args a, std::initializer_list<std::size_t> at) {
  for (const std::size_t i : at) {
    if (a[i].type != operand::kind::number) return false;
  }
  return true;
}

bool all_numbers(args a) {
  for (const operand& o : a) {
    if (o.type != operand::kind::number) return false;
  }
  return true;
}

// The codes of a string as the library's text: code 0 stands for no character and would end it.
std::string font_text(std::string_view codes) {
  std::string out;
  for (const char c : codes) {
    if (c != '\0') out += c;
  }
  return out;
}

bool select_font(body_machine& m, std::string_view name, double size) {
  const pdf_font_record* const font = pdf_load_font(m.page(), name);
  if (font == nullptr) return m.fail(m.page().error != 0 ? m.page().error : pdf_error_font_file);
  m.state().font = font;
  m.state().size = size;
  return true;
}

// size /Name BUZ0sf
bool op_select_font(body_machine& m, args a) {
  if (!numbers(a, {0}) || a[1].type != operand::kind::name) return m.fail();
  if (!select_font(m, a[1].text, a[0].value)) return false;
  m.state().scaled = false;
  return true;
}

// size sx sy /Name BUZ0vsf: the font scaled by sx / 1000 across and sy / 1000 up.
bool op_select_scaled_font(body_machine& m, args a) {
  if (!numbers(a, {0, 1, 2}) || a[3].type != operand::kind::name) return m.fail();
  if (!select_font(m, a[3].text, a[0].value)) return false;
  m.state().scaled = true;
  m.state().sx = a[1].value;
  m.state().sy = a[2].value;
  return true;
}

// (text) x y BUZ0sh; a hex string is a run of double-byte characters.
bool op_show(body_machine& m, args a) {
  if (!numbers(a, {1, 2})) return m.fail();
  if (m.state().font == nullptr) return m.fail();
  if (a[0].type == operand::kind::string) {
    return m.show(font_text(a[0].text), a[1].value, a[2].value, m.state().font->font);
  }
  if (a[0].type != operand::kind::wide_string) return m.fail();
  // Double-byte text is in the code page of the face the picture sets it in.
  const platform::code_page code_page =
      platform::wide_char_code_page(m.page().fonts->face_of(m.state().font->postscript));
  std::u32string text;
  // A pair with lead byte 0 is one byte of the face's code page alone.
  for (std::size_t i = 0; i + 1 < a[0].text.size(); i += 2) {
    const auto lead = static_cast<unsigned char>(a[0].text[i]);
    const auto trail = static_cast<unsigned char>(a[0].text[i + 1]);
    if (lead == 0) {
      const std::string one = platform::to_utf8(std::string(1, static_cast<char>(trail)), code_page);
      std::size_t at = 0;
      text += platform::next_utf8(one, at);
    } else {
      text += platform::double_byte_to_unicode(static_cast<std::uint16_t>(lead << 8 | trail), code_page);
    }
  }
  pdf_composite_font* const wide = pdf_double_byte_font(m.page(), m.state().font->postscript, text);
  if (wide == nullptr) return m.fail(m.page().error != 0 ? m.page().error : pdf_error_font_file);
  return m.show_hex(wide->codes(text), a[1].value, a[2].value, wide->font());
}

// [/name ...] x y BUZ0gsh: each name is a character of the current font's Windows-1252 text.
bool op_glyph_show(body_machine& m, args a) {
  if (a[0].type != operand::kind::glyph_names || !numbers(a, {1, 2})) return m.fail();
  const pdf_font_record* const font = m.state().font;
  if (font == nullptr) return m.fail();
  std::string codes;
  for (const std::string& name : a[0].names) {
    if (name == ".notdef") continue;
    const int unicode = glyph_name_unicode(name);
    if (unicode == 0) return m.fail();
    // The font takes Windows-1252 text: a character outside it has no code to draw.
    const int code = platform::unicode_to_cp1252(unicode);
    if (code > 0xFF) return m.fail();
    codes += static_cast<char>(code);
  }
  return m.show(codes, a[1].value, a[2].value, font->font);
}

// x1 y1 x2 y2 BUZ0line: a filled rectangle.
bool op_line(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  m.new_path();
  m.move_to(a[0].value, a[1].value);
  m.line_to(a[2].value, a[1].value);
  m.line_to(a[2].value, a[3].value);
  m.line_to(a[0].value, a[3].value);
  m.close_path();
  return m.fill();
}

// Points x y ... and a line width last: an open stroked line.
bool op_polyline(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  m.new_path();
  if (!m.set_line_width(a.back().value)) return false;
  for (std::size_t i = 0; i + 1 < a.size(); i += 2) m.line_to(a[i].value, a[i + 1].value);
  return m.stroke();
}

// rx ry cx cy w BUZ0ellipse
bool op_ellipse(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  if (!m.set_line_width(a[4].value)) return false;
  m.new_path();
  m.arc(a[2].value, a[3].value, a[0].value, a[1].value, 0, 360, false);
  return m.stroke();
}

// cx cy rx ry from to BUZ0ovalfill
bool op_oval_fill(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  m.new_path();
  m.arc(a[0].value, a[1].value, a[2].value, a[3].value, a[4].value, a[5].value, false);
  m.close_path();
  if (!m.set_line_width(0)) return false;
  return m.fill();
}

// The outline of a rectangle with elliptic corners of radii (rw, rh), as the writer's procedure
// traces it.
void round_rect_path(body_machine& m, double x, double y, double w, double h, double rw, double rh) {
  m.new_path();
  m.move_to(x + rw, y);
  m.line_to(x + w - rw, y);
  m.arc(x + w - rw, y + rh, rw, rh, 270, 0, false);
  m.line_to(x + w, y + h - rh);
  m.arc(x + w - rw, y + h - rh, rw, rh, 0, 90, false);
  m.line_to(x + rw, y + h);
  m.arc(x + rw, y + h - rh, rw, rh, 90, 180, false);
  m.line_to(x, y + rh);
  m.arc(x + rw, y + rh, rw, rh, 180, 270, false);
  m.close_path();
}

// w x y width height rw rh BUZ0rrect
bool op_round_rect(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  round_rect_path(m, a[1].value, a[2].value, a[3].value, a[4].value, a[5].value, a[6].value);
  if (!m.set_line_width(a[0].value)) return false;
  return m.stroke();
}

// x y width height rw rh BUZ0rrectfill
bool op_round_rect_fill(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  round_rect_path(m, a[0].value, a[1].value, a[2].value, a[3].value, a[4].value, a[5].value);
  if (!m.set_line_width(0)) return false;
  return m.fill();
}

bool op_newpath(body_machine& m, args) {
  m.new_path();
  return true;
}

bool op_moveto(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  m.move_to(a[0].value, a[1].value);
  return true;
}

bool op_lineto(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  m.line_to(a[0].value, a[1].value);
  return true;
}

bool op_closepath(body_machine& m, args) {
  m.close_path();
  return true;
}

bool op_fill(body_machine& m, args) { return m.fill(); }
bool op_stroke(body_machine& m, args) { return m.stroke(); }

bool op_setlinewidth(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  return m.set_line_width(a[0].value);
}

bool op_setlinecap(body_machine& m, args a) {
  if (!all_numbers(a) || a[0].value < 0 || a[0].value > 2) return m.fail();
  HPDF_Page_SetLineCap(m.page().page, static_cast<HPDF_LineCap>(static_cast<int>(a[0].value)));
  return m.ok();
}

bool op_setlinejoin(body_machine& m, args a) {
  if (!all_numbers(a) || a[0].value < 0 || a[0].value > 2) return m.fail();
  HPDF_Page_SetLineJoin(m.page().page, static_cast<HPDF_LineJoin>(static_cast<int>(a[0].value)));
  return m.ok();
}

bool op_gsave(body_machine& m, args) { return m.save(); }
bool op_grestore(body_machine& m, args) { return m.restore(); }

bool unit_range(args a) {
  for (const operand& o : a) {
    if (o.type != operand::kind::number || o.value < 0.0 || o.value > 1.0) return false;
  }
  return true;
}

bool op_setgray(body_machine& m, args a) {
  if (!unit_range(a)) return m.fail();
  const auto g = static_cast<HPDF_REAL>(a[0].value);
  HPDF_Page_SetGrayFill(m.page().page, g);
  HPDF_Page_SetGrayStroke(m.page().page, g);
  return m.ok();
}

bool op_setrgbcolor(body_machine& m, args a) {
  if (!unit_range(a)) return m.fail();
  const auto r = static_cast<HPDF_REAL>(a[0].value);
  const auto g = static_cast<HPDF_REAL>(a[1].value);
  const auto b = static_cast<HPDF_REAL>(a[2].value);
  return m.set_rgb(r, g, b);
}

bool op_setcmykcolor(body_machine& m, args a) {
  if (!unit_range(a)) return m.fail();
  const auto c = static_cast<HPDF_REAL>(a[0].value);
  const auto y = static_cast<HPDF_REAL>(a[1].value);
  const auto mg = static_cast<HPDF_REAL>(a[2].value);
  const auto k = static_cast<HPDF_REAL>(a[3].value);
  HPDF_Page_SetCMYKFill(m.page().page, c, y, mg, k);
  HPDF_Page_SetCMYKStroke(m.page().page, c, y, mg, k);
  return m.ok();
}

// Overprinting matters to colour separations only, which a PDF picture leaves to its user.
bool op_setoverprint(body_machine& m, args a) {
  return a[0].type == operand::kind::boolean ? true : m.fail();
}

bool op_matrix(body_machine& m, args) {
  operand o;
  o.type = operand::kind::matrix;
  m.stack().push_back(o);
  return true;
}

bool op_currentmatrix(body_machine& m, args a) {
  if (a[0].type != operand::kind::matrix) return m.fail();
  operand o;
  o.type = operand::kind::matrix;
  o.m = m.state().ctm;
  m.stack().push_back(o);
  return true;
}

bool op_setmatrix(body_machine& m, args a) {
  if (a[0].type != operand::kind::matrix) return m.fail();
  m.state().ctm = a[0].m;
  return true;
}

bool op_translate(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  m.state().ctm = m.state().ctm.after(affine{1, 0, 0, 1, a[0].value, a[1].value});
  return true;
}

bool op_scale(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  m.state().ctm = m.state().ctm.after(affine{a[0].value, 0, 0, a[1].value, 0, 0});
  return true;
}

bool op_arc(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  m.arc(a[0].value, a[1].value, a[2].value, a[2].value, a[3].value, a[4].value, false);
  return true;
}

bool op_arcn(body_machine& m, args a) {
  if (!all_numbers(a)) return m.fail();
  m.arc(a[0].value, a[1].value, a[2].value, a[2].value, a[3].value, a[4].value, true);
  return true;
}

struct body_operator {
  std::string_view name;
  std::size_t operands;
  bool (*run)(body_machine&, args);
};

// Every operator the EPS writer puts into a body, with the number of operands it takes.
constexpr std::array<body_operator, 33> body_operators = {{
    {"BUZ0sf", 2, op_select_font},
    {"BUZ0vsf", 4, op_select_scaled_font},
    {"BUZ0sh", 3, op_show},
    {"BUZ0gsh", 3, op_glyph_show},
    {"BUZ0line", 4, op_line},
    {"BUZ0slash", 5, op_polyline},
    {"BUZ0angle", 7, op_polyline},
    {"BUZ0ellipse", 5, op_ellipse},
    {"BUZ0ovalfill", 6, op_oval_fill},
    {"BUZ0rrect", 7, op_round_rect},
    {"BUZ0rrectfill", 6, op_round_rect_fill},
    {"newpath", 0, op_newpath},
    {"moveto", 2, op_moveto},
    {"lineto", 2, op_lineto},
    {"closepath", 0, op_closepath},
    {"fill", 0, op_fill},
    {"stroke", 0, op_stroke},
    {"setlinewidth", 1, op_setlinewidth},
    {"setlinecap", 1, op_setlinecap},
    {"setlinejoin", 1, op_setlinejoin},
    {"gsave", 0, op_gsave},
    {"grestore", 0, op_grestore},
    {"setgray", 1, op_setgray},
    {"setrgbcolor", 3, op_setrgbcolor},
    {"setcmykcolor", 4, op_setcmykcolor},
    {"setoverprint", 1, op_setoverprint},
    {"matrix", 0, op_matrix},
    {"currentmatrix", 1, op_currentmatrix},
    {"setmatrix", 1, op_setmatrix},
    {"translate", 2, op_translate},
    {"scale", 2, op_scale},
    {"arc", 5, op_arc},
    {"arcn", 5, op_arcn},
}};

const body_operator* find_operator(std::string_view name) {
  for (const body_operator& op : body_operators) {
    if (op.name == name) return &op;
  }
  return nullptr;
}

bool body_machine::execute(const eps_token& token) {
  if (array_ != nullptr) {
    if (token.kind == eps_token_kind::literal_name) {
      array_->push_back(token.text);
      return true;
    }
    if (token.kind != eps_token_kind::array_end) return fail();
    operand o;
    o.type = operand::kind::glyph_names;
    o.names = std::move(*array_);
    array_->clear();
    array_ = nullptr;
    stack_.push_back(std::move(o));
    return true;
  }
  operand o;
  switch (token.kind) {
    case eps_token_kind::number:
      o.value = token.number;
      stack_.push_back(std::move(o));
      return true;
    case eps_token_kind::string:
    case eps_token_kind::hex_string:
      o.type = token.kind == eps_token_kind::string ? operand::kind::string : operand::kind::wide_string;
      o.text = token.text;
      stack_.push_back(std::move(o));
      return true;
    case eps_token_kind::literal_name:
      o.type = operand::kind::name;
      o.text = token.text;
      stack_.push_back(std::move(o));
      return true;
    case eps_token_kind::array_begin:
      array_ = &array_names_;
      return true;
    case eps_token_kind::array_end:
    case eps_token_kind::end:
      return fail();
    case eps_token_kind::name:
      break;
  }
  if (token.text == "true" || token.text == "false") {
    o.type = operand::kind::boolean;
    o.value = token.text == "true" ? 1.0 : 0.0;
    stack_.push_back(std::move(o));
    return true;
  }
  const body_operator* const op = find_operator(token.text);
  if (op == nullptr || stack_.size() < op->operands) return fail();
  // Taken off the stack first: an operator may push its result.
  taken_.assign(std::make_move_iterator(stack_.end() - static_cast<std::ptrdiff_t>(op->operands)),
                std::make_move_iterator(stack_.end()));
  stack_.resize(stack_.size() - op->operands);
  return op->run(*this, taken_);
}

bool body_machine::run(std::string_view body, std::span<const eps_outline_glyph> outline_glyphs) {
  const bool drawn = draw(body, outline_glyphs);
  // The library frees only the graphics state in force: every saved one is given back, also
  // after a failure.
  while (!saved_.empty()) {
    saved_.pop_back();
    HPDF_Page_GRestore(page_.page);
  }
  return drawn && ok();
}

bool body_machine::draw(std::string_view body, std::span<const eps_outline_glyph> outline_glyphs) {
  std::size_t at = 0;
  for (const eps_outline_glyph& glyph : outline_glyphs) {
    // Glyphs out of the body's order are not the writer's.
    if (glyph.begin < at || glyph.end < glyph.begin || glyph.end > body.size()) return fail();
    if (!draw_commands(body.substr(at, glyph.begin - at)) ||
        !draw_outline_glyph(body.substr(glyph.begin, glyph.end - glyph.begin), glyph)) {
      return false;
    }
    at = glyph.end;
  }
  return draw_commands(body.substr(at));
}

bool body_machine::draw_commands(std::string_view body) {
  eps_token_reader reader(body);
  eps_token token;
  while (true) {
    if (!reader.next(token)) return fail();
    if (token.kind == eps_token_kind::end) break;
    if (!execute(token)) return false;
  }
  // Operands left over or an open array mean text the writer does not make.
  return array_ == nullptr && stack_.empty() ? true : fail();
}

}  // namespace

bool pdf_draw_body(pdf_page& page, std::string_view body, std::span<const eps_outline_glyph> outline_glyphs) {
  body_machine machine(page);
  return machine.run(body, outline_glyphs);
}
