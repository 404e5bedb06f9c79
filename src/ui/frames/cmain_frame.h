#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include "app/document/cbackup_file.h"
#include "app/commands/command_host.h"
#include "app/commands/command_registry.h"
#include "app/document/document_host.h"
#include "app/document/document_manager.h"
#include "app/bars/format_controls.h"
#include "app/commands/frame_commands.h"
#include "app/view/cmath_input_panel.h"
#include "app/palettes/palette_menu_rules.h"
#include "app/program/update_check.h"
#include "app/view/view_rules.h"
#include "platform/speech.h"
#include "ui/frames/cchild_frame.h"
#include "ui/dialogs/qt_command_dialogs.h"
#include "ui/dialogs/qt_document_dialogs.h"
#include "ui/frames/program_services.h"
#include "ui/dialogs/qt_insert_dialogs.h"
#include "ui/dialogs/qt_option_dialogs.h"

class CEditBar;
class QAction;
class QComboBox;
class QLabel;
class QLocalServer;
class QMdiArea;
class QMenu;
class QPrinter;
class palette_bars;
class side_bars;
class program_services;

// The main window: the documents' windows in an MDI area (cascade and tile), the menus, the
// status bar with the zoom list, the backup timer, and the desktop's "open" requests of other
// launches. In the single-window mode it edits one document and its title names it.
class CMainFrame : public QMainWindow, public document_host, public command_host, public frame_commands_host {
  Q_OBJECT

