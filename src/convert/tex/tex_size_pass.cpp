/*
 * Hands a size level down a formula tree, shrinking it for scripts and changing it for big
 * operators on the way. tex_set_sizes stores the level on a box and passes its children to
 * tex_set_member_sizes, which looks at the kind of node; a template goes to apply_rule, and that
 * calls back into tex_set_sizes for each slot through walk. The level travels as an argument, so
 * nested templates compound their changes without shared state. A node with flag_explicit_level
 * ends the descent in both public functions.
 */
#include "convert/tex/tex_size_pass.h"

#include "convert/tex/tex_size_rules.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"

namespace {

bool fixed(const ceq* node) { return (node->flags & flag_explicit_level) != 0; }

// Child k, counted from 1 as the rules count.
ceq* child(ceq* node, int k) { return ceq_nth_child(node, k - 1); }

// Reaches the node alone and not its children, which suits symbols; a slot with content goes
// through walk. A missing child is skipped, so a rule may name a position the template lacks.
void set(std::uint32_t level, ceq* node) {
  if (node != nullptr && !fixed(node)) node->level = level;
}

void walk(std::uint32_t level, ceq* node) {
  if (node != nullptr) tex_set_sizes(level, node);
}

// An integral sign keeps the template's level when it is stretchy.
void set_sign(std::uint32_t level, ceq* sign) {
  if (sign != nullptr) set(sign->kind == kind_stretchy ? level : operator_size_level(level), sign);
}

// L is the level the template itself has just received. With base_two_scripts, child 1 is walked
// at L and children 3 and 2 at s; a template inside one of those scripts arrives here with s as
// its L, so its own scripts get script_size_level applied a second time.
void apply_rule(std::uint32_t L, ceq* t) {
  const std::uint32_t s = script_size_level(L);
  const std::uint32_t op = operator_size_level(L);
  switch (tex_size_rule_of(t->subtype)) {
    case tex_size_rule::none:
      return;
    case tex_size_rule::fence_pair:
      set(L, child(t, 2));
      set(L, child(t, 3));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::left_fence:
    case tex_size_rule::content_and_symbol:
      walk(L, child(t, 1));
      set(L, child(t, 2));
      return;
    case tex_size_rule::content_and_symbol_at_level:
      set(L, child(t, 2));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::brace_label:
      walk(s, child(t, 2));
      set(L, child(t, 3));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::two_slots_marked:
    case tex_size_rule::two_slots:
      walk(L, child(t, 1));
      set(L, child(t, 3));
      walk(L, child(t, 2));
      return;
    case tex_size_rule::stacked_fraction:
      walk(L, child(t, 2));
      set(L, child(t, 3));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::script_pair:
      walk(s, child(t, 2));
      set(L, child(t, 3));
      walk(s, child(t, 1));
      return;
    case tex_size_rule::script_two_slots:
      walk(s, child(t, 1));
      set(L, child(t, 3));
      walk(s, child(t, 2));
      return;
    case tex_size_rule::square_root:
      set(L, child(t, 2));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::nth_root:
      set(L, child(t, 3));
      walk(s, child(t, 2));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::first_slot:
      walk(L, child(t, 1));
      return;
    case tex_size_rule::first_two_slots:
      walk(L, child(t, 1));
      walk(L, child(t, 2));
      return;
    case tex_size_rule::both_scripts:
      walk(s, child(t, 2));
      walk(s, child(t, 1));
      return;
    case tex_size_rule::one_script:
      walk(s, child(t, 1));
      return;
    case tex_size_rule::base_two_scripts:
      walk(L, child(t, 1));
      walk(s, child(t, 3));
      walk(s, child(t, 2));
      return;
    case tex_size_rule::base_one_script:
      walk(L, child(t, 1));
      walk(s, child(t, 2));
      return;
    case tex_size_rule::operator_two_scripts:
      // The operator here is a slot with content, hence walk; the operator_body rules below give
      // op to a lone symbol through set.
      walk(op, child(t, 1));
      walk(s, child(t, 3));
      walk(s, child(t, 2));
      return;
    case tex_size_rule::operator_one_script:
      walk(op, child(t, 1));
      walk(s, child(t, 2));
      return;
    case tex_size_rule::integral_body:
      set_sign(L, child(t, 2));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::integral_one_limit:
      set_sign(L, child(t, 3));
      walk(s, child(t, 2));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::integral_two_limits:
      set_sign(L, child(t, 4));
      walk(s, child(t, 3));
      walk(s, child(t, 2));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::operator_body:
      set(op, child(t, 2));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::operator_body_one_limit:
      set(op, child(t, 3));
      walk(s, child(t, 2));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::operator_body_two_limits:
      set(op, child(t, 4));
      walk(s, child(t, 3));
      walk(s, child(t, 2));
      walk(L, child(t, 1));
      return;
    case tex_size_rule::arrow_label:
      set(L, child(t, 2));
      walk(s, child(t, 1));
      return;
    case tex_size_rule::matrix:
      // The cells hang two levels down, under the columns. A column with a fixed level keeps it,
      // yet its cells are still walked at L.
      for (ceq* column = t->child; column != nullptr; column = column->next) {
        set(t->level, column);
        for (ceq* cell = column->child; cell != nullptr; cell = cell->next) walk(L, cell);
      }
      return;
    case tex_size_rule::content_and_forced_symbol:
      walk(L, child(t, 1));
      // Assigned directly because set would skip a symbol that has flag_explicit_level.
      if (ceq* const symbol = child(t, 2)) symbol->level = L;
      return;
  }
}

}  // namespace

void tex_set_member_sizes(std::uint32_t level, ceq* node) {
  if (fixed(node)) return;
  // Stored before the switch because the matrix rule reads it back from t->level for its columns.
  node->level = level;
  switch (node->kind) {
    case kind_box:
    case kind_multibox:
      tex_set_sizes(level, node);
      break;
    case kind_template:
      apply_rule(level, node);
      break;
    case kind_char:
      if (const auto* info = ceq_info_as<cinfo_char>(node)) {
        // Accents are chained from the character's info and not among its children, so the loop in
        // tex_set_sizes does not reach them. Their level is overwritten without a test of the
        // flag.
        for (ceq* a = info->first_attached; a != nullptr; a = a->next_accent()) a->level = level;
      }
      break;
    case kind_vphantom:
      // The phantom's content is owned by its info, outside the child chain, and needs its own
      // descent.
      if (const auto* phantom = ceq_info_as<cinfo_phantom>(node); phantom != nullptr && phantom->content != nullptr) {
        tex_set_sizes(level, phantom->content.get());
      }
      break;
    default:
      break;
  }
}

// Answers the last direct child, or the node itself when it is fixed or has no children; null
// comes back as null.
ceq* tex_set_sizes(std::uint32_t level, ceq* node) {
  if (node == nullptr || fixed(node)) return node;
  node->level = level;
  ceq* last = node;
  for (ceq* c = node->child; c != nullptr; c = c->next) {
    last = c;
    tex_set_member_sizes(level, c);
  }
  return last;
}
