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

// A horizontal brace, bracket or parenthesis as wide as a main slot, with a small label slot
// beyond it: over the slot (id 3) or under it (id 4). Children: the main slot, the label slot,
// the brace. The second cinfo_align value is the template's alignment in its row.
class ctempl_horizontal_brace : public ctempl {
 public:
  constexpr ctempl_horizontal_brace(std::uint32_t id, bool over) : ctempl(8, 8), id_(id), over_(over) {}

  // Codes 15, 17, 19 over the slot and 16, 18, 20 under it; null for any other code.
  ceq_ptr create(std::int32_t brace_code) const;
  // Inserts a new brace at the caret in the current format, the label at its script level; the
  // caret goes into the main slot. False for a code create refuses.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t brace_code) const;
  void layout(ceqn& eqn, ceq* node) const override;
  // The main slot and the brace at the level, the label at the script level of it.
  void set_size_level(ceq* node, std::uint32_t level) const override;
  // "{", the main slot, the label slot, one "\V", "}"; an argument list of exactly two items
  // gives the alignment.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  // The id and, when not 0, the alignment.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 private:
  std::uint32_t id_;
  bool over_;
};

class ctempl_upper_horizontal final : public ctempl_horizontal_brace {
 public:
  constexpr ctempl_upper_horizontal() : ctempl_horizontal_brace(3, true) {}
};

class ctempl_lower_horizontal final : public ctempl_horizontal_brace {
 public:
  constexpr ctempl_lower_horizontal() : ctempl_horizontal_brace(4, false) {}
};

// A wide accent (a wide symbol, node kind 9) over a slot (id 53). Children: the slot, the
// symbol. No info record.
class ctempl_wide final : public ctempl {
 public:
  constexpr ctempl_wide() : ctempl(0, 0, ctempl_size_rule::box_and_symbol) {}

  // The wide symbol of the symbol code over an empty slot.
  ceq_ptr create(std::uint32_t symbol_code) const;
  // Inserts a new wide accent at the caret in the current format, its slot and symbol too.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t symbol_code) const;
  void layout(ceqn& eqn, ceq* node) const override;
  // "{", the slot, "\VS" and the symbol, "}"; argument items are ignored.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
};

extern const ctempl_upper_horizontal ctempl_upper_horizontal_behaviour;
extern const ctempl_lower_horizontal ctempl_lower_horizontal_behaviour;
extern const ctempl_wide ctempl_wide_behaviour;
