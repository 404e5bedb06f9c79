/*
 * Builds a four-tab preferences dialog and keeps its widgets in step with model_, which holds the
 * values being edited. User actions write to the model first; the show functions then copy the
 * model back into the widgets, with signals blocked where a listener would take the refresh for an
 * edit. Focus on a field selects the sample picture beside it through one shared event filter. All
 * pages must be built before the first show_all, which reads widgets from each of them. Closing
 * sets closed_ before the model applies or cancels, so late field signals open no message box.
 */
#include "ui/dialogs/cdefine_style_sheet.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/document/cvelmorant_doc.h"
#include "app/options/field_pictures.h"
#include "editing/ceqn_editor.h"
#include "platform/codepage.h"
#include "platform/fontconfig_fonts.h"
#include "ui/dialogs/carrow_preview_item.h"
#include "ui/dialogs/cfield_picture_view.h"
#include "ui/controls/cfont_combo_box.h"
#include "ui/controls/cnum_edit.h"
#include "ui/dialogs/cpicture_tab_sheet.h"
#include "ui/palettes/palette_art_cache.h"

namespace {

// Ids are unique within a page, not within the sheet: 2270 names the picture on the size page and
// on each spacing page, and 1370 names a check box on two pages. A lookup by object name should
// therefore start from the page widget.
QString id_name(std::int32_t id) { return QString::number(id); }

// Each byte becomes one character, so the literals passed here have to be Latin-1; an accented
// letter written as UTF-8 would show as two characters.
QString latin(const char* text) { return QString::fromLatin1(text); }

// fromStdString expects UTF-8, so text in the engine's own encoding is converted first. Passing it
// directly would garble characters outside ASCII.
QString engine_text(std::string_view text) { return QString::fromStdString(platform::to_utf8(text)); }

// The page becomes the Qt parent and deletes the list with itself, so callers keep plain pointers.
QComboBox* list_of(QWidget* page, std::int32_t id, std::initializer_list<const char*> entries = {}) {
  auto* list = new QComboBox(page);
  list->setObjectName(id_name(id));
  for (const char* entry : entries) list->addItem(latin(entry));
  return list;
}

// Entries are appended in array order, and the handlers hand the list index to the model
// unchanged. The list must be empty beforehand, or index 0 would no longer mean the first array
// element.
template <std::size_t n>
void fill(QComboBox* list, const std::array<const char*, n>& entries) {
  for (const char* entry : entries) list->addItem(latin(entry));
}

QLabel* title_of(QWidget* page, const char* text) {
  auto* title = new QLabel(latin(text), page);
  title->setAlignment(Qt::AlignHCenter);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  return title;
}

// The side of the shape pictures.
constexpr int shape_picture_size = 38;

// A script's picture at ratio 1 and 2, so that it stays sharp on high-density screens.
QIcon sample_icon(const ceqn_settings_tables& settings, const char* script, int size) {
  QIcon icon;
  for (int ratio = 1; ratio <= 2; ++ratio) icon.addPixmap(sample_pixmap(settings, script, size, size, ratio));
  return icon;
}

// Disabling the label is what gives the note its greyed look; it has no input to turn off.
QLabel* note_of(QWidget* page, const char* text) {
  auto* note = new QLabel(latin(text), page);
  note->setWordWrap(true);
  note->setEnabled(false);
  return note;
}

}  // namespace

namespace {

// A spin whose clicks the model accepts or refuses; it shows the model's label ("1/n" for the
// scale) and takes no typing.
class arrow_spin_box final : public QSpinBox {
 public:
  // The wide range only gives the built-in number room to move. The real value and its limits
  // belong to the model, which is reached through the two functions, so whatever these capture
  // must live as long as the spin.
  arrow_spin_box(QWidget* parent, std::function<bool(int)> step, std::function<QString()> label)
      : QSpinBox(parent), step_(std::move(step)), label_(std::move(label)) {
    setRange(-1000, 1000);
    lineEdit()->setReadOnly(true);
  }
  // The label can change while the spin's own number stays the same, for example after a preset is
  // picked. Qt would not refresh the text then, so callers do it here.
  void show_label() { lineEdit()->setText(label_()); }
  // The model is asked first, and the number moves only if it agrees: from 0, an accepted step of
  // 1 gives 1, while a refused one leaves 0. The blocker keeps valueChanged quiet, and the label
  // is rewritten in both cases.
  void stepBy(int steps) override {
    if (step_(steps)) {
      const QSignalBlocker block(this);
      setValue(value() + steps);
    }
    show_label();
  }

 protected:
  // Both arrows stay active while the spin is enabled, because the model decides at each click.
  // The inherited version would grey an arrow by the spin's own range, which says nothing about
  // the model's limits.
  StepEnabled stepEnabled() const override { return isEnabled() ? StepUpEnabled | StepDownEnabled : StepNone; }
  QString textFromValue(int) const override { return label_(); }

 private:
  std::function<bool(int)> step_;
  std::function<QString()> label_;
};

}  // namespace

