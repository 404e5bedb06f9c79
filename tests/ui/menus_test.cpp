#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/command_names.h"
#include "app/document/cvelmorant_doc.h"
#include "app/commands/menu_tables.h"
#include "editing/edit_script.h"
#include "platform/speech.h"
#include "ui/frames/cchild_frame.h"
#include "ui/bars/cedit_bar.h"
#include "ui/frames/cmain_frame.h"
#include "ui/frames/command_menus.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/frames/program_services.h"

namespace {

// Menu texts are Latin-1 in the tables; escape the tab so that a line holds one item.
std::string escaped(const QString& text) {
  std::string out;
  for (const QChar c : text) {
    if (c == QLatin1Char('\t')) {
      out += "\\t";
    } else {
      // Characters 128 to 255 go out as one byte each, not as UTF-8, so the golden file has to be
      // edited as Latin-1. A character outside Latin-1 becomes a zero byte.
      out += static_cast<char>(c.toLatin1());
    }
  }
  return out;
}

// A command by its name; "-" for none (a submenu).
std::string_view id_text(command_id id) { return id == command_none ? "-" : command_name(id); }

// One line per item: depth, order within its menu, command, mnemonic, caption with its shortcut text.
void dump_menu(const QList<QAction*>& actions, int depth, std::ostream& out) {
  // Separators are counted too: an item after two items and a separator gets 4. Each submenu
  // starts again at 1.
  int order = 0;
  for (QAction* const action : actions) {
    ++order;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << order << ' ';
    if (action->isSeparator()) {
      out << "----\n";
      continue;
    }
    // The property wins over the action's text. A missing property converts to an empty string,
    // and only then is the text used.
    const QString caption = action->property("velmorant_caption").toString();
    const QString text = caption.isEmpty() ? action->text() : caption;
    const char mnemonic = caption_mnemonic(text.toStdString());
    out << id_text(command_id_of(*action)) << ' ' << (mnemonic != 0 ? mnemonic : '-') << " \"" << escaped(text)
        << "\"\n";
    // The submenu's lines follow its own line, two blanks further in. No aboutToShow is sent here,
    // so the dump shows the menu as it was built, not as opening it would leave it.
    if (action->menu() != nullptr) dump_menu(action->menu()->actions(), depth + 1, out);
  }
}

// The modifiers come in a fixed order whatever the bits, and the key stays a number: control and
// shift with key 65 give "Ctrl+Shift+vk65". This keeps the golden lines stable.
std::string key_name(const accelerator& entry) {
  std::string name;
  if ((entry.modifiers & accel_ctrl) != 0) name += "Ctrl+";
  if ((entry.modifiers & accel_alt) != 0) name += "Alt+";
  if ((entry.modifiers & accel_shift) != 0) name += "Shift+";
  return name + "vk" + std::to_string(entry.virtual_key);
}

// A scripted voice for the frame: records what it is given.
class recording_voice : public platform::speech {
 public:
  bool available() const override { return true; }
  // Copies the text, since the view need not outlive the call.
  void speak(std::string_view utf8) override { spoken.emplace_back(utf8); }
  std::vector<std::string> spoken;
};

// Every dialog cancelled.
class cancelling_dialogs : public command_dialogs {
 public:
  // The answer argument is left as it came in; only the false result tells the caller that nothing
  // was chosen.
  bool choose_font(const font_request&, font_answer&) override { return count(); }
  bool choose_other_size(float&) override { return count(); }
  bool choose_size_unit(std::int32_t, std::int32_t&) override { return count(); }
  bool choose_fence_alignment(std::int32_t, std::int32_t&) override { return count(); }
  bool choose_template_alignment(std::int32_t, std::int32_t&) override { return count(); }
  bool choose_largeop_alignment(std::int32_t, std::int32_t&) override { return count(); }
  bool choose_script_alignment(std::int32_t, std::int32_t&, std::int32_t&) override { return count(); }
  void adjust_fence_height(CVelmorantDoc&, std::int32_t) override { count(); }
  void adjust_line_spacing(CVelmorantDoc&) override { count(); }
  // Cancelling is a null pointer here, so the false from count() can't be passed on as in the
  // methods above.
  ceq_ptr change_matrix(CVelmorantDoc&, const ceq&) override {
    count();
    return nullptr;
  }
  void run_style_sets(CVelmorantDoc&) override { count(); }
  void run_preferences(CVelmorantDoc&) override { count(); }
  void define_style_sheet(CVelmorantDoc&, std::int32_t) override { count(); }
  int opened = 0;

