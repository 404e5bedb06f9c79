#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"
#include "model/editstate/ceqn_action.h"

class ceq;
class ceqn_editor;

// Commands that change one setting of a template, box or symbol at the caret. Each keeps what
// it needs to exchange the new setting with the old one: undo and redo are the same exchange.

// The caret (box and node) a command puts back before it exchanges.
struct kept_caret {
  ceq* box = nullptr;
  ceq* node = nullptr;
};

// An alignment value of the template at the caret (fence, template, large operator, scripts).
class caction_template_align : public ceqn_action {
 public:
  bool execute() override { return false; }
  bool execute(std::int32_t first, std::int32_t third = 0);
  bool undo() override;
  bool redo() override;

 protected:
  caction_template_align(ceqn_editor* editor, std::int32_t type, bool lays_out);
  // Stores the value(s) in the template found from the caret and gives back the old ones.
  virtual bool swap(std::int32_t first, std::int32_t& old_first, std::int32_t third, std::int32_t& old_third) = 0;

  ceqn_editor& editor_;

 private:
  bool exchange(std::int32_t next_state);

  bool lays_out_;
  kept_caret caret_;
  std::int32_t first_ = 0;
  std::int32_t third_ = 0;
};

class caction_fence_align final : public caction_template_align {
 public:
  static constexpr std::int32_t type_id = 47;
  explicit caction_fence_align(ceqn_editor* editor) : caction_template_align(editor, type_id, true) {}

 private:
  bool swap(std::int32_t first, std::int32_t& old_first, std::int32_t, std::int32_t&) override;
};

class caction_root_align final : public caction_template_align {
 public:
  static constexpr std::int32_t type_id = 48;
  explicit caction_root_align(ceqn_editor* editor) : caction_template_align(editor, type_id, true) {}

 private:
  bool swap(std::int32_t first, std::int32_t& old_first, std::int32_t, std::int32_t&) override;
};

class caction_largeop_align final : public caction_template_align {
 public:
  static constexpr std::int32_t type_id = 1;
  explicit caction_largeop_align(ceqn_editor* editor) : caction_template_align(editor, type_id, true) {}

 private:
  bool swap(std::int32_t first, std::int32_t& old_first, std::int32_t, std::int32_t&) override;
};

class caction_scriptbox_align final : public caction_template_align {
 public:
  static constexpr std::int32_t type_id = 50;
  explicit caction_scriptbox_align(ceqn_editor* editor) : caction_template_align(editor, type_id, false) {}

 private:
  bool swap(std::int32_t first, std::int32_t& old_first, std::int32_t third, std::int32_t& old_third) override;
};

class caction_fence_height final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 49;
  explicit caction_fence_height(ceqn_editor* editor);
  bool execute() override { return false; }
  bool execute(ceq* fence, std::int32_t level);
  bool undo() override { return exchange(action_undone); }
  bool redo() override { return exchange(action_done); }

 private:
  bool exchange(std::int32_t next_state);
  ceqn_editor& editor_;
  kept_caret caret_;
  ceq* fence_ = nullptr;
  std::int32_t level_ = 0;
};

class caction_line_spacing final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 56;
  explicit caction_line_spacing(ceqn_editor* editor);
  bool execute() override { return false; }
  bool execute(std::int32_t unit_1, float value_1, std::int32_t unit_2, float value_2);
  bool undo() override { return exchange(action_undone); }
  bool redo() override { return exchange(action_done); }

 private:
  bool exchange(std::int32_t next_state);
  void finish();
  ceqn_editor& editor_;
  ceq* box_ = nullptr;
  kept_caret caret_;
  std::int32_t unit_1_ = 0;
  float value_1_ = 0.0f;
  std::int32_t unit_2_ = 0;
  float value_2_ = 0.0f;
};

class caction_boxunderline final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 53;
  explicit caction_boxunderline(ceqn_editor* editor);
  bool execute() override { return false; }
  bool execute(ceq* box, std::int32_t line_type);
  bool undo() override { return state == action_done && exchange(action_undone); }
  bool redo() override { return state == action_undone && exchange(action_done); }

 private:
  bool exchange(std::int32_t next_state);
  ceqn_editor& editor_;
  ceq* box_ = nullptr;
  std::int32_t other_ = 0;
};

// The selection fields and the caret a command puts back.
struct kept_selection {
  ceq* anchor_box = nullptr;
  ceq* end_box = nullptr;
  ceq* anchor_node = nullptr;
  ceq* end_node = nullptr;
  kept_caret caret;
};

class caction_change_frame_type final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 61;
  explicit caction_change_frame_type(ceqn_editor* editor);
  bool execute() override { return false; }
  bool execute(std::int32_t frame_style);
  bool undo() override { return exchange(action_undone); }
  bool redo() override { return exchange(action_done); }

 private:
  bool exchange(std::int32_t next_state);
  ceqn_editor& editor_;
  kept_selection selection_;
  ceq* frame_ = nullptr;
  std::int32_t other_ = 0;
};

class caction_change_limit_position final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 59;
  explicit caction_change_limit_position(ceqn_editor* editor);
  bool execute() override;
  bool undo() override { return exchange(action_undone); }
  bool redo() override { return exchange(action_done); }

 private:
  bool exchange(std::int32_t next_state);
  ceqn_editor& editor_;
  kept_caret caret_;
  ceq* template_ = nullptr;
};

class caction_change_variable_integral final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 60;
  explicit caction_change_variable_integral(ceqn_editor* editor);
  bool execute() override;
  bool undo() override { return exchange(action_undone); }
  bool redo() override { return exchange(action_done); }

 private:
  bool exchange(std::int32_t next_state);
  ceqn_editor& editor_;
  kept_caret caret_;
  ceq* template_ = nullptr;
};

class caction_change_fence_type final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 62;
  explicit caction_change_fence_type(ceqn_editor* editor);
  bool execute() override { return false; }
  bool execute(std::int32_t left, std::int32_t right);
  bool undo() override;
  bool redo() override;

 private:
  bool remove_fence();
  // Takes the template out of its row and puts the moved content in its place.
  void take_fence_out();
  void put_fence_back();
  void swap_delimiters();
  void finish(std::int32_t next_state);

  ceqn_editor& editor_;
  kept_selection selection_;
  ceq* template_ = nullptr;
  bool removed_ = false;           // the fence was taken out, its content left in the row
  ceq_ptr held_template_;          // the template while it is out of the tree
  ceq_ptr held_content_;           // the copied content while it is out of the tree
  ceq* moved_first_ = nullptr;     // the content moved into the row
  ceq* moved_last_ = nullptr;
  ceq* prev_ = nullptr;            // the template's place at removal
  ceq* parent_ = nullptr;
  ceq_ptr detached_right_;  // a right delimiter out of the tree
  std::uint32_t other_id_ = 0;
  std::int32_t other_left_ = -1;
  std::int32_t other_right_ = -1;
};