// The document may be null: the font folder is then empty, the pages are still built, and their
// fields are left unfilled.
CDefineStyleSheet::CDefineStyleSheet(CVelmorantDoc* document, std::int32_t first_page,
                                     std::vector<platform::font_family> font_families, QWidget* parent)
    : QDialog(parent),
      model_(document),
      font_families_(std::move(font_families)),
      font_folder_(document != nullptr ? document->host().font_folder() : std::filesystem::path()) {
  setWindowTitle(QStringLiteral("Equation Preferences"));
  setObjectName(QStringLiteral("CDefineStyleSheet"));
  const auto by_name = [](const platform::font_family& a, const platform::font_family& b) { return a.name < b.name; };
  // Sorting has to come before build_style_page, which fills the font lists and font_entries_ in
  // this order.
  std::sort(font_families_.begin(), font_families_.end(), by_name);

  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->addTab(build_spacing_host(), QStringLiteral("Define Spacing"));
  pages_->addTab(build_style_page(), QStringLiteral("Define Style"));
  pages_->addTab(build_size_page(), QStringLiteral("Define Size"));
  pages_->addTab(build_shape_page(), QStringLiteral("Define Shape"));
  // The tab order gives the meaning of first_page: 0 spacing, 1 style, 2 size, 3 shape. Values
  // outside are pulled to the nearest tab, so 7 opens shape and -1 opens spacing.
  pages_->setCurrentIndex(std::clamp(first_page, 0, 3));
  layout->addWidget(pages_);
  // This comes after the sheet's layout has been created, because build_buttons appends its grid
  // to that layout.
  build_buttons(this);
  if (model_.has_document()) show_all();
}

// Each control has one action; registering it again replaces the earlier one. The map is keyed by
// pointer, and eventFilter looks the control up there when focus arrives.
void CDefineStyleSheet::on_focus(QWidget* control, std::function<void()> show) {
  focus_actions_[control] = std::move(show);
  control->installEventFilter(this);
}

// The cast only forms the key for the lookup, and this class installs the filter on widgets alone.
// The event is passed on to QDialog afterwards, so the control still receives its focus normally.
bool CDefineStyleSheet::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const auto found = focus_actions_.find(static_cast<QWidget*>(watched));
    if (found != focus_actions_.end()) found->second();
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Unit fields ------------------------------------------------------------------------------

CDefineStyleSheet::unit_row CDefineStyleSheet::add_unit_row(QWidget* page, std::int32_t edit_id, std::int32_t list_id,
                                                            unit_field& field,
                                                            std::function<std::optional<field_fix>()> check,
                                                            std::function<void()> changed) {
  // The handlers keep a reference to field, so it must stay at the same address while the widgets
  // live. Fields sit in vectors or arrays inside model_, which therefore must not be resized once
  // the pages are built.
  unit_row row;
  row.edit = new CNumEdit(page);
  row.edit->setObjectName(id_name(edit_id));
  row.edit->setMaximumWidth(row.edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
  row.list = new QComboBox(page);
  row.list->setObjectName(id_name(list_id));
  for (std::int32_t i = 0; i < field.entry_count(); ++i) {
    // The name table starts at cunit::percent, so that unit reads entry 0 and the next one entry
    // 1. A unit numbered below percent would turn into a huge index after the cast.
    row.list->addItem(latin(unit_list_names[static_cast<std::size_t>(field.unit_of_index(i) - cunit::percent)]));
  }
  CNumEdit* const edit = row.edit;
  // textEdited fires for typing but not for setText, so the model follows each keystroke and a
  // refresh from the model does not return here. The text is stored unchecked; checking waits
  // until editing ends.
  QObject::connect(edit, &QLineEdit::textEdited, this, [&field](const QString& text) { field.text = text.toStdString(); });
  // check is moved because only this handler uses it, while changed is copied because the unit
  // list's handler below needs it too.
  QObject::connect(edit, &QLineEdit::editingFinished, this, [this, edit, &field, check = std::move(check), changed] {
    // A returned fix means that field.text may differ from what the box shows, so the box is
    // reloaded from it. An empty message makes the correction silent, and after closing no message
    // is shown either.
    const std::optional<field_fix> fix = check();
    if (fix) {
      edit->setText(QString::fromStdString(field.text));
      if (!fix->message.empty() && !closed_) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(fix->message));
      }
    }
    // A closing sheet needs no new picture, so the refresh is skipped once closed_ is set.
    if (!closed_) changed();
  });
  QObject::connect(row.list, &QComboBox::activated, this, [this, edit, &field, changed](int index) {
    // The model needs the full size to carry the value over to the new unit, and it may rewrite
    // the field's text, which is why the edit box is loaded again. activated is emitted for user
    // picks only, so show_unit_row does not cause a second conversion.
    field.change_unit(index, model_.full_size());
    edit->setText(QString::fromStdString(field.text));
    changed();
  });
  return row;
}

// Copies one field from model to widgets. The blockers keep other listeners on the edit and the
// list from reacting to a refresh as if the user had changed something.
void CDefineStyleSheet::show_unit_row(const unit_row& row, const unit_field& field) {
  const QSignalBlocker block_edit(row.edit);
  const QSignalBlocker block_list(row.list);
  row.edit->setText(QString::fromStdString(field.text));
  row.list->setCurrentIndex(field.unit_index);
}

// ---- Spacing ----------------------------------------------------------------------------------

