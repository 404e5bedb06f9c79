#include <gtest/gtest.h>

#include <cstdint>

#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "stretchy/cvariable_integral.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::glyph;
using stretchy_test::owned_tree;

constexpr const char* whole_face = "ZUVivovuzaR";
constexpr const char* piece_face = "VAVavururu2";

// An integral template holding an integrand and a sign, at 12 points and 100 %: the base size vb
// is 12 and, with the displacement at 15 %, the sign's centre stands s = 4.2 above its baseline.
// The five sizes of the first design are 20 to 60 units tall and 12 wide; the second design's
// are 16 wide. Pieces fit from a height of 60 on: top and bottom 20 tall, extension 10, bottom
// ascent 10.
class IntegralFit : public testing::Test {
 protected:
  IntegralFit() {
    for (int k = 0; k < 5; ++k) {
      services.fonts.set(whole_face, 101 + k, glyph(14, 1, 30, 12, 20 + 10 * k));
      services.fonts.set(whole_face, 106 + k, glyph(18, 1, 30, 16, 20 + 10 * k));
    }
    services.fonts.set(piece_face, 99, glyph(10, 2, 20, 8, 20));
    services.fonts.set(piece_face, 100, glyph(10, 2, 5, 8, 10));
    services.fonts.set(piece_face, 101, glyph(10, 1, 0, 8, 20));
  }

  ceq* sign(const cvariable_integral_sign& sign_class, std::uint32_t count, int integrand_height,
            std::int32_t integrand_kind = kind_box) {
    integrand = ceq::create(integrand_kind, 0, 0).release();
    integrand->box = myrect(0, 0, 30, integrand_height);
    integrand->extent = integrand->box;
    integrand->baseline = 7;
    ceq* const node = sign_class.create(count).release();
    parent = stretchy_test::template_holding(integrand, node);
    return node;
  }

  static const cinfo_stretch& stretch(const ceq* node) { return *ceq_info_as<cinfo_stretch>(node); }

  stretchy_test::installed_services services;
  ceqn eqn;
  owned_tree parent;
  ceq* integrand = nullptr;
};

TEST_F(IntegralFit, SizesTheSignToItsIntegrand) {
  const struct {
    const char* what;
    std::uint32_t count;
    int integrand_height;
    int height;
    int width;
    int baseline;
    int flag;
    int variant;
    std::uint16_t text_code;
  } cases[] = {
      {"short integrand: never below 2 vb", 1, 10, 23, 12, 15, 1, 0, 101},
      {"middle size", 1, 40, 39, 12, 23, 1, 2, 103},
      {"largest size still taller than the sign", 1, 58, 57, 12, 32, 1, 4, 105},
      {"longer sign: pieces", 1, 100, 99, 9, 53, 0, 0, 99},
      {"double sign: one advance wider", 2, 40, 39, 26, 23, 1, 2, 103},
      {"triple pieced sign", 3, 100, 99, 29, 53, 0, 0, 99},
      {"a stored count of 0 draws one sign", 0, 40, 39, 12, 23, 1, 2, 103},
  };
  for (const auto& c : cases) {
    ceq* const node = sign(cvariable_integral_behaviour, c.count, c.integrand_height);
    cvariable_integral_behaviour.fit_size(eqn, node, integrand);
    EXPECT_EQ(node->box, myrect(0, 0, c.width, c.height)) << c.what;
    EXPECT_EQ(node->extent, node->box) << c.what;
    EXPECT_EQ(node->baseline, c.baseline) << c.what;
    EXPECT_EQ(stretch(node).flag, c.flag) << c.what;
    EXPECT_EQ(stretch(node).value, c.variant) << c.what;
    EXPECT_EQ(node->text().code, c.text_code) << c.what;
    EXPECT_EQ(integrand->baseline, 7) << c.what << ": a one-line integrand keeps its baseline";
  }
}

