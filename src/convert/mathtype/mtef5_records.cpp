// The records of MTEF version 5: a whole tag byte, then for the object records an options byte.

#include <cstdint>
#include <string>

#include "convert/mathtype/mtef_format.h"
#include "convert/mathtype/mtef_reader.h"

namespace {

using namespace mtef5;

constexpr int opt_nudge = 0x08;
constexpr int opt_ruler = 0x02;         // LINE, PILE
constexpr int opt_line_null = 0x01;     // LINE
constexpr int opt_line_spacing = 0x04;  // LINE
constexpr int opt_color_cmyk = 0x01;    // COLOR_DEF
constexpr int opt_color_name = 0x04;    // COLOR_DEF
constexpr int max_fonts = 256;

// The style flags of the own text for an MTEF character style: 1 plain, else 2, 4, 8, 16 and 32
// for the style bits 0x01 to 0x10.
int style_flags(int style) {
  if (style == 0) return 1;
  return (style & 0x1F) << 1;
}

// Skips a nibble-coded array of EQN_PREFS: per entry a unit nibble and value nibbles up to 15.
// The array starts and ends on a whole byte.
void skip_dimensions(mtef_reader& reader, int count) {
  bool high = true;
  std::uint8_t byte = 0;
  const auto nibble = [&] {
    if (high) {
      byte = reader.read_byte();
      high = false;
      return byte >> 4;
    }
    high = true;
    return byte & 0x0F;
  };
  for (int i = 0; i < count; ++i) {
    nibble();  // the unit
    while (nibble() != 0x0F) {
    }
  }
}

int pile_halign(int value) {
  constexpr int map[] = {0, 0, 1, 2, 3, 5};
  return value >= 0 && value <= 5 ? map[value] : 0;
}

int pile_valign(int value) {
  constexpr int map[] = {1, 0, 2};
  return value >= 0 && value <= 2 ? map[value] : 0;
}

}  // namespace

bool mtef_reader::convert5(std::string& content) {
  type_size = 0;
  size_explicit = false;
  font_style_set = false;
  font_index = 0;
  font_style_flags = 0;
  fonts.clear();
  skip(5);  // version, platform, product, product version and subversion
  read_name();  // the application key
  read_byte();  // the equation options
  return read5_object_list(content, 0) == 1;
}

int mtef_reader::read5_extended_index() {
  const std::uint8_t index = read_byte();
  return index == 255 ? read_word() : index;
}

void mtef_reader::read5_future() {
  const std::uint8_t length = read_byte();
  skip(length == 255 ? read_word() : length);
}

void mtef_reader::read5_nudge() { mtef_read_nudge(*this); }

void mtef_reader::read5_ruler() {
  skip(static_cast<std::size_t>(mtef_ruler_stops(read_byte())) * 3);
}

void mtef_reader::read5_color_def() {
  const std::uint8_t options = read_byte();
  skip((options & opt_color_cmyk) != 0 ? 8 : 6);
  if ((options & opt_color_name) != 0) read_name();
}

void mtef_reader::read5_font_def() {
  read5_extended_index();
  std::string name = read_name();
  if (static_cast<int>(fonts.size()) >= max_fonts) fail("more than 256 font definitions");
  fonts.push_back(std::move(name));
}

void mtef_reader::read5_font_style_def() {
  const int index = read5_extended_index();
  const int style = read_byte();
  font_index = index - 1;
  font_style_set = true;
  font_style_flags = style_flags(style);
}

void mtef_reader::read5_size() {
  const std::uint8_t first = read_byte();
  if (first == 101) {
    lsize = static_cast<std::int16_t>(read_word()) / 32;
    dsize = 0;
    size_kind = 101;
  } else if (first == 100) {
    lsize = read_byte();
    dsize = static_cast<std::int16_t>(read_word()) / 32;
    size_kind = 100;
  } else {
    lsize = first;
    // The small delta is stored plus 128, in 32nds of a point.
    dsize = (read_byte() - 128) / 32;
    size_kind = 0;
    if (lsize == 5 || lsize == 6) {
      lsize = mtef_size_class_points(lsize, 0);
      size_kind = 101;
    }
  }
  size_explicit = true;
  check_explicit_size();
}

// Sizes, spacings and styles of the equation's preferences: all skipped, the settings block is
// written from the built-in tables.
void mtef_reader::read5_eqn_prefs() {
  read_byte();  // options
  skip_dimensions(*this, read_byte());
  skip_dimensions(*this, read_byte());
  const int styles = read_byte();
  for (int i = 0; i < styles; ++i) {
    if (read_byte() != 0) read_byte();
  }
}

// 0 at the end of the data, 1 when the next record is no property, 2 after one was read.
int mtef_reader::read5_property() {
  if (at_end()) return 0;
  const std::uint8_t tag = peek_byte();
  if (tag >= rec_future_first) {
    read_byte();
    read5_future();
    return 2;
  }
  if (tag < rec_ruler || tag > rec_encoding_def) return 1;
  read_byte();
  switch (tag) {
    case rec_color_def:
      read5_color_def();
      break;
    case rec_font_def:
      read5_font_def();
      break;
    case rec_eqn_prefs:
      read5_eqn_prefs();
      break;
    case rec_encoding_def:  // MathType writes one where a later font needs it
      read_name();
      break;
    case rec_ruler:
      read5_ruler();
      break;
    case rec_font_style_def:
      read5_font_style_def();
      break;
    case rec_size:
      read5_size();
      break;
    case rec_color:
      read5_extended_index();
      break;
    default:
      type_size = tag - rec_full;
      size_explicit = false;
      lsize = 0;
      dsize = 0;
      break;
  }
  return 2;
}

