#include "app/palettes/user_item_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../platform/temporary_folder.h"

namespace {

std::string listed(const user_item_list& list) {
  std::string text;
  for (const palette_item& item : list.items()) {
    text += std::to_string(item.kind) + " " + std::to_string(item.group) + " " + std::to_string(item.item) + "/";
  }
  return text;
}

TEST(UserItems, ListFileReadsAsTheLineReaderDoes) {
  const struct {
    std::string bytes;
    const char* items;
  } cases[] = {
      {"0\r\n2\r\n5\r\n1\r\n0\r\n7\r\n123", "0 2 5/1 0 7/"},
      {"0\n2\n5\n0\n2\n5\n123", "0 2 5/"},               // the same entry twice: once
      {"123\r\n1\r\n1\r\n0\r\n4\r\n4\r\n123", "0 4 4/"},  // a 123 entry is skipped wherever it stands
      {"", ""},                                          // an empty file holds nothing
      {"1\r\n-3\r\n2", "1 -3 2/"},                       // a missing end mark: what was read counts
      {"1\r\n2\r\n3\r\n1234567890\r\n0\r\n0\r\n1\r\n1\r\n1\r\n123", "1 2 3/123456789 0 0/"},  // a long line ends the list
      {"x\r\n\r\n9\r\n", "0 0 9/"},
  };
  for (const auto& c : cases) EXPECT_EQ(listed(parse_user_item_list(c.bytes)), c.items) << c.bytes;
}

TEST(UserItems, ListFileRoundTripsByteForByte) {
  const std::string file = "0\r\n2\r\n5\r\n1\r\n0\r\n7\r\n123";
  EXPECT_EQ(pack_user_item_list(parse_user_item_list(file)), file);
  EXPECT_EQ(pack_user_item_list(user_item_list{}), "123");
}

TEST(UserItems, AddMoveAndRemoveKeepItemsUnique) {
  user_item_list list;
  EXPECT_TRUE(list.add({0, 1, 1}));
  EXPECT_TRUE(list.add({0, 1, 2}));
  EXPECT_TRUE(list.add({1, 0, 3}));
  EXPECT_FALSE(list.add({0, 1, 2}, 0));  // already there: nothing moves
  EXPECT_TRUE(list.add({1, 5, 5}, 1));    // before the marker
  EXPECT_TRUE(list.add({1, 6, 6}, 9));    // a marker beyond the end appends
  EXPECT_EQ(listed(list), "0 1 1/1 5 5/0 1 2/1 0 3/1 6 6/");

  const struct {
    palette_item item;
    std::optional<std::size_t> marker;
    const char* order;
  } moves[] = {
      {{0, 1, 2}, 0, "0 1 2/0 1 1/1 5 5/"},  // the third before the first
      {{0, 1, 2}, 2, "0 1 1/1 5 5/0 1 2/"},  // onto itself: nothing moves
      {{0, 1, 1}, std::nullopt, "1 5 5/0 1 2/0 1 1/"},
      {{0, 1, 1}, 7, "1 5 5/0 1 2/0 1 1/"},
      {{0, 1, 1}, 1, "0 1 1/1 5 5/0 1 2/"},  // before itself
      {{9, 9, 9}, 0, "0 1 1/1 5 5/0 1 2/"},  // not in the list
  };
  for (const auto& m : moves) {
    user_item_list three;
    for (const palette_item item : {palette_item{0, 1, 1}, palette_item{1, 5, 5}, palette_item{0, 1, 2}}) three.add(item);
    three.move(m.item, m.marker);
    EXPECT_EQ(listed(three), m.order) << m.item.item;
  }
  list.remove(0);
  list.remove(99);
  EXPECT_EQ(list.count(), 4u);
}

TEST(UserItems, ListFileIsReadUpToItsSizeLimit) {
  const temporary_folder folder;
  const std::filesystem::path file = folder.path() / "UserItemList.qjd";
  const auto list_after_skipped_entries = [&](std::size_t skipped) {
    std::string bytes;
    for (std::size_t k = 0; k < skipped; ++k) bytes += "123\r\n0\r\n0\r\n";
    std::ofstream(file, std::ios::binary) << bytes << "1\r\n1\r\n1\r\n123";
    return listed(read_user_item_file(file));
  };
  // 11 bytes a skipped entry: the item ends before the limit after 5000, past it after 6000.
  EXPECT_EQ(list_after_skipped_entries(0), "1 1 1/");
  EXPECT_EQ(list_after_skipped_entries(5000), "1 1 1/");
  EXPECT_EQ(list_after_skipped_entries(6000), "");
  std::filesystem::remove(file);
  EXPECT_EQ(listed(read_user_item_file(file)), "");
  EXPECT_EQ(listed(read_user_item_file(folder.path())), "");  // a folder
}

TEST(UserItems, StripSizeAndCells) {
  // 2·29 + 20·32 + 12 = 710, so 620 is used.
  const user_strip_size size = user_strip_preferred_size(20, 32, 36, 2, 6);
  EXPECT_EQ(size.width, 620);
  EXPECT_EQ(size.height, 68);
  EXPECT_EQ(user_strip_preferred_size(3, 32, 36, 2, 6).width, 2 * 12 + 96 + 12);
  const std::vector<myrect> cells = user_strip_cells(200, 50, 32, 36, 2);
  // Cells while 32·(k + 2) + 2·(k + 1) < 200 − 16.
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[0], myrect(4, 6, 36, 42));
  EXPECT_EQ(cells[4], myrect(140, 6, 172, 42));
  EXPECT_TRUE(user_strip_cells(50, 200, 32, 36, 2).empty());  // higher than wide: no cells
  EXPECT_TRUE(user_strip_cells(40, 30, 32, 36, 2).empty());
}

}  // namespace
