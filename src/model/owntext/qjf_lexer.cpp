/*
 * Turns the bytes of the text format into tokens: command words, bracketed lists, braced texts,
 * numbers and attribute lists. The methods consume the stream as they read, except that
 * next_command leaves the word it finds in place for take_command. Failures are mostly thrown as
 * unsigned long codes, so a caller that catches one finds the stream somewhere inside the failed
 * token. The number readers work on text already taken from the stream, and read_attributes
 * combines them with read_list.
 */
#include "model/owntext/qjf_lexer.h"

#include <charconv>
#include <system_error>

#include "model/tree/ceq.h"
#include "model/owntext/qjf_errors.h"
#include "platform/message_box.h"

namespace {

bool is_letter(std::uint8_t byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

// The characters the format uses as brackets, item separator and escape mark.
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
template <typename Text>
void append_escape(Text& out, std::uint8_t escaped) {
  if (!is_escapable(escaped)) out.append_char('\\');
  out.append_char(static_cast<char>(escaped));
}

// A byte a text takes as it stands, whatever comes next.
bool is_plain_text_byte(std::uint8_t byte) { return byte < 0x80 && byte != '\\' && byte != '{' && byte != '}'; }

// Both bounds are allowed values.
std::int32_t checked(std::int32_t value, std::int32_t low, std::int32_t high) {
  if (value < low || value > high) throw qjf_error_syntax;
  return value;
}

}  // namespace

myinputstream& qjf_lexer::require_stream() const {
  // A reader without a stream fails as if its data had ended.
  if (stream_ == nullptr) throw qjf_error_end_of_data;
  return *stream_;
}

std::uint32_t qjf_lexer::skip_white_space_run() {
  myinputstream& in = require_stream();
  std::uint32_t count = 0;
  while (true) {
    // The end of the data closes a run that has begun; with nothing counted yet, the peek below
    // has to deal with the end.
    if (in.available() == 0 && count > 0) return count;
    if (!is_white(static_cast<char>(in.peek()))) return count;
    in.get();
    ++count;
  }
}

// The end of the data is an ordinary answer here, false, and not an error. The byte found stays in
// the stream.
bool qjf_lexer::peek_after_white_space(std::uint8_t& byte) {
  myinputstream& in = require_stream();
  while (in.available() > 0) {
    byte = in.peek();
    if (!is_white(static_cast<char>(byte))) return true;
    in.get();
  }
  return false;
}

void qjf_lexer::read_command(std::string& out) {
  const std::string_view command = next_command();
  // Copied before take_command moves the stream, since the view points into the stream's window.
  out.assign(command);
  take_command(command);
}

// An empty view means that only white space was left. White space before the word is consumed even
// though the word is not.
std::string_view qjf_lexer::next_command() {
  std::uint8_t byte = 0;
  if (!peek_after_white_space(byte)) return {};
  if (byte != '\\') throw qjf_error_syntax;
  // The word ends at the first byte that is no letter, or where the stream's window does.
  const std::string_view window = require_stream().window();
  // Counting starts after the backslash, so "\B[" gives "\B", and a backslash with no letter after
  // it gives a view of that one byte.
  std::size_t length = 1;
  while (length < window.size() && is_letter(static_cast<std::uint8_t>(window[length]))) ++length;
  return window.substr(0, length);
}

std::uint32_t qjf_lexer::read_list(char open, char close, qjf_list& out) {
  skip_white_space();
  myinputstream& in = require_stream();
  if (in.peek() != static_cast<std::uint8_t>(open)) throw qjf_error_syntax;
  in.get();
  out.clear();
  while (true) {
    const std::uint8_t byte = in.get();
    // Opening brackets inside a list are not counted: the first close without a backslash ends it.
    if (byte == static_cast<std::uint8_t>(close)) break;
    if (byte == ',') {
      out.end_item();
    } else if (byte == '\\') {
      // An escaped comma or close is added to the item and never reaches the tests above.
      append_escape(out, in.get());
    } else {
      out.append_char(static_cast<char>(byte));
    }
  }
  // The last item has no comma after it. "[1,,3]" thus ends three items, the middle one empty, and
  // "[]" ends one empty item.
  out.end_item();
  return out.count();
}

void qjf_lexer::read_text(char open, char close, mystring& out) {
  out.clear();
  skip_white_space();
  myinputstream& in = require_stream();
  // Unlike read_list, a wrong opening byte throws nothing here: the user sees a message, the text
  // stays empty and the byte stays unread.
  if (in.peek() != static_cast<std::uint8_t>(open)) {
    platform::show_message_box("Invalid File Format!");
    return;
  }
  in.get();
  // A text with no escape, brace or byte above 127 before its close, as most are, is taken whole.
  const std::string_view window = in.window();
  std::size_t plain = 0;
  while (plain < window.size() && window[plain] != close &&
         is_plain_text_byte(static_cast<std::uint8_t>(window[plain]))) {
    ++plain;
  }
  // When the scan stops at anything but the close, nothing has been consumed, and the loop below
  // starts again from the first byte of the text.
  if (plain < window.size() && window[plain] == close) {
    out.append_bytes(window.data(), plain);
    // One more than the text's length, to take the close as well.
    in.skip(static_cast<std::uint32_t>(plain + 1));
    return;
  }
  int depth = 0;
  std::uint8_t byte = in.get();
  // A close counts only outside nested braces, so "{a{b}c}" gives "a{b}c".
  while (byte != static_cast<std::uint8_t>(close) || depth != 0) {
    // In some double-byte code pages the second byte of a character can have the value of a
    // backslash or brace. The byte after it decides: if that is above 127, the close or zero, the
    // pair is kept as one character. With 0x83, a backslash and then the close, both bytes join
    // the text and the close ends it.
    if ((byte & 0x80) != 0 && (in.peek() == '\\' || in.peek() == '{' || in.peek() == '}')) {
      out.append_char(static_cast<char>(byte));
      const std::uint8_t trail = in.get();
      const std::uint8_t after = in.peek();
      if ((after & 0x80) != 0 || after == static_cast<std::uint8_t>(close) || after == 0) {
        out.append_char(static_cast<char>(trail));
        byte = in.get();
        continue;
      }
      // The first byte is already in the text. A second byte that is a backslash now goes on as an
      // escape, together with the byte after it.
      byte = trail;
    }
    if (byte == '\\') {
      append_escape(out, in.get());
    } else {
      // Braces without a backslash are counted and also kept in the text; escaped ones take the
      // other branch and leave the depth alone.
      if (byte == '{') ++depth;
      if (byte == '}') --depth;
      out.append_char(static_cast<char>(byte));
    }
    byte = in.get();
  }
}

void qjf_lexer::skip_group(char open, char close) {
  skip_white_space();
  myinputstream& in = require_stream();
  if (in.peek() != static_cast<std::uint8_t>(open)) throw qjf_error_syntax;
  in.get();
  int depth = 0;
  while (true) {
    const std::uint8_t byte = in.get();
    // Tested before the braces are counted, because the close may itself be "}". A ")" inside
    // nested braces does not end a "(" group.
    if (byte == static_cast<std::uint8_t>(close) && depth == 0) return;
    if (byte == '\\') {
      // The escaped byte is dropped unseen, so it can neither close the group nor change the
      // depth.
      in.get();
    } else if (byte == '{') {
      ++depth;
    } else if (byte == '}') {
      --depth;
    }
  }
}

// Each of the three groups may be absent, but their order is fixed: for "{x}(y)" only "{x}" is
// skipped and "(y)" stays in the stream.
void qjf_lexer::skip_arguments() {
  std::uint8_t byte = 0;
  if (!peek_after_white_space(byte)) return;
  if (byte == '[') skip_group('[', ']');
  if (!peek_after_white_space(byte)) return;
  if (byte == '(') skip_group('(', ')');
  if (!peek_after_white_space(byte)) return;
  if (byte == '{') skip_group('{', '}');
}

bool qjf_lexer::is_blank(std::string_view text) {
  for (const char c : text) {
    // Zero bytes count as blank, and so does an empty text.
    if (c != '\0' && !is_white(c)) return false;
  }
  return true;
}

// Checks which characters occur, not where they stand: at least one digit, at most one minus and
// one point, and white space.
std::string_view qjf_lexer::read_number(std::string_view text, std::string& scratch) {
  bool has_digit = false;
  bool has_minus = false;
  bool has_point = false;
  bool has_white = false;
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (is_white(c)) {
      has_white = true;
    } else if (byte >= '0' && byte <= '9') {
      has_digit = true;
    } else if (byte == '-' && !has_minus) {
      has_minus = true;
    } else if (byte == '.' && !has_point) {
      has_point = true;
    } else {
      throw qjf_error_number;
    }
  }
  if (!has_digit) throw qjf_error_number;
  // The result points into the caller's text here and into scratch below, so both must outlive it.
  if (!has_white) return text;
  scratch.clear();
  for (const char c : text) {
    // White space goes even from between digits: "1 234" becomes "1234".
    if (!is_white(c)) scratch.push_back(c);
  }
  return scratch;
}

