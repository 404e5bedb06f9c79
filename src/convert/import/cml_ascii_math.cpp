/*
 * Turns AsciiMath text into a tree of template nodes and writes that tree as QJF. ReadAsciiMath
 * prepares the styles and the root, ReadTop cuts the delimited pieces into lines, and ReadGroup
 * splits a line into a flat list of elements, pairs the fractions in it and hands it to
 * ReadElements, which appends nodes to a parent. Arguments, scripts and cells are kept as unread
 * text and go back through ReadGroup, so nesting is recursion bounded by the shared depth counter.
 * Elements hold views into an AsciiMathText, which must outlive them. While a line is read,
 * lineBrackets points at its resolved brackets, which nested groups reuse. OutputQjf needs a tree
 * that was read before.
 */
#include "convert/import/cml_ascii_math.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "convert/import/cml_ascii_math_tables.h"
#include "convert/import/cml_latex_tables.h"
#include "convert/import/cml_reader_styles.h"
#include "convert/import/cml_reader_text.h"
#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_dictionary_tables.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_long_arrow.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_multi_line.h"
#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_root.h"
#include "convert/tree/cml_script.h"
#include "convert/tree/cml_space.h"
#include "convert/tree/cml_sum.h"
#include "convert/tree/cml_symbol.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_text_at.h"
#include "convert/tree/cml_through.h"
#include "convert/tree/cml_under_over.h"
#include "convert/tree/cml_word_index.h"
#include "platform/codepage.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

constexpr const char* ignored = "The Command was ignored";
// Compared with the raw size in bytes, before SpacedLoneMarks changes the text. It is 1,048,576
// bytes.
constexpr std::size_t max_ascii_math_length = 1 << 20;
// ReadGroup and ReadElements both count on the same depth counter, so one nested group costs two
// levels: 75 groups inside each other reach 150 and still pass, and the 76th ReadGroup makes it
// 151 and is refused. Operands of sums and integrals cost a further level.
constexpr int max_depth = 150;
// Every link of a chain of fractions nests the reader at least two levels deeper.
constexpr std::size_t max_fraction_chain = max_depth / 2;
constexpr std::size_t max_cells = 10000;
// The longest name of the symbol table is shorter than this.
constexpr std::size_t symbol_window = 48;
// What the reader reads at a position without a scan: longer than every word it matches there.
constexpr std::size_t read_ahead = 64;
constexpr int text_style = 7;
constexpr std::size_t elements_reserved = 16;
// The elements of a row held at once before the row is read on; groups this long are rare.
constexpr std::size_t read_window = 4096;

// The cast matters where char is signed: without it the bytes of a UTF-8 sequence would be
// negative and count as blanks. Control characters below the space do count, so tabs and line ends
// separate elements.
bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }
// The longest symbol name that begins `text`, of the dictionary or the reader's own; -1 for none.
int match_symbol(std::string_view text, std::string& name) {
  // The dictionary is asked first, and a row of the reader's own replaces its match only when the
  // name is strictly longer. On equal length the dictionary wins. `name` receives the matched
  // name, whose size tells the caller how far to advance.
  int id = match_symbol_by_asciimath(text, name);
  for (const asciimath_named_value& row : asciimath_extra_symbols()) {
    if ((id < 0 || row.name.size() > name.size()) && text.starts_with(row.name)) {
      id = row.value;
      name = row.name;
    }
  }
  return id;
}

// The bytes of the character at `position`: one, or a whole UTF-8 sequence.
std::size_t character_size(std::string_view text, std::size_t position) {
  // position must be inside the text, since its byte is read without a check. next_utf8 moves
  // `end` past the sequence, so the difference is the length.
  std::size_t end = position;
  if (static_cast<unsigned char>(text[position]) < 0x80) return 1;
  platform::next_utf8(text, end);
  return end - position;
}
// The code point of a text that is one character from U+0080 up; 0 for any other text.
char32_t single_character(std::string_view text) {
  if (text.empty() || static_cast<unsigned char>(text.front()) < 0x80) return 0;
  std::size_t end = 0;
  const char32_t code = platform::next_utf8(text, end);
  // The decoded character must use up the whole text. Two characters in a row give 0, so a longer
  // text is not mistaken for its first character.
  return end == text.size() ? code : 0;
}
// A big operator by its AsciiMath name, by the name of its symbol ("vvv"), or by its character, which the
// export writes where it has no name.
bool find_big_operator(std::string_view name, int platform, int version, cml_big_operator_row& row) {
  // A row found through its symbol name is looked up again by its code point, so that the row
  // handed back is chosen for the platform and version asked for.
  if (find_big_operator_by_asciimath(std::string(name), platform, version, row)) return true;
  for (const cml_big_operator_row& candidate : big_operators()) {
    if (symbol_to_asciimath(candidate.id) == name) {
      return find_big_operator_by_unicode(candidate.code_point, platform, version, row);
    }
  }
  const char32_t code = single_character(name);
  return code != 0 && find_big_operator_by_unicode(static_cast<int>(code), platform, version, row);
}
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_script(const AsciiMathElement& element) {
  return element.type == asciimath_subscript || element.type == asciimath_superscript;
}
// One printable ASCII character in the row's own style: the node CreateCharacter makes of it takes the
// row's style as it is.
bool is_plain_character(const AsciiMathElement& element) {
  // Control characters, the space, DEL and the bytes of longer sequences fail here and go through
  // CreateCharacter instead of joining a run.
  return element.type == asciimath_characters && !element.ownStyle && element.text.size() == 1 &&
         element.text.front() > ' ' && element.text.front() < 0x7F;
}

void skip_blanks(std::string_view text, std::size_t& position) {
  while (position < text.size() && is_blank(text[position])) ++position;
}

int find_value(std::span<const asciimath_named_value> rows, std::string_view name) {
  for (const asciimath_named_value& row : rows) {
    if (row.name == name) return row.value;
  }
  return -1;
}

class DepthGuard {
 public:
  // The parameter hides the member in this body, but both refer to the caller's counter, so the
  // increment is seen there. The count rises even when the limit is passed, and the destructor
  // takes it back, so a caller may return at once on TooDeep.
  explicit DepthGuard(int& depth) : depth(depth) { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool TooDeep() const { return depth > max_depth; }

 private:
  int& depth;
};

// A list of bracket words with the bytes that begin one of them, which settle most places of a text
// without a comparison.
class bracket_list {
 public:
  // The words are held as a span, so the table must outlive the list, and no word may be empty
  // because its first byte is read. At returns the first match in table order: where one word
  // begins another, the longer must stand earlier to be found.
  explicit bracket_list(std::span<const std::string_view> words) : words(words) {
    for (const std::string_view word : words) {
      starts[static_cast<unsigned char>(word.front())] = true;
      longest = std::max(longest, word.size());
    }
  }

  // The index of the first word of the list that stands at position, or -1.
  int At(std::string_view text, std::size_t position) const {
    if (position >= text.size() || !starts[static_cast<unsigned char>(text[position])]) return -1;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (text_at(text, position, words[i])) return static_cast<int>(i);
    }
    return -1;
  }

  std::size_t Longest() const { return longest; }

 private:
  std::span<const std::string_view> words;
  std::array<bool, 256> starts{};
  std::size_t longest = 0;
};

