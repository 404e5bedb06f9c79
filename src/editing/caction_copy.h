#pragma once

#include <cstdint>
#include <memory>

#include "model/editstate/caction_blockdelete.h"
#include "model/editstate/ceqn_action.h"

class ceqn_editor;

// Puts the selection on the clipboard as a whole document in the formats of a mask; not undoable.
class caction_copy_formats : public ceqn_action {
 public:
  bool execute() override { return false; }
  bool undo() override { return false; }
  bool redo() override { return false; }

 protected:
  caction_copy_formats(ceqn_editor* editor, std::int32_t type);
  bool copy_with(std::uint32_t mask);

  ceqn_editor& editor_;
};

// Edit > Copy: the formats the options choose.
class caction_copy final : public caction_copy_formats {
 public:
  static constexpr std::int32_t type_id = 7;
  explicit caction_copy(ceqn_editor* editor) : caction_copy_formats(editor, type_id) {}
  bool execute() override;
  // The mask the import/export options ask for.
  static std::uint32_t mask_from_options();
};

class caction_copyAsTeX final : public caction_copy_formats {
 public:
  static constexpr std::int32_t type_id = 42;
  explicit caction_copyAsTeX(ceqn_editor* editor) : caction_copy_formats(editor, type_id) {}
  using caction_copy_formats::execute;
  bool execute(std::int32_t mode);
};

class caction_copyAsLaTeX final : public caction_copy_formats {
 public:
  static constexpr std::int32_t type_id = 51;
  explicit caction_copyAsLaTeX(ceqn_editor* editor) : caction_copy_formats(editor, type_id) {}
  using caction_copy_formats::execute;
  bool execute(std::int32_t variant);
  static std::uint32_t mask_of(std::int32_t variant);
};

// The Copy As commands of one fixed mask.
class caction_copy_as final : public caction_copy_formats {
 public:
  caction_copy_as(ceqn_editor* editor, std::int32_t type, std::uint32_t mask)
      : caction_copy_formats(editor, type), mask_(mask) {}
  bool execute() override { return copy_with(mask_); }

  static constexpr std::int32_t mathml_type = 52;
  static constexpr std::int32_t asciimath_type = 55;
  static constexpr std::int32_t speech_type = 57;
  static constexpr std::int32_t wolfram_alpha_type = 58;

 private:
  std::uint32_t mask_;
};

// Edit > Cut: Copy, then the selection deleted undoably.
class caction_cut final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 8;
  explicit caction_cut(ceqn_editor* editor);
  bool execute() override;
  bool undo() override;
  bool redo() override;

 private:
  ceqn_editor& editor_;
  std::unique_ptr<caction_blockdelete> deletion_;
};
