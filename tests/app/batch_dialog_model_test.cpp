/*
 * Exercises the logic behind the batch dialog through plain values and small files, with no window
 * involved. File types are addressed by their position in what batch_file_types returns, so a new
 * or moved type shifts the indexes used here. Folder listings and style sets are read from disk,
 * which is why those tests fill a temporary folder first. The closing test follows a whole run,
 * from the choice of output folder through run_batch to the files written and the next number.
 */
#include "app/batch/batch_dialog_model.h"

#include <gtest/gtest.h>

#include "batch_test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path inputs = fs::path(VELMORANT_TEST_DATA) / "app" / "batch" / "inputs";

std::vector<int> kinds(const batch_dialog_model& model) {
  std::vector<int> out;
  for (const batch_target& target : model.targets()) out.push_back(target.kind);
  return out;
}

TEST(BatchDialogModel, TheWordTypeDropsSameFormatAndOtherTypesBringItBack) {
  batch_dialog_model model;
  const int count = static_cast<int>(batch_file_types({}).size());
  ASSERT_EQ(count, 14);
  EXPECT_EQ(model.targets().front().text, "Same Format");
  // Index 13, the last of the 14, is the Word type. With it chosen the list holds 14 targets; with
  // other types it holds 15.
  model.choose_file_type(count - 1, count);
  EXPECT_EQ(model.targets().front().text, "Velmorant file(.qjf)");
  EXPECT_EQ(model.targets().size(), 14u);
  EXPECT_TRUE(model.image_enabled());
  model.choose_file_type(count - 1, count);  // again: nothing more goes
  EXPECT_EQ(model.targets().size(), 14u);
  model.choose_file_type(3, count);
  EXPECT_EQ(kinds(model).front(), batch_same_format);
  EXPECT_EQ(model.targets().size(), 15u);
  EXPECT_FALSE(model.image_enabled());
  // Going from one type to another, neither of them Word, must not insert Same Format a second
  // time.
  model.choose_file_type(0, count);
  EXPECT_EQ(model.targets().size(), 15u);
}

TEST(BatchDialogModel, FileTypesMatchTheirExtensionsInEitherCase) {
  ImpExpOptionValues bare_math;
  bare_math.mathml_imp_use_math_block_for_ms_word = 1;
  // One import option turns type 9 from HTML files into XML files, so the patterns depend on the
  // options passed in.
  EXPECT_EQ(batch_file_types(bare_math)[9].patterns.front(), "*.xml");
  EXPECT_EQ(batch_file_types({})[9].patterns.front(), "*.html");
  const std::vector<batch_file_type> types = batch_file_types({});
  struct row {
    const char* name;
    int type;
    bool matches;
  };
  // Only the last extension counts, so a.qjf.bak fails, and a bare qjf without a dot fails too.
  const row rows[] = {{"a.QJF", 1, true}, {"a.qjc", 1, true}, {"a.qjf.bak", 1, false}, {"qjf", 1, false},
                      {"b.JPEG", 5, true}, {"w.docx", 13, true}, {"w.doc", 0, true}, {"x.mathtxt", 12, true},
                      {"x.png", 13, false}};
  for (const row& r : rows) {
    EXPECT_EQ(matches_file_type(r.name, types[static_cast<std::size_t>(r.type)]), r.matches) << r.name;
  }
}

TEST(BatchDialogModel, SelectAllSkipsFoldersAndStyleSetsFollowFactorySetting) {
  temporary_folder folder;
  write_bytes(folder.path() / "a.qjf", "x");
  write_bytes(folder.path() / "b.qjf", "x");
  fs::create_directory(folder.path() / "sub.qjf");
  write_bytes(folder.path() / "z.qjs", "x");
  EXPECT_EQ(selectable_files(folder.path(), {"a.qjf", "sub.qjf", "b.qjf"}),
            (std::vector<std::string>{"a.qjf", "b.qjf"}));
  EXPECT_TRUE(selectable_files(folder.path(), {"sub.qjf"}).empty());
  // Factory Setting leads the list though no file stands for it. The name z is z.qjs without its
  // extension, and the .qjf entries are left out.
  EXPECT_EQ(batch_dialog_model::style_set_list(folder.path()), (std::vector<std::string>{"Factory Setting", "z"}));
}

