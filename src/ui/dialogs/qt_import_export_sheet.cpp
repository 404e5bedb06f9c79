/*
 * Edits the import and export options on tabbed pages that are built mostly from the row tables of
 * CImportExportSheet. load() copies the option values into the controls and store() copies them
 * back; a click on a switch runs store, rule, redraw and enabling in that order. Picture rates and
 * the PNG resolution stand apart: they are read from the profile in the constructor and written
 * back by accept(). The control vectors run parallel to the row tables, so position i means the
 * same option in both.
 */
#include "ui/dialogs/qt_import_export_sheet.h"

#include <utility>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/services.h"
#include "ui/dialogs/dialog_buttons.h"

namespace {

QString text_of(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// "&&" in the option texts is a literal ampersand.
QString label_of(std::string_view text) { return text_of(text); }

// The unchecked cast holds because the constructor gives every tab page a QVBoxLayout before
// anything else asks for it.
QVBoxLayout* column_of(QWidget* page) { return static_cast<QVBoxLayout*>(page->layout()); }

// The box is editable, so its text need not be one of the entries. That is why accept() parses the
// current text and not the index.
QComboBox* rate_box(QWidget* parent, const rate_list& list) {
  auto* const box = new QComboBox(parent);
  box->setEditable(true);
  for (const std::string& entry : list.entries) box->addItem(QString::fromStdString(entry));
  box->setCurrentIndex(list.selected);
  return box;
}

constexpr const char* path_labels[] = {"Use this as a default Path for 'Save As' dialog",
                                       "Use this as a Target Path for Batch Conversion", "Use this Path for StyleSet files"};

}  // namespace

qt_import_export_sheet::qt_import_export_sheet(QWidget* parent, CImportExportSheet sheet, int first_page)
    : QDialog(parent), sheet_(std::move(sheet)), tabs_(new QTabWidget(this)) {
  setWindowTitle(text_of(CImportExportSheet::caption));
  for (const std::string_view title : CImportExportSheet::page_titles) {
    auto* const page = new QWidget(tabs_);
    // Constructing the layout with the page as parent installs it there, and the page owns it from
    // then on.
    new QVBoxLayout(page);
    tabs_->addTab(page, text_of(title));
  }
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);

  for (const CImportExportSheet::check_row& row : CImportExportSheet::check_rows()) {
    auto* const box = new QCheckBox(label_of(row.text), page(row.page));
    box->setEnabled(!row.always_disabled);
    column_of(page(row.page))->addWidget(box);
    // Pushed in table order with no row skipped. show_checks(), store(), control_of() and
    // update_enabling() all find the box of row i at checks_[i].
    checks_.push_back(box);
  }
  for (const CImportExportSheet::list_row& row : CImportExportSheet::list_rows()) {
    auto* const list = new QComboBox(page(row.page));
    for (const std::string_view entry : row.entries) list->addItem(text_of(entry));
    auto* const line = new QFormLayout;
    line->addRow(text_of(row.label), list);
    column_of(page(row.page))->addLayout(line);
    // As with the check boxes, lists_[i] belongs to row i of list_rows(), and load() and store()
    // depend on it.
    lists_.push_back(list);
  }

