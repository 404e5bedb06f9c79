/*
 * Checks how wide symbols are drawn, apart from how they are sized: each test writes the box,
 * baseline, flag and variant into a node by hand, so fit_size never runs. The node is drawn onto a
 * recording canvas, and the text records are searched for a face name and glyph codes. Flag 1
 * selects one whole glyph picked by the variant; flag 0 selects stitched pieces, except for the
 * tilde, which still draws a whole glyph.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/ceqn_draw.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_hbrace.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

// A wide symbol at 12 points and 100 % in the box (10, 20)-(90, 30), drawn as fit_size left it.
class HbraceDraw : public testing::Test {
 protected:
  // The caller owns the returned node. The class must create nodes that carry a cinfo_stretch,
  // because flag and variant are written into it straight away.
  owned_tree symbol(const cvariable_hbrace& symbol_class, std::uint8_t flag, std::int32_t variant) {
    owned_tree node(symbol_class.create());
    node->box = myrect(10, 20, 90, 30);
    node->baseline = 6;
    auto* const stretch = ceq_info_as<cinfo_stretch>(node.get());
    stretch->flag = flag;
    stretch->value = variant;
    return node;
  }

  // Canvas and painter are new on each call, so the records belong to this one draw and two calls
  // can be compared directly.
  std::vector<std::string> drawn(const cvariable_hbrace& symbol_class, ceq* node, bool metafile = false) {
    platform::recording_canvas canvas;
    canvas.set_vector_mode(metafile);
    ceqn_draw painter;
    symbol_class.draw(canvas, painter, eqn, node);
    return canvas.records();
  }

  // Counts records, not occurrences: a record holding the part twice still adds 1.
  static int count_of(const std::vector<std::string>& records, const std::string& part) {
    int n = 0;
    for (const std::string& r : records) n += r.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  stretchy_test::installed_services services;
  ceqn eqn;
};

TEST_F(HbraceDraw, WholeGlyphOrStitchedPieces) {
  const struct {
    const char* what;
    const cvariable_hbrace& symbol_class;
    std::uint8_t flag;
    std::int32_t variant;
    const char* face;
    std::vector<std::string> codes;  // each drawn at least once
    bool single;                     // exactly one glyph
  } cases[] = {
      {"whole brace, variant 2", cvariable_overbrace_behaviour, 1, 2, "\"ZUVivovuzaR\"", {" code=77 "}, true},
      {"pieced brace: ends, middle, extension", cvariable_overbrace_behaviour, 0, 0, "\"VAVavururu2\"",
       {" code=54 ", " code=55 ", " code=56 ", " code=52 "}, false},
      {"pieced under-bracket: ends and extension", cvariable_underbracket_behaviour, 0, 0, "\"VAVavururu2\"",
       {" code=65 ", " code=66 ", " code=67 "}, false},
      {"hat, variant 4", cvariable_overhat_behaviour, 1, 4, "\"ZUVivovuzaR\"", {" code=125 "}, true},
      {"tilde not yet sized: its first variant", cvariable_overtilde_behaviour, 0, 0, "\"ZUVivovuzaR\"",
       {" code=116 "}, true},
  };
  // Whole glyph codes rise with the variant: the over-brace starts at 75, so variant 2 is 77, and
  // the hat starts at 121, so variant 4 is 125.
  for (const auto& c : cases) {
    const owned_tree node = symbol(c.symbol_class, c.flag, c.variant);
    const std::vector<std::string> records = drawn(c.symbol_class, node.get());
    ASSERT_FALSE(records.empty()) << c.what;
    if (c.single) {
      EXPECT_EQ(records.size(), 1u) << c.what;
    }
    // Compared with the number of records, so one record in another face, or one that names no
    // face, fails the case.
    EXPECT_EQ(count_of(records, c.face), static_cast<int>(records.size())) << c.what;
    for (const std::string& code : c.codes) EXPECT_GE(count_of(records, code), 1) << c.what << code;
  }
}

TEST_F(HbraceDraw, MetafileDrawingUsesTheSameGlyphs) {
  for (const std::uint8_t flag : {0, 1}) {
    const owned_tree node = symbol(cvariable_underbrace_behaviour, flag, 1);
    EXPECT_EQ(drawn(cvariable_underbrace_behaviour, node.get(), true),
              drawn(cvariable_underbrace_behaviour, node.get(), false))
        << int{flag};
  }
}

TEST_F(HbraceDraw, NothingWithoutANode) { EXPECT_TRUE(drawn(cvariable_overbrace_behaviour, nullptr).empty()); }

}  // namespace
