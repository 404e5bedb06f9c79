#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <QDockWidget>
#include <QPointer>

#include "app/palettes/palette_category.h"
#include "app/palettes/palette_layout.h"
#include "ui/palettes/palette_art_cache.h"
#include "ui/palettes/palette_host.h"

class CToolFloat;
class CTabDialogBar;
class CToolPalette;
class CUserItemPalette;
class CVelmorantView;
class QMainWindow;
class QToolBar;
namespace platform {
class font_engine;
class profile;
}  // namespace platform

// A detachable palette: one group's sheet in a window of its own, titled with its category's title.
// It floats only; its close box hides it.
class CFloatDialogBar : public QDockWidget {
  Q_OBJECT

 public:
  CFloatDialogBar(palette_host& host, int category, QWidget* parent);
  int category() const { return category_; }
  CToolFloat& grid() { return *grid_; }
  // Takes the window scale's size.
  void UpdateSizeFromPalette();

 private:
  int category_;
  CToolFloat* grid_;
};

// A docked bar that carries one palette of group buttons: the Template bar or the Symbol bar.
class CPaletteItemBar : public QDockWidget {
  Q_OBJECT

 public:
  CPaletteItemBar(palette_host& host, int kind, QWidget* parent);
  CToolPalette& palette() { return *palette_; }
  void ApplyListScale();

 private:
  CToolPalette* palette_;
};

// The frame's bars: the Template and Symbol bars, the main tool bar and the 36 detachable
// palettes, the palettes' artwork, and the layout they keep in the profile across runs.
class palette_bars : public QObject, public palette_host {
  Q_OBJECT

 public:
  palette_bars(QMainWindow& frame, platform::font_engine& fonts, platform::profile& profile,
               std::function<CVelmorantView*()> active_view);
  ~palette_bars() override;

  // Docks the main tool bar above the palette bars; its place is kept with theirs.
  void add_tool_bar(QToolBar& tool_bar);
  // Places the bars and opens the palettes as the profile keeps them.
  void restore_layout();
  // Writes the bars' and the torn-off palettes' places.
  void save_layout();

  // Shows the category's floating palette at a screen point, making it first when needed.
  CFloatDialogBar* OpenPalette(int category, int x, int y);
  CFloatDialogBar* palette_bar(int category) const { return floats_.at(static_cast<std::size_t>(category)); }
  CPaletteItemBar& template_bar() { return *template_bar_; }
  CPaletteItemBar& symbol_bar() { return *symbol_bar_; }
  // The "Tab" bar: both palettes on the pages of one tab strip; hidden until asked for.
  CTabDialogBar& tab_bar() { return *tab_bar_; }
  QToolBar& tool_bar() { return *tool_bar_; }
  // Hide all Detached Palettes: hides the floating palettes, or shows them again.
  void toggle_detached_palettes();
  bool palettes_hidden() const { return palettes_hidden_; }
  // Set by every palette opened, cleared by closing them all.
  bool palettes_opened() const { return palettes_opened_; }
  // Whether any of the detachable palettes has a window.
  bool has_palette_window() const;
  // Close all Detached Palettes: every palette window goes; the next open makes it again.
  void close_detached_palettes();
  // Reset Loc: the floating Template and Symbol bars go back to their first places; docked
  // bars stay docked.
  void reset_floating_locations();
  // The Application key held with a key down: the popups close, both docked palettes show their
  // letters, and a letter opens its group with letters on the cells.
  void ShowPaletteKeyLabels(int virtual_key);
  // The Application key released: the letters go.
  void RepaintPalettes();
  // The palette scales, percent: the docked palettes and their popups, and the floating ones.
  void set_list_scale(int percent);
  void set_window_scale(int percent);
  // The strip an Alt+click on a cell adds its item to.
  void set_user_items(CUserItemPalette& strip) { user_items_ = &strip; }

  // palette_host
  palette_art_cache& art() override { return art_; }
  void insert_item(const palette_item& item) override;
  void add_user_item(const palette_item& item) override;
  void tear_off(int kind, int group, QPoint at) override;
  void clear_palette_hover(int bits) override;
  void focus_view() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place_bar(CPaletteItemBar& bar, const bar_layout& layout);
  bar_layout layout_of(const QWidget& bar, bool floating, bool at_bottom) const;
  // Shows a floating bar or palette. One shown before the frame is on the screen would reach the
  // window manager before the frame it belongs to, and the frame would then cover it when
  // activated: it waits until the frame shows.
  void show_window(QWidget& window);
  // Shown, or waiting for the frame to show.
  bool shown(const QWidget& window) const;

  QMainWindow& frame_;
  platform::profile& profile_;
  std::function<CVelmorantView*()> active_view_;
  palette_art_cache art_;
  CPaletteItemBar* template_bar_;
  CPaletteItemBar* symbol_bar_;
  CTabDialogBar* tab_bar_;
  QToolBar* tool_bar_ = nullptr;
  CUserItemPalette* user_items_ = nullptr;
  std::array<QPointer<CFloatDialogBar>, palette_category_count> floats_{};
  std::vector<QPointer<QWidget>> waiting_for_frame_;
  bool palettes_opened_ = false;
  bool palettes_hidden_ = false;
};
