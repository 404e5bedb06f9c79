#pragma once

#include <cstdint>

#include "model/editstate/ceqn_action.h"

class ceqn_editor;

// A zoom: the view rate (percent, stored as given) and a full layout of the equation at it, the
// caret kept in its node. Not undoable.
class caction_viewrate final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 37;

  explicit caction_viewrate(ceqn_editor* editor);

  bool execute() override { return false; }
  bool execute(std::uint32_t percent);
  bool undo() override { return false; }
  bool redo() override { return false; }

 private:
  ceqn_editor* editor_;
};
