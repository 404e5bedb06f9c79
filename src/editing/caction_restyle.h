#pragma once

#include <cstdint>
#include <functional>

#include "core/mystring.h"
#include "model/editstate/ceqn_action.h"
#include "model/editstate/ceqn_selection_copy.h"

class ceq;
class ceqn_editor;

// The restyling commands that keep a copy of the selection: undo and redo both exchange the
// formats of the live nodes with the copy's.
class caction_restyle : public ceqn_action {
 public:
  ~caction_restyle() override;

  bool execute() override { return false; }
  bool undo() override;
  bool redo() override;

 protected:
  // `keeps_caret`: the caret is saved and put back with the selection. `asks`: without a
  // selection the user is told to select a part first.
  caction_restyle(ceqn_editor* editor, std::int32_t type, bool keeps_caret, bool asks);
  // Saves the selection and applies the change; false, changing nothing, without a selection.
  bool run(const std::function<void(ceqn_editor&)>& apply);
  // Puts the saved selection back and exchanges the formats.
  bool exchange(std::int32_t next_state);
  // Whether the command holds a copy of the selection.
  bool has_copy() const { return copy_.kind != 0; }

  ceqn_editor& editor_;

 private:
  bool keeps_caret_;
  bool asks_;
  ceq* sel_anchor_box_ = nullptr;
  ceq* sel_end_box_ = nullptr;
  ceq* sel_anchor_node_ = nullptr;
  ceq* sel_end_node_ = nullptr;
  ceq* caret_box_ = nullptr;
  ceq* caret_node_ = nullptr;
  ceqn_selection_copy copy_;
};

class caction_eqsize final : public caction_restyle {
 public:
  static constexpr std::int32_t type_id = 15;
  explicit caction_eqsize(ceqn_editor* editor) : caction_restyle(editor, type_id, true, true) {}
  using caction_restyle::execute;
  bool execute(std::uint32_t size_level);
};

class caction_eqstyle final : public caction_restyle {
 public:
  static constexpr std::int32_t type_id = 16;
  explicit caction_eqstyle(ceqn_editor* editor) : caction_restyle(editor, type_id, false, true) {}
  using caction_restyle::execute;
  bool execute(std::uint32_t style_code);
};

class caction_face final : public caction_restyle {
 public:
  static constexpr std::int32_t type_id = 17;
  explicit caction_face(ceqn_editor* editor) : caction_restyle(editor, type_id, true, true) {}
  using caction_restyle::execute;
  bool execute(std::int32_t face_bits, bool on);
};

// What the font dialog and the font and size boxes change.
struct font_change {
  mystring font_name;
  bool use_name = false;
  std::int32_t face = 0;
  bool use_face = false;
  float point_size = 0.0f;
  bool use_size = false;
  bool face_on = true;         // the face bits are added (true) or removed
  bool size_relative = false;  // the size is added to the current one
};

class caction_fontdlg final : public caction_restyle {
 public:
  static constexpr std::int32_t type_id = 38;
  explicit caction_fontdlg(ceqn_editor* editor) : caction_restyle(editor, type_id, true, false) {}
  using caction_restyle::execute;
  bool execute(const font_change& change);
};

class caction_color final : public caction_restyle {
 public:
  static constexpr std::int32_t type_id = 41;
  explicit caction_color(ceqn_editor* editor) : caction_restyle(editor, type_id, true, false) {}
  using caction_restyle::execute;
  bool execute(std::uint32_t color_index);
};

class caction_defaultstyle final : public caction_restyle {
 public:
  static constexpr std::int32_t type_id = 39;
  explicit caction_defaultstyle(ceqn_editor* editor) : caction_restyle(editor, type_id, false, false) {}
  bool execute() override;
};

// The background colour of a node, or of the whole equation.
class caction_backcolor final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 54;
  explicit caction_backcolor(ceqn_editor* editor);

  bool execute() override { return false; }
  // A null node changes the equation's background.
  bool execute(std::uint32_t color_index, ceq* node);
  bool undo() override;
  bool redo() override;

 private:
  bool exchange(std::int32_t next_state);

  ceqn_editor& editor_;
  ceq* caret_box_ = nullptr;
  ceq* caret_node_ = nullptr;
  ceq* node_ = nullptr;
  std::uint32_t other_ = 0;  // the old index while done, the new one while undone
};

// The line alignment of the selection's multi-line boxes and matrices, or of the one around the
// caret.
class caction_align final : public caction_restyle {
 public:
  static constexpr std::int32_t type_id = 1;
  explicit caction_align(ceqn_editor* editor) : caction_restyle(editor, type_id, true, false) {}

  using caction_restyle::execute;
  // Flag bit 1 sets the horizontal value, bit 2 the vertical one.
  bool execute(std::int32_t flags, std::int32_t horizontal, std::int32_t vertical);
  bool undo() override;
  bool redo() override;

 private:
  bool swap_kept(std::int32_t next_state);

  ceq* target_ = nullptr;  // the multi-line box or matrix changed without a selection
  ceq* caret_box_ = nullptr;
  ceq* caret_node_ = nullptr;
  std::int32_t horizontal_ = 0;
  std::int32_t vertical_ = 0;
};
