#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <QMdiSubWindow>

class CVelmorantDoc;
class CVelmorantView;
class program_services;

// The window of one document inside the main frame: it owns the document and its view, titles
// itself with the document's title and a mark while it has unsaved changes, and asks before a
// modified document is closed.
class CChildFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  CChildFrame(std::unique_ptr<CVelmorantDoc> document, program_services& services, QWidget* parent = nullptr);
  ~CChildFrame() override;

  CVelmorantDoc& document() { return *document_; }
  CVelmorantView& view() { return *view_; }
  const std::filesystem::path& path() const;
  const std::string& title() const;
  bool is_modified() const;
  // File > Save: to the document's file, or through Save As; false when nothing was saved.
  bool save();
  bool save_as();
  // Asks whether to save a modified document: false when the user cancels.
  bool query_close();
  // The title shows the document's title and whether it has unsaved changes.
  void update_title();

 signals:
  void saved(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool saved_with(bool done);

  std::unique_ptr<CVelmorantDoc> document_;
  CVelmorantView* view_;
};
