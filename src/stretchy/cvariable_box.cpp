/*
 * Creates the frame node of a boxed slot with its style attached as node info, and reads that
 * style back as the stored value; a node without the info reads as style 0.
 */
#include "stretchy/cvariable_box.h"

#include <memory>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/cinfo.h"

const cvariable_box cvariable_box_behaviour;

ceq_ptr cvariable_box::create(std::int32_t style) const {
  ceq_ptr node = make_node(0);
  node->set_info(std::make_unique<cinfo_boxstyle>(style));
  return node;
}

ceq_ptr cvariable_box::create_with(std::int32_t value) const { return create(value); }

std::uint32_t cvariable_box::stored_value(const ceq* node) const {
  const auto* const box_style = ceq_info_as<cinfo_boxstyle>(node);
  return box_style != nullptr ? static_cast<std::uint32_t>(box_style->style) : 0;
}
