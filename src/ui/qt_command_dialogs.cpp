#include "ui/qt_command_dialogs.h"

#include <QFont>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

#include "app/cvelmorant_doc.h"
#include "model/settings/cunit.h"
#include "platform/fontconfig_fonts.h"
#include "ui/qt_style_sheet_dialog.h"

bool qt_command_dialogs::choose_item(const char* title, std::initializer_list<const char*> items,
                                     std::int32_t current, std::int32_t& chosen) {
  QStringList texts;
  for (const char* item : items) texts << QString::fromLatin1(item);
  const int start = current >= 0 && current < texts.size() ? current : 0;
  bool ok = false;
  const QString picked = QInputDialog::getItem(parent_, QString::fromLatin1(title), QStringLiteral("Alignment:"), texts,
                                               start, false, &ok);
  if (!ok) return false;
  chosen = static_cast<std::int32_t>(texts.indexOf(picked));
  return chosen >= 0;
}

void qt_command_dialogs::missing(const char* name) {
  QMessageBox::information(parent_, QStringLiteral("Velmorant"),
                           QStringLiteral("The %1 dialog is not available in this version.").arg(QString::fromLatin1(name)));
}

bool qt_command_dialogs::choose_font(const font_request& request, font_answer& answer) {
  QFont start;
  if (request.face_set) start.setFamily(QString::fromStdString(request.face));
  if (request.size_set && request.points > 0) start.setPointSize(request.points);
  if (request.style_set) {
    start.setBold((request.face_bits & 1) != 0);
    start.setItalic((request.face_bits & 2) != 0);
  }
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, start, parent_, QStringLiteral("Font"));
  if (!ok) return false;
  answer.face = chosen.family().toStdString();
  answer.face_chosen = true;
  answer.bold = chosen.weight() == QFont::Bold;
  answer.italic = chosen.italic();
  answer.style_chosen = true;
  answer.points = chosen.pointSize();
  answer.size_chosen = answer.points > 0;
  return true;
}

bool qt_command_dialogs::choose_other_size(float& points) {
  bool ok = false;
  const double value = QInputDialog::getDouble(parent_, QStringLiteral("Other Size"), QStringLiteral("Size (pt):"), 12.0,
                                               1.0, 999.0, 2, &ok);
  if (!ok) return false;
  points = static_cast<float>(value);
  return true;
}

bool qt_command_dialogs::choose_size_unit(std::int32_t current, std::int32_t& unit) {
  std::int32_t index = 0;
  if (!choose_item("Size Unit", {"pt", "q", "mm", "in", "pica"}, current - cunit::pt, index)) return false;
  unit = index + cunit::pt;
  return true;
}

bool qt_command_dialogs::choose_fence_alignment(std::int32_t current, std::int32_t& chosen) {
  return choose_item("Fence Alignment", {"0", "1", "2", "3", "4", "5"}, current, chosen);
}

bool qt_command_dialogs::choose_template_alignment(std::int32_t current, std::int32_t& chosen) {
  return choose_item("Template Alignment", {"Baseline", "Center", "Bottom"}, current, chosen);
}

bool qt_command_dialogs::choose_largeop_alignment(std::int32_t current, std::int32_t& chosen) {
  return choose_item("Large Operator Alignment", {"0", "1"}, current, chosen);
}

bool qt_command_dialogs::choose_script_alignment(std::int32_t, std::int32_t& alignment, std::int32_t&) {
  return choose_item("Super/Subscript Alignment", {"0", "1", "2", "3", "4", "5"}, alignment, alignment);
}

void qt_command_dialogs::adjust_fence_height(CVelmorantDoc& document, std::int32_t height) {
  bool ok = false;
  const int level = QInputDialog::getInt(parent_, QStringLiteral("Adjust Fence Height"), QStringLiteral("Height:"), height,
                                         -10, 10, 1, &ok);
  if (ok) document.SetFenceHeight(level);
}

void qt_command_dialogs::adjust_line_spacing(CVelmorantDoc&) { missing("line spacing"); }

ceq_ptr qt_command_dialogs::change_matrix(CVelmorantDoc&, const ceq&) {
  missing("matrix");
  return nullptr;
}

void qt_command_dialogs::run_style_sets(CVelmorantDoc&) { missing("style set"); }

void qt_command_dialogs::run_preferences(CVelmorantDoc&) { missing("preferences"); }

void qt_command_dialogs::define_style_sheet(CVelmorantDoc& document, std::int32_t page) {
  const platform::fontconfig_fonts fonts(document.host().font_folder());
  CDefineStyleSheet sheet(&document, page, fonts.families(), parent_);
  sheet.exec();
}
