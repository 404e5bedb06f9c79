/*
 * Checks the preference block of a document: its style, size, font and colour records, the
 * settings text written from them, and the holder that lets several readings share one block.
 * InitSetting fills the built-in records for a platform and version, the Add and Get calls extend
 * or read them, and GenerateQjf writes them out. Written blocks and extended shared blocks can be
 * reused, so those tests compare each result with one made from a fresh start. Colour channels run
 * from 0 to 1 on Windows and from 0 to 65535 on the Mac, so the same platform must be used for
 * storing and reading.
 */
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "convert/tree/cml_error.h"
#include "convert/tree/cml_preference.h"
#include "convert/cml_test_context.h"

namespace {

// Returned by value, so a test can change its block without touching that of another call.
CMlPreference windows_defaults() {
  CMlPreference preference;
  preference.InitSetting(platform_windows, 842);
  return preference;
}

// The channels are stored as given, so the caller picks the scale of the platform it will read
// with. Name and tint keep their defaults.
ColorRecord color(int id, double red, double green, double blue) {
  ColorRecord record;
  record.id = id;
  record.red = red;
  record.green = green;
  record.blue = blue;
  return record;
}

// The records depend on platform and version. Windows at 842 is named "User Setting" and the Mac
// at 300 "Default Setting", while Windows at 300 writes neither a name nor the sum, integral and
// baseline lines. Its eight styles and five sizes exist but do not show in the block.
TEST(CMlPreference, SettingsBlockOfTheBuiltInRecords) {
  ImportParams windows = linked(ImportParams());
  EXPECT_EQ(windows_defaults().GenerateQjf(&windows),
            "\\SETTING\n{\n\\SSNAME(User Setting)\n\\CLR(0,Normal Text,1,1,0,0,0,0,1.0)\n\\BKCLR(0)\n\\SUM(2)\n"
            "\\INT(1)\n\\SHOWBASE(0)\n}\n");

  CMlPreference mac;
  mac.InitSetting(platform_mac, 300);
  ImportParams mac_params = linked(ImportParams());
  mac_params.platform = platform_mac;
  EXPECT_EQ(mac.GenerateQjf(&mac_params),
            "\\SETTING\n{\n\\SSNAME(Default Setting)\n\\CLR(0,Normal Text,1,1,0,0,0,0,1.0)\n\\BKCLR(0)\n\\SUM(2)\n"
            "\\INT(1)\n\\SHOWBASE(0)\n}\n");
  EXPECT_EQ(mac.rootParams.at(0)[1], 0.59);

  CMlPreference old;
  old.InitSetting(platform_windows, 300);
  EXPECT_EQ(old.GenerateQjf(&windows), "\\SETTING\n{\n\\CLR(0,Normal Text,1,1,0,0,0,0,1.0)\n\\BKCLR(0)\n}\n");
  EXPECT_EQ(old.styleRecords.size(), 8u);
  EXPECT_EQ(old.sizeRecords.size(), 5u);
  EXPECT_TRUE(old.gapRows.empty());
}

TEST(CMlPreference, ColourLinesCarry16BitChannelsOnBothPlatforms) {
  // The reader of "\CLR" takes 0 to 65535; a Windows record holds fractions.
  CMlPreference windows;
  // 128 / 255 of 65535 is 32896, which is the second channel expected below.
  windows.AddColor(color(128, 1.0, 128 / 255.0, 0.0));
  ImportParams windows_params = linked(ImportParams());
  EXPECT_EQ(windows.GenerateQjf(&windows_params), "\\SETTING\n{\n\\CLR(128,,1,1,65535,32896,0,0,1.0)\n}\n");

  CMlPreference mac;
  // Already in the 16-bit scale, so these channels are written without scaling and give the same
  // line as the Windows record.
  mac.AddColor(color(128, 65535, 32896, 0));
  ImportParams mac_params = linked(ImportParams());
  mac_params.platform = platform_mac;
  EXPECT_EQ(mac.GenerateQjf(&mac_params), "\\SETTING\n{\n\\CLR(128,,1,1,65535,32896,0,0,1.0)\n}\n");

  // What the writer gives back reads as the colour it was made from.
  int rgb = 0;
  CMlPreference read_back;
  read_back.AddColor(color(1, 65535, 32896, 0));
  // Read in the Mac scale, 32896 / 65535 * 255 is 128, or 0x80, the byte the colour started from.
  read_back.GetColorRgb(1, rgb, platform_mac);
  EXPECT_EQ(rgb, 0xff8000);
}

// A block is written once for the records it shows and then known again by them, so every record
// must tell blocks apart: a block written after another must be the one a thread that never wrote
// one gives, and the first comes back unchanged.
TEST(CMlPreference, ABlockWrittenAfterAnotherIsWhatAFreshThreadGives) {
  // Changes the first record, the built-in Normal Text. The helper takes a plain function pointer,
  // so the lambdas given to it must not capture anything.
  const auto change_color = [](CMlPreference& p, void (*change)(ColorRecord&)) { change(p.colorRecords.at(0)); };
  const struct {
    const char* what;
    // Gets the import parameters as well as the block, because the platform in them changes the
    // text written for the same records.
    std::function<void(CMlPreference&, ImportParams&)> change;
  } cases[] = {
      {"Mac channels", [](CMlPreference&, ImportParams& p) { p.platform = platform_mac; }},
      {"set name", [](CMlPreference& p, ImportParams&) { SetFixedText(p.setNames.at(0), "User Settinh"); }},
      {"second set name",
       [](CMlPreference& p, ImportParams&) { p.setNames.push_back(p.setNames.at(0)); }},
      {"colour id", [&](CMlPreference& p, ImportParams&) { change_color(p, [](ColorRecord& c) { c.id = 1; }); }},
      {"colour name",
       [&](CMlPreference& p, ImportParams&) {
         change_color(p, [](ColorRecord& c) { SetFixedText(c.name, "Normal Texts"); });
       }},
      {"red", [&](CMlPreference& p, ImportParams&) { change_color(p, [](ColorRecord& c) { c.red = 0.5; }); }},
      {"green", [&](CMlPreference& p, ImportParams&) { change_color(p, [](ColorRecord& c) { c.green = 0.5; }); }},
      {"blue", [&](CMlPreference& p, ImportParams&) { change_color(p, [](ColorRecord& c) { c.blue = 0.5; }); }},
      {"tint", [&](CMlPreference& p, ImportParams&) { change_color(p, [](ColorRecord& c) { c.tint = 0.5; }); }},
      {"colour added", [](CMlPreference& p, ImportParams&) { p.AddColor(color(129, 1.0, 0.0, 0.0)); }},
      {"background colour", [](CMlPreference& p, ImportParams&) { p.backgroundColors.at(0) = 128; }},
      {"sum variant", [](CMlPreference& p, ImportParams&) { p.sumSettings.at(0) = 3; }},
      {"integral variant", [](CMlPreference& p, ImportParams&) { p.intSettings.at(0) = 3; }},
      {"insert baseline shown", [](CMlPreference& p, ImportParams&) { p.showBaseSettings.at(0) = 1; }},
      {"a list emptied", [](CMlPreference& p, ImportParams&) { p.showBaseSettings.clear(); }},
      {"a value moved to the next list",
       [](CMlPreference& p, ImportParams&) {
         // Integral 1 and baseline 0 become integrals 1 and 0 with no baseline. The values in
         // sequence stay the same, so this case fails if blocks are told apart by values without
         // the bounds of their lists.
         p.intSettings.push_back(p.showBaseSettings.at(0));
         p.showBaseSettings.clear();
       }},
  };
  // The built-in records and a colour whose channels read apart on the two platforms.
  const auto plain = [] {
    CMlPreference preference = windows_defaults();
    // Black writes zeros on either platform; without this second colour the Mac case would give
    // the same text as the built-in block.
    preference.AddColor(color(128, 1.0, 0.5, 0.25));
    return preference;
  };
  const ImportParams windows = linked(ImportParams());
  const std::string builtin = plain().GenerateQjf(&windows);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again at the start of each round, so that the changed block directly follows the
    // built-in one on this thread.
    ASSERT_EQ(plain().GenerateQjf(&windows), builtin);
    CMlPreference changed = plain();
    ImportParams params = windows;
    c.change(changed, params);
    const std::string after = changed.GenerateQjf(&params);
    std::string fresh;
    // A new thread has written no block before, so its text cannot come from an earlier one.
    // Joining at once makes the result ready to read on the next lines.
    std::thread([&] { fresh = changed.GenerateQjf(&params); }).join();
    // Guards the case itself: a change that did not reach the text would make the comparison with
    // the fresh thread prove nothing.
    EXPECT_NE(after, builtin);
    EXPECT_EQ(after, fresh);
    EXPECT_EQ(plain().GenerateQjf(&windows), builtin);
  }
}

