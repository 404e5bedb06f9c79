#pragma once

#include <cstdint>

class ceq;

// Gives every node under a box or multibox its size level, starting at `level`, by one rule per
// template id; nodes whose level was fixed (flag 0x2) keep theirs with their subtrees. Answers
// the last node handled.
ceq* tex_set_sizes(std::uint32_t level, ceq* node);
