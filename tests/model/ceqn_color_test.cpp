/*
 * Checks colour units, the conversions between RGB, CMYK and grey, the built-in colours, and the
 * table that stores colours by id. Components are 16-bit values from 0 to 65535, while the display
 * and dialog views use bytes and percentages. Most table tests first add the nine built-in
 * colours, which take ids 0 to 8, and then check what adding, finding, replacing and removing do
 * to ids, positions and the count. The default colour is tested both from a hand-filled user
 * setting and through the platform doubles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/settings/ceqn_color.h"
#include "model/settings/ceqn_color_builtin.h"
#include "model/settings/ceqn_color_convert.h"
#include "model/settings/ceqn_color_default.h"
#include "model/settings/ceqn_color_table.h"
#include "platform/platform_doubles.h"

namespace {

// Components not given are 0, so a grey needs one value and pure red only the first.
color_unit_t make_color(std::int32_t id, const char* name, std::uint16_t model, std::uint16_t c0,
                        std::uint16_t c1 = 0, std::uint16_t c2 = 0, std::uint16_t c3 = 0) {
  color_unit_t color;
  color.id = id;
  color.set_name(name);
  color.model = model;
  color.components = {c0, c1, c2, c3};
  color.int_value = 1;
  return color;
}

TEST(ColorConvert, RgbToCmyk) {
  struct rgb_case {
    std::uint16_t r, g, b;
    std::uint16_t c, m, y, k;
  };
  // Key is 65535 minus the largest component, and each ink is that largest component minus its
  // own. For 16384, 16384, 49151 the key is 65535 - 49151 = 16384 and cyan is 49151 - 16384 =
  // 32767. The inks are not scaled up by the lightness left over, which would give about 43690.
  const rgb_case cases[] = {
      {0, 0, 0, 0, 0, 0, 65535},                  // black is all key
      {32767, 32767, 32767, 0, 0, 0, 32768},      // mid grey
      {65535, 0, 0, 0, 65535, 65535, 0},          // red
      {65535, 65535, 65535, 0, 0, 0, 0},          // white
      {32767, 65535, 0, 32768, 0, 65535, 0},
      {16384, 16384, 49151, 32767, 32767, 0, 16384},
  };
  for (const auto& c : cases) {
    const color_cmyk16 out = color_rgb_to_cmyk(c.r, c.g, c.b);
    EXPECT_EQ(out.c, c.c) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(out.m, c.m) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(out.y, c.y) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(out.k, c.k) << c.r << "," << c.g << "," << c.b;
  }
}

TEST(ColorConvert, CmykToRgbClampsInkSums) {
  struct cmyk_case {
    std::uint16_t c, m, y, k;
    std::uint16_t r, g, b;
  };
  // Each component is 65535 minus its ink plus key, with the sum held at 65535. For cyan 32768 and
  // key 32767 the sum is 65535, so red is 0, while green is 65535 - 32767 = 32768. Without the
  // limit the last row would wrap round in 16 bits and give 1 instead of 0.
  const cmyk_case cases[] = {
      {0, 0, 0, 65535, 0, 0, 0},
      {65535, 0, 0, 0, 0, 65535, 65535},
      {0, 0, 0, 0, 65535, 65535, 65535},
      {32768, 0, 0, 32767, 0, 32768, 32768},
      {65535, 65535, 65535, 65535, 0, 0, 0},  // more than full ink stays black
  };
  for (const auto& c : cases) {
    const color_rgb16 out = color_cmyk_to_rgb(c.c, c.m, c.y, c.k);
    EXPECT_EQ(out.r, c.r) << c.c << "," << c.m << "," << c.y << "," << c.k;
    EXPECT_EQ(out.g, c.g) << c.c << "," << c.m << "," << c.y << "," << c.k;
    EXPECT_EQ(out.b, c.b) << c.c << "," << c.m << "," << c.y << "," << c.k;
  }
}

TEST(ColorConvert, EveryModelShownInEveryOther) {
  struct view_case {
    const char* what;
    color_unit_t color;
    color_rgb8 rgb;
    color_cmyk_percent cmyk;
    color_gray_percent gray;
  };
  // Lightness weighs red, green and blue by 30, 59 and 11 per cent, and darkness is the rest up to
  // 100. Orange has full red and about half green, 30 + 29 = 59. A CMYK colour reports its own
  // inks: quarter cyan on black keeps its 25, which a detour through RGB black would lose.
  const view_case cases[] = {
      {"rgb red", make_color(2, "", color_model_rgb, 65535), {255, 0, 0}, {0, 100, 100, 0}, {70, 30}},
      {"web green", make_color(2, "", color_model_web_rgb, 0, 65535), {0, 255, 0}, {100, 0, 100, 0}, {41, 59}},
      {"rgb blue", make_color(2, "", color_model_rgb, 0, 0, 65535), {0, 0, 255}, {100, 100, 0, 0}, {89, 11}},
      {"rgb orange", make_color(2, "", color_model_rgb, 65535, 32767, 0), {255, 127, 0}, {0, 50, 100, 0}, {41, 59}},
      {"cmyk cyan", make_color(2, "", color_model_cmyk, 65535), {0, 255, 255}, {100, 0, 0, 0}, {30, 70}},
      {"cmyk quarter cyan on black", make_color(2, "", color_model_cmyk, 16384, 0, 0, 65535),
       {0, 0, 0}, {25, 0, 0, 100}, {100, 0}},
      {"grey 50", make_color(2, "", color_model_gray, 32767), {127, 127, 127}, {0, 0, 0, 50}, {50, 50}},
      {"grey white", make_color(2, "", color_model_gray, 65535), {255, 255, 255}, {0, 0, 0, 0}, {0, 100}},
      {"grey black", make_color(2, "", color_model_gray, 0), {0, 0, 0}, {0, 0, 0, 100}, {100, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const color_rgb8 rgb = color_to_rgb8(c.color);
    EXPECT_EQ(rgb.r, c.rgb.r);
    EXPECT_EQ(rgb.g, c.rgb.g);
    EXPECT_EQ(rgb.b, c.rgb.b);
    const color_cmyk_percent cmyk = color_to_cmyk_percent(c.color);
    EXPECT_EQ(cmyk.c, c.cmyk.c);
    EXPECT_EQ(cmyk.m, c.cmyk.m);
    EXPECT_EQ(cmyk.y, c.cmyk.y);
    EXPECT_EQ(cmyk.k, c.cmyk.k);
    const color_gray_percent gray = color_to_gray_percent(c.color);
    EXPECT_EQ(gray.darkness, c.gray.darkness);
    EXPECT_EQ(gray.lightness, c.gray.lightness);
  }
}

TEST(ColorUnit, NamesAreCutToFit) {
  color_unit_t color;
  color.set_name(std::string(100, 'n'));
  EXPECT_EQ(color.name_view(), std::string(63, 'n'));
  EXPECT_EQ(color.name.back(), '\0');
  // A shorter name must leave nothing of the longer one behind it.
  color.set_name("Teal");
  EXPECT_EQ(color.name_view(), "Teal");
}

TEST(ColorBuiltin, DisplayColoursAgreeWithTheirComponents) {
  for (std::size_t i = 0; i < builtin_color_count; ++i) {
    const color_unit_t color = builtin_color(i);
    SCOPED_TRACE(color.name.data());
    // The position in the built-in list doubles as the id, so reordering the list would change the
    // meaning of stored ids.
    EXPECT_EQ(color.id, static_cast<std::int32_t>(i));
    const color_rgb8 rgb = color_to_rgb8(color);
    EXPECT_EQ(rgb.r, color.display[0]);
    EXPECT_EQ(rgb.g, color.display[1]);
    EXPECT_EQ(rgb.b, color.display[2]);
    EXPECT_EQ(color.real_value, 1.0f);
    EXPECT_EQ(color.int_value, 1);
  }
  EXPECT_EQ(builtin_color(0).name_view(), "Normal Text");
  EXPECT_EQ(builtin_color(8).name_view(), "Gray=50");
}

TEST(ColorTable, NewColoursTakeTheFirstFreeIdFrom128) {
  ceqn_color_table table;
  ASSERT_TRUE(table.add_builtin_colors());
  std::int32_t id = 0;
  // The id 0 in the unit passed in is ignored. It is already taken by a built-in colour, and
  // add_new still succeeds and reports the id it chose.
  ASSERT_TRUE(table.add_new(make_color(0, "Teal", color_model_rgb, 0, 32768, 32768), id));
  EXPECT_EQ(id, 128);
  ASSERT_TRUE(table.add_new(make_color(0, "Plum", color_model_rgb, 32768, 0, 32768), id));
  EXPECT_EQ(id, 129);
  ASSERT_TRUE(table.remove(129));
  // Removing 129 leaves a gap that the search from 128 finds again, so ids are reused and a
  // removed colour's id may later mean another colour.
  ASSERT_TRUE(table.add_new(make_color(0, "Olive", color_model_rgb, 32768, 32768, 0), id));
  EXPECT_EQ(id, 129);

  // A colour read with its id sits in the way of the next new one.
  ASSERT_TRUE(table.add(make_color(130, "Read", color_model_gray, 1000)));
  ASSERT_TRUE(table.add_new(make_color(0, "Sand", color_model_rgb, 60000, 50000, 30000), id));
  EXPECT_EQ(id, 131);
  // The four are Teal, Olive, Read and Sand; Plum was removed.
  EXPECT_EQ(table.count(), 9u + 4u);
}

TEST(ColorTable, DuplicatesAreRefused) {
  ceqn_color_table table;
  ASSERT_TRUE(table.add_builtin_colors());
  EXPECT_FALSE(table.add_builtin_colors());
  // add goes by the id, so id 2 is refused even under a new name. add_new instead refuses a colour
  // that the table already holds, and it leaves the output id at -1.
  EXPECT_FALSE(table.add(make_color(2, "Another red", color_model_rgb, 65535)));
  std::int32_t id = -1;
  EXPECT_FALSE(table.add_new(builtin_color(2), id));
  EXPECT_EQ(id, -1);
  // The same name with other components is a new colour.
  EXPECT_TRUE(table.add_new(make_color(0, "RGB-Red", color_model_rgb, 60000), id));
}

TEST(ColorTable, LookupsLeaveOutputsAloneWhenMissing) {
  ceqn_color_table table;
  ASSERT_TRUE(table.add_builtin_colors());
  color_unit_t out = make_color(77, "untouched", color_model_gray, 5);
  std::size_t position = 99;
  EXPECT_FALSE(table.find(500, out, position));
  EXPECT_EQ(out.id, 77);
  EXPECT_EQ(position, 99u);
  // Nine colours occupy positions 0 to 8, so 9 is the first one out of range. set_at refuses it
  // too and does not append.
  EXPECT_FALSE(table.get(9, out));
  EXPECT_FALSE(table.remove(500));
  EXPECT_FALSE(table.remove_at(9));
  EXPECT_FALSE(table.set_at(9, out));

  ASSERT_TRUE(table.find(4, out, position));
  EXPECT_EQ(out.name_view(), "RGB-Blue");
  EXPECT_EQ(position, 4u);
}

TEST(ColorTable, ReplaceAndSetOverwriteInPlace) {
  ceqn_color_table table;
  ASSERT_TRUE(table.add_builtin_colors());
  table.replace(make_color(3, "Dark green", color_model_rgb, 0, 20000));
  // replace looks for the id and does nothing when it is absent, so the count stays at nine.
  table.replace(make_color(300, "Nowhere", color_model_rgb, 1));
  color_unit_t out;
  ASSERT_TRUE(table.get(3, out));
  EXPECT_EQ(out.name_view(), "Dark green");
  EXPECT_EQ(table.count(), 9u);
  // set_at goes by position, not id. The new unit carries id 0 itself, which is why the lookup by
  // id below still finds it.
  ASSERT_TRUE(table.set_at(0, make_color(0, "Ink", color_model_gray, 0)));
  ASSERT_TRUE(table.find(0, out));
  EXPECT_EQ(out.name_view(), "Ink");
}

// The first entry in table order that passes the tests in the mask wins. A component test can
// reject an entry only when probe and entry both use that model. That is why a CMYK probe with a
// key of 5 finds the RGB entry 10: the CMYK test does not apply to it, and it comes before entry
// 11.
TEST(ColorTable, FindMatchAppliesEveryTestOfTheMask) {
  ceqn_color_table table;
  ASSERT_TRUE(table.add(make_color(10, "Ink", color_model_rgb, 100, 200, 300)));
  ASSERT_TRUE(table.add(make_color(11, "Ink", color_model_cmyk, 1, 2, 3, 4)));
  ASSERT_TRUE(table.add(make_color(12, "Paper", color_model_gray, 60000)));
  // Equal to entry 12 except for int_value, so only that test can turn it down.
  color_unit_t paper_b = make_color(12, "Paper", color_model_gray, 60000);
  paper_b.int_value = 2;

  struct match_case {
    const char* what;
    color_unit_t probe;
    std::uint32_t mask;
    bool found;
    std::int32_t id;
  };
  const match_case cases[] = {
      {"name", make_color(0, "Ink", color_model_gray, 0), color_match_name, true, 10},
      {"name and rgb: other components", make_color(0, "Ink", color_model_rgb, 1, 2, 3),
       color_match_name | color_match_rgb, true, 11},  // the CMYK "Ink" is not compared as RGB
      {"name and rgb: web rgb compares too", make_color(0, "Ink", color_model_web_rgb, 100, 200, 300),
       color_match_name | color_match_rgb, true, 10},
      {"cmyk components", make_color(0, "x", color_model_cmyk, 1, 2, 3, 5), color_match_cmyk, true, 10},
      {"name and cmyk", make_color(0, "Ink", color_model_cmyk, 1, 2, 3, 5), color_match_name | color_match_cmyk,
       true, 10},
      {"name, rgb and cmyk", make_color(0, "Ink", color_model_cmyk, 1, 2, 3, 5),
       color_match_name | color_match_rgb | color_match_cmyk, true, 10},
      {"grey level", make_color(0, "Paper", color_model_gray, 1), color_match_name | color_match_gray, false, 0},
      {"other id, same name", make_color(12, "Paper", color_model_gray, 60000), color_match_other_id_same_name,
       false, 0},
      {"integer value", paper_b, color_match_name | color_match_int_value, false, 0},
      {"no such name", make_color(0, "Sky", color_model_rgb, 0), color_match_name, false, 0},
  };
  for (const auto& c : cases) {
    std::int32_t id = -1;
    EXPECT_EQ(table.find_match(c.probe, id, c.mask), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(id, c.id) << c.what;
    }
  }
}

TEST(ColorTable, DefaultColourIsTheUserOneWhenNamed) {
  platform::user_default_color user;
  user.model = color_model_cmyk;
  // Full magenta ink takes away green alone, hence the display bytes 255, 0, 255 below.
  user.components = {0, 65535, 0, 0};
  user.name = "House Magenta";

  ceqn_color_table with_user;
  with_user.add_default_color(user_default_color_unit(user));
  color_unit_t out;
  ASSERT_EQ(with_user.count(), 1u);
  ASSERT_TRUE(with_user.find(0, out));
  EXPECT_EQ(out.name_view(), "House Magenta");
  EXPECT_EQ(out.model, color_model_cmyk);
  EXPECT_EQ(out.display[0], 255);
  EXPECT_EQ(out.display[1], 0);
  EXPECT_EQ(out.display[2], 255);

  ceqn_color_table without_name;
  // A user colour with an empty name counts as not set, and the built-in colour takes id 0.
  without_name.add_default_color(user_default_color_unit(platform::user_default_color{}));
  ASSERT_TRUE(without_name.find(0, out));
  EXPECT_EQ(out.name_view(), "Normal Text");

  // When the user colour cannot be added, "Normal Text" is not added either (its id is taken).
  ceqn_color_table taken;
  ASSERT_TRUE(taken.add(builtin_color(0)));
  taken.add_default_color(user_default_color_unit(user));
  EXPECT_EQ(taken.count(), 1u);
}

}  // namespace

namespace {

TEST(ColorTable, CurrentDefaultColourComesFromThePalette) {
  installed_doubles doubles;
  // Before the double is given a colour, the empty name signals that the user has none.
  EXPECT_TRUE(current_user_default_color().name_view().empty());
  doubles.state.main_window.default_color = {color_model_gray, {32767, 0, 0, 0}, "Pencil"};
  const color_unit_t color = current_user_default_color();
  EXPECT_EQ(color.id, 0);
  EXPECT_EQ(color.name_view(), "Pencil");
  // The display bytes are worked out from the components: grey 32767 of 65535 becomes 127 of 255.
  EXPECT_EQ(color.display[0], 127);
}

}  // namespace
