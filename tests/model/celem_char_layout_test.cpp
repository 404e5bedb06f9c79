#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "editing/ceqn_draw.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_accent.h"
#include "model/elements/celem_char.h"
#include "model/chars_test_support.h"
#include "platform/platform_doubles.h"
#include "platform/recording_canvas.h"

namespace {

using chars_test::owned_chain;

// At the default 12-point Full size and a view rate of 100 one layout unit is one point; the
// fake font engine measures every face alike, so these numbers hold on any machine.
class CharLayout : public testing::Test {
 protected:
  ceq* make_char(std::uint32_t subtype, std::uint32_t code, std::uint32_t style) {
    ceq* const node = celem_char::create(subtype, code).release();
    node->style = style;
    row_.emplace_back(node);
    return node;
  }
  ceq* accent_on(ceq* chr, ceq_ptr (*attach)(ceq*, ceq_ptr), std::uint32_t position, std::int32_t type) {
    ceq_ptr accent = celem_accent::create(position, type);
    ceq* const link = accent.get();
    attach(chr, std::move(accent));
    return link;
  }
  void layout(ceq* node) { celem_char_behaviour.layout(eqn_, node); }
  std::vector<std::string> drawn(ceq* node) {
    platform::recording_canvas canvas;
    ceqn_draw painter;
    celem_char_behaviour.draw(canvas, painter, eqn_, node);
    return canvas.records();
  }

