/*
 * Asks for save names and types and shows notices that can be switched off. Save As uses a file
 * dialog with an extra panel, whose format and counter produce the proposed name; Save Copy As
 * uses the plain one. Types are 1-based positions in the filter list built by file_filter_texts(),
 * which is matched by text after the dialog closes. Panel settings and the choice to hide a notice
 * are stored once their dialog has closed.
 */
#include "ui/dialogs/qt_document_dialogs.h"

#include <chrono>
#include <ctime>
#include <span>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "app/settings/cimport_export_options.h"
#include "app/document/file_name_macros.h"
#include "app/document/file_types.h"
#include "platform/codepage.h"
#include "platform/app_settings.h"
#include "platform/profile.h"
#include "platform/services.h"

QStringList file_filter_texts(std::span<const file_filter> filters) {
  QStringList texts;
  for (const file_filter& filter : filters) {
    QString patterns = QString::fromLatin1(filter.patterns.data(), static_cast<qsizetype>(filter.patterns.size()));
    // Patterns arrive separated by semicolons, while Qt expects spaces inside the parentheses. A
    // label "Text" with "*.a;*.b" becomes "Text (*.a *.b)".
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
  // entry 2 preselects texts[1]. An entry out of range falls back to the first text, and value(0)
  // gives an empty string if the list itself is empty.
  QString selected = entry >= 1 && entry <= texts.size() ? texts[entry - 1] : texts.value(0);
  const QString chosen = QFileDialog::getSaveFileName(parent, title, QString::fromStdString(path), texts.join(QStringLiteral(";;")),
                                                      &selected);
  if (chosen.isEmpty()) return false;
  path = chosen.toStdString();
  // The dialog returns the filter's text, so its position is looked up again. An unknown text
  // gives indexOf -1, which becomes 0 after the shift and is then reported as -1, never as a valid
  // entry.
  entry = static_cast<int>(texts.indexOf(selected)) + 1;
  if (entry < 1) entry = -1;
  return true;
}

}  // namespace

namespace {

constexpr const char* macros_text = "Macros : {DOCNAME}{#}-{#5}{Y}{M}{D}{H}{m}{S}\n{Y2}{M2}{D2}{H2}{m2}{S2}";

// The time comes from the services' clock and not straight from the system, so a replaced clock
// also governs the date and time macros. localtime_r fills the caller's own struct instead of a
// shared static one.
std::tm local_now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(platform::current_services().clock_source.now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

CNamingMacroSaveFileDialog::CNamingMacroSaveFileDialog(QWidget* parent, const QString& title, const QStringList& filters,
                                                       const std::string& initial_name,
                                                       const save_name_settings& settings, const std::tm& local_time)
    : QFileDialog(parent, title), document_name_(document_name_of(initial_name)), local_time_(local_time) {
  // The panel needs the toolkit's own dialog: a desktop's dialog takes no extra controls.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  setNameFilters(filters);
  auto* const panel = new QGroupBox(QStringLiteral("File name format"), this);
  panel->setObjectName(QStringLiteral("fileNameFormat"));
  default_format_ = new QRadioButton(QStringLiteral("Default format"), panel);
  user_format_ = new QRadioButton(QStringLiteral("User defined format"), panel);
  // The format is kept in an encoding other than UTF-8. The conversion here and the reverse one in
  // GetNameSettings() must stay a pair, or the stored format changes on every save.
  format_ = new QLineEdit(QString::fromStdString(platform::to_utf8(settings.format)), panel);
  next_value_ = new QLineEdit(QString::number(settings.next_value), panel);
  // The validator limits typing to numbers from 0 to 99999 but lets the field be empty for a
  // while; toInt() then reads 0.
  next_value_->setValidator(new QIntValidator(0, 99999, next_value_));
  (settings.use_default ? default_format_ : user_format_)->setChecked(true);
  auto* const grid = new QGridLayout(panel);
  grid->addWidget(default_format_, 0, 0);
  auto* const next_label = new QLabel(QStringLiteral("Next value for {#} :"), panel);
  next_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(next_label, 0, 1);
  grid->addWidget(next_value_, 0, 2);
  grid->addWidget(user_format_, 1, 0);
  grid->addWidget(format_, 1, 1, 1, 2);
  grid->addWidget(new QLabel(QString::fromLatin1(macros_text), panel), 2, 0, 1, 3);
  // Qt's own file dialog lays out its controls in a grid. The panel goes into a new row below the
  // last one and spans all columns; the cast guards against a different layout type.
  if (auto* const dialog_grid = qobject_cast<QGridLayout*>(layout())) {
    dialog_grid->addWidget(panel, dialog_grid->rowCount(), 0, 1, dialog_grid->columnCount());
  }
  // These are connected after the fields have their first values, so filling them causes no
  // rebuild. The explicit call at the end produces the first proposed name.
  connect(default_format_, &QRadioButton::clicked, this, [this] { rebuild_name(); });
  connect(user_format_, &QRadioButton::clicked, this, [this] { rebuild_name(); });
  connect(format_, &QLineEdit::textChanged, this, [this] { rebuild_name(); });
  connect(next_value_, &QLineEdit::textChanged, this, [this] { rebuild_name(); });
  rebuild_name();
}

save_name_settings CNamingMacroSaveFileDialog::GetNameSettings() const {
  return {default_format_->isChecked(), platform::from_utf8(format_->text().toStdString()), next_value_->text().toInt()};
}

std::string CNamingMacroSaveFileDialog::BuildFileName() const {
  return proposed_save_name(GetNameSettings(), document_name_, local_time_);
}

// Replaces whatever is in the file-name box, including a name typed by hand, each time the panel
// changes.
void CNamingMacroSaveFileDialog::rebuild_name() { selectFile(QString::fromStdString(platform::to_utf8(BuildFileName()))); }

bool qt_document_dialogs::prompt_save_file_name(std::string& path, int title_id, int& type) {
  const QString title = title_id == title_save_copy_as ? QStringLiteral("Save Copy As") : QStringLiteral("Save As");
  const QStringList texts = file_filter_texts(save_as_filters(platform::current_services().state.import_export));
  CNamingMacroSaveFileDialog dialog(parent_, title, texts, platform::from_utf8(path), read_save_name_settings(options_),
                                    local_now());
  // type is 1-based on the way in and out, as in run_save_dialog(); a value out of range leaves
  // the dialog's own first filter selected.
  if (type >= 1 && type <= texts.size()) dialog.selectNameFilter(texts[type - 1]);
  if (const std::optional<std::filesystem::path> folder = save_as_start_folder(options_)) {
    dialog.setDirectory(QString::fromStdString(folder->string()));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().front().toStdString();
  type = static_cast<int>(texts.indexOf(dialog.selectedNameFilter())) + 1;
  if (type < 1) type = -1;
  // Stored after acceptance only, so Cancel drops edits made in the panel.
  store_save_name_settings(options_, dialog.GetNameSettings());
  return true;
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
  // The notice's key is set to 0 when the box is ticked. Without the tick nothing is written, so
  // an existing value stays.
  if (hide->isChecked()) platform::current_services().app_profile.write_int(platform::settings_section, key, 0);
}
