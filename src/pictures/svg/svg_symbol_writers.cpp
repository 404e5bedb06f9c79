/*
 * Maps a stretchy-symbol code to the function that writes that symbol as SVG, and holds those
 * functions for symbols built from lines, frames and arrows. The lookup at the end gives a writer
 * that takes the first item of a chain; it walks the chain and works out vertices from each item's
 * box and its node's thickness. Small shared helpers then emit them as paths or rectangles.
 * Coordinates stay in layout units until those helpers turn them into points, so a figure must not
 * convert them itself. The markup underneath demands attributes in name order, which fixes the
 * sequence of calls in each helper.
 */
#include "pictures/svg/svg_symbol_writers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/rounding.h"
#include "editing/ceqn_draw.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/eps/picture_items.h"
#include "pictures/svg/svg_glyph_symbols.h"
#include "pictures/svg/svg_radical.h"
#include "pictures/svg/svg_canvas.h"
#include "pictures/svg/svg_writer.h"
#include "model/tree/stretchy_codes.h"
#include "platform/services.h"
#include "stretchy/cvariable_box.h"

namespace {

// Layout units (1/32 point at the export's 3200 percent) as points, in single precision.
float pt(double layout_units) { return static_cast<float>(layout_units) * 0.03125f; }

// Edges in layout units with y growing downwards, as in SVG, so t is normally the smaller of t and
// b.
struct box_f {
  float l, t, r, b;
};

// Takes the box recorded in the item, not the one in its node. Floats let the figures halve and
// scale edges without integer rounding.
box_f box_of(const epsf_t* item) {
  return {static_cast<float>(item->box.left), static_cast<float>(item->box.top), static_cast<float>(item->box.right),
          static_cast<float>(item->box.bottom)};
}

// The stroke thickness a stretchy node's fitting stored in its code field, in layout units.
float thickness_of(const ceq& node) { return static_cast<float>(node.code); }

// A vertex in layout units, not in points.
struct point_f {
  float x, y;
};

// "M x y L x y ..." of points in layout units, written in points.
std::string layout_path(const std::vector<point_f>& points) {
  // The empty string marks the first vertex, which gets the "M"; later ones get "L". Vertices (64,
  // 32) and (0, 96) come out at 2, 1 and 0, 3 points. As each result starts with its own "M", two
  // of them can be joined as subpaths of one path, which the box frame does.
  std::string d;
  for (const point_f& p : points) {
    d += d.empty() ? "M " : " L ";
    svg_append_fixed(d, pt(p.x));
    d += ' ';
    svg_append_fixed(d, pt(p.y));
  }
  return d;
}

// The stroke is centred on the path, so half of the node's thickness falls on either side of it: a
// line along a box edge reaches half a thickness outside the box.
void stroked_path(csvg_writer& w, const ceq& node, std::string_view d) {
  svg_markup& markup = w.markup();
  markup.open("path");
  markup.attribute("d", d);
  markup.attribute("fill", "none");
  markup.attribute("stroke", w.color_text(node.color()));
  markup.attribute_number("stroke-width", pt(thickness_of(node)));
  markup.close();
}

// Takes two opposite corners, the upper left one first: the size is made positive with abs, but
// the position is x1, y1 as given. The stroke has width 0, so the rectangle covers just the area
// between the corners.
void filled_rectangle(csvg_writer& w, const ceq& node, float x1, float y1, float x2, float y2) {
  const std::string colour = w.color_text(node.color());
  svg_markup& markup = w.markup();
  markup.open("rect");
  markup.attribute("fill", colour);
  markup.attribute_number("height", std::abs(pt(y2 - y1)));
  markup.attribute("stroke", colour);
  markup.attribute("stroke-width", "0");
  markup.attribute_number("width", std::abs(pt(x2 - x1)));
  markup.attribute_number("x", pt(x1));
  markup.attribute_number("y", pt(y1));
  markup.close();
}

// Calls the figure for every item of the chain up to the first item without a node.
template <class figure>
void each_item(const epsf_t* first, figure draw) {
  // Each item owns the next, so a raw pointer is enough for the walk. An empty chain draws
  // nothing.
  for (const epsf_t* item = first; item != nullptr && item->node != nullptr; item = item->next.get()) draw(item);
}

// ---- lines, brackets and corners ----

void write_langle(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const box_f k = box_of(item);
    const float m = (k.t + k.b) / 2;
    stroked_path(w, *item->node, layout_path({{k.r, k.t}, {k.l, m}, {k.r, k.b}}));
  });
}