  // General: the clipboard text, the OLE picture kind, the rates and the PNG resolution.
  QWidget* const general = page(CImportExportSheet::general);
  text_format_ = new QComboBox(general);
  text_format_->setObjectName(QStringLiteral("text_format"));
  for (const clipboard_text_entry& entry : clipboard_text_entries()) text_format_->addItem(text_of(entry.text));
  ole_format_ = new QButtonGroup(general);
  auto* const general_form = new QFormLayout;
  general_form->addRow(QStringLiteral("Text format :"), text_format_);
  const char* const ole_texts[] = {"Font based Vector image - requires used fonts on target computers",
                                   "Bitmap based Vector image - does not require fonts to display"};
  for (int i = 0; i < 2; ++i) {
    auto* const button = new QRadioButton(QString::fromLatin1(ole_texts[i]), general);
    // The ids 0 and 1 are the values stored in ole_format2, so reordering the texts would change
    // the meaning of saved settings.
    ole_format_->addButton(button, i);
    general_form->addRow(button);
  }
  // These come from the profile and are not part of the sheet's values, so load() does not touch
  // them.
  const picture_settings pictures = load_picture_settings(platform::current_services().app_profile);
  copy_rate_ = rate_box(general, make_rate_list(pictures.copy_rate, default_copy_rate));
  copy_rate_->setObjectName(QStringLiteral("copy_rate"));
  export_rate_ = rate_box(general, make_rate_list(pictures.export_rate, default_export_rate));
  export_rate_->setObjectName(QStringLiteral("export_rate"));
  png_resolution_ = new QComboBox(general);
  png_resolution_->setObjectName(QStringLiteral("png_resolution"));
  for (const png_resolution_entry& entry : png_resolution_entries()) png_resolution_->addItem(text_of(entry.text));
  png_resolution_->setCurrentIndex(png_resolution_index(pictures.png_resolution));
  general_form->addRow(QStringLiteral("Image size for Copy && OLE :"), copy_rate_);
  general_form->addRow(QStringLiteral("Image size for Export && Convert :"), export_rate_);
  general_form->addRow(QStringLiteral("Set PNG Image Resolution :"), png_resolution_);
  column_of(general)->addLayout(general_form);

  // TeX: the packages to declare.
  QWidget* const tex = page(CImportExportSheet::tex);
  packages_ = new QListWidget(tex);
  packages_->setObjectName(QStringLiteral("packages"));
  packages_->setSelectionMode(QAbstractItemView::MultiSelection);
  // The row of a package is its index in latex_packages. package_selection() and package_mask()
  // use the same order to convert between the stored number and the selected rows.
  for (const std::string_view name : latex_packages) packages_->addItem(text_of(name));
  column_of(tex)->addWidget(new QLabel(QStringLiteral("Packages :"), tex));
  column_of(tex)->addWidget(packages_);

  // Speech: how Speak is done and the own link.
  QWidget* const speech = page(CImportExportSheet::speech);
  speech_use_ = new QButtonGroup(speech);
  const char* const speech_texts[] = {"Use the OS built-in TTS to speak Math Text, if available",
                                      "Use the pre-defined link to speak the Math Speech Text",
                                      "Use this link to speak the Math Speech Text"};
  for (int i = 0; i < 3; ++i) {
    auto* const button = new QRadioButton(QString::fromLatin1(speech_texts[i]), speech);
    button->setObjectName(QStringLiteral("speech_%1").arg(i));
    // The ids 0 to 2 are stored as math_speech_use_link, so the order of the texts is fixed by
    // saved settings.
    speech_use_->addButton(button, i);
    column_of(speech)->addWidget(button);
  }
  speech_link_ = new QLineEdit(speech);
  speech_link_->setObjectName(QStringLiteral("speech_link"));
  speech_link_->setMaxLength(127);
  column_of(speech)->addWidget(speech_link_);
  auto* const note = new QLabel(QStringLiteral("Math Speech Text reads the equation as words. A text-to-speech web page "
                                               "can speak it: its address ends where the text is appended."),
                                speech);
  note->setWordWrap(true);
  column_of(speech)->addWidget(note);

  // Paths: three folders, each with its switch and a folder browser.
  QWidget* const paths = page(CImportExportSheet::paths);
  for (int g = 0; g < 3; ++g) {
    auto* const group = new QGroupBox(paths);
    auto* const group_layout = new QVBoxLayout(group);
    use_path_[g] = new QCheckBox(QString::fromLatin1(path_labels[g]), group);
    use_path_[g]->setObjectName(QStringLiteral("use_path_%1").arg(g));
    path_[g] = new QLineEdit(group);
    // Read-only, so a path changes through the folder browser or load() and not by typing.
    path_[g]->setReadOnly(true);
    auto* const browse = new QPushButton(QStringLiteral("..."), group);
    auto* const row = new QHBoxLayout;
    row->addWidget(path_[g]);
    row->addWidget(browse);
    group_layout->addWidget(use_path_[g]);
    group_layout->addLayout(row);
    if (g == 2) {
      group_layout->addWidget(new QLabel(
          QStringLiteral("(Default path:  My Documents\\Velmorant Equation Editor\\Velmorant~\\StyleSets )"), group));
    }
    column_of(paths)->addWidget(group);
    // g is captured by value because the click comes long after the loop has ended. An empty
    // result means that the browser was cancelled, and the old path stays.
    connect(browse, &QPushButton::clicked, this, [this, g] {
      const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Select a Directory"), path_[g]->text());
      if (!chosen.isEmpty()) path_[g]->setText(chosen);
    });
  }
  // Done once all pages have their controls, so that the stretch ends up last and keeps them at
  // the top.
  for (int p = 0; p < tabs_->count(); ++p) column_of(page(p))->addStretch();

