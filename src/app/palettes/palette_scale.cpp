/*
 * Turns a scale percentage into cell metrics, and those into the sizes, rectangles and hit tests
 * of the palettes. A percent becomes a code, the code picks a row of the metrics table, and the
 * resulting grid, enlarged for one group, feeds the sheet functions. A sheet's pixel size is the
 * only record of its columns and rows: the popup and floating functions divide them back out, so
 * they need the grid the sheet was made with. The singleton keeps one code per index; the free
 * functions hold no state.
 */
#include "app/palettes/palette_scale.h"

#include "app/palettes/palette_category.h"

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

// Groups whose items do not read in a cell of the code's size, and their cells' width and height
// in percent of it: a 3 x 3 matrix of slots is drawn at about four fifths of the other sheets'
// rate, a 4 x 4 one at about three fifths.
struct large_cells {
  int kind;
  int group;
  int width_percent;
  int height_percent;
};
constexpr large_cells large_cell_groups[] = {
    {palette_kind_template, template_group_matrix, 150, 175},
};

int column_pitch(const palette_metrics& m) { return m.cell_width + m.gap; }
int column_pitch(const sheet_grid& g) { return g.cell_width + g.gap; }
int row_pitch(const sheet_grid& g) { return g.cell_height + g.gap; }

bool inside(palette_size client, int x, int y) { return x >= 0 && y >= 0 && x < client.cx && y < client.cy; }

// Cells are numbered row by row. An unused place in a part-filled last row still gets an index,
// because the item count is not known here.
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

int PaletteScale::SetPercent(int index, int percent) {
  const int code = code_of_percent(percent);
  // An index other than 0 or 1 makes at() throw std::out_of_range; a negative one becomes huge in
  // the cast and throws too.
  codes_.at(static_cast<std::size_t>(index)) = code;
  return code;
}

int PaletteScale::CellWidth(int index) const { return metrics_of_code(Code(index)).cell_width; }
int PaletteScale::CellHeight(int index) const { return metrics_of_code(Code(index)).cell_height; }
int PaletteScale::Margin(int index) const { return metrics_of_code(Code(index)).margin; }
int PaletteScale::Gap(int index) const { return metrics_of_code(Code(index)).gap; }
int PaletteScale::RowPad() const { return metrics_of_code(Code(list)).row_pad; }
double PaletteScale::Factor(int index) const { return metrics_of_code(Code(index)).factor; }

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

sheet_grid grid_of_code(int code) {
  const palette_metrics& m = metrics_of_code(code);
  return {m.cell_width, m.cell_height, m.margin, m.gap};
}

sheet_grid grid_of_group(int code, int kind, int group) {
  sheet_grid grid = grid_of_code(code);
  for (const large_cells& row : large_cell_groups) {
    if (row.kind != kind || row.group != group) continue;
    // Multiplying before dividing keeps the fraction until the end: at code 1 the 48 x 54 cell
    // becomes 72 x 94 (94.5 cut). Margin and gap stay the code's own.
    grid.cell_width = grid.cell_width * row.width_percent / 100;
    grid.cell_height = grid.cell_height * row.height_percent / 100;
  }
  return grid;
}

