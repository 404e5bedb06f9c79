// Pieced under-symbols drawn with the generated fonts: the size routine boxes them like their whole
// glyph of size 0, and the pieces the painter stitches must fill exactly that box.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "editing/ceqn_draw.h"
#include "fonts/font_map.h"
#include "fonts/generated_font_services.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_hbrace.h"
#include "stretchy/stretchy_test_support.h"

namespace velmorant_test {
namespace {

// A recorded glyph: "glyph "FACE" em=E width=W ... code=C at X,Y ...".
struct recorded_glyph {
  std::string face;
  int em = 0;
  char32_t code = 0;
  int x = 0;
  int y = 0;
};

// Fields are found by their labels, so text between them does not matter. The record must hold
// every field; the test hands over only records that start with "glyph".
recorded_glyph parse_glyph(const std::string& record) {
  recorded_glyph g;
  const std::size_t open = record.find('"');
  const std::size_t close = record.find('"', open + 1);
  g.face = record.substr(open + 1, close - open - 1);
  g.em = std::stoi(record.substr(record.find(" em=") + 4));
  // stoul reads decimal digits and stops at the first other character, so the rest of the record
  // does no harm.
  g.code = static_cast<char32_t>(std::stoul(record.substr(record.find(" code=") + 6)));
  const std::size_t at = record.find(" at ") + 4;
  g.x = std::stoi(record.substr(at));
  // The comma is sought from the position onwards, so one earlier in the record is not taken for
  // the separator of X and Y.
  g.y = std::stoi(record.substr(record.find(',', at) + 1));
  return g;
}

class pieced_under_symbols : public testing::Test {
 protected:
  // Declared before the equation, so it is constructed first and destroyed last.
  generated_font_services services;
  ceqn eqn;
};

TEST_F(pieced_under_symbols, PiecesFillTheBoxOfTheWholeGlyph) {
  // The casts give the list one element type, which the deduction of a braced range needs.
  for (const cvariable_hbrace* symbol_class :
       {static_cast<const cvariable_hbrace*>(&cvariable_underbrace_behaviour),
        static_cast<const cvariable_hbrace*>(&cvariable_underbracket_behaviour),
        static_cast<const cvariable_hbrace*>(&cvariable_underparen_behaviour)}) {
    for (const std::uint32_t rate : {100u, 400u}) {
      eqn.view_rate = rate;
      ceq* const slot = ceq::create(kind_box, 0, 0).release();
      // The slot is as wide as the rate, 100 or 400 units, so it grows with the zoom.
      slot->box = myrect(0, 0, static_cast<int>(rate), 10);
      slot->extent = slot->box;
      ceq* const node = symbol_class->create().release();
      const stretchy_test::owned_tree parent = stretchy_test::template_holding(slot, node);
      symbol_class->fit_size(eqn, node, slot);
      const std::string what = "code " + std::to_string(symbol_class->code()) + " at " + std::to_string(rate) + " %";
      // A flag other than 0 would leave no stitching to check, so the test stops here.
      ASSERT_EQ(ceq_info_as<cinfo_stretch>(node)->flag, 0) << what << ": a slot this wide takes pieces";

      // Moves the box off the origin but keeps the fitted size, so a drawing that ignored the
      // box's position would miss the expected top of 20.
      node->box = myrect(10, 20, 10 + node->box.width(), 20 + node->box.height());
      platform::recording_canvas canvas;
      ceqn_draw painter;
      symbol_class->draw(canvas, painter, eqn, node);

      // Reversed extremes let the first glyph set both edges. If no glyph is recorded they stay as
      // they are, and the comparisons below fail.
      int top = std::numeric_limits<int>::max();
      int bottom = std::numeric_limits<int>::min();
      for (const std::string& record : canvas.records()) {
        if (!record.starts_with("glyph")) continue;
        const recorded_glyph g = parse_glyph(record);
        const auto metrics = services.fonts.glyph(platform::font_description{g.face, g.em}, g.code);
        ASSERT_TRUE(metrics) << what << ": " << record;
        // origin_y counts upwards from the baseline while y grows downwards: a piece at y 50 with
        // origin_y 8 and black_box_y 12 spans 42 to 54.
        top = std::min(top, g.y - metrics->origin_y);
        bottom = std::max(bottom, g.y - metrics->origin_y + metrics->black_box_y);
      }
      // Pixel rounding of each piece's ink may move an edge by one unit.
      EXPECT_NEAR(top, node->box.top, 1) << what;
      EXPECT_NEAR(bottom, node->box.bottom, 1) << what;
    }
  }
}

}  // namespace
}  // namespace velmorant_test
