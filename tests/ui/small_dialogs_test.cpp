/*
 * Drives the program's small modal dialogs through a real main frame and checks what they leave in
 * the document, the editor and the profile. A modal dialog blocks the call that opens it, so a
 * test first queues a handler with on_next_modal and then starts the dialog; run_with packs that
 * order for commands. Handlers pass their findings out through captured locals, which are checked
 * once the dialog has closed. Document changes are judged by comparing the saved text before and
 * after, also across an undo. Settings that outlive a test are saved when the fixture is built and
 * put back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../platform/temporary_folder.h"
#include "app/document/cvelmorant_doc.h"
#include "editing/edit_script.h"
#include "platform/app_settings.h"
#include "platform/services.h"
#include "ui/frames/cchild_frame.h"
#include "ui/frames/cmain_frame.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/dialogs/qt_option_dialogs.h"
#include "ui/frames/program_services.h"

#include "dialog_driving.h"
#include "screenshots.h"

namespace {

// Types into a line edit as the user does, so that its textEdited handlers run.
void type_into(QLineEdit& box, const QString& text) {
  // The selection makes the first key replace the old content instead of adding to it. With an
  // empty text no key is sent and the box keeps what it had.
  box.setFocus();
  box.selectAll();
  QTest::keyClicks(&box, text);
}

// Members are built in the order of their declaration: services comes before the frame that is
// given it, and goes after it on destruction. The two saved_ members are filled before the
// constructor's body opens a document.
struct SmallDialogsTest : ::testing::Test {
  SmallDialogsTest() : services(VELMORANT_FONT_DIR), frame(services, false) {
    frame.resize(900, 600);
    frame.show();
    child = frame.file_new();
    // Focus, painting and screenshots need a window that is really on the screen. EXPECT is used
    // because the return in an ASSERT does not compile in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
  }
  // The dialogs write the profile, which later tests of the program read.
  ~SmallDialogsTest() override {
    // The destructor's body runs while services and frame still exist, as members go after it. A
    // key that was absent was read as its fallback, so it is written back with that value: a
    // missing SizeUnit ends as 2.
    for (const auto& [key, value] : saved_keys) profile().write_int(platform::settings_section, key, value);
    platform::current_services().state.import_export = saved_options;
  }

  CVelmorantDoc& doc() { return child->document(); }
  // The script works on the editor directly and not through the view, hence the refresh at the
  // end. A failing ASSERT leaves only this helper, so the test itself goes on.
  void edit(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream notes;
    ASSERT_TRUE(run_edit_script(doc().editor(), in, notes).ok);
    child->view().refresh();
  }
  // Gives the document's own text from the \CONTENT mark on, so that comparisons ignore what
  // stands before it. Without the mark, find gives npos and min turns that into the text's size:
  // the result is an empty string, where substr alone would throw.
  std::string bytes() {
    std::string text;
    doc().write_own_text(text);
    return text.substr(std::min(text.find("\\CONTENT"), text.size()));
  }
  // Runs a command whose dialog act handles (and closes).
  void run_with(command_id id, std::function<void(QWidget&)> act) {
    bool acted = false;
    // Must be queued before the command runs, because run comes back only after the modal dialog
    // has closed.
    QTimer* const waiting = on_next_modal(nullptr, [&](QWidget& dialog) {
      acted = true;
      act(dialog);
    });
    const bool ran = frame.commands().run(id);
    // The handler refers to acted and act, which end with this function, so a handler that has not
    // run must not stay queued. It is deleted before the ASSERT below can return.
    if (!acted) delete waiting;
    ASSERT_TRUE(ran) << id;
    EXPECT_TRUE(acted) << id;
  }
  float selection_size() {
    float size = 0;
    EXPECT_TRUE(doc().editor().selection_point_size(size));
    return size;
  }
  platform::profile& profile() { return platform::current_services().app_profile; }

  program_services services;
  CMainFrame frame;
  CChildFrame* child = nullptr;
  // A copy, not a reference, so that a test may change the shared options and the destructor still
  // has the old ones.
  platform::import_export_values saved_options = platform::current_services().state.import_export;
  // The keys are string literals, so the stored pointers stay valid until the destructor writes
  // the values back. A key that a new test changes has to be added to this list with its fallback.
  std::vector<std::pair<const char*, int>> saved_keys = [this] {
    std::vector<std::pair<const char*, int>> keys;
    for (const auto& [key, fallback] : {std::pair{"SizeUnit", 2}, {"StartUp", 0}, {"FilePos", 0}}) {
      keys.emplace_back(key, profile().get_int(platform::settings_section, key, fallback));
    }
    return keys;
  }();
};

TEST_F(SmallDialogsTest, SizeUnitMakesDefaultAtOnceAndOkChangesTheDocumentsUnit) {
  // Sets a known starting unit, whatever the profile had given the editor.
  doc().editor().size_unit = cunit::mm;
  run_with(command_size_change_unit, [&](QWidget& dialog) {
    save_screenshot(dialog, "size_unit");
    auto& units = child_named<QComboBox>(dialog, "unit");
    ASSERT_EQ(units.count(), 5);
    EXPECT_EQ(units.currentText(), QStringLiteral("mm"));
    // Entry 4 is the pica, which the editor and the profile hold as cunit::pc. The button must
    // store it in both while the dialog is still open.
    units.setCurrentIndex(4);
    child_named<QPushButton>(dialog, "make_default").click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(doc().editor().size_unit, cunit::pc);
    EXPECT_EQ(profile().get_int(platform::settings_section, "SizeUnit", 0), cunit::pc);
    // This choice is made after the button was pressed, so Cancel drops it and the unit stays
    // cunit::pc.
    units.setCurrentIndex(1);
    press_button_with_text(dialog, QStringLiteral("Cancel"));
  });
  EXPECT_EQ(doc().editor().size_unit, cunit::pc);
  run_with(command_size_change_unit, [&](QWidget& dialog) {
    auto& units = child_named<QComboBox>(dialog, "unit");
    EXPECT_EQ(units.currentText(), QStringLiteral("pica"));
    // Entry 3 is the inch. Here the button is not used, so OK alone has to carry the unit to the
    // editor.
    units.setCurrentIndex(3);
    press_button_with_text(dialog, QStringLiteral("OK"));
  });
  EXPECT_EQ(doc().editor().size_unit, cunit::in);
}

TEST_F(SmallDialogsTest, OtherSizeRefusesAnOutOfRangeSizeAndAppliesPicasAsPoints) {
  edit("type ab\nselect-all\n");
  const std::string before = bytes();
  run_with(command_size_other, [&](QWidget& dialog) {
    save_screenshot(dialog, "other_size");
    auto& size = child_named<QLineEdit>(dialog, "size");
    EXPECT_EQ(size.text(), QStringLiteral("12"));
    bool warned = false;
    // The warning opens on top of a dialog that is modal itself, so that dialog is passed along,
    // where calls made with no dialog open pass nullptr. The warning comes up during the typing,
    // hence the handler is queued first and warned is already set when type_into returns.
    on_next_modal(&dialog, [&](QWidget& box) {
      warned = true;
      press_button_with_text(box, QStringLiteral("OK"));
    });
    type_into(size, QStringLiteral("200"));
    EXPECT_TRUE(warned);
    EXPECT_EQ(size.text(), QStringLiteral("12"));
    child_named<QComboBox>(dialog, "unit").setCurrentIndex(4);
    EXPECT_EQ(size.text(), QStringLiteral("1p0"));
    // A pica has 12 points, so the 12 points above read as 1p0, and 1p6 means 12 + 6 = 18 points,
    // the size expected after OK.
    type_into(size, QStringLiteral("1p6"));
    press_button_with_text(dialog, QStringLiteral("OK"));
  });
  EXPECT_FLOAT_EQ(selection_size(), 18);
  ASSERT_TRUE(frame.commands().run(command_edit_undo));
  EXPECT_EQ(bytes(), before);
  // The same typing ended by Cancel must leave the text as it was.
  run_with(command_size_other, [&](QWidget& dialog) {
    type_into(child_named<QLineEdit>(dialog, "size"), QStringLiteral("30"));
    press_button_with_text(dialog, QStringLiteral("Cancel"));
  });
  EXPECT_EQ(bytes(), before);
}

TEST_F(SmallDialogsTest, TheFontChooserAppliesTheChosenPartsAsOneUndoStep) {
  edit("type ab\nselect-all\n");
  const std::string before = bytes();
  // Lives outside the handler because the face is compared again after the dialog has closed.
  QString chosen;
  run_with(command_style_font, [&](QWidget& dialog) {
    auto& faces = child_named<QListWidget>(dialog, "faces");
    ASSERT_GT(faces.count(), 0);
    const QList<QListWidgetItem*> found = faces.findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly);
    // Takes the first face of the list where Liberation Serif is not installed; the checks use
    // chosen, so they hold for either.
    faces.setCurrentItem(found.isEmpty() ? faces.item(0) : found.front());
    chosen = faces.currentItem()->text();
    EXPECT_EQ(child_named<QLineEdit>(dialog, "face").text(), chosen);
    auto& styles = child_named<QListWidget>(dialog, "styles");
    styles.setCurrentRow(2);  // Bold
    // A size that is no size is refused and the dialog stays.
    type_into(child_named<QLineEdit>(dialog, "size"), QStringLiteral("x"));
    bool refused = false;
    on_next_modal(&dialog, [&](QWidget& box) {
      refused = true;
      press_button_with_text(box, QStringLiteral("OK"));
    });
    press_button_with_text(dialog, QStringLiteral("OK"));
    EXPECT_TRUE(refused);
    EXPECT_TRUE(dialog.isVisible());
    type_into(child_named<QLineEdit>(dialog, "size"), QStringLiteral("14"));
    // The list of sizes follows the typed text: 14 stands in row 5, counted from 0.
    EXPECT_EQ(child_named<QListWidget>(dialog, "sizes").currentRow(), 5);
    save_screenshot(dialog, "font");
    press_button_with_text(dialog, QStringLiteral("OK"));
  });
  // The flag is set before the update so that the checks below see the selection's present format
  // and not one worked out before the dialog.
  doc().editor().format_stale = 1;
  doc().editor().update_format_state();
  EXPECT_EQ(QString::fromLatin1(doc().editor().format_font.c_str()), chosen);
  // Only the two low bits of the face are compared: 1 means that bold is set and the other bit is
  // clear.
  EXPECT_EQ(doc().editor().format_face & 3, 1);
  EXPECT_FLOAT_EQ(selection_size(), 14);
  // A single undo has to take back face, style and size together.
  ASSERT_TRUE(frame.commands().run(command_edit_undo));
  EXPECT_EQ(bytes(), before);
}

TEST_F(SmallDialogsTest, TheFontChooserLeavesMixedPartsUnchosen) {
  // One letter bold: the selection's style is mixed and its list starts without a choice.
  edit("type ab\nselect 0.0 0.1\n");
  ASSERT_TRUE(frame.commands().run(command_style_bold));
  edit("select-all\n");
  // Taken after the bold command, so the comparison at the end covers the mixed style too.
  const std::string before = bytes();
  run_with(command_style_font, [&](QWidget& dialog) {
    // A row of -1 is how Qt reports that a list has no current item. The size is the same on both
    // letters, so it is shown all the same.
    EXPECT_EQ(child_named<QListWidget>(dialog, "styles").currentRow(), -1);
    EXPECT_EQ(child_named<QLineEdit>(dialog, "size").text(), QStringLiteral("12"));
    press_button_with_text(dialog, QStringLiteral("Cancel"));
  });
  EXPECT_EQ(bytes(), before);
}

TEST_F(SmallDialogsTest, ANativeCompositionInTheViewOpensTheLocalInputBox) {
  edit("select-all\n");
  CVelmorantView& view = child->view();
  view.setFocus();
  // Sends the view an event with composing text only, without attributes or a commit string, as an
  // input method does in the middle of a composition.
  const auto compose = [&](const QString& preedit) {
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(&view, &event);
  };
  // A dead key stays with the view (a box that opened all the same is closed, so the test ends).
  bool opened = false;
  QTimer* const watching = on_next_modal(nullptr, [&](QWidget& dialog) {
    opened = true;
    static_cast<QDialog&>(dialog).reject();
  });
  compose(QStringLiteral("^"));
  // The box could also open from the event loop after the event has been handled, so some time
  // passes before its absence counts.
  QTest::qWait(100);
  EXPECT_FALSE(opened);
  // The unused watcher has to go before the next handler is queued, or both would wait for the
  // same box.
  if (!opened) delete watching;

  bool shown = false;
  on_next_modal(nullptr, [&](QWidget& dialog) {
    shown = true;
    save_screenshot(dialog, "local_input");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Input local statement"));
    child_named<QLineEdit>(dialog, "text").setText(QStringLiteral("x\u00e9"));
    press_button_with_text(dialog, QStringLiteral("OK"));
  });
  compose(QStringLiteral("n"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }));
  // The handler sets shown before it presses OK, so the text may reach the document a little
  // later; hence the second wait. The plain x is saved as \C(x) and the accented letter by its
  // code, U+00E9 = 233.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bytes().find("\\C(x)\\u(233)") != std::string::npos; })) << bytes();

  const std::string typed = bytes();
  shown = false;
  on_next_modal(nullptr, [&](QWidget& dialog) {
    shown = true;
    child_named<QLineEdit>(dialog, "text").setText(QStringLiteral("y"));
    press_button_with_text(dialog, QStringLiteral("Cancel"));
  });
  // A Hangul letter opens the box as well; this time Cancel must keep its text out.
  compose(QStringLiteral("\u3131"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }));
  // Gives a wrongly inserted text time to arrive before the comparison.
  QTest::qWait(20);
  EXPECT_EQ(bytes(), typed);
}

TEST_F(SmallDialogsTest, TipsShowAtStartUnlessStartUpIsSet) {
  temporary_folder folder;
  platform::import_export_values& options = platform::current_services().state.import_export;
  // Points the default style folder at the temporary one, which gets a tips.txt. The fixture's
  // destructor puts the options back.
  options.use_default_path_style_set = 1;
  options.default_path_style_set = folder.path().string();
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the dialog is shown.
  std::ofstream(folder.path() / "tips.txt") << "First tip\n";
  profile().write_int(platform::settings_section, "StartUp", 0);
  // Built without a parent window, and the tips box must then have none either.
  qt_option_dialogs dialogs(nullptr, services);
  bool shown = false;
  QTimer* const waiting = on_next_modal(nullptr, [&](QWidget& dialog) {
    shown = true;
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    press_button_with_text(dialog, QStringLiteral("Close"));
  });
  EXPECT_TRUE(show_tips_at_start(dialogs, services.profile()));
  EXPECT_TRUE(shown);
  if (!shown) delete waiting;

  profile().write_int(platform::settings_section, "StartUp", 1);
  bool shown_again = false;
  // If the box opened all the same, this handler would close it, so the call below returns and the
  // test fails instead of hanging.
  QTimer* const watching = on_next_modal(nullptr, [&](QWidget& dialog) {
    shown_again = true;
    static_cast<QDialog&>(dialog).reject();
  });
  EXPECT_FALSE(show_tips_at_start(dialogs, services.profile()));
  EXPECT_FALSE(shown_again);
  if (!shown_again) delete watching;
}

TEST_F(SmallDialogsTest, AboutShowsItsPictureWithTheVersionLinesAndOneCloseButton) {
  run_with(command_app_about, [](QWidget& dialog) {
    save_screenshot(dialog, "about");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Velmorant Solo v8.4"));
    EXPECT_EQ(child_named<QLabel>(dialog, "aboutLines").text(),
              QStringLiteral("Version No. : Velmorant Solo v8.4  (v8.42-r32)\nBuild Date : Mar. 5, 2018"));
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Close"));
    // The lines are painted under the picture: ink in their band, on the pale ground.
    QWidget& painted = child_named<QWidget>(dialog, "aboutPicture");
    const QImage picture = painted.grab().toImage().scaled(painted.size());  // in the box's own pixels at any ratio
    // The band is 285 by 30 pixels, 8550 in all, and more than 100 must be dark. The ground colour
    // checked below has a grey value of 229, so it does not count as ink.
    int ink = 0;
    for (int y = 300; y < 330; ++y) {
      for (int x = 15; x < 300; ++x) ink += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(233, 233, 211));
    // This click closes the dialog and lets run_with return.
    buttons[0]->click();
  });
}

TEST_F(SmallDialogsTest, OpeningAFileThatIsOpenAlreadySaysSoAndShowsItsWindow) {
  temporary_folder folder;
  const std::filesystem::path file = folder.path() / "open.qjf";
  std::string text;
  ASSERT_TRUE(doc().write_own_text(text));
  // Saves the fixture's own document as the file to open. The temporary stream closes here, so
  // open_file finds the whole text.
  std::ofstream(file, std::ios::binary) << text;
  CChildFrame* const first = frame.open_file(file);
  ASSERT_NE(first, nullptr);
  // Puts another window in front; otherwise the check of the active child below would hold without
  // any switching.
  frame.file_new();
  QString message;
  QTimer* const waiting = on_next_modal(nullptr, [&](QWidget& box) {
    // Qt's message box gives the label with its text this object name.
    message = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
    static_cast<QDialog&>(box).accept();
  });
  // The same file by another name of it.
  EXPECT_EQ(frame.open_file(folder.path() / "." / "open.qjf"), first);
  if (message.isEmpty()) delete waiting;
  EXPECT_EQ(message, QStringLiteral("File already opened!"));
  EXPECT_EQ(frame.active_child(), first);
  // The fixture's document, the opened file and the new one make three; the second open must not
  // add a fourth.
  EXPECT_EQ(frame.children().size(), 3u);
}

// Printing draws the equation on the printer's painter: a PDF holds no picture of the page, and the
// preview shows the equation on the page.
TEST_F(SmallDialogsTest, PrintingToPdfKeepsTextAndThePreviewShowsThePage) {
  edit("type wxyz+1\n");
  temporary_folder folder;
  const QString pdf = QString::fromStdString((folder.path() / "printed.pdf").string());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(child->view().print(printer));
  // Drawn as vectors, not as a picture of the page.
  std::ifstream in(pdf.toStdString(), std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("%PDF"), std::string::npos);
  // A picture embedded in a PDF is an object with this entry, so its absence shows that the page
  // was not drawn as a bitmap.
  EXPECT_EQ(written.find("/Subtype /Image"), std::string::npos);

  QPrinter previewed(QPrinter::HighResolution);
  QPrintPreviewWidget preview(&previewed);
  // The preview widget paints nothing by itself: it asks for the pages through this signal, so the
  // connection has to stand before updatePreview.
  QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [this](QPrinter* target) { child->view().print(*target); });
  preview.resize(600, 800);
  preview.show();
  preview.updatePreview();
  preview.fitInView();
  // Lets the pending layout and paint events run before the widget is grabbed.
  QApplication::processEvents();
  save_screenshot(preview, "print_preview");
  const QImage page = preview.grab().toImage();
  // The page is the white area; the equation's dark ink lies inside it.
  QRect paper;
  // Uniting a null rectangle with another gives the other, so paper grows from nothing into the
  // box around the nearly white pixels.
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) > 250) paper |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_GT(paper.width(), 100);
  int dark = 0;
  // Stays two pixels or more inside the paper, so that a dark page edge does not count as ink.
  for (int y = paper.top() + 2; y < paper.bottom() - 2; ++y) {
    for (int x = paper.left() + 2; x < paper.right() - 2; ++x) dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
  }
  EXPECT_GT(dark, 10);

  // The letters stay text that a PDF reader finds.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  // Reached only where pdftotext is installed; the checks above have run in either case.
  const std::string text_file = (folder.path() / "printed.txt").string();
  // The single quotes keep a path with blanks in one piece for the shell.
  ASSERT_EQ(std::system(("pdftotext '" + pdf.toStdString() + "' '" + text_file + "'").c_str()), 0);
  std::ifstream text_in(text_file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(text_in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("wxyz"), std::string::npos) << text;
  // The digit is looked for by itself, so the check does not depend on how the tool sets the plus
  // sign and the space around it.
  EXPECT_NE(text.find('1'), std::string::npos) << text;
}

}  // namespace
