/*
 * Shows two colour tables as scrolled lists and turns clicks on them into edits of the tables or
 * of the active document's equation. A list holds its selection as a table position and signals
 * the window, which clears the other list and recomputes arrows and labels. The apply commands get
 * a colour id from chosen_id, which may first copy an application colour into the document's
 * table, because an equation refers to ids in its own table. The document is fetched through
 * active_child_ on each use, but the document list keeps a pointer to its table, so
 * SetDocumentColors has to run whenever the active document changes.
 */
#include "ui/bars/ccolor_list_dialog_bar.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/dialogs/color_models.h"
#include "app/commands/color_use.h"
#include "app/bars/color_window.h"
#include "app/document/cvelmorant_doc.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "ui/frames/cchild_frame.h"
#include "ui/dialogs/ccolor_name_value.h"
#include "ui/view/cvelmorant_view.h"

namespace {

// A colour the description shows when no list offers one.
constexpr const char* no_color = "No Color Selected.";
// Two colours count as the same when both name and RGB agree, so a shared name with other
// components still leaves the arrow enabled.
constexpr std::uint32_t match_name_and_rgb = color_match_name | color_match_rgb;
constexpr auto recent_click = std::chrono::seconds(3);

QColor shown(const color_unit_t& color) { return {color.display[0], color.display[1], color.display[2]}; }

// Table names are not held as UTF-8: they are converted here for display, and OnNew and OnReAssign
// convert back with from_utf8 before storing. The two directions have to stay paired.
QString name_of(const color_unit_t& color) { return QString::fromStdString(platform::to_utf8(color.name_view())); }

}  // namespace

CColorList::CColorList(QWidget* parent) : QWidget(parent) {
  QFont list_font(QStringLiteral("Arial"));
  list_font.setPointSize(8);
  setFont(list_font);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    first_ = value;
    clamp();
    update();
  });
  setMinimumSize(137, 139);
}

void CColorList::SetTable(ceqn_color_table* table) {
  table_ = table;
  // The selection is a position in the old table and would mean another colour in the new one.
  selected_.reset();
  first_ = 0;
  clamp();
  update();
}

// At least 1, so a widget lower than one row still pages and paints. A height of 139 gives 139 /
// 17 = 8 rows.
int CColorList::rows() const { return std::max(height() / row_height, 1); }

QRect CColorList::row_rect(int position) const {
  return {0, (position - first_) * row_height, width() - scroll_->width(), row_height};
}

bool CColorList::GetSelected(color_unit_t& out) const {
  if (table_ == nullptr || !selected_) return false;
  return table_->get(*selected_, out);
}

void CColorList::SelectById(std::int32_t id) {
  color_unit_t color;
  std::size_t position = 0;
  // An unknown id leaves the earlier selection as it was.
  if (table_ == nullptr || !table_->find(id, color, position)) return;
  selected_ = position;
  update();
}

void CColorList::ClearSelection() {
  selected_.reset();
  update();
}

void CColorList::ScrollBy(int notches) {
  first_ -= notches;
  clamp();
  update();
}

// Brings first_, the scroll bar and the selection back in line with the table's count and the
// widget's height. With 20 colours and 8 visible rows, first_ stays within 0 to 12.
void CColorList::clamp() {
  const int count = table_ != nullptr ? static_cast<int>(table_->count()) : 0;
  if (first_ < 0 || count < rows()) {
    first_ = 0;
  } else if (first_ > count - rows()) {
    first_ = count - rows();
  }
  // Setting the range or value would otherwise emit valueChanged, whose handler writes first_ and
  // calls clamp again in the middle of this one.
  const QSignalBlocker blocker(scroll_);
  scroll_->setRange(0, std::max(count - rows(), 0));
  scroll_->setPageStep(rows());
  scroll_->setValue(first_);
  // After the table has shrunk, a position past its end no longer names a colour.
  if (selected_ && table_ != nullptr && *selected_ >= table_->count()) selected_.reset();
}

void CColorList::resizeEvent(QResizeEvent*) {
  scroll_->setGeometry(width() - 14, 0, 14, height());
  clamp();
}

