#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <QDockWidget>
#include <QImage>
#include <QWidget>

#include "app/clips/clip_folder_files.h"
#include "app/clips/clip_grid.h"

class CChildFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QScrollBar;
namespace platform {
class freetype_font_engine;
}

// What the clips bar needs of the window around it.
struct clip_bar_context {
  std::function<CChildFrame*()> active_child;
  // After a clip went into a document: the other bars show the new state.
  std::function<void()> after_insert;
  platform::freetype_font_engine* fonts = nullptr;
};

// The grid of clips of one folder: thumbnails with names, a selection, drag and drop in and out,
// rename, delete and sort. The folder's "Clips.lst" is written when the grid leaves the folder.
class CMacroPalette : public QWidget {
  Q_OBJECT

 public:
  CMacroPalette(clip_bar_context context, QWidget* parent);
  ~CMacroPalette() override;

  // Shows another folder of clips: "" for the clips folder itself.
  void SwitchFolder(const std::string& subfolder);
  // Adds a clip of own text: named, or with a new name; before the clip under a drop point, or
  // last. Nothing is added for a text that does not parse.
  void AddClip(std::string_view text, const std::string* name, std::optional<QPoint> drop_point);

  void OnInsertEquation();
  void OnCopyToClipboard();
  void OnRename();
  void OnDelete();
  void SortClips(bool descending);
  void ToggleSort() { SortClips(!grid_.descending()); }
  void ScrollLines(int lines);

  // What dragging a clip out carries: the clip's own text in the program's formats.
  QMimeData* DragData(std::size_t index) const;

  const clip_grid& grid() const { return grid_; }
  const QImage* thumbnail(const std::string& name) const;
  QLineEdit& rename_edit() { return *rename_; }
  const std::filesystem::path& folder() const { return files_.folder(); }

 signals:
  // A clip was added or deleted, or the order changed.
  void countChanged();
  void sortChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadFolder();
  void UnloadClips();
  void CommitRename();
  void EndRename();
  void relayout();
  void start_drag();
  int grid_width() const;

  clip_bar_context context_;
  clip_grid grid_;
  std::map<std::string, QImage> thumbnails_;
  clip_folder_files files_;
  std::string subfolder_;
  QScrollBar* scroll_;
  QLineEdit* rename_;
  bool renaming_ = false;
  bool button_down_ = false;
  QPoint button_down_at_;
  bool own_drag_ = false;
  std::optional<std::size_t> dragged_;
};

// The "Clips" bar: the folder list, the grid, the clip count and the sort order.
class CMacroItemDialogBar : public QDockWidget {
  Q_OBJECT

 public:
  CMacroItemDialogBar(clip_bar_context context, QWidget* parent);

  CMacroPalette& grid() { return *grid_; }
  QComboBox& folder_combo() { return *folders_; }
  QString count_text() const;
  QString sort_text() const;
  // Refills the folder list with the clips folder's subfolders and selects "Default Clips".
  void RefillFolderCombo();

 private:
  void folder_chosen(int index);
  void update_labels();

  CMacroPalette* grid_;
  QComboBox* folders_;
  QLabel* count_;
  QPushButton* sort_;
};
