/*
 * Splits markup text into commands, bracket groups, comma fields and numbers for the readers.
 * Tokenize walks a text and takes the groups after each command through ScanGroup. IndexGroups
 * notes in one pass where the brackets of the reader's text close, and ScanGroup looks the end up
 * there while an IndexedText has made that reader current on the thread; for other text it
 * searches. Both ways match each bracket kind by itself and pass over escaped brackets, so a
 * change to one must be made in the other. The index holds offsets, so it must be rebuilt when the
 * text changes.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <charconv>
#include <climits>
#include <cmath>

#include "convert/export/cml_qjf_reader.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_report.h"

namespace {

// ASCII only, whatever the locale, so a command name ends at a digit, blank or bracket.
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct bracket_pair {
  char open;
  char close;
};

constexpr bracket_pair brackets_of(int kind) {
  if (kind == 1) return {'(', ')'};
  if (kind == 2) return {'{', '}'};
  return {'[', ']'};
}

// What each byte is to the group index: kind 1 "()", 2 "{}", 3 "[]", 0 none of them.
struct bracket_role {
  std::int8_t kind = 0;
  bool opens = false;
};

constexpr std::array<bracket_role, 256> bracket_roles = [] {
  std::array<bracket_role, 256> roles{};
  for (int kind = 1; kind <= 3; ++kind) {
    const bracket_pair pair = brackets_of(kind);
    // The cast keeps the index within 0 to 255 where char is signed.
    roles[static_cast<unsigned char>(pair.open)] = {static_cast<std::int8_t>(kind), true};
    roles[static_cast<unsigned char>(pair.close)] = {static_cast<std::int8_t>(kind), false};
  }
  return roles;
}();

// A bracket written as "\(" is text; one after "\\" is a bracket.
bool is_escaped(std::string_view text, std::size_t position) {
  // Only the given view is examined: a bracket at its very start counts as unescaped even if a
  // backslash stands before it in the larger text.
  return position >= 1 && text[position - 1] == '\\' && !(position >= 2 && text[position - 2] == '\\');
}

constexpr std::uint32_t not_indexed = UINT32_MAX;  // no unescaped opening bracket there
constexpr std::uint32_t never_closed = UINT32_MAX - 1;

// The reader whose text's groups are indexed, while it reads.
thread_local const CMlQjfReader* indexed_reader = nullptr;

}  // namespace

void CMlQjfReader::IndexGroups(std::size_t from) {
  // Clearing first means that the early return leaves an empty index, which ScanGroup takes as no
  // index at all. The start must not lie beyond the end of the text, as the subtraction is
  // unsigned.
  groupEnds.clear();
  indexedFrom = from;
  const std::size_t size = text.size() - from;
  // Offsets have to stay below the two marker values, so a longer text is not indexed.
  if (size >= never_closed) return;
  groupEnds.assign(size, not_indexed);
  // One stack per kind, so kinds do not have to nest in each other: in "({)}" the round bracket at
  // 0 closes at 2 and the brace at 1 closes at 3.
  std::array<CMlSpareList<std::uint32_t>, 3> open;
  const char* const bytes = text.data() + from;
  for (std::size_t i = 0; i < size; ++i) {
    const bracket_role role = bracket_roles[static_cast<unsigned char>(bytes[i])];
    if (role.kind == 0 || is_escaped(text, from + i)) continue;
    std::vector<std::uint32_t>& stack = open[static_cast<std::size_t>(role.kind - 1)].items;
    if (role.opens) {
      stack.push_back(static_cast<std::uint32_t>(i));
    } else if (!stack.empty()) {
      groupEnds[stack.back()] = static_cast<std::uint32_t>(i);
      stack.pop_back();
    }
  }
  for (const CMlSpareList<std::uint32_t>& stack : open) {
    for (const std::uint32_t at : stack) groupEnds[at] = never_closed;
  }
}

// A closing brace with none open is ignored, as the group index ignores it. Few texts hold more
// braces than the limit at all, which is counted first.
bool CMlQjfReader::BracesWithin(std::string_view text, int maxBraceDepth) {
  // This count includes escaped braces, so it can only be too high. If it is within the limit the
  // depth must be as well, and the slower scan is skipped.
  int opening = 0;
  for (std::size_t at = text.find('{'); at != std::string_view::npos && opening <= maxBraceDepth;
       at = text.find('{', at + 1)) {
    ++opening;
  }
  if (opening <= maxBraceDepth) return true;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((text[i] != '{' && text[i] != '}') || is_escaped(text, i)) continue;
    if (text[i] == '{') {
      // With a limit of 2, "{{}{}}" has three opening braces and gets here, but its depth goes 1,
      // 2, 1, 2, 1, 0, so it passes.
      if (++depth > maxBraceDepth) return false;
    } else if (depth > 0) {
      --depth;
    }
  }
  return true;
}

// The previous reader is remembered so that scopes can nest on a thread; they must end in reverse
// order, and the reader must outlive its scope.
CMlQjfReader::IndexedText::IndexedText(const CMlQjfReader& reader) : previous(indexed_reader) {
  indexed_reader = &reader;
}

CMlQjfReader::IndexedText::~IndexedText() { indexed_reader = previous; }

// Moves past the group of the kind that starts at the position (after blanks) and gives its
// inside; "" and the position after the blanks when none starts there. In the indexed text the end
// is looked up; elsewhere the brackets are found with memchr, so the text between them is skipped
// a block at a time.
std::string_view CMlQjfReader::ScanGroup(std::string_view text, std::size_t& position, int kind, bool& found) {
  const bracket_pair pair = brackets_of(kind);
  while (position < text.size() && text[position] == ' ') ++position;
  found = position < text.size() && text[position] == pair.open;
  if (!found) return {};
  const std::size_t start = position + 1;
  if (const CMlQjfReader* reader = indexed_reader; reader != nullptr && !reader->groupEnds.empty()) {
    // The addresses are compared as integers because the view may belong to a different string,
    // and ordering pointers into unrelated arrays is not defined. The index is used only if the
    // whole view lies inside the indexed range.
    const auto base = reinterpret_cast<std::uintptr_t>(reader->text.data() + reader->indexedFrom);
    const auto view = reinterpret_cast<std::uintptr_t>(text.data());
    if (view >= base && view + text.size() <= base + reader->groupEnds.size()) {
      const std::size_t offset = view - base;
      const std::uint32_t end = reader->groupEnds[offset + position];
      // A view that starts 10 bytes into the index with its bracket at 3 reads entry 13. If that
      // holds 20, the inside is 6 characters from 4 on and position becomes 11. A bracket the
      // index passed over as escaped has no entry and goes to the search below.
      if (end != not_indexed) {
        // A group that does not close within this view takes the rest of it, just as the search
        // does at its end.
        if (end == never_closed || end >= offset + text.size()) {
          position = text.size();
          return text.substr(start);
        }
        position = end - offset + 1;
        return text.substr(start, end - offset - start);
      }
    }
  }
  std::size_t open = text.find(pair.open, start);
  std::size_t close = text.find(pair.close, start);
  int level = 0;
  while (close != std::string_view::npos) {
    // When no opening bracket is left, open is npos, the largest value, so the closing ones are
    // handled. In "(a(b)c)" the bracket at 2 raises the level, the one at 4 lowers it and the one
    // at 6 ends the group.
    if (open < close) {
      if (!is_escaped(text, open)) ++level;
      open = text.find(pair.open, open + 1);
      continue;
    }
    if (!is_escaped(text, close)) {
      if (level == 0) {
        position = close + 1;
        return text.substr(start, close - start);
      }
      --level;
    }
    close = text.find(pair.close, close + 1);
  }
  position = text.size();
  return text.substr(start);
}

void CMlQjfReader::SkipLetters(std::string_view text, std::size_t& position) {
  while (position < text.size() && is_letter(text[position])) ++position;
}

// Unlike ScanGroup, this leaves position untouched when no group is found, even if blanks were
// passed.
std::string_view CMlQjfReader::GroupView(std::string_view text, std::size_t& position, int kind) {
  std::size_t scan = position;
  bool found = false;
  const std::string_view group = ScanGroup(text, scan, kind, found);
  if (!found) return {};
  position = scan;
  return group;
}

CMlTokenList CMlQjfReader::Tokenize(std::string_view text) {
  CMlTokenList list;
  std::vector<CMlCommandInfo>& tokens = list.items;
  std::size_t position = 0;
  while (position < text.size()) {
    const char c = text[position];
    // These three marks are tokens by themselves, without groups; other characters outside a
    // command's groups are dropped.
    if (c == '&' || c == '#' || c == '|') {
      const std::string_view mark = text.substr(position, 1);
      tokens.push_back({mark, mark, {}, {}, {}});
      ++position;
      continue;
    }
    if (c != '\\') {
      ++position;
      continue;
    }
    const std::size_t start = position++;
    SkipLetters(text, position);
    CMlCommandInfo& token = tokens.emplace_back();
    token.name = text.substr(start, position - start);
    // Most commands lack one group or two: the first byte tells.
    auto group = [&](int kind) -> std::string_view {
      while (position < text.size() && text[position] == ' ') ++position;
      bool found = false;
      return position < text.size() && text[position] == brackets_of(kind).open ? ScanGroup(text, position, kind, found)
                                                                                : std::string_view();
    };
    // The order is fixed: square, round, curly. A group out of order is not attached, and the main
    // loop then walks through it as ordinary text. In "\R(1,0){a}" the style is empty, the
    // parameters are "1,0" and the body is "a". Commands inside a group stay in it and need their
    // own Tokenize call.
    token.style = group(3);
    token.parameters = group(1);
    token.body = group(2);
    token.text = text.substr(start, position - start);
  }
  return list;
}

CMlFieldList CMlQjfReader::SplitParameters(std::string_view text) {
  CMlFieldList fields;
  SplitParameterViews(text, fields.items);
  return fields;
}

void CMlQjfReader::SplitParameterViews(std::string_view text, std::vector<std::string_view>& fields) {
  fields.clear();
  if (text.empty()) return;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escaped comma stays in its field together with its backslash.
    if (text[i] != ',' || (i > 0 && text[i - 1] == '\\')) continue;
    fields.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  // An empty field at the end is dropped but one in the middle is kept: "1,,3" gives three fields,
  // "1," gives one.
  if (start < text.size()) fields.push_back(text.substr(start));
}

namespace {

// The field after the blanks atoi skips, without a leading "+".
std::string_view number_start(std::string_view field) {
  std::size_t start = 0;
  while (start < field.size() && (field[start] == ' ' || (field[start] >= '\t' && field[start] <= '\r'))) ++start;
  field.remove_prefix(start);
  // from_chars does not accept a leading plus sign, so "+5" would otherwise fail to parse.
  if (!field.empty() && field[0] == '+') field.remove_prefix(1);
  return field;
}

}  // namespace

int CMlQjfReader::ToInt(std::string_view field) {
  field = number_start(field);
  long long value = 0;
  // Parsing stops at the first character that is not part of the number: "12pt" gives 12, while ""
  // and "abc" give 0.
  const auto [end, code] = std::from_chars(field.data(), field.data() + field.size(), value);
  // On overflow from_chars leaves value unchanged, so the sign character picks the bound. The
  // field cannot be empty here, since digits were matched.
  if (code == std::errc::result_out_of_range) return field[0] == '-' ? INT_MIN : INT_MAX;
  if (code != std::errc()) return 0;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Sizes and colour channels: a non-finite or huge number reads as 0 or its bound.
double CMlQjfReader::ToDouble(std::string_view field) {
  field = number_start(field);
  double value = 0;
  const auto [end, code] = std::from_chars(field.data(), field.data() + field.size(), value);
  // from_chars accepts "inf" and "nan", hence the finite test. "1e12" is cut to 1e9, but "1e999"
  // is out of range for a double and gives 0.
  if (code != std::errc() || !std::isfinite(value)) return 0.0;
  return std::clamp(value, -1e9, 1e9);
}

std::string CMlQjfReader::Method(std::string_view name) const {
  return std::string(form.className) + "::" + std::string(name);
}

// The result is always false, so a caller can report and leave in one statement, or write a
// condition followed by || Fail.
bool CMlQjfReader::Fail(int code, std::string_view name) const {
  ReportConverterError(context, code, Method(name));
  return false;
}
