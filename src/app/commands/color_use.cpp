/*
 * Lists the colour ids that collect_colors finds from the node on, then searches them.
 */
#include "app/commands/color_use.h"

#include "model/settings/ceqn_color_merge.h"

bool is_color_used(std::uint32_t color_id, const ceq* node) {
  std::vector<std::uint32_t> ids;
  collect_colors(node, ids);
  for (const std::uint32_t id : ids) {
    if (id == color_id) return true;
  }
  return false;
}
