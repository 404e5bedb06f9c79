/*
 * Drives an equation view with synthetic key, mouse, wheel, input method, clipboard, drop and
 * print actions and checks the outcome mostly through the document's own text. The fixture opens a
 * main frame with one document, which view() and editor() reach through child. The expected text
 * comes either from script_result, which runs an edit script in a separate editor, or from the
 * document itself before it is copied or written to a file. The clipboard is shared by the whole
 * process, so a test reads it straight after its own copy.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPrinter>
#include <QTest>
#include <QWheelEvent>

#include "editing/ceqn_editor.h"
#include "editing/edit_script.h"
#include "model/tree/ceq.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "app/document/cvelmorant_doc.h"
#include "ui/frames/cchild_frame.h"
#include "ui/frames/cmain_frame.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/frames/program_services.h"

namespace {

// The root element as the own text writes it.
std::string content_of(const ceqn_editor& editor) {
  ceqn_export_mgr writer;
  mystring out;
  writer.write_element(out, editor.root(), nullptr);
  return std::string(out.view());
}

// A failed script is recorded as a test failure without stopping the test; whatever the editor
// then holds is still returned.
std::string script_result(const std::string& script) {
  ceqn_editor editor;
  std::istringstream in(script);
  std::ostringstream notes;
  EXPECT_TRUE(run_edit_script(editor, in, notes).ok);
  return content_of(editor);
}

// The process id keeps test processes that run side by side out of each other's folder. Within one
// process the path is the same on each call, so a test that removes the folder also removes what
// any other call put there.
std::filesystem::path temporary_folder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("velmorant-ui-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// The program's services and a main frame with one new document.
struct ViewTest : ::testing::Test {
  // Waiting until the window is exposed is enough here, as the tests send their events to the
  // view, its viewport or the frame by name and do not depend on which widget has the focus.
  ViewTest() : services(VELMORANT_FONT_DIR), frame(services, false) {
    frame.resize(900, 600);
    frame.show();
    child = frame.file_new();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
  }

  // Both accessors stay with the fixture's first document, even after a test opens more with
  // file_new, because child is set once in the constructor.
  CVelmorantView& view() { return child->view(); }
  ceqn_editor& editor() { return child->document().editor(); }

  // Qt counts a wheel turn in eighths of a degree, so a delta of 120 is one notch of a common
  // mouse. The event goes to the viewport and is handled before sendEvent returns, so the zoom can
  // be read at once.
  void wheel(int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(20, 20);
    QWheelEvent event(at, view().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(view().viewport(), &event);
  }

  // Declared before frame so that the services exist when the frame is built with them and outlive
  // it.
  program_services services;
  CMainFrame frame;
  CChildFrame* child = nullptr;
};

TEST_F(ViewTest, KeysGiveTheOwnTextOfTheSameEditScript) {
  QTest::keyClicks(&view(), "a+");
  QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(&view(), "1");
  QTest::keyClick(&view(), Qt::Key_Down);
  QTest::keyClicks(&view(), "x");
  QTest::keyClick(&view(), Qt::Key_Right);
  QTest::keyClick(&view(), Qt::Key_H, Qt::ControlModifier);
  QTest::keyClicks(&view(), "2");
  QTest::keyClick(&view(), Qt::Key_Backspace);
  QTest::keyClicks(&view(), "3");
  QTest::keyClick(&view(), Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
  // The script repeats the key calls above one for one; a key added there needs its line here.
  const std::string script =
      "type a+\nkey ctrl+F\ntype 1\nkey Down\ntype x\nkey Right\nkey ctrl+H\ntype 2\nkey BackSpace\ntype 3\n"
      "key shift+Left\nkey ctrl+Z\n";
  EXPECT_EQ(content_of(editor()), script_result(script));
  // Two empty editors would also compare equal; finding the typed a shows that the keys arrived.
  EXPECT_NE(content_of(editor()).find("\\C(a)"), std::string::npos);
  EXPECT_TRUE(child->is_modified());
}

// The key has to build the same structure as the script's "template 2 0", and the 2 typed next has
// to land in the same slot on both sides.
TEST_F(ViewTest, ShiftCaretInsertsASuperscriptTemplate) {
  QTest::keyClicks(&view(), "x");
  QTest::keyClick(&view(), Qt::Key_AsciiCircum, Qt::ShiftModifier);
  QTest::keyClicks(&view(), "2");
  EXPECT_EQ(content_of(editor()), script_result("type x\ntemplate 2 0\ntype 2\n"));
}

// With Ctrl a notch up takes 300 to 400, and with Ctrl+Shift a notch down is a finer step, from
// 400 to 390. From 3200 a further notch up must change nothing.
TEST_F(ViewTest, CtrlWheelZoomsInSteps) {
  EXPECT_EQ(view().zoom(), 300);
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(view().zoom(), 400);
  wheel(-120, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(view().zoom(), 390);
  // The editor's own rate has to follow the view's zoom, with the screen's pixel ratio taken into
  // account.
  EXPECT_EQ(editor().view_rate, device_view_rate(390, view().viewport()->devicePixelRatioF()));
  view().set_zoom(3200);
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(view().zoom(), 3200);
  // Without Ctrl the wheel scrolls and leaves the zoom.
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(view().zoom(), 3200);
}

TEST_F(ViewTest, ADragSelectsWhatThePointerCrosses) {
  QTest::keyClicks(&view(), "a+b+c+d+e+f");
  ASSERT_EQ(editor().has_selection, 0);
  const ceq* const root = editor().root();
  const double ratio = view().viewport()->devicePixelRatioF();
  // Box and scroll positions are in device pixels, while Qt mouse positions are not, hence the
  // division by the ratio. With top 10, height 40, no scroll and a ratio of 2 this gives (10 + 20
  // + 3) / 2 = 16.5, cut to 16.
  const int y = static_cast<int>((root->box.top + root->box.height() / 2 + 3 - editor().scroll.y) / ratio);
  const QPoint start(static_cast<int>((3 - editor().scroll.x + 1) / ratio), y);
  // Ending at half the root's width leaves the second half of the sum unselected, which the check
  // for f below relies on.
  const QPoint end(static_cast<int>((root->box.width() / 2 + 3 - editor().scroll.x) / ratio), y);
  QTest::mousePress(view().viewport(), Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(view().viewport(), end);
  // This move states the left button as held, the mark of a drag, whatever buttons the mouseMove
  // above reports.
  QMouseEvent move(QEvent::MouseMove, end, view().viewport()->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view().viewport(), &move);
  QTest::mouseRelease(view().viewport(), Qt::LeftButton, Qt::NoModifier, end);
  EXPECT_EQ(editor().has_selection, 1);
  // Typing replaces the selection from the start: "a" goes, "f" stays.
  QTest::keyClicks(&view(), "z");
  const std::string text = content_of(editor());
  EXPECT_NE(text.find("\\C(z"), std::string::npos) << text;
  EXPECT_EQ(text.find("\\C(a)"), std::string::npos) << text;
  EXPECT_NE(text.find("\\C(f)"), std::string::npos) << text;
}

// An input method delivers its text in one event with no key presses. The script line holds the
// same bytes, so a lost or doubled character shows as a difference.
TEST_F(ViewTest, AnInputMethodCommitTypesEachCharacterOnce) {
  QInputMethodEvent event;
  event.setCommitString(QString::fromUtf8("\xce\xb1\xce\xb2"));
  QApplication::sendEvent(&view(), &event);
  EXPECT_EQ(content_of(editor()), script_result("type \xce\xb1\xce\xb2\n"));
}

// Selects everything, copies it and answers the MIME data the clipboard holds.
const QMimeData* copy_all(CVelmorantView& view) {
  view.select_all();
  EXPECT_TRUE(view.copy());
  // The clipboard owns this data, and the pointer holds only until the clipboard's content is
  // replaced. Callers take out the bytes they need before that.
  return QGuiApplication::clipboard()->mimeData();
}

TEST_F(ViewTest, CopyPublishesTheChosenTypesAndEachPastesTheEquationBack) {
  QTest::keyClicks(&view(), "x+y");
  QTest::keyClick(&view(), Qt::Key_H, Qt::ControlModifier);
  QTest::keyClicks(&view(), "2");
  const std::string expected = content_of(editor());
  const QMimeData* const data = copy_all(view());
  ASSERT_NE(data, nullptr);
  // The bytes are copied out first because the loop below puts new data on the clipboard, after
  // which the pointer in data must not be used.
  std::map<std::string, QByteArray> copied;
  for (const char* type : {"application/x-velmorant-qjf", "image/png", "image/svg+xml"}) {
    ASSERT_TRUE(data->hasFormat(QString::fromLatin1(type))) << type << " in " << data->formats().join(' ').toStdString();
    copied[type] = data->data(QString::fromLatin1(type));
    // A format can be announced and still deliver nothing; the size check rules that out.
    EXPECT_GT(copied[type].size(), 100) << type;
  }
  EXPECT_TRUE(copied["image/png"].startsWith("\x89PNG"));
  EXPECT_TRUE(copied["image/svg+xml"].contains("<svg"));
  // Each type alone pastes the equation back into a new document.
  for (const auto& [type, bytes] : copied) {
    // The clipboard takes ownership in setMimeData, so the object is allocated here and never
    // deleted here.
    auto* const single = new QMimeData;
    single->setData(QString::fromStdString(type), bytes);
    QGuiApplication::clipboard()->setMimeData(single);
    CChildFrame* const target = frame.file_new();
    EXPECT_TRUE(target->view().paste()) << type;
    EXPECT_EQ(content_of(target->document().editor()), expected) << type;
  }
}

TEST_F(ViewTest, CopyAsMathMLPublishesMathML) {
  QTest::keyClicks(&view(), "x");
  // The copy below is called on the editor directly and takes the selection, so everything is
  // selected first.
  view().select_all();
  ASSERT_TRUE(editor().copy_as_mathml());
  const QMimeData* const data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data->hasFormat("application/mathml+xml")) << data->formats().join(' ').toStdString();
  EXPECT_TRUE(data->data("application/mathml+xml").contains("<mi>x</mi>"));
  EXPECT_TRUE(data->hasText());
  EXPECT_TRUE(data->text().contains("math"));
}

// A drop of file URLs on the main frame.
void drop_files(CMainFrame& frame, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint at(frame.width() / 2, frame.height() / 2);
  // Both events point to the same data on the stack, which is enough because sendEvent returns
  // only after the event is handled.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&frame, &enter);
  // A drop follows only an accepted enter. The fatal failure ends this function, not the test that
  // called it, whose count of children then fails as well.
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&frame, &drop);
}

TEST_F(ViewTest, DroppedEquationFilesAndPicturesOpen) {
  QTest::keyClicks(&view(), "q+1");
  const std::string expected = content_of(editor());
  const std::filesystem::path folder = temporary_folder();
  const std::filesystem::path own = folder / "dropped.qjf";
  {
    ceqn_export_mgr writer;
    mystring text;
    ASSERT_TRUE(writer.write_document(editor(), text));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the frame opens it.
    std::ofstream(own, std::ios::binary) << text.view();
  }
  // The picture is the PNG that a copy puts on the clipboard; opening it has to give back the
  // equation and not just an image.
  const QByteArray png = copy_all(view())->data("image/png");
  const std::filesystem::path picture = folder / "dropped.png";
  {
    std::ofstream(picture, std::ios::binary).write(png.constData(), png.size());
  }
  // New children are expected at the end of the list in drop order: with one document before, the
  // .qjf file is children[1] and the picture children[2].
  const std::size_t before = frame.children().size();
  drop_files(frame, {QUrl::fromLocalFile(QString::fromStdString(own.string())),
                     QUrl::fromLocalFile(QString::fromStdString(picture.string()))});
  const std::vector<CChildFrame*> children = frame.children();
  ASSERT_EQ(children.size(), before + 2);
  EXPECT_EQ(content_of(children[before]->document().editor()), expected);
  EXPECT_EQ(content_of(children[before + 1]->document().editor()), expected);
  EXPECT_EQ(children[before]->path().filename(), "dropped.qjf");
  std::filesystem::remove_all(folder);
}

// The fixture's own document has taken number 1. The numbers must also start again with each
// fixture, or this would depend on which tests ran earlier in the process.
TEST_F(ViewTest, NewDocumentsAreNumbered) {
  EXPECT_EQ(child->title(), "Equation-1");
  EXPECT_EQ(frame.file_new()->title(), "Equation-2");
  EXPECT_EQ(frame.file_new()->title(), "Equation-3");
}

TEST_F(ViewTest, PrintingToAPdfFileGivesAPageWithTheEquation) {
  QTest::keyClicks(&view(), "E=mc");
  QTest::keyClick(&view(), Qt::Key_H, Qt::ControlModifier);
  QTest::keyClicks(&view(), "2");
  const std::filesystem::path folder = temporary_folder();
  const std::filesystem::path pdf = folder / "printed.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setResolution(300);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  ASSERT_TRUE(view().print(printer));
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::filesystem::path page = folder / "page";
  // With -gray and -singlefile pdftoppm adds just ".pgm" to the given name and no page number,
  // which is the name loaded below.
  const std::string render = "pdftoppm -r 100 -gray -singlefile '" + pdf.string() + "' '" + page.string() + "'";
  // Printing and the existence of the PDF are checked before this point, so a machine without
  // pdftoppm skips just the look at the page.
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  ASSERT_EQ(std::system(render.c_str()), 0);
  QImage image(QString::fromStdString(page.string() + ".pgm"));
  ASSERT_FALSE(image.isNull());
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  // More than 20 pixels darker than mid-grey rule out a blank page or a few specks.
  EXPECT_GT(dark, 20);
  // The equation sits at the top of the page.
  int first_dark_row = -1;
  // The break leaves the inner loop; the outer one stops through its own condition once a row is
  // found.
  for (int y = 0; y < image.height() && first_dark_row < 0; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        first_dark_row = y;
        break;
      }
    }
  }
  // On a page 1100 pixels high the first dark row may be 274 at most. A blank page would leave -1
  // and pass here, which is why the count of dark pixels is checked as well.
  EXPECT_LT(first_dark_row, image.height() / 4);
  std::filesystem::remove_all(folder);
}

}  // namespace
