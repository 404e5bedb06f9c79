#include "pictures/svg/svg_writer.h"

#include <algorithm>
#include <charconv>

#include "model/tree/ceqn.h"
#include "model/settings/ceqn_color_convert.h"
#include "model/settings/cunit.h"
#include "model/elements/geometry_rects.h"
#include "platform/cp1252.h"
#include "platform/services.h"

namespace {

constexpr double units_per_point = 32.0;
constexpr std::int32_t margin_left = 57, margin_right = 58, margin_top = 59, margin_bottom = 60;
constexpr std::string_view svg_namespace = "http://www.w3.org/2000/svg";
constexpr std::string_view xlink_namespace = "http://www.w3.org/1999/xlink";
constexpr std::string_view xml_declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::string number_text(double value, std::chars_format format, int precision) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, format, precision);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

float margin(const ceqn& eqn, std::int32_t setting) {
  return static_cast<float>(eqn.spacing(setting).convert_to(cunit::pt, 100.0f));
}

}  // namespace

std::string svg_font_key(std::string_view font, std::int32_t style) {
  std::string key(font);
  if ((style & 1) != 0) key += "-bold";
  if ((style & 2) != 0) key += "-italic";
  return key;
}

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

std::string svg_float_text(double value) {
  // The stream's general notation; -0 is written as 0.
  if (value == 0.0) return "0";
  return number_text(value, std::chars_format::general, 6);
}

std::string svg_fixed_text(double value) { return number_text(value, std::chars_format::fixed, 3); }

csvg_writer::csvg_writer(ceqn& equation, const svg_options& options)
    : eqn_(equation), options_(options), outlines_(svg_outlines_in(options.outline_folder)) {}

bool csvg_writer::write_document(const myrbtree<epsf_t*>& items, std::string_view data, std::string& out) {
  out.clear();
  if (!document_.CreateByRoot("svg", "")) return false;
  const CMlXMLElement root = document_.GetRootElement();
  myrect box;
  myrect extent;
  if (eqn_.root() != nullptr) bounding_rects(eqn_.root(), eqn_.nudges, eqn_.view_rate, box, extent);
  // The 3 units are added in floating point: a box at the ends of the integer range must not
  // overflow.
  const float x0 = (static_cast<float>(box.left) - 3) * 0.03125f - margin(eqn_, margin_left);
  const float y0 = (static_cast<float>(box.top) - 3) * 0.03125f - margin(eqn_, margin_top);
  const float x1 = (static_cast<float>(box.right) + 3) * 0.03125f + margin(eqn_, margin_right);
  const float y1 = (static_cast<float>(box.bottom) + 3) * 0.03125f + margin(eqn_, margin_bottom);
  const float rate = options_.export_rate / 100.0f;
  root.SetAttribute("xmlns", std::string(svg_namespace));
  root.SetAttribute("xmlns:xlink", std::string(xlink_namespace));
  root.SetAttribute("viewBox", svg_fixed_text(x0) + ' ' + svg_fixed_text(y0) + ' ' + svg_fixed_text(x1 - x0) + ' ' +
                                   svg_fixed_text(y1 - y0));
  root.SetAttribute("width", svg_fixed_text(rate * (x1 - x0)) + "pt");
  root.SetAttribute("height", svg_fixed_text(rate * (y1 - y0)) + "pt");
  write_elements(root, items.root());
  embed_glyphs(root);
  root.PrependChild(document_.CreateComment("QJFDATA" + std::string(data)));
  // The serialiser writes nothing for a text that holds a character XML forbids.
  const std::string written = document_.GetXML(options_.indent);
  if (written.empty()) return false;
  out = fix_char_refs(written);
  if (options_.xml_header) out.insert(0, xml_declaration);
  return true;
}

CMlXMLElement csvg_writer::append_element(const CMlXMLElement& parent, const std::string& name) {
  return CMlXMLElement(parent.AppendChild(document_.CreateElement(name)));
}

void csvg_writer::append_text(const CMlXMLElement& parent, const std::string& text) {
  parent.AppendChild(document_.CreateTextNode(text));
}

void csvg_writer::write_glyph(const CMlXMLElement& parent, double x, double y, std::uint32_t code,
                              std::string_view font, double size, std::int32_t style, std::uint32_t color_index) {
  write_glyph_rgb(parent, x, y, code, font, size, style, color_text(color_index));
}