// The mirror image of the left angle: both arms start at the left edge and meet at the right edge,
// halfway down.
void write_rangle(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const box_f k = box_of(item);
    const float m = (k.t + k.b) / 2;
    stroked_path(w, *item->node, layout_path({{k.l, k.t}, {k.r, m}, {k.l, k.b}}));
  });
}

void write_slash(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const box_f k = box_of(item);
    stroked_path(w, *item->node, layout_path({{k.r, k.t}, {k.l, k.b}}));
  });
}

void write_backslash(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const box_f k = box_of(item);
    stroked_path(w, *item->node, layout_path({{k.l, k.t}, {k.r, k.b}}));
  });
}

// Two passes over the chain: the rising strokes of all its items are written before the first
// falling one, and each item gives two paths.
void write_cross(csvg_writer& w, const epsf_t* first) {
  write_slash(w, first);
  write_backslash(w, first);
}

// Vertical and horizontal lines fill the box; the transparent rule draws nothing.
void write_bar(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    // Returns from the lambda only, so the walk goes on with the next item.
    if (item->node->subtype == stretchy_horizontal_transparent_line) return;
    const box_f k = box_of(item);
    filled_rectangle(w, *item->node, k.l, k.t, k.r, k.b);
  });
}

// Both rules lie inside the box, flush with its left and right edges. With a box from 0 to 100 and
// a thickness of 16 they cover 0 to 16 and 84 to 100.
void write_vertical_double_line(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const box_f k = box_of(item);
    const float s = thickness_of(*item->node);
    filled_rectangle(w, *item->node, k.l, k.t, k.l + s, k.b);
    filled_rectangle(w, *item->node, k.r - s, k.t, k.r, k.b);
  });
}

// The same as the vertical pair turned by a quarter: the rules are flush with the top and bottom
// edges and span the full width.
void write_horizontal_double_line(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const box_f k = box_of(item);
    const float s = thickness_of(*item->node);
    filled_rectangle(w, *item->node, k.l, k.t, k.r, k.t + s);
    filled_rectangle(w, *item->node, k.l, k.b - s, k.r, k.b);
  });
}

// The middle rule of a triple rule stands one point beside the first.
float one_point(const ceqn& eqn) { return scale_to_view(1.0f, eqn.view_rate); }

void write_vertical_triple_line(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const box_f k = box_of(item);
    const float s = thickness_of(*item->node);
    // With a left edge at 100, a thickness of 16 and a point of 32 layout units, the middle rule
    // starts at 148. The third rule is placed from the right edge, so the second gap takes
    // whatever width is left and need not equal the first.
    const auto x2 = static_cast<float>(trunc_to_int(k.l + s + one_point(w.equation())));
    filled_rectangle(w, *item->node, k.l, k.t, k.l + s, k.b);
    filled_rectangle(w, *item->node, x2, k.t, x2 + s, k.b);
    filled_rectangle(w, *item->node, k.r - s, k.t, k.r, k.b);
  });
}

void write_horizontal_triple_line(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) {
    const box_f k = box_of(item);
    const float s = thickness_of(*item->node);
    // Counted down from the top edge; as in the vertical case, the gap before the last rule
    // depends on the height of the box.
    const auto y2 = static_cast<float>(trunc_to_int(k.t + s + one_point(w.equation())));
    filled_rectangle(w, *item->node, k.l, k.t, k.r, k.t + s);
    filled_rectangle(w, *item->node, k.l, y2, k.r, y2 + s);
    filled_rectangle(w, *item->node, k.l, k.b - s, k.r, k.b);
  });
}

