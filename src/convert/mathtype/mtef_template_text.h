#pragma once

// Small writers the template handlers of both versions share.

#include <initializer_list>
#include <string>
#include <string_view>

#include "convert/mathtype/mtef_reader.h"

// "\T(id){" the parts "}" (with ",0" after the id when sub_zero is set).
inline void mtef_write_template(std::string& out, int id, bool sub_zero, std::initializer_list<std::string_view> parts) {
  out += "\\T(";
  mtef_append_number(out, id);
  if (sub_zero) out += ",0";
  out += "){";
  for (const std::string_view part : parts) out += part;
  out += '}';
}

// A stretchy symbol, big operator or wide symbol that takes over a character's attribute list:
// word, the list copied from the character's text, "(", the values, ")".
inline std::string mtef_symbol_from(std::string_view word, std::string_view char_text, std::string_view values) {
  std::string text(word);
  std::string attributes;
  mtef_extract_attributes(char_text, attributes);
  text += attributes;
  text += '(';
  text += values;
  text += ')';
  return text;
}

inline std::string mtef_stretchy(int code) {
  std::string text = "\\V(";
  mtef_append_number(text, code);
  text += ')';
  return text;
}

inline std::string mtef_number_text(int value) {
  std::string text;
  mtef_append_number(text, value);
  return text;
}

// A nested template as a slot.
inline std::string mtef_box(std::string_view content) { return "\\B{" + std::string(content) + "}"; }

// A variation whose form the template does not take: the data is refused, but a template read
// over is passed by its objects, as the conversion tree passes it.
inline int mtef_form_not_taken(const mtef_reader& reader) { return reader.reading_over ? 1 : -1; }
