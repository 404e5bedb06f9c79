/*
 * Splits TeX text into grammar tokens, one per call, starting at the first dollar sign. What must
 * last between calls (position, math mode, open text groups, delimiters still to come) lives in
 * the parse context, so a lexer object serves a single call. Each round of the loop in next()
 * skips blanks and comments and then picks the reader for high bytes, text mode or math mode; math
 * mode passes backslashes on to the control word readers. A reader that answers 0 has made no
 * token, and the loop goes on. Much of the reading depends on the token before, which tex_lex
 * stores after each call.
 */
#include "convert/tex/tex_lexer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/tex/tex_keywords.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/function_name.h"
#include "model/settings/symbol_name_index.h"

namespace {

// Negative, because 0 from a reader already means that nothing was produced and reading goes on.
constexpr int no_more_tokens = -1;
// Unknown control words beyond this many are read as text without being noted.
constexpr std::size_t max_noted_commands = 64;

// The zero byte counts as blank, and peek() also gives 0 past the end, so a loop over blanks has
// to test for the end as well.
bool is_blank(unsigned char b) { return b == ' ' || b == '\t' || b == '\r' || b == '\n' || b == '\0'; }
bool is_letter(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
bool is_digit(unsigned char b) { return b >= '0' && b <= '9'; }
bool is_high(unsigned char b) { return b >= 0x80; }

// Tokens after which the next character alone is the argument.
bool takes_one_character(int token) {
  // In "x^12" the superscript is the 1 alone, and the 2 comes as a token of its own.
  switch (token) {
    case KW_not: case KW_midbar: case KW_of: case KW_sqrt:
    case SUB: case SUP: case SUB_FIRST: case SUP_FIRST:
    case KW_hat: case KW_check: case KW_tilde: case KW_acute: case KW_grave: case KW_dot:
    case KW_ddot: case KW_dddot: case KW_bar: case KW_vec: case KW_breve: case KW_bprime:
    case PRIME:
      return true;
    default:
      return false;
  }
}

// The commands after which a delimiter is read as a fence side.
bool is_fence_opener(int token) {
  switch (token) {
    case KW_left: case KW_right: case KW_bleft: case KW_bright: case KW_cleft: case KW_cright:
    case KW_bigl: case KW_bigr: case KW_Bigl: case KW_Bigr: case KW_biggl: case KW_biggr:
      return true;
    default:
      return false;
  }
}

// A space command right after one of these is dropped. Dropping leaves last_token as it was, so a
// whole row of spaces after the operator goes the same way.
bool is_big_operator(int token) {
  switch (token) {
    case KW_sum: case KW_prod: case KW_coprod: case KW_bigcap: case KW_bigcup: case KW_bigsqcup:
    case KW_bigvee: case KW_bigwedge: case KW_bigodot: case KW_bigotimes: case KW_bigoplus:
    case KW_biguplus: case KW_int: case KW_iint: case KW_iiint: case KW_oint: case KW_oiint:
    case KW_oiiint: case KW_xint: case KW_xiint: case KW_xiiint: case KW_xiiiint: case KW_xiiiiint:
    case KW_xoint: case KW_xoiint: case KW_xoiiint:
      return true;
    default:
      return false;
  }
}

// The space commands spelled with letters; backslash() reads the short ones, such as "\,", itself.
bool is_space_keyword(int token) {
  switch (token) {
    case KW_space: case KW_thinspace: case KW_medspace: case KW_thickspace: case KW_quad: case KW_qquad:
      return true;
    default:
      return false;
  }
}

// Keywords that the lexer passes over, remembering them as the last token.
bool is_skipped_keyword(int token) {
  switch (token) {
    case KW_eqalign: case KW_struct: case KW_skew: case KW_vfill: case KW_textstyle:
    case KW_displaylines: case KW_displaystyle: case KW_eqalignno: case KW_leqalignno:
      return true;
    default:
      return false;
  }
}

// These words are fence sides after a fence opener or while delimiters are pending; elsewhere
// keyword() turns them into symbols.
bool is_delimiter_keyword(int token) {
  switch (token) {
    case KW_lparen: case KW_rparen: case KW_lbracket: case KW_rbracket: case KW_lbrace: case KW_rbrace:
    case KW_langle: case KW_rangle: case KW_vert: case KW_dvert: case KW_lfloor: case KW_rfloor:
    case KW_lceil: case KW_rceil: case KW_tvert: case KW_ulcorner: case KW_urcorner: case KW_llcorner:
    case KW_lrcorner: case KW_ullcorner: case KW_ulrcorner:
      return true;
    default:
      return false;
  }
}

// Reads one token. It holds references only, so whatever the next call needs has to be written to
// the context.
class lexer {
 public:
  lexer(tex_parse_context& c, tex_token& value) : c_(c), value_(value) {}

  int next();

 private:
  // Gives 0 past the end, so looking ahead needs no bounds check of its own.
  unsigned char at(std::size_t i) const { return i < c_.text.size() ? static_cast<unsigned char>(c_.text[i]) : 0; }
  bool at_end() const { return c_.pos >= c_.text.size(); }
  unsigned char peek() const { return at(c_.pos); }

  void skip_blanks(bool keep_spaces = false);
  bool in_text() const { return c_.math_mode && c_.text_braces > 0; }
  bool skip_math_dollars();
  int high_bytes();
  int text_mode();
  int fence_delimiter();
  int above_number();
  int math_mode();
  int backslash();
  int line_break();
  int control_word();
  int keyword(int index, std::string_view word);
  int count_integrals();
  int font_definition();
  int size_value();
  int run(bool math);
  std::string_view read_word();
  int unknown_command(std::string_view name);
  int escaped_symbol();

  int character(unsigned char b) {
    value_.number = b;
    return CHAR;
  }

  tex_parse_context& c_;
  tex_token& value_;
};

// With keep_spaces only the space itself stops the skipping; tabs, line breaks and comments are
// still passed over. A comment ends before its line break, which the next round skips as a blank.
void lexer::skip_blanks(bool keep_spaces) {
  while (!at_end()) {
    const unsigned char b = peek();
    if (b == ' ' && keep_spaces) return;
    if (is_blank(b)) {
      ++c_.pos;
    } else if (b == '%') {
      while (!at_end() && peek() != '\r' && peek() != '\n') ++c_.pos;
    } else {
      return;
    }
  }
}

// Consumes "$" or "$$".
bool lexer::skip_math_dollars() {
  // At most two dollars are taken and they count as one sign, so "$$" opens or closes a block just
  // as "$" does.
  if (peek() != '$') return false;
  ++c_.pos;
  if (peek() == '$') ++c_.pos;
  return true;
}

// Reads high bytes in pairs, a lead byte and whatever byte follows it, which may itself be below
// 0x80. One pair is a DBCS_CHAR with the lead byte in the upper half, so 0x82 0xA0 gives 0x82A0;
// more than one pair is a TEXT8.
int lexer::high_bytes() {
  if (takes_one_character(c_.last_token)) {
    value_.number = static_cast<std::int32_t>(peek()) << 8 | at(c_.pos + 1);
    // A lead byte at the very end has no partner: at() supplies 0 for it, and the minimum keeps
    // the position inside the text.
    c_.pos = std::min(c_.pos + 2, c_.text.size());
    return DBCS_CHAR;
  }
  std::string run;
  while (!at_end() && is_high(peek())) {
    run.push_back(static_cast<char>(peek()));
    if (c_.pos + 1 < c_.text.size()) run.push_back(static_cast<char>(at(c_.pos + 1)));
    c_.pos = std::min(c_.pos + 2, c_.text.size());
    while (!at_end() && is_blank(peek())) ++c_.pos;
  }
  // The caller saw a high byte, so the run holds at least one byte here.
  if (run.size() <= 2) {
    value_.number = static_cast<std::int32_t>(static_cast<unsigned char>(run[0])) << 8 |
                    (run.size() > 1 ? static_cast<unsigned char>(run[1]) : 0);
    return DBCS_CHAR;
  }
  value_.text = c_.keep(std::move(run));
  return TEXT8;
}

// A run of plain bytes up to one of the stop bytes; blanks and comments inside are dropped, but
// for the spaces of a \text group, which are characters of its text.
int lexer::run(bool math) {
  const bool keep_spaces = math && in_text();
  std::string bytes;
  while (!at_end()) {
    const unsigned char b = peek();
    // The stop byte is left in place for the next call, which picks the reader that suits it.
    if (is_high(b) || b == '$') break;
    // These bytes have a meaning in math only; outside it they are ordinary text.
    if (math && (b == '^' || b == '_' || b == '&' || b == '\'' || b == '\\' || b == '{' || b == '}')) break;
    if (b == ' ' && keep_spaces) {
      bytes.push_back(' ');
      ++c_.pos;
      continue;
    }
    if (is_blank(b) || b == '%') {
      skip_blanks(keep_spaces);
      continue;
    }
    bytes.push_back(static_cast<char>(b));
    ++c_.pos;
  }
  // Callers come here at a byte that is kept, so there is at least one. Outside a \text group "a
  // b" becomes the TEXT "ab", while a lone "a" becomes a CHAR.
  if (bytes.size() == 1) return character(static_cast<unsigned char>(bytes[0]));
  value_.text = c_.keep(std::move(bytes));
  return TEXT;
}

// A dollar sign switches to math mode before the token is returned, so the next call already reads
// by the math rules.
int lexer::text_mode() {
  if (skip_math_dollars()) {
    c_.math_mode = true;
    return MATH_OPEN;
  }
  if (takes_one_character(c_.last_token)) return character(at(c_.pos++));
  return run(false);
}

// Answers 0 and consumes nothing when no delimiter stands here. The caller then reads on as usual,
// which is how a delimiter spelled as a word, such as "\langle", gets to keyword().
int lexer::fence_delimiter() {
  const unsigned char b = peek();
  const unsigned char after = at(c_.pos + 1);
  int token = 0;
  std::size_t length = 1;
  switch (b) {
    case '(': token = KW_lparen; break;
    case ')': token = KW_rparen; break;
    case '[': token = KW_lbracket; break;
    case ']': token = KW_rbracket; break;
    case '<': token = KW_langle; break;
    case '>': token = KW_rangle; break;
    case '|': token = KW_vert; break;
    // KW_dot is also in takes_one_character, so the plain character after "\left." comes as a
    // token of its own.
    case '.': token = KW_dot; break;
    case '\\':
      length = 2;
      if (after == '{') token = KW_lbrace;
      if (after == '}') token = KW_rbrace;
      if (after == '|') token = KW_dvert;
      break;
    default:
      break;
  }
  if (token != 0) c_.pos += length;
  return token;
}

int lexer::above_number() {
  // A copy of the position, so that a sign without digits after it is not consumed.
  std::size_t p = c_.pos;
  bool negative = false;
  if (at(p) == '-' || at(p) == '+') negative = at(p++) == '-';
  std::int64_t number = 0;
  const std::size_t digits = p;
  while (is_digit(at(p)) && p < c_.text.size()) {
    if (number < 1'000'000'000) number = number * 10 + (at(p) - '0');
    ++p;
  }
  // Without a number the command still gets one, 0, and nothing is consumed.
  if (p == digits) {
    value_.number = 0;
    return ABOVE_NUMBER;
  }
  // Letters and digits that touch the number are passed over as its unit: "-12pt" gives -12.
  c_.pos = p;
  while (!at_end() && (is_letter(peek()) || is_digit(peek()))) ++c_.pos;
  value_.number = static_cast<std::int32_t>(negative ? -number : number);
  return ABOVE_NUMBER;
}

// After "\\" or "\cr": a line break, or the end of the group or the math block it closes.
int lexer::line_break() {
  skip_blanks();
  // A break just before the end of a group or block yields only the closing token, so "{a\\}" gets
  // no KW_cr and starts no further row.
  if (peek() == '}') {
    ++c_.pos;
    return RBRACE;
  }
  if (skip_math_dollars()) {
    // The dollar was consumed here and not in math_mode(), so the mode has to be switched here
    // too.
    c_.math_mode = false;
    return MATH_CLOSE;
  }
  return KW_cr;
}

int lexer::backslash() {
  // A backslash as the last byte ends the input at once, without an END_TEXT before it.
  if (c_.pos + 1 >= c_.text.size()) return no_more_tokens;
  const unsigned char b = at(c_.pos + 1);
  int space = 0;
  switch (b) {
    case ' ': space = KW_space; break;
    case '!': space = NEG_SPACE; break;
    case ',': space = KW_thinspace; break;
    case '>': space = KW_medspace; break;
    case ';': space = KW_thickspace; break;
    case '0': space = SPACE_0; break;
    case '1': space = SPACE_1; break;
    default: break;
  }
  if (space != 0) {
    c_.pos += 2;
    // Spaces directly after a big operator are dropped, as keyword() does for the spelled ones.
    return is_big_operator(c_.last_token) ? 0 : space;
  }
  switch (b) {
    case '&': case '\'': case '$': case '^': case '_': case '{': case '}': case '%':
      c_.pos += 2;
      return character(b);
    case '|':
      c_.pos += 2;
      return is_fence_opener(c_.last_token) ? KW_dvert : KW_parallel;
    case '\\':
      c_.pos += 2;
      return line_break();
    default:
      break;
  }
  // An escaped high byte is one code-page character, never the lead byte of a wide char.
  if (is_high(b)) {
    c_.pos += 2;
    return character(b);
  }
  return control_word();
}

// Needs the position at a backslash, which is taken unchecked and stays part of the word. Digits
// and underscores end the word.
std::string_view lexer::read_word() {
  const std::size_t start = c_.pos;
  ++c_.pos;
  while (!at_end() && is_letter(peek())) ++c_.pos;
  return c_.text.substr(start, c_.pos - start);
}

int lexer::control_word() {
  // A backslash before anything else, such as "\5", gives a CSNAME with no text; the byte after it
  // is left for the next call.
  if (!is_letter(at(c_.pos + 1))) {
    ++c_.pos;
    value_.text = {};
    return CSNAME;
  }
  const std::string_view word = read_word();
  // Lets next() tell the blanks that merely end this word from spaces that belong to a \text
  // group.
  c_.word_end = c_.pos;
  // After a word that runs to the end of the text no closing dollar can follow, so the input ends
  // here.
  if (at_end()) return no_more_tokens;
  if (word == tex_symbol_escape) return escaped_symbol();
  // The order of the lookups sets the precedence: keyword, function name, symbol, then a name
  // defined by \font. A definition therefore cannot replace a word that the dialect already knows.
  const int index = tex_lookup_keyword(word);
  if (index >= 0) return keyword(index, word);
  const std::string_view name = word.substr(1);
  if (name.size() <= static_cast<std::size_t>(max_function_length)) {
    for (std::int32_t i = 0; i < function_count; ++i) {
      if (name == ceqn_table::function_entry(i).name) {
        value_.number = i;
        return FUNCTION;
      }
    }
  }
  const std::int32_t symbol = tex_lookup_symbol(word);
  if (symbol >= 0) {
    // After a fence opener the grammar gets a delimiter token for these two words instead of a
    // symbol.
    if (is_fence_opener(c_.last_token) && word == "\\Vert") return KW_dvert;
    if (is_fence_opener(c_.last_token) && word == "\\vert") return KW_vert;
    value_.number = symbol;
    return SYMBOL;
  }
  const auto definition = c_.font_definitions.find(name);
  if (definition != c_.font_definitions.end()) {
    value_.text = definition->second;
    return FONTDEF;
  }
  return unknown_command(name);
}

// A control word read as its letters, noted once for the import's warnings.
int lexer::unknown_command(std::string_view name) {
  std::string noted = "\\" + std::string(name);
  // The environment's name is added to the note, so "\begin{a}" and "\begin{b}" are noted apart.
  // This only looks ahead: the position stays put and the braces are still read as tokens.
  if (name == "begin" || name == "end") {
    std::size_t open = c_.pos;
    while (open < c_.text.size() && is_blank(at(open))) ++open;
    std::size_t close = open + 1;
    while (is_letter(at(close)) || at(close) == '*') ++close;
    if (at(open) == '{' && at(close) == '}') noted += c_.text.substr(open, close + 1 - open);
  }
  // A word already noted is not added again, and the limit also keeps this linear search short.
  if (c_.unknown_commands.size() < max_noted_commands &&
      std::find(c_.unknown_commands.begin(), c_.unknown_commands.end(), noted) == c_.unknown_commands.end()) {
    c_.unknown_commands.push_back(std::move(noted));
  }
  value_.text = name;
  return CSNAME;
}

// "\symbol{\name}": the symbol of that name, also where the name is a command of the dialect or
// holds digits or underscores, which end a control word.
int lexer::escaped_symbol() {
  // Where to return to if no known symbol follows; \symbol is then read as an unknown word and the
  // group after it as usual.
  const std::size_t after = c_.pos;
  skip_blanks();
  if (peek() == '{' && at(c_.pos + 1) == '\\') {
    const std::size_t start = c_.pos + 1;
    std::size_t end = start + 1;
    while (is_letter(at(end)) || is_digit(at(end)) || at(end) == '_') ++end;
    // The name has to run right up to the closing brace. It is looked up with its backslash, so
    // "\symbol{\a_1}" asks for "\a_1".
    const std::int32_t symbol = at(end) == '}' ? tex_lookup_symbol(c_.text.substr(start, end - start)) : -1;
    if (symbol >= 0) {
      c_.pos = end + 1;
      value_.number = symbol;
      return SYMBOL;
    }
  }
  c_.pos = after;
  return unknown_command(tex_symbol_escape.substr(1));
}

// Settles what a table word means at this place: skipped, dropped, given a reader of its own,
// turned into a symbol, or returned as its token.
int lexer::keyword(int index, std::string_view word) {
  const tex_keyword& k = tex_keyword_table()[static_cast<std::size_t>(index)];
  const int token = k.token;
  value_.number = k.value;
  if (is_skipped_keyword(token)) {
    // Stored here because the 0 keeps the loop in next() going and tex_lex does not see this word.
    // After "{\displaystyle" a "^" is thus a SUP, not a SUP_FIRST.
    c_.last_token = token;
    return 0;
  }
  if (is_space_keyword(token) && is_big_operator(c_.last_token)) return 0;
  switch (token) {
    case KW_cr:
      return line_break();
    case KW_atopwithdelims: case KW_overwithdelims: case KW_abovewithdelims:
      // Two delimiters follow, read as fence sides; \abovewithdelims then takes a number.
      c_.pending_delimiters = 2;
      // Makes math_mode() read the number once both delimiters are in: "\abovewithdelims()2pt"
      // gives the token, two parentheses and then the number 2.
      c_.pending_above = token == KW_abovewithdelims;
      return token;
    case KW_mathstyle:
      c_.style_flags |= tex_style_flag_mathstyle;
      return token;
    case KW_fullstyle: case KW_scriptstyle: case KW_scriptscriptstyle: case KW_symbolstyle:
    case KW_scriptsymbolstyle:
      c_.style_flags |= tex_style_flag_size;
      return token;
    case KW_limits: case KW_nolimits: {
      // Directly after the opening dollar or a brace there is no operator for the word to follow,
      // so it gets a token of its own.
      const bool first = c_.last_token == MATH_OPEN || c_.last_token == LBRACE;
      if (!first) return token;
      return token == KW_limits ? LIMITS_FIRST : NOLIMITS_FIRST;
    }
    case KW_size:
      return size_value();
    case KW_int:
      return count_integrals();
    case KW_font:
      return font_definition();
    default:
      break;
  }
  // Has to come before the symbol case below, because the token before a pending delimiter need
  // not be a fence opener.
  if (is_delimiter_keyword(token) && c_.pending_delimiters > 0) {
    --c_.pending_delimiters;
    return token;
  }
  // Outside a fence the word is an ordinary symbol. The double bar is looked up as "\parallel",
  // and a word the symbol table lacks is read as its letters.
  if (is_delimiter_keyword(token) && !is_fence_opener(c_.last_token)) {
    const std::int32_t symbol = tex_lookup_symbol(token == KW_dvert ? "\\parallel" : word);
    if (symbol < 0) return unknown_command(word.substr(1));
    value_.number = symbol;
    return SYMBOL;
  }
  return token;
}

// "\int" followed by further "\int" words, with the space commands between them skipped.
int lexer::count_integrals() {
  std::int32_t count = 1;
  for (;;) {
    // Restored when something else follows, so that it is read normally. Space commands passed in
    // earlier rounds stay consumed.
    const std::size_t mark = c_.pos;
    skip_blanks();
    if (peek() != '\\') {
      c_.pos = mark;
      break;
    }
    const unsigned char b = at(c_.pos + 1);
    // The same one-byte space commands that backslash() knows.
    if (b == ' ' || b == '!' || b == ',' || b == '0' || b == '1' || b == ';' || b == '>') {
      c_.pos += 2;
      continue;
    }
    if (!is_letter(b)) {
      c_.pos = mark;
      break;
    }
    const std::string_view word = read_word();
    const int index = tex_lookup_keyword(word);
    const int token = index >= 0 ? tex_keyword_table()[static_cast<std::size_t>(index)].token : 0;
    if (token == KW_int) {
      // The count stops at 64, though further "\int" words are still consumed. "\int\,\int x"
      // gives 2.
      if (count < 64) ++count;
    } else if (!is_space_keyword(token)) {
      c_.pos = mark;
      break;
    }
  }
  value_.number = count;
  return KW_int;
}

// \font\name="text": stored, no token. Malformed: the end of input.
int lexer::font_definition() {
  skip_blanks();
  if (peek() != '\\' || !is_letter(at(c_.pos + 1))) return no_more_tokens;
  const std::string_view name = read_word().substr(1);
  skip_blanks();
  if (peek() != '=') return no_more_tokens;
  ++c_.pos;
  skip_blanks();
  if (peek() != '"') return no_more_tokens;
  ++c_.pos;
  std::string text;
  // A quote inside braces is part of the text; only one at depth 0 ends it.
  int depth = 0;
  for (;;) {
    if (at_end()) return no_more_tokens;
    const char b = static_cast<char>(peek());
    ++c_.pos;
    if (b == '"' && depth == 0) break;
    // An escaped byte is copied along with its backslash and not looked at, so an escaped quote
    // ends nothing and an escaped brace leaves the depth alone.
    if (b == '\\' && !at_end()) {
      text.push_back(b);
      text.push_back(static_cast<char>(peek()));
      ++c_.pos;
      continue;
    }
    if (b == '{') ++depth;
    if (b == '}' && depth > 0) --depth;
    text.push_back(b);
  }
  // Defining a name again replaces its earlier text.
  c_.font_definitions.insert_or_assign(std::string(name), std::move(text));
  return 0;
}

// "\size" [=] number [unit]: the integer part of the number.
int lexer::size_value() {
  skip_blanks();
  // The equals sign may be left out.
  if (peek() == '=') ++c_.pos;
  skip_blanks();
  const unsigned char first = peek();
  if (at_end() || !(is_digit(first) || first == '+' || first == '-' || first == '.')) return no_more_tokens;
  bool negative = false;
  if (first == '+' || first == '-') {
    negative = first == '-';
    ++c_.pos;
  }
  std::int64_t whole = 0;
  // Digits after the point are read past but not used: "\size=12.5pt" gives 12.
  bool point = false;
  while (!at_end() && (is_digit(peek()) || peek() == '.')) {
    if (peek() == '.') point = true;
    if (!point && whole < 1'000'000'000) whole = whole * 10 + (peek() - '0');
    ++c_.pos;
  }
  skip_blanks();
  // The unit is consumed but does not scale the number, so "3mm" gives 3.
  for (const std::string_view unit : {"pt", "mm", "q", "in", "pc", "pica"}) {
    if (c_.text.substr(c_.pos, unit.size()) == unit) {
      c_.pos += unit.size();
      break;
    }
  }
  value_.number = static_cast<std::int32_t>(negative ? -whole : whole);
  return KW_size;
}

// Reads a token inside math. Awaited delimiters and the number of an \above command are tried
// before the byte gets its ordinary meaning.
int lexer::math_mode() {
  if (is_fence_opener(c_.last_token) || c_.pending_delimiters > 0) {
    const int delimiter = fence_delimiter();
    if (delimiter != 0) {
      if (c_.pending_delimiters > 0) --c_.pending_delimiters;
      return delimiter;
    }
    // A byte that is no delimiter cancels the ones awaited. A backslash does not, since the word
    // it starts may still name a delimiter, which keyword() then counts.
    if (peek() != '\\') c_.pending_delimiters = 0;
  }
  if (c_.last_token == KW_above || (c_.pending_above && c_.pending_delimiters == 0)) {
    c_.pending_above = false;
    return above_number();
  }
  const unsigned char b = peek();
  const bool first = c_.last_token == MATH_OPEN || c_.last_token == LBRACE;
  switch (b) {
    case '$':
      skip_math_dollars();
      c_.math_mode = false;
      return MATH_CLOSE;
    case '^':
      ++c_.pos;
      return first ? SUP_FIRST : SUP;
    case '_':
      ++c_.pos;
      return first ? SUB_FIRST : SUB;
    case '{':
      ++c_.pos;
      return LBRACE;
    case '}':
      ++c_.pos;
      return RBRACE;
    case '&':
      ++c_.pos;
      return ALIGN;
    case '\'': {
      // Up to three primes, with blanks allowed between them, make one token with the value 5, 6
      // or 7; a fourth starts another token.
      std::int32_t primes = 1;
      ++c_.pos;
      for (;;) {
        const std::size_t mark = c_.pos;
        skip_blanks();
        if (primes < 3 && peek() == '\'') {
          ++c_.pos;
          ++primes;
        } else {
          // Gives back the blanks after the last prime, which may be text in a \text group.
          c_.pos = mark;
          break;
        }
      }
      value_.number = 4 + primes;
      return PRIME;
    }
    case '\\':
      return backslash();
    default:
      break;
  }
  // Comes after the switch, so a brace or a backslash still starts a group or a command as the
  // argument.
  if (takes_one_character(c_.last_token)) return character(at(c_.pos++));
  return run(true);
}

int lexer::next() {
  value_ = tex_token{};
  // Math needs an opening and a closing dollar, so fewer than two bytes cannot hold any.
  if (c_.text.size() < 2) return no_more_tokens;
  if (!c_.started) {
    const std::size_t dollar = c_.text.find('$');
    if (dollar == std::string_view::npos) return 0;
    // The dollar is not consumed; the next call finds it in text mode and returns MATH_OPEN.
    c_.pos = dollar;
    c_.started = true;
    return START;
  }
  for (;;) {
    // The blanks that end a control word, or that stand before a one-character argument, are no text.
    skip_blanks(in_text() && c_.pos != c_.word_end && !takes_one_character(c_.last_token));
    // END_TEXT is returned once, and the call after it ends the input.
    if (c_.last_token == END_TEXT) return no_more_tokens;
    // Set after the blanks, so that an error position points at the token itself.
    c_.token_start = c_.pos;
    if (at_end()) return END_TEXT;
    // A reader that made no token may have left a value behind, as keyword() does for skipped
    // words.
    value_ = tex_token{};
    int token = 0;
    if (is_high(peek())) {
      token = high_bytes();
    } else if (!c_.math_mode) {
      token = text_mode();
    } else {
      token = math_mode();
    }
    if (token == CHAR || token == TEXT) value_.in_text = in_text();
    if (token != 0) return token;
  }
}

// A \text group, and every group inside it, keeps the spaces of its text.
void track_text_group(tex_parse_context& c, int token) {
  // Inner braces are counted too: "\text{a{b}c}" goes 1, 2, 1, 0, so only the last brace ends the
  // group. Here last_token must still be the token before this one.
  if (token == LBRACE && (c.text_braces > 0 || c.last_token == KW_text)) ++c.text_braces;
  if (token == RBRACE && c.text_braces > 0) --c.text_braces;
  // A group left open does not reach into the next math block.
  if (token == MATH_CLOSE) c.text_braces = 0;
}

}  // namespace

// The group count is brought up to date before last_token is overwritten, because it asks whether
// KW_text came just before the brace.
int tex_lex(tex_token& value, tex_parse_context& c) {
  lexer lex(c, value);
  const int token = lex.next();
  track_text_group(c, token);
  c.last_token = token;
  return token;
}
