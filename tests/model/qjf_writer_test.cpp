/*
 * Writes equations through ceqn_export_mgr and compares the text, and in several tests reads it
 * back with import_settings or the lexer to see that the values survive. The fixture pins the time
 * zone and holds the doubles whose clock and application state feed the written sections, so a
 * test sets those before it calls settings_text. Tests of content pass the writer a lookup of
 * small element writers, which keeps the expected text short. Other tests write several equations
 * in turn, because a section kept from an earlier write must not show up for an equation that
 * differs.
 */
#include <cfloat>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/ceqn_settings_reader.h"
#include "model/owntext/qjf_export_fonts.h"
#include "model/qjf_test_support.h"
#include "platform/platform_doubles.h"

namespace {

// Runs with local time in UTC, so the written date does not depend on the machine.
class QjfWriter : public testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // The value is copied before setenv runs, since the pointer from getenv may no longer be valid
    // afterwards. An empty optional stands for a variable that was not set, which differs from one
    // set to an empty string.
    saved_tz_ = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "UTC", 1);
    // The C library takes up a changed TZ here; localtime_r, for one, is not required to look at
    // the variable again by itself.
    tzset();
  }
  void TearDown() override {
    if (saved_tz_) {
      setenv("TZ", saved_tz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  // Each call uses a new writer, so state that outlives a call must sit outside the writer object.
  // A failed write is reported without ending the test, and whatever text there is still comes
  // back as a copy independent of the local buffer.
  std::string settings_text(const ceqn& equation) {
    ceqn_export_mgr writer;
    mystring out;
    EXPECT_TRUE(writer.write_settings_document(equation, out));
    return std::string(out.view());
  }

  // GoogleTest builds a new fixture object for each test, so this member is constructed again
  // every time. Tests change its clock and state before writing.
  installed_doubles doubles;

 private:
  std::optional<std::string> saved_tz_;
};

std::size_t count_of(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  // The search resumes one byte after the last hit, so overlapping matches count: "aa" is found
  // twice in "aaa". An empty part would give the text's length plus one.
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(QjfWriter, InformationSection) {
  doubles.clock.set(std::chrono::system_clock::from_time_t(1'709'528'767));  // 2024-03-04 05:06:07 UTC
  const ceqn equation;
  const std::string text = settings_text(equation);
  // The date is written month first: 4 March 2024 becomes 3, 4, 2024. The comparison runs up to
  // the next section, so it also fixes the two returns after the closing brace.
  EXPECT_EQ(text.substr(0, text.find("\\SETTING")),
            "\\INFORMATION\r{\r\\CREATOR(Velmorant Solo Win v8.42)\r\\TITLE(Velmorant Document)\r"
            "\\VERSION(5, 7, 0)\r\\DATE(3, 4, 2024, 05:06:07)\r\\EXPLAIN()\r}\r\r");
  // Lines end in a lone carriage return throughout the text, the settings section included.
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(QjfWriter, TitleBytesAreMadeSafe) {
  ceqn equation;
  // Brackets of all three kinds, the comma and the backslash each gain a backslash. The byte E9
  // and the control byte 01 each become one space, hence the two spaces before z in the expected
  // title.
  equation.title = "a(b),c\\{x}[y]\xE9\x01z";
  const std::string text = settings_text(equation);
  EXPECT_NE(text.find("\\TITLE(a\\(b\\)\\,c\\\\\\{x\\}\\[y\\]  z)\r"), std::string::npos) << text;
  // The title reads past as one group.
  ceqn_settings record;
  EXPECT_TRUE(import_settings(std::span<const char>(text.data(), text.size()), record));
}

TEST_F(QjfWriter, SettingsSectionLines) {
  ceqn equation;
  doubles.state.settings.show_insert_baseline = 1;
  doubles.state.import_export.compact_format = 1;
  const std::string compact = settings_text(equation);
  // The leading return ties each match to the start of a line. These counts are the table lengths:
  // 33 styles run from 0 to 32 and 145 spacings from 0 to 144.
  EXPECT_EQ(count_of(compact, "\r\\st("), 33u);
  EXPECT_EQ(count_of(compact, "\r\\sz("), 11u);
  EXPECT_EQ(count_of(compact, "\r\\sp("), 145u);
  EXPECT_EQ(count_of(compact, "\r\\mf("), 16u);
  EXPECT_EQ(count_of(compact, "\r\\GAP("), 12u);
  EXPECT_NE(compact.find("\r\\sz(0,2,12)\r"), std::string::npos);
  EXPECT_NE(compact.find("\r\\ROOT(0.05,0.6,0.15,0.23,0.085)\r"), std::string::npos);
  EXPECT_NE(compact.find("\r\\SHOWBASE(1)\r}\r"), std::string::npos);
  EXPECT_NE(compact.find("\r\\BKCLR(0)\r\\SUM(2)\r\\INT(1)\r"), std::string::npos);
  EXPECT_EQ(compact.find("\\FONT("), std::string::npos);
  // A settings document ends with one return after the brace, while the colour document tested
  // further down ends with two.
  EXPECT_EQ(compact.substr(compact.size() - 2), "}\r");

  // Clearing the flag changes the command names but not the number of lines. The arrowhead
  // commands keep their short names in both forms.
  doubles.state.import_export.compact_format = 0;
  const std::string long_form = settings_text(equation);
  EXPECT_EQ(count_of(long_form, "\r\\STYLE("), 33u);
  EXPECT_EQ(count_of(long_form, "\r\\SIZE("), 11u);
  EXPECT_EQ(count_of(long_form, "\r\\SPACING("), 145u);
  EXPECT_EQ(count_of(long_form, "\r\\QJFONTS("), 16u);
  EXPECT_EQ(count_of(long_form, "\r\\al("), 1u);
  EXPECT_EQ(count_of(long_form, "\r\\ar("), 1u);
}

TEST_F(QjfWriter, StylesAreWrittenInFileOrder) {
  ceqn equation;
  // A style's number in the file can differ from its index in the equation: index 10 is written as
  // 30, 21 as 31 and 11 as 10, while 32 stays 32.
  equation.set_style(10, ceqn_style{"Ten", 1});
  equation.set_style(21, ceqn_style{"Twenty-one", 2});
  equation.set_style(11, ceqn_style{"Eleven", 0});
  equation.set_style(32, ceqn_style{"Last", 3});
  const std::string text = settings_text(equation);
  EXPECT_NE(text.find("\r\\st(30,Ten, 1)\r"), std::string::npos);
  EXPECT_NE(text.find("\r\\st(31,Twenty-one, 2)\r"), std::string::npos);
  EXPECT_NE(text.find("\r\\st(10,Eleven, 0)\r"), std::string::npos);
  EXPECT_NE(text.find("\r\\st(32,Last, 3)\r"), std::string::npos);
  // The reordering belongs to the text alone; the equation keeps its own indices after the write.
  EXPECT_EQ(equation.style(10).font_name.view(), "Ten");
}

TEST_F(QjfWriter, NumbersIgnoreTheProcessLocale) {
  // The name is copied because a later setlocale call may overwrite the string the pointer refers
  // to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // German number format uses a decimal comma, and the comma also separates arguments, so 7.5
  // printed as 7,5 would turn one argument into two. If the locale is not installed nothing has
  // been changed yet, and the test can skip without restoring it.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  ceqn equation;
  equation.set_spacing(1, cunit(cunit::percent, 7.5f));
  color_unit_t color;
  color.id = 130;
  color.set_name("Half");
  color.model = color_model_rgb;
  color.display = {128, 0, 0, 0};
  color.real_value = 0.5f;
  color.int_value = 1;
  equation.colors.add(color);
  const std::string text = settings_text(equation);
  ceqn_settings record;
  const bool read = import_settings(std::span<const char>(text.data(), text.size()), record);
  // Both the write and the read have run under the German locale by now. Restoring it before the
  // checks matters because a failing ASSERT leaves the test at once and would carry the locale
  // into later tests.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_NE(text.find("\r\\sp(1,1,7.5)\r"), std::string::npos);
  // Display bytes are written as fractions of 255: 128 / 255 gives 0.501961. The real value 0.5 is
  // written separately, as the last argument.
  EXPECT_NE(text.find("\r\\COLOR(130,Half,0.501961,0.000000,0.000000,0.5)\r"), std::string::npos);
  ASSERT_TRUE(read);
  EXPECT_EQ(record.spacings[1], cunit(cunit::percent, 7.5f));
}

TEST_F(QjfWriter, NamesWithSyntaxCharactersReadBack) {
  doubles.state.main_window.style_set_name = "Book (2nd)";
  ceqn equation;
  equation.set_style(3, ceqn_style{"Face, with (parts)", 2});
  equation.set_font_name(4, mystring("Brace{d} \\ [x]"));
  color_unit_t color;
  color.id = 130;
  color.set_name("Blue, dark");
  color.model = color_model_rgb;
  color.components = {0, 0, 32768, 0};
  color.display = {0, 0, 128, 0};
  color.real_value = 1.0f;
  color.int_value = 7;
  equation.colors.add(color);
  const std::string text = settings_text(equation);
  EXPECT_NE(text.find("\\SSNAME(Book \\(2nd\\))\r"), std::string::npos);
  // The colour takes two lines. CLR holds the model, the separation, the four components, the real
  // value and the integer value; COLOR holds the display bytes as fractions and the real value.
  EXPECT_NE(text.find("\\CLR(130,Blue\\, dark,1,0,0,0,32768,0,1.0,7)\r"), std::string::npos);
  EXPECT_NE(text.find("\\COLOR(130,Blue\\, dark,0.000000,0.000000,0.501961,1.0)\r"), std::string::npos);

  ceqn_settings record;
  ASSERT_TRUE(import_settings(std::span<const char>(text.data(), text.size()), record));
  EXPECT_EQ(record.styles[3].font_name.view(), "Face, with (parts)");
  EXPECT_EQ(record.styles[3].bits, 2);
  // The reader has to take the added backslashes out again, including the one before a backslash
  // that belongs to the name.
  EXPECT_EQ(record.fonts[4].view(), "Brace{d} \\ [x]");
  color_unit_t back;
  ASSERT_TRUE(record.colors.find(130, back));
  EXPECT_EQ(back.name_view(), "Blue, dark");
  EXPECT_EQ(back.components, color.components);
  EXPECT_EQ(back.int_value, 7);
}

TEST_F(QjfWriter, RealsTheExponentFormWouldHideReadBack) {
  ceqn equation;
  // In the usual short form with six significant digits, 1234567 would print as 1.23457e+06 and
  // 0.00001 as 1e-05. Such values are written with six fixed decimals instead, while 0.5 keeps its
  // short form.
  equation.set_size_entry(0, cunit(cunit::pt, 1234567.0f));
  equation.set_spacing(0, cunit(cunit::pt, 0.00001f));
  equation.set_spacing(1, cunit(cunit::pt, 0.5f));
  const std::string text = settings_text(equation);
  EXPECT_NE(text.find("\r\\sz(0,2,1234567.000000)\r"), std::string::npos);
  EXPECT_NE(text.find("\r\\sp(0,2,0.000010)\r"), std::string::npos);
  EXPECT_NE(text.find("\r\\sp(1,2,0.5)\r"), std::string::npos);
  ceqn_settings record;
  ASSERT_TRUE(import_settings(std::span<const char>(text.data(), text.size()), record));
  EXPECT_EQ(record.sizes[0], cunit(cunit::pt, 1234567.0f));
  // 0.00001 has no exact float form, so this check allows the few units of rounding that a trip
  // through decimal text may bring. 1234567 is exact in a float and can be compared directly.
  EXPECT_FLOAT_EQ(record.spacings[0].value(), 0.00001f);

  auto node = std::make_unique<ceq>(kind_char, 0, 0);
  node->flags = flag_explicit_point_size;
  {
    // The character data is copied, changed and stored back; a change to the copy alone would not
    // reach the node.
    mychar changed = node->text();
    changed.set_size(1000.0f);
    node->set_text(changed);
  }
  ceqn_export_mgr writer;
  mystring out;
  writer.write_attributes(out, node.get(), flag_explicit_point_size);
  // The attribute list follows the same rule for large numbers. The point size is the seventh of
  // its ten places.
  EXPECT_EQ(out.view(), "[,,,,,,1000.000000,,,]");
}

TEST_F(QjfWriter, LongNamesAreCut) {
  ceqn equation;
  // The name is longer than the writer lets through: 1023 of the 2000 bytes are kept. The closing
  // parenthesis directly after them in the expected text shows that nothing more follows.
  equation.set_font_name(0, mystring(std::string(2000, 'n').c_str()));
  const std::string text = settings_text(equation);
  EXPECT_NE(text.find("\\mf(0," + std::string(1023, 'n') + ")\r"), std::string::npos);
}

TEST_F(QjfWriter, ShortArrowheadOutlinesStayReadable) {
  ceqn equation;
  equation.right_arrowhead = ceqn_glyph(1, 2, 3, {});
  equation.left_arrowhead = ceqn_glyph(4, 5, 6, {mypoint{7, 8}});
  const std::string text = settings_text(equation);
  // Missing outline points are filled with zeros up to five pairs, so both lines carry fourteen
  // numbers: one leading number, three for the glyph and ten for the points.
  EXPECT_NE(text.find("\r\\al(1,4,5,6,7,8,0,0,0,0,0,0,0,0)\r\\ar(0,1,2,3,0,0,0,0,0,0,0,0,0,0)\r"), std::string::npos);
  ceqn_settings record;
  ASSERT_TRUE(import_settings(std::span<const char>(text.data(), text.size()), record));
  // The glyphs must compare equal to the ones written, in spite of the zeros that padded the
  // lines.
  EXPECT_EQ(record.left_arrowhead, equation.left_arrowhead);
  EXPECT_EQ(record.right_arrowhead, equation.right_arrowhead);
}

TEST_F(QjfWriter, ColorDocument) {
  ceqn equation;
  // Emptying the table first leaves one colour in the expected text, whatever a new equation comes
  // with.
  equation.colors.remove_all();
  color_unit_t color;
  color.id = 2;
  color.set_name("Red");
  color.model = color_model_rgb;
  color.separation = 1;
  color.components = {65535, 0, 0, 0};
  color.display = {255, 0, 0, 0};
  color.real_value = 1.0f;
  color.int_value = 1;
  equation.colors.add(color);
  equation.back_color = 2;
  ceqn_export_mgr writer;
  mystring out;
  ASSERT_TRUE(writer.write_color_document(equation, out));
  const std::string_view text = out.view();
  // Running the comparison to the end of the text shows that the section holds just the colours
  // and the background colour, with no styles, sizes or spacings.
  EXPECT_EQ(text.substr(text.find("\\SETTING")),
            "\\SETTING\r{\r\\CLR(2,Red,1,1,65535,0,0,0,1.0,1)\r\\COLOR(2,Red,1.000000,0.000000,0.000000,1.0)\r"
            "\\BKCLR(2)\r}\r\r");
}

// A settings section is written once for the records it shows and then known again by them, so
// every record must tell sections apart: a section written after another must be the one a writer
// that never wrote one gives (a new thread starts with none), and the first comes back unchanged.
TEST_F(QjfWriter, ASectionWrittenAfterAnotherIsWhatAFreshWriterGives) {
  // Every call builds an equal equation, so the plain and the changed one differ just by the
  // change under test.
  const auto equation_with_a_color = [] {
    auto equation = std::make_unique<ceqn>();
    color_unit_t color;
    color.id = 130;
    color.set_name("Green");
    color.model = color_model_rgb;
    color.components = {0, 32768, 0, 0};
    color.display = {0, 128, 0, 0};
    color.real_value = 1.0f;
    color.int_value = 3;
    equation->colors.add(color);
    return equation;
  };
  // Changes the equation's colour at position 0.
  const auto change_color = [](ceqn& e, void (*change)(color_unit_t&)) {
    color_unit_t color;
    // ASSERT returns from this lambda alone, not from the test, so after a failure here the checks
    // of the case still run.
    ASSERT_TRUE(e.colors.get(0, color));
    change(color);
    ASSERT_TRUE(e.colors.set_at(0, color));
  };
  struct change_case {
    const char* what;
    std::function<void(ceqn&, platform::app_state&)> change;
  };
  // Each case alters one value and keeps its neighbours. The cases called last touch the end of a
  // table, such as spacing 144 of 145, and would catch a comparison that stops short. Minus zero
  // equals zero under ==, yet the two must give different sections, so comparing floats by value
  // is not enough.
  const change_case cases[] = {
      {"style set name", [](ceqn&, platform::app_state& s) { s.main_window.style_set_name = "Book"; }},
      {"long command names", [](ceqn&, platform::app_state& s) { s.import_export.compact_format = 0; }},
      {"style face",
       [](ceqn& e, platform::app_state&) {
         // The bits are carried over so that the face alone changes; the next case does the
         // reverse.
         e.set_style(32, ceqn_style{"Other", e.style(32).bits});
       }},
      {"style bits",
       [](ceqn& e, platform::app_state&) {
         e.set_style(0, ceqn_style{e.style(0).font_name, 3});
       }},
      {"size unit",
       [](ceqn& e, platform::app_state&) { e.set_size_entry(1, cunit(cunit::pt, e.size_entry(1).value())); }},
      {"size value", [](ceqn& e, platform::app_state&) { e.set_size_entry(10, cunit(cunit::percent, 26.0f)); }},
      {"spacing -0 against 0",
       [](ceqn& e, platform::app_state&) { e.set_spacing(0, cunit(e.spacing(0).unit(), -0.0f)); }},
      {"last spacing", [](ceqn& e, platform::app_state&) { e.set_spacing(144, cunit(cunit::pt, 1.5f)); }},
      {"last gap", [](ceqn& e, platform::app_state&) { e.class_matrix[11][10] ^= 1; }},
      {"last font name", [](ceqn& e, platform::app_state&) { e.set_font_name(15, mystring("Other")); }},
      {"left arrowhead",
       [](ceqn& e, platform::app_state&) {
         e.left_arrowhead = ceqn_glyph(1, 2, 3, {mypoint{4, 5}});
       }},
      {"right arrowhead point",
       [](ceqn& e, platform::app_state&) {
         // Changing the last point makes the comparison cover the whole outline. The outline must
         // have at least one point, since back() on an empty vector is undefined.
         std::vector<mypoint> points(e.right_arrowhead.points().begin(), e.right_arrowhead.points().end());
         points.back().y += 1;
         e.right_arrowhead = ceqn_glyph(e.right_arrowhead.value(), e.right_arrowhead.width(),
                                        e.right_arrowhead.height(), std::move(points));
       }},
      {"colour added",
       [](ceqn& e, platform::app_state&) {
         color_unit_t color;
         color.id = 131;
         color.set_name("Other");
         e.colors.add(color);
       }},
      {"colour name",
       [&](ceqn& e, platform::app_state&) { change_color(e, [](color_unit_t& c) { c.set_name("Greener"); }); }},
      {"colour component",
       [&](ceqn& e, platform::app_state&) { change_color(e, [](color_unit_t& c) { c.components[3] = 1; }); }},
      {"colour display",
       [&](ceqn& e, platform::app_state&) { change_color(e, [](color_unit_t& c) { c.display[2] = 1; }); }},
      {"colour real value",
       [&](ceqn& e, platform::app_state&) { change_color(e, [](color_unit_t& c) { c.real_value = 0.5f; }); }},
      {"colour int value",
       [&](ceqn& e, platform::app_state&) { change_color(e, [](color_unit_t& c) { c.int_value = 4; }); }},
      {"background colour", [](ceqn& e, platform::app_state&) { e.back_color = 130; }},
      {"sum variant", [](ceqn& e, platform::app_state&) { e.sum_variant = 5; }},
      {"integral variant", [](ceqn& e, platform::app_state&) { e.int_variant = 3; }},
      {"insert baseline shown", [](ceqn&, platform::app_state& s) { s.settings.show_insert_baseline = 1; }},
  };
  // The information section is cut off, so the title and the date take no part in the comparisons.
  const auto section_of = [](const std::string& text) { return text.substr(text.find("\\SETTING")); };
  const std::unique_ptr<ceqn> plain = equation_with_a_color();
  for (const change_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Some cases change the shared application state instead of the equation, so it has to be put
    // back before the plain equation is written again.
    const platform::app_state saved = doubles.state;
    // The plain section is written right before the changed one in every round, so that it is the
    // one a careless match would hand back.
    const std::string first = section_of(settings_text(*plain));
    const std::unique_ptr<ceqn> changed = equation_with_a_color();
    c.change(*changed, doubles.state);
    const std::string after = section_of(settings_text(*changed));
    std::string fresh;
    // Joining at once makes it valid to read the string the thread filled through its reference.
    std::thread([&] { fresh = section_of(settings_text(*changed)); }).join();
    // Without this check a change that never reaches the text would pass the next one unnoticed.
    EXPECT_NE(after, first);
    EXPECT_EQ(after, fresh);
    doubles.state = saved;
    // The state is back to its saved value, so the plain equation must give its first section
    // again although another was written in between.
    EXPECT_EQ(section_of(settings_text(*plain)), first);
  }
}

// A change the equation written last makes afterwards, to values other equations share or to values
// of its own, shows in its next section; an equation that shared the first values still gets them.
TEST_F(QjfWriter, AChangeToTheEquationWrittenLastShowsInItsNextSection) {
  const auto section_of = [this](const ceqn& equation) {
    const std::string text = settings_text(equation);
    return text.substr(text.find("\\SETTING"));
  };
  ceqn equation;
  const ceqn sharing;
  const std::string shared = section_of(equation);
  // This change parts the equation from the values it had in common with the untouched one.
  ASSERT_TRUE(equation.set_spacing(3, cunit(cunit::pt, 1.5f)));
  const std::string own = section_of(equation);
  EXPECT_NE(own.find("\\sp(3,2,1.5)"), std::string::npos);
  // The values are the equation's own by now, so a second change need not move them elsewhere. A
  // writer that knew them by their place alone would give the previous section here.
  ASSERT_TRUE(equation.set_spacing(4, cunit(cunit::pt, 2.5f)));
  EXPECT_NE(section_of(equation).find("\\sp(4,2,2.5)"), std::string::npos);
  // The untouched equation is written last, after two sections that differ from its own.
  EXPECT_EQ(section_of(sharing), shared);
}

// A node with the given fields for attribute lists.
std::unique_ptr<ceq> node_of(std::int32_t kind, std::uint32_t subtype = 0) {
  return std::make_unique<ceq>(kind, subtype, 0);
}

TEST_F(QjfWriter, AttributeLists) {
  const struct {
    const char* what;
    std::int32_t kind;
    std::uint32_t subtype;
    // A flag marks a value as given, even a zero: with 0x800 set, colour 0 is written, and with
    // 0x40 set the plain style is.
    std::uint32_t flags;
    // Limits which flagged values may appear. Level 2 under mask 0x4 is dropped, yet colour 5 on
    // the same node is written although that mask has no colour bit.
    std::uint32_t mask;
    std::int32_t nudge_x;
    // On a character a nonzero colour is enough to produce a list. On a plain box or a framed box
    // template it is not, and the result stays empty.
    std::uint32_t color;
    // Background 1 on a character counts as none and adds no place, while 9 adds an eleventh.
    std::uint32_t back_color;
    // Written as a single set bit: level 3 becomes 1 << 3, which is 8.
    std::uint32_t level;
    // Written doubled, so 3 becomes 6, with 1 standing for plain. The plain style thereby differs
    // from an empty place, which means no style was given.
    std::int32_t text_style;
    // A whole size is padded to three digits, 12 becoming 012, while 8.5 is written as it is.
    // FLT_MAX takes 46 characters in the fixed form, the longest case for this place.
    float point_size;
    // Character lists have ten places and box lists eleven. In a box the tenth tells the lines,
    // where all four bits of 0x3C0000 give 7 but 0x200000 alone gives 8. An empty string means
    // that no list is written at all, not even the brackets.
    std::string_view written;
  } cases[] = {
      {"plain char", kind_char, 0, 0, 0x7E, 0, 0, 0, 0, 0, 0, ""},
      {"plain box with colour", kind_box, 0, 0, 0x7C0802, 0, 5, 0, 0, 0, 0, ""},
      {"plain framed box with colour", kind_template, template_box, 0, 0x2, 0, 5, 0, 0, 0, 0, ""},
      {"nudged char", kind_char, 0, 0, 0x7E, 3, 0, 0, 0, 0, 0, "[3,,,,,,,,,]"},
      {"nudged box", kind_box, 0, 0, 0x7C0802, 3, 0, 0, 0, 0, 0, "[3,,,,,,,,,,]"},
      {"coloured char", kind_char, 0, 0, 0x7E, 0, 5, 0, 0, 0, 0, "[,,,,,,,,5,]"},
      {"integral level", kind_integral, 0, 0x2, 0x862, 0, 0, 0, 3, 0, 0, "[,,8,,,,,,,]"},
      {"level outside the mask", kind_char, 0, 0x2, 0x4, 0, 5, 0, 2, 0, 0, "[,,,,,,,,5,]"},
      {"bold italic", kind_char, 0, 0x40, 0x40, 0, 0, 0, 0, 3, 0, "[,,,,,,,6,,]"},
      {"plain style", kind_char, 0, 0x40, 0x40, 0, 0, 0, 0, 0, 0, "[,,,,,,,1,,]"},
      {"point size", kind_char, 0, 0x20, 0x20, 0, 0, 0, 0, 0, 12, "[,,,,,,012,,,]"},
      {"half point size", kind_char, 0, 0x20, 0x20, 0, 0, 0, 0, 0, 8.5f, "[,,,,,,8.5,,,]"},
      {"box lines", kind_box, 0, 0x3C0000, 0x7C0802, 0, 0, 0, 0, 0, 0, "[,,,,,,,,,7,]"},
      {"box rule below multibox", kind_box, 0, 0x200000, 0x7C0802, 0, 0, 0, 0, 0, 0, "[,,,,,,,,,8,]"},
      {"box background", kind_box, 0, flag_back_color_given, 0x7C0802, 0, 0, 9, 0, 0, 0, "[,,,,,,,,,,9]"},
      {"char background", kind_stretchy, 0, 0x800, 0x400862, 0, 4, 9, 0, 0, 0, "[,,,,,,,,4,,9]"},
      {"explicit colour 0", kind_stretchy, 0, 0x800, 0x400862, 0, 0, 0, 0, 0, 0, "[,,,,,,,,0,]"},
      {"background 1 is none", kind_char, 0, 0, 0x400862, 1, 0, 1, 0, 0, 0, "[1,,,,,,,,,]"},
      {"longest places", kind_char, 0, 0x20, 0x20, INT32_MIN, 0, 0, 0, 0, FLT_MAX,
       "[-2147483648,,,,,,340282346638528859811704183484516925440.000000,,,]"},
  };
  for (const auto& c : cases) {
    auto node = node_of(c.kind, c.subtype);
    node->flags = c.flags;
    node->set_nudge(mypoint{c.nudge_x, 0});
    node->set_color(c.color);
    node->set_back_color(c.back_color);
    node->level = c.level;
    {
      mychar changed = node->text();
      changed.style = c.text_style;
      changed.set_size(c.point_size);
      node->set_text(changed);
    }
    ceqn_export_mgr writer;
    mystring out;
    // The result tells whether a list was written, so it has to agree with the text in every case.
    EXPECT_EQ(writer.write_attributes(out, node.get(), c.mask), !c.written.empty()) << c.what;
    EXPECT_EQ(out.view(), c.written) << c.what;
  }
}

TEST_F(QjfWriter, AttributeListsReadBack) {
  auto node = node_of(kind_box);
  node->flags = 0x2 | 0x4 | 0x8 | 0x20 | 0x40 | flag_box_line_2 | flag_rule_below_line;
  node->set_nudge(mypoint{-12, 34});
  node->level = 2;
  node->style = 7;
  node->set_value(4);
  {
    mychar changed = node->text();
    changed.set_size(10.5f);
    changed.style = 1;
    node->set_text(changed);
  }
  node->set_color(6);
  node->set_back_color(11);
  // Joins the bits used for characters, 0x7E, with those used for boxes, 0x7C0802, so that one
  // list can carry every value set above.
  constexpr std::uint32_t mask = 0x7C087E;
  ceqn_export_mgr writer;
  mystring out;
  ASSERT_TRUE(writer.write_attributes(out, node.get(), mask));
  qjf_text_lexer in(out.view());
  ceq_attrib read;
  // The reader gets the same mask as the writer, since the mask settles which places count.
  in.lexer.read_attributes(read, mask);
  EXPECT_EQ(read.nudge_x, -12);
  EXPECT_EQ(read.nudge_y, 34);
  EXPECT_EQ(read.level, 2);
  EXPECT_EQ(read.style, 7);
  EXPECT_EQ(read.value, 4);
  EXPECT_FLOAT_EQ(read.point_size, 10.5f);
  EXPECT_EQ(read.font_style, 1u);
  EXPECT_EQ(read.color, 6);
  EXPECT_EQ(read.back_color, 11);
  // The colour and background bits were not among the flags assigned by hand; they come with the
  // two colours. The face bit 0x10 is allowed by the mask but absent here, because the node names
  // no face.
  EXPECT_EQ(read.mask, 0x2u | 0x4 | 0x8 | 0x20 | 0x40 | 0x800 | flag_box_line_2 | flag_rule_below_line |
                           flag_back_color_given);
}

// Test element writers: a box writes "\B{...}", a character "\C" with its attribute list.
ceq* write_test_box(ceqn_export_mgr& writer, mystring& out, ceq* node) {
  out += "\\B{";
  writer.write_children(out, node);
  out += "}";
  // An element writer returns the node to go on with, which is how a row of siblings gets written
  // one after another.
  return node->next;
}

ceq* write_test_char(ceqn_export_mgr& writer, mystring& out, ceq* node) {
  out += "\\C";
  // Mask 0x10 lets the face number through and nothing else. For a character without a face of its
  // own no list appears, and the text is just \C(a).
  writer.write_attributes(out, node, 0x10);
  out += "(";
  // The code is narrowed to one byte and not escaped, so tests should use plain letters here.
  out.append_char(static_cast<char>(node->text().code));
  out += ")";
  return node->next;
}

// A behaviour that writes with one of the test writers above.
template <ceq* (*write_node)(ceqn_export_mgr&, mystring&, ceq*)>
class test_writer : public ceqn_element {
 public:
  // The function is a template argument, so the object holds no data and one constant instance can
  // serve all nodes of its kind.
  ceq* write(ceqn_export_mgr& writer, mystring& out, ceq* node) const override { return write_node(writer, out, node); }
};

// Both objects last for the whole run, so the pointers the lookup returns stay valid for any
// writer.
const test_writer<write_test_box> test_box;
const test_writer<write_test_char> test_char;

const ceqn_element* test_writers(const ceq* node) {
  switch (node->kind) {
    case kind_box:
      return &test_box;
    case kind_char:
      return &test_char;
    default:
      // Kinds without a writer give null, which the last test relies on to see how an unknown node
      // is handled.
      return nullptr;
  }
}

// Two faces whose hashes share a bucket.
std::pair<std::string, std::string> colliding_faces() {
  const std::string first = "Face0";
  const auto bucket = [](const std::string& face) {
    // The cast to unsigned keeps the remainder between 0 and 99 whatever the sign of the hash.
    return static_cast<std::uint32_t>(hash_mystring(mystring(face.c_str()))) % 100;
  };
  // Counting from 1 keeps the first name from matching itself. The loop has no upper bound and
  // ends at the first name that falls into the same bucket.
  for (int i = 1;; ++i) {
    const std::string other = "Face" + std::to_string(i);
    if (bucket(other) == bucket(first)) return {first, other};
  }
}

// The equation's root becomes a row of an "x" in each face.
void set_row_of_faces(ceqn& equation, const std::vector<const std::string*>& faces) {
  equation.set_root(ceq::create(kind_box, 0, 0));
  ceq* const box = equation.root();
  ceq* previous = nullptr;
  for (const std::string* face : faces) {
    // The links between nodes are plain pointers, so the unique_ptr gives the node up here, and it
    // is then hooked to the box or to the previous character.
    ceq* const c = ceq::create(kind_char, char_text, 0).release();
    {
      mychar changed = c->text();
      changed.code = 'x';
      changed.face = face->c_str();
      c->set_text(changed);
    }
    c->flags = flag_explicit_face;
    // The links are set by hand, so parent, prev and either child or next must all be filled for
    // each node. With no faces given the box simply stays without children.
    c->parent = box;
    c->prev = previous;
    (previous != nullptr ? previous->next : box->child) = c;
    previous = c;
  }
}

TEST_F(QjfWriter, DocumentNumbersTheFacesItsContentNames) {
  const auto [face_a, face_b] = colliding_faces();
  ceqn equation;
  set_row_of_faces(equation, {&face_a, &face_b, &face_a});
  ceqn_export_mgr writer(&test_writers);
  mystring out;
  ASSERT_TRUE(writer.write_document(equation, out));
  const std::string_view text = out.view();
  // Numbers follow the first use in the content. The first face occurs twice but keeps number 0,
  // and the second gets 1 although both share a bucket, so a lookup has to compare names and not
  // just hashes.
  EXPECT_NE(text.find("\\FONT(0," + face_a + ")\r"), std::string::npos);
  EXPECT_NE(text.find("\\FONT(1," + face_b + ")\r"), std::string::npos);
  EXPECT_LT(text.find("\\FONT("), text.find("\\CLR("));
  // The sixth place of each list holds the face number, which must agree with the FONT lines
  // written earlier in the document.
  EXPECT_EQ(text.substr(text.find("\\CONTENT")),
            "\\CONTENT\r{\r\\B{\\C[,,,,,0,,,,](x)\\C[,,,,,1,,,,](x)\\C[,,,,,0,,,,](x)}\r}\r");

  // The next document starts numbering again; a settings document lists no faces.
  mystring again;
  ASSERT_TRUE(writer.write_settings_document(equation, again));
  EXPECT_EQ(again.view().find("\\FONT("), std::string_view::npos);
}

// The whole document is written into one buffer of about its length: every byte reserved is cleared,
// so room to spare costs as much as text.
TEST_F(QjfWriter, DocumentIsWrittenIntoRoomOfAboutItsLength) {
  const std::string plain = "Face";
  // A syntax character takes two bytes once escaped, so room reckoned from the plain length of
  // such names would fall short.
  const std::string escaped = "Face (a, b) {c} [d]";
  const struct {
    const char* what;
    std::string title;
    std::vector<const std::string*> faces;
  } cases[] = {
      {"a new equation", "", {}},
      {"a face", "", {&plain}},
      {"a title and faces to escape", "(a), {b}, [c] \\ d, e, f, g", {&plain, &escaped, &escaped}},
  };
  for (const auto& c : cases) {
    ceqn equation;
    equation.title = c.title.c_str();
    set_row_of_faces(equation, c.faces);
    ceqn_export_mgr writer(&test_writers);
    mystring out;
    ASSERT_TRUE(writer.write_document(equation, out));
    EXPECT_GE(out.capacity(), out.length()) << c.what;
    // Room to spare must stay below 160 bytes in each case, whether the content is an empty box or
    // a row of escaped faces.
    EXPECT_LT(out.capacity() - out.length(), 160u) << c.what;
  }
}

TEST_F(QjfWriter, WriteElementStopsAfterTheStopNode) {
  std::unique_ptr<ceq> a = node_of(kind_char), b = node_of(kind_char), c = node_of(kind_char);
  {
    mychar changed = a->text();
    changed.code = 'a';
    a->set_text(changed);
  }
  {
    mychar changed = b->text();
    changed.code = 'b';
    b->set_text(changed);
  }
  a->next = b.get();
  b->next = c.get();
  ceqn_export_mgr writer(&test_writers);
  mystring out;
  // One call writes one node and returns the next one to write, here b.
  EXPECT_EQ(writer.write_element(out, a.get(), b.get()), b.get());
  // Starting at the stop node still writes it, then returns null although c follows, so a loop
  // over the result ends there.
  EXPECT_EQ(writer.write_element(out, b.get(), b.get()), nullptr);
  EXPECT_EQ(out.view(), "\\C(a)\\C(b)");
  auto unknown = node_of(kind_hfill);
  // A node whose kind has no writer adds no text and gives null, which ends the run just as the
  // stop node does.
  EXPECT_EQ(writer.write_element(out, unknown.get(), nullptr), nullptr);
  EXPECT_EQ(out.view(), "\\C(a)\\C(b)");
}

}  // namespace
