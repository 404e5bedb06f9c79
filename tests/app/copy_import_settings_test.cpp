/*
 * Checks which tables an import copies from parsed settings into an equation. Each case pairs a
 * mask of parts with the four tables it should bring, and compares a fresh equation with both the
 * parsed values and an untouched equation. Fonts, the back colour and the sum variant are expected
 * for every mask, even 0.
 */
#include "app/document/copy_import_settings.h"

#include <gtest/gtest.h>

#include "model/tree/ceqn.h"
#include "model/settings/ceqn_settings.h"
#include "platform/platform_doubles.h"

namespace {

// Parsed settings that differ from the built-in ones in every table.
void fill_parsed(ceqn_settings& parsed) {
  // Starting from the built-in settings leaves just the entries changed below to tell a copied
  // table from an untouched one.
  load_builtin_settings(parsed);
  parsed.spacings[57] = cunit(cunit::pt, 9);
  parsed.styles[7].bits = ceqn_style::bold;
  parsed.sizes[0] = cunit(cunit::pt, 20);
  parsed.fonts[3] = mystring("Liberation Sans");
  parsed.back_color = 3;
  parsed.sum_variant = 2;
  color_unit_t red;
  red.set_name("Red");
  std::int32_t id = 0;
  parsed.colors.add_new(red, id);
}

TEST(CopyImportSettings, PartsChooseTheTablesAndTheRestAlwaysComes) {
  installed_doubles doubles;
  ceqn_settings parsed;
  fill_parsed(parsed);
  const struct {
    std::uint32_t parts;
    bool spacings;
    bool styles;
    bool sizes;
    bool colors;
  } cases[] = {
      {import_everything, true, true, true, true},
      {import_spacings, true, false, false, false},
      {import_styles | import_colors, false, true, false, true},
      {import_sizes, false, false, true, false},
      {0, false, false, false, false},
  };
  for (const auto& c : cases) {
    ceqn equation(nullptr);
    // A second new equation supplies the built-in value, so spacing 57 must equal either the
    // parsed 9 pt or this one, as the mask says.
    const ceqn before(nullptr);
    EXPECT_TRUE(copy_import_settings(equation, parsed, c.parts));
    EXPECT_EQ(equation.spacing(57) == parsed.spacings[57], c.spacings) << c.parts;
    EXPECT_EQ(equation.spacing(57) == before.spacing(57), !c.spacings) << c.parts;
    EXPECT_EQ(equation.style(7).bits == ceqn_style::bold, c.styles) << c.parts;
    EXPECT_EQ(equation.size_entry(0) == parsed.sizes[0], c.sizes) << c.parts;
    std::int32_t found = 0;
    color_unit_t red;
    red.set_name("Red");
    // Looks the colour up by name alone, so its place in the table does not matter.
    EXPECT_EQ(equation.colors.find_match(red, found, color_match_name), c.colors) << c.parts;
    EXPECT_EQ(equation.font_name(3).view(), "Liberation Sans") << c.parts;
    EXPECT_EQ(equation.back_color, 3) << c.parts;
    EXPECT_EQ(equation.sum_variant, 2) << c.parts;
  }
}

}  // namespace
