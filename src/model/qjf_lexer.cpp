/*
 * Takes a backslash-and-letters markup from a byte stream piece by piece: commands, comma lists,
 * brace-balanced text and groups to skip. Each read starts where the last one stopped, so the
 * pieces must be asked for in the order they stand. A second set of methods works on text already
 * taken out and turns it into numbers. The attribute reader joins both: it takes a list from the
 * stream and parses its items by position. Malformed lists and numbers are reported by throwing a
 * qjf_error code.
 */
#include "model/qjf_lexer.h"

#include <charconv>
#include <system_error>

#include "model/ceq.h"
#include "model/qjf_errors.h"
#include "platform/message_box.h"

namespace {

bool is_white(std::uint8_t byte) { return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' '; }

bool is_letter(std::uint8_t byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

// Bytes that structure the markup. Escaping one yields it alone, so \, is a comma inside an item,
// while \a stays as both bytes.
bool is_escapable(std::uint8_t byte) {
  switch (byte) {
    case '(': case ')': case ',': case '[': case '\\': case ']': case '{': case '}':
      return true;
    default:
      return false;
  }
}

// Appends the character an escape stands for: an escapable byte alone, any other byte together
// with its backslash.
void append_escape(mystring& out, std::uint8_t escaped) {
  if (!is_escapable(escaped)) out.append_char('\\');
  out.append_char(static_cast<char>(escaped));
}

// Item text up to its first NUL.
mystring* finished_item(mystring&& text) {
  text.terminate();
  return new mystring(std::move(text));
}

std::int32_t checked(std::int32_t value, std::int32_t low, std::int32_t high) {
  if (value < low || value > high) throw qjf_error_syntax;
  return value;
}

}  // namespace

const mystring* qjf_item(const myclassarray<mystring>& items, std::uint32_t i) {
  mystring* item = nullptr;
  return items.get(i, &item) ? item : nullptr;
}

myinputstream& qjf_lexer::require_stream() const {
  if (stream_ == nullptr) throw qjf_error_end_of_data;
  return *stream_;
}

// Returns how many bytes were skipped. Running out of data after a blank is a normal end; with
// nothing skipped yet, peek is called even on an empty stream.
std::uint32_t qjf_lexer::skip_white_space() {
  myinputstream& in = require_stream();
  std::uint32_t count = 0;
  while (true) {
    if (in.available() == 0 && count > 0) return count;
    if (!is_white(in.peek())) return count;
    in.get();
    ++count;
  }
}

// Leaves the found byte unread. On false the stream is used up and byte may hold the last blank,
// so callers must not use it.
bool qjf_lexer::peek_after_white_space(std::uint8_t& byte) {
  myinputstream& in = require_stream();
  while (in.available() > 0) {
    byte = in.peek();
    if (!is_white(byte)) return true;
    in.get();
  }
  return false;
}

// Data that ends before a command gives an empty result, not an error. Letters are taken greedily:
// in \ab(1) the command is \ab and the parenthesis stays for the next read.
void qjf_lexer::read_command(mystring& out) {
  out.clear();
  std::uint8_t byte = 0;
  if (!peek_after_white_space(byte)) return;
  if (byte != '\\') throw qjf_error_syntax;
  myinputstream& in = require_stream();
  out.append_char(static_cast<char>(in.get()));
  while (in.available() > 0 && is_letter(in.peek())) out.append_char(static_cast<char>(in.get()));
}

// Splits at each unescaped comma without tracking nested brackets. An empty pair still yields one
// empty item, and (a,,b) yields three, so positions stay fixed when an item is left out.
std::uint32_t qjf_lexer::read_list(char open, char close, myclassarray<mystring>& out) {
  skip_white_space();
  myinputstream& in = require_stream();
  if (in.peek() != static_cast<std::uint8_t>(open)) throw qjf_error_syntax;
  in.get();
  out.remove_all();
  mystring item;
  while (true) {
    const std::uint8_t byte = in.get();
    if (byte == static_cast<std::uint8_t>(close)) break;
    if (byte == ',') {
      out.append(finished_item(std::move(item)));
      // The text was moved from, so it is cleared to a known state before the next item is
      // gathered.
      item.clear();
    } else if (byte == '\\') {
      append_escape(item, in.get());
    } else {
      item.append_char(static_cast<char>(byte));
    }
  }
  out.append(finished_item(std::move(item)));
  return out.count();
}

// Nested braces are kept, and the closing byte counts only at brace depth 0: {a{b}c} gives a{b}c,
// since the first closing brace merely brings the depth from 1 back to 0. A missing opening byte
// shows a message and returns with out empty and that byte unread.
void qjf_lexer::read_text(char open, char close, mystring& out) {
  out.clear();
  skip_white_space();
  myinputstream& in = require_stream();
  if (in.peek() != static_cast<std::uint8_t>(open)) {
    platform::show_message_box("Invalid File Format!");
    return;
  }
  in.get();
  int depth = 0;
  std::uint8_t byte = in.get();
  while (byte != static_cast<std::uint8_t>(close) || depth != 0) {
    // A byte with the high bit set may begin a two-byte character whose second byte looks like a
    // backslash or brace. The byte after the pair decides: if it has the high bit set, is the
    // closing byte or is 0, the second byte is kept as plain text; otherwise it is handled below
    // as markup.
    if ((byte & 0x80) != 0 && (in.peek() == '\\' || in.peek() == '{' || in.peek() == '}')) {
      out.append_char(static_cast<char>(byte));
      const std::uint8_t trail = in.get();
      const std::uint8_t after = in.peek();
      if ((after & 0x80) != 0 || after == static_cast<std::uint8_t>(close) || after == 0) {
        out.append_char(static_cast<char>(trail));
        byte = in.get();
        continue;
      }
      byte = trail;
    }
    if (byte == '\\') {
      append_escape(out, in.get());
    } else {
      if (byte == '{') ++depth;
      if (byte == '}') --depth;
      out.append_char(static_cast<char>(byte));
    }
    byte = in.get();
  }
}

// Braces are counted whatever the delimiters are, so a closing byte inside a nested pair does not
// end the group. An escaped byte is dropped unseen and neither ends the group nor changes the
// depth.
void qjf_lexer::skip_group(char open, char close) {
  skip_white_space();
  myinputstream& in = require_stream();
  if (in.peek() != static_cast<std::uint8_t>(open)) throw qjf_error_syntax;
  in.get();
  int depth = 0;
  while (true) {
    const std::uint8_t byte = in.get();
    if (byte == static_cast<std::uint8_t>(close) && depth == 0) return;
    if (byte == '\\') {
      in.get();
    } else if (byte == '{') {
      ++depth;
    } else if (byte == '}') {
      --depth;
    }
  }
}

// Each group is optional but the order is fixed: square brackets, parentheses, braces. A group out
// of that order is left unread.
void qjf_lexer::skip_arguments() {
  std::uint8_t byte = 0;
  if (!peek_after_white_space(byte)) return;
  if (byte == '[') skip_group('[', ']');
  if (!peek_after_white_space(byte)) return;
  if (byte == '(') skip_group('(', ')');
  if (!peek_after_white_space(byte)) return;
  if (byte == '{') skip_group('{', '}');
}

// NUL counts as blank, and so does empty text.
bool qjf_lexer::is_blank(const mystring& text) {
  for (const char c : text.view()) {
    if (c != '\0' && !is_white(static_cast<std::uint8_t>(c))) return false;
  }
  return true;
}

// Drops white space anywhere, so 1 2 becomes 12, and needs at least one digit: empty text or a
// lone minus is a number error.
void qjf_lexer::read_number(const mystring& text, mystring& out) {
  out.clear();
  bool has_digit = false;
  bool has_minus = false;
  bool has_point = false;
  for (const char c : text.view()) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (is_white(byte)) continue;
    if (byte >= '0' && byte <= '9') {
      has_digit = true;
    } else if (byte == '-' && !has_minus) {
      has_minus = true;
    } else if (byte == '.' && !has_point) {
      has_point = true;
    } else {
      throw qjf_error_number;
    }
    out.append_char(c);
  }
  if (!has_digit) throw qjf_error_number;
}

