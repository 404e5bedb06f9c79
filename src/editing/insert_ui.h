#pragma once

#include <cstdint>

struct matrix_settings;

// What the insert items ask of the user interface: the Shift key at the moment of a command and
// the modal dialogs some items open. The application installs the real one; until then (and in
// headless runs) Shift is what the key state holds and every dialog answers Cancel.
class insert_ui {
 public:
  // What the fence-type dialog chose: delimiter codes (-1 for none), the fence height adjustment
  // and whether the fence at the caret is to be changed instead of a new one inserted.
  struct fence_choice {
    std::int32_t left = -1;
    std::int32_t right = -1;
    std::int32_t height = 0;
    bool change = false;
  };
  // What the frame dialog chose: the frame style and whether the existing frame is to be changed.
  struct frame_choice {
    std::int32_t style = 0;
    bool change = false;
  };

  virtual ~insert_ui() = default;

  virtual bool shift_held() = 0;
  // Each answers true when the dialog ended with OK, the choice then filled.
  virtual bool choose_fence(fence_choice& choice) = 0;
  // Opens with the style and the existing-frame flag.
  virtual bool choose_frame(std::int32_t style, bool existing_frame, frame_choice& choice) = 0;
  // Opens with the initial column and row counts.
  virtual bool choose_matrix(std::int32_t columns, std::int32_t rows, matrix_settings& settings) = 0;
  // The horizontal-fence dialog: it offers nothing to choose, so it is only shown.
  virtual void show_horizontal_fence_dialog() = 0;
  // The style-definition sheet of the active document on the page (0 spacing, 1 style, 2 size,
  // 3 shape), when there is an active document.
  virtual void show_style_sheet(std::int32_t page) = 0;
};

insert_ui& current_insert_ui();

// Installs an insert_ui for its own lifetime; overrides nest and end in reverse order.
class insert_ui_override {
 public:
  explicit insert_ui_override(insert_ui& replacement);
  ~insert_ui_override();
  insert_ui_override(const insert_ui_override&) = delete;
  insert_ui_override& operator=(const insert_ui_override&) = delete;

 private:
  insert_ui* previous_;
};
