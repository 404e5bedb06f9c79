#pragma once

#include <cstdint>

#include "core/myarray.h"
#include "model/settings/ceqn_color.h"

class ceq;
class ceqn_color_table;

// Colour operations of an equation over its table and its nodes.

// Replaces every colour of the table by those of the source; an empty source leaves the
// default colour.
void copy_colors_from(ceqn_color_table& table, const ceqn_color_table& source,
                      const color_unit_t& user_default);

// Adds to the list, each once, the colour ids used by the node, its later siblings and
// everything they hold: ink colours, box backgrounds above 1, accents, matrix rule lines,
// phantom contents and the frame of a box template.
void collect_colors(const ceq* node, myarray<std::uint32_t>& ids);

// Renumbers one colour id over the node, its later siblings and everything they hold.
void remap_color(ceq* node, std::uint32_t old_id, std::uint32_t new_id);

// Makes the colours of a pasted subtree part of the table: a pasted colour matching one of the
// table by name (and, for RGB colours, components) takes that colour's id; any other is added
// as a new colour, renamed "name - n" when its name is taken. The source table's colours end
// with the ids chosen for them.
void merge_colors(ceqn_color_table& table, ceqn_color_table& source, ceq* pasted);
