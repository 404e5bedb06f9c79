/*
 * Builds the frame's menus, registers its commands and carries them out on the active window, the
 * bars and the palettes. The menus, the shortcuts and the key presses handled here lead to
 * registry_, whose frame commands call back into the methods below. state() and palette_state()
 * give the other direction: snapshots put together afresh from the widgets, settings and profile
 * at each call. Menu parts that change while the program runs, such as recent files and open
 * windows, are rebuilt in the menu itself. The side bars need area_ and bars_ to exist before they
 * are made.
 */
#include <QAction>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>

#include "app/document/cvelmorant_doc.h"
#include "app/commands/document_commands.h"
#include "app/commands/frame_commands.h"
#include "app/dialogs/option_dialogs.h"
#include "app/commands/menu_tables.h"
#include "app/program/update_check.h"
#include "ui/dialogs/cabout_dlg.h"
#include "platform/app_settings.h"
#include "platform/espeak_speech.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "ui/frames/cchild_frame.h"
#include "ui/bars/cedit_bar.h"
#include "ui/clips/cmacro_item_dialog_bar.h"
#include "ui/frames/cmain_frame.h"
#include "ui/frames/command_menus.h"
#include "ui/palettes/ctool_tab.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/palettes/palette_bars.h"
#include "ui/frames/program_services.h"
#include "ui/frames/qt_platform.h"
#include "ui/bars/side_bars.h"
#include "ui/palettes/cuser_item_dialog_bar.h"

namespace {

// Marks the entries that fill_recent_files made, so that its next run can take out those and no
// others. An action without the property answers with an invalid QVariant, which toBool() reads as
// false.
constexpr const char* recent_file_property = "velmorant_recent_file";
// The open documents' entries at the end of the Window menu, made anew each time it opens.
constexpr const char* window_entry_property = "velmorant_window_entry";

// Other modifiers, such as the keypad flag, are dropped, so they cannot keep a key from matching.
// Ctrl+Shift with the keypad flag gives accel_ctrl | accel_shift.
std::uint8_t modifier_bits(Qt::KeyboardModifiers modifiers) {
  std::uint8_t bits = 0;
  if ((modifiers & Qt::ControlModifier) != 0) bits |= accel_ctrl;
  if ((modifiers & Qt::ShiftModifier) != 0) bits |= accel_shift;
  if ((modifiers & Qt::AltModifier) != 0) bits |= accel_alt;
  return bits;
}

}  // namespace

void CMainFrame::make_menus() {
  register_frame_commands();
  // The document's commands come after the frame's: nearer the user, they take an id first.
  register_document_commands(registry_, *this);
  // A window of its own for one equation has the menus of an equation opened by a container:
  // Update saves the equation where it came from, Save Copy As writes a copy.
  const std::vector<menu_row> rows = menu_bar(single_window_ ? menu_set::embedded : menu_set::main);
  // All three fillers get the same menu and decide for themselves what to do with it: the recent
  // files look for their placeholder item, the window list for the menu's title, and the legacy
  // filter checks every action's id.
  build_command_menus(*menuBar(), rows, registry_, [this](QMenu& menu) {
    fill_recent_files(menu);
    fill_window_list(menu);
    hide_legacy_items(menu);
  });
  // Ctrl+Q ends the program as desktop programs here do; Alt+F4 belongs to the window manager.
  auto* const quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  connect(quit, &QShortcut::activated, this, [this] { registry_.run(command_app_exit); });
  // The view takes Ctrl+N itself; this one serves a window without documents.
  auto* const file_new_key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
  connect(file_new_key, &QShortcut::activated, this, [this] { registry_.run(command_file_new); });
}

// The leading :: picks the free function of the same name. Without it the name would find this
// member, which takes no arguments.
void CMainFrame::register_frame_commands() {
  ::register_frame_commands(registry_, *this);
  register_option_dialog_commands(registry_, option_dialogs_, services_.options(), services_.font_folder());
}