const bracket_list& opening_brackets() {
  // Built on the first call and kept, so the table of first bytes is filled once and not while
  // other static objects are still being set up.
  static const bracket_list brackets(asciimath_opening_brackets());
  return brackets;
}

const bracket_list& closing_brackets() {
  static const bracket_list brackets(asciimath_closing_brackets());
  return brackets;
}

// The opening bracket word at position, or "".
std::string_view opening_bracket_at(std::string_view text, std::size_t position) {
  const int index = opening_brackets().At(text, position);
  return index < 0 ? std::string_view() : asciimath_opening_brackets()[static_cast<std::size_t>(index)];
}

// The index must not be negative. Callers test the result of At, or a stored closeWord, before
// they come here.
std::size_t closing_size(int index) { return asciimath_closing_brackets()[static_cast<std::size_t>(index)].size(); }

// The style of an element of a group read in `style`.
CMlAttribute element_style(const AsciiMathElement& element, const CMlAttribute& style) {
  // Negative values in the element mean "not given" and leave the group's setting in place, so a
  // font prefix that sets only style bits keeps the surrounding style index. An element without a
  // style of its own gets the group's style unchanged.
  CMlAttribute own = style;
  if (!element.ownStyle) return own;
  if (element.styleIndex >= 0) own.styleIndex = element.styleIndex;
  if (element.styleBits >= 0) own.styleBits = element.styleBits;
  own.explicitStyle = true;
  return own;
}

// "(" ... ")" as a whole loses its parentheses.
std::string_view without_parentheses(std::string_view text) {
  // The opening parenthesis must close at the last byte. In "(a)(b)" the level is back at 0 at
  // index 2 with text still to come, so the text is returned whole, whereas "(a+b)" gives "a+b".
  // Other bracket kinds are not counted.
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return text;
  int level = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++level;
    if (text[i] == ')') --level;
    if (level == 0 && i + 1 < text.size()) return text;
  }
  return text.substr(1, text.size() - 2);
}

}  // namespace

bool AsciiMathBrackets::Covers(std::string_view view) const {
  // std::less gives a total order even for pointers into different buffers, where a plain < would
  // be unspecified. That case arises here: the view may lie in a string built by Keep and not in
  // the line.
  const std::less<const char*> before;
  return !before(view.data(), text.data()) && !before(text.data() + text.size(), view.data() + view.size());
}

// Scans from the opening bracket at `at` to its closing word. An opening bracket met on the way either has
// its match already, which the scan jumps over, or waits for its own closing word; a bracket never closed
// leaves every bracket around it unclosed, as the scan from any of them reaches the end too.
void AsciiMathBrackets::Resolve(std::size_t at) {
  // `pending` is a stack of the offsets of open brackets. In "(a[b]c)" it starts as 0, gains 2,
  // the "]" at 4 settles 2 and the ")" at 6 settles 0. A closing word settles the innermost open
  // bracket whatever its kind, so "(a]" is a pair too.
  pending.assign(1, at);
  std::size_t scan = at + opening_bracket_at(text, at).size();
  while (!pending.empty() && scan < text.size()) {
    const int closing = closing_brackets().At(text, scan);
    const std::string_view opening = opening_bracket_at(text, scan);
    // The longer word stands there: "|__" opens a floor, where a bar would close.
    if (closing >= 0 && opening.size() <= closing_size(closing)) {
      matches[pending.back()] = match{true, static_cast<std::uint32_t>(scan), closing};
      pending.pop_back();
      scan += closing_size(closing);
      continue;
    }
    if (opening.empty()) {
      ++scan;
      continue;
    }
    if (!matches[scan].found) {
      pending.push_back(scan);
      scan += opening.size();
      continue;
    }
    const match& inner = matches[scan];
    if (inner.closeWord < 0) break;
    // Jumping over a group whose end is known keeps the work near linear: without it, deeply
    // nested brackets would be scanned again from each level.
    scan = inner.closeAt + closing_size(inner.closeWord);
  }
  // Failure is stored as well, as found with a closeWord of -1. A later question about one of
  // these brackets is then answered from the table and not by another scan to the end of the text.
  for (const std::size_t open : pending) matches[open] = match{true, 0, -1};
  pending.clear();
}

// view must lie within text, as Covers tests. The positions passed in and out count from the start
// of view, while matches is indexed by the offset in text. With view beginning at offset 4, a
// bracket at position 2 is entry 6, and a one-byte closing word at offset 9 gives insideEnd 5 and
// end 6.
bool AsciiMathBrackets::Find(std::string_view view, std::size_t position, std::string_view& open,
                             std::string_view& close, std::size_t& insideEnd, std::size_t& end) {
  open = opening_bracket_at(view, position);
  // An opening word at the very end of view has nothing to close it.
  if (open.empty() || position + open.size() >= view.size()) return false;
  // Sized on first use, so a text without an opening bracket pays nothing for the table.
  if (matches.size() < text.size()) matches.resize(text.size());
  const auto base = static_cast<std::size_t>(view.data() - text.data());
  const std::size_t at = base + position;
  if (!matches[at].found) Resolve(at);
  const match& found = matches[at];
  // A group closed past the end of view is not closed within it: a scan of view stops at its end.
  if (found.closeWord < 0 || found.closeAt + closing_size(found.closeWord) > base + view.size()) return false;
  close = asciimath_closing_brackets()[static_cast<std::size_t>(found.closeWord)];
  insideEnd = found.closeAt - base;
  end = insideEnd + close.size();
  return true;
}

// Makes sure the copy can hold size bytes without reallocating. A larger buffer is a new string,
// and the old one stays in `owned`, because elements already read hold views into it. Growing the
// old string in place could move its bytes and leave those views dangling.
void AsciiMathText::Room(std::size_t size) {
  if (copy != nullptr && copy->capacity() >= size) return;
  auto grown = std::make_unique<std::string>();
  // Twice the larger of the request and the whole text still to come, so that later rewrites
  // seldom need another buffer.
  grown->reserve(2 * std::max(size, view.size() + (given.size() - copied)));
  grown->assign(view);
  copy = grown.get();
  owned.push_back(std::move(grown));
  view = *copy;
}

// Lengthens the view to size bytes, or to the end of the given text if that comes first. `copied`
// counts the bytes of the given text already taken into the view. Room is called before the append
// so that the append stays within capacity and earlier views keep their bytes.
void AsciiMathText::Reach(std::size_t size) {
  if (size <= view.size() || copied == given.size()) return;
  const std::size_t more = std::min(size - view.size(), given.size() - copied);
  Room(view.size() + more);
  copy->append(given.substr(copied, more));
  copied += more;
  view = *copy;
}

// Skipping blanks can use up the bytes just fetched, so the loop fetches and skips again until
// read_ahead bytes follow position or the given text is exhausted. False means that nothing but
// blanks was left. On true, position stands on a byte that is not blank.
bool AsciiMathText::Ahead(std::size_t& position) {
  for (;;) {
    Reach(position + read_ahead);
    skip_blanks(view, position);
    if (position + read_ahead <= view.size() || copied == given.size()) return position < view.size();
  }
}

