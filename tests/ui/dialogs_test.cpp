/*
 * Opens the program's modal dialogs through their commands and works them from inside, checking
 * what preview, cancel, OK and undo do to the document, the profile and the options. A command
 * does not return while its dialog is open, so the handling is armed first: a timer finds the
 * dialog once it shows and runs the test's lambda on it. That lambda has to close the dialog, or
 * the command never returns. Document changes are judged by comparing the written text before and
 * after, so a leftover of a cancelled preview shows up even where no single value is checked.
 * Settings are shared by the whole process, and the fixture saves and restores them around each
 * case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../platform/temporary_folder.h"
#include "app/document/cvelmorant_doc.h"
#include "app/document/style_set_files.h"
#include "app/commands/template_families.h"
#include "editing/edit_script.h"
#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"
#include "platform/app_settings.h"
#include "platform/services.h"
#include "platform/user_data_folders.h"
#include "ui/frames/cchild_frame.h"
#include "ui/frames/cmain_frame.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/frames/program_services.h"
#include "ui/dialogs/cconvert_file_dialog.h"
#include "ui/dialogs/qt_import_export_sheet.h"
#include "ui/dialogs/cmatrix_dialog.h"

#include "dialog_driving.h"
#include "screenshots.h"

namespace {

namespace fs = std::filesystem;

// Looks for any kind of button, so one call serves push, radio and tool buttons; a name that is
// not there throws.
void click(QWidget& dialog, const char* name) { child_named<QAbstractButton>(dialog, name).click(); }

// The saved copies are initialized after services and frame but before the constructor's body, so
// they hold the values from before the case changes anything.
struct DialogsTest : ::testing::Test {
  DialogsTest() : services(VELMORANT_FONT_DIR), frame(services, false) {
    frame.resize(900, 600);
    frame.show();
    child = frame.file_new();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
  }
  // The dialogs write the profile and the options, which later tests of the program read: both
  // go back to what they were.
  ~DialogsTest() override {
    platform::current_services().state.import_export = saved_options;
    services.options() = saved_record;
    for (const auto& [key, value] : saved_keys) profile().write_int(platform::settings_section, key, value);
  }

  CVelmorantDoc& doc() { return child->document(); }
  // Puts the document into the state a case starts from. The script goes to the editor directly,
  // so the view is refreshed afterwards.
  void edit(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream notes;
    ASSERT_TRUE(run_edit_script(doc().editor(), in, notes).ok);
    child->view().refresh();
  }
  // The written text from \CONTENT on, or an empty string when the mark is missing; used as a
  // fingerprint of the equation.
  std::string bytes() {
    std::string text;
    doc().write_own_text(text);
    return text.substr(std::min(text.find("\\CONTENT"), text.size()));
  }
  // Runs a command whose dialog act handles (and closes).
  void run_with(command_id id, std::function<void(QWidget&)> act) {
    bool acted = false;
    // The reference captures are valid because the command runs to its end, dialog included,
    // before this function returns.
    QTimer* const waiting = on_next_modal(nullptr, [&](QWidget& dialog) {
      acted = true;
      act(dialog);
    });
    const bool ran = frame.commands().run(id);
    // A timer that has fired deletes itself. One that never found a dialog is still polling and
    // would later run on locals that are gone, so it is removed here, before an assertion can
    // leave the function.
    if (!acted) delete waiting;
    ASSERT_TRUE(ran) << id << (frame.active_document() == &doc() ? " active" : " not active");
    EXPECT_TRUE(acted);
  }
  // Reads one setting of the fence at the caret: 1 is its alignment and 3 its height level, as the
  // cases below use them.
  std::int32_t fence_value(int which) {
    return template_align_value(target_template(doc().editor(), family_fences), which);
  }
  // The style-set folder of the run: a fresh folder through the options.
  void use_style_set_folder(const fs::path& folder) {
    // These options belong to the process and not to the fixture; the destructor puts the saved
    // ones back.
    platform::import_export_values& options = platform::current_services().state.import_export;
    options.use_default_path_style_set = 1;
    options.default_path_style_set = folder.string();
  }
  platform::profile& profile() { return platform::current_services().app_profile; }

  program_services services;
  CMainFrame frame;
  CChildFrame* child = nullptr;
  platform::import_export_values saved_options = platform::current_services().state.import_export;
  CImportExportOptions saved_record = services.options();
  std::vector<std::pair<const char*, int>> saved_keys = [this] {
    std::vector<std::pair<const char*, int>> keys;
    // Only the first entry names the type, and the others take theirs from it. The number is what
    // a missing key reads as, and so what the destructor then writes for it.
    for (const auto& [key, fallback] : {std::pair{"Zoom", 300}, {"CopyRate", 100}, {"ExportRate", 200},
                                        {"PNGRes", 72}, {"StartUp", 0}, {"FilePos", 0}, {"FUndoApply", 0}}) {
      keys.emplace_back(key, profile().get_int(platform::settings_section, key, fallback));
    }
    return keys;
  }();
};

TEST_F(DialogsTest, AlignmentPreviewThenCancelRestoresAndOkIsOneUndoStep) {
  edit("template 0 0\ntype x\n");
  const std::int32_t opening = fence_value(1);
  const std::string before = bytes();
  run_with(command_fence_alignment, [&](QWidget& dialog) {
    save_screenshot(dialog, "fence_alignment");
    // The radio buttons carry no names here and are taken by their order, in which position and
    // stored value agree: button 4 gives alignment 4.
    dialog.findChildren<QRadioButton*>().at(4)->click();
    click(dialog, "preview");
    // Preview has already changed the document while the dialog is still open, which is what
    // cancel must take back.
    EXPECT_EQ(fence_value(1), 4);
    click(dialog, "cancel");
  });
  EXPECT_EQ(fence_value(1), opening);
  EXPECT_EQ(bytes(), before);

  run_with(command_fence_alignment, [&](QWidget& dialog) {
    click(dialog, "use_default");  // "valign" absent: 2
    EXPECT_TRUE(dialog.findChildren<QRadioButton*>().at(2)->isChecked());
    dialog.findChildren<QRadioButton*>().at(5)->click();
    click(dialog, "ok");
  });
  EXPECT_EQ(fence_value(1), 5);
  // A single undo has to reach the text from before the dialog, so the clicks inside it may not
  // leave steps of their own.
  ASSERT_TRUE(frame.commands().run(command_edit_undo));
  EXPECT_EQ(bytes(), before);

  edit("template 1 0\ntype x\n");
  run_with(command_template_alignment, [&](QWidget& dialog) {
    save_screenshot(dialog, "template_alignment");
    dialog.findChildren<QRadioButton*>().at(2)->click();
    click(dialog, "factory");
    // Button 2 was chosen just before, so the factory choice has to select button 0 and also
    // release the other.
    EXPECT_TRUE(dialog.findChildren<QRadioButton*>().at(0)->isChecked());
    EXPECT_FALSE(dialog.findChildren<QRadioButton*>().at(2)->isChecked());
    click(dialog, "cancel");
  });
  edit("template 8 0\ntype x\n");
  run_with(command_largeop_alignment, [&](QWidget& dialog) {
    save_screenshot(dialog, "largeop_alignment");
    click(dialog, "cancel");
  });
}

TEST_F(DialogsTest, FenceHeightPreviewThenCancelRestoresTheLevelAndTheIncrement) {
  edit("template 0 0\ntype x\n");
  // The increment is a setting of the document and not of the fence, so it is remembered apart
  // from the level and checked apart from it after the cancel.
  const cunit increment = doc().editor().spacing(84);
  const std::string before = bytes();
  run_with(command_fence_height_adjust, [&](QWidget& dialog) {
    save_screenshot(dialog, "fence_height");
    // The row is not the level itself: row 5 means +5, but the negative levels come after the
    // positive ones, and row 12 means -2.
    child_named<QComboBox>(dialog, "level").setCurrentIndex(5);  // +5
    child_named<QCheckBox>(dialog, "change_increment").click();
    child_named<QLineEdit>(dialog, "increment").setText(QStringLiteral("7"));
    click(dialog, "preview");
    EXPECT_EQ(fence_value(3), 5);
    EXPECT_EQ(doc().editor().spacing(84).value(), 7.0f);
    // Closed by its window and not by a button; this has to undo the preview just as cancel does.
    dialog.close();
  });
  EXPECT_EQ(fence_value(3), 0);
  EXPECT_EQ(doc().editor().spacing(84).value(), increment.value());
  EXPECT_EQ(bytes(), before);
  run_with(command_fence_height_adjust, [&](QWidget& dialog) {
    child_named<QComboBox>(dialog, "level").setCurrentIndex(12);  // -2
    EXPECT_FALSE(child_named<QLabel>(dialog, "per_end").text().isEmpty());
    press_button_with_text(dialog, QStringLiteral("OK"));
  });
  EXPECT_EQ(fence_value(3), -2);
  ASSERT_TRUE(frame.commands().run(command_edit_undo));
  EXPECT_EQ(bytes(), before);
}

TEST_F(DialogsTest, LineSpacingPreviewThenCancelRestoresAndOkIsOneUndoStep) {
  edit("type ab\n");
  const std::string before = bytes();
  run_with(command_format_line_spacing, [&](QWidget& dialog) {
    save_screenshot(dialog, "line_spacing");
    auto& leading = child_named<QLineEdit>(dialog, "leading");
    leading.setText(QStringLiteral("10"));
    child_named<QComboBox>(dialog, "leading_unit").setCurrentIndex(0);  // pt
    child_named<QComboBox>(dialog, "leading_unit").setCurrentIndex(2);  // mm
    // 10 pt are 10 * 25.4 / 72 = 3.5277... mm. Only the first five characters are compared, which
    // leaves the last shown digits free.
    EXPECT_EQ(leading.text().left(5), QStringLiteral("3.527"));
    child_named<QComboBox>(dialog, "leading_unit").setCurrentIndex(0);
    // Back in points the text must be exactly 10 again, so converting there and back may not pile
    // up rounding.
    EXPECT_EQ(leading.text(), QStringLiteral("10"));
    click(dialog, "preview");
    EXPECT_NE(bytes(), before);
    click(dialog, "cancel");
  });
  EXPECT_EQ(bytes(), before);
  run_with(command_format_line_spacing, [&](QWidget& dialog) {
    // Only the trailing value is changed this time; the OK alone, without a preview, has to apply
    // it.
    child_named<QLineEdit>(dialog, "trailing").setText(QStringLiteral("6"));
    click(dialog, "ok");
  });
  EXPECT_NE(bytes(), before);
  ASSERT_TRUE(frame.commands().run(command_edit_undo));
  EXPECT_EQ(bytes(), before);
}

TEST_F(DialogsTest, ScriptAlignmentFiltersTheShiftAndCancelRestores) {
  edit("type x\ntemplate 2 0\ntype 2\n");
  const std::string before = bytes();
  run_with(command_script_alignment, [&](QWidget& dialog) {
    save_screenshot(dialog, "script_alignment");
    auto& shift = child_named<QLineEdit>(dialog, "shift");
    // A shift means something only with the last of the alignments used here, so the field is
    // locked until button 5 is chosen.
    EXPECT_FALSE(shift.isEnabled());
    dialog.findChildren<QRadioButton*>().at(5)->click();
    EXPECT_TRUE(shift.isEnabled());
    shift.clear();
    // Typed key by key, because setText would go past the field's filter. The letter is dropped
    // and the rest kept: -4a2 becomes -42.
    QTest::keyClicks(&shift, QStringLiteral("-4a2"));
    EXPECT_EQ(shift.text(), QStringLiteral("-42"));
    click(dialog, "preview");
    EXPECT_NE(bytes(), before);
    click(dialog, "cancel");
  });
  EXPECT_EQ(bytes(), before);
}

TEST_F(DialogsTest, ChangeMatrixKeepsTheDrawnLinesAndIsOneUndoStep) {
  edit("template 13 2\ntype a\n");
  const std::string before = bytes();
  run_with(command_matrix_change, [&](QWidget& dialog) {
    save_screenshot(dialog, "matrix");
    auto& columns = child_named<QLineEdit>(dialog, "columns");
    columns.selectAll();
    QTest::keyClicks(&columns, QStringLiteral("40"));
    // The field stops at 31 columns: typing 40 leaves the upper limit in place of the number.
    EXPECT_EQ(columns.text(), QStringLiteral("31"));
    columns.selectAll();
    QTest::keyClicks(&columns, QStringLiteral("2"));
    auto& rows = child_named<QLineEdit>(dialog, "rows");
    rows.selectAll();
    QTest::keyClicks(&rows, QStringLiteral("2"));
    QWidget& picture = child_named<QWidget>(dialog, "picture");
    // Computed for the same 2 by 2 size as typed above, so that it agrees with the picture on
    // screen.
    const std::optional<matrix_layout> layout = compute_matrix_layout(2, 2);
    // A point in the space between the two rows: one cell height below the top of the grid plus
    // half the gap, and 10 pixels in from its left edge.
    const QPoint gap(layout->grid_left + 10, layout->grid_top + layout->cell_height + layout->row_gap / 2);
    // The left click draws the line between the rows, and the right click on the same spot moves
    // it on to style 1.
    QTest::mouseClick(&picture, Qt::LeftButton, {}, gap);
    QTest::mouseClick(&picture, Qt::RightButton, {}, gap);
    const auto& settings = static_cast<CMatrixDialog&>(dialog).settings();
    EXPECT_TRUE(settings.row_rules[0].on);
    EXPECT_EQ(settings.row_rules[0].style, 1);
    save_screenshot(dialog, "matrix_with_line");
    static_cast<QDialog&>(dialog).accept();
  });
  const ceq* const matrix = target_template(doc().editor(), family_matrix);
  ASSERT_NE(matrix, nullptr);
  // The cast gives null if the template found is not a matrix, which the next assertion reports.
  const auto* const info = dynamic_cast<const cinfo_matrix*>(matrix->info());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->columns, 2);
  EXPECT_NE(info->get_hline(0).node, nullptr);
  EXPECT_EQ(info->get_hline(0).style, 1);
  ASSERT_TRUE(frame.commands().run(command_edit_undo));
  EXPECT_EQ(bytes(), before);
}

TEST_F(DialogsTest, StyleSetsAreMadePreviewedAndCancelBringsTheSettingsBack) {
  temporary_folder folder;
  use_style_set_folder(folder.path());
  const cunit full = doc().editor().size_entry(0);
  run_with(command_edit_style_set, [&](QWidget& dialog) {
    // Armed before the click, because "new" waits inside its question until that is answered. The
    // open dialog is passed as outer, or the timer would take it for the question.
    on_next_modal(&dialog, [](QWidget& ask) {
      // The blanks around the name must be gone from the file name, mine.qjs.
      static_cast<QInputDialog&>(ask).setTextValue(QStringLiteral("  mine  "));
      static_cast<QDialog&>(ask).accept();
    });
    click(dialog, "new");
    EXPECT_TRUE(fs::exists(folder.path() / "mine.qjs"));
    // A name that would leave the folder is refused and asked again.
    on_next_modal(&dialog, [&dialog](QWidget& ask) {
      static_cast<QInputDialog&>(ask).setTextValue(QStringLiteral("../out"));
      // Three boxes follow one another: the question, the refusal, and the question again, which
      // is rejected to end the chain. Each step is armed before the call that brings up the next
      // box.
      on_next_modal(&ask, [&dialog](QWidget& refusal) {
        press_button_with_text(refusal, QStringLiteral("OK"));
        on_next_modal(&dialog, [](QWidget& again) { static_cast<QDialog&>(again).reject(); });
      });
      static_cast<QDialog&>(ask).accept();
    });
    click(dialog, "new");
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "out.qjs"));
    save_screenshot(dialog, "style_sets");
    click(dialog, "cancel");
  });
  // A set with a larger full size, previewed, then cancelled.
  std::string text;
  {
    std::ifstream in(folder.path() / "mine.qjs", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_FALSE(text.empty());
  // The document is enlarged only to write the set "big", then put back, so that the set and the
  // document differ when the preview is tried.
  doc().editor().set_size_entry(0, cunit(cunit::pt, 30));
  style_set_files(folder.path()).write("big", settings_document_of(doc()));
  doc().editor().set_size_entry(0, full);
  run_with(command_edit_style_set, [&](QWidget& dialog) {
    auto& list = child_named<QListWidget>(dialog, "sets");
    ASSERT_EQ(list.count(), 2);
    // The sets are sorted by name, so "big" stands before "mine".
    list.setCurrentRow(0);  // "big"
    click(dialog, "preview");
    EXPECT_EQ(doc().editor().size_entry(0).value(), 30.0f);
    click(dialog, "cancel");
  });
  EXPECT_EQ(doc().editor().size_entry(0).value(), full.value());
  run_with(command_edit_style_set, [&](QWidget& dialog) {
    child_named<QListWidget>(dialog, "sets").setCurrentRow(0);
    // Making the set the default writes the file checked at the end; it is the apply that changes
    // this document.
    click(dialog, "make_default");
    click(dialog, "apply");
  });
  EXPECT_EQ(doc().editor().size_entry(0).value(), 30.0f);
  EXPECT_TRUE(fs::exists(folder.path() / "DefaultSetting7.5.qjd"));
}

TEST_F(DialogsTest, FenceTypesChangeTheFenceSymmetricallyAsOneUndoStep) {
  edit("template 0 0\ntype x\n");
  const std::string before = bytes();
  run_with(command_fence_type, [&](QWidget& dialog) {
    save_screenshot(dialog, "fence_types");
    EXPECT_TRUE(child_named<QCheckBox>(dialog, "change").isChecked());
    EXPECT_TRUE(child_named<QCheckBox>(dialog, "symmetrical").isChecked());
    EXPECT_TRUE(child_named<QToolButton>(dialog, "left_0").isChecked());
    // With the symmetrical box on, a choice on the left also moves the right side to its partner,
    // here left_4 to right_17.
    click(dialog, "left_4");
    EXPECT_TRUE(child_named<QToolButton>(dialog, "right_17").isChecked());
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_NE(bytes(), before);
  EXPECT_NE(bytes().find("33"), std::string::npos) << bytes();
  ASSERT_TRUE(frame.commands().run(command_edit_undo));
  EXPECT_EQ(bytes(), before);
}

TEST_F(DialogsTest, TheFrameItemInsertsTheChosenFrameType) {
  edit("type a\n");
  const std::string before = bytes();
  bool shown = false;
  // Armed by hand and not through run_with, since this dialog is opened by a script line and not
  // by a command. The flag shown proves that it came up at all.
  on_next_modal(nullptr, [&](QWidget& dialog) {
    shown = true;
    save_screenshot(dialog, "frame_types");
    // A new frame is being inserted, so there is no existing one to change.
    EXPECT_FALSE(child_named<QCheckBox>(dialog, "change").isEnabled());
    EXPECT_TRUE(child_named<QRadioButton>(dialog, "frame_10").isChecked());
    child_named<QRadioButton>(dialog, "frame_3").click();
    static_cast<QDialog&>(dialog).accept();
  });
  std::istringstream in("template 14 9\n");
  std::ostringstream notes;
  ASSERT_TRUE(run_edit_script(doc().editor(), in, notes).ok);
  EXPECT_TRUE(shown);
  EXPECT_NE(bytes(), before);
}

TEST_F(DialogsTest, PreferencesStoreTheirKeysOnOk) {
  profile().write_int(platform::settings_section, "Zoom", 250);
  run_with(command_edit_preferences, [&](QWidget& dialog) {
    save_screenshot(dialog, "preferences");
    // The stored 250 is shown as 300%, so the dialog has to bring a value that it does not offer
    // to one of its entries.
    EXPECT_EQ(child_named<QComboBox>(dialog, "zoom").currentText(), QStringLiteral("300%"));
    child_named<QComboBox>(dialog, "zoom").setCurrentIndex(4);
    press_button_with_text(dialog, QStringLiteral("OK"));
  });
  // Row 4 is stored as the percentage 400 and not as a row number.
  EXPECT_EQ(profile().get_int(platform::settings_section, "Zoom", 0), 400);
}

TEST_F(DialogsTest, OptionsSheetStoresOnOkAndNothingOnCancel) {
  profile().write_int(platform::settings_section, "CopyRate", 75);
  // 75 is offered as a copy rate, but 500 is not offered as a resolution and shows as 72 dpi. Both
  // are stored up front to cover the two cases.
  profile().write_int(platform::settings_section, "PNGRes", 500);
  const int speech_before = services.options().values.math_speech_use_link;
  run_with(command_file_import_export_options, [&](QWidget& dialog) {
    save_screenshot(dialog, "options_general");
    EXPECT_EQ(child_named<QComboBox>(dialog, "copy_rate").currentText(), QStringLiteral("75%"));
    EXPECT_EQ(child_named<QComboBox>(dialog, "png_resolution").currentText(), QStringLiteral("72 dpi"));
    click(dialog, "factory");
    click(dialog, "speech_2");
    // Closing without OK has to drop the factory values as well as the speech choice.
    dialog.close();
  });
  EXPECT_EQ(profile().get_int(platform::settings_section, "CopyRate", 0), 75);
  EXPECT_EQ(services.options().values.math_speech_use_link, speech_before);
  run_with(command_file_import_export_options, [&](QWidget& dialog) {
    click(dialog, "speech_2");
    child_named<QLineEdit>(dialog, "speech_link").setText(QStringLiteral("http://own.example/?text="));
    click(dialog, "ok");
  });
  EXPECT_EQ(profile().get_int(platform::settings_section, "CopyRate", 0), 75);
  // OK stores what the sheet shows, so the 500 that could not be shown becomes 72, while the
  // untouched copy rate stays 75.
  EXPECT_EQ(profile().get_int(platform::settings_section, "PNGRes", 0), 72);
  EXPECT_EQ(services.options().values.math_speech_use_link, 2);
  // The link is kept in the process-wide state, apart from the options record that holds the
  // choice itself.
  EXPECT_EQ(platform::current_services().state.import_export.speech_default_link, "http://own.example/?text=");
}

TEST_F(DialogsTest, TipOfTheDayShowsTheTipsOfTheStyleSetFolder) {
  temporary_folder folder;
  use_style_set_folder(folder.path());
  // The line that starts with a semicolon is a remark in the file and does not count as a tip.
  std::ofstream(folder.path() / "tips.txt") << "; tips\nFirst tip\nSecond tip\n";
  run_with(command_help_tip_of_the_day, [&](QWidget& dialog) {
    save_screenshot(dialog, "tips");
    EXPECT_EQ(child_named<QLabel>(dialog, "tip").text(), QStringLiteral("First tip"));
    click(dialog, "next");
    EXPECT_EQ(child_named<QLabel>(dialog, "tip").text(), QStringLiteral("Second tip"));
    child_named<QCheckBox>(dialog, "show_at_start").setChecked(false);
    press_button_with_text(dialog, QStringLiteral("Close"));
  });
  // The key has the opposite sense to the box: unchecking "show at start" stores 1.
  EXPECT_EQ(profile().get_int(platform::settings_section, "StartUp", 0), 1);
}

TEST_F(DialogsTest, TheBatchDialogConvertsTheSelectedFilesOfAFolder) {
  temporary_folder folder;
  const fs::path inputs = fs::path(VELMORANT_TEST_DATA) / "app" / "batch" / "inputs";
  fs::copy_file(inputs / "own.qjf", folder.path() / "a.qjf");
  fs::copy_file(inputs / "own.qjf", folder.path() / "b.qjf");
  // A folder whose name ends like a file's: it appears in the list but must not be selected for
  // conversion.
  fs::create_directory(folder.path() / "sub.qjf");
  services.options().ConvertFileSaveAsType = 0;
  // The documents folder, which holds the user data folder and so the log, in the test's folder.
  const fs::path user_dirs = fs::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs";
  temporary_folder documents;
  // The documents folder is looked up through this file, so the log is written below the temporary
  // folder and not among the user's documents.
  std::ofstream(user_dirs) << "XDG_DOCUMENTS_DIR=\"" << documents.path().string() << "\"\n";
  std::string message;
  run_with(command_file_convert, [&](QWidget& dialog) {
    auto& batch = static_cast<CConvertFileDialog&>(dialog);
    batch.set_folder(folder.path());
    auto& target = child_named<QComboBox>(dialog, "target");
    auto& type = child_named<QComboBox>(dialog, "type");
    // Changing the source type refills the target list: the last type offers the program's own
    // format first, and type 0 offers Same Format.
    type.setCurrentIndex(type.count() - 1);
    EXPECT_EQ(target.itemText(0), QStringLiteral("Velmorant file(.qjf)"));
    EXPECT_TRUE(child_named<QCheckBox>(dialog, "images").isEnabled());
    type.setCurrentIndex(0);
    EXPECT_EQ(target.itemText(0), QStringLiteral("Same Format"));
    // Chosen by its text, and only after the type is final, since the rows depend on the type.
    target.setCurrentIndex(target.findText(QStringLiteral("LaTeX")));
    auto& files = child_named<QListWidget>(dialog, "files");
    ASSERT_EQ(files.count(), 3);
    // Nothing is selected yet, so there is nothing to convert.
    EXPECT_FALSE(child_named<QPushButton>(dialog, "convert").isEnabled());
    click(dialog, "select_all");
    // Three entries are listed and two selected, because the folder is left out.
    EXPECT_EQ(files.selectedItems().size(), 2);
    child_named<QCheckBox>(dialog, "log").setChecked(true);
    save_screenshot(dialog, "batch");
    // Converting ends with a message box that holds up the click until it is answered, so its
    // handler is armed first.
    on_next_modal(&dialog, [](QWidget& box) { press_button_with_text(box, QStringLiteral("OK")); });
    click(dialog, "convert");
    // Copied while the dialog still exists; the comparison follows after the command has returned.
    message = batch.result_message();
  });
  EXPECT_EQ(message, "2 of 2 files converted");
  EXPECT_TRUE(fs::exists(folder.path() / "a.tex"));
  EXPECT_TRUE(fs::exists(folder.path() / "b.tex"));
  EXPECT_EQ(services.options().ConvertFileSaveLog, 1);
  // Asked for while the redirection is in place. The file is removed before the first assertion,
  // so that a failure cannot leave later tests with a documents folder that is gone.
  const std::optional<fs::path> user_data = platform::get_user_data_folder();
  fs::remove(user_dirs);
  ASSERT_TRUE(user_data);
  std::ifstream log(*user_data / "BatchConvert.log", std::ios::binary);
  // The extra parentheses keep this from being read as the declaration of a function.
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("a.qjf"), std::string::npos) << logged;
  EXPECT_NE(logged.find("b.qjf"), std::string::npos);
}

}  // namespace
