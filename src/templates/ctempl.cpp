/*
 * Supplies the defaults that template classes inherit: finding the first slot, passing a size
 * level on through the class's rule, skipping an unread body and writing the node as text. Both
 * writing routes end in write_template and differ only in the arguments they pass.
 */
#include "templates/ctempl.h"

#include "core/mystring.h"
#include "model/tree/ceq.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_writer.h"
#include "templates/template_alignment.h"

ceq* ctempl::main_child(ceq* node) const { return node != nullptr ? node->child : nullptr; }

void ctempl::set_size_level(ceq* node, std::uint32_t level) const {
  apply_size_rule(size_rule_, node, level);
}

ceq_ptr ctempl::read_body(ceqn_import_mgr& reader, const qjf_list& /*items*/,
                          std::uint32_t /*level*/) const {
  reader.skip_group('{', '}');
  return nullptr;
}

ceq* ctempl::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, {});
}

ceq* ctempl::write_with_alignment(ceqn_export_mgr& writer, mystring& text, ceq* node) {
  const std::int32_t alignment = template_alignment(node);
  // The span points at the local above, which outlives the call; write_template keeps no hold of
  // it.
  return write_template(writer, text, node, std::span(&alignment, 1));
}

ceq* ctempl::write_template(ceqn_export_mgr& writer, mystring& text, ceq* node,
                            std::span<const std::int32_t> arguments) {
  if (node == nullptr) return nullptr;
  qjf_append(text, "\\T");
  writer.write_attributes(text, node, flag_explicit_level);
  qjf_append(text, "(");
  // Leaving attributes aside, id 49 with alignment 1 opens as \T(49,1){ and without arguments as
  // \T(49){.
  text.append_unsigned(node->subtype);
  for (const std::int32_t argument : arguments) {
    qjf_append(text, ",");
    text.append_int(argument);
  }
  qjf_append(text, "){");
  writer.write_children(text, node);
  qjf_append(text, "}");
  return node->next;
}
