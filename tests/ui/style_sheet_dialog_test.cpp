/*
 * Works the style sheet dialog with keys and mouse on a real document and checks the settings, the
 * texts and the pictures it shows. The tests that press OK compare the editor's whole settings
 * tables with a copy taken beforehand, in which just the typed entries were changed, so that a
 * stray change elsewhere fails too. Fields are found by the object names of their page and of the
 * field, and the tables by fixed indexes, so both must stay in step with the dialog. Much happens
 * only when a field gains or loses the focus, which makes the focus moves part of the steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/command_test_host.h"
#include "ui/dialogs/cfield_picture_view.h"
#include "ui/dialogs/cpicture_tab_sheet.h"
#include "ui/dialogs/cdefine_style_sheet.h"

#include "screenshots.h"

namespace {

// A fixed list in place of the system's fonts, so that entry 1 is Beta Serif on any machine. The
// test of the missing face counts on the document's own face not being in it.
const std::vector<platform::font_family> fonts = {
    {"Alpha Sans", platform::font_family_kind::truetype},
    {"Beta Serif", platform::font_family_kind::truetype},
    {"Gamma Mono", platform::font_family_kind::truetype},
};

// Looks for the page first, because ids repeat between pages: 1027 is a field on the Size page and
// on several spacing pages. Gives nullptr when the page or the field is missing or the field is
// not a T, so callers that use the result directly have to check it.
template <typename T>
T* control(QWidget& sheet, const char* page, const char* id) {
  auto* holder = sheet.findChild<QWidget*>(QString::fromLatin1(page));
  if (holder == nullptr) return nullptr;
  return holder->findChild<T*>(QString::fromLatin1(id));
}

// Backspace empties the field before the keys are sent, so nothing of the old value is left even
// for an empty text. The focus stays in the field afterwards, so whatever the dialog does on
// leaving it is still to come.
void type_into(QLineEdit* edit, const char* text) {
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QString::fromLatin1(text));
}

// Clicks the spacing sheet's tab whose tip is the title.
void click_tab(QWidget& sheet, const char* title) {
  auto* tabs = sheet.findChild<CPictureTabSheet*>(QStringLiteral("spacing_tabs"));
  ASSERT_NE(tabs, nullptr);
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->tab(i)->toolTip() == QString::fromLatin1(title)) {
      // A real click on the tab, not a call that sets the page, so that the tab's own handling is
      // tested too.
      QTest::mouseClick(tabs->tab(i), Qt::LeftButton);
      return;
    }
  }
  // Leaves only this helper; the test goes on and its later checks fail with the wrong page
  // showing.
  FAIL() << "no tab " << title;
}

void focus_on(QWidget* control) {
  ASSERT_NE(control, nullptr);
  control->setFocus();
  // Lets the work that the focus change has queued run before the caller looks at the result.
  QApplication::processEvents();
}

// Gives each test a fresh document holding x+1. The sheet is not built here, since the tests first
// take the old text or tables and open the sheet with different second arguments.
struct StyleSheetDialog : ::testing::Test {
  StyleSheetDialog() { f.edit("type x+1\n"); }
  command_fixture f;
};

TEST_F(StyleSheetDialog, OkInstallsExactlyTheEditsAndOneUndoGivesTheOldBytesBack) {
  const std::string before = f.bytes();
  // Starts as a copy of the present tables and gets the same edits as the dialog, step by step.
  StyleSheetSnapshot expected = settings_tables_of(f.document->editor());
  CDefineStyleSheet sheet(f.document.get(), 1, fonts);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));

  auto* variables = control<QComboBox>(sheet, "CDefineStylePage", "1034");
  ASSERT_NE(variables, nullptr);
  // Picks the entry with keys as a user does, because Qt's activated signal is not sent when the
  // index is set by code. The loop goes down or up until row 1, Beta Serif, is reached, wherever
  // the box started.
  variables->setFocus();
  while (variables->currentIndex() != 1) QTest::keyClick(variables, variables->currentIndex() < 1 ? Qt::Key_Down : Qt::Key_Up);
  expected.styles[2].font_name = "Beta Serif";

  type_into(control<QLineEdit>(sheet, "CDefineSizePage", "1027"), "70");
  // Typing changes the number and keeps the unit, so the expected entry takes over its old unit.
  // The same holds for the spacings below.
  expected.sizes[1] = cunit(expected.sizes[1].unit(), 70.0f);
  type_into(control<QLineEdit>(sheet, "CPageFract", "1020"), "7");
  expected.spacings[4] = cunit(expected.spacings[4].unit(), 7.0f);
  type_into(control<QLineEdit>(sheet, "CPageLimit", "1027"), "3.5");
  expected.spacings[11] = cunit(expected.spacings[11].unit(), 3.5f);
  type_into(control<QLineEdit>(sheet, "CPageMatrix", "1028"), "12");
  expected.spacings[18] = cunit(expected.spacings[18].unit(), 12.0f);

  // The button named 4 is the sheet's OK: it installs the values and closes the sheet.
  QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("4")), Qt::LeftButton);
  EXPECT_FALSE(sheet.isVisible());
  // Compares whole tables, so an entry that changed without being edited fails here as well.
  EXPECT_TRUE(settings_tables_of(f.document->editor()) == expected);
  EXPECT_NE(f.bytes(), before);
  // Five edits on four pages went in with one OK, and a single undo has to take them back
  // together.
  ASSERT_TRUE(f.document->editor().undo());
  EXPECT_EQ(f.bytes(), before);
}

// A face the document uses and the system lacks is shown by its name, with the face that draws it,
// and choosing nothing keeps it.
TEST_F(StyleSheetDialog, AMissingFaceShowsItsNameAndTheFaceThatDrawsIt) {
  const std::string before = f.bytes();
  const StyleSheetSnapshot styles = settings_tables_of(f.document->editor());
  // Entry 2 of the styles is the one that the box 1034 edits, so its font name is what the box
  // must show.
  const QString face = QString::fromStdString(std::string(styles.styles[2].font_name.view()));
  ASSERT_FALSE(face.isEmpty());
  CDefineStyleSheet sheet(f.document.get(), 1, fonts);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  auto* variables = control<QComboBox>(sheet, "CDefineStylePage", "1034");
  ASSERT_NE(variables, nullptr);
  const QString shown = variables->currentText();
  EXPECT_TRUE(shown.startsWith(face + QStringLiteral(" (not installed: drawn with "))) << shown.toStdString();
  // A question mark in this place would mean that no drawing face is named.
  EXPECT_FALSE(shown.endsWith(QStringLiteral("with ?)"))) << shown.toStdString();
  // findText gives the first match, so an equal entry higher up in the list would make the two
  // indexes differ.
  EXPECT_EQ(variables->findText(shown), variables->currentIndex());  // one entry, not one per row
  QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("4")), Qt::LeftButton);
  EXPECT_TRUE(settings_tables_of(f.document->editor()) == styles);
  EXPECT_EQ(f.bytes(), before);
}

TEST_F(StyleSheetDialog, ClampAppliesWhenTheFieldIsLeftSoHundredCanBeTyped) {
  CDefineStyleSheet sheet(f.document.get(), 0, fonts);
  sheet.show();
  auto* circle = control<QLineEdit>(sheet, "CPageSum", "1031");
  // The way to 100 leads through 1 and 10; a clamp that ran at each key could change those before
  // the last digit came.
  type_into(circle, "100");
  EXPECT_EQ(circle->text(), "100");
  type_into(circle, "250");
  // Sends by hand the signal that a line edit gives when it is left. Only then is 250 cut to the
  // upper limit of 200.
  emit circle->editingFinished();
  EXPECT_EQ(circle->text(), "200");
  // Escape closes the sheet without installing the typed value.
  QTest::keyClick(&sheet, Qt::Key_Escape);
  EXPECT_FALSE(sheet.isVisible());
}

TEST_F(StyleSheetDialog, UnitChangeRewritesTheTextAndPresetsLockTheSpins) {
  CDefineStyleSheet sheet(f.document.get(), 3, fonts);
  sheet.show();
  auto* full = control<QLineEdit>(sheet, "CDefineSizePage", "1020");
  auto* unit = control<QComboBox>(sheet, "CDefineSizePage", "1032");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->count(), 5) << "the Full size offers no percent";
  type_into(full, "18");
  // Down is pressed until the pica is reached, so the loop relies on that entry lying below the
  // starting one. The typed 18 points then read as 1p6, one pica of 12 points and 6 more.
  unit->setFocus();
  while (unit->currentText() != "pica") QTest::keyClick(unit, Qt::Key_Down);
  EXPECT_EQ(full->text(), "1p6");

  auto* preset = control<QComboBox>(sheet, "CDefineShapePage", "1159");
  auto* height = control<QAbstractSpinBox>(sheet, "CDefineShapePage", "1102");
  ASSERT_NE(height, nullptr);
  EXPECT_TRUE(height->isEnabled());
  preset->setFocus();
  // One step down chooses a preset, which fixes the shape and so locks the height; the step back
  // up returns to the starting entry and frees it.
  QTest::keyClick(preset, Qt::Key_Down);
  EXPECT_FALSE(height->isEnabled());
  QTest::keyClick(preset, Qt::Key_Up);
  EXPECT_TRUE(height->isEnabled());
}

// Every caption, box and list is at least as wide as its text needs on every page and inner page.
TEST_F(StyleSheetDialog, EveryPageFitsItsTexts) {
  CDefineStyleSheet sheet(f.document.get(), 0, fonts);
  sheet.show();
  auto* pages = sheet.findChild<QTabWidget*>();
  auto* inner = sheet.findChild<CPictureTabSheet*>(QStringLiteral("spacing_tabs"));
  ASSERT_NE(inner, nullptr);
  // Checks what is visible at the moment, so it has to be called again after each change of page.
  const auto check_visible = [&sheet](const QString& where) {
    // The new page must be laid out before its sizes mean anything.
    QApplication::processEvents();
    for (QWidget* w : sheet.findChildren<QWidget*>()) {
      if (!w->isVisible() || (qobject_cast<QLabel*>(w) == nullptr && qobject_cast<QAbstractButton*>(w) == nullptr &&
                              qobject_cast<QComboBox*>(w) == nullptr)) {
        continue;
      }
      // A wrapping label breaks its text into lines, so its width says nothing about whether the
      // text fits.
      if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && label->wordWrap()) continue;
      EXPECT_GE(w->width(), w->minimumSizeHint().width()) << where.toStdString() << ": " << w->objectName().toStdString();
      // The widget's rectangle in the sheet's coordinates; it must lie wholly inside, so that
      // nothing is cut off at the edge.
      const QRect inside(w->mapTo(&sheet, QPoint(0, 0)), w->size());
      EXPECT_TRUE(sheet.rect().contains(inside)) << where.toStdString() << ": " << w->objectName().toStdString();
    }
  };
  // Starts at 1 because page 0 holds the spacing tabs, which are gone through one by one below.
  for (int p = 1; p < pages->count(); ++p) {
    pages->setCurrentIndex(p);
    check_visible(pages->tabText(p));
  }
  pages->setCurrentIndex(0);
  for (int i = 0; i < inner->count(); ++i) {
    inner->set_current(i);
    check_visible(inner->tab(i)->toolTip());
  }
}

// The inner pages are 18 tabs with pictures, in more than one row at the sheet's width, each
// with its page's title as its tip.
TEST_F(StyleSheetDialog, SpacingPagesAreEighteenPictureTabs) {
  CDefineStyleSheet sheet(f.document.get(), 0, fonts);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  auto* inner = sheet.findChild<CPictureTabSheet*>(QStringLiteral("spacing_tabs"));
  ASSERT_NE(inner, nullptr);
  // ASSERT, because the indexes 8 and 17 used below need that many tabs.
  ASSERT_EQ(inner->count(), 18);
  EXPECT_EQ(inner->tab(0)->toolTip(), "Fences and Vertical Bars");
  EXPECT_EQ(inner->tab(17)->toolTip(), "TeX Spacing Rule");
  for (int i = 0; i < inner->count(); ++i) {
    EXPECT_FALSE(inner->tab(i)->icon().isNull()) << i;
    EXPECT_TRUE(inner->tab(i)->isVisible()) << i;
  }
  // The last tab lies lower than the first, which is possible only when the tabs wrap into rows.
  EXPECT_LT(inner->tab(0)->y(), inner->tab(17)->y()) << "more than one row";
  click_tab(sheet, "Matrix");
  // Counted from 0, Matrix is the ninth tab, and the click must also bring its page to the front.
  EXPECT_EQ(inner->current(), 8);
  EXPECT_EQ(inner->page(8)->objectName(), "CPageMatrix");
  EXPECT_TRUE(inner->page(8)->isVisible());
}

// A page shows the picture of the field that has the focus, with its length marked, and keeps it
// when the focus leaves the fields; the Size page shows none until a field had the focus.
TEST_F(StyleSheetDialog, FocusingAFieldShowsItsPicture) {
  CDefineStyleSheet sheet(f.document.get(), 0, fonts);
  sheet.show();
  // Focus events reach a widget only in the active window, so the test waits for that before it
  // moves the focus.
  sheet.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  click_tab(sheet, "Fractions and Divisions");
  auto* picture = control<CFieldPictureView>(sheet, "CPageFract", "2270");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->picture(), 1) << "the first field's picture before any focus";
  EXPECT_TRUE(picture->mark().has_value());
  const struct {
    const char* id;
    std::int32_t picture;
  } fields[] = {{"1029", 4}, {"1035", 4}, {"1028", 3}, {"1021", 9}, {"1020", 1}};
  for (const auto& c : fields) {
    focus_on(control<QWidget>(sheet, "CPageFract", c.id));
    EXPECT_EQ(picture->picture(), c.picture) << c.id;
    EXPECT_TRUE(picture->mark().has_value()) << c.id;
  }
  focus_on(sheet.findChild<QPushButton*>(QStringLiteral("6")));
  EXPECT_EQ(picture->picture(), 1) << "the picture stays when the focus leaves the fields";

  // The value typed shows in the picture once the field is left.
  ASSERT_TRUE(picture->mark().has_value());
  const int before = picture->mark()->extent();
  type_into(control<QLineEdit>(sheet, "CPageFract", "1020"), "20");
  // Leaving the field hands the value over, and coming back marks its length again, so both
  // extents belong to field 1020.
  focus_on(control<QWidget>(sheet, "CPageFract", "1027"));
  focus_on(control<QWidget>(sheet, "CPageFract", "1020"));
  ASSERT_TRUE(picture->mark().has_value());
  EXPECT_GT(picture->mark()->extent(), before);

  // An accent's gap is marked on the blank between the letter and the accent, and widens with it;
  // the accent's height has no mark.
  click_tab(sheet, "Accents");
  auto* accent_picture = control<CFieldPictureView>(sheet, "CPageAccent", "2270");
  ASSERT_NE(accent_picture, nullptr);
  EXPECT_FALSE(accent_picture->mark().has_value());
  focus_on(control<QWidget>(sheet, "CPageAccent", "1027"));
  ASSERT_TRUE(accent_picture->mark().has_value());
  EXPECT_TRUE(accent_picture->mark()->vertical);
  const int gap = accent_picture->mark()->extent();
  EXPECT_GT(gap, 0);
  // The same round as for the fraction: type, leave, return, and the marked gap must have grown.
  type_into(control<QLineEdit>(sheet, "CPageAccent", "1027"), "40");
  focus_on(control<QWidget>(sheet, "CPageAccent", "1020"));
  focus_on(control<QWidget>(sheet, "CPageAccent", "1027"));
  ASSERT_TRUE(accent_picture->mark().has_value());
  EXPECT_GT(accent_picture->mark()->extent(), gap);

  click_tab(sheet, "Export - Margin and Others");
  auto* baseline = control<QComboBox>(sheet, "CPageBounding", "1039");
  auto* bounding_picture = control<CFieldPictureView>(sheet, "CPageBounding", "2270");
  ASSERT_NE(bounding_picture, nullptr);
  focus_on(baseline);
  QTest::keyClick(baseline, Qt::Key_Down);
  // The pictures of this list follow each other from 7 on, so row 0 shows 7 and row 1 shows 8.
  EXPECT_EQ(bounding_picture->picture(), 7 + baseline->currentIndex());

  auto* size_picture = control<CFieldPictureView>(sheet, "CDefineSizePage", "2270");
  ASSERT_NE(size_picture, nullptr);
  // The number 0 stands for no picture, as no field of this page has had the focus yet.
  EXPECT_EQ(size_picture->picture(), 0);
  // Tab 2 is the Size page; it must be in front, since a hidden field cannot take the focus.
  sheet.findChild<QTabWidget*>()->setCurrentIndex(2);
  focus_on(control<QWidget>(sheet, "CDefineSizePage", "1029"));
  EXPECT_EQ(size_picture->picture(), 4);
  EXPECT_TRUE(size_picture->mark().has_value());
  QTest::keyClick(&sheet, Qt::Key_Escape);
}

// Values typed on one tab stay while other tabs show, and OK installs them all.
TEST_F(StyleSheetDialog, SwitchingTabsKeepsValues) {
  StyleSheetSnapshot expected = settings_tables_of(f.document->editor());
  CDefineStyleSheet sheet(f.document.get(), 0, fonts);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  click_tab(sheet, "Radical Shape");
  type_into(control<QLineEdit>(sheet, "CPageRoot", "1031"), "2.5");
  expected.spacings[26] = cunit(expected.spacings[26].unit(), 2.5f);
  click_tab(sheet, "Negates");
  type_into(control<QLineEdit>(sheet, "CPageNot", "1029"), "0.75");
  expected.spacings[47] = cunit(expected.spacings[47].unit(), 0.75f);
  // Goes to a third page and back, so the field is hidden and shown again before its text is read.
  click_tab(sheet, "TeX Spacing Rule");
  click_tab(sheet, "Radical Shape");
  EXPECT_EQ(control<QLineEdit>(sheet, "CPageRoot", "1031")->text(), "2.5");
  // Leaves the spacing tabs for another outer page as well, which hides the inner pages together.
  sheet.findChild<QTabWidget*>()->setCurrentIndex(3);
  sheet.findChild<QTabWidget*>()->setCurrentIndex(0);
  click_tab(sheet, "Negates");
  EXPECT_EQ(control<QLineEdit>(sheet, "CPageNot", "1029")->text(), "0.75");
  QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("4")), Qt::LeftButton);
  // Both values were typed on pages that are not both in front when OK is pressed, yet both must
  // be in the tables.
  EXPECT_TRUE(settings_tables_of(f.document->editor()) == expected);
}

TEST_F(StyleSheetDialog, Screenshots) {
  // Makes pictures for a person to look at and compares nothing, so it is skipped when no folder
  // is set for them.
  if (screenshot_folder() == nullptr) GTEST_SKIP() << "VELMORANT_SCREENSHOTS is not set";
  CDefineStyleSheet sheet(f.document.get(), 3, fonts);
  sheet.show();
  sheet.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  save_screenshot(sheet, "style_sheet_shape");
  sheet.findChild<QTabWidget*>()->setCurrentIndex(2);
  focus_on(control<QWidget>(sheet, "CDefineSizePage", "1029"));
  save_screenshot(sheet, "style_sheet_size");
  sheet.findChild<QTabWidget*>()->setCurrentIndex(0);
  auto* inner = sheet.findChild<CPictureTabSheet*>(QStringLiteral("spacing_tabs"));
  for (int i = 0; i < inner->count(); ++i) {
    // A page without a field 1027 is saved as it stands, without moving the focus.
    inner->set_current(i);
    // The second field of a page has the focus, so that its picture shows.
    if (auto* field = inner->page(i)->findChild<QLineEdit*>(QStringLiteral("1027")); field != nullptr) focus_on(field);
    QApplication::processEvents();
    const std::string page = inner->page(i)->objectName().toStdString();
    // The tab's index in the name keeps the files apart and tells which tab each one shows.
    save_screenshot(sheet, "style_sheet_spacing_" + std::to_string(i) + "_" + page);
  }
  sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
  auto* first_font = control<QComboBox>(sheet, "CDefineStylePage", "1032");
  ASSERT_NE(first_font, nullptr);
  first_font->showPopup();
  QApplication::processEvents();
  save_screenshot(sheet, "style_sheet_style");
  // The open list is a window of its own and is not part of the sheet's picture, so it is saved
  // separately.
  save_screenshot(*first_font->view()->window(), "style_sheet_font_list");
  first_font->hidePopup();
}

}  // namespace
