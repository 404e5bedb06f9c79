/*
 * Checks the logic behind the formatting controls: style pane codes, size and zoom lists, and the
 * style and style-set combos. Most tests feed tables to conversion functions, with points as the
 * common measure between the units. The last three run a command_fixture, where text typed into a
 * real document is read back through read_format_controls or changed by a font name or a style-set
 * file. The pane codes link both halves: the editor's style or face becomes a code, and the code
 * becomes pane text or a combo entry.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_test_host.h"
#include "app/bars/format_controls.h"
#include "model/settings/cunit.h"

namespace {

TEST(FormatControls, PaneCodesShowTheirTextOrPickAFaceEntry) {
  struct pane_case {
    int code;
    const char* text;  // null when the pane is left alone
    int style_entry;   // -1 for none
    bool clears_style_combo;
  };
  // A code has one of three results: a text for the pane, an entry of the style combo, or a
  // cleared combo. The leading tab belongs to the text. Codes 11 and 14 pick entries 8 and 11, so
  // the entry is the code less 3.
  const pane_case cases[] = {
      {0, "\tMath Default", -1, false}, {3, "\tL.C. Greek", -1, false}, {10, "\tOperator", -1, false},
      {11, nullptr, 8, false},          {14, nullptr, 11, false},       {19, "\tMulti Styles", -1, false},
      {24, "\tMonospace", -1, false},   {15, nullptr, -1, true},        {25, nullptr, -1, true},
  };
  for (const pane_case& c : cases) {
    const style_pane_update update = style_pane_of_code(c.code);
    EXPECT_EQ(update.pane_text.value_or("(none)"), c.text != nullptr ? c.text : "(none)") << c.code;
    EXPECT_EQ(update.style_entry.value_or(-1), c.style_entry) << c.code;
    EXPECT_EQ(update.clear_style_combo, c.clears_style_combo) << c.code;
  }
}

TEST(FormatControls, TheEditorsStyleAndFaceGiveThePaneCodes) {
  struct style_case {
    std::int32_t style;
    std::int32_t valid;
    int code;  // -1 leaves the pane
  };
  // The second column matters for style 0: with bit 0x02 it gives code 0, without it 19, the code
  // for Multi Styles. Style 1 keeps its code without the bit. Styles 33 and 37 map to 20 and 24,
  // which is 13 less, and 38 is past the end.
  const style_case cases[] = {
      {0, 0x02, 0}, {0, 0, 19}, {1, 0, 1}, {10, 0x02, 10}, {11, 0x02, -1}, {33, 0x02, 20}, {37, 0x02, 24}, {38, 0x02, -1},
  };
  for (const style_case& c : cases) EXPECT_EQ(style_pane_code(c.style, c.valid).value_or(-1), c.code) << c.style;
  // Faces 0 to 3 take codes 11 to 14, the ones that pick a combo entry instead of a pane text.
  EXPECT_EQ(face_pane_code(0).value_or(-1), 11);
  EXPECT_EQ(face_pane_code(3).value_or(-1), 14);
  EXPECT_FALSE(face_pane_code(4).has_value());
  EXPECT_FALSE(face_pane_code(-1).has_value());
}

TEST(FormatControls, SizeListsFollowTheUnit) {
  struct list_case {
    std::int32_t unit;
    std::vector<std::string> texts;
  };
  // In pica texts the number after the p is points, 12 to a pica, so 1p2 is 14 pt and the pica
  // list holds the same sizes as the point list. Percent has no list of its own and shows the
  // points.
  const list_case cases[] = {
      {cunit::pt, {"6 pt", "7 pt", "8 pt", "9 pt", "10 pt", "11 pt", "12 pt", "14 pt", "18 pt", "24 pt"}},
      {cunit::q, {"7 q", "9 q", "10 q", "11 q", "12 q", "13 q", "14 q", "15 q", "16 q", "24 q"}},
      {cunit::mm, {"2 mm", "2.5 mm", "3 mm", "3.5 mm", "4 mm", "4.5 mm", "5 mm", "6 mm", "7 mm", "8 mm"}},
      {cunit::in, {"0.075 in", "0.1 in", "0.125 in", "0.15 in", "0.175 in", "0.2 in", "0.225 in", "0.25 in", "0.3 in", "0.35 in"}},
      {cunit::pc, {"0p6", "0p7", "0p8", "0p9", "0p10", "0p11", "1p0", "1p2", "1p6", "2p0"}},
      {cunit::percent, {"6 pt", "7 pt", "8 pt", "9 pt", "10 pt", "11 pt", "12 pt", "14 pt", "18 pt", "24 pt"}},
  };
  for (const list_case& c : cases) EXPECT_EQ(size_list(c.unit), c.texts) << c.unit;
}

TEST(FormatControls, ChosenSizeEntriesAreThePointsOfTheirUnit) {
  // Entries count from 0, so entry 7 of the point list is 14 pt, and entry 8 of the pica list is
  // 1p6, 12 + 6 = 18 pt.
  EXPECT_DOUBLE_EQ(size_list_points(cunit::pt, 7), 14);
  EXPECT_DOUBLE_EQ(size_list_points(cunit::pc, 8), 18);
  EXPECT_NEAR(size_list_points(cunit::mm, 0), 2 * 72 / 25.4, 1e-4);
  // An entry outside the list takes the seventh: 12 pt, 5 mm, 0.225 in.
  EXPECT_DOUBLE_EQ(size_list_points(cunit::pt, -1), 12);
  // The list has ten entries, so 10 is the first index past its end.
  EXPECT_NEAR(size_list_points(cunit::mm, 10), 5 * 72 / 25.4, 1e-4);
  EXPECT_NEAR(size_list_points(cunit::in, 42), 0.225 * 72, 1e-4);
}

TEST(FormatControls, SizeTextsShowThreeDecimalsAndTheUnit) {
  struct text_case {
    std::int32_t unit;
    float points;
    const char* text;
  };
  const text_case cases[] = {
      {cunit::pt, 12, "12 pt"},      {cunit::pt, 10.5f, "10.5 pt"}, {cunit::mm, 12, "4.233 mm"},
      {cunit::pc, 36, "3p0"},        {cunit::pc, 13, "1p1"},        {cunit::pc, 12.5f, "1.042 pc"},
      {cunit::q, 12, "16.933 q"},    {cunit::in, 18, "0.25 in"},    {cunit::pt, 0, ""},
      {cunit::percent, 6, "50 ??"},  {7, 12, "12 ??"},
  };
  // The last argument is the size a percentage is taken of: 6 of 12 gives 50.
  for (const text_case& c : cases) EXPECT_EQ(size_combo_text(c.unit, c.points, 12), c.text) << c.unit << ' ' << c.points;
}

TEST(FormatControls, TypedSizesAreLengthsInTheUnit) {
  EXPECT_DOUBLE_EQ(typed_size_points(cunit::pt, "14", 12), 14);
  EXPECT_DOUBLE_EQ(typed_size_points(cunit::pc, "1p6", 12), 18);
  EXPECT_NEAR(typed_size_points(cunit::mm, "5 mm", 12), 5 * 72 / 25.4, 1e-4);
  // Text that is not a length gives 0 and not the 12 passed as the third argument.
  EXPECT_DOUBLE_EQ(typed_size_points(cunit::pt, "big", 12), 0);
}

TEST(FormatControls, AnUnlistedZoomIsSortedIntoTheListAndKept) {
  zoom_list zooms;
  EXPECT_EQ(zooms.texts().size(), 9u);
  // show() returns the index of the shown entry. 250 belongs after 200%, at index 3, which moves
  // 300% from 3 to 4.
  EXPECT_EQ(zooms.show(250), 3);
  const std::vector<std::string> with_250 = {"100%", "150%", "200%", "250%", "300%",
                                             "400%", "600%", "800%", "1600%", "3200%"};
  EXPECT_EQ(zooms.texts(), with_250);
  EXPECT_EQ(zooms.show(300), 4);
  EXPECT_EQ(zooms.texts(), with_250);  // kept while a listed zoom shows
  EXPECT_EQ(zooms.show(3200), 9);
  // A zoom Ctrl+wheel reaches replaces the last unlisted one, in its place.
  EXPECT_EQ(zooms.show(1700), 8);
  // With 250% gone, 300% is back at 3 and 1600% at 7, and 1700% stands between 1600% and 3200%.
  EXPECT_EQ(zooms.texts()[7], "1600%");
  EXPECT_EQ(zooms.texts()[8], "1700%");
  EXPECT_EQ(zooms.texts()[3], "300%");
  EXPECT_EQ(zooms.show(110), 1);
  // The count stays at ten because 110% took the place of 1700%: the list holds one unlisted zoom
  // at a time.
  EXPECT_EQ(zooms.texts().size(), 10u);
  EXPECT_EQ(zooms.texts()[1], "110%");
}

TEST(FormatControls, ZoomTextsRunTheirCommandOrGiveARate) {
  EXPECT_EQ(zoom_choice_of_text("100%").command, command_view_zoom_100);
  EXPECT_EQ(zoom_choice_of_text("3200%").command, command_view_zoom_3200);
  const zoom_choice custom = zoom_choice_of_text("250%");
  // Command 0 means that no zoom command fits and the percent is to be used. A percent of 0 as
  // well, as for the last two texts, means the text gave no usable rate.
  EXPECT_EQ(custom.command, 0);
  EXPECT_EQ(custom.percent, 250u);
  EXPECT_EQ(zoom_choice_of_text("zoom").percent, 0u);
  EXPECT_EQ(zoom_choice_of_text("-40%").percent, 0u);
}

TEST(FormatControls, StyleEntriesRunTheStyleCommands) {
  // Entries 8 to 11 are the faces, in the same order in which pane codes 11 to 14 pick them. An
  // index outside the list falls back to plain.
  const std::pair<int, command_id> cases[] = {{0, command_style_math_default}, {7, command_style_user_2},
                                              {8, command_style_plain},        {9, command_style_bold},
                                              {10, command_style_italic},      {11, command_style_bold_italic},
                                              {12, command_style_plain},       {-1, command_style_plain}};
  for (const auto& [entry, id] : cases) EXPECT_EQ(style_entry_command(entry), id) << entry;
}

TEST(FormatControls, StyleSetEntriesChooseWhatToApply) {
  struct set_case {
    int index;
    const char* text;
    style_set_action action;
    const char* file;
  };
  // Up to index 4 the position decides and the text does not matter, so even the separator line
  // has an action. From 5 on the text is the name of a style set, and .qjs is added to make the
  // file name.
  const set_case cases[] = {
      {0, "User Setting", style_set_action::none, ""},
      {-1, "", style_set_action::none, ""},
      {1, "Default Setting", style_set_action::default_settings, ""},
      {2, "Factory Setting", style_set_action::factory_settings, ""},
      {3, "StyleSet dialog...", style_set_action::open_dialog, ""},
      {4, "-----------------------------", style_set_action::select_user_setting, ""},
      {5, "Journal", style_set_action::style_set_file, "Journal.qjs"},
  };
  for (const set_case& c : cases) {
    const style_set_choice choice = style_set_choice_of(c.index, c.text);
    EXPECT_EQ(choice.action, c.action) << c.text;
    EXPECT_EQ(choice.file_name, c.file) << c.text;
  }
}

TEST(FormatControls, StyleSetNamesAreTheFoldersStyleSetFiles) {
  // The process id in the folder name keeps test runs at the same time from sharing files.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("velmorant_style_sets_" + std::to_string(::getpid()));
  // A folder whose name ends in .qjs must not be listed as a style set. Creating it also creates
  // its parent, which the files below need.
  std::filesystem::create_directories(folder / "folder.qjs");
  for (const char* name : {"Journal.qjs", "Book.qjs", "notes.txt", ".qjs"}) std::ofstream(folder / name) << "x";
  // The names come back sorted and without their extension, though Journal was written first. The
  // file named just .qjs has no name before the extension and is left out.
  EXPECT_EQ(style_set_names(folder.string()), (std::vector<std::string>{"Book", "Journal"}));
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(style_set_names(folder.string()).empty());
}

TEST(FormatControls, TheRefreshReadsTheFormatAtTheCaretAndMixedStyles) {
  command_fixture f;
  f.edit("type ab\n");
  format_controls_state state = read_format_controls(f.document->editor());
  EXPECT_EQ(state.style_code.value_or(-1), 2);  // variables
  EXPECT_EQ(state.face_code.value_or(-1), 13);  // italic
  EXPECT_FLOAT_EQ(state.points, 12);
  EXPECT_FALSE(state.font_name.empty());
  // The selection now covers letters and a digit, which have different styles, so the style code
  // has to become the one for mixed styles.
  f.edit("type 2\nselect 0.0 0.3\n");
  state = read_format_controls(f.document->editor());
  EXPECT_EQ(style_pane_of_code(state.style_code.value_or(-1)).pane_text.value_or(""), "\tMulti Styles");
}

// The combos' document operations: a face by name, and a style-set file.
TEST(FormatControls, AFaceNameAppliesToTheSelectionUnlessTooShort) {
  command_fixture f;
  f.edit("type ab\nselect 0.0 0.2\n");
  const std::string before = f.bytes();
  EXPECT_FALSE(f.document->ApplyFontName("Ar"));
  EXPECT_EQ(f.bytes(), before);
  ASSERT_TRUE(f.document->ApplyFontName("Courier New"));
  EXPECT_EQ(read_format_controls(f.document->editor()).font_name, "Courier New");
}

TEST(FormatControls, AStyleSetFileTakesItsSettingsOrIsRefusedWhole) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("velmorant_style_set_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The style set: a document whose full size is 18 pt.
  command_fixture source;
  source.document->editor().set_size_entry(0, cunit(cunit::pt, 18));
  const std::string style_set = source.bytes();
  // The cut below makes a file of 1499 bytes only if there are at least 1500 to cut from. That is
  // one byte under the limit, while broken.qjs has exactly 1500, so it passes the length check and
  // must be refused for its content.
  ASSERT_GE(style_set.size(), 1500u);
  std::ofstream(folder / "big.qjs", std::ios::binary) << style_set;
  std::ofstream(folder / "short.qjs", std::ios::binary) << style_set.substr(0, 1499);
  std::ofstream(folder / "broken.qjs", std::ios::binary) << std::string(1500, 'x');

  command_fixture f;
  f.edit("type ab\n");
  // Typing has marked the document as modified. Clearing the flags lets the checks below show what
  // ApplyStyleSetFile alone does to them.
  f.document->ClearChangeFlags();
  const std::string before = f.bytes();
  for (const char* refused : {"short.qjs", "broken.qjs", "missing.qjs"}) {
    EXPECT_FALSE(f.document->ApplyStyleSetFile(folder / refused)) << refused;
    EXPECT_EQ(f.bytes(), before) << refused;
    EXPECT_FALSE(f.document->IsModified()) << refused;
  }
  // Each of the three refused files has to give one message, the missing one included.
  EXPECT_EQ(f.prompt.messages.size(), 3u);
  ASSERT_TRUE(f.document->ApplyStyleSetFile(folder / "big.qjs"));
  EXPECT_DOUBLE_EQ(f.document->editor().full_size_points(), 18);
  EXPECT_TRUE(f.document->IsModified());
  std::filesystem::remove_all(folder);
}

}  // namespace
