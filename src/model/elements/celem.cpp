/*
 * Supplies the default write: no text, just the next sibling.
 */
#include "model/elements/celem.h"

#include "model/tree/ceq.h"

ceq* ceqn_element::write(ceqn_export_mgr& /*writer*/, mystring& /*text*/, ceq* node) const {
  return node != nullptr ? node->next : nullptr;
}
