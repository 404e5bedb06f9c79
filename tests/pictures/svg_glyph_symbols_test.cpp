// Stretchy symbols drawn from glyphs of the symbol fonts: whole glyphs fitted into the box, the
// piece assemblies, integrals and long division. The fixed-metrics fonts give every piece of
// these tests the same default glyph: at the 12-point size (384 layout units, measured at 100
// percent) its left bearing is 19, its advance 192, its ink 154 wide and 269 high from the
// baseline up, and the font's ascent 307.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "convert/tree/cml_xml_document.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/tree/template_ids.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/svg/svg_symbol_writers.h"
#include "pictures/svg/svg_writer.h"
#include "svg_test_support.h"

namespace {

constexpr double unit = 0.03125;  // points a layout unit

// One stretchy node in a drawing item of its own.
struct stretchy_item {
  stretchy_item(std::uint32_t code, myrect box, std::uint32_t value, int stretch_flag = 0, int variant = 0) {
    node = ceq::create(kind_stretchy, code, value);
    auto stretch = std::make_unique<cinfo_stretch>();
    stretch->flag = static_cast<std::uint8_t>(stretch_flag);
    stretch->value = variant;
    node->set_info(std::move(stretch));
    item.box = box;
    item.node = node.get();
  }
  ceq_ptr node;
  epsf_t item;
};

struct drawn {
  std::string name;
  std::string content;  // a glyph's character
  double x = 0, y = 0, size = 0;
  CMlXMLElement element;
};

// An attribute's number, read in the "C" locale whatever the process's.
double number(const CMlXMLElement& e, const char* attribute) {
  double n = NAN;
  if (!e.HasAttribute(attribute)) return n;
  const std::string value = e.GetAttribute(attribute);
  std::from_chars(value.data(), value.data() + value.size(), n);
  return n;
}

// The elements a writer appends, with the glyphs' characters, positions and sizes.
class symbol_writing {
 public:
  symbol_writing() {
    eqn.view_rate = 3200;
    options.embed_glyphs = false;
  }

  std::vector<drawn> write(const epsf_t& first) {
    csvg_writer writer(eqn, options);
    const svg_symbol_writer write = svg_symbol_writer_of(first.node->subtype);
    if (write == nullptr) return {};
    write(writer, &first);
    document = std::make_unique<CMlXMLDocument>();
    if (!document->CreateByXML(test_fragment(writer))) return {};
    const CMlXMLElement root = document->GetRootElement();
    std::vector<drawn> out;
    const CMlXMLNodeList children = root.GetChildNodes();
    for (std::size_t i = 0; i < children.GetLength(); ++i) {
      const CMlXMLElement e(children.Item(i));
      drawn d{e.GetNodeName(), "", number(e, "x"), number(e, "y"), number(e, "font-size"), e};
      const CMlXMLNodeList content = e.GetChildNodes();
      if (content.GetLength() != 0) d.content = content.Item(0).GetNodeValue();
      out.push_back(d);
    }
    return out;
  }

