/*
 * Exercises owner-drawn combo boxes, an icon list, a numeric edit and an arrow preview by sending
 * them synthetic input and reading back their text, state and painted pixels. Painting is checked
 * in two ways: paint_row hands a single row to a combo's delegate without opening its list, while
 * pixels renders a whole widget into an image. dark_pixels then turns an area of a row image into
 * a count that can be compared. Where a test walks a table, the widget is usually built anew for
 * each case, so one row's typing or hovering cannot affect the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>

#include "platform/scripted_prompt.h"
#include "platform/services.h"
#include "ui/dialogs/carrow_preview_item.h"
#include "ui/controls/cfont_combo_box.h"
#include "ui/controls/cicon_list_box.h"
#include "ui/controls/cnum_edit.h"
#include "ui/controls/hflat_combo_box.h"
#include "ui/controls/hfont_combo_box.h"

#include "screenshots.h"

namespace {

// The rows come back in model order, so a single comparison checks wording, order and number of
// items together.
QStringList texts_of(const QComboBox& combo) {
  QStringList texts;
  for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
  return texts;
}

// One row of a combo's list as its delegate paints it, on white.
QImage paint_row(QComboBox& combo, int row, QSize size = QSize(200, 20)) {
  QImage image(size, QImage::Format_ARGB32);
  // A new QImage holds uninitialised memory. Without the fill, the later counts would pick up
  // stray dark pixels wherever the delegate paints nothing.
  image.fill(Qt::white);
  QStyleOptionViewItem option;
  // initFrom takes rect, state and palette from the view, so the overrides below have to come
  // after it. Setting the state to State_Enabled alone also drops any selected, hover or focus
  // flag that could add a highlight to the row.
  option.initFrom(combo.view());
  option.rect = QRect(QPoint(0, 0), size);
  option.state = QStyle::State_Enabled;
  option.palette.setColor(QPalette::Base, Qt::white);
  option.palette.setColor(QPalette::Text, Qt::black);
  // initFrom does not set the font of an item view option, so the combo's font is put in here,
  // with metrics made from the same font to keep measuring and drawing in step.
  option.font = combo.font();
  option.fontMetrics = QFontMetrics(combo.font());
  QPainter painter(&image);
  combo.view()->itemDelegate()->paint(&painter, option, combo.model()->index(row, 0));
  return image;
}

// The widget as drawn at one device pixel per pixel, whatever the screen's ratio.
QImage pixels(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  // render also works on a widget that was never shown, so the tests that only look at pixels need
  // no window on screen.
  widget.render(&image);
  return image;
}

// The area must lie inside the image. QRect's bottom and right are the last row and column inside
// it, hence the <= in both loops: QRect(0, 2, 18, 16) covers x 0 to 17 and y 2 to 17.
int dark_pixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // Lightness runs from 0 to 255, so a limit of 160 counts black and the darker greys of
      // smoothed edges, but not the white ground or a light grey such as 170.
      if (image.pixelColor(x, y).lightness() < 160) ++count;
    }
  }
  return count;
}

// ---- CFontComboBox ----------------------------------------------------------------------------

TEST(CFontComboBoxTest, AddsEachFaceOnceWithItsRecord) {
  CFontComboBox combo;
  // A plain row at index 0 makes the first face land on row 1, which shows that AddFont returns
  // the row of the new item and not a count of faces.
  combo.addItem(QStringLiteral("Plain"));
  EXPECT_EQ(combo.AddFont(QStringLiteral("Arial Black"), CFontComboBox::truetype_fonttype), 1);
  // The rows depend on their order, because all of them go into the same combo: "Arial" is new and
  // gets row 2 the first time, then is refused with -1 when it comes again.
  const struct {
    const char* face;
    int expected;
  } cases[] = {
      {"Arial", 2},         // a longer face that begins with it is another face
      {"arial black", -1},  // names are compared without regard to case
      {"Arial", -1},
      {"", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(combo.AddFont(QString::fromLatin1(c.face), 0), c.expected) << c.face;
  }
  EXPECT_EQ(texts_of(combo), (QStringList{"Plain", "Arial Black", "Arial"}));

  const std::optional<CFontComboBox::font_record> black = combo.GetFontRecord(1);
  // An ASSERT, since the lines after it dereference the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(black);
  EXPECT_EQ(black->face, QStringLiteral("Arial Black"));
  EXPECT_EQ(black->font_type, CFontComboBox::truetype_fonttype);
  EXPECT_FALSE(combo.GetFontRecord(0)) << "an item added as a plain string has no record";
  // From here on -1 asks for the record of the current row, here row 2 with "Arial". After
  // ClearFonts there is no current row, so the same call gives nothing.
  combo.setCurrentIndex(2);
  ASSERT_TRUE(combo.GetFontRecord(-1));
  EXPECT_EQ(combo.GetFontRecord(-1)->face, QStringLiteral("Arial"));

  combo.ClearFonts();
  EXPECT_EQ(combo.count(), 0);
  EXPECT_FALSE(combo.GetFontRecord(-1));
  EXPECT_EQ(combo.AddFont(QStringLiteral("Arial"), 0), 0) << "a cleared list takes the face again";
}

TEST(CFontComboBoxTest, OnlyTrueTypeFacesCarryTheMark) {
  CFontComboBox combo;
  combo.AddFont(QStringLiteral("Outline"), CFontComboBox::truetype_fonttype);
  // This row has a record with another font type and the next has no record at all. Both must
  // leave the mark's area blank.
  combo.AddFont(QStringLiteral("Printer"), 2);
  combo.addItem(QStringLiteral("Plain"));
  // The mark stands left of the text, which starts 20 pixels further right.
  const QRect mark(0, 2, 18, 16);
  EXPECT_GT(dark_pixels(paint_row(combo, 0), mark), 10);
  EXPECT_EQ(dark_pixels(paint_row(combo, 1), mark), 0);
  EXPECT_EQ(dark_pixels(paint_row(combo, 2), mark), 0);
  // Without this check a delegate that painted nothing would also satisfy the two zero counts
  // above.
  EXPECT_GT(dark_pixels(paint_row(combo, 2), QRect(20, 0, 100, 20)), 0) << "the text is drawn";
}

// ---- HFlatComboBox ----------------------------------------------------------------------------

TEST(HFlatComboBoxTest, TypedTextCompletesToTheFirstItemBeginningWithIt) {
  // The text column is the whole edit text after completion, and selected is the part that was
  // added. For "arial b" the seven typed characters match "Arial Black" whatever their case, the
  // text takes the item's spelling, and the remaining "lack" is selected. "Ar" fits two items and
  // takes the first. "Zz" fits none, so the index stays at its starting value of 2.
  const struct {
    const char* keys;
    bool erase_once;
    const char* text;
    const char* selected;
    int index;
  } cases[] = {
      {"Ar", false, "Arial", "ial", 0},
      {"arial b", false, "Arial Black", "lack", 1},
      {"Zz", false, "Zz", "", 2},
      {"Cou", false, "Courier New", "rier New", 2},
      // Backspace takes the completion away for good.
      {"Ar", true, "Ar", "", 0},
  };
  for (const auto& c : cases) {
    HFlatComboBox combo;
    combo.addItems({"Arial", "Arial Black", "Courier New"});
    // Starting on row 2 means that an index of 0 or 1 can only come from the completion. The edit
    // text is emptied afterwards because choosing a row puts that row's text into it.
    combo.setCurrentIndex(2);
    combo.setEditText(QString());
    QTest::keyClicks(combo.lineEdit(), QString::fromLatin1(c.keys));
    // The completed tail is selected, so Backspace removes "ial" and leaves "Ar". The combo must
    // not complete again at that point, although the row it chose, 0, stays current.
    if (c.erase_once) QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(combo.currentText(), QString::fromLatin1(c.text)) << c.keys;
    EXPECT_EQ(combo.lineEdit()->selectedText(), QString::fromLatin1(c.selected)) << c.keys;
    EXPECT_EQ(combo.currentIndex(), c.index) << c.keys;
  }
}

TEST(HFlatComboBoxTest, TypingOnReplacesTheCompletionAndTheOwnerCanTurnItOff) {
  HFlatComboBox combo;
  combo.addItems({"10 pt", "12 pt", "14 pt"});
  // Selecting everything lets the first key replace "10 pt", the row that became current when the
  // items were added. The 1 completes to "10 pt" with "0 pt" selected, the 4 overwrites that
  // selection, and "14" then completes to "14 pt".
  combo.lineEdit()->selectAll();
  QTest::keyClicks(combo.lineEdit(), QStringLiteral("14"));
  EXPECT_EQ(combo.currentText(), QStringLiteral("14 pt"));
  EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral(" pt"));

  HFlatComboBox plain;
  plain.addItems({"10 pt", "12 pt"});
  // With completion off the typed "1" has to stay alone, even though both items begin with it.
  plain.set_auto_complete(false);
  plain.setEditText(QString());
  QTest::keyClicks(plain.lineEdit(), QStringLiteral("1"));
  EXPECT_EQ(plain.currentText(), QStringLiteral("1"));
}

enum class step { enter, leave, focus_in, focus_out };

// The events are delivered synchronously and straight to the widget, so neither a real pointer nor
// an active window is needed. A sent focus event does not change what hasFocus() returns, so the
// look has to follow the events themselves.
void send(QWidget& widget, step s) {
  switch (s) {
    case step::enter: {
      QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
      QApplication::sendEvent(&widget, &event);
      break;
    }
    case step::leave: {
      QEvent event(QEvent::Leave);
      QApplication::sendEvent(&widget, &event);
      break;
    }
    case step::focus_in: {
      QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
      QApplication::sendEvent(&widget, &event);
      break;
    }
    case step::focus_out: {
      QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(&widget, &event);
      break;
    }
  }
}

TEST(HFlatComboBoxTest, LitWhileHoveredOrFocused) {
  using look = HFlatComboBox::look;
  // Hover and focus count separately, and the end of one must not cancel the other. In the fourth
  // row the pointer leaves but focus keeps the combo lit, and in the last row focus goes while the
  // pointer is still there.
  const struct {
    std::vector<step> steps;
    look expected;
  } cases[] = {
      {{}, look::normal},
      {{step::enter}, look::lit},
      {{step::enter, step::leave}, look::normal},
      {{step::focus_in, step::enter, step::leave}, look::lit},
      {{step::focus_in, step::enter, step::leave, step::focus_out}, look::normal},
      {{step::enter, step::focus_in, step::focus_out}, look::lit},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    HFlatComboBox combo;
    for (const step s : cases[i].steps) send(combo, s);
    EXPECT_EQ(combo.current_look(), cases[i].expected) << "case " << i;
  }
}

TEST(HFlatComboBoxTest, TheLookShowsInTheFrame) {
  HFlatComboBox combo;
  combo.addItems({"10 pt", "12 pt"});
  // At 80 by 24 the last column is 79 and the last row 23. The samples sit well along each edge,
  // away from the corners where the dark and light sides meet.
  combo.resize(80, 24);
  // The expected colours are read from the combo's own palette, so the test does not depend on the
  // colours of a particular theme.
  const QRgb face = combo.palette().color(QPalette::Button).rgb();
  const QRgb dark = combo.palette().color(QPalette::Dark).rgb();
  const QRgb light = combo.palette().color(QPalette::Light).rgb();
  QImage image = pixels(combo);
  EXPECT_EQ(image.pixel(0, 10), face);
  EXPECT_EQ(image.pixel(79, 10), face);
  EXPECT_EQ(image.pixel(40, 23), face);
  send(combo, step::enter);
  image = pixels(combo);
  EXPECT_EQ(image.pixel(0, 10), dark) << "lit: dark at the top left";
  EXPECT_EQ(image.pixel(40, 0), dark);
  EXPECT_EQ(image.pixel(79, 10), light) << "lit: light at the bottom right";
  EXPECT_EQ(image.pixel(40, 23), light);
  save_screenshot(combo, "flat_combo_lit");
}

// ---- HFontComboBox ----------------------------------------------------------------------------

std::vector<platform::font_family> families() {
  using platform::font_family_kind;
  // The ten families are out of order, so the combo has to sort them. Eight are expected in the
  // list: the bitmap face "Fixed" and the name beginning with @ are left out.
  return {
      {"Gamma", font_family_kind::truetype},  {"Alpha", font_family_kind::truetype},
      {"Beta", font_family_kind::other_outline}, {"Delta", font_family_kind::truetype},
      {"Epsilon", font_family_kind::truetype}, {"Zeta", font_family_kind::truetype},
      {"Eta", font_family_kind::truetype},    {"Theta", font_family_kind::truetype},
      {"Fixed", font_family_kind::bitmap},    {"@Vertical", font_family_kind::truetype},
  };
}

TEST(HFontComboBoxTest, ListsTheScalableFacesInOrderWithTheirKinds) {
  HFontComboBox combo(families());
  EXPECT_EQ(texts_of(combo), (QStringList{"Alpha", "Beta", "Delta", "Epsilon", "Eta", "Gamma", "Theta", "Zeta"}));
  EXPECT_EQ(combo.kind_of(QStringLiteral("Alpha")), HFontComboBox::truetype);
  EXPECT_EQ(combo.kind_of(QStringLiteral("Beta")), HFontComboBox::other_outline);
  // "Fixed" was passed in but filtered out, and a name that was not kept has kind 0.
  EXPECT_EQ(combo.kind_of(QStringLiteral("Fixed")), 0);
  EXPECT_EQ(combo.recent_count(), 0);
  // The two kinds have different icons; a face outside the map is an empty row.
  combo.insertItem(0, QStringLiteral("Missing"));
  const QRect icon(0, 0, 15, 15);
  // The row inserted at the top moves each face down by one, so Alpha is now row 1 and Beta row 2.
  const QImage alpha = paint_row(combo, 1, QSize(200, 15));
  const QImage beta = paint_row(combo, 2, QSize(200, 15));
  EXPECT_GT(dark_pixels(alpha, icon), 0);
  EXPECT_NE(alpha.copy(icon), beta.copy(icon));
  EXPECT_EQ(dark_pixels(paint_row(combo, 0, QSize(200, 15)), QRect(0, 0, 200, 15)), 0);
}

TEST(HFontComboBoxTest, SixRecentFacesNewestFirstWithADoubleLineUnderTheLast) {
  HFontComboBox combo(families());
  // Recent faces are extra rows placed before the full list, which keeps its own entries. With
  // eight faces installed the count therefore grows to 14 and no further.
  const int installed = combo.count();
  for (const char* face : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta"}) {
    // Emitting activated stands in for the user's choice. The row is looked up again on each turn
    // because the recent rows added so far have pushed the full list down.
    emit combo.activated(combo.findText(QString::fromLatin1(face), Qt::MatchFixedString));
  }
  ASSERT_EQ(combo.recent_count(), 6);
  EXPECT_EQ(combo.count(), installed + 6);
  // Seven faces were chosen and six are kept, so Alpha, the oldest, has dropped out. The "Alpha"
  // in seventh place here is the first row of the full list.
  EXPECT_EQ(texts_of(combo).mid(0, 7), (QStringList{"Eta", "Zeta", "Epsilon", "Delta", "Gamma", "Beta", "Alpha"}));
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.currentText(), QStringLiteral("Eta"));

  // Choosing a recent face again, from the recent part or from the list, moves it to the top.
  emit combo.activated(3);
  // Row 3 held Delta. It moves to the front and the three above it shift down, so nothing is
  // dropped.
  EXPECT_EQ(texts_of(combo).mid(0, 6), (QStringList{"Delta", "Eta", "Zeta", "Epsilon", "Gamma", "Beta"}));
  // A seventh face from the full list pushes the oldest recent one out.
  emit combo.activated(combo.findText(QStringLiteral("Theta"), Qt::MatchFixedString));
  EXPECT_EQ(texts_of(combo).mid(0, 7), (QStringList{"Theta", "Delta", "Eta", "Zeta", "Epsilon", "Gamma", "Alpha"}));
  EXPECT_EQ(combo.currentText(), QStringLiteral("Theta"));
  EXPECT_EQ(combo.recent_count(), 6);
  EXPECT_EQ(combo.count(), installed + 6);

  // The double line runs under the sixth entry only.
  const int text_height = QFontMetrics(combo.font()).height();
  // The row is as tall as the text or 15 pixels, whichever is more, plus 4 pixels that leave room
  // below for the lines.
  const QSize row(200, std::max(15, text_height) + 4);
  const QRect lines(100, text_height, 50, 3);
  // The area is 50 pixels wide, so one line a pixel thick gives at most 50 dark pixels. More than
  // 50 takes a second line.
  EXPECT_GT(dark_pixels(paint_row(combo, 5, row), lines), 50);
  EXPECT_EQ(dark_pixels(paint_row(combo, 4, row), lines), 0);
  EXPECT_EQ(dark_pixels(paint_row(combo, 6, row), lines), 0);
}

TEST(HFontComboBoxTest, ClosingOnATextThatNamesNoFaceEmptiesIt) {
  const struct {
    const char* typed;
    const char* after;
  } cases[] = {
      {"Qq", ""},
      {"theta", "theta"},  // names a face, as the list compares names
  };
  for (const auto& c : cases) {
    HFontComboBox combo(families());
    combo.setCurrentIndex(-1);
    combo.setEditText(QString::fromLatin1(c.typed));
    // hidePopup is called although no list is open, because the check of the typed text happens
    // there. A text that names a face keeps the case it was typed in.
    combo.hidePopup();
    EXPECT_EQ(combo.currentText(), QString::fromLatin1(c.after)) << c.typed;
  }
}

// ---- CIconListBox -----------------------------------------------------------------------------

TEST(CIconListBoxTest, OnlyItemsWithAnImageDrawOne) {
  QPixmap red(16, 16);
  red.fill(Qt::red);
  // The list is given the address of this vector. Declaring it before the list keeps it alive
  // until the list has been destroyed.
  const std::vector<QPixmap> images = {red};
  CIconListBox list;
  list.resize(160, 80);
  list.setFrameShape(QFrame::NoFrame);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  EXPECT_EQ(list.AddTextItem(QStringLiteral("text only")), 0);
  EXPECT_EQ(list.InsertTextItem(0, QStringLiteral("with image")), 0);
  // The role holds an index into the image list, and -1 stands for no image. Inserting at 0 moved
  // "text only" to row 1, so row 0 is the one that gets image 0.
  list.item(0)->setData(CIconListBox::image_role, 0);
  EXPECT_EQ(list.item(1)->data(CIconListBox::image_role).toInt(), -1);

  // Each call renders the viewport again and so sees the latest image list. Only pure red in the
  // first 16 columns counts, so 16 * 16 means that the image is drawn whole, unscaled and at the
  // row's left edge.
  const auto red_in_row = [&list](int row) {
    const QImage image = pixels(*list.viewport());
    const QRect r = list.visualItemRect(list.item(row));
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x < r.left() + 16; ++x) count += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
    }
    return count;
  };
  EXPECT_EQ(red_in_row(0), 0) << "no image list: text only";
  list.set_image_list(&images);
  EXPECT_EQ(red_in_row(0), 16 * 16);
  EXPECT_EQ(red_in_row(1), 0);
  EXPECT_GE(list.visualItemRect(list.item(0)).height(), 16);
}

// ---- CNumEdit ---------------------------------------------------------------------------------

TEST(CNumEditTest, LettersAreRefusedWithABeep) {
  // Only letters are refused, with one beep each, while digits, signs, commas, spaces and slashes
  // pass. "aZ9" therefore gives two beeps and leaves "9".
  const struct {
    const char* keys;
    const char* text;
    int beeps;
  } cases[] = {
      {"12.5e3", "12.53", 1},
      {"-1,5 /x", "-1,5 /", 1},
      {"aZ9", "9", 2},
      {"+0.25", "+0.25", 0},
  };
  for (const auto& c : cases) {
    platform::scripted_prompt prompt;
    const platform::services& now = platform::current_services();
    platform::services scripted(now.app_profile, prompt, now.clock_source, now.folder_source, now.state, now.fonts,
                                now.keys);
    // The copied services differ from the current ones only in the prompt, which counts the beeps.
    // The override is declared after the prompt and the services it refers to, so it is destroyed
    // before them at the end of each turn.
    const platform::services_override installed(scripted);
    CNumEdit edit;
    QTest::keyClicks(&edit, QString::fromLatin1(c.keys));
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.text)) << c.keys;
    EXPECT_EQ(prompt.beeps, c.beeps) << c.keys;
  }
}

TEST(CNumEditTest, ControlKeysStillEdit) {
  CNumEdit edit;
  QTest::keyClicks(&edit, QStringLiteral("123"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  // Ctrl+A uses a letter key and must still reach the edit as a command. Backspace has already cut
  // "123" to "12", and all of that ends up selected.
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edit.selectedText(), QStringLiteral("12"));
}

// ---- CArrowPreviewItem ------------------------------------------------------------------------

TEST(CArrowPreviewItemTest, DrawsTheHeadShaftFrameAndHandles) {
  CArrowPreviewItem preview;
  preview.resize(160, 30);
  preview.setAutoFillBackground(true);
  QPalette white = preview.palette();
  white.setColor(QPalette::Window, Qt::white);
  preview.setPalette(white);
  const QColor background(Qt::white);
  // The same pixel is grey once values are set, so white here shows that nothing was drawn before.
  EXPECT_EQ(pixels(preview).pixelColor(0, 10), background) << "nothing while the height is unset";

  // The samples below show what the values lead to: a head 20 high with its centre at y 10, barbs
  // reaching x 12, a shaft that joins at x 8, and a shaft 2 pixels thick on rows 9 and 10.
  preview.set_values(20, 12, 8, 2);
  const QImage image = pixels(preview);
  const QColor head(58, 58, 58);
  const QColor blue(0, 0, 255);
  const QColor grey(170, 170, 170);
  const QColor red(255, 0, 0);
  // Several points lie where shapes overlap, so they also fix the painting order: the frame covers
  // the head and the centre line, and the centre line covers the shaft. A handle is a red outline
  // around its point, so (9, 12) is red while its centre (8, 11) still shows the head.
  const struct {
    QPoint at;
    QColor color;
    const char* what;
  } cases[] = {
      {{0, 10}, grey, "the tip, under the frame's left edge"},
      {{1, 10}, blue, "the centre line over the head"},
      {{12, 20}, head, "the lower barb's corner inside its handle"},
      {{10, 2}, head, "inside the upper barb"},
      {{10, 18}, head, "inside the lower barb"},
      {{12, 0}, grey, "the upper barb's corner under the frame"},
      {{12, 5}, grey, "the frame's right edge"},
      {{13, 5}, background, "right of the frame"},
      {{0, 19}, grey, "the frame's bottom edge"},
      {{30, 9}, head, "the shaft's upper row"},
      {{30, 10}, blue, "the centre line over the shaft"},
      {{30, 11}, background, "below the shaft"},
      {{30, 8}, background, "above the shaft"},
      {{159, 9}, head, "the shaft reaches the right edge"},
      {{139, 10}, blue, "the centre line's last pixel"},
      {{140, 10}, head, "past the centre line, the shaft"},
      {{9, 12}, red, "the handle at (8, 11)"},
      {{8, 11}, head, "inside that handle"},
      {{7, 8}, red, "the handle at (8, 9)"},
      {{13, 21}, red, "the handle at (12, 20)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(image.pixelColor(c.at), c.color) << c.what << " at " << c.at.x() << "," << c.at.y();
  }
  save_screenshot(preview, "arrow_preview");
}

}  // namespace
