#pragma once

#include <optional>

#include "platform/canvas.h"

namespace platform {

// A canvas over an image in memory, as the painter's frame buffers need it: sized, read by pixel
// and copied from another image of the same engine. A new image is white.
class image_canvas : public canvas {
 public:
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The colour of one pixel; nothing outside the image.
  virtual std::optional<color> pixel(point p) const = 0;
  // Copies an area of an image (this one included) to `destination`, clipped to both images;
  // nothing from an image another engine made.
  virtual void copy_from(const image_canvas& source, const rect& source_area, point destination) = 0;
};

}  // namespace platform
