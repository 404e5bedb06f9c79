/*
 * Tests output_folder on a real file system: how write() treats a name that is already taken, how
 * links and special files are kept from leading it astray, and what is left after failures or
 * competing writers. The fixture gives each case two sibling folders, one to write into and one
 * that must stay unchanged. Checks compare complete directory listings as well as contents, so a
 * stray temporary file fails a case too.
 */
#include "platform/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::output_folder;

std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every name in the folder, hidden ones included.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class OutputFolder : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    out = scratch.path() / "out";
    outside = scratch.path() / "outside";
    fs::create_directories(out);
    fs::create_directories(outside);
    // A known file beyond the output folder: if a write followed a link out of it, this text or
    // the listing of the folder would change.
    std::ofstream(outside / "victim.txt") << "outside";
  }

  output_folder open_out() {
    std::string error;
    std::optional<output_folder> folder = output_folder::open(out, true, error);
    EXPECT_TRUE(folder) << error;
    return std::move(*folder);
  }

  temporary_folder scratch;
  fs::path out;
  fs::path outside;
};

TEST_F(OutputFolder, OldNamesCountFromTheLastDot) {
  // Number 0 adds no digit, so the series runs _Old, _Old1, _Old2.
  EXPECT_EQ(platform::old_file_name("Result.tex", 0), "Result_Old.tex");
  EXPECT_EQ(platform::old_file_name("Result.tex", 2), "Result_Old2.tex");
  EXPECT_EQ(platform::old_file_name("a.b.png", 1), "a.b_Old1.png");
  EXPECT_EQ(platform::old_file_name("plain", 0), "plain_Old");
  // A leading dot does not start an extension; otherwise the result would be "_Old.hidden".
  EXPECT_EQ(platform::old_file_name(".hidden", 0), ".hidden_Old");
}

TEST_F(OutputFolder, ARegularFileIsRefusedReplacedOrKeptAside) {
  const output_folder folder = open_out();
  std::ofstream(out / "a.txt") << "old";
  // Occupies the first name keep_aside would choose, so the old a.txt has to move on to a_Old1.txt
  // and this one must stay as it is.
  std::ofstream(out / "a_Old.txt") << "older";

  const output_folder::placed refused = folder.write("a.txt", "new", output_folder::existing::refuse);
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.exists);
  EXPECT_NE(refused.error.find(std::strerror(EEXIST)), std::string::npos) << refused.error;
  EXPECT_EQ(read_bytes(out / "a.txt"), "old");

  const output_folder::placed kept = folder.write("a.txt", "new", output_folder::existing::keep_aside);
  ASSERT_TRUE(kept.ok) << kept.error;
  EXPECT_EQ(kept.kept_as, "a_Old1.txt");
  EXPECT_EQ(read_bytes(out / "a.txt"), "new");
  EXPECT_EQ(read_bytes(out / "a_Old1.txt"), "old");
  EXPECT_EQ(read_bytes(out / "a_Old.txt"), "older");

  const output_folder::placed replaced = folder.write("a.txt", "newer", output_folder::existing::replace);
  ASSERT_TRUE(replaced.ok) << replaced.error;
  // Under replace the previous contents are dropped: no name is reported and no further _Old file
  // appears in the listing below.
  EXPECT_TRUE(replaced.kept_as.empty());
  EXPECT_EQ(read_bytes(out / "a.txt"), "newer");
  EXPECT_EQ(names_in(out), (std::set<std::string>{"a.txt", "a_Old.txt", "a_Old1.txt"}));
}

// Whatever stands at the name that is no regular file is neither opened, followed nor moved, under
// every rule; nothing outside the folder changes.
TEST_F(OutputFolder, LinksPipesAndDevicesAreLeftAlone) {
  struct row {
    const char* name;
    const char* kind;
  };
  const row rows[] = {
      {"outside.txt", "a symbolic link"}, {"dangling.txt", "a symbolic link"}, {"inside.txt", "a symbolic link"},
      {"full.txt", "a symbolic link"},    {"pipe.txt", "a pipe"},              {"dir.txt", "a folder"},
  };
  fs::create_symlink(outside / "victim.txt", out / "outside.txt");
  // The target does not exist, so opening this name for creation through the link would make
  // created.txt outside the folder.
  fs::create_symlink(outside / "created.txt", out / "dangling.txt");
  std::ofstream(out / "real.txt") << "inside";
  // A relative target is resolved from the link's own folder, so this link stays inside; it must
  // be refused all the same.
  fs::create_symlink("real.txt", out / "inside.txt");
  fs::create_symlink("/dev/full", out / "full.txt");
  // Opening a pipe for writing blocks until a reader comes. No reader ever does here, so a write
  // that opened it would hang the test.
  ASSERT_EQ(::mkfifo((out / "pipe.txt").c_str(), 0600), 0);
  fs::create_directory(out / "dir.txt");
  // Taken once everything is planted, so that one comparison after all the writes covers all three
  // rules.
  const std::set<std::string> before = names_in(out);

  const output_folder folder = open_out();
  for (const output_folder::existing rule :
       {output_folder::existing::refuse, output_folder::existing::replace, output_folder::existing::keep_aside}) {
    for (const row& r : rows) {
      const output_folder::placed placed = folder.write(r.name, "bytes", rule);
      EXPECT_FALSE(placed.ok) << r.name;
      EXPECT_TRUE(placed.exists) << r.name;
      // The error names both the path and the kind of thing found, and is the same under each
      // rule.
      EXPECT_EQ(placed.error, (out / r.name).string() + ": not a regular file (" + r.kind + "), left as it is");
    }
  }
  EXPECT_EQ(names_in(out), before);
  EXPECT_EQ(names_in(outside), std::set<std::string>{"victim.txt"});
  EXPECT_EQ(read_bytes(outside / "victim.txt"), "outside");
  EXPECT_EQ(read_bytes(out / "real.txt"), "inside");
  EXPECT_TRUE(fs::is_symlink(out / "inside.txt"));
}

