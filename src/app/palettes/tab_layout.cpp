#include "app/palettes/tab_layout.h"

#include <cstddef>

namespace {

// Gaps of the strip, pixels.
constexpr int strip_inset = 4;        // the first tab's x and y, and the page's inset
constexpr int label_pad_x = 8;        // the text starts this far into its tab
constexpr int label_pad_y = 4;
constexpr int tab_gap = 1;
constexpr int raise = 2;              // the current tab stands out by this on three sides
constexpr int right_margin = 2;       // the strip keeps off the client's right edge

void move_to(myrect& rect, int x, int y) { rect.offset(x - rect.left, y - rect.top); }

}  // namespace

tab_layout layout_tabs(std::span<const int> text_widths, int text_height, const myrect& client, int current) {
  tab_layout out;
  myrect area = client;
  area.right -= right_margin;
  const int w = area.right - area.left;
  const int h = text_height + 8;
  const std::size_t count = text_widths.size();
  if (count == 0) {
    out.page = myrect(area.left + strip_inset, h + strip_inset, area.right - strip_inset, area.bottom - strip_inset);
    return out;
  }

  // Measure: a tab wider than the strip loses its excess at the right.
  for (const int cx : text_widths) {
    myrect label(label_pad_x, label_pad_y, cx + label_pad_x, h + label_pad_y);
    myrect tab(0, 0, cx + 2 * label_pad_x, h);
    if (tab.right > w) {
      const int excess = tab.right - w;
      tab.right -= excess;
      label.right -= excess;
    }
    out.tabs.push_back(tab);
    out.labels.push_back(label);
  }

  // Flow into rows. A tab wider than what is left starts a row, unless its row is still empty.
  int x = strip_inset;
  int y = strip_inset;
  out.row_starts.push_back(0);
  for (std::size_t i = 0; i < count; ++i) {
    myrect& tab = out.tabs[i];
    if (w < tab.width() + x && x != strip_inset) {
      y += h;
      x = strip_inset;
      out.row_starts.push_back(static_cast<int>(i));
    }
    move_to(tab, x, y);
    x += tab.width() + tab_gap;
  }
  out.row_starts.push_back(static_cast<int>(count));
  const std::size_t rows = out.row_starts.size() - 1;

  // Balance, from the last row up to the second: the row above hands its trailing tabs down while
  // half of this row's free space covers them.
  for (std::size_t r = rows - 1; r >= 1; --r) {
    const int s = out.row_starts[r];
    const int e = out.row_starts[r + 1];
    const int above = out.row_starts[r - 1];
    int free = (area.right - out.tabs[static_cast<std::size_t>(e - 1)].right - area.left) / 2;
    for (int k = s - 1; k >= above; --k) {
      free -= out.tabs[static_cast<std::size_t>(k)].width();
      if (free >= 1) continue;
      if (k + 1 < s) {
        const int row_y = out.tabs[static_cast<std::size_t>(s)].top;
        int row_x = strip_inset;
        for (int i = k + 1; i < e; ++i) {
          myrect& tab = out.tabs[static_cast<std::size_t>(i)];
          move_to(tab, row_x, row_y);
          row_x += tab.width() + tab_gap;
        }
        out.row_starts[r] = k + 1;
      }
      break;
    }
  }

  // Stretch every row to the strip's width, the widening shared out by the tabs' widths.
  if (rows > 1) {
    for (std::size_t r = 0; r < rows; ++r) {
      const int s = out.row_starts[r];
      const int e = out.row_starts[r + 1];
      if (s >= e) continue;
      int sum = 0;
      for (int i = s; i < e; ++i) sum += out.tabs[static_cast<std::size_t>(i)].width();
      out.tabs[static_cast<std::size_t>(e - 1)].right = w;
      int shift = 0;
      for (int i = s; i < e; ++i) {
        myrect& tab = out.tabs[static_cast<std::size_t>(i)];
        myrect& label = out.labels[static_cast<std::size_t>(i)];
        const int d = sum > 0 ? static_cast<int>(static_cast<double>(tab.width()) / sum * (w - sum - 4)) : 0;
        tab.offset(shift, 0);
        tab.right += d;
        shift += d;
        if (tab.right > w) tab.right = w - 1;
        const int spare = tab.width() - label.right - label_pad_x;
        if (spare > 0) label.offset(spare / 2, 0);
      }
    }
  }

  const int strip_bottom = out.tabs.back().bottom;
  out.page = myrect(area.left + strip_inset, strip_bottom + strip_inset, area.right - strip_inset, area.bottom - strip_inset);

  if (current >= 0 && static_cast<std::size_t>(current) < count) {
    myrect& tab = out.tabs[static_cast<std::size_t>(current)];
    tab.left -= raise;
    tab.right += raise;
    tab.top -= raise;
    out.labels[static_cast<std::size_t>(current)].offset(raise, 0);
  }
  return out;
}

std::optional<int> tab_at(const tab_layout& layout, int current, int x, int y) {
  const auto inside = [x, y](const myrect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  if (current >= 0 && static_cast<std::size_t>(current) < layout.tabs.size() && inside(layout.tabs[static_cast<std::size_t>(current)])) {
    return current;
  }
  for (std::size_t i = 0; i < layout.tabs.size(); ++i) {
    if (inside(layout.tabs[i])) return static_cast<int>(i);
  }
  return std::nullopt;
}
