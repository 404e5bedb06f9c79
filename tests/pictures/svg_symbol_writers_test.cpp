// The SVG writers of stretchy symbols drawn from their own geometry: the exact elements each
// writes for a box, and the chains they walk.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/svg/svg_symbol_writers.h"
#include "pictures/svg/svg_writer.h"
#include "svg_test_support.h"

namespace {

// A chain of stretchy items of one code, with their boxes and line thicknesses.
class symbol_chain {
 public:
  // Links one item per box into a list in the given order. Each item owns its successor through
  // next but only points at its node, so the nodes are kept separately in nodes_. An empty list
  // leaves first_ null, and first() then returns null.
  symbol_chain(std::uint32_t code, std::vector<std::pair<myrect, std::uint32_t>> items, std::optional<int> box_style) {
    epsf_t* previous = nullptr;
    for (const auto& [box, thickness] : items) {
      nodes_.emplace_back(ceq::create(kind_stretchy, code, thickness));
      // Frame style 0 is a style of its own, so the test is whether the optional holds a value,
      // not whether that value is nonzero. Without one, no box style is attached to the node.
      if (box_style) nodes_.back()->set_info(std::make_unique<cinfo_boxstyle>(*box_style));
      auto item = std::make_unique<epsf_t>();
      item->box = box;
      item->node = nodes_.back().get();
      // Taken before the move, because item is null afterwards. The pointee itself doesn't move,
      // so the pointer stays valid as the place to hang the next item.
      epsf_t* const raw = item.get();
      if (previous == nullptr) {
        first_ = std::move(item);
      } else {
        previous->next = std::move(item);
      }
      previous = raw;
    }
  }
  const epsf_t* first() const { return first_.get(); }

