#include "convert/mathtype/mtef_reader.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/mathtype/mtef_embellishments.h"
#include "convert/mathtype/mtef_format.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "model/elements/celem_dash_letters.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/symbol_ids.h"
#include "platform/cp1252.h"

// ---- output helpers -------------------------------------------------------------------------

void mtef_append_number(std::string& out, long long value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

void mtef_write_attributes(std::string& out, const mtef_attributes& attributes) {
  bool any = false;
  for (const auto& field : attributes.fields) any = any || field.has_value();
  if (!any) return;
  out += '[';
  for (std::size_t i = 0; i < attributes.fields.size(); ++i) {
    if (i > 0) out += ',';
    if (attributes.fields[i]) mtef_append_number(out, *attributes.fields[i]);
  }
  out += ']';
}

bool mtef_extract_attributes(std::string_view text, std::string& out) {
  out.clear();
  const std::size_t open = text.find('[');
  if (open == std::string_view::npos) return false;
  const std::size_t close = text.find(']', open);
  if (close == std::string_view::npos) return false;
  out.assign(text.substr(open, close - open + 1));
  return true;
}

bool mtef_needs_escape(unsigned char ch) {
  switch (ch) {
    case '(':
    case ')':
    case ',':
    case '[':
    case ']':
    case '{':
    case '}':
    case '\\':
      return true;
    default:
      return false;
  }
}

bool mtef_one_line_box(std::string_view text) {
  if (!text.starts_with("\\B")) return false;
  int level = 0;
  for (std::size_t i = text.find('{'); i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '{') {
      ++level;
    } else if (text[i] == '}' && --level == 0) {
      return i + 1 == text.size();
    }
  }
  return false;
}

void mtef_write_line(std::string& out, int type_size, const std::string& objects) {
  if (mtef_one_line_box(objects)) {
    out += objects;
    return;
  }
  out += "\\B";
  mtef_write_attributes(out, mtef_attributes{}.set(3, type_size));
  out += '{' + objects + '}';
}

std::string mtef_slot(std::string text) {
  if (text.starts_with("\\B")) return text;
  return "\\B{" + text + "}";
}

// ---- the document ---------------------------------------------------------------------------

namespace {

void write_information(std::string& out) {
  out +=
      "\\INFORMATION\r\n{\r\n\\TITLE(Velmorant Document)\r\n\\VERSION(2, 0, 0)\r\n\\DATE(11, 21, "
      "2002)\r\n\\EXPLAIN()\r\n}\r\n";
}

// A value as C's "%3.3g" writes it, in the C locale whatever the process locale.
void append_length_value(std::string& out, float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 3);
  const std::size_t length = static_cast<std::size_t>(result.ptr - buffer.data());
  if (length < 3) out.append(3 - length, ' ');
  out.append(buffer.data(), length);
}

void write_length_line(std::string& out, const char* word, int index, const cunit& length) {
  out += word;
  mtef_append_number(out, index);
  out += ',';
  mtef_append_number(out, length.unit());
  out += ',';
  append_length_value(out, length.value());
  out += ")\r\n";
}

// The settings are the built-in factory values, never a user's defaults: an imported equation
// looks the same on every machine. They never change, so their text is made once.
const std::string& fixed_settings() {
  static const std::string text = [] {
    std::string out = "\\SETTING\r\n{\r\n";
    for (int i = 0; i < ceqn_table::style_count; ++i) {
      const default_style& style = ceqn_table::style(i);
      out += "\\STYLE(";
      mtef_append_number(out, i);
      out += ',';
      out += style.font_name;
      out += ", ";
      mtef_append_number(out, style.bits);
      out += ")\r\n";
    }
    for (int i = 0; i < ceqn_table::size_count; ++i) write_length_line(out, "\\SIZE(", i, ceqn_table::size(i));
    for (int i = 0; i < ceqn_table::spacing_count; ++i) {
      write_length_line(out, "\\SPACING(", i, ceqn_table::spacing(i));
    }
    out += "\\ROOT(0.05,0.6,0.15,0.23,0.085)\r\n";
    return out;
  }();
  return text;
}