int mtef_reader::read5_object(std::string& out) {
  int property = 2;
  while (property == 2) property = read5_property();
  // MathType leaves out the END records that close the equation when its data fills a fixed
  // block: the end of the data closes every open list. Slots that are missing still fail.
  if (property == 0) return 0;
  const std::uint8_t tag = read_byte();
  int result = 1;
  switch (tag) {
    case rec_end:
      return 0;
    case rec_line:
      result = read5_line(out);
      break;
    case rec_char:
      result = read5_char(out);
      break;
    case rec_tmpl:
      result = read5_tmpl(out);
      break;
    case rec_pile:
      result = read5_pile(out);
      break;
    case rec_matrix:
      result = read5_matrix(out);
      break;
    case rec_embell:
      result = read5_embell(out);
      break;
    default:
      return refuse("unknown record type");
  }
  last_object_tag = tag;
  return result == -1 ? -1 : 1;
}

int mtef_reader::read5_object_list(std::string& out, int list_depth) {
  while (true) {
    const int result = read5_object(out);
    if (result == 1) continue;
    return result == 0 && depth == list_depth ? 1 : -1;
  }
}

int mtef_reader::read5_line(std::string& out) {
  const std::uint8_t options = read_byte();
  const depth_scope scope(*this);
  if ((options & opt_nudge) != 0) read5_nudge();
  if ((options & opt_line_spacing) != 0) read_word();
  if ((options & opt_ruler) != 0) read5_ruler();
  // A null line is a placeholder: no object list follows.
  if ((options & opt_line_null) != 0) return 1;
  const int line_size = type_size;
  std::string objects;
  if (peek_byte() == rec_end) {
    read_byte();
  } else if (read5_object_list(objects, depth) != 1) {
    return -1;
  }
  mtef_write_line(out, line_size, objects);
  return 1;
}

int mtef_reader::read5_pile(std::string& out) {
  const depth_scope scope(*this);
  const std::uint8_t options = read_byte();
  if ((options & opt_nudge) != 0) read5_nudge();
  const auto halign = static_cast<std::int8_t>(read_byte());
  const auto valign = static_cast<std::int8_t>(read_byte());
  if ((options & opt_ruler) != 0) read5_ruler();
  out += "\\M";
  mtef_write_attributes(out, mtef_attributes{}.set(3, type_size));
  out += '(';
  mtef_append_number(out, pile_halign(halign));
  out += ',';
  mtef_append_number(out, pile_valign(valign));
  out += "){";
  // Each object is a line of the pile, in a box of its own; a pile keeps at least one line.
  const std::size_t lines_start = out.size();
  std::string line;
  while (true) {
    line.clear();
    const int result = read5_object(line);
    if (result == 0) break;
    if (result != 1) return -1;
    if (!line.empty()) out += mtef_slot(std::move(line));
  }
  if (out.size() == lines_start) out += "\\B{}";
  out += '}';
  return 1;
}

int mtef_reader::read5_matrix(std::string& out) {
  const depth_scope scope(*this);
  const std::uint8_t options = read_byte();
  if ((options & opt_nudge) != 0) read5_nudge();
  read_byte();  // the matrix's own vertical alignment is not kept
  mtef_matrix matrix;
  matrix.h_just = static_cast<std::int8_t>(read_byte());
  matrix.v_just = static_cast<std::int8_t>(read_byte());
  matrix.rows = static_cast<std::int8_t>(read_byte());
  matrix.columns = static_cast<std::int8_t>(read_byte());
  if (matrix.rows < 1 || matrix.columns < 1 || matrix.rows > mtef_max_matrix_size ||
      matrix.columns > mtef_max_matrix_size) {
    return refuse("matrix outside 1 to 32 rows and columns");
  }
  mtef_read_partitions(*this, matrix);
  for (int i = 0; i < matrix.rows * matrix.columns; ++i) {
    std::string cell;
    const int result = read5_object(cell);
    if (result == 0 && at_end()) fail("data ends inside a matrix");
    if (result != 1) return refuse("matrix cell missing");
    matrix.cells.push_back(mtef_slot(std::move(cell)));
  }
  std::string closing;
  if (read5_object(closing) != 0) return refuse("matrix without its END");
  mtef_write_matrix(matrix, out);
  return 1;
}

int mtef_reader::read5_tmpl(std::string& out) {
  const depth_scope scope(*this);
  const std::uint8_t options = read_byte();
  if ((options & opt_nudge) != 0) read5_nudge();
  const int selector = read_byte();
  int variation = read_byte();
  if ((variation & 0x80) != 0) variation = (read_byte() << 8) | (variation & 0x7F);
  const int template_options = read_byte();
  if (selector >= mtef5_selector_count) return refuse("unknown template selector");
  if (mtef5_run_template(*this, out, mtef_template_call{selector, variation, template_options}) != 1) {
    return refuse("template without the objects its selector and variation take");
  }
  if (!at_end()) skip(1);  // the END of the template's list
  return 1;
}
