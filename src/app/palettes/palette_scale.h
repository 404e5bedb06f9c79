#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/myrect.h"

// A palette's size in pixels.
struct palette_size {
  friend bool operator==(const palette_size&, const palette_size&) = default;
  int cx = 0;
  int cy = 0;
};

// The scale codes 0..3 of the palettes (100, 150, 200, 300 %) and the cell metrics of each: index
// 0 for the docked palettes and their popups ("PaletteIconList2"), index 1 for the floating
// palettes ("PaletteIconWin2"). One instance serves the process.
class PaletteScale {
 public:
  static constexpr int list = 0;
  static constexpr int window = 1;
  static constexpr int code_count = 4;

  static PaletteScale& Instance();

  // Code for the index: 1 for 150, 2 for 200, 3 for 300, 0 for anything else. Answers the code.
  int SetPercent(int index, int percent);
  int Code(int index) const { return codes_.at(static_cast<std::size_t>(index)); }

  int CellWidth(int index) const;
  int CellHeight(int index) const;
  int Margin(int index) const;
  int Gap(int index) const;
  int RowPad() const;
  double Factor(int index) const;

 private:
  std::array<int, 2> codes_{};
};

// The metrics of one scale code.
struct palette_metrics {
  int percent;
  int cell_width;
  int cell_height;
  int margin;
  int gap;
  int row_pad;
  double factor;
};

// The metrics of a code; an unknown code takes code 0's.
const palette_metrics& metrics_of_code(int code);
// The code of a percent: 1 for 150, 2 for 200, 3 for 300, 0 for anything else.
int code_of_percent(int percent);

// The grid of a group's item sheet at a scale code: the code's margin and gap, and cells of the
// code's size or, for a group whose items are larger (the matrices), larger cells.
struct sheet_grid {
  friend bool operator==(const sheet_grid&, const sheet_grid&) = default;
  int cell_width = 0;
  int cell_height = 0;
  int margin = 0;
  int gap = 0;
};

// The grid of cells of the code's size.
sheet_grid grid_of_code(int code);
// The grid of a group's sheet, kind 0 templates, 1 symbols.
sheet_grid grid_of_group(int code, int kind, int group);

// The scaled view: item sheets made for one code. Cell n of a sheet sits in column n % columns and
// row n / columns; the sheet is as wide as its columns' pitch plus the margin and one pixel, so
// that the column count reads back from its width.
namespace scaled_palette {

// The docked palette of 18 group buttons in one row, at the list code.
palette_size natural_size(int code);
myrect button_rect(int code, int button, int client_height);

palette_size sheet_size(const sheet_grid& grid, int columns, int rows);
// The cell an item's picture fills in the sheet, sheet coordinates.
myrect sheet_cell(const sheet_grid& grid, int columns, int item);

// The popup shows the sheet at (3, 2) in a window 5 wider and 4 higher than the sheet.
palette_size popup_size(palette_size sheet);
int popup_columns(const sheet_grid& grid, palette_size sheet);
int popup_rows(const sheet_grid& grid, palette_size sheet);
myrect popup_cell_rect(const sheet_grid& grid, palette_size sheet, int item);
std::optional<int> popup_hit_test(const sheet_grid& grid, palette_size sheet, int x, int y);

// The floating palette shows the sheet at (0, 0), window code.
int float_columns(const sheet_grid& grid, palette_size sheet);
int float_rows(const sheet_grid& grid, palette_size sheet);
myrect float_cell_rect(const sheet_grid& grid, palette_size sheet, int item);
std::optional<int> float_hit_test(const sheet_grid& grid, palette_size sheet, int x, int y);

}  // namespace scaled_palette

// The stretched view: one sheet of 30-pixel cells stretched by a percentage.
namespace stretched_palette {

int cell(int percent);
int columns(int percent, palette_size sheet);
int rows(int percent, palette_size sheet);
palette_size popup_size(int percent, palette_size sheet);
myrect popup_cell_rect(int percent, palette_size sheet, int item);
std::optional<int> hit_test(int percent, palette_size sheet, int x, int y);

}  // namespace stretched_palette
