#include "model/elements/celem_controls.h"
#include "model/tree/ceq.h"
#include "model/owntext/qjf_writer.h"

ceq_ptr celem_tab::create() { return ceq::create(kind_tab, 0, 0); }

// The content reader takes the "#" itself after this call.
ceq_ptr celem_tab::read_element(ceqn_import_mgr& /*reader*/, std::uint32_t level) const {
  ceq_ptr node = create();
  node->level = level;
  return node;
}

ceq* celem_tab::write(ceqn_export_mgr& /*writer*/, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, "#");
  return node->next;
}