QWidget* CDefineStyleSheet::build_spacing_host() {
  auto* host = new QWidget(this);
  host->setObjectName(QStringLiteral("CDefineSpacingPage"));
  auto* layout = new QVBoxLayout(host);
  spacing_tabs_ = new CPictureTabSheet(host);
  spacing_tabs_->setObjectName(QStringLiteral("spacing_tabs"));
  // The tab images show the built-in settings, whatever the document holds.
  const ceqn_editor built_in;
  const ceqn_settings_tables defaults = settings_tables_of(built_in);
  // Sample 1 of a page serves as its tab image. A page without one gets an empty icon, and the tab
  // still has its title.
  const auto image = [&defaults](const char* page) {
    const field_sample* sample = field_sample_of(page, 1);
    return sample != nullptr ? sample_icon(defaults, sample->script, CPictureTabSheet::image_size) : QIcon();
  };
  // Three sequences must agree here: the entries of model_.spacing, the tabs, and spacing_views_,
  // to which build_spacing_page appends. Building the pages in any other order would pair a tab
  // with the wrong view.
  for (std::size_t i = 0; i < model_.spacing.size(); ++i) {
    const char* page = model_.spacing[i].page->class_name;
    spacing_tabs_->add_page(build_spacing_page(i), image(page), latin(model_.spacing[i].page->title));
  }
  // The TeX rule page is added last and gets no entry in spacing_views_, so the indices of the
  // pages before it stay valid.
  spacing_tabs_->add_page(build_tex_rule_page(), image("CPageTeXRule"), QStringLiteral("TeX Spacing Rule"));
  // Connecting after the pages are added means that adding them cannot reach this handler during
  // construction.
  QObject::connect(spacing_tabs_, &CPictureTabSheet::current_changed, this,
                   [this](int index) { show_spacing_picture(static_cast<std::size_t>(index)); });
  layout->addWidget(spacing_tabs_);
  return host;
}

// With n spacing pages the views run from 0 to n-1 and the TeX rule tab is n, so it stops at the
// bounds check. A tab index of -1 becomes a huge number in the cast and stops there too. Without a
// document there are no settings to draw with.
void CDefineStyleSheet::show_spacing_picture(std::size_t page) {
  if (page >= spacing_views_.size() || !model_.has_document()) return;
  spacing_views_[page].picture->show_picture(model_.spacing[page].picture);
}

// Builds the widgets from the page's field table and appends the result to spacing_views_. The
// handlers keep a reference to the page model, so model_.spacing must not grow or be reordered
// afterwards.
QWidget* CDefineStyleSheet::build_spacing_page(std::size_t index) {
  spacing_page_model& page = model_.spacing[index];
  auto* widget = new QWidget(this);
  widget->setObjectName(latin(page.page->class_name));
  auto* grid = new QGridLayout(widget);
  grid->addWidget(title_of(widget, page.page->title), 0, 0, 1, 4);
  spacing_view view;
  // The model picks the picture that belongs to the row, and the view then draws the picture the
  // model holds; the calls only work in this order.
  const auto show_picture = [this, &page, index](std::size_t row) {
    page.focus(row);
    show_spacing_picture(index);
  };
  // There is one slot per field, so a row number means the same in the model, the field table and
  // the view. Slots of check box and choice rows keep a null edit pointer, which show_all uses to
  // skip them.
  view.rows.resize(page.fields.size());
  int line = 1;
  for (std::size_t i = 0; i < page.fields.size(); ++i, ++line) {
    const spacing_field_row& row = page.page->fields[i];
    switch (row.control) {
      case spacing_control::unit_field: {
        auto* caption = new QLabel(latin(row.caption), widget);
        grid->addWidget(caption, line, 0);
        view.rows[i] = add_unit_row(
            widget, row.edit_id, row.list_id, page.fields[i], [&page, i] { return page.leave_field(i); },
            [this, index] { show_spacing_picture(index); });
        grid->addWidget(view.rows[i].edit, line, 1);
        grid->addWidget(view.rows[i].list, line, 2);
        on_focus(view.rows[i].edit, [show_picture, i] { show_picture(i); });
        on_focus(view.rows[i].list, [show_picture, i] { show_picture(i); });
        break;
      }
      case spacing_control::check_box:
        view.box = new QCheckBox(latin(row.caption), widget);
        view.box->setObjectName(id_name(row.edit_id));
        // toggled also fires when code sets the box, so show_all blocks signals while it loads the
        // state. The new state is stored before the picture is drawn, since the drawing reads its
        // settings from the model.
        QObject::connect(view.box, &QCheckBox::toggled, this, [&page, show_picture, i](bool on) {
          page.checked = on;
          show_picture(i);
        });
        on_focus(view.box, [show_picture, i] { show_picture(i); });
        grid->addWidget(view.box, line, 0, 1, 3);
        break;
      case spacing_control::choice:
        grid->addWidget(new QLabel(latin(row.caption), widget), line, 0);
        view.choice = list_of(widget, row.edit_id);
        for (const char* choice : baseline_choices) view.choice->addItem(latin(choice));
        QObject::connect(view.choice, &QComboBox::activated, this, [this, &page, index](int chosen) {
          page.pick_choice(chosen);
          show_spacing_picture(index);
        });
        on_focus(view.choice, [show_picture, i] { show_picture(i); });
        grid->addWidget(view.choice, line, 1, 1, 2);
        break;
    }
  }
  // With three fields the loop leaves line at 4. A note then takes row 4 and moves line to 5, the
  // picture spans rows 1 to 4, and row 5 takes the spare height. Without a note the picture spans
  // rows 1 to 3 and row 4 stretches.
  if (page.page->note != nullptr) grid->addWidget(note_of(widget, page.page->note), line++, 0, 1, 3);
  // The view receives a function instead of a copy of the settings, so it can read the pages as
  // they stand at the time it asks, including edits not yet applied.
  view.picture = new CFieldPictureView(page.page->class_name, [this] { return model_.read_pages(); }, widget);
  view.picture->setObjectName(id_name(2270));
  // The max keeps the span at one row for a page with no fields and no note, where line - 1 would
  // be 0.
  grid->addWidget(view.picture, 1, 3, std::max(line - 1, 1), 1, Qt::AlignTop);
  grid->setRowStretch(line, 1);
  grid->setColumnStretch(0, 1);
  // The view goes to the end of the vector, so it lands at index only when the pages are built in
  // ascending order.
  spacing_views_.push_back(view);
  return widget;
}

