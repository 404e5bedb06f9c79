#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/myrect.h"
#include "core/rounding.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "templates/ctempl_layout.h"
#include "templates/ctempl_matrix.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

namespace {

constexpr std::int32_t row_align_baseline = 0;
constexpr std::int32_t row_align_top = 1;
constexpr std::int32_t row_align_bottom = 2;

constexpr int max_lines = ctempl_matrix::max_lines;
constexpr int no_value = std::numeric_limits<int>::min();

template <class T>
using per_line = std::array<T, max_lines>;

// The lengths of step 1, in view units at the template's size.
struct matrix_lengths {
  int row_spacing = 0;
  int min_line_gap = 0;
  int column_spacing = 0;
  int t = 1;  // rule thickness
  int horizontal_overhang = 0;
  int vertical_overhang = 0;
  int a = 0;  // nominal ascent, truncated
  int d = 0;  // nominal descent, truncated
};

matrix_lengths lengths_of(const ceqn& eqn, const ceq* node) {
  const std::uint32_t rate = eqn.view_rate;
  const float ts = size_points(eqn, node);
  const auto view = [&](std::int32_t setting) { return spacing_view(eqn, setting, ts); };
  const double size = scale_to_view(ts, rate);
  const double p98 = eqn.spacing(spacing_baseline_displacement).value();
  matrix_lengths l;
  l.row_spacing = trunc_to_int(view(spacing_matrix_row_spacing));
  l.min_line_gap = round_to_int(view(spacing_matrix_min_line_gap));
  l.column_spacing = trunc_to_int(view(spacing_matrix_column_spacing));
  l.t = std::max(1, round_to_int(view(spacing_matrix_line_thickness)));
  l.horizontal_overhang = round_to_int(view(spacing_matrix_horizontal_overhang));
  l.vertical_overhang = round_to_int(view(spacing_matrix_vertical_overhang));
  l.a = trunc_to_int(size * (100.0 - p98) / 100.0);
  l.d = trunc_to_int(size * p98 / 100.0);
  return l;
}

// The columns and cells in the layout's fixed tables, cell[c][r].
struct matrix_grid {
  int rows = 0;
  int columns = 0;
  per_line<ceq*> column{};
  per_line<per_line<ceq*>> cell{};
};

// False unless the template holds as many columns, each of as many cells, as its record says.
bool collect_grid(ceq* node, const cinfo_matrix& info, matrix_grid& grid) {
  if (!ctempl_matrix::valid_count(info.rows) || !ctempl_matrix::valid_count(info.columns)) return false;
  grid.rows = info.rows;
  grid.columns = info.columns;
  ceq* column = node->child;
  for (int c = 0; c < grid.columns; ++c, column = column->next) {
    if (column == nullptr) return false;
    grid.column[c] = column;
    ceq* cell = column->child;
    for (int r = 0; r < grid.rows; ++r, cell = cell->next) {
      if (cell == nullptr) return false;
      grid.cell[c][r] = cell;
    }
  }
  return true;
}

// Row measures of steps 2 and 3: each cell's baseline b, each row's largest baseline asc, ink
// bottom ink and height h, measured from the row's top with the cells on the row's baseline.
struct row_measures {
  per_line<per_line<int>> b{};
  per_line<int> asc{};
  per_line<int> ink{};
  per_line<int> h{};
  int wmax = no_value;
};

row_measures measure_rows(const matrix_grid& grid) {
  row_measures m;
  m.asc.fill(no_value);
  m.ink.fill(no_value);
  m.h.fill(no_value);
  for (int c = 0; c < grid.columns; ++c) {
    for (int r = 0; r < grid.rows; ++r) {
      m.b[c][r] = grid.cell[c][r]->baseline;
      m.asc[r] = std::max(m.asc[r], m.b[c][r]);
    }
  }
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.columns; ++c) {
      const ceq* const cell = grid.cell[c][r];
      const int d = m.asc[r] - m.b[c][r];
      m.ink[r] = std::max(m.ink[r], cell->extent.bottom + d);
      m.h[r] = std::max(m.h[r], cell->box.height() + d);
      m.wmax = std::max(m.wmax, cell->box.right);
    }
  }
  return m;
}