frame_state CMainFrame::state() const {
  frame_state state;
  state.single_window = single_window_;
  state.has_document_window = active_child() != nullptr;
  state.status_bar_shown = statusBar()->isVisible();
  state.math_input_available = CMathInputPanel::available();
  // Pairs "the bar exists" with "the bar is shown". isHidden() reads the bar's own flag, so a bar
  // counts as shown even while the frame around it is not on the screen; isVisible() would answer
  // false then.
  const auto bar = [](const QWidget* widget) {
    return bar_state{widget != nullptr, widget != nullptr && !widget->isHidden()};
  };
  state.bars[static_cast<std::size_t>(frame_bar::main_toolbar)] = bar(edit_bar_);
  // Until the palette bars are made, these three entries keep the values frame_state starts with.
  if (bars_ != nullptr) {
    state.bars[static_cast<std::size_t>(frame_bar::template_bar)] = bar(&bars_->template_bar());
    state.bars[static_cast<std::size_t>(frame_bar::symbol_bar)] = bar(&bars_->symbol_bar());
    state.bars[static_cast<std::size_t>(frame_bar::tab_bar)] = bar(&bars_->tab_bar());
  }
  return state;
}

void CMainFrame::new_window() { file_new(); }

void CMainFrame::close_window() {
  if (QMdiSubWindow* const child = area_->activeSubWindow()) child->close();
}

void CMainFrame::save_window() {
  if (CChildFrame* const child = active_child()) child->save();
}

void CMainFrame::save_window_as() {
  if (CChildFrame* const child = active_child()) child->save_as();
}

void CMainFrame::save_copy_as() {
  if (CVelmorantDoc* const document = active_document()) document->OnFileSaveCopyAs();
}

void CMainFrame::print_preview() { print(true); }

void CMainFrame::print_window() { print(false); }

// Closing the frame sends it a close event, so the closeEvent override runs before the window
// goes.
void CMainFrame::exit() { close(); }

void CMainFrame::cascade_windows() { area_->cascadeSubWindows(); }

void CMainFrame::tile_windows() { area_->tileSubWindows(); }

void CMainFrame::next_window() { area_->activateNextSubWindow(); }

void CMainFrame::previous_window() { area_->activatePreviousSubWindow(); }

void CMainFrame::toggle_status_bar() { statusBar()->setVisible(!statusBar()->isVisible()); }

void CMainFrame::toggle_math_input_panel() {
  if (math_input_panel_.IsVisible()) {
    math_input_panel_.Hide();
  } else {
    math_input_panel_.Show();
  }
}

// The main tool bar is edit_bar_; the other bars belong to bars_, and a value that is neither the
// main, template nor symbol bar falls through to the tab bar.
void CMainFrame::toggle_bar(frame_bar bar) {
  QWidget* widget = edit_bar_;
  if (bar != frame_bar::main_toolbar) {
    if (bars_ == nullptr) return;
    widget = bar == frame_bar::template_bar ? static_cast<QWidget*>(&bars_->template_bar())
             : bar == frame_bar::symbol_bar ? static_cast<QWidget*>(&bars_->symbol_bar())
                                            : static_cast<QWidget*>(&bars_->tab_bar());
  }
  // Turns the bar's own hidden flag round, the same flag state() reports, so the menu's check mark
  // and this toggle agree.
  if (widget != nullptr) widget->setVisible(widget->isHidden());
}

void CMainFrame::toggle_detached_palettes() { bars_->toggle_detached_palettes(); }

void CMainFrame::close_detached_palettes() { bars_->close_detached_palettes(); }

void CMainFrame::reset_floating_locations() {
  if (bars_ != nullptr) bars_->reset_floating_locations();
}

// The percentage goes into the settings and then to the bars, so both hold the same number: an
// item for the window with 150 percent sets palette_icon_win to 150 and calls
// set_window_scale(150). Without bars neither is touched.
void CMainFrame::set_palette_scale(const palette_scale_item& item) {
  if (bars_ == nullptr) return;
  if (item.window) {
    services_.settings().palette_icon_win = item.percent;
    bars_->set_window_scale(item.percent);
  } else {
    services_.settings().palette_icon_list = item.percent;
    bars_->set_list_scale(item.percent);
  }
}

