#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/mystring.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/qjf_list.h"

class ceq;
class ceqn_import_mgr;

// Skips white space and takes one byte; throws the syntax error 2 unless it is the expected one.
void expect_template_byte(ceqn_import_mgr& reader, char expected);
// Argument item i as a whole number; throws 2 when the item is missing or no number.
std::int32_t template_argument(const qjf_list& items, std::uint32_t i);
// Takes the next command when it is the word given, white space before it skipped; false, taking
// nothing, when another command or none follows. Throws 2 when no command follows the white space.
bool take_template_command(ceqn_import_mgr& reader, std::string_view word);
// One slot: "\B" read as a box of the subtype, or "\M" read as a multi-line box, at the level.
// Any other command word throws 2.
ceq_ptr read_template_slot(ceqn_import_mgr& reader, std::uint32_t subtype, std::uint32_t level);
// One stretchy symbol: "\V" read as a stretchy symbol at the level. Any other command word, or a
// symbol of no known class, throws 2: a template is never read without its symbol.
ceq_ptr read_template_symbol(ceqn_import_mgr& reader, std::uint32_t level);
// A new template node of the id at the level.
ceq_ptr new_template_node(std::uint32_t id, std::uint32_t level);
