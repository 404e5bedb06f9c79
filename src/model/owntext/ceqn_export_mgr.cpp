#include "model/owntext/ceqn_export_mgr.h"

#include "model/elements/celem.h"
#include "model/elements/celem_lookup.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_color.h"
#include "model/owntext/qjf_style_order.h"
#include "model/owntext/qjf_writer.h"
#include "core/invariant.h"
#include "platform/printf_format.h"
#include "platform/services.h"

namespace {

constexpr std::size_t max_font_name_length = 1023;
// Room for the information section besides a title of its own: 139 bytes with the default title
// and a four-digit year; escaping at most doubles a title.
constexpr std::size_t information_room = 160;
// The content of a typical equation fits; a text grows by small steps up to a few kilobytes.
constexpr std::size_t content_room = 1024;
constexpr std::uint32_t frame_bits = flag_box_line_1 | flag_box_line_2 | flag_rule_below_line | flag_rule_below_multibox;

// Appends printf output formatted in the "C" locale.
template <typename... Args>
void append_format(mystring& out, platform::printf_format<std::type_identity_t<Args>...> format,
                   const Args&... args) {
  const std::string text = platform::format_text<Args...>(format, args...);
  out.append_bytes(text.data(), text.size());
}

// An integer as "%<width>d" prints it with blanks, or a non-negative one as "%0<width>d" with zeros.
void append_padded(mystring& out, std::int32_t value, std::size_t width, char fill) {
  std::array<char, 16> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  const auto length = static_cast<std::size_t>(result.ptr - digits.data());
  for (std::size_t i = length; i < width; ++i) out.append_char(fill);
  out.append_bytes(digits.data(), length);
}

// Integers as "%d" prints them, separated by ",".
void append_int_list(mystring& out, std::initializer_list<std::int32_t> values) {
  bool first = true;
  for (const std::int32_t value : values) {
    if (!first) qjf_append(out, ",");
    out.append_int(value);
    first = false;
  }
}

// A real in the given "%g" form, or in fixed notation where that form would choose an exponent,
// which the reader's number rule does not take.
std::string real_text(platform::printf_format<double> format, double value) {
  std::string text = platform::format_text<double>(format, value);
  if (text.find_first_of("eE") != std::string::npos) text = platform::format_text<double>("%f", value);
  return text;
}

// An attribute list put together on the stack and appended whole, since every node of a document
// writes one. At its longest, every place a 32-bit integer and the point size the "%f" form of the
// largest float with a sign (47 bytes), it takes under 200 bytes.
class attribute_text {
 public:
  void put(char c) { put(std::string_view(&c, 1)); }
  void put(std::string_view text) {
    VELMORANT_ASSERT(text.size() <= bytes_.size() - length_);
    std::memcpy(bytes_.data() + length_, text.data(), text.size());
    length_ += text.size();
  }
  // As mystring's append_int and append_unsigned print them.
  void put_int(int value) { put_number(value); }
  void put_unsigned(unsigned value) { put_number(value); }
  std::string_view view() const { return {bytes_.data(), length_}; }

 private:
  template <typename Integer>
  void put_number(Integer value) {
    const auto result = std::to_chars(bytes_.data() + length_, bytes_.data() + bytes_.size(), value);
    VELMORANT_ASSERT(result.ec == std::errc());
    length_ = static_cast<std::size_t>(result.ptr - bytes_.data());
  }

