/*
 * Checks how fence sides are drawn once their size is settled. The stretch info on the node
 * decides the path: flag 1 draws one whole glyph, with value as the variant, and flag 0 stitches
 * the side from pieces. The fixture's side() writes that info by hand and drawn() passes the node
 * to draw_fence_side with the record looked up for its class. A last test goes through the
 * behaviour table instead, to see which classes draw at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/ceqn_draw.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/cinfo.h"
#include "model/qjf_test_support.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_fence.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

// A side at 12 points and 100 % in the box (50, 20)-(60, 80), drawn as fit_size left it.
class FenceDraw : public testing::Test {
 protected:
  // Stands in for fit_size by writing the flag and the variant straight into the stretch info, and
  // relies on create() having attached that info to the node.
  owned_tree side(const cvariable_fence& side_class, std::uint8_t flag, std::int32_t variant, std::uint32_t color = 0) {
    owned_tree node(side_class.create());
    node->box = myrect(50, 20, 60, 80);
    node->set_color(color);
    auto* const stretch = ceq_info_as<cinfo_stretch>(node.get());
    stretch->flag = flag;
    stretch->value = variant;
    return node;
  }

  std::vector<std::string> drawn(const cvariable_fence& side_class, const ceq* node, bool metafile = false) {
    platform::recording_canvas canvas;
    canvas.set_vector_mode(metafile);
    const fence_record* const record = fence_record_of(side_class.code());
    // ASSERT_NE needs a function returning void, so the failure is reported with EXPECT_NE and the
    // null record is kept out of the call by the test below.
    EXPECT_NE(record, nullptr);
    if (record != nullptr) draw_fence_side(canvas, eqn, node, *record);
    return canvas.records();
  }

  static bool has(const std::vector<std::string>& records, const std::string& part) {
    for (const std::string& r : records) {
      if (r.find(part) != std::string::npos) return true;
    }
    return false;
  }

  stretchy_test::installed_services services;
  ceqn eqn;
};

TEST_F(FenceDraw, WholeGlyphIsTheVariantStretchedIntoTheBox) {
  // Flag 1 with variant 2 must give a single glyph, two codes past the first one.
  const owned_tree node = side(cvariable_lbracket_behaviour, 1, 2);
  const std::vector<std::string> records = drawn(cvariable_lbracket_behaviour, node.get());
  ASSERT_EQ(records.size(), 1u);
  // The left bracket's whole glyph is 33; variant 2 is 35.
  EXPECT_NE(records[0].find("glyph \"ZUVivovuzaR\""), std::string::npos) << records[0];
  EXPECT_NE(records[0].find(" code=35 "), std::string::npos) << records[0];
  EXPECT_NE(records[0].find("#000000"), std::string::npos) << records[0];
}

TEST_F(FenceDraw, PiecesAreStitchedWhateverTheBox) {
  const struct {
    const char* what;
    const cvariable_fence& side_class;
    std::vector<std::string> codes;  // top, bottom, then the first extension
  } cases[] = {
      {"bracket", cvariable_lbracket_behaviour, {" code=82 ", " code=84 ", " code=83 "}},
      {"floor: the extension stands in the top place",
       cvariable_lfloor_behaviour,
       {" code=83 ", " code=84 ", " code=83 "}},
      {"ceiling: the extension stands in the bottom place",
       cvariable_lceil_behaviour,
       {" code=82 ", " code=83 ", " code=83 "}},
      {"brace: top, middle, bottom, then extensions",
       cvariable_lbrace_behaviour,
       {" code=90 ", " code=91 ", " code=92 ", " code=93 "}},
  };
  for (const auto& c : cases) {
    const owned_tree node = side(c.side_class, 0, 0);
    const std::vector<std::string> records = drawn(c.side_class, node.get());
    // How many extensions are needed depends on the box, so only a minimum is checked. Stopping
    // here also keeps records[i] within range in the loop below. The order matters too: the end
    // pieces come first and the extensions after them.
    ASSERT_GE(records.size(), c.codes.size()) << c.what;
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
      EXPECT_NE(records[i].find("glyph \"VAVavururu2\""), std::string::npos) << c.what << ": " << records[i];
      EXPECT_NE(records[i].find(c.codes[i]), std::string::npos) << c.what << ": " << records[i];
    }
  }
  // Even a box smaller than the pieces is drawn from pieces when the size routine chose them.
  const owned_tree small = side(cvariable_lbracket_behaviour, 0, 0);
  // At 2 by 2 there is no room for an extension, but flag 0 still has to give at least three
  // pieces. Drawing follows the stored flag and does not choose again from the box.
  small->box = myrect(0, 0, 2, 2);
  EXPECT_GE(drawn(cvariable_lbracket_behaviour, small.get()).size(), 3u);
}

TEST_F(FenceDraw, UnknownSideDrawsAsLeftDoubleBracket) {
  // Both paths are compared, whole glyph and pieces. The flag is printed through int because a
  // std::uint8_t would be streamed as a character.
  for (const std::uint8_t flag : {0, 1}) {
    const owned_tree unknown = side(cvariable_unknown_behaviour, flag, 2);
    const owned_tree bracket = side(cvariable_lbbracket_behaviour, flag, 2);
    EXPECT_EQ(drawn(cvariable_unknown_behaviour, unknown.get()), drawn(cvariable_lbbracket_behaviour, bracket.get()))
        << int{flag};
  }
}

TEST_F(FenceDraw, MetafileDrawingUsesTheSameGlyphs) {
  // The complete records must match, so positions and sizes may not differ between screen and
  // metafile either.
  for (const std::uint8_t flag : {0, 1}) {
    const owned_tree node = side(cvariable_rbrace_behaviour, flag, 1);
    EXPECT_EQ(drawn(cvariable_rbrace_behaviour, node.get(), true), drawn(cvariable_rbrace_behaviour, node.get(), false))
        << int{flag};
  }
}

// The table's last colour is blue: an id it does not hold draws black, not blue.
TEST_F(FenceDraw, ColourComesFromTheTableOrIsBlack) {
  // Added last on purpose: a failed lookup that ended on the final entry would give blue for id 77
  // and be caught.
  color_unit_t blue;
  blue.id = 200;
  blue.display = {0, 0, 255, 0};
  ASSERT_TRUE(eqn.colors.add(blue));
  const struct {
    std::uint32_t id;
    const char* colour;
  } cases[] = {{200, "#0000ff"}, {77, "#000000"}};
  for (const auto& c : cases) {
    for (const std::uint8_t flag : {0, 1}) {
      const owned_tree node = side(cvariable_lparen_behaviour, flag, 0, c.id);
      // Each record is checked, since with flag 0 every stitched piece has to carry the colour.
      for (const std::string& record : drawn(cvariable_lparen_behaviour, node.get())) {
        EXPECT_NE(record.find(c.colour), std::string::npos) << c.id << ": " << record;
      }
    }
  }
  // Switched on only after the loop, whose cases expect the real colours. Blue then becomes a grey
  // with 28 (hex 1c) in all three channels.
  services.state.settings.show_color_in_gray = 1;
  const owned_tree grey = side(cvariable_lparen_behaviour, 1, 0, 200);
  const std::vector<std::string> records = drawn(cvariable_lparen_behaviour, grey.get());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].find("#1c1c1c"), std::string::npos) << records[0];
}

// The class record is still found here, so it is the null node alone that leaves the canvas empty.
TEST_F(FenceDraw, NothingWithoutANode) { EXPECT_TRUE(drawn(cvariable_lparen_behaviour, nullptr).empty()); }

}  // namespace

namespace {

// The painter reaches every class through the table: fence sides draw their glyph, the vertical
// arrows and the transparent rule draw nothing.
TEST(StretchyDrawDispatch, TableClassesDrawOrNot) {
  // Declared first, so the services are there before the equation and the painter are built and
  // are destroyed after them.
  stretchy_test::installed_services services;
  ceqn eqn;
  ceqn_draw painter;
  const struct {
    std::uint32_t code;
    bool draws;
  } cases[] = {{3, true}, {34, true}, {26, false}, {27, false}, {28, false}, {59, false}};
  for (const auto& c : cases) {
    const qjf_list items = qjf_list_of({std::to_string(c.code)});
    ceqn_import_mgr reader;
    // The node is read from a list holding only the class code, so each class makes its own kind
    // of node, as it would on import.
    const owned_tree node(variable_behaviour(c.code)->read_body(reader, items, 0));
    ASSERT_NE(node, nullptr) << c.code;
    // The box has a real size, 10 by 30, so an empty canvas comes from the class itself and not
    // from a lack of room.
    node->box = myrect(10, 10, 20, 40);
    platform::recording_canvas canvas;
    variable_behaviour(c.code)->draw(canvas, painter, eqn, node.get());
    EXPECT_EQ(!canvas.records().empty(), c.draws) << c.code;
  }
}

}  // namespace
