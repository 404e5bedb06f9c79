#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"
#include "templates/ctempl.h"
#include "templates/ctempl_size_rules.h"

class ceqn_do_info;
class ceqn_edit_state;

// Long divisions with the bar over or under the dividend, with and without a quotient, and the
// angle division. Each holds one or two slots and then its division sign.
class ctempl_division_family : public ctempl {
 public:
  // The dividend is the slot at that index: it takes the caret on insertion.
  constexpr ctempl_division_family(std::uint32_t id, std::uint32_t slot_count, std::uint32_t dividend)
      : ctempl(8, 8, slot_count == 1 ? ctempl_size_rule::box_and_symbol : ctempl_size_rule::none),
        id_(id),
        slot_count_(slot_count),
        dividend_(dividend) {}

  // One slot: the box-and-symbol rule. Two: the sign reset to the level, then both slots at it.
  void set_size_level(ceq* node, std::uint32_t level) const override;
  // "{", the slots, the sign, "}"; the alignment from a second argument item.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  // The alignment is written only when it is not 0.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 protected:
  // The template with its empty slots and the sign; null when the sign is null.
  ceq_ptr create_with(ceq_ptr sign) const;
  // Inserts a template the class built: it and all its children take the current format; the
  // caret goes into the dividend.
  bool insert_built(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node) const;

 private:
  std::uint32_t id_;
  std::uint32_t slot_count_;
  std::uint32_t dividend_;
};

// The bar over the dividend, joined on the left by a curve (id 13).
class ctempl_division final : public ctempl_division_family {
 public:
  using ctempl_division_family::ctempl_division_family;

  ceq_ptr create() const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  void layout(ceqn& eqn, ceq* node) const override;

  // The first and second child, null where missing; false only for a null node.
  static bool get_children(ceq* node, ceq*& first, ceq*& second);
};

// The long division with the quotient over the bar (id 14): dividend, quotient, sign.
class ctempl_division_quotient final : public ctempl_division_family {
 public:
  using ctempl_division_family::ctempl_division_family;

  ceq_ptr create() const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  void layout(ceqn& eqn, ceq* node) const override;
};

// The curve left of the dividend with the bar under it (id 54).
class ctempl_rdivision final : public ctempl_division_family {
 public:
  using ctempl_division_family::ctempl_division_family;

  ceq_ptr create() const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  void layout(ceqn& eqn, ceq* node) const override;
};

// The bottom-bar division with the quotient below the bar (id 55): quotient, dividend, sign.
class ctempl_rdivision_quotient final : public ctempl_division_family {
 public:
  using ctempl_division_family::ctempl_division_family;

  ceq_ptr create() const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  void layout(ceqn& eqn, ceq* node) const override;
};

// A slanted stroke rising from the foot that runs under the content (id 60).
class ctempl_angle_division final : public ctempl_division_family {
 public:
  using ctempl_division_family::ctempl_division_family;

  // The angle by its code: 55 of fixed height, 56 growing with the content. Null for any other
  // code, which has no angle to lay the template out with.
  ceq_ptr create(std::int32_t angle_code) const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t angle_code) const;
  void layout(ceqn& eqn, ceq* node) const override;
};

extern const ctempl_division ctempl_division_behaviour;
extern const ctempl_division_quotient ctempl_division_quotient_behaviour;
extern const ctempl_rdivision ctempl_rdivision_behaviour;
extern const ctempl_rdivision_quotient ctempl_rdivision_quotient_behaviour;
extern const ctempl_angle_division ctempl_angle_division_behaviour;
