/*
 * Splits PostScript text into tokens, one for each successful call of next, which moves the shared
 * position at_ forward through text_. next skips whitespace and comments, picks a reader by the
 * first character, and returns false for input it cannot take. The two string readers expect the
 * opening character to be consumed already and stop after the closing one.
 */
#include "pictures/eps/eps_token_reader.h"

#include <charconv>
#include <cmath>

namespace {

bool is_white(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == '\0'; }

bool is_delimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_octal(char c) { return c >= '0' && c <= '7'; }

bool starts_number(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }

}  // namespace

bool eps_token_reader::next(eps_token& out) {
  // The string readers append to out.text, so it must start empty.
  out = eps_token{};
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (is_white(c)) {
      ++at_;
    } else if (c == '%') {
      while (at_ < text_.size() && text_[at_] != '\r' && text_[at_] != '\n') ++at_;
    } else {
      break;
    }
  }
  // Running out of text is no error: the caller gets true and the freshly reset token.
  if (at_ >= text_.size()) return true;
  switch (text_[at_]) {
    case '(': ++at_; return read_string(out);
    case '<': ++at_; return read_hex_string(out);
    case '[': ++at_; out.kind = eps_token_kind::array_begin; return true;
    case ']': ++at_; out.kind = eps_token_kind::array_end; return true;
    // Procedure braces are refused, and as at_ does not move, a further call fails the same way.
    case ')': case '>': case '{': case '}': return false;
    case '/':
      ++at_;
      read_word(out);
      // Set after read_word, which would otherwise leave /12 marked as a number.
      out.kind = eps_token_kind::literal_name;
      return true;
    default:
      read_word(out);
      return true;
  }
}

// A literal string: balanced parentheses stand for themselves, escapes as PostScript reads them.
bool eps_token_reader::read_string(eps_token& out) {
  out.kind = eps_token_kind::string;
  int depth = 1;
  while (at_ < text_.size()) {
    const char c = text_[at_++];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // The outermost closing parenthesis returns before it is added, so (a(b)c) gives a(b)c.
      if (--depth == 0) return true;
    } else if (c == '\\') {
      if (at_ >= text_.size()) return false;
      const char e = text_[at_++];
      switch (e) {
        case 'n': out.text += '\n'; continue;
        case 'r': out.text += '\r'; continue;
        case 't': out.text += '\t'; continue;
        case 'b': out.text += '\b'; continue;
        case 'f': out.text += '\f'; continue;
        // A backslash before a line end joins the lines, and CR LF counts as one line end.
        case '\r':
          if (at_ < text_.size() && text_[at_] == '\n') ++at_;
          continue;
        case '\n': continue;
        default: break;
      }
      if (is_octal(e)) {
        // An octal escape takes up to three digits: \101 gives 64 + 1 = 65, and \777, which is
        // 511, is cut to 255.
        unsigned value = static_cast<unsigned>(e - '0');
        for (int digits = 1; digits < 3 && at_ < text_.size() && is_octal(text_[at_]); ++digits) {
          value = value * 8 + static_cast<unsigned>(text_[at_++] - '0');
        }
        out.text += static_cast<char>(value & 0xFF);
        continue;
      }
      // Any other escaped character stands for itself, so \( does not change depth.
      out.text += e;
      continue;
    }
    out.text += c;
  }
  return false;
}

bool eps_token_reader::read_hex_string(eps_token& out) {
  out.kind = eps_token_kind::hex_string;
  int high = -1;
  while (at_ < text_.size()) {
    const char c = text_[at_++];
    if (c == '>') {
      // A missing last digit counts as 0, so <414> gives the bytes 41 and 40 in hex.
      if (high >= 0) out.text += static_cast<char>(high << 4);
      return true;
    }
    if (is_white(c)) continue;
    const int v = hex_value(c);
    if (v < 0) return false;
    if (high < 0) {
      high = v;
    } else {
      out.text += static_cast<char>((high << 4) | v);
      high = -1;
    }
  }
  return false;
}

void eps_token_reader::read_word(eps_token& out) {
  const std::size_t start = at_;
  while (at_ < text_.size() && !is_white(text_[at_]) && !is_delimiter(text_[at_])) ++at_;
  out.text.assign(text_.substr(start, at_ - start));
  out.kind = eps_token_kind::name;
  // Only a word that starts as a number can be one: most words are operators.
  if (out.text.empty() || !starts_number(out.text.front())) return;
  const char* const first = out.text.data();
  const char* const last = first + out.text.size();
  double value = 0.0;
  // from_chars does not accept a leading plus sign, so it is stepped over.
  const auto [end, error] = std::from_chars(first + (*first == '+' ? 1 : 0), last, value);
  // The whole word must convert, so 12pt stays a name; isfinite turns away -inf, which from_chars
  // accepts.
  if (error == std::errc() && end == last && std::isfinite(value)) {
    out.kind = eps_token_kind::number;
    out.number = value;
  }
}
