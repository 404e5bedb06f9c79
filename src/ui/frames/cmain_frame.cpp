/*
 * Runs the main window: it hosts the document windows, keeps the bars, zoom list and title in step
 * with the active one, and stores placement and recent files in the profile. Documents come from
 * New, Open, drops, recovery or a socket request, and each gets its window through add_child(),
 * which wires the view's signals to this frame. Commands work on active_child(), which can be
 * null. Timers drive the backups, the tool bar state and the update check. Closing asks about
 * every modified document before any change flag is cleared.
 */
#include "ui/frames/cmain_frame.h"

#include <array>
#include <cstdio>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QStatusBar>

#include "app/document/already_open.h"
#include "app/settings/application_settings.h"
#include "app/document/auto_recovery.h"
#include "app/document/file_types.h"
#include "app/commands/menu_tables.h"
#include "app/clipboard/mime_clipboard.h"
#include "app/program/open_request.h"
#include "app/palettes/palette_scale.h"
#include "app/document/cvelmorant_doc.h"
#include "platform/message_box.h"
#include "platform/private_sockets.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "ui/frames/cchild_frame.h"
#include "ui/bars/cedit_bar.h"
#include "ui/frames/command_menus.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/palettes/palette_bars.h"
#include "ui/frames/program_services.h"

namespace {

constexpr const char* frame_title = "Velmorant Solo v8.4";
// As the first tick only arms the timer, the earliest backup comes with the second, 2 x 15000 ms =
// 30 seconds after start.
constexpr int backup_timer_ms = 15000;
constexpr std::string_view placement_section = "window size";
constexpr std::string_view recent_section = "Recent File List";

}  // namespace

CMainFrame::CMainFrame(program_services& services, bool single_window, QWidget* parent)
    : QMainWindow(parent), services_(services), dialogs_(this, services.options()), single_window_(single_window) {
  setWindowTitle(QString::fromLatin1(frame_title));
  setAcceptDrops(true);
  area_ = new QMdiArea(this);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(area_);
  make_menus();
  make_status_bar();
  connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* activated) {
    // A modified document that loses the focus saves itself when the user asked for that and
    // its path names a type the program writes; a new, untitled document is not saved.
    CChildFrame* const left = last_active_;
    if (left != nullptr && left != activated && services_.settings().auto_save_when_suspended != 0 &&
        left->is_modified() && saves_when_suspended(left->path().string())) {
      left->save();
    }
    // Qt also reports a null window when none is active any more; last_active_ then becomes null,
    // so the next activation finds nothing to save.
    last_active_ = qobject_cast<CChildFrame*>(activated);
    // Even after a null activation this can find a window, since active_child() falls back on the
    // activation history.
    if (CChildFrame* child = active_child()) {
      show_zoom(child->view().zoom());
      UpdateFormatControls(child->document());
    }
    update_title();
  });
  // The profile lists the newest first: adding the oldest first leaves them in that order.
  for (int i = static_cast<int>(document_manager::recent_file_count); i >= 1; --i) {
    const std::string path = services_.profile().get_string(recent_section, "File" + std::to_string(i), "");
    // Empty slots are skipped, so a gap in the File numbers does not end the reading.
    if (!path.empty()) documents_.add_recent_file(path);
  }
  update_recent_menu();
  restore_window_placement();
  make_bars();
  connect(&backup_timer_, &QTimer::timeout, this, [this] { on_backup_timer(); });
  backup_timer_.start(backup_timer_ms);
}

CMainFrame::~CMainFrame() {
  // The area and the documents' windows outlive this object's own part: nothing they signal
  // while they are destroyed may reach it.
  area_->disconnect(this);
  for (const QPointer<CChildFrame>& child : listened_children_) {
    // A QPointer turns null by itself when its window is deleted, so windows closed earlier are
    // passed over.
    if (child.isNull()) continue;
    child->disconnect(this);
    // The view is a separate sender with its own connections; disconnecting the window alone would
    // leave them live.
    child->view().disconnect(this);
  }
}

