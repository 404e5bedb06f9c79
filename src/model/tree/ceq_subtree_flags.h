#pragma once

#include <cstdint>

class ceq;

// Sets (on) or clears the mask on the node and on everything it owns: children, a char's
// accents, a matrix's rule lines within its rows and columns, and a phantom's content. Clearing
// the laid-out bit marks the node changed first.
void ceq_set_subtree_flags(ceq* node, std::uint32_t mask, bool on);
