#pragma once

// Compares the ink of a picture rendered from an export with the screen's rendering of the same
// equation, tile by tile, allowing for the drift of hinted screen advances.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "pictures/eps/cepsf_fontname.h"

namespace picture_ink {

// One per template family, and together with the stretchy sheets every stretchy code 0-68.
inline const char* const sheets[] = {
    "qjf/sheets/all_templates.qjf",      "qjf/sheets/arrows_accents.qjf",  "qjf/sheets/bigops_integrals.qjf",
    "qjf/sheets/elements.qjf",           "qjf/sheets/fences_braces.qjf",   "qjf/sheets/fractions_divisions.qjf",
    "qjf/sheets/matrix_frames.qjf",      "qjf/sheets/roots_underover.qjf", "qjf/sheets/scripts.qjf",
    "qjf/sheets/stretchy_sizes.qjf",     "pictures/stretchy_codes_rest.qjf",
};

// On white paper a pixel is ink below this brightness (0-255, the mean of the channels); on
// coloured paper, where a channel strays from the paper's by more than 255 less this level.
constexpr int ink_level = 160;

// The paper a picture's ink is told from: white, or the colour of its top-left pixel, so that a
// drawing on the document's background colour (black text on blue) is measured as one on white.
enum class paper { white, corner };
// The scale the pictures are compared at unless a test asks for a finer one.
constexpr int pixels_per_point = 2;
// Ink of one picture counts as matched when the other has ink within this many points.
constexpr int reach_points = 1;
// How far a tile of one picture may move to meet the other, in points.
constexpr int slack_points = 3;
// The most the screen's ink box may differ from the picture's in width or height.
constexpr double max_stretch = 0.05;
// The share of each picture's ink that the other must match, over the whole picture and in every
// tile of 16 by 16 points that holds at least 10 square points of ink.
constexpr double min_matched = 0.97;
constexpr int tile_points = 16;
constexpr long min_tile_ink_square_points = 10;
constexpr double min_tile_matched = 0.35;

struct ink_image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> ink;  // 1 where there is ink

  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x] != 0; }

  // The part from row `top` to before row `bottom`, cut to its ink's bounds; empty without ink.
  ink_image band(int top, int bottom) const {
    int left = width, right = -1, first = bottom, last = -1;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < width; ++x) {
        if (!at(x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        first = std::min(first, y);
        last = std::max(last, y);
      }
    }
    ink_image out;
    if (right < 0) return out;
    out.width = right - left + 1;
    out.height = last - first + 1;
    out.ink.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) out.ink[y * out.width + x] = at(left + x, first + y) ? 1 : 0;
    }
    return out;
  }

};

struct surface_deleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

inline ink_image load_ink(const std::filesystem::path& png, paper from = paper::white) {
  const std::unique_ptr<cairo_surface_t, surface_deleter> surface(
      cairo_image_surface_create_from_png(png.string().c_str()));
  ink_image out;
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return out;
  cairo_surface_flush(surface.get());
  out.width = cairo_image_surface_get_width(surface.get());
  out.height = cairo_image_surface_get_height(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const unsigned char* const pixels = cairo_image_surface_get_data(surface.get());
  out.ink.resize(static_cast<std::size_t>(out.width) * out.height);
  if (out.ink.empty()) return out;
  const std::uint32_t paper_colour = *reinterpret_cast<const std::uint32_t*>(pixels);
  const auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
  const auto is_ink = [&](std::uint32_t p) {
    if (from == paper::white) return channel(p, 16) + channel(p, 8) + channel(p, 0) < 3 * ink_level;
    int distance = 0;
    for (const int shift : {16, 8, 0}) {
      distance = std::max(distance, std::abs(channel(p, shift) - channel(paper_colour, shift)));
    }
    return distance > 255 - ink_level;
  };
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < out.width; ++x) out.ink[y * out.width + x] = is_ink(row[x]) ? 1 : 0;
  }
  return out;
}