void CMainFrame::make_status_bar() {
  statusBar()->showMessage(QStringLiteral("Ready"));
  // The style at the caret, then the zoom list, then an empty pane.
  style_pane_ = new QLabel(this);
  style_pane_->setObjectName(QStringLiteral("stylePane"));
  style_pane_->setFixedWidth(100);
  style_pane_->setAlignment(Qt::AlignCenter);
  statusBar()->addPermanentWidget(style_pane_);
  zoom_combo_ = new QComboBox(this);
  zoom_combo_->setObjectName(QStringLiteral("combo%1").arg(static_cast<int>(command_zoom_combo)));
  for (const std::string& text : zooms_.texts()) zoom_combo_->addItem(QString::fromStdString(text));
  zoom_combo_->setCurrentIndex(zooms_.selected());
  // Without this, picking a zoom would take the keyboard focus away from the equation.
  zoom_combo_->setFocusPolicy(Qt::NoFocus);
  zoom_combo_->setMaxVisibleItems(static_cast<int>(zooms_.texts().size()));
  statusBar()->addPermanentWidget(zoom_combo_);
  size_pane_ = new QLabel(this);
  size_pane_->setMinimumWidth(55);
  statusBar()->addPermanentWidget(size_pane_);
  // The activated signal fires only for a choice by the user, so setCurrentIndex() in show_zoom()
  // does not come back here as a new selection.
  connect(zoom_combo_, &QComboBox::activated, this, [this](int index) { OnZoomSelected(index); });
}

void CMainFrame::make_bars() {
  const application_settings& settings = services_.settings();
  PaletteScale::Instance().SetPercent(PaletteScale::list, settings.palette_icon_list);
  PaletteScale::Instance().SetPercent(PaletteScale::window, settings.palette_icon_win);
  // The callback looks the view up at each call instead of capturing one, so it follows the active
  // window and gives null when there is no document.
  bars_ = new palette_bars(*this, services_.fonts(), services_.profile(), [this]() -> CVelmorantView* {
    CChildFrame* const child = active_child();
    return child != nullptr ? &child->view() : nullptr;
  });
  edit_bar_ = new CEditBar(registry_, single_window_, platform::fontconfig_fonts(services_.font_folder()).family_kinds(), this);
  bars_->add_tool_bar(*edit_bar_);
  make_format_controls();
  bars_->restore_layout();
  make_side_bars();
  // The buttons follow their commands' state, as the menus do when they open.
  connect(&tool_bar_timer_, &QTimer::timeout, this, [this] {
    // A hidden bar is left alone, which spares the work of refreshing its buttons on every 300 ms
    // tick.
    if (edit_bar_->isVisible()) edit_bar_->update_buttons();
  });
  tool_bar_timer_.start(300);
}

// Selects the entry for a zoom value. The texts are read after zooms_.show() because that call may
// change the list, and the combo is refilled only when its items differ from them.
void CMainFrame::show_zoom(int zoom) {
  const int entry = zooms_.show(zoom);
  QStringList texts;
  for (const std::string& text : zooms_.texts()) texts << QString::fromStdString(text);
  QStringList shown;
  for (int i = 0; i < zoom_combo_->count(); ++i) shown << zoom_combo_->itemText(i);
  if (shown != texts) {
    // Clearing and refilling move the current index; blocking the signals keeps these passing
    // states from listeners.
    const QSignalBlocker quiet(zoom_combo_);
    zoom_combo_->clear();
    zoom_combo_->addItems(texts);
    zoom_combo_->setMaxVisibleItems(static_cast<int>(texts.size()));
  }
  zoom_combo_->setCurrentIndex(entry);
}

// Finds the window that commands act on. Qt reports no active sub-window while the focus is in a
// window outside the area, so the most recently activated one, last in the history order, stands
// in. Null when the area is empty or the window is not a CChildFrame.
CChildFrame* CMainFrame::active_child() const {
  QMdiSubWindow* const active = area_->activeSubWindow();
  if (active != nullptr) return qobject_cast<CChildFrame*>(active);
  const QList<QMdiSubWindow*> all = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
  return all.isEmpty() ? nullptr : qobject_cast<CChildFrame*>(all.back());
}

// Returns a snapshot in creation order, so a caller such as close_all() can close windows while it
// walks the result.
std::vector<CChildFrame*> CMainFrame::children() const {
  std::vector<CChildFrame*> found;
  for (QMdiSubWindow* const window : area_->subWindowList(QMdiArea::CreationOrder)) {
    if (auto* const child = qobject_cast<CChildFrame*>(window)) found.push_back(child);
  }
  return found;
}

