#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/tree/ceq_free.h"

class ceq;

// The value of one token: a number or a text pointing into the parse context's storage.
struct tex_token {
  std::int32_t number = 0;
  std::string_view text;
  bool in_text = false;  // a character or run inside a \text group, where a hyphen is a hyphen
};

// What the pass over a finished row has to do there: the infix commands and big operators that
// stand directly in it, and whether a box or multibox does. Counted while the row is built, when
// its nodes are fresh in the cache, so that a long row needing none of it is not walked again.
struct tex_row_work {
  bool counted = false;
  int operators = 0;
  bool boxes = false;

  // Counts one node standing directly in the row.
  void add(const ceq* node);
};

// The value of one grammar symbol; it owns its nodes, so a value dropped from the parser's stack
// (by error recovery or an abort) frees them. Node values are sibling chains; rows also keep a
// link to their last node so that appending stays cheap, and what their pass has to do (a math
// block's value too, as an item of the row around it). A script pair owns its lower limit in
// `node` and its upper one in `upper`. A token's value is its number and text.
struct tex_value {
  ceq_ptr node;
  ceq* last = nullptr;
  tex_row_work work;
  ceq_ptr upper;
  std::int32_t number = 0;
  std::string_view text;
  bool in_text = false;
};

// A font environment of one block or group.
struct yyenv_t {
  std::string face;        // empty when unset
  std::int32_t style = 0;  // 1 bold, 2 italic
  std::int32_t size = 0;   // points; 0 when unset
};

// Failure codes of the actions.
inline constexpr int tex_failure_memory = -1;
inline constexpr int tex_failure_matrix_size = -2;
inline constexpr int tex_failure_too_many_operators = -3;

// Bits of the lexer's style flags word.
inline constexpr std::uint32_t tex_style_flag_mathstyle = 1;
inline constexpr std::uint32_t tex_style_flag_size = 2;

// Everything one TeX import works on: the input, the lexer's position and mode, the font
// definitions, the environment stack, the result and the errors. One context per import, so
// two imports never share state.
struct tex_parse_context {
  explicit tex_parse_context(std::string_view input) : text(input) {}
  tex_parse_context(const tex_parse_context&) = delete;
  tex_parse_context& operator=(const tex_parse_context&) = delete;

  // Keeps a text for the rest of the parse and answers a view of it.
  std::string_view keep(std::string value) { return texts.emplace_back(std::move(value)); }

  std::string_view text;
  std::size_t pos = 0;
  int last_token = 0;
  bool started = false;
  bool math_mode = false;
  bool end_sent = false;
  std::uint32_t style_flags = 0;
  std::size_t token_start = 0;
  int pending_delimiters = 0;  // delimiters still to come after \atopwithdelims and the like
  bool pending_above = false;  // a number follows them (\abovewithdelims)
  int text_braces = 0;         // braces open inside a \text group, which keeps its blanks; 0 outside one
  std::size_t word_end = 0;    // where the last control word ended: the blanks after it are not text

  std::map<std::string, std::string, std::less<>> font_definitions;
  // Control words the dialect does not know, each once in first-use order, with the braced
  // environment name after "\begin" and "\end"; they are read as their letters.
  std::vector<std::string> unknown_commands;
  std::vector<yyenv_t> environments;
  std::deque<std::string> texts;

  ceq_ptr root;  // until handed to the caller
  int syntax_errors = 0;
  std::size_t first_error_position = 0;
  int action_failure = 0;  // a negative code once an action failed
};
