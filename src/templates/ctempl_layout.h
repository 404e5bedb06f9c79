#pragma once

class ceq;
class ceqn;

// Gives a template its own font record before it measures anything: the face of the node, the
// style bits of the node when with_style (else none), the node's point size (a size not above 0
// keeps the old one), measured at the equation's view rate.
void set_template_font(const ceqn& eqn, ceq* node, bool with_style);