void AsciiMathText::Replace(std::size_t position, std::size_t removed, std::string_view replacement) {
  // Past the rewritten word and every earlier rewrite the text is the given one: it is given back, to be
  // copied again as reading reaches it, so that the rewrite moves no more than that word's surroundings.
  const std::size_t keep = std::max(position + removed, rewrittenEnd);
  if (keep < view.size()) {
    // Say 100 bytes are copied, nothing is rewritten yet, and 2 bytes at position 10 become 4.
    // keep is 12, so `copied` drops to 12. The rewrite leaves a view of 14 bytes with rewrittenEnd
    // at 14, and the final Reach asks for 74 bytes, which copies up to 60 more.
    copied -= view.size() - keep;
    view = view.substr(0, keep);
    if (copy != nullptr) copy->resize(keep);
  }
  // If there is no copy yet, Room makes one from the shortened view, so the replacement below has
  // a string of its own to work on and the given text is not touched.
  Room(keep - removed + replacement.size());
  // Within its room the copy is rewritten in place, which leaves the bytes before position.
  copy->replace(position, removed, replacement);
  rewrittenEnd = position + replacement.size();
  view = *copy;
  Reach(position + read_ahead);
}

std::size_t AsciiMathText::FindQuote(std::size_t position) {
  for (std::size_t from = position;;) {
    const std::size_t found = view.find('"', from);
    if (found != std::string_view::npos || copied == given.size()) return found;
    // The search goes on where the old view ended, so no byte is searched twice. This must be set
    // before Reach, which changes the size of the view. The view at least doubles per round until
    // the given text runs out, which keeps the number of rounds small.
    from = std::max(from, view.size());
    Reach(2 * view.size() + read_ahead);
  }
}

bool AsciiMathText::FindGroup(std::size_t position, std::string_view& open, std::string_view& close,
                              std::size_t& insideEnd, std::size_t& end) {
  // No rewritten word holds the beginning of an opening bracket (the tables' test checks it), so a group
  // begins past the rewrites, where the view is the given text.
  if (position < rewrittenEnd) return false;
  AsciiMathBrackets* found = shared;
  // The line's table serves when this text is part of the line. Text put together by Keep, such as
  // the numerator of a chained fraction, lies elsewhere and gets a table of its own, built once
  // for this object.
  if (found == nullptr || !found->Covers(given)) {
    if (brackets == nullptr) brackets = std::make_unique<AsciiMathBrackets>(given);
    found = brackets.get();
  }
  const std::size_t at = GivenAt(position);
  // The search runs on the given text, so the offsets are translated back to positions in the view
  // afterwards. Reach then brings the whole group into the view, because the caller cuts pieces
  // out of it by these positions.
  if (!found->Find(given, at, open, close, insideEnd, end)) return false;
  insideEnd = insideEnd - at + position;
  end = end - at + position;
  Reach(end);
  return true;
}

std::string_view AsciiMathText::Group(std::size_t begin, std::size_t end) const {
  // The view returned lies in the given text and not in the copy. A nested reader of this group
  // therefore still finds itself covered by the line's bracket table and need not resolve the
  // brackets again. begin must be past the last rewrite.
  return given.substr(GivenAt(begin), end - begin);
}

std::string_view AsciiMathText::Keep(std::string text) {
  // Each string has its own allocation because the characters of a short string are stored inside
  // the string object: held by value, they would move when the container grows, and the views
  // given out would dangle.
  owned.push_back(std::make_unique<std::string>(std::move(text)));
  return *owned.back();
}

CMlAsciiMath::CMlAsciiMath(const ImportParams* params) : CMlImportReader(params) {}

bool CMlAsciiMath::OutputQjf(std::string& out) const {
  // The writers read the target's symbol range and the preferences while they write.
  ShareSettings();
  // The content is generated before the checks, since a tree that has children may still write
  // nothing. Both an empty tree and empty output are reported as not being AsciiMath, and `out` is
  // then left alone.
  const std::string content = root->GenerateQjf(&params);
  if (root->GetChildCount() == 0 || content.empty()) {
    return ReportConverterError(context, cml_error_not_ascii_math, "CMlAsciiMath::OutputQjf") != 0;
  }
  OutputQjfAround(content, out);
  return true;
}

bool CMlAsciiMath::ReadAsciiMath(const std::string& text) {
  // The order counts: the tree must exist before the root's attribute is set, and the style table
  // must be filled before an entry of it is copied to the root. Entry 2 is the one CreateCharacter
  // uses for letters.
  if (!StartTree()) return ReportConverterError(context, cml_error_qjf_version, "CMlAsciiMath::ReadAsciiMath") != 0;
  if (!FillReaderStyles(context, *preference, params.platform, styles)) return false;
  if (text.size() > max_ascii_math_length) {
    return ReportConverterError(context, cml_error_not_ascii_math, "CMlAsciiMath::ReadAsciiMath") != 0;
  }
  ShareSettings();
  root->attribute = styles[2];
  root->attribute.explicitStyle = true;
  root->attribute.styleBits = style_plain;
  const CMlAttribute style;
  return ReadTop(SpacedLoneMarks(text), style);
}

// Text outside the delimiters is dropped. Pieces on one line of the source are joined by a space,
// and a line end between two pieces starts a new line. With backquotes, "`a` and `b`", a line end
// and "`c`" give the lines "a b" and "c". Text with no delimiter at all is read whole.
bool CMlAsciiMath::ReadTop(const std::string& text, const CMlAttribute& style) {
  std::vector<std::string> lines;
  std::string line;
  bool lineOpen = false;
  const asciimath_delimiter_row* open = nullptr;
  std::size_t pieceStart = 0;
  std::size_t lastClose = std::string::npos;
  std::size_t position = 0;
  while (position < text.size()) {
    if (open == nullptr) {
      const asciimath_delimiter_row* found = nullptr;
      for (const asciimath_delimiter_row& row : asciimath_delimiters()) {
        if (text_at(text, position, row.opening)) {
          found = &row;
          break;
        }
      }
      if (found == nullptr) {
        ++position;
        continue;
      }
      // Only a line end between the last closing and this opening counts, so one inside a piece
      // does not split it. If there is none, find returns npos, which is not below position.
      if (lastClose != std::string::npos && text.find('\n', lastClose) < position) {
        lines.push_back(line);
        line.clear();
        lineOpen = false;
      }
      open = found;
      position += found->opening.size();
      pieceStart = position;
      continue;
    }
    if (text_at(text, position, open->closing)) {
      if (lineOpen) line += ' ';
      line.append(text, pieceStart, position - pieceStart);
      lineOpen = true;
      position += open->closing.size();
      lastClose = position;
      open = nullptr;
      continue;
    }
    ++position;
  }
  // An unclosed "amath" runs to the end of the text and keeps the pieces before it. An unclosed
  // delimiter of another kind discards the lines collected so far, and clearing lineOpen keeps the
  // current line from being added below.
  if (open != nullptr && open->opening == "amath") {
    if (lineOpen) line += ' ';
    line.append(text, pieceStart);
    lineOpen = true;
  } else if (open != nullptr) {
    // An unclosed backquote: the whole text is read, the backquote included.
    lines.clear();
    lineOpen = false;
  }
  if (lineOpen) lines.push_back(line);
  if (lines.size() >= 2) {
    auto* multi = root->AppendChild(std::make_unique<CMlMultiLine>(0, 0, static_cast<int>(lines.size())));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      AsciiMathBrackets brackets(lines[i]);
      // The table is local to this round, so the pointer is cleared before it goes out of scope,
      // on failure as well as on success.
      lineBrackets = &brackets;
      const bool read = ReadGroup(lines[i], style, multi->GetLine(static_cast<int>(i)), false);
      lineBrackets = nullptr;
      if (!read) return false;
    }
    return true;
  }
  const std::string_view whole = lines.size() == 1 ? std::string_view(lines[0]) : std::string_view(text);
  std::size_t first = 0;
  skip_blanks(whole, first);
  // Blank input is refused here, because ReadGroup would accept it and build an empty tree.
  if (first >= whole.size()) {
    return ReportConverterError(context, cml_error_not_ascii_math, "CMlAsciiMath::ReadTop") != 0;
  }
  AsciiMathBrackets brackets(whole);
  lineBrackets = &brackets;
  const bool read = ReadGroup(whole, style, root.get(), false);
  lineBrackets = nullptr;
  return read;
}