void CColorList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (table_ == nullptr) return;
  color_unit_t color;
  for (int row = 0; row < rows(); ++row) {
    const int position = first_ + row;
    // The lookup fails past the last colour, which ends the painting of a list shorter than the
    // widget.
    if (!table_->get(static_cast<std::size_t>(position), color)) break;
    const QRect line = row_rect(position);
    // An empty selection compares unequal to every position, so no separate test is needed.
    if (selected_ == static_cast<std::size_t>(position)) painter.fillRect(line, palette().highlight());
    painter.fillRect(QRect(line.left() + 3, line.top() + 3, 22, line.height() - 6), shown(color));
    painter.setPen(Qt::black);
    painter.drawRect(QRect(line.left() + 3, line.top() + 3, 22, line.height() - 6));
    painter.setPen(selected_ == static_cast<std::size_t>(position) ? palette().highlightedText().color() : Qt::black);
    painter.drawText(line.adjusted(30, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(name_of(color), Qt::ElideRight, line.width() - 32));
  }
}

// Selects the row under the point and returns whether there is one. A press below the last colour
// or on the scroll bar's strip clears the selection, and the mouse handlers then emit nothing.
bool CColorList::select_at(QPoint point) {
  if (table_ == nullptr) {
    selected_.reset();
    return false;
  }
  const int position = first_ + point.y() / row_height;
  // Integer division rounds towards zero, so a y of -5 would land on the first visible row without
  // the test for a negative y.
  if (point.y() >= 0 && position < static_cast<int>(table_->count()) && point.x() < width() - scroll_->width()) {
    selected_ = static_cast<std::size_t>(position);
  } else {
    selected_.reset();
  }
  update();
  return selected_.has_value();
}

void CColorList::mousePressEvent(QMouseEvent* event) {
  if (select_at(event->position().toPoint())) emit clicked();
}

void CColorList::mouseDoubleClickEvent(QMouseEvent* event) {
  if (select_at(event->position().toPoint())) emit doubleClicked();
}

void CColorList::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 per wheel notch, positive when rolled away from the user; ScrollBy subtracts
  // it, so that direction moves towards the first colour.
  ScrollBy(event->angleDelta().y() / 120);
  event->accept();
}

CColorListDialogBar::CColorListDialogBar(std::function<CChildFrame*()> active_child, std::filesystem::path user_color_file,
                                         QWidget* parent)
    : QDockWidget(QStringLiteral("Color"), parent), active_child_(std::move(active_child)), user_color_file_(std::move(user_color_file)) {
  setObjectName(QStringLiteral("Color"));
  // The default asker runs a modal dialog that edits the definition in place; set_color_asker
  // replaces it.
  ask_ = [this](color_definition& definition) { return CColorNameValue(definition, this).exec() == QDialog::Accepted; };
  auto* const body = new QWidget(this);
  auto* const layout = new QGridLayout(body);
  layout->addWidget(new QLabel(QStringLiteral("Application-wide Colors"), body), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Document-used Colors"), body), 0, 2);
  app_list_ = new CColorList(body);
  doc_list_ = new CColorList(body);
  layout->addWidget(app_list_, 1, 0);
  layout->addWidget(doc_list_, 1, 2);
  auto* const arrows = new QVBoxLayout;
  to_doc_ = new QToolButton(body);
  to_doc_->setArrowType(Qt::RightArrow);
  to_app_ = new QToolButton(body);
  to_app_->setArrowType(Qt::LeftArrow);
  arrows->addStretch(1);
  arrows->addWidget(to_doc_);
  arrows->addWidget(to_app_);
  arrows->addStretch(1);
  layout->addLayout(arrows, 1, 1);
  auto* const panel = new QHBoxLayout;
  swatch_ = new QLabel(body);
  swatch_->setFixedSize(25, 25);
  swatch_->setFrameShape(QFrame::Box);
  auto* const texts = new QVBoxLayout;
  name_ = new QLabel(body);
  description_ = new QLabel(body);
  texts->addWidget(name_);
  texts->addWidget(description_);
  panel->addWidget(swatch_);
  panel->addLayout(texts, 1);
  layout->addLayout(panel, 2, 0, 1, 3);
  auto* const row = new QHBoxLayout;
  const std::array<const char*, 6> captions = {"New", "Delete", "ReAssign", "Apply", "Apply Box Background", "Apply Full Background"};
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i] = new QPushButton(QString::fromLatin1(captions[i]), body);
    // The first four buttons share this row; buttons 4 and 5 are placed in the grid beside their
    // background rows, at grid rows 4 and 5.
    if (i < 4) row->addWidget(buttons_[i]);
  }
  layout->addLayout(row, 3, 0, 1, 3);
  // Each background row: its colour's swatch and name, then its button.
  for (std::size_t i = 0; i < background_swatches_.size(); ++i) {
    auto* const background = new QHBoxLayout;
    background_swatches_[i] = new QLabel(body);
    background_swatches_[i]->setFixedSize(25, 16);
    background_swatches_[i]->setFrameShape(QFrame::Box);
    background_names_[i] = new QLabel(body);
    background_names_[i]->setObjectName(i == 0 ? QStringLiteral("boxBackgroundName") : QStringLiteral("frameBackgroundName"));
    background->addWidget(background_swatches_[i]);
    background->addWidget(background_names_[i], 1);
    layout->addLayout(background, static_cast<int>(4 + i), 0, 1, 2);
    layout->addWidget(buttons_[4 + i], static_cast<int>(4 + i), 2);
  }
  // Apply stays disabled; a double click in a list applies.
  buttons_[3]->setEnabled(false);
  setWidget(body);

  // Loading comes first: publish_default looks up colour 0 in this table, and SetTable sizes the
  // scroll range from its count.
  load_user_colors(user_color_file_, app_colors_);
  publish_default();
  app_list_->SetTable(&app_colors_);
  connect(app_list_, &CColorList::clicked, this, [this] { list_clicked(true); });
  connect(doc_list_, &CColorList::clicked, this, [this] { list_clicked(false); });
  for (CColorList* const list : {app_list_, doc_list_}) connect(list, &CColorList::doubleClicked, this, [this] { OnApply(); });
  connect(to_app_, &QToolButton::clicked, this, [this] { copy_across(true); });
  connect(to_doc_, &QToolButton::clicked, this, [this] { copy_across(false); });
  // The order has to match captions, since both are matched to buttons_ by index.
  const std::array<void (CColorListDialogBar::*)(), 6> commands = {&CColorListDialogBar::OnNew, &CColorListDialogBar::OnDelete,
                                                                   &CColorListDialogBar::OnReAssign, &CColorListDialogBar::OnApply,
                                                                   &CColorListDialogBar::OnBoxBackground, &CColorListDialogBar::OnFullBackground};
  for (std::size_t i = 0; i < commands.size(); ++i) connect(buttons_[i], &QPushButton::clicked, this, [this, command = commands[i]] { (this->*command)(); });
  // Runs last because it reaches UpdateValues, which writes to the labels and buttons made above.
  // It also calls active_child_, so that callback has to work during construction.
  SetDocumentColors();
}

