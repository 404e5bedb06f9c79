#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/myrect.h"

// The tab strip's geometry: tabs wrapped into rows, the rows balanced and stretched, the current
// tab raised, and the rectangle left for the pages. Pixels of the control's client area.
struct tab_layout {
  std::vector<myrect> tabs;    // client coordinates
  std::vector<myrect> labels;  // relative to the tab's top-left corner
  std::vector<int> row_starts;  // the first tab of each row, then the tab count
  myrect page;
};

// Lays out tabs whose texts are text_widths wide in a font text_height high (ascent + descent),
// in the client rectangle, with tab `current` raised. No tabs give no tabs and a page below a
// strip one tab high.
tab_layout layout_tabs(std::span<const int> text_widths, int text_height, const myrect& client, int current);

// The tab under a point; the raised current tab is found before its neighbours it overlaps.
std::optional<int> tab_at(const tab_layout& layout, int current, int x, int y);
