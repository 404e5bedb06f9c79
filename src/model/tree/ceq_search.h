#pragma once

#include <cstdint>
#include <span>

class ceq;

// Walks over the tree. Every function answers null or 0 for a null node.

ceq* ceq_first_sibling(ceq* node);
ceq* ceq_last_sibling(ceq* node);
// Number of nodes in the whole chain that holds the node.
int ceq_count_siblings(const ceq* node);
// The child at the 0-based index; null for a negative index or one past the last child.
ceq* ceq_nth_child(const ceq* parent, std::int32_t index);

// The node itself or its nearest ancestor that is a template.
ceq* ceq_enclosing_template(ceq* node);
// The node itself or its nearest ancestor that is a template with one of the ids.
ceq* ceq_find_template_up(ceq* node, std::span<const std::uint32_t> ids);
ceq* ceq_find_template_id_up(ceq* node, std::uint32_t id);
// The node itself or its nearest ancestor of one of the kinds.
ceq* ceq_find_kind_up(ceq* node, std::span<const std::int32_t> kinds);
// True for the sub- and superscript templates (ids 15-20).
bool ceq_is_script_template(const ceq* node);
// True for a template's part or a char's accent: a node whose parent is a template or a char.
bool ceq_is_template_or_char_part(const ceq* node);
// True for the fraction templates (ids 6-10).
bool ceq_is_fraction_template(const ceq* node);
// Whether a script template looks past the node for its base: struts, marks, tabs, spaces,
// fills and other script templates.
bool ceq_is_passed_by_scripts(const ceq* node);

// The first or last editable slot box reachable from the node. With `western` (numerator
// first) the stacked templates answer their other slot, as the "Western" setting asks.
ceq* ceq_first_box(ceq* node, bool western);
ceq* ceq_last_box(ceq* node, bool western);
// The same under the current "Western" setting.
ceq* ceq_first_box(ceq* node);
ceq* ceq_last_box(ceq* node);

// The lowest baseline, from the top of the chain's parent box, of the boxes at the size index
// within the chain and their subtrees.
std::int32_t ceq_max_baseline_at_level(const ceq* list, std::uint32_t level);