CColorListDialogBar::~CColorListDialogBar() { save(); }

void CColorListDialogBar::closeEvent(QCloseEvent* event) {
  save();
  QDockWidget::closeEvent(event);
}

void CColorListDialogBar::save() const {
  // An empty path turns saving off, both on close and on destruction.
  if (!user_color_file_.empty()) save_user_colors(user_color_file_, app_colors_);
}

void CColorListDialogBar::publish_default() const {
  color_unit_t normal;
  platform::user_default_color published;
  // Without a colour 0, a default-constructed value is still published and replaces the earlier
  // one.
  if (app_colors_.find(0, normal)) {
    published.model = normal.model;
    published.components = normal.components;
    published.name = std::string(normal.name_view());
  }
  platform::current_services().state.main_window.default_color = published;
}

void CColorListDialogBar::SetDocumentColors() {
  CChildFrame* const child = active_child_();
  doc_list_->SetTable(child != nullptr ? &child->document().editor().colors : nullptr);
  // SetTable has just dropped the selection, so nothing is selected if the document has no colour
  // 0.
  doc_list_->SelectById(0);
  UpdateValues();
}

// Clearing the other list makes the click count: chosen_id, OnDelete and OnReAssign look at the
// document list first, so an old selection there could win over a click in the application list.
void CColorListDialogBar::list_clicked(bool application) {
  (application ? doc_list_ : app_list_)->ClearSelection();
  color_unit_t color;
  // The time has to be set before UpdateValues, which reads it to choose between the clicked
  // colour and the caret's.
  if ((application ? app_list_ : doc_list_)->GetSelected(color)) last_click_ = std::chrono::steady_clock::now();
  UpdateArrows();
  UpdateValues();
}