 private:
  // Shared by all the overrides: notes the call and supplies the cancelled answer. The void ones
  // drop the result.
  bool count() {
    ++opened;
    return false;
  }
};

struct MenusTest : ::testing::Test {
  MenusTest() : services(VELMORANT_FONT_DIR), frame(services, false) {
    frame.set_command_dialogs(dialogs);
    frame.set_voice(voice);
    frame.set_link_opener([this](const std::string& address) { links.push_back(address); });
    frame.resize(900, 600);
    frame.show();
    child = frame.file_new();
    // EXPECT, because ASSERT returns from the function and can't be used in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
  }

  // Runs a script straight on the first document's editor, then refreshes the view by hand. A
  // failing script ends only this method: the ASSERT records the failure, but the calling test
  // goes on.
  void edit(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream notes;
    ASSERT_TRUE(run_edit_script(child->document().editor(), in, notes).ok);
    child->view().refresh();
  }

  // The equation's part of the own text: the settings part carries switches of the user's
  // profile, which other test programs running beside this one change.
  std::string bytes() {
    std::string text;
    child->document().write_own_text(text);
    // If the marker is missing, find gives npos; min brings that down to the text's size, so
    // substr returns an empty string instead of throwing.
    return text.substr(std::min(text.find("\\CONTENT"), text.size()));
  }

  // Collects the actions that carry a command, submenus included. The walk uses a stack and takes
  // the last menu first, so the result is not in menu bar order.
  std::vector<QAction*> command_actions() {
    std::vector<QAction*> found;
    std::vector<QMenu*> menus;
    for (QAction* const top : frame.menuBar()->actions()) {
      if (top->menu() != nullptr) menus.push_back(top->menu());
    }
    while (!menus.empty()) {
      QMenu* const menu = menus.back();
      menus.pop_back();
      // Sent before actions() is read, because opening may change the items, their texts and their
      // states.
      emit menu->aboutToShow();
      for (QAction* const action : menu->actions()) {
        if (action->menu() != nullptr) menus.push_back(action->menu());
        if (command_id_of(*action) != command_none) found.push_back(action);
      }
    }
    return found;
  }

