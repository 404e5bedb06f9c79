/*
 * Lays the equation out for export, paints it onto a metafile_canvas, and keeps the recorded
 * shapes as a picture with its top-left corner at (0, 0). The two file functions differ only in
 * the writer they pass to equation_metafile, which draws first and then writes. Each failure
 * leaves its reason in error, and the caller's picture is replaced only when the drawing succeeds.
 */
#include "pictures/metafile/metafile_export.h"

#include <cmath>

#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "model/elements/celem_drawing.h"
#include "model/elements/geometry_rects.h"
#include "model/tree/ceq.h"
#include "pictures/eps/picture_items.h"
#include "pictures/metafile/emf_writer.h"
#include "pictures/metafile/metafile_canvas.h"
#include "pictures/metafile/wmf_writer.h"

namespace {

constexpr int margin_pixels = 4;

using metafile_writer = std::optional<std::string> (*)(const metafile_picture&, std::uint32_t, std::string_view);

std::optional<std::string> equation_metafile(ceqn_editor& editor, platform::freetype_font_engine& fonts,
                                             std::uint32_t scale_percent, std::string_view packed,
                                             metafile_writer write, std::string& error) {
  metafile_picture picture;
  if (!draw_equation_metafile(editor, fonts, scale_percent, picture, error)) return std::nullopt;
  std::optional<std::string> file = write(picture, scale_percent, packed);
  if (!file) error = "the picture or its data is too large for a metafile";
  return file;
}

}  // namespace

bool draw_equation_metafile(ceqn_editor& editor, platform::freetype_font_engine& fonts, std::uint32_t scale_percent,
                            metafile_picture& picture, std::string& error) {
  if (editor.root() == nullptr) {
    error = "the document has no content";
    return false;
  }
  if (scale_percent == 0) {
    error = "the picture's scale is 0";
    return false;
  }
  // The bounds and the painting must use the same layout, so this comes before bounding_rects and
  // lives until the function returns. Being declared ahead of hidden, it is destroyed after it.
  const export_layout layout(editor);
  ceq* const root = editor.root();
  myrect box;
  myrect extent;
  bounding_rects(root, editor.nudges, editor.view_rate, box, extent);
  const myrect area = united(box, extent);
  // With export_view_rate at 3,200, a scale of 100 gives 4 * 3200 / 100 = 128 units and a scale of
  // 200 gives 64: the larger the scale, the fewer units make a pixel.
  const int margin = static_cast<int>(std::lround(margin_pixels * static_cast<double>(export_view_rate) / scale_percent));
  metafile_picture drawn;
  drawn.width = area.right - area.left + 2 * margin;
  drawn.height = area.bottom - area.top + 2 * margin;
  metafile_canvas canvas(fonts);
  color_unit_t background;
  // The lookup only tests that the colour exists; the fill takes its value from element_color. It
  // is drawn before the equation so as to lie beneath it.
  if (editor.back_color > 1 && editor.colors.find(editor.back_color, background)) {
    canvas.fill_rect({0, 0, drawn.width, drawn.height},
                     element_color(editor, static_cast<std::uint32_t>(editor.back_color)));
  }
  const hide_controls_scope hidden(editor);
  ceqn_draw painter(&editor);
  // Moves the area's top-left corner to (margin, margin): with area.left at -10 and a margin of
  // 128, the horizontal offset is 138.
  const myrect origin{margin - area.left, margin - area.top, margin - area.left, margin - area.top};
  painter.draw_subtree(canvas, root, origin, {0, 0, drawn.width, drawn.height});
  drawn.shapes = canvas.take_shapes();
  picture = std::move(drawn);
  return true;
}

std::optional<std::string> equation_wmf(ceqn_editor& editor, platform::freetype_font_engine& fonts,
                                        std::uint32_t scale_percent, std::string_view packed, std::string& error) {
  return equation_metafile(editor, fonts, scale_percent, packed, wmf_picture, error);
}

std::optional<std::string> equation_emf(ceqn_editor& editor, platform::freetype_font_engine& fonts,
                                        std::uint32_t scale_percent, std::string_view packed, std::string& error) {
  return equation_metafile(editor, fonts, scale_percent, packed, emf_picture, error);
}