QWidget* CDefineStyleSheet::build_tex_rule_page() {
  auto* widget = new QWidget(this);
  widget->setObjectName(QStringLiteral("CPageTeXRule"));
  auto* grid = new QGridLayout(widget);
  grid->addWidget(title_of(widget, "Customizing TeX Spacing Rule"), 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Define spacing (TeX rule) between parts:"), widget), 1, 0, 1, 2);
  const char* const box_texts[] = {"Separate Alpha and Numberic from Ordinary", "Treat Comma(,) as a Decimal Separator",
                                   "Do not apply in Sub/Superscript box"};
  // The boxes get the consecutive ids 1370, 1371 and 1372, so a new box in the middle would shift
  // the ids after it.
  for (std::size_t i = 0; i < tex_boxes_.size(); ++i) {
    tex_boxes_[i] = new QCheckBox(latin(box_texts[i]), widget);
    tex_boxes_[i]->setObjectName(id_name(1370 + static_cast<std::int32_t>(i)));
  }
  // Only the decimal comma is the page's to change; the other two options are shown.
  tex_boxes_[0]->setEnabled(false);
  tex_boxes_[2]->setEnabled(false);
  grid->addWidget(tex_boxes_[0], 2, 0, 1, 2);
  const std::int32_t list_ids[] = {1032, 1033, 1034, 1035, 1036};
  // The positions are fixed: 0 left class, 1 right class, 2 spacing between them, 3 space around
  // functions, 4 space between function characters. The first two offer classes and the others
  // widths, and show_tex_rule relies on the same order.
  for (std::size_t i = 0; i < tex_lists_.size(); ++i) {
    tex_lists_[i] = list_of(widget, list_ids[i]);
    if (i < 2) {
      fill(tex_lists_[i], spacing_class_names);
    } else {
      fill(tex_lists_[i], space_width_names);
    }
  }
  grid->addWidget(new QLabel(QStringLiteral("Left part"), widget), 3, 0, Qt::AlignHCenter);
  grid->addWidget(new QLabel(QStringLiteral("Right part"), widget), 3, 1, Qt::AlignHCenter);
  grid->addWidget(tex_lists_[0], 4, 0);
  grid->addWidget(tex_lists_[1], 4, 1);
  grid->addWidget(tex_lists_[2], 5, 0, 1, 2, Qt::AlignHCenter);
  grid->addWidget(new QLabel(QStringLiteral("In-between Spacing"), widget), 6, 0, 1, 2, Qt::AlignHCenter);
  grid->addWidget(tex_boxes_[1], 7, 0, 1, 2);
  auto* line = new QFrame(widget);
  line->setFrameShape(QFrame::HLine);
  grid->addWidget(line, 8, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Spacing for Function style:"), widget), 9, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Before/After Function:"), widget), 10, 0, Qt::AlignRight);
  grid->addWidget(tex_lists_[3], 10, 1);
  grid->addWidget(new QLabel(QStringLiteral("Betwn Function chars:"), widget), 11, 0, Qt::AlignRight);
  grid->addWidget(tex_lists_[4], 11, 1);
  grid->addWidget(tex_boxes_[2], 12, 0, 1, 2);
  grid->setRowStretch(13, 1);

  tex_spacing_rule_page& page = model_.tex_rule;
  // The matrix is fetched again at each signal and not kept, since the pointer may be null. A pick
  // made without a matrix is dropped.
  const auto matrix = [this]() -> class_matrix* { return model_.live_matrix(); };
  // Left and right together select the pair whose spacing is shown, so a new pick on either side
  // needs a full refresh to bring the other lists up to date. Without a matrix, the same refresh
  // puts the list back to the model's value.
  QObject::connect(tex_lists_[0], &QComboBox::activated, this, [this, &page, matrix](int i) {
    if (matrix() != nullptr) page.pick_left(i, *matrix());
    show_tex_rule();
  });
  QObject::connect(tex_lists_[1], &QComboBox::activated, this, [this, &page, matrix](int i) {
    if (matrix() != nullptr) page.pick_right(i, *matrix());
    show_tex_rule();
  });
  QObject::connect(tex_lists_[2], &QComboBox::activated, this, [&page, matrix](int i) {
    if (matrix() != nullptr) page.pick_between(i, *matrix());
  });
  QObject::connect(tex_lists_[3], &QComboBox::activated, this, [&page, matrix](int i) {
    if (matrix() != nullptr) page.pick_function_space(i, *matrix());
  });
  QObject::connect(tex_lists_[4], &QComboBox::activated, this, [&page, matrix](int i) {
    if (matrix() != nullptr) page.pick_function_chars(i, *matrix());
  });
  // clicked comes from the user only, so setChecked in show_tex_rule cannot write the setting
  // back.
  QObject::connect(tex_boxes_[1], &QCheckBox::clicked, this, [&page, matrix](bool on) {
    if (matrix() != nullptr) page.set_decimal_comma(on, *matrix());
  });
  return widget;
}

