#pragma once

#include <memory>

#include <QDialog>

#include "app/tips.h"

class QCheckBox;
class QLabel;

// "Tip of the Day": the next tip of the tips file, "&Next Tip", and whether tips show at start.
class qt_tips_dialog final : public QDialog {
 public:
  qt_tips_dialog(QWidget* parent, platform::profile& profile, const std::filesystem::path& file);
  void accept() override;

 private:
  std::unique_ptr<tips_of_the_day> tips_;
  QLabel* text_;
  QCheckBox* show_at_start_;
};
