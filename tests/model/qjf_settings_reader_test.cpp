/*
 * Checks how the settings section of a document fills a ceqn_settings record, and how the version
 * and creator in the information section change the result. settings_document builds the text,
 * settings_read runs it through a reader of its own and keeps that reader, and settings_error runs
 * the two sections by hand to get the error code. The import_settings tests check that a caller's
 * record is replaced whole or left alone. The last tests read the same block repeatedly and
 * compare with a read on a new thread, because a block already read on a thread is recognised
 * there.
 */
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/settings/ceqn_settings.h"
#include "model/owntext/ceqn_settings_reader.h"
#include "model/owntext/qjf_errors.h"
#include "model/qjf_test_support.h"
#include "platform/platform_doubles.h"

namespace {

// Puts carriage returns around the section word and the braces, so the reads built on this also
// pass over white space there. The defaults give a version that reorders styles and a creator that
// leaves font names uncut.
std::string settings_document(std::string_view body, std::string_view version = "5, 7, 0",
                              std::string_view creator = "Test") {
  return "\\INFORMATION{\\CREATOR(" + std::string(creator) + ")\\VERSION(" + std::string(version) +
         ")}\r\\SETTING\r{\r" + std::string(body) + "\r}\r";
}

// Reads the text with a fresh reader; the reader keeps the block for inspection.
struct settings_read {
  // The stream is local and ends with the constructor, while the reader lives on, so later checks
  // use only what the reader has stored. read keeps the result of import_settings.
  explicit settings_read(const std::string& source) : text(source) {
    mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
    read = reader.import_settings(&stream);
  }
  // The reference comes from the reader, so it must not outlive this object. Ask again after
  // changing the reader's colours, since the reader may then hold a record of its own.
  const ceqn_settings& block() const { return reader.settings(); }

