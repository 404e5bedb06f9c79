/*
 * Reads the shape of one class out of header text by scanning characters, with no real C++ parser.
 * Both public functions take the same path: blank the comments and literals, find the class
 * definition, then split its head at commas or its body into members. The blanking has to come
 * first, because the later scans take each brace, bracket, colon and semicolon at face value. A
 * class that is not defined in the text gives an empty list, just like one with nothing to report.
 * No state is kept between calls.
 */
#include "layers/class_shape.h"

#include <cctype>
#include <cstddef>
#include <optional>

namespace {

// isalnum is undefined for negative values, which a plain char can hold, hence the cast.
bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The text with comments and the contents of string and character literals blanked.
std::string without_comments(std::string_view text) {
  // Characters are overwritten and none removed, so the length and the line breaks stay as they
  // were.
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out.compare(i, 2, "//") == 0) {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      const std::size_t end = out.find("*/", i + 2);
      // A comment that is never closed is blanked to the end of the text.
      const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
      for (; i < stop; ++i) {
        if (out[i] != '\n') out[i] = ' ';
      }
      // The outer loop steps on by itself. Without this, the character right after the comment
      // would be skipped, and a quote there would not open its literal.
      --i;
    } else if (out[i] == '"' || out[i] == '\'') {
      const char quote = out[i];
      for (++i; i < out.size() && out[i] != quote; ++i) {
        // A backslash is blanked together with the character after it, so an escaped quote does
        // not end the literal.
        if (out[i] == '\\' && i + 1 < out.size()) out[i++] = ' ';
        out[i] = ' ';
      }
    }
  }
  return out;
}

std::string trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(start, end - start + 1));
}

bool starts_with_word(std::string_view text, std::string_view word) {
  // The character after the word must not continue it: "public_id" does not start with the word
  // "public".
  return text.starts_with(word) && (text.size() == word.size() || !is_word_char(text[word.size()]));
}

bool contains_word(std::string_view text, std::string_view word) {
  // After a hit inside a longer name the search resumes one character on, so a later whole word is
  // still found.
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const std::size_t after = at + word.size();
    if ((at == 0 || !is_word_char(text[at - 1])) && (after == text.size() || !is_word_char(text[after]))) return true;
  }
  return false;
}

struct class_definition {
  bool is_struct = false;
  std::string head;  // between the name and the opening brace
  std::string body;  // between the braces
};

// The definition of the class in the (comment-free) text: "class NAME" or "struct NAME" followed,
// after an optional `final`, by a base list or the body.
std::optional<class_definition> find_class(const std::string& text, std::string_view name) {
  // Goes on past mentions that define nothing: for "doc", the name "doc_view" fails the word check
  // and "class doc;" reaches a ';' before any brace.
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    if (at > 0 && is_word_char(text[at - 1])) continue;
    const std::size_t after = at + name.size();
    if (after < text.size() && is_word_char(text[after])) continue;
    const std::string before = trimmed(std::string_view(text).substr(0, at));
    const bool is_struct = before.ends_with("struct");
    if (!before.ends_with("class") && !is_struct) continue;
    const std::size_t open = text.find_first_of("{;", after);
    if (open == std::string::npos || text[open] != '{') continue;  // a declaration only
    int depth = 0;
    // Counts braces to the one that closes the class. In "{ void f() {} int a; }" the depth runs
    // 1, 2, 1, 0, and the body is what lies between the outer pair.
    for (std::size_t i = open; i < text.size(); ++i) {
      if (text[i] == '{') ++depth;
      if (text[i] == '}' && --depth == 0) {
        return class_definition{is_struct, text.substr(after, open - after), text.substr(open + 1, i - open - 1)};
      }
    }
    // The body never closes, so the search ends here without trying later mentions.
    return std::nullopt;
  }
  return std::nullopt;
}

// The members of a class body in order, each with whether it stands in a public section. A member
// ends at a ';' outside brackets, or at the closing brace of a function body.
struct member {
  std::string text;
  bool is_public;
};

