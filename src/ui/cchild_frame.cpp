/*
 * Loads equations from files and runs the window that shows, saves and closes one of them. Loading
 * extracts the document's own text from a plain file, a PNG or an SVG and parses it into an
 * editor. The window owns that editor and lends it to the view. The editor's modified flag drives
 * both the title mark and the question on closing, and a successful save clears it.
 */
#include "ui/cchild_frame.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QMessageBox>

#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "editing/clipboard_blocks.h"
#include "model/ceqn_export_mgr.h"
#include "pictures/picture_data_file.h"
#include "pictures/picture_data_svg.h"
#include "ui/cvelmorant_view.h"
#include "ui/program_services.h"

namespace {

// 64 MiB, or 67,108,864 bytes.
constexpr std::uintmax_t max_picture_size = 64u << 20;

}  // namespace

std::unique_ptr<ceqn_editor> open_equation_file(const std::filesystem::path& path, std::string& error) {
  std::error_code failure;
  // The size is checked first so that an oversized file is refused before it is read into memory.
  const std::uintmax_t size = std::filesystem::file_size(path, failure);
  if (failure || size > max_picture_size) {
    error = "cannot read " + path.string();
    return nullptr;
  }
  const std::optional<std::string> bytes = read_picture_file(path);
  if (!bytes) {
    error = "cannot read " + path.string();
    return nullptr;
  }
  std::optional<std::string> own;
  // The marker may stand anywhere in the bytes and is tried before the picture formats; what is
  // neither marked text nor a PNG is tried as an SVG.
  if (bytes->find("\\INFORMATION") != std::string::npos) {
    own = *bytes;
  } else if (bytes->starts_with("\x89PNG")) {
    own = own_text_in_png(*bytes);
  } else {
    std::string data;
    if (svg_read_equation_data(*bytes, data)) own = unpack_equation_data(data);
  }
  std::unique_ptr<ceqn_editor> document = own ? load_document_text(*own) : nullptr;
  // Covers both a file without equation text and text that does not load. On success error is left
  // untouched.
  if (document == nullptr) error = path.string() + " holds no equation";
  return document;
}

CChildFrame::CChildFrame(std::unique_ptr<ceqn_editor> document, std::string title, std::filesystem::path path,
                         program_services& services, QWidget* parent)
    : QMdiSubWindow(parent), document_(std::move(document)), title_(std::move(title)), path_(std::move(path)) {
  // Closing destroys the window and with it the document, so callers must not keep references to
  // either.
  setAttribute(Qt::WA_DeleteOnClose);
  document_->title = title_.c_str();
  const int zoom = services.profile().get_int("DIVevedav", "Zoom", 300);
  view_ = new CVelmorantView(*document_, services.fonts(), services.keys(), zoom, this);
  setWidget(view_);
  connect(view_, &CVelmorantView::modifiedChanged, this, [this] { update_title(); });
  update_title();
  resize(640, 360);
}

// The view reads the document to its end: it goes first.
CChildFrame::~CChildFrame() { delete view_; }

bool CChildFrame::is_modified() const { return document_->modified != 0; }

void CChildFrame::update_title() {
  setWindowTitle(QString::fromStdString(title_) + (is_modified() ? QStringLiteral(" *") : QString()));
}

bool CChildFrame::save_to(const std::filesystem::path& path) {
  ceqn_export_mgr writer;
  mystring text;
  // The text is built in memory first, so a document that cannot be written out never touches the
  // file.
  if (!writer.write_document(*document_, text) || !write_picture_file(path, text.view())) {
    QMessageBox::warning(this, QStringLiteral("Velmorant"),
                         QStringLiteral("Could not save %1.").arg(QString::fromStdString(path.string())));
    return false;
  }
  // The new path and name are adopted only after the write succeeded; a failed Save As leaves the
  // old ones and the modified flag in place.
  path_ = path;
  title_ = path.filename().string();
  // Cleared before update_title, which reads the flag to decide on the mark.
  document_->modified = 0;
  update_title();
  emit saved(QString::fromStdString(path.string()));
  return true;
}

bool CChildFrame::save() {
  if (path_.empty()) return save_as();
  return save_to(path_);
}

bool CChildFrame::save_as() {
  const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), QString::fromStdString(title_ + ".qjf"),
                                                      QStringLiteral("Velmorant Files (*.qjf)"));
  // An empty name means the dialog was cancelled.
  if (chosen.isEmpty()) return false;
  return save_to(chosen.toStdString());
}

bool CChildFrame::query_close() {
  if (!is_modified()) return true;
  const auto answer = QMessageBox::question(
      this, QStringLiteral("Velmorant"), QStringLiteral("Save changes to %1?").arg(QString::fromStdString(title_)),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (answer == QMessageBox::Cancel) return false;
  // A failed or cancelled save counts as a refusal, so the window stays open and the changes are
  // kept.
  if (answer == QMessageBox::Yes) return save();
  return true;
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  if (!query_close()) {
    event->ignore();
    return;
  }
  // After the answer No the flag is still set; clearing it keeps a further query_close from asking
  // again.
  document_->modified = 0;
  QMdiSubWindow::closeEvent(event);
}
