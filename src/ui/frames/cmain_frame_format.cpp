/*
 * Keeps the format controls in step with the active equation and applies what the user picks in
 * them. Refreshes come directly through update_format_controls or, gathered into one, through
 * queue_format_refresh; both end in UpdateFormatControls, which reads the editor once and hands
 * the pieces to the style pane and the combos. Choices go the other way: a handler asks for the
 * active document, changes it or runs a command, and normally gives the focus back to the view.
 * The tool bar must exist before make_format_controls connects it.
 */
#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/document/cvelmorant_doc.h"
#include "model/owntext/ceqn_settings_file.h"
#include "platform/user_data_folders.h"
#include "ui/frames/cchild_frame.h"
#include "ui/bars/cedit_bar.h"
#include "ui/frames/cmain_frame.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/bars/side_bars.h"

// The handlers listen to activated, which Qt sends for the user's choices only. The refresh can
// therefore call setCurrentIndex without applying a format to the equation.
void CMainFrame::make_format_controls() {
  CEditBar& bar = *edit_bar_;
  connect(&bar.style_combo(), &QComboBox::activated, this, [this](int index) { OnStyleSelected(index); });
  connect(&bar.font_combo(), &QComboBox::activated, this, [this](int index) { OnFontNameSelected(index); });
  connect(&bar.size_combo(), &QComboBox::activated, this, [this](int index) { OnSizeSelected(index); });
  connect(&bar.size_combo(), &HFlatComboBox::droppedDown, this, [this] { FillSizeList(); });
  connect(bar.size_combo().lineEdit(), &QLineEdit::returnPressed, this, [this] { ApplyTypedSize(); });
  connect(&bar.style_set_combo(), &CDropComboBox::droppedDown, this, [this] { FillStyleSetList(); });
  connect(&bar.style_set_combo(), &QComboBox::activated, this, [this](int index) { OnStyleSetChosen(index); });
  // The choice arrives after the list has closed: the folder's entries go only once it is handled.
  connect(&bar.style_set_combo(), &CDropComboBox::closedUp, this, [this] {
    QTimer::singleShot(0, this, [this] { TrimStyleSetList(); });
  });
}

// The side bars are refreshed whichever editor calls, but the format controls only for the active
// document's editor, so an equation in the background cannot overwrite what they show.
void CMainFrame::update_format_controls(const ceqn_editor& editor) {
  if (side_bars_ != nullptr) side_bars_->UpdateValues();
  CVelmorantDoc* const document = active_document();
  if (document == nullptr || &document->editor() != &editor) return;
  UpdateFormatControls(*document);
}

// Only takes note of the focus change; the event itself goes on to its widget as usual.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) queue_format_refresh();
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::queue_format_refresh() {
  if (format_refresh_queued_) return;
  format_refresh_queued_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the work, so a change that arrives during the refresh can queue another one.
    // Until this point, further calls return at once: five edits in a row cost one refresh.
    format_refresh_queued_ = false;
    if (side_bars_ != nullptr) side_bars_->UpdateValues();
    if (CVelmorantDoc* const document = active_document()) UpdateFormatControls(*document);
  });
}

// The document must be the active one, because ShowSize and the zoom below look up the active
// document and window themselves.
void CMainFrame::UpdateFormatControls(CVelmorantDoc& document) {
  const format_controls_state state = read_format_controls(document.editor());
  if (state.style_code) UpdateStylePane(*state.style_code);
  // Comes after the style code and writes to the same pane, so where both give a text, the face's
  // is the one that stays.
  if (state.face_code) UpdateStylePane(*state.face_code);
  ShowSize(state.points);
  SelectFontName(state.font_name);
  if (CChildFrame* const child = active_child()) show_zoom(child->view().zoom());
}

void CMainFrame::UpdateStylePane(int code) {
  const style_pane_update update = style_pane_of_code(code);
  if (update.pane_text) {
    // The leading tab centred the text in its pane; the label centres it itself.
    style_pane_->setText(QString::fromStdString(*update.pane_text).trimmed());
  }
  if (update.style_entry) edit_bar_->style_combo().setCurrentIndex(*update.style_entry);
  // Index -1 leaves the combo without a chosen entry. Coming last, it wins over an entry set just
  // above.
  if (update.clear_style_combo) edit_bar_->style_combo().setCurrentIndex(-1);
}

void CMainFrame::SelectFontName(const std::string& face) {
  QComboBox& combo = edit_bar_->font_combo();
  if (face.empty()) {
    // The recent faces may stand above the empty face.
    combo.setCurrentIndex(combo.findText(QString::fromLatin1(empty_face_entry.data(), static_cast<qsizetype>(empty_face_entry.size()))));
    return;
  }
  const QString name = QString::fromStdString(face);
  // Takes the first entry that begins with the name, whatever its case: "times" finds "Times New
  // Roman".
  const int found = combo.findText(name, Qt::MatchStartsWith);
  if (found >= 0) {
    combo.setCurrentIndex(found);
  } else {
    // A face that is not installed still shows its name.
    combo.setEditText(name);
  }
}

void CMainFrame::ShowSize(float points) {
  CVelmorantDoc* const document = active_document();
  if (document == nullptr) return;
  QComboBox& combo = edit_bar_->size_combo();
  const QString text = QString::fromStdString(
      size_combo_text(document->editor().size_unit, points, document->editor().full_size_points()));
  // An empty text would match the first entry, since every text begins with it, so it is not
  // searched for.
  const int found = text.isEmpty() ? -1 : combo.findText(text, Qt::MatchStartsWith);
  if (found >= 0) combo.setCurrentIndex(found);
  // Written even after a match, because the search goes by the beginning only: "12" may select a
  // longer entry, and this puts back the exact text. It also shows sizes the list does not have.
  combo.setEditText(text);
}

