#pragma once

class ceq;

// Searches along a sibling chain for the caret moves. Each answers null for a null node.

// The node itself or its nearest previous sibling that is a template.
ceq* ceq_prev_template(ceq* node);
// The node itself or its nearest next sibling that is a template.
ceq* ceq_next_template(ceq* node);
// Walking from the node to its previous siblings, the first box; a multibox or row box met on
// the way is entered at its last child and the walk goes on from there.
ceq* ceq_prev_box(ceq* node);
// Walking to the next siblings, the first box; a multibox or row box is entered at its first child.
ceq* ceq_next_box(ceq* node);
