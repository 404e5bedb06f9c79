/*
 * Checks how ini_file_profile keeps settings in memory and in its file. Most cases write through
 * one profile and then open a second one on the same path, because the first would answer from
 * memory and prove nothing about the disk. Others plant a file by hand, or block the folder, to
 * see when the profile rewrites the file, when it copies the old one aside and what survives a
 * failed write. Each case that touches the disk works in its own temporary folder.
 */
#include "platform/ini_file_profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fixed_folders.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::ini_file_profile;

// Binary mode on both helpers keeps line ends untouched, so the text read back can be compared
// byte for byte with what was planted.
std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(IniFileProfile, DefaultFileLivesInTheConfigFolder) {
  const platform::fixed_folders folders("/home/u/Documents", "/home/u/.config", "/opt/velmorant");
  EXPECT_EQ(ini_file_profile::default_file(folders), fs::path("/home/u/.config/Velmorant Equation Editor/v8.ini"));
  // Folders built without paths give an empty path rather than a relative one, which would land in
  // the current directory.
  EXPECT_TRUE(ini_file_profile::default_file(platform::fixed_folders()).empty());
}

TEST(IniFileProfile, MissingFileAnswersDefaultsAndFirstWriteCreatesFolderAndFile) {
  const temporary_folder temp;
  const fs::path file = temp.path() / "config" / "Velmorant Equation Editor" / "v8.ini";
  ini_file_profile profile(file);
  EXPECT_EQ(profile.get_int("DIVevedav", "Western", 1), 1);
  // Reading a missing setting returns the caller's default and must not create the file; only a
  // write does.
  EXPECT_FALSE(fs::exists(file));

  EXPECT_TRUE(profile.write_int("DIVevedav", "Western", 0));
  EXPECT_TRUE(profile.write_string("ImpExpOptions", "DefaultPathStyleSet", "/data/sets"));
  ini_file_profile reopened(file);
  EXPECT_EQ(reopened.get_int("DIVevedav", "Western", 1), 0);
  EXPECT_EQ(reopened.get_string("ImpExpOptions", "DefaultPathStyleSet", ""), "/data/sets");
  // The temporary files of the atomic writes are gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(IniFileProfile, DamagedFileIsReadAsFarAsItGoesAndKeptBeforeTheFirstRewrite) {
  const temporary_folder temp;
  const fs::path file = temp.path() / "v8.ini";
  // The last line has neither a section nor a key with a value. The Zoom line before it must still
  // be read, and the whole text, junk included, must end up in the copy.
  const std::string damaged = "[DIVevedav]\nZoom=150\nthis line is junk\n";
  write_file(file, damaged);

  ini_file_profile profile(file);
  EXPECT_EQ(profile.get_int("DIVevedav", "Zoom", 300), 150);
  // Loading alone does not set the copy aside; this first write does, before the new file replaces
  // the damaged one.
  EXPECT_TRUE(profile.write_int("DIVevedav", "Check", 0));

  EXPECT_EQ(read_file(temp.path() / "v8.ini.damaged"), damaged);
  ini_file_profile reopened(file);
  EXPECT_EQ(reopened.get_int("DIVevedav", "Zoom", 300), 150);
  EXPECT_EQ(reopened.get_int("DIVevedav", "Check", 1), 0);

  // A sound file is not copied aside again.
  fs::remove(temp.path() / "v8.ini.damaged");
  // The value has to differ from the stored 0: an unchanged one would not rewrite the file, and
  // the check for a missing copy would pass without testing anything.
  EXPECT_TRUE(reopened.write_int("DIVevedav", "Check", 1));
  EXPECT_FALSE(fs::exists(temp.path() / "v8.ini.damaged"));
}

TEST(IniFileProfile, FailedWriteReportsFalseButKeepsTheValueForThisRun) {
  const temporary_folder temp;
  // The profile's folder cannot be made: a file stands in its place.
  write_file(temp.path() / "blocked", "");
  ini_file_profile profile(temp.path() / "blocked" / "v8.ini");
  EXPECT_FALSE(profile.write_int("DIVevedav", "ralign", 2));
  EXPECT_EQ(profile.get_int("DIVevedav", "ralign", 0), 2);

  // With an empty path there is nowhere to write, so the write reports false, yet the value can
  // still be read from this object.
  ini_file_profile nowhere{fs::path()};
  EXPECT_FALSE(nowhere.write_string("DIVevedav", "TimeStamp", "x"));
  EXPECT_EQ(nowhere.get_string("DIVevedav", "TimeStamp", ""), "x");
}

