#include "eqtool_render.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include <cairo.h>

#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "model/ceq.h"
#include "model/celem_drawing.h"
#include "model/geometry_rects.h"
#include "platform/cairo_canvas.h"

namespace {

constexpr int margin = 4;

struct surface_deleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

myrect united(const myrect& a, const myrect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool write_png(const platform::cairo_canvas& image, const std::filesystem::path& out, std::string& error) {
  const std::unique_ptr<cairo_surface_t, surface_deleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width(), image.height()));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot make an image for " + out.string();
    return false;
  }
  cairo_surface_flush(surface.get());
  unsigned char* const data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < image.height(); ++y) {
    auto* const row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width(); ++x) {
      const platform::color c = image.pixel({x, y}).value_or(platform::color{255, 255, 255});
      row[x] = static_cast<std::uint32_t>(c.red) << 16 | static_cast<std::uint32_t>(c.green) << 8 | c.blue;
    }
  }
  cairo_surface_mark_dirty(surface.get());
  if (cairo_surface_write_to_png(surface.get(), out.string().c_str()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + out.string();
    return false;
  }
  return true;
}

}  // namespace

bool render_png(ceqn_editor& editor, platform::freetype_font_engine& fonts, std::uint32_t view_rate,
                const std::filesystem::path& out, std::string& error) {
  ceq* const root = editor.root();
  if (root == nullptr) {
    error = "the document has no content";
    return false;
  }
  editor.set_view_rate(view_rate);
  myrect box;
  myrect extent;
  bounding_rects(root, editor.nudges, editor.view_rate, box, extent);
  const myrect area = united(box, extent);
  const long long width = static_cast<long long>(area.right) - area.left + 2 * margin;
  const long long height = static_cast<long long>(area.bottom) - area.top + 2 * margin;
  if (width > eqtool_max_image_side || height > eqtool_max_image_side) {
    error = "the picture would be larger than " + std::to_string(eqtool_max_image_side) + " pixels a side";
    return false;
  }
  platform::cairo_canvas image(static_cast<int>(width), static_cast<int>(height), fonts);
  if (image.width() != width || image.height() != height) {
    error = "cannot make an image for " + out.string();
    return false;
  }
  color_unit_t background;
  if (editor.back_color > 1 && editor.colors.find(editor.back_color, background)) {
    image.fill_rect({0, 0, image.width(), image.height()},
                    element_color(editor, static_cast<std::uint32_t>(editor.back_color)));
  }
  const hide_controls_scope picture(editor);
  ceqn_draw painter(&editor);
  const myrect origin{margin - area.left, margin - area.top, margin - area.left, margin - area.top};
  const myrect clip{0, 0, image.width(), image.height()};
  painter.draw_subtree(image, root, origin, clip);
  return write_png(image, out, error);
}
