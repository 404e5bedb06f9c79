#pragma once

#include <string>

class ceq;

// Checks the invariants of the tree under a node (the node's own siblings and parent are not
// looked at): every sibling chain is doubly linked and points at its parent, no node is reached
// twice, each kind holds only the children it may hold, each template holds the slots and symbols
// of its shape (template_shapes.h), a char's accent lists and attach-order chain hold the same
// accents, a phantom's content is one box that points back at it, and a matrix has the shape its
// record states with rule lines only where the record keeps them.
// Answers an empty string for a sound tree, else what is wrong at the first fault found.
std::string ceq_check(const ceq* node);
