#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/palettes/palette_scale.h"
#include "core/myrect.h"

// The letters that the Application key puts on the docked palettes: one on each group button,
// and one on each of the first 36 cells of a group's popup. With the key held, typing a button's
// letter opens that group.
inline constexpr std::string_view template_key_labels = "1234567890ABCDEFGH";
inline constexpr std::string_view symbol_key_labels = "IJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view popup_key_labels = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The labels' font size in points at a scale factor.
int key_label_points(double factor);

// A button's label in its bottom-right corner, palette coordinates (scaled view).
myrect button_key_label_rect(const myrect& button, double factor);

// The labels of a popup's cells, row by row, at most 36, popup-sheet coordinates (scaled view).
std::vector<myrect> popup_key_label_rects(const sheet_grid& grid, palette_size sheet);

// The palette and button a key picks while the Application key is held: 1-9, 0, A-H the template
// palette's buttons 0-17, I-Z the symbol palette's (either case). None for other keys.
struct palette_key_pick {
  friend bool operator==(const palette_key_pick&, const palette_key_pick&) = default;
  int kind = 0;  // 0 templates, 1 symbols
  int column = 0;
};
std::optional<palette_key_pick> palette_key_of(char key);

// The point on the palette the pick opens its group under: the middle of the column, 24 down.
int palette_key_x(int code, int column);
inline constexpr int palette_key_y = 24;
