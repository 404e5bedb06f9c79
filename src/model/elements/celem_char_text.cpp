#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "model/elements/celem_accent.h"
#include "model/elements/celem_char.h"
#include "model/elements/celem_char_styles.h"
#include "model/elements/char_class.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/owntext/ceq_attrib.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/function_name.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_list.h"
#include "model/owntext/qjf_writer.h"
#include "model/settings/symbol_ids.h"
#include "platform/cp1252.h"
#include "platform/services.h"

const celem_char_command celem_char_text_command(char_read_text);
const celem_char_command celem_char_symbol_command(char_read_symbol);
const celem_char_command celem_char_wide_command(char_read_wide);
const celem_char_command celem_char_unicode_command(char_read_unicode);

namespace {

constexpr std::uint32_t text_attribute_mask = 0x1087E;
constexpr std::uint32_t symbol_attribute_mask = 0x87A;
constexpr std::uint32_t question_mark = '?';
constexpr std::uint32_t max_char_code = 0xFFFF;

enum class char_form { text, unicode, symbol, wide, none };

bool is_lead_byte(std::uint32_t byte) { return byte >= 1 && byte <= 4; }

// A text code that "\C" carries as one raw byte. Lead-byte values alone come back only through
// "\u", and so does every code from 256: it is the Unicode character the node draws, which "\C"
// could carry only as a lead byte and a second byte that other readers of the text take for two
// control characters.
bool is_raw_code(std::uint32_t code) { return code != 0 && code < 256 && !is_lead_byte(code); }

bool is_unicode_code(std::uint32_t code) { return (code >= 128 && code <= 255) || !is_raw_code(code); }

// The code a text node is written as: a character of the code page as its byte (also when the node
// holds its Unicode value), since reading "\u" gives the byte and the run must group as it will
// once read.
std::uint32_t written_code(const ceq& node) {
  if (node.code < 256) return node.code;
  return static_cast<std::uint32_t>(platform::unicode_to_cp1252(static_cast<int>(node.code)));
}

char_form form_of(const ceq& node) {
  switch (node.subtype) {
    case char_text:
      return is_unicode_code(written_code(node)) ? char_form::unicode : char_form::text;
    case char_symbol:
      return char_form::symbol;
    case char_wide:
      return char_form::wide;
    default:
      return char_form::none;
  }
}

bool joins_form(const ceq& node, char_form form) {
  switch (form) {
    case char_form::text:
      return node.subtype == char_text && is_raw_code(written_code(node));
    case char_form::unicode:
      return node.subtype == char_text && is_unicode_code(written_code(node));
    case char_form::symbol:
      return node.subtype == char_symbol;
    case char_form::wide:
      return node.subtype == char_wide;
    case char_form::none:
      return false;
  }
  return false;
}

bool has_accents(const ceq& node) {
  const auto* const info = ceq_info_as<cinfo_char>(&node);
  return info != nullptr && info->first_attached != nullptr;
}

// The node's format as the attribute list writes it matches the first node's.
bool same_format(const ceq& first, const ceq& node) {
  const std::uint32_t flags = first.flags & text_attribute_mask;
  if ((node.flags & text_attribute_mask) != flags) return false;
  if (!(node.nudge() == first.nudge()) || node.size_index() != first.size_index() || node.style != first.style ||
      node.color() != first.color() || node.value() != first.value()) {
    return false;
  }
  if ((flags & flag_explicit_face) != 0 && node.text().face.view() != first.text().face.view()) return false;
  if ((flags & flag_explicit_font_style) != 0 && node.text().style != first.text().style) return false;
  return (flags & flag_explicit_point_size) == 0 || node.text().size() == first.text().size();
}

// The last node of the run that one command writes from first: the chars after it of the same form
// and format and of the same function name, without accents, up to last. An accented char is a run
// of its own: the accent group holds it alone, and a neighbour written inside would take the
// accent's place on reading. Function names are found again in each command's text, where a name
// joined to the next one may read otherwise ("Re" before "arg" is no name).
ceq* run_end(ceq* first, const ceq* last, char_form form) {
  ceq* end = first;
  if (has_accents(*first)) return end;
  const std::int32_t function = ceq_function_index(first);
  while (end != last && end->next != nullptr) {
    const ceq& node = *end->next;
    if (node.kind != kind_char || !joins_form(node, form) || !same_format(*first, node) || has_accents(node) ||
        ceq_function_index(&node) != function) {
      break;
    }
    end = end->next;
  }
  return end;
}

// The value the Unicode command writes for a text code. The five code-page bytes without a
// character keep their own code, which the reader takes back unchanged; 0 would read as "?".
int unicode_value(std::uint32_t code) {
  const int value = platform::cp1252_to_unicode(static_cast<int>(code));
  return value != 0 ? value : static_cast<int>(code);
}

void append_escaped_byte(mystring& text, std::uint32_t byte) {
  const char c = static_cast<char>(byte & 0xFF);
  qjf_append_escaped(text, std::string_view(&c, 1));
}

void write_items(mystring& text, const ceq* first_node, const ceq* end, char_form form) {
  bool first = true;
  for (const ceq* node = first_node;; node = node->next) {
    const std::uint32_t code = node->code;
    switch (form) {
      case char_form::text:
        append_escaped_byte(text, written_code(*node));
        break;
      case char_form::wide:
        append_escaped_byte(text, code >> 8);
        append_escaped_byte(text, code);
        break;
      case char_form::unicode:
        if (!first) qjf_append(text, ",");
        text.append_int(unicode_value(written_code(*node)));
        break;
      default:
        if (!first) qjf_append(text, ",");
        text.append_int(ceqn_table::symbol(static_cast<std::int32_t>(code)).code);
        break;
    }
    if (node == end) return;
    first = false;
  }
}

std::string_view command_of(char_form form) {
  switch (form) {
    case char_form::text:
      return "\\C";
    case char_form::unicode:
      return "\\u";
    case char_form::symbol:
      return "\\S";
    default:
      return "\\W";
  }
}

// Accents in attach order.
std::vector<const ceq*> accents_of(const ceq& node) {
  std::vector<const ceq*> accents;
  const auto* const info = ceq_info_as<cinfo_char>(&node);
  if (info == nullptr) return accents;
  for (const ceq* accent = info->first_attached; accent != nullptr; accent = accent->next_accent()) {
    accents.push_back(accent);
  }
  return accents;
}

// ---- reading ----

// The style a text code is read with, by "\C" or "\u". A code that the writer gives to "\u" (a
// lead byte alone among them) takes the style "\u" reads it with, or its run would regroup once
// the document has been saved and read.
std::uint32_t read_text_style(std::uint32_t code) { return is_unicode_code(code) ? 7 : text_char_style(code); }

// Builds the chain of a char command, node by node, freeing it when the read fails.
class chain_builder {
 public:
  chain_builder(ceqn_import_mgr& reader, std::uint32_t mask, std::uint32_t level) : reader_(reader), level_(level) {
    reader.skip_white_space();
    if (reader.stream()->peek() == '[') reader.read_attributes(attrib_, mask);
  }

