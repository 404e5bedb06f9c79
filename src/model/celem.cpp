/*
 * The inherited write adds no text and steps to the next sibling, or gives null for a null node.
 */
#include "model/celem.h"

#include "model/ceq.h"

ceq* ceqn_element::write(ceqn_export_mgr& /*writer*/, mystring& /*text*/, ceq* node) const {
  return node != nullptr ? node->next : nullptr;
}
