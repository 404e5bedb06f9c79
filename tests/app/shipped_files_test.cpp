/*
 * Checks that a shipped file or folder is found in the share folder beside the program's bin
 * folder, and that the path from the build tree is returned unchanged when it is not there.
 */
#include "app/program/shipped_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ShippedFiles, AnInstalledProgramTakesItsShareFolderElseTheBuildTrees) {
  const temporary_folder prefix;
  const fs::path program = prefix.path() / "bin" / "velmorant";
  const fs::path share = prefix.path() / "share" / "velmorant";
  const fs::path built = "/build/tree/fonts";
  EXPECT_EQ(shipped_folder(program, "fonts", built), built);
  EXPECT_EQ(shipped_file(program, "tips.txt", built), built);

  fs::create_directories(share / "fonts");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // lookups.
  std::ofstream(share / "tips.txt") << "tip";
  EXPECT_EQ(shipped_folder(program, "fonts", built), share / "fonts");
  EXPECT_EQ(shipped_file(program, "tips.txt", built), share / "tips.txt");
  // A folder is asked for as a folder and a file as a file.
  EXPECT_EQ(shipped_folder(program, "tips.txt", built), built);
  EXPECT_EQ(shipped_file(program, "fonts", built), built);
}

}  // namespace
