/*
 * Runs the tip reader and the copying of the tips file on files in temporary folders, with an
 * in-memory profile as the settings store. A profile that outlives one tips_of_the_day object
 * imitates successive program starts: the file position, the time stamp and the start-up choice
 * pass from one object to the next through it. The copying tests cover what may already stand in
 * the user's folder, and the last one reads the shipped tips through to the wrap.
 */
#include "app/program/tips_of_the_day.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../platform/temporary_folder.h"
#include "platform/memory_profile.h"

namespace {

TEST(TipsOfTheDay, SkipsCommentLinesWrapsAndContinuesAtTheNextShowing) {
  temporary_folder folder;
  const std::filesystem::path file = folder.path() / "tips.txt";
  // Lines that begin with a semicolon, a space or a tab are skipped, as are empty ones, which
  // leaves two tips. The carriage return after "Tip one" must not become part of its text.
  std::ofstream(file) << "; comment\n first\n\tsecond\nTip one\r\n\nTip two\n";
  platform::memory_profile profile;
  std::vector<std::string> shown;
  {
    tips_of_the_day tips(profile, file);
    ASSERT_TRUE(tips.has_file());
    EXPECT_TRUE(tips.show_at_start());
    shown.push_back(tips.text());
    tips.next_tip();
    shown.push_back(tips.text());
    tips.next_tip();
    shown.push_back(tips.text());
    // The argument is the new show-at-start choice. It is stored inverted: closing with false
    // writes StartUp = 1, and a profile without the key means that tips are shown.
    tips.close(false);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Tip one", "Tip two", "Tip one"}));
  EXPECT_EQ(profile.get_int("DIVevedav", "StartUp", 0), 1);
  tips_of_the_day again(profile, file);
  // The first object ended on "Tip one" after the wrap, so the next showing continues with the tip
  // after it.
  EXPECT_EQ(again.text(), "Tip two");
  EXPECT_FALSE(again.show_at_start());
}

TEST(TipsOfTheDay, AChangedFileStartsAtItsFirstTip) {
  temporary_folder folder;
  const std::filesystem::path file = folder.path() / "tips.txt";
  std::ofstream(file) << "A\nB\n";
  platform::memory_profile profile;
  { tips_of_the_day tips(profile, file); }
  // A stored stamp that differs from the file's makes the stored position void. With a matching
  // stamp the second object would continue at "B".
  profile.write_string("DIVevedav", "TimeStamp", "an older file");
  tips_of_the_day tips(profile, file);
  EXPECT_EQ(tips.text(), "A");
}

TEST(TipsOfTheDay, MissingEmptyAndTiplessFilesShowNoTipAndEnd) {
  temporary_folder folder;
  platform::memory_profile profile;
  const tips_of_the_day missing(profile, folder.path() / "tips.txt");
  EXPECT_FALSE(missing.has_file());
  EXPECT_EQ(missing.text(), tips_of_the_day::not_found);
  // The second content has lines but no tip: a comment, an indented line, a blank line and an
  // empty one. The search has to end after going through the file instead of wrapping for ever.
  for (const std::string_view content : {"", "; only\n\tcomments\n \n\n"}) {
    std::ofstream(folder.path() / "tips.txt", std::ios::trunc) << content;
    tips_of_the_day tips(profile, folder.path() / "tips.txt");
    EXPECT_TRUE(tips.has_file());
    EXPECT_EQ(tips.text(), "");
    tips.next_tip();
    EXPECT_EQ(tips.text(), "");
  }
}

TEST(TipsOfTheDay, AnOffsetBeyondTheFileIsTroubleReading) {
  temporary_folder folder;
  const std::filesystem::path file = folder.path() / "tips.txt";
  std::ofstream(file) << "A\n";
  platform::memory_profile profile;
  { tips_of_the_day tips(profile, file); }
  // The stamp still matches, so this position, far beyond the two bytes of the file, is used and
  // the read fails. The following next_tip() recovers by starting again at the first tip.
  profile.write_int("DIVevedav", "FilePos", 1 << 30);
  tips_of_the_day tips(profile, file);
  EXPECT_EQ(tips.text(), tips_of_the_day::trouble_reading);
  tips.next_tip();
  EXPECT_EQ(tips.text(), "A");
}

std::string file_text(const std::filesystem::path& file) {
  // Binary mode keeps line endings as they are, so that the comparison covers the exact bytes.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProvideTipsFile, CopiesIntoAFolderWithoutTipsAndKeepsWhatIsThere) {
  struct provide_case {
    const char* name;
    std::optional<std::string> existing;  // a tips file already in the folder
    bool dangling_link;                   // a link to nothing by the tips file's name
    bool shipped_present;
    bool copied;
  };
  const provide_case cases[] = {
      {"fresh folder", std::nullopt, false, true, true},
      {"user's own tips", std::string("My own tip\n"), false, true, false},
      {"user's empty file", std::string(), false, true, false},
      {"broken link", std::nullopt, true, true, false},
      {"no shipped copy", std::nullopt, false, false, false},
  };
  for (const provide_case& c : cases) {
    temporary_folder shipped_folder;
    temporary_folder user;
    const std::filesystem::path shipped = shipped_folder.path() / "tips.txt";
    const std::filesystem::path target = user.path() / "tips.txt";
    if (c.shipped_present) std::ofstream(shipped, std::ios::binary) << "; shipped\nShipped tip\n";
    if (c.existing) std::ofstream(target, std::ios::binary) << *c.existing;
    // The link's target does not exist, so a check that follows links would find nothing here. A
    // copy written through the link would create elsewhere.txt, which is what the expectations
    // below rule out.
    if (c.dangling_link) std::filesystem::create_symlink(user.path() / "elsewhere.txt", target);

    EXPECT_EQ(provide_tips_file(shipped, user.path()), c.copied) << c.name;
    if (c.copied) {
      EXPECT_EQ(file_text(target), file_text(shipped)) << c.name;
    } else if (c.existing) {
      EXPECT_EQ(file_text(target), *c.existing) << c.name;
    } else if (c.dangling_link) {
      EXPECT_TRUE(std::filesystem::is_symlink(target)) << c.name;
      EXPECT_FALSE(std::filesystem::exists(user.path() / "elsewhere.txt")) << c.name;
    } else {
      // symlink_status does not follow links, so a link left at this name would be noticed too.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target))) << c.name;
    }
  }
}

TEST(ProvideTipsFile, TheShippedTipsShowInTurnOnAFirstStart) {
  const std::filesystem::path shipped =
      std::filesystem::path(VELMORANT_TEST_DATA).parent_path().parent_path() / "resources" / "tips.txt";
  temporary_folder user;
  ASSERT_TRUE(provide_tips_file(shipped, user.path()));
  platform::memory_profile profile;
  tips_of_the_day tips(profile, user.path() / "tips.txt");
  ASSERT_TRUE(tips.has_file());
  EXPECT_TRUE(tips.text().starts_with("Ctrl+F puts a fraction")) << tips.text();
  // Every tip once, up to the wrap back to the first: short lines the dialog shows as they are.
  std::vector<std::string> shown;
  const std::string first = tips.text();
  // The body runs first because the text equals the first tip at the outset. The bound of 100 ends
  // the loop if the reader never comes back to that tip.
  do {
    shown.push_back(tips.text());
    tips.next_tip();
  } while (tips.text() != first && shown.size() < 100);
  EXPECT_GE(shown.size(), 15u);
  EXPECT_LE(shown.size(), 25u);
  for (const std::string& tip : shown) {
    EXPECT_LT(tip.size(), 200u) << tip;
    // Bytes above 0x7f fail whether char is signed or not: they are either negative or too large.
    for (const char c : tip) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "not printable ASCII: " << tip;
  }
}

}  // namespace
