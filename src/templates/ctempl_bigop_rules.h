#pragma once

#include <cstdint>
#include <span>

#include "core/mystring.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/qjf_list.h"

class ceq;
class ceqn;
class ceqn_import_mgr;

// Placement rules of the big-operator templates, shared with the integral and limit templates,
// which put their sign or operator slot in the operator's place. Coordinates are layout units,
// y downwards; a node's baseline and extent are measured from its own box top. Sums are taken in
// 64 bits and held in the int range, so settings read from a file cannot overflow these steps.

// Which limit slots a template has, in the order they follow its first slot.
struct template_limits {
  bool lower;
  bool upper;
};

// The template's children in order; false when the node is null or has fewer children.
bool template_children(const ceq* node, std::span<ceq*> out);
// Appends a new lower and then a new upper limit slot at the script level, each only when the
// template has it.
void append_limit_slots(ceq* node, template_limits limits);
// Reads the limit slots the template has, at the script size of the level, and appends them.
void read_limit_slots(ceqn_import_mgr& reader, ceq* node, template_limits limits, std::uint32_t level);
// Reads the body of a big-operator or integral template: "{", its first slot, the limit slots it
// has, its operator (read by read_operator at the operator level), "}"; the alignment argument
// after the id is attached. Throws the reader's codes.
ceq_ptr read_operator_template(ceqn_import_mgr& reader, const qjf_list& items, std::uint32_t id,
                               template_limits limits, std::uint32_t level,
                               ceq_ptr (*read_operator)(ceqn_import_mgr& reader, std::uint32_t level));
std::int64_t ink_top(const ceq* node);
std::int64_t ink_bottom(const ceq* node);
// The vertical centre of a node, a coordinate that moves with it.
std::int64_t vertical_center(const ceq* node);

// The operator alignment of the big-operator and integral templates: 0 "Baseline", 1 "Center".
inline constexpr std::int32_t operator_align_center = 1;
// The "lopalign" profile setting, read each time a template is made.
std::int32_t profile_operator_alignment();
// The alignment argument after the template id, 0 when the list has none; throws 2 when it is no
// number.
std::int32_t operator_alignment_argument(const qjf_list& items);

// The operand's middle on the middle of a text line of the point size whose baseline lies the
// "Baseline displacement" percentage of the size above the line's bottom.
void center_operand(const ceqn& eqn, ceq* operand, float points);
// center_operand for a multi-line operand, whatever the alignment, and for a centre-aligned
// template; otherwise the operand keeps its own baseline.
void center_operand_when_asked(const ceqn& eqn, const ceq* node, ceq* operand, float points);
// Moves down whichever of the two has the smaller baseline, so both share one.
void align_baselines(ceq* op, ceq* operand);

// Beside the operator: the lower limit's baseline one unit step below the operator's ink bottom,
// its top not above the operator's centre plus a step.
void side_lower_limit_down(const ceq* op, ceq* lower, std::int32_t u);
// Beside the operator: the upper limit's centre one unit step below the operator's ink top, its
// bottom not below the operator's centre minus a step.
void side_upper_limit_down(const ceq* op, ceq* upper, std::int32_t u);
// A side limit one unit step right of the operator.
void side_limit_right(const ceq* op, ceq* limit, std::int32_t u);

// Over the operator: its ink top at least min_gap below the upper limit's ink bottom and at
// least over_height below the upper limit's baseline. The operator moves down with the operand
// when the limit needs room, else the limit comes down to it.
void stack_upper_limit(ceq* op, ceq* operand, ceq* upper, std::int32_t min_gap, std::int32_t over_height);
// Under the operator: the lower limit's top at least min_gap below the operator's ink bottom and
// its baseline at least under_depth below it.
void stack_lower_limit(const ceq* op, ceq* lower, std::int32_t min_gap, std::int32_t under_depth);