// Readings share a block until one changes it; a block that gains a colour is shared again with the
// next reading that gains it. Every step must give what the same change to a fresh copy gives, and
// leave the block it started from as it was.
TEST(CMlSharedPreference, EachChangeGivesWhatAFreshCopyGives) {
  const std::shared_ptr<const CMlPreference> defaults = std::make_shared<CMlPreference>(windows_defaults());
  // Called on the spot: the block is filled while it can still be changed, with red as colour 128,
  // and is handed out as const from then on.
  const auto with_red = [] {
    auto block = std::make_shared<CMlPreference>(windows_defaults());
    block->GetColorId(0xff0000, true, platform_windows);
    return std::shared_ptr<const CMlPreference>(std::move(block));
  }();
  const ImportParams windows = linked(ImportParams());
  const std::string defaults_block = defaults->GenerateQjf(&windows);
  const std::string with_red_block = with_red->GenerateQjf(&windows);
  // The order of the cases matters. Red is asked for twice in a row and once more after other
  // colours, so a reused block is met both at once and later. White gets 128 on the defaults but
  // 129 where red already holds 128, and black is the built-in colour 0, so nothing is added for
  // it.
  const struct {
    const char* what;
    std::shared_ptr<const CMlPreference> from;
    int rgb;
    short platform;
    int id;
  } cases[] = {
      {"red", defaults, 0xff0000, platform_windows, 128},
      {"red again", defaults, 0xff0000, platform_windows, 128},
      {"red to a block that holds it", with_red, 0xff0000, platform_windows, 128},
      {"white to a block of other colours", with_red, 0xffffff, platform_windows, 129},
      {"white", defaults, 0xffffff, platform_windows, 128},
      {"white on the other platform", defaults, 0xffffff, platform_mac, 128},
      {"black, which the block holds", defaults, 0x000000, platform_windows, 0},
      {"red once more", defaults, 0xff0000, platform_windows, 128},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Channels are written in the scale of the platform they were added for.
    ImportParams params = windows;
    params.platform = c.platform;
    // A full copy takes the path without sharing and gives the id and the block that the shared
    // path must match.
    CMlPreference fresh = *c.from;
    const int fresh_id = fresh.GetColorId(c.rgb, true, c.platform);
    CMlSharedPreference shared(c.from);
    EXPECT_EQ(shared.AddColor(c.rgb, c.platform), fresh_id);
    EXPECT_EQ(fresh_id, c.id);
    EXPECT_EQ(shared->GenerateQjf(&params), fresh.GenerateQjf(&params));
    EXPECT_EQ(shared->colorRecords.size(), fresh.colorRecords.size());
    // A change made after the colour is this holder's own.
    shared.Own().sumSettings.at(0) = 5;
    // A second holder adds the same colour after the first has set its sum variant to 5. If Own
    // had written into the reused block, the 5 would turn up here.
    CMlSharedPreference next(c.from);
    next.AddColor(c.rgb, c.platform);
    EXPECT_EQ(next->GenerateQjf(&params), fresh.GenerateQjf(&params));
    // Both starting blocks are written again in each round, since a change to either would also
    // spoil the cases after it.
    EXPECT_EQ(defaults->GenerateQjf(&windows), defaults_block);
    EXPECT_EQ(with_red->GenerateQjf(&windows), with_red_block);
  }
}

