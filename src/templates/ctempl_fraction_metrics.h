#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "core/mystring.h"
#include "model/tree/ceq_free.h"

class ceq;
class ceqn;
class ceqn_do_info;
class ceqn_edit_state;
class myfont;
class myrect;

// What the fraction and division templates share: their lengths in view units, the rule
// thickness, the row alignment kept in their cinfo_align, and the moves of their children.

// A slot's role and starting level in a factory's fixed child order.
struct slot_role {
  std::uint32_t subtype;
  std::uint32_t level;
};

// A template of the id whose cinfo_align carries the "ralign" setting, with a new box for each
// role and then the symbol as its last child. Null when the symbol is null.
ceq_ptr create_aligned_template(std::uint32_t id, std::span<const slot_role> slots, ceq_ptr symbol);

// The share of a size in view units that lies above the baseline, and the share below it.
float nominal_ascent(const ceqn& eqn, float points);
float nominal_descent(const ceqn& eqn, float points);

enum class rule_rounding : std::uint8_t { rounded, truncated };
// A rule of r view units as drawn: p99 percent thicker when bold, made whole, at least 1.
std::int32_t rule_thickness(const ceqn& eqn, float r, bool bold, rule_rounding rounding);

void move_right(std::initializer_list<ceq*> nodes, std::int64_t dx);

// The Center baseline: the middle of the box, moved so that it splits the font's height.
std::int32_t center_baseline(const myrect& box, const myfont& font);
// The Bottom baseline: the lowest baseline at the slot's size among the template's children.
std::int32_t bottom_baseline(const ceq* node, const ceq* slot);
// The shared template insert, with the caret and a kept selection in the given slot instead of
// the first: the slot stands first while the shared steps run and goes back to its place after.
bool insert_with_caret_in(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node, ceq* caret_slot);

// A slot's first or last line when it is a multi-line box with lines, else the slot.
const ceq* first_line_of(const ceq* slot);
const ceq* last_line_of(const ceq* slot);