  ceqn eqn;
  svg_options options;
  std::unique_ptr<CMlXMLDocument> document;  // the elements drawn, read back
};

std::string contents(const std::vector<drawn>& elements) {
  std::string s;
  for (const drawn& d : elements) s += d.name == "text" ? d.content : "<" + d.name + ">";
  return s;
}

// Baselines in whole layout units: attributes keep six significant digits.
std::vector<double> ys(const std::vector<drawn>& elements) {
  std::vector<double> out;
  for (const drawn& d : elements) out.push_back(std::round(d.y / unit));
  return out;
}

// Six significant digits of a value below 100 points.
constexpr double digits = 1e-4;

struct assembly_case {
  const char* what;
  std::uint32_t code;
  myrect box;
  const char* glyphs;          // top, bottom, then the extensions down the span
  std::vector<double> ys;      // baselines in layout units
};

// Top piece at T + ink top + 1; bottom piece at B + ink bottom - 1; the span runs from one
// point (32) above the top piece's ink end, T + 269 - 32 = 237, to one point below the bottom
// piece's ink start, B - 269 + 32 = B - 237; extensions step down 268 while the rest is taller
// than one ink (269), and the last one ends at the span's end.
const assembly_case assembly_cases[] = {
    {"a parenthesis that needs no extension still writes one", 3, {0, 0, 200, 640}, "JLK", {270, 639, 403}},
    {"a tall parenthesis", 3, {0, 0, 200, 1300}, "JLKKKK", {270, 1299, 506, 774, 1042, 1063}},
    {"a ceiling, whose extension is its end piece", 13, {0, 0, 200, 1300}, "RSSSSS",
     {270, 1299, 506, 774, 1042, 1063}},
    {"a floor", 11, {0, 0, 200, 1300}, "STSSSS", {270, 1299, 506, 774, 1042, 1063}},
    {"a span of exactly one extension", 3, {0, 0, 200, 743}, "JLK", {270, 742, 506}},
    {"a span one unit longer", 3, {0, 0, 200, 744}, "JLKK", {270, 743, 506, 507}},
};

TEST(SvgGlyphSymbols, VerticalPiecesFillTheBoxFromBothEnds) {
  for (const assembly_case& c : assembly_cases) {
    symbol_writing w;
    const stretchy_item s(c.code, c.box, 0);
    const std::vector<drawn> out = w.write(s.item);
    EXPECT_EQ(contents(out), c.glyphs) << c.what;
    EXPECT_EQ(ys(out), c.ys) << c.what;
    // Every piece stands at the box's left minus the smaller bearing, at the node's size.
    for (const drawn& d : out) {
      EXPECT_DOUBLE_EQ(d.x, -19 * unit) << c.what;
      EXPECT_DOUBLE_EQ(d.size, 12) << c.what;
    }
  }
}

TEST(SvgGlyphSymbols, AHugeBoxTakesABoundedNumberOfExtensions) {
  symbol_writing w;
  const stretchy_item s(3, {0, 0, 200, 2000000000}, 0);
  const std::vector<drawn> out = w.write(s.item);
  // Top, bottom, 4096 extensions from the top and the one that ends the span.
  ASSERT_EQ(out.size(), 4099u);
  EXPECT_NEAR(out.back().y, (2000000000.0 - 237) * unit, 1e-6 * 2000000000.0 * unit);
}

TEST(SvgGlyphSymbols, ABraceCentresItsMiddleAndFillsTwoSpans) {
  symbol_writing w;
  const stretchy_item s(7, {0, 0, 200, 1300}, 0);
  const std::vector<drawn> out = w.write(s.item);
  // Top, middle at T + (269 + 1300) / 2 + 1 = 785, bottom; the upper span from 237 to
  // (1300 - 269) / 2 + 32 = 547, the lower one from 515.5 + 269 - 32 = 752 to 1300 - 237 = 1063.
  EXPECT_EQ(contents(out), "Z[\\]]]]");
  EXPECT_EQ(ys(out), (std::vector<double>{270, 785, 1299, 506, 547, 1021, 1063}));
}

TEST(SvgGlyphSymbols, AWholeGlyphIsFittedIntoTheBoxAsOneGlyph) {
  const struct {
    const char* what;
    myrect box;
    double x, y, size;
  } cases[] = {
      // Ink 154 by 269 in a box of the same size: the glyph as it is, its ink at the box's left.
      {"box as large as the ink", {0, 0, 154, 269}, -19 * unit, 270 * unit, 12},
      // Twice as high and wide: twice the size, the bearing twice as wide.
      {"box twice the ink", {0, 0, 308, 538}, -38 * unit, 539 * unit, 24},
  };
  for (const auto& c : cases) {
    symbol_writing w;
    const stretchy_item s(7, c.box, 0, 1, 2);
    const std::vector<drawn> out = w.write(s.item);
    ASSERT_EQ(out.size(), 1u) << c.what;
    // The brace's whole glyph is code 69; the layout chose the variant two places on.
    EXPECT_EQ(out[0].content, "G") << c.what;
    EXPECT_NEAR(out[0].x, c.x, digits) << c.what;
    EXPECT_NEAR(out[0].y, c.y, digits) << c.what;
    EXPECT_DOUBLE_EQ(out[0].size, c.size) << c.what;
  }
}

TEST(SvgGlyphSymbols, HorizontalPiecesStandOnTheBaseline) {
  symbol_writing w;
  stretchy_item s(17, {0, 100, 1000, 400}, 0);
  s.node->baseline = 250;
  const std::vector<drawn> out = w.write(s.item);
  // Left end at L - 19 + 1, right end at R - 19 - 154 - 1; the span from 192 - 19 - 32 = 141 to
  // 1000 - 173 + 32 = 859 takes extensions 172 apart while wider than one ink (154), and a last
  // one ending at 859.
  EXPECT_EQ(contents(out), "EFBBBBB");
  std::vector<double> xs;
  for (const drawn& d : out) {
    xs.push_back(d.x / unit);
    EXPECT_DOUBLE_EQ(d.y, 350 * unit);
  }
  EXPECT_EQ(xs, (std::vector<double>{-18, 826, 122, 294, 466, 638, 686}));
}

TEST(SvgGlyphSymbols, IntegralSignsAreAssembledOneAdvanceApart) {
  symbol_writing w;
  stretchy_item s(1, {0, 0, 600, 640}, 2);
  {
    mychar changed = s.node->text();
    changed.advance = 300;
    s.node->set_text(changed);
  }
  const std::vector<drawn> out = w.write(s.item);
  EXPECT_EQ(contents(out), "cedced");
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_DOUBLE_EQ(out[i].x, (i < 3 ? -19 : 281) * unit) << i;
}

TEST(SvgGlyphSymbols, ContourIntegralsDrawTheirRingFirstThickerInsideAFraction) {
  for (const bool in_fraction : {false, true}) {
    symbol_writing w;
    stretchy_item s(2, {0, 0, 600, 640}, 2);
    {
      mychar changed = s.node->text();
      changed.advance = 300;
      s.node->set_text(changed);
    }
    const ceq_ptr fraction = ceq::create(kind_template, template_vertical_fraction, 0);
    if (in_fraction) s.node->parent = fraction.get();
    const std::vector<drawn> out = w.write(s.item);
    ASSERT_EQ(contents(out), "<ellipse>cedced");
    const CMlXMLElement ring = out[0].element;
    EXPECT_DOUBLE_EQ(number(ring, "stroke-width"), (in_fraction ? 8 : 7) * unit);
    EXPECT_DOUBLE_EQ(number(ring, "cx"), 300 * unit);
    // Two signs: the ring is one advance wider than high.
    EXPECT_DOUBLE_EQ(number(ring, "rx") - number(ring, "ry"), 150 * unit);
    EXPECT_EQ(ring.GetAttribute("fill"), "none");
    s.node->parent = nullptr;
  }
}

TEST(SvgGlyphSymbols, ArrowContourIntegralsDrawTheArrowMovedAgainstItsTurn) {
  double arrow_x[2] = {};
  for (const std::uint32_t code : {43u, 44u}) {
    symbol_writing w;
    stretchy_item s(code, {0, 0, 600, 640}, 1);
    {
      mychar changed = s.node->text();
      changed.advance = 300;
      s.node->set_text(changed);
    }
    const std::vector<drawn> out = w.write(s.item);
    ASSERT_EQ(out.size(), 4u) << code;
    EXPECT_EQ(out[0].content, code == 43 ? "o" : "n");
    arrow_x[code - 43] = out[0].x;
  }
  EXPECT_LT(arrow_x[0], arrow_x[1]);
}

TEST(SvgGlyphSymbols, LongDivisionIsABarAndTheHookOfAParenthesis) {
  for (const std::uint32_t code : {32u, 35u}) {
    symbol_writing w;
    const stretchy_item s(code, {100, 0, 900, 640}, 20);
    const std::vector<drawn> out = w.write(s.item);
    ASSERT_EQ(contents(out), "<rect>V") << code;
    const CMlXMLElement bar = out[0].element;
    EXPECT_DOUBLE_EQ(number(bar, "x"), 100 * unit);
    EXPECT_DOUBLE_EQ(number(bar, "y"), (code == 32 ? 0 : 620) * unit);
    EXPECT_DOUBLE_EQ(number(bar, "width"), 800 * unit);
    EXPECT_DOUBLE_EQ(number(bar, "height"), 20 * unit);
    // The hook's ink ends one unit below the box, or below the bar above it.
    const double ink_bottom = code == 32 ? 640 : 640 - 20 + 4;
    EXPECT_NEAR(out[1].y, (ink_bottom + 1) * unit, digits) << code;
  }
}

TEST(SvgGlyphSymbols, PiecesRecordTheirCodesUnderTheirFace) {
  symbol_writing w;
  csvg_writer writer(w.eqn, w.options);
  const stretchy_item s(3, {0, 0, 200, 1300}, 0);
  svg_symbol_writer_of(3)(writer, &s.item);
  ASSERT_EQ(writer.font_uses().size(), 1u);
  EXPECT_EQ(writer.font_uses()[0].codes, (std::vector<std::uint16_t>{'J', 'L', 'K'}));
}

}  // namespace
