/*
 * Computes the sizes of palette cells, buttons, sheets and popups, and finds the item under a
 * point. A zoom percentage is reduced to a code that picks a row of the metrics table, and the
 * scaled functions work from that row. Column and row counts are not stored but recovered from the
 * sheet's size, so the sheet size, cell rectangles and hit tests must keep to the same pitch. The
 * stretched functions use no table: they multiply a square cell and the sheet by the percentage.
 */
#include "app/palette_scale.h"

namespace {

// Percent, cell width, cell height, margin, gap, row pad (list index only), factor.
constexpr std::array<palette_metrics, PaletteScale::code_count> metrics_table = {{
    {100, 32, 36, 3, 2, 6, 1.0},
    {150, 48, 54, 5, 3, 5, 1.5},
    {200, 64, 72, 7, 4, 4, 2.0},
    {300, 96, 108, 10, 6, 3, 3.0},
}};

// The stretched view's cell at 100 %.
constexpr int stretched_cell = 30;

int column_pitch(const palette_metrics& m) { return m.cell_width + m.gap; }
int row_pitch(const palette_metrics& m) { return m.cell_height + m.gap; }

bool inside(palette_size client, int x, int y) { return x >= 0 && y >= 0 && x < client.cx && y < client.cy; }

// Rejects points in the strip to the right of or below the last full cell, then numbers the items
// row by row.
std::optional<int> item_at(int column, int row, int columns, int rows) {
  if (column < 0 || row < 0 || column >= columns || row >= rows) return std::nullopt;
  return column + row * columns;
}

double stretch(int percent) { return percent / 100.0; }

}  // namespace

PaletteScale& PaletteScale::Instance() {
  static PaletteScale instance;
  return instance;
}

// A percentage without its own row is stored as code 0, and the returned code tells the caller
// what was taken. A bad index makes at() throw.
int PaletteScale::SetPercent(int index, int percent) {
  const int code = code_of_percent(percent);
  codes_.at(static_cast<std::size_t>(index)) = code;
  return code;
}

int PaletteScale::CellWidth(int index) const { return metrics_of_code(Code(index)).cell_width; }
int PaletteScale::CellHeight(int index) const { return metrics_of_code(Code(index)).cell_height; }
int PaletteScale::Margin(int index) const { return metrics_of_code(Code(index)).margin; }
int PaletteScale::Gap(int index) const { return metrics_of_code(Code(index)).gap; }
int PaletteScale::RowPad() const { return metrics_of_code(Code(list)).row_pad; }
double PaletteScale::Factor(int index) const { return metrics_of_code(Code(index)).factor; }

// An unknown code falls back to the 100 percent row, so callers need no check of their own.
const palette_metrics& metrics_of_code(int code) {
  if (code < 0 || code >= PaletteScale::code_count) return metrics_table[0];
  return metrics_table[static_cast<std::size_t>(code)];
}

int code_of_percent(int percent) {
  switch (percent) {
    case 150: return 1;
    case 200: return 2;
    case 300: return 3;
    default: return 0;
  }
}

