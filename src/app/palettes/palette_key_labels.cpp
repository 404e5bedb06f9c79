/*
 * Computes where the key labels sit on buttons and popup cells, and maps a typed key back to a
 * button. A key's position in its label string is the button's column, so the strings' order fixes
 * both.
 */
#include "app/palettes/palette_key_labels.h"

#include <cmath>

#include "core/rounding.h"

int key_label_points(double factor) { return static_cast<int>(8 * factor); }

myrect button_key_label_rect(const myrect& button, double factor) {
  const auto f = static_cast<float>(factor);
  // At factor 1 a button with right 100 and bottom 50 gets the label 88, 37, 99, 48.
  const int inset = round_to_int(12 * f);
  return myrect(button.right - inset, static_cast<int>(static_cast<float>(button.bottom - inset) - f), button.right - 1,
                static_cast<int>(static_cast<float>(button.bottom - 1) - f));
}

std::vector<myrect> popup_key_label_rects(const sheet_grid& m, palette_size sheet) {
  // The division ignores margins and gaps, so the count is right only while they add up to less
  // than one cell.
  const int columns = sheet.cx / m.cell_width;
  const int rows = sheet.cy / m.cell_height;
  std::vector<myrect> labels;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      if (labels.size() == popup_key_labels.size()) return labels;
      const int x = m.margin + c * (m.cell_width + m.gap) - 2;
      const int y = r * (m.cell_height + m.gap) + 2 * m.margin;
      labels.emplace_back(x - m.cell_width / 2, y - m.cell_height / 2, x, y);
    }
  }
  return labels;
}

// 'k' is raised to 'K', which is third in the symbol string, and gives kind 1, column 2.
std::optional<palette_key_pick> palette_key_of(char key) {
  if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
  if (const std::size_t at = template_key_labels.find(key); key != 0 && at != std::string_view::npos) {
    return palette_key_pick{0, static_cast<int>(at)};
  }
  if (const std::size_t at = symbol_key_labels.find(key); key != 0 && at != std::string_view::npos) {
    return palette_key_pick{1, static_cast<int>(at)};
  }
  return std::nullopt;
}

// With cell and gap adding up to 30, column 2 gives 75.
int palette_key_x(int code, int column) {
  const palette_metrics& m = metrics_of_code(code);
  return static_cast<int>((m.cell_width + m.gap) * (column + 0.5));
}
