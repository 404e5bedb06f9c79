#pragma once

#include <ostream>
#include <string_view>

class ceq;

// The name of a node kind 1-21; "unknown" for any other.
std::string_view node_kind_name(int kind);

// One line per node of the subtree, indented two spaces per depth: kind (with the template id or
// stretchy code), box, baseline and extent. A char's accents, a phantom's content and a matrix's
// rule lines follow their node one level deeper, before its children.
void write_layout(std::ostream& out, const ceq* node, int depth = 0);