// Fonts are numbered by their place in the list. A name comes from outside: characters that
// would end or split the list, and control characters, are left out of it.
void write_settings(std::string& out, const std::vector<std::string>& fonts) {
  out += fixed_settings();
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += "\\FONT(";
    mtef_append_number(out, static_cast<long long>(i));
    out += ',';
    for (const char c : fonts[i]) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte != 0x7F && !mtef_needs_escape(byte)) out += c;
    }
    out += ")\r\n";
  }
  out += "}\r\n";
}

}  // namespace

mtef_reader::mtef_reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

bool mtef_reader::convert(std::string& document) {
  version = data_[0];
  std::string content;
  bool done = false;
  try {
    switch (version) {
      case 1:
      case 2:
      case 3:
      case 4:
      case 101:
        done = convert3(content);
        break;
      case 5:
      case 6:  // read as version 5, as the conversion tree reads it
        done = convert5(content);
        break;
      default:
        failure_code = mtef_error_version;
        failure_place = "mtef_import: MTEF version " + std::to_string(version);
        return false;
    }
  } catch (const mtef_malformed& malformed) {
    failure_code = malformed.code;
    return false;
  }
  if (!done) {
    if (failure_code == 0) {
      failure_code = mtef_error_illegal_format;
      failure_position = position_;
      failure_place = "mtef_import: record at byte " + std::to_string(position_);
    }
    return false;
  }
  document.reserve(document.size() + fixed_settings().size() + content.size() + 512);
  write_information(document);
  write_settings(document, fonts);
  document += "\\CONTENT{";
  // The own text holds one element there: objects that stand at the top level without a line
  // of their own go into one line box, as the conversion tree puts them.
  if (mtef_one_line_box(content)) {
    document += content;
  } else {
    document += "\\B{" + content + "}";
  }
  document += '}';
  return true;
}

// ---- cursor -----------------------------------------------------------------------------------

void mtef_reader::fail(const char* place) {
  failure_code = mtef_error_illegal_format;
  failure_position = position_;
  failure_place = std::string(place) + " at byte " + std::to_string(position_);
  throw mtef_malformed{mtef_error_illegal_format};
}

int mtef_reader::refuse(const char* place) {
  if (failure_code == 0) {
    failure_code = mtef_error_illegal_format;
    failure_position = position_;
    failure_place = std::string(place) + " at byte " + std::to_string(position_);
  }
  return -1;
}

std::uint8_t mtef_reader::read_byte() {
  if (position_ >= size_) fail("data ends inside a record");
  return data_[position_++];
}