  const ceq_attrib& attrib() const { return attrib_; }
  bool given(std::uint32_t bit) const { return (attrib_.mask & bit) != 0; }

  // A new node with the attribute list's format, linked after the previous one.
  ceq* add(std::uint32_t subtype, std::uint32_t code, std::uint32_t style) {
    ceq_ptr node = celem_char::create(subtype, code);
    node->style = style;
    apply_attributes(*node);
    ceq* const added = node.get();
    if (first_ == nullptr) {
      first_ = std::move(node);
    } else {
      ceq_insert_after(last_, std::move(node));
    }
    last_ = added;
    return added;
  }

  ceq_ptr release() { return std::move(first_); }

 private:
  void apply_attributes(ceq& node) const {
    node.set_nudge(mypoint(attrib_.nudge_x, attrib_.nudge_y));
    node.level = given(flag_explicit_level) ? static_cast<std::uint32_t>(attrib_.level) : level_;
    if (given(flag_explicit_style)) node.style = static_cast<std::uint32_t>(attrib_.style);
    if (given(flag_explicit_class)) node.set_value(attrib_.value);
    // Most chars are read without a font: they keep the default character, copied for nothing.
    if (given(flag_explicit_face | flag_explicit_font_style | flag_explicit_point_size)) change_font(node);
    if (given(flag_explicit_color)) node.set_color(static_cast<std::uint32_t>(attrib_.color));
    node.flags |= attrib_.mask;
  }