// Puts a finished window into the area and connects it to this frame; all the ways to make a
// document end here. The area becomes the window's parent, and listened_children_ records it so
// that the destructor can cut these connections again.
CChildFrame* CMainFrame::add_child(CChildFrame* child) {
  area_->addSubWindow(child);
  connect(&child->view(), &CVelmorantView::commandRequested, this, [this](view_command command) { run_view_command(command); });
  connect(&child->view(), &CVelmorantView::zoomChanged, this, [this](int zoom) { show_zoom(zoom); });
  connect(&child->view(), &CVelmorantView::paletteKeyPressed, this, [this](int key) { bars_->ShowPaletteKeyLabels(key); });
  connect(&child->view(), &CVelmorantView::paletteKeyReleased, this, [this] { bars_->RepaintPalettes(); });
  connect(&child->view(), &CVelmorantView::commandKeyPressed, this, [this](command_id id) { registry_.run(id); });
  // The right-click menu of the equation.
  // The scroll area takes its viewport's context menu events: the point is the viewport's.
  QWidget* const viewport = child->view().viewport();
  child->view().setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&child->view(), &QWidget::customContextMenuRequested, this, [this, viewport](const QPoint& at) {
    // The menu is built anew for each click and lives only until exec() returns.
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("viewPopup"));
    build_command_popup(popup, view_popup_rows(), registry_);
    popup.exec(viewport->mapToGlobal(at));
  });
  // Every edit, and the focus, changes what the side bars and the format controls show.
  connect(&child->view(), &CVelmorantView::edited, this, [this] { queue_format_refresh(); });
  child->view().installEventFilter(this);
  connect(child, &CChildFrame::saved, this, [this](const QString& path) {
    documents_.add_recent_file(path.toStdString());
    update_recent_menu();
    update_title();
  });
  // Closing a window may leave another document active or none, so the title is worked out again.
  connect(child, &QObject::destroyed, this, [this] { update_title(); });
  // Entries of windows already deleted are dropped here, otherwise the list would grow with every
  // document opened.
  std::erase_if(listened_children_, [](const QPointer<CChildFrame>& known) { return known.isNull(); });
  listened_children_.emplace_back(child);
  if (single_window_) {
    child->showMaximized();
  } else {
    child->show();
  }
  child->view().setFocus();
  update_title();
  return child;
}

// Unlike file_new() this neither calls OnNewDocument() nor sets a title, so the caller gets the
// document as constructed. The new window owns it: the returned pointer is valid only as long as
// that window.
CVelmorantDoc* CMainFrame::new_document() {
  auto document = std::make_unique<CVelmorantDoc>(*this);
  CVelmorantDoc* const made = document.get();
  add_child(new CChildFrame(std::move(document), services_));
  return made;
}

CChildFrame* CMainFrame::file_new() {
  auto document = std::make_unique<CVelmorantDoc>(*this);
  document->OnNewDocument();
  document->SetTitle(documents_.next_new_title(document->GetTitle()));
  CChildFrame* const child = add_child(new CChildFrame(std::move(document), services_));
  child->update_title();
  child->view().refresh();
  return child;
}

// The argument is ignored; the zoom is read from the active view.
void CMainFrame::update_zoom_combo(std::uint32_t) {
  if (CChildFrame* const child = active_child()) show_zoom(child->view().zoom());
}

void CMainFrame::add_recent_file(const std::filesystem::path& path) {
  documents_.add_recent_file(path.string());
  update_recent_menu();
}

std::filesystem::path CMainFrame::font_folder() const { return services_.font_folder(); }

// Opens a file in a new window, or activates the window that already has it. Returns that window
// in both cases, and null when the document could not be read.
CChildFrame* CMainFrame::open_file(const std::filesystem::path& path) {
  const std::filesystem::path canonical = canonical_form(path);
  for (CChildFrame* const child : children()) {
    // The check takes a list of paths, but is given one at a time so that a match also tells which
    // window to activate.
    const std::filesystem::path open[] = {child->path()};
    if (is_already_open(canonical, open)) {
      area_->setActiveSubWindow(child);
      platform::show_message_box(already_open_message);
      return child;
    }
  }
  // The document reads the file before it gets a window: a file it cannot take leaves none.
  auto document = std::make_unique<CVelmorantDoc>(*this);
  if (!document->OnOpenDocument(canonical)) return nullptr;
  CChildFrame* const child = add_child(new CChildFrame(std::move(document), services_));
  child->update_title();
  child->view().refresh();
  return child;
}

void CMainFrame::file_open() {
  // The thirteen Open types; a name typed without an extension takes the chosen type's.
  const platform::import_export_values& options = platform::current_services().state.import_export;
  const QStringList texts = file_filter_texts(open_filters(options));
  // Preset to the first filter; Qt overwrites it with the filter in use when the dialog closes.
  QString selected = texts.value(0);
  const QStringList chosen = QFileDialog::getOpenFileNames(this, QStringLiteral("Open"), QString(),
                                                           texts.join(QStringLiteral(";;")), &selected);
  // Types count from 1 while indexOf() counts from 0: the third filter gives 2 + 1 = 3. A text
  // that is not in the list gives -1 + 1 = 0.
  const int entry = static_cast<int>(texts.indexOf(selected)) + 1;
  // A cancelled dialog returns an empty list, so nothing is opened.
  for (const QString& path : chosen) open_file(choose_open_type(path.toStdString(), entry, options).path);
}

