/*
 * Flattens an image into one vector of colours: pixel (x, y) lands at index y * width + x, and the
 * space is reserved beforehand.
 */
#pragma once

#include <vector>

#include "platform/canvas_types.h"
#include "platform/image_canvas.h"

// Every pixel of an image, row by row.
inline std::vector<platform::color> frame_pixels(const platform::image_canvas& image) {
  std::vector<platform::color> out;
  out.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) out.push_back(*image.pixel({x, y}));
  }
  return out;
}
