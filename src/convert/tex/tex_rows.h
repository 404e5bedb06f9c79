#pragma once

#include "convert/tex/tex_parse_context.h"
#include "model/tree/ceq_free.h"

class ceq;

// The most infix commands and big operators one row may hold.
inline constexpr int tex_max_row_operators = 32;

// Counts what the row pass has to do in the chain from `first` on, into `work`; answers the
// chain's last node.
ceq* tex_count_row_work(tex_row_work& work, ceq* first);

// The pass over a finished row, counted as it was built: infix commands take their operands, big
// operators take what follows them into their body, boxes directly in the row are dissolved and
// a multibox that shares the row with other nodes is wrapped in an equation template. Answers the
// new chain with its last node; the row's nodes have no parent.
tex_value tex_row_pass(tex_parse_context& c, tex_value row);
