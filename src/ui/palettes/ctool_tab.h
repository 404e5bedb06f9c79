#pragma once

#include <vector>

#include <QColor>
#include <QDockWidget>
#include <QWidget>

#include "app/palettes/tab_layout.h"

class CToolPalette;
class palette_host;

// A tab strip that wraps its tabs into rows, balances and stretches the rows, and leaves the rest
// of the control to the pages. The control does not own the pages.
class HTabCtrl : public QWidget {
  Q_OBJECT

 public:
  explicit HTabCtrl(QWidget* parent = nullptr);

  void AddTab(const QString& text, QWidget* page);
  // Makes a tab current; an index past the tabs is ignored.
  void SelectTab(int index);
  int GetCurrentTab() const { return current_; }
  // The page of a tab; null past the tabs.
  QWidget* GetPage(int index) const;
  QRect GetPageRect() const;
  int tab_count() const { return static_cast<int>(items_.size()); }
  QRect tab_rect(int index) const;

 protected:
  // Called after the user chose another tab.
  virtual void OnTabSelected(int index);
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct item {
    QString text;
    QWidget* page;
  };
  void lay_out();
  void draw_tab(QPainter& painter, int index, bool active) const;

  std::vector<item> items_;
  QColor active_text_{0, 0, 255};
  QColor inactive_text_{50, 50, 50};
  int current_ = 0;
  tab_layout layout_;
};

// A tab strip whose tabs show their pages: the current tab's page fills the page rectangle.
class CToolTab : public HTabCtrl {
  Q_OBJECT

 public:
  using HTabCtrl::HTabCtrl;
  int shown_page() const { return shown_; }

 protected:
  void OnTabSelected(int index) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int shown_ = -1;
};

// The "Tab" bar: the template and the symbol palettes on the two pages of one tab strip.
class CTabDialogBar : public QDockWidget {
  Q_OBJECT

 public:
  CTabDialogBar(palette_host& host, QWidget* parent);
  CToolTab& tabs() { return *tabs_; }
  CToolPalette& template_palette() { return *templates_; }
  CToolPalette& symbol_palette() { return *symbols_; }

 private:
  CToolTab* tabs_;
  CToolPalette* templates_;
  CToolPalette* symbols_;
};
