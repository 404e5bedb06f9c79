#pragma once

#include <QBoxLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>

// A push button named `name` at the end of a dialog's button column or row, running `handler`.
template <typename Handler>
QPushButton* add_dialog_button(QWidget& dialog, QBoxLayout& buttons, const QString& text, const char* name,
                               Handler handler) {
  auto* const button = new QPushButton(text, &dialog);
  button->setObjectName(QString::fromLatin1(name));
  buttons.addWidget(button);
  QObject::connect(button, &QPushButton::clicked, &dialog, handler);
  return button;
}
