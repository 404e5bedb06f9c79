/*
 * Measures the equation at the requested view rate, paints it on a canvas of that size and
 * converts the canvas to an image. The editor is borrowed for this: its view rate and the hiding
 * of controls are changed by scope objects, which undo the change on every way out. Measuring and
 * painting must both happen while the rate scope lives, or the bounds would not fit the drawing.
 */
#include "pictures/raster/image_render.h"

#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/elements/celem_drawing.h"
#include "model/elements/geometry_rects.h"
#include "platform/cairo_canvas.h"

namespace {

// Added on each side, so an area 100 pixels wide gives a picture of 108.
constexpr int margin = 4;

// Lays the equation out at a view rate for the scope's lifetime.
class view_rate_scope {
 public:
  view_rate_scope(ceqn_editor& editor, std::uint32_t view_rate) : editor_(editor), saved_(editor.view_rate) {
    if (saved_ != view_rate) editor_.set_view_rate(view_rate);
  }
  // Compares with the current rate, so an editor already at its saved rate is not set again.
  ~view_rate_scope() {
    if (editor_.view_rate != saved_) editor_.set_view_rate(saved_);
  }
  // A copy would restore the rate a second time.
  view_rate_scope(const view_rate_scope&) = delete;
  view_rate_scope& operator=(const view_rate_scope&) = delete;

 private:
  ceqn_editor& editor_;
  std::uint32_t saved_;
};

}  // namespace

bool draw_equation_image(ceqn_editor& editor, platform::freetype_font_engine& fonts, std::uint32_t view_rate,
                         CDibImage& image, std::string& error) {
  ceq* const root = editor.root();
  if (root == nullptr) {
    error = "the document has no content";
    return false;
  }
  const view_rate_scope rate(editor, view_rate);
  myrect box;
  myrect extent;
  bounding_rects(root, editor.nudges, editor.view_rate, box, extent);
  const myrect area = united(box, extent);
  // Computed in 64 bits, so that extreme bounds cannot overflow before the size check.
  const long long width = static_cast<long long>(area.right) - area.left + 2 * margin;
  const long long height = static_cast<long long>(area.bottom) - area.top + 2 * margin;
  if (width > picture_max_side || height > picture_max_side) {
    error = "the picture would be larger than " + std::to_string(picture_max_side) + " pixels a side";
    return false;
  }
  platform::cairo_canvas canvas(static_cast<int>(width), static_cast<int>(height), fonts);
  // A canvas that did not get the requested size counts as failed.
  if (canvas.width() != width || canvas.height() != height) {
    error = "cannot make an image of the picture's size";
    return false;
  }
  color_unit_t background;
  if (editor.back_color > 1 && editor.colors.find(editor.back_color, background)) {
    canvas.fill_rect({0, 0, canvas.width(), canvas.height()},
                     element_color(editor, static_cast<std::uint32_t>(editor.back_color)));
  }
  const hide_controls_scope picture(editor);
  ceqn_draw painter(&editor);
  // Moves the area's top left corner to the margin: with area.left at -3 the origin is 7, and -3 +
  // 7 = 4.
  const myrect origin{margin - area.left, margin - area.top, margin - area.left, margin - area.top};
  const myrect clip{0, 0, canvas.width(), canvas.height()};
  painter.draw_subtree(canvas, root, origin, clip);
  CDibImage drawn(canvas);
  if (drawn.empty()) {
    error = "cannot make an image of the picture's size";
    return false;
  }
  // Assigned only here, so a failure leaves the caller's image unchanged.
  image = std::move(drawn);
  return true;
}
