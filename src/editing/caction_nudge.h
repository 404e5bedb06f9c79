#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "editing/nudge_targets.h"
#include "model/editstate/ceqn_action.h"
#include "model/editstate/ceqn_selection_copy.h"

class ceq;
class ceqn_editor;

enum class nudge_direction { left, right, up, down };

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
  // Runs one step of the editor's nudge operations.
  bool step(nudge_direction way);

  ceqn_editor& nudging_editor_;

 private:
  void restore_selection() const;
  void relayout() const;
  // Undo (back) or redo: the kept selection moved by the recorded moves, from one state to the other.
  bool replay(bool back, std::int32_t from, std::int32_t to);

  // The editor's selection and caret fields at the time, in the order of kept_fields.
  std::array<ceq*, 8> kept_{};
  ceqn_selection_copy copy_;
  bool copy_saved_ = false;
  std::vector<nudge_move> moves_;
};

// One screen pixel in a direction; the four commands differ only in their type id and way.
template <std::int32_t Type, nudge_direction Way>
class caction_nudge_step final : public caction_nudge {
 public:
  static constexpr std::int32_t type_id = Type;

  explicit caction_nudge_step(ceqn_editor* editor) : caction_nudge(editor, Type) {}

  bool execute() override { return step(Way); }
};

using caction_nudgeleft = caction_nudge_step<23, nudge_direction::left>;
using caction_nudgeright = caction_nudge_step<24, nudge_direction::right>;
using caction_nudgeup = caction_nudge_step<25, nudge_direction::up>;
using caction_nudgedown = caction_nudge_step<22, nudge_direction::down>;

// Sets the selection's nudge (Reset Nudge, the nudge bar's values).
class caction_nudge_set final : public caction_nudge {
 public:
  static constexpr std::int32_t type_id = 46;
  explicit caction_nudge_set(ceqn_editor* editor) : caction_nudge(editor, type_id) {}

  bool execute() override { return false; }
  bool execute(std::int16_t x, std::int16_t y);
};
