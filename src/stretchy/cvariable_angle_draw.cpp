/*
 * Paints an angle bracket inside the box already stored on its node, so the node must be sized
 * first. A vector canvas gets a three-point line with a thick pen, and other canvases get a filled
 * six-point band of the same thickness.
 */
#include <array>

#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "platform/canvas.h"
#include "platform/canvas_path.h"
#include "stretchy/cvariable_angle.h"

void cvariable_angle::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  // The node's character-code field carries the stroke thickness here; 0, 1 and values that turn
  // negative as an int are drawn as 1.
  const int stored = static_cast<int>(node->code);
  const int s = stored < 2 ? 1 : stored;
  const platform::color colour = element_color(eqn, node->color());
  const int left = node->box.left;
  const int top = node->box.top;
  const int right = node->box.right;
  const int bottom = node->box.bottom;
  // Integer division: a box from 0 to 41 has its point at row 20.
  const int middle = (top + bottom) / 2;
  const bool opens_right = facing_ == opening::right;

  if (dc.vector_mode()) {
    // A pen of the stroke's width centred on the band's outer edge.
    const std::array<platform::point, 3> line =
        opens_right ? std::array<platform::point, 3>{{{right - s, top}, {left, middle}, {right - s, bottom}}}
                    : std::array<platform::point, 3>{{{left + s, top}, {right, middle}, {left + s, bottom}}};
    dc.draw_polyline(platform::pen{platform::pen_style::solid, s, colour}, line);
    return;
  }
  // The band runs down the inner edge and back up the outer one. With box 0,0 to 10,40 and s = 2,
  // a left bracket gets (8,0), (10,0), (2,20), (10,40), (8,40), (0,20).
  const std::array<platform::point, 6> band =
      opens_right ? std::array<platform::point, 6>{{{right - s, top},
                                                    {right, top},
                                                    {left + s, middle},
                                                    {right, bottom},
                                                    {right - s, bottom},
                                                    {left, middle}}}
                  : std::array<platform::point, 6>{{{left, top},
                                                    {left + s, top},
                                                    {right, middle},
                                                    {left + s, bottom},
                                                    {left, bottom},
                                                    {right - s, middle}}};
  platform::canvas_path path;
  path.move_to(band[0]);
  for (std::size_t i = 1; i < band.size(); ++i) path.line_to(band[i]);
  path.line_to(band[0]);
  path.close();
  // Pen and brush share one colour, so edge and interior read as a single stroke.
  dc.stroke_and_fill_path(platform::pen{platform::pen_style::solid, 0, colour}, platform::brush::solid(colour), path);
}
