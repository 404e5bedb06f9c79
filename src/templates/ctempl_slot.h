#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"
#include "templates/ctempl.h"

class ceqn_do_info;
class ceqn_edit_state;

// Templates of one slot and nothing else. The template stands on its row's baseline exactly as
// its slot's content would.
class ctempl_single_slot : public ctempl {
 public:
  constexpr ctempl_single_slot(std::uint32_t id, std::uint32_t slot_subtype, ctempl_size_rule size_rule)
      : ctempl(0, 0, size_rule), id_(id), slot_subtype_(slot_subtype) {}

  void layout(ceqn& eqn, ceq* node) const override;
  // "{", the slot as "\B" or "\M", "}".
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;

 protected:
  // The template with its slot at the template's level 0; the slot holds the list.
  ceq_ptr create_with(ceq_ptr list) const;

 private:
  std::uint32_t slot_level(std::uint32_t level) const;

  std::uint32_t id_;
  std::uint32_t slot_subtype_;
};

// A slot at the size of its row (id 58).
class ctempl_slot_full final : public ctempl_single_slot {
 public:
  using ctempl_single_slot::ctempl_single_slot;
  ceq_ptr create() const;
  // The template and its slot at the current size level.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
};

// A slot at the size of a big operator (id 59).
class ctempl_slot_symbol final : public ctempl_single_slot {
 public:
  using ctempl_single_slot::ctempl_single_slot;
  ceq_ptr create() const;
  // The template at the current size level, its slot at the operator size of that level.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
};

// Wraps an element that cannot stand in a row by itself, such as a multi-line box (id 51). Only
// the readers and importers make it.
class ctempl_equation final : public ctempl_single_slot {
 public:
  using ctempl_single_slot::ctempl_single_slot;
  // The slot holds the list.
  ceq_ptr create(ceq_ptr list) const;
};

extern const ctempl_equation ctempl_equation_behaviour;
extern const ctempl_slot_full ctempl_slot_full_behaviour;
extern const ctempl_slot_symbol ctempl_slot_symbol_behaviour;
