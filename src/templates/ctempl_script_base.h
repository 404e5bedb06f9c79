#pragma once

#include <array>
#include <cstdint>

#include "model/tree/ceq_free.h"
#include "templates/ctempl.h"

class ceqn_do_info;
class ceqn_edit_state;

// What the script templates on either side of their base share: slots at a script level, an
// alignment record (first value the alignment mode, third the shift in percent) and the text form
// "(" id ["," mode ["," shift]] ")" "{" slots "}". Their base is no child: each layout finds it
// among the template's siblings.
class ctempl_script_base : public ctempl {
 public:
  // Box subtypes of the slots in child order, as made and as read (a second subtype of 0: one
  // slot).
  struct slot_roles {
    std::array<std::uint32_t, 2> made;
    std::array<std::uint32_t, 2> read;
  };

  constexpr ctempl_script_base(std::int32_t left_class, std::int32_t right_class, std::uint32_t id,
                               slot_roles roles)
      : ctempl(left_class, right_class,
               roles.made[1] != 0 ? ctempl_size_rule::two_scripts : ctempl_size_rule::script_level),
        id_(id),
        roles_(roles) {}

  // The template with its empty slots at level 1 and an alignment record of zeros.
  ceq_ptr create() const;
  // Inserts the template at the caret: the alignment kept as the default for scripts of the
  // editor's current size level, the template at that level and its slots at its script level.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 private:
  std::uint32_t slot_count() const { return roles_.made[1] != 0 ? 2 : 1; }

  std::uint32_t id_;
  slot_roles roles_;
};