// A block no one else holds becomes the holder's own without a copy; a shared one is copied first.
TEST(CMlSharedPreference, ABlockHeldByOneHolderAloneIsChangedInPlace) {
  // The pointer is a temporary, so no one else holds the block after this line.
  CMlSharedPreference alone(std::make_shared<CMlPreference>(windows_defaults()));
  const CMlPreference* const before = alone.get();
  alone.Own().sumSettings.at(0) = 5;
  EXPECT_EQ(alone.AddColor(0xff0000, platform_windows), 128);
  // The same address after Own and AddColor shows that neither made a copy.
  EXPECT_EQ(alone.get(), before);
  EXPECT_EQ(alone->sumSettings.at(0), 5);
  EXPECT_EQ(alone->colorRecords.size(), 2u);

  // The named pointer is a second holder, which forces the first Own call to copy.
  const std::shared_ptr<const CMlPreference> kept = std::make_shared<CMlPreference>(windows_defaults());
  CMlSharedPreference sharing(kept);
  sharing.Own().sumSettings.at(0) = 5;
  // The second Own call must go on with the copy made by the first. Starting from kept again would
  // lose the sum variant 5.
  sharing.Own().intSettings.at(0) = 3;
  EXPECT_NE(sharing.get(), kept.get());
  EXPECT_EQ(sharing->sumSettings.at(0), 5);
  EXPECT_EQ(sharing->intSettings.at(0), 3);
  EXPECT_EQ(kept->sumSettings.at(0), 2);
  EXPECT_EQ(kept->intSettings.at(0), 1);
}