void CMainFrame::run_view_command(view_command command) {
  CChildFrame* const child = active_child();
  switch (command) {
    case view_command::file_new:
      // A single-window frame holds one document, so New and Open do nothing there, just as drops
      // are refused.
      if (!single_window_) file_new();
      break;
    case view_command::file_open:
      if (!single_window_) file_open();
      break;
    case view_command::save:
      if (child != nullptr) child->save();
      break;
    case view_command::print: print(false); break;
    case view_command::close:
      // The close passes through CChildFrame::closeEvent(), where the user can still refuse it.
      if (child != nullptr) child->close();
      break;
    default: break;
  }
}

// The printer is made on first use and then kept, so what the user picks in page setup holds for
// later prints and previews.
QPrinter& CMainFrame::printer() {
  if (printer_ == nullptr) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setResolution(300);
  }
  return *printer_;
}

void CMainFrame::print_setup() {
  QPageSetupDialog dialog(&printer(), this);
  dialog.exec();
}

void CMainFrame::print(bool preview) {
  CChildFrame* const child = active_child();
  if (child == nullptr) return;
  QPrinter& target_printer = printer();
  if (preview) {
    QPrintPreviewDialog dialog(&target_printer, this);
    // Qt asks for the pages again whenever the preview needs them, so the view paints on request
    // to the printer it is handed.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [child](QPrinter* target) { child->view().print(*target); });
    dialog.exec();
    return;
  }
  QPrintDialog dialog(&target_printer, this);
  if (dialog.exec() == QDialog::Accepted) child->view().print(target_printer);
}

void CMainFrame::close_all() {
  for (CChildFrame* const child : children()) {
    // The first refusal ends the loop; windows closed before it stay closed.
    if (!child->close()) return;
  }
}

// Writes the recent files to the profile with the newest as File1. The constructor depends on this
// order when it reads the entries from the highest number down.
void CMainFrame::update_recent_menu() {
  int number = 1;
  for (const std::string& path : documents_.recent_files()) {
    services_.profile().write_string(recent_section, "File" + std::to_string(number), path);
    ++number;
  }
}

void CMainFrame::update_title() {
  CChildFrame* const child = active_child();
  // Only a single-window frame names the document in its own title; otherwise each document window
  // carries its title itself.
  if (single_window_ && child != nullptr) {
    setWindowTitle(QString::fromLatin1(frame_title) + QStringLiteral(" - ") + QString::fromStdString(child->title()));
  } else {
    setWindowTitle(QString::fromLatin1(frame_title));
  }
}

void CMainFrame::on_backup_timer() {
  // The first tick after start only arms the timer, so nothing is backed up at once.
  if (!backup_timer_armed_) {
    backup_timer_armed_ = true;
    return;
  }
  CChildFrame* const child = active_child();
  // Each tick concerns the active document alone, and only while it has a backup pending.
  if (child != nullptr && child->document().backup_pending()) child->document().backup().Tick();
}

bool CMainFrame::open_recovered(const std::filesystem::path& backup, const std::string& title) {
  auto document = std::make_unique<CVelmorantDoc>(*this);
  document->OnNewDocument();
  // On failure the document is freed with its unique_ptr and no window has been made yet; the
  // caller learns of it from the false.
  if (!document->OpenRecovered(backup, title)) return false;
  CChildFrame* const child = add_child(new CChildFrame(std::move(document), services_));
  child->update_title();
  child->view().refresh();
  return true;
}

void CMainFrame::recover_at_start() {
  // Asks the system for the keys held right now. The modifiers Qt remembers come from events, and
  // at start none may have arrived yet.
  const bool discard = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
  ::recover_at_start(discard, [this](const std::filesystem::path& backup, const std::string& title) {
    return open_recovered(backup, title);
  });
}

void CMainFrame::check_for_update_at_start() {
  if (!update_check_.start_if_due(services_.profile(), services_.settings(), services_.clock().now(),
                                  default_update_server())) {
    return;
  }
  // The check runs on while the program starts; its result is polled every 250 ms, not waited for.
  connect(&update_check_timer_, &QTimer::timeout, this, [this] {
    std::optional<std::string> message;
    if (!update_check_.finished(message)) return;
    // Stopped before the message is shown, since a message box can run its own event loop, in
    // which further ticks would arrive.
    update_check_timer_.stop();
    if (message) platform::show_message_box(*message);
  });
  update_check_timer_.start(250);
}

