#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include <QDockWidget>
#include <QWidget>

#include "model/settings/ceqn_color_table.h"

class CChildFrame;
class CVelmorantDoc;
class ceq;
class color_definition;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

// A scrolled list of colour swatches with names over one colour table (not owned).
class CColorList : public QWidget {
  Q_OBJECT

 public:
  static constexpr int row_height = 17;

  explicit CColorList(QWidget* parent);
  void SetTable(ceqn_color_table* table);
  ceqn_color_table* GetTable() const { return table_; }
  bool GetSelected(color_unit_t& out) const;
  void SelectById(std::int32_t id);
  void ClearSelection();
  void ScrollBy(int notches);
  int rows() const;
  // The row of a table position, client coordinates.
  QRect row_rect(int position) const;

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void clamp();
  bool select_at(QPoint point);

  ceqn_color_table* table_ = nullptr;
  std::optional<std::size_t> selected_;
  int first_ = 0;
  QScrollBar* scroll_;
};

// The "Color" window: the application-wide colours ("UserDefaultColor") and the active
// document's colours side by side, arrows that copy between them, and the commands that define
// colours and apply them to the selection, a box, a frame or the whole equation.
class CColorListDialogBar : public QDockWidget {
  Q_OBJECT

 public:
  // Asks the user to define a colour; true on OK. Tests answer in its place.
  using color_asker = std::function<bool(color_definition&)>;

  CColorListDialogBar(std::function<CChildFrame*()> active_child, std::filesystem::path user_color_file, QWidget* parent);
  ~CColorListDialogBar() override;

  // The document list shows the active document's colours (none without one).
  void SetDocumentColors();
  void UpdateValues();
  void set_color_asker(color_asker ask) { ask_ = std::move(ask); }

  CColorList& application_list() { return *app_list_; }
  CColorList& document_list() { return *doc_list_; }
  ceqn_color_table& application_colors() { return app_colors_; }
  QToolButton& to_application() { return *to_app_; }
  QToolButton& to_document() { return *to_doc_; }
  QPushButton& button(int index) { return *buttons_.at(static_cast<std::size_t>(index)); }
  QString description() const;

  void OnNew();
  void OnDelete();
  void OnReAssign();
  void OnApply();
  void OnBoxBackground();
  void OnFullBackground();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void list_clicked(bool application);
  void UpdateArrows();
  void copy_across(bool to_application);
  // The colour id the apply commands use: the document's selection, else the application's
  // (added to the document when it has no match there), else 0.
  std::int32_t chosen_id();
  // Removes the background of the box (of the whole equation without a box), or gives it the
  // chosen colour.
  void toggle_background(CVelmorantDoc& document, ceq* box);
  void save() const;
  void publish_default() const;
  bool define(color_definition& definition, const ceqn_color_table& table, std::optional<std::int32_t> own_id);

  std::function<CChildFrame*()> active_child_;
  std::filesystem::path user_color_file_;
  ceqn_color_table app_colors_;
  CColorList* app_list_;
  CColorList* doc_list_;
  QToolButton* to_app_;
  QToolButton* to_doc_;
  std::array<QPushButton*, 6> buttons_{};
  QLabel* swatch_;
  // The box row's and the frame (or full) row's background swatch and colour name.
  std::array<QLabel*, 2> background_swatches_{};
  std::array<QLabel*, 2> background_names_{};
  QLabel* name_;
  QLabel* description_;
  color_asker ask_;
  std::chrono::steady_clock::time_point last_click_{};
};