// The offset of the slanted side: the angle division width at the first node's size.
void write_angle_division(csvg_writer& w, const epsf_t* first) {
  // The first node is read for its size before the walk begins, so the check each_item makes would
  // come too late here.
  if (first == nullptr || first->node == nullptr) return;
  const ceqn& eqn = w.equation();
  const float size = static_cast<float>(eqn.node_point_size(first->node));
  const auto k = static_cast<float>(
      round_to_int(cunit_to_view(eqn.spacing(spacing_angle_division_width), size, eqn.view_rate)));
  // The one offset serves the whole chain, even where later nodes have another size. The path goes
  // from the top, k units in from the left, down to the lower left corner and then along the
  // bottom edge.
  each_item(first, [&](const epsf_t* item) {
    const box_f b = box_of(item);
    stroked_path(w, *item->node, layout_path({{b.l + k, b.t}, {b.l, b.b}, {b.r, b.b}}));
  });
}

// The corners' second arm is as long as the box is wide.
void upper_left(csvg_writer& w, const epsf_t* item) {
  const box_f k = box_of(item);
  stroked_path(w, *item->node, layout_path({{k.r, k.t}, {k.l, k.t}, {k.l, k.t + (k.r - k.l)}}));
}

// The arm down the right edge ignores the height of the box: with edges at 0 and 64 and a top at
// 10 it ends at 74.
void upper_right(csvg_writer& w, const epsf_t* item) {
  const box_f k = box_of(item);
  stroked_path(w, *item->node, layout_path({{k.l, k.t}, {k.r, k.t}, {k.r, k.t + (k.r - k.l)}}));
}

// The vertical arm is measured upwards from the bottom edge, so a lower corner stays at the bottom
// of a tall box.
void lower_left(csvg_writer& w, const epsf_t* item) {
  const box_f k = box_of(item);
  stroked_path(w, *item->node, layout_path({{k.l, k.b - (k.r - k.l)}, {k.l, k.b}, {k.r, k.b}}));
}

void lower_right(csvg_writer& w, const epsf_t* item) {
  const box_f k = box_of(item);
  stroked_path(w, *item->node, layout_path({{k.r, k.b - (k.r - k.l)}, {k.r, k.b}, {k.l, k.b}}));
}

// The corners are template arguments, so that each combination becomes a plain function that fits
// the table of writers. For each item they are drawn from left to right, each as a path of its
// own; upper_left with lower_left gives the two left corners of one box.
template <void (*... corners)(csvg_writer&, const epsf_t*)>
void write_corners(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) { (corners(w, item), ...); });
}

// ---- frames of framed boxes ----

// Styles 0 to 6 are frames of filled sides; 7 to 36 closed outlines, drawn as the screen draws
// them; any other style a rectangle with its rising diagonal at half the line thickness.
void write_box_frame(csvg_writer& w, const epsf_t* first) {
  constexpr std::int32_t last_outline = 36;
  each_item(first, [&](const epsf_t* item) {
    const ceq& node = *item->node;
    const float t = thickness_of(node);
    // A frame without thickness is left out altogether, whatever its style.
    if (t == 0.0f) return;
    const auto* const info = ceq_info_as<cinfo_boxstyle>(&node);
    // A node without box style information counts as style 0 and gets all four sides.
    const std::int32_t style = info != nullptr ? info->style : 0;
    const box_f k = box_of(item);
    const auto has = [style](std::initializer_list<std::int32_t> styles) {
      return std::find(styles.begin(), styles.end(), style) != styles.end();
    };
    // Each list names the styles that have this side: left, top, right and bottom in turn. Style 1
    // is in the first two and draws left and top; style 5 is in the second and fourth and draws
    // top and bottom. Sides run the full length of the box and overlap at the corners, so no notch
    // is left there.
    if (has({0, 1, 3, 6})) filled_rectangle(w, node, k.l, k.t, k.l + t, k.b);
    if (has({0, 1, 2, 5})) filled_rectangle(w, node, k.l, k.t, k.r, k.t + t);
    if (has({0, 2, 4, 6})) filled_rectangle(w, node, k.r - t, k.t, k.r, k.b);
    if (has({0, 3, 4, 5})) filled_rectangle(w, node, k.l, k.b - t, k.r, k.b);
    if (style >= 0 && style <= 6) return;
    if (style > 6 && style <= last_outline) {
      ceqn_draw painter;
      svg_canvas canvas(w, platform::current_services().fonts);
      // Named so that it lives through the draw call below; a temporary would be destroyed before
      // it.
      const drawn_at at(item->node, item->box);
      cvariable_box_behaviour.draw(canvas, painter, w.equation(), item->node);
      return;
    }
    // Serves both as inset and as stroke width. With a thickness of 16 the path runs 8 units
    // inside the box and its stroke covers 4 to 12 units from the edge.
    const float h = t / 2;
    svg_markup& markup = w.markup();
    markup.open("path");
    // The outline returns to its first vertex, and a second subpath adds the diagonal from lower
    // left to upper right, so one stroke setting covers both.
    markup.attribute(
        "d", layout_path(
                 {{k.l + h, k.t + h}, {k.l + h, k.b - h}, {k.r - h, k.b - h}, {k.r - h, k.t + h}, {k.l + h, k.t + h}}) +
                 "  " + layout_path({{k.l + h, k.b - h}, {k.r - h, k.t + h}}) + ' ');
    markup.attribute("fill", "none");
    markup.attribute("stroke", w.color_text(node.color()));
    markup.attribute_number("stroke-width", pt(h));
    markup.close();
  });
}