TEST(CMlPreference, ChannelsBeyondTheScaleAreHeldToItsEnds) {
  struct channel_case {
    short platform;
    ColorRecord record;
    int rgb;
  };
  // Channels are clamped before they are scaled to a byte. On Windows 145.0 counts as 1.0 and
  // gives ff, -3.0 gives 00, and 0.5 gives 127.5, cut to 7f. On the Mac 70000 counts as 65535.
  const channel_case cases[] = {
      {platform_windows, color(1, 145.0, 0.5, -3.0), 0xff7f00},
      {platform_windows, color(1, 1e9, -1e9, 1.0), 0xff00ff},
      {platform_mac, color(1, 70000, 65535, -1), 0xffff00},
  };
  for (const channel_case& c : cases) {
    CMlPreference preference;
    preference.AddColor(c.record);
    int rgb = 0;
    EXPECT_TRUE(preference.GetColorRgb(1, rgb, c.platform));
    EXPECT_EQ(rgb, c.rgb) << c.record.red;
  }
}

TEST(CMlPreference, FontSizesByIdAndUnit) {
  CMlPreference preference = windows_defaults();
  double value = 0;
  std::string unit;
  EXPECT_TRUE(preference.GetFontSize(test_context(), 0, value, unit));
  EXPECT_EQ(value, 12);
  EXPECT_EQ(unit, "pt");
  EXPECT_TRUE(preference.GetFontSize(test_context(), 3, value, unit));
  EXPECT_EQ(value, 145);
  EXPECT_EQ(unit, "%");

  // Cleared first, so the code and method name read below can only come from the failed lookup.
  test_context().error.Clear();
  // A missing id returns false, reports code 3 and leaves the caller's value at the 145 of the
  // lookup before.
  EXPECT_FALSE(preference.GetFontSize(test_context(), 11, value, unit));
  EXPECT_EQ(value, 145);
  EXPECT_EQ(test_context().error.GetMethodName(), "CMlPreference::GetFontSize");
  EXPECT_EQ(test_context().error.GetCode(), 3);

  // The fields are id, unit and value. Unit 9 is unknown, so the call returns false, yet unlike a
  // missing id it still fills in the value 4 and falls back to "pt".
  preference.AddSize({20, 9, 4});
  EXPECT_FALSE(preference.GetFontSize(test_context(), 20, value, unit));
  EXPECT_EQ(value, 4);
  EXPECT_EQ(unit, "pt");
}