// Step 4: rows stand one row spacing apart baseline to baseline, never closer than the minimum
// gap; a row taller than the template's font is measured by its ink.
per_line<int> row_tops(const matrix_grid& grid, const row_measures& m, const matrix_lengths& l, int font_height) {
  per_line<int> top{};
  for (int r = 1; r < grid.rows; ++r) {
    const bool fits_font = static_cast<std::uint32_t>(m.h[r - 1]) <= static_cast<std::uint32_t>(font_height);
    const int prev = fits_font ? m.h[r - 1] : m.ink[r - 1];
    top[r] = std::max(top[r - 1] + m.asc[r - 1] - m.asc[r] + l.row_spacing, top[r - 1] + prev + l.min_line_gap);
  }
  return top;
}

// Step 5: each cell's top by the row alignment; any other alignment leaves the cells at the top.
void place_cells(const matrix_grid& grid, const row_measures& m, const per_line<int>& top, std::int32_t row_align) {
  for (int c = 0; c < grid.columns; ++c) {
    for (int r = 0; r < grid.rows; ++r) {
      ceq* const cell = grid.cell[c][r];
      int cell_top = cell->box.top;
      switch (row_align) {
        case row_align_baseline: cell_top = top[r] + m.asc[r] - m.b[c][r]; break;
        case row_align_top: cell_top = top[r]; break;
        case row_align_bottom: cell_top = top[r] + m.ink[r] - cell->extent.bottom; break;
        default: break;
      }
      cell->box.offset(0, cell_top - cell->box.top);
    }
  }
}

// Rule lines laid out by this pass.
struct laid_rules {
  std::vector<ceq*> line;
};

}  // namespace

