#pragma once

#include <cstdint>

class ceq;

// Gives every node under a box or multibox its size level, starting at `level`, by one rule per
// template id; nodes whose level was fixed (flag 0x2) keep theirs with their subtrees. Answers
// the last node handled.
ceq* tex_set_sizes(std::uint32_t level, ceq* node);
// The same for one node standing in a row of that level, with everything in it: what
// tex_set_sizes does to each child.
void tex_set_member_sizes(std::uint32_t level, ceq* node);
