#pragma once

#include <cstdint>

#include "core/mystring.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/qjf_list.h"
#include "templates/ctempl.h"

class ceq;
class ceqn;
class ceqn_do_info;
class ceqn_edit_state;
class ceqn_import_mgr;

// An accent node (a prime, a dot, a tick) on the left of, above or on the right of a slot that
// wraps an element no char accent can hang on, such as a fraction or a base with its scripts
// (ids 48-50). The template stands on the slot's baseline.
class ctempl_accent_template : public ctempl {
 public:
  // The accent's position: 0 left, 1 right, 2 above.
  constexpr ctempl_accent_template(std::uint32_t id, std::uint32_t position)
      : ctempl(8, 8, ctempl_size_rule::box_and_symbol), id_(id), position_(position) {}

  // The empty slot and an accent of the type.
  ceq_ptr create(std::int32_t accent_type) const;
  // Wraps the element before the caret (a script template together with the scripts before it
  // and their base) into a new template with an accent of the type: the elements are copied into
  // the slot and deleted from the row by one block delete, and the caret stands after the new
  // template. False, leaving the equation unchanged, when a copy or the deletion fails.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t accent_type) const;

  void layout(ceqn& eqn, ceq* node) const override;
  // "{", the slot as "\B" or "\M", the accent as "\A", "}"; arguments after the id are ignored.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;

 private:
  void layout_beside(const ceqn& eqn, ceq* node, ceq* slot, ceq* accent) const;
  void layout_above(const ceqn& eqn, ceq* node, ceq* slot, ceq* accent) const;

  std::uint32_t id_;
  std::uint32_t position_;
};

class ctempl_left_accent final : public ctempl_accent_template {
 public:
  using ctempl_accent_template::ctempl_accent_template;
};

class ctempl_upper_accent final : public ctempl_accent_template {
 public:
  using ctempl_accent_template::ctempl_accent_template;
};

class ctempl_right_accent final : public ctempl_accent_template {
 public:
  using ctempl_accent_template::ctempl_accent_template;
};

extern const ctempl_left_accent ctempl_left_accent_behaviour;
extern const ctempl_upper_accent ctempl_upper_accent_behaviour;
extern const ctempl_right_accent ctempl_right_accent_behaviour;
