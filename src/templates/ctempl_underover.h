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
class ceqn_export_mgr;
class ceqn_import_mgr;

// Limits stacked under and over a main slot, and a stretchy bar or brace under one. Each is
// centred on its widest part and stands on its main slot's baseline; the bar under a slot
// (id 45) also keeps a template alignment (second alignment value: 0 baseline, 1 centre,
// 2 bottom). An insert gives the template, its main slot and its symbol the current size level
// and its limits the script size of it; the caret and a kept selection go into the main slot.

// A main slot with a limit under and a limit over it (id 21). Children: main, under, over.
class ctempl_under_over_script final : public ctempl {
 public:
  using ctempl::ctempl;

  ceq_ptr create() const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
};

// A main slot with a limit under it (id 22); the alignment comes from "ralign".
class ctempl_under_script final : public ctempl {
 public:
  using ctempl::ctempl;

  ceq_ptr create() const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  void layout(ceqn& eqn, ceq* node) const override;
  // Item 1 is the alignment when the list holds exactly two items.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  // The alignment only when the template has one and it is not 0.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
};

// A main slot with a limit over it (id 23). The factory gives it no alignment record; one read
// from text keeps its alignment.
class ctempl_over_script final : public ctempl {
 public:
  using ctempl::ctempl;

  ceq_ptr create() const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
};

// A stretchy symbol under a main slot (id 45): an under-brace (16), under-bracket (18),
// under-parenthesis (20), line (23) or double line (25).
class ctempl_under final : public ctempl {
 public:
  using ctempl::ctempl;

  // Null for any other symbol code.
  ceq_ptr create(std::int32_t symbol_code) const;
  // False for any other symbol code.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t symbol_code) const;
  void layout(ceqn& eqn, ceq* node) const override;
  // The symbol is required.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
};

extern const ctempl_under_over_script ctempl_under_over_script_behaviour;
extern const ctempl_under_script ctempl_under_script_behaviour;
extern const ctempl_over_script ctempl_over_script_behaviour;
extern const ctempl_under ctempl_under_behaviour;