// Both arrays must list their values in the order of tex_lists_ and tex_boxes_, because they are
// matched by position alone.
void CDefineStyleSheet::show_tex_rule() {
  const tex_spacing_rule_page& page = model_.tex_rule;
  const int indices[] = {page.left, page.right, page.between, page.function_space, page.function_chars};
  for (std::size_t i = 0; i < tex_lists_.size(); ++i) {
    const QSignalBlocker block(tex_lists_[i]);
    tex_lists_[i]->setCurrentIndex(indices[i]);
  }
  const bool boxes[] = {page.separate_letters, page.decimal_comma, page.no_function_space_in_scripts};
  for (std::size_t i = 0; i < tex_boxes_.size(); ++i) {
    const QSignalBlocker block(tex_boxes_[i]);
    tex_boxes_[i]->setChecked(boxes[i]);
  }
}

// ---- Style ------------------------------------------------------------------------------------

QWidget* CDefineStyleSheet::build_style_page() {
  auto* widget = new QWidget(this);
  widget->setObjectName(QStringLiteral("CDefineStylePage"));
  auto* grid = new QGridLayout(widget);
  grid->addWidget(new QLabel(QStringLiteral("For Input box size :"), widget), 0, 0);
  level_ = list_of(widget, 1270);
  fill(level_, style_levels);
  grid->addWidget(level_, 0, 1, 1, 3);
  const char* const headings[] = {"Predefined Style", "Font", "Bold", "Italic"};
  for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(latin(headings[c]), widget), 1, c);
  // The row number k ties together style_rows, the three widget arrays and the rows of the style
  // model. The grid line is k + 2 because rows 0 and 1 hold the size list and the headings.
  for (std::size_t k = 0; k < style_rows.size(); ++k) {
    const style_row& row = style_rows[k];
    const int line = static_cast<int>(k) + 2;
    grid->addWidget(new QLabel(latin(row.label), widget), line, 0);
    fonts_[k] = new CFontComboBox(widget);
    fonts_[k]->setObjectName(id_name(row.font_id));
    for (const platform::font_family& family : font_families_) {
      // Bitmap-only families cannot be scaled to the equation's sizes.
      if (family.kind == platform::font_family_kind::bitmap) continue;
      // font_entries_ keeps names in the engine's encoding, as they go into a style, while the
      // list shows them converted back for Qt. A face that AddFont refuses with a negative result
      // is left out of both, so entry i of a list is always font_entries_[i].
      const std::string entry = platform::from_utf8(family.name);
      const std::int32_t type =
          family.kind == platform::font_family_kind::truetype ? CFontComboBox::truetype_fonttype : 0;
      // Every list takes the same faces: the first one decides the entries.
      if (fonts_[k]->AddFont(engine_text(entry), type) >= 0 && k == 0) font_entries_.push_back(entry);
    }
    // The width is set by 18 characters and not by the longest entry, so the long caption of a
    // face that is not installed does not widen the page.
    fonts_[k]->setMinimumContentsLength(18);
    fonts_[k]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bold_[k] = new QCheckBox(widget);
    bold_[k]->setObjectName(id_name(row.bold_id));
    italic_[k] = new QCheckBox(widget);
    italic_[k]->setObjectName(id_name(row.italic_id));
    grid->addWidget(fonts_[k], line, 1);
    grid->addWidget(bold_[k], line, 2, Qt::AlignHCenter);
    grid->addWidget(italic_[k], line, 3, Qt::AlignHCenter);
    // The list index is translated through font_entries_ and the visible text is not used, because
    // the caption of a missing face is more than its name. The check guards the lookup against an
    // index with no entry.
    QObject::connect(fonts_[k], &QComboBox::activated, this, [this, k](int index) {
      if (index >= 0 && static_cast<std::size_t>(index) < font_entries_.size()) {
        model_.style.set_font(k, mystring(font_entries_[static_cast<std::size_t>(index)].c_str()));
      }
    });
    // The model takes both flags in one call, so either box sends the state of the pair.
    const auto bold_italic = [this, k] { model_.style.set_bold_italic(k, bold_[k]->isChecked(), italic_[k]->isChecked()); };
    QObject::connect(bold_[k], &QCheckBox::clicked, this, bold_italic);
    QObject::connect(italic_[k], &QCheckBox::clicked, this, bold_italic);
  }
  const int last = static_cast<int>(style_rows.size()) + 2;
  grid->addWidget(new QLabel(QStringLiteral("Operators & Symbols:"), widget), last, 0);
  font_set_ = list_of(widget, 1145);
  fill(font_set_, font_set_choices);
  font_set_->setMinimumContentsLength(18);
  font_set_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  grid->addWidget(font_set_, last, 1, 1, 3);
  grid->setRowStretch(last + 1, 1);
  // The level is stored before the refresh, because the rows are read from the model for its
  // current level.
  QObject::connect(level_, &QComboBox::activated, this, [this](int level) {
    model_.style.level = level;
    show_style_level();
  });
  QObject::connect(font_set_, &QComboBox::activated, this, [this](int set) { model_.style.font_set = set; });
  return widget;
}

