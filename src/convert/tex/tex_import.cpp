/*
 * Turns TeX text into a model tree: the bracketed root indices are rewritten, the parser runs over
 * the rewritten text, and what it left in the parse context becomes the result. The context reads
 * from the rewritten string, so that string has to outlive it. The root is handed over before the
 * errors are looked at, so a failed import can still carry a partial tree.
 */
#include "convert/tex/tex_import.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "convert/tex/tex_nodes.h"
#include "convert/tex/tex_parser.h"
#include "model/tree/ceq_free.h"

// Each "\sqrt[" in turn, from the first, becomes "\root{" and the first "]" after it that no
// earlier one took becomes "}\of"; at one without such a "]" the rewriting stops. The occurrences
// come in order, so one pointer into the brackets finds every match in a single pass.
std::string tex_rewrite_root_indices(std::string_view text) {
  constexpr std::string_view opening = "\\sqrt[";
  std::vector<std::size_t> brackets;
  for (std::size_t i = text.find(']'); i != std::string_view::npos; i = text.find(']', i + 1)) brackets.push_back(i);
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  std::size_t next_bracket = 0;
  std::vector<bool> taken(brackets.size(), false);
  std::size_t at = text.find(opening);
  std::vector<std::size_t> opens;
  while (at != std::string_view::npos) {
    while (next_bracket < brackets.size() && brackets[next_bracket] < at + opening.size()) ++next_bracket;
    // Recorded before the check for a bracket, so a last opening that finds none is still
    // rewritten to "\root{".
    opens.push_back(at);
    if (next_bracket == brackets.size()) break;
    // "\sqrt[\sqrt[3]{x}]{y}" takes both brackets and becomes "\root{\root{3}\of{x}}\of{y}". Taken
    // brackets get the same replacement, so it does not matter which opening took which.
    taken[next_bracket++] = true;
    at = text.find(opening, at + opening.size());
  }
  std::size_t open = 0;
  std::size_t bracket = 0;
  while (copied < text.size()) {
    const std::size_t next_open = open < opens.size() ? opens[open] : std::string_view::npos;
    while (bracket < brackets.size() && !taken[bracket]) ++bracket;
    const std::size_t next_close = bracket < brackets.size() ? brackets[bracket] : std::string_view::npos;
    // npos is the largest value, so a list that has run out drops out of the minimum.
    const std::size_t stop = std::min({next_open, next_close, text.size()});
    out.append(text.substr(copied, stop - copied));
    copied = stop;
    if (stop == text.size()) break;
    if (stop == next_open) {
      out.append("\\root{");
      copied += opening.size();
      ++open;
    } else {
      out.append("}\\of");
      copied += 1;
      ++bracket;
    }
  }
  return out;
}

bool tex_import(std::string_view text, tex_import_result& result) {
  result = tex_import_result{};
  if (text.empty()) {
    result.error = "the text is empty";
    return false;
  }
  const std::string rewritten = tex_rewrite_root_indices(text);
  tex_parse_context c(rewritten);
  int parsed = 0;
  // Memory running out inside the parser becomes a failure code and is reported like the other
  // action failures.
  try {
    parsed = tex_parse(c);
  } catch (const std::bad_alloc&) {
    c.action_failure = tex_failure_memory;
  }
  c.environments.clear();
  c.font_definitions.clear();
  result.root = std::move(c.root);
  for (const std::string& command : c.unknown_commands) {
    result.warnings.AddWarning("The TeX command is not known and was kept as text", command);
  }
  result.position = c.first_error_position;
  // The order decides the message: a failed action outranks missing math, and that outranks a
  // syntax error.
  if (c.action_failure == tex_failure_matrix_size) {
    result.error = "a matrix has 32 or more rows or columns";
  } else if (c.action_failure == tex_failure_too_many_operators) {
    result.error = "a row holds more than 32 fractions, bars and big operators";
  } else if (c.action_failure != 0) {
    result.error = "out of memory";
  } else if (!c.started) {
    result.error = "the text holds no math between dollar signs";
  } else if (c.syntax_errors > 0 || parsed != 0) {
    // A parse can fail without a counted syntax error; the position is then the start of the last
    // token read.
    result.position = c.syntax_errors > 0 ? c.first_error_position : c.token_start;
    result.error = "syntax error at byte " + std::to_string(result.position);
  }
  if (!result.error.empty()) return false;
  return true;
}
