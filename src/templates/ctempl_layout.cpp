#include "templates/ctempl_layout.h"

#include "core/mystring.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"

void set_template_font(const ceqn& eqn, ceq* node, bool with_style) {
  mystring face;
  eqn.node_font_name(node, face);
  node->text.face = face;
  node->text.style = with_style ? eqn.node_font_style(node) : 0;
  node->text.set_size(static_cast<float>(eqn.node_point_size(node)));
  node->text.measure(static_cast<std::int32_t>(eqn.view_rate));
}
