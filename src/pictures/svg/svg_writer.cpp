/*
 * Assembles an SVG document from the elements that the tree walk writes, and supplies the number,
 * colour and glyph output they share. The elements collect in a buffer of their own first, because
 * only writing them shows which glyph outlines the document has to define. The root element, the
 * data comment, the definitions and then the buffered elements follow in the output. A glyph
 * becomes a reference to an embedded outline where one is available, and otherwise a text element.
 * Numbers take a fast path when its rounding is certain and std::to_chars when it is not.
 */
#include "pictures/svg/svg_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "model/elements/geometry_rects.h"
#include "model/settings/ceqn_color_convert.h"
#include "model/settings/cunit.h"
#include "model/tree/ceqn.h"
#include "platform/cp1252.h"
#include "platform/services.h"

namespace {

// Indices of spacing settings, which margin() reads and converts to points.
constexpr std::int32_t margin_left = 57, margin_right = 58, margin_top = 59, margin_bottom = 60;
constexpr std::string_view svg_namespace = "http://www.w3.org/2000/svg";
constexpr std::string_view xlink_namespace = "http://www.w3.org/1999/xlink";
constexpr std::string_view xml_declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A number that does not fit the 64 characters is written as 0: 1e70 with three decimals would
// need 75.
void append_number(std::string& out, double value, std::chars_format format, int precision) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, format, precision);
  if (error == std::errc()) {
    out.append(text, end);
  } else {
    out += '0';
  }
}

// The whole number nearest to a product below 1e9 of a number and a power of ten; none when the
// product lies within 1e-6 of a half, where the digits the product lost (below 1e-7) could decide.
std::optional<std::uint64_t> nearest_whole(double product) {
  // The product must not be negative, as the result is unsigned; callers pass magnitudes. 1234.4
  // gives 1234, 1234.7 gives 1235, and 1234.5 gives none.
  const double whole = std::floor(product);
  const double fraction = product - whole;
  if (std::abs(fraction - 0.5) < 1e-6) return std::nullopt;
  return static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

// The error needs no check: the largest 64-bit value has 20 digits and the buffer holds 24.
void append_digits(std::string& out, std::uint64_t value) {
  char text[24];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  out.append(text, end);
}

// Six significant digits in fixed notation for magnitudes from 1e-4 to 1e6, as the general notation
// writes them; false, with nothing written, for other magnitudes and near halves.
bool append_general_short(std::string& out, double value) {
  // The two tables go together: a magnitude at or above powers[i] but below the next power, times
  // scales[i], lies between 1e5 and 1e6 and so has six whole digits. 0.0123456789 finds 1e-2, is
  // multiplied by 1e7 and rounds to 123457.
  constexpr std::array<double, 10> powers = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5};
  constexpr std::array<double, 10> scales = {1e9, 1e8, 1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1, 1e0};
  const double magnitude = std::abs(value);
  // The doubles nearest to the negative powers lie above them, so that the comparisons are exact.
  if (!(magnitude >= powers.front() && magnitude < 1e6)) return false;
  int exponent = static_cast<int>(powers.size()) - 1;
  while (magnitude < powers[static_cast<std::size_t>(exponent)]) --exponent;
  std::optional<std::uint64_t> digits = nearest_whole(magnitude * scales[static_cast<std::size_t>(exponent)]);
  if (!digits) return false;
  // Turns the table index into the decimal exponent, as index 4 holds 1e0.
  exponent -= 4;
  // Rounding can carry into a seventh digit: 9.999999 gives 1000000, which becomes 100000 with the
  // exponent raised, and prints as 10. At exponent 5 the value has reached 1e6, which general
  // notation writes with an exponent, so it is left to the caller's fallback.
  if (*digits == 1000000) {
    if (exponent == 5) return false;
    *digits = 100000;
    ++exponent;
  }
  char text[6];
  std::to_chars(text, text + sizeof text, *digits);
  std::size_t last = sizeof text;
  while (last > 1 && text[last - 1] == '0') --last;
  if (value < 0) out += '-';
  // Below 1 the zeros after the point come from the exponent: 0.00012 has exponent -4 and gets
  // three zeros before 12.
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(text, last);
    return true;
  }
  // The whole part is copied at full length, including zeros trimmed from `last`: 1200 has the
  // digits 120000, `last` 2 and `whole` 4, and prints as 1200 without a point.
  const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
  out.append(text, whole);
  if (last <= whole) return true;
  out += '.';
  out.append(text + whole, last - whole);
  return true;
}