  std::array<char, 256> bytes_;
  std::size_t length_ = 0;
};

// A real as "%.<precision>g" prints it, or as "%f" where that form would choose an exponent;
// printed without a formatted print, since the settings section writes one for every size and
// spacing. The buffer holds the longest "%f" form of a double.
void append_general(mystring& out, double value, int precision) {
  std::array<char, 400> text{};
  char* const first = text.data();
  char* const last = first + text.size();
  auto result = std::to_chars(first, last, value, std::chars_format::general, precision);
  if (std::string_view(first, static_cast<std::size_t>(result.ptr - first)).find('e') != std::string_view::npos) {
    result = std::to_chars(first, last, value, std::chars_format::fixed, 6);
  }
  out.append_bytes(first, static_cast<std::size_t>(result.ptr - first));
}

// A style, font or face name: cut to 1023 bytes, then escaped.
void append_name(mystring& out, std::string_view name) {
  qjf_append_escaped(out, name.substr(0, std::min(name.size(), max_font_name_length)));
}

std::string_view long_or_short(std::string_view long_word, std::string_view short_word) {
  return platform::current_services().state.import_export.compact_format != 0 ? short_word : long_word;
}

void append_arrowhead(mystring& out, std::string_view word, const ceqn_glyph& glyph) {
  qjf_append(out, word);
  append_int_list(out, {glyph.count(), glyph.value(), glyph.width(), glyph.height()});
  for (const mypoint& point : glyph.points()) {
    qjf_append(out, ",");
    append_int_list(out, {point.x, point.y});
  }
  // Readers take an outline line only with at least five points' items; shorter outlines are
  // padded with origins, which the point count leaves unread.
  for (std::int32_t i = glyph.count(); i < arrowhead_shape::point_count; ++i) qjf_append(out, ",0,0");
  qjf_append(out, ")\r");
}

// Position 9 of a box: its line bits, 4 for the rule below its line, else 8 for the rule below
// its multi-line box.
std::int32_t frame_lines_text(std::uint32_t flags) {
  std::int32_t value = 0;
  if ((flags & flag_box_line_1) != 0) value |= 1;
  if ((flags & flag_box_line_2) != 0) value |= 2;
  if ((flags & flag_rule_below_line) != 0) {
    value |= 4;
  } else if ((flags & flag_rule_below_multibox) != 0) {
    value |= 8;
  }
  return value;
}

void append_colors(const ceqn& equation, mystring& out) {
  color_unit_t color;
  for (std::size_t i = 0; equation.colors.get(i, color); ++i) {
    append_format(out, "\\CLR(%d,", color.id);
    qjf_append_escaped(out, color.name_view());
    append_format(out, ",%d,%d,%d,%d,%d,%d,", static_cast<int>(color.model), static_cast<int>(color.separation),
                  static_cast<int>(color.components[0]), static_cast<int>(color.components[1]),
                  static_cast<int>(color.components[2]), static_cast<int>(color.components[3]));
    append_format(out, "%2.1f,%d)\r", static_cast<double>(color.real_value), color.int_value);
  }
  for (std::size_t i = 0; equation.colors.get(i, color); ++i) {
    append_format(out, "\\COLOR(%d,", color.id);
    qjf_append_escaped(out, color.name_view());
    append_format(out, ",%f,%f,%f,", color.display[0] / 255.0, color.display[1] / 255.0, color.display[2] / 255.0);
    append_format(out, "%2.1f)\r", static_cast<double>(color.real_value));
  }
  append_format(out, "\\BKCLR(%d)\r", equation.back_color);
}

// The settings section up to its "\FONT" records, which list the faces the content names.
void append_settings_before_fonts(const ceqn& equation, const platform::app_state& state, mystring& out) {
  qjf_append(out, "\\SETTING\r{\r");
  qjf_append(out, "\\SSNAME(");
  append_name(out, state.main_window.style_set_name);
  qjf_append(out, ")\r");

  ceqn_style_array styles;
  for (std::size_t i = 0; i < styles.size(); ++i) styles[i] = equation.style(static_cast<std::int32_t>(i));
  styles_memory_to_file(styles);
  for (std::size_t i = 0; i < styles.size(); ++i) {
    qjf_append(out, long_or_short("\\STYLE(", "\\st("));
    out.append_unsigned(static_cast<std::uint32_t>(i));
    qjf_append(out, ",");
    append_name(out, styles[i].font_name.view());
    qjf_append(out, ", ");
    out.append_int(styles[i].bits);
    qjf_append(out, ")\r");
  }
  for (std::int32_t i = 0; i < ceqn_table::size_count; ++i) {
    const cunit& size = equation.size_entry(i);
    qjf_append(out, long_or_short("\\SIZE(", "\\sz("));
    append_int_list(out, {i, size.unit()});
    qjf_append(out, ",");
    append_general(out, static_cast<double>(size.value()), 6);
    qjf_append(out, ")\r");
  }
  for (std::int32_t i = 0; i < ceqn_table::spacing_count; ++i) {
    const cunit& spacing = equation.spacing(i);
    qjf_append(out, long_or_short("\\SPACING(", "\\sp("));
    append_int_list(out, {i, spacing.unit()});
    qjf_append(out, ",");
    append_general(out, static_cast<double>(spacing.value()), 6);
    qjf_append(out, ")\r");
  }
  for (std::int32_t row = 0; row < class_matrix_rows; ++row) {
    qjf_append(out, "\\GAP(");
    out.append_int(row);
    for (const std::int32_t gap : equation.class_matrix[static_cast<std::size_t>(row)]) {
      qjf_append(out, ",");
      out.append_int(gap);
    }
    qjf_append(out, ")\r");
  }
  qjf_append(out, "\\ROOT(");
  for (std::int32_t i = 0; i < ceqn_table::root_ratio_count; ++i) {
    if (i > 0) qjf_append(out, ",");
    append_general(out, static_cast<double>(ceqn_table::root_ratio(i)), 4);
  }
  qjf_append(out, ")\r");
  for (std::int32_t i = 0; i < ceqn_table::font_count; ++i) {
    qjf_append(out, long_or_short("\\QJFONTS(", "\\mf("));
    out.append_int(i);
    qjf_append(out, ",");
    append_name(out, equation.font_name(i).view());
    qjf_append(out, ")\r");
  }
  append_arrowhead(out, "\\al(", equation.left_arrowhead);
  append_arrowhead(out, "\\ar(", equation.right_arrowhead);
}

// The settings section after its "\FONT" records.
void append_settings_after_fonts(const ceqn& equation, const platform::app_state& state, mystring& out) {
  append_colors(equation, out);
  append_format(out, "\\SUM(%d)\r", equation.sum_variant);
  append_format(out, "\\INT(%d)\r", equation.int_variant);
  append_format(out, "\\SHOWBASE(%d)\r", state.settings.show_insert_baseline);
  qjf_append(out, "}\r");
}

// Every record the settings section is written from but the styles, sizes, spacings and face names,
// and the content's faces, as they were when it was written.
struct section_records {
  std::string style_set_name;
  int compact_format = 0;
  ::class_matrix class_matrix{};
  ceqn_glyph left_arrowhead;
  ceqn_glyph right_arrowhead;
  std::vector<color_unit_t> colors;
  std::array<std::int32_t, 4> values{};  // background colour, sum and integral variants, insert baseline shown
};

std::array<std::int32_t, 4> section_values(const ceqn& equation, const platform::app_state& state) {
  return {equation.back_color, equation.sum_variant, equation.int_variant, state.settings.show_insert_baseline};
}

section_records records_of(const ceqn& equation, const platform::app_state& state) {
  section_records records;
  records.style_set_name = state.main_window.style_set_name;
  records.compact_format = state.import_export.compact_format;
  records.class_matrix = equation.class_matrix;
  records.left_arrowhead = equation.left_arrowhead;
  records.right_arrowhead = equation.right_arrowhead;
  records.values = section_values(equation, state);
  color_unit_t color;
  for (std::size_t i = 0; equation.colors.get(i, color); ++i) records.colors.push_back(color);
  return records;
}

// Every field the section writes; reals by their bits, since 0 and -0 are written apart.
bool same_color(const color_unit_t& a, const color_unit_t& b) {
  return a.id == b.id && a.name_view() == b.name_view() && a.display == b.display && a.model == b.model &&
         a.separation == b.separation && a.components == b.components &&
         std::bit_cast<std::uint32_t>(a.real_value) == std::bit_cast<std::uint32_t>(b.real_value) &&
         a.int_value == b.int_value;
}

bool same_records(const ceqn& equation, const platform::app_state& state, const section_records& records) {
  if (state.main_window.style_set_name != records.style_set_name ||
      state.import_export.compact_format != records.compact_format || equation.class_matrix != records.class_matrix ||
      !(equation.left_arrowhead == records.left_arrowhead) || !(equation.right_arrowhead == records.right_arrowhead) ||
      section_values(equation, state) != records.values || equation.colors.count() != records.colors.size()) {
    return false;
  }
  color_unit_t color;
  for (std::size_t i = 0; equation.colors.get(i, color); ++i) {
    if (!same_color(color, records.colors[i])) return false;
  }
  return true;
}

// Lengths are told apart by their bits, since 0 and -0 are written apart.
bool same_length(const cunit& a, const cunit& b) {
  return a.unit() == b.unit() && std::bit_cast<std::uint32_t>(a.value()) == std::bit_cast<std::uint32_t>(b.value());
}

// The few hundred styles, sizes, spacings and face names compared in place, without a key made of them.
bool same_values(const ceqn& equation, const ceqn_setting_values& values) {
  for (std::size_t i = 0; i < values.styles.size(); ++i) {
    if (!(equation.style(static_cast<std::int32_t>(i)) == values.styles[i])) return false;
  }
  for (std::size_t i = 0; i < values.sizes.size(); ++i) {
    if (!same_length(equation.size_entry(static_cast<std::int32_t>(i)), values.sizes[i])) return false;
  }
  for (std::size_t i = 0; i < values.spacings.size(); ++i) {
    if (!same_length(equation.spacing(static_cast<std::int32_t>(i)), values.spacings[i])) return false;
  }
  for (std::size_t i = 0; i < values.fonts.size(); ++i) {
    if (equation.font_name(static_cast<std::int32_t>(i)).view() != values.fonts[i].view()) return false;
  }
  return true;
}

// The settings section last written on the thread, around its "\FONT" records, and the records it
// was written from. Nearly every document carries the settings a new one is given, and formatting
// their few hundred sizes, spacings and names costs more than writing a typical equation.
struct remembered_section {
  bool written = false;
  // Held, so that no equation changes the block in place: one that holds it has these values.
  std::shared_ptr<const ceqn_setting_values> values;
  section_records records;
  mystring before_fonts;
  mystring after_fonts;
};

const remembered_section& settings_section(const ceqn& equation, const platform::app_state& state) {
  thread_local remembered_section section;
  if (section.written && same_records(equation, state, section.records) &&
      (equation.setting_values() == section.values || same_values(equation, *section.values))) {
    return section;
  }
  mystring before_fonts;
  mystring after_fonts;
  append_settings_before_fonts(equation, state, before_fonts);
  append_settings_after_fonts(equation, state, after_fonts);
  section.values = equation.setting_values();
  section.written = true;
  section.records = records_of(equation, state);
  section.before_fonts = std::move(before_fonts);
  section.after_fonts = std::move(after_fonts);
  return section;
}

// The "\FONT" records of the faces the content names.
void append_font_records(const qjf_export_fonts& fonts, mystring& out) {
  fonts.for_each([&out](const qjf_export_fonts::font_t& font) {
    qjf_append(out, "\\FONT(");
    out.append_int(font.number);
    qjf_append(out, ",");
    append_name(out, font.name.view());
    qjf_append(out, ")\r");
  });
}

void append_settings_section(const remembered_section& section, const qjf_export_fonts& fonts, mystring& out) {
  out.append(section.before_fonts);
  append_font_records(fonts, out);
  out.append(section.after_fonts);
}

}  // namespace

