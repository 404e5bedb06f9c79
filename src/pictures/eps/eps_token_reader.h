#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One PostScript token of the EPS text the EPS writer makes.
enum class eps_token_kind {
  number,
  string,        // "(...)", escapes resolved
  hex_string,    // "<...>", the bytes it stands for
  literal_name,  // "/name", without the slash
  name,          // an operator or procedure name
  array_begin,
  array_end,
  end,
};

struct eps_token {
  eps_token_kind kind = eps_token_kind::end;
  std::string text;
  double number = 0.0;
};

// Reads the tokens of PostScript text one by one; comments and white space between them are
// passed over. Strings keep their blanks and nested parentheses.
class eps_token_reader {
 public:
  explicit eps_token_reader(std::string_view text) : text_(text) {}

  // The next token, kind end after the last; false for text that is no token (an unterminated
  // string, a character outside hex digits in a hex string, a stray ")" ">" "{" or "}").
  bool next(eps_token& out);

 private:
  bool read_string(eps_token& out);
  bool read_hex_string(eps_token& out);
  void read_word(eps_token& out);

  std::string_view text_;
  std::size_t at_ = 0;
};
