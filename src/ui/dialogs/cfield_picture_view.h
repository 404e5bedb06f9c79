#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/options/field_pictures.h"

// The explanatory picture of the field in use on a page of the style sheet: the page's sample for
// its picture number, drawn by the editor with the settings the sheet holds, with the length the
// field sets marked by a blue arrow between red guide lines. Draws nothing for picture 0 or a
// number without a sample.
class CFieldPictureView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int picture_width = 120;
  static constexpr int picture_height = 150;

  // settings: what the sheet's pages hold at the moment the picture is drawn.
  CFieldPictureView(const char* page, std::function<ceqn_settings_tables()> settings, QWidget* parent = nullptr);

  // Shows the picture of a number (again, after a value changed).
  void show_picture(std::int32_t picture);
  std::int32_t picture() const { return picture_; }
  const std::optional<picture_mark>& mark() const { return drawn_.mark; }

  QSize sizeHint() const override { return {picture_width, picture_height}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const char* page_;
  std::function<ceqn_settings_tables()> settings_;
  std::int32_t picture_ = 0;
  field_picture drawn_;
  QPixmap pixmap_;
};

// A script's equation as a pixmap of width x height at a device pixel ratio (1 or 2), without a
// mark: tab images and the shape pictures.
QPixmap sample_pixmap(const ceqn_settings_tables& settings, const char* script, int width, int height, int ratio);