std::int32_t qjf_lexer::read_integer(std::string_view text) {
  // Most numbers are a few digits, perhaps after a "-": too few to overflow, read as they stand.
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view plain = text.substr(negative ? 1 : 0);
  // Nine digits make at most 999999999, below the 32-bit limit of 2147483647; ten could pass it.
  constexpr std::size_t safe_digits = 9;
  if (!plain.empty() && plain.size() <= safe_digits) {
    std::int32_t value = 0;
    std::size_t i = 0;
    while (i < plain.size() && plain[i] >= '0' && plain[i] <= '9') value = value * 10 + (plain[i++] - '0');
    // Any other character sends the whole text through the full check below.
    if (i == plain.size()) return negative ? -value : value;
  }
  std::string scratch;
  const std::string_view digits = read_number(text, scratch);
  std::int32_t value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec == std::errc::result_out_of_range) throw qjf_error_number;
  // The conversion stops at a point, so "12.5" gives 12; ".5" has no digit where the number must
  // start and gives 0.
  return result.ec == std::errc{} ? value : 0;
}

float qjf_lexer::read_real(std::string_view text) {
  std::string scratch;
  const std::string_view digits = read_number(text, scratch);
  float value = 0.0f;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large is a bad number.
    const std::string_view whole = digits.substr(0, digits.find('.'));
    // read_number lets no exponent through, so a nonzero digit before the point can only mean that
    // the value is too large.
    if (whole.find_first_of("123456789") != std::string_view::npos) throw qjf_error_number;
    return 0.0f;
  }
  return result.ec == std::errc{} ? value : 0.0f;
}

