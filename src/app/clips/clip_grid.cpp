/*
 * Works out where clips stand in the palette and tracks their order, the selection, the scroll row
 * and the drop marker. layout must run before hit_test, cell_of and select, since it turns the
 * client size into the rows and columns they count with. Visible cell j shows clip first_index() +
 * j, at row j / columns and column j % columns. Scrolling only changes the first row, which may be
 * out of range until the next layout clamps it. The free functions fit labels, names and
 * thumbnails to their space.
 */
#include "app/clips/clip_grid.h"

#include <algorithm>
#include <cstdio>

#include "app/clips/clip_folder_files.h"

namespace {

constexpr int grid_origin = 11;
constexpr int cell_width = 114;
constexpr int cell_height = 104;
// A row or column counts while its pitch plus this edge fits in the client area.
constexpr int grid_edge = 23;
// The thumbnail's drawing area: 86 x 61 at (12, 12).
constexpr int fit_width = 86;
constexpr int fit_height = 61;
constexpr int fit_origin = 12;

// The right and bottom edges are exclusive, so the one-pixel gap between neighbouring cells
// belongs to neither.
bool inside(const myrect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Row 1, column 2 gives left 11 + 230 = 241 and top 11 + 105 = 116, so right is 355 and bottom
// 220.
myrect clip_grid::cell_rect(int row, int column) {
  const int left = grid_origin + pitch_x * column;
  const int top = grid_origin + pitch_y * row;
  return {left, top, left + cell_width, top + cell_height};
}

myrect clip_grid::name_box(const myrect& cell) { return {cell.left + 8, cell.top + 85, cell.left + 106, cell.top + 102}; }

// The + 1 counts the row that may be cut off at the bottom: a height of 127 gives 1 row, 128 gives
// 2.
int clip_grid::rows_for(int height) { return height < grid_edge ? 0 : (height - grid_edge) / pitch_y + 1; }

// Without the + 1 of the rows, only whole columns count: a width of 252 gives 1, 253 gives 2.
int clip_grid::columns_for(int width) { return width < grid_edge ? 0 : (width - grid_edge) / pitch_x; }

int clip_grid::snapped_float_width(int requested, int current) {
  if (requested < 95) return current;
  // The division drops the part of a column: 300 gives 164 + 115 * (205 / 115) = 279.
  return 164 + pitch_x * ((requested - 95) / pitch_x);
}

void clip_grid::layout(int width, int height) {
  if (width <= 0 || height <= 0) return;
  rows_ = rows_for(height);
  columns_ = columns_for(width);
  height_ = height;
  const int n = lines();
  if (first_row_ > n) first_row_ = n;
  // The + 1 leaves a spare line because the last counted row may be cut off. With 5 lines and 3
  // rows, a first row of 4 goes back to 3. When the lines are fewer than the rows this can turn
  // negative, so the clamp to 0 must come last.
  if (first_row_ + rows_ > n) first_row_ = n - rows_ + 1;
  if (first_row_ < 0) first_row_ = 0;
}

int clip_grid::lines() const {
  if (columns_ <= 0) return 0;
  const int count = static_cast<int>(clips_.size());
  // Rounds up without floating point: 7 clips in 3 columns give (7 + 2) / 3 = 3 lines.
  return (count + columns_ - 1) / columns_;
}

std::optional<std::size_t> clip_grid::hit_test(int x, int y) const {
  // With no columns the loop never runs, so the divisions by columns_ are not reached.
  for (int j = 0; j < rows_ * columns_; ++j) {
    const std::size_t index = static_cast<std::size_t>(first_index() + j);
    if (index >= clips_.size()) break;
    if (inside(cell_rect(j / columns_, j % columns_), x, y)) return index;
  }
  return std::nullopt;
}

std::optional<myrect> clip_grid::cell_of(std::size_t index) const {
  const int j = static_cast<int>(index) - first_index();
  if (columns_ <= 0 || j < 0 || j >= rows_ * columns_ || index >= clips_.size()) return std::nullopt;
  return cell_rect(j / columns_, j % columns_);
}

bool clip_grid::selection_usable() const {
  // Only a selection above the first visible row is refused; one below the visible rows still
  // counts.
  return selected_ && *selected_ < clips_.size() && static_cast<int>(*selected_) >= first_index();
}

std::size_t clip_grid::add(clip item, std::optional<std::pair<int, int>> drop_point) {
  const std::optional<std::size_t> before = drop_point ? hit_test(drop_point->first, drop_point->second) : std::nullopt;
  if (before) {
    clips_.insert(clips_.begin() + static_cast<std::ptrdiff_t>(*before), std::move(item));
    select(*before);
    return *before;
  }
  clips_.push_back(std::move(item));
  select_last();
  return clips_.size() - 1;
}

void clip_grid::move(std::size_t from, int x, int y) {
  if (from >= clips_.size()) return;
  std::size_t to = hit_test(x, y).value_or(clips_.size());
  // Moving towards the front: taking the clip out first does not shift the target, which lies
  // before it.
  if (to < from) {
    clip moved = std::move(clips_[from]);
    clips_.erase(clips_.begin() + static_cast<std::ptrdiff_t>(from));
    clips_.insert(clips_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
  } else if (from < to) {
    // Moving towards the end: the copy goes in first, then the original comes out, which shifts
    // the copy down by one. Moving A in A B C D onto C gives A B A C D, then B A C D, and the
    // target goes from 2 to 1.
    clip moved = clips_[from];
    clips_.insert(clips_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    clips_.erase(clips_.begin() + static_cast<std::ptrdiff_t>(from));
    --to;
  }
  select(to);
}

void clip_grid::remove(std::size_t index) {
  if (index >= clips_.size()) return;
  clips_.erase(clips_.begin() + static_cast<std::ptrdiff_t>(index));
  // When the selected clip is removed, the index stays and now means the clip that followed it;
  // only when it was the last one is the selection cleared.
  if (selected_ && *selected_ >= clips_.size()) selected_.reset();
}

void clip_grid::rename(std::size_t index, std::string name) {
  if (index < clips_.size()) clips_[index].name = std::move(name);
}

void clip_grid::clear() {
  clips_.clear();
  selected_.reset();
  marker_.reset();
  first_row_ = 0;
  descending_ = false;
}

void clip_grid::sort(bool descending) {
  descending_ = descending;
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const clip& c : clips_) names.push_back(c.name);
  std::vector<clip> sorted;
  sorted.reserve(clips_.size());
  // The order holds each index exactly once, so no clip is moved from twice.
  for (const std::size_t i : clip_sort_order(names, descending)) sorted.push_back(std::move(clips_[i]));
  clips_ = std::move(sorted);
}

void clip_grid::select(std::size_t index) {
  const int d = static_cast<int>(index);
  if (columns_ > 0 && (d < columns_ * first_row_ || d >= columns_ * (first_row_ + rows_ - 1))) first_row_ = d / columns_;
  selected_ = index;
}

void clip_grid::select_last() {
  // The clip count is never below the number of lines, so this points at or past the end and the
  // next layout brings it back to the last view.
  first_row_ = static_cast<int>(clips_.size());
  if (clips_.empty()) {
    selected_.reset();
  } else {
    selected_ = clips_.size() - 1;
  }
}

void clip_grid::show_marker_at(int x, int y) { marker_ = hit_test(x, y).value_or(clips_.size()); }

// At a height of 200 the bands are 0 to 29 and 170 to 199. Where they overlap in a low window, the
// top one wins.
int clip_grid::scroll_band_at(int y) const {
  if (y >= 0 && y < scroll_band) return -1;
  if (y >= height_ - scroll_band && y < height_) return 1;
  return 0;
}

std::string clip_count_text(std::size_t count) {
  char number[16];
  // The cap keeps the count within int and the text, at most eight digits, a space and the final
  // NUL, within the buffer.
  std::snprintf(number, sizeof number, "%4d ", static_cast<int>(std::min<std::size_t>(count, 99'999'999)));
  return std::string(number) + (count <= 1 ? "clip" : "clips");
}

std::string_view clip_sort_text(bool descending) { return descending ? "Descending View" : "Ascending View"; }

std::string fit_clip_name(std::string_view name, int width, const std::function<int(std::string_view)>& measure) {
  // One past the name's length stands for no start being too wide, in which case the whole name is
  // drawn.
  std::size_t over = name.size() + 1;
  for (std::size_t n = 1; n <= name.size(); ++n) {
    if (measure(name.substr(0, n)) > width) {
      over = n;
      break;
    }
  }
  if (over > name.size()) return std::string(name);
  // Starts at the first length found too wide and shortens from there, as the dots need room too.
  // At 10 pixels a byte and a width of 60, "abcdefgh" is too wide from 7 bytes on and ends as
  // "abc...".
  for (std::size_t d = over; d >= 1; --d) {
    // Never cut a character of a UTF-8 name in two.
    if (d < name.size() && utf8_continuation(name[d])) continue;
    std::string shown = std::string(name.substr(0, d)) + "...";
    if (measure(shown) <= width) return shown;
  }
  return {};
}

thumbnail_place fit_thumbnail(int left, int top, int right, int bottom) {
  // At least 1, so that an empty extent cannot divide by zero below.
  const int w = std::max(right - left, 1);
  const int h = std::max(bottom - top, 1);
  int fitted_w = w;
  int fitted_h = h;
  if (right > fit_width || bottom > fit_height) {
    // The smaller ratio keeps the proportions and fits both sides. An extent of 0, 0, 172, 61 has
    // ratios 0.5 and 1, so it becomes 86 x 30 with the fraction cut off, placed at x = 12 and y =
    // 31 / 2 + 12 = 27.
    const float s = std::min(static_cast<float>(fit_width) / static_cast<float>(w), static_cast<float>(fit_height) / static_cast<float>(h));
    fitted_w = static_cast<int>(static_cast<float>(right) * s);
    fitted_h = static_cast<int>(static_cast<float>(bottom) * s);
  }
  return {(fit_width - fitted_w) / 2 + fit_origin, (fit_height - fitted_h) / 2 + fit_origin, fitted_w, fitted_h};
}
