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
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include "app/command_test_host.h"
#include "ui/qt_style_sheet_dialog.h"

#include "screenshots.h"

namespace {

const std::vector<platform::font_family> fonts = {
    {"Alpha Sans", platform::font_family_kind::truetype},
    {"Beta Serif", platform::font_family_kind::truetype},
    {"Gamma Mono", platform::font_family_kind::truetype},
};

template <typename T>
T* control(QWidget& sheet, const char* page, const char* id) {
  auto* holder = sheet.findChild<QWidget*>(QString::fromLatin1(page));
  if (holder == nullptr) return nullptr;
  return holder->findChild<T*>(QString::fromLatin1(id));
}

void type_into(QLineEdit* edit, const char* text) {
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QString::fromLatin1(text));
}

struct StyleSheetDialog : ::testing::Test {
  StyleSheetDialog() { f.edit("type x+1\n"); }
  command_fixture f;
};

TEST_F(StyleSheetDialog, OkInstallsExactlyTheEditsAndOneUndoGivesTheOldBytesBack) {
  const std::string before = f.bytes();
  StyleSheetSnapshot expected = settings_tables_of(*f.document);
  CDefineStyleSheet sheet(f.document.get(), 1, fonts);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));

  auto* variables = control<QComboBox>(sheet, "CDefineStylePage", "1034");
  ASSERT_NE(variables, nullptr);
  variables->setFocus();
  while (variables->currentIndex() != 1) QTest::keyClick(variables, variables->currentIndex() < 1 ? Qt::Key_Down : Qt::Key_Up);
  expected.styles[2].font_name = "Beta Serif";

  type_into(control<QLineEdit>(sheet, "CDefineSizePage", "1027"), "70");
  expected.sizes[1] = cunit(expected.sizes[1].unit(), 70.0f);
  type_into(control<QLineEdit>(sheet, "CPageFract", "1020"), "7");
  expected.spacings[4] = cunit(expected.spacings[4].unit(), 7.0f);
  type_into(control<QLineEdit>(sheet, "CPageLimit", "1027"), "3.5");
  expected.spacings[11] = cunit(expected.spacings[11].unit(), 3.5f);
  type_into(control<QLineEdit>(sheet, "CPageMatrix", "1028"), "12");
  expected.spacings[18] = cunit(expected.spacings[18].unit(), 12.0f);

  QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("4")), Qt::LeftButton);
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_TRUE(settings_tables_of(*f.document) == expected);
  EXPECT_NE(f.bytes(), before);
  ASSERT_TRUE(f.document->undo());
  EXPECT_EQ(f.bytes(), before);
}

TEST_F(StyleSheetDialog, ClampAppliesWhenTheFieldIsLeftSoHundredCanBeTyped) {
  CDefineStyleSheet sheet(f.document.get(), 0, fonts);
  sheet.show();
  auto* circle = control<QLineEdit>(sheet, "CPageSum", "1031");
  type_into(circle, "100");
  EXPECT_EQ(circle->text(), "100");
  type_into(circle, "250");
  emit circle->editingFinished();
  EXPECT_EQ(circle->text(), "200");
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
  unit->setFocus();
  while (unit->currentText() != "pica") QTest::keyClick(unit, Qt::Key_Down);
  EXPECT_EQ(full->text(), "1p6");

  auto* preset = control<QComboBox>(sheet, "CDefineShapePage", "1159");
  auto* height = control<QAbstractSpinBox>(sheet, "CDefineShapePage", "1102");
  ASSERT_NE(height, nullptr);
  EXPECT_TRUE(height->isEnabled());
  preset->setFocus();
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
  auto* inner = sheet.findChild<QListWidget*>(QStringLiteral("spacing_tabs"));
  ASSERT_NE(inner, nullptr);
  const auto check_visible = [&sheet](const QString& where) {
    QApplication::processEvents();
    for (QWidget* w : sheet.findChildren<QWidget*>()) {
      if (!w->isVisible() || (qobject_cast<QLabel*>(w) == nullptr && qobject_cast<QAbstractButton*>(w) == nullptr &&
                              qobject_cast<QComboBox*>(w) == nullptr)) {
        continue;
      }
      if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && label->wordWrap()) continue;
      EXPECT_GE(w->width(), w->minimumSizeHint().width()) << where.toStdString() << ": " << w->objectName().toStdString();
      const QRect inside(w->mapTo(&sheet, QPoint(0, 0)), w->size());
      EXPECT_TRUE(sheet.rect().contains(inside)) << where.toStdString() << ": " << w->objectName().toStdString();
    }
  };
  for (int p = 1; p < pages->count(); ++p) {
    pages->setCurrentIndex(p);
    check_visible(pages->tabText(p));
  }
  pages->setCurrentIndex(0);
  for (int i = 0; i < inner->count(); ++i) {
    inner->setCurrentRow(i);
    check_visible(inner->item(i)->text());
  }
}

TEST_F(StyleSheetDialog, Screenshots) {
  if (screenshot_folder() == nullptr) GTEST_SKIP() << "VELMORANT_SCREENSHOTS is not set";
  CDefineStyleSheet sheet(f.document.get(), 3, fonts);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  save_screenshot(sheet, "style_sheet_shape");
  sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
  auto* first_font = control<QComboBox>(sheet, "CDefineStylePage", "1032");
  ASSERT_NE(first_font, nullptr);
  first_font->showPopup();
  QApplication::processEvents();
  save_screenshot(sheet, "style_sheet_style");
  save_screenshot(*first_font->view()->window(), "style_sheet_font_list");
  first_font->hidePopup();
}

}  // namespace
