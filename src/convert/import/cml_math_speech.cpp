/*
 * Turns spoken math such as "fraction a over b end fraction" into a tree of formula nodes.
 * ReadMathSpeech sets up the tree and the styles, ReadTop cuts the text into lines, and
 * ReadElement asks GetToken for the next token and hands it to the reader of that construct. Most
 * construct readers call ReadPart for their slots, which calls ReadElement again until an end
 * phrase, a pause or the end of the text, so nesting is plain recursion over one position passed
 * by reference. New nodes go to the end of the parent; words spoken after their operand, such as
 * "slash" or "over", first take the parent's last node back as that operand. OutputQjf writes the
 * tree and needs it to have been read first.
 */
#include "convert/import/cml_math_speech.h"

#include <charconv>
#include <memory>
#include <span>
#include <vector>

#include "convert/import/cml_reader_styles.h"
#include "convert/import/cml_reader_text.h"
#include "convert/tree/cml_text_at.h"
#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_dictionary_tables.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_multi_line.h"
#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_root.h"
#include "convert/tree/cml_script.h"
#include "convert/tree/cml_space.h"
#include "convert/tree/cml_space_speech_words.h"
#include "convert/tree/cml_sum.h"
#include "convert/tree/cml_symbol.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_through.h"
#include "convert/tree/cml_under_over.h"
#include "convert/tree/cml_word_index.h"
#include "model/elements/celem_operators.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"
#include "platform/codepage.h"

