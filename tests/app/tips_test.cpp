#include "app/tips.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../platform/temporary_folder.h"
#include "platform/memory_profile.h"

namespace {

TEST(TipsOfTheDay, SkipsCommentLinesWrapsAndContinuesAtTheNextShowing) {
  temporary_folder folder;
  const std::filesystem::path file = folder.path() / "tips.txt";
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
    tips.close(false);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Tip one", "Tip two", "Tip one"}));
  EXPECT_EQ(profile.get_int("DIVevedav", "StartUp", 0), 1);
  tips_of_the_day again(profile, file);
  EXPECT_EQ(again.text(), "Tip two");
  EXPECT_FALSE(again.show_at_start());
}

TEST(TipsOfTheDay, AChangedFileStartsAtItsFirstTip) {
  temporary_folder folder;
  const std::filesystem::path file = folder.path() / "tips.txt";
  std::ofstream(file) << "A\nB\n";
  platform::memory_profile profile;
  { tips_of_the_day tips(profile, file); }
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
  profile.write_int("DIVevedav", "FilePos", 1 << 30);
  tips_of_the_day tips(profile, file);
  EXPECT_EQ(tips.text(), tips_of_the_day::trouble_reading);
  tips.next_tip();
  EXPECT_EQ(tips.text(), "A");
}

}  // namespace