  void change_font(ceq& node) const {
    node.change_text([&](mychar& text) {
      if (given(flag_explicit_face)) {
        const mystring* const face = reader_.fonts().find(attrib_.font);
        text.face = face != nullptr ? *face : mystring();
        node.style = 0;
      }
      if (given(flag_explicit_font_style)) text.style = static_cast<std::int32_t>(attrib_.font_style);
      if (given(flag_explicit_point_size)) text.set_size(attrib_.point_size);
    });
  }

  ceqn_import_mgr& reader_;
  std::uint32_t level_;
  ceq_attrib attrib_;
  ceq_ptr first_;
  ceq* last_ = nullptr;
};

void read_items(ceqn_import_mgr& reader, qjf_list& items) { reader.read_list('(', ')', items); }

// The symbol a text byte is read as ('+' and '='), or 0: "\C" writes these symbols back as the bytes.
std::uint32_t symbol_of_text_byte(std::uint32_t byte) {
  if (byte == '+') return symbol_plus;
  if (byte == '=') return symbol_equal;
  return 0;
}

void read_text_item(chain_builder& chain, std::string_view bytes) {
  const bool plain = (chain.attrib().mask & text_attribute_mask) == 0;
  const bool auto_function = platform::current_services().state.settings.auto_style_function != 0;
  std::size_t j = 0;
  while (j < bytes.size()) {
    std::size_t n = 1;
    std::int32_t function = -1;
    // Every function name begins with a letter.
    if (plain && char_is_letter(static_cast<std::uint8_t>(bytes[j]))) {
      if (const auto match = match_function_name_in_text(bytes.substr(j))) {
        n = static_cast<std::size_t>(match->length);
        function = match->entry;
      }
    }
    const std::size_t end = std::min(bytes.size(), j + n);
    while (j < end) {
      const auto byte = static_cast<std::uint8_t>(bytes[j]);
      std::uint32_t subtype = char_text;
      std::uint32_t code = byte;
      if (is_lead_byte(byte) && j + 1 < bytes.size()) {
        // The Unicode value of an older file's two-byte code, which is the code page's byte where it
        // holds the character, as "\u" reads it.
        code = static_cast<std::uint32_t>(
            platform::unicode_to_cp1252(static_cast<int>(byte << 8 | static_cast<std::uint8_t>(bytes[j + 1]))));
        ++j;
      } else if (const std::uint32_t symbol = symbol_of_text_byte(byte); symbol != 0) {
        subtype = char_symbol;
        code = symbol;
      }
      ++j;
      const bool in_function = function >= 0 && auto_function;
      const std::uint32_t style =
          in_function ? 1 : (subtype == char_symbol ? symbol_style(code) : read_text_style(code));
      ceq* const node = chain.add(subtype, code, style);
      if (in_function && !chain.given(flag_explicit_style)) {
        ceq_set_function_index(node, function);
      }
    }
  }
}

// The bytes of the text item's first char: a lead byte takes the byte after it.
std::size_t first_char_length(std::string_view bytes) {
  return is_lead_byte(static_cast<std::uint8_t>(bytes[0])) && bytes.size() > 1 ? 2 : 1;
}

// An accented first char is read alone and function names are found again after it, as in the
// commands the writer makes of the run: one in the accent group, one for the chars after.
ceq_ptr read_text(ceqn_import_mgr& reader, std::uint32_t level) {
  bool accented = reader.reading_accented_element();
  chain_builder chain(reader, text_attribute_mask, level);
  qjf_list items;
  read_items(reader, items);
  for (std::uint32_t i = 0; i < items.count(); ++i) {
    std::string_view bytes = items[i];
    if (accented && !bytes.empty()) {
      const std::size_t length = first_char_length(bytes);
      read_text_item(chain, bytes.substr(0, length));
      bytes.remove_prefix(length);
      accented = false;
    }
    read_text_item(chain, bytes);
  }
  return chain.release();
}

ceq_ptr read_unicode(ceqn_import_mgr& reader, std::uint32_t level) {
  chain_builder chain(reader, text_attribute_mask, level);
  qjf_list items;
  read_items(reader, items);
  for (std::uint32_t i = 0; i < items.count(); ++i) {
    const std::int32_t value = qjf_lexer::read_integer(items[i]);
    std::uint32_t code = question_mark;
    if (value > 0 && static_cast<std::uint32_t>(value) <= max_char_code) {
      code = static_cast<std::uint32_t>(platform::unicode_to_cp1252(value));
    }
    // A code that is written back through "\C" is read as "\C" reads it.
    if (const std::uint32_t symbol = symbol_of_text_byte(code); symbol != 0) {
      chain.add(char_symbol, symbol, symbol_style(symbol));
    } else {
      chain.add(char_text, code, read_text_style(code));
    }
  }
  return chain.release();
}

ceq_ptr read_symbol(ceqn_import_mgr& reader, std::uint32_t level) {
  chain_builder chain(reader, symbol_attribute_mask, level);
  qjf_list items;
  read_items(reader, items);
  for (std::uint32_t i = 0; i < items.count(); ++i) {
    const std::int32_t value = qjf_lexer::read_integer(items[i]);
    const auto code = static_cast<std::uint32_t>(value);
    if (value >= 0 && value < ceqn_table::symbol_count) {
      chain.add(char_symbol, code, symbol_style(code));
    } else {
      chain.add(char_text, question_mark, text_char_style(question_mark));
    }
  }
  return chain.release();
}

std::uint32_t wide_style(std::uint32_t code) {
  const platform::app_settings& settings = platform::current_services().state.settings;
  const std::uint32_t low = code & 0xFF;
  if (low >= '0' && low <= '9' && settings.auto_style_number != 0) return 6;
  const bool letter = (low >= 'A' && low <= 'Z') || (low >= 'a' && low <= 'z');
  if (letter && settings.auto_style_variable != 0) return 2;
  return 7;
}

ceq_ptr read_wide(ceqn_import_mgr& reader, std::uint32_t level) {
  chain_builder chain(reader, text_attribute_mask, level);
  qjf_list items;
  read_items(reader, items);
  for (std::uint32_t i = 0; i < items.count(); ++i) {
    const std::string_view bytes = items[i];
    for (std::size_t j = 0; j + 1 < bytes.size(); j += 2) {
      const std::uint32_t code =
          static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[j])) << 8 | static_cast<std::uint8_t>(bytes[j + 1]);
      chain.add(char_wide, code, wide_style(code));
    }
  }
  return chain.release();
}

}  // namespace

