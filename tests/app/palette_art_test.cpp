#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/palette_art.h"
#include "app/palette_categories.h"
#include "app/palette_scale.h"
#include "core/myrect.h"
#include "editing/insert_ui.h"
#include "model/settings/matrix_settings.h"

#include "command_test_host.h"

namespace {

// The window's dialogs: each one asked is written down and answered OK, as a user might.
class recording_insert_ui final : public insert_ui {
 public:
  bool shift_held() override { return true; }
  bool choose_fence(fence_choice& choice) override {
    asked.emplace_back("fence");
    choice.left = 0;
    choice.right = 0;
    return true;
  }
  bool choose_frame(std::int32_t style, bool, frame_choice& choice) override {
    asked.emplace_back("frame");
    choice.style = style;
    return true;
  }
  bool choose_matrix(std::int32_t columns, std::int32_t rows, matrix_settings& settings) override {
    asked.emplace_back("matrix");
    settings.columns = columns;
    settings.rows = rows;
    return true;
  }
  void show_horizontal_fence_dialog() override { asked.emplace_back("horizontal fence"); }
  void show_style_sheet(std::int32_t) override { asked.emplace_back("style sheet"); }

  std::vector<std::string> asked;
};

// Fonts, a prompt that counts beeps and the window's dialogs standing by.
struct PaletteArtTest : ::testing::Test {
  platform::memory_profile profile;
  platform::scripted_prompt prompt;
  platform::fixed_clock clock;
  platform::fixed_folders folders;
  platform::app_state app = without_font_check();
  platform::fixed_key_state keys;
  platform::services_override installed{platform::services{profile, prompt, clock, folders, app, shared_fonts(), keys}};
  recording_insert_ui dialogs;
  insert_ui_override window_dialogs{dialogs};
};

bool has_ink_in(const palette_picture& picture, const myrect& cell) {
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) {
      if (picture.argb[static_cast<std::size_t>(y * picture.width + x)] != 0) return true;
    }
  }
  return false;
}

std::vector<std::uint32_t> pixels_of(const palette_picture& picture, const myrect& cell) {
  std::vector<std::uint32_t> pixels;
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) pixels.push_back(picture.argb[static_cast<std::size_t>(y * picture.width + x)]);
  }
  return pixels;
}

myrect cell_of(int kind, int group, int item) {
  return scaled_palette::sheet_cell(0, palette_sheet_columns(palette_item_count(kind, group)), item);
}

TEST_F(PaletteArtTest, EverySheetIsDrawnWithoutADialogOrBeepAndEveryCellHasInk) {
  for (const int kind : {palette_kind_template, palette_kind_symbol}) {
    for (int group = 0; group < palette_group_count; ++group) {
      const palette_picture sheet = draw_palette_sheet(shared_fonts(), kind, group, 0, 1);
      const std::vector<bool> supported = palette_supported_items(kind, group);
      for (int item = 0; item < static_cast<int>(supported.size()); ++item) {
        if (!supported[static_cast<std::size_t>(item)]) continue;
        EXPECT_TRUE(has_ink_in(sheet, cell_of(kind, group, item))) << "kind " << kind << " group " << group << " item " << item;
      }
      EXPECT_TRUE(has_ink(draw_palette_button(shared_fonts(), kind, group, 0, 1))) << "kind " << kind << " group " << group;
      EXPECT_TRUE(dialogs.asked.empty()) << "kind " << kind << " group " << group << " asked " << dialogs.asked.front();
      dialogs.asked.clear();
    }
  }
  EXPECT_EQ(prompt.beeps, 0);
  EXPECT_TRUE(prompt.messages.empty());
}

// Pixels a reader sees at a glance: nearly opaque ink.
int strong_ink(const palette_picture& picture, const myrect& cell) {
  int count = 0;
  for (const std::uint32_t pixel : pixels_of(picture, cell)) count += (pixel >> 24) >= 192 ? 1 : 0;
  return count;
}

// Spaces, struts and alignment marks show on the screen as faint grey marks; in a palette they
// stand alone and must read: their buttons and every cell of their sheets have strong ink, and a
// button's mark is more than a speck.
TEST_F(PaletteArtTest, ButtonsAndCellsOfInvisibleItemsAreDrawnDark) {
  constexpr int space_group = 15;
  constexpr int strut_group = 16;
  constexpr int align_group = 17;
  constexpr int button_minimum = 12;
  for (const int group : {space_group, strut_group, align_group}) {
    for (const int ratio : {1, 2}) {
      const palette_picture button = draw_palette_button(shared_fonts(), palette_kind_template, group, 0, ratio);
      EXPECT_GE(strong_ink(button, {0, 0, button.width, button.height}), button_minimum * ratio)
          << "group " << group << " ratio " << ratio;
    }
    const palette_picture sheet = draw_palette_sheet(shared_fonts(), palette_kind_template, group, 0, 1);
    const std::vector<bool> supported = palette_supported_items(palette_kind_template, group);
    for (int item = 0; item < static_cast<int>(supported.size()); ++item) {
      if (!supported[static_cast<std::size_t>(item)]) continue;
      EXPECT_GT(strong_ink(sheet, cell_of(palette_kind_template, group, item)), 0) << "group " << group << " item " << item;
    }
  }
}

// Cells whose items differ only in where their slots sit about a base: each pair must look
// different.
TEST_F(PaletteArtTest, ScriptsAndLimitsShowTheSideOfTheirBase) {
  struct pair_case {
    int group;
    int first;
    int second;
    const char* what;
  };
  const pair_case cases[] = {
      {2, 0, 3, "right and left superscript"},
      {2, 1, 4, "right and left subscript"},
      {2, 2, 5, "right and left scripts"},
      {9, 0, 4, "limit above and superscript of an operator"},
      {9, 1, 5, "limit below and subscript of an operator"},
  };
  for (const pair_case& c : cases) {
    const palette_picture sheet = draw_palette_sheet(shared_fonts(), palette_kind_template, c.group, 0, 1);
    EXPECT_NE(pixels_of(sheet, cell_of(palette_kind_template, c.group, c.first)),
              pixels_of(sheet, cell_of(palette_kind_template, c.group, c.second)))
        << c.what;
  }
}

}  // namespace