// Reads one element at position and moves position past it. The order of trial decides what a text
// means: rewrite, bracket group, command or symbol, quoted text, font prefix, and last a single
// character. With parenthesesPlain, used for command arguments, "(...)" merely holds the argument
// together, so sqrt(x) shows no parentheses.
bool CMlAsciiMath::GetNextElement(AsciiMathText& whole, std::size_t& position, AsciiMathElement& element,
                                  bool parenthesesPlain) const {
  if (!whole.Ahead(position)) {
    return ReportConverterError(context, cml_error_not_ascii_math, "CMlAsciiMath::GetNextElement") != 0;
  }
  std::string_view text = whole.View();
  const std::size_t start = position;
  static const word_index<asciimath_rewrite_row, &asciimath_rewrite_row::written> rewrites(asciimath_rewrites());
  static const word_index<asciimath_command_row, &asciimath_command_row::name> commands(asciimath_commands());
  // candidates narrows the rows and text_at confirms them. At most one rewrite is made per
  // element, and its result is not looked up for a second one. The view is fetched again because
  // Replace may have moved it to another buffer.
  for (const std::size_t index : rewrites.candidates(text, position)) {
    const asciimath_rewrite_row& row = asciimath_rewrites()[index];
    if (text_at(text, position, row.written)) {
      whole.Replace(position, row.written.size(), row.replacement);
      text = whole.View();
      break;
    }
  }
  std::string_view open;
  std::string_view close;
  std::size_t insideEnd = 0;
  std::size_t end = 0;
  const bool group = whole.FindGroup(position, open, close, insideEnd, end);
  text = whole.View();
  if (group) {
    const std::size_t insideStart = position + open.size();
    element.text = whole.Group(insideStart, insideEnd);
    if (parenthesesPlain && open == "(" && close == ")") {
      element.type = asciimath_plain_group;
      // `source` is what a command or a fraction takes over and reads again later. For a plain
      // group it is the inside alone, for a bracket group it includes the brackets, so that a
      // later reading makes the same fence.
      element.source = element.text;
    } else {
      element.type = asciimath_bracket_group;
      element.open = open;
      element.close = close;
      element.source = whole.Group(start, end);
    }
    position = end;
    return true;
  }
  // Commands first; a symbol name wins only where it is longer ("iff" over the command "if").
  const asciimath_command_row* command = nullptr;
  for (const std::size_t index : commands.candidates(text, position)) {
    const asciimath_command_row& row = asciimath_commands()[index];
    if (text_at(text, position, row.name)) {
      command = &row;
      break;
    }
  }
  std::string name;
  const int symbolId = match_symbol(text.substr(position, symbol_window), name);
  // A symbol as long as the command loses to it; the name must be strictly longer to win.
  if (symbolId >= 0 && (command == nullptr || name.size() > command->name.size())) {
    element.type = asciimath_symbol;
    element.text = text.substr(position, name.size());
    position += name.size();
    element.source = text.substr(start, position - start);
    return true;
  }
  if (command != nullptr) {
    element.type = command->type;
    element.text = command->name;
    position += command->name.size();
    element.arguments.reserve(static_cast<std::size_t>(command->argumentCount));
    for (int i = 0; i < command->argumentCount; ++i) {
      AsciiMathElement argument;
      // An argument is one element, which may itself be a command: in "sqrt sqrt x" the outer
      // argument is "sqrt x". Its source is stored and parsed again when the node is built. A
      // command at the end of the text has nothing to read and ends in the error for missing text.
      if (!GetNextElement(whole, position, argument, true)) return false;
      element.arguments.push_back(argument.source);
    }
    // Taken from a fresh view, since reading the arguments may have rewritten words and moved the
    // text. `start` stays valid because rewrites happen at or after it.
    element.source = whole.View().substr(start, position - start);
    return true;
  }
  if (text[position] == '"') {
    const std::size_t closing = whole.FindQuote(position + 1);
    text = whole.View();
    // Without a closing quote the code goes on below, and the quote mark ends up as a single
    // character.
    if (closing != std::string_view::npos) {
      element.type = asciimath_characters;
      element.text = text.substr(position + 1, closing - position - 1);
      element.styleIndex = text_style;
      element.ownStyle = true;
      position = closing + 1;
      element.source = text.substr(start, position - start);
      return true;
    }
  }
  for (const asciimath_named_value& prefix : asciimath_font_prefixes()) {
    if (text[position] != prefix.name.front() || !text_at(text, position, prefix.name)) continue;
    std::size_t after = position + prefix.name.size();
    if (!whole.Ahead(after)) {
      return ReportConverterError(context, cml_error_not_ascii_math, "CMlAsciiMath::GetAttributeModifee") != 0;
    }
    std::string_view target;
    std::size_t targetEnd = after;
    // The target is a group, a quoted text or one character, and it is kept as literal text:
    // "bb(x+1)" styles the characters x+1 and does not parse them as a formula.
    const bool targetGroup = whole.FindGroup(after, open, close, insideEnd, end);
    const std::size_t quote =
        !targetGroup && whole.View()[after] == '"' ? whole.FindQuote(after + 1) : std::string_view::npos;
    text = whole.View();
    if (targetGroup) {
      target = text.substr(after + open.size(), insideEnd - after - open.size());
      targetEnd = end;
    } else if (quote != std::string_view::npos) {
      targetEnd = quote + 1;
      // With `after` at 3 and "ab" in quotes there, the closing quote is at 6 and targetEnd is 7,
      // so the length is 7 - 3 - 2 = 2, the text between the quotes.
      target = text.substr(after + 1, targetEnd - after - 2);
    } else if (static_cast<unsigned char>(text[after]) > ' ' && text[after] != 0x7F) {
      target = text.substr(after, 1);
      targetEnd = after + 1;
    }
    // With nothing to style, as in an empty group, the prefix is not a prefix: the loop is left
    // and its first letter is read as an ordinary character.
    if (target.empty()) break;
    // One table holds two kinds of value. From style_double_struck up the value is a style index,
    // and the bits are cleared. Below that it is a set of style bits, and the style index is left
    // as it was.
    if (prefix.value >= style_double_struck) {
      element.styleIndex = prefix.value;
      element.styleBits = 0;
    } else {
      element.styleBits = prefix.value;
    }
    element.ownStyle = true;
    element.type = asciimath_characters;
    element.text = target;
    position = targetEnd;
    element.source = text.substr(start, position - start);
    return true;
  }
  element.text = text.substr(position, character_size(text, position));
  // A big operator's character is read as its name is.
  const char32_t code = single_character(element.text);
  // The row is filled in and not used. What counts is whether the character is known as a big
  // operator for this platform and version. As a symbol element it reaches ReadSymbol and can take
  // limits and an operand.
  cml_big_operator_row sum{};
  element.type = code != 0 && find_big_operator_by_unicode(static_cast<int>(code), params.platform, params.version, sum)
                     ? asciimath_symbol
                     : asciimath_characters;
  position += element.text.size();
  element.source = element.text;
  return true;
}