ceqn_export_mgr::ceqn_export_mgr(qjf_behaviour_lookup lookup)
    : lookup_(lookup != nullptr ? lookup : &behaviour_of) {}

bool ceqn_export_mgr::write_document(const ceqn& equation, mystring& out) {
  fonts_.clear();
  mystring content;
  content.reserve(content_room);
  write_content(equation, content);
  finish_document(equation, content, out);
  return true;
}

void ceqn_export_mgr::finish_document(const ceqn& equation, const mystring& content, mystring& out) {
  const remembered_section& section = settings_section(equation, platform::current_services().state);
  mystring information;
  information.reserve(information_room + 2 * std::size_t{equation.title.length()});
  write_information(equation, information);
  mystring font_records;
  append_font_records(fonts_, font_records);
  // The settings section alone is a few thousand bytes: the document is put together once.
  out.assign_parts({information.view(), section.before_fonts.view(), font_records.view(), section.after_fonts.view(),
                    content.view()});
  fonts_.clear();
}

bool ceqn_export_mgr::write_settings_document(const ceqn& equation, mystring& out) {
  fonts_.clear();
  out.clear();
  write_information(equation, out);
  write_settings(equation, out);
  return true;
}

bool ceqn_export_mgr::write_color_document(const ceqn& equation, mystring& out) {
  fonts_.clear();
  out.clear();
  write_information(equation, out);
  qjf_append(out, "\\SETTING\r{\r");
  append_colors(equation, out);
  qjf_append(out, "}\r\r");
  return true;
}