// The entry's text decides, not its place in the list. It stands either for a command or for a
// percentage: a choice with no command and percent 150 sets the view's zoom to 150. A text that
// gives neither changes nothing, but the focus still returns to the view.
void CMainFrame::OnZoomSelected(int index) {
  CVelmorantDoc* const document = active_document();
  if (document == nullptr || index < 0) return;
  const zoom_choice choice = zoom_choice_of_text(zoom_combo_->itemText(index).toStdString());
  if (choice.command != command_none) {
    registry_.run(choice.command);
  } else if (choice.percent > 0) {
    set_view_zoom(*document, static_cast<std::int32_t>(choice.percent));
  }
  focus_active_view();
}

void CMainFrame::OnStyleSelected(int index) {
  if (active_document() == nullptr) return;
  registry_.run(style_entry_command(index));
  focus_active_view();
}

// The index is ignored because entries have moved by now; the text still names the chosen face. It
// is copied before the focus moves, so nothing the focus change sets off can alter it.
void CMainFrame::OnFontNameSelected(int) {
  // The combo has already moved the chosen face to the top of its recent part.
  const QString face = edit_bar_->font_combo().currentText();
  focus_active_view();
  if (CVelmorantDoc* const document = active_document()) document->ApplyFontName(face.toStdString());
}

void CMainFrame::OnSizeSelected(int index) {
  CVelmorantDoc* const document = active_document();
  if (document == nullptr) return;
  // The index counts in the list for the document's current size unit, the one FillSizeList used.
  // The controls are read again only when the document reports that the size was applied.
  if (document->ApplyFontSize(size_list_points(document->editor().size_unit, index), false))
    document->UpdateFormatControls();
  focus_active_view();
}

void CMainFrame::ApplyTypedSize() {
  CVelmorantDoc* const document = active_document();
  if (document == nullptr) return;
  const std::string text = edit_bar_->size_combo().currentText().toStdString();
  const double points = typed_size_points(document->editor().size_unit, text, document->editor().full_size_points());
  // A result of zero or less never reaches the document.
  if (points > 0 && document->ApplyFontSize(points, false)) document->UpdateFormatControls();
  focus_active_view();
}

// Filled anew at each opening because the size unit belongs to the document. clear() empties the
// edit field as well, so the typed text is saved first and put back before ShowSize replaces it
// with the equation's size.
void CMainFrame::FillSizeList() {
  QComboBox& combo = edit_bar_->size_combo();
  const QString typed = combo.currentText();
  combo.clear();
  CVelmorantDoc* const document = active_document();
  if (document == nullptr) {
    combo.addItem(QStringLiteral(" "));
    return;
  }
  for (const std::string& text : size_list(document->editor().size_unit)) combo.addItem(QString::fromStdString(text));
  combo.setEditText(typed);
  ShowSize(read_format_controls(document->editor()).points);
}

// Reads the folder at each opening, so style sets added meanwhile appear. The fixed entries stay
// at the top; what an earlier opening added below them is removed first, or names would double.
// Without a folder the list stays as it is.
void CMainFrame::FillStyleSetList() {
  const std::optional<std::filesystem::path> folder = platform::get_style_sets_folder();
  if (!folder) return;
  QComboBox& combo = edit_bar_->style_set_combo();
  while (combo.count() > style_set_fixed_entries) combo.removeItem(combo.count() - 1);
  for (const std::string& name : style_set_names(folder->string())) combo.addItem(QString::fromStdString(name));
}

void CMainFrame::TrimStyleSetList() {
  QComboBox& combo = edit_bar_->style_set_combo();
  // The selection leaves the folder's entries before they are removed; otherwise Qt would pick a
  // neighbour as the current one. setCurrentIndex does not send activated, so no style set is
  // applied by this.
  if (combo.currentIndex() >= style_set_fixed_entries) combo.setCurrentIndex(0);
  while (combo.count() > style_set_fixed_entries) combo.removeItem(combo.count() - 1);
}

// The cases end in two ways. Those that break put the combo back on its first entry and return the
// focus to the view; those that return, the factory and default settings among them, leave the
// combo on the chosen entry.
void CMainFrame::OnStyleSetChosen(int index) {
  CVelmorantDoc* const document = active_document();
  if (document == nullptr) return;
  QComboBox& combo = edit_bar_->style_set_combo();
  const style_set_choice choice = style_set_choice_of(index, combo.itemText(index).toStdString());
  const std::optional<std::filesystem::path> folder = platform::get_style_sets_folder();
  switch (choice.action) {
    case style_set_action::none: return;
    case style_set_action::select_user_setting: break;
    case style_set_action::open_dialog: dialogs_of_commands().run_style_sets(*document); break;
    case style_set_action::factory_settings:
      // The built-in tables change the equation as a style set does: it is saved on close.
      document->editor().load_default_settings();
      document->editor().mark_changed();
      // The layout is computed after the tables are loaded, so that it uses the new values, and
      // before the document is refreshed.
      document->editor().relayout(document->editor().root());
      document->Refresh();
      return;
    case style_set_action::default_settings:
      if (folder) document->ApplyStyleSetFile(*folder / default_settings_file_name);
      return;
    case style_set_action::style_set_file:
      if (folder) document->ApplyStyleSetFile(*folder / choice.file_name);
      break;
  }
  combo.setCurrentIndex(0);
  focus_active_view();
}

void CMainFrame::focus_active_view() {
  if (CChildFrame* const child = active_child()) child->view().setFocus(Qt::OtherFocusReason);
}