TEST(CMlPreference, ColoursToAndFromRgb) {
  CMlPreference preference = windows_defaults();
  preference.AddColor(color(5, 0.5, 0.25, 1.0));
  int rgb = -1;
  EXPECT_TRUE(preference.GetColorRgb(5, rgb, platform_windows));
  // Fractions are cut, not rounded: 0.5 * 255 is 127.5 and gives 127, and 0.25 * 255 is 63.75 and
  // gives 63.
  EXPECT_EQ(rgb, (127 << 16) | (63 << 8) | 255);
  // An unknown id is no failure here: the call returns true and gives black.
  EXPECT_TRUE(preference.GetColorRgb(99, rgb, platform_windows));
  EXPECT_EQ(rgb, 0);
  preference.AddColor(color(6, 65535, 0, 32768));
  EXPECT_TRUE(preference.GetColorRgb(6, rgb, platform_mac));
  // 32768 / 65535 * 255 is just over 127.5 and is cut to 127.
  EXPECT_EQ(rgb, (255 << 16) | 127);

  CMlPreference fresh = windows_defaults();
  // With the second argument false a missing colour gives -1 and nothing is stored; with true it
  // is added under 128, the first id for added colours, and named after that id.
  EXPECT_EQ(fresh.GetColorId(0xff0000, false, platform_windows), -1);
  EXPECT_EQ(fresh.GetColorId(0xff0000, true, platform_windows), 128);
  ColorRecord added;
  ASSERT_TRUE(fresh.GetColor(128, added));
  EXPECT_STREQ(added.name.data(), "Color 128");
  EXPECT_EQ(added.red, 1.0);
  EXPECT_EQ(added.green, 0.0);
  EXPECT_EQ(added.tint, 1.0);
  EXPECT_EQ(fresh.GetColorId(0xff0000, true, platform_windows), 128);
  EXPECT_EQ(fresh.GetColorId(0, false, platform_windows), 0);
  // Takes 129 by hand, so the next colour added must step past it to 130.
  fresh.AddColor(color(129, 0, 0, 0.5));
  EXPECT_EQ(fresh.GetColorId(0x00ff00, true, platform_windows), 130);
  EXPECT_EQ(fresh.GetColorId(0x0000ff, true, platform_mac), 131);
  ASSERT_TRUE(fresh.GetColor(131, added));
  // A colour added for the Mac is stored in the 16-bit scale, where full blue is 65535 and not
  // 1.0.
  EXPECT_EQ(added.blue, 65535.0);
}

// Unlike colours, fonts count from 0, and asking for a stored name again returns its old id.
TEST(CMlPreference, FontIdsAreAddedFromZero) {
  CMlPreference preference;
  EXPECT_EQ(preference.GetFontId("A", false), -1);
  EXPECT_EQ(preference.GetFontId("A", true), 0);
  EXPECT_EQ(preference.GetFontId("B", true), 1);
  EXPECT_EQ(preference.GetFontId("A", false), 0);
  EXPECT_TRUE(preference.HasFont(1));
  EXPECT_FALSE(preference.HasFont(2));
}

// The size with id 0 is rounded and then held between 10 and 12: 10.4 gives 10, 10.5 gives 11, 9
// is raised to 10 and 24 lowered to 12. 12.5 rounds to 13 and is held at 12.
TEST(CMlPreference, BaseFontSizeFromSizeZero) {
  const struct {
    double value;
    int unit;
    int expected;
  } cases[] = {
      {10.4, size_unit_point, 10}, {10.5, size_unit_point, 11}, {11.6, size_unit_point, 12},
      {9, size_unit_point, 10},    {24, size_unit_point, 12},   {11, size_unit_percent, 11},
      {12.5, size_unit_point, 12},
  };
  for (const auto& c : cases) {
    CMlPreference preference;
    preference.baseFontSize = 0;
    preference.AddSize({0, c.unit, c.value});
    preference.SetBaseFontSize(test_context());
    EXPECT_EQ(preference.baseFontSize, c.expected) << c.value;
  }
  // Without a size 0 the base becomes 11, even though it was 10 before the call.
  CMlPreference missing;
  missing.baseFontSize = 10;
  missing.SetBaseFontSize(test_context());
  EXPECT_EQ(missing.baseFontSize, 11);
}