  // The bottom row: Factory Setting, Cancel, OK.
  auto* const buttons = new QHBoxLayout;
  // load() shows the values that factory_setting() has reset, but the rate boxes lie outside it,
  // so their texts are set here. Nothing reaches the profile's picture settings until OK.
  add_dialog_button(*this, *buttons, QStringLiteral("&Factory Setting"), "factory", [this] {
    sheet_.factory_setting();
    load();
    copy_rate_->setEditText(QStringLiteral("100%"));
    export_rate_->setEditText(QStringLiteral("200%"));
  });
  add_dialog_button(*this, *buttons, QStringLiteral("Cancel"), "cancel", [this] { reject(); });
  add_dialog_button(*this, *buttons, QStringLiteral("OK"), "ok", [this] { accept(); })->setDefault(true);
  layout->addLayout(buttons);

  // A click on a switch clears and disables what it rules.
  for (QCheckBox* const box : checks_) connect(box, &QCheckBox::clicked, this, &qt_import_export_sheet::follow_switches);
  // clicked and idClicked are sent for user clicks and not for setChecked(), so load() and
  // show_checks() can set buttons without starting follow_switches() again.
  connect(speech_use_, &QButtonGroup::idClicked, this, &qt_import_export_sheet::follow_switches);
  // Needs the controls of every page to exist, since it fills them all and then sets their enabled
  // state.
  load();
  // A page number outside the tabs, such as -1, opens the first page.
  tabs_->setCurrentIndex(first_page >= 0 && first_page < tabs_->count() ? first_page : 0);
}

QWidget* qt_import_export_sheet::page(int index) { return tabs_->widget(index); }

// The table holds pointers to members of differing types, so std::visit picks the right one for
// each row. Exactly 1 counts as checked; a stored 2 would show as unchecked.
void qt_import_export_sheet::show_checks() {
  const ImpExpOptionValues& values = sheet_.values();
  const auto checks = CImportExportSheet::check_rows();
  for (std::size_t i = 0; i < checks.size(); ++i) {
    std::visit([&](auto member) { checks_[i]->setChecked(values.*member == 1); }, checks[i].member);
  }
}

void qt_import_export_sheet::load() {
  const ImpExpOptionValues& values = sheet_.values();
  show_checks();
  const auto lists = CImportExportSheet::list_rows();
  for (std::size_t i = 0; i < lists.size(); ++i) lists_[i]->setCurrentIndex(values.*(lists[i].member));
  text_format_->setCurrentIndex(clipboard_text_index(values.clipboard_text_idx));
  // button() returns null for a stored value that has no radio button, and the group then keeps
  // its present state.
  if (QAbstractButton* const button = ole_format_->button(values.ole_format2)) button->setChecked(true);
  const std::vector<bool> selected = package_selection(values.latex_exp_packages);
  for (std::size_t i = 0; i < selected.size(); ++i) packages_->item(static_cast<int>(i))->setSelected(selected[i]);
  if (QAbstractButton* const button = speech_use_->button(values.math_speech_use_link)) button->setChecked(true);
  speech_link_->setText(QString::fromStdString(values.speech_default_link));
  for (int g = 0; g < 3; ++g) {
    use_path_[g]->setChecked(sheet_.use_path(g) == 1);
    path_[g]->setText(QString::fromStdString(sheet_.path(g)));
  }
  update_enabling();
}

