/*
 * Checks the information header of a converted document and two helpers near it. A version, given
 * as a number or as text, is turned into a three-digit number, and a table per platform gives the
 * highest symbol id for it. The header block then names the converter, version and date. The
 * remaining tests cover the line builder and the choice of a font by locale name.
 */
#include <string>

#include <gtest/gtest.h>

#include "convert/tree/cml_information.h"
#include "convert/tree/cml_line_string.h"
#include "convert/tree/cml_locale_fonts.h"
#include "fixed_local_time.h"

namespace {

// The highest row not above the number decides: on platform 0, 371 still gets the 538 of 360,
// while 372 gets 672. The rows differ by platform, so 360 is known on 0 but not on 2. Below the
// first row the id is -1 and the call returns false.
TEST(CMlInformation, VersionNumbersTakeTheLastTableRowNotAbove) {
  const struct {
    short platform;
    short number;
    const char* text;
    short maxSymbolId;
  } cases[] = {
      {0, 842, "8.42", 715}, {0, 360, "3.6.0", 538}, {0, 372, "3.72", 672}, {0, 371, "3.7.1", 538},
      {0, 200, "2.0.0", 530}, {0, 199, "1.9.9", -1},  {0, 709, "7.09", 675}, {1, 842, "8.42", 715},
      {1, 439, "4.39", -1},  {1, 999, "9.99", 715},  {1, 569, "5.69", 672}, {2, 360, "3.60", -1},
  };
  for (const auto& c : cases) {
    CMlInformation information;
    EXPECT_EQ(information.SetVersionFromNumber(c.platform, c.number), c.maxSymbolId != -1) << c.number;
    EXPECT_EQ(information.versionText, c.text);
    EXPECT_EQ(information.GetVersion(), c.number);
    EXPECT_EQ(information.GetMaxSymbolId(), c.maxSymbolId) << c.number;
  }
}

TEST(CMlInformation, VersionTextsGiveThreeDigits) {
  const struct {
    short platform;
    const char* text;
    short version;
    short maxSymbolId;
  } cases[] = {
      {0, "v8.42", 842, 715}, {0, "v3.6.0", 360, 538}, {0, "v2", 200, 530}, {0, "v5", 500, 675},
      {0, "v6.1", 610, 675},  {1, "abc", 0, -1},       {0, "", 0, -1},      {0, "v1.2.3.4", 123, -1},
  };
  for (const auto& c : cases) {
    CMlInformation information;
    EXPECT_EQ(information.SetVersionFromText(c.platform, c.text), c.maxSymbolId != -1) << c.text;
    EXPECT_EQ(information.versionText, c.text);
    EXPECT_EQ(information.GetVersion(), c.version) << c.text;
    EXPECT_EQ(information.GetMaxSymbolId(), c.maxSymbolId) << c.text;
  }
}

using CMlInformationHeader = FixedLocalTime;

// The fixture holds the local time still, so the date line can be compared exactly. Platforms 1
// and 2 both write "Mac", but only 1 adds the window location line.
TEST_F(CMlInformationHeader, HeaderBlockNamesCreatorAndDate) {
  const struct {
    short platform;
    const char* expected;
  } cases[] = {
      {0,
       "\\INFORMATION\n{\n\\CREATOR(Velmorant QJF converter Win v8.42)\n\\DATE(7, 3, 2024, 09:05:00)\n"
       "\\EXPLAIN()\n}\n"},
      {1,
       "\\INFORMATION\n{\n\\CREATOR(Velmorant QJF converter Mac v8.42)\n\\DATE(7, 3, 2024, 09:05:00)\n"
       "\\WINLOC(100,100,600,800)\n\\EXPLAIN()\n}\n"},
      {2,
       "\\INFORMATION\n{\n\\CREATOR(Velmorant QJF converter Mac v8.42)\n\\DATE(7, 3, 2024, 09:05:00)\n"
       "\\EXPLAIN()\n}\n"},
  };
  for (const auto& c : cases) {
    CMlInformation information;
    information.SetVersionFromNumber(c.platform, 842);
    EXPECT_EQ(information.GenerateQjf(nullptr), c.expected);
  }
}

TEST(CMlLineString, EveryLineEndsWithTheLineEnd) {
  CMlLineString lines("\n");
  lines.AddLine("\\INFORMATION");
  lines.AddLine("{");
  EXPECT_EQ(lines.GetText(), "\\INFORMATION\n{\n");
  lines.AddCommand("\\EXPLAIN", "");
  EXPECT_EQ(lines.GetText(), "\\INFORMATION\n{\n\\EXPLAIN()\n");

  // With an empty line end the pieces run together; with a real one even an empty line yields the
  // line end itself.
  CMlLineString joined("");
  joined.AddLine("a");
  joined.AddCommand("\\CREATOR", "x");
  EXPECT_EQ(joined.GetText(), "a\\CREATOR(x)");
  CMlLineString crlf("\r\n");
  crlf.AddLine("");
  EXPECT_EQ(crlf.GetText(), "\r\n");
}

// Names are compared with their case, and an unknown name or a null pointer gives an empty string.
TEST(LocaleFonts, ExactLocaleNamesOnly) {
  EXPECT_EQ(windows_font_for_locale("Japanese_Japan.932"), "MS UI Gothic");
  EXPECT_EQ(windows_font_for_locale("Korean_Korea.949"), "GulimChe");
  EXPECT_EQ(windows_font_for_locale("japanese_japan.932"), "");
  EXPECT_EQ(windows_font_for_locale("C"), "");
  EXPECT_EQ(windows_font_for_locale(nullptr), "");
  EXPECT_EQ(mac_font_for_locale("Korean_Korea.949"), "AppleMyungjo");
  // The Mac Japanese face, as Shift-JIS bytes.
  EXPECT_EQ(mac_font_for_locale("Japanese_Japan.932"), "\x83\x71\x83\x89\x83\x4d\x83\x6d\x8a\x70\x83\x53 Pro W3");
}

}  // namespace