 private:
  // Declared before first_ so that it is destroyed after it: the items hold raw pointers to these
  // nodes.
  std::vector<ceq_ptr> nodes_;
  std::unique_ptr<epsf_t> first_;
};

// Runs the writer registered for the code once on the head of the chain and returns the markup
// inside a "g" element. A code without a writer yields a text that can't equal any expected
// markup, so the comparison fails instead of a null pointer being called.
std::string written(std::uint32_t code, std::vector<std::pair<myrect, std::uint32_t>> items,
                    std::optional<int> box_style = std::nullopt) {
  ceqn eqn;
  // At this rate the expected figures come out at 32 layout units a point: a box edge at 320 is
  // written as 10.
  eqn.view_rate = 3200;
  svg_options options;
  options.embed_glyphs = false;
  csvg_writer writer(eqn, options);
  const symbol_chain chain(code, std::move(items), box_style);
  const svg_symbol_writer write = svg_symbol_writer_of(code);
  if (write == nullptr) return "no writer";
  write(writer, chain.first());
  return test_fragment(writer);
}

// The expected markup is compared as a whole string, so attribute order and number formatting
// count as much as the geometry. Box edges and thickness are in layout units, the markup in
// points.
struct symbol_case {
  const char* what;
  std::uint32_t code;
  myrect box;
  std::uint32_t thickness;
  const char* svg;
};

// The double rule shows how the second position arises: the box is 160 units or 5 points wide and
// the rule 32 units or 1 point, so it starts at 5 - 1 = 4. In the narrow triple rule the box is
// only 2 points wide, and the second rule starts at 2 instead of 2 - 1 = 1, leaving 1 for the
// middle rule, which is written last.
const symbol_case symbol_cases[] = {
    {"vertical rule", 22, {320, 0, 352, 640}, 0,
     "<g><rect fill=\"#000000\" height=\"20\" stroke=\"#000000\" stroke-width=\"0\" width=\"1\" "
     "x=\"10\" y=\"0\"/></g>"},
    {"transparent rule", 59, {320, 0, 352, 640}, 0, "<g/>"},
    {"left angle bracket", 9, {0, 0, 160, 640}, 16,
     "<g><path d=\"M 5.000 0.000 L 0.000 10.000 L 5.000 20.000\" fill=\"none\" stroke=\"#000000\" "
     "stroke-width=\"0.5\"/></g>"},
    {"right angle bracket", 10, {0, 0, 160, 640}, 16,
     "<g><path d=\"M 0.000 0.000 L 5.000 10.000 L 0.000 20.000\" fill=\"none\" stroke=\"#000000\" "
     "stroke-width=\"0.5\"/></g>"},
    {"slash with thickness 0", 21, {0, 0, 160, 640}, 0,
     "<g><path d=\"M 5.000 0.000 L 0.000 20.000\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0\"/></g>"},
    {"upper-left corner turns at the box's width", 63, {0, 0, 96, 640}, 16,
     "<g><path d=\"M 3.000 0.000 L 0.000 0.000 L 0.000 3.000\" fill=\"none\" stroke=\"#000000\" "
     "stroke-width=\"0.5\"/></g>"},
    {"lower-right corner", 66, {0, 0, 96, 640}, 16,
     "<g><path d=\"M 3.000 17.000 L 3.000 20.000 L 0.000 20.000\" fill=\"none\" stroke=\"#000000\" "
     "stroke-width=\"0.5\"/></g>"},
    {"double vertical rule", 24, {0, 0, 160, 640}, 32,
     "<g><rect fill=\"#000000\" height=\"20\" stroke=\"#000000\" stroke-width=\"0\" width=\"1\" x=\"0\" y=\"0\"/>"
     "<rect fill=\"#000000\" height=\"20\" stroke=\"#000000\" stroke-width=\"0\" width=\"1\" x=\"4\" y=\"0\"/></g>"},
    {"triple vertical rule narrower than two rules and a point", 57, {0, 0, 64, 640}, 32,
     "<g><rect fill=\"#000000\" height=\"20\" stroke=\"#000000\" stroke-width=\"0\" width=\"1\" x=\"0\" y=\"0\"/>"
     "<rect fill=\"#000000\" height=\"20\" stroke=\"#000000\" stroke-width=\"0\" width=\"1\" x=\"2\" y=\"0\"/>"
     "<rect fill=\"#000000\" height=\"20\" stroke=\"#000000\" stroke-width=\"0\" width=\"1\" x=\"1\" y=\"0\"/></g>"},
    {"horizontal double rule", 25, {0, 0, 640, 160}, 32,
     "<g><rect fill=\"#000000\" height=\"1\" stroke=\"#000000\" stroke-width=\"0\" width=\"20\" x=\"0\" y=\"0\"/>"
     "<rect fill=\"#000000\" height=\"1\" stroke=\"#000000\" stroke-width=\"0\" width=\"20\" x=\"0\" y=\"4\"/></g>"},
};

// Collects the values in document order. The space in front of the name keeps "width" from also
// matching the end of "stroke-width".
std::vector<std::string> attribute_values(const std::string& svg, const std::string& name) {
  std::vector<std::string> values;
  const std::string key = ' ' + name + "=\"";
  for (std::size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
    const std::size_t start = at + key.size();
    values.push_back(svg.substr(start, svg.find('"', start) - start));
  }
  return values;
}

TEST(SvgSymbolWriters, EachFigureIsWrittenFromTheBox) {
  for (const symbol_case& c : symbol_cases) {
    EXPECT_EQ(written(c.code, {{c.box, c.thickness}}), c.svg) << c.what;
  }
}

// Two boxes tell the orders apart: both slashes come before either backslash, so the cross is not
// finished box by box. The second box starts at 64 units, hence its x of 2 and 3 points.
TEST(SvgSymbolWriters, ChainsAreWalkedInOrderAndACrossWritesItsSlashesFirst) {
  EXPECT_EQ(written(37, {{{0, 0, 32, 32}, 0}, {{64, 0, 96, 32}, 0}}),
            "<g><path d=\"M 1.000 0.000 L 0.000 1.000\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0\"/>"
            "<path d=\"M 3.000 0.000 L 2.000 1.000\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0\"/>"
            "<path d=\"M 0.000 0.000 L 1.000 1.000\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0\"/>"
            "<path d=\"M 2.000 0.000 L 3.000 1.000\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0\"/></g>");
  const std::string rules = written(22, {{{0, 0, 32, 32}, 0}, {{64, 0, 96, 32}, 0}});
  EXPECT_EQ(attribute_values(rules, "x"), (std::vector<std::string>{"0", "2"})) << rules;
}

TEST(SvgSymbolWriters, ArrowsAreFilledOutlinesOfTheArrowheads) {
  const myrect box{0, 0, 3200, 320};
  const std::string left = written(29, {{box, 0}});
  const std::string right = written(30, {{box, 0}});
  EXPECT_EQ(attribute_values(left, "stroke-width"), std::vector<std::string>{"0"});
  EXPECT_EQ(attribute_values(right, "stroke-width"), std::vector<std::string>{"0.1"});
  EXPECT_EQ(attribute_values(left, "fill"), std::vector<std::string>{"#000000"});
  // The two are mirror images: the shafts reach the opposite edges of the 100-point box.
  const std::vector<double> l = numbers_of(attribute_values(left, "d").at(0));
  const std::vector<double> r = numbers_of(attribute_values(right, "d").at(0));
  // Equal lengths are required before the loop below, which indexes both lists by the positions of
  // the left one.
  ASSERT_EQ(l.size(), r.size());
  ASSERT_GE(l.size(), 8u);
  std::vector<std::pair<double, double>> left_points;
  std::vector<std::pair<double, double>> mirrored_right;
  // Coordinates alternate x and y. Mirroring in the 100-point box turns x into 100 - x and keeps
  // y; rounding to thousandths removes the floating-point noise of that subtraction.
  for (std::size_t i = 0; i < l.size(); i += 2) {
    left_points.emplace_back(std::round(l[i] * 1000), std::round(l[i + 1] * 1000));
    mirrored_right.emplace_back(std::round((100.0 - r[i]) * 1000), std::round(r[i + 1] * 1000));
  }
  // The outlines close at their heads' first points, which may differ.
  for (auto* points : {&left_points, &mirrored_right}) {
    // Sorting makes the comparison independent of where an outline starts and which way it runs,
    // and dropping duplicates removes the repeated closing point. What is compared is therefore
    // the set of corners, not their order.
    std::sort(points->begin(), points->end());
    points->erase(std::unique(points->begin(), points->end()), points->end());
  }
  EXPECT_EQ(left_points, mirrored_right);
  // The last number is a y and is left out. The other y values can stay in, since the box is only
  // 10 points high and the maximum sought is 100.
  const double max_x = *std::max_element(l.begin(), l.end() - 1);
  EXPECT_DOUBLE_EQ(max_x, 100.0);
}

// The odd height of 321 makes the halving visible. The stroke widths, 0.1 and then 0, are those
// the single arrows 30 and 29 have in the test above, in that order.
TEST(SvgSymbolWriters, PairsDrawTheLowerFigureInTheLowerHalf) {
  const std::string both = written(47, {{{0, 0, 3200, 321}, 0}});
  const std::vector<std::string> paths = attribute_values(both, "d");
  ASSERT_EQ(paths.size(), 2u);
  const std::vector<double> upper = numbers_of(paths[0]);
  const std::vector<double> lower = numbers_of(paths[1]);
  // The lower box's top is 160 units (5 points) down: half of 321, truncated.
  for (std::size_t i = 1; i < upper.size(); i += 2) EXPECT_LT(upper[i], 10.0);
  for (std::size_t i = 1; i < lower.size(); i += 2) EXPECT_GE(lower[i], 5.0);
  EXPECT_EQ(attribute_values(both, "stroke-width"), (std::vector<std::string>{"0.1", "0"}));
  for (const std::uint32_t harpoon : {48u, 49u, 50u, 51u, 52u, 53u, 54u}) {
    const std::string svg = written(harpoon, {{{0, 0, 3200, 320}, 0}});
    // Codes 48 to 50 write two paths and 51 to 54 a single one.
    EXPECT_EQ(attribute_values(svg, "d").size(), harpoon <= 50 ? 2u : 1u) << harpoon;
  }
}

TEST(SvgSymbolWriters, OnlyTheVerticalArrowsAreDrawnAsOnTheScreen) {
  for (std::uint32_t code = 0; code <= 68; ++code) {
    const bool vertical_arrow = code >= 26 && code <= 28;
    // Compares two truth values, so it fails both when a vertical arrow gains a writer and when
    // another code up to 68 loses its own.
    EXPECT_EQ(svg_symbol_writer_of(code) == nullptr, vertical_arrow) << code;
  }
}

TEST(SvgSymbolWriters, FramesOfStraightSidesAreFilledRectangles) {
  const myrect box{0, 0, 320, 640};
  const auto rect = [](const std::string& x, const std::string& y, const std::string& width,
                       const std::string& height) {
    return "<rect fill=\"#000000\" height=\"" + height + "\" stroke=\"#000000\" stroke-width=\"0\" width=\"" + width +
           "\" x=\"" + x + "\" y=\"" + y + "\"/>";
  };
  // Sides come in the order left, top, right, bottom. With a 10 by 20 point box and a 1-point
  // line, the right side starts at 10 - 1 = 9 and the bottom one at 20 - 1 = 19.
  EXPECT_EQ(written(38, {{box, 32}}, 0), "<g>" + rect("0", "0", "1", "20") + rect("0", "0", "10", "1") +
                                             rect("9", "0", "1", "20") + rect("0", "19", "10", "1") + "</g>");
  // Only the right side starts at x 9; left, top and bottom all start at 0. A pair of zeros thus
  // shows that two sides other than the right one are drawn, but not which two.
  const struct {
    int style;
    std::vector<std::string> xs;
  } sides[] = {{1, {"0", "0"}}, {2, {"0", "9"}}, {3, {"0", "0"}}, {4, {"9", "0"}}, {5, {"0", "0"}}, {6, {"0", "9"}}};
  for (const auto& c : sides) EXPECT_EQ(attribute_values(written(38, {{box, 32}}, c.style), "x"), c.xs) << c.style;
  // No line, no frame.
  EXPECT_EQ(written(38, {{box, 0}}, 0), "<g/>");
}

// The outline is one stroked path instead of filled rectangles: for a 1-point line it is inset by
// 0.5 and stroked 0.5 wide. The diagonal runs from the lower left to the upper right corner of
// that inset rectangle.
TEST(SvgSymbolWriters, AnUnknownFrameStyleIsARectangleWithItsDiagonal) {
  EXPECT_EQ(written(38, {{{0, 0, 320, 640}, 32}}, 40),
            "<g><path d=\"M 0.500 0.500 L 0.500 19.500 L 9.500 19.500 L 9.500 0.500 L 0.500 0.500  M 0.500 19.500 "
            "L 9.500 0.500 \" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\"/></g>");
  // An outline style is drawn, as on the screen.
  EXPECT_NE(written(38, {{{0, 0, 320, 640}, 32}}, 8).find("<ellipse"), std::string::npos);
}

}  // namespace
