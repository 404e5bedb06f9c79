/*
 * Connects the main window's commands to menus, keys and open document windows. Handlers are
 * registered under numeric ids, the menus are built from a table of those ids, and key presses are
 * translated to the same ids, so each path ends in the registry. The rest answers questions about
 * documents by finding the child window that shows them, and supplies services such as speech and
 * link opening.
 */
#include <QAction>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>

#include "app/cvelmorant_doc.h"
#include "app/document_commands.h"
#include "app/menu_tables.h"
#include "platform/espeak_speech.h"
#include "ui/cchild_frame.h"
#include "ui/cmain_frame.h"
#include "ui/command_menus.h"
#include "ui/option_dialog_commands.h"
#include "ui/cvelmorant_view.h"
#include "ui/qt_platform.h"

namespace {

constexpr std::uint16_t recent_file_placeholder = 57616;
// Marks the entries made by fill_recent_files, so that its next run can tell them from the menu's
// fixed items and remove them.
constexpr const char* recent_file_property = "velmorant_recent_file";

// Other modifiers, such as the keypad flag, are dropped so they cannot spoil a match in the key
// table. Ctrl+Shift gives accel_ctrl and accel_shift combined.
std::uint8_t modifier_bits(Qt::KeyboardModifiers modifiers) {
  std::uint8_t bits = 0;
  if ((modifiers & Qt::ControlModifier) != 0) bits |= accel_ctrl;
  if ((modifiers & Qt::ShiftModifier) != 0) bits |= accel_shift;
  if ((modifiers & Qt::AltModifier) != 0) bits |= accel_alt;
  return bits;
}

}  // namespace

void CMainFrame::make_menus() {
  // Commands are registered before the menus are built, because the builder is handed the registry
  // to connect its items to.
  register_frame_commands();
  // The document's commands come after the frame's: nearer the user, they take an id first.
  register_document_commands(registry_, *this);
  const std::vector<menu_row> rows = menu_bar(menu_set::main);
  build_command_menus(*menuBar(), rows, registry_, [this](QMenu& menu) { fill_recent_files(menu); });
  // Ctrl+Q ends the program as desktop programs here do; Alt+F4 belongs to the window manager.
  auto* const quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  // Going through the registry makes the shortcut run the same handler as the menu item, which
  // closes the window in the normal way.
  connect(quit, &QShortcut::activated, this, [this] { registry_.run(57665); });
}