// The palette look takes effect at the next start.
void CMainFrame::store_palette_view(const palette_view_item& item) {
  platform::show_message_box("This change will apply after you launch Velmorant again.");
  // Only the profile is written. settings().palette_view_type is left alone, so hide_legacy_items
  // goes on filtering by the look in use while palette_state() reports the stored choice.
  services_.profile().write_int(platform::settings_section, "PaletteViewType", item.view_type);
}

void CMainFrame::check_for_update() { CheckForUpdate(false); }

void CMainFrame::show_about() {
  CAboutDlg about(this);
  about.exec();
}

// Combines three sources: the bars for what is open or hidden, the settings for the two scales,
// and the profile for the stored look, with 1 passed as its default.
palette_menu_state CMainFrame::palette_state() const {
  palette_menu_state state;
  if (bars_ != nullptr) {
    state.palettes_opened = bars_->palettes_opened();
    state.palette_window = bars_->has_palette_window();
    state.palettes_hidden = bars_->palettes_hidden();
  }
  state.list_scale = services_.settings().palette_icon_list;
  state.window_scale = services_.settings().palette_icon_win;
  state.stored_view_type = services_.profile().get_int(platform::settings_section, "PaletteViewType", 1);
  return state;
}

// Works one way: it hides actions that do not belong to the running palette look and never shows
// one again.
void CMainFrame::hide_legacy_items(QMenu& menu) {
  const int running = services_.settings().palette_view_type;
  for (QAction* const action : menu.actions()) {
    if (!palette_item_shown(command_id_of(*action), running)) action->setVisible(false);
  }
}

// The recent files stand in the File menu in place of the "Recent File" item, which shows only
// while the list is empty.
void CMainFrame::fill_recent_files(QMenu& menu) {
  QAction* placeholder = nullptr;
  // actions() returns a list of its own, so taking entries out of the menu does not disturb the
  // loop. The same pass finds the placeholder, which also tells the File menu from the others.
  for (QAction* const action : menu.actions()) {
    if (action->property(recent_file_property).toBool()) {
      menu.removeAction(action);
      // removeAction only detaches the entry, which the menu still owns as its parent. deleteLater
      // frees it once control is back in the event loop, rather than letting old entries pile up.
      action->deleteLater();
    } else if (command_id_of(*action) == command_file_recent_file) {
      placeholder = action;
    }
  }
  if (placeholder == nullptr) return;
  int number = 1;
  for (const std::string& path : documents_.recent_files()) {
    // The path is filled in last, so a percent sign in it is not taken for a place marker. The
    // first entry reads "&1 " and its path, which makes 1 its key.
    auto* const entry = new QAction(QStringLiteral("&%1 %2").arg(number).arg(QString::fromStdString(path)), &menu);
    entry->setProperty(recent_file_property, true);
    // The lambda holds its own copy of the path, because it runs long after the loop and must not
    // depend on the recent list staying as it is.
    connect(entry, &QAction::triggered, this, [this, path] { open_file(path); });
    // Each entry goes directly above the placeholder, which keeps the list's order from top to
    // bottom. The placeholder marks the spot even while it is hidden.
    menu.insertAction(placeholder, entry);
    ++number;
  }
  placeholder->setVisible(documents_.recent_files().empty());
}

