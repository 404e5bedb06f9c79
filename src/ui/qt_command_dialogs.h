/*
 * Declares the command layer's dialog interface as implemented with Qt: callers pass the current
 * values in and get either true with the answer in the reference parameters or false when the user
 * gave none. change_matrix answers with a pointer instead, and the void methods report nothing
 * back.
 */
#pragma once

#include "app/command_host.h"

class QWidget;

// The document commands' dialogs over Qt. The style-set, preference, matrix and line-spacing
// dialogs are not part of this window yet: their commands show that they are missing.
class qt_command_dialogs final : public command_dialogs {
 public:
  explicit qt_command_dialogs(QWidget* parent) : parent_(parent) {}

  bool choose_font(const font_request& request, font_answer& answer) override;
  bool choose_other_size(float& points) override;
  bool choose_size_unit(std::int32_t current, std::int32_t& unit) override;
  bool choose_fence_alignment(std::int32_t current, std::int32_t& chosen) override;
  bool choose_template_alignment(std::int32_t current, std::int32_t& chosen) override;
  bool choose_largeop_alignment(std::int32_t current, std::int32_t& chosen) override;
  bool choose_script_alignment(std::int32_t size_mode, std::int32_t& alignment, std::int32_t& second) override;
  void adjust_fence_height(CVelmorantDoc& document, std::int32_t height) override;
  void adjust_line_spacing(CVelmorantDoc& document) override;
  ceq_ptr change_matrix(CVelmorantDoc& document, const ceq& matrix) override;
  void run_style_sets(CVelmorantDoc& document) override;
  void run_preferences(CVelmorantDoc& document) override;
  void define_style_sheet(CVelmorantDoc& document, std::int32_t page) override;

 private:
  bool choose_item(const char* title, std::initializer_list<const char*> items, std::int32_t current,
                   std::int32_t& chosen);
  void missing(const char* name);

  // Serves as the parent of the dialogs and is not owned: nothing here deletes it, so the widget
  // has to outlive this object.
  QWidget* parent_;
};
