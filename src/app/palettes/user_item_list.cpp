/*
 * Keeps an ordered list of distinct palette items, converts it to and from text, and works out the
 * strip that shows it. An item is three lines, its kind, group and item numbers, and a final 123
 * closes the text. Reading passes the file's bytes through line_reader into add, which drops
 * repeats.
 */
#include "app/palettes/user_item_list.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

constexpr int end_mark = 123;
constexpr std::size_t line_limit = 9;
constexpr int max_strip_width = 620;

// Reads a line as a text-mode line reader with a 10-byte buffer does: up to 9 characters; a longer
// line fails the reader after its first 9.
struct line_reader {
  // A view only: the bytes must outlive the reader.
  std::string_view bytes;
  std::size_t at = 0;
  // Once set it stays set, and each later next() returns an empty line.
  bool failed = false;

  std::string next() {
    std::string line;
    if (failed) return line;
    bool extracted = false;
    while (at < bytes.size()) {
      const char c = bytes[at];
      if (c == '\n') {
        ++at;
        extracted = true;
        break;
      }
      // Text mode: the CR of a CR LF is not part of the line.
      if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') {
        ++at;
        continue;
      }
      if (line.size() == line_limit) {
        failed = true;
        return line;
      }
      ++at;
      extracted = true;
      line.push_back(c);
    }
    // An empty line still counts as read because its LF was taken; only running out of bytes with
    // nothing taken fails.
    if (!extracted) failed = true;
    return line;
  }
};

}  // namespace

std::optional<std::size_t> user_item_list::find(const palette_item& item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - items_.begin());
}

bool user_item_list::add(const palette_item& item, std::optional<std::size_t> marker) {
  if (find(item)) return false;
  // The item goes in before the marker; a marker at or past the end appends.
  if (marker && *marker < items_.size()) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(*marker), item);
  } else {
    items_.push_back(item);
  }
  return true;
}

void user_item_list::move(const palette_item& item, std::optional<std::size_t> marker) {
  const std::optional<std::size_t> from = find(item);
  if (!from) return;
  const std::size_t to = marker && *marker <= items_.size() ? *marker : items_.size();
  // The marker is a position in the list before the move, so the order of the two steps keeps both
  // indexes valid. Moving A in A B C D to marker 2 inserts first, A B A C D, then erases index 0:
  // B A C D.
  if (to < *from) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(*from));
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), item);
  } else if (*from < to) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), item);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(*from));
  }
}

void user_item_list::remove(std::size_t index) {
  if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

user_item_list parse_user_item_list(std::string_view bytes) {
  user_item_list list;
  line_reader reader{bytes.substr(0, max_user_item_file_size)};
  while (!reader.failed) {
    const std::string kind = reader.next();
    // Past the end (an empty file, or one without its end mark) the failed reads would make
    // an item 0, 0, 0 of nothing.
    if (reader.failed && kind.empty()) break;
    const std::string group = reader.next();
    const std::string item = reader.next();
    const palette_item entry{std::atoi(kind.c_str()), std::atoi(group.c_str()), std::atoi(item.c_str())};
    // The end mark is skipped rather than ending the loop; in packed text nothing follows it, so
    // the next two reads fail the reader.
    if (entry.kind != end_mark) list.add(entry);
  }
  return list;
}

std::string pack_user_item_list(const user_item_list& list) {
  std::string bytes;
  for (const palette_item& item : list.items()) {
    for (const std::int32_t value : {item.kind, item.group, item.item}) {
      bytes += std::to_string(value);
      bytes += "\r\n";
    }
  }
  bytes += std::to_string(end_mark);
  return bytes;
}

user_strip_size user_strip_preferred_size(std::size_t items, int cell_width, int cell_height, int gap, int row_pad) {
  // The cap keeps the products below small enough for int at ordinary cell sizes; the width is
  // limited to 620 anyway.
  const int n = static_cast<int>(std::min<std::size_t>(items, 10'000));
  return {std::min(gap * (n + 9) + n * cell_width + 2 * row_pad, max_strip_width), cell_height + 2 * row_pad + 20};
}

std::vector<myrect> user_strip_cells(int width, int height, int cell_width, int cell_height, int gap) {
  std::vector<myrect> cells;
  const int band = cell_width / 2;
  if (height <= 0 || width <= height || cell_width >= width - band) return cells;
  const int top = (height - cell_height) / 2 - 1;
  for (int k = 0;; ++k) {
    const int left = 4 + k * (cell_width + gap);
    cells.emplace_back(left, top, left + cell_width, top + cell_height);
    // Tests whether one more cell fits before the half-cell band at the right. Width 132, cell 32,
    // gap 2: the limit is 116, the tests give 66, 100 and 134, so three cells result.
    if (!(cell_width * (k + 2) + (k + 1) * gap < width - band)) break;
  }
  return cells;
}

user_item_list read_user_item_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(max_user_item_file_size, '\0');
  // A file that cannot be opened reads 0 bytes and so gives an empty list; a longer one is cut at
  // the buffer's size.
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return parse_user_item_list(bytes);
}