// Three decimals for magnitudes below 1e6; false, with nothing written, for others and near halves.
bool append_fixed_short(std::string& out, double value) {
  const double magnitude = std::abs(value);
  // The comparison is negated so that a NaN is refused too.
  if (!(magnitude < 1e6)) return false;
  const std::optional<std::uint64_t> thousandths = nearest_whole(magnitude * 1000);
  if (!thousandths) return false;
  // The sign bit is tested, not value < 0, so that -0 gives -0.000 as the fallback's fixed
  // notation does.
  if (std::signbit(value)) out += '-';
  append_digits(out, *thousandths / 1000);
  const std::uint64_t rest = *thousandths % 1000;
  out += '.';
  // The three decimals are written one by one to keep leading zeros: 5.007 leaves a rest of 7 and
  // needs 007.
  out += static_cast<char>('0' + rest / 100);
  out += static_cast<char>('0' + rest / 10 % 10);
  out += static_cast<char>('0' + rest % 10);
  return true;
}

float margin(const ceqn& eqn, std::int32_t setting) {
  return static_cast<float>(eqn.spacing(setting).convert_to(cunit::pt, 100.0f));
}

}  // namespace

// Bit 1 of the style means bold and bit 2 italic, so style 3 appends -bold-italic. The key
// identifies a font face in the usage records, the outline lookup and the glyph ids, so its form
// must stay the same for all three.
std::string svg_font_key(std::string_view font, std::int32_t style) {
  std::string key(font);
  if ((style & 1) != 0) key += "-bold";
  if ((style & 2) != 0) key += "-italic";
  return key;
}

// Indentation follows a setting named for MathML, so a change to that setting also changes SVG
// output. The outline folder is not set here and keeps its initial value.
svg_options current_svg_options() {
  const platform::app_state& state = platform::current_services().state;
  svg_options options;
  options.xml_header = state.import_export.svg_export_xml_header != 0;
  options.indent = state.import_export.mathml_imp_indent_output != 0;
  options.embed_glyphs = state.import_export.svg_export_embed_qj_fonts != 0;
  options.export_rate = static_cast<float>(state.settings.export_rate);
  options.color_in_gray = state.settings.show_color_in_gray != 0;
  return options;
}

void svg_append_float(std::string& out, double value) {
  // The stream's general notation; -0 is written as 0.
  if (value == 0.0) {
    out += '0';
    return;
  }
  // The short form appends nothing when it returns false, so the fallback can append without
  // removing anything. 1000000 takes the fallback and becomes 1e+06.
  if (!append_general_short(out, value)) append_number(out, value, std::chars_format::general, 6);
}

void svg_append_fixed(std::string& out, double value) {
  if (!append_fixed_short(out, value)) append_number(out, value, std::chars_format::fixed, 3);
}

std::string svg_float_text(double value) {
  std::string text;
  svg_append_float(text, value);
  return text;
}

std::string svg_fixed_text(double value) {
  std::string text;
  svg_append_fixed(text, value);
  return text;
}

// `markup_` writes into `elements_`, not into the final document. It starts one level deeper than
// the root markup because its elements end up inside the svg element.
csvg_writer::csvg_writer(ceqn& equation, const svg_options& options)
    : eqn_(equation),
      options_(options),
      markup_(elements_, options.indent, 1),
      outlines_(svg_outlines_in(options.outline_folder)) {}