// ---- arrows and harpoons ----

// An arrowhead placed in a box: shape point i in layout units.
struct placed_head {
  // A reference, so the arrowhead in the equation must outlive this object; the arrow functions
  // use it only within one call.
  const ceqn_glyph& head;
  float s;        // shape units to layout units
  float x0, y0;   // where the shape's origin lands
  // Scales first, then shifts: with s = 0.5 and x0 = 100 a shape x of 10 lands at 105. The index
  // must be below the head's count.
  point_f at(std::size_t i) const {
    const mypoint p = head.point(i);
    return {x0 + static_cast<float>(p.x) * s, y0 + static_cast<float>(p.y) * s};
  }
};

// A head whose value is 64 gets the scale 0.5. A value of 0 gives scale 0 in place of a division
// by zero, which puts all its points on the origin.
float scale_of(const ceqn_glyph& head) { return head.value() != 0 ? 32.0f / static_cast<float>(head.value()) : 0.0f; }

// The stroke width is a finished attribute text, written unchanged; unlike the coordinates it does
// not pass through pt, so it is already in points.
void filled_outline(csvg_writer& w, const ceq& node, const std::string& d, const char* stroke_width) {
  const std::string colour = w.color_text(node.color());
  svg_markup& markup = w.markup();
  markup.open("path");
  markup.attribute("d", d);
  markup.attribute("fill", colour);
  markup.attribute("stroke", colour);
  markup.attribute("stroke-width", stroke_width);
  markup.close();
}

// A head's outline with its shaft running from the head's last and first points to shaft_x.
void single_arrow(csvg_writer& w, const ceq& node, const placed_head& h, float shaft_x, const char* stroke_width) {
  const auto n = static_cast<std::size_t>(h.head.count());
  // Needed before n - 1 below, which would wrap around for an empty head.
  if (n == 0) return;
  std::vector<point_f> p;
  for (std::size_t i = 0; i < n; ++i) p.push_back(h.at(i));
  // The three extra vertices run along the shaft at the height of the head's last point, across
  // its end, and back at the height of the first point. The shaft is therefore as thick as those
  // two points are apart vertically, and a head must list its points from one side of the shaft
  // round the tip to the other.
  p.push_back({shaft_x, h.at(n - 1).y});
  p.push_back({shaft_x, h.at(0).y});
  p.push_back(h.at(0));
  filled_outline(w, node, layout_path(p), stroke_width);
}

void left_arrow(csvg_writer& w, const ceq& node, const box_f& k) {
  const ceqn_glyph& head = w.equation().left_arrowhead;
  single_arrow(w, node, placed_head{head, scale_of(head), k.l, k.t}, k.r, "0");
}

