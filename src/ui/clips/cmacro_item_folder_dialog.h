#pragma once

#include <filesystem>

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Manage Clip forders": the clips folder's subfolders with New, Rename and Delete.
class CMacroItemFolderDialog : public QDialog {
  Q_OBJECT

 public:
  CMacroItemFolderDialog(std::filesystem::path clips_folder, QWidget* parent);

  QListWidget& list() { return *list_; }
  QPushButton& rename_button() { return *rename_; }
  QPushButton& delete_button() { return *delete_; }
  void OnNew();
  void OnRename();
  void OnDelete();

 private:
  void enable_buttons();

  std::filesystem::path clips_folder_;
  QListWidget* list_;
  QPushButton* rename_;
  QPushButton* delete_;
};

// "Folder Name": asks for a new folder's name (no old name) or a folder's new name, and does the
// file-system work on OK; a failure is told and the dialog stays open.
class CMacroItemFolderNameDialog : public QDialog {
  Q_OBJECT

 public:
  CMacroItemFolderNameDialog(const QString& caption, const QString& prompt, const QString& name,
                             std::filesystem::path clips_folder, QWidget* parent);
  QString name() const;
  QLineEdit& name_edit() { return *edit_; }
  void accept() override;

 private:
  QString old_name_;
  std::filesystem::path clips_folder_;
  QLineEdit* edit_;
};