// Returns false with `out` empty if either markup fails. `out` is cleared here, but the collected
// elements and outlines are not, so each document needs a writer of its own.
bool csvg_writer::write_document(const myrbtree<epsf_t*>& items, std::string_view data, std::string& out) {
  out.clear();
  myrect box;
  myrect extent;
  if (eqn_.root() != nullptr) bounding_rects(eqn_.root(), eqn_.nudges, eqn_.view_rate, box, extent);
  // The 3 units are added in floating point: a box at the ends of the integer range must not
  // overflow.
  const float x0 = (static_cast<float>(box.left) - 3) * 0.03125f - margin(eqn_, margin_left);
  // Units become points before the margin is taken off: a top of 35 with a margin of 2 gives 32 *
  // 0.03125 - 2 = -1.
  const float y0 = (static_cast<float>(box.top) - 3) * 0.03125f - margin(eqn_, margin_top);
  const float x1 = (static_cast<float>(box.right) + 3) * 0.03125f + margin(eqn_, margin_right);
  const float y1 = (static_cast<float>(box.bottom) + 3) * 0.03125f + margin(eqn_, margin_bottom);
  // The export rate is a percentage. It scales only the width and height of the picture, while the
  // viewBox stays in unscaled points, so no coordinate inside depends on it.
  const float rate = options_.export_rate / 100.0f;
  // Must run before the definitions are written, since it fills the list of outlines they come
  // from.
  write_elements(items.root());
  if (markup_.failed()) return false;

  const std::string comment = "QJFDATA" + std::string(data);
  out.reserve(xml_declaration.size() + 256 + comment.size() + elements_.size());
  if (options_.xml_header) out += xml_declaration;
  svg_markup root(out, options_.indent, 0);
  root.open("svg");
  std::string value;
  svg_append_fixed(value, rate * (y1 - y0));
  value += "pt";
  root.attribute("height", value);
  value.clear();
  // The viewBox holds the left, the top, the width and the height, not the two corners.
  for (const float number : {x0, y0, x1 - x0, y1 - y0}) {
    if (!value.empty()) value += ' ';
    svg_append_fixed(value, number);
  }
  root.attribute("viewBox", value);
  value.clear();
  svg_append_fixed(value, rate * (x1 - x0));
  value += "pt";
  root.attribute("width", value);
  root.attribute("xmlns", svg_namespace);
  root.attribute("xmlns:xlink", xlink_namespace);
  root.comment(comment, !embedded_.empty() || !elements_.empty());
  write_embedded_outlines(root);
  root.children(elements_);
  root.close();
  if (root.failed()) {
    // Drops the partial document, so that a caller does not receive half of one.
    out.clear();
    return false;
  }
  return true;
}

// Resolves the colour index to text and leaves the stretch at its default.
void csvg_writer::write_glyph(double x, double y, std::uint32_t code, std::string_view font, double size,
                              std::int32_t style, std::uint32_t color_index) {
  write_glyph_rgb(x, y, code, font, size, style, color_text(color_index));
}

