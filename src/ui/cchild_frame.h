#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <QMdiSubWindow>

class ceqn_editor;
class CVelmorantView;
class program_services;

// The window of one document inside the main frame: it owns the document and its view, titles
// itself with the document's name and a mark while it has unsaved changes, and asks before a
// modified document is closed.
class CChildFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  CChildFrame(std::unique_ptr<ceqn_editor> document, std::string title, std::filesystem::path path,
              program_services& services, QWidget* parent = nullptr);
  ~CChildFrame() override;

  ceqn_editor& document() { return *document_; }
  CVelmorantView& view() { return *view_; }
  const std::filesystem::path& path() const { return path_; }
  const std::string& title() const { return title_; }
  bool is_modified() const;
  // Saves to the document's path, or asks for one; false when nothing was saved.
  bool save();
  bool save_as();
  // Asks whether to save a modified document: false when the user cancels.
  bool query_close();

 signals:
  void saved(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool save_to(const std::filesystem::path& path);
  void update_title();

  std::unique_ptr<ceqn_editor> document_;
  std::string title_;
  std::filesystem::path path_;
  CVelmorantView* view_;
};

// The document a file holds: the own text of an equation file, or the equation a picture carries.
// Null, with the reason, when the file holds none.
std::unique_ptr<ceqn_editor> open_equation_file(const std::filesystem::path& path, std::string& error);