std::vector<member> members_of(const class_definition& definition) {
  std::vector<member> members;
  bool is_public = definition.is_struct;
  std::string current;
  int depth = 0;  // () [] {} inside the member
  const std::string& body = definition.body;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    // Only a single colon can end an access label, so both neighbours are checked to rule out
    // "::". Other single colons, as before a constructor's initializers, stay in the member's
    // text.
    if (depth == 0 && c == ':' && (i + 1 >= body.size() || body[i + 1] != ':') && (i == 0 || body[i - 1] != ':')) {
      const std::string word = trimmed(current);
      if (word == "public" || word == "protected" || word == "private") {
        is_public = word == "public";
        current.clear();
        continue;
      }
    }
    current += c;
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    // A '(' before the first '{' marks a function, whose closing brace ends the member.
    // "std::string b{};" has no '(', find gives npos, and the member runs on to its ';'.
    const bool function_body_ends = c == '}' && depth == 0 && current.find('(') < current.find('{');
    if ((c == ';' && depth == 0) || function_body_ends) {
      members.push_back({trimmed(current), is_public});
      current.clear();
    }
  }
  return members;
}

// The name a data member declares, or nothing when the member is not a data member.
std::optional<std::string> data_member_name(std::string_view text) {
  // A nested type arrives as one member with its whole body, so its first word is enough to reject
  // it.
  for (const std::string_view word : {"using", "typedef", "friend", "static_assert", "template", "enum", "struct",
                                      "class", "union", "public", "protected", "private"}) {
    if (starts_with_word(text, word)) return std::nullopt;
  }
  if (contains_word(text, "constexpr")) return std::nullopt;
  // A static member that is not const is still state: "static int counter;" passes on to the name
  // search.
  if (starts_with_word(text, "static") && contains_word(text, "const")) return std::nullopt;
  // Needed before the scan below, which would stop at the '=' of "operator=" and take "operator"
  // for a data member.
  if (contains_word(text, "operator")) return std::nullopt;
  // The declarator ends where its initializer or the member ends; a '(' before that, outside
  // template arguments, makes a function.
  int angle = 0;
  std::size_t end = text.size();
  // For "std::function<void(int)> callback{};" the parentheses lie at angle depth 1 and are passed
  // over. The scan stops at '{', and the name before it is "callback".
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<') ++angle;
    if (c == '>' && angle > 0) --angle;
    if (angle > 0) continue;
    if (c == '(') return std::nullopt;
    if (c == '=' || c == '{' || c == '[' || c == ';') {
      end = i;
      break;
    }
  }
  // Walks back from the end over blanks and then over the name: in "int a;" the end is 5, so last
  // is 5, first is 4 and the name is "a".
  std::size_t last = end;
  while (last > 0 && !is_word_char(text[last - 1])) --last;
  std::size_t first = last;
  while (first > 0 && is_word_char(text[first - 1])) --first;
  if (first == last || first == 0) return std::nullopt;  // a type alone is no declaration of a member
  return std::string(text.substr(first, last - first));
}

}  // namespace

std::vector<std::string> base_classes(std::string_view header, std::string_view class_name) {
  const std::optional<class_definition> definition = find_class(without_comments(header), class_name);
  std::vector<std::string> bases;
  if (!definition) return bases;
  // The first colon opens the base list, since any "::" in a base's name comes after it.
  const std::size_t colon = definition->head.find(':');
  if (colon == std::string::npos) return bases;
  const std::string list = definition->head.substr(colon + 1);
  int angle = 0;
  std::string current;
  const auto finish = [&bases, &current] {
    std::string base = trimmed(current);
    // Repeats until nothing is stripped, because the keywords come in either order: "virtual
    // public X" loses "virtual" in the first pass and "public" in the second.
    for (bool stripped = true; stripped;) {
      stripped = false;
      for (const std::string_view word : {"public", "protected", "private", "virtual"}) {
        if (starts_with_word(base, word)) {
          base = trimmed(std::string_view(base).substr(word.size()));
          stripped = true;
        }
      }
    }
    if (!base.empty()) bases.push_back(base);
    current.clear();
  };
  for (const char c : list) {
    if (c == '<') ++angle;
    if (c == '>') --angle;
    // A comma inside template arguments does not separate bases: "std::map<int, char>, base" gives
    // two entries.
    if (c == ',' && angle == 0) {
      finish();
      continue;
    }
    current += c;
  }
  // No comma follows the last base, so it is finished here.
  finish();
  return bases;
}

std::vector<std::string> public_data_members(std::string_view header, std::string_view class_name) {
  const std::optional<class_definition> definition = find_class(without_comments(header), class_name);
  std::vector<std::string> names;
  if (!definition) return names;
  // Names come out in the order of declaration.
  for (const member& m : members_of(*definition)) {
    if (!m.is_public) continue;
    if (const std::optional<std::string> name = data_member_name(m.text)) names.push_back(*name);
  }
  return names;
}