TEST(BatchDialogModel, TheFileListShowsFoldersThenFilesOfTheType) {
  temporary_folder folder;
  // b.qjf and B.QJF are two files only where the file system tells case apart; elsewhere the
  // expected list below would not hold.
  for (const char* name : {"b.qjf", "B.QJF", "a.qjc", "notes.txt", "a.qjf.bak"}) write_bytes(folder.path() / name, "x");
  fs::create_directory(folder.path() / "zz");
  fs::create_directory(folder.path() / "sub.qjf");  // a folder, however it is named
  const batch_file_type own = batch_file_types({})[1];
  const batch_folder_listing listing = list_batch_folder(folder.path(), own);
  EXPECT_EQ(listing.folders, (std::vector<std::string>{"sub.qjf", "zz"}));
  // Byte order puts capitals before small letters, so B.QJF comes ahead of a.qjc.
  EXPECT_EQ(listing.files, (std::vector<std::string>{"B.QJF", "a.qjc", "b.qjf"}));
  const batch_folder_listing gone = list_batch_folder(folder.path() / "missing", own);
  EXPECT_TRUE(gone.folders.empty());
  EXPECT_TRUE(gone.files.empty());
}

TEST(BatchDialogModel, NamingStyleSetAndSelectionEnableTheirControls) {
  using c = batch_control;
  // The flags in choices stand, in order, for new names, a style set and chosen files.
  const struct {
    const char* what;
    batch_choices choices;
    std::vector<batch_control> enabled;
  } cases[] = {
      {"same names, nothing chosen", {}, {c::rename}},
      {"new names", {true, false, false}, {c::next_number, c::name_template}},
      {"a style set and files", {false, true, true}, {c::rename, c::style_set, c::all_styles, c::convert}},
      {"everything", {true, true, true}, {c::next_number, c::name_template, c::style_set, c::all_styles, c::convert}},
  };
  for (const auto& k : cases) {
    std::vector<batch_control> enabled;
    // Controls are gathered in the table's order, so each expected list has to follow that order
    // as well.
    for (const batch_enable_row& row : batch_enable_rows) {
      if (batch_control_enabled(row, k.choices)) enabled.push_back(row.control);
    }
    EXPECT_EQ(enabled, k.enabled) << k.what;
  }
}

TEST_F(BatchTest, TheDialogsRunCountsNumbersAndCreatesTheFixedFolder) {
  // Mode 1 takes the fixed folder and creates it; mode 0 ignores that path and returns the shown
  // folder.
  const fs::path fixed = batch_output_folder(1, (temp.path() / "fixed").string(), temp.path() / "shown");
  EXPECT_TRUE(fs::is_directory(fixed));
  EXPECT_EQ(batch_output_folder(0, "/nowhere", temp.path() / "shown"), temp.path() / "shown");

  batch_settings settings = settings_for(batch_latex, fixed);
  settings.naming_mode = 1;
  settings.name_template = "{DOCNAME}_{#2}";
  settings.counter = 5;
  const fs::path in = temp.path() / "in";
  fs::create_directories(in);
  for (const char* name : {"a.qjf", "b.qjf"}) fs::copy_file(inputs / "own.qjf", in / name);
  fs::copy_file(inputs / "damaged.qjf", in / "broken.qjf");
  // Numbers follow the order of this list, starting at the counter: a gets 5 and b gets 7, which
  // {#2} writes as 05 and 07.
  const batch_run_result result = run_batch(settings, {in / "a.qjf", in / "broken.qjf", in / "b.qjf"}, false);
  EXPECT_EQ(result.message, "2 of 3 files converted");
  // The damaged file used number 06; the opener stores the number after the last one used.
  EXPECT_TRUE(fs::exists(fixed / "a_05.tex"));
  EXPECT_TRUE(fs::exists(fixed / "b_07.tex"));
  EXPECT_EQ(result.next_number, 8);
}

}  // namespace