void right_arrow(csvg_writer& w, const ceq& node, const box_f& k) {
  const ceqn_glyph& head = w.equation().right_arrowhead;
  const float s = scale_of(head);
  // The origin is moved left by the scaled width so that the head ends at the right edge: with an
  // edge at 1000, a width of 40 and a scale of 0.5 it lies at 980. The shaft then runs back to the
  // left edge.
  single_arrow(w, node, placed_head{head, s, k.r - static_cast<float>(head.width()) * s, k.t}, k.l, "0.1");
}

void left_right_arrow(csvg_writer& w, const ceq& node, const box_f& k) {
  const ceqn_glyph& left = w.equation().left_arrowhead;
  const ceqn_glyph& right = w.equation().right_arrowhead;
  const float s = scale_of(left);
  const placed_head l{left, s, k.l, k.t};
  // Placed with the scale and width of the left head, so it ends exactly at the right edge when
  // both heads agree in these.
  const placed_head r{right, s, k.r - static_cast<float>(left.width()) * s, k.t};
  if (left.count() == 0) return;
  std::vector<point_f> p;
  // Joining the point lists makes the shaft: one side is the edge from the left head's last point
  // to the right head's first, the other the closing edge from the right head's last point back to
  // the start.
  for (std::size_t i = 0; i < static_cast<std::size_t>(left.count()); ++i) p.push_back(l.at(i));
  for (std::size_t j = 0; j < static_cast<std::size_t>(right.count()); ++j) p.push_back(r.at(j));
  p.push_back(l.at(0));
  filled_outline(w, node, layout_path(p), "0.1");
}

// The four harpoons in a box.
void harpoon(csvg_writer& w, const ceq& node, const box_f& k, std::uint32_t code) {
  const bool left_head = code == stretchy_left_harpoon_up || code == stretchy_left_harpoon_down;
  const bool down = code == stretchy_left_harpoon_down || code == stretchy_right_harpoon_down;
  const ceqn_glyph& head = left_head ? w.equation().left_arrowhead : w.equation().right_arrowhead;
  // Points 0 to 4 are read below, so a shorter head draws nothing.
  if (head.count() < 5) return;
  const float s = scale_of(head);
  const float top = down ? k.b - static_cast<float>(head.height()) : k.t;
  const float x0 = left_head ? k.l : k.r - static_cast<float>(head.width()) * s;
  const auto X = [&](std::size_t i) { return x0 + static_cast<float>(head.point(i).x) * s; };
  const auto Y = [&](std::size_t i) { return static_cast<float>(head.point(i).y) * s + top; };
  // The shaft's thickness is the scaled vertical distance between the head's first and fifth
  // points, not the thickness stored in the node.
  const float t = static_cast<float>(head.point(0).y - head.point(4).y) * s;
  std::vector<point_f> p;
  // Each outline joins one half of the head to a shaft that has an edge at the height of point 2.
  // For the left harpoons, with that height at 200 and t = 10, the shaft lies between 190 and 200
  // when the barb points up and between 200 and 210 when it points down.
  switch (code) {
    case stretchy_left_harpoon_up:
      p = {{X(4), Y(2) - t}, {k.r, Y(2) - t}, {k.r, Y(2)}, {X(2), Y(2)}, {X(3), Y(3)}};
      break;
    case stretchy_left_harpoon_down:
      p = {{X(0), Y(2) + t}, {X(1), Y(1)}, {X(2), Y(2)}, {k.r, Y(2)}, {k.r, Y(2) + t}};
      break;
    case stretchy_right_harpoon_up:
      p = {{X(2), Y(2)}, {k.l, Y(2)}, {k.l, Y(2) - t}, {X(0), Y(2) - t}, {X(1), Y(1)}};
      break;
    default:
      p = {{X(2), Y(2)}, {X(3), Y(3)}, {X(4), Y(2) + t}, {k.l, Y(2) + t}, {k.l, Y(2) + t - 0.8f * t}};
      break;
  }
  filled_outline(w, node, layout_path(p), "0.1");
}

