/*
 * Tests the colour logic that stands behind the colour dialogs and the colour window. A colour
 * unit holds 16-bit components, which the dialog model shows as 0 to 255 or as percentages,
 * converts when the mode changes and scales back on reading. Colour tables hand out ids, keep
 * names distinct and go through a file and back. The last test runs an edit script to place the
 * caret and then asks which backgrounds the rows there stand for. Expected numbers are written out
 * by hand, so a change in rounding or in numbering shows up here.
 */
#include "app/dialogs/color_models.h"
#include "app/bars/color_window.h"
#include "app/dialogs/named_colors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "editing/ceqn_editor.h"
#include "editing/edit_script.h"
#include "model/settings/ceqn_color_table.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "model/tree/template_ids.h"
#include "platform/platform_doubles.h"

namespace fs = std::filesystem;

namespace {

// Counts matches by searching again one byte after each hit, so overlapping matches count too. The
// leading backslash in the words searched below matters: "\CLR(" does not match inside "\BKCLR(".
std::size_t occurrences(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// Builds a process colour: separation 1 is what describe_color prints as "(Process)", while 2
// gives "(Spot)" and 0 no suffix. Components run from 0 to 65535 whatever the model, and those
// left out of the braces are zero.
color_unit_t named(const char* name, std::uint16_t model, std::array<std::uint16_t, 4> components) {
  color_unit_t color;
  color.set_name(name);
  color.model = model;
  color.components = components;
  color.separation = 1;
  color.real_value = 1.0f;
  color.int_value = 1;
  return color;
}

TEST(NamedColors, TableOrderValuesAndAliases) {
  // Numbers in the table start at 1 and positions at 0, so the colour numbered 3 sits at index 2.
  // Values are packed as 0xRRGGBB.
  ASSERT_EQ(named_colors().size(), 147u);
  const struct {
    int number;
    const char* name;
    std::uint32_t value;
  } rows[] = {
      {1, "AliceBlue", 0xF0F8FF}, {3, "Aqua", 0x00FFFF},     {21, "Cyan", 0x00FFFF},  {25, "DarkGray", 0xA9A9A9},
      {26, "DarkGrey", 0xA9A9A9}, {27, "DarkGreen", 0x006400}, {31, "Darkorange", 0xFF8C00},
      {60, "IndianRed ", 0xCD5C5C}, {61, "Indigo ", 0x4B0082}, {147, "YellowGreen", 0x9ACD32},
  };
  for (const auto& r : rows) {
    const named_color& color = named_colors()[static_cast<std::size_t>(r.number - 1)];
    EXPECT_EQ(color.number, r.number);
    EXPECT_STREQ(color.name, r.name);
    EXPECT_EQ(color.value, r.value) << r.name;
  }
  // Searches answer with an index, not a number: Aqua, number 3, is found at 2. Passing the last
  // hit plus one continues the search, so 3 leads to Cyan at 20, and 21 finds no further name. A
  // start past the last entry gives -1 as well.
  EXPECT_EQ(find_named_color(0x00FFFF), 2);
  EXPECT_EQ(find_next_named_color(3, 0x00FFFF), 20);
  EXPECT_EQ(find_next_named_color(21, 0x00FFFF), -1);
  EXPECT_EQ(find_next_named_color(147, 0xF0F8FF), -1);
  EXPECT_EQ(find_named_color(0x010203), -1);
  // The entry text takes the number, not the index, which leaves 0 free for a colour without a
  // name.
  EXPECT_EQ(named_color_entry_text(3), "3  Aqua");
  EXPECT_EQ(named_color_entry_text(0), "Custom color");
}

TEST(ColorDefinition, GrayBlackShowsBrightnessAndSwatch) {
  color_definition dialog;
  dialog.set_mode(color_mode_gray);
  // Field 0 is the black percentage and field 1 follows it as 100 - 30 = 70. The swatch shows the
  // brightness: 70 % of 255 is 178.5, rounded to 179.
  ASSERT_TRUE(dialog.set_value(0, 30));
  EXPECT_EQ(dialog.values()[1], 70u);
  EXPECT_EQ(dialog.label(1), "Brightness :");
  const color_rgb8 swatch = dialog.preview();
  EXPECT_EQ(swatch.r, 179);
  EXPECT_EQ(swatch.g, 179);
  EXPECT_EQ(swatch.b, 179);
  color_unit_t color;
  // The stored gray component is lightness, not the black that was entered: 0.7 * 65535 = 45874.5,
  // rounded to 45875.
  dialog.read_back(color);
  EXPECT_EQ(color.model, 3);
  EXPECT_EQ(color.separation, 0);
  EXPECT_EQ(color.components[0], 45875);  // 70 % lightness
}

TEST(ColorDefinition, OnlyGraysBrightnessAndTheKeptSeparationAndOverprintTakeNoInput) {
  color_unit_t spot;
  spot.model = 2;
  spot.separation = 2;
  spot.int_value = 3;  // overprint On
  // The second start already has a spot separation and overprint, so the disabled controls are
  // shown not to depend on a default colour. One dialog then goes through the modes in turn,
  // carrying its state along.
  for (const color_definition& start : {color_definition(), color_definition(spot)}) {
    color_definition dialog = start;
    for (const int mode : {color_mode_rgb, color_mode_cmyk, color_mode_gray, color_mode_web}) {
      dialog.set_mode(mode);
      const color_definition::enables enables = dialog.enabled_controls();
      EXPECT_FALSE(enables.separation) << mode;
      EXPECT_FALSE(enables.overprint) << mode;
      // Field 1 is off in gray because it is worked out from field 0.
      const std::array<bool, 4> values = {true, mode != color_mode_gray, true, true};
      EXPECT_EQ(enables.values, values) << mode;
    }
  }
}

TEST(ColorDefinition, WebValuesFindTheirNamesAndAliases) {
  color_definition dialog;
  dialog.set_mode(color_mode_web);
  // Enters 0, 255, 255, which is 0x00FFFF, a value that two names in the table share.
  for (int field = 0; field < 3; ++field) ASSERT_TRUE(dialog.set_value(field, field == 0 ? 0 : 255));
  EXPECT_EQ(dialog.alias_text(), "(Aqua =\n Cyan)");
  // The entry is the one-based number, and the first of the equal names is chosen until the user
  // picks another.
  EXPECT_EQ(dialog.named_entry(), 3);
  dialog.pick_named(21);
  EXPECT_EQ(dialog.named_entry(), 21);  // the user's pick of the second name stays
  EXPECT_EQ(dialog.alias_text(), "(Aqua =\n Cyan)");

  color_definition custom;
  custom.set_mode(color_mode_web);
  for (int field = 0; field < 3; ++field) custom.set_value(field, static_cast<unsigned>(field + 1));
  EXPECT_EQ(custom.named_entry(), 0);
  EXPECT_EQ(custom.alias_text(), "");
  EXPECT_EQ(custom.unit_text(0) + custom.unit_text(1) + custom.unit_text(2), "(0x01)(0x02)(0x03)");

  color_definition from_cmyk;
  from_cmyk.set_mode(color_mode_cmyk);
  // Full magenta and yellow without cyan or black is pure red, so the switch to web mode must
  // arrive at exactly 0xFF0000 for the name lookup to succeed.
  for (int field = 0; field < 4; ++field) from_cmyk.set_value(field, field == 1 || field == 2 ? 100 : 0);
  from_cmyk.set_mode(color_mode_web);
  EXPECT_EQ(from_cmyk.values()[0], 255u);
  EXPECT_EQ(from_cmyk.named_entry(), find_named_color(0xFF0000) + 1);
  EXPECT_EQ(from_cmyk.unit_text(0), "(0xFF)");
}

TEST(ColorDefinition, LimitsRefuseValuesAndKeepThePrevious) {
  const struct {
    int mode;
    int field;
    unsigned value;
    bool taken;
  } cases[] = {
      {color_mode_rgb, 0, 300, false}, {color_mode_rgb, 0, 255, true}, {color_mode_cmyk, 3, 101, false},
      {color_mode_cmyk, 3, 100, true}, {color_mode_gray, 0, 101, false}, {color_mode_web, 2, 256, false},
  };
  for (const auto& c : cases) {
    color_definition dialog;
    dialog.set_mode(c.mode);
    // 7 is within the limits of each mode used here, so a refused value can be told from a taken
    // one by whether 7 is still there.
    ASSERT_TRUE(dialog.set_value(c.field, 7));
    EXPECT_EQ(dialog.set_value(c.field, c.value), c.taken) << c.mode << " " << c.value;
    EXPECT_EQ(dialog.values()[static_cast<std::size_t>(c.field)], c.taken ? c.value : 7u);
  }
}

TEST(ColorDefinition, AutomaticNamesByModeAndSeparation) {
  color_definition dialog;
  dialog.set_name("typed");
  dialog.set_mode(color_mode_web);
  // The automatic name only covers the typed one. It follows later value changes, and switching it
  // off brings "typed" back.
  dialog.set_automatic_name(true);
  dialog.set_value(0, 255);
  EXPECT_EQ(dialog.name(), "Web #FF0000");
  dialog.set_automatic_name(false);
  EXPECT_EQ(dialog.name(), "typed");

  color_unit_t spot = named("Ink", 1, {65535, 0, 0, 0});
  spot.separation = 2;
  color_definition edited(spot);
  // The list position is one less than the stored separation: 2 gives 1.
  EXPECT_EQ(edited.separation_index(), 1);
  edited.set_automatic_name(true);
  EXPECT_EQ(edited.name(), "SPOT R=255 G=0 B=0");
  edited.set_mode(color_mode_cmyk);
  EXPECT_EQ(edited.name(), "SPOT C=0 M=100 Y=100 K=0");
  edited.set_mode(color_mode_gray);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix
  // without fixing the number.
  EXPECT_EQ(edited.name().rfind("Gray=", 0), 0u);  // grey has no spot mark
  color_unit_t back;
  // Passing through gray must not lose the spot separation, which is read back as 2 once the mode
  // is RGB again.
  edited.set_mode(color_mode_rgb);
  edited.read_back(back);
  EXPECT_EQ(back.separation, 2);
}

TEST(ColorWindow, UniqueNamesAndNameChecks) {
  ceqn_color_table table;
  std::int32_t id = 0;
  ASSERT_TRUE(table.add_new(named("Blue", 1, {0, 0, 65535, 0}), id));
  ASSERT_TRUE(table.add_new(named("Blue - 2", 1, {0, 0, 30000, 0}), id));
  EXPECT_EQ(unique_color_name(table, "Blue"), "Blue - 3");
  EXPECT_EQ(unique_color_name(table, "Red"), "Red");
  // Adds under the next free name and returns the new id, which the checks below use as the
  // colour's own.
  const std::optional<std::int32_t> added = add_unique_color(table, named("Blue", 1, {0, 0, 1, 0}));
  ASSERT_TRUE(added);
  color_unit_t stored;
  ASSERT_TRUE(table.find(*added, stored));
  EXPECT_EQ(stored.name_view(), "Blue - 3");
  // A long base is shortened so that the number still fits the 63 bytes of a name.
  ASSERT_TRUE(table.add_new(named(std::string(63, 'n').c_str(), 1, {}), id));
  // The suffix " - 2" takes 4 bytes, so 59 bytes of the base remain.
  EXPECT_EQ(unique_color_name(table, std::string(63, 'n')), std::string(59, 'n') + " - 2");

  // An own id exempts only that colour's current name from the duplicate check; another colour's
  // name is still refused. A null message means the name is accepted.
  const struct {
    std::string name;
    std::optional<std::int32_t> own_id;
    const char* message;
  } checks[] = {
      {std::string(63, 'a'), std::nullopt, nullptr},
      {std::string(64, 'a'), std::nullopt, "Name length is too long!"},
      {"Blue", std::nullopt, "This color name already exists. Use other name."},
      {"Blue", *added, "This color name already exists. Use other name."},
      {"Blue - 3", *added, nullptr},  // its own name again
      {"a(b", std::nullopt, "Inserted color name has a wrong character.\n( '(', ')', ',' )"},
      {"", std::nullopt, "Insert color name please."},
  };
  for (const auto& c : checks) {
    const std::optional<std::string_view> message = check_color_name(c.name, table, c.own_id);
    if (c.message == nullptr) {
      EXPECT_FALSE(message) << c.name;
    } else {
      EXPECT_EQ(message.value_or("none"), c.message) << c.name;
    }
  }
}

TEST(ColorWindow, UserColorFileFallsBackToDefaultsAndRoundTrips) {
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("velmorant_user_colors_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "UserDefaultColor";
  ceqn_color_table table;
  // The file does not exist yet, so the nine colours are the defaults.
  load_user_colors(file, table);
  ASSERT_EQ(table.count(), 9u);
  ASSERT_TRUE(save_user_colors(file, table));
  // Binary mode keeps line ends as they were written, which the check for '\n' below relies on.
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(occurrences(text, "\\CLR("), 9u);
  EXPECT_EQ(occurrences(text, "\\COLOR("), 9u);
  EXPECT_EQ(occurrences(text, "\\BKCLR("), 1u);
  EXPECT_NE(text.find("\\CLR(8,Gray=50,3,"), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);

  std::int32_t id = 0;
  ASSERT_TRUE(table.add_new(named("Ocean", 2, {65535, 0, 0, 0}), id));
  ASSERT_TRUE(save_user_colors(file, table));
  ceqn_color_table read;
  load_user_colors(file, read);
  ASSERT_EQ(read.count(), 10u);
  color_unit_t ocean;
  // The id given before saving must find the same colour after loading, since ids are part of what
  // the file keeps.
  ASSERT_TRUE(read.find(id, ocean));
  EXPECT_EQ(ocean.name_view(), "Ocean");
  EXPECT_EQ(ocean.model, 2);
  EXPECT_EQ(ocean.components[0], 65535);

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load. The table still holds ten colours then, and the load must replace them with the nine
  // defaults, not add to them.
  std::ofstream(file, std::ios::binary) << "not a colour file";
  load_user_colors(file, read);
  EXPECT_EQ(read.count(), 9u);
  fs::remove_all(folder);
}

TEST(ColorWindow, DescriptionsByModel) {
  // Components are scaled and rounded for display: 32768 of 65535 gives 128 of 255, and 6554 gives
  // 10 %. Gray is shown as black, so a lightness of 45875, or 70 %, reads 30 %. An unknown model
  // shows its first three components on the 0 to 255 scale.
  const struct {
    color_unit_t color;
    const char* text;
  } cases[] = {
      {named("a", 1, {65535, 32768, 0, 0}), "RGB :  255,  128,  0  (Process)"},
      {named("b", 2, {65535, 0, 6554, 65535}), "CMYK :  100%,  0%,  10%,  100%  (Process)"},
      {named("c", 3, {45875, 0, 0, 0}), "Gray :  30%  (Process)"},
      {named("d", 4, {65535, 0, 65535, 0}), " Web RGB :  #FF 00 FF  (Process)"},
      {named("e", 9, {0, 65535, 0, 0}), "Unknown Color format :  0, 255, 0  (Process)"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe_color(c.color), c.text);
  color_unit_t spot = named("s", 3, {0, 0, 0, 0});
  spot.separation = 2;
  EXPECT_EQ(describe_color(spot), "Gray :  100%  (Spot)");
  spot.separation = 0;
  EXPECT_EQ(describe_color(spot), "Gray :  100%");
}

}  // namespace

namespace {

// The background rows follow the caret: the box it is in, and the frame around it or else the
// whole equation.
TEST(ColorWindowBackgrounds, TheSecondRowIsTheEnclosingFramesBackgroundElseTheEquations) {
  // Declared before the editors so that it is destroyed after them.
  installed_doubles doubles;
  ceqn_editor editor;
  std::istringstream script("type a\ntemplate 14 0\ntype b\n");
  std::ostringstream notes;
  ASSERT_TRUE(run_edit_script(editor, script, notes).ok);
  const ceq* const frame = ceq_find_template_id_up(editor.caret_box, template_box);
  ASSERT_NE(frame, nullptr);
  // The frame's second child is the box that carries its background.
  ceq* const framed = frame->child->next;

  background_rows rows = background_rows_at_caret(editor);
  EXPECT_EQ(rows.frame_or_full.node, framed);
  EXPECT_EQ(rows.frame_or_full.caption, "Apply Frame Background");
  EXPECT_EQ(rows.box.caption, "Apply Box Background");

  // Two different colours, so that the index tells which background the row took. The rows are a
  // snapshot and have to be fetched again after a change.
  framed->set_back_color(5);
  editor.back_color = 6;
  rows = background_rows_at_caret(editor);
  EXPECT_EQ(rows.frame_or_full.caption, "Remove Frame Background");
  EXPECT_EQ(rows.frame_or_full.index, 5u);  // the frame's, not the equation's nor the caret's colour

  // Outside a frame the row is the whole equation's.
  ceqn_editor plain;
  std::istringstream typed("type a\n");
  ASSERT_TRUE(run_edit_script(plain, typed, notes).ok);
  plain.back_color = 6;
  rows = background_rows_at_caret(plain);
  // A null node marks the row as the whole equation's, whose colour lies in the editor and not in
  // a box.
  EXPECT_EQ(rows.frame_or_full.node, nullptr);
  EXPECT_EQ(rows.frame_or_full.caption, "Remove Full Background");
  EXPECT_EQ(rows.frame_or_full.index, 6u);
  // Colour 0 means no background, which turns the caption from Remove to Apply.
  plain.back_color = 0;
  EXPECT_EQ(background_rows_at_caret(plain).frame_or_full.caption, "Apply Full Background");
}

}  // namespace