// Turns both arrows off, then enables at most one: the arrow leading away from the list with a
// selection, provided the other table has no match. The document list is asked first, and without
// a document both stay off.
void CColorListDialogBar::UpdateArrows() {
  to_app_->setEnabled(false);
  to_doc_->setEnabled(false);
  ceqn_color_table* const doc_table = doc_list_->GetTable();
  if (doc_table == nullptr) return;
  color_unit_t color;
  std::int32_t id = 0;
  if (doc_list_->GetSelected(color)) {
    to_app_->setEnabled(!app_colors_.find_match(color, id, match_name_and_rgb));
  } else if (app_list_->GetSelected(color)) {
    to_doc_->setEnabled(!doc_table->find_match(color, id, match_name_and_rgb));
  }
}

void CColorListDialogBar::copy_across(bool to_application) {
  color_unit_t color;
  if (to_application) {
    if (doc_list_->GetSelected(color)) add_unique_color(app_colors_, color);
  } else if (doc_list_->GetTable() != nullptr && app_list_->GetSelected(color)) {
    add_unique_color(*doc_list_->GetTable(), color);
  }
  app_list_->update();
  doc_list_->update();
  UpdateArrows();
}

// A document selection of colour 0 does not settle the choice: the application list is still
// asked, and 0 is returned if it has no selection either. The call can change the document,
// because an application colour without a match is added to its table.
std::int32_t CColorListDialogBar::chosen_id() {
  color_unit_t color;
  if (doc_list_->GetSelected(color) && color.id != 0) return color.id;
  ceqn_color_table* const doc_table = doc_list_->GetTable();
  if (doc_table != nullptr && app_list_->GetSelected(color)) {
    std::int32_t id = 0;
    if (doc_table->find_match(color, id, match_name_and_rgb)) return id;
    const std::optional<std::int32_t> added = add_unique_color(*doc_table, color);
    doc_list_->update();
    // If the colour could not be added, the result is 0, which OnApply sets like any other id and
    // toggle_background refuses.
    return added.value_or(0);
  }
  return 0;
}

// Asks again until the name passes check_color_name or the user cancels. The same definition goes
// into each round, so earlier input is kept. own_id is the id of the colour being redefined, and
// is empty for a new one.
bool CColorListDialogBar::define(color_definition& definition, const ceqn_color_table& table, std::optional<std::int32_t> own_id) {
  while (ask_(definition)) {
    const std::string name = platform::from_utf8(definition.name());
    const std::optional<std::string_view> message = check_color_name(name, table, own_id);
    if (!message) return true;
    platform::show_message_box(*message);
    UpdateArrows();
  }
  return false;
}

void CColorListDialogBar::OnNew() {
  color_definition definition;
  if (define(definition, app_colors_, std::nullopt)) {
    color_unit_t color;
    color.real_value = 1.0f;
    definition.read_back(color);
    color.set_name(platform::from_utf8(definition.name()));
    add_unique_color(app_colors_, color);
    app_list_->update();
  }
  UpdateArrows();
}

void CColorListDialogBar::OnDelete() {
  color_unit_t color;
  CChildFrame* const child = active_child_();
  if (doc_list_->GetSelected(color)) {
    // A document colour stays while the equation uses it or has it as its full background. The
    // refusal returns early, so table and selection are unchanged.
    if (child != nullptr && (is_color_used(static_cast<std::uint32_t>(color.id), child->document().editor().root()) ||
                             child->document().editor().back_color == color.id)) {
      platform::show_message_box("Can not delete the color. The color is being \nused in this document. Please set to other \ncolor from the document and try again.");
      return;
    }
    doc_list_->GetTable()->remove(color.id);
    // The selection is a position, so keeping it would select whatever colour moves into the
    // removed one's place.
    doc_list_->ClearSelection();
  } else if (app_list_->GetSelected(color)) {
    // No use check is needed here, since equations refer to ids in their own document's table.
    app_colors_.remove(color.id);
    app_list_->ClearSelection();
  }
  UpdateArrows();
}

void CColorListDialogBar::OnReAssign() {
  color_unit_t color;
  CColorList* list = doc_list_;
  if (!doc_list_->GetSelected(color)) {
    list = app_list_;
    if (!app_list_->GetSelected(color)) return;
  }
  color_definition definition(color);
  // Cancelling leaves the table untouched, because color is a copy until replace stores it.
  if (!define(definition, *list->GetTable(), color.id)) return;
  definition.read_back(color);
  color.set_name(platform::from_utf8(definition.name()));
  list->GetTable()->replace(color);
  list->update();
  // The published default is a copy of the application's colour 0, so it has to be renewed when
  // that colour changes; a document's colour 0 does not affect it.
  if (list == app_list_ && color.id == 0) publish_default();
  UpdateArrows();
}