void write_left_arrow(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) { left_arrow(w, *item->node, box_of(item)); });
}

void write_right_arrow(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) { right_arrow(w, *item->node, box_of(item)); });
}

void write_leftright_arrow(csvg_writer& w, const epsf_t* first) {
  each_item(first, [&](const epsf_t* item) { left_right_arrow(w, *item->node, box_of(item)); });
}

void write_harpoon(csvg_writer& w, const epsf_t* first) {
  // The node's subtype chooses among the four shapes; write_pair calls the same function with
  // fixed codes instead.
  each_item(first, [&](const epsf_t* item) { harpoon(w, *item->node, box_of(item), item->node->subtype); });
}

// Two figures in one box: the upper in the whole box (shortened for the short arrow of codes 45
// and 48), the lower with its top moved down by half the box height (shortened for 46 and 49).
void write_pair(csvg_writer& w, const epsf_t* first, bool harpoons) {
  const ceqn& eqn = w.equation();
  // The left head's scale is used for the insets of both figures, while the widths come from each
  // figure's own head.
  const float s = scale_of(eqn.left_arrowhead);
  const float wr = static_cast<float>(eqn.right_arrowhead.width());
  const float wl = static_cast<float>(eqn.left_arrowhead.width());
  each_item(first, [&](const epsf_t* item) {
    const ceq& node = *item->node;
    const std::uint32_t code = node.subtype;
    box_f upper = box_of(item);
    const bool short_upper = code == stretchy_sright_lleft_arrows || code == stretchy_sright_lleft_harpoons;
    const bool short_lower = code == stretchy_lright_sleft_arrows || code == stretchy_lright_sleft_harpoons;
    if (short_upper) {
      // The factors come to 1.5 scaled head widths on the left and 1 on the right. With a scaled
      // width of 40 the box loses about 60 units at the left and 40 at the right; the larger cut
      // is at the tail, as the upper figure points right.
      upper.l = static_cast<float>(trunc_to_int(upper.l + 1.25f * 1.2f * wr * s));
      upper.r = static_cast<float>(trunc_to_int(upper.r - 1.25f * 0.8f * wr * s));
    }
    box_f lower = box_of(item);
    // The half height is an integer division: a top of 100 and a bottom of 205 give 152. The
    // bottom edge stays where it was; arrows are placed from the top alone, but a downward harpoon
    // is placed from the bottom.
    lower.t = static_cast<float>(item->box.top + (item->box.bottom - item->box.top) / 2);
    if (short_lower) {
      // The insets are swapped here, as this figure points left and has its tail at the right.
      lower.l = static_cast<float>(trunc_to_int(lower.l + 1.25f * 0.8f * wl * s));
      lower.r = static_cast<float>(trunc_to_int(lower.r - 1.25f * 1.2f * wl * s));
    }
    if (harpoons) {
      harpoon(w, node, upper, 53);
      harpoon(w, node, lower, 52);
    } else {
      // The upper arrow points right and the lower one left for each of the arrow codes; the code
      // only decides which of them is shortened.
      right_arrow(w, node, upper);
      left_arrow(w, node, lower);
    }
  });
}

void write_double_arrow(csvg_writer& w, const epsf_t* first) { write_pair(w, first, false); }

void write_double_harpoon(csvg_writer& w, const epsf_t* first) { write_pair(w, first, true); }

// One table entry. Several codes may share a writer, which then tells them apart by the node's
// subtype where the shapes differ.
struct symbol_row {
  std::uint32_t code;
  svg_symbol_writer write;
};