namespace scaled_palette {

palette_size natural_size(int code) {
  const palette_metrics& m = metrics_of_code(code);
  // At code 0 this is 2 * (20 + 288 + 6) + 8 = 636 wide and 2 + 36 + 12 + 2 = 52 high; the last of
  // the 18 buttons ends at 614.
  return {2 * (10 * m.gap + 9 * m.cell_width + m.row_pad) + 8,
          static_cast<int>(2 * m.factor + m.cell_height + 2 * m.row_pad + 2)};
}

myrect button_rect(int code, int button, int client_height) {
  const palette_metrics& m = metrics_of_code(code);
  const int left = 4 + button * column_pitch(m);
  // Centred, then raised one pixel: in a client 52 high at code 0 the top is 16 / 2 - 1 = 7.
  const int top = (client_height - m.cell_height) / 2 - 1;
  return {left, top, left + m.cell_width, top + m.cell_height};
}

palette_size sheet_size(const sheet_grid& grid, int columns, int rows) {
  // Five columns at code 0 give 5 * 34 + 3 + 1 = 174, and 174 / 34 reads back 5. This holds only
  // while margin + 1 is less than the pitch, as it is for each row of the table.
  return {columns * column_pitch(grid) + grid.margin + 1, rows * row_pitch(grid) + grid.margin + 1};
}

myrect sheet_cell(const sheet_grid& grid, int columns, int item) {
  // columns must not be 0, as the item is divided by it; unlike the popup and floating versions,
  // nothing here guards against that.
  const int left = grid.margin + item % columns * column_pitch(grid);
  const int top = grid.margin + item / columns * row_pitch(grid);
  return {left, top, left + grid.cell_width, top + grid.cell_height};
}

palette_size popup_size(palette_size sheet) { return {sheet.cx + 5, sheet.cy + 4}; }

int popup_columns(const sheet_grid& grid, palette_size sheet) { return sheet.cx / column_pitch(grid); }
int popup_rows(const sheet_grid& grid, palette_size sheet) { return sheet.cy / row_pitch(grid); }

myrect popup_cell_rect(const sheet_grid& grid, palette_size sheet, int item) {
  const int columns = popup_columns(grid, sheet);
  // A sheet narrower than one pitch has no columns, and the item would be divided by zero below.
  if (columns <= 0) return {};
  // At code 0 item 0 gives (5, 4)-(39, 41). Its picture, with the sheet shown at (3, 2), covers
  // (6, 5)-(38, 41), so the frame stands out one pixel at the left, top and right.
  myrect cell(grid.margin + 2, grid.margin + 1, grid.margin + grid.cell_width + 4, grid.margin + grid.cell_height + 2);
  cell.offset(item % columns * column_pitch(grid), item / columns * row_pitch(grid));
  return cell;
}

std::optional<int> popup_hit_test(const sheet_grid& grid, palette_size sheet, int x, int y) {
  if (!inside(popup_size(sheet), x, y)) return std::nullopt;
  // The popup is wider than its sheet, so x can fall past the last column; item_at turns that into
  // none. With five columns at code 0, x from 170 to 178 divides to column 5 and misses.
  return item_at(x / column_pitch(grid), y / row_pitch(grid), popup_columns(grid, sheet), popup_rows(grid, sheet));
}

int float_columns(const sheet_grid& grid, palette_size sheet) { return popup_columns(grid, sheet); }
int float_rows(const sheet_grid& grid, palette_size sheet) { return popup_rows(grid, sheet); }

myrect float_cell_rect(const sheet_grid& grid, palette_size sheet, int item) {
  const int columns = float_columns(grid, sheet);
  if (columns <= 0) return {};
  // One pixel more at the right and bottom than sheet_cell gives: (3, 3)-(36, 40) for item 0 at
  // code 0.
  myrect cell(grid.margin, grid.margin, grid.margin + grid.cell_width + 1, grid.margin + grid.cell_height + 1);
  cell.offset(item % columns * column_pitch(grid), item / columns * row_pitch(grid));
  return cell;
}

std::optional<int> float_hit_test(const sheet_grid& grid, palette_size sheet, int x, int y) {
  if (!inside(sheet, x, y)) return std::nullopt;
  // Integer division rounds towards zero: the margin strip must miss, not fall into column 0.
  if (x < grid.margin || y < grid.margin) return std::nullopt;
  // The gap after a cell counts as part of it: at code 0, x from 3 to 36 is column 0 and 37 starts
  // column 1.
  return item_at((x - grid.margin) / column_pitch(grid), (y - grid.margin) / row_pitch(grid),
                 float_columns(grid, sheet), float_rows(grid, sheet));
}

}  // namespace scaled_palette

namespace stretched_palette {

// Cut to whole pixels: 150 % gives 45, while 3 % gives 0, which is why the callers test for a cell
// of 0 before dividing.
int cell(int percent) { return static_cast<int>(stretched_cell * stretch(percent)); }

int columns(int percent, palette_size sheet) {
  const int c = cell(percent);
  // The sheet's width is stretched before the division: 300 pixels at 150 % are 450, so 450 / 45 =
  // 10 columns.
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
  // Cells adjoin without a gap, each c wide and c - 1 high: at 100 % item 0 is (4, 4)-(34, 33) and
  // item 1 starts at 34.
  return {4 + column * c, 4 + row * c, 4 + c + column * c, 3 + c + row * c};
}

std::optional<int> hit_test(int percent, palette_size sheet, int x, int y) {
  if (!inside(popup_size(percent, sheet), x, y)) return std::nullopt;
  const int c = cell(percent);
  if (c <= 0) return std::nullopt;
  return item_at(x / c, y / c, columns(percent, sheet), rows(percent, sheet));
}

}  // namespace stretched_palette
