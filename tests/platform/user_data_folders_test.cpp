/*
 * Checks which folders the program keeps its data in and when they are created. The first tests
 * pass a folder source in directly and cover the user data folder, its fallbacks and the choice of
 * style sets folder. The later ones install doubles and call the versions without arguments, which
 * take folders and options from the current services and report a failure through the prompter.
 * Returned folders end in a separator and exist, while an empty result means that none could be
 * had.
 */
#include "platform/user_data_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/fixed_folders.h"
#include "platform/platform_doubles.h"
#include "platform/user_data_folders.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::fixed_folders;
using platform::import_export_values;

// Relative, so it can be joined to any documents folder, and with the final separator that the
// returned paths must carry.
constexpr const char* user_data_tail = "Velmorant Equation Editor/Velmorant Solo/Velmorant User Data v7/";

TEST(UserDataFolder, CreatesEveryMissingLevelUnderDocuments) {
  const temporary_folder temp;
  const fs::path documents = temp.path() / "Documents";
  const auto folder = platform::get_user_data_folder(fixed_folders(documents, {}, {}));
  ASSERT_TRUE(folder);
  // The strings are compared so that the final separator counts as well.
  EXPECT_EQ(folder->native(), (documents / user_data_tail).native());
  EXPECT_TRUE(fs::is_directory(*folder));
}

TEST(UserDataFolder, CreatesOnlyTheMissingInnermostLevel) {
  const temporary_folder temp;
  fs::create_directories(temp.path() / "Velmorant Equation Editor" / "Velmorant Solo");
  // The file shows that the levels already there are reused and not emptied or replaced.
  std::ofstream(temp.path() / "Velmorant Equation Editor" / "Velmorant Solo" / "keep.txt") << "x";
  const auto folder = platform::get_user_data_folder(fixed_folders(temp.path(), {}, {}));
  ASSERT_TRUE(folder);
  EXPECT_TRUE(fs::is_directory(temp.path() / user_data_tail));
  EXPECT_TRUE(fs::exists(temp.path() / "Velmorant Equation Editor" / "Velmorant Solo" / "keep.txt"));
}

TEST(UserDataFolder, FileInThePlaceOfALevelGivesNoFolder) {
  const temporary_folder temp;
  fs::create_directories(temp.path() / "Velmorant Equation Editor");
  // A plain file holds the name of the middle level, so nothing can be created below it.
  std::ofstream(temp.path() / "Velmorant Equation Editor" / "Velmorant Solo") << "not a folder";
  EXPECT_FALSE(platform::get_user_data_folder(fixed_folders(temp.path(), {}, {})));
}

TEST(UserDataFolder, WithoutDocumentsFolderFallsBackToTheProgramFolder) {
  const temporary_folder temp;
  // With the documents path empty, the third path is used, and the data folder is placed directly
  // in it without the two levels above.
  const auto folder = platform::get_user_data_folder(fixed_folders({}, {}, temp.path()));
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->native(), (temp.path() / "Velmorant User Data v7/").native());
  EXPECT_TRUE(fs::is_directory(*folder));

  // A source that names neither place leaves nothing to fall back on.
  EXPECT_FALSE(platform::get_user_data_folder(fixed_folders()));
}

TEST(StyleSetsFolder, ChosenFolderIsUsedOnlyWhenSwitchedOnAndAnExistingFolder) {
  const temporary_folder temp;
  const fs::path documents = temp.path() / "Documents";
  const fs::path chosen = temp.path() / "Sets";
  fs::create_directory(chosen);
  std::ofstream(temp.path() / "file.qjs") << "x";
  // The tail already ends in a separator, so joining adds no second one and the string can be
  // compared exactly.
  const fs::path fallback = documents / user_data_tail / "StyleSets/";

  struct option_case {
    const char* name;
    int use;
    std::string path;
    fs::path expected;
  };
  // The choice counts only when the switch is exactly 1, the path is longer than two characters
  // and it names an existing folder. "/." is an existing folder and is refused for its length
  // alone. A separator already at the end is not doubled.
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
    const import_export_values options{1, c.use, c.path};
    const auto folder = platform::get_style_sets_folder(fixed_folders(documents, {}, {}), options);
    ASSERT_TRUE(folder) << c.name;
    EXPECT_EQ(folder->native(), c.expected.native()) << c.name;
    // The fallback must have been created by the call, since nothing in the test makes it.
    EXPECT_TRUE(fs::is_directory(*folder)) << c.name;
  }
}