void ctempl_matrix::layout(ceqn& eqn, ceq* node) const {
  const auto* const info = ceq_info_as<cinfo_matrix>(node);
  if (info == nullptr) return;
  matrix_grid grid;
  if (!collect_grid(node, *info, grid)) return;
  const int rows = grid.rows;
  const int columns = grid.columns;
  const bool same_width = info->same_width != 0;

  // 1. Lengths and the template's own font.
  const matrix_lengths l = lengths_of(eqn, node);
  set_template_font(eqn, node, false);
  const int font_height = node->text().ascent + node->text().descent;

  // 2. Line the cells of each column up; the cells start from the column's origin, so nothing
  // of an earlier placement carries over.
  for (int c = 0; c < columns; ++c) {
    ceq* const column = grid.column[c];
    if (auto* const values = ceq_info_as<cinfo_multibox>(column); values != nullptr) {
      values->first = info->column_align;
      values->second = info->row_align;
    }
    for (int r = 0; r < rows; ++r) {
      move_to_origin(grid.cell[c][r]);
    }
    celem_multibox::align_lines(eqn, column, info->column_align);
  }

  // 3. to 5. Row measures, row tops, the cells in their rows and each column round its cells.
  const row_measures m = measure_rows(grid);
  const per_line<int> top = row_tops(grid, m, l, font_height);
  place_cells(grid, m, top, info->row_align);
  for (int c = 0; c < columns; ++c) {
    ceq_size_to_children(grid.column[c]);
    ceq_compute_extent(grid.column[c]);
  }

  // 6. Columns side by side.
  int x = 0;
  for (int c = 0; c < columns; ++c) {
    ceq* const column = grid.column[c];
    column->box.offset(x, 0);
    x += (same_width ? m.wmax : column->box.width()) + l.column_spacing;
  }

  // 7. Column rectangles and row spans.
  per_line<myrect> col{};
  per_line<int> rowtop{};
  per_line<int> rowbot{};
  for (int c = 0; c < columns; ++c) {
    col[c] = grid.column[c]->box;
    if (same_width) col[c].right = col[c].left + m.wmax;
  }
  for (int r = 0; r < rows; ++r) {
    rowtop[r] = std::numeric_limits<int>::max();
    rowbot[r] = no_value;
    for (int c = 0; c < columns; ++c) {
      const int column_top = grid.column[c]->box.top;
      const ceq* const cell = grid.cell[c][r];
      rowtop[r] = std::min({rowtop[r], column_top + cell->box.top, column_top + cell->box.bottom});
      rowbot[r] = std::max({rowbot[r], column_top + cell->box.top, column_top + cell->box.bottom});
    }
  }

  // 8. Horizontal rules: from the middle of the gap before the first column (or the overhang
  // past the outer column) to the middle of the gap after the last, centred between row i's ink
  // and row i + 1. A range reaching outside the matrix is limited to its columns.
  const int t = l.t;
  laid_rules laid;
  info->for_each_run([&](bool horizontal, int i, std::int32_t first, std::int32_t last_cell, ceq* line) {
    if (horizontal && i <= rows - 2) {
      const int f = std::clamp(first, 0, columns - 1);
      const int last = std::clamp(last_cell, 0, columns - 1);
      const int left = f > 0 ? col[f].left - (col[f].left - col[f - 1].right) / 2 : col[0].left - l.horizontal_overhang;
      const int right = last < columns - 1 ? col[last].right + (col[last + 1].left - col[last].right) / 2 - t
                                           : col[last].right + l.horizontal_overhang - t;
      line->box.set(left, 0, right, t);
      line->box.offset(0, (rowtop[i + 1] + rowtop[i] + m.ink[i] - t) / 2);
    } else if (!horizontal && i <= columns - 2) {
      // 9. Vertical rules likewise, centred in the gap between columns i and i + 1.
      const int f = std::clamp(first, 0, rows - 1);
      const int last = std::clamp(last_cell, 0, rows - 1);
      const int line_top = f > 0 ? rowtop[f] - (rowtop[f] - rowbot[f - 1]) / 2 : rowtop[0] - l.vertical_overhang;
      const int bottom = last < rows - 1 ? rowbot[last] + (rowtop[last + 1] - rowbot[last]) / 2 - t
                                         : rowbot[last] + l.vertical_overhang - t;
      line->box.set(0, line_top, t, bottom);
      line->box.offset((col[i + 1].left + col[i].right - t) / 2, 0);
    } else {
      return;
    }
    line->code = static_cast<std::uint32_t>(t);
    laid.line.push_back(line);
  });

  // 10. Nothing may lie left of or above the template's origin.
  int mx = 0;
  int my = 0;
  for (ceq* const line : laid.line) {
    mx = std::min(mx, line->box.left);
    my = std::min(my, line->box.top);
  }
  if (mx < 0 || my < 0) {
    for (int c = 0; c < columns; ++c) grid.column[c]->box.offset(-mx, -my);
    for (ceq* const line : laid.line) line->box.offset(-mx, -my);
  }

  // 11. The rule lines are not in the child list, so the layout pass never marks them.
  for (ceq* const line : laid.line) {
    line->extent.set(0, 0, line->box.width(), line->box.height());
    line->set_flags(flag_laid_out, true);
    line->set_flags(flag_new | flag_changed, false);
  }

  // 12. The template's box holds its columns and its rule lines.
  ceq_size_to_children(node);
  for (ceq* const line : laid.line) {
    const myrect& box = line->box;
    if (static_cast<std::uint32_t>(box.right) > static_cast<std::uint32_t>(node->box.right)) node->box.right = box.right;
    if (static_cast<std::uint32_t>(box.bottom) > static_cast<std::uint32_t>(node->box.bottom)) node->box.bottom = box.bottom;
  }
  node->extent = node->box;

  // 13. An odd number of rows stands on its middle row, an even one centres on the math axis.
  if (rows % 2 == 1) {
    const ceq* const middle = grid.cell[0][rows / 2];
    node->baseline = grid.column[0]->box.top + middle->box.top + middle->baseline;
  } else {
    node->baseline = (node->box.top + node->box.bottom) / 2 + l.a - (l.a + l.d) / 2;
  }
}
