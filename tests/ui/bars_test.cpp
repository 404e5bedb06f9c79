/*
 * Drives the bars of a real main frame window with emitted signals, synthetic keys and mouse
 * clicks, and reads the result back from the widgets, the command states and the document's text.
 * The fixture opens one frame with one new document; its cases prepare a selection with an edit
 * script or with keys, use a control, and compare what the editor then reports. Control and editor
 * are two ends of a loop, so there are cases for both directions: a control changing the document,
 * and the document changing what a control shows. Cases that need other start conditions build
 * their own services, frame or dialog, and the last one counts file renames while a window closes.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include "app/document/cvelmorant_doc.h"
#include "app/bars/format_controls.h"
#include "editing/edit_script.h"
#include "model/settings/cunit.h"
#include "platform/services.h"
#include "ui/frames/cchild_frame.h"
#include "ui/bars/cedit_bar.h"
#include "ui/controls/hfont_combo_box.h"
#include "ui/frames/cmain_frame.h"
#include "ui/frames/command_menus.h"
#include "ui/palettes/ctool_palette.h"
#include "ui/palettes/ctool_tab.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/palettes/palette_bars.h"
#include "ui/frames/program_services.h"
#include "ui/dialogs/qt_document_dialogs.h"

#include "screenshots.h"

namespace {

// The frame holds on to services by reference, so the order of the members matters: services is
// built first and destroyed last. The child window is opened in the constructor's body, after both
// exist.
struct BarsTest : ::testing::Test {
  BarsTest() : services(VELMORANT_FONT_DIR), frame(services, false) {
    frame.resize(1000, 700);
    frame.show();
    child = frame.file_new();
    // EXPECT and not ASSERT: the fatal form returns from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
  }

  // Runs the script straight on the editor, past the view and its key handling, so the document
  // has to be refreshed by hand before the window and its controls can follow.
  void edit(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream notes;
    // A failure here leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(run_edit_script(child->document().editor(), in, notes).ok);
    child->document().Refresh();
  }

  // The document's own text from \CONTENT on, so that comparisons leave out whatever is written
  // before that mark.
  std::string content() {
    std::string text;
    child->document().write_own_text(text);
    // find gives npos when the mark is absent, and substr would throw on it; the min turns that
    // into the text's size, which yields an empty string.
    return text.substr(std::min(text.find("\\CONTENT"), text.size()));
  }

  CVelmorantDoc& document() { return child->document(); }
  CEditBar& bar() { return frame.edit_bar(); }

  program_services services;
  CMainFrame frame;
  CChildFrame* child = nullptr;
};

TEST_F(BarsTest, TheToolBarHoldsTheCombosThenItsButtons) {
  // Collects the bar from left to right: a combo by its object name, a button by its tool tip,
  // separators left out. One comparison then covers both the order and the absence of extra items.
  std::vector<std::string> order;
  for (QAction* const action : bar().actions()) {
    // An ordinary action has a tool button as its widget, so the cast fails for it and the next
    // branch takes it.
    if (auto* const combo = qobject_cast<QComboBox*>(bar().widgetForAction(action))) {
      order.push_back(combo->objectName().toStdString());
    } else if (!action->isSeparator()) {
      order.push_back(action->toolTip().toStdString());
      EXPECT_FALSE(action->icon().isNull()) << order.back();
    }
  }
  const std::vector<std::string> expected = {
      "combo57501", "combo57503", "combo57502", "combo57504", "Open File", "Save", "Align Left", "Align Center",
      "Align Right", "Bold", "Italic", "Undo", "Redo", "Refresh", "Define Spacing", "Show/Hide Clips window",
      "Show/Hide User defined toolbar", "Show/Hide Color window", "Show/Hide Nudge window",
      "Show/Hide All detached floating Palette windows"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(bar().style_combo().count(), 12);
  EXPECT_EQ(bar().style_set_combo().currentText(), QStringLiteral("User Setting"));
  // While no face has been chosen, the blank entry is the first row; recent faces later push it
  // down.
  EXPECT_EQ(bar().font_combo().itemText(0), QStringLiteral("  "));

  // Started for one embedded equation, the bar ends with Update equation.
  CMainFrame single(services, true);
  QAction* const last = single.edit_bar().actions().back();
  EXPECT_EQ(last->toolTip(), QStringLiteral("Update equation"));
  EXPECT_EQ(single.edit_bar().button(command_update_equation), last);
  // Its menus are those of an equation a container opened: File begins with Update.
  QMenu* const file_menu = single.menuBar()->actions().front()->menu();
  ASSERT_NE(file_menu, nullptr);
  // Takes the first item of the first menu, so the position is checked along with the command.
  EXPECT_EQ(command_id_of(*file_menu->actions().front()), command_file_update);
  // With no document open yet there is nothing to update; file_new is what enables the command.
  EXPECT_FALSE(single.commands().state(command_file_update, "").enabled);
  single.file_new();
  EXPECT_TRUE(single.commands().state(command_file_update, "").enabled);
  EXPECT_TRUE(single.commands().state(command_file_save_copy_as, "").enabled);
}

// Every entry of the style and style-set combos shows whole in the closed combo: "Math Default",
// shown before any document sets the style, once showed as "Math Def".
TEST_F(BarsTest, TheFixedEntriesOfTheCombosShowWhole) {
  // The cast gives both list elements one type, without which the braced list could not be
  // deduced. The separator row is passed over below, since it is not an entry to choose.
  for (QComboBox* const combo : {&bar().style_combo(), static_cast<QComboBox*>(&bar().style_set_combo())}) {
    // Kept to put the combo back afterwards. setCurrentIndex does not emit activated, the signal
    // by which the other cases run a combo's command.
    const int shown = combo->currentIndex();
    for (int entry = 0; entry < combo->count(); ++entry) {
      if (combo->itemText(entry).startsWith(QStringLiteral("---"))) continue;  // the separator row
      combo->setCurrentIndex(entry);
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      option.currentText = combo->currentText();
      // Asks the style for the part left for text once the frame and the arrow are taken off; the
      // combo's full width would let a clipped entry pass.
      const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      EXPECT_GE(field.width(), combo->fontMetrics().horizontalAdvance(combo->currentText()))
          << combo->currentText().toStdString();
    }
    combo->setCurrentIndex(shown);
  }
}

TEST_F(BarsTest, ButtonsRunTheirCommandsAndFollowTheirState) {
  // Positions 0 to 2 span both letters; a selection from 0.0 to 0.1 would hold only the a.
  edit("type ab\nselect 0.0 0.2\n");
  // Called directly, so that the checks do not depend on when the frame next brings its buttons up
  // to date.
  bar().update_buttons();
  ASSERT_NE(bar().button(command_style_bold), nullptr);
  EXPECT_TRUE(bar().button(command_style_italic)->isChecked());  // the variables are italic
  EXPECT_FALSE(bar().button(command_edit_redo)->isEnabled());    // nothing to redo
  bar().button(command_style_bold)->trigger();
  bar().update_buttons();
  EXPECT_TRUE(bar().button(command_style_bold)->isChecked());
  EXPECT_TRUE(bar().button(command_edit_redo)->isEnabled() || bar().button(command_edit_undo)->isEnabled());
}

TEST_F(BarsTest, TheControlsShowTheFormatAsSoonAsAWindowIsActivated) {
  // A second frame beside the fixture's, activated by being shown. After file_new no event is
  // processed and no update is asked for, so the controls must be filled by the time it returns.
  CMainFrame other(services, false);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  other.file_new();
  EXPECT_FALSE(other.edit_bar().style_combo().currentText().isEmpty());
  EXPECT_EQ(other.edit_bar().size_combo().currentText(), QStringLiteral("12 pt"));
  EXPECT_FALSE(other.edit_bar().font_combo().currentText().trimmed().isEmpty());
}

TEST_F(BarsTest, TheControlsFollowTheCaretAfterKeysAndClicks) {
  QTest::keyClicks(&child->view(), QStringLiteral("ab"));
  // Lets a refresh that the keys left in the event queue run before the controls are read.
  QApplication::processEvents();
  EXPECT_EQ(frame.style_pane().text(), QStringLiteral("Variable"));
  EXPECT_EQ(bar().style_combo().currentText(), QStringLiteral("Italic"));
  EXPECT_EQ(bar().size_combo().currentText(), QStringLiteral("12 pt"));
  EXPECT_FALSE(bar().font_combo().currentText().trimmed().isEmpty());
  // A digit does not take the style of the variables, so selecting back to the start of the line
  // with Shift+Home covers two styles, and the pane has no single one to name.
  QTest::keyClicks(&child->view(), QStringLiteral("2"));
  QTest::keyClick(&child->view(), Qt::Key_Home, Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(frame.style_pane().text(), QStringLiteral("Multi Styles"));

  // Setting the field tells nobody, hence the explicit update on the next line. The size stays 12
  // pt and only its unit changes: 12 / 72 * 25.4 = 4.233 mm.
  document().editor().size_unit = cunit::mm;
  document().UpdateFormatControls();
  EXPECT_EQ(bar().size_combo().currentText(), QStringLiteral("4.233 mm"));
}

TEST_F(BarsTest, TheSizeComboAppliesAChosenOrTypedSize) {
  edit("type ab\nselect 0.0 0.2\n");
  QComboBox& sizes = bar().size_combo();
  // Opening the popup brings the list up to date; closing it at once leaves the entries to be read
  // without a choice being made.
  sizes.showPopup();
  sizes.hidePopup();
  ASSERT_EQ(sizes.count(), 10);
  EXPECT_EQ(sizes.itemText(9), QStringLiteral("24 pt"));
  // Emitted by hand, since Qt sends activated only for a choice by the user. Row 9 is the last of
  // the ten.
  emit sizes.activated(9);
  EXPECT_FLOAT_EQ(read_format_controls(document().editor()).points, 24);

  // Selects the letters again, so that the typed size acts on the same text as the chosen one.
  edit("select 0.0 0.2\n");
  sizes.lineEdit()->selectAll();
  QTest::keyClicks(sizes.lineEdit(), QStringLiteral("14"));
  // Return commits the text. The number carries no unit and is taken in the current one, here
  // points.
  QTest::keyClick(sizes.lineEdit(), Qt::Key_Return);
  EXPECT_FLOAT_EQ(read_format_controls(document().editor()).points, 14);
  EXPECT_EQ(sizes.count(), 10) << "a typed size is not added to the list";

  // The popup is opened again after the change, and the entries are then in picas: 0p6 is 0 picas
  // and 6 points, at 12 points to the pica.
  document().editor().size_unit = cunit::pc;
  sizes.showPopup();
  sizes.hidePopup();
  EXPECT_EQ(sizes.itemText(0), QStringLiteral("0p6"));
}

TEST_F(BarsTest, AChosenFaceIsAppliedAndHeadsTheRecentFaces) {
  edit("type ab\nselect 0.0 0.1\n");
  HFontComboBox& fonts = bar().font_combo();
  // The match ignores case, so the exact spelling is taken from the entry for the comparisons
  // below. A result of -1 means the face is not installed, and 0 is the blank row.
  const int dejavu = fonts.findText(QStringLiteral("DejaVu Sans"), Qt::MatchFixedString);
  ASSERT_GT(dejavu, 0) << "scripts/install-deps brings DejaVu";
  // Read before the activation: choosing a face inserts it at the top, and the row numbers shift.
  const QString face = fonts.itemText(dejavu);
  emit fonts.activated(dejavu);
  EXPECT_EQ(read_format_controls(document().editor()).font_name, face.toStdString());
  EXPECT_EQ(fonts.itemText(0), face);
  // The blank entry moves from row 0 to row 1, below the one recent face.
  EXPECT_EQ(fonts.itemText(1), QStringLiteral("  "));
  EXPECT_EQ(fonts.recent_count(), 1);

  // Two faces in the selection show the empty entry, not the recent face above it.
  edit("select 0.0 0.2\n");
  // The first letter has the chosen face and the second its old one, so the reported name is
  // empty. The combo must then go to the blank row, which is 1 and no longer 0.
  document().UpdateFormatControls();
  EXPECT_EQ(read_format_controls(document().editor()).font_name, "");
  EXPECT_EQ(fonts.currentIndex(), 1);
}

TEST_F(BarsTest, TheStyleAndZoomCombosRunTheirCommands) {
  edit("type ab\nselect 0.0 0.2\n");
  const std::string before = content();
  emit bar().style_combo().activated(9);  // Bold
  EXPECT_NE(content(), before);
  // The value is optional; -1 stands in for a missing one, so that it fails as a plain mismatch
  // instead of an access to nothing.
  EXPECT_EQ(read_format_controls(document().editor()).face_code.value_or(-1), 14);  // the italic variables made bold
  emit bar().style_combo().activated(1);  // Function
  EXPECT_EQ(read_format_controls(document().editor()).style_code.value_or(-1), 1);

  QComboBox& zooms = frame.zoom_combo();
  // 250 percent is not among the fixed entries. The view sets it and the combo makes room for it:
  // row 3 becomes 250%, and 300% stands at row 4.
  child->view().set_zoom(250);
  QApplication::processEvents();
  EXPECT_EQ(zooms.currentIndex(), 3);  // sorted in between 200 % and 300 %
  EXPECT_EQ(zooms.itemText(3), QStringLiteral("250%"));
  EXPECT_EQ(zooms.itemText(4), QStringLiteral("300%"));
  // Going to row 0 must not take the added row away at once, because row 3 is activated straight
  // after it, with no events processed in between.
  emit zooms.activated(0);
  EXPECT_EQ(child->view().zoom(), 100);
  emit zooms.activated(3);  // the unlisted zoom's entry gives its zoom again
  EXPECT_EQ(child->view().zoom(), 250);
}

TEST_F(BarsTest, StyleSetListsAreTrimmedAndTheirChoicesApplied) {
  // The process id in the name keeps test programs that run at the same time out of each other's
  // folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("velmorant_bar_sets_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  platform::import_export_values& options = platform::current_services().state.import_export;
  options.use_default_path_style_set = 1;
  options.default_path_style_set = folder.string();
  {
    // A style set with a full size of 18 pt.
    CMainFrame other(services, false);
    CChildFrame* const source = other.file_new();
    // 18 pt differs from the 12 pt of a new document, so the size alone tells later whether a set
    // was applied.
    source->document().editor().set_size_entry(0, cunit(cunit::pt, 18));
    std::string text;
    source->document().write_own_text(text);
    std::ofstream(folder / "Journal.qjs", std::ios::binary) << text;
    // The same settings also serve as the default set, which is why Default Setting gives 18 pt
    // further down.
    std::ofstream(folder / "DefaultSetting7.5.qjd", std::ios::binary) << text;
    // The change was only a means to write the files; clearing the flags leaves the window no
    // unsaved change when it goes away.
    source->document().ClearChangeFlags();
  }
  CDropComboBox& sets = bar().style_set_combo();
  // Opened twice, because each opening looks up the folder's sets: the second must not add them
  // again to the six rows.
  for (int i = 0; i < 2; ++i) {
    sets.showPopup();
    EXPECT_EQ(sets.count(), 6);
    sets.hidePopup();
  }
  sets.showPopup();
  // Row 5 is the last of the six, the one the Journal file brings. The index is set before the
  // signal, as it is when a user picks a row.
  sets.setCurrentIndex(5);
  emit sets.activated(5);
  sets.hidePopup();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(document().editor().full_size_points(), 18);
  // Once the popup is closed and the events have run, the folder's set is off the list, which
  // shrinks from 6 rows to 5, and row 0 is shown again. The size of 18 pt stays applied.
  EXPECT_EQ(sets.currentIndex(), 0);
  EXPECT_EQ(sets.count(), 5);

  // Back to 12 pt first, so that the 18 pt after the next choice can only come from the default
  // set.
  emit bar().style_set_combo().activated(2);  // Factory Setting
  EXPECT_DOUBLE_EQ(document().editor().full_size_points(), 12);
  sets.setCurrentIndex(1);
  emit sets.activated(1);  // Default Setting stays shown
  EXPECT_DOUBLE_EQ(document().editor().full_size_points(), 18);
  EXPECT_EQ(sets.currentIndex(), 1);
  // The fixture's own document was changed by the choices; without this it would still count as
  // changed when the frame is destroyed.
  document().ClearChangeFlags();
  std::filesystem::remove_all(folder);
}

TEST_F(BarsTest, WindowAndViewItemsShowHideAndScaleTheBars) {
  command_registry& commands = frame.commands();
  // The check mark has to follow the bar's visibility: running the command once hides the bar and
  // clears the mark.
  EXPECT_TRUE(commands.state(command_window_template_bar, "").checked);
  ASSERT_TRUE(commands.run(command_window_template_bar));
  EXPECT_TRUE(frame.bars().template_bar().isHidden());
  EXPECT_FALSE(commands.state(command_window_template_bar, "").checked);
  ASSERT_TRUE(commands.run(command_window_main_toolbar));
  EXPECT_TRUE(bar().isHidden());

  // No palette torn off yet: nothing to hide.
  EXPECT_FALSE(commands.state(command_window_hide_detached_palettes, "").enabled);
  EXPECT_FALSE(commands.state(command_window_close_detached_palettes, "").enabled);
  CFloatDialogBar* const palette = frame.bars().OpenPalette(3, 40, 40);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
  ASSERT_TRUE(commands.run(command_window_hide_detached_palettes));
  EXPECT_TRUE(commands.state(command_window_hide_detached_palettes, "").checked);
  EXPECT_TRUE(palette->isHidden());
  ASSERT_TRUE(commands.run(command_window_close_detached_palettes));
  // Looked up again by its number, since the pointer that OpenPalette gave must not be relied on
  // after the close.
  EXPECT_EQ(frame.bars().palette_bar(3), nullptr);
  EXPECT_FALSE(commands.state(command_window_hide_detached_palettes, "").enabled);

  ASSERT_TRUE(commands.run(command_palette_list_200));
  EXPECT_TRUE(commands.state(command_palette_list_200, "").checked);
  EXPECT_FALSE(commands.state(command_palette_list_100, "").checked);
  // The scale is also written to the profile, as the plain percentage 200.
  EXPECT_EQ(services.profile().get_int("DIVevedav", "PaletteIconList2", 0), 200);
  EXPECT_FALSE(commands.state(command_palette_dark_gray_view, "").enabled);
  EXPECT_TRUE(commands.state(command_palette_light_gray_view, "").checked);

  // A floating Template bar goes back to its first place; a docked Symbol bar stays docked.
  frame.bars().template_bar().show();
  frame.bars().template_bar().setFloating(true);
  // Moved well away from the place expected below, so that (30, 250) can only result from the
  // reset.
  frame.bars().template_bar().move(500, 400);
  ASSERT_TRUE(commands.run(command_window_reset_floating_locations));
  EXPECT_EQ(frame.bars().template_bar().pos(), QPoint(30, 250));
  EXPECT_FALSE(frame.bars().symbol_bar().isFloating());
}

TEST(BarsLegacyView, ThreeHundredPercentItemsGoInTheLegacyView) {
  program_services services(VELMORANT_FONT_DIR);
  // Set before the frame is built, so that the menus see the legacy view from the start.
  services.settings().palette_view_type = 0;
  CMainFrame frame(services, false);
  int hidden = 0;
  // A stack of menus still to visit: the top-level ones first, then each submenu as it is met, so
  // that nested menus are reached without recursion.
  std::vector<QMenu*> menus;
  for (QAction* const top : frame.menuBar()->actions()) {
    if (top->menu() != nullptr) menus.push_back(top->menu());
  }
  while (!menus.empty()) {
    QMenu* const menu = menus.back();
    menus.pop_back();
    // Emitted in place of opening the menu, so that whatever a menu settles just before it shows
    // is settled when its items are read.
    emit menu->aboutToShow();
    for (QAction* const action : menu->actions()) {
      if (action->menu() != nullptr) menus.push_back(action->menu());
      if (!action->isVisible()) ++hidden;
      if (command_id_of(*action) == command_palette_list_300 || command_id_of(*action) == command_palette_window_300) {
        EXPECT_FALSE(action->isVisible());
      }
    }
  }
  // The count runs over the whole menu tree, so an unrelated item that is hidden fails the case
  // too.
  EXPECT_EQ(hidden, 2);
}

TEST(ToolTab, TheChosenTabShowsItsPageInThePageRectangle) {
  CToolTab tabs;
  // The pages are children of tabs but live on the stack. Declared after it, they are destroyed
  // first and leave their parent, which would otherwise delete them.
  QWidget first(&tabs);
  QWidget second(&tabs);
  tabs.AddTab(QStringLiteral("Template"), &first);
  tabs.AddTab(QStringLiteral("Symbol"), &second);
  tabs.resize(300, 120);
  tabs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
  EXPECT_EQ(tabs.shown_page(), 0);
  EXPECT_TRUE(first.isVisible());
  EXPECT_EQ(first.geometry(), tabs.GetPageRect());
  // The page rectangle begins below the row of tabs, measured here at the tab that is not current.
  EXPECT_GT(tabs.GetPageRect().top(), tabs.tab_rect(1).bottom());

  // Clicking the current tab does nothing; the other one switches the pages.
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tab_rect(0).center());
  EXPECT_EQ(tabs.GetCurrentTab(), 0);
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tab_rect(1).center());
  EXPECT_EQ(tabs.GetCurrentTab(), 1);
  EXPECT_FALSE(first.isVisible());
  EXPECT_TRUE(second.isVisible());
  EXPECT_EQ(second.geometry(), tabs.GetPageRect());
  // The current tab stands 2 pixels out on its left, top and right.
  EXPECT_EQ(tabs.tab_rect(1).top(), 2);

  // A resize places the shown page again.
  tabs.resize(400, 160);
  QApplication::processEvents();
  EXPECT_EQ(second.geometry(), tabs.GetPageRect());
  // There are two tabs, so 7 is out of range: the selection stays as it was, and asking for that
  // page gives null.
  tabs.SelectTab(7);
  EXPECT_EQ(tabs.GetCurrentTab(), 1);
  EXPECT_EQ(tabs.GetPage(7), nullptr);
}

TEST_F(BarsTest, TheTabBarShowsTheTemplatesFirstThenTheSymbols) {
  CTabDialogBar& tab_bar = frame.bars().tab_bar();
  EXPECT_TRUE(tab_bar.isHidden());
  ASSERT_TRUE(frame.commands().run(command_window_tab_bar));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab_bar));
  EXPECT_TRUE(tab_bar.template_palette().isVisible());
  EXPECT_FALSE(tab_bar.symbol_palette().isVisible());
  // The click is sent to the tab widget itself, because tab_rect is in its coordinates and not in
  // those of the bar around it.
  QTest::mouseClick(&tab_bar.tabs(), Qt::LeftButton, {}, tab_bar.tabs().tab_rect(1).center());
  EXPECT_FALSE(tab_bar.template_palette().isVisible());
  EXPECT_TRUE(tab_bar.symbol_palette().isVisible());
  EXPECT_EQ(tab_bar.symbol_palette().pos(), tab_bar.tabs().GetPageRect().topLeft());
  EXPECT_TRUE(frame.commands().state(command_window_tab_bar, "").checked);
}

// The tool bar, the status bar and the Tab bar as pictures for looking at (QT_SCALE_FACTOR=2 for
// high-density screens).
TEST_F(BarsTest, Screenshots) {
  if (screenshot_folder() == nullptr) GTEST_SKIP() << "VELMORANT_SCREENSHOTS is not set";
  QTest::keyClicks(&child->view(), QStringLiteral("ab"));
  // An unlisted zoom, so that the picture of the status bar shows the combo with its added entry.
  child->view().set_zoom(250);
  ASSERT_TRUE(frame.commands().run(command_window_tab_bar));
  QApplication::processEvents();
  save_screenshot(bar(), "bars_tool_bar");
  HFontComboBox& fonts = bar().font_combo();
  // Two faces are chosen one after the other, which gives the font list in the picture its recent
  // entries.
  for (const char* face : {"DejaVu Serif", "Liberation Sans"}) {
    emit fonts.activated(fonts.findText(QString::fromLatin1(face), Qt::MatchFixedString));
  }
  fonts.showPopup();
  QApplication::processEvents();
  // The list opens in a window of its own, so the picture is taken of that and not of the combo.
  save_screenshot(*fonts.view()->window(), "bars_font_list");
  fonts.hidePopup();
  save_screenshot(*frame.statusBar(), "bars_status_bar");
  save_screenshot(frame.bars().tab_bar(), "bars_tab_bar");
  save_screenshot(frame, "bars_frame");
  CNamingMacroSaveFileDialog save_as(&frame, QStringLiteral("Save As"), {QStringLiteral("Velmorant file (*.qjf *.qjc)")},
                                     "Equation-1", {false, "{DOCNAME}-{#3}", 7}, std::tm{});
  save_as.show();
  QApplication::processEvents();
  save_screenshot(save_as, "bars_save_as");
  save_as.hide();
  // Pressed and not released until the pictures are taken, since the labels go away with the key.
  QTest::keyPress(&child->view(), Qt::Key_Menu);
  QTest::keyClick(&child->view(), Qt::Key_K);
  QApplication::processEvents();
  save_screenshot(frame.bars().symbol_bar(), "bars_key_labels");
  save_screenshot(frame.bars().symbol_bar().palette().popup(), "bars_key_labels_popup");
  QTest::keyRelease(&child->view(), Qt::Key_Menu);
}

TEST(SaveAsPanel, TheFileNameFollowsTheFormatAndTheNextValue) {
  program_services services(VELMORANT_FONT_DIR);
  std::tm march_5{};
  // tm counts years from 1900 and months from 0: 118 and 2 give March 2018. The name joins eq,
  // 2018, 03 and 05, and {#3} pads the next value 7 to 007.
  march_5.tm_year = 118;
  march_5.tm_mon = 2;
  march_5.tm_mday = 5;
  CNamingMacroSaveFileDialog dialog(nullptr, QStringLiteral("Save As"), {QStringLiteral("Velmorant file (*.qjf *.qjc)")},
                                    "eq.qjf", {false, "{DOCNAME}-{Y}{M2}{D2}-{#3}", 7}, march_5);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_NE(dialog.findChild<QWidget*>(QStringLiteral("fileNameFormat")), nullptr);
  EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("fileNameFormat"))->isVisible());
  // The file-name box of the dialog holds the built name.
  const auto name_box = [&dialog] {
    // The dialog's own name box is found by exclusion: the line edit that is visible and is
    // neither of the panel's two.
    for (QLineEdit* const edit : dialog.findChildren<QLineEdit*>()) {
      if (edit != &dialog.format_edit() && edit != &dialog.next_value_edit() && edit->isVisible()) return edit->text();
    }
    // With no box found the result is empty, which matches none of the expected names.
    return QString();
  };
  EXPECT_EQ(name_box(), QStringLiteral("eq-20180305-007"));
  QTest::mouseClick(&dialog.default_format(), Qt::LeftButton);
  EXPECT_EQ(name_box(), QStringLiteral("eq"));
  QTest::mouseClick(&dialog.user_format(), Qt::LeftButton);
  // {#} has no width, so 12 is written without padding. The name has to follow each edit at once,
  // with no confirmation.
  dialog.format_edit().setText(QStringLiteral("{#}"));
  dialog.next_value_edit().setText(QStringLiteral("12"));
  EXPECT_EQ(name_box(), QStringLiteral("12"));
  EXPECT_EQ(dialog.GetNameSettings(), (save_name_settings{false, "{#}", 12}));
}

TEST_F(BarsTest, TheApplicationKeyLabelsThePalettesAndALetterOpensItsGroup) {
  CToolPalette& templates = frame.bars().template_bar().palette();
  CToolPalette& symbols = frame.bars().symbol_bar().palette();
  QTest::keyPress(&child->view(), Qt::Key_Menu);
  EXPECT_TRUE(templates.key_labels_shown());
  EXPECT_TRUE(symbols.key_labels_shown());
  EXPECT_FALSE(templates.popup().isVisible());
  // K, the symbol palette's third letter, opens its third group with letters on the cells.
  QTest::keyClick(&child->view(), Qt::Key_K);
  EXPECT_FALSE(templates.popup().isVisible());
  ASSERT_TRUE(symbols.popup().isVisible());
  // Groups count from 0, so the third letter gives 2. The template palette shows labels as well,
  // but its popup must stay closed: a letter belongs to one palette.
  EXPECT_EQ(symbols.popup().group(), 2);
  EXPECT_TRUE(symbols.popup().key_labels_shown());
  QTest::keyRelease(&child->view(), Qt::Key_Menu);
  EXPECT_FALSE(templates.key_labels_shown());
  EXPECT_FALSE(symbols.key_labels_shown());
  // Without the Application key a letter is only typed.
  symbols.ClosePopup();
  QTest::keyClick(&child->view(), Qt::Key_K);
  EXPECT_FALSE(symbols.popup().isVisible());
  EXPECT_FALSE(symbols.key_labels_shown());
}

// How often a file of a folder was put in place by a rename since the watch began, as every
// rewrite of the settings file ends. The rewrite's temporary files are watched too: inotify merges
// an event with the one queued before it when the two are alike.
class rename_count {
 public:
  // The folder is watched, since a rename puts a new file in the old one's place and a watch on
  // the file would stay with the old. Non-blocking, so that reading an empty queue ends instead of
  // waiting. If either call fails, watch_ is -1.
  explicit rename_count(const std::filesystem::path& folder)
      : descriptor_(inotify_init1(IN_NONBLOCK)), watch_(inotify_add_watch(descriptor_, folder.c_str(), IN_CREATE | IN_MOVED_TO)) {}
  // Closing the descriptor removes its watch as well.
  ~rename_count() { close(descriptor_); }
  // A copy would close the same descriptor a second time.
  rename_count(const rename_count&) = delete;
  rename_count& operator=(const rename_count&) = delete;

  bool watching() const { return watch_ >= 0; }
  // Empties the queue and returns the total since the watch began, not the number since the last
  // call: after one rename, two calls in a row both give 1.
  int read_count(const std::string& name) {
    // Aligned because its bytes are read as inotify_event structures. The kernel writes only whole
    // events, and the buffer must have room for at least one with the longest name.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = read(descriptor_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < length;) {
        const auto* const event = reinterpret_cast<const inotify_event*>(buffer + at);
        // The name is padded with zero bytes and len counts them, so the comparison goes by the
        // terminating zero and not by len.
        if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && name == event->name) ++count_;
        // Events vary in length. A name of 6 letters is padded to 16 bytes, so with its header of
        // 16 bytes the next event starts 32 bytes on.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return count_;
  }

 private:
  // Must stay ahead of watch_: members are initialized in this order, and adding the watch needs
  // the open descriptor.
  int descriptor_;
  int watch_;
  int count_ = 0;
};

TEST(QuittingWindow, StoresTheSettingsInOneRewriteOfTheFile) {
  const std::filesystem::path file =
      std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Velmorant Equation Editor" / "v8.ini";
  // Optional, because the watch has to start in the middle of the block below and still be there
  // after the block has destroyed the frame and the services.
  std::optional<rename_count> renames;
  {
    program_services services(VELMORANT_FONT_DIR);
    CMainFrame frame(services, false);
    frame.show();
    frame.file_new();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Done before the watch starts: the write makes sure that the folder is there to be watched,
    // and its own rename is not counted.
    ASSERT_TRUE(services.profile().write_int("DIVevedav", "StartUp", 1));
    renames.emplace(file.parent_path());
    ASSERT_TRUE(renames->watching());
    // The window's place, the bars' layout and the import and export options: written value by
    // value, each a rewrite and a sync of the file, which made quitting take seconds.
    ASSERT_TRUE(frame.close());
    // Read while frame and services are still alive, so this is the closing alone.
    EXPECT_EQ(renames->read_count(file.filename()), 1);
  }
  // The total now includes what destroying the frame and the services writes, for which one more
  // rewrite is allowed.
  EXPECT_LE(renames->read_count(file.filename()), 2);
  // A fresh profile reads the file from disk, which shows that the one rewrite really carried the
  // window's place.
  const platform::ini_file_profile stored(file);
  EXPECT_NE(stored.get_string("window size", "rect", ""), "");
}

}  // namespace