// Finds the widget for the option that an enabling row names. Two variants are equal only if they
// hold the same pointer type and the same member, so the search compares members and not their
// values. The text format and the speech link are tested first because they are not in the check
// table. Null means that no control was found.
QWidget* qt_import_export_sheet::control_of(const CImportExportSheet::enable_row& row) const {
  using V = ImpExpOptionValues;
  using control = decltype(row.control);
  if (row.control == control(&V::clipboard_text_idx)) return text_format_;
  if (row.control == control(&V::speech_default_link)) return speech_link_;
  const auto checks = CImportExportSheet::check_rows();
  for (std::size_t i = 0; i < checks.size(); ++i) {
    if (std::visit([&](auto member) { return row.control == control(member); }, checks[i].member)) return checks_[i];
  }
  return nullptr;
}

// Starts by enabling everything except the permanently disabled boxes, then lets the rows disable.
// If several rows name one control, a single failing row is enough to disable it, whatever their
// order.
void qt_import_export_sheet::update_enabling() {
  const auto checks = CImportExportSheet::check_rows();
  for (std::size_t i = 0; i < checks.size(); ++i) checks_[i]->setEnabled(!checks[i].always_disabled);
  text_format_->setEnabled(true);
  speech_link_->setEnabled(true);
  for (const CImportExportSheet::enable_row& row : CImportExportSheet::enable_rows()) {
    // The result of control_of() is used without a null test, so a new enabling row must name an
    // option that control_of() can find.
    if (!CImportExportSheet::enabled(row, sheet_.values())) control_of(row)->setEnabled(false);
  }
}

// store() has to come first, because the rules work on the sheet's values and must see the click.
// The rules may clear other switches, which show_checks() then brings back to the screen. The
// check boxes are redrawn alone; a full load() is not needed.
void qt_import_export_sheet::follow_switches() {
  store();
  CImportExportSheet::follow_switches(sheet_.values());
  show_checks();
  update_enabling();
}

// The reverse of load(), apart from the picture settings. It also runs on each switch click, so
// the sheet's values can change before OK.
void qt_import_export_sheet::store() {
  ImpExpOptionValues& values = sheet_.values();
  const auto checks = CImportExportSheet::check_rows();
  for (std::size_t i = 0; i < checks.size(); ++i) {
    std::visit([&](auto member) { values.*member = checks_[i]->isChecked() ? 1 : 0; }, checks[i].member);
  }
  const auto lists = CImportExportSheet::list_rows();
  for (std::size_t i = 0; i < lists.size(); ++i) values.*(lists[i].member) = static_cast<short>(lists_[i]->currentIndex());
  values.clipboard_text_idx = clipboard_text_value(text_format_->currentIndex(), values.clipboard_text_idx);
  // checkedId() is -1 when no button is on; the stored kind is then kept. For the speech choice
  // below, the same case is turned into 0.
  if (ole_format_->checkedId() >= 0) values.ole_format2 = static_cast<short>(ole_format_->checkedId());
  std::vector<bool> selected(latex_packages.size());
  for (std::size_t i = 0; i < selected.size(); ++i) selected[i] = packages_->item(static_cast<int>(i))->isSelected();
  values.latex_exp_packages = package_mask(selected);
  store_speech_link(values, static_cast<short>(std::max(0, speech_use_->checkedId())), speech_link_->text().toStdString());
  for (int g = 0; g < 3; ++g) {
    sheet_.use_path(g) = use_path_[g]->isChecked() ? 1 : 0;
    sheet_.path(g) = path_[g]->text().toStdString();
  }
}

// Reads the options once more, since edits to lists, texts and paths do not trigger store() by
// themselves.
void qt_import_export_sheet::accept() {
  store();
  bool copy_beep = false;
  bool export_beep = false;
  picture_settings pictures;
  pictures.copy_rate = read_rate(copy_rate_->currentText().toStdString(), default_copy_rate, copy_beep);
  pictures.export_rate = read_rate(export_rate_->currentText().toStdString(), default_export_rate, export_beep);
  pictures.png_resolution = png_resolution_value(png_resolution_->currentIndex());
  // A rate that read_rate() flags causes one beep even if both are flagged. The dialog still
  // closes, with the rates that read_rate() returned.
  if (copy_beep || export_beep) QApplication::beep();
  const platform::services& services = platform::current_services();
  store_picture_settings(services.app_profile, pictures);
  // The running settings hold their own copy of the export rate, so it is updated along with the
  // profile.
  services.state.settings.export_rate = pictures.export_rate;
  QDialog::accept();
}
