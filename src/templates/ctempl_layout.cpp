/*
 * Fills a template node's text record with the font the equation resolves for it.
 */
#include "templates/ctempl_layout.h"

#include "core/mystring.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"

// Measuring comes last because it depends on the face, style and size.
void set_template_font(const ceqn& eqn, ceq* node, bool with_style) {
  node->change_text([&](mychar& text) {
    eqn.node_font_name(node, text.face);
    text.style = with_style ? eqn.node_font_style(node) : 0;
    text.set_size(static_cast<float>(eqn.node_point_size(node)));
    text.measure(static_cast<std::int32_t>(eqn.view_rate));
  });
}
