// Every picture format, and render, writes its file the same way: through a link to the linked
// file, onto a device in place with its errors reported, never over a read-only file, and whole
// or not at all over a regular one, which keeps its permissions.

#include "eqtool_test_support.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path source = fs::path(VELMORANT_TEST_DATA) / "pictures/negated_symbol.qjf";

// Each entry serves twice, as the format handed to write and as the file extension, so the entries
// must stay distinct for the file counts below to hold. "render" is no --to format; write turns it
// into a command of its own.
constexpr const char* formats[] = {"eps", "pdf", "svg", "png", "jpeg", "gif", "bmp", "tiff", "ico", "wmf", "emf", "render"};

class PictureFileWriting : public eqtool_fixture {
 protected:
  // The picture of the fixture in a format written to `target`; eqtool's exit status.
  int write(const std::string& format, const fs::path& target) {
    if (format == "render") return run({"render", source.string(), target.string()});
    return run({"export", "--to", format, source.string(), target.string()});
  }

  // The stream is a temporary that is flushed and closed at the end of the statement, so the text
  // is on disk before the caller goes on.
  void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  // The names in the scratch folder's `sub` folder.
  std::vector<std::string> names(const fs::path& sub) {
    // An empty `sub` lists the scratch folder itself. The listing does not descend and has no
    // defined order, so callers may count or search the names but not compare positions.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder / sub)) found.push_back(entry.path().filename());
    return found;
  }
};

// Does not follow links: had a link taken the place of the file, its own permissions would show
// rather than its target's.
fs::perms permissions(const fs::path& path) { return fs::symlink_status(path).permissions(); }

TEST_F(PictureFileWriting, ANewFileAndARegularFileKeepingItsPermissions) {
  for (const std::string format : formats) {
    SCOPED_TRACE(format);
    const fs::path fresh = folder / ("fresh." + format);
    ASSERT_EQ(write(format, fresh), 0) << err.str();
    EXPECT_GT(fs::file_size(fresh), 100u);

    const fs::path kept = folder / ("kept." + format);
    write_text(kept, "old");
    // Mode 0640 differs from the 0644 a new file gets under the common umask of 022, so a file
    // replaced without carrying its mode over is noticed.
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(write(format, kept), 0) << err.str();
    EXPECT_NE(read_bytes(kept), "old");
    EXPECT_EQ(permissions(kept), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }
  for (const std::string& name : names("")) EXPECT_EQ(name.find(".XXX"), std::string::npos) << name;
  // One fresh and one kept file per format, 24 names for the 12 formats; a leftover under any
  // other name breaks the count.
  EXPECT_EQ(names("").size(), 2 * std::size(formats));
}

TEST_F(PictureFileWriting, ALinkIsFollowedAndStaysALink) {
  fs::create_directory(folder / "real");
  for (const std::string format : formats) {
    SCOPED_TRACE(format);
    const fs::path real = folder / "real" / ("picture." + format);
    const fs::path link = folder / ("link." + format);
    write_text(real, "old");
    // The link's target is relative, so it resolves against the folder holding the link and not
    // against the working directory.
    fs::create_symlink(fs::path("real") / real.filename(), link);
    ASSERT_EQ(write(format, link), 0) << err.str();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), fs::path("real") / real.filename());
    EXPECT_GT(fs::file_size(real), 100u);

    // A link to a file not made yet makes the file.
    const fs::path dangling = folder / ("dangling." + format);
    fs::create_symlink(fs::path("real") / ("new." + format), dangling);
    ASSERT_EQ(write(format, dangling), 0) << err.str();
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_GT(fs::file_size(folder / "real" / ("new." + format)), 100u);
  }
  // Each format leaves picture.* and new.* here, so a temporary file left beside a link's target
  // would show as an extra name.
  EXPECT_EQ(names("real").size(), 2 * std::size(formats));
}

TEST_F(PictureFileWriting, AReadOnlyFileIsRefusedAndKept) {
  for (const std::string format : formats) {
    SCOPED_TRACE(format);
    const fs::path locked = folder / ("locked." + format);
    write_text(locked, "old");
    // Renaming a new file over this one would need write permission on the folder only, so mode
    // 0444 alone does not stop a writer that replaces files.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_NE(write(format, locked), 0);
    EXPECT_NE(err.str().find(locked.string()), std::string::npos) << err.str();
    EXPECT_EQ(read_bytes(locked), "old");
    EXPECT_EQ(permissions(locked), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  EXPECT_EQ(names("").size(), std::size(formats)) << "no temporary file is left behind";
}

TEST_F(PictureFileWriting, ADeviceIsWrittenInPlaceAndAFullDiskIsAnError) {
  if (!fs::is_character_file("/dev/full") || !fs::is_character_file("/dev/null")) GTEST_SKIP() << "no /dev/full";
  for (const std::string format : formats) {
    SCOPED_TRACE(format);
    EXPECT_EQ(write(format, "/dev/null"), 0) << err.str();
    // /dev/full accepts being opened and fails each write for lack of space. With buffered output
    // that error may surface only at a flush or the close, so the exit status has to reflect those
    // too.
    EXPECT_NE(write(format, "/dev/full"), 0);
    EXPECT_NE(err.str().find("/dev/full"), std::string::npos) << err.str();
    // A writer that renamed a finished file onto the path would leave a regular file where the
    // device was.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Through a link too: the link stays, the device takes the bytes.
    const fs::path link = folder / ("full." + format);
    fs::create_symlink("/dev/full", link);
    EXPECT_NE(write(format, link), 0);
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

TEST_F(PictureFileWriting, AnIconTooLargeSaysSo) {
  const fs::path target = folder / "wide.ico";
  EXPECT_NE(run({"export", "--to", "ico", (fs::path(VELMORANT_TEST_DATA) / "qjf/sheets/elements.qjf").string(),
                 target.string(), "--zoom", "400"}),
            0);
  EXPECT_NE(err.str().find("at most 255 x 255 pixels"), std::string::npos) << err.str();
  // The refusal must come without leaving even an empty file at the target.
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