std::uint16_t mtef_reader::read_word() {
  const std::uint8_t low = read_byte();
  const std::uint8_t high = read_byte();
  return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint8_t mtef_reader::peek_byte() const {
  if (position_ >= size_) const_cast<mtef_reader*>(this)->fail("data ends where a record is expected");
  return data_[position_];
}

void mtef_reader::skip(std::size_t n) {
  if (n > size_ - position_) fail("data ends inside a record");
  position_ += n;
}

std::string mtef_reader::read_name() {
  std::string name;
  while (true) {
    const std::uint8_t c = read_byte();
    if (c == 0) return name;
    if (name.size() >= mtef_max_name_length) fail("name longer than 2047 bytes");
    name.push_back(static_cast<char>(c));
  }
}

mtef_reader::depth_scope::depth_scope(mtef_reader& reader)
    : reader_(reader), outer_embellishments_(reader.in_embellishments) {
  if (reader_.depth >= mtef_max_depth) reader_.fail("records nested too deep");
  ++reader_.depth;
  reader_.in_embellishments = false;
}

// ---- characters shared by both versions -------------------------------------------------------

int mtef_reader::explicit_point_size() const {
  return size_kind == 101 ? lsize : mtef_size_class_points(lsize, dsize);
}

void mtef_reader::check_explicit_size() {
  if (!mtef_explicit_size_held(explicit_point_size())) fail("explicit size outside 0 to 1000 points");
}

void mtef_reader::add_size_fields(mtef_attributes& attributes) const {
  if (size_explicit) {
    attributes.set(7, explicit_point_size());
  } else {
    attributes.set(3, type_size);
  }
}

// Characters below 128 are written as they are; other code-page characters as the Unicode
// element, which is how the own text writes them; the rest as the symbol with that Unicode value.
// Private-use codes name glyphs of one font only and write nothing.
void mtef_reader::append_unicode_char(std::string& out, unsigned code, mtef_attributes attributes) const {
  const auto command = [&](const char* word, long long value) {
    out += word;
    mtef_write_attributes(out, attributes);
    out += '(';
    mtef_append_number(out, value);
    out += ')';
  };
  const bool control = code < 0x20 || code == 0x7F;
  const bool private_use = code >= 0xE000 && code <= 0xF8FF;
  if (control || private_use) return;
  // "-" is the minus sign, as typing it and the conversion tree make it: an operator that exports
  // as U+2212, where a character would be a hyphen.
  if (code == '-') {
    attributes.fields[3].reset();
    command("\\S", symbol_minus);
    return;
  }
  if (code < 0x80) {
    out += "\\C";
    mtef_write_attributes(out, attributes);
    out += '(';
    if (mtef_needs_escape(static_cast<unsigned char>(code))) out += '\\';
    out += static_cast<char>(code);
    out += ')';
    return;
  }
  // 0x80 to 0x9F stand for the code page's characters there, as the conversion tree reads them.
  if (code < 0xA0) {
    code = static_cast<unsigned>(platform::cp1252_to_unicode(static_cast<int>(code)));
    if (code == 0) return;
  }
  // A character of the code page beyond ASCII is text, as the conversion tree reads it.
  const bool code_page = platform::unicode_to_cp1252(static_cast<int>(code)) < 0x100;
  if (code_page) attributes.set(4, 7);
  // Ñ, ĭ, ǐ and Ǒ share their codes with the model's dashes: each is its letter under its accent.
  if (const dash_code_letter letter = dash_code_letter_of(code); letter.letter != 0) {
    out += "\\A(2,";
    mtef_append_number(out, letter.accent_type);
    out += "){\\C";
    mtef_write_attributes(out, attributes);
    out += '(';
    out += letter.letter;
    out += ")}";
    return;
  }
  // Ð, which has no accent form, is wide text, as the conversion tree reads it; in an explicit font whose code
  // page lacks it, it stays the code.
  const std::optional<long long>& font = attributes.fields[5];
  const bool named = font && *font >= 0 && static_cast<std::size_t>(*font) < fonts.size();
  const std::string_view face = named ? std::string_view(fonts[static_cast<std::size_t>(*font)]) : std::string_view();
  if (const std::string_view wide = dash_code_wide_text(code, face); !wide.empty()) {
    out += "\\W";
    mtef_write_attributes(out, attributes);
    out += '(';
    out += wide;
    out += ')';
    return;
  }
  if (code_page) {
    command("\\u", code);
    return;
  }
  attributes.fields[3].reset();
  if (const int id = find_symbol_id_by_unicode(static_cast<int>(code)); id >= 0) {
    command("\\S", id);
  } else {
    command("\\u", code);
  }
}

void mtef_reader::append_symbol_first(std::string& out, unsigned code, mtef_attributes attributes) const {
  if (const int id = code > 0xFF ? find_symbol_id_by_unicode(static_cast<int>(code)) : -1; id >= 0) {
    attributes.fields[3].reset();
    out += "\\S";
    mtef_write_attributes(out, attributes);
    out += '(';
    mtef_append_number(out, id);
    out += ')';
    return;
  }
  append_unicode_char(out, code, attributes);
}

void mtef_embellish(std::string& char_text, int type, bool version3) {
  const mtef_embellishment* row = mtef_find_embellishment(type);
  if (row == nullptr || (version3 && type == mtef_frown)) return;
  // An accent needs a character under it; an arrow over a character that wrote nothing keeps its
  // empty slot, as the conversion tree builds it.
  if (row->accent && char_text.empty()) return;
  std::string wrapped = row->accent ? "\\A(" : "\\T(";
  mtef_append_number(wrapped, row->first);
  if (row->accent) {
    wrapped += ',';
    mtef_append_number(wrapped, row->second);
    wrapped += "){" + char_text + "}";
  } else {
    wrapped += "){\\B{" + char_text + "}\\V(";
    mtef_append_number(wrapped, row->second);
    wrapped += ")}";
  }
  char_text = std::move(wrapped);
}

int mtef_reader::read_embellishments(std::string& char_text, bool version3) {
  const bool outer = in_embellishments;
  // A character read over keeps no embellishment, so it has none too many.
  const bool kept = !reading_over;
  const reading_over_scope over(*this);
  in_embellishments = true;
  bool list_ended = false;
  int count = 0;
  std::string scratch;
  while (true) {
    scratch.clear();
    const int result = version3 ? read3_object(scratch) : read5_object(scratch);
    if (result == 0) break;
    if (result != 1) return -1;
    const int embell_tag = version3 ? int{mtef3::rec_embell} : int{mtef5::rec_embell};
    if (last_object_tag != embell_tag) list_ended = true;
    if (list_ended || !kept) continue;
    if (++count > mtef_max_embellishments) return refuse("more than 16 embellishments");
    mtef_embellish(char_text, last_embellishment, version3);
  }
  in_embellishments = outer;
  return 1;
}

void mtef_reader::write_lone_embellishment(std::string& out, int type, bool version3) const {
  mtef_attributes attributes;
  if (version3) {
    attributes.set(3, type_size);
  } else {
    add_size_fields(attributes);
  }
  std::string text = "\\C";
  mtef_write_attributes(text, attributes);
  text += "(%)";
  const std::string lone = text;
  mtef_embellish(text, type, version3);
  if (text != lone) out += text;
}

// ---- matrices -----------------------------------------------------------------------------------

namespace {

int matrix_v_just(int value) {
  switch (value) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      return 2;
    default:
      return 0;
  }
}

int matrix_h_just(int value) {
  switch (value) {
    case 0:
    case 1:
    case 2:
    case 3:
      return value;
    case 4:
      return 5;
    default:
      return 0;
  }
}

void append_rule(std::string& out, const char* word, int code, int index, int last) {
  out += word;
  mtef_append_number(out, code);
  out += ',';
  mtef_append_number(out, index);
  out += ",0,";
  mtef_append_number(out, last);
  out += ')';
}

}  // namespace