// An extension that does not fit between top and bottom leaves the largest whole glyph.
TEST_F(IntegralFit, PiecesThatDoNotFitGiveTheLargestGlyph) {
  services.fonts.set(piece_face, 100, glyph(10, 2, 5, 8, 100));
  ceq* const node = sign(cvariable_integral_behaviour, 1, 100);
  cvariable_integral_behaviour.fit_size(eqn, node, integrand);
  EXPECT_EQ(stretch(node).flag, 1);
  EXPECT_EQ(stretch(node).value, 4);
  EXPECT_EQ(node->text().code, 105);
}

// Every sign class is sized by the one routine; a multi-line integrand's baseline moves to its
// middle plus s.
TEST_F(IntegralFit, MultiLineIntegrandLinesUpWithTheSign) {
  for (const cvariable_integral_sign* sign_class :
       {static_cast<const cvariable_integral_sign*>(&cvariable_ointegral_behaviour),
        static_cast<const cvariable_integral_sign*>(&cvariable_oint_arrow_l_behaviour)}) {
    ceq* const node = sign(*sign_class, 1, 40, kind_multibox);
    cvariable_integral_behaviour.fit_size(eqn, node, integrand);
    EXPECT_EQ(node->box.height(), 39);
    EXPECT_EQ(integrand->baseline, 24);
  }
}

// The design follows the equation's own "\INT" setting; the shared symbol table never changes.
TEST_F(IntegralFit, DesignIsTheEquationsOwn) {
  const symbol_record before[] = {ceqn_table::symbol(228), ceqn_table::symbol(346), ceqn_table::symbol(529)};
  eqn.int_variant = 2;
  ceq* const node = sign(cvariable_integral_behaviour, 1, 40);
  cvariable_integral_behaviour.fit_size(eqn, node, integrand);
  EXPECT_EQ(node->text().code, 108);
  EXPECT_EQ(node->box.width(), 16);
  const symbol_record after[] = {ceqn_table::symbol(228), ceqn_table::symbol(346), ceqn_table::symbol(529)};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(after[i].font, before[i].font) << i;
    EXPECT_EQ(after[i].glyph, before[i].glyph) << i;
  }
  // Another equation with the default setting still gets the first design.
  ceqn other;
  ceq* const plain = sign(cvariable_integral_behaviour, 1, 40);
  cvariable_integral_behaviour.fit_size(other, plain, integrand);
  EXPECT_EQ(plain->text().code, 103);
}

// The size choice measures the glyphs of the equation's design, not those of the first design:
// with the second design's sizes 40 to 120 tall, a sign of 39 takes its smallest size and a sign
// of 99 stays whole, where the first design's sizes (20 to 60) give variant 2 and pieces.
TEST_F(IntegralFit, SizeChoiceMeasuresTheEquationsDesign) {
  for (int k = 0; k < 5; ++k) services.fonts.set(whole_face, 106 + k, glyph(18, 1, 30, 16, 40 + 20 * k));
  eqn.int_variant = 2;
  const struct {
    int integrand_height;
    int flag;
    int variant;
    std::uint16_t text_code;
  } cases[] = {{40, 1, 0, 106}, {100, 1, 3, 109}};
  for (const auto& c : cases) {
    ceq* const node = sign(cvariable_integral_behaviour, 1, c.integrand_height);
    cvariable_integral_behaviour.fit_size(eqn, node, integrand);
    EXPECT_EQ(stretch(node).flag, c.flag) << c.integrand_height;
    EXPECT_EQ(stretch(node).value, c.variant) << c.integrand_height;
    EXPECT_EQ(node->text().code, c.text_code) << c.integrand_height;
  }
}

TEST_F(IntegralFit, MissingArgumentsChangeNothing) {
  ceq* const node = sign(cvariable_integral_behaviour, 1, 40);
  const myrect untouched(1, 2, 3, 4);
  node->box = untouched;
  cvariable_integral_behaviour.fit_size(eqn, node, nullptr);
  EXPECT_EQ(node->box, untouched) << "no integrand";
  node->parent = nullptr;
  cvariable_integral_behaviour.fit_size(eqn, node, integrand);
  EXPECT_EQ(node->box, untouched) << "no parent";
  cvariable_integral_behaviour.fit_size(eqn, nullptr, integrand);
  EXPECT_EQ(integrand->baseline, 7);
}

}  // namespace
