#pragma once

#include "convert/tex/tex_parse_context.h"
#include "model/tree/ceq_free.h"

class ceq;

// The most infix commands and big operators one row may hold.
inline constexpr int tex_max_row_operators = 32;

// The pass over a finished row: infix commands take their operands, big operators take what
// follows them into their body, boxes directly in the row are dissolved and a multibox that
// shares the row with other nodes is wrapped in an equation template. Answers the new chain with
// its last node; the row's nodes have no parent.
tex_value tex_row_pass(tex_parse_context& c, ceq_ptr row);