void csvg_writer::write_glyph_rgb(const CMlXMLElement& parent, double x, double y, std::uint32_t code,
                                  std::string_view font, double size, std::int32_t style, const std::string& fill,
                                  double stretch) {
  // Control codes have no glyph, and XML cannot hold them.
  if (code < 32 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
  std::string content;
  if (code < 128) {
    content.assign(1, static_cast<char>(code));
  } else {
    int value = code < 256 ? platform::cp1252_to_unicode(static_cast<int>(code)) : static_cast<int>(code);
    // The five Windows-1252 codes without a character stand for the control of the same value.
    if (value == 0) value = static_cast<int>(code);
    content = "&##" + std::to_string(value) + ';';
  }
  const std::string key = svg_font_key(font, style);
  add_font_use(key, static_cast<std::uint16_t>(code));
  if (write_embedded_glyph(parent, x, y, code, key, size, fill, stretch, content)) return;
  const CMlXMLElement text = append_element(parent, "text");
  text.SetAttribute("font-size", svg_float_text(size));
  text.SetAttribute("font-family", std::string(font));
  text.SetAttribute("x", svg_float_text(x / stretch));
  text.SetAttribute("y", svg_float_text(y));
  if ((style & 1) != 0) text.SetAttribute("font-weight", "bold");
  if ((style & 2) != 0) text.SetAttribute("font-style", "italic");
  text.SetAttribute("fill", fill);
  if (stretch != 1.0) text.SetAttribute("transform", "scale(" + svg_float_text(stretch) + " 1)");
  append_text(text, content);
}

bool csvg_writer::write_embedded_glyph(const CMlXMLElement& parent, double x, double y, std::uint32_t code,
                                       const std::string& key, double size, const std::string& fill, double stretch,
                                       const std::string& content) {
  if (!options_.embed_glyphs || code > 0xFF) return false;
  const std::string* const outline = outlines_.outline(key, code);
  if (outline == nullptr) return false;
  std::string id = "g";
  for (const char c : key) id += c == ' ' ? '_' : c;
  id += '.' + std::to_string(code);
  if (std::none_of(embedded_.begin(), embedded_.end(), [&id](const auto& e) { return e.first == id; })) {
    embedded_.emplace_back(id, outline);
  }
  const double scale = size / 1000.0;
  const CMlXMLElement use = append_element(parent, "use");
  use.SetAttribute("xlink:href", '#' + id);
  use.SetAttribute("transform", "translate(" + svg_float_text(x) + ' ' + svg_float_text(y) + ") scale(" +
                           svg_float_text(scale * stretch) + ' ' + svg_float_text(-scale) + ')');
  use.SetAttribute("fill", fill);
  // The character stays readable as the glyph's title.
  append_text(append_element(use, "title"), content);
  return true;
}

void csvg_writer::embed_glyphs(const CMlXMLElement& root) {
  if (embedded_.empty()) return;
  const CMlXMLElement defs(root.PrependChild(document_.CreateElement("defs")));
  for (const auto& [id, outline] : embedded_) {
    const CMlXMLElement path = append_element(defs, "path");
    path.SetAttribute("id", id);
    path.SetAttribute("d", *outline);
  }
}

void csvg_writer::add_font_use(std::string_view key, std::uint16_t code) {
  const auto record = std::find_if(font_uses_.begin(), font_uses_.end(),
                                   [key](const svg_fontuse_t& r) { return r.key == key; });
  if (record == font_uses_.end()) {
    font_uses_.push_back({std::string(key), {code}});
    return;
  }
  if (std::find(record->codes.begin(), record->codes.end(), code) == record->codes.end()) record->codes.push_back(code);
}

std::string csvg_writer::next_clip_id() { return "clip" + std::to_string(clip_counter_++); }

std::string csvg_writer::color_text(std::uint32_t color_index) const {
  color_unit_t colour;
  if (!eqn_.colors.find(static_cast<std::int32_t>(color_index), colour)) return rgb_text(0, 0, 0);
  const color_rgb8 rgb = color_to_rgb8(colour);
  return rgb_text(rgb.r, rgb.g, rgb.b);
}

std::string csvg_writer::rgb_text(int red, int green, int blue) const {
  if (options_.color_in_gray) {
    const int grey = static_cast<int>(0.30 * red + 0.59 * green + 0.11 * blue);
    red = green = blue = grey;
  }
  constexpr std::string_view digits = "0123456789abcdef";
  std::string text = "#";
  for (const int channel : {red, green, blue}) {
    const int value = std::clamp(channel, 0, 255);
    text += digits[static_cast<std::size_t>(value >> 4)];
    text += digits[static_cast<std::size_t>(value & 15)];
  }
  return text;
}

std::string csvg_writer::fix_char_refs(std::string text) {
  constexpr std::string_view marker = "&amp;##";
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 2)) {
    text.replace(at, marker.size(), "&#");
  }
  return text;
}