void CMainFrame::register_frame_commands() {
  // These two conditions are evaluated when a command's state is asked for, not now, so they
  // follow windows as they open and close.
  const auto with_child = [this](command_ui& ui) { ui.enabled = active_child() != nullptr; };
  const auto not_single = [this](command_ui& ui) { ui.enabled = !single_window_; };
  registry_.add(57600, [this] { file_new(); }, not_single);
  registry_.add(57601, [this] { file_open(); }, not_single);
  registry_.add(32901, [this] {
    // The handler looks for the window again although the command is disabled without one, because
    // run may be reached by a key as well as by a menu.
    if (QMdiSubWindow* const child = area_->activeSubWindow()) child->close();
  }, with_child);
  registry_.add(32902, [this] { close_all(); }, with_child);
  registry_.add(57603, [this] {
    if (CChildFrame* const child = active_child()) child->save();
  }, with_child);
  registry_.add(57604, [this] {
    if (CChildFrame* const child = active_child()) child->save_as();
  }, with_child);
  registry_.add(57609, [this] { print(true); }, with_child);
  registry_.add(57607, [this] { print(false); }, with_child);
  // The item does nothing and is always disabled; it serves as a notice and as the anchor for the
  // recent files.
  registry_.add(recent_file_placeholder, [] {}, [](command_ui& ui) { ui.enabled = false; });
  registry_.add(57665, [this] { close(); });
  registry_.add(57650, [this] { area_->cascadeSubWindows(); });
  registry_.add(57651, [this] { area_->tileSubWindows(); });
  registry_.add(57680, [this] { area_->activateNextSubWindow(); });
  registry_.add(57681, [this] { area_->activatePreviousSubWindow(); });
  // Both the toggle and the check mark read the bar's real visibility, so no separate flag can
  // drift from it.
  registry_.add(59393, [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
                [this](command_ui& ui) { ui.checked = statusBar()->isVisible(); });
  registry_.add(33123, [this] {
    if (math_input_panel_.IsVisible()) {
      math_input_panel_.Hide();
    } else {
      math_input_panel_.Show();
    }
  }, [](command_ui& ui) { ui.enabled = CMathInputPanel::available(); });
  register_option_dialog_commands(registry_, *this, services_);
  registry_.add(57664, [this] {
    QMessageBox::about(this, QStringLiteral("About Velmorant"),
                       QStringLiteral("Velmorant Solo v8.4\n\nVersion No. : Velmorant Solo v8.4  (v8.42-r32)\n"
                                      "Build Date : Mar. 5, 2018"));
  });
}

// The recent files stand in the File menu in place of the "Recent File" item, which shows only
// while the list is empty.
void CMainFrame::fill_recent_files(QMenu& menu) {
  QAction* placeholder = nullptr;
  // actions() returns a copy of the list, so entries can be removed from the menu during the loop.
  for (QAction* const action : menu.actions()) {
    if (action->property(recent_file_property).toBool()) {
      menu.removeAction(action);
      // Deletion waits for the event loop, in case the action is still handling its own signal.
      action->deleteLater();
    } else if (command_id_of(*action) == recent_file_placeholder) {
      placeholder = action;
    }
  }
  if (placeholder == nullptr) return;
  int number = 1;
  for (const std::string& path : documents_.recent_files()) {
    auto* const entry = new QAction(QStringLiteral("&%1 %2").arg(number).arg(QString::fromStdString(path)), &menu);
    entry->setProperty(recent_file_property, true);
    // The path is captured by value, since opening a file may change the list it came from.
    connect(entry, &QAction::triggered, this, [this, path] { open_file(path); });
    // Each entry goes directly before the placeholder, so the list's order is kept: "1", "2", then
    // "3" from top to bottom.
    menu.insertAction(placeholder, entry);
    ++number;
  }
  // The placeholder is hidden and not removed, because the next run needs it to find the insertion
  // point.
  placeholder->setVisible(documents_.recent_files().empty());
}

// Documents are matched by address, not by content or path. The result is null when no child
// window shows the document, and the callers here handle that.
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

// Returns 0 for a document without a window, which callers must not take for a real zoom. Setting
// the zoom of such a document does nothing.
std::int32_t CMainFrame::view_zoom(CVelmorantDoc& document) {
  CChildFrame* const child = child_of(document);
  return child != nullptr ? child->view().zoom() : 0;
}

void CMainFrame::set_view_zoom(CVelmorantDoc& document, std::int32_t zoom) {
  if (CChildFrame* const child = child_of(document)) child->view().set_zoom(zoom);
}

// A voice set from elsewhere takes precedence over the window's own. The caller gets a borrowed
// pointer and must not delete it.
platform::speech* CMainFrame::voice() {
  if (voice_in_use_ != nullptr) return voice_in_use_;
  // The voice is made when it is first needed, so a start without sound costs nothing.
  if (own_voice_ == nullptr) own_voice_ = std::make_unique<platform::espeak_speech>();
  return own_voice_.get();
}

void CMainFrame::open_link(const std::string& address) {
  // When an opener has been set, it replaces the desktop's handling entirely.
  if (link_opener_) {
    link_opener_(address);
    return;
  }
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

// The clips palette is not part of this window yet: Make a Clip stays disabled.
bool CMainFrame::has_clip_grid() { return false; }

// Does nothing, in keeping with has_clip_grid, which tells callers there is no grid to add to.
void CMainFrame::add_clip(std::string_view) {}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
  // An id of 0 means that the key has no command, and the key then goes on to the base class. A
  // match is accepted, so it travels no further.
  const std::uint16_t id = window_key_command(menu_set::main, modifier_bits(event->modifiers()), virtual_key_of(*event));
  if (id != 0) {
    registry_.run(id);
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}
