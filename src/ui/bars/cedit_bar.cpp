/*
 * Builds the main toolbar from constant tables: four combos first, then the command buttons, with
 * one more button in server mode. Each button's action carries its command id as a dynamic
 * property, which is the link used afterwards: a click runs the command through the registry,
 * button finds an action by it, and update_buttons uses it to ask the registry for the current
 * state. The combos get their first entries here and are not connected to commands in this code.
 * CDropComboBox adds signals around the opening and closing of its list.
 */
#include "ui/bars/cedit_bar.h"

#include <algorithm>
#include <array>

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "app/commands/command_registry.h"
#include "app/bars/format_controls.h"
#include "ui/bars/tool_bar_icons.h"

namespace {

struct button_row {
  command_id command;  // command_none for a separator
  const char* tip;
};

// The buttons after the four combos, in order; the last one only in server mode.
constexpr std::array button_rows = {
    button_row{command_file_open, "Open File"},
    button_row{command_file_save, "Save"},
    button_row{command_none, nullptr},
    button_row{command_format_align_left, "Align Left"},
    button_row{command_format_align_center, "Align Center"},
    button_row{command_format_align_right, "Align Right"},
    button_row{command_none, nullptr},
    button_row{command_style_bold, "Bold"},
    button_row{command_style_italic, "Italic"},
    button_row{command_none, nullptr},
    button_row{command_edit_undo, "Undo"},
    button_row{command_edit_redo, "Redo"},
    button_row{command_view_refresh, "Refresh"},
    button_row{command_none, nullptr},
    button_row{command_format_define_spacing, "Define Spacing"},
    button_row{command_window_clips, "Show/Hide Clips window"},
    button_row{command_window_user_item_toolbar, "Show/Hide User defined toolbar"},
    button_row{command_window_color, "Show/Hide Color window"},
    button_row{command_window_nudge, "Show/Hide Nudge window"},
    button_row{command_window_hide_detached_palettes, "Show/Hide All detached floating Palette windows"},
};
constexpr button_row update_button{command_update_equation, "Update equation"};

struct combo_row {
  command_id id;
  int width;
  int dropped_width;  // 0: the combo's own
  const char* tip;
};

constexpr combo_row font_row{command_font_name_combo, 150, 200, "Font name of the current location"};
constexpr combo_row style_row{command_style_combo, 80, 0, "Font Style for the current location"};
constexpr combo_row size_row{command_size_combo, 60, 0, "Font Size for the current location"};
constexpr combo_row style_set_row{command_style_set_combo, 125, 200, "StyleSet list"};

// The size list before the frame gives it the sizes of the document's unit.
constexpr std::array<const char*, 10> first_sizes = {"6", "7", "8", "9", "10", "11", "12", "14", "18", "24"};
// An index into first_sizes, not a size: entry 6 is "12".
constexpr int first_size_entry = 6;

// An action without this property reads as 0, which is how update_buttons tells separators and
// combos from buttons.
constexpr const char* command_property = "velmorant_command";

// Returns the combo in its own type, so a caller can create and store a derived combo in one
// expression.
template <typename Combo>
Combo* set_up_combo(Combo* combo, const combo_row& row, bool editable) {
  combo->setObjectName(QStringLiteral("combo%1").arg(static_cast<int>(row.id)));
  combo->setEditable(editable);
  // Enter applies a typed text; it never becomes an entry of the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setFixedWidth(row.width);
  combo->setToolTip(QString::fromLatin1(row.tip));
  combo->setMaxVisibleItems(20);
  // The open list may be wider than the closed combo: the font combo is 150 wide and its list at
  // least 200.
  if (row.dropped_width > 0) combo->view()->setMinimumWidth(row.dropped_width);
  return combo;
}

// Widens a combo that its row's width would cut an entry of; the dashed separator row aside.
void fit_entries(QComboBox* combo, const combo_row& row) {
  int widest = 0;
  for (int entry = 0; entry < combo->count(); ++entry) {
    const QString text = combo->itemText(entry);
    if (!text.startsWith(QLatin1Char('-'))) widest = std::max(widest, combo->fontMetrics().horizontalAdvance(text));
  }
  QStyleOptionComboBox option;
  option.initFrom(combo);
  // initFrom fills in just the general widget state, so the combo's own setting has to be added by
  // hand.
  option.editable = combo->isEditable();
  // The style adds its frame and arrow to the widest text. The row's width acts as a minimum: for
  // a row of 80, a need of 95 gives 95 and a need of 70 stays at 80.
  const QSize needed =
      combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, combo->fontMetrics().height()), combo);
  combo->setFixedWidth(std::max(row.width, needed.width()));
}

