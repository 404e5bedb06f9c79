// The LaTeX tokenizer: cuts math into elements by the command tables.
#include <array>
#include <string>
#include <string_view>

#include "convert/import/cml_latex.h"
#include "convert/import/cml_latex_tables.h"
#include "convert/import/cml_reader_text.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_text_at.h"
#include "convert/tree/cml_word_index.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "platform/cp1252.h"

namespace {

bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void skip_blanks(std::string_view text, std::size_t& position) {
  while (position < text.size() && is_blank(text[position])) ++position;
}

// A word stands at the position: a word ending in a letter must not go on with another letter, so that
// "\left" is not found in "\leftarrow" nor "\inf" in "\infty".
bool word_at(std::string_view text, std::size_t position, std::string_view word) {
  // The first and last bytes decide most places without a comparison of the whole word: the words a
  // place is tried with share their first two bytes.
  const std::size_t after = position + word.size();
  if (after > text.size() || text[position] != word.front() || text[after - 1] != word.back() ||
      !text_at(text, position, word)) {
    return false;
  }
  return !is_letter(word.back()) || after >= text.size() || !is_letter(text[after]);
}

// An escaped bracket does not count, unless the backslash is itself escaped ("\\{" is a line break and a
// brace).
bool is_escaped(std::string_view text, std::size_t position) {
  if (position == 0 || text[position - 1] != '\\') return false;
  return !(position >= 2 && text[position - 2] == '\\');
}

// Ends a command word that is not a name of the tables.
bool ends_command_word(char c) {
  switch (c) {
    case ' ': case '\\': case '^': case '#': case '$': case '%': case '&': case '_': case '{': case '}':
    case '+': case '-': case '=':
      return true;
    default:
      return is_blank(c);
  }
}

std::string_view trimmed(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && is_blank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && is_blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The position of the bracket that closes the one opened before start; the text's end when none does.
std::size_t closing_bracket(std::string_view text, std::size_t start, char open, char close) {
  int level = 0;
  for (std::size_t at = start; at < text.size(); ++at) {
    if (text[at] == open && !is_escaped(text, at)) {
      ++level;
    } else if (text[at] == close && !is_escaped(text, at)) {
      if (level == 0) return at;
      --level;
    }
  }
  return text.size();
}

bool is_script(const LatexElement& element) {
  return element.type == latex_subscript || element.type == latex_superscript;
}

// The next character's view starts where the run's ends, both in the text: the run grows in place.
bool follows_in(std::string_view text, std::string_view run, std::string_view next) {
  const char* const end = text.data() + text.size();
  return run.data() >= text.data() && run.data() < end && run.data() + run.size() == next.data() && next.data() < end;
}

// The reader's text of a code-page letter that the export put in text mode, one for each byte.
std::string_view codepage_letter_text(unsigned char letter) {
  static const std::array<std::string, 256> texts = [] {
    std::array<std::string, 256> made;
    for (int c = 1; c < 256; ++c) {
      made[c] = ReaderTextKeepingWide(Utf8Character(platform::cp1252_to_unicode(static_cast<unsigned char>(c))));
    }
    return made;
  }();
  return texts[letter];
}

}  // namespace

std::string_view CMlLatex::Trim(std::string_view text) { return trimmed(text); }

std::string_view CMlLatex::ReadBracketed(std::string_view text, std::size_t& position, int bracket) {
  const char open = bracket == 1 ? '(' : bracket == 2 ? '{' : '[';
  const char close = bracket == 1 ? ')' : bracket == 2 ? '}' : ']';
  std::size_t at = position;
  skip_blanks(text, at);
  if (at >= text.size() || text[at] != open) return {};
  const std::size_t start = at + 1;
  at = closing_bracket(text, start, open, close);
  position = at < text.size() ? at + 1 : text.size();
  return trimmed(text.substr(start, at - start));
}

std::optional<std::string_view> CMlLatex::OnlyGroup(std::string_view text, std::size_t position) {
  if (position >= text.size() || text[position] != '{') return std::nullopt;
  const std::string_view inside = ReadBracketed(text, position, 2);
  skip_blanks(text, position);
  if (position < text.size()) return std::nullopt;
  return inside;
}

bool CMlLatex::GetInsideEnclose(std::string_view text, std::string_view open, std::string_view close,
                                std::string_view& inside, std::size_t& position) const {
  int level = 0;
  for (std::size_t at = position; at < text.size(); ++at) {
    if (word_at(text, at, close)) {
      if (level == 0) {
        inside = text.substr(position, at - position);
        position = at + close.size();
        return true;
      }
      --level;
      at += close.size() - 1;
    } else if (word_at(text, at, open)) {
      ++level;
      at += open.size() - 1;
    }
  }
  return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::GetInsideEnclose") != 0;
}

bool CMlLatex::GetSizeParameter(std::string_view text, std::size_t& position, std::string_view& number,
                                std::string_view& unit) const {
  skip_blanks(text, position);
  if (position >= text.size()) {
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::GetSizeParameter") != 0;
  }
  const bool braced = text[position] == '{';
  if (braced) ++position;
  skip_blanks(text, position);
  const std::size_t numberStart = position;
  if (position < text.size() && text[position] == '-') ++position;
  while (position < text.size() && ((text[position] >= '0' && text[position] <= '9') || text[position] == '.')) {
    ++position;
  }
  number = text.substr(numberStart, position - numberStart);
  unit = {};
  if (braced) {
    const std::size_t close = text.find('}', position);
    const std::size_t end = close == std::string_view::npos ? text.size() : close;
    unit = Trim(text.substr(position, end - position));
    position = close == std::string_view::npos ? text.size() : close + 1;
  } else {
    std::size_t at = position;
    skip_blanks(text, at);
    for (const std::string_view candidate : {"em", "ex", "pt", "in", "mm", "cm", "pc"}) {
      if (text.substr(at).starts_with(candidate)) {
        unit = candidate;
        position = at + candidate.size();
        break;
      }
    }
  }
  if (number.empty() || number == "-") {
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::GetSizeParameter") != 0;
  }
  return true;
}

bool CMlLatex::GetFenceCharacter(std::string_view text, std::size_t& position, std::string_view& fence) const {
  skip_blanks(text, position);
  if (position >= text.size()) return false;
  if (text[position] != '\\') {
    fence = text.substr(position++, 1);
    return true;
  }
  std::size_t at = position + 1;
  if (at < text.size() && (text[at] == '.' || text[at] == '{' || text[at] == '|' || text[at] == '}')) {
    ++at;
  } else {
    while (at < text.size() && is_letter(text[at])) ++at;
  }
  if (at == position + 1) {
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::GetFenceCharacter") != 0;
  }
  fence = text.substr(position, at - position);
  position = at;
  return true;
}

bool CMlLatex::GetNextElement(std::string_view text, std::size_t& position, LatexElement& element) const {
  skip_blanks(text, position);
  if (position >= text.size()) {
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::GetNextElement") != 0;
  }
  if (text[position] == '{') {
    element.type = latex_group;
    element.text = ReadBracketed(text, position, 2);
    return true;
  }
  return GetCommand(text, position, element);
}

bool CMlLatex::ReadCommandArguments(std::string_view text, std::size_t& position, int optionalCount,
                                    int argumentCount, LatexElement& element) const {
  for (int i = 0; i < optionalCount; ++i) {
    std::size_t at = position;
    skip_blanks(text, at);
    if (at >= text.size() || text[at] != '[') break;
    const std::string_view option = ReadBracketed(text, position, 3);
    if (!option.empty()) element.options.push_back(option);
  }
  for (int i = 0; i < argumentCount; ++i) {
    skip_blanks(text, position);
    const std::size_t start = position;
    // A brace group, the common argument, is only passed over: its text is all that is kept.
    if (position < text.size() && text[position] == '{') {
      const std::size_t close = closing_bracket(text, position + 1, '{', '}');
      position = close < text.size() ? close + 1 : text.size();
    } else if (position < text.size() && (is_letter(text[position]) || is_digit(text[position]))) {
      // So is a letter or a digit, the common short argument ("x_i", "^2"): no command begins with one.
      ++position;
    } else {
      LatexElement argument;
      if (!GetNextElement(text, position, argument)) return false;
    }
    element.arguments.push_back(trimmed(text.substr(start, position - start)));
  }
  return true;
}

bool CMlLatex::ReadEnvironment(std::string_view text, std::size_t& position, std::size_t row,
                               LatexElement& element) const {
  const latex_environment_row& environment = latex_environments()[row];
  element.type = environment.type;
  element.text = environment.opening;
  element.closeText = environment.closing;
  position += environment.opening.size();
  std::string_view fence;
  if (element.type == latex_fence) {
    if (!GetFenceCharacter(text, position, fence)) {
      return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::GetFenceCharacter") != 0;
    }
    element.options.push_back(fence);
  }
  std::string_view inside;
  if (!GetInsideEnclose(text, element.text, element.closeText, inside, position)) return false;
  switch (element.type) {
    case latex_fence:
      if (!GetFenceCharacter(text, position, fence)) {
        return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::GetFenceCharacter") != 0;
      }
      element.options.push_back(fence);
      element.arguments.push_back(inside);
      break;
    case latex_buildrel: {
      element.arguments.push_back(inside);
      skip_blanks(text, position);
      const std::size_t start = position;
      LatexElement base;
      if (position < text.size()) {
        if (!GetNextElement(text, position, base)) return false;
        element.options.push_back(Trim(text.substr(start, position - start)));
      }
      break;
    }
    case latex_array: {
      std::size_t at = 0;
      const std::string_view place = ReadBracketed(inside, at, 3);
      element.options.push_back(place.empty() ? "c" : place);
      skip_blanks(inside, at);
      const std::size_t start = at;
      LatexElement columns;
      if (at < inside.size() && !GetNextElement(inside, at, columns)) return false;
      std::string_view letters = Trim(inside.substr(start, at - start));
      if (letters.size() >= 2 && letters.front() == '{' && letters.back() == '}') {
        letters = Trim(letters.substr(1, letters.size() - 2));
      }
      element.arguments.push_back(letters);
      element.arguments.push_back(inside.substr(at));
      break;
    }
    default:
      element.arguments.push_back(inside);
      break;
  }
  return true;
}

bool CMlLatex::GetCommand(std::string_view text, std::size_t& position, LatexElement& element) const {
  const std::string_view rest = text.substr(position);
  // Commands first, so that a command never depends on whether the symbol table has a row of that name.
  using command_index = word_index<latex_command_row, &latex_command_row::name>;
  static const command_index size_commands(latex_size_commands());
  static const command_index commands(latex_commands());
  static const word_index<latex_environment_row, &latex_environment_row::opening> environments(latex_environments());
  // The bytes that begin no word of the tables, no text form (those begin with a backslash), no wide mark
  // and nothing read apart below: each stands for itself, as the end of this function reads it, and most
  // letters and digits of a formula are such bytes.
  static const std::array<bool, 256> plain = [] {
    std::array<bool, 256> made{};
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      const std::string_view alone(&c, 1);
      made[byte] = std::string_view("\\$%#&}").find(c) == std::string_view::npos && c != wide_mark &&
                   size_commands.candidates(alone, 0).empty() && commands.candidates(alone, 0).empty() &&
                   environments.candidates(alone, 0).empty();
    }
    return made;
  }();
  if (plain[static_cast<unsigned char>(rest.front())]) {
    element.type = latex_character;
    element.text = rest.substr(0, 1);
    ++position;
    return true;
  }
  // A code-page letter that the export put in text mode reads as the letter itself, in the style around it; Ñ,
  // whose byte is a code the model keeps for a dash, as the character the reader keeps of it.
  if (std::size_t length = 0; const unsigned char letter = match_codepage_text_form(rest, length)) {
    element.type = latex_character;
    element.text = codepage_letter_text(letter);
    position += length;
    return true;
  }
  for (const std::size_t index : size_commands.candidates(text, position)) {
    const latex_command_row& row = latex_size_commands()[index];
    if (!word_at(text, position, row.name)) continue;
    std::size_t at = position + row.name.size();
    std::string_view number;
    std::string_view unit;
    if (!GetSizeParameter(text, at, number, unit)) return false;
    element.type = row.type;
    element.text = row.name;
    element.options = {number, unit};
    if (!ReadCommandArguments(text, at, row.optionalCount, row.argumentCount, element)) return false;
    position = at;
    return true;
  }
  for (const std::size_t index : commands.candidates(text, position)) {
    const latex_command_row& row = latex_commands()[index];
    if (!word_at(text, position, row.name)) continue;
    std::size_t at = position + row.name.size();
    element.type = row.type;
    element.text = row.name;
    if (!ReadCommandArguments(text, at, row.optionalCount, row.argumentCount, element)) return false;
    position = at;
    return true;
  }
  for (const std::size_t row : environments.candidates(text, position)) {
    if (word_at(text, position, latex_environments()[row].opening)) {
      return ReadEnvironment(text, position, row, element);
    }
  }
  if (rest.front() == '\\') {
    if (const std::string_view name = match_latex_command(text, position); !name.empty()) {
      element.type = latex_command;
      element.text = rest.substr(0, name.size());
      return true;
    }
  }
  if (rest.front() == '$') {
    int level = 0;
    for (std::size_t at = position + 1; at < text.size(); ++at) {
      if (text[at] == '{' && !is_escaped(text, at)) ++level;
      if (text[at] == '}' && !is_escaped(text, at)) --level;
      if (text[at] == '$' && level == 0 && !is_escaped(text, at)) {
        element.type = latex_inner_math;
        element.text = text.substr(position + 1, at - position - 1);
        position = at + 1;
        return true;
      }
    }
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::GetCommand") != 0;
  }
  if (rest.front() == '%') {
    std::size_t end = text.find('\n', position);
    if (end == std::string_view::npos) end = text.find('\r', position);
    if (end == std::string_view::npos) {
      return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::GetCommand") != 0;
    }
    element.type = latex_comment;
    element.text = text.substr(position, end - position);
    position = end + 1;
    return true;
  }
  if (rest.front() == '#' || rest.front() == '&' || rest.front() == '}') {
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::GetCommand") != 0;
  }
  if (std::size_t at = position; ReadWideMark(text, at) != -1) {
    element.type = latex_character;
    element.text = text.substr(position, at - position);
    position = at;
    return true;
  }
  if (rest.front() != '\\') {
    element.type = latex_character;
    element.text = rest.substr(0, 1);
    ++position;
    return true;
  }
  if (rest.size() >= 2 && std::string_view("#$%&_{}").find(rest[1]) != std::string_view::npos) {
    element.type = latex_character;
    element.text = rest.substr(1, 1);
    position += 2;
    return true;
  }
  // A command word as TeX reads it: letters, or one character that is not a letter.
  std::size_t length = 1;
  if (rest.size() >= 2 && is_letter(rest[1])) {
    while (length < rest.size() && is_letter(rest[length])) ++length;
  } else if (rest.size() >= 2 && !ends_command_word(rest[1])) {
    length = 2;
  } else if (rest.size() >= 2 && rest[1] == '\\') {
    length = 2;
  }
  element.type = latex_command;
  element.text = rest.substr(0, length);
  position += length;
  return true;
}

