#pragma once

#include <QWidget>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QIcon;
class QStackedWidget;
class QToolButton;

// A tab sheet whose tabs show pictures instead of titles (the title is the tab's tool tip), in as
// many rows as the strip's width needs (spacing_tab_rows); the current tab's page shows below the
// strip. The tabs' rows are fixed when the sheet is first shown.
class CPictureTabSheet : public QWidget {
  Q_OBJECT

 public:
  // The side of a tab's square picture.
  static constexpr int image_size = 30;

  explicit CPictureTabSheet(QWidget* parent = nullptr);

  void add_page(QWidget* page, const QIcon& icon, const QString& title);
  void set_current(int index);
  int current() const;
  int count() const { return static_cast<int>(tabs_.size()); }
  QToolButton* tab(int index) const { return tabs_[static_cast<std::size_t>(index)]; }
  QWidget* page(int index) const;

 signals:
  void current_changed(int index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void place_tabs();

  std::vector<QToolButton*> tabs_;
  QButtonGroup* group_ = nullptr;
  QGridLayout* strip_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  bool placed_ = false;
};
