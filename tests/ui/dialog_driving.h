#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

// Driving the modal dialogs a command opens, as a user would.

// Runs act on the next modal window other than `outer` as soon as it shows.
inline QTimer* on_next_modal(QWidget* outer, std::function<void(QWidget&)> act) {
  auto* const timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, outer, act] {
    QWidget* const modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == outer) return;
    timer->stop();
    timer->deleteLater();
    act(*modal);
  });
  timer->start();
  return timer;
}

template <class T = QPushButton>
T& child_named(QWidget& dialog, const char* name) {
  T* const found = dialog.findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) throw std::runtime_error(std::string("no child ") + name);
  return *found;
}

inline void press_button_with_text(QWidget& box, const QString& text) {
  for (QAbstractButton* const button : box.findChildren<QAbstractButton*>()) {
    if (button->text().remove(QLatin1Char('&')) == text) {
      button->click();
      return;
    }
  }
  throw std::runtime_error("no button " + text.toStdString());
}
