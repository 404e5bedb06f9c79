#pragma once

#include <cstdint>
#include <memory>

#include "editing/ceqn_delete_info.h"
#include "model/editstate/caction_blockdelete.h"
#include "model/editstate/ceqn_action.h"

class ceq;

// One Delete or Backspace step: deletes the selection through a nested block delete, or removes
// the element beside the caret, an accent, or a line break. A merged run runs execute again and
// extends its kind-1 record. What the step took out of the tree is held by its record.
class caction_delete_step : public ceqn_action {
 public:
  bool execute() override;
  bool undo() override;
  bool redo() override;

  // The element a further step would remove: right of the caret for Delete, left for Backspace.
  ceq* element_at_caret() const;

  ceqn_delete_info info;
  std::unique_ptr<caction_blockdelete> block;

 protected:
  caction_delete_step(ceqn_edit_state* editor, std::int32_t type, bool forward);

 private:
  bool remove(ceq* n);
  bool dissolve_accent_template(ceq* n);
  bool join_lines(ceq* upper, ceq* lower);
  void select_template(ceq* n);
  void dissolve(cdelete_template_accent_info& record, ceq* template_node);
  void join_into_box(cdelete_multibox_to_box_info& record, ceq* upper, ceq* lower);
  // The common end of every step: the document changed, laid out, caret and format refreshed.
  void finish(ceq* from);

  bool forward_;
};

// The Delete key.
class caction_delete final : public caction_delete_step {
 public:
  static constexpr std::int32_t type_id = 12;
  explicit caction_delete(ceqn_edit_state* editor) : caction_delete_step(editor, type_id, true) {}
};

// The Backspace key.
class caction_backdelete final : public caction_delete_step {
 public:
  static constexpr std::int32_t type_id = 2;
  explicit caction_backdelete(ceqn_edit_state* editor) : caction_delete_step(editor, type_id, false) {}
};