  std::string text;
  ceqn_import_mgr reader;
  bool read = false;
};

// The code that read_settings throws for the body.
unsigned long settings_error(std::string_view body) {
  // Works one level below import_settings, which reports only success or failure. The caller
  // installs the platform doubles first.
  const std::string text = settings_document(body);
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  reader.set_stream(&stream);
  // Has to come before read_settings: the information section stands first in the stream, and its
  // version and creator decide how some settings are read.
  reader.read_information();
  // Only this call is wrapped, so an error in the information section is not mistaken for the code
  // under test.
  return qjf_thrown_code([&] { reader.read_settings(); });
}

TEST(QjfSettingsReader, TablesTakeTheirEntries) {
  installed_doubles doubles;
  // Long and short command words fill the same tables: \sz and \SIZE, \sp and \SPACING, \mf and
  // \QJFONTS. A size or spacing gives its index, a unit and a value, where unit 1 is percent, 2 is
  // points and 4 is millimetres, so \sz(1,1,55) sets entry 1 to 55 percent. \GAP gives a row index
  // and then eleven values.
  const settings_read r(settings_document(
      "\\sz(1,1,55)\\SIZE(10,2,7.5)\\sp(3,2,1.25)\\SPACING(144,4,3)"
      "\\GAP(2,1,2,3,4,5,6,7,8,9,10,11)\\mf(3,My Face)\\QJFONTS(15,Other\\, Face)"
      "\\SUM(4)\\INT(7)\\BKCLR(12)\\ROOT(0.1,0.2,0.3,0.4,0.5)"));
  ASSERT_TRUE(r.read);
  const ceqn_settings& s = r.block();
  EXPECT_EQ(s.sizes[1], cunit(cunit::percent, 55.0f));
  EXPECT_EQ(s.sizes[10], cunit(cunit::pt, 7.5f));
  EXPECT_EQ(s.spacings[3], cunit(cunit::pt, 1.25f));
  EXPECT_EQ(s.spacings[144], cunit(cunit::mm, 3.0f));
  const std::array<std::int32_t, class_matrix_columns> row = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ(s.class_matrix[2], row);
  // The neighbouring row shows that \GAP changes only the row it names.
  EXPECT_EQ(s.class_matrix[1], default_class_matrix()[1]);
  EXPECT_EQ(s.fonts[3].view(), "My Face");
  EXPECT_EQ(s.fonts[15].view(), "Other, Face");
  EXPECT_EQ(s.sum_variant, 4);
  EXPECT_EQ(s.int_variant, 7);
  EXPECT_EQ(s.back_color, 12);
  // The five root values are kept on the reader and not in the settings block.
  EXPECT_FLOAT_EQ(r.reader.root_values()[4], 0.5f);
  // Untouched entries keep their defaults.
  EXPECT_EQ(s.sizes[0], ceqn_table::size(0));
  EXPECT_EQ(s.spacings[0], ceqn_table::spacing(0));
}

TEST(QjfSettingsReader, OutOfRangeIndexesAreIgnored) {
  installed_doubles doubles;
  // Only the index is wrong in these commands; the other items are well formed. The first index
  // past the end and, for styles and spacings, -1 are skipped without an error, so the read as a
  // whole succeeds.
  const settings_read r(settings_document(
      "\\st(33,X,1)\\st(-1,X,1)\\sz(11,2,9)\\sp(145,2,9)\\sp(-1,2,9)\\GAP(12,1,1,1,1,1,1,1,1,1,1,1)\\mf(16,X)"));
  ASSERT_TRUE(r.read);
  // A record with the built-in settings is the reference, so a write to any entry of the compared
  // tables shows.
  ceqn_settings defaults;
  load_builtin_settings(defaults);
  EXPECT_EQ(r.block().styles, defaults.styles);
  EXPECT_EQ(r.block().sizes, defaults.sizes);
  EXPECT_EQ(r.block().spacings, defaults.spacings);
  EXPECT_EQ(r.block().class_matrix, defaults.class_matrix);
}

TEST(QjfSettingsReader, StyleOrderFollowsTheVersion) {
  installed_doubles doubles;
  // The font names spell out the index in the text, so the slot where a name is found shows how
  // the index was mapped.
  const std::string body = "\\st(30,Thirty,1)\\st(31,ThirtyOne,2)\\st(10,Ten,3)\\st(0,Zero,0)\\st(32,Last,0)";
  const settings_read file_order(settings_document(body, "5, 7, 0"));
  // In this version 30 goes to slot 10, 31 to slot 21 and 10 to slot 11, while 0 and 32 stay where
  // they are. The third item becomes the style bits.
  const auto& f = file_order.block().styles;
  EXPECT_EQ(f[10].font_name.view(), "Thirty");
  EXPECT_EQ(f[10].bits, 1);
  EXPECT_EQ(f[21].font_name.view(), "ThirtyOne");
  EXPECT_EQ(f[11].font_name.view(), "Ten");
  EXPECT_EQ(f[0].font_name.view(), "Zero");
  EXPECT_EQ(f[32].font_name.view(), "Last");

  // With this older version the index in the text is the slot itself.
  const settings_read memory_order(settings_document(body, "3, 8, 8"));
  const auto& m = memory_order.block().styles;
  EXPECT_EQ(m[30].font_name.view(), "Thirty");
  EXPECT_EQ(m[31].font_name.view(), "ThirtyOne");
  EXPECT_EQ(m[10].font_name.view(), "Ten");
}

TEST(QjfSettingsReader, MacStyleSuffixes) {
  installed_doubles doubles;
  // For a Mac creator a trailing Bold or Italic is cut from certain font names and turned into
  // bits, 1 for bold and 2 for italic, so both give 3. Times Bold keeps its suffix even there, and
  // with the Windows creator nothing is cut. The third item is 0 in each text, so the bits can
  // come only from the name.
  const struct {
    std::string_view creator;
    std::string_view name;
    std::string_view kept;
    std::int32_t bits;
  } cases[] = {
      {"Velmorant Mac 5", "VUd Aredid Bold Italic", "VUd Aredid", 3},
      {"Velmorant Mac 5", "QJa Century Bold", "QJa Century", 1},
      {"Velmorant Mac 5", "QJa Greek Italic", "QJa Greek", 2},
      {"Velmorant Mac 5", "Times Bold", "Times Bold", 0},
      {"Velmorant Win 5", "VUd Aredid Bold Italic", "VUd Aredid Bold Italic", 0},
  };
  for (const auto& c : cases) {
    const settings_read r(settings_document("\\st(0," + std::string(c.name) + ",0)", "5, 7, 0", c.creator));
    ASSERT_TRUE(r.read) << c.name;
    EXPECT_EQ(r.block().styles[0].font_name.view(), c.kept) << c.name;
    EXPECT_EQ(r.block().styles[0].bits, c.bits) << c.name;
  }
}

TEST(QjfSettingsReader, OldSpacing129) {
  installed_doubles doubles;
  // Each text gives 9 points. Version 5.1.0 has its value replaced by 0 percent, 5.2.0 keeps it,
  // and so does an all-zero version, which is not treated as an old one.
  const struct {
    std::string_view version;
    cunit expected;
  } cases[] = {
      {"5, 1, 0", cunit(cunit::percent, 0.0f)},
      {"5, 2, 0", cunit(cunit::pt, 9.0f)},
      {"0, 0, 0", cunit(cunit::pt, 9.0f)},
  };
  for (const auto& c : cases) {
    const settings_read r(settings_document("\\sp(129,2,9)", c.version));
    ASSERT_TRUE(r.read);
    EXPECT_EQ(r.block().spacings[129], c.expected) << c.version;
  }
}

TEST(QjfSettingsReader, CommandErrors) {
  installed_doubles doubles;
  // An empty section is an error too. Number errors arrive as syntax errors, as with the value of
  // 1 and 60 zeros, which overflows a float. \GAP needs exactly twelve items, a colour component
  // above 65535 is refused, and 7 and -1 are no units. The last row, with code 0, shows that an
  // unknown command is skipped together with its arguments.
  const struct {
    std::string body;
    unsigned long code;
  } cases[] = {
      {"", qjf_error_syntax},
      {"\\sz(1,2)", qjf_error_syntax},
      {"\\sz(1,2,x)", qjf_error_syntax},
      {"\\sz(1,7,3)", qjf_error_syntax},
      {"\\sp(3,2)", qjf_error_syntax},
      {"\\sp(3,2,1.2.3)", qjf_error_syntax},
      {"\\sp(3,-1,1)", qjf_error_syntax},
      {"\\st(1,X)", qjf_error_syntax},
      {"\\GAP(1,1,1,1,1,1,1,1,1,1,1)", qjf_error_syntax},
      {"\\GAP(1,1,1,1,1,1,1,1,1,1,1,1,1)", qjf_error_syntax},
      {"\\CLR(1,a,1,1,1,1,1,1)", qjf_error_syntax},
      {"\\CLR(1,a,1,1,70000,1,1,1,1.0)", qjf_error_syntax},
      {"\\al(5,1,1,1,1,1,1,1,1,1,1,1,1)", qjf_error_syntax},
      {"\\GLYPH(1,2,3,4,5,6,x)", qjf_error_syntax},
      {"\\ROOT(1,2,3,4)", qjf_error_syntax},
      {"\\sz(1,2,1" + std::string(60, '0') + ")", qjf_error_syntax},
      {"\\sz[1,2,3]", qjf_error_syntax},
      {"\\GLYPH(1,2,3,4,5,6,7)\\UNKNOWN[x](y){z}\\SSNAME(a)\\SHOWBASE(1)", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(settings_error(c.body), c.code) << c.body;
}

TEST(QjfSettingsReader, FontsByNumber) {
  installed_doubles doubles;
  // These fonts are looked up by number and are not bound by the 16 slots of the font table, so
  // 105 is valid. A second entry for number 5 replaces the first, but the replaced face stays in
  // the list of missing fonts.
  const settings_read r(settings_document("\\FONT(5,Five)\\FONT(105,One Hundred Five)\\FONT(5,Newer Five)"));
  ASSERT_TRUE(r.read);
  ASSERT_NE(r.reader.fonts().find(105), nullptr);
  EXPECT_EQ(r.reader.fonts().find(105)->view(), "One Hundred Five");
  EXPECT_EQ(r.reader.fonts().find(5)->view(), "Newer Five");
  EXPECT_EQ(r.reader.fonts().find(6), nullptr);
  // No face is installed under the doubles: each is listed once per entry.
  EXPECT_EQ(doubles.state.missing_fonts.text(), "Five, One Hundred Five, Newer Five");
}

TEST(QjfSettingsReader, MissingFontsOnlyWhenChecked) {
  installed_doubles doubles;
  // Has to be set before the read, because the check for missing faces happens while the fonts are
  // read.
  doubles.state.settings.check_missing_font = 0;
  const settings_read r(settings_document("\\FONT(1,Gone)"));
  ASSERT_TRUE(r.read);
  EXPECT_TRUE(doubles.state.missing_fonts.empty());
}

// A missing id is reported with its number and the test goes on, so the checks after it may fail
// as well.
color_unit_t color_of(const ceqn_settings& s, std::int32_t id) {
  color_unit_t color;
  EXPECT_TRUE(s.colors.find(id, color)) << id;
  return color;
}

TEST(QjfSettingsReader, Colors) {
  installed_doubles doubles;
  // An id, a name, a model, a type, four components and a real value make up \CLR, with an
  // optional integer at the end. \COLOR gives its components as fractions. The short form counts
  // only until the first \CLR, so id 3 is kept and id 4 is not. A repeated id is ignored, which
  // leaves five colours: 3, 130, 131, 132 and 133.
  const settings_read r(settings_document(
      "\\COLOR(3,Old,0.5,1.0,0.0,1.0)"
      "\\CLR(130,Blue\\, dark,1,1,0,0,32768,0,1.0,7)"
      "\\CLR(131,Ink,2,2,65535,65535,0,0,0.5)"
      "\\CLR(132,Grey,3,1,65535,0,0,0,1.0)"
      "\\CLR(133,Odd,9,1,65535,0,0,0,1.0)"
      "\\CLR(130,Duplicate,1,1,1,1,1,1,1.0)"
      "\\COLOR(4,Skipped,0.5,0.5,0.5,1.0)"));
  ASSERT_TRUE(r.read);
  const ceqn_settings& s = r.block();
  EXPECT_EQ(s.colors.count(), 5u);

  // The fraction 0.5 scales to 32767.5 of 65535 and is stored as 32768. Scaled again to a byte for
  // display that is about 127.5, which becomes 128.
  const color_unit_t old = color_of(s, 3);
  EXPECT_EQ(old.components[0], 32768);
  EXPECT_EQ(old.components[1], 65535);
  EXPECT_EQ(old.components[2], 0);
  EXPECT_EQ(old.model, color_model_rgb);
  EXPECT_EQ(old.int_value, 1);
  EXPECT_EQ(old.display, (std::array<std::uint8_t, 4>{128, 255, 0, 0}));

  // The name and the 7 belong to the first entry for 130, so the later duplicate changed nothing.
  // The escaped comma is part of the name.
  const color_unit_t blue = color_of(s, 130);
  EXPECT_EQ(blue.name_view(), "Blue, dark");
  EXPECT_EQ(blue.int_value, 7);
  EXPECT_EQ(blue.display, (std::array<std::uint8_t, 4>{0, 0, 128, 0}));

  // Without a tenth item the integer is 1. Under model 2 the components take colour away: the
  // first at full strength leaves no red, and the third at zero leaves full blue.
  const color_unit_t ink = color_of(s, 131);
  EXPECT_EQ(ink.int_value, 1);
  EXPECT_FLOAT_EQ(ink.real_value, 0.5f);
  EXPECT_EQ(ink.display[2], 255);
  EXPECT_EQ(ink.display[0], 0);

  // One full component under model 3 shows as white. The unknown model 9 is still stored, with all
  // display bytes zero.
  EXPECT_EQ(color_of(s, 132).display, (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
  EXPECT_EQ(color_of(s, 133).display, (std::array<std::uint8_t, 4>{}));
  EXPECT_FALSE(s.colors.find(4, *std::make_unique<color_unit_t>()));
}

TEST(QjfSettingsReader, OlderColorComponents) {
  installed_doubles doubles;
  // Components above 1 are taken as byte values and not as fractions, and only their low eight
  // bits are kept: 300 becomes 44. The byte is not scaled up, so 255 of 65535 is about 0.99 on the
  // display scale and becomes 1, where dropping the low eight bits would give 0.
  const settings_read r(settings_document("\\COLOR(5,Dim,255,300,0.0,1.0)"));
  ASSERT_TRUE(r.read);
  const color_unit_t dim = color_of(r.block(), 5);
  EXPECT_EQ(dim.components[0], 255);
  EXPECT_EQ(dim.components[1], 300 & 0xFF);
  EXPECT_EQ(dim.display[0], 1);
}

TEST(QjfSettingsReader, DefaultColorWhenNoneIsRead) {
  installed_doubles doubles;
  const settings_read r(settings_document("\\BKCLR(1)"));
  ASSERT_TRUE(r.read);
  // A background of 1 is stored as 0. That does not come from the lack of colours, since the first
  // test has none either and keeps its 12.
  EXPECT_EQ(r.block().back_color, 0);
  // A block without colours still ends up with one, whose id is 0.
  ASSERT_EQ(r.block().colors.count(), 1u);
  color_unit_t first;
  ASSERT_TRUE(r.block().colors.get(0, first));
  EXPECT_EQ(first.id, 0);
}

TEST(QjfSettingsReader, Arrowheads) {
  installed_doubles doubles;
  // A count, a value, a width and a height come first, then five pairs of coordinates. Pair 4, the
  // last one, is 9 and 10.
  const settings_read five(settings_document("\\al(5,10,20,30,1,2,3,4,5,6,7,8,9,10)\\ARROWRIGHT(0,1,2,3,0,0,0,0,0,0,0,0,0,0)"));
  ASSERT_TRUE(five.read);
  const ceqn_glyph& left = five.block().left_arrowhead;
  EXPECT_EQ(left.count(), 5);
  EXPECT_EQ(left.value(), 10);
  EXPECT_EQ(left.width(), 20);
  EXPECT_EQ(left.height(), 30);
  EXPECT_EQ(left.point(4), (mypoint{9, 10}));
  // A count of zero leaves the arrowhead without points, even though the list holds ten
  // coordinates.
  EXPECT_EQ(five.block().right_arrowhead.count(), 0);

  // Counts above five are cut to five, also at the largest 32-bit value, so the count cannot run
  // past the points that are stored.
  const settings_read seven(settings_document("\\al(7,10,20,30,1,2,3,4,5,6,7,8,9,10)\\ar(2147483647,1,1,1,1,1,1,1,1,1,1,1,1,1,2)"));
  ASSERT_TRUE(seven.read);
  EXPECT_EQ(seven.block().left_arrowhead.count(), 5);
  EXPECT_EQ(seven.block().right_arrowhead.count(), 5);
}

TEST(QjfSettingsReader, SkipsColorFormAfterFullForm) {
  installed_doubles doubles;
  // Id 9 is new, so it is missing because of the order of the two forms and not as a duplicate.
  const settings_read r(settings_document("\\CLR(140,A,1,1,0,0,0,0,1.0)\\COLOR(9,B,1.0,1.0,1.0,1.0)"));
  ASSERT_TRUE(r.read);
  EXPECT_EQ(r.block().colors.count(), 1u);
}

TEST(QjfImportSettings, FailureLeavesTheRecordUntouched) {
  installed_doubles doubles;
  ceqn_settings record;
  load_builtin_settings(record);
  record.sum_variant = 5;
  record.fonts[0] = "Mine";
  // The valid \SUM(3) comes before the error in the first three texts, so a reader that wrote
  // straight into the record would leave 3 there. The 60 characters of the fourth text end inside
  // the command, just after \SU. The fifth has an empty information section, which is an error as
  // well.
  const std::string bad[] = {
      settings_document("\\SUM(3)\\sp(3,2)"),
      settings_document("\\SUM(3)\\sz(1,2,1,x)\\sz(1,2)"),
      settings_document("\\SUM(3)\\mf(0,Theirs)\\GAP(1)"),
      settings_document("\\SUM(3)").substr(0, 60),
      "\\INFORMATION{}\\SETTING{\\SUM(3)}",
      "",
  };
  for (const std::string& text : bad) {
    EXPECT_FALSE(import_settings(std::span<const char>(text.data(), text.size()), record)) << text;
    // The record is shared by all rows, so a change made by one text would also show in the rows
    // after it.
    EXPECT_EQ(record.sum_variant, 5) << text;
    EXPECT_EQ(record.fonts[0].view(), "Mine") << text;
  }
}

TEST(QjfImportSettings, SuccessReplacesTheRecord) {
  installed_doubles doubles;
  ceqn_settings record;
  load_builtin_settings(record);
  // The text does not mention font 2 or colour 77. Both have to be gone afterwards, since the
  // record is replaced and not merged.
  record.fonts[2] = "Mine";
  color_unit_t stale;
  stale.id = 77;
  record.colors.add(stale);
  const std::string text = settings_document("\\SUM(3)\\CLR(130,Red,1,1,65535,0,0,0,1.0,1)\\mf(0,REDuridadiZ)");
  ASSERT_TRUE(import_settings(std::span<const char>(text.data(), text.size()), record));
  EXPECT_EQ(record.sum_variant, 3);
  EXPECT_EQ(record.fonts[2], mystring(ceqn_table::font_name(2)));
  // The name stored here is not the one in the text, so a face name can be exchanged for another
  // on the way into the record.
  EXPECT_EQ(record.fonts[0].view(), "ZUVivovuzaR");
  EXPECT_EQ(record.colors.count(), 1u);
  EXPECT_EQ(color_of(record, 130).name_view(), "Red");
}

TEST(QjfImportSettings, EveryTruncationFails) {
  installed_doubles doubles;
  // Holds many kinds of settings command, so the cuts below fall inside words, lists, numbers and
  // names.
  const std::string text = settings_document(
      "\\st(0,QJa Century,2)\\sz(0,2,12)\\sp(1,1,50)\\GAP(0,1,2,3,4,5,6,7,8,9,10,11)\\mf(1,QJGreek)"
      "\\al(5,1,2,3,0,0,1,1,2,2,3,3,4,4)\\CLR(130,Blue,1,1,0,0,65535,0,1.0,1)\\COLOR(130,Blue,0.0,0.0,1.0,1.0)"
      "\\BKCLR(0)\\SUM(2)\\INT(1)");
  ceqn_settings record;
  // The whole text has to be accepted first, or the failures below would say nothing about the
  // cuts.
  ASSERT_TRUE(import_settings(std::span<const char>(text.data(), text.size()), record));
  for (std::size_t n = 0; n < text.rfind('}'); ++n) {
    // Set again before each try, so a write by any one prefix shows. The text itself would give 2.
    record.sum_variant = 99;
    EXPECT_FALSE(import_settings(std::span<const char>(text.data(), n), record)) << n;
    EXPECT_EQ(record.sum_variant, 99);
  }
}

// Everything a block gives, compared field by field.
void expect_same_block(const settings_read& got, const settings_read& fresh) {
  // Both objects must outlive the call's references, and both must have been read under the same
  // platform settings to be comparable.
  const ceqn_settings& a = got.block();
  const ceqn_settings& b = fresh.block();
  EXPECT_EQ(got.read, fresh.read);
  EXPECT_EQ(a.styles, b.styles);
  EXPECT_EQ(a.sizes, b.sizes);
  EXPECT_EQ(a.spacings, b.spacings);
  EXPECT_EQ(a.fonts, b.fonts);
  EXPECT_EQ(a.class_matrix, b.class_matrix);
  EXPECT_EQ(a.sum_variant, b.sum_variant);
  EXPECT_EQ(a.int_variant, b.int_variant);
  EXPECT_EQ(a.back_color, b.back_color);
  EXPECT_EQ(a.left_arrowhead, b.left_arrowhead);
  EXPECT_EQ(a.right_arrowhead, b.right_arrowhead);
  EXPECT_EQ(got.reader.root_values(), fresh.reader.root_values());
  // The counts have to match before the loop, which uses one index for both lists. A mismatch
  // leaves this function only; the calling test goes on.
  ASSERT_EQ(a.colors.count(), b.colors.count());
  for (std::size_t i = 0; i < a.colors.count(); ++i) {
    color_unit_t x;
    color_unit_t y;
    ASSERT_TRUE(a.colors.get(i, x) && b.colors.get(i, y));
    EXPECT_EQ(x.id, y.id);
    EXPECT_EQ(x.name_view(), y.name_view());
    EXPECT_EQ(x.model, y.model);
    EXPECT_EQ(x.components, y.components);
    EXPECT_EQ(x.display, y.display);
  }
}

// A block read once is known again by its bytes; what is read the second time must be what a
// reader that never saw the first block reads (a new thread starts with nothing known).
TEST(QjfSettingsReader, ABlockReadBeforeGivesWhatAFreshReadGives) {
  installed_doubles doubles;
  // Holds the commands whose meaning depends on the information section: styles, a name that ends
  // in Bold, and spacing 129. A match on the bytes of the block alone would give wrong values for
  // these when the version or creator differs.
  const std::string block =
      "\\st(0,Alpha, 1)\\st(7,Beta Bold, 0)\\sz(1,1,55)\\sp(3,2,1.25)\\sp(129,1,40)\\mf(3,My Face)"
      "\\GAP(2,1,2,3,4,5,6,7,8,9,10,11)\\ROOT(0.1,0.2,0.3,0.4,0.5)\\al(5,10,20,30,1,2,3,4,5,6,7,8,9,10)"
      "\\CLR(130,Blue,1,1,0,0,32768,0,1.0,7)\\COLOR(130,Red,1.0,0,0,1.0)\\SUM(4)\\INT(7)\\BKCLR(12)";
  struct pair_case {
    const char* name;
    std::string first;
    std::string second;
  };
  // first makes a block known, and second is the read under test. The two rows with an extra \sz
  // check that a known block which is only the start of the new one, or goes on past its end, is
  // not taken for the whole.
  const pair_case cases[] = {
      {"the same document", settings_document(block), settings_document(block)},
      {"another version orders the styles otherwise", settings_document(block),
       settings_document(block, "3, 8, 0")},
      {"an old version reads spacing 129 otherwise", settings_document(block), settings_document(block, "5, 1, 0")},
      {"a Mac creator cuts style suffixes", settings_document(block), settings_document(block, "5, 7, 0", "Mac 5")},
      {"the block goes on after the first one's", settings_document(block),
       settings_document(block + "\\sz(2,1,99)")},
      {"the block stops before the first one's end", settings_document(block + "\\sz(2,1,99)"),
       settings_document(block)},
      {"no colours: the default colour is added again", settings_document("\\SUM(3)"),
       settings_document("\\SUM(3)")},
  };
  for (const pair_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: first has to be read before second on this thread, or second would have
    // no known block to meet.
    const settings_read first(c.first);
    const settings_read second(c.second);
    std::unique_ptr<settings_read> fresh;
    // The join comes at once, so fresh is set before it is used and the captured references stay
    // valid.
    std::thread([&] { fresh = std::make_unique<settings_read>(c.second); }).join();
    ASSERT_TRUE(first.read && second.read);
    expect_same_block(second, *fresh);
  }
}

// Readers of a known block share its record until one changes its colours, as a paste merging
// them does: the change stays with that reader, and later reads still get the block's colours.
TEST(QjfSettingsReader, ColoursChangedAfterAKnownBlockStayWithTheReader) {
  installed_doubles doubles;
  const std::string text = settings_document("\\CLR(130,Blue,1,1,0,0,32768,0,1.0,7)\\sz(1,1,55)\\SUM(4)");
  // Only second is changeable, because its reader's colours are altered below; first stands for a
  // reader that goes on using the shared record.
  const settings_read first(text);
  settings_read second(text);
  ASSERT_TRUE(first.read && second.read);
  // Taken before the change, so it can show afterwards that first kept its colours.
  const std::size_t colours = first.block().colors.count();
  ASSERT_GT(colours, 0u);
  // Asking for the colours in order to change them is where this reader has to part from the
  // shared record. Emptying that record in place would also empty first and the reads that follow.
  second.reader.colors().remove_all();
  EXPECT_EQ(second.block().colors.count(), 0u);
  // Only the colours differ after the change; the other settings still have the values of the
  // block.
  EXPECT_EQ(second.block().sum_variant, 4);
  EXPECT_EQ(second.block().sizes, first.block().sizes);
  EXPECT_EQ(first.block().colors.count(), colours);
  // Reads the block once more after the change, to show that what is remembered for it was not
  // emptied.
  const settings_read third(text);
  std::unique_ptr<settings_read> fresh;
  std::thread([&] { fresh = std::make_unique<settings_read>(text); }).join();
  expect_same_block(third, *fresh);
}

TEST(QjfSettingsReader, MissingFontsAreReportedEachTimeTheBlockIsRead) {
  installed_doubles doubles;
  doubles.state.settings.check_missing_font = 1;
  const std::string text = settings_document("\\FONT(1,Not An Installed Face)\\SUM(3)");
  // The second round meets a block that is already known. The missing face still has to be
  // reported, and font 1 has to be found in the new reader, although neither is part of the
  // settings record.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Without this the entry from the first round would satisfy the check in the second.
    doubles.state.missing_fonts.clear();
    const settings_read r(text);
    ASSERT_TRUE(r.read);
    EXPECT_FALSE(doubles.state.missing_fonts.empty());
    ASSERT_NE(r.reader.fonts().find(1), nullptr);
  }
}

}  // namespace
