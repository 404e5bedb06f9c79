/*
 * Carries colours along when nodes are pasted into an equation, keeping the ids in the nodes in
 * agreement with the ids in the table. One shared walk over the node tree serves both collecting
 * and renumbering. Merging works in two rounds: first each source colour gets a temporary id, then
 * each colour in use is matched with or added to the target table and its nodes take the final id.
 */
#include "model/settings/ceqn_color_merge.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "model/tree/ceq.h"
#include "model/settings/ceqn_color_table.h"
#include "platform/color_id.h"

namespace {

constexpr std::uint32_t color_none_max = 1;  // background ids 0 and 1 mean none

bool has_background(const ceq& node) {
  return (node.kind == kind_box || node.kind == kind_stretchy) && node.back_color() > color_none_max;
}

// Calls visit on the node, its later siblings and everything they hold.
template <class Node, class Visit>
void for_each_owned(Node* node, Visit&& visit) {
  // Siblings are walked by the loop and children by recursion, so the call depth follows the
  // nesting, not the length of a line.
  for (; node != nullptr; node = node->next) {
    visit(*node);
    for_each_owned(node->child, visit);
    if (const auto* chr = ceq_info_as<cinfo_char>(node); chr != nullptr) {
      for (Node* a = chr->first_attached; a != nullptr; a = a->next_accent()) visit(*a);
    }
    if (const auto* matrix = ceq_info_as<cinfo_matrix>(node); matrix != nullptr) {
      matrix->for_each_run([&](bool horizontal, int i, std::int32_t, std::int32_t, Node* line) {
        if (i < (horizontal ? matrix->rows : matrix->columns)) visit(*line);
      });
    }
    if (const auto* phantom = ceq_info_as<cinfo_phantom>(node); phantom != nullptr) {
      for_each_owned(static_cast<Node*>(phantom->content.get()), visit);
    }
  }
}

void add_once(std::vector<std::uint32_t>& ids, std::uint32_t id) {
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

// "name - n" with the first n from 2 that no colour of the table carries; the name is cut so
// that the suffix always fits.
std::string unused_variant_name(const ceqn_color_table& table, std::string_view name) {
  for (int n = 2;; ++n) {
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, n).ptr;
    const std::string suffix = " - " + std::string(number, end);
    // With the suffix " - 2", 59 of the 63 usable bytes remain for the name.
    const std::size_t room = color_unit_t::name_size - 1 - suffix.size();
    std::string candidate(name.substr(0, std::min(name.size(), room)));
    candidate += suffix;
    if (!table.has_name(candidate)) return candidate;
  }
}

}  // namespace

// Table and source must be different objects, as the table is emptied before the source is read.
// add refuses an id already present, so the first of two equal ids stays.
void copy_colors_from(ceqn_color_table& table, const ceqn_color_table& source,
                      const color_unit_t& user_default) {
  table.remove_all();
  color_unit_t color;
  for (std::size_t i = 0; source.get(i, color); ++i) table.add(color);
  if (source.count() == 0) table.add_default_color(user_default);
}

void collect_colors(const ceq* node, std::vector<std::uint32_t>& ids) {
  for_each_owned(node, [&](const ceq& n) {
    add_once(ids, n.color());
    if (n.kind == kind_box && n.back_color() > color_none_max) add_once(ids, n.back_color());
    if (n.kind == kind_template && n.subtype == template_box && n.child != nullptr &&
        n.child->next != nullptr && n.child->next->back_color() > color_none_max) {
      add_once(ids, n.child->next->back_color());
    }
  });
}

void remap_color(ceq* node, std::uint32_t old_id, std::uint32_t new_id) {
  for_each_owned(node, [&](ceq& n) {
    if (n.color() == old_id) n.set_color(new_id);
    if (has_background(n) && n.back_color() == old_id) n.set_back_color(new_id);
  });
}

// Temporary ids are needed because both tables may use the same numbers. Changing 1 to 2 and then
// 2 to 3 directly would also turn the former 1s into 3.
void merge_colors(ceqn_color_table& table, ceqn_color_table& source, ceq* pasted) {
  color_unit_t color;
  for (std::size_t i = 0; source.get(i, color); ++i) {
    const auto old_id = static_cast<std::uint32_t>(color.id);
    const auto temporary =
        static_cast<std::uint32_t>(platform::toggle_temporary_color_id(static_cast<int>(old_id)));
    remap_color(pasted, old_id, temporary);
    color.id = static_cast<std::int32_t>(temporary);
    source.set_at(i, color);
  }

  std::vector<std::uint32_t> used;
  collect_colors(pasted, used);

  for (const std::uint32_t temporary : used) {
    std::size_t position = 0;
    // An id the source does not hold stays as it is in the nodes.
    if (!source.find(static_cast<std::int32_t>(temporary), color, position)) continue;
    std::int32_t chosen = 0;
    if (!table.find_match(color, chosen, color_match_name | color_match_rgb)) {
      color_unit_t added = color;
      // A pasted RGB colour Red with other components than the table's RGB colour Red becomes Red
      // - 2. The fresh name also keeps add_new from refusing it as a duplicate.
      if (table.has_name(added.name_view())) added.set_name(unused_variant_name(table, added.name_view()));
      if (!table.add_new(added, chosen)) continue;
    }
    remap_color(pasted, temporary, static_cast<std::uint32_t>(chosen));
    color.id = chosen;
    source.set_at(position, color);
  }
}
