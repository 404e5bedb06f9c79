/*
 * Pins down how a save name is built from a format with macros, which number the following save
 * gets, and how the Save panel turns stored options into a proposed name and a start folder. The
 * dates are fixed values, so no result depends on the clock. Each panel test passes one options
 * object through several steps, and its later checks rely on what the earlier steps left there.
 */
#include "app/document/file_name_macros.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/settings/cimport_export_options.h"
#include "app/document/save_name_panel.h"

namespace {

// std::tm counts years from 1900 and months from 0, so March 2018 is stored as tm_year 118 and
// tm_mon 2.
std::tm local(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(FileNameMacros, ExpandTheDocumentNameDateTimeAndNumber) {
  const std::tm march_5 = local(2018, 3, 5, 9, 7, 4);
  struct row {
    const char* format;
    const char* name;
    int next;
    const char* expected;
  };
  // Letter case tells the month from the minute: at 9:07:04 on March 5, {M2} gives 03 and {m2}
  // gives 07.
  const row rows[] = {
      {"{DOCNAME}-{Y}{M2}{D2}-{#3}", "eq", 7, "eq-20180305-007"},
      {"{Y}.{M}.{D} {H}:{m}:{S}", "eq", 1, "2018.3.5 9:7:4"},
      {"{Y2}{M2}{D2}{H2}{m2}{S2}", "eq", 1, "180305090704"},
      {"{#}", "eq", 29999, "29999"},
      {"n{#5}", "eq", 42, "n00042"},
      {"n{#2}", "eq", 12345, "n12345"},  // at least n digits
      {"{#0}", "eq", 3, "3"},
      // Number macros stop at the first "{#" that is not one; later ones stay, dates do not.
      {"{#2}-{#x}-{#2}-{Y}", "eq", 4, "04-{#x}-{#2}-2018"},
      // The name is copied as it stands, macros in it included.
      {"{DOCNAME}_{DOCNAME}", "{Y}", 1, "{Y}_{Y}"},
      {"plain {text}", "eq", 1, "plain {text}"},
      {"", "eq", 1, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.format);
    EXPECT_EQ(build_file_name(r.format, r.name, march_5, r.next), r.expected);
  }
  // {Y2} is not simply the last two digits of the year: 1999 gives 00, not 99.
  EXPECT_EQ(build_file_name("{Y2}", "eq", local(1999, 1, 1, 0, 0, 0), 1), "00");
}

TEST(FileNameMacros, TheNextValueCountsOnlyWithANumberMacroAndWrapsPast29999) {
  struct row {
    const char* format;
    int next;
    int after;
  };
  // 29999 is still a usable number and its successor is 1. A value already beyond it goes back to
  // 1 even when the format has no number macro.
  const row rows[] = {
      {"{DOCNAME}-{Y}{M2}{D2}-{#3}", 7, 8}, {"{#}", 29999, 1}, {"{#}", 1, 2},
      {"{DOCNAME}", 7, 7},                  {"{#x", 7, 7},     {"{#a}", 7, 8},  // any "{#" whose fourth character is "}"
      {"{DOCNAME}", 30000, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.format);
    EXPECT_EQ(next_name_value(r.format, r.next), r.after);
  }
}

TEST(FileNameMacros, TheDocumentNameIsTheFileNameUpToItsLastDot) {
  EXPECT_EQ(document_name_of("eq.qjf"), "eq");
  EXPECT_EQ(document_name_of("a.b.xml"), "a.b");
  EXPECT_EQ(document_name_of("Equation"), "Equation");
}

}  // namespace

namespace {

TEST(SaveNamePanel, ProposesTheNameAndStoresTheFormatAfterSave) {
  CImportExportOptions options;
  EXPECT_EQ(read_save_name_settings(options), (save_name_settings{true, "{DOCNAME}", 1}));
  const std::tm march_5 = local(2018, 3, 5, 9, 7, 4);
  // While the first field is true the user's format is passed over, so the name is eq and not 007.
  EXPECT_EQ(proposed_save_name({true, "{#3}", 7}, "eq", march_5), "eq");
  const save_name_settings user{false, "{DOCNAME}-{Y}{M2}{D2}-{#3}", 7};
  EXPECT_EQ(proposed_save_name(user, "eq", march_5), "eq-20180305-007");

  // Storing counts as using the number: the name above took 7, so 8 is read back.
  store_save_name_settings(options, user);
  EXPECT_EQ(read_save_name_settings(options), (save_name_settings{false, "{DOCNAME}-{Y}{M2}{D2}-{#3}", 8}));
  store_save_name_settings(options, {false, "{#}", 29999});
  EXPECT_EQ(options.NextValueInNameSaveAs, 1);
  // The default format leaves the user's format and number for the next time.
  store_save_name_settings(options, {true, "ignored", 40});
  // The {#} and the 1 come from the store before this one, not from the text and the 40 just
  // passed.
  EXPECT_EQ(read_save_name_settings(options), (save_name_settings{true, "{#}", 1}));
}

TEST(SaveNamePanel, OpensInTheDefaultFolderOnlyWhenItExists) {
  CImportExportOptions options;
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  options.SetDefaultPathSaveAs(folder.string());
  EXPECT_FALSE(save_as_start_folder(options).has_value());
  options.UseDefaultPathSaveAs = 1;
  EXPECT_EQ(save_as_start_folder(options).value_or(""), folder);
  // The flag is still 1 here, so the missing folder alone makes the result empty.
  options.SetDefaultPathSaveAs((folder / "velmorant-no-such-folder").string());
  EXPECT_FALSE(save_as_start_folder(options).has_value());
}

}  // namespace
