// The CHAR and EMBELL records of MTEF version 5. The typeface decides what a character becomes:
// a text character, a symbol, a space or an alignment mark; its embellishments wrap it in accents
// or build an arrow template over or under it.

#include <cstdint>
#include <optional>
#include <string>

#include "convert/mathtype/mtef_char_maps.h"
#include "convert/mathtype/mtef_format.h"
#include "convert/mathtype/mtef_reader.h"
#include "model/settings/symbol_ids.h"

namespace {

constexpr int opt_embellished = 0x01;
constexpr int opt_position8 = 0x04;
constexpr int opt_nudge = 0x08;
constexpr int opt_position16 = 0x10;
constexpr int opt_no_mtcode = 0x20;

enum typeface5 : int {
  fn_text = 1,
  fn_function = 2,
  fn_variable = 3,
  fn_lcgreek = 4,
  fn_ucgreek = 5,
  fn_symbol = 6,
  fn_vector = 7,
  fn_number = 8,
  fn_user1 = 9,
  fn_user2 = 10,
  fn_mtextra = 11,
  fn_marker = 23,
  fn_space = 24,
};

constexpr unsigned dagger = 0x2020;
constexpr int subset_position = 203;  // crossed by a stroke: the symbol map gives the plain subset

int space_code(unsigned code) {
  switch (code) {
    case 0xEF01:
      return 0;
    case 0xEF02:
      return 7;
    case 0xEF04:
      return 3;
    case 0xEF05:
      return 6;
    case 0xEF08:
      return 1;
    default:
      return -1;
  }
}

void append_command(std::string& out, const char* word, const mtef_attributes& attributes, long long value) {
  out += word;
  mtef_write_attributes(out, attributes);
  out += '(';
  mtef_append_number(out, value);
  out += ')';
}

// The own symbol of a map, or when the map has none the character by its Unicode value.
void append_mapped(const mtef_reader& reader, std::string& out, int id, const std::optional<unsigned>& code,
                   const mtef_attributes& attributes) {
  if (id >= 0) {
    append_command(out, "\\S", attributes, id);
  } else if (code && ((*code > ' ' && *code < 0x7F) || *code >= 0xA0)) {
    reader.append_unicode_char(out, *code, attributes);
  }
}

}  // namespace

int mtef_reader::read5_char(std::string& out) {
  const std::uint8_t options = read_byte();
  if ((options & opt_nudge) != 0) read5_nudge();
  const int typeface = static_cast<int>(read_byte()) - 128;
  std::optional<unsigned> code;
  if ((options & opt_no_mtcode) == 0) code = read_word();
  std::optional<unsigned> position8;
  if ((options & opt_position8) != 0) position8 = read_byte();
  // A 16-bit font position stands only where no 8-bit one does.
  if (!position8 && (options & opt_position16) != 0) read_word();
  // Typeface 0 is none: the reader of the conversion tree refuses it too, where it builds the character.
  if (typeface == 0 && !reading_over) return refuse("typeface 0");
  if (typeface > 0) font_style_set = false;

  // A character with no MTcode stands for the character at its font position.
  const std::optional<unsigned> character = code ? code : position8;
  std::string text;
  mtef_attributes sized;
  add_size_fields(sized);
  switch (typeface) {
    case fn_text:
    case fn_function:
    case fn_variable:
    case fn_vector: {
      if (code == dagger) {
        text += "\\S(";
        mtef_append_number(text, symbol_dag);
        text += ')';
        break;
      }
      constexpr int styles[] = {0, 7, 1, 2, 0, 0, 0, 5};
      mtef_attributes attributes = sized;
      attributes.set(4, styles[typeface]);
      if (character) append_unicode_char(text, *character, attributes);
      break;
    }
    case fn_lcgreek:
    case fn_ucgreek:
      append_mapped(*this, text, mtef5_symbol_of(typeface, code, position8), code, sized);
      break;
    case fn_symbol:
      if (position8 == subset_position) {
        text = "\\A(4,0){";
        append_command(text, "\\S", sized, symbol_subset);
        text += '}';
      } else {
        append_mapped(*this, text, mtef5_symbol_of(typeface, code, position8), code, sized);
      }
      break;
    case fn_number:
      if (character) append_symbol_first(text, *character, sized);
      break;
    case fn_user1:
    case fn_user2: {
      mtef_attributes attributes = sized;
      attributes.set(4, typeface == fn_user1 ? 8 : 9);
      if (character) append_symbol_first(text, *character, attributes);
      break;
    }
    case fn_mtextra: {
      mtef_attributes attributes;
      if (const char letter = code ? mtef_double_struck_letter(*code) : 0; letter != 0) {
        attributes.set(4, 1);
        if (size_explicit) attributes.set(7, explicit_point_size());
        append_unicode_char(text, static_cast<unsigned char>(letter), attributes);
        break;
      }
      if (!size_explicit) {
        attributes.set(4, 1);
      } else if (size_kind == 101) {
        attributes.set(3, type_size);
      } else {
        attributes.set(7, explicit_point_size());
      }
      append_mapped(*this, text, mtef5_symbol_of(typeface, code, position8), code, attributes);
      break;
    }
    case fn_marker:
      text += '&';
      break;
    case fn_space:
      if (const int space = code ? space_code(*code) : -1; space >= 0) {
        text += "\\SP(";
        mtef_append_number(text, space);
        text += ')';
      }
      break;
    default: {
      if (typeface >= 0) break;
      // An explicit font: the font and style of the last font style definition, while it holds.
      mtef_attributes attributes = sized;
      if (font_style_set) {
        // Font definitions are numbered from 1: index 0 names none, and the character keeps its face.
        if (font_index >= 0) attributes.set(6, font_index);
        attributes.set(8, font_style_flags);
      }
      if (code && *code >= 32 && *code <= 127) {
        append_unicode_char(text, *code, attributes);
      } else if (position8 && *position8 >= 32 && *position8 <= 127) {
        append_unicode_char(text, *position8, attributes);
      } else if (code) {
        append_unicode_char(text, *code, attributes);
      }
      break;
    }
  }

  if ((options & opt_embellished) != 0 && read_embellishments(text, false) != 1) return -1;
  out += text;
  return 1;
}

int mtef_reader::read5_embell(std::string& out) {
  int type = 0;
  {
    const depth_scope scope(*this);
    const std::uint8_t options = read_byte();
    if ((options & opt_nudge) != 0) read5_nudge();
    type = read_byte();
  }
  if (in_embellishments) {
    last_embellishment = type;
  } else {
    write_lone_embellishment(out, type, false);
  }
  return 1;
}
