// The records of MTEF versions 1 to 3: a tag byte whose low four bits are the record type and
// whose high four bits are its options.

#include <cstdint>
#include <string>

#include "convert/mathtype/mtef_char_maps.h"
#include "convert/mathtype/mtef_format.h"
#include "convert/mathtype/mtef_reader.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "model/tree/stretchy_codes.h"

namespace {

using namespace mtef3;

constexpr int opt_nudge = 0x8;
constexpr int opt_ruler = 0x2;       // LINE, PILE
constexpr int opt_embellished = 0x2;  // CHAR
constexpr int opt_null_line = 0x1;   // LINE
constexpr int opt_auto_style = 0x1;  // CHAR

enum typeface3 : int {
  fn_text = 1,
  fn_function = 2,
  fn_variable = 3,
  fn_lcgreek = 4,
  fn_ucgreek = 5,
  fn_symbol = 6,
  fn_number = 8,
  fn_user1 = 9,
  fn_user2 = 10,
  fn_mtextra = 11,
  fn_expand = 22,
  fn_marker = 23,
  fn_space = 24,
};

// Space codes of the space typeface by character: 1 → 0, 2 → 1, 4 → 7, 5 → 6, 8 → 3.
int space_code(unsigned character) {
  switch (character) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 4:
      return 7;
    case 5:
      return 6;
    case 8:
      return 3;
    default:
      return -1;
  }
}

int pile_halign(int value) {
  switch (value) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
    case 4:
      return 3;
    case 5:
      return 5;
    default:
      return 0;
  }
}

int pile_valign(int value) {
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

// Expanding characters given as Unicode values: the fences and the sign of the integral, and the
// private-use codes of the Symbol font's bracket pieces that stand for ceilings and floors.
int expand_from_unicode(unsigned code) {
  switch (code) {
    case 0x007C:
      return stretchy_vertical_line;
    case 0x2016:
      return stretchy_vertical_double_line;
    case 0x2329:
    case 0x27E8:
      return stretchy_langle;
    case 0x232A:
    case 0x27E9:
      return stretchy_rangle;
    case 0x2308:
    case 0xF8EE:
      return stretchy_lceil;
    case 0x2309:
    case 0xF8F9:
      return stretchy_rceil;
    case 0x230A:
    case 0xF8F0:
      return stretchy_lfloor;
    case 0x230B:
    case 0xF8FB:
      return stretchy_rfloor;
    case 0x222B:
      return stretchy_integral;
    default:
      return code < 0x100 ? mtef3_expand_map(static_cast<std::uint8_t>(code)) : -1;
  }
}

}  // namespace

bool mtef_reader::convert3(std::string& content) {
  type_size = 0;
  size_explicit = false;
  fonts.clear();
  skip(mtef3_header_size(version));
  return read3_object_list(content, 0) == 1;
}

void mtef_reader::read3_nudge(int options) {
  if ((options & opt_nudge) != 0) mtef_read_nudge(*this);
}

void mtef_reader::read3_ruler() {
  skip(static_cast<std::size_t>(mtef_ruler_stops(read_byte())) * 3);
}

void mtef_reader::read3_size() {
  const std::uint8_t first = read_byte();
  if (first == 101) {
    lsize = read_word() / 32;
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
  }
  size_explicit = true;
  check_explicit_size();
}

// 0 at the end of the data, 1 when the next record is no property, 2 after one was read.
int mtef_reader::read3_property() {
  if (at_end()) return 0;
  const int type = peek_byte() & 0x0F;
  if (type < rec_ruler || type > rec_subsym) return 1;
  read_byte();
  switch (type) {
    case rec_ruler:
      read3_ruler();
      break;
    case rec_font:
      skip(2);
      read_name();
      break;
    case rec_size:
      read3_size();
      break;
    default:
      type_size = type - rec_full;
      size_explicit = false;
      lsize = 0;
      dsize = 0;
      break;
  }
  return 2;
}

int mtef_reader::read3_object(std::string& out) {
  int property = 2;
  while (property == 2) property = read3_property();
  // MathType leaves out the END records that close the equation when its data fills a fixed
  // block: the end of the data closes every open list. Slots that are missing still fail.
  if (property == 0) return 0;
  const std::uint8_t tag = read_byte();
  const int type = tag & 0x0F;
  const int options = tag >> 4;
  int result = 1;
  switch (type) {
    case rec_end:
      return 0;
    case rec_line:
      result = read3_line(out, options);
      break;
    case rec_char:
      result = read3_char(out, options);
      break;
    case rec_tmpl:
      result = read3_tmpl(out, options);
      break;
    case rec_pile:
      result = read3_pile(out, options);
      break;
    case rec_matrix:
      result = read3_matrix(out, options);
      break;
    case rec_embell:
      result = read3_embell(out, options);
      break;
    default:
      return refuse("unknown record type");
  }
  last_object_tag = type;
  return result == -1 ? -1 : 1;
}

int mtef_reader::read3_object_list(std::string& out, int list_depth) {
  while (true) {
    const int result = read3_object(out);
    if (result == 1) continue;
    return result == 0 && depth == list_depth ? 1 : -1;
  }
}

int mtef_reader::read3_line(std::string& out, int options) {
  const depth_scope scope(*this);
  read3_nudge(options);
  if ((options & opt_ruler) != 0) read3_ruler();
  // A null line is a placeholder: no object list follows.
  if ((options & opt_null_line) != 0) return 1;
  const int line_size = type_size;
  std::string objects;
  if ((peek_byte() & 0x0F) == rec_end) {
    read_byte();
  } else if (read3_object_list(objects, depth) != 1) {
    return -1;
  }
  mtef_write_line(out, line_size, objects);
  return 1;
}

