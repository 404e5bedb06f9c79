/*
 * Checks the small calculations behind the side bars and the arrow options: which nudge button a
 * point hits and what it moves, how a typed number is cleaned, how sizes read in each unit, the
 * shape of the arrow preview and the list of recent fonts. Case tables drive the nudge and unit
 * tests. The test of the size bar's measures instead loads whole documents at two zooms, so it
 * runs in a fixture with the doubles that the layout asks for.
 */
#include "app/options/arrow_preview.h"
#include "app/bars/nudge_pad.h"
#include "app/bars/recent_fonts.h"
#include "app/bars/size_bar_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "editing/ceqn_document_file.h"
#include "model/tree/ceq.h"

#include "command_test_host.h"

namespace {

TEST(NudgePad, PointsFindTheirButtons) {
  const struct {
    int x;
    int y;
    int region;  // -1 none
  } cases[] = {
      {10, 10, 0}, {29, 7, 1}, {50, 10, 2}, {7, 30, 3}, {29, 30, 4}, {50, 30, 5},
      {8, 50, 6},  {29, 52, 7}, {51, 51, 8}, {0, 0, -1}, {58, 59, -1}, {19, 20, -1},
  };
  // A miss is turned into -1 so that one column holds both outcomes; (19, 20) falls into the gap
  // between buttons.
  for (const auto& c : cases) EXPECT_EQ(nudge_region_at(c.x, c.y).value_or(-1), c.region) << c.x << "," << c.y;
}

TEST(NudgePad, ButtonsNudgeAcrossBeforeUpOrDown) {
  const struct {
    int region;
    std::size_t count;
    int dx0, dy0, dx1, dy1;
  } cases[] = {
      {0, 2, -1, 0, 0, -1}, {1, 1, 0, -1, 0, 0}, {2, 2, 1, 0, 0, -1}, {3, 1, -1, 0, 0, 0}, {4, 0, 0, 0, 0, 0},
      {5, 1, 1, 0, 0, 0},   {6, 2, -1, 0, 0, 1}, {7, 1, 0, 1, 0, 0},  {8, 2, 1, 0, 0, 1},  {9, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // A corner gives two steps, the sideways one first, so region 0 moves -1 across and then -1
    // up. The middle button and the unknown region 9 give none, and steps past the count stay
    // zero.
    const nudge_moves moves = nudge_moves_of(c.region);
    EXPECT_EQ(moves.count, c.count) << c.region;
    EXPECT_EQ(moves.steps[0].dx, c.dx0);
    EXPECT_EQ(moves.steps[0].dy, c.dy0);
    EXPECT_EQ(moves.steps[1].dx, c.dx1);
    EXPECT_EQ(moves.steps[1].dy, c.dy1);
  }
}

TEST(NudgePad, FieldsKeepDigitsAndOneLeadingMinus) {
  const struct {
    const char* typed;
    std::size_t caret;
    const char* kept;  // null: the field stays as typed
    std::size_t new_caret;
  } cases[] = {
      {"1a2", 3, "12", 2},  {"--5", 2, "-5", 1}, {"x", 1, "0", 1},     {"12", 2, nullptr, 0}, {"-12", 0, nullptr, 0},
      {"5-", 2, "5", 1},    {"a12", 1, "12", 0}, {"1\xC3\xA9", 3, "1", 1}, {"", 0, nullptr, 0},
  };
  for (const auto& c : cases) {
    // No value means that nothing had to change. The caret counts bytes and goes back by what was
    // removed before it: after 1 and a two-byte letter it moves from 3 to 1. When only x was
    // typed, the field becomes 0 with the caret behind it.
    const std::optional<nudge_field_fix> fix = filter_nudge_field(c.typed, c.caret);
    ASSERT_EQ(fix.has_value(), c.kept != nullptr) << c.typed;
    if (!fix) continue;
    EXPECT_EQ(fix->text, c.kept) << c.typed;
    EXPECT_EQ(fix->caret, c.new_caret) << c.typed;
  }
  EXPECT_EQ(nudge_field_value("-12"), -12);
  EXPECT_EQ(nudge_field_value(""), 0);
  EXPECT_EQ(nudge_field_value("-"), 0);
}

TEST(SizeBar, ValuesInEveryUnit) {
  size_bar_measures at_100;
  at_100.width = 30;
  at_100.height = 12;
  at_100.baseline = 9;
  at_100.margins = {cunit(cunit::pt, 1), cunit(cunit::pt, 2), cunit(cunit::mm, 1), cunit(cunit::in, 1)};
  const struct {
    int unit;
    std::array<const char*, 7> texts;
  } cases[] = {
      {0, {"30", "12", "9", "1", "2", "2.835", "72"}},
      {2, {"10.58", "4.23", "3.18", "0.353", "0.706", "1", "25.4"}},
      {3, {"0.42", "0.17", "0.13", "0.014", "0.028", "0.039", "1"}},
      {4, {"2p6", "1p0", "0p9", "0p1", "0p2", "0p3", "6p0"}},
  };
  // The margins are converted from their own units: 1 mm is 72 / 25.4 = 2.835 points. Unit 4 reads
  // as picas and points, 12 points to a pica, so 30 points are 2p6.
  for (const auto& c : cases) {
    const std::array<std::string, 7> texts = size_bar_texts(at_100, c.unit);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(texts[i], c.texts[i]) << "unit " << c.unit << " value " << i;
  }
  // The zoom does not change what the bar reads.
  size_bar_measures at_200 = at_100;
  at_200.width = 60;
  at_200.view_rate = 200;
  EXPECT_EQ(size_bar_texts(at_200, 0)[0], "30");
  size_bar_measures fraction = at_100;
  fraction.width = 116;
  fraction.view_rate = 1000;  // 11.6 points
  // 11.6 points round to 12 and have to carry into a full pica, so the text is 1p0 and not 0p12.
  EXPECT_EQ(size_bar_texts(fraction, 4)[0], "1p0");
}

// Fonts and the doubles the layout asks for.
struct SizeBarMeasures : ::testing::Test, app_doubles {};

// A view at 300 % on a screen of two device pixels a pixel lays its equation out at 600 %; the
// bar reads what it reads at 300 % on any other screen (the baseline read 10.17 at 600 % where
// 300 % gave 10), and measuring leaves the equation as it was.
TEST_F(SizeBarMeasures, TheBarReadsTheZoomNotTheDevicePixels) {
  const std::string documents[] = {
      "\\INFORMATION{\\VERSION(5, 7, 0)}\\SETTING{\\BKCLR(0)}\\CONTENT{\\B{\\A(2,3){\\C(E)}\\S(187,291)\\A(2,3){\\C(B)}}}",
      "\\INFORMATION{\\VERSION(5, 7, 0)}\\SETTING{\\BKCLR(0)}\\CONTENT{\\B{\\C(y)\\S(187)\\T(6,1){\\B{\\C(x)\\S(378)\\C(1)}\\B{\\C(x)}\\V(25)}}}",
  };
  for (const std::string& text : documents) {
    for (const std::uint32_t zoom : {100u, 300u}) {
      const std::unique_ptr<ceqn_editor> seen = load_document_text(text, zoom);
      const std::unique_ptr<ceqn_editor> on_screen = load_document_text(text, 2 * zoom);
      ASSERT_NE(seen, nullptr);
      ASSERT_NE(on_screen, nullptr);
      // Kept from before the measuring and compared afterwards, to show that the layout is as it
      // was.
      const myrect box = on_screen->root()->box;
      const size_bar_measures expected = size_bar_measures_of(*seen, zoom);
      const size_bar_measures measured = size_bar_measures_of(*on_screen, zoom);
      EXPECT_EQ(measured.view_rate, zoom);
      for (int unit = 0; unit < static_cast<int>(size_bar_units.size()); ++unit) {
        EXPECT_EQ(size_bar_texts(measured, unit), size_bar_texts(expected, unit)) << text << " at " << zoom << " unit " << unit;
      }
      EXPECT_EQ(on_screen->view_rate, 2 * zoom);
      EXPECT_EQ(on_screen->root()->box, box);
    }
  }
}

TEST(ArrowPreview, ShapeFromTheFourValues) {
  EXPECT_FALSE(arrow_preview(-1, 12, 8, 2, 100));
  // The height of 20 puts the tip at y = 10, and the shaft's thickness of 2 lies evenly around it,
  // from 9 to 11. The head is 12 deep.
  const std::optional<arrow_preview_shape> shape = arrow_preview(20, 12, 8, 2, 100);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->head[2], mypoint(0, 10));  // the tip
  EXPECT_EQ(shape->head[1], mypoint(12, 20));
  EXPECT_EQ(shape->head[3], mypoint(12, 0));
  EXPECT_EQ(shape->shaft, myrect(5, 9, 100, 11));
  EXPECT_EQ(shape->frame, myrect(0, 0, 13, 20));
  EXPECT_EQ(shape->centre_to, mypoint(140, 10));
  EXPECT_EQ(shape->handles[2], mypoint(8, 9));
}

TEST(OwnerDrawnControls, RecentFontsKeepTheLatestSix) {
  recent_fonts recent;
  for (const char* face : {"A", "B", "C", "D", "E", "F", "G"}) recent.choose(face);
  EXPECT_EQ(recent.faces(), (std::vector<std::string>{"G", "F", "E", "D", "C", "B"}));
  // Choosing a face already listed moves it to the front without a second entry, so none drops
  // out.
  recent.choose("D");
  EXPECT_EQ(recent.faces(), (std::vector<std::string>{"D", "G", "F", "E", "C", "B"}));
  std::string typed;
  // The range over a string literal includes its final zero, hence the test for it; the letter e
  // is refused, while the digits and the point stay.
  for (const char32_t c : U"12.5e3") {
    if (c != 0 && number_field_accepts(c)) typed.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(typed, "12.53");
}

}  // namespace
