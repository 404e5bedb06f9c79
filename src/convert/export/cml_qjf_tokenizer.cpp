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
  int kind = 0;
  bool opens = false;
};

constexpr std::array<bracket_role, 256> bracket_roles = [] {
  std::array<bracket_role, 256> roles{};
  for (int kind = 1; kind <= 3; ++kind) {
    const bracket_pair pair = brackets_of(kind);
    roles[static_cast<unsigned char>(pair.open)] = {kind, true};
    roles[static_cast<unsigned char>(pair.close)] = {kind, false};
  }
  return roles;
}();

// A bracket written as "\(" is text; one after "\\" is a bracket.
bool is_escaped(std::string_view text, std::size_t position) {
  return position >= 1 && text[position - 1] == '\\' && !(position >= 2 && text[position - 2] == '\\');
}

constexpr std::uint32_t not_indexed = UINT32_MAX;  // no unescaped opening bracket there
constexpr std::uint32_t never_closed = UINT32_MAX - 1;

// The reader whose text's groups are indexed, while it reads.
thread_local const CMlQjfReader* indexed_reader = nullptr;

}  // namespace

bool CMlQjfReader::IndexGroups(int maxBraceDepth) {
  groupEnds.clear();
  if (text.size() >= never_closed) return true;
  groupEnds.assign(text.size(), not_indexed);
  std::array<std::vector<std::uint32_t>, 3> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bracket_role role = bracket_roles[static_cast<unsigned char>(text[i])];
    if (role.kind == 0 || is_escaped(text, i)) continue;
    std::vector<std::uint32_t>& stack = open[role.kind - 1];
    if (role.opens) {
      stack.push_back(static_cast<std::uint32_t>(i));
      if (role.kind == 2 && stack.size() > static_cast<std::size_t>(maxBraceDepth)) return false;
    } else if (!stack.empty()) {
      groupEnds[stack.back()] = static_cast<std::uint32_t>(i);
      stack.pop_back();
    }
  }
  for (const std::vector<std::uint32_t>& stack : open) {
    for (const std::uint32_t at : stack) groupEnds[at] = never_closed;
  }
  return true;
}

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
    const auto base = reinterpret_cast<std::uintptr_t>(reader->text.data());
    const auto view = reinterpret_cast<std::uintptr_t>(text.data());
    if (view >= base && view + text.size() <= base + reader->text.size()) {
      const std::size_t offset = view - base;
      const std::uint32_t end = reader->groupEnds[offset + position];
      if (end != not_indexed) {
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

std::string_view CMlQjfReader::GroupView(std::string_view text, std::size_t& position, int kind) {
  std::size_t scan = position;
  bool found = false;
  const std::string_view group = ScanGroup(text, scan, kind, found);
  if (!found) return {};
  position = scan;
  return group;
}

void CMlQjfReader::SkipGroup(std::string_view text, std::size_t& position, int kind) {
  bool found = false;
  ScanGroup(text, position, kind, found);
}

std::vector<std::string_view> CMlQjfReader::Tokenize(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t position = 0;
  while (position < text.size()) {
    const char c = text[position];
    if (c == '&' || c == '#' || c == '|') {
      tokens.push_back(text.substr(position, 1));
      ++position;
      continue;
    }
    if (c != '\\') {
      ++position;
      continue;
    }
    const std::size_t start = position++;
    SkipLetters(text, position);
    SkipGroup(text, position, 3);
    SkipGroup(text, position, 1);
    SkipGroup(text, position, 2);
    tokens.push_back(text.substr(start, position - start));
  }
  return tokens;
}

std::vector<std::string_view> CMlQjfReader::SplitParameters(std::string_view text) {
  std::vector<std::string_view> fields;
  SplitParameterViews(text, fields);
  return fields;
}

void CMlQjfReader::SplitParameterViews(std::string_view text, std::vector<std::string_view>& fields) {
  fields.clear();
  if (text.empty()) return;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ',' || (i > 0 && text[i - 1] == '\\')) continue;
    fields.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  if (start < text.size()) fields.push_back(text.substr(start));
}

namespace {

// The field after the blanks atoi skips, without a leading "+".
std::string_view number_start(std::string_view field) {
  std::size_t start = 0;
  while (start < field.size() && (field[start] == ' ' || (field[start] >= '\t' && field[start] <= '\r'))) ++start;
  field.remove_prefix(start);
  if (!field.empty() && field[0] == '+') field.remove_prefix(1);
  return field;
}

}  // namespace

int CMlQjfReader::ToInt(std::string_view field) {
  field = number_start(field);
  long long value = 0;
  const auto [end, code] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (code == std::errc::result_out_of_range) return field[0] == '-' ? INT_MIN : INT_MAX;
  if (code != std::errc()) return 0;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Sizes and colour channels: a non-finite or huge number reads as 0 or its bound.
double CMlQjfReader::ToDouble(std::string_view field) {
  field = number_start(field);
  double value = 0;
  const auto [end, code] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (code != std::errc() || !std::isfinite(value)) return 0.0;
  return std::clamp(value, -1e9, 1e9);
}

bool CMlQjfReader::GetCommandInfo(std::string_view token, CMlCommandInfo& info) const {
  if (token == "&" || token == "#" || token == "|") {
    info = {token, {}, {}, {}};
    return true;
  }
  if (token.empty() || token[0] != '\\') return Fail(cml_error_illegal_qjf, "GetCommandInfo");
  std::size_t position = 1;
  SkipLetters(token, position);
  info.name = token.substr(0, position);
  info.style = GroupView(token, position, 3);
  info.parameters = GroupView(token, position, 1);
  info.body = GroupView(token, position, 2);
  return true;
}

std::string CMlQjfReader::Method(std::string_view name) const {
  return std::string(form.className) + "::" + std::string(name);
}

bool CMlQjfReader::Fail(int code, std::string_view name) const {
  ReportConverterError(context, code, Method(name));
  return false;
}
