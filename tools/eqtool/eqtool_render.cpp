/*
 * Draws an equation into an image and writes it as PNG, either as a bare picture or as the editing
 * view shows it. render_png leaves the drawing to draw_equation_image; render_view_png sizes the
 * editor's view around the equation and runs the view's own painter. Both end in write_png.
 * render_view_png alters the editor it is given: the view rectangle, the scroll position and
 * possibly the rate and the selection stay changed afterwards.
 */
#include "eqtool_render.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "model/elements/geometry_rects.h"
#include "pictures/raster/dib_image.h"
#include "pictures/raster/image_render.h"
#include "platform/cairo_canvas.h"
#include "platform/output_file.h"

namespace {

// Pixels kept free around the equation on each side of the view picture.
constexpr int view_margin = 8;

// The image as a PNG file, written as every picture is.
bool write_png(CDibImage& image, const std::filesystem::path& out, std::string& error) {
  std::vector<std::uint8_t> png;
  if (image.empty() || !image.save(png, dib_type::png)) {
    error = "cannot make the PNG picture for " + out.string();
    return false;
  }
  return platform::write_output_file(out, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                     error);
}

}  // namespace

bool render_png(ceqn_editor& editor, platform::freetype_font_engine& fonts, std::uint32_t view_rate,
                const std::filesystem::path& out, std::string& error) {
  CDibImage image;
  if (!draw_equation_image(editor, fonts, view_rate, image, error)) return false;
  return write_png(image, out, error);
}

bool render_view_png(ceqn_editor& editor, platform::freetype_font_engine& fonts, std::uint32_t view_rate,
                     bool show_selection, const std::filesystem::path& out, std::string& error) {
  if (show_selection && editor.has_selection == 0) {
    error = "the document has no selection (select one with --script)";
    return false;
  }
  // Setting the caret where it already stands makes the view show a caret even when the script
  // ended with a selection.
  if (!show_selection) editor.set_caret(editor.caret_box, editor.caret_node);
  // The rate has to be in place before the rectangles are measured, because they are taken at
  // editor.view_rate.
  if (editor.view_rate != view_rate) editor.set_view_rate(view_rate);
  myrect box;
  myrect extent;
  bounding_rects(editor.root(), editor.nudges, editor.view_rate, box, extent);
  const int left = std::min(box.left, extent.left);
  const int top = std::min(box.top, extent.top);
  // Summed in long long so that extreme coordinates cannot overflow before the limit is tested.
  // With left -3 and right 97 the width is 100 + 16 = 116, and the scroll below starts at -11.
  const long long width = static_cast<long long>(std::max(box.right, extent.right)) - left + 2 * view_margin;
  const long long height = static_cast<long long>(std::max(box.bottom, extent.bottom)) - top + 2 * view_margin;
  if (width > picture_max_side || height > picture_max_side) {
    error = "the view would be larger than " + std::to_string(picture_max_side) + " pixels a side";
    return false;
  }
  editor.view_rect = {0, 0, static_cast<int>(width), static_cast<int>(height)};
  editor.scroll = {left - view_margin, top - view_margin};
  ceqn_draw painter(&editor);
  platform::cairo_canvas screen(editor.view_rect.width() + ceqn_draw::screen_margin,
                                editor.view_rect.height() + ceqn_draw::screen_margin, fonts);
  if (!painter.resize_buffers(fonts) || screen.width() == 0) {
    error = "cannot make an image of the view's size";
    return false;
  }
  // The order matters: redraw fills the painter's buffers, the blit copies them to the screen, and
  // the caret goes on last because the blit would cover it.
  painter.redraw();
  painter.blit_to_screen(screen);
  painter.show_caret(screen);
  CDibImage image(screen);
  return write_png(image, out, error);
}