  // Order matters: the frame is built after the objects it is given and destroyed before them. The
  // link opener captures this and writes to links, so links has to outlive the frame.
  program_services services;
  cancelling_dialogs dialogs;
  recording_voice voice;
  std::vector<std::string> links;
  CMainFrame frame;
  CChildFrame* child = nullptr;
};

// The three menu bars and the accelerator tables as the program builds them, against the golden
// dump (VELMORANT_WRITE_GOLDEN=1 writes it anew).
TEST_F(MenusTest, MenuBarsAndAcceleratorsMatchTheGoldenDump) {
  std::ostringstream dump;
  // The main bar is read from the live frame under a fixed heading; the other two are built into a
  // bare QMenuBar with the frame's registry.
  dump << "menu bar 128\n";
  dump_menu(frame.menuBar()->actions(), 0, dump);
  for (const menu_set set : {menu_set::embedded, menu_set::in_place}) {
    QMenuBar bar;
    const std::vector<menu_row> rows = menu_bar(set);
    build_command_menus(bar, rows, frame.commands());
    dump << "menu bar " << static_cast<int>(set) << "\n";
    dump_menu(bar.actions(), 0, dump);
  }
  {
    QMenu popup;
    build_command_popup(popup, view_popup_rows(), frame.commands());
    dump << "view popup\n";
    dump_menu(popup.actions(), 0, dump);
  }
  for (const menu_set set : {menu_set::main, menu_set::embedded, menu_set::in_place}) {
    dump << "accelerators " << static_cast<int>(set) << "\n";
    for (const accelerator& entry : accelerator_table(set)) {
      dump << "  " << key_name(entry) << ' ' << id_text(entry.id) << '\n';
    }
  }
  const std::string golden_path = std::string(VELMORANT_TEST_DATA) + "/ui/menus_golden.txt";
  // The variable only has to exist; its value is not looked at. The temporary stream closes at the
  // end of the statement, so the file is complete before it is read back, and a writing run
  // compares the new dump with itself.
  if (std::getenv("VELMORANT_WRITE_GOLDEN") != nullptr) std::ofstream(golden_path, std::ios::binary) << dump.str();
  // Binary on both sides keeps line ends byte for byte.
  std::ifstream in(golden_path, std::ios::binary);
  ASSERT_TRUE(in) << golden_path;
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(dump.str(), golden.str());
}

TEST_F(MenusTest, OpeningAMenuAsksTheRegistry) {
  edit("type ab\nselect 0.0 0.2\n");
  // Set before command_actions(), which opens the menus and so lets the size items take up the
  // unit.
  child->document().editor().size_unit = 4;
  const std::vector<QAction*> actions = command_actions();
  const auto find = [&](command_id id) {
    for (QAction* const action : actions) {
      if (command_id_of(*action) == id) return action;
    }
    // The cast gives both returns the same type, which the lambda's deduced return type needs.
    return static_cast<QAction*>(nullptr);
  };
  // ASSERT, as the next line dereferences the result.
  ASSERT_NE(find(command_size_10_pt), nullptr);
  EXPECT_EQ(find(command_size_10_pt)->text(), QStringLiteral("4 mm"));
  EXPECT_TRUE(find(command_edit_cut)->isEnabled());
  EXPECT_TRUE(find(command_style_italic)->isChecked());  // the variables are italic
  EXPECT_EQ(find(command_edit_speak_selection)->text(), QStringLiteral("Sp&eak Selection\tShift+Ctrl+Alt+T"));
  EXPECT_FALSE(find(command_style_define_more)->isEnabled());
  EXPECT_TRUE(find(command_edit_make_clip)->isEnabled());  // Make a Clip: the window has a clip grid
  EXPECT_TRUE(find(command_window_status_bar)->isChecked());
}

// Every enabled item of the menu bar, triggered on a document with a selection: nothing crashes
// and a change of the equation is given back by Undo.
TEST_F(MenusTest, EveryEnabledItemRunsAndUndoGivesTheBytesBack) {
  // Items that end the window, open the system's file or print dialogs, a message box, or the
  // options sheet, the batch dialog and the tips (their own tests open them).
  const std::set<command_id> modal = {command_file_new,
                                      command_file_open,
                                      command_file_close,
                                      command_file_close_all,
                                      command_file_save,
                                      command_file_save_as,
                                      command_file_save_copy_as,
                                      command_file_print_setup,
                                      command_file_print,
                                      command_file_print_preview,
                                      command_app_exit,
                                      command_app_about,
                                      command_window_math_input_panel,
                                      command_palette_legacy_view,
                                      command_palette_light_gray_view,
                                      command_help_check_for_update,
                                      command_file_import_export_options,
                                      command_file_convert,
                                      command_help_tip_of_the_day};
  edit("type x+1\nselect 0.0 0.3\n");
  int triggered = 0;
  for (QAction* const action : command_actions()) {
    const command_id id = command_id_of(*action);
    // Undo and Redo are left out because they would move the history this test itself steps back
    // through.
    if (modal.contains(id) || id == command_edit_undo || id == command_edit_redo || id == command_view_insert_baseline) {
      continue;
    }
    QMenu* const menu = qobject_cast<QMenu*>(action->parent());
    // Sent again for each item, since the commands run so far may have changed what is enabled.
    if (menu != nullptr) emit menu->aboutToShow();
    if (!action->isEnabled()) continue;
    const std::string before = bytes();
    action->trigger();
    ++triggered;
    // Undo runs only after a real change. After a command that leaves the equation alone, it would
    // take back something earlier, such as the typing.
    if (bytes() != before) {
      ASSERT_TRUE(frame.commands().run(command_edit_undo)) << action->text().toStdString();
      EXPECT_TRUE(bytes() == before) << action->text().toStdString();
    }
    // Puts the selection back, so that each command starts from the same one whatever the last
    // command or its Undo did to it.
    edit("select 0.0 0.3\n");
  }
  // Guards against a pass in which nearly everything was skipped. The next two checks show that
  // commands really reached the voice and the link opener.
  EXPECT_GT(triggered, 100);
  EXPECT_FALSE(voice.spoken.empty());
  EXPECT_FALSE(links.empty());
}

// A right click in the equation opens the view's menu over the point; its items run the document's
// commands on the selection.
TEST_F(MenusTest, RightClickOpensTheViewPopupWhoseItemsRunCommands) {
  edit("type x+1\nselect 0.0 0.3\n");
  QStringList captions;
  QString copy_as;
  QPoint shown_at;
  // Set up before the click, because the checks below need it to have fired by the time sendEvent
  // returns: the popup holds that call while it is open. If no popup is up after 100 ms, the
  // captures stay empty and the checks fail.
  QTimer::singleShot(100, [&] {
    auto* const popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) return;
    shown_at = popup->pos();
    for (QAction* const action : popup->actions()) {
      if (action->isSeparator()) continue;
      captions << (action->menu() != nullptr ? action->menu()->title() : action->property("velmorant_caption").toString());
      if (action->menu() != nullptr && action->menu()->title() == QStringLiteral("Copy As")) {
        // The submenu is never opened on screen, so the signal is sent by hand before isEnabled is
        // read.
        emit action->menu()->aboutToShow();
        for (QAction* const item : action->menu()->actions()) {
          if (command_id_of(*item) == command_edit_copy_as_mathml && item->isEnabled()) {
            copy_as = item->property("velmorant_caption").toString();
            item->trigger();
          }
        }
      }
    }
    // Lets the sendEvent call below return.
    popup->close();
  });
  QWidget* const viewport = child->view().viewport();
  const QPoint click(60, 40);
  QContextMenuEvent event(QContextMenuEvent::Mouse, click, viewport->mapToGlobal(click));
  QApplication::sendEvent(viewport, &event);
  // Compared in order and to the letter, including the blank after "Cu&t".
  EXPECT_EQ(captions, (QStringList{"&Undo", "&Redo", "Cu&t ", "&Copy", "&Paste", "Paste as &Text", "Copy As",
                                   "Speak Selection", "See the result in &Wolfram Alpha", "Make a Clip", "Nudge",
                                   "Alignment Options", "Define Spacing...", "Define Style...", "Define Size...",
                                   "StyleSet...", "Preferences..."}));
  EXPECT_EQ(shown_at.x(), viewport->mapToGlobal(click).x());  // the screen may move it up, not aside
  EXPECT_EQ(copy_as, QStringLiteral("MathML"));
  // Shows that the triggered item really copied the selection, not just that it was found.
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains(QStringLiteral("<mi>x</mi>"))) << copied.toStdString();
}

