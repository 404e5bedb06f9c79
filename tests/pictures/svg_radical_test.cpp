// Radical signs in SVG: two stroked paths clipped by a clip path of their own, proportioned by the
// radical spacing settings, mirrored for the right radical.

#include "pictures/svg/svg_radical.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/tree/cml_xml_document.h"
#include "eps_test_support.h"
#include "model/settings/cunit.h"
#include "model/settings/spacing_entries.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/tree/template_ids.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/svg/svg_export.h"
#include "pictures/svg/svg_writer.h"
#include "svg_test_support.h"

namespace {

// The elements one radical item writes: its "defs" with the clip path, the tail and the slope.
struct radical_elements {
  CMlXMLElement defs;
  CMlXMLElement tail;
  CMlXMLElement slope;
  std::vector<double> tail_points, slope_points, clip_points;
};

class radical_writing {
 public:
  explicit radical_writing(std::uint32_t code, myrect box, std::uint32_t thickness, ceq* parent = nullptr) {
    eqn.view_rate = 3200;
    node_ = ceq::create(kind_stretchy, code, thickness);
    node_->parent = parent;
    item_.box = box;
    item_.node = node_.get();
  }

  radical_elements write() {
    csvg_writer writer(eqn, plain_options());
    if (node_->subtype == 0) {
      svg_write_sqrt(writer, &item_);
    } else {
      svg_write_rsqrt(writer, &item_);
    }
    radical_elements r;
    document_ = std::make_unique<CMlXMLDocument>();
    if (!document_->CreateByXML(test_fragment(writer))) return r;
    const CMlXMLElement root = document_->GetRootElement();
    const CMlXMLNodeList children = root.GetChildNodes();
    if (children.GetLength() != 3) return r;
    r.defs = CMlXMLElement(children.Item(0));
    r.tail = CMlXMLElement(children.Item(1));
    r.slope = CMlXMLElement(children.Item(2));
    r.tail_points = numbers_of(r.tail.GetAttribute("d"));
    r.slope_points = numbers_of(r.slope.GetAttribute("d"));
    r.clip_points = numbers_of(CMlXMLElement(r.defs.GetChildNodes().Item(0).GetChildNodes().Item(0)).GetAttribute("d"));
    return r;
  }

  ceqn eqn;

 private:
  ceq_ptr node_;
  epsf_t item_;
  std::unique_ptr<CMlXMLDocument> document_;  // the elements written, read back
};

TEST(SvgRadical, EachRadicalHasItsOwnClipPathAndTwoStrokesInItsColour) {
  const auto eqn = equation_of("\\B{\\T(11,0){\\B{\\C(x)}\\V(0)}\\T(11,0){\\B{\\C(y)}\\V(0)}}");
  ASSERT_NE(eqn->root(), nullptr);
  std::string out;
  ASSERT_TRUE(svg_export(*eqn, plain_options(), "", out));
  EXPECT_EQ(count_of(out, "<defs>"), 2u) << out;
  EXPECT_EQ(count_of(out, "<clipPath clip-rule=\"evenodd\" id=\"clip0\"><path d=\"M "), 1u) << out;
  EXPECT_EQ(count_of(out, "<clipPath clip-rule=\"evenodd\" id=\"clip1\"><path d=\"M "), 1u) << out;
  EXPECT_EQ(count_of(out, "<path clip-path=\"url(#clip0)\" d=\"M "), 2u) << out;
  EXPECT_EQ(count_of(out, "<path clip-path=\"url(#clip1)\" d=\"M "), 2u) << out;
  EXPECT_EQ(count_of(out, "fill=\"none\" stroke=\"#000000\" stroke-width=\""), 4u) << out;
}

TEST(SvgRadical, TheTailIsOneLineThickTheSlopeTwoThirdsAndAHairlineIsOneUnit) {
  const struct {
    std::uint32_t thickness;
    const char* tail;
    const char* slope;
  } cases[] = {
      {0, "0.03125", "0.0208333"},
      {1, "0.03125", "0.0208333"},
      {2, "0.0625", "0.0416667"},
      {32, "1", "0.666667"},
  };
  for (const auto& c : cases) {
    radical_writing w(0, {0, 0, 640, 640}, c.thickness);
    const radical_elements r = w.write();
    ASSERT_FALSE(r.tail.IsEmpty());
    EXPECT_EQ(r.tail.GetAttribute("stroke-width"), c.tail) << c.thickness;
    EXPECT_EQ(r.slope.GetAttribute("stroke-width"), c.slope) << c.thickness;
  }
}

TEST(SvgRadical, TheStrokesRunThroughTheSignsPointsAndTheBarOneLineUnderTheBoxTop) {
  radical_writing w(0, {320, 0, 960, 640}, 32);
  const radical_elements r = w.write();
  ASSERT_EQ(r.tail_points.size(), 6u);
  ASSERT_EQ(r.slope_points.size(), 6u);
  // The tail ends where the slope starts, on the box's bottom (20 pt).
  EXPECT_EQ(r.tail_points[4], r.slope_points[0]);
  EXPECT_EQ(r.tail_points[5], 20.0);
  EXPECT_EQ(r.slope_points[1], 20.0);
  // The slope's top and the bar's end lie one line (1 pt) under the box's top; the bar ends at
  // the box's right.
  EXPECT_EQ(r.slope_points[3], 1.0);
  EXPECT_EQ(r.slope_points[4], 30.0);
  EXPECT_EQ(r.slope_points[5], 1.0);
  // The tail rises from its start and falls to the V; the clip starts below the tail's start.
  EXPECT_LT(r.tail_points[3], r.tail_points[1]);
  EXPECT_GT(r.tail_points[0], 10.0);
  EXPECT_EQ(r.clip_points[0], r.tail_points[0]);
  EXPECT_EQ(r.clip_points[1], 20.0);
}

TEST(SvgRadical, TallerSignsGetALargerTailEndUpToTwice) {
  // The tail starts the tail end's size right of the box's left: the same up to 1.5 times the
  // point size (12 pt, 576 units), twice as large from 11.5 times (4416 units).
  const auto tail_start = [](int height) {
    radical_writing w(0, {0, 0, 640, height}, 0);
    const radical_elements r = w.write();
    return r.tail_points.empty() ? -1.0 : r.tail_points[0];
  };
  const double a = tail_start(320);
  EXPECT_GT(a, 0.0);
  EXPECT_EQ(tail_start(576), a);
  EXPECT_NEAR(tail_start(4416), 2 * a, 0.0015);
  EXPECT_NEAR(tail_start(8000), 2 * a, 0.0015);
}

TEST(SvgRadical, ScriptSizesShrinkTheTailEndOnlyByAPositiveFactor) {
  const auto tail_start = [](std::uint32_t parent_level, float factor) {
    const ceq_ptr parent = ceq::create(kind_template, template_left_right, 0);
    parent->level = parent_level;
    radical_writing w(0, {0, 0, 640, 320}, 0, parent.get());
    w.eqn.set_spacing(spacing_radical_sub_box_thickness, cunit(cunit::percent, factor));
    const radical_elements r = w.write();
    return r.tail_points.empty() ? -1.0 : r.tail_points[0];
  };
  const double full = tail_start(0, 50);
  EXPECT_NEAR(tail_start(1, 50), full / 2, 0.0015);
  EXPECT_EQ(tail_start(1, 0), full);
  EXPECT_NEAR(tail_start(10, 50), full * 0.375, 0.0015);
}

TEST(SvgRadical, TheRightRadicalIsTheLeftOneMirroredInItsBox) {
  const myrect box{320, 0, 960, 640};
  radical_writing left(0, box, 32);
  radical_writing right(62, box, 32);
  const radical_elements l = left.write();
  const radical_elements r = right.write();
  ASSERT_EQ(l.tail_points.size(), r.tail_points.size());
  ASSERT_EQ(l.clip_points.size(), r.clip_points.size());
  // Every x is as far from the box's right (30 pt) as the left sign's from its left (10 pt).
  const auto mirrored = [](const std::vector<double>& a, const std::vector<double>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (i % 2 == 0) {
        EXPECT_NEAR(a[i] + b[i], 40.0, 0.0015) << i;
      } else {
        EXPECT_EQ(a[i], b[i]) << i;
      }
    }
  };
  mirrored(l.tail_points, r.tail_points);
  mirrored(l.slope_points, r.slope_points);
  mirrored(l.clip_points, r.clip_points);
  EXPECT_EQ(r.tail.GetAttribute("stroke-width"), l.tail.GetAttribute("stroke-width"));
}

