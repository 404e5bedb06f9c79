#pragma once

#include <memory>

#include <QDialog>

#include "app/program/tips_of_the_day.h"

class QCheckBox;
class QLabel;

// "Tip of the Day": the next tip of the tips file, "&Next Tip", and whether tips show at start.
class CTipsDlgQJ final : public QDialog {
 public:
  CTipsDlgQJ(QWidget* parent, platform::profile& profile, const std::filesystem::path& file);
  void accept() override;

 private:
  std::unique_ptr<tips_of_the_day> tips_;
  QLabel* text_;
  QCheckBox* show_at_start_;
};
