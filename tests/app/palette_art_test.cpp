#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/palettes/palette_art.h"
#include "app/palettes/palette_category.h"
#include "app/palettes/palette_scale.h"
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
struct PaletteArtTest : ::testing::Test, app_doubles {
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
  return scaled_palette::sheet_cell(grid_of_group(0, kind, group), palette_sheet_columns(palette_item_count(kind, group)), item);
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

// The smallest rectangle of the cell holding ink; empty when there is none.
myrect ink_bounds_in(const palette_picture& picture, const myrect& cell) {
  myrect ink{cell.right, cell.bottom, cell.left, cell.top};
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) {
      if (picture.argb[static_cast<std::size_t>(y * picture.width + x)] == 0) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
    }
  }
  return ink.left < ink.right ? ink : myrect{};
}

// The sheet is drawn on the grid the widgets hit-test: its size is the grid's sheet, each item's
// picture lies whole inside its cell (ink on a cell's edge is a picture cut off), and the middle
// of its ink picks the item in the floating sheet and in the popup.
TEST_F(PaletteArtTest, SheetsAreDrawnWholeOnTheCellsTheirHitTestsUse) {
  struct sheet_case {
    int kind;
    int group;
    int code;
    int ratio;
  };
  std::vector<sheet_case> cases;
  for (const int kind : {palette_kind_template, palette_kind_symbol}) {
    for (int group = 0; group < palette_group_count; ++group) cases.push_back({kind, group, 0, 1});
  }
  for (const int code : {0, 1, 2}) {
    for (const int ratio : {1, 2}) cases.push_back({palette_kind_template, template_group_matrix, code, ratio});
  }
  for (const sheet_case& c : cases) {
    const std::string where = "kind " + std::to_string(c.kind) + " group " + std::to_string(c.group) + " code " +
                              std::to_string(c.code) + " ratio " + std::to_string(c.ratio);
    const palette_picture sheet = draw_palette_sheet(shared_fonts(), c.kind, c.group, c.code, c.ratio);
    const int count = palette_item_count(c.kind, c.group);
    const int columns = palette_sheet_columns(count);
    const sheet_grid grid = grid_of_group(c.code, c.kind, c.group);
    const palette_size size = scaled_palette::sheet_size(grid, columns, palette_sheet_rows(count));
    ASSERT_EQ(sheet.width, size.cx * c.ratio) << where;
    ASSERT_EQ(sheet.height, size.cy * c.ratio) << where;
    const std::vector<bool> supported = palette_supported_items(c.kind, c.group);
    for (int item = 0; item < count; ++item) {
      if (!supported[static_cast<std::size_t>(item)]) continue;
      const myrect cell = scaled_palette::sheet_cell(grid, columns, item);
      const myrect device_cell{cell.left * c.ratio, cell.top * c.ratio, cell.right * c.ratio, cell.bottom * c.ratio};
      const myrect ink = ink_bounds_in(sheet, device_cell);
      ASSERT_GT(ink.width(), 0) << where << " item " << item;
      EXPECT_TRUE(ink.left > device_cell.left && ink.top > device_cell.top && ink.right < device_cell.right &&
                  ink.bottom < device_cell.bottom)
          << where << " item " << item;
      const int x = (ink.left + ink.right) / 2 / c.ratio;
      const int y = (ink.top + ink.bottom) / 2 / c.ratio;
      EXPECT_EQ(scaled_palette::float_hit_test(grid, size, x, y), item) << where << " item " << item;
      EXPECT_EQ(scaled_palette::popup_hit_test(grid, size, x + 3, y + 2), item) << where << " item " << item;
    }
  }
}

// A matrix of slots must read in its cell: at ratio 1 and 2 every row of slots gets at least 12
// pixels of height per ratio, where a cell of the other sheets' size left a 4 x 4 matrix about 7.
TEST_F(PaletteArtTest, MatricesAreDrawnLargeEnoughToRead) {
  struct matrix_case {
    int item;
    int rows;
    const char* what;
  };
  const matrix_case cases[] = {{2, 2, "2 x 2"}, {5, 3, "3 x 3"}, {8, 4, "4 x 4"}, {14, 3, "3 x 3 with dots"}};
  constexpr int row_height = 12;
  const int columns = palette_sheet_columns(palette_item_count(palette_kind_template, template_group_matrix));
  const sheet_grid grid = grid_of_group(0, palette_kind_template, template_group_matrix);
  for (const int ratio : {1, 2}) {
    const palette_picture sheet = draw_palette_sheet(shared_fonts(), palette_kind_template, template_group_matrix, 0, ratio);
    for (const matrix_case& c : cases) {
      const myrect cell = scaled_palette::sheet_cell(grid, columns, c.item);
      const myrect ink = ink_bounds_in(sheet, {cell.left * ratio, cell.top * ratio, cell.right * ratio, cell.bottom * ratio});
      EXPECT_GE(ink.height(), c.rows * row_height * ratio) << c.what << " at ratio " << ratio;
    }
  }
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

// The column of the cell holding the most ink: the stem of a strut.
int densest_column(const palette_picture& picture, const myrect& cell) {
  int best = cell.left;
  int best_count = -1;
  for (int x = cell.left; x < cell.right; ++x) {
    int count = 0;
    for (int y = cell.top; y < cell.bottom; ++y) {
      count += picture.argb[static_cast<std::size_t>(y * picture.width + x)] != 0 ? 1 : 0;
    }
    if (count > best_count) {
      best = x;
      best_count = count;
    }
  }
  return best;
}

// Struts and alignment marks are a point or two of thin lines: at either ratio a strut with serifs
// shows them on both sides of its stem (a one-point serif at ratio 1 once inked only the stem and
// one side, and the strut read as a bracket), and the marks grow to read in their cells (an
// alignment mark was three pixels tall).
TEST_F(PaletteArtTest, StrutAndAlignmentCellsShowTheirWholeShape) {
  constexpr int strut_group = 16;
  constexpr int align_group = 17;
  struct mark_case {
    int group;
    int item;
    bool serifs;
    int least_height_quarters;
    const char* what;
  };
  const mark_case cases[] = {
      {strut_group, 0, false, 2, "strut"},
      {strut_group, 1, true, 1, "ascent strut"},
      {strut_group, 2, true, 0, "descent strut"},
      {align_group, 0, false, 1, "alignment mark"},
  };
  for (const int ratio : {1, 2}) {
    const palette_picture struts = draw_palette_sheet(shared_fonts(), palette_kind_template, strut_group, 0, ratio);
    const palette_picture aligns = draw_palette_sheet(shared_fonts(), palette_kind_template, align_group, 0, ratio);
    for (const mark_case& c : cases) {
      const palette_picture& sheet = c.group == strut_group ? struts : aligns;
      const myrect cell = cell_of(palette_kind_template, c.group, c.item);
      const myrect device_cell{cell.left * ratio, cell.top * ratio, cell.right * ratio, cell.bottom * ratio};
      const myrect ink = ink_bounds_in(sheet, device_cell);
      ASSERT_GT(ink.width(), 0) << c.what << " at ratio " << ratio;
      EXPECT_GE(4 * ink.height(), c.least_height_quarters * device_cell.height()) << c.what << " at ratio " << ratio;
      if (!c.serifs) continue;
      const int stem = densest_column(sheet, ink);
      EXPECT_LT(ink.left, stem) << c.what << " at ratio " << ratio;
      EXPECT_GT(ink.right - 1, stem) << c.what << " at ratio " << ratio;
    }
  }
}

}  // namespace