// The points of the nth stroke clipped by "clip0".
std::vector<double> stroke_of_clip0(const std::string& svg, int nth) {
  const std::string key = "<path clip-path=\"url(#clip0)\" d=\"";
  std::size_t at = svg.find(key);
  for (int i = 0; i < nth && at != std::string::npos; ++i) at = svg.find(key, at + 1);
  if (at == std::string::npos) return {};
  at += key.size();
  return numbers_of(svg.substr(at, svg.find('"', at) - at));
}

const ceq* first_template(const ceq* node, std::uint32_t id) {
  for (; node != nullptr; node = node->next) {
    if (node->kind == kind_template && node->subtype == id) return node;
    if (const ceq* found = first_template(node->child, id)) return found;
  }
  return nullptr;
}

TEST(SvgRadical, TheSlopeReachesTheRootTemplatesMetric) {
  const auto eqn = equation_of("\\B{\\T(11,0){\\B{\\M(1,0){\\B{\\C(a)}\\B{\\C(b)}\\B{\\C(c)}}}\\V(0)}}");
  ASSERT_NE(eqn->root(), nullptr);
  std::string out;
  ASSERT_TRUE(svg_export(*eqn, plain_options(), "", out));
  const ceq* const root_template = first_template(eqn->root(), template_sqrt);
  ASSERT_NE(root_template, nullptr);
  // The metric at the export's view rate, as the export lays the equation out again.
  eqn->view_rate = 3200;
  eqn->relayout(eqn->root());
  const double metric = svg_radical_metric(*eqn, root_template) * 0.03125;
  EXPECT_GT(metric, 0.0);
  const std::vector<double> tail_points = stroke_of_clip0(out, 0);
  const std::vector<double> slope_points = stroke_of_clip0(out, 1);
  ASSERT_EQ(tail_points.size(), 6u);
  ASSERT_EQ(slope_points.size(), 6u);
  // The slope's top stands the metric right of the tail's start.
  EXPECT_NEAR(slope_points[2] - tail_points[0], metric, 0.0015);
}

TEST(SvgRadical, OnlyRootTemplatesHaveAMetric) {
  const ceqn eqn;
  EXPECT_EQ(svg_radical_metric(eqn, nullptr), 0.0f);
  const ceq_ptr fraction = ceq::create(kind_template, template_vertical_fraction, 0);
  EXPECT_EQ(svg_radical_metric(eqn, fraction.get()), 0.0f);
  const ceq_ptr empty_root = ceq::create(kind_template, template_sqrt, 0);
  EXPECT_EQ(svg_radical_metric(eqn, empty_root.get()), 0.0f);
}

}  // namespace
