#pragma once

#include <cstdint>

class ceq;
class ceqn;

// Placement of script slots beside a base, shared by the scripts on the right of their base and
// on its left. Coordinates are layout units, y downwards; a slot is moved by offsetting its box.
// The base is measured from its own top, as the row stands the template's top on the base's.

// Which side of its base a script template stands on.
enum class script_side : std::uint8_t { right, left };

// Alignment modes (the first alignment value).
inline constexpr std::int32_t script_auto = 0;
inline constexpr std::int32_t script_as_char = 1;
inline constexpr std::int32_t script_as_template = 2;
inline constexpr std::int32_t script_edge_on_edge = 3;
inline constexpr std::int32_t script_center_on_edge = 4;
inline constexpr std::int32_t script_baseline_shifted = 5;

// What a script layout measures before it places its slots.
struct script_frame {
  ceqn& eqn;
  ceq* node;
  ceq* base;              // null: the template has no base
  script_side side;
  std::int32_t mode;
  std::int32_t shift;     // percent of the point size, for the shifted mode
  float points;           // P: the template's own size in points
  float view_points;      // Pv: P at the view rate
  float one;              // one point at the view rate
  std::int32_t ascent;    // A: of the template's own font
  std::int32_t descent;   // D
  std::int32_t d_sup;     // character placements: L(13) and L(14)
  std::int32_t d_sub;

  // L(i): spacing i against P at the view rate, truncated.
  std::int32_t length(std::int32_t index) const;
  // The gap of the forced template placement: spacing i against P, at the view rate only on the
  // left side, to the nearest whole number.
  std::int32_t forced_gap(std::int32_t index) const;
  // Whether the automatic mode places against a template base; any other base kind takes the
  // character placement.
  bool auto_on_template() const;
};

// Sets the template's own font and measures what the placements need. The base must be laid out.
script_frame make_script_frame(ceqn& eqn, ceq* node, ceq* base, script_side side);

// The nearest sibling before (right scripts) or after (left scripts) the template that is not a
// strut, an align mark, a tab, a space, a fill or another script template; null when none.
ceq* find_script_base(ceq* node, script_side side);

// The base's vertical centre from its own top.
std::int32_t base_center(const ceq* base);

void move_slot(ceq* slot, std::int32_t v);

// The move of a subscript or superscript slot that the mode asks, without any centre rule.
std::int32_t subscript_move(const script_frame& f, const ceq* slot);
std::int32_t superscript_move(const script_frame& f, const ceq* slot);
// The centre rules of the single scripts: the subscript reaches down to the base's centre, the
// superscript up to it.
void subscript_center_rule(const script_frame& f, ceq* slot);
void superscript_center_rule(const script_frame& f, ceq* slot);

// Moves every slot so that the top slot starts at 0; answers the move.
std::int32_t normalise_slots(ceq* top_slot, ceq* other_slot);
// Sizes the template to its slots and sets its baseline.
void finish_script(ceq* node, std::int32_t baseline);
// The baseline of a template without a base: setting 98 of its point size below its top.
std::int32_t baseless_baseline(const script_frame& f);
// A subscript without a base: below the baseline a character of the template's own font would
// have, with the template centred on its font's band.
void place_baseless_subscript(const script_frame& f, ceq* slot);

// Both slots of a combined template, on either side of the base.
void place_script_pair(const script_frame& f, ceq* sub, ceq* sup);
