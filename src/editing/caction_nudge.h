#pragma once

#include <cstdint>
#include <vector>

#include "editing/nudge_targets.h"
#include "model/ceqn_action.h"
#include "model/ceqn_selection_copy.h"

class ceq;
class ceqn_editor;

// A nudge of the selection. It keeps the selection it moved and what each element actually
// moved, so that undo and redo give every element back its own offset even where the limit
// refused a step or the elements had different offsets before a reset.
class caction_nudge : public ceqn_action {
 public:
  ~caction_nudge() override;

  bool undo() override;
  bool redo() override;

 protected:
  caction_nudge(ceqn_editor* editor, std::int32_t type);
  // Keeps the selection and saves its copy; false (nothing moved) without a selection.
  bool begin();
  // Records the moves and lays the equation out again.
  bool finish(std::vector<nudge_move> moves);

  ceqn_editor& nudging_editor_;

 private:
  void restore_selection() const;
  void relayout() const;

  ceq* sel_anchor_box_ = nullptr;
  ceq* sel_end_box_ = nullptr;
  ceq* sel_anchor_node_ = nullptr;
  ceq* sel_end_node_ = nullptr;
  ceq* caret_box_ = nullptr;
  ceq* caret_node_ = nullptr;
  ceq* anchor_box_ = nullptr;
  ceq* anchor_node_ = nullptr;
  ceqn_selection_copy copy_;
  bool copy_saved_ = false;
  std::vector<nudge_move> moves_;
};

// One screen pixel to the left, right, up or down.
class caction_nudge_step : public caction_nudge {
 public:
  enum direction { left, right, up, down };

  bool execute() override;

 protected:
  caction_nudge_step(ceqn_editor* editor, std::int32_t type, direction way) : caction_nudge(editor, type), way_(way) {}

 private:
  direction way_;
};

class caction_nudgeleft final : public caction_nudge_step {
 public:
  static constexpr std::int32_t type_id = 23;
  explicit caction_nudgeleft(ceqn_editor* editor) : caction_nudge_step(editor, type_id, left) {}
};

class caction_nudgeright final : public caction_nudge_step {
 public:
  static constexpr std::int32_t type_id = 24;
  explicit caction_nudgeright(ceqn_editor* editor) : caction_nudge_step(editor, type_id, right) {}
};

class caction_nudgeup final : public caction_nudge_step {
 public:
  static constexpr std::int32_t type_id = 25;
  explicit caction_nudgeup(ceqn_editor* editor) : caction_nudge_step(editor, type_id, up) {}
};

class caction_nudgedown final : public caction_nudge_step {
 public:
  static constexpr std::int32_t type_id = 22;
  explicit caction_nudgedown(ceqn_editor* editor) : caction_nudge_step(editor, type_id, down) {}
};

// Sets the selection's nudge (Reset Nudge, the nudge bar's values).
class caction_nudge_set final : public caction_nudge {
 public:
  static constexpr std::int32_t type_id = 46;
  explicit caction_nudge_set(ceqn_editor* editor) : caction_nudge(editor, type_id) {}

  bool execute() override { return false; }
  bool execute(std::int16_t x, std::int16_t y);
};