TEST_F(MenusTest, TheWindowMenuListsTheOpenDocumentsAndBringsOneForward) {
  CChildFrame* const second = frame.file_new();
  CChildFrame* const third = frame.file_new();
  QMenu* window_menu = nullptr;
  for (QAction* const top : frame.menuBar()->actions()) {
    if (top->menu() != nullptr && top->menu()->title() == QStringLiteral("&Window")) window_menu = top->menu();
  }
  ASSERT_NE(window_menu, nullptr);
  // Opens the menu afresh and returns only the document entries. The property reads as false where
  // it is absent, so the menu's fixed commands are passed over.
  const auto entries = [&] {
    emit window_menu->aboutToShow();
    QApplication::processEvents();  // the entries of the last opening go
    std::vector<QAction*> found;
    for (QAction* const action : window_menu->actions()) {
      if (!action->isSeparator() && action->property("velmorant_window_entry").toBool()) found.push_back(action);
    }
    return found;
  };
  std::vector<QAction*> listed = entries();
  ASSERT_EQ(listed.size(), 3u);
  // The number is the place in the list, counted from 1, followed by the document's title. The
  // newest document, third here, is the active one and has the check mark.
  EXPECT_EQ(listed[0]->text(), QStringLiteral("&1 ") + QString::fromStdString(child->title()));
  EXPECT_EQ(listed[1]->text(), QStringLiteral("&2 ") + QString::fromStdString(second->title()));
  EXPECT_TRUE(listed[2]->isChecked());
  EXPECT_FALSE(listed[0]->isChecked());
  listed[0]->trigger();
  EXPECT_EQ(frame.active_child(), child);
  // The pointers from the last opening must not be used after this.
  listed = entries();  // made anew, not added to
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_TRUE(listed[0]->isChecked());
  third->close();
  // Gives work posted by the closing a turn before the entries are counted.
  QApplication::processEvents();
  EXPECT_EQ(entries().size(), 2u);
}