void ceqn_export_mgr::write_information(const ceqn& equation, mystring& out) const {
  qjf_append(out, "\\INFORMATION\r{\r");
  qjf_append(out, "\\CREATOR(Velmorant Solo Win v8.42)\r");
  qjf_append(out, "\\TITLE(");
  if (equation.title.length() == 0) {
    qjf_append(out, "Velmorant Document");
  } else {
    qjf_append_title(out, equation.title.view());
  }
  qjf_append(out, ")\r");
  qjf_append(out, "\\VERSION(5, 7, 0)\r");
  const std::time_t now = std::chrono::system_clock::to_time_t(platform::current_services().clock_source.now());
  std::tm local{};
  localtime_r(&now, &local);
  // "%d, %d, %4d, %02d:%02d:%02d" of month, day, year, hour, minute and second.
  qjf_append(out, "\\DATE(");
  out.append_int(local.tm_mon + 1);
  qjf_append(out, ", ");
  out.append_int(local.tm_mday);
  qjf_append(out, ", ");
  append_padded(out, local.tm_year + 1900, 4, ' ');
  qjf_append(out, ", ");
  append_padded(out, local.tm_hour, 2, '0');
  qjf_append(out, ":");
  append_padded(out, local.tm_min, 2, '0');
  qjf_append(out, ":");
  append_padded(out, local.tm_sec, 2, '0');
  qjf_append(out, ")\r\\EXPLAIN()\r}\r\r");
}