// Recognises rows in brackets separated by commas. "(a,b),(c,d)" gives 2 rows, 2 columns and the
// cells a, b, c, d row by row. The rows must be of one bracket kind and of equal length, with
// nothing else between them. On failure element is untouched, and the caller reads the text as an
// ordinary group.
bool CMlAsciiMath::ReadMatrixText(std::string_view text, AsciiMathElement& element) const {
  static constexpr std::pair<char, char> row_brackets[] = {{'(', ')'}, {'[', ']'}, {'<', '>'}};
  for (const auto& [open, close] : row_brackets) {
    std::vector<std::string_view> cells;
    std::size_t columns = 0;
    std::size_t rows = 0;
    std::size_t position = 0;
    bool ok = true;
    for (;;) {
      skip_blanks(text, position);
      if (position >= text.size() || text[position] != open) {
        ok = false;
        break;
      }
      int level = 0;
      std::size_t cellStart = position + 1;
      std::vector<std::string_view> row;
      std::size_t scan = position + 1;
      for (; scan < text.size(); ++scan) {
        // The level counts brackets of the kind being tried, so a comma inside a nested pair of
        // that kind stays within its cell, and the row ends at the first closing bracket met at
        // level 0.
        if (text[scan] == open) ++level;
        if (text[scan] == close) {
          if (level == 0) break;
          --level;
        }
        if (text[scan] == ',' && level == 0) {
          row.push_back(text.substr(cellStart, scan - cellStart));
          cellStart = scan + 1;
        }
      }
      if (scan >= text.size()) {
        ok = false;
        break;
      }
      row.push_back(text.substr(cellStart, scan - cellStart));
      if (rows == 0) columns = row.size();
      if (row.size() != columns) {
        ok = false;
        break;
      }
      cells.insert(cells.end(), row.begin(), row.end());
      ++rows;
      position = scan + 1;
      skip_blanks(text, position);
      if (position >= text.size()) break;
      if (text[position] != ',') {
        ok = false;
        break;
      }
      ++position;
    }
    // One row is a parenthesised list, not a matrix.
    if (!ok || rows < 2 || rows * columns > max_cells) continue;
    element.type = asciimath_matrix;
    element.rows = static_cast<int>(rows);
    element.columns = static_cast<int>(columns);
    element.arguments = std::move(cells);
    return true;
  }
  return false;
}

bool CMlAsciiMath::AppendElement(AsciiMathText& text, std::size_t& position, std::vector<AsciiMathElement>& elements,
                                 bool& done) const {
  if (!text.Ahead(position)) {
    done = true;
    return true;
  }
  // Read in place, not read and then moved in.
  AsciiMathElement& element = elements.emplace_back();
  if (!GetNextElement(text, position, element, false)) return false;
  // A dropped asterisk still consumed its text, and `done` stays false, so the caller's loop goes
  // on with the next element.
  if (params.omitAsterisk == 1 && element.text == "*" && element.type == asciimath_characters) elements.pop_back();
  return true;
}

// A fraction element arrives with its denominator as argument 0, and this step adds the element
// before it as argument 1. For "a/b" the "a" becomes asciimath_nothing and the fraction's source
// becomes "a/b". It must run once per element, as a second pass would add another argument. A
// fraction with nothing before it keeps one argument.
bool CMlAsciiMath::PairFractions(AsciiMathText& text, std::span<AsciiMathElement> elements) const {
  // Each fraction of a chain copies the chain before it, and reading nests one level deeper per link: a
  // chain the depth limit would refuse is refused before the copies are made.
  std::size_t chain = 0;
  for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
    AsciiMathElement& fraction = elements[i + 1];
    if (fraction.type != asciimath_fraction && fraction.type != asciimath_slash_fraction) continue;
    AsciiMathElement& numerator = elements[i];
    if (numerator.type == asciimath_nothing) continue;
    const bool chained = numerator.type == asciimath_fraction || numerator.type == asciimath_slash_fraction;
    chain = chained ? chain + 1 : 0;
    if (chain > max_fraction_chain) {
      AddConverterWarning(context, "A chain of fractions is too long", std::to_string(max_fraction_chain));
      return ReportConverterError(context, cml_error_not_ascii_math, "CMlAsciiMath::PairFractions") != 0;
    }
    std::string_view source = numerator.source;
    // A script directly before the fraction belongs to the element in front of it: for "x^2/3" the
    // numerator is "x^2", and both elements are emptied so that neither is drawn a second time.
    if (is_script(numerator) && i > 0 && elements[i - 1].type != asciimath_nothing) {
      source = text.Keep(std::string(elements[i - 1].source) + std::string(numerator.source));
      elements[i - 1].type = asciimath_nothing;
    } else if (numerator.type == asciimath_bracket_group) {
      source = without_parentheses(source);
    }
    // A fraction that took a numerator hands the whole of itself on, so "a/b/c" is (a/b)/c.
    const std::string_view whole = (numerator.type == asciimath_fraction || numerator.type == asciimath_slash_fraction)
                                       ? text.Keep("{:" + std::string(source) + ":}")
                                       : source;
    fraction.arguments.push_back(whole);
    // For "(a+b)/c" the numerator drawn is a+b, but the source keeps the parentheses. A later
    // reading of that source would otherwise divide b alone.
    fraction.source = text.Keep(std::string(numerator.type == asciimath_bracket_group ? numerator.source : source) +
                                std::string(fraction.source));
    numerator.type = asciimath_nothing;
  }
  return true;
}

bool CMlAsciiMath::SplitElements(AsciiMathText& text, std::vector<AsciiMathElement>& elements) const {
  elements.clear();
  // Every element takes a byte at least; most groups hold a few, which one allocation covers.
  elements.reserve(std::min(text.View().size(), elements_reserved));
  std::size_t position = 0;
  for (bool done = false; !done;) {
    if (!AppendElement(text, position, elements, done)) return false;
  }
  // An empty text still gives one element, which draws nothing, so callers can rely on a list that
  // is not empty.
  if (elements.empty()) elements.emplace_back().type = asciimath_nothing;
  return PairFractions(text, elements);
}

