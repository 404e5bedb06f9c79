/*
 * Clicks, drags and types its way through the program's palettes, and compares the equation that
 * results with what the editor produces when it is called directly. The fixture's tests share one
 * frame and document setup, where insert dialogs are cancelled and the insert loops undo each item
 * so that the next one starts from an empty equation. Popup timing and tearing off are checked on
 * a lone palette whose host records its requests. The layout tests write, close and reopen frames
 * over one profile, then put the layout back because later tests read the same settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QImage>
#include <QTimer>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include "app/palettes/palette_category.h"
#include "app/palettes/palette_item.h"
#include "app/palettes/palette_scale.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "app/document/cvelmorant_doc.h"
#include "ui/frames/cchild_frame.h"
#include "ui/frames/cmain_frame.h"
#include "ui/palettes/ctool_palette.h"
#include "ui/palettes/ctool_sheet.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/palettes/palette_bars.h"
#include "ui/dialogs/cframe_corner_dlg.h"
#include "ui/bars/side_bars.h"
#include "ui/palettes/cuser_item_dialog_bar.h"
#include "platform/profile.h"
#include "ui/palettes/palette_art_cache.h"
#include "ui/palettes/palette_host.h"
#include "ui/frames/program_services.h"
#include "editing/insert_ui.h"
#include "platform/key_state.h"
#include "platform/services.h"
#include "platform/virtual_keys.h"

#include "screenshots.h"

namespace {

// Writes the equation out from its root, so two equations can be compared as text. An empty
// equation is written out as well, and the tests take that result as their baseline.
std::string content_of(const ceqn_editor& editor) {
  ceqn_export_mgr writer;
  mystring out;
  writer.write_element(out, editor.root(), nullptr);
  return std::string(out.view());
}

// Integer division drops a half: edges at 10 and 31 give 20, which is still well inside the cell.
QPoint centre_of(const myrect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The insert dialogs all cancelled, as in the engine without a window, so that a click inserts
// what the editor inserts by itself.
class cancelling_insert_ui final : public insert_ui {
 public:
  // Shift is read from the program's key state service, not from the mouse event that led here.
  bool shift_held() override { return platform::current_services().keys.is_down(platform::vk_shift); }
  bool choose_fence(fence_choice&) override { return false; }
  bool choose_frame(std::int32_t, bool, frame_choice&) override { return false; }
  bool choose_matrix(std::int32_t, std::int32_t, matrix_settings&) override { return false; }
  void show_horizontal_fence_dialog() override {}
  void show_style_sheet(std::int32_t) override {}
};

struct PaletteTest : ::testing::Test {
  PaletteTest() : services(VELMORANT_FONT_DIR), frame(services, false) {
    frame.resize(1000, 700);
    frame.show();
    child = frame.file_new();
    // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor, so
    // a window that fails to show is only reported here.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
  }

  CVelmorantView& view() { return child->view(); }
  ceqn_editor& editor() { return child->document().editor(); }

  // The order of these members matters. services is built before the frame that is constructed
  // from it and outlives that frame, and cancelling exists before no_dialogs refers to it. child
  // gets its null before the constructor's body runs, so the value assigned there stays.
  program_services services;
  CMainFrame frame;
  cancelling_insert_ui cancelling;
  insert_ui_override no_dialogs{cancelling};
  CChildFrame* child = nullptr;
};

// What an item inserts into an empty equation, through the editor directly.
std::string inserted_by(const palette_item& item) {
  // A new editor for each call makes the result depend on the item alone and not on anything
  // inserted earlier.
  ceqn_editor editor;
  if (item.kind == palette_kind_template) {
    editor.insert_template(item.group, item.item);
  } else {
    editor.insert_symbol(item.group, item.item);
  }
  return content_of(editor);
}

CFloatDialogBar* open_category(CMainFrame& frame, int kind, int group) {
  // Floating palettes are opened by category number, while the tests count by kind and group, so
  // the pair is translated first.
  const std::optional<int> category = palette_category_of(kind, group);
  EXPECT_TRUE(category.has_value());
  CFloatDialogBar* const bar = frame.bars().OpenPalette(*category, 40, 40);
  // The bar has to be on screen before its cells are clicked, and waiting also lets its layout
  // settle.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(bar));
  return bar;
}

TEST_F(PaletteTest, EveryCellOfEveryFloatingPaletteInsertsItsItem) {
  const std::string empty = content_of(editor());
  int inserted = 0;
  for (const int kind : {palette_kind_template, palette_kind_symbol}) {
    for (int group = 0; group < palette_group_count; ++group) {
      CFloatDialogBar* const bar = open_category(frame, kind, group);
      CToolFloat& grid = bar->grid();
      ASSERT_GT(grid.item_count(), 0) << kind << " " << group;
      for (int item = 0; item < grid.item_count(); ++item) {
        const QPoint at = centre_of(grid.CellRect(item));
        // Cells without an item keep their place in the grid, so they still have a rectangle. A
        // click there must find nothing, and the loop goes on without one.
        if (!grid.supports(item)) {
          EXPECT_EQ(grid.HitTest(at), std::nullopt) << "an empty cell picks nothing";
          continue;
        }
        // The hit test is checked before the click, so a wrong cell is told apart from a wrong
        // insert.
        ASSERT_EQ(grid.HitTest(at), item) << kind << " " << group << " " << item;
        QTest::mouseClick(&grid, Qt::LeftButton, {}, at);
        const std::string expected = inserted_by({kind, group, item});
        EXPECT_EQ(content_of(editor()), expected) << kind << " " << group << " " << item;
        // An item that only waits for a dialog or a selection leaves the equation empty and has
        // nothing to take back, so undo runs only after a real insert.
        if (expected != empty) {
          ++inserted;
          editor().undo();
          // Each comparison assumes an empty equation to start from. If one undo fails, the test
          // stops here, because every later cell would be compared against leftovers.
          ASSERT_EQ(content_of(editor()), empty) << kind << " " << group << " " << item;
        }
      }
      // Hiding each bar keeps the palettes from piling up, since all of them open at the same
      // place.
      bar->hide();
    }
  }
  // Most items insert something into an empty equation; a few wait for a dialog or a selection.
  EXPECT_GT(inserted, 800);
}

TEST_F(PaletteTest, TheLastCellOfEveryPopupInsertsItsItem) {
  const std::string empty = content_of(editor());
  for (CToolPalette* palette : {&frame.bars().template_bar().palette(), &frame.bars().symbol_bar().palette()}) {
    for (int group = 0; group < palette_group_count; ++group) {
      QTest::mouseClick(palette, Qt::LeftButton, {}, centre_of(palette->ButtonRect(group)));
      CToolPopup& popup = palette->popup();
      ASSERT_TRUE(popup.isVisible()) << group;
      ASSERT_EQ(popup.group(), group);
      // The last cell can be an empty one, so the search steps back to the last cell that holds an
      // item. It relies on each group having at least one.
      int item = popup.item_count() - 1;
      while (!popup.supports(item)) --item;
      QTest::mouseClick(&popup, Qt::LeftButton, {}, centre_of(popup.CellRect(item)));
      // The click has gone through the popup's own hit testing, and the result must equal a direct
      // insert of the same kind, group and item.
      EXPECT_EQ(content_of(editor()), inserted_by({palette->kind(), group, item})) << palette->kind() << " " << group;
      EXPECT_FALSE(popup.isVisible()) << "an insert closes the popups";
      if (content_of(editor()) != empty) editor().undo();
    }
  }
}

// Each insert dialog, as it opens, notes whether a sheet still shows and whether Esc reaches it.
class probing_insert_ui final : public insert_ui {
 public:
  explicit probing_insert_ui(CMainFrame& frame) : frame_(frame) {}
  bool shift_held() override { return false; }
  bool choose_fence(fence_choice&) override { return probe(); }
  bool choose_frame(std::int32_t, bool, frame_choice&) override { return probe(); }
  bool choose_matrix(std::int32_t, std::int32_t, matrix_settings&) override { return probe(); }
  void show_horizontal_fence_dialog() override {}
  void show_style_sheet(std::int32_t) override {}

  // dialogs counts the calls, while the two flags describe only the latest one. sheet_shown starts
  // false, so it means nothing until dialogs shows that a probe ran.
  int dialogs = 0;
  bool sheet_shown = false;
  bool escape_closed = false;

 private:
  // Runs while the click on the cell is still being handled, so it sees the sheet exactly as it is
  // when a dialog would open. A check after the click would come too late, because the sheet may
  // have closed by then.
  bool probe() {
    ++dialogs;
    sheet_shown = frame_.bars().template_bar().palette().popup().isVisible();
    QDialog dialog(&frame_);
    // Shown with show() and not exec(), so the probe can send Esc itself and carry on without
    // waiting.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    escape_closed = !dialog.isVisible();
    // Reports the dialog as cancelled.
    return false;
  }

  CMainFrame& frame_;
};

TEST_F(PaletteTest, ACellThatOpensADialogClosesItsSheetFirstSoTheDialogTakesEsc) {
  struct row {
    int group;
    int item;
    const char* what;
  };
  // Each row names a template group and a cell whose click asks for a dialog. The text only labels
  // failures.
  constexpr row rows[] = {
      {0, 23, "Fence Types"},
      {13, 9, "Matrix"},
      {14, 9, "Frame Types"},
  };
  CToolPalette& palette = frame.bars().template_bar().palette();
  for (const row& r : rows) {
    probing_insert_ui probing(frame);
    // For this turn the insert dialogs go to the probe and not to the fixture's cancelling one. It
    // is declared after the probe, so it is gone before the probe is destroyed.
    const insert_ui_override dialogs{probing};
    QTest::mouseClick(&palette, Qt::LeftButton, {}, centre_of(palette.ButtonRect(r.group)));
    ASSERT_TRUE(palette.popup().isVisible()) << r.what;
    QTest::mouseClick(&palette.popup(), Qt::LeftButton, {}, centre_of(palette.popup().CellRect(r.item)));
    // Without this the check of sheet_shown would pass even if no dialog had been asked for,
    // because the flag starts out false.
    ASSERT_EQ(probing.dialogs, 1) << r.what;
    EXPECT_FALSE(probing.sheet_shown) << r.what << ": the sheet shows over its dialog";
    EXPECT_TRUE(probing.escape_closed) << r.what << ": the sheet took the dialog's Esc";
    EXPECT_FALSE(palette.popup().isVisible()) << r.what;
  }
}

TEST_F(PaletteTest, AltClickOnACellAddsItsItemToTheUserItemsInsteadOfInserting) {
  const std::string empty = content_of(editor());
  CUserItemPalette& user_items = frame.sides().user_items().strip();
  // A reference to the live list, so the counts and items read further down include what the
  // clicks add.
  const user_item_list& strip = user_items.items();
  // The strip keeps its items across runs: it starts without the two.
  for (const palette_item& item : {palette_item{palette_kind_template, 5, 2}, palette_item{palette_kind_symbol, 1, 3}}) {
    if (const std::optional<std::size_t> index = strip.find(item)) user_items.DeleteItemAt(*index);
  }
  // Counted after the removals, so the new items are expected at positions before and before + 1.
  const std::size_t before = strip.count();
  CFloatDialogBar* const bar = open_category(frame, palette_kind_template, 5);
  // The two clicks cover both ways to a cell: first the grid of a floating palette, then the popup
  // under a button.
  QTest::mouseClick(&bar->grid(), Qt::LeftButton, Qt::AltModifier, centre_of(bar->grid().CellRect(2)));
  CToolPalette& symbols = frame.bars().symbol_bar().palette();
  QTest::mouseClick(&symbols, Qt::LeftButton, {}, centre_of(symbols.ButtonRect(1)));
  QTest::mouseClick(&symbols.popup(), Qt::LeftButton, Qt::AltModifier, centre_of(symbols.popup().CellRect(3)));
  EXPECT_EQ(content_of(editor()), empty);
  // Stops here if an item is missing, since the next lines index the list at those positions.
  ASSERT_EQ(strip.count(), before + 2);
  EXPECT_EQ(strip.items()[before], (palette_item{palette_kind_template, 5, 2}));
  EXPECT_EQ(strip.items()[before + 1], (palette_item{palette_kind_symbol, 1, 3}));
  EXPECT_FALSE(symbols.popup().isVisible());
}

TEST_F(PaletteTest, APaletteItemDroppedOnTheViewIsInserted) {
  const std::string record = pack_palette_item({palette_kind_template, 5, 0});
  const QString type = QString::fromLatin1(mime_palette_item.data(), static_cast<int>(mime_palette_item.size()));
  QMimeData data;
  // The length is passed explicitly, so a zero byte inside the record would not cut it short.
  data.setData(type, QByteArray(record.data(), static_cast<int>(record.size())));
  QWidget* const target = view().viewport();
  const QPoint at(30, 30);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // The events go to the viewport, the widget that a real drag over the view would meet. The enter
  // event comes first, as in a real drag, and must be accepted before the drop is tried.
  QApplication::sendEvent(target, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(content_of(editor()), inserted_by({palette_kind_template, 5, 0}));

  // A record of another size, or naming no group, inserts nothing.
  const std::string before = content_of(editor());
  // The first record is cut to eight bytes, while the second has the full size but names group 40.
  // before was taken after the good drop, so this also shows that the item already inserted stays
  // untouched.
  for (const std::string& bad : {record.substr(0, 8), pack_palette_item({palette_kind_symbol, 40, 0})}) {
    QMimeData wrong;
    wrong.setData(type, QByteArray(bad.data(), static_cast<int>(bad.size())));
    QDropEvent refused(at, Qt::CopyAction, &wrong, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(content_of(editor()), before);
  }
}

// Writes down and cancels every dialog that opens while it watches, so that a test that opened one
// goes on and fails instead of waiting for a user.
class dialog_watch {
 public:
  dialog_watch() {
    // The timer fires whenever events are processed, including inside the loop of a modal dialog,
    // which is how a dialog that blocks the test gets closed. The lambda keeps this pointer, so
    // the object has to stay where it was created.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* const widget : QApplication::topLevelWidgets()) {
        auto* const dialog = qobject_cast<QDialog*>(widget);
        // Hidden dialogs are top-level widgets too. Skipping them also keeps a dialog that has
        // already been rejected from being written down again on the next tick.
        if (dialog == nullptr || !dialog->isVisible()) continue;
        opened.push_back(dialog->windowTitle().toStdString());
        dialog->reject();
      }
    });
    timer_.start(20);
  }

  // Holds the titles in the order in which the dialogs were found. It is declared before the
  // timer, so the timer is destroyed first and cannot write into a dead vector.
  std::vector<std::string> opened;

 private:
  QTimer timer_;
};

// Whether every supported cell of a shown popup holds a pixel other than the popup's ground.
std::vector<int> cells_without_ink(CToolPopup& popup) {
  // grab works at the screen's pixel ratio while cell rectangles are in widget units, so
  // coordinates are multiplied by the ratio. At 1.5 a cell whose left edge is 10 is scanned from
  // (10 + 2) * 1.5 = 18.
  const QImage image = popup.grab().toImage();
  const double ratio = image.devicePixelRatio();
  const QRgb ground = popup.palette().button().color().rgb();
  // The indices are collected, not just a yes or no, so that a failure prints which cells are
  // blank.
  std::vector<int> empty;
  for (int item = 0; item < popup.item_count(); ++item) {
    if (!popup.supports(item)) continue;
    const myrect cell = popup.CellRect(item);
    bool ink = false;
    // Two units are left off on each side so that a cell's border does not pass for ink. Both
    // loops end at the first pixel that differs from the ground.
    for (int y = static_cast<int>((cell.top + 2) * ratio); !ink && y < static_cast<int>((cell.bottom - 2) * ratio); ++y) {
      for (int x = static_cast<int>((cell.left + 2) * ratio); !ink && x < static_cast<int>((cell.right - 2) * ratio); ++x) {
        ink = image.pixel(x, y) != ground;
      }
    }
    if (!ink) empty.push_back(item);
  }
  return empty;
}

// A first start with the window's own dialogs in place: each sheet is drawn the first time its
// button is clicked.
TEST(PaletteFirstUse, EverySheetOpensWithoutADialogShowsInkAndClosesOnEscOrAClickElsewhere) {
  // This test builds its own frame and leaves out the fixture's cancelling dialogs, so a dialog
  // that wrongly opens would really appear.
  program_services services(VELMORANT_FONT_DIR);
  CMainFrame frame(services, false);
  frame.resize(1000, 700);
  frame.show();
  CChildFrame* const child = frame.file_new();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // Watches from here to the end of the test. Its ticks get their chance while the test waits for
  // each popup to be exposed.
  dialog_watch dialogs;
  QWidget* const view = child->view().viewport();
  const std::string empty = content_of(child->document().editor());
  for (CToolPalette* palette : {&frame.bars().template_bar().palette(), &frame.bars().symbol_bar().palette()}) {
    CToolPopup& popup = palette->popup();
    for (int group = 0; group < palette_group_count; ++group) {
      const std::string where = "kind " + std::to_string(palette->kind()) + " group " + std::to_string(group);
      QTest::mouseClick(palette, Qt::LeftButton, {}, centre_of(palette->ButtonRect(group)));
      ASSERT_TRUE(popup.isVisible()) << where << ": the click opens the sheet";
      ASSERT_EQ(popup.group(), group) << where;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
      EXPECT_EQ(cells_without_ink(popup), std::vector<int>{}) << where;
      // Comparing with an empty list, and not just testing a flag, makes a failure print the
      // titles of the dialogs.
      EXPECT_EQ(dialogs.opened, std::vector<std::string>{}) << where;
      if (group % 2 == 0) {
        // Even groups close by Esc and odd ones by a click in the view. The key goes to the widget
        // that has the focus, or to the view when the application has none.
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : view, Qt::Key_Escape);
      } else {
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(20, 20));
      }
      EXPECT_FALSE(popup.isVisible()) << where << (group % 2 == 0 ? ": Esc closes" : ": a click elsewhere closes");
    }
    // With a sheet open, a click on another button shows that button's sheet.
    QTest::mouseClick(palette, Qt::LeftButton, {}, centre_of(palette->ButtonRect(2)));
    // The sheet of button 2 is still open at this point, so the click has to switch to group 9 and
    // not merely close what is showing.
    QTest::mouseClick(palette, Qt::LeftButton, {}, centre_of(palette->ButtonRect(9)));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.group(), 9);
    QTest::mouseClick(palette, Qt::LeftButton, {}, centre_of(palette->ButtonRect(9)));
    EXPECT_FALSE(popup.isVisible()) << "a second click on its button closes the sheet";
  }
  EXPECT_EQ(content_of(child->document().editor()), empty) << "neither drawing nor closing inserted anything";
}

// A host that records what the palette asks of its frame.
struct recording_host : palette_host {
  // The cache is built on the font engine passed in, so the services that own the engine are
  // created before the host in the test and destroyed after it.
  explicit recording_host(platform::font_engine& fonts) : cache(fonts) {}
  palette_art_cache& art() override { return cache; }
  void insert_item(const palette_item& item) override { inserted.push_back(item); }
  void add_user_item(const palette_item& item) override { user_items.push_back(item); }
  // Reuses palette_item as a plain triple. Only the x of the point is kept, so the tests say
  // nothing about its y.
  void tear_off(int kind, int group, QPoint at) override { torn_off.push_back({kind, group, at.x()}); }
  // Nothing has to happen in this call or the next, because no frame or view stands behind this
  // host.
  void clear_palette_hover(int) override {}
  void focus_view() override {}

  palette_art_cache cache;
  std::vector<palette_item> inserted;
  std::vector<palette_item> user_items;
  std::vector<palette_item> torn_off;  // kind, group and the screen x it was floated at
};

TEST(PalettePopupWindow, ClickOpensHoldClosesAndRightClickTearsOff) {
  program_services services(VELMORANT_FONT_DIR);
  recording_host host(services.fonts());
  // The palette stands alone as its own window, so anything it wants from a frame has to go
  // through the host and gets recorded.
  CToolPalette palette(host, palette_kind_symbol);
  palette.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
  const QPoint third = centre_of(palette.ButtonRect(3));

  // The events' times tell the hold.
  QTest::mousePress(&palette, Qt::LeftButton, {}, third);
  // The last argument puts the release 200 ms after the press, below the 500 ms limit, so this
  // counts as a click and the popup stays.
  QTest::mouseRelease(&palette, Qt::LeftButton, {}, third, 200);
  ASSERT_TRUE(palette.popup().isVisible()) << "a quick click leaves the popup open";
  EXPECT_EQ(palette.popup().group(), 3);
  // The popup is a window of its own, so its position is in screen coordinates: level with the
  // button's left edge and 3 pixels below its bottom.
  const QPoint below = palette.mapToGlobal(QPoint(palette.ButtonRect(3).left, palette.ButtonRect(3).bottom + 3));
  EXPECT_EQ(palette.popup().pos(), below);

  // Moving over another button switches the popup.
  QTest::mouseMove(&palette, centre_of(palette.ButtonRect(7)));
  // No button is held during the move. Passing over another button is enough once a popup is open.
  EXPECT_EQ(palette.popup().group(), 7);

  // A cell of the popup inserts its item.
  QTest::mouseClick(&palette.popup(), Qt::LeftButton, {}, centre_of(palette.popup().CellRect(2)));
  ASSERT_EQ(host.inserted.size(), 1U);
  // The item carries group 7, which shows that the cells were exchanged along with the group when
  // the pointer moved.
  EXPECT_EQ(host.inserted[0], (palette_item{palette_kind_symbol, 7, 2}));

  // With Alt held a cell adds its item to the user's strip and inserts nothing.
  QTest::mouseClick(&palette.popup(), Qt::LeftButton, Qt::AltModifier, centre_of(palette.popup().CellRect(4)));
  // Still the one item from before, so the Alt+click has not inserted as well.
  EXPECT_EQ(host.inserted.size(), 1U);
  EXPECT_EQ(host.user_items, (std::vector<palette_item>{{palette_kind_symbol, 7, 4}}));

  // A click on another button shows its group; the next click on that button closes it.
  QTest::mouseClick(&palette, Qt::LeftButton, {}, third);
  // The popup was showing group 7, so this click switches it to 3. Only the next click finds its
  // own group open and closes it.
  EXPECT_TRUE(palette.popup().isVisible());
  EXPECT_EQ(palette.popup().group(), 3);
  QTest::mouseClick(&palette, Qt::LeftButton, {}, third);
  EXPECT_FALSE(palette.popup().isVisible());

  // Held past 500 ms, the press closes its popup on release.
  QTest::mousePress(&palette, Qt::LeftButton, {}, third);
  EXPECT_TRUE(palette.popup().isVisible());
  // One millisecond over the limit. The popup was closed before the press, so the press opens it
  // and the long hold takes it away again on release.
  QTest::mouseRelease(&palette, Qt::LeftButton, {}, third, 501);
  EXPECT_FALSE(palette.popup().isVisible());

  // A right click, or a Ctrl+click, floats the group's palette below its button.
  const QPoint sixth = centre_of(palette.ButtonRect(6));
  QTest::mouseClick(&palette, Qt::RightButton, {}, sixth);
  QTest::mouseClick(&palette, Qt::LeftButton, Qt::ControlModifier, sixth);
  // The expected x is the button's left edge in screen coordinates, not the point that was
  // clicked. Both clicks hit the same button, so the two records are equal.
  const int x = palette.mapToGlobal(QPoint(palette.ButtonRect(6).left, 0)).x();
  const std::vector<palette_item> expected = {{palette_kind_symbol, 6, x}, {palette_kind_symbol, 6, x}};
  EXPECT_EQ(host.torn_off, expected);
  EXPECT_FALSE(palette.popup().isVisible());
}

// A window shown before the frame reaches the window manager without the frame mapped as its owner,
// and the frame then covers it whenever it is activated: the floating bars and palettes of the
// last run wait for the frame, and are kept as shown when the frame closes before showing.
TEST(PaletteLayoutWindow, FloatingBarsAndPalettesOfTheLastRunShowOnlyWithTheFrame) {
  program_services services(VELMORANT_FONT_DIR);
  platform::profile& profile = services.profile();
  // Writes the settings that an earlier run would have left: the template bar floating and shown
  // at (40, 600), and the Fraction palette open at (700, 80).
  for (const auto& [key, value] : {std::pair{"TempFloating", 1}, {"Trx", 40}, {"Try", 600}, {"TShow", 1},
                                   {"Fraction", 1}, {"Fraction x", 700}, {"Fraction y", 80}}) {
    ASSERT_TRUE(profile.write_int("DIVevedav", key, value));
  }
  const int fractions = *palette_category_of(palette_kind_template, 1);
  {
    // This frame is closed without ever being shown. Its bars are hidden all that time, yet
    // closing must not store them as hidden.
    CMainFrame unshown(services, false);
    EXPECT_FALSE(unshown.bars().template_bar().isVisible());
    unshown.close();
  }
  // The fallback of -1 tells a missing entry from a stored 0, and either would fail here.
  EXPECT_EQ(profile.get_int("DIVevedav", "TShow", -1), 1);
  EXPECT_EQ(profile.get_int("DIVevedav", "Fraction", -1), 1);

  CMainFrame frame(services, false);
  CPaletteItemBar& templates = frame.bars().template_bar();
  ASSERT_TRUE(templates.isFloating());
  EXPECT_FALSE(templates.isVisible());
  // The palette already exists at this point and is only waiting to be shown, so its pointer is
  // tested before it is used.
  ASSERT_NE(frame.bars().palette_bar(fractions), nullptr);
  EXPECT_FALSE(frame.bars().palette_bar(fractions)->isVisible());
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&templates));
  // Trx and Try come back as the top left corner of the window's outer frame.
  EXPECT_EQ(templates.frameGeometry().topLeft(), QPoint(40, 600));
  EXPECT_TRUE(frame.bars().palette_bar(fractions)->isVisible());
  // Back to a first start's layout for the other tests of this run.
  frame.addDockWidget(Qt::TopDockWidgetArea, &templates);
  frame.bars().palette_bar(fractions)->close();
  // Closing the frame stores the layout, so the docking and the closing of the palette have to
  // come before it.
  frame.close();
}

TEST(PaletteLayoutWindow, BarsAndTornOffPalettesComeBackAtTheNextStart) {
  program_services services(VELMORANT_FONT_DIR);
  platform::profile& profile = services.profile();
  {
    CMainFrame frame(services, false);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    palette_bars& bars = frame.bars();
    frame.addDockWidget(Qt::BottomDockWidgetArea, &bars.template_bar());
    // Floating comes first because a position on the screen only has meaning once the bar is a
    // window of its own.
    bars.symbol_bar().setFloating(true);
    bars.symbol_bar().move(300, 400);
    bars.OpenPalette(*palette_category_of(palette_kind_template, 1), 600, 100);
    // Opened and hidden at once, so at the close it counts as a closed palette and must not return
    // at the next start.
    bars.OpenPalette(*palette_category_of(palette_kind_symbol, 3), 650, 120)->hide();
    // Lets the pending docking, moving and showing finish, so that the close stores the final
    // positions.
    QApplication::processEvents();
    frame.close();
  }
  struct key_value {
    const char* key;
    int value;
  };
  // The profile after that close; a floating bar leaves its docking side unwritten.
  const key_value golden[] = {
      {"SShow", 1},
      {"SymbolFloating", 1},
      {"Srx", 300},
      {"Sry", 400},
      {"TShow", 1},
      {"TempFloating", 0},
      {"CPTemp2", 0x8200},
      {"CPSybl2", -1},
      {"EShow", 1},
      {"EditFloating", 0},
      {"OtherSize", 0},
      {"Fraction", 1},
      {"Fraction x", 600},
      {"Fraction y", 100},
      {"Cup", 0},
      {"Root", 0},
  };

  // -1 is the fallback for a missing entry, which is how the CPSybl2 row tests for the docking
  // side left unwritten. A row that expects 0 needs a 0 that was really stored.
  for (const key_value& row : golden) EXPECT_EQ(profile.get_int("DIVevedav", row.key, -1), row.value) << row.key;

  {
    // A second frame on the same services reads the profile that the first one wrote, which stands
    // for the next start of the program.
    CMainFrame frame(services, false);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    palette_bars& bars = frame.bars();
    EXPECT_EQ(frame.dockWidgetArea(&bars.template_bar()), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(bars.symbol_bar().isFloating());
    EXPECT_EQ(bars.symbol_bar().frameGeometry().topLeft(), QPoint(300, 400));
    CFloatDialogBar* const fraction = bars.palette_bar(*palette_category_of(palette_kind_template, 1));
    // A palette that was not reopened gives a null pointer, as the symbol palette does below, so
    // this one is tested before it is used.
    ASSERT_NE(fraction, nullptr);
    EXPECT_TRUE(fraction->isFloating());
    EXPECT_EQ(fraction->frameGeometry().topLeft(), QPoint(600, 100));
    EXPECT_EQ(bars.palette_bar(*palette_category_of(palette_kind_symbol, 3)), nullptr) << "a closed palette stays closed";
    // Back to a first start's layout for the other tests of this run.
    frame.addDockWidget(Qt::TopDockWidgetArea, &bars.template_bar());
    frame.addDockWidget(Qt::TopDockWidgetArea, &bars.symbol_bar());
    fraction->close();
    frame.close();
  }
  // The palette was closed before its frame, so it is stored as 0 and the next start does not
  // bring it back.
  EXPECT_EQ(profile.get_int("DIVevedav", "Fraction", -1), 0);
}

// Pictures of the main window with its palettes at each scale, for looking at; written when
// VELMORANT_SCREENSHOTS names a folder.
TEST_F(PaletteTest, Screenshots) {
  if (screenshot_folder() == nullptr) GTEST_SKIP() << "VELMORANT_SCREENSHOTS is not set";
  for (const int percent : {100, 150, 200, 300}) {
    // Both scales are set before anything is opened in this turn, so the frame, popup and palettes
    // are pictured at the same percentage.
    frame.bars().set_list_scale(percent);
    frame.bars().set_window_scale(percent);
    const std::string name = "palettes_" + std::to_string(percent);
    CToolPalette& templates = frame.bars().template_bar().palette();
    QTest::mouseClick(&templates, Qt::LeftButton, {}, centre_of(templates.ButtonRect(1)));
    // Gives waiting layout and paint events their turn, so the pictures show the finished state.
    QApplication::processEvents();
    save_screenshot(frame, name + "_frame");
    save_screenshot(templates.popup(), name + "_popup");
    // The popup is closed so that it does not stay open while the floating palettes are pictured.
    templates.ClosePopup();
    for (const char* key : {"Fraction", "Root", "GreekB", "SArrow", "Integral", "Matrix"}) {
      // Finds the category by its key. The search ends only at a match, so each key in the list
      // above must be one that the category table holds.
      int category = 0;
      while (palette_categories()[static_cast<std::size_t>(category)].key != key) ++category;
      CFloatDialogBar* const bar = frame.bars().OpenPalette(category, 50, 50);
      QApplication::processEvents();
      save_screenshot(bar->grid(), name + "_" + key);
      bar->hide();
    }
  }
  // Leaves fixed scales behind and not the 300 percent of the last turn.
  frame.bars().set_list_scale(100);
  frame.bars().set_window_scale(150);
}

// Every sheet as its popup shows it at the list scale, and the frame dialog, for looking at.
TEST_F(PaletteTest, ScreenshotsOfEverySheetAndTheFrameDialog) {
  if (screenshot_folder() == nullptr) GTEST_SKIP() << "VELMORANT_SCREENSHOTS is not set";
  for (CToolPalette* palette : {&frame.bars().template_bar().palette(), &frame.bars().symbol_bar().palette()}) {
    for (int group = 0; group < palette_group_count; ++group) {
      QTest::mouseClick(palette, Qt::LeftButton, {}, centre_of(palette->ButtonRect(group)));
      QApplication::processEvents();
      // Goes from kind and group to the category number and from there to its key, so each picture
      // is named after its category and not after a position.
      const PaletteCategory& row = palette_categories()[static_cast<std::size_t>(*palette_category_of(palette->kind(), group))];
      save_screenshot(palette->popup(), "sheet_" + std::string(row.key));
      palette->ClosePopup();
    }
    save_screenshot(*palette, palette->kind() == palette_kind_template ? "buttons_template" : "buttons_symbol");
  }
  CFrameCornerDlg dialog(&frame, 10, true);
  // Shown with show() and not exec(), so the test goes on to take the picture without waiting for
  // the dialog to be closed.
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  save_screenshot(dialog, "frame_type_dialog");
}

}  // namespace
