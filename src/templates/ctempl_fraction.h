#pragma once

#include <array>
#include <cstdint>

#include "model/tree/ceq_free.h"
#include "templates/ctempl.h"
#include "templates/ctempl_fraction_metrics.h"

class ceqn_do_info;
class ceqn_edit_state;

// The spacing entry of the rule thickness for a template's layout: the thinner sub-bar in a
// fraction's slot, in the script fractions and in script-sized rows; else the bar.
std::int32_t fraction_rule_setting(const ceq* node);

// Fractions: stacked, diagonal and slashed. Each holds two slots and a line symbol, in that
// order; the stacked ones hold the denominator first.
class ctempl_fraction : public ctempl {
 public:
  // The template's id, its two slots as its factory makes them, and whether the slots are set
  // one script level below the template.
  struct shape {
    std::uint32_t id;
    std::array<slot_role, 2> slots;
    bool script;
  };

  constexpr explicit ctempl_fraction(shape form) : ctempl(8, 8), form_(form) {}

  // Both slots at the level, or at its script level; the symbol reset to the level.
  void set_size_level(ceq* node, std::uint32_t level) const override;
  // "{", two slots, the symbol, "}"; the alignment from a second argument item.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  // The alignment is written only when it is not 0.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 protected:
  // The template with its two empty slots and the symbol; null when the symbol is null.
  ceq_ptr create_with(ceq_ptr symbol) const;
  // Inserts a template the class built: the template takes the current format, its slots and
  // symbol the same (a script fraction's one script level down). The caret goes into the first
  // slot, or with numerator_first and the "Western" setting into the numerator.
  bool insert_built(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node, bool numerator_first) const;

 private:
  std::uint32_t slot_level(std::uint32_t level) const;

  shape form_;
};

// A stacked fraction with a horizontal bar (id 6).
class ctempl_vertical_fraction final : public ctempl_fraction {
 public:
  using ctempl_fraction::ctempl_fraction;

  // The bar by its code: 25 double, 58 triple, 59 transparent, any other a single line.
  ceq_ptr create(std::int32_t bar_code) const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t bar_code) const;
  void layout(ceqn& eqn, ceq* node) const override;

  // The numerator, denominator and bar of a stacked fraction (ids 6 and 7), null where missing.
  // False only for a null node.
  static bool get_children(ceq* node, ceq*& numerator, ceq*& denominator, ceq*& bar);
  // The stacked layout of ids 6 and 7.
  static void layout_stacked(ceqn& eqn, ceq* node);
};

// The stacked fraction at script size (id 7).
class ctempl_script_vertical_fraction final : public ctempl_fraction {
 public:
  using ctempl_fraction::ctempl_fraction;

  ceq_ptr create() const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  void layout(ceqn& eqn, ceq* node) const override;
};

// The numerator up and left of a slanted stroke, the denominator down and right of it (id 8).
class ctempl_diagonal_fraction final : public ctempl_fraction {
 public:
  using ctempl_fraction::ctempl_fraction;

  ceq_ptr create() const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  void layout(ceqn& eqn, ceq* node) const override;
};

// The diagonal fraction at script size (id 9).
class ctempl_script_diagonal_fraction final : public ctempl_fraction {
 public:
  using ctempl_fraction::ctempl_fraction;

  ceq_ptr create() const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  void layout(ceqn& eqn, ceq* node) const override;
};

// Both operands on one baseline with a slanted stroke between them (id 10).
class ctempl_slash_fraction final : public ctempl_fraction {
 public:
  using ctempl_fraction::ctempl_fraction;

  ceq_ptr create() const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  void layout(ceqn& eqn, ceq* node) const override;
};

extern const ctempl_vertical_fraction ctempl_vertical_fraction_behaviour;
extern const ctempl_script_vertical_fraction ctempl_script_vertical_fraction_behaviour;
extern const ctempl_diagonal_fraction ctempl_diagonal_fraction_behaviour;
extern const ctempl_script_diagonal_fraction ctempl_script_diagonal_fraction_behaviour;
extern const ctempl_slash_fraction ctempl_slash_fraction_behaviour;