ceq* celem_char::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_char(writer, text, node, writer.stop_node());
}

ceq* celem_char::write_char(ceqn_export_mgr& writer, mystring& text, ceq* node, const ceq* last) {
  if (node == nullptr) return nullptr;
  const char_form form = form_of(*node);
  if (form == char_form::none) return node->next;
  const std::vector<const ceq*> accents = accents_of(*node);
  for (auto accent = accents.rbegin(); accent != accents.rend(); ++accent) {
    celem_accent::write_head(writer, text, *accent);
    qjf_append(text, "{");
  }
  const ceq* const end = run_end(node, last, form);
  qjf_append(text, command_of(form));
  writer.write_attributes(text, node, form == char_form::symbol ? symbol_attribute_mask : text_attribute_mask);
  qjf_append(text, "(");
  write_items(text, node, end, form);
  qjf_append(text, ")");
  for (std::size_t i = 0; i < accents.size(); ++i) qjf_append(text, "}");
  return end == last ? nullptr : end->next;
}

ceq_ptr celem_char::read_char(ceqn_import_mgr& reader, std::uint32_t selector, std::uint32_t level) const {
  try {
    switch (selector) {
      case char_read_text:
        return read_text(reader, level);
      case char_read_symbol:
        return read_symbol(reader, level);
      case char_read_wide:
        return read_wide(reader, level);
      case char_read_unicode:
        return read_unicode(reader, level);
      default:
        return nullptr;
    }
  } catch (unsigned long code) {
    throw code == qjf_error_number ? qjf_error_syntax : code;
  }
}

ceq_ptr celem_char_command::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  return celem_char_behaviour.read_char(reader, selector_, level);
}
