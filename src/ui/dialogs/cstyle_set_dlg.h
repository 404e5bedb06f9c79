#pragma once

#include <string>

#include <QDialog>

#include "app/document/style_set_files.h"

class CVelmorantDoc;
class CIconListBox;
class QPushButton;

// "StyleSet": the style sets of the style-set folder, applied to, previewed on and made from the
// active document. Preview and Apply change the document directly; Cancel puts back the settings
// it had when the dialog opened. File operations take effect at once.
class CStyleSetDlg final : public QDialog {
 public:
  CStyleSetDlg(QWidget* parent, CVelmorantDoc* document, const std::filesystem::path& folder);
  void accept() override;
  void reject() override;

 private:
  std::string selected() const;
  void fill(const std::string& select = {});
  // Asks for a name until it is acceptable or cancelled; empty when cancelled.
  std::string ask_name(const QString& title, const QString& label, const std::string& start,
                       std::optional<std::string_view> except);
  void apply_selected();
  void add_new();
  void rename();
  void reassign();
  void remove();
  void make_default();
  void failed(const QString& what);

  CVelmorantDoc* document_;
  style_set_files files_;
  std::string snapshot_;
  CIconListBox* list_;
  std::vector<QPushButton*> need_selection_;
};
