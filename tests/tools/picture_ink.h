#pragma once

// Compares the ink of a picture rendered from an export with the screen's rendering of the same
// equation, tile by tile, allowing for the drift of hinted screen advances.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>

#include "pictures/cepsf_fontname.h"

namespace picture_ink {

// One per template family, and together with the stretchy sheets every stretchy code 0-68.
inline const char* const sheets[] = {
    "qjf/sheets/all_templates.qjf",      "qjf/sheets/arrows_accents.qjf",  "qjf/sheets/bigops_integrals.qjf",
    "qjf/sheets/elements.qjf",           "qjf/sheets/fences_braces.qjf",   "qjf/sheets/fractions_divisions.qjf",
    "qjf/sheets/matrix_frames.qjf",      "qjf/sheets/roots_underover.qjf", "qjf/sheets/scripts.qjf",
    "qjf/sheets/stretchy_sizes.qjf",     "pictures/stretchy_codes_rest.qjf",
};

// A pixel is ink below this brightness (0-255, the mean of the channels).
constexpr int ink_level = 160;
// Ink of one picture counts as matched when the other has ink within this many pixels (one point).
constexpr int reach = 2;
// How far a tile of one picture may move to meet the other (three points).
constexpr int slack = 6;
// The most the screen's ink box may differ from the picture's in width or height.
constexpr double max_stretch = 0.05;
// The share of each picture's ink that the other must match, over the whole picture and in every
// tile of 16 by 16 points that holds some ink.
constexpr double min_matched = 0.97;
constexpr int tile = 32;
constexpr long min_tile_ink = 40;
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

inline ink_image load_ink(const std::filesystem::path& png) {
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
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < out.width; ++x) {
      const std::uint32_t p = row[x];
      const int sum = static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) + static_cast<int>(p & 0xFF);
      out.ink[y * out.width + x] = sum < 3 * ink_level ? 1 : 0;
    }
  }
  return out;
}

// The distance of every pixel to the nearest ink, in pixels (the larger of the x and y distances),
// capped at `cap`.
inline std::vector<int> ink_distance(const ink_image& image, int cap) {
  const int w = image.width;
  const int h = image.height;
  std::vector<int> d(static_cast<std::size_t>(w) * h, cap);
  const auto at = [&](int x, int y) -> int& { return d[static_cast<std::size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (image.at(x, y)) {
        at(x, y) = 0;
        continue;
      }
      int best = at(x, y);
      if (x > 0) best = std::min(best, at(x - 1, y) + 1);
      if (y > 0) best = std::min(best, at(x, y - 1) + 1);
      if (x > 0 && y > 0) best = std::min(best, at(x - 1, y - 1) + 1);
      if (x + 1 < w && y > 0) best = std::min(best, at(x + 1, y - 1) + 1);
      at(x, y) = best;
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      int best = at(x, y);
      if (x + 1 < w) best = std::min(best, at(x + 1, y) + 1);
      if (y + 1 < h) best = std::min(best, at(x, y + 1) + 1);
      if (x + 1 < w && y + 1 < h) best = std::min(best, at(x + 1, y + 1) + 1);
      if (x > 0 && y + 1 < h) best = std::min(best, at(x - 1, y + 1) + 1);
      at(x, y) = best;
    }
  }
  return d;
}

// How well a's ink is matched by b's: overall and in the worst tile of a, so that one missing
// symbol on a large sheet shows. b is stretched onto a, and each tile may shift by up to `slack`
// pixels: the screen lays out at 200 percent with hinted whole-pixel advances and the picture at
// 3200, so the rows of a sheet drift apart by a few pixels.
struct match {
  double share = 0.0;
  double worst_tile = 1.0;
  int worst_x = 0;  // the worst tile's top left in a, in pixels
  int worst_y = 0;
};

inline match matched(const ink_image& a, const ink_image& b) {
  const std::vector<int> distance = ink_distance(b, reach + 1);
  const auto near = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < b.width && y < b.height &&
           distance[static_cast<std::size_t>(y) * b.width + x] <= reach;
  };
  const double sx = static_cast<double>(b.width) / a.width;
  const double sy = static_cast<double>(b.height) / a.height;
  match m;
  long total = 0;
  long total_hit = 0;
  std::vector<std::pair<int, int>> points;
  for (int ty = 0; ty < a.height; ty += tile) {
    for (int tx = 0; tx < a.width; tx += tile) {
      points.clear();
      for (int y = ty; y < std::min(ty + tile, a.height); ++y) {
        for (int x = tx; x < std::min(tx + tile, a.width); ++x) {
          if (a.at(x, y)) points.emplace_back(static_cast<int>(x * sx + 0.5), static_cast<int>(y * sy + 0.5));
        }
      }
      if (points.empty()) continue;
      long best = 0;
      for (int dy = -slack; dy <= slack; ++dy) {
        for (int dx = -slack; dx <= slack; ++dx) {
          long hits = 0;
          for (const auto& [x, y] : points) hits += near(x + dx, y + dy) ? 1 : 0;
          best = std::max(best, hits);
        }
      }
      const auto ink = static_cast<long>(points.size());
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
