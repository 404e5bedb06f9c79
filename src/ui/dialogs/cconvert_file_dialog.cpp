/*
 * Lets the user pick files from a folder, choose a target format and naming options, and converts
 * them as one batch. The folder and the file type together decide the list: set_folder() and
 * type_changed() both end in fill_files(), which in turn calls update_controls() to enable what
 * the current choices allow. convert() gathers the controls into a batch_settings, runs the batch,
 * reports its message and stores the naming and log choices back in the caller's options. The Path
 * button is separate and can change those options before any conversion.
 */
#include "ui/dialogs/cconvert_file_dialog.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/dialogs/qt_import_export_sheet.h"

namespace {

// Marks folder entries in the file list. File entries never set it, and an unset role reads as
// false, so toBool() tells the two apart.
constexpr int folder_role = Qt::UserRole + 1;

}  // namespace

// options is held by reference and must outlive the dialog, while the paths are kept in members.
// folder_ is set here already, because type_changed() lists it before set_folder() is called at
// the end of the body.
CConvertFileDialog::CConvertFileDialog(QWidget* parent, CImportExportOptions& options, const std::filesystem::path& folder,
                                       const std::filesystem::path& style_set_folder, const std::filesystem::path& log_path,
                                       const std::filesystem::path& font_folder)
    : QDialog(parent), options_(options), folder_(folder), log_path_(log_path), font_folder_(font_folder),
      types_(batch_file_types(options.values)), folder_box_(new QLineEdit(this)), files_(new QListWidget(this)),
      type_(new QComboBox(this)), target_(new QComboBox(this)), naming_(new QButtonGroup(this)),
      rename_(new QCheckBox(QStringLiteral("Rename old file if file name conflicts"), this)),
      next_number_(new QLineEdit(this)), name_template_(new QLineEdit(this)),
      style_set_flag_(new QCheckBox(QStringLiteral("Apply a StyleSet while converting"), this)),
      all_styles_(new QCheckBox(QStringLiteral("Apply this StyleSet to non-default styles, too"), this)),
      style_set_(new QComboBox(this)), log_(new QCheckBox(QStringLiteral("Save Conversion Log in file"), this)),
      images_(new QCheckBox(QStringLiteral("Extract all images from Word file to {DOCNAME}.image folder"), this)),
      convert_(new QPushButton(QStringLiteral("Convert"), this)) {
  setWindowTitle(QStringLiteral("Convert files and folders"));
  auto* const layout = new QVBoxLayout(this);

  // The file choice: a folder, its files of the chosen type, the type.
  auto* const folder_row = new QHBoxLayout;
  folder_box_->setObjectName(QStringLiteral("folder"));
  auto* const up = new QPushButton(QStringLiteral("Up"), this);
  auto* const browse = new QPushButton(QStringLiteral("Browse..."), this);
  folder_row->addWidget(new QLabel(QStringLiteral("Look in:"), this));
  folder_row->addWidget(folder_box_);
  folder_row->addWidget(up);
  folder_row->addWidget(browse);
  layout->addLayout(folder_row);
  files_->setObjectName(QStringLiteral("files"));
  files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  files_->setMinimumHeight(160);
  layout->addWidget(files_);
  type_->setObjectName(QStringLiteral("type"));
  // Added in the order of types_, so the list's index is also the index into types_ that
  // fill_files() uses.
  for (const batch_file_type& type : types_) type_->addItem(QString::fromStdString(type.label));
  auto* const type_row = new QHBoxLayout;
  auto* const select_all = new QPushButton(QStringLiteral("Select All"), this);
  select_all->setObjectName(QStringLiteral("select_all"));
  type_row->addWidget(new QLabel(QStringLiteral("Read"), this));
  type_row->addWidget(type_, 1);
  type_row->addWidget(select_all);
  layout->addLayout(type_row);

  // The options.
  auto* const panel = new QGroupBox(this);
  auto* const grid = new QGridLayout(panel);
  target_->setObjectName(QStringLiteral("target"));
  auto* const path_button = new QPushButton(QStringLiteral("Path..."), panel);
  path_button->setObjectName(QStringLiteral("path"));
  grid->addWidget(new QLabel(QStringLiteral("Save As:"), panel), 0, 0);
  grid->addWidget(target_, 0, 1);
  grid->addWidget(path_button, 0, 2);
  auto* const same = new QRadioButton(QStringLiteral("Save as Same file name"), panel);
  auto* const fresh = new QRadioButton(QStringLiteral("Save as New file name"), panel);
  fresh->setObjectName(QStringLiteral("new_name"));
  // The ids 0 and 1 are what update_controls() and convert() compare checkedId() with; 1 stands
  // for a new file name.
  naming_->addButton(same, 0);
  naming_->addButton(fresh, 1);
  next_number_->setObjectName(QStringLiteral("next_number"));
  // The upper bound of 999999999 fits a 32-bit int, so toInt() in convert() cannot overflow. An
  // emptied box reads as 0 there.
  next_number_->setValidator(new QIntValidator(0, 999999999, next_number_));
  name_template_->setObjectName(QStringLiteral("name_template"));
  grid->addWidget(same, 1, 0, 1, 2);
  grid->addWidget(rename_, 2, 0, 1, 3);
  grid->addWidget(fresh, 3, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Next value for {#}:"), panel), 4, 0);
  grid->addWidget(next_number_, 4, 1);
  grid->addWidget(name_template_, 5, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Macros : {DOCNAME}{#}-{#5}{Y}{M}{D}{H}{m}{S}\n{Y2}{M2}{D2}{H2}{m2}{S2}"), panel),
                  6, 0, 1, 3);
  style_set_flag_->setObjectName(QStringLiteral("style_set_flag"));
  style_set_->setObjectName(QStringLiteral("style_set"));
  grid->addWidget(style_set_flag_, 7, 0, 1, 2);
  grid->addWidget(style_set_, 7, 2);
  grid->addWidget(all_styles_, 8, 0, 1, 3);
  log_->setObjectName(QStringLiteral("log"));
  auto* const log_path_label = new QLabel(QString::fromStdString(log_path_.string()), panel);
  log_path_label->setEnabled(false);
  grid->addWidget(log_, 9, 0, 1, 3);
  grid->addWidget(log_path_label, 10, 0, 1, 3);
  images_->setObjectName(QStringLiteral("images"));
  grid->addWidget(images_, 11, 0, 1, 3);
  layout->addWidget(panel);
  auto* const buttons = new QHBoxLayout;
  buttons->addStretch();
  convert_->setObjectName(QStringLiteral("convert"));
  convert_->setDefault(true);
  auto* const cancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(convert_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  // Start values: the opener's naming settings and log switch; no style set, renaming and
  // picture extraction on.
  naming_->button(options_.ConvertFileSaveAsType == 1 ? 1 : 0)->setChecked(true);
  rename_->setChecked(true);
  next_number_->setText(QString::number(options_.ConvertFileNextNumber));
  name_template_->setText(QString::fromStdString(options_.GetConvertFileMacroFormat()));
  for (const std::string& name : batch_dialog_model::style_set_list(style_set_folder)) {
    style_set_->addItem(QString::fromStdString(name));
  }
  // With an empty log path the box starts unchecked even if the stored switch is on.
  log_->setChecked(options_.ConvertFileSaveLog == 1 && !log_path_.empty());
  images_->setChecked(true);

  connect(up, &QPushButton::clicked, this, [this] { set_folder(folder_.parent_path()); });
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Select a Directory"),
                                                             QString::fromStdString(folder_.string()));
    // The chosen folder is empty when the user cancels, and the current one is then kept.
    if (!chosen.isEmpty()) set_folder(chosen.toStdString());
  });
  connect(folder_box_, &QLineEdit::returnPressed, this, [this] { set_folder(folder_box_->text().toStdString()); });
  // Double-clicking a folder opens it; on a file it does nothing further. The entry's text is the
  // bare name, so it is joined to the current folder.
  connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (item->data(folder_role).toBool()) set_folder(folder_ / item->text().toStdString());
  });
  connect(files_, &QListWidget::itemSelectionChanged, this, [this] { update_controls(); });
  connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) { type_changed(index); });
  // Adds the files to whatever is selected and passes over folders, which cannot be converted. A
  // folder that was already selected stays so.
  connect(select_all, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < files_->count(); ++i) {
      if (!files_->item(i)->data(folder_role).toBool()) files_->item(i)->setSelected(true);
    }
  });
  // idClicked and clicked come from the user alone, not from setChecked(), so the start values set
  // above do not run update_controls(). The first run comes through type_changed() below.
  connect(naming_, &QButtonGroup::idClicked, this, [this] { update_controls(); });
  connect(style_set_flag_, &QCheckBox::clicked, this, [this] { update_controls(); });
  connect(path_button, &QPushButton::clicked, this, [this] {
    // The sheet works on an object built from options_, and the options are updated only after it
    // is accepted. That happens at once, so new paths stay in the options even if this dialog is
    // cancelled afterwards.
    qt_import_export_sheet sheet(this, CImportExportSheet(options_), CImportExportSheet::paths);
    if (sheet.exec() == QDialog::Accepted) sheet.sheet().accept(options_);
  });
  connect(convert_, &QPushButton::clicked, this, [this] { convert(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Called directly because the type list was filled before its signal was connected. It gives the
  // model its file type and fills the target list; set_folder() then puts the path into the folder
  // box as well.
  type_changed(0);
  set_folder(folder);
}

void CConvertFileDialog::set_folder(const std::filesystem::path& folder) {
  folder_ = folder;
  folder_box_->setText(QString::fromStdString(folder_.string()));
  fill_files();
}

// Rebuilds the list with folders ahead of files. The max() turns the index -1 of a list without a
// selection into 0, so types_ must hold at least one entry.
void CConvertFileDialog::fill_files() {
  files_->clear();
  const batch_file_type& type = types_[static_cast<std::size_t>(std::max(0, type_->currentIndex()))];
  const batch_folder_listing listing = list_batch_folder(folder_, type);
  for (const std::string& name : listing.folders) {
    auto* const item = new QListWidgetItem(QString::fromStdString(name), files_);
    item->setData(folder_role, true);
    item->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
  }
  for (const std::string& name : listing.files) {
    auto* const item = new QListWidgetItem(QString::fromStdString(name), files_);
    item->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  }
  // The rebuilt list has nothing selected, so the controls that depend on a selection, such as
  // Convert, have to be worked out again.
  update_controls();
}

// The model has to take the new type first, since the targets and the state of the image box are
// read from it. The files are listed again because the type filters them.
void CConvertFileDialog::type_changed(int index) {
  model_.choose_file_type(index, static_cast<int>(types_.size()));
  target_->clear();
  for (const batch_target& target : model_.targets()) {
    // The target's kind travels as the item's data and convert() reads it back from there, so the
    // order of the targets carries no meaning.
    target_->addItem(QString::fromLatin1(target.text.data(), static_cast<qsizetype>(target.text.size())), target.kind);
  }
  target_->setCurrentIndex(0);
  images_->setEnabled(model_.image_enabled());
  fill_files();
}

void CConvertFileDialog::update_controls() {
  // The three facts that the enable table works with: whether a new file name is chosen, whether a
  // style set is applied, and whether at least one file, not just a folder, is selected.
  const batch_choices choices{naming_->checkedId() == 1, style_set_flag_->isChecked(), !selected_files().empty()};
  // Indexed by row.control, so the order here must match the numbering of the batch controls;
  // swapping two entries would enable the wrong widget.
  const std::array<QWidget*, batch_control_count> controls = {rename_,    next_number_, name_template_,
                                                             style_set_, all_styles_,  convert_};
  for (const batch_enable_row& row : batch_enable_rows) {
    controls[static_cast<std::size_t>(row.control)]->setEnabled(batch_control_enabled(row, choices));
  }
}

// Extended selection lets folders be picked along with files, so they are filtered out here.
// Selecting two folders and one file gives one path.
std::vector<std::filesystem::path> CConvertFileDialog::selected_files() const {
  std::vector<std::filesystem::path> chosen;
  for (const QListWidgetItem* const item : files_->selectedItems()) {
    if (!item->data(folder_role).toBool()) chosen.push_back(folder_ / item->text().toStdString());
  }
  return chosen;
}

void CConvertFileDialog::convert() {
  const std::vector<std::filesystem::path> files = selected_files();
  // Leaves the dialog open and the options untouched when no file is selected.
  if (files.empty()) return;
  batch_settings settings;
  // Worked out at this point and not earlier, so a default path just changed through the Path
  // button, or a folder just opened, counts for this run.
  settings.output_folder = batch_output_folder(options_.UseDefaultPathConvert, options_.GetDefaultPathConvert(), folder_);
  settings.target_kind = target_->currentData().toInt();
  settings.naming_mode = naming_->checkedId() == 1 ? 1 : 0;
  settings.rename_flag = rename_->isChecked() ? 1 : 0;
  settings.name_template = name_template_->text().toStdString();
  settings.counter = next_number_->text().toInt();
  settings.style_set_flag = style_set_flag_->isChecked() ? 1 : 0;
  settings.all_styles_flag = all_styles_->isChecked() ? 1 : 0;
  settings.style_set_name = style_set_->currentText().toStdString();
  settings.logging_flag = log_->isChecked() ? 1 : 0;
  settings.log_path = log_path_;
  settings.image_flag = images_->isChecked() ? 1 : 0;
  settings.font_folder = font_folder_;
  // The batch runs inside this call and the window does not respond until it ends, hence the wait
  // cursor. It is restored before the message box, which would otherwise show it too.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const batch_run_result run = run_batch(settings, files, model_.word_files());
  QApplication::restoreOverrideCursor();
  result_ = run.message;
  QMessageBox::information(this, QStringLiteral("Velmorant"), QString::fromStdString(run.message));
  // Stored after the run, so cancelling the dialog leaves these settings as they were. The
  // renaming, style set and image choices are not stored and begin from the constructor's start
  // values next time.
  options_.ConvertFileSaveAsType = settings.naming_mode;
  options_.SetConvertFileMacroFormat(settings.name_template);
  // Taken from the run's result and not from the box, so the next batch continues from where this
  // one stopped counting.
  options_.ConvertFileNextNumber = run.next_number;
  options_.ConvertFileSaveLog = settings.logging_flag;
  accept();
}