void CMainFrame::save_window_placement() {
  // The geometry without maximizing or minimizing, so a maximized window still remembers the size
  // it returns to.
  const QRect normal = normalGeometry();
  std::array<char, 40> rect{};
  std::snprintf(rect.data(), rect.size(), "%04d %04d %04d %04d", normal.left(), normal.top(), normal.right(),
                normal.bottom());
  platform::profile& profile = services_.profile();
  profile.write_string(placement_section, "rect", rect.data());
  profile.write_int(placement_section, "icon", isMinimized() ? 1 : 0);
  profile.write_int(placement_section, "max", isMaximized() ? 1 : 0);
}

void CMainFrame::restore_window_placement() {
  const std::string text = services_.profile().get_string(placement_section, "rect", "");
  int left = 1;
  int top = 1;
  int right = 1000;
  int bottom = 700;
  // %d reads the zero-padded fields as decimal, so 0010 is ten. Fields that cannot be read keep
  // the defaults set above.
  if (!text.empty()) std::sscanf(text.c_str(), "%d %d %d %d", &left, &top, &right, &bottom);
  // Too small or inverted rectangles are replaced whole: "0 0 150 700" is only 150 wide, under the
  // 200 required, so the window gets 1 1 1000 700, which is 999 by 699.
  if (right - left < 200 || bottom - top < 150) {
    left = 1;
    top = 1;
    right = 1000;
    bottom = 700;
  }
  setGeometry(left, top, right - left, bottom - top);
  if (services_.profile().get_int(placement_section, "max", 0) == 1) setWindowState(Qt::WindowMaximized);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Held until the method returns, by either way out, so it spans the placement and layout writes
  // below.
  const platform::ini_file_profile::batch settings_batch = services_.profile_batch();
  // Placement and layout are saved before the questions, so they are stored even if the user then
  // cancels the close.
  save_window_placement();
  bars_->save_layout();
  // Every document is asked before anything is given up: one cancel keeps all windows open, with
  // the backup timer still running.
  for (CChildFrame* const child : children()) {
    if (!child->query_close()) {
      event->ignore();
      return;
    }
  }
  backup_timer_.stop();
  // Documents answered with No still count as modified. Their flags are cleared only now that no
  // answer can stop the close, so they are not asked about again.
  for (CChildFrame* const child : children()) child->document().ClearChangeFlags();
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!single_window_ && event->mimeData() != nullptr && event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CMainFrame::dropEvent(QDropEvent* event) {
  if (single_window_ || event->mimeData() == nullptr) return;
  // Kept in a named variable because the string_view below points into its bytes.
  const QByteArray uris = event->mimeData()->data(QStringLiteral("text/uri-list"));
  for (const std::string& path : local_paths_of_uri_list(std::string_view(uris.constData(), static_cast<std::size_t>(uris.size())))) {
    open_file(path);
  }
  event->acceptProposedAction();
}

// Makes this copy the one that receives open requests under the given name. Returns false when
// another copy already answers there or when the name cannot be taken over.
bool CMainFrame::listen_for_open_requests(const std::string& socket_name) {
  server_ = new QLocalServer(this);
  // Only this user may hand files to this copy.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  const QString name = QString::fromStdString(socket_name);
  if (!server_->listen(name)) {
    // A socket left by a copy that ended without closing it answers nobody: take it over.
    QLocalSocket probe;
    probe.connectToServer(name);
    // An answer within 500 ms means a running copy owns the name, so its socket is left in place.
    if (probe.waitForConnected(500)) return false;
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) return false;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QLocalSocket* const socket = server_->nextPendingConnection()) {
      // The socket's folder is the user's own; a peer that runs as another user is refused all
      // the same.
      if (!platform::socket_peer_is_user(static_cast<int>(socket->socketDescriptor()), static_cast<unsigned>(::getuid()))) {
        // Refused before any of its data is read, so no path from such a peer reaches open_file().
        socket->abort();
        socket->deleteLater();
        continue;
      }
      // Each connection has its own reader, shared with the handler because a request can arrive
      // split over several reads. It is released together with the connection.
      auto reader = std::make_shared<open_request_reader>();
      connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
        const QByteArray bytes = socket->readAll();
        for (const std::string& path : reader->feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
          open_file(path);
          raise();
          activateWindow();
        }
      });
      // Sockets belong to the server object, so without this they would pile up until the frame is
      // destroyed.
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  return true;
}