// No item of either window's menu bar is a stub: each has a command behind it.
TEST_F(MenusTest, EveryItemOfBothMenuBarsHasACommand) {
  for (QAction* const action : command_actions()) {
    EXPECT_TRUE(frame.commands().contains(command_id_of(*action))) << action->text().toStdString();
  }
  // A second window over the same services, checked against its own registry. Its menus are walked
  // without aboutToShow, so the items are tested as built.
  CMainFrame single(services, true);
  single.file_new();
  std::vector<QMenu*> menus;
  for (QAction* const top : single.menuBar()->actions()) {
    if (top->menu() != nullptr) menus.push_back(top->menu());
  }
  int items = 0;
  while (!menus.empty()) {
    QMenu* const menu = menus.back();
    menus.pop_back();
    for (QAction* const action : menu->actions()) {
      if (action->menu() != nullptr) menus.push_back(action->menu());
      if (command_id_of(*action) == command_none) continue;
      ++items;
      EXPECT_TRUE(single.commands().contains(command_id_of(*action))) << action->text().toStdString();
    }
  }
  EXPECT_GT(items, 100);
}

// Every key of the two windows' accelerator tables, every item of the view's menu and every tool
// button names a command that has a row in the window's registry. (The in-place set is data only:
// no window of this program is built from it.)
TEST_F(MenusTest, EveryKeyPopupItemAndButtonHasACommand) {
  // Both tables are looked up in the fixture frame's registry; no second window is made here.
  for (const menu_set set : {menu_set::main, menu_set::embedded}) {
    for (const accelerator& entry : accelerator_table(set)) {
      EXPECT_TRUE(frame.commands().contains(entry.id)) << key_name(entry) << ' ' << command_name(entry.id);
    }
  }
  for (const menu_row& row : view_popup_rows()) {
    if (row.kind != menu_row_kind::item) continue;
    EXPECT_TRUE(frame.commands().contains(row.id)) << command_name(row.id);
  }
  int buttons = 0;
  for (QAction* const action : frame.edit_bar().actions()) {
    const auto id = static_cast<command_id>(action->property("velmorant_command").toUInt());
    if (id == command_none) continue;
    ++buttons;
    EXPECT_TRUE(frame.commands().contains(id)) << command_name(id);
  }
  // An edit bar without buttons would pass the loop unnoticed.
  EXPECT_GT(buttons, 10);
}

TEST_F(MenusTest, AcceleratorsAndViewKeysRunTheirCommands) {
  edit("type x^2\n");
  QTest::keyClick(&child->view(), Qt::Key_Return, Qt::ShiftModifier);  // Convert TeX
  // Both halves are needed: the typed source has gone and a converted template has taken its
  // place.
  EXPECT_EQ(bytes().find("\\C(x^2)"), std::string::npos);
  EXPECT_NE(bytes().find("\\T("), std::string::npos);
  QTest::keyClick(&child->view(), Qt::Key_3, Qt::ControlModifier);  // 300%
  EXPECT_EQ(child->view().zoom(), 300);
  // Builds on the 300 set just before: the next preset up is 400. The steps of this test depend on
  // their order.
  QTest::keyClick(&child->view(), Qt::Key_PageUp, Qt::ShiftModifier);  // zoom in by preset
  EXPECT_EQ(child->view().zoom(), 400);
  QTest::keyClick(&child->view(), Qt::Key_F5);  // refresh: nothing changes
  EXPECT_EQ(child->view().zoom(), 400);
}

}  // namespace