std::int32_t qjf_lexer::read_integer(const mystring& text) {
  mystring number;
  read_number(text, number);
  const std::string_view digits = number.view();
  std::int32_t value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec == std::errc::result_out_of_range) throw qjf_error_number;
  // from_chars stops at the point, so 2.7 gives 2. Text such as .5 has no leading digit for it to
  // read and gives 0.
  return result.ec == std::errc{} ? value : 0;
}

float qjf_lexer::read_real(const mystring& text) {
  mystring number;
  read_number(text, number);
  const std::string_view digits = number.view();
  float value = 0.0f;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large is a bad number.
    const std::string_view whole = digits.substr(0, digits.find('.'));
    if (whole.find_first_of("123456789") != std::string_view::npos) throw qjf_error_number;
    return 0.0f;
  }
  return result.ec == std::errc{} ? value : 0.0f;
}

// The attribute starts from its defaults, and a missing or empty item leaves them in place. The
// two nudges are read whatever the mask; each later item is read only when the caller's mask asks
// for it, and one not asked for is skipped without being checked.
void qjf_lexer::read_attributes(ceq_attrib& attrib, std::uint32_t mask) {
  attrib = ceq_attrib{};
  myclassarray<mystring> items;
  read_list('[', ']', items);
  // The non-empty item at a position, or null.
  const auto given = [&items](std::uint32_t position) -> const mystring* {
    const mystring* item = qjf_item(items, position);
    return item != nullptr && item->length() > 0 ? item : nullptr;
  };
  try {
    if (const mystring* x = given(0)) attrib.nudge_x = checked(read_integer(*x), -qjf_max_nudge, qjf_max_nudge);
    if (const mystring* y = given(1)) attrib.nudge_y = checked(read_integer(*y), -qjf_max_nudge, qjf_max_nudge);
    const mystring* item = nullptr;
    if ((mask & flag_explicit_level) != 0 && (item = given(2)) != nullptr) {
      attrib.level = checked(read_integer(*item), 0, qjf_max_level);
      attrib.mask |= flag_explicit_level;
    }
    if ((mask & flag_explicit_style) != 0 && (item = given(3)) != nullptr) {
      attrib.style = checked(read_integer(*item), 0, qjf_max_style);
      attrib.mask |= flag_explicit_style;
    }
    if ((mask & flag_explicit_class) != 0 && (item = given(4)) != nullptr) {
      attrib.value = checked(read_integer(*item), 0, qjf_max_spacing_class);
      attrib.mask |= flag_explicit_class;
    }
    if ((mask & flag_explicit_face) != 0 && (item = given(5)) != nullptr) {
      attrib.font = checked(read_integer(*item), 0, INT32_MAX);
      attrib.mask |= flag_explicit_face;
    }
    if ((mask & flag_explicit_point_size) != 0 && (item = given(6)) != nullptr) {
      const float size = read_real(*item);
      if (!(size >= 0.0f && size <= qjf_max_point_size)) throw qjf_error_syntax;
      attrib.point_size = size;
      attrib.mask |= flag_explicit_point_size;
    }
    if ((mask & flag_explicit_font_style) != 0 && (item = given(7)) != nullptr) {
      attrib.set_font_style_from_text(
          static_cast<std::uint32_t>(checked(read_integer(*item), 0, qjf_max_font_style_text)));
      attrib.mask |= flag_explicit_font_style;
    }
    if ((mask & flag_explicit_color) != 0 && (item = given(8)) != nullptr) {
      attrib.color = checked(read_integer(*item), 0, INT32_MAX);
      attrib.mask |= flag_explicit_color;
    }
    constexpr std::uint32_t frame_bits =
        flag_box_line_1 | flag_box_line_2 | flag_rule_below_line | flag_rule_below_multibox;
    if ((mask & frame_bits) != 0 && (item = given(9)) != nullptr) {
      const std::int32_t lines = checked(read_integer(*item), 0, qjf_max_frame_lines);
      // The two low bits and the next two are added apart: 6 is passed as 2 and then as 4.
      attrib.add_line_bits_from_text(lines & 0x3);
      attrib.add_line_bits_from_text(lines & 0xC);
    }
    if ((mask & flag_back_color_given) != 0 && (item = given(10)) != nullptr) {
      attrib.set_back_color(checked(read_integer(*item), 0, INT32_MAX));
      // A background of 0 is stored but not marked as given.
      if (attrib.back_color != 0) attrib.mask |= flag_back_color_given;
    }
  } catch (unsigned long code) {
    // Callers see a malformed number in the list as a syntax error; other codes pass unchanged.
    throw code == qjf_error_number ? qjf_error_syntax : code;
  }
}