// How well a's ink is matched by b's, both drawn at `scale` pixels a point: overall and in the
// worst tile of a, so that one missing symbol on a large sheet shows. b is stretched onto a, and
// each tile may shift by up to `slack_points`: the screen lays out with hinted whole-pixel
// advances and the picture at 3200 percent, so the rows of a sheet drift apart by a few pixels.
struct match {
  double share = 0.0;
  double worst_tile = 1.0;
  int worst_x = 0;  // the worst tile's top left in a, in pixels
  int worst_y = 0;
};

// A run of pixels of a, mapped into b: row y, columns x1 to x2.
struct ink_run {
  int y, x1, x2;
};

inline match matched(const ink_image& a, const ink_image& b, double scale = pixels_per_point) {
  const auto pixels = [&](double points) { return static_cast<int>(std::lround(points * scale)); };
  const int reach = pixels(reach_points);
  const int slack = pixels(slack_points);
  const int tile = pixels(tile_points);
  const long min_tile_ink = std::lround(min_tile_ink_square_points * scale * scale);
  // b's ink above and left of every pixel corner: inked[y][x] counts rows before y, columns before x.
  const int corners = b.width + 1;
  std::vector<int> inked(static_cast<std::size_t>(b.height + 1) * corners, 0);
  for (int y = 0; y < b.height; ++y) {
    const int* const above = &inked[static_cast<std::size_t>(y) * corners];
    int* const row = &inked[static_cast<std::size_t>(y + 1) * corners];
    for (int x = 0; x < b.width; ++x) {
      row[x + 1] = row[x] + above[x + 1] - above[x] + b.ink[static_cast<std::size_t>(y) * b.width + x];
    }
  }
  // Whether b has ink within reach of a pixel, across and down alike.
  const auto near = [&](int x, int y) {
    const std::size_t top = static_cast<std::size_t>(std::max(0, y - reach)) * corners;
    const std::size_t bottom = static_cast<std::size_t>(std::min(b.height, y + reach + 1)) * corners;
    const int left = std::max(0, x - reach);
    const int right = std::min(b.width, x + reach + 1);
    return inked[bottom + right] - inked[top + right] - inked[bottom + left] + inked[top + left] > 0;
  };
  // Per row of b, how many pixels left of each column lie near b's ink, with a margin wide enough
  // for every shift of every run, so that a shifted run needs no bounds.
  const int margin = slack + 1;
  const int row_size = b.width + 2 * margin + 1;
  std::vector<int> near_before(static_cast<std::size_t>(b.height + 2 * margin) * row_size, 0);
  for (int y = 0; y < b.height; ++y) {
    int* const row = &near_before[static_cast<std::size_t>(y + margin) * row_size + margin];
    for (int x = 0; x < b.width; ++x) row[x + 1] = row[x] + (near(x, y) ? 1 : 0);
    for (int x = b.width + 1; x <= b.width + margin; ++x) row[x] = row[b.width];
  }
  const double sx = static_cast<double>(b.width) / a.width;
  const double sy = static_cast<double>(b.height) / a.height;
  // The pixels of the runs, moved by dx and dy, that lie near b's ink.
  const auto hits = [&](const std::vector<ink_run>& runs, int dx, int dy) {
    long sum = 0;
    for (const ink_run& run : runs) {
      const int* const row = &near_before[static_cast<std::size_t>(run.y + dy + margin) * row_size + margin];
      sum += row[run.x2 + dx + 1] - row[run.x1 + dx];
    }
    return sum;
  };
  // The shifts by growing distance. A tile's search starts at the shift that served the tile
  // before it, as the rows of a sheet drift together, and ends once every pixel is matched.
  std::vector<std::pair<int, int>> shifts;
  for (int dy = -slack; dy <= slack; ++dy) {
    for (int dx = -slack; dx <= slack; ++dx) shifts.emplace_back(dx, dy);
  }
  std::stable_sort(shifts.begin(), shifts.end(), [](const auto& p, const auto& q) {
    return std::max(std::abs(p.first), std::abs(p.second)) < std::max(std::abs(q.first), std::abs(q.second));
  });
  std::pair<int, int> last_best{0, 0};
  match m;
  long total = 0;
  long total_hit = 0;
  std::vector<ink_run> runs;
  for (int ty = 0; ty < a.height; ty += tile) {
    for (int tx = 0; tx < a.width; tx += tile) {
      runs.clear();
      long ink = 0;
      for (int y = ty; y < std::min(ty + tile, a.height); ++y) {
        const int by = static_cast<int>(y * sy + 0.5);
        for (int x = tx; x < std::min(tx + tile, a.width); ++x) {
          if (!a.at(x, y)) continue;
          ++ink;
          const int bx = static_cast<int>(x * sx + 0.5);
          if (!runs.empty() && runs.back().y == by && runs.back().x2 + 1 == bx) {
            runs.back().x2 = bx;
          } else {
            runs.push_back({by, bx, bx});
          }
        }
      }
      if (ink == 0) continue;
      long best = hits(runs, last_best.first, last_best.second);
      for (const auto& [dx, dy] : shifts) {
        if (best == ink) break;
        const long found = hits(runs, dx, dy);
        if (found > best) {
          best = found;
          last_best = {dx, dy};
        }
      }
      total += ink;
      total_hit += best;
      const double share = static_cast<double>(best) / static_cast<double>(ink);
      if (ink >= min_tile_ink && share < m.worst_tile) {
        m.worst_tile = share;
        m.worst_x = tx;
        m.worst_y = ty;
      }
    }
  }
  m.share = total == 0 ? 0.0 : static_cast<double>(total_hit) / static_cast<double>(total);
  return m;
}

