#pragma once

#include <cstdlib>
#include <string>

#include <QString>
#include <QWidget>
#include <QtMath>

// Pictures of widgets for a person to look at, written only when VELMORANT_SCREENSHOTS names a
// folder. Each name ends in the device pixel ratio, so a run with QT_SCALE_FACTOR=2 keeps the
// pictures of a run at ratio 1.
inline const char* screenshot_folder() { return std::getenv("VELMORANT_SCREENSHOTS"); }

inline void save_screenshot(QWidget& widget, const std::string& name) {
  const char* const folder = screenshot_folder();
  if (folder == nullptr) return;
  const QString file = QStringLiteral("%1/%2_%3.png")
                           .arg(QString::fromLocal8Bit(folder), QString::fromStdString(name))
                           .arg(qRound(widget.devicePixelRatioF()));
  widget.grab().save(file);
}
