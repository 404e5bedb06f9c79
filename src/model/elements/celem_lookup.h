#pragma once

#include <cstdint>
#include <span>

#include "model/elements/celem.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

class ceq;

// The behaviour of a node kind 1-21; null for templates and stretchy symbols (their behaviour
// depends on the node) and for any other kind.
const ceqn_element* kind_behaviour(std::int32_t kind);
// The behaviour of a template id 0-63 or a stretchy code 0-68 (and -1, stored as 0xFFFFFFFF: a
// fence side of unknown shape); null for any other id or code.
const ceqn_element* template_behaviour(std::uint32_t id);
const ceqn_element* variable_behaviour(std::uint32_t code);
// The folders above the model register their behaviours at start (start_engine): templates by
// id, stretchy symbols by code and the behaviour of code -1. A lookup before that is a program
// that forgot to start the engine: it aborts with a message rather than skip every template.
void register_template_behaviours(std::span<const ceqn_element* const, template_id_count> table);
void register_variable_behaviours(std::span<const ceqn_element* const, stretchy_code_count> table,
                                  const ceqn_element* unknown_code);
// The behaviour of a node by its kind, template id or stretchy code; null for a null node or one
// of no known class.
const ceqn_element* behaviour_of(const ceq* node);

// Aborts with a message unless start_engine has registered the tables of the folders above.
void require_engine_started();