// The face is appended to every list and to font_entries_, so it gets the same index in all of
// them: with 40 entries it becomes index 40, which is returned. Call it only after a lookup has
// failed, or the face would be listed twice.
std::int32_t CDefineStyleSheet::add_missing_face(const std::string& face, const ceqn_style& style) {
  // The document keeps its face; the lists show it with the face fontconfig draws it with.
  QString drawn_with = QStringLiteral("?");
  const std::optional<platform::matched_font> match = platform::fontconfig_fonts(font_folder_).match(
      platform::to_utf8(face), (style.bits & ceqn_style::bold) != 0, (style.bits & ceqn_style::italic) != 0);
  if (match) {
    // The matched file is opened only to read its family name, so the size of 12 has no effect on
    // the result. If there is no match or the file does not load, the caption keeps the question
    // mark.
    const QRawFont raw(QString::fromStdString(match->file), 12.0);
    if (raw.isValid()) drawn_with = raw.familyName();
  }
  const QString caption = QStringLiteral("%1 (not installed: drawn with %2)").arg(engine_text(face), drawn_with);
  for (CFontComboBox* const list : fonts_) {
    // The item's data carries the plain face name, since the caption with its added remark could
    // not be used as a font name.
    list->addItem(caption, QVariant::fromValue(CFontComboBox::font_record{0, engine_text(face)}));
  }
  font_entries_.push_back(face);
  return static_cast<std::int32_t>(font_entries_.size()) - 1;
}

// Shows the rows of the model's current level. The font lists and check boxes need no blockers, as
// their handlers listen to activated and clicked, which setCurrentIndex and setChecked do not
// emit.
void CDefineStyleSheet::show_style_level() {
  const QSignalBlocker block(level_);
  level_->setCurrentIndex(model_.style.level);
  for (std::size_t k = 0; k < style_rows.size(); ++k) {
    const ceqn_style& style = model_.style.row_style(k);
    std::int32_t entry = font_entry_for(style.font_name.view(), font_entries_);
    // A face that the lists lack is added on the spot, so the style is shown with its own name. An
    // empty name is not added; its negative index leaves the list with nothing selected.
    if (entry < 0 && !style.font_name.view().empty()) entry = add_missing_face(std::string(style.font_name.view()), style);
    fonts_[k]->setCurrentIndex(entry);
    bold_[k]->setChecked((style.bits & ceqn_style::bold) != 0);
    italic_[k]->setChecked((style.bits & ceqn_style::italic) != 0);
  }
  const QSignalBlocker block_set(font_set_);
  font_set_->setCurrentIndex(model_.style.font_set);
}

// ---- Size -------------------------------------------------------------------------------------

QWidget* CDefineStyleSheet::build_size_page() {
  auto* widget = new QWidget(this);
  widget->setObjectName(QStringLiteral("CDefineSizePage"));
  auto* grid = new QGridLayout(widget);
  grid->addWidget(title_of(widget, "Predefined Math Sizes"), 0, 0, 1, 4);
  size_page_model& page = model_.size;
  // The row number i joins size_rows, size_views_ and the model's fields, and show_all later
  // relies on this pairing.
  for (std::size_t i = 0; i < size_rows.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    grid->addWidget(new QLabel(latin(size_rows[i].label), widget), line, 0);
    size_views_[i] = add_unit_row(
        widget, size_rows[i].edit_id, size_rows[i].list_id, page.fields[i], [&page, i] { return page.leave_field(i); },
        [this] { show_size_picture(); });
    grid->addWidget(size_views_[i].edit, line, 1);
    grid->addWidget(size_views_[i].list, line, 2);
    // One action serves both controls of a row, so moving from the edit to its unit list keeps the
    // same picture.
    const auto show_picture = [this, &page, i] {
      page.focus(i);
      show_size_picture();
    };
    on_focus(size_views_[i].edit, show_picture);
    on_focus(size_views_[i].list, show_picture);
  }
  size_picture_ = new CFieldPictureView("CDefineSizePage", [this] { return model_.read_pages(); }, widget);
  size_picture_->setObjectName(id_name(2270));
  grid->addWidget(size_picture_, 1, 3, static_cast<int>(size_rows.size()), 1, Qt::AlignTop);
  const int last = static_cast<int>(size_rows.size()) + 1;
  integral_size_box_ = new QCheckBox(QStringLiteral("Separate size for Integral symbols"), widget);
  integral_size_box_->setObjectName(id_name(1370));
  // toggled also fires for changes made by code, which is why show_all blocks the box while
  // loading it.
  QObject::connect(integral_size_box_, &QCheckBox::toggled, this, [this](bool on) { model_.size.separate_integral_size = on; });
  grid->addWidget(integral_size_box_, last, 0, 1, 3);
  grid->setRowStretch(last + 1, 1);
  grid->setColumnStretch(0, 1);
  return widget;
}

// Called on focus, after a value or unit change, and from show_all. Without a document the view is
// left as it is, since there are no settings to draw.
void CDefineStyleSheet::show_size_picture() {
  if (model_.has_document()) size_picture_->show_picture(model_.size.picture);
}

// ---- Shape ------------------------------------------------------------------------------------