// Reads a text and appends its nodes to parent. The AsciiMathText lives until ReadElements
// returns, because the elements view its buffers. matrixAllowed is set by ReadFence, so rows of
// cells become a matrix inside brackets and stay plain groups elsewhere.
bool CMlAsciiMath::ReadGroup(std::string_view given, const CMlAttribute& style, CMlTemplate* parent,
                             bool matrixAllowed) {
  const DepthGuard guard(depth);
  if (guard.TooDeep()) return ReportConverterError(context, cml_error_not_ascii_math, "CMlAsciiMath::ReadGroup") != 0;
  AsciiMathText text(given, lineBrackets);
  std::vector<AsciiMathElement> elements;
  AsciiMathElement matrix;
  if (matrixAllowed && ReadMatrixText(text.View(), matrix)) {
    elements.push_back(std::move(matrix));
    return ReadElements(elements, 0, 1, style, parent);
  }
  elements.reserve(std::min(text.View().size(), elements_reserved));
  std::size_t position = 0;
  for (bool done = false; !done;) {
    if (!AppendElement(text, position, elements, done)) return false;
    // A long row is read a window at a time, so that its elements are never held all at once. The
    // window ends before the newest element where nothing after joins what comes before: the newest
    // takes no numerator and is no script, and the one before takes no operand and is no script.
    const std::size_t newest = elements.size() - 1;
    if (elements.size() < read_window || is_script(elements[newest]) || elements[newest].type == asciimath_fraction ||
        elements[newest].type == asciimath_slash_fraction || is_script(elements[newest - 1]) ||
        elements[newest - 1].type == asciimath_symbol) {
      continue;
    }
    if (!PairFractions(text, std::span(elements).first(newest))) return false;
    if (!ReadElements(elements, 0, newest, style, parent)) return false;
    // The newest element moves to the front and is paired in the next window. The ones before it
    // are drawn and must go, so that they are neither paired nor drawn again.
    elements.erase(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(newest));
  }
  if (elements.empty()) elements.emplace_back().type = asciimath_nothing;
  if (!PairFractions(text, elements)) return false;
  return ReadElements(elements, 0, elements.size(), style, parent);
}

bool CMlAsciiMath::ReadElements(std::span<const AsciiMathElement> elements, std::size_t begin, std::size_t end,
                                const CMlAttribute& style, CMlTemplate* parent) {
  const DepthGuard guard(depth);
  if (guard.TooDeep()) return ReportConverterError(context, cml_error_not_ascii_math, "CMlAsciiMath::ReadGroup") != 0;
  // Plain characters in a row share one node, each written as the item it would be alone.
  CMlCharacter* run = nullptr;
  std::size_t j = begin;
  while (j < end) {
    if (elements[j].type == asciimath_nothing) {
      ++j;
      continue;
    }
    const bool baseless = is_script(elements[j]);
    const AsciiMathElement* sub = nullptr;
    const AsciiMathElement* sup = nullptr;
    // A script without a base is itself the first one collected, so the scan starts on it and not
    // after it. One subscript and one superscript are taken, in either order. In "x^2^3" the
    // second superscript stops the scan and begins a round of its own without a base.
    std::size_t k = baseless ? j : j + 1;
    while (k < end && is_script(elements[k])) {
      const AsciiMathElement*& slot = elements[k].type == asciimath_subscript ? sub : sup;
      if (slot != nullptr) break;
      slot = &elements[k];
      ++k;
    }
    if (sub != nullptr || sup != nullptr) {
      // The run ends at anything that is not a plain character. If it went on, later characters
      // would join a node that stands before this one and the order of the row would change.
      run = nullptr;
      // The callee may move `used` beyond the scripts, since an integral or sum with limits also
      // takes the element that follows as its operand.
      std::size_t used = k;
      if (!ReadScript(elements, baseless ? std::string::npos : j, sub, sup, k, end, style, parent, used)) return false;
      j = used;
      continue;
    }
    if (is_plain_character(elements[j]) && !style.explicitStyle) {
      if (run == nullptr) {
        run = parent->AppendChild(std::make_unique<CMlCharacter>(std::string(), false, 0));
        run->attribute = style;
        run->itemPerCharacter = true;
      }
      run->text += elements[j].text.front();
      ++j;
      continue;
    }
    run = nullptr;
    if (elements[j].type == asciimath_symbol) {
      std::size_t used = j + 1;
      if (!ReadSymbol(elements, j, end, style, parent, used)) return false;
      j = used;
      continue;
    }
    if (!ReadElement(elements[j], style, parent)) return false;
    ++j;
  }
  return true;
}

// The operand is one element with its scripts: in "sum x^2 + 1" it is x^2, and reading goes on at
// the plus. The range passed on ends there as well, so a sum standing as an operand finds nothing
// after it to take as its own.
bool CMlAsciiMath::ReadOperand(std::span<const AsciiMathElement> elements, std::size_t index, std::size_t end,
                               const CMlAttribute& style, CMlTemplate* box, std::size_t& used) {
  std::size_t unitEnd = index + 1;
  bool sub = false;
  bool sup = false;
  while (unitEnd < end && is_script(elements[unitEnd])) {
    bool& seen = elements[unitEnd].type == asciimath_subscript ? sub : sup;
    if (seen) break;
    seen = true;
    ++unitEnd;
  }
  used = unitEnd;
  return ReadElements(elements, index, unitEnd, style, box);
}

bool CMlAsciiMath::ReadScript(std::span<const AsciiMathElement> elements, std::size_t base, const AsciiMathElement* sub,
                              const AsciiMathElement* sup, std::size_t following, std::size_t end,
                              const CMlAttribute& style, CMlTemplate* parent, std::size_t& used) {
  used = following;
  const std::string_view subText = sub != nullptr && !sub->arguments.empty() ? sub->arguments[0] : std::string_view();
  const std::string_view supText = sup != nullptr && !sup->arguments.empty() ? sup->arguments[0] : std::string_view();
  const bool both = sub != nullptr && sup != nullptr;
  const AsciiMathElement* baseElement = base == std::string::npos ? nullptr : &elements[base];
  // Without a base, or for a version below 510, the older script node is used. Its base slot stays
  // empty where there is no base.
  if (baseElement == nullptr || params.version < 510) {
    auto* node = parent->AppendChild(std::make_unique<CMlScript>(both             ? template_op_sub_super
                                                                 : sub != nullptr ? template_op_sub
                                                                                  : template_op_super));
    node->attribute = style;
    if (baseElement != nullptr && !ReadElement(*baseElement, style, node->GetBase())) return false;
    if (sub != nullptr && !ReadGroup(subText, style, node->GetLower(), false)) return false;
    return sup == nullptr || ReadGroup(supText, style, node->GetUpper(), false);
  }
  // Limits need a subscript. An integral or sum with a superscript alone goes to the multi-script
  // node below and becomes its base. There ReadElement shows it a single element, so it takes no
  // operand.
  if (sub != nullptr && baseElement->type == asciimath_symbol) {
    const std::string baseName(baseElement->text);
    cml_integral_row integral{};
    if (find_integral_by_asciimath(baseName, params.platform, params.version, integral)) {
      auto* node =
          parent->AppendChild(std::make_unique<CMlIntegral>(both ? template_int_sub_super_box : template_int_sub_box,
                                                            integral.flag != 0, integral.family, integral.count));
      node->attribute = style;
      if (!ReadGroup(subText, style, node->lowerLimit, false)) return false;
      if (both && !ReadGroup(supText, style, node->upperLimit, false)) return false;
      return following >= end || ReadOperand(elements, following, end, style, node->integrand, used);
    }
    cml_big_operator_row sum{};
    if (find_big_operator(baseName, params.platform, params.version, sum)) {
      auto* node =
          parent->AppendChild(std::make_unique<CMlSum>(both ? template_op_sub_super_box : template_op_sub_box, sum.id));
      node->attribute = style;
      if (!ReadGroup(subText, style, node->lowerLimit, false)) return false;
      if (both && !ReadGroup(supText, style, node->upperLimit, false)) return false;
      return following >= end || ReadOperand(elements, following, end, style, node->operand, used);
    }
  }
  auto* node = parent->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
  node->attribute = style;
  node->SetPostScriptKind(0, both             ? template_subscript_superscript
                             : sub != nullptr ? template_subscript
                                              : template_superscript);
  if (!ReadElement(*baseElement, style, node->GetBase())) return false;
  if (sub != nullptr && !ReadGroup(subText, style, node->GetPostSubscript(0), false)) return false;
  return sup == nullptr || ReadGroup(supText, style, node->GetPostSuperscript(0), false);
}

