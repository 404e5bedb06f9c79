#pragma once

#include <array>
#include <functional>

#include <QDockWidget>

class CChildFrame;
class QComboBox;
class QLabel;

// The "Size" bar: the active equation's width, height and baseline and the picture's four
// margins, in the unit its list selects.
class CSizeInfoDialogBar : public QDockWidget {
  Q_OBJECT

 public:
  CSizeInfoDialogBar(std::function<CChildFrame*()> active_child, QWidget* parent);

  void UpdateValues();
  // Disables the unit list and empties the seven values.
  void ClearValues();

  QComboBox& unit_list() { return *units_; }
  // Width, height, baseline, then the top, left, right and bottom margins.
  const QLabel& value(int index) const { return *values_.at(static_cast<std::size_t>(index)); }

 private:
  std::function<CChildFrame*()> active_child_;
  QComboBox* units_;
  std::array<QLabel*, 7> values_{};
};