namespace {

// 1048576 bytes, measured on the text as given; a text of exactly this length is still read.
constexpr std::size_t max_speech_length = 1 << 20;
// Counts calls of ReadElement nested in one another, so that a text of endless "fraction fraction
// fraction" fails with an error before it uses up the call stack.
constexpr int max_depth = 150;
// Spoken tables larger than this are refused: the counts come from the text.
constexpr int max_table_rows = 100;
// With the row limit this bounds one table to 100 x 100 = 10000 cells, built before any cell is
// read.
constexpr int max_table_columns = 100;
// Spoken symbol names are shorter than this.
constexpr std::size_t symbol_window = 96;
// A pause can stand in for the end phrase of many constructs: in "fraction a over b, c" it closes
// the denominator, and c follows the fraction.
constexpr std::string_view pause_text = ",";

// The order of the values matters in ReadLargeOperator: the three integrals must stay consecutive
// and at or below kind_triple_integral, and kind_sum to kind_union must keep the order of its
// operator_symbols array, because both are reached by subtraction.
enum speech_kind : int {
  kind_open = 0,
  kind_fraction = 1,
  kind_vertical_division = 2,
  kind_squareroot = 3,
  kind_root_index = 4,
  kind_super = 5,
  kind_sub = 6,
  kind_over = 7,
  kind_under = 8,
  kind_table = 9,
  kind_crossout = 10,
  kind_superscript = 11,
  kind_subscript = 12,
  kind_overscript = 13,
  kind_underscript = 14,
  kind_subsuperscript = 15,
  kind_underoverscript = 16,
  kind_modifier = 17,
  kind_integral = 18,
  kind_double_integral = 19,
  kind_triple_integral = 20,
  kind_sum = 21,
  kind_product = 22,
  kind_coproduct = 23,
  kind_intersection = 24,
  kind_union = 25,
  kind_symbol = 26,
  kind_character = 27,
  kind_space = 28,
  kind_slash = 29,
  kind_cuberoot = 30,
  kind_quadroot = 31,
};

// What value means depends on the table: a speech_kind for constructs and operators, a modifier
// code, a fence code, or style bits for the fonts.
struct speech_word {
  std::string_view word;
  int value;
};

// Rows may stand in any order here, since word_at wants the word to end: "sub" does not match
// "subscript". "to the power of" shares the kind of "super" and so is closed by "end super" too.
constexpr speech_word construct_words[] = {
    {"fraction", kind_fraction},
    {"vertical division", kind_vertical_division},
    {"superscript", kind_superscript},
    {"subscript", kind_subscript},
    {"overscript", kind_overscript},
    {"underscript", kind_underscript},
    {"subsuperscript", kind_subsuperscript},
    {"underoverscript", kind_underoverscript},
    {"sub", kind_sub},
    {"super", kind_super},
    {"over", kind_over},
    {"under", kind_under},
    {"squareroot", kind_squareroot},
    {"root index", kind_root_index},
    {"table", kind_table},
    {"crossout", kind_crossout},
    {"open", kind_open},
    {"cuberoot", kind_cuberoot},
    {"quadroot", kind_quadroot},
    {"to the power of", kind_super},
};

// Longer words first where one begins another.
constexpr speech_word modifier_words[] = {
    {"squared", 0},
    {"cubed", 1},
    {"over bar", 2},
    {"vector", 3},
    {"over tilde", 4},
    {"over double dot", 6},
    {"over triple dot", 7},
    {"over dot", 5},
    {"over hat", 8},
    {"over degree", 9},
    {"double prime", 11},
    {"triple prime", 12},
    {"prime", 10},
    {"degree", 13},
};

// GetToken keeps the matched word as the token's text, because ReadLargeOperator looks up the bare
// sign by that word when nothing follows it.
constexpr speech_word operator_words[] = {
    {"sum", kind_sum},
    {"double integral", kind_double_integral},
    {"triple integral", kind_triple_integral},
    {"integral", kind_integral},
    {"product", kind_product},
    {"coproduct", kind_coproduct},
    {"intersection", kind_intersection},
    {"union", kind_union},
    {"space", kind_space},
    {"slash", kind_slash},
};

// Placement 2 goes with the upper accent template, placement 1 with the right one, as ReadModifier
// picks them. The row is the modifier code less 2: "prime" has code 10 and takes row 8, which is
// {1, 5}.
struct accent_form {
  int placement;
  int code;
};

// By modifier code 2 to 13.
constexpr accent_form modifier_accents[] = {
    {2, 2}, {2, 3}, {2, 4}, {2, 8}, {2, 9}, {2, 10}, {2, 12}, {2, 21}, {1, 5}, {1, 6}, {1, 7}, {1, 21},
};

// The template and the stretchy code that ReadDecoration gives to CMlUnderOver when the word is
// the whole script.
struct decoration_word {
  std::string_view word;
  int templateId;
  int code;
};

// These words come after the "under" that was already read, so the third row is spoken in full as
// "x under under parenthesis". ReadDecoration checks what follows a word, so the order of the rows
// does not decide a match.
constexpr decoration_word under_words[] = {
    {"bar", 45, 23},
    {"under curly bracket", 45, 16},
    {"under parenthesis", 45, 20},
    {"under bracket", 45, 18},
    {"right left arrow", 43, 31},
    {"right arrow", 43, 30},
    {"left arrow", 43, 29},
    {"left harpoon down", 43, 52},
    {"right harpoon down", 43, 54},
};

// GetToken takes "over bar" and "over hat" as modifiers before it looks for "over". The rows "bar"
// and "hat" therefore serve ReadScript, whose base ends at "over", as in "overscript x over bar
// end overscript".
constexpr decoration_word over_words[] = {
    {"bar", 46, 23},
    {"over curly bracket", 46, 15},
    {"over parenthesis", 46, 19},
    {"over bracket", 46, 17},
    {"tilda", 46, 41},
    {"hat", 46, 42},
    {"right left arrow", 44, 31},
    {"right arrow", 44, 30},
    {"left arrow", 44, 29},
    {"left harpoon up", 44, 51},
    {"right harpoon up", 44, 53},
};

// ReadFence takes the first row whose word begins the text, without asking for a word end, so a
// word that begins another would have to come after it. Right-hand signs are listed as well, for
// an interval such as "open right bracket a left bracket close".
constexpr speech_word left_fence_words[] = {
    {"left parenthesis", 3},
    {"left bracket", 5},
    {"left brace", 7},
    {"left anglebracket", 9},
    {"vertical line", 22},
    {"double vertical line", 24},
    {"triple vertical line", 57},
    {"right bracket", 6},
    {"left barred bracket", 33},
    {"left floor", 11},
    {"right floor", 12},
    {"left ceil", 13},
    {"right ceil", 14},
};

// Words found in both fence tables carry the same code in each, so it makes no difference to
// lone_sign_at that it searches the left table first.
constexpr speech_word right_fence_words[] = {
    {"right parenthesis", 4},
    {"right bracket", 6},
    {"right brace", 8},
    {"right anglebracket", 10},
    {"vertical line", 22},
    {"double vertical line", 24},
    {"triple vertical line", 57},
    {"left bracket", 5},
    {"right barred bracket", 34},
    {"left floor", 11},
    {"right floor", 12},
    {"left ceil", 13},
    {"right ceil", 14},
};

// The two-word rows must come first: GetToken stops at the first match, and with "italic" ahead
// the "bold" of "italic bold x" would be read as the letters b, o, l, d.
constexpr speech_word font_words[] = {
    {"italic bold", style_bold | style_italic},
    {"bold italic", style_bold | style_italic},
    {"italic", style_italic},
    {"bold", style_bold},
    {"german", style_fraktur},
};

// Control characters count as blanks. Without the cast the bytes of a UTF-8 character would be
// negative where char is signed and would be skipped as blanks.
bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

void skip_blanks(const std::string& text, std::size_t& position) {
  while (position < text.size() && is_blank(text[position])) ++position;
}

// The word stands at the position and ends there: the text ends, or a blank or a comma follows.
bool word_at(const std::string& text, std::size_t position, std::string_view word) {
  // The first letter settles most rows of the word tables without a comparison.
  if (!word.empty() && (position >= text.size() || text[position] != word.front())) return false;
  if (!text_at(text, position, word)) return false;
  const std::size_t after = position + word.size();
  // This keeps "over" from matching the start of "overscript", while "squared," still counts as
  // "squared" followed by a pause.
  return after >= text.size() || is_blank(text[after]) || text[after] == ',';
}

// The rows of a word table that share the first letter of the position, in table order.
template <const auto& words>
const std::vector<std::size_t>& rows_at(const std::string& text, std::size_t position) {
  // The table is a template argument, so each table gets an index of its own, built at the first
  // call and kept from then on.
  static const word_index<speech_word, &speech_word::word> index(words);
  return index.candidates(text, position);
}

// The first row of a word table that stands at the position.
template <const auto& words>
const speech_word* match_word(const std::string& text, std::size_t position) {
  for (const std::size_t row : rows_at<words>(text, position)) {
    // The pointer leads into the constant table, so it stays valid after position has moved on.
    if (word_at(text, position, words[row].word)) return &words[row];
  }
  return nullptr;
}

// The character of the sign a fence word names, where the word stands alone: the writer speaks a sign that
// stretches over nothing by its fence word ("left anglebracket" is U+27E8). Moves position past the word; ""
// where no fence word stands.
std::string lone_sign_at(const std::string& text, std::size_t& position) {
  using words_span = std::span<const speech_word>;
  for (const words_span words : {words_span(left_fence_words), words_span(right_fence_words)}) {
    for (const speech_word& row : words) {
      if (!word_at(text, position, row.word)) continue;
      int code = 0;
      // The loop does not stop at a match, so the last dictionary row with the code gives the
      // character.
      for (const cml_entity_row& sign : stretchy_dictionary()) {
        if (sign.code == row.value) code = sign.code_point;
      }
      position += row.word.size();
      return Utf8Character(code);
    }
  }
  return {};
}

// Holds one level of nesting for as long as it lives. The destructor gives the level back on each
// way out of ReadElement, early returns included; a copy would give it back twice, so copying is
// ruled out.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth(depth) { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  // The guard has already counted its own level: with a counter that starts at 0, level 150 still
  // passes and level 151 does not.
  bool TooDeep() const { return depth > max_depth; }

 private:
  int& depth;
};

// Reports the text as no math speech and hands back the reporter's answer as a bool, so that a
// reader can leave with "return fail(...)".
bool fail(CMlConversionContext& context, const char* method) {
  return ReportConverterError(context, cml_error_not_math_speech, method) != 0;
}

// Moves every node of a box to the end of another.
void move_children(CMlTemplate& from, CMlTemplate* to) {
  // The order of the nodes is kept, and ownership passes with each unique_ptr.
  for (std::unique_ptr<CMlBase>& node : from.ClearChildren()) to->AppendChild(std::move(node));
}

// A bar looks the same at both ends of a fence, so ReadFence must tell a closing bar from one that
// divides the content; the other closing words need no such test.
bool is_bar(int code) {
  return code == stretchy_vertical_line || code == stretchy_vertical_double_line ||
         code == stretchy_vertical_triple_line;
}

// A closing fence word is followed by the end of the text, "close" or a pause.
bool ends_fence(const std::string& text, std::size_t position) {
  // The position is a copy, so this looks ahead without moving the caller's place.
  skip_blanks(text, position);
  return position >= text.size() || word_at(text, position, "close") || text.compare(position, 1, ",") == 0;
}

