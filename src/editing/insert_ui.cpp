/*
 * Holds the insert_ui in force, with a fallback for when none is installed: it reads Shift from
 * the key state and answers each dialog with false, leaving the choice untouched.
 */
#include "editing/insert_ui.h"

#include "platform/key_state.h"
#include "platform/services.h"
#include "platform/virtual_keys.h"

namespace {

class headless_insert_ui final : public insert_ui {
 public:
  // Whatever delivers the key being handled (the window, an edit script) holds its modifiers in
  // the key state.
  bool shift_held() override { return platform::current_services().keys.is_down(platform::vk_shift); }
  bool choose_fence(fence_choice&) override { return false; }
  bool choose_frame(std::int32_t, bool, frame_choice&) override { return false; }
  bool choose_matrix(std::int32_t, std::int32_t, matrix_settings&) override { return false; }
  void show_horizontal_fence_dialog() override {}
  void show_style_sheet(std::int32_t) override {}
};

// Null stands for the headless one.
insert_ui* active = nullptr;

insert_ui& headless() {
  static headless_insert_ui ui;
  return ui;
}

}  // namespace

insert_ui& current_insert_ui() { return active != nullptr ? *active : headless(); }

insert_ui_override::insert_ui_override(insert_ui& replacement) : previous_(active) { active = &replacement; }

// If the outer of two nested overrides ended first, the inner one would later put back a pointer
// to the outer's replacement.
insert_ui_override::~insert_ui_override() { active = previous_; }