QWidget* CDefineStyleSheet::build_shape_page() {
  // shape_lists_ has fixed positions: 0 space bar, 1 shift and space bar, 2 sum, 3 integral, 4
  // arrow preset. show_shape fills them from an array in the same order.
  auto* widget = new QWidget(this);
  widget->setObjectName(QStringLiteral("CDefineShapePage"));
  auto* layout = new QVBoxLayout(widget);
  shape_page_model& shape = model_.shape;

  auto* spaces = new QGroupBox(QStringLiteral("Default Space Width for Space bar key"), widget);
  auto* space_grid = new QGridLayout(spaces);
  shape_lists_[0] = list_of(spaces, 1135);
  shape_lists_[1] = list_of(spaces, 1136);
  fill(shape_lists_[0], space_width_names);
  fill(shape_lists_[1], space_width_names);
  space_grid->addWidget(new QLabel(QStringLiteral("Space bar key:"), spaces), 0, 0);
  space_grid->addWidget(shape_lists_[0], 0, 1);
  space_grid->addWidget(new QLabel(QStringLiteral("Shift + Space bar key:"), spaces), 1, 0);
  space_grid->addWidget(shape_lists_[1], 1, 1);
  layout->addWidget(spaces);

  auto* shapes = new QGroupBox(QStringLiteral("Template symbol shape"), widget);
  auto* shape_grid = new QGridLayout(shapes);
  shape_lists_[2] = list_of(shapes, 1138);
  fill(shape_lists_[2], sum_shape_names);
  shape_lists_[3] = list_of(shapes, 1139);
  fill(shape_lists_[3], integral_shape_names);
  shape_grid->addWidget(new QLabel(QStringLiteral("SUM (Sigma) Shape:"), shapes), 0, 0);
  shape_grid->addWidget(shape_lists_[2], 0, 1);
  shape_grid->addWidget(new QLabel(QStringLiteral("Integral Shape:"), shapes), 1, 0);
  shape_grid->addWidget(shape_lists_[3], 1, 1);
  sum_picture_ = new QLabel(shapes);
  sum_picture_->setObjectName(id_name(2271));
  integral_picture_ = new QLabel(shapes);
  integral_picture_->setObjectName(id_name(2272));
  // The fixed size keeps the layout still when another shape's picture is put in, and reserves the
  // space before the first one is drawn.
  for (QLabel* picture : {sum_picture_, integral_picture_}) {
    picture->setFixedSize(shape_picture_size, shape_picture_size);
  }
  shape_grid->addWidget(sum_picture_, 0, 2);
  shape_grid->addWidget(integral_picture_, 1, 2);
  layout->addWidget(shapes);

  auto* arrows = new QGroupBox(QStringLiteral("Arrow and Harpoon head shape"), widget);
  auto* arrow_grid = new QGridLayout(arrows);
  // The document's own preset comes first, so the table rows are shifted by one:
  // arrow_preset_rows[0] is list index 1. pick_preset receives the list index, not the table row.
  shape_lists_[4] = list_of(arrows, 1159, {document_preset_name});
  for (const arrow_preset_row& row : arrow_preset_rows) shape_lists_[4]->addItem(latin(row.name));
  arrow_grid->addWidget(shape_lists_[4], 0, 0, 1, 2);
  for (std::size_t i = 0; i < arrow_spin_rows.size(); ++i) {
    // The spin's identity is copied into the handlers by value, so they do not depend on the loop
    // variable after construction.
    const arrow_spin which = arrow_spin_rows[i].spin;
    auto* caption = new QLabel(latin(arrow_spin_rows[i].caption), arrows);
    caption->setObjectName(id_name(arrow_spin_rows[i].label_id));
    // The first function tries the step in the model and redraws the preview only when it was
    // accepted. The second supplies the label, which the spin rewrites after each click.
    spins_[i] = new arrow_spin_box(
        arrows,
        [this, &shape, which](int steps) {
          const bool accepted = shape.spin(which, steps);
          if (accepted) show_preview();
          return accepted;
        },
        [&shape, which] { return QString::fromStdString(shape.label(which)); });
    spins_[i]->setObjectName(id_name(arrow_spin_rows[i].spin_id));
    arrow_grid->addWidget(caption, static_cast<int>(i) + 1, 0);
    arrow_grid->addWidget(spins_[i], static_cast<int>(i) + 1, 1);
  }
  preview_ = new CArrowPreviewItem(arrows);
  preview_->setObjectName(id_name(1166));
  // The largest head the spins allow, one pixel per unit.
  preview_->setMinimumSize(141, 123);
  arrow_grid->addWidget(preview_, 1, 2, static_cast<int>(arrow_spin_rows.size()), 1);
  arrow_grid->setColumnStretch(2, 1);
  layout->addWidget(arrows);
  layout->addStretch(1);

  QObject::connect(shape_lists_[0], &QComboBox::activated, this, [&shape](int i) { shape.space_index = i; });
  QObject::connect(shape_lists_[1], &QComboBox::activated, this, [&shape](int i) { shape.shift_space_index = i; });
  // The index is stored before the pictures are drawn, because show_shape_pictures reads the
  // settings back from the model.
  QObject::connect(shape_lists_[2], &QComboBox::activated, this, [this, &shape](int i) {
    shape.sum_index = i;
    show_shape_pictures();
  });
  QObject::connect(shape_lists_[3], &QComboBox::activated, this, [this, &shape](int i) {
    shape.integral_index = i;
    show_shape_pictures();
  });
  // A preset can change the arrow values and whether the spins may be used, so the whole page is
  // refreshed and not just the preview.
  QObject::connect(shape_lists_[4], &QComboBox::activated, this, [this, &shape](int row) {
    shape.pick_preset(row);
    show_shape();
  });
  return widget;
}

// Loads the lists, spins and pictures from the model. The spins' own numbers are left alone,
// because only the label from the model is visible.
void CDefineStyleSheet::show_shape() {
  const shape_page_model& shape = model_.shape;
  const int indices[] = {shape.space_index, shape.shift_space_index, shape.sum_index, shape.integral_index, shape.preset};
  for (std::size_t i = 0; i < shape_lists_.size(); ++i) {
    const QSignalBlocker block(shape_lists_[i]);
    shape_lists_[i]->setCurrentIndex(indices[i]);
  }
  for (std::size_t i = 0; i < spins_.size(); ++i) {
    spins_[i]->setEnabled(shape.spins_enabled());
    // The cast is valid because build_shape_page puts nothing but arrow_spin_box objects into
    // spins_; a plain QSpinBox there would break it.
    static_cast<arrow_spin_box*>(spins_[i])->show_label();
  }
  show_preview();
  show_shape_pictures();
}

