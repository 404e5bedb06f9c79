/*
 * Checks the logic behind the import and export options pages without opening a window. Free
 * functions turn stored numbers into list positions or texts and back, with a fallback for values
 * the lists do not offer. The sheet edits its own copy of the options, and only accept carries
 * that copy into the record. The last test covers the switches that enable controls and clear the
 * check boxes they disable.
 */
#include "app/options/cimport_export_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_profile.h"

namespace {

TEST(ImportExportSheet, RateListShowsAStoredRateOnceAndFallsBackOutsideItsRange) {
  struct row {
    int stored;
    // Both 100 and 200 appear, so a fallback that ignored this argument would fail.
    int default_rate;
    // Eleven rates are fixed. A stored rate adds a twelfth only if it lies from 50 to 800 and is
    // not listed, so 30 and 900 leave the count at 11.
    std::size_t entries;
    std::string selected;
  };
  const row rows[] = {
      {75, 100, 12, "75%"},    // unlisted: a twelfth entry, selected
      {125, 100, 11, "125%"},  // listed
      {30, 100, 11, "100%"},   // below 50: the default
      {900, 200, 11, "200%"},  // above 800: the default
      {800, 200, 11, "800%"},
  };
  for (const row& r : rows) {
    const rate_list list = make_rate_list(r.stored, r.default_rate);
    EXPECT_EQ(list.entries.size(), r.entries) << r.stored;
    // The text is compared, not the index, which leaves open where the added rate stands. A
    // selection of -1 becomes a huge index, and at() then throws instead of reading outside the
    // list.
    EXPECT_EQ(list.entries.at(static_cast<std::size_t>(list.selected)), r.selected) << r.stored;
  }
}

TEST(ImportExportSheet, RateTextFallsBackToTheDefaultAndBeepsOnlyForNumbersOutOfRange) {
  struct row {
    std::string text;
    int expected;
    // Text without a number falls back silently, while a number outside 50 to 800 also beeps. The
    // run of twenty nines is too large for an int, yet it counts as out of range and not as
    // unreadable.
    bool beep;
  };
  const row rows[] = {
      {"250%", 250, false}, {"75%", 75, false}, {"30", 100, true},  {"-5", 100, true},
      {"abc", 100, false},  {"", 100, false},   {"801%", 100, true}, {"99999999999999999999", 100, true},
  };
  for (const row& r : rows) {
    // Starts as true so that a call that leaves it untouched fails the rows expecting no beep.
    bool beep = true;
    EXPECT_EQ(read_rate(r.text, 100, beep), r.expected) << r.text;
    EXPECT_EQ(beep, r.beep) << r.text;
  }
}

TEST(ImportExportSheet, PngResolutionAndClipboardTextListsMapStoredValues) {
  struct png_row {
    int stored;
    std::string shown;
    // What OK would store. A resolution not in the list, such as 500, is shown as 72 dpi and so
    // becomes 72, while 0 is a choice of its own and stays 0.
    int written;
  };
  const png_row pngs[] = {{500, "72 dpi", 72}, {0, "No Resolution info", 0}, {300, "300 dpi", 300},
                          {1300, "72 dpi", 72}, {-1, "72 dpi", 72}, {96, "96 dpi", 96}};
  for (const png_row& r : pngs) {
    const int index = png_resolution_index(r.stored);
    EXPECT_EQ(png_resolution_entries()[static_cast<std::size_t>(index)].text, r.shown) << r.stored;
    EXPECT_EQ(png_resolution_value(index), r.written) << r.stored;
  }
  // No selection gives the same 72 as an unknown resolution.
  EXPECT_EQ(png_resolution_value(-1), 72);

  // Positions and stored values differ: 7 sits at position 5, position 0 writes 1, and 6 has no
  // position at all.
  EXPECT_EQ(clipboard_text_index(7), 5);
  EXPECT_EQ(clipboard_text_index(6), -1);
  // An unused value shows no selection and OK keeps it rather than storing -1.
  EXPECT_EQ(clipboard_text_value(clipboard_text_index(6), 6), 6);
  // Once an entry is chosen, the old unused value 6 no longer matters.
  EXPECT_EQ(clipboard_text_value(0, 6), 1);
}

TEST(ImportExportSheet, PackageMaskDropsTheBitNoEntryStandsFor) {
  // Entry i stands for bit i + 1. The mask 3 has bits 0 and 1 set: bit 1 selects entry 0, bit 0
  // has no entry, and so 2 comes back.
  const std::vector<bool> selected = package_selection(3);
  EXPECT_TRUE(selected[0]);
  EXPECT_FALSE(selected[1]);
  EXPECT_EQ(package_mask(selected), 2);
  // 1022 is bits 1 to 9 without bit 0, so it survives the trip whole.
  EXPECT_EQ(package_mask(package_selection(1022)), 1022);
}

TEST(ImportExportSheet, SpeechLinkChangesOnlyWithTheOwnLinkChoice) {
  ImpExpOptionValues values;
  values.speech_default_link = "http://own.example/?text=";
  store_speech_link(values, 1, "ignored");
  EXPECT_EQ(values.speech_default_link, "http://own.example/?text=");
  // With choice 2 an empty text is stored as it is and does not bring the former link back.
  store_speech_link(values, 2, "");
  EXPECT_EQ(values.speech_default_link, "");
  store_speech_link(values, 2, std::string(200, 'x'));
  // Longer links are cut to 127 characters.
  EXPECT_EQ(values.speech_default_link.size(), 127u);
  // The choice itself is stored along with the link.
  EXPECT_EQ(values.math_speech_use_link, 2);
}

TEST(ImportExportSheet, WorksOnACopyUntilAcceptedAndFactoryKeepsTheFolderTexts) {
  CImportExportOptions record("/home/u/Documents");
  // These three settings differ from the factory state, so the checks below can tell a reset from
  // a value that was never set.
  record.values.eps_rgb_color = 1;
  record.UseDefaultPathConvert = 1;
  record.SetDefaultPathConvert("/out");
  CImportExportSheet sheet(record);
  EXPECT_EQ(sheet.GetUseDefaultPathConvert(), 1);
  EXPECT_EQ(sheet.GetDefaultPathConvert(), "/out");

  sheet.factory_setting();
  EXPECT_EQ(sheet.GetValues().eps_rgb_color, 0);
  EXPECT_EQ(sheet.GetUseDefaultPathConvert(), 0);
  EXPECT_EQ(sheet.GetDefaultPathConvert(), "/out");
  EXPECT_EQ(record.values.eps_rgb_color, 1);  // nothing reaches the record before OK

  // Index 2 is the style set folder, as the checks on the record show. Its switch ends up among
  // the values, while that of the convert folder is a member of the record itself.
  sheet.path(2) = "/sets";
  sheet.use_path(2) = 1;
  sheet.values().math_speech_end_clause = 1;  // meaningless without the all-blocks clause
  // The all-blocks flag is 0 after the factory reset, so accept drops the last-clause flag set
  // above, by the same rule that Load applies.
  sheet.accept(record);
  EXPECT_EQ(record.values.eps_rgb_color, 0);
  EXPECT_EQ(record.UseDefaultPathConvert, 0);
  EXPECT_EQ(record.GetDefaultPathStyleSet(), "/sets");
  EXPECT_EQ(record.values.use_default_path_style_set, 1);
  EXPECT_EQ(record.values.math_speech_end_clause, 0);
}

TEST(ImportExportSheet, PictureSettingsRoundTripThroughTheProfile) {
  platform::memory_profile profile;
  const picture_settings fresh = load_picture_settings(profile);
  EXPECT_EQ(fresh.copy_rate, 100);
  EXPECT_EQ(fresh.export_rate, 200);
  EXPECT_EQ(fresh.png_resolution, 72);
  // The order is copy rate, export rate, PNG resolution. The 0 must come back as 0 and not be
  // taken for a missing entry, which would give 72.
  ASSERT_TRUE(store_picture_settings(profile, {75, 300, 0}));
  const picture_settings stored = load_picture_settings(profile);
  EXPECT_EQ(stored.copy_rate, 75);
  EXPECT_EQ(stored.export_rate, 300);
  EXPECT_EQ(stored.png_resolution, 0);
}

// Which controls the switches enable, by the option each control edits.
bool enabled_control(const ImpExpOptionValues& values, const auto& control) {
  for (const CImportExportSheet::enable_row& row : CImportExportSheet::enable_rows()) {
    // The member pointer is converted to the row's own control type, so pointers to numbers and to
    // strings compare alike. One disabling row is enough, even if others name the same control.
    if (row.control == decltype(row.control)(control) && !CImportExportSheet::enabled(row, values)) return false;
  }
  // A control that no row names counts as enabled.
  return true;
}

TEST(ImportExportSheet, SwitchesDisableAndClearWhatTheyRule) {
  using V = ImpExpOptionValues;
  V values;
  values.clipboard_text = 0;
  values.mathml_imp_use_math_block_for_ms_word = 1;
  values.math_speech_all_end_clause = 0;
  // Set to 1 so that the clearing checked below is a real change.
  values.math_speech_end_clause = 1;
  // Only choice 2, the user's own link, enables the link field.
  values.math_speech_use_link = 1;
  values.speech_default_link = "https://example.org/say?";
  EXPECT_FALSE(enabled_control(values, &V::clipboard_text_idx));
  EXPECT_FALSE(enabled_control(values, &V::mathml_exp_html_header));
  EXPECT_FALSE(enabled_control(values, &V::math_exp_warning_comment));
  EXPECT_FALSE(enabled_control(values, &V::math_speech_end_clause));
  EXPECT_FALSE(enabled_control(values, &V::speech_default_link));
  EXPECT_TRUE(enabled_control(values, &V::eps_rgb_color));

  // Check boxes a switch disables are cleared; a list's choice and a typed link are kept.
  CImportExportSheet::follow_switches(values);
  EXPECT_EQ(values.mathml_exp_html_header, 0);
  EXPECT_EQ(values.math_exp_warning_comment, 0);
  EXPECT_EQ(values.math_speech_end_clause, 0);
  // The test never touches this index, so a default-built object gives the value it must still
  // hold.
  EXPECT_EQ(values.clipboard_text_idx, V{}.clipboard_text_idx);
  EXPECT_EQ(values.speech_default_link, "https://example.org/say?");

  // With all four switches turned the other way each row must pass, so a row that depends on a
  // further switch needs that switch set here too.
  values.clipboard_text = 1;
  values.mathml_imp_use_math_block_for_ms_word = 0;
  values.math_speech_all_end_clause = 1;
  values.math_speech_use_link = 2;
  for (const CImportExportSheet::enable_row& row : CImportExportSheet::enable_rows()) {
    EXPECT_TRUE(CImportExportSheet::enabled(row, values));
  }
}

}  // namespace
