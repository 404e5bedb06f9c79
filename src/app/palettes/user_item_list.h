#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/palettes/palette_item.h"
#include "core/myrect.h"

// The user item palette's list: the user's favourite palette items in strip order, never two
// equal ones. "UserItemList.qjd" keeps it: kind, group and item of each on a line of its own
// (CR LF), then "123"; an entry whose kind is 123 is ignored wherever it stands.

inline constexpr std::string_view user_item_file_name = "UserItemList.qjd";
inline constexpr std::size_t max_user_item_file_size = 64 * 1024;

class user_item_list {
 public:
  const std::vector<palette_item>& items() const { return items_; }
  std::size_t count() const { return items_.size(); }
  std::optional<std::size_t> find(const palette_item& item) const;
  // Inserts the item before the marker when it is a valid index, else appends it; false, with
  // nothing changed, when the list holds it already.
  bool add(const palette_item& item, std::optional<std::size_t> marker = std::nullopt);
  // Moves the equal item before the marker (at the end when there is none or it lies beyond).
  void move(const palette_item& item, std::optional<std::size_t> marker);
  void remove(std::size_t index);

 private:
  std::vector<palette_item> items_;
};

// The items of a list file's bytes, in file order, duplicates dropped. Each line counts up to
// its first 9 characters; a longer line ends the list after its entry. Reading ends at the end
// of the bytes: an empty file holds none.
user_item_list parse_user_item_list(std::string_view bytes);
std::string pack_user_item_list(const user_item_list& list);
// The list a file keeps, read from its first max_user_item_file_size bytes; empty when the file
// is missing or unreadable.
user_item_list read_user_item_file(const std::filesystem::path& file);

// The strip's preferred size at the list metrics: G·(n + 9) + n·W + 2·P wide, at most 620, and
// H + 2·P + 20 high.
struct user_strip_size {
  int width = 0;
  int height = 0;
};
user_strip_size user_strip_preferred_size(std::size_t items, int cell_width, int cell_height, int gap, int row_pad);

// The cells of the scaled view in a strip of the given client size: left to right, W x H each,
// none when the strip is not wider than high.
std::vector<myrect> user_strip_cells(int width, int height, int cell_width, int cell_height, int gap);
