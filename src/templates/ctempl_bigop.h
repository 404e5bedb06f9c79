#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"
#include "templates/ctempl.h"
#include "templates/ctempl_bigop_rules.h"

class ceqn_do_info;
class ceqn_edit_state;

// The children of a big-operator or integral template in the parts of its layout: the operand
// (or integrand), the limits that the template has, null for the others, and the operator (or
// sign).
struct bigop_parts {
  ceq* operand = nullptr;
  ceq* lower = nullptr;
  ceq* upper = nullptr;
  ceq* op = nullptr;
};

// Fetches the parts of a template with the limits; false when a child is missing.
bool fetch_bigop_parts(const ceq* node, template_limits limits, bigop_parts& parts);
// A big-operator or integral template: an empty first slot, the limit slots it has, the operator
// at the symbol level and the "lopalign" alignment. Null for a null operator or when memory runs
// out.
ceq_ptr create_operator_template(std::uint32_t id, template_limits limits, ceq_ptr op);
// Gives a new operator template the current format (its first slot the level, its limits the
// script size and its operator the operator size of it) and inserts it at the caret; false for a
// null template.
bool insert_operator_template(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node, template_limits limits);
// The limits at the script size of the level and the first slot at the level.
void set_slot_levels(const bigop_parts& parts, std::uint32_t level);

// Gap measures of the big-operator layouts, in layout units.
struct bigop_measures {
  std::int32_t gap = 0;           // "Large operator gap"
  std::int32_t under_depth = 0;   // "Under box depth"
  std::int32_t min_gap = 0;       // "Minimum gap"
  std::int32_t over_height = 0;   // "Over box height"
  std::int32_t u = 0;             // the unit step
};

// A large operator (a symbol of the symbol table, in a large-operator element) with an operand
// slot on its right and no, one or two limits beside it or under and over it. The operand sits on
// the operator's baseline, or with its middle on the text middle when the template is
// centre-aligned ("lopalign" 1 when it was made) or the operand has several lines.
class ctempl_bigop : public ctempl {
 public:
  constexpr ctempl_bigop(std::uint32_t id, template_limits limits) : ctempl(1, 0), id_(id), limits_(limits) {}

  // The template with empty slots, the operator of the symbol with the variant (its glyph count)
  // at the Symbol level, and the alignment of the "lopalign" profile setting. Null when memory
  // runs out.
  ceq_ptr create(std::uint32_t symbol, std::int32_t variant) const;
  // Inserts the template at the caret in the editor's current format: the operator at the
  // operator level, the limits at the script level of it; a kept selection goes to the operand.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t symbol, std::int32_t variant) const;

  void layout(ceqn& eqn, ceq* node) const override;
  void set_size_level(ceq* node, std::uint32_t level) const override;
  // "{", the operand and limits as "\B" or "\M", the operator as "\L", "}"; the alignment is the
  // argument after the id, 0 when there is none.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  // The template group with the alignment as its argument.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 protected:
  // The class's own limit and operand steps, between the baseline alignment and the sizing.
  virtual void place(bigop_parts& parts, const bigop_measures& m) const = 0;
  // Template 39 rounds its gap measures; the others truncate.
  virtual bool rounds_measures() const { return false; }
  // Gives the operator the operator level of the template's level.
  virtual void set_operator_level(ceq* op, std::uint32_t level) const;

 private:
  std::uint32_t id_;
  template_limits limits_;
};

// Operator and operand.
class ctempl_op_box final : public ctempl_bigop {
 public:
  using ctempl_bigop::ctempl_bigop;

 protected:
  void place(bigop_parts& parts, const bigop_measures& m) const override;
  // Like a slot: the operator is reset and restyled.
  void set_operator_level(ceq* op, std::uint32_t level) const override;
};

// A lower limit beside the operator.
class ctempl_op_sub_box final : public ctempl_bigop {
 public:
  using ctempl_bigop::ctempl_bigop;

 protected:
  void place(bigop_parts& parts, const bigop_measures& m) const override;
};

// Both limits beside the operator.
class ctempl_op_sub_super_box final : public ctempl_bigop {
 public:
  using ctempl_bigop::ctempl_bigop;

 protected:
  void place(bigop_parts& parts, const bigop_measures& m) const override;
};

// A lower limit under the operator.
class ctempl_op_under_box final : public ctempl_bigop {
 public:
  using ctempl_bigop::ctempl_bigop;

 protected:
  void place(bigop_parts& parts, const bigop_measures& m) const override;
};

// Limits under and over the operator.
class ctempl_op_under_over_box final : public ctempl_bigop {
 public:
  using ctempl_bigop::ctempl_bigop;

 protected:
  void place(bigop_parts& parts, const bigop_measures& m) const override;
  bool rounds_measures() const override { return true; }
};

extern const ctempl_op_box ctempl_op_box_behaviour;
extern const ctempl_op_sub_box ctempl_op_sub_box_behaviour;
extern const ctempl_op_sub_super_box ctempl_op_sub_super_box_behaviour;
extern const ctempl_op_under_box ctempl_op_under_box_behaviour;
extern const ctempl_op_under_over_box ctempl_op_under_over_box_behaviour;