namespace scaled_palette {

// Room for two blocks of nine buttons: code 0 gives 2 * (20 + 288 + 6) + 8 = 636 by 2 + 36 + 12 +
// 2 = 52.
palette_size natural_size(int code) {
  const palette_metrics& m = metrics_of_code(code);
  return {2 * (10 * m.gap + 9 * m.cell_width + m.row_pad) + 8,
          static_cast<int>(2 * m.factor + m.cell_height + 2 * m.row_pad + 2)};
}

// Centred vertically, then one pixel higher: button 2 of code 0 in a client height of 52 starts at
// (72, 7).
myrect button_rect(int code, int button, int client_height) {
  const palette_metrics& m = metrics_of_code(code);
  const int left = 4 + button * column_pitch(m);
  const int top = (client_height - m.cell_height) / 2 - 1;
  return {left, top, left + m.cell_width, top + m.cell_height};
}

// Four columns and three rows of code 0 take 4 * 34 + 3 + 1 = 140 by 3 * 38 + 3 + 1 = 118.
palette_size sheet_size(int code, int columns, int rows) {
  const palette_metrics& m = metrics_of_code(code);
  return {columns * column_pitch(m) + m.margin + 1, rows * row_pitch(m) + m.margin + 1};
}

// Needs a column count above 0. With four columns, item 5 falls in column 1 of row 1, at (37, 41)
// for code 0.
myrect sheet_cell(int code, int columns, int item) {
  const palette_metrics& m = metrics_of_code(code);
  const int left = m.margin + item % columns * column_pitch(m);
  const int top = m.margin + item / columns * row_pitch(m);
  return {left, top, left + m.cell_width, top + m.cell_height};
}

palette_size popup_size(palette_size sheet) { return {sheet.cx + 5, sheet.cy + 4}; }

// Undoes sheet_size: 140 / 34 is 4 again. This holds because margin + 1 is smaller than a pitch in
// every row of the table.
int popup_columns(int code, palette_size sheet) { return sheet.cx / column_pitch(metrics_of_code(code)); }
int popup_rows(int code, palette_size sheet) { return sheet.cy / row_pitch(metrics_of_code(code)); }

myrect popup_cell_rect(int code, palette_size sheet, int item) {
  const palette_metrics& m = metrics_of_code(code);
  const int columns = popup_columns(code, sheet);
  // A sheet narrower than one pitch has no columns, and the division below would be by zero.
  if (columns <= 0) return {};
  myrect cell(m.margin + 2, m.margin + 1, m.margin + m.cell_width + 4, m.margin + m.cell_height + 2);
  cell.offset(item % columns * column_pitch(m), item / columns * row_pitch(m));
  return cell;
}

std::optional<int> popup_hit_test(int code, palette_size sheet, int x, int y) {
  if (!inside(popup_size(sheet), x, y)) return std::nullopt;
  const palette_metrics& m = metrics_of_code(code);
  // The margin is not subtracted here, unlike in float_hit_test, so the left and top edges count
  // as the first column and row. On a 140 wide sheet of code 0, x from 136 on gives column 4 and
  // misses.
  return item_at(x / column_pitch(m), y / row_pitch(m), popup_columns(code, sheet), popup_rows(code, sheet));
}

int float_columns(int code, palette_size sheet) { return popup_columns(code, sheet); }
int float_rows(int code, palette_size sheet) { return popup_rows(code, sheet); }

myrect float_cell_rect(int code, palette_size sheet, int item) {
  const palette_metrics& m = metrics_of_code(code);
  const int columns = float_columns(code, sheet);
  if (columns <= 0) return {};
  // One pixel wider and higher than the cell that sheet_cell gives for the same item.
  myrect cell(m.margin, m.margin, m.margin + m.cell_width + 1, m.margin + m.cell_height + 1);
  cell.offset(item % columns * column_pitch(m), item / columns * row_pitch(m));
  return cell;
}

std::optional<int> float_hit_test(int code, palette_size sheet, int x, int y) {
  if (!inside(sheet, x, y)) return std::nullopt;
  const palette_metrics& m = metrics_of_code(code);
  // Integer division rounds towards zero: the margin strip must miss, not fall into column 0.
  if (x < m.margin || y < m.margin) return std::nullopt;
  // The gap after a cell belongs to that cell: with code 0, x from 3 to 36 is column 0 and 37
  // starts column 1.
  return item_at((x - m.margin) / column_pitch(m), (y - m.margin) / row_pitch(m), float_columns(code, sheet),
                 float_rows(code, sheet));
}

}  // namespace scaled_palette

namespace stretched_palette {

int cell(int percent) { return static_cast<int>(stretched_cell * stretch(percent)); }

int columns(int percent, palette_size sheet) {
  const int c = cell(percent);
  // The sheet is given at 100 percent: a width of 140 at 150 percent is 210, which holds 4 cells
  // of 45. Percentages too small for a cell of one pixel give no columns.
  return c <= 0 ? 0 : static_cast<int>(sheet.cx * stretch(percent)) / c;
}

int rows(int percent, palette_size sheet) {
  const int c = cell(percent);
  return c <= 0 ? 0 : static_cast<int>(sheet.cy * stretch(percent)) / c;
}

palette_size popup_size(int percent, palette_size sheet) {
  return {static_cast<int>(stretch(percent) * sheet.cx) + 5, static_cast<int>(stretch(percent) * sheet.cy) + 4};
}

myrect popup_cell_rect(int percent, palette_size sheet, int item) {
  const int c = cell(percent);
  const int count = columns(percent, sheet);
  if (c <= 0 || count <= 0) return {};
  const int column = item % count;
  const int row = item / count;
  // A cell is as wide as the pitch but one pixel less high: item 5 of four columns at 150 percent
  // is (49, 49) to (94, 93).
  return {4 + column * c, 4 + row * c, 4 + c + column * c, 3 + c + row * c};
}

std::optional<int> hit_test(int percent, palette_size sheet, int x, int y) {
  if (!inside(popup_size(percent, sheet), x, y)) return std::nullopt;
  const int c = cell(percent);
  if (c <= 0) return std::nullopt;
  // Counts from the popup's own edge, without the offset of 4 that popup_cell_rect adds.
  return item_at(x / c, y / c, columns(percent, sheet), rows(percent, sheet));
}

}  // namespace stretched_palette
