#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"
#include "templates/ctempl.h"

class ceq;
class ceqn;
class ceqn_do_info;
class ceqn_edit_state;
class ceqn_export_mgr;
class ceqn_import_mgr;
class mystring;

// Frames and overlays: a symbol over a slot, stacked relations, a negation stroke through a slot
// and a frame round it. Each is a content slot (or, for the stacked relation, two slots) and at
// most one stretchy symbol. Their inserts give the template and both children the editor's
// current format and put the caret and a kept selection into the first slot.

// A template of one content slot and one stretchy symbol, with the template alignment as its
// optional argument: "(id[,alignment]){slot symbol}".
class ctempl_slot_and_symbol : public ctempl {
 public:
  constexpr ctempl_slot_and_symbol(std::uint32_t id, std::int32_t left_class, std::int32_t right_class)
      : ctempl(left_class, right_class, ctempl_size_rule::box_and_symbol), id_(id) {}

  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 private:
  std::uint32_t id_;
};

// A bar, brace, bracket, parenthesis, tilde or hat over the slot (id 46).
class ctempl_over final : public ctempl_slot_and_symbol {
 public:
  using ctempl_slot_and_symbol::ctempl_slot_and_symbol;

  // Symbol codes 15, 17, 19, 23, 25, 41 and 42; null for any other code.
  static ceq_ptr create(std::int32_t symbol_code);
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t symbol_code) const;

  void layout(ceqn& eqn, ceq* node) const override;
};

// A slot stacked over a second slot that stands on the baseline (id 52).
class ctempl_buildrel final : public ctempl {
 public:
  using ctempl::ctempl;

  static ceq_ptr create();
  // The caret and a kept selection go into the upper box while "Western" is 1, else into the
  // lower box.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;

  void layout(ceqn& eqn, ceq* node) const override;
  // Both slots take the level: the upper one is not made smaller.
  void set_size_level(ceq* node, std::uint32_t level) const override;
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
};

// A stroke through the slot (id 56); no alignment and no info record.
class ctempl_negate final : public ctempl {
 public:
  using ctempl::ctempl;

  // Stroke codes 21, 22, 23, 24, 25, 36 and 37; null for any other code.
  static ceq_ptr create(std::int32_t stroke_code);
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t stroke_code) const;

  void layout(ceqn& eqn, ceq* node) const override;
  // "{", the slot, "\V" any stretchy symbol, "}"; argument items are passed over.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
};

// A frame of a box style round the slot (id 57).
class ctempl_box final : public ctempl_slot_and_symbol {
 public:
  using ctempl_slot_and_symbol::ctempl_slot_and_symbol;

  static ceq_ptr create(std::int32_t box_style);
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t box_style) const;

  void layout(ceqn& eqn, ceq* node) const override;
};

extern const ctempl_over ctempl_over_behaviour;
extern const ctempl_buildrel ctempl_buildrel_behaviour;
extern const ctempl_negate ctempl_negate_behaviour;
extern const ctempl_box ctempl_box_behaviour;
