#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "editing/insert_ui.h"
#include "model/settings/matrix_settings.h"

// An insert_ui for tests, installed for its own lifetime: Shift as set, each dialog answered from
// its scripted choice (none: Cancel), and what each dialog was opened with recorded.
struct scripted_insert_ui final : insert_ui {
  bool shift_held() override { return shift; }
  bool choose_fence(fence_choice& choice) override {
    ++fence_dialogs;
    if (!fence) return false;
    choice = *fence;
    return true;
  }
  bool choose_frame(std::int32_t style, bool existing_frame, frame_choice& choice) override {
    frame_opened_with.push_back({style, existing_frame});
    if (!frame) return false;
    choice = *frame;
    return true;
  }
  bool choose_matrix(std::int32_t columns, std::int32_t rows, matrix_settings& settings) override {
    matrix_opened_with.push_back({columns, rows});
    if (!matrix) return false;
    settings = *matrix;
    return true;
  }
  void show_horizontal_fence_dialog() override { ++horizontal_fence_dialogs; }
  void show_style_sheet(std::int32_t page) override { style_sheet_pages.push_back(page); }

  struct opened {
    std::int32_t first;
    std::int32_t second;
  };

  bool shift = false;
  std::optional<fence_choice> fence;
  std::optional<frame_choice> frame;
  std::optional<matrix_settings> matrix;
  int fence_dialogs = 0;
  int horizontal_fence_dialogs = 0;
  std::vector<opened> frame_opened_with;
  std::vector<opened> matrix_opened_with;
  std::vector<std::int32_t> style_sheet_pages;
  insert_ui_override installed{*this};
};