// The whole text between the blanks must be one number: " 2" gives 2, while "", "2 x" and a number
// too large for an int give false. The sign and the range are left to the caller.
bool parse_count(const std::string& text, int& value) {
  const std::string trimmed = CMlBase::TrimBlanks(text);
  const auto [end, code] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  return code == std::errc() && end == trimmed.data() + trimmed.size() && !trimmed.empty();
}

}  // namespace

CMlMathSpeech::CMlMathSpeech(const ImportParams* params) : CMlImportReader(params) {}

// An empty tree or empty content is reported as an error, and out is then left as it was.
bool CMlMathSpeech::OutputQjf(std::string& out) const {
  // The writers read the target's symbol range and the preferences while they write.
  ShareSettings();
  const std::string content = root->GenerateQjf(&params);
  if (root->GetChildCount() == 0 || content.empty()) {
    return ReportConverterError(context, cml_error_not_math_speech, "CMlMathSpeech::OutputQjf") != 0;
  }
  OutputQjfAround(content, out);
  return true;
}

// Sets up in a fixed order: the tree first, then the styles, which the root and the new nodes take
// their attributes from, then the text. After a false result the tree may still hold the nodes
// read up to the error.
bool CMlMathSpeech::ReadMathSpeech(const std::string& given) {
  if (!StartTree()) return ReportConverterError(context, cml_error_qjf_version, "CMlMathSpeech::ReadMathSpeech") != 0;
  if (!FillReaderStyles(context, *preference, params.platform, styles)) return false;
  if (given.size() > max_speech_length) return fail(context, "CMlMathSpeech::ReadTop");
  ShareSettings();
  // The entry that CreateCharacter measures letters against, here made explicit and plain for the
  // root.
  root->attribute = styles[2];
  root->attribute.explicitStyle = true;
  root->attribute.styleBits = style_plain;
  // The text stays UTF-8; each character beyond ASCII becomes a node of its own when it is read.
  std::string text = given;
  // "over-bar" reads like "over bar", and a typed "-" never becomes a minus sign. One byte
  // replaces one byte, and no byte of a longer UTF-8 character equals "-", so such characters stay
  // whole.
  for (char& c : text) {
    if (c == '-') c = ' ';
  }
  // Reader option 0 takes plain words only: one other character, such as "+" or any byte beyond
  // ASCII, refuses the whole text. Hyphens pass because they are blanks by now.
  if (params.readerOption == 0) {
    for (const char c : text) {
      const bool allowed = is_letter(c) || is_digit(c) || c == ' ' || c == '\t' || c == '\n' || c == '\r' ||
                           c == ',' || c == '.' || c == '?';
      if (!allowed) return fail(context, "CMlMathSpeech::ReadTop");
    }
  }
  const CMlAttribute style;
  return ReadTop(SpacedLoneMarks(text), style);
}

// Text without a line word goes straight into the root; two or more lines go into one
// CMlMultiLine. "a newline newline b" gives two lines, since the empty one between is dropped.
bool CMlMathSpeech::ReadTop(const std::string& text, const CMlAttribute& style) {
  // Lines end at the word "newline" standing by itself; the blank before it is not part of the line.
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Runs ahead of start: a "newline" inside a longer word moves only the search on, so the text
  // before it stays in the current line.
  std::size_t search = 0;
  for (;;) {
    const std::size_t found = text.find("newline", search);
    if (found == std::string::npos) break;
    const bool wordStart = found == 0 || is_blank(text[found - 1]) || text[found - 1] == ',';
    if (!wordStart || !word_at(text, found, "newline")) {
      search = found + 1;
      continue;
    }
    // A "newline" at the very start has no line before it.
    if (found > 0) lines.push_back(text.substr(start, found - start));
    // 7 is the length of "newline": in "a newline b" it is found at 2, and the next line starts at
    // 9.
    start = found + 7;
    search = start;
  }
  lines.push_back(text.substr(start));
  // Blank lines must go before the count is taken, since CMlMultiLine is built with exactly as
  // many lines as are filled below.
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (!CMlBase::TrimBlanks(line).empty()) kept.push_back(line);
  }
  if (kept.empty()) return fail(context, "CMlMathSpeech::ReadTop");
  if (kept.size() == 1) return ReadLine(kept[0], style, root.get());
  auto* multi = root->AppendChild(std::make_unique<CMlMultiLine>(0, 0, static_cast<int>(kept.size())));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!ReadLine(kept[i], style, multi->GetLine(static_cast<int>(i)))) return false;
  }
  return true;
}

// Ends because ReadElement moves the position on or sets it to the end of the line. Blanks at the
// end of a line give no node.
bool CMlMathSpeech::ReadLine(const std::string& line, const CMlAttribute& style, CMlTemplate* parent) {
  std::size_t position = 0;
  while (position < line.size()) {
    if (!ReadElement(line, position, style, parent)) return false;
  }
  return true;
}