void CColorListDialogBar::OnApply() {
  CChildFrame* const child = active_child_();
  if (child == nullptr) return;
  // Fetched before the edit, so a colour taken from the application list is already in the
  // document's table when its id is set.
  const std::int32_t id = chosen_id();
  child->document().editor().set_color(static_cast<std::uint32_t>(id));
  child->document().Refresh();
  UpdateArrows();
  UpdateValues();
}

void CColorListDialogBar::OnBoxBackground() {
  CChildFrame* const child = active_child_();
  // The test for a caret box matters because toggle_background takes a null box to mean the whole
  // equation.
  if (child == nullptr || child->document().editor().caret_box == nullptr) return;
  toggle_background(child->document(), child->document().editor().caret_box);
}

void CColorListDialogBar::OnFullBackground() {
  CChildFrame* const child = active_child_();
  if (child == nullptr) return;
  toggle_background(child->document(), background_rows_at_caret(child->document().editor()).frame_or_full.node);
}

void CColorListDialogBar::toggle_background(CVelmorantDoc& document, ceq* box) {
  // Id 0 means no background. An existing background is removed whatever colour is chosen, so
  // going from colour 5 to colour 7 takes two presses: the first sets 0, the second sets 7.
  const bool has_background = box != nullptr ? box->back_color() != 0 : document.editor().back_color != 0;
  if (has_background) {
    document.editor().set_background_color(0, box);
  } else {
    const std::int32_t id = chosen_id();
    if (id == 0) {
      platform::show_message_box("The default Text color can not be used as a background color.\n\nPlease create a new black color with a different name if necessary.");
      return;
    }
    document.editor().set_background_color(static_cast<std::uint32_t>(id), box);
  }
  document.Refresh();
  UpdateArrows();
  UpdateValues();
}

QString CColorListDialogBar::description() const { return description_->text(); }

void CColorListDialogBar::UpdateValues() {
  CChildFrame* const child = active_child_();
  buttons_[4]->setEnabled(child != nullptr);
  buttons_[5]->setEnabled(child != nullptr);
  // Both rows are blanked first, so one without a background does not keep the colour shown for an
  // earlier caret position.
  for (std::size_t i = 0; i < background_swatches_.size(); ++i) {
    background_names_[i]->clear();
    background_swatches_[i]->setStyleSheet(QString());
  }
  if (child != nullptr) {
    const CVelmorantDoc& document = child->document();
    const background_rows rows = background_rows_at_caret(document.editor());
    const std::array<const background_row*, 2> shown_rows = {&rows.box, &rows.frame_or_full};
    for (std::size_t i = 0; i < shown_rows.size(); ++i) {
      buttons_[4 + i]->setText(QString::fromStdString(shown_rows[i]->caption));
      // The caption is already set, so a row with index 0 or 1 still labels its button but shows
      // no colour.
      if (shown_rows[i]->index <= 1) continue;
      color_unit_t background;
      if (!document.editor().colors.find(static_cast<std::int32_t>(shown_rows[i]->index), background)) {
        background_names_[i]->setText(QString::fromLatin1(no_color));
        continue;
      }
      background_names_[i]->setText(name_of(background));
      background_swatches_[i]->setStyleSheet(QStringLiteral("background: %1").arg(shown(background).name()));
    }
  }
  // Within three seconds of a click the clicked colour is described, else the colour of the
  // selection in the document.
  color_unit_t color;
  bool found = false;
  // The time is compared just when this runs, with no timer behind it: a call 2 seconds after a
  // click describes the list's colour, and a call after 4 seconds describes the caret's.
  const bool clicked = std::chrono::steady_clock::now() - last_click_ < recent_click;
  if (!clicked && child != nullptr) {
    const ceqn_editor& editor = child->document().editor();
    const std::int32_t id = editor.caret_node != nullptr ? static_cast<std::int32_t>(editor.caret_node->color()) : 0;
    found = editor.colors.find(id, color);
  }
  // Reached after a recent click, without a document, or when the caret's id is not in the table.
  if (!found) found = doc_list_->GetSelected(color) || app_list_->GetSelected(color);
  if (!found) {
    // A fresh colour carrying the placeholder name lets the lines below fill the labels without a
    // special case.
    color = color_unit_t{};
    color.model = 1;
    color.set_name(no_color);
  }
  name_->setText(name_of(color));
  description_->setText(QString::fromStdString(describe_color(color)));
  swatch_->setStyleSheet(QStringLiteral("background: %1").arg(shown(color).name()));
}