bool CMlLatex::SplitElements(std::string_view text, std::vector<LatexElement>& elements, std::size_t begin) {
  elements.clear();
  // Where each "\cr" stands: rows are cut at the group's own "\cr" words, never at those of a nested group.
  struct row_end {
    std::size_t index;
    std::size_t start;
    std::size_t end;
  };
  std::vector<row_end> rowEnds;
  // Plain characters after a plain character join one element, the run, so that a long text costs
  // an element per run and not per byte. The first character after any other element stays alone,
  // as the operand a command before it may take, and so does a character with scripts, their base.
  std::size_t run = std::string::npos;
  // Whether the run's text is the first of joinedRuns, where its characters stand apart in the text.
  bool runJoined = false;
  std::size_t position = begin;
  for (;;) {
    skip_blanks(text, position);
    if (position >= text.size()) break;
    const std::size_t start = position;
    LatexElement& element = elements.emplace_back();
    if (!GetNextElement(text, position, element)) return false;
    const std::size_t index = elements.size() - 1;
    if (element.type == latex_character && element.text.size() == 1 && index > 0) {
      if (index - 1 == run) {
        std::string_view& runText = elements[run].text;
        if (!runJoined && follows_in(text, runText, element.text)) {
          runText = {runText.data(), runText.size() + 1};
        } else {
          if (!runJoined) joinedRuns.emplace_front(runText);
          runJoined = true;
          joinedRuns.front() += element.text;
          runText = joinedRuns.front();
        }
        elements.pop_back();
        continue;
      }
      if (elements[index - 1].type == latex_character) {
        run = index;
        runJoined = false;
      }
      continue;
    }
    if (is_script(element) && index > 0 && index - 1 == run && elements[run].text.size() > 1) {
      LatexElement base;
      base.type = latex_character;
      base.text = elements[run].text.substr(elements[run].text.size() - 1);
      elements[run].text.remove_suffix(1);
      elements.insert(elements.end() - 1, std::move(base));
    }
    run = std::string::npos;
    LatexElement& read = elements.back();
    if (read.type == latex_infix) {
      LatexElement infix;
      infix.type = latex_infix;
      infix.text = read.text;
      infix.arguments = {text.substr(begin, start - begin), text.substr(position)};
      elements = {std::move(infix)};
      return true;
    }
    if (read.type == latex_command && read.text == "\\cr") {
      rowEnds.push_back({elements.size() - 1, start, position});
    }
  }
  // A group whose rows, none empty, are ended by "\cr" is a table of those rows; the last row may go without
  // its "\cr". A row of one group is the group's inside; any other row is its source text, however many
  // elements it holds.
  if (elements.size() < 2 || rowEnds.empty()) return true;
  if (rowEnds.back().index + 1 != elements.size()) rowEnds.push_back({elements.size(), text.size(), text.size()});
  LatexElement crRows;
  crRows.type = latex_cr_rows;
  std::size_t firstIndex = 0;
  std::size_t rowStart = begin;
  for (const row_end& rowEnd : rowEnds) {
    if (rowEnd.index == firstIndex) return true;
    const LatexElement& first = elements[firstIndex];
    crRows.arguments.push_back(rowEnd.index == firstIndex + 1 && first.type == latex_group
                                   ? first.text
                                   : Trim(text.substr(rowStart, rowEnd.start - rowStart)));
    firstIndex = rowEnd.index + 1;
    rowStart = rowEnd.end;
  }
  elements = {std::move(crRows)};
  return true;
}