// Finds the next token by trying the word lists in a set order: modifiers, constructs, operators,
// symbol names, punctuation and function names, single fence signs, and last one character with
// its font and "capital". Modifiers must come before constructs, or "over bar" would be read as
// "over". Returns false at the end of the text or on a character that is not read; the position
// may have moved even then.
bool CMlMathSpeech::GetToken(const std::string& text, std::size_t& position, MathSpeechToken& token) const {
  skip_blanks(text, position);
  if (position >= text.size()) return false;
  for (const std::size_t index : rows_at<modifier_words>(text, position)) {
    const speech_word& row = modifier_words[index];
    if (!word_at(text, position, row.word)) continue;
    if (row.value == 0) {
      bool symbolName = false;
      // These words begin the names of symbols, so "squared" steps aside here and the symbol
      // lookup further down gets the whole name.
      for (const std::string_view name : {"squared dot", "squared minus", "squared plus", "squared times"}) {
        symbolName = symbolName || text.compare(position, name.size(), name) == 0;
      }
      if (symbolName) continue;
    }
    token.kind = kind_modifier;
    token.value = row.value;
    position += row.word.size();
    return true;
  }
  if (const speech_word* construct = match_word<construct_words>(text, position)) {
    token.kind = construct->value;
    position += construct->word.size();
    return true;
  }
  // The operator words before the symbol names, so "integral x" builds the integral it names.
  if (const speech_word* op = match_word<operator_words>(text, position)) {
    token.kind = op->value;
    token.text = op->word;
    position += op->word.size();
    return true;
  }
  std::string words;
  // The lookup sees at most 96 bytes, so its cost does not grow with the rest of a long text. It
  // returns the words it matched, and word_at then checks against the full text that they end
  // there, so a name is not taken from the start of a longer word.
  const int id = match_symbol_by_speech(std::string_view(text).substr(position, symbol_window), words);
  if (id >= 0 && !words.empty() && word_at(text, position, words)) {
    token.kind = kind_symbol;
    token.value = id;
    position += words.size();
    return true;
  }
  // The lookups move this copy; position itself changes only once one of them has found something.
  std::size_t at = position;
  std::string character = match_punctuation_by_speech(text, at);
  if (character.empty()) character = match_function_name_by_speech(text, at);
  if (!character.empty()) {
    token.kind = kind_character;
    token.text = character;
    // A text of more than one byte, such as a function name, is set plain whatever style surrounds
    // it.
    if (character.size() > 1) {
      token.style.styleBits = 0;
      token.style.explicitStyle = true;
    }
    position = at;
    return true;
  }
  if (const std::string sign = lone_sign_at(text, at); !sign.empty()) {
    token.kind = kind_character;
    token.text = sign;
    position = at;
    return true;
  }
  // A font word changes the style of this token alone, so in "bold x y" only x is bold. There is
  // no check for a word end, and one font word at most is taken.
  for (const speech_word& font : font_words) {
    if (text[position] != font.word.front() || text.compare(position, font.word.size(), font.word) != 0) continue;
    if (font.value == style_fraktur) {
      // Fraktur is chosen by the style index and not by a bit, so the bits are cleared beside it.
      token.style.styleIndex = style_fraktur;
      token.style.styleBits = 0;
    } else {
      token.style.styleBits = font.value;
    }
    token.style.explicitStyle = true;
    position += font.word.size();
    break;
  }
  skip_blanks(text, position);
  bool capital = false;
  if (position < text.size() && text[position] == 'c' && text.compare(position, 7, "capital") == 0) {
    capital = true;
    position += 7;
    skip_blanks(text, position);
  }
  // A font word or "capital" with nothing after it ends here and gives no node.
  if (position >= text.size()) return false;
  if (static_cast<unsigned char>(text[position]) >= 0x80) {
    // The whole UTF-8 character becomes the token, and CreateCharacter decodes it again; "capital"
    // has no effect on it.
    const std::size_t start = position;
    platform::next_utf8(text, position);
    token.kind = kind_character;
    token.text = text.substr(start, position - start);
    return true;
  }
  // One character at a time: a word that no list knows is read as its letters, "xy" as x and then
  // y.
  const char c = text[position++];
  if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  token.kind = kind_character;
  // Only a to z are raised: 'x' is 120, and 120 - 97 + 65 = 88 is 'X'. "capital" before a digit or
  // a sign changes nothing.
  token.text = std::string(1, capital && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  return true;
}

// Reads one construct, symbol or character into parent. True also covers finding nothing to read;
// false means that a reader below has failed.
bool CMlMathSpeech::ReadElement(const std::string& text, std::size_t& position, const CMlAttribute& style,
                                CMlTemplate* parent) {
  const DepthGuard guard(depth);
  if (guard.TooDeep()) return fail(context, "CMlMathSpeech::ReadElement");
  MathSpeechToken token;
  // The token starts from the style around it, so a font word replaces only the fields it sets.
  token.style = style;
  const std::size_t before = position;
  if (!GetToken(text, position, token)) {
    // ReadLine and ReadPart loop until the position reaches the end, so a call that finds nothing
    // must not leave it where it was.
    if (position == before) position = text.size();
    return true;
  }
  switch (token.kind) {
    case kind_open: return ReadFence(text, position, style, parent);
    case kind_fraction:
    case kind_vertical_division: return ReadFraction(text, position, token, style, parent);
    case kind_squareroot:
    case kind_root_index:
    case kind_cuberoot:
    case kind_quadroot: return ReadRoot(text, position, token, style, parent);
    case kind_super:
    case kind_sub: return ReadSubSuper(text, position, token, style, parent);
    case kind_over:
    case kind_under: return ReadUnderOver(text, position, token, style, parent);
    case kind_table: return ReadTable(text, position, style, parent);
    case kind_crossout: return ReadThrough(text, position, style, parent);
    case kind_superscript:
    case kind_subscript:
    case kind_overscript:
    case kind_underscript:
    case kind_subsuperscript:
    case kind_underoverscript: return ReadScript(text, position, token, style, parent);
    case kind_modifier: return ReadModifier(token, style, parent);
    case kind_integral:
    case kind_double_integral:
    case kind_triple_integral:
    case kind_sum:
    case kind_product:
    case kind_coproduct:
    case kind_intersection:
    case kind_union: return ReadLargeOperator(text, position, token, style, parent);
    // Symbols and characters take the token's style, which a font word or function name may have
    // changed; the constructs above take the style around them.
    case kind_symbol: return CreateSymbol(token.value, token.style, parent);
    case kind_character: return CreateCharacter(token.text, token.style, parent);
    case kind_space: parent->AppendChild(std::make_unique<CMlSpace>(5)); return true;
    case kind_slash: return ReadSlash(text, position, style, parent);
    default: return true;
  }
}

// Reads elements into parent until one of the phrases stands at the position, and returns the
// index of that phrase, already passed over. Phrases are tried before ReadElement, which is why
// "over" ends the numerator of a fraction and does not start a script over its last node. With
// pauseEnds a comma ends the part, with skipPauses alone it is dropped, and with neither it is
// read as an element.
CMlMathSpeech::Stop CMlMathSpeech::ReadPart(const std::string& text, std::size_t& position,
                                            std::initializer_list<std::string_view> phrases, bool pauseEnds,
                                            bool skipPauses, const CMlAttribute& style, CMlTemplate* parent) {
  for (;;) {
    skip_blanks(text, position);
    // The end of the text is no error here: each caller decides whether a construct may stay
    // unfinished.
    if (position >= text.size()) return {PartEnd::line, 0};
    std::size_t index = 0;
    for (const std::string_view phrase : phrases) {
      if (word_at(text, position, phrase)) {
        position += phrase.size();
        return {PartEnd::phrase, index};
      }
      ++index;
    }
    if (text.compare(position, pause_text.size(), pause_text) == 0 && (pauseEnds || skipPauses)) {
      position += pause_text.size();
      // pauseEnds is asked first, so it wins when both flags are set, as for the last cell of a
      // table.
      if (pauseEnds) return {PartEnd::pause, 0};
      continue;
    }
    if (!ReadElement(text, position, style, parent)) return {PartEnd::error, 0};
  }
}

// Reads what follows "open": an optional left sign, the content, and an optional right sign with
// its "close" or pause. One of the two signs may be missing, but not both. The node starts as a
// pair of parentheses, and the words found replace its codes.
bool CMlMathSpeech::ReadFence(const std::string& text, std::size_t& position, const CMlAttribute& style,
                              CMlTemplate* parent) {
  auto* fence = parent->AppendChild(std::make_unique<CMlFence>(template_left_right, stretchy_lparen, stretchy_rparen));
  fence->attribute = style;
  skip_blanks(text, position);
  bool left = false;
  for (const speech_word& row : left_fence_words) {
    if (text.compare(position, row.word.size(), row.word) == 0) {
      fence->leftCode = row.value;
      position += row.word.size();
      left = true;
      break;
    }
  }
  // Template 2 is the fence without a left sign. Further down template 1 marks the one without a
  // right sign.
  if (!left) fence->templateId = 2;
  // A bar with more content after it splits the fence: what was read so far is its left side.
  CMlTemplate* target = fence->GetBox();
  bool right = false;
  while (!right) {
    skip_blanks(text, position);
    if (position >= text.size()) break;
    // "close" before any right sign ends a one-sided fence, as in "open left brace x close"; the 5
    // is the length of the word.
    if (word_at(text, position, "close")) {
      position += 5;
      break;
    }
    const speech_word* closing = nullptr;
    for (const speech_word& row : right_fence_words) {
      if (text.compare(position, row.word.size(), row.word) == 0) {
        closing = &row;
        break;
      }
    }
    // In "open left brace x vertical line y right brace close" more text follows the bar, so it
    // divides the content. A bar before "close", a pause or the end of the text is the closing
    // sign.
    if (closing != nullptr && is_bar(closing->value) && !ends_fence(text, position + closing->word.size())) {
      position += closing->word.size();
      auto mid = std::make_unique<CMlMid>(closing->value);
      mid->attribute = style;
      // The content must move before the divider is added to the same box, or the divider would be
      // among the nodes moved into itself. Reading goes on in its right box, so x, y and z parted
      // by two bars give a divider whose right side holds the second one.
      move_children(*target, mid->GetLeftBox());
      target = target->AppendChild(std::move(mid))->GetRightBox();
      continue;
    }
    // A nested fence begins with "open", so a bare fence word here closes this fence. It must be
    // followed by "close", a pause or the end of the text; anything else is an error.
    if (closing != nullptr) {
      fence->rightCode = closing->value;
      position += closing->word.size();
      right = true;
      skip_blanks(text, position);
      if (position >= text.size()) break;
      if (word_at(text, position, "close")) {
        position += 5;
      } else if (text.compare(position, 1, ",") == 0) {
        position += 1;
      } else {
        return fail(context, "CMlMathSpeech::ReadFence");
      }
      break;
    }
    // A pause before any right sign ends the fence as one-sided, and what follows belongs to the
    // parent.
    if (text[position] == ',') {
      ++position;
      break;
    }
    if (!ReadElement(text, position, style, target)) return false;
  }
  if (!left && !right) return fail(context, "CMlMathSpeech::ReadFence");
  if (left && !right) fence->templateId = 1;
  return true;
}

// Reads "fraction a over b end fraction", or a division with or without its result.
bool CMlMathSpeech::ReadFraction(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                                 const CMlAttribute& style, CMlTemplate* parent) {
  if (token.kind == kind_fraction) {
    auto* node = parent->AppendChild(std::make_unique<CMlFraction>(template_vertical_fraction, stretchy_unknown));
    node->attribute = style;
    // Only "over" ends the numerator; a comma in it does not.
    const Stop first = ReadPart(text, position, {"over"}, false, false, style, node->GetNumerator());
    if (first.end == PartEnd::error) return false;
    // The text may stop inside the numerator: the fraction then stays with an empty denominator.
    if (first.end != PartEnd::phrase) return true;
    return ReadPart(text, position, {"end fraction"}, true, false, style, node->GetDenominator()).end !=
           PartEnd::error;
  }
  // The dividend comes first, then the result; the node is built once the form is known.
  CMlBox dividend;
  const Stop first =
      ReadPart(text, position, {"with result", "end vertical division"}, true, false, style, &dividend);
  if (first.end == PartEnd::error) return false;
  // Phrase 0 is "with result". In that form the dividend goes into the denominator slot and the
  // result into the numerator slot, while a division without a result keeps its dividend in the
  // numerator.
  if (first.end == PartEnd::phrase && first.phrase == 0) {
    auto* node = parent->AppendChild(std::make_unique<CMlFraction>(template_division_quotient, stretchy_unknown));
    node->attribute = style;
    move_children(dividend, node->GetDenominator());
    return ReadPart(text, position, {"end vertical division"}, true, false, style, node->GetNumerator()).end !=
           PartEnd::error;
  }
  auto* node = parent->AppendChild(std::make_unique<CMlFraction>(template_division, stretchy_unknown));
  node->attribute = style;
  move_children(dividend, node->GetNumerator());
  return true;
}

// Reads the radicand up to its end phrase, a pause or the end of the text. Unlike "squareroot",
// the other three words also fill an index: "cuberoot" and "quadroot" put 3 or 4 there themselves,
// and "root index" reads it up to "root".
bool CMlMathSpeech::ReadRoot(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                             const CMlAttribute& style, CMlTemplate* parent) {
  auto* node =
      parent->AppendChild(std::make_unique<CMlRoot>(token.kind == kind_squareroot ? template_sqrt : template_root_of));
  node->attribute = style;
  if (token.kind == kind_squareroot) {
    return ReadPart(text, position, {"end squareroot"}, true, false, style, node->GetRadicand()).end !=
           PartEnd::error;
  }
  if (token.kind == kind_root_index) {
    const Stop index = ReadPart(text, position, {"root"}, false, false, style, node->GetIndex());
    if (index.end == PartEnd::error) return false;
    // A spoken index needs its "root": without it there is no telling where the radicand starts,
    // so the text is refused.
    if (index.end != PartEnd::phrase) return fail(context, "CMlMathSpeech::ReadRoot");
  } else if (!CreateCharacter(token.kind == kind_cuberoot ? "3" : "4", style, node->GetIndex())) {
    return false;
  }
  return ReadPart(text, position, {"end root"}, true, false, style, node->GetRadicand()).end != PartEnd::error;
}

// Builds a node that holds only the scripts and leaves the base before it in the parent: "x super
// 2 end super" gives x and then the script node.
bool CMlMathSpeech::ReadSubSuper(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                                 const CMlAttribute& style, CMlTemplate* parent) {
  auto* node = parent->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
  node->attribute = style;
  if (token.kind == kind_super) {
    node->SetPostScriptKind(0, template_superscript);
    return ReadPart(text, position, {"end super"}, true, false, style, node->GetPostSuperscript(0)).end !=
           PartEnd::error;
  }
  node->SetPostScriptKind(0, template_subscript);
  // "super" as phrase 1 turns the subscript into a pair, closed by "end subsuper", as in "x sub i
  // super 2 end subsuper". After "end sub" a "super" starts a node of its own.
  const Stop sub = ReadPart(text, position, {"end sub", "super"}, true, false, style, node->GetPostSubscript(0));
  if (sub.end == PartEnd::error) return false;
  if (sub.end != PartEnd::phrase || sub.phrase != 1) return true;
  // The kind changes before the second slot is read, so that the node has both scripts by then.
  node->SetPostScriptKind(0, template_subscript_superscript);
  return ReadPart(text, position, {"end subsuper"}, true, false, style, node->GetPostSuperscript(0)).end !=
         PartEnd::error;
}

// Tries to read the script as one stretchy sign. Returns true when a sign word was taken, with
// failed telling whether its ending was wrong. On false no node was added and moved still holds
// the base, so the caller can build an ordinary script from it.
bool CMlMathSpeech::ReadDecoration(const std::string& text, std::size_t& position, bool over,
                                   std::string_view endPhrase, std::unique_ptr<CMlBase>& moved,
                                   const CMlAttribute& style, CMlTemplate* parent, bool& failed) {
  failed = false;
  skip_blanks(text, position);
  // The sign word must be the whole script: "right arrow end over" is a stretchy arrow over the
  // base, while "right arrow x end over" is an ordinary script. The position is a copy and does
  // not move the caller's.
  const auto follows = [&](std::size_t at) {
    skip_blanks(text, at);
    return at >= text.size() || word_at(text, at, endPhrase) || text.compare(at, 1, ",") == 0;
  };
  const auto words = over ? std::span<const decoration_word>(over_words) : std::span<const decoration_word>(under_words);
  for (const decoration_word& row : words) {
    if (text.compare(position, row.word.size(), row.word) != 0 || !follows(position + row.word.size())) continue;
    position += row.word.size();
    auto* node = parent->AppendChild(std::make_unique<CMlUnderOver>(row.templateId, row.code));
    node->attribute = style;
    // Ownership of the base is taken only here, after a match; with no base the slot stays empty.
    if (moved != nullptr) node->GetBase()->AppendChild(std::move(moved));
    skip_blanks(text, position);
    if (position >= text.size()) return true;
    if (word_at(text, position, endPhrase)) {
      position += endPhrase.size();
    } else if (text.compare(position, 1, ",") == 0) {
      position += 1;
    } else {
      failed = true;
      fail(context, "CMlMathSpeech::ReadUnderOver");
    }
    return true;
  }
  return false;
}

// The base was read before the word, so the last node of the parent is taken back as base: in "a x
// over y end over" only x goes under y. If the parent is empty, the base slot stays empty.
bool CMlMathSpeech::ReadUnderOver(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                                  const CMlAttribute& style, CMlTemplate* parent) {
  const bool over = token.kind == kind_over;
  std::unique_ptr<CMlBase> moved = parent->RemoveLastChild();
  bool failed = false;
  if (ReadDecoration(text, position, over, over ? "end over" : "end under", moved, style, parent, failed)) {
    return !failed;
  }
  auto* node = parent->AppendChild(std::make_unique<CMlScript>(over ? template_over_script : template_under_script));
  node->attribute = style;
  if (moved != nullptr) node->GetBase()->AppendChild(std::move(moved));
  if (over) {
    return ReadPart(text, position, {"end over"}, true, false, style, node->GetUpper()).end != PartEnd::error;
  }
  const Stop under = ReadPart(text, position, {"end under", "over"}, true, false, style, node->GetLower());
  if (under.end == PartEnd::error) return false;
  if (under.end != PartEnd::phrase || under.phrase != 1) return true;
  // "over" in place of "end under" adds an upper script to the same node, as in "x under a over b
  // end underover".
  node->templateId = template_under_over_script;
  return ReadPart(text, position, {"end underover"}, true, false, style, node->GetUpper()).end != PartEnd::error;
}

// Reads the forms that name the script before its base, such as "subsuperscript x sub i super 2
// end subsuperscript". Because the base comes inside the construct, nothing is taken from the
// parent.
bool CMlMathSpeech::ReadScript(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                               const CMlAttribute& style, CMlTemplate* parent) {
  struct script_form {
    int kind;
    int templateId;
    std::string_view first;
    std::string_view second;
    std::string_view end;
  };
  // Each row gives the word that ends the base, the word between two scripts (empty where there is
  // one script) and the phrase that closes the form.
  static constexpr script_form forms[] = {
      {kind_superscript, 26, "super", "", "end superscript"},
      {kind_subscript, 25, "sub", "", "end subscript"},
      {kind_overscript, 23, "over", "", "end overscript"},
      {kind_underscript, 22, "under", "", "end underscript"},
      {kind_subsuperscript, 24, "sub", "super", "end subsuperscript"},
      {kind_underoverscript, 21, "under", "over", "end underoverscript"},
  };
  const script_form* form = &forms[0];
  for (const script_form& row : forms) {
    if (row.kind == token.kind) form = &row;
  }
  auto* node = parent->AppendChild(std::make_unique<CMlScript>(form->templateId));
  node->attribute = style;
  const Stop base = ReadPart(text, position, {form->first}, false, false, style, node->GetBase());
  if (base.end == PartEnd::error) return false;
  // Text that stops inside the base leaves a node with empty scripts and is no error.
  if (base.end != PartEnd::phrase) return true;
  const bool decorated = token.kind == kind_overscript || token.kind == kind_underscript;
  if (decorated) {
    // The node just added is held aside, still alive, so that a stretchy sign can take its place
    // in the parent. If ReadDecoration finds such a sign, the held node is dropped on return;
    // otherwise it goes back with its base below.
    std::unique_ptr<CMlBase> script = parent->RemoveLastChild();
    CMlBox holder;
    move_children(*node->GetBase(), &holder);
    std::unique_ptr<CMlBase> moved;
    // ReadDecoration takes a single node as its base, so a base of none or several nodes skips
    // that attempt and stays an ordinary script.
    if (holder.GetChildCount() == 1) moved = holder.RemoveLastChild();
    bool failed = false;
    const std::size_t before = position;
    if (moved != nullptr &&
        ReadDecoration(text, position, token.kind == kind_overscript, form->end, moved, style, parent, failed)) {
      return !failed;
    }
    // ReadDecoration may have passed blanks, so the position is put back along with the base.
    position = before;
    if (moved != nullptr) holder.AppendChild(std::move(moved));
    move_children(holder, node->GetBase());
    parent->AppendChild(std::move(script));
  }
  const bool upperFirst = form->first == "super" || form->first == "over";
  // The two-part forms start with "sub" or "under", so their first script is the lower one and the
  // second, read last, is the upper one.
  CMlBox* firstSlot = upperFirst ? node->GetUpper() : node->GetLower();
  if (form->second.empty()) {
    return ReadPart(text, position, {form->end}, true, false, style, firstSlot).end != PartEnd::error;
  }
  const Stop first = ReadPart(text, position, {form->second}, false, false, style, firstSlot);
  if (first.end != PartEnd::phrase) return first.end != PartEnd::error;
  return ReadPart(text, position, {form->end}, true, false, style, node->GetUpper()).end != PartEnd::error;
}

// Reads "table 2 by 2 row 1 column 1 a column 2 b row 2 column 1 c column 2 d end table". The
// counts are checked before the matrix is built, and the row and column words must then come in
// exactly that order.
bool CMlMathSpeech::ReadTable(const std::string& text, std::size_t& position, const CMlAttribute& style,
                              CMlTemplate* parent) {
  const std::size_t by = text.find(" by ", position);
  // Without a " by " this is npos as well, so the one test below covers both missing words.
  const std::size_t row = by == std::string::npos ? by : text.find(" row", by + 4);
  int rows = 0;
  int columns = 0;
  // For " 2 by 2 row 1" the first count is cut from " 2" and the second from "2". A " by " found
  // further on, in other text, fails here because the piece before it is no number.
  if (row == std::string::npos || !parse_count(text.substr(position, by - position), rows) ||
      !parse_count(text.substr(by + 4, row - by - 4), columns) || rows < 1 || columns < 1 || rows > max_table_rows ||
      columns > max_table_columns) {
    return fail(context, "CMlMathSpeech::ReadTable");
  }
  position = row + 1;
  auto* matrix = parent->AppendChild(std::make_unique<CMlMatrix>(rows, columns, 0, 1));
  matrix->attribute = style;
  const auto stop = [](const char* word, int number) { return std::string(word) + " " + std::to_string(number); };
  // Passes over anything before the phrase. word_at asks for an end after the number, so "row 1"
  // is not found in "row 12".
  const auto advance_to = [&](const std::string& phrase) {
    for (; position < text.size(); ++position) {
      const bool wordStart = position == 0 || is_blank(text[position - 1]);
      if (wordStart && word_at(text, position, phrase)) {
        position += phrase.size();
        return true;
      }
    }
    return false;
  };
  // Only the first row word is looked for here: each later one is the phrase that ends the last
  // cell of the row before it.
  if (!advance_to(stop("row", 1))) return fail(context, "CMlMathSpeech::ReadTable");
  for (int r = 0; r < rows; ++r) {
    if (!advance_to(stop("column", 1))) return fail(context, "CMlMathSpeech::ReadTable");
    for (int c = 0; c < columns; ++c) {
      // For two rows and two columns the cells end at "column 2", "row 2", "column 2" and "end
      // table", in that order.
      const std::string next = c + 1 < columns ? stop("column", c + 2)
                               : r + 1 < rows  ? stop("row", r + 2)
                                               : std::string("end table");
      // The table's pause ends its last cell.
      const bool last = r + 1 == rows && c + 1 == columns;
      // Pauses between cells are dropped; in the last cell a pause ends the table like "end
      // table".
      const Stop cell = ReadPart(text, position, {next}, last, true, style, matrix->GetCell(r, c));
      if (cell.end == PartEnd::error) return false;
      // The text may stop only in the last cell: anywhere earlier the remaining cells would be
      // missing.
      if (cell.end != PartEnd::phrase && !last) {
        return fail(context, "CMlMathSpeech::ReadTable");
      }
    }
  }
  return true;
}

// The crossed-out content comes after the word, so nothing is taken from the parent; it runs to
// "end crossout", a pause or the end of the text.
bool CMlMathSpeech::ReadThrough(const std::string& text, std::size_t& position, const CMlAttribute& style,
                                CMlTemplate* parent) {
  auto* node = parent->AppendChild(std::make_unique<CMlThrough>(stretchy_slash, -1));
  return ReadPart(text, position, {"end crossout"}, true, false, style, node->GetBox()).end != PartEnd::error;
}

// Handles words spoken after their operand. "squared" and "cubed" add a script node beside the
// base, as ReadSubSuper does, while the accents take the last node of the parent into themselves.
bool CMlMathSpeech::ReadModifier(const MathSpeechToken& token, const CMlAttribute& style, CMlTemplate* parent) {
  if (token.value <= 1) {
    auto* node = parent->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
    node->attribute = style;
    node->SetPostScriptKind(0, template_superscript);
    return CreateCharacter(token.value == 0 ? "2" : "3", style, node->GetPostSuperscript(0));
  }
  std::unique_ptr<CMlBase> moved = parent->RemoveLastChild();
  // The codes left here are 2 to 13, which fit the twelve rows; a new modifier word needs a row in
  // this table too.
  const accent_form& form = modifier_accents[token.value - 2];
  // With nothing before it the accent stays over (or beside) its empty slot, as the accent template.
  const int slotTemplate = form.placement == 2 ? template_upper_accent : template_right_accent;
  auto* node = parent->AppendChild(
      std::make_unique<CMlAccent>(form.placement, form.code, moved == nullptr ? slotTemplate : -1));
  node->attribute = style;
  if (moved != nullptr) node->GetBase()->AppendChild(std::move(moved));
  return true;
}

// Reads the limits, if any, and then exactly one element as the body: in "sum sub i end sub x y"
// the sum holds x, and y follows it in the parent.
bool CMlMathSpeech::ReadLargeOperator(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                                      const CMlAttribute& style, CMlTemplate* parent) {
  std::size_t after = position;
  skip_blanks(text, after);
  // An operator at the very end of the text has nothing to act on and becomes the plain symbol of
  // that name.
  if (after >= text.size()) {
    std::string words;
    const int id = match_symbol_by_speech(token.text, words);
    if (id < 0) {
      return fail(context,
                  token.kind <= kind_triple_integral ? "CMlMathSpeech::ReadIntegral" : "CMlMathSpeech::ReadSum");
    }
    position = after;
    return CreateSymbol(id, style, parent);
  }
  const bool integral = token.kind <= kind_triple_integral;
  CMlTemplate* node = nullptr;
  CMlBox* lower = nullptr;
  CMlBox* upper = nullptr;
  CMlBox* body = nullptr;
  // The two node types are handled alike from here on, so the template is changed through a
  // pointer once the spoken limits are known.
  int* templateId = nullptr;
  if (integral) {
    // The fixed sign, as the other readers give for a plain integral: a spoken integral is no stretchy one.
    auto* sign = parent->AppendChild(
        std::make_unique<CMlIntegral>(template_int_box, true, ring_none, token.kind - kind_integral + 1));
    node = sign;
    lower = sign->lowerLimit;
    upper = sign->upperLimit;
    body = sign->integrand;
    templateId = &sign->templateId;
  } else {
    // Indexed by the kind less kind_sum: "union" is 25 - 21 = 4, the last entry.
    static constexpr int operator_symbols[] = {symbol_sum, symbol_prod, symbol_coprod, symbol_bigcap, symbol_bigcup};
    auto* sum = parent->AppendChild(std::make_unique<CMlSum>(template_op_box, operator_symbols[token.kind - kind_sum]));
    node = sum;
    lower = sum->lowerLimit;
    upper = sum->upperLimit;
    body = sum->operand;
    templateId = &sum->templateId;
  }
  node->attribute = style;
  position = after;
  const bool sub = word_at(text, position, "sub");
  const bool under = word_at(text, position, "under");
  if (sub || under) {
    // The lengths of "sub" and "under". The word also picks the template family, and the same two
    // slots are filled in either case.
    position += sub ? 3 : 5;
    *templateId = sub ? (integral ? template_int_sub_box : template_op_sub_box)
                      : (integral ? template_int_under_box : template_op_under_box);
    const Stop limit = sub ? ReadPart(text, position, {"end sub", "super"}, true, false, style, lower)
                           : ReadPart(text, position, {"end under", "over"}, true, false, style, lower);
    if (limit.end == PartEnd::error) return false;
    // Phrase 1 is "super" or "over": the template becomes the one with both limits, and the upper
    // limit runs to "end subsuper" or "end underover".
    if (limit.end == PartEnd::phrase && limit.phrase == 1) {
      *templateId = sub ? (integral ? template_int_sub_super_box : template_op_sub_super_box)
                        : (integral ? template_int_under_over_box : template_op_under_over_box);
      const Stop second =
          ReadPart(text, position, {sub ? "end subsuper" : "end underover"}, true, false, style, upper);
      if (second.end == PartEnd::error) return false;
    }
  }
  skip_blanks(text, position);
  // Limits with no body after them are accepted, and the body stays empty.
  if (position >= text.size()) return true;
  return ReadElement(text, position, style, body);
}

// Stands between its operands and takes one node on each side: "a b slash c d" gives a, then b
// over c, then d. A missing operand leaves its slot empty.
bool CMlMathSpeech::ReadSlash(const std::string& text, std::size_t& position, const CMlAttribute& style,
                              CMlTemplate* parent) {
  std::unique_ptr<CMlBase> moved = parent->RemoveLastChild();
  auto* node = parent->AppendChild(std::make_unique<CMlFraction>(template_slash_fraction, stretchy_unknown));
  node->attribute = style;
  if (moved != nullptr) node->GetNumerator()->AppendChild(std::move(moved));
  skip_blanks(text, position);
  return position >= text.size() || ReadElement(text, position, style, node->GetDenominator());
}

// Adds the symbol and then reduces its style against the entry for its group: 4 for capital Greek,
// 3 for small Greek, 0 for the rest.
bool CMlMathSpeech::CreateSymbol(int symbolId, const CMlAttribute& style, CMlTemplate* parent) {
  auto* node = parent->AppendChild(std::make_unique<CMlSymbol>(symbolId, 0));
  node->attribute = style;
  // Greek letters take the defaults of their own styles: "\mathit{\alpha}" is the typed alpha when
  // small Greek is italic.
  const std::size_t entry = is_upper_greek_symbol(symbolId) ? 4 : is_lower_greek_symbol(symbolId) ? 3 : 0;
  ReduceAgainstEntry(node->attribute, styles[entry]);
  return true;
}

bool CMlMathSpeech::CreateCharacter(const std::string& text, const CMlAttribute& style, CMlTemplate* parent) {
  // A character beyond ASCII: the accent of the character before it, the symbol it is, else the code-page
  // character, else the Unicode one.
  if (!text.empty() && static_cast<unsigned char>(text.front()) >= 0x80) {
    std::size_t end = 0;
    const char32_t code = platform::next_utf8(text, end);
    // Tried first, because a combining mark belongs to the node already at the end of the parent
    // and must not become a symbol of its own.
    if (AccentWithCombiningMark(static_cast<int>(code), params.platform, params.version, style, *parent)) return true;
    const int id = find_symbol_id_by_unicode(static_cast<int>(code));
    if (id >= 0) return CreateSymbol(id, style, parent);
    // A letter of the mathematical alphanumerics is the letter in its style: "𝐱" as "bold x".
    if (const folded_character folded = FoldAlphanumeric(static_cast<int>(code)); folded.code != 0) {
      // Reads the folded letter again from the top with its style made explicit in the attribute,
      // so it ends as the same kind of node as a typed letter.
      return CreateCharacter(Utf8Character(folded.code), FoldedStyle(style, folded, 0), parent);
    }
    AppendOtherCharacter(context, static_cast<int>(code), style, *parent);
    return true;
  }
  auto* node = parent->AppendChild(std::make_unique<CMlCharacter>(text, false, 0));
  node->attribute = style;
  // A style that is not explicit stays on the node just as it was handed in.
  if (!style.explicitStyle || text.empty()) return true;
  const char c = text.front();
  // The first character chooses the entry for the whole text: "sin" is measured as a letter with
  // entry 2, a digit with entry 6, anything else with entry 0.
  ReduceAgainstEntry(node->attribute, styles[is_letter(c) ? 2 : is_digit(c) ? 6 : 0]);
  return true;
}