// The menu is known by its exact title, ampersand included, so a changed title in the menu tables
// must be changed here too.
void CMainFrame::fill_window_list(QMenu& menu) {
  if (menu.title() != QStringLiteral("&Window")) return;
  for (QAction* const action : menu.actions()) {
    if (!action->property(window_entry_property).toBool()) continue;
    menu.removeAction(action);
    action->deleteLater();
  }
  const std::vector<CChildFrame*> open = children();
  if (open.empty()) return;
  // The separator carries the mark as well, so it is removed with the entries and does not double
  // at the next filling. With no window open there is none.
  menu.addSeparator()->setProperty(window_entry_property, true);
  CChildFrame* const active = active_child();
  int number = 1;
  for (CChildFrame* const child : open) {
    QString caption = QString::fromStdString(child->title());
    // Qt reads a single ampersand as a key marker, so each is doubled: "R&D" becomes "R&&D" and
    // shows as "R&D".
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Only the first nine windows get a digit key: the ninth reads "&9 " and its title, the tenth
    // just its title.
    auto* const entry = new QAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption) : caption, &menu);
    entry->setProperty(window_entry_property, true);
    entry->setCheckable(true);
    entry->setChecked(child == active);
    // The window can be deleted while its entry still stands in the menu. The QPointer is null
    // then, and choosing the entry does nothing.
    connect(entry, &QAction::triggered, this, [this, window = QPointer<CChildFrame>(child)] {
      if (window != nullptr) area_->setActiveSubWindow(window);
    });
    menu.addAction(entry);
    ++number;
  }
}

// Compares addresses, so it finds the window of this very document and not of an equal one. Null
// means that no window in children() shows it, which view_zoom turns into 0 and set_view_zoom into
// doing nothing.
CChildFrame* CMainFrame::child_of(const CVelmorantDoc& document) const {
  for (CChildFrame* const child : children()) {
    if (&child->document() == &document) return child;
  }
  return nullptr;
}

CVelmorantDoc* CMainFrame::active_document() {
  CChildFrame* const child = active_child();
  return child != nullptr ? &child->document() : nullptr;
}

std::int32_t CMainFrame::view_zoom(CVelmorantDoc& document) {
  CChildFrame* const child = child_of(document);
  return child != nullptr ? child->view().zoom() : 0;
}

void CMainFrame::set_view_zoom(CVelmorantDoc& document, std::int32_t zoom) {
  if (CChildFrame* const child = child_of(document)) child->view().set_zoom(zoom);
}

// A voice given through set_voice goes first and stays the caller's property, so it must outlive
// its use here. The frame's own voice is kept for later calls.
platform::speech* CMainFrame::voice() {
  if (voice_in_use_ != nullptr) return voice_in_use_;
  // The voice is made when it is first needed, so a start without sound costs nothing.
  if (own_voice_ == nullptr) own_voice_ = std::make_unique<platform::espeak_speech>();
  return own_voice_.get();
}

// An opener set through set_link_opener replaces the desktop's completely. Otherwise StrictMode
// leaves a malformed address as an invalid URL instead of letting Qt repair it.
void CMainFrame::open_link(const std::string& address) {
  if (link_opener_) {
    link_opener_(address);
    return;
  }
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

bool CMainFrame::has_clip_grid() { return side_bars_ != nullptr; }

void CMainFrame::add_clip(std::string_view own_text) {
  if (side_bars_ != nullptr) side_bars_->clips().grid().AddClip(own_text, nullptr, std::nullopt);
}

void CMainFrame::make_side_bars() {
  // The side bars get a function and not a pointer, so they can ask for the window active at that
  // moment, and get null when there is none.
  side_bars_ = new side_bars(*this, *bars_, services_.fonts(), [this] { return active_child(); });
  bars_->set_user_items(side_bars_->user_items().strip());
  side_bars_->register_commands(registry_);
  connect(area_, &QMdiArea::subWindowActivated, this, [this] { side_bars_->document_activated(); });
}

// Looks the key up in the same menu set that make_menus used, so a window for one equation answers
// to the embedded set's keys. A match runs through the registry and ends the event; anything else
// goes on to QMainWindow.
void CMainFrame::keyPressEvent(QKeyEvent* event) {
  const menu_set keys = single_window_ ? menu_set::embedded : menu_set::main;
  const command_id id = window_key_command(keys, modifier_bits(event->modifiers()), virtual_key_of(*event));
  if (id != command_none) {
    registry_.run(id);
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}