// Tries the name as an integral, then as a big operator, then as a symbol. The first two take the
// element that follows into their box and move `used` past it, while a plain symbol leaves `used`
// at the next element.
bool CMlAsciiMath::ReadSymbol(std::span<const AsciiMathElement> elements, std::size_t index, std::size_t end,
                              const CMlAttribute& style, CMlTemplate* parent, std::size_t& used) {
  const std::string name(elements[index].text);
  used = index + 1;
  cml_integral_row integral{};
  if (find_integral_by_asciimath(name, params.platform, params.version, integral)) {
    auto* node = parent->AppendChild(
        std::make_unique<CMlIntegral>(template_int_box, integral.flag != 0, integral.family, integral.count));
    node->attribute = style;
    return index + 1 >= end || ReadOperand(elements, index + 1, end, style, node->integrand, used);
  }
  cml_big_operator_row sum{};
  if (find_big_operator(name, params.platform, params.version, sum)) {
    auto* node = parent->AppendChild(std::make_unique<CMlSum>(template_op_box, sum.id));
    node->attribute = style;
    return index + 1 >= end || ReadOperand(elements, index + 1, end, style, node->operand, used);
  }
  std::string matched;
  const int id = match_symbol(name, matched);
  const CMlAttribute own = element_style(elements[index], style);
  // The match must cover the whole name. A shorter match would lose the rest of it, so such a name
  // is reported and written out as characters instead.
  if (id >= 0 && matched == name) return CreateSymbol(id, own, parent);
  AddConverterWarning(context, ignored, name);
  return CreateCharacter(name, own, parent);
}

bool CMlAsciiMath::ReadFence(const AsciiMathElement& element, const CMlAttribute& style, CMlTemplate* parent) {
  const std::string_view open = element.open;
  const std::string_view close = element.close;
  const std::string_view inside = element.text;
  // Both brackets invisible: the content goes straight into parent with no fence node.
  // PairFractions relies on this when it wraps the fraction before in "{:" and ":}".
  if (open == "{:" && close == ":}") return ReadGroup(inside, style, parent, true);
  const int left = open == "{:" ? -1 : find_value(asciimath_fence_codes(), open);
  const int right = close == ":}" ? -1 : find_value(asciimath_fence_codes(), close);
  // A code of -1 has two meanings, an invisible side or an unknown bracket, so the words are
  // compared too. One unknown side gives up the whole fence.
  if ((open != "{:" && left < 0) || (close != ":}" && right < 0)) {
    // A bracket without a fence code: the content stays, without the fence.
    AddConverterWarning(context, ignored, element.source);
    return ReadGroup(inside, style, parent, true);
  }
  // 0 when both sides are drawn, 1 for the left side alone, 2 for the right side alone.
  const int form = left >= 0 && right >= 0 ? 0 : right < 0 ? 1 : 2;
  auto* node = parent->AppendChild(std::make_unique<CMlFence>(form, left, right));
  node->attribute = style;
  return ReadGroup(inside, style, node->GetBox(), true);
}

// The label over (stackrel, overset) or under (underset) the base; a long arrow takes it in its own
// slot on that side.
bool CMlAsciiMath::ReadSetLabel(const AsciiMathElement& element, const CMlAttribute& style, CMlTemplate* parent,
                                bool over) {
  const std::string_view label = element.arguments.empty() ? std::string_view() : element.arguments[0];
  std::string_view base = element.arguments.size() > 1 ? element.arguments[1] : std::string_view();
  // A base in parentheses arrives as it was given, since GetNextElement keeps the inside of a
  // group unread. Its written form must be replaced here before it can equal one of the arrow
  // names below.
  for (const asciimath_rewrite_row& row : asciimath_rewrites()) {
    if (base == row.written) base = row.replacement;
  }
  const int arrow = base == "larr"   ? stretchy_leftarrow
                    : base == "rarr" ? stretchy_rightarrow
                    : base == "harr" ? stretchy_leftrightarrow
                                     : -1;
  if (arrow >= 0) {
    auto* node = parent->AppendChild(
        std::make_unique<CMlLongArrow>(over ? template_arrow_over_box : template_arrow_under_box, arrow));
    node->attribute = style;
    return ReadGroup(label, style, over ? node->GetOverBox() : node->GetUnderBox(), false);
  }
  auto* node = parent->AppendChild(std::make_unique<CMlScript>(over ? template_over_script : template_under_script));
  node->attribute = style;
  return ReadGroup(base, style, node->GetBase(), false) &&
         ReadGroup(label, style, over ? node->GetUpper() : node->GetLower(), false);
}