TEST(IniFileProfile, OversizedFileIsNotParsedAndIsKeptBeforeTheFirstRewrite) {
  const temporary_folder temp;
  const fs::path file = temp.path() / "v8.ini";
  // The readable part comes first, followed by 5 MiB of semicolons, 5242901 bytes in all. If the
  // file were parsed, Zoom would come back as 150; getting the default 300 shows that it was not.
  const std::string huge = "[DIVevedav]\nZoom=150\n" + std::string(5 * 1024 * 1024, ';');
  write_file(file, huge);

  ini_file_profile profile(file);
  EXPECT_EQ(profile.get_int("DIVevedav", "Zoom", 300), 300);
  EXPECT_TRUE(profile.write_int("DIVevedav", "Zoom", 200));
  // Comparing sizes is enough to show that the copy was not shortened to some reading limit.
  EXPECT_EQ(fs::file_size(temp.path() / "v8.ini.damaged"), huge.size());
  EXPECT_EQ(ini_file_profile(file).get_int("DIVevedav", "Zoom", 300), 200);
}

TEST(IniFileProfile, AWriteThatChangesNoValueLeavesTheFileAlone) {
  const temporary_folder temp;
  const fs::path file = temp.path() / "v8.ini";
  ini_file_profile profile(file);
  ASSERT_TRUE(profile.write_int("DIVevedav", "Zoom", 150));
  ASSERT_TRUE(profile.write_string("window size", "rect", "0001 0001 1000 0700"));
  // A mark the program never writes shows whether the file was written again.
  const std::string marked = "[Mark]\nKept=1\n";
  // The file is replaced behind the profile's back, so memory still holds both values while the
  // disk holds only the mark.
  write_file(file, marked);

  EXPECT_TRUE(profile.write_int("DIVevedav", "Zoom", 150));
  EXPECT_TRUE(profile.write_string("window size", "rect", "0001 0001 1000 0700"));
  // Section and key differ from the stored ones only in case. They must match the existing entry,
  // otherwise this would count as a new value and overwrite the mark.
  EXPECT_TRUE(profile.write_string("WINDOW SIZE", "Rect", "0001 0001 1000 0700"));
  EXPECT_EQ(read_file(file), marked);

  // A real change writes out the whole state held in memory and does not merge with the file. So
  // rect returns although the marked file lacked it, and the foreign Mark section is lost.
  EXPECT_TRUE(profile.write_int("DIVevedav", "Zoom", 200));
  const ini_file_profile reopened(file);
  EXPECT_EQ(reopened.get_int("DIVevedav", "Zoom", 0), 200);
  EXPECT_EQ(reopened.get_string("window size", "rect", ""), "0001 0001 1000 0700");
  EXPECT_EQ(reopened.get_int("Mark", "Kept", 0), 0);
}

TEST(IniFileProfile, WritesInABatchReachTheFileWhenTheOutermostBatchEnds) {
  const temporary_folder temp;
  const fs::path file = temp.path() / "v8.ini";
  ini_file_profile profile(file);
  ASSERT_TRUE(profile.write_int("DIVevedav", "Zoom", 150));
  {
    // Batches nest: the end of the inner one must not write anything while this one is still open.
    const ini_file_profile::batch outer(profile);
    EXPECT_TRUE(profile.write_int("DIVevedav", "Zoom", 200));
    {
      const ini_file_profile::batch inner(profile);
      EXPECT_TRUE(profile.write_string("Recent File List", "File1", "/data/a.qjf"));
    }
    // Written after the inner batch has ended, so it also shows that the outer batch is still
    // holding writes back.
    EXPECT_TRUE(profile.write_int("Settings", "Tri", 1));
    // Read back within the run, not yet from the file.
    EXPECT_EQ(profile.get_int("DIVevedav", "Zoom", 0), 200);
    // A second profile sees only the disk, where Zoom is still the 150 written before the batch
    // and the recent file is absent.
    const ini_file_profile meanwhile(file);
    EXPECT_EQ(meanwhile.get_int("DIVevedav", "Zoom", 0), 150);
    EXPECT_EQ(meanwhile.get_string("Recent File List", "File1", ""), "");
  }
  const ini_file_profile reopened(file);
  EXPECT_EQ(reopened.get_int("DIVevedav", "Zoom", 0), 200);
  EXPECT_EQ(reopened.get_string("Recent File List", "File1", ""), "/data/a.qjf");
  EXPECT_EQ(reopened.get_int("Settings", "Tri", 0), 1);
}

TEST(IniFileProfile, AValueAFailedWriteKeptReachesTheFileWithTheNextWrite) {
  const temporary_folder temp;
  write_file(temp.path() / "blocked", "");
  const fs::path file = temp.path() / "blocked" / "v8.ini";
  ini_file_profile profile(file);
  EXPECT_FALSE(profile.write_int("DIVevedav", "ralign", 2));
  // With the blocking file gone, the folder can be made, so the next write has a chance to
  // succeed.
  fs::remove(temp.path() / "blocked");
  // The same value again: nothing changes in memory, but the file still lacks it.
  EXPECT_TRUE(profile.write_int("DIVevedav", "ralign", 2));
  EXPECT_EQ(ini_file_profile(file).get_int("DIVevedav", "ralign", 0), 2);
}

}  // namespace
