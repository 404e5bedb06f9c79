#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"
#include "templates/ctempl.h"
#include "templates/ctempl_bigop_rules.h"

class ceqn_do_info;
class ceqn_edit_state;

// The children of a limit template: the operator slot and the limits it has (null for the
// others).
struct limit_parts {
  ceq* op = nullptr;
  ceq* lower = nullptr;
  ceq* upper = nullptr;
};

// Gap measures of the stacked limits, in layout units, against the operator slot's size.
struct limit_measures {
  std::int32_t height = 0;   // "Limit height"
  std::int32_t depth = 0;    // "Limit depth"
  std::int32_t min_gap = 0;  // "Minimum gap", at least 1
  std::int32_t u = 0;        // the unit step
};

// An operator slot at the operator size, filled like any slot, with one or two limits beside it
// like scripts or stacked under and over it. The template's baseline puts the middle of the
// operator slot on the middle of the text line of the template's own font.
class ctempl_limit : public ctempl {
 public:
  constexpr ctempl_limit(std::uint32_t id, template_limits limits) : ctempl(1, 0), id_(id), limits_(limits) {}

  // The template with its empty slots.
  ceq_ptr create() const;
  // Inserts the template at the caret in the editor's current format: the operator slot at the
  // operator level, the limits at the script level of it; a kept selection goes to the operator
  // slot.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;

  void layout(ceqn& eqn, ceq* node) const override;
  void set_size_level(ceq* node, std::uint32_t level) const override;
  // "{", the operator slot and the limits as "\B" or "\M", "}"; arguments after the id are
  // ignored.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;

 protected:
  // The class's limit steps.
  virtual void place(limit_parts& parts, const limit_measures& m) const = 0;

 private:
  std::uint32_t id_;
  template_limits limits_;
};

// Both limits beside the operator slot.
class ctempl_op_sub_super final : public ctempl_limit {
 public:
  using ctempl_limit::ctempl_limit;

 protected:
  void place(limit_parts& parts, const limit_measures& m) const override;
};

// A lower limit beside the operator slot.
class ctempl_op_sub final : public ctempl_limit {
 public:
  using ctempl_limit::ctempl_limit;

 protected:
  void place(limit_parts& parts, const limit_measures& m) const override;
};

// An upper limit beside the operator slot.
class ctempl_op_super final : public ctempl_limit {
 public:
  using ctempl_limit::ctempl_limit;

 protected:
  void place(limit_parts& parts, const limit_measures& m) const override;
};

// Limits under and over the operator slot.
class ctempl_op_under_over final : public ctempl_limit {
 public:
  using ctempl_limit::ctempl_limit;

 protected:
  void place(limit_parts& parts, const limit_measures& m) const override;
};

// A limit under the operator slot.
class ctempl_op_under final : public ctempl_limit {
 public:
  using ctempl_limit::ctempl_limit;

 protected:
  void place(limit_parts& parts, const limit_measures& m) const override;
};

// A limit over the operator slot.
class ctempl_op_over final : public ctempl_limit {
 public:
  using ctempl_limit::ctempl_limit;

 protected:
  void place(limit_parts& parts, const limit_measures& m) const override;
};

extern const ctempl_op_sub_super ctempl_op_sub_super_behaviour;
extern const ctempl_op_sub ctempl_op_sub_behaviour;
extern const ctempl_op_super ctempl_op_super_behaviour;
extern const ctempl_op_under_over ctempl_op_under_over_behaviour;
extern const ctempl_op_under ctempl_op_under_behaviour;
extern const ctempl_op_over ctempl_op_over_behaviour;
