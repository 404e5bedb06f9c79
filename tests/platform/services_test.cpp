/*
 * Checks how the program-wide set of services is replaced for a test and put back afterwards.
 * Creating an installed_doubles makes its members the current services, and leaving its scope
 * restores the set before it, so the objects must end in the reverse of their order of creation.
 * Code under test reaches the profile, state and folders through current_services() and needs no
 * arguments for them.
 */
#include "platform/services.h"

#include <gtest/gtest.h>

#include "platform/platform_doubles.h"
#include "platform/user_data_folders.h"
#include "temporary_folder.h"

namespace {

TEST(Services, OverridesNestAndRestoreThePreviousSet) {
  const platform::services& defaults = platform::current_services();
  {
    installed_doubles outer;
    outer.profile.write_int("DIVevedav", "Western", 0);
    EXPECT_EQ(&platform::current_services().app_profile, &outer.profile);
    {
      installed_doubles inner;
      EXPECT_EQ(&platform::current_services().app_profile, &inner.profile);
      EXPECT_EQ(&platform::current_services().state, &inner.state);
    }
    // The outer profile still holds the 0 written before the inner set existed; the default 1
    // would show that the value was lost.
    EXPECT_EQ(platform::current_services().app_profile.get_int("DIVevedav", "Western", 1), 0);
    EXPECT_EQ(&platform::current_services().prompter, &outer.prompt);
  }
  EXPECT_EQ(&platform::current_services().app_profile, &defaults.app_profile);
}

// Relies on no doubles being installed here, so it sees the plain defaults.
TEST(Services, DefaultsTouchNoFolderOnTheMachine) {
  EXPECT_TRUE(platform::current_services().folder_source.documents_folder().empty());
  EXPECT_TRUE(platform::current_services().folder_source.config_folder().empty());
  EXPECT_FALSE(platform::get_style_sets_folder());
}

TEST(Services, StyleSetsFolderUsesTheInstalledFoldersAndOptions) {
  installed_doubles doubles;
  const temporary_folder temp;
  doubles.folders = platform::fixed_folders(temp.path(), {}, {});
  doubles.state.import_export.use_default_path_style_set = 1;
  doubles.state.import_export.default_path_style_set = temp.path().native();
  const auto chosen = platform::get_style_sets_folder();
  ASSERT_TRUE(chosen);
  // The setting is stored without a final separator, and the answer gains one, so callers can
  // append a file name directly.
  EXPECT_EQ(chosen->native(), temp.path().native() + "/");

  // The chosen path stays set, so the switch alone must send the answer back to the folder under
  // the user's documents.
  doubles.state.import_export.use_default_path_style_set = 0;
  const auto own = platform::get_style_sets_folder();
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->native().ends_with("/Velmorant User Data v7/StyleSets/"));
}

}  // namespace