void csvg_writer::write_glyph_rgb(double x, double y, std::uint32_t code, std::string_view font, double size,
                                  std::int32_t style, std::string_view fill, double stretch) {
  // Control codes have no glyph, and XML cannot hold them.
  if (code < 32 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
  const std::string key = svg_font_key(font, style);
  // The use is recorded before the form is chosen, so that embedded glyphs and text elements are
  // both counted.
  add_font_use(key, static_cast<std::uint16_t>(code));
  if (write_embedded_glyph(x, y, code, key, size, fill, stretch)) return;
  markup_.open("text");
  markup_.attribute("fill", fill);
  markup_.attribute("font-family", font);
  markup_.attribute_number("font-size", size);
  if ((style & 2) != 0) markup_.attribute("font-style", "italic");
  if ((style & 1) != 0) markup_.attribute("font-weight", "bold");
  if (stretch != 1.0) {
    std::string transform = "scale(";
    svg_append_float(transform, stretch);
    transform += " 1)";
    markup_.attribute("transform", transform);
  }
  // The transform scales the position as well as the glyph, so x is divided by the stretch
  // beforehand: x 30 with stretch 1.5 is written as 20 and lands at 30. The stretch must not be
  // zero.
  markup_.attribute_number("x", x / stretch);
  markup_.attribute_number("y", y);
  write_glyph_char(code);
  markup_.close();
}

// Codes 128 to 255 are read as Windows-1252, so 0x80 becomes the euro sign U+20AC; from 256 on the
// code is already Unicode.
void csvg_writer::write_glyph_char(std::uint32_t code) {
  if (code < 128) {
    const char c = static_cast<char>(code);
    markup_.text(std::string_view(&c, 1));
    return;
  }
  int value = code < 256 ? platform::cp1252_to_unicode(static_cast<int>(code)) : static_cast<int>(code);
  // The five Windows-1252 codes without a character stand for the control of the same value.
  if (value == 0) value = static_cast<int>(code);
  markup_.char_reference(static_cast<std::uint32_t>(value));
}

// Each false return comes before any markup is written, so the caller can still write the glyph as
// text.
bool csvg_writer::write_embedded_glyph(double x, double y, std::uint32_t code, std::string_view key, double size,
                                       std::string_view fill, double stretch) {
  if (!options_.embed_glyphs || code > 0xFF) return false;
  const std::string* const outline = outlines_.outline(key, code);
  if (outline == nullptr) return false;
  std::string id;
  id.reserve(key.size() + 8);
  // Spaces are replaced because an XML id cannot contain them. The key "Foo Bar-bold" with code 65
  // gives gFoo_Bar-bold.65.
  id += 'g';
  id += key;
  std::replace(id.begin(), id.end(), ' ', '_');
  id += '.';
  append_digits(id, code);
  // An outline is listed once however often the glyph occurs. The list keeps a pointer to the
  // outline text, which must stay valid until write_embedded_outlines reads it.
  if (std::none_of(embedded_.begin(), embedded_.end(), [&id](const auto& e) { return e.first == id; })) {
    embedded_.emplace_back(id, outline);
  }
  // Outlines are drawn at 1000 units to the font size, so size 12 gives a scale of 0.012. The
  // vertical scale is negated below because SVG's y axis points down.
  const double scale = size / 1000.0;
  markup_.open("use");
  markup_.attribute("fill", fill);
  std::string transform;
  transform.reserve(64);
  transform += "translate(";
  svg_append_float(transform, x);
  transform += ' ';
  svg_append_float(transform, y);
  transform += ") scale(";
  svg_append_float(transform, scale * stretch);
  transform += ' ';
  svg_append_float(transform, -scale);
  transform += ')';
  markup_.attribute("transform", transform);
  markup_.attribute("xlink:href", '#' + id);
  // The character stays readable as the glyph's title.
  markup_.open("title");
  write_glyph_char(code);
  markup_.close();
  markup_.close();
  return true;
}

// Writes the paths that the use elements refer to, in order of first use, and no defs element at
// all when there are none.
void csvg_writer::write_embedded_outlines(svg_markup& root) const {
  if (embedded_.empty()) return;
  root.open("defs");
  for (const auto& [id, outline] : embedded_) {
    root.open("path");
    root.attribute("d", *outline);
    root.attribute("id", id);
    root.close();
  }
  root.close();
}

void csvg_writer::add_font_use(std::string_view key, std::uint16_t code) {
  const auto record = std::find_if(font_uses_.begin(), font_uses_.end(),
                                   [key](const svg_fontuse_t& r) { return r.key == key; });
  if (record == font_uses_.end()) {
    font_uses_.push_back({std::string(key), {code}});
    return;
  }
  // Each code is kept once per font key, in order of first use.
  if (std::find(record->codes.begin(), record->codes.end(), code) == record->codes.end()) record->codes.push_back(code);
}

// The counter advances with each call, so that ids from one writer differ.
std::string csvg_writer::next_clip_id() { return "clip" + std::to_string(clip_counter_++); }

std::string csvg_writer::color_text(std::uint32_t color_index) const {
  color_unit_t colour;
  // An index missing from the colour table gives black.
  if (!eqn_.colors.find(static_cast<std::int32_t>(color_index), colour)) return rgb_text(0, 0, 0);
  const color_rgb8 rgb = color_to_rgb8(colour);
  return rgb_text(rgb.r, rgb.g, rgb.b);
}

// Attributes are written in alphabetical order, as in the other elements of this writer.
void csvg_writer::filled_rect(std::uint32_t color_index, double x, double y, double width, double height) {
  const std::string colour = color_text(color_index);
  markup_.open("rect");
  markup_.attribute("fill", colour);
  markup_.attribute_number("height", height);
  markup_.attribute("stroke", colour);
  markup_.attribute("stroke-width", "0");
  markup_.attribute_number("width", width);
  markup_.attribute_number("x", x);
  markup_.attribute_number("y", y);
  markup_.close();
}

std::string csvg_writer::rgb_text(int red, int green, int blue) const {
  if (options_.color_in_gray) {
    // The weights add up to 1 and the fraction is cut off: 200, 100, 50 gives 124.5, so 124 and
    // the text #7c7c7c.
    const int grey = static_cast<int>(0.30 * red + 0.59 * green + 0.11 * blue);
    red = green = blue = grey;
  }
  constexpr std::string_view digits = "0123456789abcdef";
  std::string text = "#";
  for (const int channel : {red, green, blue}) {
    // Clamping keeps both hexadecimal digit indices between 0 and 15; a channel of 300 is written
    // as ff.
    const int value = std::clamp(channel, 0, 255);
    text += digits[static_cast<std::size_t>(value >> 4)];
    text += digits[static_cast<std::size_t>(value & 15)];
  }
  return text;
}
