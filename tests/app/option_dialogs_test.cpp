#include "app/dialogs/option_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../platform/temporary_folder.h"
#include "app/commands/command_registry.h"
#include "app/options/cimport_export_sheet.h"
#include "platform/app_settings.h"
#include "platform/platform_doubles.h"

namespace {

namespace fs = std::filesystem;

// Answers each dialog as the test says and records what each was opened with.
class scripted_option_dialogs final : public option_dialogs {
 public:
  // Must be set before the options command runs: calling an empty std::function throws
  // std::bad_function_call.
  std::function<bool(CImportExportSheet&)> options_answer;
  std::vector<batch_dialog_request> conversions;
  std::vector<fs::path> tips;

  bool edit_import_export_options(CImportExportSheet& sheet) override { return options_answer(sheet); }
  void convert_files(const batch_dialog_request& request) override { conversions.push_back(request); }
  void show_tips(const fs::path& tips_file) override { tips.push_back(tips_file); }
};

class OptionDialogs : public testing::Test {
 protected:
  // Just the documents folder is created on disk; the program folder is a path with nothing behind
  // it, which the batch test relies on.
  OptionDialogs() {
    doubles.folders = platform::fixed_folders(temp.path() / "documents", {}, temp.path() / "program");
    fs::create_directories(temp.path() / "documents");
    register_option_dialog_commands(registry, dialogs, options, "/fonts");
  }

  // The user data folder the documents folder holds.
  fs::path user_data() const {
    return temp.path() / "documents" / "Velmorant Equation Editor" / "Velmorant Solo" / "Velmorant User Data v7";
  }

  // Members are destroyed in reverse order, so the registry goes before the dialogs and options
  // its commands were registered with, and the temporary folder goes last.
  temporary_folder temp;
  installed_doubles doubles;
  scripted_option_dialogs dialogs;
  CImportExportOptions options;
  command_registry registry;
};

TEST_F(OptionDialogs, TheOptionsSheetStoresItsChoicesOnlyOnOk) {
  const auto choose_link = [](CImportExportSheet& sheet) {
    sheet.values().math_speech_use_link = 2;
    sheet.values().speech_default_link = "http://own.example/?text=";
    sheet.path(1) = "/batch/out";
  };
  dialogs.options_answer = [&](CImportExportSheet& sheet) {
    choose_link(sheet);
    return false;
  };
  // If the default were already 2, a cancelled sheet could not be told from a stored one, so the
  // test stops here.
  const short before = options.values.math_speech_use_link;
  ASSERT_NE(before, 2);
  // The command counts as run even when the sheet is cancelled.
  EXPECT_TRUE(registry.run(command_file_import_export_options));
  EXPECT_EQ(options.values.math_speech_use_link, before);
  EXPECT_NE(doubles.state.import_export.speech_default_link, "http://own.example/?text=");

  dialogs.options_answer = [&](CImportExportSheet& sheet) {
    EXPECT_EQ(sheet.values().math_speech_use_link, before) << "a cancelled sheet leaves nothing behind";
    choose_link(sheet);
    return true;
  };
  EXPECT_TRUE(registry.run(command_file_import_export_options));
  EXPECT_EQ(options.values.math_speech_use_link, 2);
  EXPECT_EQ(options.GetDefaultPathConvert(), "/batch/out");
  // The running program reads the options through the state at once.
  EXPECT_EQ(doubles.state.import_export.math_speech_use_link, 2);
  EXPECT_EQ(doubles.state.import_export.speech_default_link, "http://own.example/?text=");
}

TEST_F(OptionDialogs, TheBatchDialogStartsInTheDocumentsFolderAndLogsInTheUserData) {
  EXPECT_TRUE(registry.run(command_file_convert));
  // Stops the test before front() is called on an empty vector.
  ASSERT_EQ(dialogs.conversions.size(), 1u);
  const batch_dialog_request& request = dialogs.conversions.front();
  EXPECT_EQ(request.folder, temp.path() / "documents");
  EXPECT_EQ(request.log_file, user_data() / "BatchConvert.log");
  // The empty last part adds a trailing separator, and fs::path compares "StyleSets/" and
  // "StyleSets" as different.
  EXPECT_EQ(request.style_set_folder, user_data() / "StyleSets" / "");
  EXPECT_EQ(request.font_folder, "/fonts");

  // Without a documents folder the working folder is listed; without a user data folder (the
  // program's folder is missing too) the dialog has no log.
  doubles.folders = platform::fixed_folders({}, {}, temp.path() / "program");
  EXPECT_TRUE(registry.run(command_file_convert));
  ASSERT_EQ(dialogs.conversions.size(), 2u);
  EXPECT_EQ(dialogs.conversions.back().folder, fs::current_path());
  EXPECT_TRUE(dialogs.conversions.back().log_file.empty());
}

TEST_F(OptionDialogs, TipsComeFromTheStyleSetFolderAndShowAtStartUnlessStartUpIsSet) {
  const fs::path tips_file = user_data() / "StyleSets" / "tips.txt";
  EXPECT_TRUE(registry.run(command_help_tip_of_the_day));
  EXPECT_EQ(dialogs.tips, std::vector<fs::path>{tips_file});

  EXPECT_TRUE(show_tips_at_start(dialogs, doubles.profile));
  // One entry from the menu command plus one from the start makes two; with StartUp at 1 the count
  // must stay there.
  EXPECT_EQ(dialogs.tips.size(), 2u);
  doubles.profile.write_int(platform::settings_section, "StartUp", 1);
  EXPECT_FALSE(show_tips_at_start(dialogs, doubles.profile));
  EXPECT_EQ(dialogs.tips.size(), 2u);
}

}  // namespace
