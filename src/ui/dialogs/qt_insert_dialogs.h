#pragma once

#include "editing/insert_ui.h"

class command_host;
class QWidget;

// The insert items' dialogs over Qt: fence types, frame types and the matrix, each working on
// the active document. Installed by the main frame for its lifetime.
class qt_insert_dialogs final : public insert_ui {
 public:
  qt_insert_dialogs(QWidget* parent, command_host& host) : parent_(parent), host_(host) {}

  bool shift_held() override;
  bool choose_fence(fence_choice& choice) override;
  bool choose_frame(std::int32_t style, bool existing_frame, frame_choice& choice) override;
  bool choose_matrix(std::int32_t columns, std::int32_t rows, matrix_settings& settings) override;
  // The horizontal-fence dialog offers nothing to choose and inserts nothing: it is not shown.
  void show_horizontal_fence_dialog() override {}
  // The style-definition sheet at a page, over the active document.
  void show_style_sheet(std::int32_t page) override;

 private:
  QWidget* parent_;
  command_host& host_;
};
