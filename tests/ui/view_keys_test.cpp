/*
 * Plays key scripts into the equation view of a real main frame and compares the resulting own
 * text with what run_edit_script makes of the same script in a bare ceqn_editor. press_key and
 * play turn script lines into Qt key events, script_result supplies the expected text, and
 * content_of brings both sides to a comparable string. The fixture waits for an active window,
 * because the tests check which widget holds the keyboard focus as well as the text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "app/document/cvelmorant_doc.h"
#include "app/bars/format_controls.h"
#include "editing/ceqn_editor.h"
#include "editing/edit_script.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "ui/frames/cchild_frame.h"
#include "ui/frames/cmain_frame.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/frames/program_services.h"

namespace {

namespace fs = std::filesystem;

std::string content_of(const ceqn_editor& editor) {
  ceqn_export_mgr writer;
  mystring out;
  writer.write_element(out, editor.root(), nullptr);
  return std::string(out.view());
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The key scripts the desktop session also plays with real X events: keys and typing only.
std::vector<fs::path> key_scripts() {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VELMORANT_TEST_DATA) / "ui" / "key_scripts")) {
    found.push_back(entry.path());
  }
  // A directory iterator gives its entries in no fixed order; sorting makes the scripts run in the
  // same order everywhere.
  std::sort(found.begin(), found.end());
  return found;
}

// The expected side of a comparison: the script runs in an editor of its own, without a window. A
// script that fails or leaves notes is recorded as a test failure, but the editor's content is
// still returned, so the caller goes on to its own comparison.
std::string script_result(const std::string& script) {
  ceqn_editor editor;
  std::istringstream in(script);
  std::ostringstream notes;
  const edit_script_result result = run_edit_script(editor, in, notes);
  EXPECT_TRUE(result.ok) << "line " << result.line << ": " << result.message;
  EXPECT_EQ(notes.str(), "");
  return content_of(editor);
}

// One key of a script line "key [ctrl+][shift+][alt+]NAME" as the key a keyboard sends; Shift+Tab
// arrives as Backtab.
void press_key(QWidget& target, const std::string& spec) {
  Qt::KeyboardModifiers modifiers;
  std::string name = spec;
  // The prefixes are tried once each in this order, so a spec has to name them as ctrl, shift,
  // alt. "ctrl+shift+Z" leaves "Z" with two modifiers, while "shift+ctrl+Z" leaves "ctrl+Z", which
  // is no key and fails the check below.
  for (const auto& [prefix, modifier] : {std::pair<std::string, Qt::KeyboardModifier>{"ctrl+", Qt::ControlModifier},
                                         {"shift+", Qt::ShiftModifier},
                                         {"alt+", Qt::AltModifier}}) {
    if (name.size() > prefix.size() && name.starts_with(prefix)) {
      modifiers |= modifier;
      name.erase(0, prefix.size());
    }
  }
  static const std::vector<std::pair<std::string, Qt::Key>> named = {
      {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},         {"Up", Qt::Key_Up},
      {"Down", Qt::Key_Down},     {"Home", Qt::Key_Home},           {"End", Qt::Key_End},
      {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},   {"Tab", Qt::Key_Tab},
      {"Delete", Qt::Key_Delete}, {"BackSpace", Qt::Key_Backspace}, {"Return", Qt::Key_Return},
  };
  Qt::Key key = Qt::Key_unknown;
  for (const auto& [text, code] : named) {
    if (text == name) key = code;
  }
  // Qt's codes for A to Z and 0 to 9 equal their ASCII codes, so the character can be cast. A
  // lower-case letter is not accepted: scripts write "key ctrl+F".
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
    key = static_cast<Qt::Key>(name[0]);
  }
  // A fatal failure leaves press_key alone; play carries on with the script's next line.
  ASSERT_NE(key, Qt::Key_unknown) << "no key for " << spec;
  if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier) != 0) key = Qt::Key_Backtab;
  QTest::keyClick(&target, key, modifiers);
}

// Plays a script's lines as keys: "type" as typed characters, "undo" and "redo" as Ctrl+Z and
// Ctrl+Shift+Z.
void play(QWidget& target, const std::string& script) {
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line.starts_with('#')) continue;
    // Everything after the five characters of "type " is typed, trailing spaces included.
    if (line.starts_with("type ")) {
      QTest::keyClicks(&target, QString::fromStdString(line.substr(5)));
    } else if (line.starts_with("key ")) {
      press_key(target, line.substr(4));
    } else if (line == "undo") {
      QTest::keyClick(&target, Qt::Key_Z, Qt::ControlModifier);
    } else if (line == "redo") {
      QTest::keyClick(&target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
      ADD_FAILURE() << "not a key script line: " << line;
    }
  }
}

// The main frame with every bar, so that the focus chain holds the format combos and the bars'
// fields as it does for a user.
struct ViewKeysTest : ::testing::Test {
  ViewKeysTest() : services(VELMORANT_FONT_DIR), frame(services, false) {
    frame.resize(1200, 800);
    frame.show();
    frame.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
  }

  // services stands before frame because members are built in this order and destroyed in reverse:
  // the frame takes the services in its constructor.
  program_services services;
  CMainFrame frame;
};

// Every script gets a new document. The focus is checked before and after playing, since a Tab or
// arrow key that the view let through could move the keyboard to a combo while the text still
// looked plausible.
TEST_F(ViewKeysTest, KeyScriptsGiveWhatTheirEditScriptsGive) {
  const std::vector<fs::path> scripts = key_scripts();
  ASSERT_FALSE(scripts.empty());
  for (const fs::path& file : scripts) {
    SCOPED_TRACE(file.filename().string());
    const std::string script = read_file(file);
    CChildFrame* const child = frame.file_new();
    CVelmorantView& view = child->view();
    ASSERT_EQ(QApplication::focusWidget(), &view);
    play(view, script);
    EXPECT_EQ(QApplication::focusWidget(), &view) << "the keys took the keyboard away from the equation";
    EXPECT_EQ(content_of(child->document().editor()), script_result(script));
  }
}

TEST_F(ViewKeysTest, TabStepsThroughAFractionAndAClickEndsTheCycle) {
  CVelmorantView& view = frame.file_new()->view();
  play(view, "key ctrl+F\ntype a\nkey Tab\ntype b\nkey Tab\n");
  EXPECT_EQ(content_of(view.editor()), script_result("key ctrl+F\ntype a\nkey Tab\ntype b\nkey Tab\n"));
  // a in the numerator, b in the denominator: not both in one slot.
  const std::string text = content_of(view.editor());
  EXPECT_NE(text.find("\\C(a)"), std::string::npos) << text;
  EXPECT_NE(text.find("\\C(b)"), std::string::npos) << text;
  // The state is still 1 after the second Tab, so the 0 below can be put down to the click.
  EXPECT_EQ(view.editor().tab_state, 1);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(view.editor().tab_state, 0);
}

TEST_F(ViewKeysTest, CtrlNWithoutADocumentOpensOneAndTypingGoesIntoIt) {
  for (CChildFrame* const child : frame.children()) child->close();
  // Lets events posted by the closes be handled before the list of children is checked.
  QApplication::processEvents();
  ASSERT_TRUE(frame.children().empty());
  // Without a document the keyboard is in the font box.
  auto* const font_box =
      frame.findChild<QComboBox*>(QStringLiteral("combo%1").arg(static_cast<int>(command_font_name_combo)));
  ASSERT_NE(font_box, nullptr);
  font_box->setFocus();
  // The shortcut is sent to whichever widget holds the focus, as a keyboard would, and not to the
  // frame directly; Ctrl+N has to take effect from there.
  QWidget* const focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, Qt::Key_N, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_EQ(frame.children().size(), 1u);
  CChildFrame* const child = frame.children().front();
  EXPECT_EQ(QApplication::focusWidget(), &child->view());
  QTest::keyClicks(QApplication::focusWidget(), "xy");
  EXPECT_EQ(content_of(child->document().editor()), script_result("type xy\n"));
  // The characters must have reached the new equation and left the font box, which had the focus
  // before, untouched.
  EXPECT_FALSE(font_box->currentText().contains(QStringLiteral("xy"))) << font_box->currentText().toStdString();
}

}  // namespace
