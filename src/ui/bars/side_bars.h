#pragma once

#include <functional>

#include <QObject>

class CChildFrame;
class CColorListDialogBar;
class CMacroItemDialogBar;
class CNudgeDialogBar;
class CSizeInfoDialogBar;
class CUserItemDialogBar;
class QMainWindow;
class command_registry;
class palette_host;
namespace platform {
class freetype_font_engine;
}

// The main window's side bars: clips, user items, colours, nudge and size. They keep their
// lists in the user data folder and follow the active document.
class side_bars : public QObject {
  Q_OBJECT

 public:
  side_bars(QMainWindow& frame, palette_host& palettes, platform::freetype_font_engine& fonts,
            std::function<CChildFrame*()> active_child);

  CMacroItemDialogBar& clips() { return *clips_; }
  CUserItemDialogBar& user_items() { return *user_items_; }
  CColorListDialogBar& colors() { return *colors_; }
  CNudgeDialogBar& nudge() { return *nudge_; }
  CSizeInfoDialogBar& size() { return *size_; }

  // Another document became active: the colour list shows its colours.
  void document_activated();
  // The document changed: every bar shows its new state.
  void UpdateValues();
  // The Window menu's items that show and hide the bars.
  void register_commands(command_registry& registry);

 private:
  CMacroItemDialogBar* clips_;
  CUserItemDialogBar* user_items_;
  CColorListDialogBar* colors_;
  CNudgeDialogBar* nudge_;
  CSizeInfoDialogBar* size_;
};