// Two drawings of one equation (PNG files at `scale` pixels a point, named in the messages)
// against each other both ways: the boxes of their ink agree within max_stretch, and the ink of
// each is matched by the other's overall and in every tile.
inline void expect_same_ink(const std::filesystem::path& a_png, const char* a_name, const std::filesystem::path& b_png,
                            const char* b_name, double scale = pixels_per_point) {
  const ink_image a_ink = load_ink(a_png);
  const ink_image b_ink = load_ink(b_png);
  const ink_image a = a_ink.band(0, a_ink.height);
  const ink_image b = b_ink.band(0, b_ink.height);
  ASSERT_GT(a.width, 0);
  ASSERT_GT(b.width, 0);
  EXPECT_NEAR(a.width, b.width, max_stretch * b.width);
  EXPECT_NEAR(a.height, b.height, max_stretch * b.height);
  const match a_in_b = matched(a, b, scale);
  const match b_in_a = matched(b, a, scale);
  EXPECT_GE(a_in_b.share, min_matched) << "ink of the " << a_name << " missing from the " << b_name;
  EXPECT_GE(b_in_a.share, min_matched) << "ink of the " << b_name << " missing from the " << a_name;
  EXPECT_GE(a_in_b.worst_tile, min_tile_matched)
      << "a part of the " << a_name << " missing from the " << b_name << " at " << a_in_b.worst_x << ", "
      << a_in_b.worst_y;
  EXPECT_GE(b_in_a.worst_tile, min_tile_matched)
      << "a part of the " << b_name << " missing from the " << a_name << " at " << b_in_a.worst_x << ", "
      << b_in_a.worst_y;
}

// A Ghostscript font map that finds the program's fonts by the PostScript names their files
// declare, so that Ghostscript renders EPS pictures with them.
inline void write_ghostscript_fontmap(const std::filesystem::path& map_file) {
  std::ofstream map(map_file);
  for (const auto& entry : std::filesystem::directory_iterator(VELMORANT_FONT_DIR)) {
    if (entry.path().extension() != ".ttf") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const auto& face : read_font_faces(bytes, "ttf")) {
      if (face->best() != nullptr && !face->best()->postscript.empty()) {
        map << '/' << face->best()->postscript << " (" << entry.path().string() << ") ;\n";
      }
    }
  }
}

}  // namespace picture_ink
