#include "templates/ctempl_reader.h"

#include "core/mystring.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/ceq.h"
#include "model/owntext/ceq_attrib.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_list.h"
#include "templates/ctempl_read.h"

namespace {

constexpr std::uint32_t attribute_mask = flag_explicit_level | flag_explicit_color;

// The command after its word: attribute list, argument list and body.
ceq_ptr read_template(ceqn_import_mgr& reader, std::uint32_t level) {
  ceq_attrib attrib;
  reader.skip_white_space();
  if (reader.stream()->peek() == '[') reader.read_attributes(attrib, attribute_mask);
  qjf_list items;
  reader.read_list('(', ')', items);
  const auto id = static_cast<std::uint32_t>(template_argument(items, 0));
  const ceqn_element* const behaviour = template_behaviour(id);
  if (behaviour == nullptr) {
    reader.skip_group('{', '}');
    return nullptr;
  }
  // An explicit level is the template's own, so its slots are read at the levels that follow
  // from it.
  const bool level_given = (attrib.mask & flag_explicit_level) != 0;
  const std::uint32_t node_level = level_given ? static_cast<std::uint32_t>(attrib.level) : level;
  ceq_ptr node = behaviour->read_body(reader, items, node_level);
  if (node == nullptr) return nullptr;
  node->set_nudge(mypoint(attrib.nudge_x, attrib.nudge_y));
  node->level = node_level;
  node->set_flags(flag_explicit_level, level_given);
  const bool color_given = (attrib.mask & flag_explicit_color) != 0;
  node->set_flags(flag_explicit_color, color_given);
  if (color_given) node->set_color(static_cast<std::uint32_t>(attrib.color));
  return node;
}

}  // namespace

const ctempl_reader ctempl_reader_behaviour;

ceq_ptr ctempl_reader::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  try {
    return read_template(reader, level);
  } catch (unsigned long code) {
    // Every failure but lack of memory or of a stream is bad syntax, a truncated body included.
    if (code == qjf_error_memory || code == qjf_error_no_buffer) throw;
    throw qjf_error_syntax;
  }
}
