/*
 * Answers which pad button lies under a picture pixel, what steps a button makes, and how typed
 * offset text is cleaned and read. The hit test, corner lookup and move lookup share one region
 * number, which indexes both constant tables, so the two must keep the same order. Field text
 * passes through the filter first and is then parsed as a number.
 */
#include "app/bars/nudge_pad.h"

#include <array>
#include <charconv>

namespace {

using pad_point = nudge_corner;

// The eight arrows, six corners each.
constexpr std::array<std::array<pad_point, 6>, 9> arrows = {{
    {{{4, 3}, {14, 3}, {19, 8}, {8, 19}, {3, 14}, {3, 4}}},
    {{{31, 0}, {38, 7}, {38, 14}, {21, 14}, {21, 7}, {28, 0}}},
    {{{57, 4}, {57, 14}, {52, 19}, {41, 8}, {45, 3}, {56, 3}}},
    {{{0, 29}, {7, 22}, {14, 22}, {14, 39}, {7, 39}, {0, 32}}},
    {},
    {{{58, 32}, {51, 39}, {44, 39}, {44, 22}, {51, 22}, {58, 29}}},
    {{{2, 56}, {2, 46}, {7, 41}, {18, 52}, {13, 57}, {3, 57}}},
    {{{28, 59}, {21, 52}, {21, 46}, {38, 46}, {38, 52}, {31, 59}}},
    {{{56, 57}, {47, 57}, {42, 52}, {53, 41}, {57, 45}, {57, 56}}},
}};

// The count says how many of the two steps are real; the rest are zero filler. Diagonals step
// across first, then up or down.
constexpr std::array<nudge_moves, 9> moves = {{
    {2, {{-1, 0}, {0, -1}}},
    {1, {{0, -1}, {0, 0}}},
    {2, {{1, 0}, {0, -1}}},
    {1, {{-1, 0}, {0, 0}}},
    {0, {{0, 0}, {0, 0}}},
    {1, {{1, 0}, {0, 0}}},
    {2, {{-1, 0}, {0, 1}}},
    {1, {{0, 1}, {0, 0}}},
    {2, {{1, 0}, {0, 1}}},
}};

// Pixel (x, y) is in when its centre is, by the even-odd rule.
bool in_polygon(const std::array<pad_point, 6>& corners, int x, int y) {
  // Corners are whole numbers and the tested point lies at a half, so it never falls level with a
  // corner.
  const double px = x + 0.5;
  const double py = y + 0.5;
  bool in = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const pad_point a = corners[i];
    const pad_point b = corners[j];
    // The first test holds only when the edge's ends lie on opposite sides of py, which also keeps
    // the division from being by zero.
    if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The box gives centre (29.5, 30.5) and radii 9.5, so pixel (20, 30) is in and (39, 30) is out.
bool in_reset(int x, int y) {
  const auto [left, top, right, bottom] = nudge_reset_box;
  const double cx = (left + right) / 2.0;
  const double cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0;
  const double ry = (bottom - top) / 2.0;
  const double dx = (x + 0.5 - cx) / rx;
  const double dy = (y + 0.5 - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

std::optional<int> nudge_region_at(int x, int y) {
  for (int region = 0; region < 9; ++region) {
    const bool hit = region == nudge_reset_region ? in_reset(x, y) : in_polygon(arrows[static_cast<std::size_t>(region)], x, y);
    if (hit) return region;
  }
  return std::nullopt;
}

std::optional<std::array<nudge_corner, 6>> nudge_arrow_corners(int region) {
  if (region < 0 || region >= 9 || region == nudge_reset_region) return std::nullopt;
  return arrows[static_cast<std::size_t>(region)];
}

nudge_moves nudge_moves_of(int region) {
  if (region < 0 || region >= 9) return {0, {{0, 0}, {0, 0}}};
  return moves[static_cast<std::size_t>(region)];
}

std::optional<nudge_field_fix> filter_nudge_field(std::string_view typed, std::size_t caret) {
  constexpr std::size_t max_scanned = 64;
  const std::string_view text = typed.substr(0, max_scanned);
  nudge_field_fix fix;
  bool caret_placed = false;
  // Text past the scanned part counts as dropped, so a fix is returned even if all scanned
  // characters were kept.
  bool dropped = typed.size() > text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The caret lands after the characters kept before it: "1a2" with caret 2 gives "12" with
    // caret 1.
    if (i == caret) {
      fix.caret = fix.text.size();
      caret_placed = true;
    }
    const char c = text[i];
    if ((c >= '0' && c <= '9') || (c == '-' && fix.text.empty())) {
      fix.text.push_back(c);
    } else {
      dropped = true;
    }
  }
  if (!dropped) return std::nullopt;
  if (fix.text.empty()) fix.text = "0";
  if (!caret_placed) fix.caret = fix.text.size();
  return fix;
}

// A failed parse, such as a lone "-" or a number too large for int, leaves the 0.
int nudge_field_value(std::string_view text) {
  int value = 0;
  const char* const end = text.data() + text.size();
  std::from_chars(text.data(), end, value);
  return value;
}
