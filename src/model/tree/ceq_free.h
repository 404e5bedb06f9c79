#pragma once

#include <memory>

class ceq;

// Frees a node with everything it owns: its children, a char's accents, a phantom's content
// and a matrix's rule lines. The node is not unlinked first.
void ceq_free(ceq* node);
// Frees every node of an unlinked sibling chain, from its first node on.
void ceq_free_chain(ceq* first);
// Frees every accent on a char's attach-order chain and empties its accent lists.
void ceq_free_accents(ceq* chr);
// Frees every accent of an attach-order chain (linked by next_accent) from the given one on.
void ceq_free_accent_chain(ceq* first);
// Unlinks the node, then frees it.
void ceq_delete(ceq* node);
// Frees the unlinked list it holds with ceq_free_chain.
struct ceq_deleter {
  void operator()(ceq* first) const { ceq_free_chain(first); }
};
// The owning handle of an unlinked node (or a list of siblings from its first node) and
// everything below it: what factories, readers and inserts hand over and undo records keep out
// of the tree. A raw ceq* is a link, never an owner.
using ceq_ptr = std::unique_ptr<ceq, ceq_deleter>;

// Unlinks and frees the node but keeps its children: hands them over as a list, each detached
// from the freed parent.
[[nodiscard]] ceq_ptr ceq_dissolve(ceq* node);
