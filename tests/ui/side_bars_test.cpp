/*
 * Drives the frame's side bars for clips, user items, colours, nudging and size with sent Qt
 * events, commands and direct calls, then checks the equation, the saved files, the fields and the
 * messages. Each test gets its own frame with one new document, a fresh documents folder and a
 * scripted prompt. Answers are queued in the prompt before the action that asks, and its messages
 * are read afterwards. Equation changes are judged by comparing own-format text written from the
 * editor's tree. Some refreshes are deferred, so those tests run processEvents before reading a
 * field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include "app/dialogs/color_models.h"
#include "app/bars/color_window.h"
#include "app/document/cvelmorant_doc.h"
#include "app/palettes/palette_item.h"
#include "editing/ceqn_editor.h"
#include "editing/ceqn_export_selection.h"
#include "editing/equation_clipboard_writer.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/tree/ceq.h"
#include "platform/clipboard.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"
#include "ui/frames/cchild_frame.h"
#include "ui/clips/cmacro_item_dialog_bar.h"
#include "ui/frames/cmain_frame.h"
#include "ui/bars/ccolor_list_dialog_bar.h"
#include "ui/dialogs/ccolor_name_value.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/bars/cnudge_dialog_bar.h"
#include "ui/frames/program_services.h"
#include "ui/frames/qt_platform.h"
#include "ui/bars/side_bars.h"
#include "ui/bars/csize_info_dialog_bar.h"
#include "ui/palettes/cuser_item_dialog_bar.h"

#include "screenshots.h"

namespace fs = std::filesystem;

namespace {

// Writes the root element alone, not a whole document, so that equations of different editors can
// be compared as text: a user item's click is checked against a separate editor that ran
// insert_template.
std::string content_of(const ceqn_editor& editor) {
  ceqn_export_mgr writer;
  mystring out;
  writer.write_element(out, editor.root(), nullptr);
  return std::string(out.view());
}

// The user's documents folder of this process: a fresh folder named by the config folder's
// user-dirs file, so that clips and colours never reach the real one.
fs::path fresh_documents_folder() {
  // XDG_CONFIG_HOME must be set before a test starts, since a path cannot be built from a null
  // pointer. The documents folder below it is deleted with all it holds for every test, so nothing
  // worth keeping may live there.
  const fs::path config = std::getenv("XDG_CONFIG_HOME");
  const fs::path documents = config / "documents";
  fs::remove_all(documents);
  fs::create_directories(documents);
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before any service looks up the documents folder.
  std::ofstream(config / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << documents.string() << "\"\n";
  return documents;
}

// Plays the enter, move and drop events in the order Qt delivers them. The data stays with the
// caller and must outlive the call. A refused enter leaves only this function, so the calling test
// still goes on to its own checks.
void drop(QWidget& target, QPoint at, QMimeData& data) {
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &move);
  QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &dropped);
  EXPECT_TRUE(dropped.isAccepted());
}

// Whether a picture holds something other than white and transparency.
bool has_ink(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Lightness runs from 0 to 255, so only fairly dark pixels count: black at 0 does, a light
      // grey at 200 does not. Alpha is tested because a fully transparent pixel can read as black.
      if (c.alpha() > 0 && c.lightness() < 100) return true;
    }
  }
  return false;
}

struct SideBarsTest : ::testing::Test {
  // The frame is shown and waited for, so that its widgets have a layout and take mouse events.
  // The wait uses EXPECT because the ASSERT macros return from the function, which a constructor
  // does not allow.
  SideBarsTest()
      : documents(fresh_documents_folder()),
        services(VELMORANT_FONT_DIR),
        scripted(platform::current_services().app_profile, prompt, platform::current_services().clock_source,
                 platform::current_services().folder_source, platform::current_services().state,
                 platform::current_services().fonts, platform::current_services().keys),
        installed(scripted),
        frame(services, false) {
    frame.resize(1200, 800);
    frame.show();
    child = frame.file_new();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
  }

  CVelmorantView& view() { return child->view(); }
  CVelmorantDoc& document() { return child->document(); }
  side_bars& bars() { return frame.sides(); }
  CMacroPalette& grid() { return bars().clips().grid(); }

  // A whole own-text document of what the keys type; the equation is left empty again.
  std::string document_of(const char* keys) {
    // The typed text goes into whatever the equation already holds, and all of it is selected,
    // written and deleted. Start from an empty equation to get a document of the keys alone. The
    // delete relies on the selection made here.
    type_and_select(keys);
    ceqn_export_mgr writer;
    mystring text;
    EXPECT_TRUE(writer.write_document(document().editor(), text));
    frame.commands().run(command_edit_delete);
    return std::string(text.view());
  }

  // Types a text into the equation and selects everything.
  void type_and_select(const char* keys) {
    view().setFocus();
    QTest::keyClicks(&view(), keys);
    view().select_all();
  }

  // The members are built in this order and destroyed in reverse. The folder has to exist before
  // the services are built, the scripted set takes everything but the prompt from the services
  // current at that point, and the override is in place before the frame is made and until after
  // it is gone.
  fs::path documents;
  program_services services;
  platform::scripted_prompt prompt;
  platform::services scripted;
  platform::services_override installed;
  CMainFrame frame;
  // view() and document() read through this pointer, so a test that opens another document must
  // assign the new window here, and none may use them once the window is closed and deleted.
  CChildFrame* child = nullptr;
};

// Builds by hand what a drag of the selection carries: own text of the selection, put on an
// in-memory clipboard and turned into mime data, so the system clipboard is not involved.
TEST_F(SideBarsTest, DroppingTheViewsSelectionMakesAClipWithAThumbnail) {
  type_and_select("x+1");
  ceqn_export_mgr writer;
  mystring selection;
  ASSERT_TRUE(write_selection(writer, document().editor(), selection));
  platform::memory_clipboard blocks;
  ASSERT_TRUE(copy_equation_to_clipboard(blocks, selection.view(), copy_own_format));
  // The mime data belongs to the test, as no QDrag is there to take it over.
  std::unique_ptr<QMimeData> data(make_mime_data(blocks));
  drop(grid(), QPoint(40, 40), *data);

  ASSERT_EQ(grid().grid().count(), 1u);
  EXPECT_EQ(grid().grid().clips()[0].name, "clip-1");
  const QImage* const picture = grid().thumbnail("clip-1");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->size(), QSize(110, 85));
  EXPECT_TRUE(has_ink(*picture));
  EXPECT_TRUE(fs::exists(grid().folder() / "clip-1.qjc"));
  EXPECT_EQ(bars().clips().count_text(), "   1 clip");

  // Make a Clip names the next one; a text that does not parse adds nothing.
  ASSERT_TRUE(frame.commands().run(command_edit_make_clip));
  grid().AddClip("not own text", nullptr, std::nullopt);
  ASSERT_EQ(grid().grid().count(), 2u);
  EXPECT_EQ(grid().grid().clips()[1].name, "clip-2");
  EXPECT_EQ(bars().clips().count_text(), "   2 clips");
}

TEST_F(SideBarsTest, DraggingAClipIntoTheDocumentInsertsIt) {
  grid().AddClip(document_of("qr"), nullptr, std::nullopt);
  ASSERT_EQ(grid().grid().count(), 1u);
  const std::string empty = content_of(document().editor());
  std::unique_ptr<QMimeData> data(grid().DragData(0));
  ASSERT_NE(data, nullptr);
  // The view is a scroll area, so drag events go to its viewport rather than to the view itself.
  drop(*view().viewport(), QPoint(30, 30), *data);
  const std::string content = content_of(document().editor());
  EXPECT_NE(content, empty);
  EXPECT_NE(content.find("\\C(qr)"), std::string::npos) << content;

  // The grid's own Insert Equation does the same at the caret.
  grid().OnInsertEquation();
  const std::string twice = content_of(document().editor());
  // Both copies must stand in the one \C(...) run. As they are equal, the check cannot tell which
  // side of the first the second landed on.
  EXPECT_NE(twice.find("\\C(qrqr)"), std::string::npos) << twice;
}

TEST_F(SideBarsTest, ClipsRenameDeleteAndListFile) {
  const std::string a = document_of("a");
  for (int i = 0; i < 3; ++i) grid().AddClip(a, nullptr, std::nullopt);
  // Descending order puts the newest of clip-1 to clip-3 at index 0, which is the cell clicked
  // below. The rename and the delete then act on that selected clip.
  grid().SortClips(true);
  EXPECT_EQ(bars().clips().sort_text(), "Descending View");
  EXPECT_EQ(grid().grid().clips()[0].name, "clip-3");
  const std::optional<myrect> first = grid().grid().cell_of(0);
  ASSERT_TRUE(first);
  QTest::mouseClick(&grid(), Qt::LeftButton, Qt::NoModifier, QPoint(first->left + 20, first->top + 20));
  EXPECT_EQ(grid().grid().selected(), 0u);

  grid().OnRename();
  grid().rename_edit().setText("../escape");
  grid().rename_edit().clearFocus();
  // Losing the focus can end the edit by itself, and this signal comes on top of it. The single
  // message expected below shows that a refused name is reported once even so.
  emit grid().rename_edit().editingFinished();
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].text, "Can't rename the clip.");
  EXPECT_EQ(grid().grid().clips()[0].name, "clip-3");

  grid().OnRename();
  grid().rename_edit().setText("sum");
  emit grid().rename_edit().editingFinished();
  EXPECT_EQ(grid().grid().clips()[0].name, "sum");
  EXPECT_TRUE(fs::exists(grid().folder() / "sum.qjc"));
  EXPECT_FALSE(fs::exists(grid().folder() / "clip-3.qjc"));

  // OnDelete asks at once, so the answer has to be waiting in the prompt before the call.
  prompt.answers.push_back(platform::message_answer::yes);
  grid().OnDelete();
  EXPECT_FALSE(fs::exists(grid().folder() / "sum.qjc"));
  EXPECT_EQ(grid().grid().count(), 2u);

  // Leaving the folder writes its list in the grid's order.
  const fs::path folder = grid().folder();
  ASSERT_TRUE(fs::create_directories(folder / "Physics"));
  // The folder was made directly on disk, so the combo has to be refilled before the new name can
  // be found in it.
  bars().clips().RefillFolderCombo();
  QComboBox& folders = bars().clips().folder_combo();
  const int physics = folders.findText(QStringLiteral("Physics"));
  // findText gives -1 for a missing name. An index of 2 or more also shows that two other entries
  // come before the subfolder.
  ASSERT_GE(physics, 2);
  folders.setCurrentIndex(physics);
  // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the test emits
  // it to make the bar change folder.
  emit folders.activated(physics);
  EXPECT_EQ(grid().grid().count(), 0u);
  EXPECT_EQ(bars().clips().count_text(), "   0 clip");
  std::ifstream list(folder / "Clips.lst", std::ios::binary);
  const std::string listed((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  // After clip-3 was renamed and deleted, the descending order leaves clip-2 before clip-1. The
  // file is read in binary to compare the line ends exactly, including the one after the last
  // name.
  EXPECT_EQ(listed, "clip-2\nclip-1\n");
}

TEST_F(SideBarsTest, AUserItemInsertsOnClickAndLeavesOnAltClick) {
  CUserItemPalette& strip = bars().user_items().strip();
  bars().user_items().show();
  const palette_item fraction{0, 1, 0};
  strip.AddItem(fraction);
  // Adding the same item again is ignored: the strip holds one of each, so the count stays 1.
  strip.AddItem(fraction);
  ASSERT_EQ(strip.items().count(), 1u);
  const std::vector<myrect> cells = strip.cells();
  ASSERT_FALSE(cells.empty());
  const QPoint centre((cells[0].left + cells[0].right) / 2, (cells[0].top + cells[0].bottom) / 2);

  // The expected result comes from an editor of its own that inserts the same group and item, so
  // the test does not depend on how the template is written as text.
  ceqn_editor reference;
  reference.insert_template(fraction.group, fraction.item);
  const std::string empty = content_of(document().editor());
  QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, centre);
  EXPECT_EQ(content_of(document().editor()), content_of(reference));

  // A release one pixel away from the press inserts nothing.
  const std::string once = content_of(document().editor());
  QTest::mousePress(&strip, Qt::LeftButton, Qt::NoModifier, centre);
  QTest::mouseRelease(&strip, Qt::LeftButton, Qt::NoModifier, centre + QPoint(1, 0));
  EXPECT_EQ(content_of(document().editor()), once);

  // Alt+click asks before it removes the item, so the yes is queued first.
  prompt.answers.push_back(platform::message_answer::yes);
  QTest::mouseClick(&strip, Qt::LeftButton, Qt::AltModifier, centre);
  EXPECT_EQ(strip.items().count(), 0u);
  const fs::path list = documents / "Velmorant Equation Editor" / "Velmorant Solo" / "Velmorant User Data v7" / "UserItemList.qjd";
  std::ifstream in(list, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Removing the last item still writes the list file, which then holds just these three
  // characters.
  EXPECT_EQ(saved, "123");
}

TEST_F(SideBarsTest, TheWheelScrollsTheUserItemsOneItemPerNotch) {
  CUserItemPalette& strip = bars().user_items().strip();
  bars().user_items().show();
  for (std::int32_t item = 0; item < 12; ++item) strip.AddItem({1, 2, item});
  // A third of the preferred width cannot show all 12 items, so there is something to scroll. The
  // assertions below confirm that at least one cell shows but not all.
  strip.resize(strip.sizeHint().width() / 3, strip.height());
  const std::vector<myrect> cells = strip.cells();
  ASSERT_GE(cells.size(), 1u);
  ASSERT_LT(cells.size(), 12u);
  const QPoint first((cells[0].left + cells[0].right) / 2, (cells[0].top + cells[0].bottom) / 2);
  // Sends one wheel event over the first cell and returns the index of the item now shown there,
  // which is the scroll position in items.
  const auto turn = [&strip, first](int delta) {
    QWheelEvent wheel(first, strip.mapToGlobal(first), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&strip, &wheel);
    return strip.item_at(first);
  };
  // The turns build on each other, so their order matters. A notch is 120: -120 moves to item 1
  // and -240 on to item 3. The first 60 is half a notch and moves nothing, the second completes it
  // and goes back to 2. Then 120 gives 1, and 480 would go four items back but stops at 0.
  const struct {
    int delta;
    std::size_t first_item;
  } turns[] = {
      {-120, 1}, {-240, 3}, {60, 3}, {60, 2}, {120, 1}, {480, 0},
  };
  for (const auto& t : turns) EXPECT_EQ(turn(t.delta), t.first_item) << t.delta;
}

TEST_F(SideBarsTest, TheColourWindowColoursTheSelectionInOneUndoStep) {
  CColorListDialogBar& colors = bars().colors();
  colors.show();
  ASSERT_EQ(colors.application_colors().count(), 9u);
  type_and_select("ab");
  const std::string plain = content_of(document().editor());
  // "RGB-Red" (id 2) of the application list, double-clicked.
  CColorList& list = colors.application_list();
  QTest::mouseDClick(&list, Qt::LeftButton, Qt::NoModifier, list.row_rect(2).center());
  const std::string coloured = content_of(document().editor());
  EXPECT_NE(coloured, plain);
  color_unit_t red;
  std::int32_t id = 0;
  ASSERT_TRUE(colors.application_colors().find(2, red));
  // Colouring must also have put the colour into the document's own list, where it is looked up by
  // name.
  ASSERT_TRUE(document().editor().colors.find_match(red, id, color_match_name));
  // One undo has to bring back the plain text, which shows that the double click was recorded as a
  // single step.
  ASSERT_TRUE(frame.commands().run(command_edit_undo));  // Undo
  EXPECT_EQ(content_of(document().editor()), plain);

  // The full background refuses the default text colour.
  colors.application_list().ClearSelection();
  // The application list was cleared first, so the document list's colour 0 is the only one
  // selected when the button's action runs.
  colors.document_list().SelectById(0);
  colors.OnFullBackground();
  ASSERT_FALSE(prompt.messages.empty());
  // rfind with position 0 matches only at the start, so this compares the beginning of the message
  // and leaves its remaining words free.
  EXPECT_EQ(prompt.messages.back().text.rfind("The default Text color can not be used", 0), 0u);
}

TEST_F(SideBarsTest, NewColoursAreCheckedAndNamedUniquely) {
  CColorListDialogBar& colors = bars().colors();
  int asked = 0;
  // Stands in for the colour dialog: it fills in the definition, and returning true means the user
  // accepted. OnNew calls it again when the name is taken, so two calls are expected.
  colors.set_color_asker([&asked](color_definition& definition) {
    ++asked;
    // The first answer takes a name that exists; the second a free one.
    definition.set_name(asked == 1 ? "RGB-Red" : "Ocean");
    definition.set_mode(color_mode_gray);
    definition.set_value(0, 30);
    // A third call would count as a cancel, so a bar that kept refusing the names would end the
    // loop instead of hanging the test.
    return asked <= 2;
  });
  colors.OnNew();
  EXPECT_EQ(asked, 2);
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].text, "This color name already exists. Use other name.");
  ASSERT_EQ(colors.application_colors().count(), 10u);
  color_unit_t ocean;
  // The list started with nine colours at 0 to 8, so index 9 shows that the new one was added at
  // the end.
  ASSERT_TRUE(colors.application_colors().get(9, ocean));
  EXPECT_EQ(ocean.name_view(), "Ocean");
  EXPECT_EQ(ocean.model, 3);
}

TEST_F(SideBarsTest, TheColourDialogShowsGrayAndWebNames) {
  color_definition definition;
  CColorNameValue dialog(definition, &frame);
  dialog.mode_combo().setCurrentIndex(color_mode_gray);
  // Typed keys add to the text already there, so each field is cleared first.
  dialog.value_edit(0).clear();
  QTest::keyClicks(&dialog.value_edit(0), "30");
  // The second field shows the rest up to 100: 30 gives 70. The swatch follows it, as 70 percent
  // of 255 is 178.5, which rounds to 179, or b3 in hex, for each channel.
  EXPECT_EQ(dialog.value_edit(1).text(), "70");
  EXPECT_NE(dialog.swatch().styleSheet().indexOf(QStringLiteral("#b3b3b3")), -1);

  dialog.mode_combo().setCurrentIndex(color_mode_web);
  const std::array<const char*, 3> values = {"0", "255", "255"};
  for (int field = 0; field < 3; ++field) {
    dialog.value_edit(field).clear();
    QTest::keyClicks(&dialog.value_edit(field), values[static_cast<std::size_t>(field)]);
  }
  EXPECT_EQ(dialog.alias_label().text(), "(Aqua =\n Cyan)");
  EXPECT_EQ(dialog.named_combo().currentText(), "3  Aqua");
  // 300 is above the limit: the previous value stays.
  dialog.value_edit(0).clear();
  // The keys arrive one by one: 3 and 30 are accepted, and the last 0 is refused because it would
  // make 300. That leaves 30 in the field.
  QTest::keyClicks(&dialog.value_edit(0), "300");
  EXPECT_EQ(dialog.value_edit(0).text(), "30");
}

TEST_F(SideBarsTest, TheNudgePadMovesTheSelection) {
  CNudgeDialogBar& nudge = bars().nudge();
  nudge.show();
  type_and_select("x");
  // The pad is enabled only by a refresh that sees a selection, so the bar is updated after the
  // typing and before the click.
  nudge.UpdateValues();
  ASSERT_TRUE(nudge.pad().isEnabled());
  CNudgeButtonsItem& pad = nudge.pad();
  // The right arrow, at (50, 30) of the picture.
  const QPoint right = pad.origin() + QPoint(50, 30);
  QTest::mouseClick(&pad, Qt::LeftButton, Qt::NoModifier, right);
  // The step is read back rather than written into the test, which only needs it to be positive
  // and to repeat.
  const int step = nudge.horizontal_field().text().toInt();
  EXPECT_GT(step, 0);
  EXPECT_EQ(nudge.vertical_field().text(), "0");
  // Pressing, leaving the arrow and releasing outside sends nothing.
  QTest::mousePress(&pad, Qt::LeftButton, Qt::NoModifier, right);
  // This point is the centre, which resets when it is clicked. Released here after a press on the
  // arrow, the mouse must neither nudge nor reset, so the offset stays at one step.
  QTest::mouseMove(&pad, pad.origin() + QPoint(29, 30));
  QTest::mouseRelease(&pad, Qt::LeftButton, Qt::NoModifier, pad.origin() + QPoint(29, 30));
  EXPECT_EQ(nudge.horizontal_field().text().toInt(), step);
  // The centre resets.
  QTest::mouseClick(&pad, Qt::LeftButton, Qt::NoModifier, pad.origin() + QPoint(29, 30));
  EXPECT_EQ(nudge.horizontal_field().text(), "0");

  // The fields keep digits and a leading minus; Apply sets what they hold.
  nudge.horizontal_field().clear();
  // The letter is dropped and the digits close up, so 1a2 becomes 12. Below, the second minus is
  // dropped in the same way and --5 becomes -5.
  QTest::keyClicks(&nudge.horizontal_field(), "1a2");
  EXPECT_EQ(nudge.horizontal_field().text(), "12");
  nudge.vertical_field().clear();
  QTest::keyClicks(&nudge.vertical_field(), "--5");
  EXPECT_EQ(nudge.vertical_field().text(), "-5");
  QTest::mouseClick(&nudge.apply_button(), Qt::LeftButton);
  EXPECT_EQ(nudge.horizontal_field().text(), "12");
  EXPECT_EQ(nudge.vertical_field().text(), "-5");
}

TEST_F(SideBarsTest, TheNudgeFieldsShowTheOffsetOfWhatWasNudged) {
  CNudgeDialogBar& nudge = bars().nudge();
  nudge.show();
  const QPoint right = nudge.pad().origin() + QPoint(50, 30);
  const QPoint down = nudge.pad().origin() + QPoint(29, 55);
  struct selection_case {
    const char* typed;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  // Selected by Select All, by Shift+Left (the moving end at the start of the line) and by
  // Shift+Home over two elements.
  const selection_case cases[] = {
      {"x", Qt::Key_A, Qt::ControlModifier},
      {"x", Qt::Key_Left, Qt::ShiftModifier},
      {"a+b", Qt::Key_Home, Qt::ShiftModifier},
  };
  for (const selection_case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + QKeySequence(c.key | c.modifiers).toString().toStdString());
    // A new document for each case starts with no offset, so the expected one and two steps hold
    // each time. The nudge bar belongs to the frame and is shared by all of them.
    child = frame.file_new();
    view().setFocus();
    QTest::keyClicks(&view(), c.typed);
    QTest::keyClick(&view(), c.key, c.modifiers);
    // The three ways of selecting must all leave a selection before the pad is tried, or the later
    // failures would say little.
    ASSERT_EQ(document().editor().has_selection, 1);
    nudge.UpdateValues();
    ASSERT_TRUE(nudge.pad().isEnabled());
    QTest::mouseClick(&nudge.pad(), Qt::LeftButton, Qt::NoModifier, right);
    const int step = nudge.horizontal_field().text().toInt();
    EXPECT_GT(step, 0);
    QTest::mouseClick(&nudge.pad(), Qt::LeftButton, Qt::NoModifier, down);
    EXPECT_EQ(nudge.horizontal_field().text().toInt(), step);
    // Down counts as positive and uses the same step as right, and the horizontal offset is kept.
    EXPECT_EQ(nudge.vertical_field().text().toInt(), step);
    // The keys nudge too, and the fields follow.
    QTest::keyClick(&view(), Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
    // No UpdateValues call comes before this, so the key command itself has to refresh the fields:
    // one step from the pad and one from the key make two.
    EXPECT_EQ(nudge.horizontal_field().text().toInt(), 2 * step);
    EXPECT_EQ(nudge.vertical_field().text().toInt(), step);
  }
}

TEST_F(SideBarsTest, CtrlMMakesAClipOfTheSelection) {
  type_and_select("x+1");
  ASSERT_EQ(grid().grid().count(), 0u);
  QTest::keyClick(&view(), Qt::Key_M, Qt::ControlModifier);
  ASSERT_EQ(grid().grid().count(), 1u);
  EXPECT_TRUE(fs::exists(grid().folder() / (grid().grid().clips()[0].name + ".qjc")));
  // Without a selection there is nothing to keep.
  QTest::keyClick(&view(), Qt::Key_End);
  QTest::keyClick(&view(), Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(grid().grid().count(), 1u);
}

TEST_F(SideBarsTest, TheSizeBarReadsTheEquationWhateverTheZoom) {
  CSizeInfoDialogBar& size = bars().size();
  type_and_select("x+y");
  size.UpdateValues();
  // Kept as the reference, since the size belongs to the equation and not to its picture on the
  // screen.
  const QString at_100 = size.value(0).text();
  EXPECT_FALSE(at_100.isEmpty());
  EXPECT_GT(at_100.toDouble(), 5.0);
  view().set_zoom(200);
  size.UpdateValues();
  // Glyphs round to whole pixels at each zoom: the width stays within a point.
  EXPECT_NEAR(size.value(0).text().toDouble(), at_100.toDouble(), 1.0);
  size.unit_list().setCurrentIndex(4);
  // Choosing another unit rewrites the value at once, without a call to UpdateValues.
  EXPECT_TRUE(size.value(0).text().contains(QLatin1Char('p')));
  // With the change flags cleared, the close has no unsaved edit to ask about.
  document().ClearChangeFlags();
  child->close();
  // processEvents does not carry out deleteLater on its own, so the deferred deletion is forced
  // here. The bar is then updated with no document open and must go blank and disabled.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  size.UpdateValues();
  EXPECT_FALSE(size.unit_list().isEnabled());
  EXPECT_TRUE(size.value(0).text().isEmpty());
}

// Typing in the view refreshes the size bar once the burst of keys is handled, as it does the
// format controls: the width grows with what is typed.
TEST_F(SideBarsTest, TheSizeBarFollowsTyping) {
  const CSizeInfoDialogBar& size = bars().size();
  view().setFocus();
  QTest::keyClicks(&view(), "x");
  QApplication::processEvents();
  const double one_letter = size.value(0).text().toDouble();
  EXPECT_GT(one_letter, 0.0);
  QTest::keyClicks(&view(), "+y+z");
  QApplication::processEvents();
  // Five characters against one: asking for more than three times the width leaves room for glyphs
  // narrower than x.
  EXPECT_GT(size.value(0).text().toDouble(), 3 * one_letter);
}

// Edits that come from elsewhere than the view's keys and clicks refresh the size bar too.
TEST_F(SideBarsTest, TheSizeBarFollowsEditsFromPalettesDropsAndMenus) {
  CUserItemPalette& strip = bars().user_items().strip();
  bars().user_items().show();
  strip.AddItem(palette_item{0, 1, 0});
  const std::vector<myrect> cells = strip.cells();
  ASSERT_FALSE(cells.empty());
  const QPoint cell((cells[0].left + cells[0].right) / 2, (cells[0].top + cells[0].bottom) / 2);
  // document_of empties the equation again, so the clip is ready before the first round without
  // leaving its text behind.
  grid().AddClip(document_of("qrst"), nullptr, std::nullopt);
  // Each edit runs through a different path into the document. The names appear in failure
  // messages to tell which path did not refresh the bar.
  const struct {
    const char* name;
    std::function<void()> edit;
  } edits[] = {
      {"a palette item", [&] { view().insert_palette_item(palette_item{0, 1, 0}); }},
      {"a user item's click", [&] { QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, cell); }},
      {"a dropped clip",
       [&] {
         std::unique_ptr<QMimeData> data(grid().DragData(0));
         drop(*view().viewport(), QPoint(30, 30), *data);
       }},
      {"the clip bar's Insert Equation", [&] { grid().OnInsertEquation(); }},
      {"the Edit menu's Undo", [&] { frame.commands().run(command_edit_undo); }},
  };
  const CSizeInfoDialogBar& size = bars().size();
  for (const auto& edit : edits) {
    // Every round starts again from x+y, so the edits do not pile up and Undo always has fresh
    // typing to take back.
    frame.commands().run(command_edit_select_all);
    frame.commands().run(command_edit_delete);
    view().setFocus();
    QTest::keyClicks(&view(), "x+y");
    QApplication::processEvents();
    // Read after the typing has been handled, so that a late refresh from the keys cannot pass for
    // one caused by the edit.
    const QString before = size.value(0).text();
    ASSERT_FALSE(before.isEmpty()) << edit.name;
    edit.edit();
    QApplication::processEvents();
    EXPECT_NE(size.value(0).text(), before) << edit.name;
  }
}

TEST_F(SideBarsTest, WindowMenuItemsShowAndHideTheBars) {
  for (const command_id id : {command_window_clips, command_window_color, command_window_nudge,
                              command_window_size_info, command_window_user_item_toolbar}) {
    // Only the change of the check mark is tested, so the test holds whether a bar is shown or
    // hidden at the start.
    const bool before = frame.commands().state(id, "").checked;
    ASSERT_TRUE(frame.commands().run(id));
    EXPECT_NE(frame.commands().state(id, "").checked, before) << id;
  }
}

// Docked beside the palettes in a small window, the user-item bar keeps its whole title between
// its left edge and its float and close buttons.
TEST_F(SideBarsTest, TheDockedUserItemBarShowsItsWholeTitle) {
  frame.resize(500, 400);
  QApplication::processEvents();
  CUserItemDialogBar& bar = bars().user_items();
  ASSERT_FALSE(bar.isFloating());
  // Starts at the full width, meaning no button found. The search takes direct children only,
  // which leaves out buttons inside the bar's content, and the assertion after it fails if no
  // visible title button was met.
  int buttons_left = bar.width();
  for (QAbstractButton* const button : bar.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    if (button->isVisible()) buttons_left = std::min(buttons_left, button->x());
  }
  ASSERT_LT(buttons_left, bar.width());
  const int margin = bar.style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, &bar);
  // The title needs a margin on both sides. With buttons starting at 200 and a margin of 4, the
  // text may be at most 192 wide.
  EXPECT_GE(buttons_left - 2 * margin, bar.fontMetrics().horizontalAdvance(bar.windowTitle()));
}

// Pictures of every bar for a person to look at, at ratio 1 and 2, when a folder is named.
TEST_F(SideBarsTest, Screenshots) {
  if (screenshot_folder() == nullptr) GTEST_SKIP() << "VELMORANT_SCREENSHOTS names no folder";
  grid().AddClip(document_of("a+b"), nullptr, std::nullopt);
  grid().AddClip(document_of("x=1"), nullptr, std::nullopt);
  // Left selected so that the nudge and size bars have something to show when they are updated
  // below.
  type_and_select("x+1");
  bars().user_items().strip().AddItem({0, 1, 0});
  bars().user_items().strip().AddItem({1, 2, 3});
  bars().colors().show();
  bars().UpdateValues();
  QApplication::processEvents();
  const std::array<std::pair<const char*, QWidget*>, 5> shots = {{
      {"clips", &bars().clips()},
      {"user_items", &bars().user_items()},
      {"colors", &bars().colors()},
      {"nudge", &bars().nudge()},
      {"size", &bars().size()},
  }};
  for (const auto& [name, widget] : shots) save_screenshot(*widget, name);
}

}  // namespace