bool CMlAsciiMath::ReadElement(const AsciiMathElement& element, const CMlAttribute& style, CMlTemplate* parent) {
  // A missing argument reads as empty text, which leaves its slot without content and is no error.
  const auto argument = [&element](std::size_t index) {
    return index < element.arguments.size() ? element.arguments[index] : std::string_view();
  };
  switch (element.type) {
    case asciimath_plain_group: return ReadGroup(element.text, style, parent, false);
    case asciimath_fraction:
    case asciimath_slash_fraction: {
      auto* node = parent->AppendChild(std::make_unique<CMlFraction>(
          element.type == asciimath_fraction ? template_vertical_fraction : template_slash_fraction, stretchy_unknown));
      node->attribute = style;
      if (!ReadGroup(argument(0), style, node->GetDenominator(), false)) return false;
      // Argument 1 is there only if PairFractions found a numerator; otherwise that slot stays
      // empty.
      return element.arguments.size() < 2 || ReadGroup(argument(1), style, node->GetNumerator(), false);
    }
    case asciimath_root: {
      const bool sqrt = element.text == "sqrt";
      auto* node = parent->AppendChild(std::make_unique<CMlRoot>(sqrt ? template_sqrt : template_root_of));
      node->attribute = style;
      if (sqrt) return ReadGroup(argument(0), style, node->GetRadicand(), false);
      // For a root with an index the first argument is the index and the second the radicand.
      return ReadGroup(argument(0), style, node->GetIndex(), false) &&
             ReadGroup(argument(1), style, node->GetRadicand(), false);
    }
    case asciimath_underline: {
      auto* node = parent->AppendChild(std::make_unique<CMlUnderOver>(template_under, stretchy_horizontal_line));
      node->attribute = style;
      return ReadGroup(argument(0), style, node->GetBase(), false);
    }
    case asciimath_accent: {
      // The argument is split here just to see how much the accent covers, and it is read again
      // below to build the base. One element of a single byte, as in "hat x", gets the plain form
      // with -1. Two elements, as in "hat(xy)", get the accent with a slot.
      AsciiMathText inside(argument(0), lineBrackets);
      std::vector<AsciiMathElement> parts;
      if (!SplitElements(inside, parts)) return false;
      // An accent over nothing keeps its slot: an accent on a character has no character to sit on.
      const bool empty = parts.empty() || (parts.size() == 1 && parts[0].type == asciimath_nothing);
      const bool spans = empty || parts.size() > 1 ||
                         (parts.size() == 1 && parts[0].type == asciimath_characters && parts[0].text.size() > 1);
      auto* node = parent->AppendChild(std::make_unique<CMlAccent>(
          2, find_value(asciimath_accents(), element.text), spans ? static_cast<int>(template_upper_accent) : -1));
      node->attribute = style;
      return ReadGroup(argument(0), style, node->GetBase(), false);
    }
    case asciimath_space:
      parent->AppendChild(std::make_unique<CMlSpace>(element.text == "quad" ? 6 : element.text == "qquad" ? 14 : 5));
      return true;
    case asciimath_bracket_group: return ReadFence(element, style, parent);
    case asciimath_symbol: {
      std::size_t used = 1;
      return ReadSymbol(std::span(&element, 1), 0, 1, style, parent, used);
    }
    case asciimath_characters: return CreateCharacter(element.text, element_style(element, style), parent);
    case asciimath_matrix: {
      const int rows = element.rows;
      const int columns = element.columns;
      if (RefuseLargeMatrix(context, static_cast<std::size_t>(rows), static_cast<std::size_t>(columns),
                            cml_error_not_ascii_math, "CMlAsciiMath::ReadArray")) {
        return false;
      }
      auto* node = parent->AppendChild(std::make_unique<CMlMatrix>(rows, columns, 0, 1));
      node->attribute = style;
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
          node->SetCellFormat(r, c, 1, 0, 0, 0);
          // The cells are stored row by row, as ReadMatrixText collected them: with 3 columns, row
          // 1 and column 0 is argument 3.
          if (!ReadGroup(element.arguments[static_cast<std::size_t>(r * columns + c)], style, node->GetCell(r, c),
                         false)) {
            return false;
          }
        }
      }
      return true;
    }
    case asciimath_stackrel: return ReadSetLabel(element, style, parent, true);
    case asciimath_underset: return ReadSetLabel(element, style, parent, false);
    case asciimath_brace: {
      const bool over = element.text == "obrace";
      auto* node = parent->AppendChild(std::make_unique<CMlUnderOver>(over ? template_over : template_under,
                                                                      over ? stretchy_overbrace : stretchy_underbrace));
      node->attribute = style;
      return ReadGroup(argument(0), style, node->GetBase(), false);
    }
    case asciimath_cancel: {
      auto* node = parent->AppendChild(std::make_unique<CMlThrough>(stretchy_slash, -1));
      node->attribute = style;
      return ReadGroup(argument(0), style, node->GetBox(), false);
    }
    case asciimath_color: {
      std::string name(argument(0));
      // The table is searched with the name in lower case, so "Red" and "red" are the same colour.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      CMlAttribute colored = style;
      colored.color = 0;  // an unknown name colours black, as in LaTeX
      for (const latex_named_value& row : latex_color_names()) {
        if (row.name == name) colored.color = row.value;
      }
      colored.colorId = preference.AddColor(colored.color, params.platform);
      colored.explicitStyle = true;
      // Colour makes no node of its own. The content goes into the same parent with the coloured
      // style, and because that style is explicit, its characters are not gathered into a shared
      // run.
      return ReadGroup(argument(1), colored, parent, false);
    }
    case asciimath_function: {
      auto* node = parent->AppendChild(std::make_unique<CMlCharacter>(std::string(element.text), false, 0));
      node->attribute = style;
      // Clearing the bits keeps a function name upright inside a group whose style sets some, and
      // marking the style explicit makes the choice count.
      node->attribute.styleBits = 0;
      node->attribute.explicitStyle = true;
      return true;
    }
    case asciimath_text: {
      CMlAttribute text = style;
      text.styleIndex = text_style;
      text.explicitStyle = true;
      // The argument is written as text and not parsed, so operators and command names in it stay
      // as typed.
      CreateText(argument(0), text, parent);
      return true;
    }
    case asciimath_nothing: return true;
    // An element type with no case here is reported and left out, and the rest of the row is still
    // read.
    default: AddConverterWarning(context, ignored, element.text); return true;
  }
}

bool CMlAsciiMath::CreateSymbol(int symbolId, const CMlAttribute& style, CMlTemplate* parent) {
  auto* node = parent->AppendChild(std::make_unique<CMlSymbol>(symbolId, 0));
  node->attribute = style;
  // Greek letters take the defaults of their own styles: "\mathit{\alpha}" is the typed alpha when
  // small Greek is italic.
  const std::size_t entry = is_upper_greek_symbol(symbolId) ? 4 : is_lower_greek_symbol(symbolId) ? 3 : 0;
  ReduceAgainstEntry(node->attribute, styles[entry]);
  return true;
}

bool CMlAsciiMath::CreateCharacter(std::string_view text, const CMlAttribute& style, CMlTemplate* parent) {
  if (text.empty()) return true;
  // A character beyond ASCII: the accent of the character before it, the symbol it is, else the code-page
  // character, else the Unicode one.
  if (const char32_t code = single_character(text); code != 0) {
    // The order matters. A combining mark has to be tried first, since it changes a node already
    // in parent instead of adding one; where it does not apply, the character is looked up as a
    // symbol.
    if (AccentWithCombiningMark(static_cast<int>(code), params.platform, params.version, style, *parent)) return true;
    if (const int id = find_symbol_id_by_unicode(static_cast<int>(code)); id >= 0) return CreateSymbol(id, style, parent);
    // A letter of the mathematical alphanumerics is the letter under its font prefix: "𝐱" as "bb x".
    if (const folded_character folded = FoldAlphanumeric(static_cast<int>(code)); folded.code != 0) {
      // The call comes back with the plain letter and a style that carries the font. An ASCII
      // letter gives 0 in single_character and so continues with the text path below.
      return CreateCharacter(Utf8Character(folded.code), FoldedStyle(style, folded, 0), parent);
    }
    AppendOtherCharacter(context, static_cast<int>(code), style, *parent);
    return true;
  }
  // A longer text (quoted, or under a font prefix).
  CMlAttribute reduced = style;
  if (style.explicitStyle) {
    const char c = text.front();
    // The first character chooses the entry for the whole text: 2 for a letter, 6 for a digit, 0
    // for the rest. "x1" is therefore compared with the entry for letters throughout.
    ReduceAgainstEntry(reduced, styles[is_letter(c) ? 2 : is_digit(c) ? 6 : 0]);
  }
  CreateText(text, reduced, parent);
  return true;
}

void CMlAsciiMath::CreateText(std::string_view text, const CMlAttribute& style, CMlTemplate* parent) {
  // A combining mark may attach only to something this text has added. Without the count, a mark
  // at the beginning of the text would put its accent on whatever node stood before it in parent.
  const std::size_t before = parent->GetChildCount();
  AppendMarkedText(ReaderTextKeepingWide(std::string(text)), style, *parent, [&](int code) {
    if (code < 0x80) {
      parent->AppendChild(std::make_unique<CMlCharacter>(std::string(1, static_cast<char>(code)), false, 0))
          ->attribute = style;
      return;
    }
    if (parent->GetChildCount() > before &&
        AccentWithCombiningMark(code, params.platform, params.version, style, *parent)) {
      return;
    }
    AppendOtherCharacter(context, code, style, *parent);
  });
}