// The command depends on the base: 13 is \large at base 10 but \normalsize at base 12. The
// smallest commands come with a script style, \scriptscriptstyle for \tiny and \scriptstyle for
// \scriptsize and \footnotesize, while \small and larger have none. At base 11 the step between
// \footnotesize and \small lies between 9.4 and 9.5.
TEST(CMlPreference, LatexSizeCommands) {
  const struct {
    int base;
    double size;
    const char* command;
    const char* scriptStyle;
  } cases[] = {
      {10, 10, "\\normalsize", ""},
      {10, 11, "\\normalsize", ""},
      {10, 12, "\\large", ""},
      {10, 13, "\\large", ""},
      {10, 4, "\\tiny", "\\scriptscriptstyle"},
      {10, 6.4, "\\tiny", "\\scriptscriptstyle"},
      {10, 7, "\\scriptsize", "\\scriptstyle"},
      {10, 8.5, "\\small", ""},
      {10, 30, "\\Huge", ""},
      {12, 12, "\\normalsize", ""},
      {12, 13, "\\normalsize", ""},
      {12, 14, "\\large", ""},
      {12, 5, "\\tiny", "\\scriptscriptstyle"},
      {12, 25, "\\Huge", ""},
      {11, 9.5, "\\small", ""},
      {11, 9.4, "\\footnotesize", "\\scriptstyle"},
  };
  for (const auto& c : cases) {
    CMlPreference preference;
    preference.baseFontSize = c.base;
    EXPECT_EQ(preference.GetSizeCommand(c.size), c.command) << c.base << " " << c.size;
    EXPECT_EQ(preference.GetScriptStyleCommand(c.size), c.scriptStyle) << c.base << " " << c.size;
  }
}

// A letter or digit right after the name prevents a match, as in \largex and \huge2, while a
// blank, a brace, a backslash or the end of the text allows it. The length counts the backslash,
// so \Large gives 6. A position beyond the text, 9 in the five characters of \Huge, gives 0.
TEST(CMlPreference, MatchSizeCommandNeedsAWordEnd) {
  const struct {
    const char* text;
    std::size_t position;
    int length;
    double size;
  } cases[] = {
      {"\\Large x", 0, 6, 14}, {"\\largex", 0, 0, -1},     {"a\\small", 1, 6, 9},
      {"\\tiny", 0, 5, 5},     {"\\huge2", 0, 0, -1},      {"\\normalsize{", 0, 11, 10},
      {"\\Huge", 9, 0, -1},    {"\\LARGE\\x", 0, 6, 17},
  };
  CMlPreference preference;
  preference.baseFontSize = 10;
  for (const auto& c : cases) {
    // Starts at -1 to show that a failed match does not write the size.
    double size = -1;
    EXPECT_EQ(preference.MatchSizeCommand(c.text, c.position, size), c.length) << c.text;
    EXPECT_EQ(size, c.size) << c.text;
  }
}

TEST(CMlPreference, TextStylesTakeTimesNewRoman) {
  CMlPreference preference;
  StyleRecord style;
  // Style 8 is the control: it goes in with the same font as the others but must keep it after the
  // call.
  for (const int id : {7, 8, 17, 27}) {
    style.id = id;
    SetFixedText(style.fontName, "Other");
    preference.AddStyle(style);
  }
  preference.SetTextStyleFont(1);
  for (const int id : {7, 17, 27}) {
    ASSERT_TRUE(preference.GetStyle(id, style));
    EXPECT_STREQ(style.fontName.data(), "Times New Roman");
  }
  ASSERT_TRUE(preference.GetStyle(8, style));
  EXPECT_STREQ(style.fontName.data(), "Other");
}

// Of 300 characters 127 are kept. The name is read back as a C string, so the field must also hold
// the closing zero after them.
TEST(CMlPreference, LongNamesAreCutToTheirFields) {
  CMlPreference preference;
  const std::string name(300, 'n');
  EXPECT_EQ(preference.GetFontId(name, true), 0);
  EXPECT_EQ(std::string(preference.fontRecords[0].name.data()), std::string(127, 'n'));
}

}  // namespace
