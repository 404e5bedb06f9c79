/*
 * Ties one document to one view in an MDI window and settles unsaved changes before it closes.
 * Both ways of saving end in saved_with(), which refreshes the title and emits saved() only when
 * the save succeeded. A close first asks, then clears the change flags and tells the document.
 */
#include "ui/frames/cchild_frame.h"

#include <QCloseEvent>
#include <QMessageBox>

#include "app/document/cvelmorant_doc.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/frames/program_services.h"

CChildFrame::CChildFrame(std::unique_ptr<CVelmorantDoc> document, program_services& services, QWidget* parent)
    : QMdiSubWindow(parent), document_(std::move(document)) {
  // Qt deletes the window once a close is accepted, so a pointer to it must not be used after
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  const int zoom = services.profile().get_int("DIVevedav", "Zoom", 300);
  view_ = new CVelmorantView(document_->editor(), services.fonts(), services.keys(), zoom, this);
  document_->attach_view(view_);
  setWidget(view_);
  connect(view_, &CVelmorantView::modifiedChanged, this, [this] { update_title(); });
  update_title();
  resize(640, 360);
}

// The view reads the document to its end: it goes first.
CChildFrame::~CChildFrame() {
  // The view is detached before its deletion; document_ outlives both steps, as members are
  // destroyed after this body.
  document_->attach_view(nullptr);
  delete view_;
}

const std::filesystem::path& CChildFrame::path() const { return document_->GetPathName(); }

const std::string& CChildFrame::title() const { return document_->GetTitle(); }

bool CChildFrame::is_modified() const { return document_->IsModified(); }

void CChildFrame::update_title() {
  setWindowTitle(QString::fromStdString(title()) + (is_modified() ? QStringLiteral(" *") : QString()));
}

bool CChildFrame::saved_with(bool done) {
  update_title();
  if (done) emit saved(QString::fromStdString(path().string()));
  return done;
}

bool CChildFrame::save() { return saved_with(document_->DoSave(path(), true)); }

bool CChildFrame::save_as() { return saved_with(document_->DoSave({}, true)); }

bool CChildFrame::query_close() {
  if (!is_modified()) return true;
  const auto answer = QMessageBox::question(this, QStringLiteral("Velmorant"),
                                            QString::fromStdString(document_->close_question()),
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (answer == QMessageBox::Cancel) return false;
  // A save that fails or is given up returns false, which keeps the window open.
  if (answer == QMessageBox::Yes) return document_->close_saves_as() ? save_as() : save();
  return true;
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  if (!query_close()) {
    event->ignore();
    return;
  }
  // After the answer No the document still counts as modified, hence the clearing.
  document_->ClearChangeFlags();
  document_->OnCloseDocument();
  QMdiSubWindow::closeEvent(event);
}
