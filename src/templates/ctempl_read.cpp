/*
 * Small parsing steps for reading templates from their text form. They consume the reader's stream
 * as they go, so calls must follow the order of the text. Unexpected input raises
 * qjf_error_syntax, except that take_template_command answers false to a different word and leaves
 * it in place, which lets a caller try one word after another.
 */
#include "templates/ctempl_read.h"

#include <string_view>

#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "stretchy/cvariable_reader.h"

void expect_template_byte(ceqn_import_mgr& reader, char expected) {
  reader.skip_white_space();
  // The cast keeps an expected byte above 127 from comparing as negative where char is signed.
  if (reader.stream()->get() != static_cast<std::uint8_t>(expected)) throw qjf_error_syntax;
}

std::int32_t template_argument(const qjf_list& items, std::uint32_t i) {
  if (!items.has(i)) throw qjf_error_syntax;
  try {
    // Whatever code read_integer throws, the caller sees only the syntax error.
    return qjf_lexer::read_integer(items[i]);
  } catch (unsigned long) {
    throw qjf_error_syntax;
  }
}

bool take_template_command(ceqn_import_mgr& reader, std::string_view word) {
  // The word is compared where it stands in the stream's bytes, without a copy.
  const std::string_view next = reader.next_command();
  if (next != word) return false;
  reader.take_command(next);
  return true;
}

ceq_ptr read_template_slot(ceqn_import_mgr& reader, std::uint32_t subtype, std::uint32_t level) {
  // A failed test for the first word consumes no command, so the second test sees the same one.
  if (take_template_command(reader, "\\B")) return celem_box::read_box(reader, subtype, level);
  if (take_template_command(reader, "\\M")) return celem_multibox_behaviour.read_element(reader, level);
  throw qjf_error_syntax;
}

ceq_ptr read_template_symbol(ceqn_import_mgr& reader, std::uint32_t level) {
  if (!take_template_command(reader, "\\V")) throw qjf_error_syntax;
  ceq_ptr symbol = read_variable(reader, level);
  if (symbol == nullptr) throw qjf_error_syntax;
  return symbol;
}

ceq_ptr new_template_node(std::uint32_t id, std::uint32_t level) {
  ceq_ptr node(ceq::create(kind_template, id, 0));
  node->level = level;
  return node;
}