TEST(StyleSetsFolder, ChosenFolderLeavesTheUserDataFolderUntouched) {
  const temporary_folder temp;
  const fs::path documents = temp.path() / "Documents";
  const import_export_values options{1, 1, temp.path().native()};
  ASSERT_TRUE(platform::get_style_sets_folder(fixed_folders(documents, {}, {}), options));
  // The documents folder was never created, so its absence shows that the user data folder is not
  // made as a side effect when the chosen one is used.
  EXPECT_FALSE(fs::exists(documents));
}

TEST(StyleSetsFolder, NoFolderWhenNeitherCanBeHad) {
  EXPECT_FALSE(platform::get_style_sets_folder(fixed_folders(), import_export_values{}));
}

}  // namespace

namespace {

// Gives each test its own temporary folder and its own installed services, with documents pointing
// inside that folder, so the argument-free functions never reach the user's real data.
struct InstalledFolders : ::testing::Test {
  void SetUp() override { doubles.folders = fixed_folders(temp.path() / "Documents", {}, {}); }

  const fs::path user_data() const { return temp.path() / "Documents" / user_data_tail; }

  temporary_folder temp;
  // Declared after temp, so it is destroyed first: the previous services are back before the
  // folder they pointed into is removed.
  installed_doubles doubles;
};

TEST_F(InstalledFolders, SubfoldersAreMadeUnderTheUserDataFolder) {
  const struct {
    // A plain function pointer carries no default arguments, so get_clips_folder is wrapped in
    // lambdas. They capture nothing and therefore convert to this type.
    std::optional<fs::path> (*get)();
    const char* tail;
  } cases[] = {
      {&platform::get_color_folder, "Color/"},
      {&platform::get_temporary_folder, "Temporary/"},
      {&platform::get_auto_recovery_folder, "AutoRecovery/"},
      {[] { return platform::get_clips_folder(); }, "Clips/"},
      {[] { return platform::get_clips_folder("Greek letters"); }, "Clips/Greek letters/"},
  };
  for (const auto& c : cases) {
    const auto folder = c.get();
    ASSERT_TRUE(folder) << c.tail;
    EXPECT_EQ(folder->native(), (user_data() / c.tail).native());
    EXPECT_TRUE(fs::is_directory(*folder)) << c.tail;
  }
  // Success must be silent; only a failure to create a folder is reported.
  EXPECT_TRUE(doubles.prompt.messages.empty());
}

TEST_F(InstalledFolders, ClipCategoriesAreFolderNamesOnly) {
  // The dots would name the clips folder itself or its parent, and a slash would reach another
  // level, so a category must be a single ordinary name.
  for (const char* category : {"..", ".", "a/b", "../../outside"}) {
    EXPECT_FALSE(platform::get_clips_folder(category)) << category;
  }
  EXPECT_FALSE(fs::exists(temp.path() / "outside"));
  ASSERT_TRUE(platform::get_clips_folder("Sets"));
  ASSERT_TRUE(platform::get_clips_folder("Arrows"));
  std::ofstream(user_data() / "Clips" / "Clips.lst") << "a file, not a category";
  // The list comes back in name order although Sets was made before Arrows, and the plain file
  // beside them is left out.
  EXPECT_EQ(platform::list_clip_folders(), (std::vector<std::string>{"Arrows", "Sets"}));
}

TEST_F(InstalledFolders, FailureIsReportedOncePerRun) {
  fs::create_directories(temp.path() / "Documents");
  // The file takes the name of the outermost level, so every call below fails at the same place.
  std::ofstream(temp.path() / "Documents" / "Velmorant Equation Editor") << "a file in the way";
  EXPECT_FALSE(platform::get_auto_recovery_folder());
  EXPECT_FALSE(platform::get_user_data_folder());
  EXPECT_FALSE(platform::get_clips_folder());
  EXPECT_TRUE(platform::list_clip_folders().empty());
  // Four calls failed, three of them for different purposes, yet the user sees one message.
  ASSERT_EQ(doubles.prompt.messages.size(), 1u);
  EXPECT_EQ(doubles.prompt.messages[0].text,
            "Can not create [Velmorant User Data v7] folder! \nPlease make sure that you have the right privilege "
            "to create a folder in the current location.");
}

}  // namespace

namespace {

// Doesn't use the fixture, so the doubles keep their initial folders, which name no place. Having
// nowhere to create a folder is not reported, unlike a creation that was tried and failed.
TEST(InstalledFoldersNamingNothing, GiveNoFolderAndNoMessage) {
  installed_doubles doubles;
  EXPECT_FALSE(platform::get_user_data_folder());
  EXPECT_FALSE(platform::get_style_sets_folder());
  EXPECT_TRUE(doubles.prompt.messages.empty());
}

}  // namespace