void qjf_lexer::read_attributes(ceq_attrib& attrib, std::uint32_t mask) {
  // Reset first, so that whatever the list leaves out keeps its default and sets no flag.
  attrib = ceq_attrib{};
  qjf_list items;
  read_list('[', ']', items);
  // The item at a position when the mask reads it; empty when not read or not given.
  const auto given = [&items, mask](std::uint32_t position, std::uint32_t flags) {
    // An item outside the mask is ignored without being checked, so even a malformed one there
    // raises no error.
    return (mask & flags) != 0 ? items[position] : std::string_view{};
  };
  try {
    // The two nudges are read whatever the mask says, and they set no flag.
    if (const std::string_view x = items[0]; !x.empty()) attrib.nudge_x = checked(read_integer(x), -qjf_max_nudge, qjf_max_nudge);
    if (const std::string_view y = items[1]; !y.empty()) attrib.nudge_y = checked(read_integer(y), -qjf_max_nudge, qjf_max_nudge);
    if (const std::string_view item = given(2, flag_explicit_level); !item.empty()) {
      attrib.level = checked(read_integer(item), 0, qjf_max_level);
      attrib.mask |= flag_explicit_level;
    }
    if (const std::string_view item = given(3, flag_explicit_style); !item.empty()) {
      attrib.style = checked(read_integer(item), 0, qjf_max_style);
      attrib.mask |= flag_explicit_style;
    }
    if (const std::string_view item = given(4, flag_explicit_class); !item.empty()) {
      attrib.value = checked(read_integer(item), 0, qjf_max_spacing_class);
      attrib.mask |= flag_explicit_class;
    }
    if (const std::string_view item = given(5, flag_explicit_face); !item.empty()) {
      attrib.font = checked(read_integer(item), 0, INT32_MAX);
      attrib.mask |= flag_explicit_face;
    }
    if (const std::string_view item = given(6, flag_explicit_point_size); !item.empty()) {
      const float size = read_real(item);
      // Written as a negated range test, which a NaN would fail too.
      if (!(size >= 0.0f && size <= qjf_max_point_size)) throw qjf_error_syntax;
      attrib.point_size = size;
      attrib.mask |= flag_explicit_point_size;
    }
    if (const std::string_view item = given(7, flag_explicit_font_style); !item.empty()) {
      attrib.set_font_style_from_text(
          static_cast<std::uint32_t>(checked(read_integer(item), 0, qjf_max_font_style_text)));
      attrib.mask |= flag_explicit_font_style;
    }
    if (const std::string_view item = given(8, flag_explicit_color); !item.empty()) {
      attrib.color = checked(read_integer(item), 0, INT32_MAX);
      attrib.mask |= flag_explicit_color;
    }
    constexpr std::uint32_t frame_bits =
        flag_box_line_1 | flag_box_line_2 | flag_rule_below_line | flag_rule_below_multibox;
    if (const std::string_view item = given(9, frame_bits); !item.empty()) {
      // The low and the high pair of bits are handed over separately: 6 is passed as 2 and then 4.
      // One of the four frame flags in the mask is enough for the item to be read.
      const std::int32_t lines = checked(read_integer(item), 0, qjf_max_frame_lines);
      attrib.add_line_bits_from_text(lines & 0x3);
      attrib.add_line_bits_from_text(lines & 0xC);
    }
    if (const std::string_view item = given(10, flag_back_color_given); !item.empty()) {
      attrib.set_back_color(checked(read_integer(item), 0, INT32_MAX));
      // The flag follows the stored colour, not the presence of the item: a stored 0 leaves it
      // unset.
      if (attrib.back_color != 0) attrib.mask |= flag_back_color_given;
    }
  } catch (unsigned long code) {
    // Range errors from checked are syntax errors already and pass through unchanged.
    throw code == qjf_error_number ? qjf_error_syntax : code;
  }
}
