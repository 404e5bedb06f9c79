#include "platform/user_data_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/fixed_folders.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::fixed_folders;
using platform::import_export_values;

constexpr const char* user_data_tail = "Velmorant Equation Editor/Velmorant Solo/Velmorant User Data v7/";

TEST(UserDataFolder, CreatesEveryMissingLevelUnderDocuments) {
  const temporary_folder temp;
  const fs::path documents = temp.path() / "Documents";
  const auto folder = platform::get_user_data_folder(fixed_folders(documents, {}, {}));
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->native(), (documents / user_data_tail).native());
  EXPECT_TRUE(fs::is_directory(*folder));
}

TEST(UserDataFolder, CreatesOnlyTheMissingInnermostLevel) {
  const temporary_folder temp;
  fs::create_directories(temp.path() / "Velmorant Equation Editor" / "Velmorant Solo");
  std::ofstream(temp.path() / "Velmorant Equation Editor" / "Velmorant Solo" / "keep.txt") << "x";
  const auto folder = platform::get_user_data_folder(fixed_folders(temp.path(), {}, {}));
  ASSERT_TRUE(folder);
  EXPECT_TRUE(fs::is_directory(temp.path() / user_data_tail));
  EXPECT_TRUE(fs::exists(temp.path() / "Velmorant Equation Editor" / "Velmorant Solo" / "keep.txt"));
}

TEST(UserDataFolder, FileInThePlaceOfALevelGivesNoFolder) {
  const temporary_folder temp;
  fs::create_directories(temp.path() / "Velmorant Equation Editor");
  std::ofstream(temp.path() / "Velmorant Equation Editor" / "Velmorant Solo") << "not a folder";
  EXPECT_FALSE(platform::get_user_data_folder(fixed_folders(temp.path(), {}, {})));
}

TEST(UserDataFolder, WithoutDocumentsFolderFallsBackToTheProgramFolder) {
  const temporary_folder temp;
  const auto folder = platform::get_user_data_folder(fixed_folders({}, {}, temp.path()));
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->native(), (temp.path() / "Velmorant User Data v7/").native());
  EXPECT_TRUE(fs::is_directory(*folder));

  EXPECT_FALSE(platform::get_user_data_folder(fixed_folders()));
}

TEST(StyleSetsFolder, ChosenFolderIsUsedOnlyWhenSwitchedOnAndAnExistingFolder) {
  const temporary_folder temp;
  const fs::path documents = temp.path() / "Documents";
  const fs::path chosen = temp.path() / "Sets";
  fs::create_directory(chosen);
  std::ofstream(temp.path() / "file.qjs") << "x";
  const fs::path fallback = documents / user_data_tail / "StyleSets/";

  struct option_case {
    const char* name;
    int use;
    std::string path;
    fs::path expected;
  };
  const option_case cases[] = {
      {"chosen folder", 1, chosen.native(), chosen.native() + "/"},
      {"chosen folder with its separator", 1, chosen.native() + "/", chosen.native() + "/"},
      {"switched off", 0, chosen.native(), fallback},
      {"switch value other than 1", 2, chosen.native(), fallback},
      {"not a folder", 1, (temp.path() / "file.qjs").native(), fallback},
      {"missing folder", 1, (temp.path() / "gone").native(), fallback},
      {"two characters are too short", 1, "/.", fallback},
      {"empty", 1, "", fallback},
  };
  for (const auto& c : cases) {
    import_export_values options;
    options.use_default_path_style_set = c.use;
    options.default_path_style_set = c.path;
    const auto folder = platform::get_style_sets_folder(fixed_folders(documents, {}, {}), options);
    ASSERT_TRUE(folder) << c.name;
    EXPECT_EQ(folder->native(), c.expected.native()) << c.name;
    EXPECT_TRUE(fs::is_directory(*folder)) << c.name;
  }
}

TEST(StyleSetsFolder, ChosenFolderLeavesTheUserDataFolderUntouched) {
  const temporary_folder temp;
  const fs::path documents = temp.path() / "Documents";
  import_export_values options;
  options.use_default_path_style_set = 1;
  options.default_path_style_set = temp.path().native();
  ASSERT_TRUE(platform::get_style_sets_folder(fixed_folders(documents, {}, {}), options));
  EXPECT_FALSE(fs::exists(documents));
}

TEST(StyleSetsFolder, NoFolderWhenNeitherCanBeHad) {
  EXPECT_FALSE(platform::get_style_sets_folder(fixed_folders(), import_export_values{}));
}

}  // namespace