// The stretchy symbols drawn from their own geometry or from glyphs, by stretchy-symbol code.
constexpr std::array<symbol_row, 66> symbol_writers = {{
    {stretchy_sqrt, svg_write_sqrt},
    {stretchy_integral, svg_write_stretchy_integral},
    {stretchy_ointegral, svg_write_stretchy_contour_integral},
    {stretchy_lparen, svg_write_vertical_fence},
    {stretchy_rparen, svg_write_vertical_fence},
    {stretchy_lbracket, svg_write_vertical_fence},
    {stretchy_rbracket, svg_write_vertical_fence},
    {stretchy_lbrace, svg_write_vertical_brace},
    {stretchy_rbrace, svg_write_vertical_brace},
    {stretchy_langle, write_langle},
    {stretchy_rangle, write_rangle},
    {stretchy_lfloor, svg_write_vertical_fence},
    {stretchy_rfloor, svg_write_vertical_fence},
    {stretchy_lceil, svg_write_vertical_fence},
    {stretchy_rceil, svg_write_vertical_fence},
    {stretchy_overbrace, svg_write_horizontal_brace},
    {stretchy_underbrace, svg_write_horizontal_brace},
    {stretchy_overbracket, svg_write_horizontal_bracket},
    {stretchy_underbracket, svg_write_horizontal_bracket},
    {stretchy_overparen, svg_write_horizontal_bracket},
    {stretchy_underparen, svg_write_horizontal_bracket},
    {stretchy_slash, write_slash},
    {stretchy_vertical_line, write_bar},
    {stretchy_horizontal_line, write_bar},
    {stretchy_vertical_double_line, write_vertical_double_line},
    {stretchy_horizontal_double_line, write_horizontal_double_line},
    {stretchy_leftarrow, write_left_arrow},
    {stretchy_rightarrow, write_right_arrow},
    {stretchy_leftrightarrow, write_leftright_arrow},
    {stretchy_division, svg_write_long_division},
    {stretchy_lbbracket, svg_write_vertical_fence},
    {stretchy_rbbracket, svg_write_vertical_fence},
    {stretchy_rdivision, svg_write_long_division},
    {stretchy_backslash, write_backslash},
    {stretchy_cross, write_cross},
    {stretchy_box, write_box_frame},
    {stretchy_lopenbracket, svg_write_vertical_fence},
    {stretchy_ropenbracket, svg_write_vertical_fence},
    {stretchy_overtilde, svg_write_wide_accent},
    {stretchy_overhat, svg_write_wide_accent},
    {stretchy_oint_arrow_r, svg_write_contour_arrow_integral},
    {stretchy_oint_arrow_l, svg_write_contour_arrow_integral},
    {stretchy_sright_lleft_arrows, write_double_arrow},
    {stretchy_lright_sleft_arrows, write_double_arrow},
    {stretchy_lright_lleft_arrows, write_double_arrow},
    {stretchy_sright_lleft_harpoons, write_double_harpoon},
    {stretchy_lright_sleft_harpoons, write_double_harpoon},
    {stretchy_lright_lleft_harpoons, write_double_harpoon},
    {stretchy_left_harpoon_up, write_harpoon},
    {stretchy_left_harpoon_down, write_harpoon},
    {stretchy_right_harpoon_up, write_harpoon},
    {stretchy_right_harpoon_down, write_harpoon},
    {stretchy_angle_division, write_angle_division},
    {stretchy_angle_division_variable, write_angle_division},
    {stretchy_vertical_triple_line, write_vertical_triple_line},
    {stretchy_horizontal_triple_line, write_horizontal_triple_line},
    {stretchy_horizontal_transparent_line, write_bar},
    {60, write_horizontal_double_line},  // 60 and 61 draw as 25
    {61, write_horizontal_double_line},
    {stretchy_rsqrt, svg_write_rsqrt},
    {stretchy_ulcorner, write_corners<upper_left>},
    {stretchy_urcorner, write_corners<upper_right>},
    {stretchy_llcorner, write_corners<lower_left>},
    {stretchy_lrcorner, write_corners<lower_right>},
    {stretchy_ullcorner, write_corners<upper_left, lower_left>},
    {stretchy_ulrcorner, write_corners<upper_right, lower_right>},
}};

}  // namespace

// A linear search that returns the first matching row. A code without a row gives null, so the
// result has to be tested before it is called.
svg_symbol_writer svg_symbol_writer_of(std::uint32_t code) {
  for (const symbol_row& row : symbol_writers) {
    if (row.code == code) return row.write;
  }
  return nullptr;
}