void ceqn_export_mgr::write_settings(const ceqn& equation, mystring& out) const {
  append_settings_section(settings_section(equation, platform::current_services().state), fonts_, out);
}

void ceqn_export_mgr::write_content(const ceqn& equation, mystring& out) {
  qjf_append(out, "\\CONTENT\r{\r");
  write_element(out, equation.root(), nullptr);
  qjf_append(out, "\r}\r");
}

ceq* ceqn_export_mgr::write_element(mystring& out, ceq* node, ceq* stop) {
  if (node == nullptr) return nullptr;
  const ceqn_element* const behaviour = lookup_(node);
  if (behaviour == nullptr) return nullptr;
  const ceq* const outer_stop = stop_;
  stop_ = stop;
  ceq* const next = behaviour->write(*this, out, node);
  stop_ = outer_stop;
  return stop != nullptr && next == stop->next ? nullptr : next;
}

void ceqn_export_mgr::write_children(mystring& out, const ceq* node) {
  for (ceq* child = node->child; child != nullptr;) child = write_element(out, child, nullptr);
}

bool ceqn_export_mgr::write_attributes(mystring& out, const ceq* node, std::uint32_t mask) {
  const std::uint32_t given = node->flags & mask;
  const bool no_back_color = node->back_color() < 2;
  const bool plain_box = node->kind == kind_box && no_back_color;
  const bool plain_framed_box = node->kind == kind_template && node->subtype == template_box && no_back_color;
  if (given == 0 && node->nudge().is_zero() && (plain_box || plain_framed_box || node->color() == 0)) {
    return false;
  }
  attribute_text text;
  text.put('[');
  if (node->nudge().x != 0) text.put_int(node->nudge().x);
  text.put(',');
  if (node->nudge().y != 0) text.put_int(node->nudge().y);
  text.put(',');
  if ((given & flag_explicit_level) != 0) text.put_unsigned(node->size_index());
  text.put(',');
  if ((given & flag_explicit_style) != 0) text.put_unsigned(node->style);
  text.put(',');
  if ((given & flag_explicit_class) != 0) text.put_int(node->value());
  text.put(',');
  if ((given & flag_explicit_face) != 0) text.put_int(fonts_.number_of(node->text().face));
  text.put(',');
  if ((given & flag_explicit_point_size) != 0) text.put(real_text("%03.3g", static_cast<double>(node->text().size())));
  text.put(',');
  if ((given & flag_explicit_font_style) != 0) text.put_int(node->text().style == 0 ? 1 : node->text().style * 2);
  text.put(',');
  // An explicit colour 0 is written too: an empty place would read back as no colour given.
  if (node->color() != 0 || (given & flag_explicit_color) != 0) text.put_unsigned(node->color());
  text.put(',');
  const bool framed = node->kind == kind_box && (mask & frame_bits) != 0;
  if (framed) {
    const std::int32_t lines = frame_lines_text(node->flags);
    if (lines != 0) text.put_int(lines);
    text.put(',');
  }
  if ((mask & flag_back_color_given) != 0 && node->back_color() > 1) {
    if (!framed) text.put(',');
    text.put_unsigned(node->back_color());
  }
  text.put(']');
  qjf_append(out, text.view());
  return true;
}

void ceqn_export_mgr::write_multibox_head(mystring& out, const ceq* node, std::string_view word, std::uint32_t mask) {
  qjf_append(out, word);
  write_attributes(out, node, mask);
  const auto* const info = ceq_info_as<cinfo_multibox>(node);
  const std::int32_t first = info != nullptr ? info->first : 0;
  const std::int32_t second = info != nullptr ? info->second : 0;
  qjf_append(out, "(");
  out.append_int(first);
  qjf_append(out, ",");
  out.append_int(second);
  qjf_append(out, "){");
}