int mtef_reader::read3_char(std::string& out, int options) {
  read3_nudge(options);
  const int typeface = static_cast<int>(read_byte()) - 128;
  const unsigned code = sixteen_bit_codes() ? read_word() : read_byte();
  std::string text;
  mtef_attributes attributes;
  attributes.set(3, type_size);
  auto symbol = [&](int id) {
    if (id < 0) {
      // A symbol font's positions 0x80 to 0x9F hold no code-page characters.
      if ((code > ' ' && code < 0x7F) || code >= 0xA0) append_unicode_char(text, code, attributes);
      return;
    }
    text += "\\S";
    mtef_write_attributes(text, attributes);
    text += '(';
    mtef_append_number(text, id);
    text += ')';
  };
  // A character of a text typeface or an explicit font.
  auto character = [&](int style_index) {
    if (style_index >= 0 && (options & opt_auto_style) == 0) attributes.set(4, style_index);
    append_symbol_first(text, code, attributes);
  };
  switch (typeface) {
    case fn_text:
      character(7);
      break;
    case fn_function:
      character(1);
      break;
    case fn_variable:
      character(2);
      break;
    case fn_number:
      character(6);
      break;
    case fn_user1:
      character(8);
      break;
    case fn_user2:
      character(9);
      break;
    case fn_mtextra:
      if (const char letter = mtef_double_struck_letter(code); letter != 0) {
        attributes.set(4, 1);
        append_unicode_char(text, static_cast<unsigned char>(letter), attributes);
        break;
      }
      symbol(mtef3_symbol_of(typeface, code));
      break;
    case fn_lcgreek:
    case fn_ucgreek:
    case fn_symbol:
      symbol(mtef3_symbol_of(typeface, code));
      break;
    case fn_expand:
      // An expanding character the maps do not know writes nothing: its fence template puts in
      // the fence its selector names. Outside what a template reads over it is the character it is.
      if (!reading_over) {
        symbol(-1);
      } else if (const int id = expand_from_unicode(code); id >= 0) {
        text += "\\V(";
        mtef_append_number(text, id);
        text += ')';
      }
      break;
    case fn_marker:
      text += '&';
      break;
    case fn_space:
      if (const int space = space_code(code & 0xFF); space >= 0) {
        text += "\\SP(";
        mtef_append_number(text, space);
        text += ')';
      }
      break;
    default:
      if (typeface <= 0) character(-1);
      break;
  }
  if ((options & opt_embellished) != 0 && read_embellishments(text, true) != 1) return -1;
  out += text;
  return 1;
}

int mtef_reader::read3_embell(std::string& out, int options) {
  int type = 0;
  {
    const depth_scope scope(*this);
    read3_nudge(options);
    // Version 3 writes the type as a 16-bit value, as it writes characters.
    type = sixteen_bit_codes() ? read_word() : read_byte();
  }
  if (in_embellishments) {
    last_embellishment = type;
  } else {
    write_lone_embellishment(out, type, true);
  }
  return 1;
}

int mtef_reader::read3_tmpl(std::string& out, int options) {
  {
    const depth_scope scope(*this);
    read3_nudge(options);
    const int selector = read_byte();
    const int variation = read_byte();
    const int template_options = read_byte();
    if (selector >= mtef3_selector_count) return refuse("unknown template selector");
    if (variation >= 11 && variation <= 127) return refuse("unknown template variation");
    // A template that misses an object or has a variation its selector does not take leaves the
    // reading out of step with the records: the data is refused, not read on from there.
    if (mtef3_run_template(*this, out, mtef_template_call{selector, variation, template_options}) != 1) {
      return refuse("template without the objects its selector and variation take");
    }
    if (!at_end()) skip(1);  // the END of the template's list
  }
  return 1;
}

int mtef_reader::read3_pile(std::string& out, int options) {
  const depth_scope scope(*this);
  read3_nudge(options);
  const int halign = read_byte();
  const int valign = read_byte();
  if ((options & opt_ruler) != 0) read3_ruler();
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
    const int result = read3_object(line);
    if (result == 0) break;
    if (result != 1) return -1;
    if (!line.empty()) out += mtef_slot(std::move(line));
  }
  if (out.size() == lines_start) out += "\\B{}";
  out += '}';
  return 1;
}

int mtef_reader::read3_matrix(std::string& out, int options) {
  const depth_scope scope(*this);
  read3_nudge(options);
  read_byte();  // the matrix's own vertical alignment is not kept
  mtef_matrix matrix;
  matrix.h_just = read_byte();
  matrix.v_just = read_byte();
  matrix.rows = read_byte();
  matrix.columns = read_byte();
  if (matrix.rows < 1 || matrix.columns < 1 || matrix.rows > mtef_max_matrix_size ||
      matrix.columns > mtef_max_matrix_size) {
    return refuse("matrix outside 1 to 32 rows and columns");
  }
  mtef_read_partitions(*this, matrix);
  for (int i = 0; i < matrix.rows * matrix.columns; ++i) {
    std::string cell;
    const int result = read3_object(cell);
    if (result == 0 && at_end()) fail("data ends inside a matrix");
    if (result != 1) return refuse("matrix cell missing");
    matrix.cells.push_back(mtef_slot(std::move(cell)));
  }
  std::string closing;
  if (read3_object(closing) != 0) return refuse("matrix without its END");
  mtef_write_matrix(matrix, out);
  return 1;
}