template <typename Combo>
Combo* make_combo(const combo_row& row, bool editable, QWidget* parent) {
  return set_up_combo(new Combo(parent), row, editable);
}

}  // namespace

void CDropComboBox::showPopup() {
  // Emitted before the list opens, so a directly connected slot can still change the entries that
  // will be shown.
  emit droppedDown();
  QComboBox::showPopup();
}

void CDropComboBox::hidePopup() {
  QComboBox::hidePopup();
  // Emitted after the base class has closed the list, so a slot finds it already hidden.
  emit closedUp();
}

CEditBar::CEditBar(const command_registry& registry, bool server_mode, const std::vector<platform::font_family>& fonts,
                   QWidget* parent)
    : QToolBar(QStringLiteral("Main Toolbar"), parent), registry_(registry) {
  setObjectName(QStringLiteral("Main Toolbar"));
  setIconSize(QSize(19, 17));
  font_combo_ = set_up_combo(new HFontComboBox(fonts, this), font_row, true);
  // The length is passed because a string_view need not end in a null character.
  font_combo_->insertItem(0, QString::fromLatin1(empty_face_entry.data(), static_cast<qsizetype>(empty_face_entry.size())));
  // Inserting ahead of a current entry shifts the current index along with it, so the empty face
  // has to be selected explicitly.
  font_combo_->setCurrentIndex(0);
  style_combo_ = make_combo<QComboBox>(style_row, false, this);
  for (const std::string_view entry : style_combo_entries) {
    style_combo_->addItem(QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size())));
  }
  style_combo_->setCurrentIndex(0);
  // Has to follow the filling of the list, since it measures the entries present. The font and
  // size combos keep their row's width.
  fit_entries(style_combo_, style_row);
  size_combo_ = make_combo<HFlatComboBox>(size_row, true, this);
  for (const char* size : first_sizes) size_combo_->addItem(QString::fromLatin1(size));
  size_combo_->setCurrentIndex(first_size_entry);
  style_set_combo_ = make_combo<CDropComboBox>(style_set_row, false, this);
  for (const std::string_view entry : style_set_combo_entries) {
    style_set_combo_->addItem(QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size())));
  }
  style_set_combo_->setCurrentIndex(0);
  fit_entries(style_set_combo_, style_set_row);
  // Font name, style, size, style set, as the bar shows them.
  for (QComboBox* const combo : {static_cast<QComboBox*>(font_combo_), style_combo_, static_cast<QComboBox*>(size_combo_),
                                 static_cast<QComboBox*>(style_set_combo_)}) {
    addWidget(combo);
  }
  addSeparator();
  const auto add_button = [this](const button_row& row) {
    if (row.command == command_none) {
      addSeparator();
      return;
    }
    QAction* const action = addAction(tool_bar_icon(row.command), QString::fromLatin1(row.tip));
    action->setToolTip(QString::fromLatin1(row.tip));
    action->setProperty(command_property, static_cast<uint>(row.command));
    // Copied so that the lambda holds the id itself and not the row reference, which ends with
    // this call.
    const command_id command = row.command;
    connect(action, &QAction::triggered, this, [this, command] { registry_.run(command); });
  };
  for (const button_row& row : button_rows) add_button(row);
  if (server_mode) add_button(update_button);
  // Runs once all buttons exist, so they start in the state the registry reports.
  update_buttons();
}

// Returns null for a command without a button, such as the update command outside server mode.
QAction* CEditBar::button(command_id command) const {
  for (QAction* const action : actions()) {
    if (action->property(command_property).toUInt() == command) return action;
  }
  return nullptr;
}

void CEditBar::update_buttons() {
  for (QAction* const action : actions()) {
    const uint command = action->property(command_property).toUInt();
    if (command == 0) continue;
    const command_ui ui = registry_.state(static_cast<command_id>(command), {});
    action->setEnabled(ui.enabled);
    // A button is checkable just while it is checked, because Qt toggles a checkable action on
    // each click and an unchecked button would then show as pressed before its command reports so.
    // This has to come before setChecked, which needs a checkable action to show the mark.
    action->setCheckable(ui.checked);
    action->setChecked(ui.checked);
  }
}