 public:
  CMainFrame(program_services& services, bool single_window, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // File > New: a new document titled "Equation-n".
  CChildFrame* file_new();
  // Opens a file in a window of its own (or shows the window that has it); null, after telling
  // the user why, when it holds no equation.
  CChildFrame* open_file(const std::filesystem::path& path);
  // At start, while recovery is on: the backups a crash left are offered and opened as
  // "Recovered Equation-n" documents (Shift held discards them).
  void recover_at_start();
  // At start: the silent update check when it is due, without making the start wait.
  void check_for_update_at_start();
  CChildFrame* active_child() const;
  std::vector<CChildFrame*> children() const;
  // Listens for "open <path>" requests on the socket of the user and display (a path); false when
  // another copy listens.
  bool listen_for_open_requests(const std::string& socket_name);

  // The commands of the menus and keys; tests run them and ask for their state here.
  command_registry& commands() { return registry_; }
  // What the commands reach outside the window: tests put in scripted dialogs, a voice and a
  // recorder of the links opened.
  void set_command_dialogs(command_dialogs& dialogs) { command_dialogs_in_use_ = &dialogs; }
  void set_voice(platform::speech& voice) { voice_in_use_ = &voice; }
  void set_link_opener(std::function<void(const std::string&)> opener) { link_opener_ = std::move(opener); }

  // document_host
  backup_session& backups() override { return backups_; }
  document_dialogs& dialogs() override { return dialogs_; }
  CVelmorantDoc* new_document() override;
  void update_zoom_combo(std::uint32_t rate) override;
  void update_format_controls(const ceqn_editor& editor) override;
  void add_recent_file(const std::filesystem::path& path) override;
  std::filesystem::path font_folder() const override;
  // The Template and Symbol bars, the main tool bar and the detachable palettes.
  palette_bars& bars() { return *bars_; }
  // The clips, user item, colour, nudge and size bars.
  side_bars& sides() { return *side_bars_; }
  // The main tool bar with the font name, style, size and style-set combos.
  CEditBar& edit_bar() { return *edit_bar_; }
  // The status bar's style pane and zoom list.
  QLabel& style_pane() { return *style_pane_; }
  QComboBox& zoom_combo() { return *zoom_combo_; }

  // command_host
  CVelmorantDoc* active_document() override;
  command_dialogs& dialogs_of_commands() override { return *command_dialogs_in_use_; }
  std::int32_t view_zoom(CVelmorantDoc& document) override;
  void set_view_zoom(CVelmorantDoc& document, std::int32_t zoom) override;
  platform::speech* voice() override;
  void open_link(const std::string& address) override;
  bool has_clip_grid() override;
  void add_clip(std::string_view own_text) override;

  // frame_commands_host (cmain_frame_commands.cpp)
  frame_state state() const override;
  palette_menu_state palette_state() const override;
  void new_window() override;
  void file_open() override;
  void close_window() override;
  void save_window() override;
  void save_window_as() override;
  void save_copy_as() override;
  void print_preview() override;
  void print_window() override;
  void close_all() override;
  void print_setup() override;
  void exit() override;
  void cascade_windows() override;
  void tile_windows() override;
  void next_window() override;
  void previous_window() override;
  void toggle_status_bar() override;
  void toggle_math_input_panel() override;
  void toggle_bar(frame_bar bar) override;
  void toggle_detached_palettes() override;
  void close_detached_palettes() override;
  void reset_floating_locations() override;
  void set_palette_scale(const palette_scale_item& item) override;
  void store_palette_view(const palette_view_item& item) override;
  void check_for_update() override;
  void show_about() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  CChildFrame* add_child(CChildFrame* child);
  // The menus and the commands of the frame (cmain_frame_commands.cpp).
  void make_menus();
  void register_frame_commands();
  void fill_recent_files(QMenu& menu);
  // The Window menu ends with the open documents; choosing one brings its window forward.
  void fill_window_list(QMenu& menu);
  CChildFrame* child_of(const CVelmorantDoc& document) const;
  void make_status_bar();
  void make_bars();
  void make_side_bars();
  void run_view_command(view_command command);
  void print(bool preview);
  QPrinter& printer();
  void show_zoom(int zoom);
  // The format controls (cmain_frame_format.cpp): the refresh and its pieces, and what the
  // combos do when the user chooses.
  void make_format_controls();
  void UpdateFormatControls(CVelmorantDoc& document);
  // The side bars and the format controls read the active equation again, once for a burst of
  // edits, after the edit's events are handled.
  void queue_format_refresh();
  void UpdateStylePane(int code);
  void SelectFontName(const std::string& face);
  void ShowSize(float points);
  void OnZoomSelected(int index);
  void OnStyleSelected(int index);
  void OnFontNameSelected(int index);
  void OnSizeSelected(int index);
  void ApplyTypedSize();
  void FillSizeList();
  void FillStyleSetList();
  void OnStyleSetChosen(int index);
  void TrimStyleSetList();
  void focus_active_view();
  void hide_legacy_items(QMenu& menu);
  void update_recent_menu();
  void update_title();
  void on_backup_timer();
  bool open_recovered(const std::filesystem::path& backup, const std::string& title);
  void save_window_placement();
  void restore_window_placement();

  program_services& services_;
  backup_session backups_;
  qt_document_dialogs dialogs_;
  bool single_window_;
  document_manager documents_;
  QMdiArea* area_ = nullptr;
  QComboBox* zoom_combo_ = nullptr;
  zoom_list zooms_;
  QLabel* style_pane_ = nullptr;
  CEditBar* edit_bar_ = nullptr;
  QTimer tool_bar_timer_;
  bool format_refresh_queued_ = false;
  QLabel* size_pane_ = nullptr;
  QTimer backup_timer_;
  bool backup_timer_armed_ = false;
  QLocalServer* server_ = nullptr;
  background_update_check update_check_;
  QTimer update_check_timer_;
  palette_bars* bars_ = nullptr;
  side_bars* side_bars_ = nullptr;
  CMathInputPanel math_input_panel_;
  QPointer<CChildFrame> last_active_;
  // Every document window this frame listens to, closed ones waiting for deletion included.
  std::vector<QPointer<CChildFrame>> listened_children_;
  command_registry registry_;
  qt_command_dialogs qt_command_dialogs_{this, *this, services_.settings()};
  qt_insert_dialogs insert_dialogs_{this, *this};
  insert_ui_override insert_dialogs_in_use_{insert_dialogs_};
  qt_option_dialogs option_dialogs_{this, services_};
  command_dialogs* command_dialogs_in_use_ = &qt_command_dialogs_;
  std::unique_ptr<platform::speech> own_voice_;
  platform::speech* voice_in_use_ = nullptr;
  std::function<void(const std::string&)> link_opener_;
  // The printer the setup dialog and printing share, made when first needed.
  std::unique_ptr<QPrinter> printer_;
};
