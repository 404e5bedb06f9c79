/*
 * Checks how an equation turns one tree node into a font face, style bits, a point size and a view
 * size. The tests build loose nodes with the helpers below, set fields on the node or on its text
 * record, and pass the raw pointer to a ceqn that has no tree of its own. The answer therefore
 * rests on the node's fields, its attached info and the equation's settings at the moment of the
 * call. Several tests change a setting or a flag between two calls on one node to show that the
 * later call follows it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "model/tree/ceqn.h"
#include "model/ceq_tree_fixture.h"

namespace {

using ceq_test::owned_tree;

constexpr std::uint32_t alpha = 57;  // \alpha, font entry 4
constexpr std::uint32_t plus = 378;  // \plus

owned_tree text_char(std::uint32_t code, std::uint32_t style) {
  owned_tree node = ceq_test::make_char(code);
  node->style = style;
  return node;
}

owned_tree symbol_char(std::uint32_t code, std::uint32_t style) {
  owned_tree node(ceq::create(kind_char, char_symbol, code));
  node->style = style;
  return node;
}

// Sets the flag along with the face, so the node is marked as having a face of its own. The text
// record is copied, changed and handed back through set_text, which leaves its other fields as
// they were; the tests below use the same pattern.
void give_face(ceq& node, const char* face) {
  node.flags |= flag_explicit_face;
  {
    mychar changed = node.text();
    changed.face = face;
    node.set_text(changed);
  }
}

// Copies the characters into a std::string because the view belongs to the local mystring, which
// is gone once the function returns.
std::string font_of(const ceqn& eqn, const ceq* node) {
  mystring name;
  eqn.node_font_name(node, name);
  return std::string(name.view());
}

TEST(ceqn_node_font_name, chars_take_their_style_face_or_symbol_face) {
  const ceqn eqn;
  owned_tree fraktur = text_char('x', 35);
  // Shares style 35 with the node above but not its character code: 'x' gets the style's own face,
  // while 200 gets Times New Roman.
  owned_tree fraktur_high = text_char(200, 35);
  owned_tree faced = text_char('x', 35);
  give_face(*faced, "Liberation Serif");
  owned_tree variable = text_char('x', 2);
  // 40 lies past the 33 table styles and past the fixed faces of 33 to 37, so the face of style 0
  // is expected.
  owned_tree unknown_style = text_char('x', 40);
  owned_tree alpha_operator = symbol_char(alpha, 10);
  owned_tree alpha_math = symbol_char(alpha, 0);
  owned_tree alpha_faced = symbol_char(alpha, 0);
  give_face(*alpha_faced, "Arial");
  owned_tree plus_faced = symbol_char(plus, 0);
  {
    // The node keeps the symbol code it was made with, and only the code in its text becomes '+'.
    // With that the explicit face counts, whereas alpha_faced below gets a face without such a
    // change and still answers its symbol face.
    mychar changed = plus_faced->text();
    changed.code = '+';
    plus_faced->set_text(changed);
  }
  give_face(*plus_faced, "Arial");

  const struct {
    const char* what;
    const ceq* node;
    std::string_view face;
  } cases[] = {
      {"text x in style 35", fraktur.get(), "VUz Arozodo"},
      {"code 200 in style 35", fraktur_high.get(), "Times New Roman"},
      {"explicit face", faced.get(), "Liberation Serif"},
      {"variable", variable.get(), "VUZezazarIve"},
      {"style past the table", unknown_style.get(), "VUZezazarIve"},
      {"symbol in style 10", alpha_operator.get(), "VUZezazarIve"},
      {"symbol in style 0", alpha_math.get(), "QJCenturyOldGreek"},
      {"symbol face ignored unless a sign", alpha_faced.get(), "QJCenturyOldGreek"},
      {"sign with face", plus_faced.get(), "Arial"},
      {"null node", nullptr, "VUZezazarIve"},
  };
  for (const auto& c : cases) EXPECT_EQ(font_of(eqn, c.node), c.face) << c.what;
}

TEST(ceqn_node_font_name, tex_styles_have_fixed_faces) {
  const ceqn eqn;
  const std::pair<std::uint32_t, std::string_view> cases[] = {
      {33, "VUd Aredid"}, {34, "VAz Izuzud"}, {35, "VUz Arozodo"},
      {36, "Arial"},      {37, "Courier New"}, {7, "Times New Roman"},
  };
  for (const auto& [style, face] : cases) {
    owned_tree node = text_char('a', style);
    EXPECT_EQ(font_of(eqn, node.get()), face) << "style " << style;
  }
}

TEST(ceqn_node_font_name, other_kinds_follow_their_variant_or_table) {
  ceqn eqn;
  owned_tree stretchy(ceq::create(kind_stretchy, 3, 0));
  EXPECT_EQ(font_of(eqn, stretchy.get()), "VAVavururu2");
  // The same node is asked again after info with flag 1 is attached, so the face must be worked
  // out from the current info and not fixed at creation.
  auto stretch = std::make_unique<cinfo_stretch>();
  stretch->flag = 1;
  stretchy->set_info(std::move(stretch));
  EXPECT_EQ(font_of(eqn, stretchy.get()), "ZUVivovuzaR");

  owned_tree sum(ceq::create(kind_largeop, 0, 0));
  auto largeop = std::make_unique<cinfo_largeop>();
  largeop->code = 450;
  sum->set_info(std::move(largeop));
  EXPECT_EQ(font_of(eqn, sum.get()), "VAVavururu2");
  // The node stays as it is; only the equation's variant moves from its default of 2 to 5, and the
  // face follows.
  eqn.sum_variant = 5;
  EXPECT_EQ(font_of(eqn, sum.get()), "QJCenturyOldGreek");
  eqn.sum_variant = 99;
  EXPECT_EQ(font_of(eqn, sum.get()), "VAVavururu2") << "a bad variant counts as the default";

  owned_tree integral(ceq::create(kind_integral, 0, 0));
  EXPECT_EQ(font_of(eqn, integral.get()), "VAVavururu2");
  eqn.int_variant = 7;
  EXPECT_EQ(font_of(eqn, integral.get()), "ZUVivovuzaR");

  owned_tree accent(ceq::create(kind_accent, 0, alpha));
  EXPECT_EQ(font_of(eqn, accent.get()), "QJCenturyOldGreek");
  owned_tree space(ceq::create(kind_space, 0, 0));
  EXPECT_EQ(font_of(eqn, space.get()), "VUZezazarIve");
}

TEST(ceqn_node_point_size, sizes_by_kind_and_level) {
  ceqn eqn;
  // Level picks a percentage of the 12 pt full size: level 1 is 50%, so 6 pt; level 2 is 35%, so
  // 4.2; level 3 is 145%, so 17.4; level 10 is 25%, so 3. The mathstrut and hfill rows keep 12 pt
  // although their level is not 0.
  const struct {
    std::int32_t kind;
    std::uint32_t level;
    double points;
  } cases[] = {
      {kind_space, 1, 6.0},        {kind_mathstrut, 1, 12.0}, {kind_box, 2, 4.2},
      {kind_char, 1, 6.0},         {kind_template, 10, 3.0},  {kind_hfill, 3, 12.0},
      {kind_integral, 3, 17.4},    {kind_integral, 4, 8.4},   {kind_largeop, 3, 17.4},
      {kind_linespace, 0, 12.0},
  };
  for (const auto& c : cases) {
    owned_tree node(ceq::create(c.kind, 0, 0));
    node->level = c.level;
    EXPECT_NEAR(eqn.node_point_size(node.get()), c.points, 1e-4)
        << "kind " << c.kind << " level " << c.level;
  }
  EXPECT_DOUBLE_EQ(eqn.node_point_size(nullptr), 12.0);
}

TEST(ceqn_node_point_size, explicit_size_counts_only_when_flagged_and_not_zero) {
  ceqn eqn;
  owned_tree chr = text_char('x', 2);
  chr->level = 1;
  {
    mychar changed = chr->text();
    changed.set_size(9.0f);
    chr->set_text(changed);
  }
  // Without the flag the stored 9 pt is ignored and level 1 gives half of 12 pt.
  EXPECT_DOUBLE_EQ(eqn.node_point_size(chr.get()), 6.0);
  chr->flags |= flag_explicit_point_size;
  EXPECT_DOUBLE_EQ(eqn.node_point_size(chr.get()), 9.0);

  owned_tree space(ceq::create(kind_space, 0, 0));
  space->flags |= flag_explicit_point_size;
  {
    mychar changed = space->text();
    changed.set_size(9.0f);
    space->set_text(changed);
  }
  EXPECT_DOUBLE_EQ(eqn.node_point_size(space.get()), 12.0) << "spaces have no explicit size";

  // The flag is set but no size was ever stored, so the node falls back to the full size instead
  // of answering zero.
  owned_tree unsized = text_char('x', 2);
  unsized->flags |= flag_explicit_point_size;
  EXPECT_DOUBLE_EQ(eqn.node_point_size(unsized.get()), 12.0);

  // The view rate is a percentage applied to the node's own size: 9 pt at 250 gives 22.5.
  eqn.view_rate = 250;
  EXPECT_DOUBLE_EQ(eqn.node_view_size(chr.get()), 22.5);
}

TEST(ceqn_node_font_style, bits_by_kind) {
  const ceqn eqn;
  owned_tree variable = text_char('x', 2);
  owned_tree tex = text_char('x', 35);
  owned_tree bold = text_char('x', 2);
  bold->flags |= flag_explicit_font_style;
  {
    mychar changed = bold->text();
    changed.style = myfont::style_bold;
    bold->set_text(changed);
  }
  owned_tree accent(ceq::create(kind_accent, 0, 0));
  {
    mychar changed = accent->text();
    changed.style = myfont::style_italic;
    accent->set_text(changed);
  }
  // Bold and italic are both stored, yet only bold is expected back, and no explicit-style flag is
  // needed for it. The accent and the box also store bits but answer 0.
  owned_tree largeop(ceq::create(kind_largeop, 0, 0));
  {
    mychar changed = largeop->text();
    changed.style = myfont::style_bold | myfont::style_italic;
    largeop->set_text(changed);
  }
  owned_tree box = ceq_test::make_box();
  {
    mychar changed = box->text();
    changed.style = myfont::style_bold;
    box->set_text(changed);
  }

  EXPECT_EQ(eqn.node_font_style(variable.get()), myfont::style_italic);
  EXPECT_EQ(eqn.node_font_style(tex.get()), 0);
  // The explicit bits replace the italic of style 2; they are not added to it.
  EXPECT_EQ(eqn.node_font_style(bold.get()), myfont::style_bold);
  EXPECT_EQ(eqn.node_font_style(accent.get()), 0);
  EXPECT_EQ(eqn.node_font_style(largeop.get()), myfont::style_bold);
  EXPECT_EQ(eqn.node_font_style(box.get()), 0);
  EXPECT_EQ(eqn.node_font_style(nullptr), 0);
}

TEST(ceqn_node_font, fills_face_style_and_view_size) {
  ceqn eqn;
  eqn.view_rate = 200;
  owned_tree chr = text_char('x', 2);
  myfont font;
  eqn.node_font(chr.get(), font);
  EXPECT_EQ(font.face, "VUZezazarIve");
  EXPECT_EQ(font.style, myfont::style_italic);
  // 12 pt at a view rate of 200 gives 24.
  EXPECT_FLOAT_EQ(font.size(), 24.0f);

  // The temporary node lives until the call has returned, so the raw pointer is valid for as long
  // as it is used.
  EXPECT_TRUE(eqn.is_greek_font_node(symbol_char(alpha, 0).get()));
  EXPECT_TRUE(eqn.is_greek_font_node(symbol_char(alpha, 3).get()));
  EXPECT_FALSE(eqn.is_greek_font_node(symbol_char(alpha, 10).get()));
  EXPECT_FALSE(eqn.is_greek_font_node(chr.get()));
}

}  // namespace