  installed_doubles doubles_;
  ceqn eqn_;
  std::vector<owned_chain> row_;
};

bool mentions(const std::vector<std::string>& records, const std::string& part) {
  for (const std::string& r : records) {
    if (r.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST_F(CharLayout, LetterBoxIsInkWidthAndAscentPlusDescent) {
  ceq* const x = make_char(char_text, 'x', 2);
  layout(x);
  // ink 6 wide, 5 high on the baseline; the ascent is raised to 85 % of 12 (10); descent 2
  EXPECT_EQ(x->box, myrect(0, 0, 6, 12));
  EXPECT_EQ(x->extent, myrect(0, 5, 6, 10));
  EXPECT_EQ(x->baseline, 10);
}

TEST_F(CharLayout, SmallGlyphsShareTheMinimumAscent) {
  ceq* const y = make_char(char_text, 'y', 2);
  ceq* const one = make_char(char_text, '1', 6);
  layout(y);
  layout(one);
  EXPECT_EQ(y->baseline, 10);
  EXPECT_EQ(one->baseline, 10);
  EXPECT_GT(y->extent.bottom, y->baseline);  // the descender reaches below the baseline
}

TEST_F(CharLayout, PlusSymbolIsCentredOnTheAxisButTextPlusIsNot) {
  ceq* const symbol = make_char(char_symbol, 378, 10);
  ceq* const text = make_char(char_text, '+', 0);
  layout(symbol);
  layout(text);
  // minimum ascent 10, axis offset 1: the ink centre sits (10 + 1) / 2 = 5 below m above the baseline
  EXPECT_EQ(symbol->baseline - (symbol->extent.top + symbol->extent.bottom) / 2, 10 - 5);
  EXPECT_EQ(text->baseline, 10);
}

TEST_F(CharLayout, AccentsAboveAreCentredAndStackOnePointApart) {
  ceq* const x = make_char(char_text, 'x', 0);
  ceq* const first = accent_on(x, ceq_attach_accent_above, accent_above, 2);
  ceq* const second = accent_on(x, ceq_attach_accent_above, accent_above, 8);
  layout(x);
  EXPECT_EQ(x->box.left, 0);
  EXPECT_EQ(x->box.top, 0);
  for (const ceq* accent : {first, second}) {
    const int twice_centre = accent->box.left + accent->box.right;
    EXPECT_LE(std::abs(twice_centre - (x->extent.left + x->extent.right)), 1);
  }
  EXPECT_EQ(second->box.bottom, first->box.top - 1);
  EXPECT_LT(first->box.bottom, x->baseline);
  EXPECT_EQ(x->extent.top, second->box.top + second->extent.top);
}

TEST_F(CharLayout, ItalicLettersShiftTheirAccentsRight) {
  ceq* const upright = make_char(char_text, 'M', 0);
  ceq* const italic = make_char(char_text, 'M', 2);  // the Variable style is italic
  ceq* const a = accent_on(upright, ceq_attach_accent_above, accent_above, 12);
  ceq* const b = accent_on(italic, ceq_attach_accent_above, accent_above, 12);
  eqn_.view_rate = 400;
  layout(upright);
  layout(italic);
  // k = 0.15 of 48 units truncated = 7; the hat moves right by half of it, rounded either way
  const int shift = (b->box.left - italic->extent.left) - (a->box.left - upright->extent.left);
  EXPECT_TRUE(shift == 3 || shift == 4) << shift;
}

TEST_F(CharLayout, PrimesOnTheRightFollowOneAnother) {
  ceq* const bare = make_char(char_text, 'b', 0);
  ceq* const f = make_char(char_text, 'b', 0);
  std::vector<ceq*> primes;
  for (int i = 0; i < 3; ++i) primes.push_back(accent_on(f, ceq_attach_accent_right, accent_right, 5));
  layout(bare);
  layout(f);
  EXPECT_EQ(primes[0]->box.left, bare->extent.right + 1);  // entry 100: 7.5 % of 12, rounded
  for (int i = 1; i < 3; ++i) EXPECT_EQ(primes[i]->box.left, primes[i - 1]->box.right + 1);
  for (const ceq* prime : primes) EXPECT_EQ(prime->box.bottom, f->baseline - 6);  // entry 39: 50 %
  // The char's extent holds the ink of its primes.
  EXPECT_EQ(f->extent.right, primes[2]->box.left + primes[2]->extent.right);
}

TEST_F(CharLayout, LeftAccentMovesTheWholeCharRight) {
  ceq* const bare = make_char(char_text, 'x', 0);
  ceq* const x = make_char(char_text, 'x', 0);
  ceq* const mark = accent_on(x, ceq_attach_accent_left, accent_left, 16);
  layout(bare);
  layout(x);
  EXPECT_EQ(x->box.left, 0);
  EXPECT_EQ(mark->box.left, 0);
  // The letter's ink ends where the char's extent does; the extent also holds the mark.
  EXPECT_EQ(x->extent.right - bare->extent.width(), mark->box.right + 1);  // entry 101: 7.5 % of 12, rounded
  EXPECT_EQ(x->extent.left, mark->box.left + mark->extent.left);
  EXPECT_EQ(x->baseline - mark->box.bottom, 6);
}

TEST_F(CharLayout, OverlayBarsSpanTheInk) {
  struct overlay_case {
    std::int32_t type;
    int width;   // 0: the ink width
    int height;  // 0: the ink height plus two points
  };
  const overlay_case cases[] = {{1, 0, 1}, {22, 0, 3}, {23, 1, 0}, {24, 3, 0}};
  for (const overlay_case& c : cases) {
    ceq* const x = make_char(char_text, 'x', 0);
    ceq* const bar = accent_on(x, ceq_attach_accent_overlay, accent_overlay, c.type);
    layout(x);
    const int ink_width = x->extent.width();
    const int ink_height = 5;
    EXPECT_EQ(bar->box.width(), c.width == 0 ? ink_width : c.width) << c.type;
    EXPECT_EQ(bar->box.height(), c.height == 0 ? ink_height + 2 : c.height) << c.type;
    EXPECT_EQ(bar->extent, myrect(0, 0, bar->box.width(), bar->box.height())) << c.type;
    EXPECT_LE(std::abs((bar->box.left + bar->box.right) - (x->extent.left + x->extent.right)), 1) << c.type;
    EXPECT_EQ(bar->code, 0u) << c.type;  // spacing 7 rounds to 0 at 12 points; drawn at least 1 thick
  }
}

// The y of the glyph a char draws, below its baseline: from the "glyph ... at x,y" record.
int glyph_depth_below_baseline(const std::vector<std::string>& records, const ceq& node) {
  for (const std::string& r : records) {
    if (r.rfind("glyph", 0) != 0 || r.find(" code=" + std::to_string(node.text().code) + " ") == std::string::npos) {
      continue;
    }
    const std::size_t comma = r.find(',', r.find(" at ") + 4);
    return std::atoi(r.c_str() + comma + 1) - (node.box.top + node.baseline);
  }
  ADD_FAILURE() << "no glyph drawn";
  return 0;
}

// A stroke through a char, however far its ink reaches, leaves the glyph where the unstruck
// char has it: on the axis for "=", on the baseline for a letter.
TEST_F(CharLayout, AStruckCharDrawsItsGlyphWhereTheUnstruckCharDoes) {
  const struct {
    std::uint32_t subtype;
    std::uint32_t code;
    std::uint32_t style;
  } chars[] = {{char_symbol, 187, 10}, {char_symbol, 378, 10}, {char_text, 'x', 2}};
  for (const auto& c : chars) {
    ceq* const plain = make_char(c.subtype, c.code, c.style);
    layout(plain);
    const int expected = glyph_depth_below_baseline(drawn(plain), *plain);
    for (const std::int32_t type : {0, 1, 17, 18, 22, 23, 24}) {
      SCOPED_TRACE(std::to_string(c.code) + " struck by type " + std::to_string(type));
      ceq* const struck = make_char(c.subtype, c.code, c.style);
      accent_on(struck, ceq_attach_accent_overlay, accent_overlay, type);
      layout(struck);
      EXPECT_EQ(glyph_depth_below_baseline(drawn(struck), *struck), expected);
      EXPECT_EQ(celem_char::glyph_baseline(*struck) - struck->baseline, celem_char::glyph_baseline(*plain) - plain->baseline);
    }
  }
}

TEST_F(CharLayout, HeightStrutWidensAndAlignsTheChar) {
  struct strut_case {
    std::uint32_t code;
    int ink_left;
  };
  const strut_case cases[] = {{3, 12}, {5, 24}, {1, 0}};
  for (const strut_case& c : cases) {
    ceq* const strut = ceq::create(kind_mathstrut_h, 0, c.code).release();
    strut->extent.set(0, 0, 30, 10);
    row_.emplace_back(strut);
    ceq* const x = ceq_insert_after(strut, celem_char::create(char_text, 'x'));
    layout(x);
    EXPECT_EQ(x->box.width(), 30) << c.code;
    EXPECT_EQ(x->extent.left, c.ink_left) << c.code;
  }
}

TEST_F(CharLayout, DashesDrawAsBytesOrStretchedHyphens) {
  ceq* const plain = make_char(char_text, 209, 7);
  layout(plain);
  EXPECT_TRUE(mentions(drawn(plain), "code=151"));

  ceq* const own = make_char(char_text, 209, 0);
  {
    mychar changed = own->text();
    changed.face = "QJEtc";
    own->set_text(changed);
  }
  own->flags |= flag_explicit_face;
  layout(own);
  const std::vector<std::string> records = drawn(own);
  EXPECT_TRUE(mentions(records, "code=45")) << records.front();
  EXPECT_FALSE(mentions(records, "code=151"));
}

// 82 A0 is the hiragana "a" (U+3042) in Shift-JIS, a Hangul syllable (U+AD87) in CP949.
TEST_F(CharLayout, AWideCharIsMeasuredAndDrawnInItsFacesCodePage) {
  const struct {
    const char* face;
    char32_t expected;
  } rows[] = {{"MS UI Gothic", U'\u3042'}, {"GulimChe", U'\uAD87'}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.face);
    ceq* const wide = make_char(char_wide, 0x82A0, 0);
    {
      mychar changed = wide->text();
      changed.face = r.face;
      wide->set_text(changed);
    }
    wide->flags |= flag_explicit_face;
    layout(wide);
    EXPECT_EQ(wide->text().code, r.expected);
    EXPECT_TRUE(mentions(drawn(wide), "code=" + std::to_string(static_cast<int>(r.expected))));
  }
}

// 61 62 leads no double-byte character in either code page: "a" and "b" are drawn one after the
// other, and the char is as wide as their ink. At 12 px "a" advances 5 (444) with ink from 0 (40)
// to 5 (400); "b" follows at 5 with ink from 5 + 0 (10) to 5 + 6 (460): 11 wide, 8 high (680).
TEST_F(CharLayout, AWideCharOfTwoSingleBytesIsMeasuredAsTheTwoCharactersItDraws) {
  for (const char* face : {"MS UI Gothic", "GulimChe"}) {
    SCOPED_TRACE(face);
    ceq* const wide = make_char(char_wide, 0x6162, 0);
    {
      mychar changed = wide->text();
      changed.face = face;
      wide->set_text(changed);
    }
    wide->flags |= flag_explicit_face;
    layout(wide);
    EXPECT_EQ(wide->extent, myrect(0, wide->baseline - 8, 11, wide->baseline));
    EXPECT_EQ(wide->box.width(), 11);
    EXPECT_EQ(wide->text().advance, 5 + 6);
    const std::vector<std::string> records = drawn(wide);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(mentions(records, "code=97 at 0,")) << records.front();
    EXPECT_TRUE(mentions(records, "code=98 at 5,")) << records.back();
  }
}

// A8 A2 is Ð in CP949, whose code point is the model's en dash code: wide text draws the letter, and it is
// measured as the letter, as A8 AD (Þ) is, never as the dash.
TEST_F(CharLayout, AWideCharOfADashCodePointIsMeasuredAsItsLetter) {
  ceq* const eth = make_char(char_wide, 0xA8A2, 0);
  ceq* const thorn = make_char(char_wide, 0xA8AD, 0);
  for (ceq* const wide : {eth, thorn}) {
    {
      mychar changed = wide->text();
      changed.face = "Times New Roman";
      wide->set_text(changed);
    }
    wide->flags |= flag_explicit_face;
    layout(wide);
  }
  EXPECT_EQ(eth->text().code, 0xD0);
  EXPECT_EQ(eth->extent, thorn->extent);
  EXPECT_EQ(eth->text().advance, thorn->text().advance);
  EXPECT_TRUE(mentions(drawn(eth), "code=208"));
}

TEST_F(CharLayout, GreekSymbolOutsideGreekFacesUsesTheSymbolLayout) {
  ceq* const chi = make_char(char_symbol, 133, 3);
  layout(chi);
  EXPECT_TRUE(mentions(drawn(chi), "code=124"));
  ceqn_style latin = eqn_.style(3);
  latin.font_name = "Times New Roman";
  eqn_.set_style(3, latin);
  layout(chi);
  EXPECT_TRUE(mentions(drawn(chi), "code=99"));
}

TEST_F(CharLayout, SumSymbolDrawsTheEquationsVariant) {
  ceq* const sum = make_char(char_symbol, 450, 0);
  eqn_.sum_variant = 1;
  layout(sum);
  EXPECT_TRUE(mentions(drawn(sum), "code=33"));
  eqn_.sum_variant = 3;
  layout(sum);
  EXPECT_TRUE(mentions(drawn(sum), "code=124"));
}

TEST_F(CharLayout, UnknownAccentTypeIsKeptButDrawsNothing) {
  ceq* const x = make_char(char_text, 'x', 0);
  ceq* const odd = accent_on(x, ceq_attach_accent_above, accent_above, 40);
  layout(x);
  EXPECT_EQ(odd->box.width(), 0);
  EXPECT_EQ(ceq_info_as<cinfo_char>(x)->first_attached, odd);
  EXPECT_EQ(drawn(x).size(), 1u);
}

TEST_F(CharLayout, NudgedAccentIsDrawnMovedAndKeepsItsBox) {
  ceq* const x = make_char(char_text, 'x', 0);
  ceq* const bar = accent_on(x, ceq_attach_accent_overlay, accent_overlay, 1);
  layout(x);
  const myrect before = bar->box;
  const std::vector<std::string> still = drawn(x);
  bar->set_nudge(mypoint(320, 0));  // stored at a view rate of 3200: 10 units at 100
  const std::vector<std::string> moved = drawn(x);
  EXPECT_EQ(bar->box, before);
  const std::string expected = "fill_rect " + std::to_string(before.left + 10) + ",";
  EXPECT_TRUE(mentions(moved, expected)) << moved.front();
  EXPECT_FALSE(mentions(still, expected));
}

}  // namespace