void mtef_read_partitions(mtef_reader& reader, mtef_matrix& matrix) {
  mtef_read_partition_lines(reader, matrix.rows, matrix.row_lines);
  mtef_read_partition_lines(reader, matrix.columns, matrix.column_lines);
}

// The line before row j is the own text's line under row j - 1 ("\HL", a horizontal rule across
// the columns); the line before column j is the line right of column j - 1 ("\VL", a vertical
// rule down the rows). The outer lines are not kept, and every line type becomes the plain rule.
void mtef_write_matrix(const mtef_matrix& matrix, std::string& out) {
  const int vj = matrix_v_just(matrix.v_just);
  const int hj = matrix_h_just(matrix.h_just);
  out += "\\T(47,";
  mtef_append_number(out, matrix.rows);
  out += ',';
  mtef_append_number(out, matrix.columns);
  out += ',';
  mtef_append_number(out, vj);
  out += ',';
  mtef_append_number(out, hj);
  out += "){";
  for (int j = 1; j < matrix.rows; ++j) {
    if (matrix.row_lines[static_cast<std::size_t>(j)] != 0) append_rule(out, "\\HL(", 23, j - 1, matrix.columns - 1);
  }
  for (int j = 1; j < matrix.columns; ++j) {
    if (matrix.column_lines[static_cast<std::size_t>(j)] != 0) append_rule(out, "\\VL(", 22, j - 1, matrix.rows - 1);
  }
  for (int column = 0; column < matrix.columns; ++column) {
    out += "\\R(";
    mtef_append_number(out, hj);
    out += ',';
    mtef_append_number(out, vj);
    out += "){";
    for (int row = 0; row < matrix.rows; ++row) {
      out += matrix.cells[static_cast<std::size_t>(row * matrix.columns + column)];
    }
    out += '}';
  }
  out += '}';
}