TEST_F(OutputFolder, ASubfolderIsNeverReachedThroughALink) {
  const output_folder folder = open_out();
  fs::create_directory_symlink(outside, out / "pictures");
  std::string error;
  EXPECT_FALSE(folder.subfolder("pictures", error));
  EXPECT_EQ(error, "cannot open the folder " + (out / "pictures").string() + ": a symbolic link, not followed");
  // The same holds when the link itself is the folder to open, not just a name below an open one.
  EXPECT_FALSE(output_folder::open(out / "pictures", false, error));
  fs::create_symlink(outside / "missing", out / "dangling");
  // Creating the folder through the dangling link would make outside/missing, which the next check
  // rules out.
  EXPECT_FALSE(folder.subfolder("dangling", error));
  EXPECT_FALSE(fs::exists(outside / "missing"));

  // A name that is free is created as a real folder, so the refusals above are due to the links
  // and not to subfolder() as such.
  const std::optional<output_folder> made = folder.subfolder("made", error);
  ASSERT_TRUE(made) << error;
  ASSERT_TRUE(made->write("x.png", "png", output_folder::existing::refuse).ok);
  EXPECT_EQ(read_bytes(out / "made" / "x.png"), "png");
  EXPECT_EQ(names_in(outside), std::set<std::string>{"victim.txt"});
  EXPECT_TRUE(folder.sync(error)) << error;
}

TEST_F(OutputFolder, AFailedWriteLeavesNothingBehind) {
  const output_folder folder = open_out();
  // Without write permission the folder can still be listed and entered, but no entry can be
  // created in it, not even a temporary file.
  fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
  // The superuser writes anyway while it holds the capability that overrides the permissions;
  // ctest runs this case once more without it.
  if (::faccessat(AT_FDCWD, out.c_str(), W_OK, AT_EACCESS) == 0) {
    // Permissions are restored on both paths, before the skip and before the checks, so that the
    // temporary folder can be removed.
    fs::permissions(out, fs::perms::owner_all);
    GTEST_SKIP() << "permissions do not bind this process";
  }
  const output_folder::placed placed = folder.write("a.txt", "x", output_folder::existing::keep_aside);
  fs::permissions(out, fs::perms::owner_all);
  EXPECT_FALSE(placed.ok);
  EXPECT_EQ(placed.error, (out / "a.txt").string() + ": " + std::strerror(EACCES));
  EXPECT_TRUE(names_in(out).empty());
}

// Writers side by side on one name: every file any of them made is still there, whole, under the
// name or an "_Old" name, and no temporary file is left.
TEST_F(OutputFolder, WritersSideBySideKeepEveryFile) {
  constexpr int writers = 8;
  constexpr int rounds = 25;
  std::vector<std::thread> threads;
  for (int w = 0; w < writers; ++w) {
    // Each thread opens its own output_folder, so the writers share nothing but the directory and
    // no lock inside one object can keep them apart.
    threads.emplace_back([this, w] {
      std::string error;
      const std::optional<output_folder> folder = output_folder::open(out, true, error);
      ASSERT_TRUE(folder) << error;
      for (int r = 0; r < rounds; ++r) {
        // The bytes are different for each write, so a file that was overwritten, lost or mixed
        // with another shows up in the set of contents.
        const std::string bytes = "writer " + std::to_string(w) + " round " + std::to_string(r);
        const output_folder::placed placed = folder->write("same.xml", bytes, output_folder::existing::keep_aside);
        EXPECT_TRUE(placed.ok) << placed.error;
      }
    });
  }
  // Counting has to wait for every writer; before that the listing could catch a temporary file or
  // a name in the middle of a move.
  for (std::thread& thread : threads) thread.join();
  const std::set<std::string> names = names_in(out);
  // 8 writers with 25 rounds make 200 files: the last one placed is same.xml and the other 199
  // carry _Old names.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(writers * rounds));
  std::set<std::string> contents;
  for (const std::string& name : names) {
    EXPECT_TRUE(name == "same.xml" || name.starts_with("same_Old")) << name;
    contents.insert(read_bytes(out / name));
  }
  // The names alone could hide two copies of the same bytes; 200 distinct contents show that each
  // write survived once.
  EXPECT_EQ(contents.size(), static_cast<std::size_t>(writers * rounds));
}

}  // namespace
