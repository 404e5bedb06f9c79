/*
 * Asks for save paths and shows notices with Qt's standard dialogs. The program's own type list is
 * turned into Qt filter texts, and the filter the user picks is found again in that list by its
 * text, so an entry's position links both sides. Path and type serve as starting values and are
 * overwritten when a file is chosen.
 */
#include "ui/qt_document_dialogs.h"

#include <span>

#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "app/file_types.h"
#include "platform/codepage.h"
#include "platform/app_settings.h"
#include "platform/profile.h"
#include "platform/services.h"

QStringList file_filter_texts(std::span<const file_filter> filters) {
  QStringList texts;
  for (const file_filter& filter : filters) {
    QString patterns = QString::fromLatin1(filter.patterns.data(), static_cast<qsizetype>(filter.patterns.size()));
    // Qt separates the patterns of one filter by spaces: "*.a;*.b" with the label Pictures becomes
    // "Pictures (*.a *.b)".
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    texts << QStringLiteral("%1 (%2)")
                 .arg(QString::fromLatin1(filter.label.data(), static_cast<qsizetype>(filter.label.size())), patterns);
  }
  return texts;
}

namespace {

// Runs a save dialog over a type list; the chosen path and entry (1-based).
bool run_save_dialog(QWidget* parent, const QString& title, std::span<const file_filter> filters, std::string& path,
                     int& entry) {
  const QStringList texts = file_filter_texts(filters);
  // entry counts from 1, so 2 selects texts[1]; a value out of range starts on the first type, and
  // value(0) gives an empty text for an empty list.
  QString selected = entry >= 1 && entry <= texts.size() ? texts[entry - 1] : texts.value(0);
  const QString chosen = QFileDialog::getSaveFileName(parent, title, QString::fromStdString(path), texts.join(QStringLiteral(";;")),
                                                      &selected);
  if (chosen.isEmpty()) return false;
  path = chosen.toStdString();
  entry = static_cast<int>(texts.indexOf(selected)) + 1;
  // A filter text that is not in the list gives indexOf -1 and so entry 0, which is reported as
  // -1.
  if (entry < 1) entry = -1;
  return true;
}

}  // namespace

bool qt_document_dialogs::prompt_save_file_name(std::string& path, int title_id, int& type) {
  const QString title = title_id == title_save_copy_as ? QStringLiteral("Save Copy As") : QStringLiteral("Save As");
  return run_save_dialog(parent_, title, save_as_filters(platform::current_services().state.import_export), path, type);
}

bool qt_document_dialogs::prompt_save_copy_name(std::string& path, int& filter_index) {
  return run_save_dialog(parent_, QStringLiteral("Save Copy As"), save_copy_filters(platform::current_services().state.import_export),
                         path, filter_index);
}

void qt_document_dialogs::show_notice(std::string_view text, std::string_view key) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Velmorant"), QString::fromStdString(platform::to_utf8(text)),
                  QMessageBox::Ok, parent_);
  auto* const hide = new QCheckBox(QStringLiteral("Do not show again."), &box);
  box.setCheckBox(hide);
  box.exec();
  // This method writes the key but does not read it, so whether the notice appears is decided
  // before the call.
  if (hide->isChecked()) platform::current_services().app_profile.write_int(platform::settings_section, key, 0);
}
