#include "ui/controls/cnum_edit.h"

#include <QKeyEvent>

#include "app/bars/recent_fonts.h"
#include "platform/services.h"

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent) {}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
  // A letter held with Ctrl or Alt is a command key, not a typed character.
  const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
  const QString text = command ? QString() : event->text();
  for (const QChar c : text) {
    if (!number_field_accepts(c.unicode())) {
      platform::current_services().prompter.beep();
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}
