#pragma once

#include <QPoint>

#include "app/palettes/palette_item.h"

class palette_art_cache;

// What the palettes ask of the frame that carries them.
class palette_host {
 public:
  virtual ~palette_host() = default;

  virtual palette_art_cache& art() = 0;
  // Inserts an item at the active view's caret; nothing without an active view.
  virtual void insert_item(const palette_item& item) = 0;
  // Adds an item to the user-item strip (an Alt+click on a cell).
  virtual void add_user_item(const palette_item& item) = 0;
  // Floats the group's palette at a screen point.
  virtual void tear_off(int kind, int group, QPoint at) = 0;
  // Closes the popups and hover frames of the docked palettes whose bits are set: 1 the Template
  // bar's palette, 2 the Symbol bar's.
  virtual void clear_palette_hover(int bits) = 0;
  // The keyboard goes back to the active view, or stays with the frame when there is none.
  virtual void focus_view() = 0;
};

inline constexpr int hover_template_bar = 1;
inline constexpr int hover_symbol_bar = 2;
inline constexpr int hover_all = 255;
