/*
 * Imports TeX text as an equation tree. tex_import rewrites root indices into a form the grammar
 * reads, parses the result, assigns sizes to the tree, and then moves it from the parse context
 * into the result. Failures are reported through the result's error text and position.
 */
#include "convert/import/tex/tex_import.h"

#include <string>

#include "convert/import/tex/tex_nodes.h"
#include "convert/import/tex/tex_parser.h"
#include "convert/import/tex/tex_size_pass.h"
#include "model/ceq_free.h"

void tex_tree_deleter::operator()(ceq* root) const { ceq_free(root); }

// Frees a tree that was not handed over, for instance when an exception leaves tex_import early.
tex_parse_context::~tex_parse_context() { ceq_free_chain(root); }

std::string tex_rewrite_root_indices(std::string_view text) {
  std::string out(text);
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = out.find("\\sqrt[", from);
    if (at == std::string::npos) break;
    // Both strings are six bytes long, so the index still starts at at + 6. The first ']' after it
    // ends the index: \sqrt[3]{x} becomes \root{3}\of{x}.
    out.replace(at, 6, "\\root{");
    const std::size_t close = out.find(']', at + 6);
    if (close == std::string::npos) break;
    out[close] = '}';
    out.insert(close + 1, "\\of");
    // Skips the brace and the three inserted bytes.
    from = close + 4;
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
  const int parsed = tex_parse(c);
  c.environments.clear();
  c.font_definitions.clear();
  if (c.root != nullptr) tex_set_sizes(0, c.root);
  result.root.reset(c.root);
  // The result owns the tree now; without this the context's destructor would free it again.
  c.root = nullptr;
  result.position = c.first_error_position;
  // The tests run from the most specific cause to the least, because a failed action can also make
  // the parse fail.
  if (c.action_failure == -2) {
    result.error = "a matrix has 32 or more rows or columns";
  } else if (c.action_failure != 0) {
    result.error = "out of memory";
  } else if (!c.started) {
    result.error = "the text holds no math between dollar signs";
  } else if (c.syntax_errors > 0 || parsed != 0) {
    // A parse can fail without a counted syntax error; the start of the current token then serves
    // as the position.
    result.position = c.syntax_errors > 0 ? c.first_error_position : c.token_start;
    result.error = "syntax error at byte " + std::to_string(result.position);
  }
  if (!result.error.empty()) return false;
  return true;
}