// Draws both shapes with the settings read from the pages, so a choice shows at once, before it is
// applied. Sample 1 goes to the sum label and 2 to the integral label; if a sample is missing, its
// label keeps the picture it had.
void CDefineStyleSheet::show_shape_pictures() {
  if (!model_.has_document()) return;
  const ceqn_settings_tables settings = model_.read_pages();
  // The pixmaps are made for the screen's density, so this is read at each drawing and not stored.
  const int ratio = art_ratio(devicePixelRatioF());
  const std::pair<QLabel*, std::int32_t> pictures[] = {{sum_picture_, 1}, {integral_picture_, 2}};
  for (const auto& [label, number] : pictures) {
    const field_sample* sample = field_sample_of("CDefineShapePage", number);
    if (sample == nullptr) continue;
    label->setPixmap(sample_pixmap(settings, sample->script, shape_picture_size, shape_picture_size, ratio));
  }
}

// Uses only the model's arrow values and no document settings, so unlike the sample pictures it
// needs no check for a document.
void CDefineStyleSheet::show_preview() {
  const arrow_values& values = model_.shape.spins;
  preview_->set_values(values.height, values.peak, values.center, values.thickness);
}

// ---- Buttons and the whole sheet --------------------------------------------------------------

void CDefineStyleSheet::build_buttons(QWidget* holder) {
  // The holder must already have a QVBoxLayout, since the cast at the end is unchecked and the
  // button grid is appended there.
  auto* grid = new QGridLayout();
  const struct {
    const char* text;
    int id;
    std::function<void()> run;
  } buttons[] = {
      {"&Factory Setting", 1, [this] {
         // The model's values are replaced behind the widgets, so every page has to be loaded
         // again.
         model_.factory_setting();
         show_all();
       }},
      {"&Make Default", 2, [this] {
         // A failed save is reported and the sheet stays open with the edited values unchanged.
         if (!model_.make_default()) {
           QMessageBox::warning(this, windowTitle(), QStringLiteral("The default settings could not be saved."));
         }
       }},
      {"&Use Default", 3, [this] {
         model_.use_default();
         show_all();
       }},
      {"&Preview", 6, [this] { model_.preview(); }},
      {"OK", 4, [this] { accept(); }},
      {"Cancel", 5, [this] { reject(); }},
  };
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    auto* button = new QPushButton(latin(buttons[i].text), holder);
    button->setObjectName(id_name(buttons[i].id));
    // With autoDefault on, a focused button would take over the Enter key. Turning it off for all
    // of them leaves Enter to OK, the button with id 4.
    button->setAutoDefault(false);
    if (buttons[i].id == 4) button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, this, buttons[i].run);
    // Three buttons go in a row, by their order in the array and not by id: Preview is element 3
    // and starts the second row, with OK and Cancel after it.
    grid->addWidget(button, static_cast<int>(i / 3), static_cast<int>(i % 3));
  }
  static_cast<QVBoxLayout*>(holder->layout())->addLayout(grid);
}

// Loads every page from the model, and runs at construction and after the settings have been
// replaced as a whole. It works on widgets of all pages, so none may be missing when it is called.
void CDefineStyleSheet::show_all() {
  for (std::size_t p = 0; p < spacing_views_.size(); ++p) {
    const spacing_page_model& page = model_.spacing[p];
    const spacing_view& view = spacing_views_[p];
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
      // Only unit fields have an edit box; the slots of check box and choice rows are null here
      // and are handled through view.box and view.choice.
      if (view.rows[i].edit != nullptr) show_unit_row(view.rows[i], page.fields[i]);
    }
    if (view.box != nullptr) {
      const QSignalBlocker block(view.box);
      view.box->setChecked(page.checked);
    }
    if (view.choice != nullptr) {
      const QSignalBlocker block(view.choice);
      view.choice->setCurrentIndex(page.choice);
    }
  }
  for (std::size_t i = 0; i < size_views_.size(); ++i) show_unit_row(size_views_[i], model_.size.fields[i]);
  {
    const QSignalBlocker block(integral_size_box_);
    integral_size_box_->setChecked(model_.size.separate_integral_size);
  }
  show_style_level();
  show_tex_rule();
  show_shape();
  // Only the visible spacing tab is redrawn. The others get their picture when they are selected,
  // through current_changed.
  show_spacing_picture(static_cast<std::size_t>(spacing_tabs_->current()));
  show_size_picture();
}

// The pending edit is finished while closed_ is still false, so a correction can be reported; the
// sheet then closes with the corrected value. Setting closed_ next silences the editingFinished
// that may follow as focus leaves the window. model_.ok runs before QDialog::accept, so its work
// is done when the opener regains control.
void CDefineStyleSheet::accept() {
  // The field being edited is checked before its text is read.
  if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) emit edit->editingFinished();
  closed_ = true;
  model_.ok();
  QDialog::accept();
}

// Escape and the window's close button also arrive here, so the model is told of the cancel in
// those cases too. closed_ is set first, so a half-typed value raises no message while the window
// goes down.
void CDefineStyleSheet::reject() {
  closed_ = true;
  model_.cancel();
  QDialog::reject();
}
