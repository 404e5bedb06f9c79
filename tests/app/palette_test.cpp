/*
 * Pins down the palettes' numbers: button, cell and popup geometry, the popup's timing, category
 * orders, the packed item record, saved layouts and key labels. The geometry tests take a grid
 * from a scale code, measure a sheet with it, and demand that drawing rectangles and hit tests
 * agree. The popup tests pass explicit times to press and release, so no real clock matters. The
 * layout tests write to a profile held in memory and read the same keys back. PaletteScale is one
 * shared object, so a percentage set in one test stays set for later code in the same process.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "app/palettes/palette_category.h"
#include "app/palettes/palette_item.h"
#include "app/palettes/palette_key_labels.h"
#include "app/palettes/palette_layout.h"
#include "app/palettes/palette_popup.h"
#include "app/palettes/palette_scale.h"
#include "platform/memory_profile.h"

namespace {

TEST(PaletteGeometry, ScaleCodesAndMetrics) {
  struct scale_case {
    int percent;
    int code;
    int cell_width;
    int cell_height;
    int margin;
    int gap;
    int row_pad;
    double factor;
  };
  // The fields follow the struct: percent, code, cell size, margin, gap, row pad and factor. A
  // percentage without a code of its own falls back to code 0, so 125 and -1 give the same metrics
  // as 100.
  const scale_case cases[] = {
      {100, 0, 32, 36, 3, 2, 6, 1.0}, {150, 1, 48, 54, 5, 3, 5, 1.5}, {200, 2, 64, 72, 7, 4, 4, 2.0},
      {300, 3, 96, 108, 10, 6, 3, 3.0}, {125, 0, 32, 36, 3, 2, 6, 1.0}, {-1, 0, 32, 36, 3, 2, 6, 1.0},
  };
  PaletteScale& scale = PaletteScale::Instance();
  EXPECT_EQ(&scale, &PaletteScale::Instance());
  for (const scale_case& c : cases) {
    EXPECT_EQ(scale.SetPercent(PaletteScale::list, c.percent), c.code) << c.percent;
    EXPECT_EQ(scale.CellWidth(PaletteScale::list), c.cell_width) << c.percent;
    EXPECT_EQ(scale.CellHeight(PaletteScale::list), c.cell_height) << c.percent;
    EXPECT_EQ(scale.Margin(PaletteScale::list), c.margin) << c.percent;
    EXPECT_EQ(scale.Gap(PaletteScale::list), c.gap) << c.percent;
    EXPECT_EQ(scale.RowPad(), c.row_pad) << c.percent;
    EXPECT_EQ(scale.Factor(PaletteScale::list), c.factor) << c.percent;
  }
  // The two indexes keep their own codes.
  scale.SetPercent(PaletteScale::list, 300);
  scale.SetPercent(PaletteScale::window, 150);
  EXPECT_EQ(scale.CellWidth(PaletteScale::list), 96);
  EXPECT_EQ(scale.CellWidth(PaletteScale::window), 48);
  scale.SetPercent(PaletteScale::list, 100);
}

TEST(PaletteGeometry, NaturalSizeOfTheDockedPalette) {
  // 2 * (10 gaps + 9 cells + row pad) + 8 wide; 2 * factor + cell + 2 * row pad + 2 high.
  const palette_size expected[] = {{636, 52}, {942, 69}, {1248, 86}, {1862, 122}};
  for (int code = 0; code < PaletteScale::code_count; ++code) {
    EXPECT_EQ(scaled_palette::natural_size(code), expected[code]) << code;
  }
  // Button 17, the last, ends inside the natural width at every code.
  for (int code = 0; code < PaletteScale::code_count; ++code) {
    const palette_size size = scaled_palette::natural_size(code);
    EXPECT_LT(scaled_palette::button_rect(code, 17, size.cy).right, size.cx) << code;
  }
  EXPECT_EQ(scaled_palette::button_rect(0, 2, 52), (myrect{72, 7, 104, 43}));
}

TEST(PaletteGeometry, PopupOfA140By270SheetAt100Percent) {
  const palette_size sheet{140, 270};
  // A column takes 32 + 2 = 34 pixels and a row 36 + 2 = 38. With the margin of 3 and one more
  // pixel, 4 columns need 4 * 34 + 4 = 140 and 7 rows need 7 * 38 + 4 = 270, which is this sheet.
  EXPECT_EQ(scaled_palette::popup_columns(grid_of_code(0), sheet), 4);
  EXPECT_EQ(scaled_palette::popup_rows(grid_of_code(0), sheet), 7);
  EXPECT_EQ(scaled_palette::popup_size(sheet), (palette_size{145, 274}));
  // Item 5 of 4 columns is column 1, row 1, so its frame starts one pitch from that of item 0: 5 +
  // 34 = 39 and 4 + 38 = 42.
  EXPECT_EQ(scaled_palette::popup_cell_rect(grid_of_code(0), sheet, 5), (myrect{39, 42, 73, 79}));
  EXPECT_EQ(scaled_palette::popup_cell_rect(grid_of_code(0), sheet, 0), (myrect{5, 4, 39, 41}));
  // The sheet the program draws for 4 x 7 cells has exactly that size.
  EXPECT_EQ(scaled_palette::sheet_size(grid_of_code(0), 4, 7), sheet);

  struct hit_case {
    int x;
    int y;
    std::optional<int> item;
  };
  // The picks agree with dividing by the 34 by 38 pitch: x = 101 is column 2 and y = 228 is row 6,
  // so the item is 6 * 4 + 2 = 26. At x = 136 the quotient is 4, one column too many, though the
  // popup is 145 wide. x = 145 and y = 274 are the first positions outside it.
  const hit_case hits[] = {
      {0, 0, 0},
      {40, 45, 5},
      {135, 265, 27},  // column 3, row 6 of 4 x 7
      {101, 228, 26},
      {-1, 10, std::nullopt},
      {145, 10, std::nullopt},
      {10, 274, std::nullopt},
      {136, 10, std::nullopt},  // a fifth column the sheet does not hold
  };
  for (const hit_case& h : hits) {
    EXPECT_EQ(scaled_palette::popup_hit_test(grid_of_code(0), sheet, h.x, h.y), h.item) << h.x << "," << h.y;
  }
}

TEST(PaletteGeometry, FloatingCellsMatchTheSheetCellsAtEveryCode) {
  for (int code = 0; code < PaletteScale::code_count; ++code) {
    const sheet_grid grid = grid_of_code(code);
    const palette_size sheet = scaled_palette::sheet_size(grid, 6, 5);
    EXPECT_EQ(scaled_palette::float_columns(grid, sheet), 6) << code;
    EXPECT_EQ(scaled_palette::float_rows(grid, sheet), 5) << code;
    for (int item = 0; item < 30; ++item) {
      const myrect art = scaled_palette::sheet_cell(grid, 6, item);
      const myrect frame = scaled_palette::float_cell_rect(grid, sheet, item);
      // The frame encloses the picture by one pixel at the right and bottom.
      EXPECT_EQ(frame, (myrect{art.left, art.top, art.right + 1, art.bottom + 1})) << code << " " << item;
      const int mid_x = (art.left + art.right) / 2;
      const int mid_y = (art.top + art.bottom) / 2;
      // The popup shows the sheet 3 pixels to the right and 2 down, so the same spot of a picture
      // has both offsets added there, while the floating window takes sheet coordinates as they
      // are.
      EXPECT_EQ(scaled_palette::float_hit_test(grid, sheet, mid_x, mid_y), item) << code << " " << item;
      EXPECT_EQ(scaled_palette::popup_hit_test(grid, sheet, mid_x + 3, mid_y + 2), item) << code << " " << item;
    }
    // The margin strip before the first cell misses.
    EXPECT_EQ(scaled_palette::float_hit_test(grid, sheet, 0, 20), std::nullopt) << code;
  }
}

// The matrices' sheet has cells of its own size, 150 % wide and 175 % high; every other group
// keeps the code's cells. The sheet, its cells and both hit tests follow the group's grid.
TEST(PaletteGeometry, TheMatrixSheetHasLargerCellsThatItsHitTestsFollow) {
  struct grid_case {
    int code;
    sheet_grid matrix;
  };
  // The cells are the code's cells times 1.5 and 1.75, with fractions dropped: at code 1, 48 * 1.5
  // = 72, and 54 * 1.75 = 94.5 gives 94. Margin and gap stay those of the code.
  const grid_case cases[] = {
      {0, {48, 63, 3, 2}}, {1, {72, 94, 5, 3}}, {2, {96, 126, 7, 4}}, {3, {144, 189, 10, 6}},
  };
  for (const grid_case& c : cases) {
    EXPECT_EQ(grid_of_group(c.code, palette_kind_template, template_group_matrix), c.matrix) << c.code;
    for (const int kind : {palette_kind_template, palette_kind_symbol}) {
      for (int group = 0; group < palette_group_count; ++group) {
        // The same group number under the symbol kind is an ordinary group, so the exception needs
        // both the kind and the group to match.
        if (kind == palette_kind_template && group == template_group_matrix) continue;
        EXPECT_EQ(grid_of_group(c.code, kind, group), grid_of_code(c.code)) << c.code << " " << kind << " " << group;
      }
    }
    // 15 matrices in 4 x 4 cells.
    const sheet_grid& grid = c.matrix;
    const palette_size sheet = scaled_palette::sheet_size(grid, 4, 4);
    EXPECT_EQ(sheet, (palette_size{4 * (grid.cell_width + grid.gap) + grid.margin + 1,
                                   4 * (grid.cell_height + grid.gap) + grid.margin + 1}))
        << c.code;
    EXPECT_EQ(scaled_palette::popup_columns(grid, sheet), 4) << c.code;
    EXPECT_EQ(scaled_palette::popup_rows(grid, sheet), 4) << c.code;
    for (int item = 0; item < 15; ++item) {
      const myrect art = scaled_palette::sheet_cell(grid, 4, item);
      EXPECT_EQ(art.width(), grid.cell_width);
      EXPECT_EQ(art.height(), grid.cell_height);
      EXPECT_EQ(scaled_palette::float_cell_rect(grid, sheet, item), (myrect{art.left, art.top, art.right + 1, art.bottom + 1}));
      // Every corner of the picture picks its item in the floating sheet; the middles of the
      // picture and of its frame pick it in the popup, which shows the sheet at (3, 2).
      for (const auto& [x, y] : {std::pair{art.left, art.top}, std::pair{art.right - 1, art.top},
                                 std::pair{art.left, art.bottom - 1}, std::pair{art.right - 1, art.bottom - 1}}) {
        // Right and bottom are exclusive, so the last pixels of the picture are at right - 1 and
        // bottom - 1.
        EXPECT_EQ(scaled_palette::float_hit_test(grid, sheet, x, y), item) << c.code << " " << item;
      }
      const myrect frame = scaled_palette::popup_cell_rect(grid, sheet, item);
      EXPECT_EQ(scaled_palette::popup_hit_test(grid, sheet, (art.left + art.right) / 2 + 3, (art.top + art.bottom) / 2 + 2), item)
          << c.code << " " << item;
      EXPECT_EQ(scaled_palette::popup_hit_test(grid, sheet, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2), item)
          << c.code << " " << item;
    }
    // Past the last column and row of the sheet nothing is picked.
    EXPECT_EQ(scaled_palette::float_hit_test(grid, sheet, sheet.cx, 10), std::nullopt) << c.code;
    EXPECT_EQ(scaled_palette::popup_hit_test(grid, sheet, 10, sheet.cy + 4), std::nullopt) << c.code;
  }
}

TEST(PaletteGeometry, StretchedViewScalesThirtyPixelCells) {
  struct stretch_case {
    int percent;
    int cell;
    palette_size sheet;
    int columns;
    int rows;
  };
  // A cell is 30 pixels times the percentage, and the sheet is stretched before it is divided into
  // cells: 90 x 60 at 150 % becomes 135 x 90, which holds 3 columns and 2 rows of 45.
  const stretch_case cases[] = {
      {100, 30, {123, 213}, 4, 7},
      {150, 45, {123, 213}, 4, 7},  // 184 / 45 and 319 / 45
      {200, 60, {123, 213}, 4, 7},
      {150, 45, {90, 60}, 3, 2},
  };
  for (const stretch_case& c : cases) {
    EXPECT_EQ(stretched_palette::cell(c.percent), c.cell) << c.percent;
    EXPECT_EQ(stretched_palette::columns(c.percent, c.sheet), c.columns) << c.percent;
    EXPECT_EQ(stretched_palette::rows(c.percent, c.sheet), c.rows) << c.percent;
  }
  // 123 * 1.5 = 184.5 and 213 * 1.5 = 319.5 lose their fractions before the popup's extra 5 and 4
  // are added, which gives 189 x 323.
  EXPECT_EQ(stretched_palette::popup_size(150, {123, 213}), (palette_size{189, 323}));
  EXPECT_EQ(stretched_palette::popup_cell_rect(150, {123, 213}, 5), (myrect{49, 49, 94, 93}));
  EXPECT_EQ(stretched_palette::hit_test(150, {123, 213}, 50, 50), 5);
  // x = 185 is inside the 189 wide popup but past the four columns of 45, which end at 180.
  EXPECT_EQ(stretched_palette::hit_test(150, {123, 213}, 185, 10), std::nullopt);
}

TEST(PalettePopup, AQuickClickLeavesThePopupOpenAndAHeldPressClosesItOnRelease) {
  palette_popup_protocol popup;
  // A press opens the group at once, and the release only decides whether it stays: after up to
  // 500 ms it does, while a hold of 501 ms, as from 3000 to 3501 below, closes it.
  popup.press(3, 1000);
  EXPECT_EQ(popup.open_group(), 3);
  EXPECT_TRUE(popup.opened_by_click());
  popup.release(1500);
  EXPECT_EQ(popup.open_group(), 3) << "500 ms is still a click";
  // The next click anywhere closes it.
  popup.press(3, 2000);
  EXPECT_EQ(popup.open_group(), std::nullopt);
  EXPECT_FALSE(popup.opened_by_click());

  popup.press(4, 3000);
  popup.release(3501);
  EXPECT_EQ(popup.open_group(), std::nullopt) << "a press held past 500 ms closes on release";
}

TEST(PalettePopup, MovingOverAnotherButtonSwitchesTheOpenGroup) {
  palette_popup_protocol popup;
  popup.move(2);
  EXPECT_EQ(popup.hover(), 2);
  EXPECT_EQ(popup.open_group(), std::nullopt) << "hovering alone opens nothing";
  popup.move(std::nullopt);
  EXPECT_EQ(popup.hover(), std::nullopt);

  popup.press(1, 0);
  popup.release(0);
  EXPECT_EQ(popup.hover(), std::nullopt);
  // With a group open, moving over another button switches to that button's group without a press;
  // the earlier move, with nothing open, only set the hover.
  popup.move(7);
  EXPECT_EQ(popup.open_group(), 7);
  EXPECT_EQ(popup.hover(), 7);
  popup.move(std::nullopt);
  EXPECT_EQ(popup.open_group(), 7) << "leaving the buttons keeps the popup";
  EXPECT_FALSE(popup.open_group_at(7));
  EXPECT_FALSE(popup.open_group_at(std::nullopt));
  popup.close();
  EXPECT_EQ(popup.open_group(), std::nullopt);
  EXPECT_EQ(popup.hover(), 7) << "closing keeps the hover";
}

TEST(PalettePopup, AClickOnAnotherButtonShowsItsGroupAndOnlyTheOpeningButtonClosesIt) {
  palette_popup_protocol popup;
  std::uint32_t time = 0;
  const auto click = [&](std::optional<int> button) {
    popup.press(button, time += 100);
    popup.release(time += 100);
  };
  click(2);
  click(5);
  EXPECT_EQ(popup.open_group(), 5) << "no click on another button is swallowed";

  // Moving over a button shows its group; the click that follows keeps it shown.
  popup.move(8);
  ASSERT_EQ(popup.open_group(), 8);
  // A group shown by moving needs one click before a second can close it, unlike a group that a
  // click opened, which the next click on its button closes.
  click(8);
  EXPECT_EQ(popup.open_group(), 8);
  click(8);
  EXPECT_EQ(popup.open_group(), std::nullopt) << "a second click on the same button closes";

  // A click beside the buttons closes, and the next click on a button opens again.
  click(1);
  click(std::nullopt);
  EXPECT_EQ(popup.open_group(), std::nullopt);
  click(1);
  EXPECT_EQ(popup.open_group(), 1);
}

// The events' times, not the moments they are handled, tell a click from a held press: a release
// handled late, as after a slow first drawing of a sheet, is still a click.
TEST(PalettePopup, TheHoldTimeIsTheEventsTimeDifferenceAcrossTheCountersWrap) {
  const struct {
    std::uint32_t press, release;
    bool stays_open;
  } cases[] = {
      {0xFFFFFF00u, 0x10u, true},    // 272 ms across the wrap
      {0xFFFFFF00u, 0x200u, false},  // 768 ms across the wrap
      {7000, 7000, true},
  };
  // Unsigned 32-bit subtraction wraps just as the counter does, so 0x10 - 0xFFFFFF00 gives 0x110,
  // which is 272.
  for (const auto& c : cases) {
    palette_popup_protocol popup;
    popup.press(2, c.press);
    popup.release(c.release);
    EXPECT_EQ(popup.open_group().has_value(), c.stays_open) << c.press << " " << c.release;
  }
}

// A popup stays on the screen: below its button, else above it, moved left at the right edge.
TEST(PalettePopup, ThePopupOpensWhereTheScreenHasRoomForIt) {
  const myrect screen{0, 0, 1280, 900};
  const myrect button{100, 700, 132, 736};
  // The popup keeps 3 pixels from the button: below, it starts at 736 + 3 = 739, and a height of
  // 161 just reaches 900. With 268 it goes above, at 700 - 3 - 268 = 429. Where neither side has
  // room it rests on the bottom edge, 900 - 700 = 200, but a popup taller than the screen starts
  // at 0.
  const struct {
    const char* name;
    myrect button;
    palette_size popup;
    mypoint origin;
  } cases[] = {
      {"room below", button, {209, 150}, {100, 739}},
      {"the last row fits exactly", button, {209, 161}, {100, 739}},
      {"no room below", button, {209, 268}, {100, 429}},
      {"past the right edge", {1200, 100, 1232, 136}, {209, 150}, {1071, 139}},
      {"room neither below nor above", {100, 300, 132, 336}, {209, 700}, {100, 200}},
      {"taller than the screen", button, {209, 1000}, {100, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(popup_origin(c.button, c.popup, screen), c.origin) << c.name;
}

TEST(PaletteCategories, EveryGroupOfBothKindsHasOneCategory) {
  std::set<std::string_view> keys;
  for (int kind : {palette_kind_template, palette_kind_symbol}) {
    for (int group = 0; group < palette_group_count; ++group) {
      const std::optional<int> index = palette_category_of(kind, group);
      ASSERT_TRUE(index.has_value()) << kind << " " << group;
      keys.insert(palette_categories()[static_cast<std::size_t>(*index)].key);
    }
  }
  // The set drops repeated keys, so 36 entries from 2 kinds of 18 groups mean that no two groups
  // share a category.
  EXPECT_EQ(keys.size(), 36U);
  EXPECT_EQ(palette_category_of(1, 18), std::nullopt);
  EXPECT_EQ(palette_categories()[24].key, "Integral");
  EXPECT_EQ(palette_categories()[static_cast<std::size_t>(*palette_category_of(0, 6))].key, "Integral");

  // Both orders are permutations of the member order.
  for (const auto* order : {&palette_save_order(), &palette_restore_order()}) {
    const std::set<int> members(order->begin(), order->end());
    EXPECT_EQ(members.size(), 36U);
  }
  EXPECT_EQ(palette_categories()[static_cast<std::size_t>(palette_save_order()[1])].key, "NCup");
  EXPECT_EQ(palette_categories()[static_cast<std::size_t>(palette_save_order()[2])].key, "Operator");
  const auto& restore = palette_restore_order();
  // Align is member 33 but comes last in the restore order, so a position in an order is not a
  // member index and has to be looked up.
  EXPECT_EQ(palette_categories()[static_cast<std::size_t>(restore[33])].key, "TSpace");
  EXPECT_EQ(palette_categories()[static_cast<std::size_t>(restore[34])].key, "AlignV");
  EXPECT_EQ(palette_categories()[static_cast<std::size_t>(restore[35])].key, "Align");
}

TEST(PaletteItem, TheRecordIsTwelveLittleEndianBytes) {
  const std::string record = pack_palette_item({1, 17, 258});
  // The three numbers are stored as 32-bit values, lowest byte first: 258 is 0x102 and becomes 02
  // 01 00 00. The length is given with the literal because its zero bytes would otherwise end the
  // string.
  EXPECT_EQ(record, std::string("\x01\0\0\0\x11\0\0\0\x02\x01\0\0", 12));
  EXPECT_EQ(unpack_palette_item(record), (palette_item{1, 17, 258}));

  // Packing does not check its values, so unpacking has to refuse records of a wrong length and
  // those whose kind, group or item is out of range, such as kind 2 or group 18.
  const std::string refused[] = {
      std::string(),
      record.substr(0, 11),
      record + '\0',
      pack_palette_item({2, 0, 0}),
      pack_palette_item({-1, 0, 0}),
      pack_palette_item({0, 18, 0}),
      pack_palette_item({0, -1, 0}),
      pack_palette_item({0, 0, -5}),
  };
  for (const std::string& bad : refused) EXPECT_EQ(unpack_palette_item(bad), std::nullopt) << bad.size();
}

// A profile that also lists its writes in order, as "key=value".
class listing_profile : public platform::memory_profile {
 public:
  bool write_int(std::string_view section, std::string_view key, int value) override {
    writes.push_back(std::string(section) + ":" + std::string(key) + "=" + std::to_string(value));
    // The value is passed on to the base class as well, so that what was listed can also be read
    // back.
    return memory_profile::write_int(section, key, value);
  }
  std::vector<std::string> writes;
};

TEST(PaletteLayout, BarKeysAreWrittenInTheirOrderAndReadBack) {
  listing_profile profile;
  const bar_layout symbol{true, true, 400, 500, false};
  const bar_layout template_bar{true, false, 30, 800, true};
  const bar_layout tool_bar{false, false, 0, 20, false};
  save_bar_layout(profile, symbol, template_bar, tool_bar);
  // The keys are grouped by meaning and not by bar: first the positions, then the shown flags,
  // then the floating flags and two closing keys. The comparison covers their order as well as
  // their values.
  const std::vector<std::string> golden = {
      "DIVevedav:Srx=400",          "DIVevedav:Sry=500",        "DIVevedav:Trx=30",
      "DIVevedav:Try=800",          "DIVevedav:Erx=0",          "DIVevedav:Ery=20",
      "DIVevedav:SShow=1",          "DIVevedav:TShow=1",        "DIVevedav:EShow=0",
      "DIVevedav:SymbolFloating=1", "DIVevedav:TempFloating=0", "DIVevedav:EditFloating=0",
      "DIVevedav:CPTemp2=33280",    "DIVevedav:OtherSize=0",
  };
  EXPECT_EQ(profile.writes, golden);
  EXPECT_EQ(read_bar_layout(profile, saved_bar::symbol), symbol);
  EXPECT_EQ(read_bar_layout(profile, saved_bar::template_bar), template_bar);
  EXPECT_EQ(read_bar_layout(profile, saved_bar::tool_bar), tool_bar);
}

TEST(PaletteLayout, BarDefaultsOfAFirstStart) {
  const platform::memory_profile empty;
  EXPECT_EQ(read_bar_layout(empty, saved_bar::symbol), (bar_layout{true, false, 30, 305, false}));
  EXPECT_EQ(read_bar_layout(empty, saved_bar::template_bar), (bar_layout{true, false, 30, 250, false}));
  EXPECT_EQ(read_bar_layout(empty, saved_bar::tool_bar), (bar_layout{true, false, 30, 30, false}));
}

TEST(PaletteLayout, TornOffPalettesAreSavedInSaveOrderAndComeBackInRestoreOrder) {
  listing_profile profile;
  std::array<palette_window_layout, palette_category_count> palettes{};
  palettes[6] = {true, true, true, 500, 40};    // NCup, floating and shown
  palettes[33] = {true, true, true, 20, 30};    // Align
  palettes[34] = {true, true, false, 60, 70};   // TSpace, hidden by its close box
  palettes[19] = {true, false, true, 1, 2};     // Fraction, docked
  save_palette_layout(profile, palettes, false);
  // Every category writes its open flag, and just the two counted as open, NCup and Align, add an
  // x and a y: 36 + 4.
  ASSERT_EQ(profile.writes.size(), 36U + 4U);
  EXPECT_EQ(profile.writes[0], "DIVevedav:Cup=0");
  EXPECT_EQ(profile.writes[1], "DIVevedav:NCup=1");
  EXPECT_EQ(profile.writes[2], "DIVevedav:NCup x=500");
  EXPECT_EQ(profile.writes[3], "DIVevedav:NCup y=40");
  EXPECT_EQ(profile.writes[4], "DIVevedav:Operator=0");
  EXPECT_EQ(profile.get_int("DIVevedav", "TSpace", -1), 0);
  EXPECT_EQ(profile.get_int("DIVevedav", "Fraction", -1), 0);

  const myrect area{0, 5, 1230, 825};
  // The last two arguments are subtracted from the stored position: 500 - 4 = 496 and 40 - 2 = 38.
  const std::vector<palette_to_open> expected = {{6, 496, 38}, {33, 16, 28}};
  EXPECT_EQ(palettes_to_restore(profile, area, 4, 2), expected);

  // Hidden for the moment, every torn-off palette still counts as open.
  save_palette_layout(profile, palettes, true);
  EXPECT_EQ(profile.get_int("DIVevedav", "TSpace", -1), 1);
}

TEST(PaletteLayout, OnlyAKeyOfExactlyOneOpensAndPositionsStayOnTheScreen) {
  platform::memory_profile profile;
  profile.write_int("DIVevedav", "Cup", 2);
  profile.write_int("DIVevedav", "Fence", 1);  // no position stored: (10, 10)
  profile.write_int("DIVevedav", "Root", 1);
  profile.write_int("DIVevedav", "Root x", 5000);
  profile.write_int("DIVevedav", "Root y", -300);
  const myrect area{0, 5, 1230, 825};
  // The offsets come off before the clamp: 5000 - 4 is cut to 1230 and -300 - 2 is raised to 5.
  // The other order would give 1226 and 3, and 3 lies above the area.
  const std::vector<palette_to_open> expected = {{18, 6, 8}, {20, 1230, 5}};
  EXPECT_EQ(palettes_to_restore(profile, area, 4, 2), expected);
}

}  // namespace

namespace {

TEST(PaletteKeyLabels, KeysPickTheirPaletteAndButton) {
  const std::pair<char, std::optional<palette_key_pick>> cases[] = {
      {'1', palette_key_pick{0, 0}}, {'9', palette_key_pick{0, 8}},  {'0', palette_key_pick{0, 9}},
      {'A', palette_key_pick{0, 10}}, {'h', palette_key_pick{0, 17}}, {'I', palette_key_pick{1, 0}},
      {'z', palette_key_pick{1, 17}}, {'-', std::nullopt},           {'\0', std::nullopt},
  };
  for (const auto& [key, pick] : cases) EXPECT_EQ(palette_key_of(key), pick) << key;
  // The middle of the column: 34-pixel pitch at 100 %, 51 at 150 %.
  EXPECT_EQ(palette_key_x(0, 0), 17);
  EXPECT_EQ(palette_key_x(0, 17), 595);
  EXPECT_EQ(palette_key_x(1, 3), 178);
}

TEST(PaletteKeyLabels, LabelsSitInTheCornersOfButtonsAndCells) {
  EXPECT_EQ(key_label_points(1.0), 8);
  EXPECT_EQ(key_label_points(1.5), 12);
  // A button (0, 0, 32, 36) at 100 %: (32 - 12, 36 - 12 - 1, 31, 36 - 1 - 1).
  EXPECT_EQ(button_key_label_rect(myrect(0, 0, 32, 36), 1.0), myrect(20, 23, 31, 34));
  EXPECT_EQ(button_key_label_rect(myrect(0, 0, 48, 54), 1.5), myrect(30, 34, 47, 51));
  // A sheet of 4 x 2 cells at 100 %: x = 3 + c x 34 - 2, y = r x 38 + 6.
  const std::vector<myrect> cells = popup_key_label_rects(grid_of_code(0), {4 * 34 + 4, 2 * 38 + 3});
  ASSERT_EQ(cells.size(), 8U);
  EXPECT_EQ(cells[0], myrect(35 - 16, 44 - 18, 35, 44));
  // Columns and rows count from 1 in these formulas, so cell 7, in column 4 and row 2, gets x = 3
  // + 4 * 34 - 2 = 137 and y = 2 * 38 + 6 = 82.
  EXPECT_EQ(cells[7], myrect(137 - 16, 82 - 18, 137, 82));
  // Only the first 36 cells get a letter.
  EXPECT_EQ(popup_key_label_rects(grid_of_code(0), {10 * 34 + 4, 5 * 38 + 3}).size(), 36U);
}

}  // namespace
