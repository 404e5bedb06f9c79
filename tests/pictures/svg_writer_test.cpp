/*
 * Checks the SVG text that the writer, the outline reader, the canvas and the export produce,
 * mostly against exact strings, so attribute order and number format are fixed here too. Most
 * tests start from a small equation, write glyphs or shapes into a csvg_writer and look either at
 * the bare elements, through written and test_fragment, or at the whole picture from
 * write_document. Two option sets run through them: the plain one leaves glyphs as text elements,
 * the embedding one draws them through outlines from the font folder. Boxes and canvas coordinates
 * are in 1/32 point, while write_glyph takes points.
 */
#include "pictures/svg/svg_writer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "eps_test_support.h"
#include "model/tree/ceq.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/equation_data/picture_data_svg.h"
#include "pictures/svg/svg_canvas.h"
#include "pictures/svg/svg_export.h"
#include "pictures/svg/svg_outlines.h"
#include "platform/services.h"
#include "svg_test_support.h"

namespace {

// Starts from the plain options, so a test that compares the two sets sees only the effect of
// embedding. Both fields belong together: the folder is where the outline resources of the faces
// are found.
svg_options embedding_options() {
  svg_options options = plain_options();
  options.embed_glyphs = true;
  options.outline_folder = std::filesystem::path(VELMORANT_FONT_DIR) / "svg";
  return options;
}

// The text of the elements a writer writes, under an element of their own.
template <class Write>
std::string written(ceqn& eqn, const svg_options& options, Write write) {
  // A fresh writer for each call, so no glyph or font use of an earlier row shows up in the text.
  // The callback has returned before the fragment is taken, so a canvas made inside it is gone by
  // then.
  csvg_writer writer(eqn, options);
  write(writer);
  return test_fragment(writer);
}

TEST(SvgNumbers, FloatsHaveSixSignificantDigitsAndPathNumbersThreeDecimals) {
  struct row {
    double value;
    const char* general;
    const char* fixed;
  };
  // 1234567 needs seven digits, so the six-digit form turns to an exponent, while the fixed form
  // keeps all digits and adds three zeros. Trailing zeros are dropped in the first form and kept
  // in the second.
  const row rows[] = {
      {12.345678, "12.3457", "12.346"}, {0.03125, "0.03125", "0.031"}, {2.0 / 3 * 0.03125, "0.0208333", "0.021"},
      {100.0, "100", "100.000"},         {-2.5, "-2.5", "-2.500"},      {0.0, "0", "0.000"},
      {1234567.0, "1.23457e+06", "1234567.000"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(svg_float_text(r.value), r.general);
    EXPECT_EQ(svg_fixed_text(r.value), r.fixed);
  }
}

// The numbers are the standard formatter's to the byte: on the picture grid of 1/32 point, at
// every magnitude, next to the powers of ten, and at halves that round to even.
TEST(SvgNumbers, NumbersAreWrittenAsTheStandardFormatterWritesThem) {
  // 64 characters are enough: the values stay at about 1e9 or below, which takes ten digits, a
  // point and three decimals in fixed form, and at most seventeen digits with sign, point and
  // exponent in general form.
  const auto standard = [](double value, std::chars_format format, int precision) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, format, precision);
    return std::string(text, end);
  };
  // 999999.5 rounds up to seven digits and so becomes 1e+06, while 999999.4 stays 999999. 0.0625
  // lies exactly between 0.062 and 0.063 and goes to the even 0.062. General form writes 1e-4 as
  // 0.0001 but 1e-5 as 1e-05.
  std::vector<double> values = {0.0009765625, 0.00048828125, 2.5,       0.0625,   1.0005,    0.0005,
                                999999.5,     999999.4,      9.9999995, 99999.95, 1e6,       1e-4,
                                1e-5,         0.1,           1e-3,      -0.0004,  12345.6785};
  // Steps of 1/32 from -125 to 125 are exact in binary, so the odd multiples of 1/16 among them
  // are true ties at three decimals: 0.1875 gives 0.188.
  for (int k = -4000; k <= 4000; ++k) values.push_back(k * 0.03125);
  // Every other one of these looks like a tie in decimal, but most have no exact binary form, so
  // the rounding has to follow the stored value and not the decimal one.
  for (int k = 0; k < 2000; ++k) values.push_back(k * 0.0005);
  for (double power = 1e-7; power < 1e9; power *= 10) {
    // The neighbours differ from the power by the smallest possible step, and the factor 0.9999995
    // puts a value where rounding to six digits may carry into a new leading digit and so change
    // the exponent.
    for (const double near : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300), power * 0.9999995}) {
      values.push_back(near);
      values.push_back(-near);
    }
  }
  // The fixed seed gives the same values on each run with the same standard library, so a failure
  // can be repeated. Drawing the exponent separately makes small magnitudes as frequent as large
  // ones; a single uniform range would hardly reach them.
  std::mt19937_64 random(38);
  for (int i = 0; i < 20000; ++i) {
    const double scale = std::pow(10.0, std::uniform_int_distribution<int>(-6, 8)(random));
    values.push_back(std::uniform_real_distribution<double>(-10.0, 10.0)(random) * scale);
  }
  for (const double value : values) {
    // Seventeen significant digits tell any two doubles apart, so the trace names the exact value
    // that failed.
    SCOPED_TRACE(standard(value, std::chars_format::general, 17));
    // The comparison with 0.0 also holds for negative zero, which the standard formatter would
    // write as "-0".
    EXPECT_EQ(svg_float_text(value), value == 0.0 ? "0" : standard(value, std::chars_format::general, 6));
    EXPECT_EQ(svg_fixed_text(value), standard(value, std::chars_format::fixed, 3));
  }
}

TEST(SvgDocument, TheFrameHoldsTheSizeTheDataCommentAndTheDeclarationWhenAsked) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  ASSERT_NE(eqn->root(), nullptr);
  // A box of 100 by 20 points at the origin, in units of 1/32 point.
  eqn->root()->box = {0, 0, 3200, 640};
  eps_item_tree items;
  std::string out;
  // The view box adds 67/32 = 2.09375 points left and right and 35/32 = 1.09375 above and below:
  // 100 + 2 * 2.09375 = 104.1875, written 104.188. Under the plain options the width and height
  // are twice the view box; with an export_rate of 100, further down, they equal it.
  csvg_writer(*eqn, plain_options()).write_document(items.items(), "", out);
  EXPECT_EQ(out,
            "<svg height=\"44.375pt\" viewBox=\"-2.094 -1.094 104.188 22.188\" width=\"208.375pt\" "
            "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"><!--QJFDATA--></svg>");
  svg_options declared = plain_options();
  declared.xml_header = true;
  declared.export_rate = 100.0f;
  // The string still holds the first document here; the checks on its start and end show that the
  // writer replaces the text instead of appending to it.
  csvg_writer(*eqn, declared).write_document(items.items(), "QJF.abc.qjf", out);
  EXPECT_TRUE(out.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ")) << out;
  EXPECT_NE(out.find("<svg height=\"22.188pt\" viewBox=\"-2.094 -1.094 104.188 22.188\" width=\"104.188pt\" "),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with("><!--QJFDATAQJF.abc.qjf--></svg>")) << out;
  // A byte that Windows-1252 leaves without a character cannot stand in XML: no document at all.
  EXPECT_FALSE(csvg_writer(*eqn, declared).write_document(items.items(), "QJF\x81", out));
  EXPECT_EQ(out, "");
}

TEST(SvgGlyphs, CodesAreCharactersOrNumericReferencesAndStylesOnlyWhenSet) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  struct row {
    std::uint32_t code;
    std::int32_t style;
    const char* element;
  };
  // Style bit 1 is bold and bit 2 italic, so 3 sets both, and the attributes come in alphabetical
  // order. Codes up to 255 are read as Windows-1252: 150 is the en dash, U+2013, which is 8211 in
  // decimal. A larger code such as 8747 is taken as it is.
  const row rows[] = {
      {65, 0, "<text fill=\"#000000\" font-family=\"F\" font-size=\"12\" x=\"1.5\" y=\"2\">A</text>"},
      {'<', 1,
       "<text fill=\"#000000\" font-family=\"F\" font-size=\"12\" font-weight=\"bold\" x=\"1.5\" y=\"2\">&lt;</text>"},
      {'&', 2,
       "<text fill=\"#000000\" font-family=\"F\" font-size=\"12\" font-style=\"italic\" x=\"1.5\" "
       "y=\"2\">&amp;</text>"},
      {150, 0, "<text fill=\"#000000\" font-family=\"F\" font-size=\"12\" x=\"1.5\" y=\"2\">&#8211;</text>"},
      {233, 0, "<text fill=\"#000000\" font-family=\"F\" font-size=\"12\" x=\"1.5\" y=\"2\">&#233;</text>"},
      {8747, 3,
       "<text fill=\"#000000\" font-family=\"F\" font-size=\"12\" font-style=\"italic\" font-weight=\"bold\" "
       "x=\"1.5\" y=\"2\">&#8747;</text>"},
      // A Windows-1252 code without a character stands for the control of its value.
      {129, 0, "<text fill=\"#000000\" font-family=\"F\" font-size=\"12\" x=\"1.5\" y=\"2\">&#129;</text>"},
      // Controls and surrogates have no glyph and XML cannot hold them.
      {9, 0, ""},
      {0xD800, 0, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.code);
    const std::string text =
        written(*eqn, plain_options(), [&](csvg_writer& w) { w.write_glyph(1.5, 2.0, r.code, "F", 12.0, r.style, 1); });
    // For an empty row the writer adds nothing, which leaves the wrapper without children and
    // therefore written as a self-closing tag.
    EXPECT_EQ(text, r.element[0] == '\0' ? std::string("<g/>") : "<g>" + std::string(r.element) + "</g>");
  }
}

// Indented, each element under the root follows a blank line and nested ones stand a level deeper;
// a comment alone under the root stays on the root's line.
TEST(SvgDocument, IndentedDocumentsPutEachElementOnALineOfItsOwn) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  ASSERT_NE(eqn->root(), nullptr);
  eqn->root()->box = {0, 0, 3200, 640};
  svg_options options = embedding_options();
  options.indent = true;
  const std::string head =
      "<svg height=\"44.375pt\" viewBox=\"-2.094 -1.094 104.188 22.188\" width=\"208.375pt\" "
      "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">";
  eps_item_tree items;
  std::string out;
  ASSERT_TRUE(csvg_writer(*eqn, options).write_document(items.items(), "D", out));
  EXPECT_EQ(out, head + "<!--QJFDATAD--></svg>");

  // Glyphs written before write_document belong to the document, so the same empty item list now
  // gives two drawn elements and the outline of the first one.
  csvg_writer writer(*eqn, options);
  writer.write_glyph(1.5, 2, 'a', "VUd Aredid", 10, 0, 1);
  writer.write_glyph(1.5, 2, '<', "F", 12, 0, 1);
  ASSERT_TRUE(writer.write_document(items.items(), "D", out));
  // The path data comes from the font resource and is not fixed here, so the text is split at the
  // id behind it and each side is compared by itself. The space in the face name becomes an
  // underscore in the id, and 97 is the code of the letter a.
  const std::size_t outline = out.find("\" id=\"gVUd_Aredid.97\"/>");
  ASSERT_NE(outline, std::string::npos) << out;
  // Asking for position 0 makes this a prefix check; what stands between the M and the id is left
  // open.
  EXPECT_EQ(out.substr(0, outline).find(head + "\n\n  <!--QJFDATAD-->\n\n  <defs>\n    <path d=\"M"), 0u) << out;
  EXPECT_EQ(out.substr(outline),
            "\" id=\"gVUd_Aredid.97\"/>\n  </defs>\n\n"
            "  <use fill=\"#000000\" transform=\"translate(1.5 2) scale(0.01 -0.01)\" xlink:href=\"#gVUd_Aredid.97\">\n"
            "    <title>a</title>\n  </use>\n\n"
            "  <text fill=\"#000000\" font-family=\"F\" font-size=\"12\" x=\"1.5\" y=\"2\">&lt;</text>\n\n</svg>");
}

// Face names and the carried data come from documents: what XML needs escaped is escaped where it
// stands, a null byte ends the text, and a byte XML cannot hold fails the whole picture.
TEST(SvgDocument, OutsideTextsAreEscapedWhereTheyStandOrFailThePicture) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  struct row {
    std::string face;
    const char* family;  // null: no picture
  };
  // Tab, line feed and carriage return become references because an XML reader would otherwise
  // turn them into spaces inside an attribute. Text that already looks like a reference has its
  // ampersand escaped all the same. The length 7 keeps the bytes after the null in the string, and
  // the literal after the byte 81 is split because F, a, c and e would be read as further hex
  // digits.
  const row rows[] = {
      {"A&B<C>D\"E'F", "A&amp;B&lt;C>D&quot;E'F"},
      {"Tab\tLine\nReturn\r", "Tab&#x9;Line&#xA;Return&#xD;"},
      {"A&##65;B", "A&amp;##65;B"},
      {"Caf\xE9 \x80", "Caf\xE9 \x80"},
      {std::string("Cut\0off", 7), "Cut"},
      {"Bad\x81"
       "Face",
       nullptr},
      {"Control\x01", nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.face);
    csvg_writer writer(*eqn, plain_options());
    writer.write_glyph(0, 0, '&', r.face, 10, 0, 1);
    eps_item_tree items;
    // The preset text shows that a failed write empties the string instead of leaving it alone.
    std::string out = "unchanged";
    const bool written = writer.write_document(items.items(), "", out);
    if (r.family == nullptr) {
      EXPECT_FALSE(written);
      EXPECT_EQ(out, "");
      continue;
    }
    ASSERT_TRUE(written);
    EXPECT_NE(out.find("<text fill=\"#000000\" font-family=\"" + std::string(r.family) +
                       "\" font-size=\"10\" x=\"0\" y=\"0\">&amp;</text>"),
              std::string::npos)
        << out;
  }
  // The data stands in the comment unescaped; a null byte ends it.
  const auto comment_of = [&](std::string_view data) {
    eps_item_tree items;
    std::string out;
    if (!csvg_writer(*eqn, plain_options()).write_document(items.items(), data, out)) return std::string("failed");
    const std::size_t from = out.find("<!--");
    return out.substr(from, out.find("-->", from) + 3 - from);
  };
  EXPECT_EQ(comment_of("QJF.<a>&\"--\xE9\t\r\n.qjf"), "<!--QJFDATAQJF.<a>&\"--\xE9\t\r\n.qjf-->");
  // The explicit length of 9 carries the null and the two bytes after it into the view; a view
  // made from the bare literal would end at the null.
  EXPECT_EQ(comment_of(std::string_view("QJF.ab\0cd", 9)), "<!--QJFDATAQJF.ab-->");
  EXPECT_EQ(comment_of("QJF.\x9D"), "failed");
  // A character to escape at every place in and around the words read eight bytes at a time.
  const std::string plain(24, 'p');
  // 24 bytes are three full words. Positions 0 to 24 put the character in front, at each offset
  // inside a word, on each border between words and at the very end, and the insertion makes 25
  // bytes, so one is left over after the last full word.
  for (std::size_t at = 0; at <= plain.size(); ++at) {
    SCOPED_TRACE(at);
    std::string face = plain;
    face.insert(at, "<");
    const std::string text =
        written(*eqn, plain_options(), [&](csvg_writer& w) { w.write_glyph(0, 0, '>', face, 10, 0, 1); });
    std::string family = plain;
    family.insert(at, "&lt;");
    EXPECT_NE(text.find("font-family=\"" + family + "\""), std::string::npos) << text;
    // In the text of an element the greater-than sign is escaped, while in the attribute of the
    // face name it stays as it is.
    EXPECT_NE(text.find(">&gt;</text>"), std::string::npos) << text;
  }
}

TEST(SvgGlyphs, FontUsesAreKeyedByFaceAndStyleInFirstUseOrderWithoutRepeats) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  csvg_writer writer(*eqn, plain_options());
  // The key carries the style, so QJArrow in style 3 and in style 1 are two entries, while the
  // second 65 in style 3 adds nothing. Six glyphs therefore give four entries, the first with the
  // codes 65 and 66.
  for (const auto& [face, style, code] : std::vector<std::tuple<const char*, int, int>>{
           {"QJArrow", 3, 65}, {"VUd Aredid", 0, 97}, {"QJArrow", 3, 66}, {"QJArrow", 3, 65}, {"QJArrow", 1, 65},
           {"VEVizev", 2, 98}}) {
    writer.write_glyph(0, 0, static_cast<std::uint32_t>(code), face, 10, style, 0);
  }
  const std::vector<svg_fontuse_t>& uses = writer.font_uses();
  ASSERT_EQ(uses.size(), 4u);
  EXPECT_EQ(uses[0].key, "QJArrow-bold-italic");
  EXPECT_EQ(uses[0].codes, (std::vector<std::uint16_t>{65, 66}));
  EXPECT_EQ(uses[1].key, "VUd Aredid");
  EXPECT_EQ(uses[2].key, "QJArrow-bold");
  EXPECT_EQ(uses[3].key, "VEVizev-italic");
}

TEST(SvgGlyphs, ColoursAreHexTripletsOrTheirGrey) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  svg_options grey = plain_options();
  grey.color_in_gray = true;
  const csvg_writer colour(*eqn, plain_options());
  const csvg_writer in_grey(*eqn, grey);
  EXPECT_EQ(colour.rgb_text(255, 0, 16), "#ff0010");
  // The value agrees with the usual luma weights: 0.299 * 255 + 0.114 * 16 = 78.07, and 78 is 4e
  // in hex. These weights add up to 1, so white stays white.
  EXPECT_EQ(in_grey.rgb_text(255, 0, 16), "#4e4e4e");
  EXPECT_EQ(in_grey.rgb_text(255, 255, 255), "#ffffff");
  EXPECT_EQ(colour.color_text(987654), "#000000") << "a colour the table lacks is black";
}

TEST(SvgEmbedding, GlyphsOfOurFacesAreDrawnThroughOneOutlineEachAndKeepTheirCharacter) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  csvg_writer writer(*eqn, embedding_options());
  writer.write_glyph(1, 2, 'a', "VUd Aredid", 10, 0, 1);
  writer.write_glyph(5, 2, 'a', "VUd Aredid", 10, 0, 1);
  writer.write_glyph(9, 2, 'b', "VUd Aredid", 10, 0, 1);
  writer.write_glyph(9, 2, 'a', "Some Other Face", 10, 0, 1);
  writer.write_glyph(9, 2, ' ', "VUd Aredid", 10, 0, 1);
  const std::string text = test_fragment(writer, "svg");
  // Two of the letter a and one b make three uses; the other two glyphs fall back to text
  // elements.
  EXPECT_EQ(count_of(text, "<use "), 3u) << text;
  // The scale is the size 10 over an em of 1000 units. Its second factor is negative because font
  // outlines count upwards and SVG coordinates downwards. The title keeps the character, which a
  // bare outline would lose.
  EXPECT_NE(text.find("<use fill=\"#000000\" transform=\"translate(1 2) scale(0.01 -0.01)\" "
                      "xlink:href=\"#gVUd_Aredid.97\"><title>a</title></use>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" xlink:href=\"#gVUd_Aredid.98\"><title>b</title></use>"), std::string::npos) << text;
  EXPECT_NE(
      text.find("<text fill=\"#000000\" font-family=\"Some Other Face\" font-size=\"10\" x=\"9\" y=\"2\">a</text>"),
      std::string::npos)
      << "not our face: text";
  EXPECT_NE(text.find("<text fill=\"#000000\" font-family=\"VUd Aredid\" font-size=\"10\" x=\"9\" y=\"2\"> </text>"),
            std::string::npos)
      << "no outline: text";
}

TEST(SvgEmbedding, TheOutlinesUsedComeOnceInDefsBetweenTheCommentAndTheDrawing) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  ASSERT_NE(eqn->root(), nullptr);
  eps_item_tree items;
  // One tree of items serves both writers, so the two pictures differ only through their options.
  // It has to be filled first, since write_document draws the items it is given.
  ASSERT_TRUE(items.collect(*eqn, eqn->root(), myrect{}));
  std::string embedded;
  std::string plain;
  csvg_writer(*eqn, embedding_options()).write_document(items.items(), "D", embedded);
  csvg_writer(*eqn, plain_options()).write_document(items.items(), "D", plain);
  const std::size_t comment = embedded.find("<!--QJFDATAD-->");
  const std::size_t defs = embedded.find("<defs><path d=\"M");
  const std::size_t use = embedded.find("<use ");
  ASSERT_NE(comment, std::string::npos) << embedded;
  ASSERT_NE(defs, std::string::npos) << embedded;
  ASSERT_NE(use, std::string::npos) << embedded;
  EXPECT_LT(comment, defs);
  EXPECT_LT(defs, use);
  // The pattern is the end of the path data followed by an id that starts with g, so it counts the
  // outlines in the definitions: one for the single x.
  EXPECT_EQ(count_of(embedded, "\" id=\"g"), 1u) << embedded;
  EXPECT_EQ(plain.find("<defs"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("<use"), std::string::npos) << plain;
  EXPECT_EQ(count_of(plain, "<text "), 1u) << plain;
}

TEST(SvgEmbedding, OutlineResourcesAreReadByTheirGlyphLines) {
  const std::string resource =
      "<font id=\"F\" horiz-adv-x=\"1000\">\n<font-face font-family=\"F\" units-per-em=\"1000\"/>\n"
      "<missing-glyph horiz-adv-x=\"500\"/>\n"
      "<glyph unicode=\"a\" glyph-name=\"g97\" horiz-adv-x=\"500\" d=\"M0 0L1 1Z\"/>\n"
      "<glyph unicode=\"&lt;\" glyph-name=\"g60\" horiz-adv-x=\"500\" d=\"M2 2Z\"/>\n"
      "<glyph unicode=\"&#xE9;\" glyph-name=\"g233\" horiz-adv-x=\"500\" d=\"M3 3Z\"/>\n"
      "<glyph unicode=\"&#150;\" glyph-name=\"g150\" horiz-adv-x=\"500\" d=\"M4 4Z\"/>\n"
      "<glyph unicode=\"ab\" glyph-name=\"bad\" d=\"M5 5Z\"/>\n"
      "<glyph unicode=\"b\" glyph-name=\"empty\" d=\"\"/>\n"
      "<glyph unicode=\"c\" d=\"M6 6Z";
  // Four glyph lines count. Their character may stand plainly, as a named entity or as a decimal
  // or hex reference, and 150 stays 150 here instead of becoming 8211. Left out are the
  // missing-glyph line, a unicode value of two characters, empty path data and the last line,
  // which breaks off before its closing quote.
  const auto glyphs = read_svg_outlines(resource);
  EXPECT_EQ(glyphs, (std::map<std::uint32_t, std::string>{{'a', "M0 0L1 1Z"}, {'<', "M2 2Z"}, {233, "M3 3Z"},
                                                          {150, "M4 4Z"}}));
}

TEST(SvgEmbedding, EveryFaceOfTheTableThatWeBuildHasItsOutlines) {
  svg_outline_set outlines(std::filesystem::path(VELMORANT_FONT_DIR) / "svg");
  for (const char* const key : {"VUd Aredid", "VUd Aredid-bold", "QJArrow-bold-italic", "VEVizev-italic",
                                "QJa Century-italic", "ZUVivovuzaR"}) {
    SCOPED_TRACE(key);
    const std::string* const a = outlines.outline(key, 'a');
    // A face without an outline for the letter a can still pass with the exclamation mark. The M
    // checked below is the move command, with which SVG path data has to begin.
    const std::string* const any = a != nullptr ? a : outlines.outline(key, '!');
    ASSERT_NE(any, nullptr);
    EXPECT_TRUE(any->starts_with("M")) << *any;
  }
  EXPECT_EQ(outlines.outline("No Such Face", 'a'), nullptr);
  EXPECT_EQ(outlines.outline("VUd Aredid-italic", 'a'), nullptr) << "a style the table does not list";
  // With an empty folder path the lookup gives null, even for a face that was found above.
  svg_outline_set nowhere(std::filesystem::path{});
  EXPECT_EQ(nowhere.outline("VUd Aredid", 'a'), nullptr);
}

TEST(SvgDataComment, TheDataIsReadFromTheCommentAlone) {
  struct row {
    const char* document;
    bool found;
    const char* data;
  };
  // The prefix has to follow the comment's opening directly, so a space in between means no data.
  // A closed comment with nothing after the prefix is found with empty data, while an unfinished
  // one is not found. The long row sets decoys for a plain text search: a comment and an entity
  // value with a closing bracket in the document type, greater-than signs in quoted attributes, a
  // CDATA section and a processing instruction.
  const row rows[] = {
      {"<svg><!--QJFDATAQJF.abc.qjf--><text/></svg>", true, "QJF.abc.qjf"},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE svg SYSTEM \"http://example.invalid/x.dtd\"><svg><!--QJFDATA--></svg>",
       true, ""},
      {"<svg><!-- QJFDATAx --></svg>", false, ""},
      // The bytes as written: no encoding applied.
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><svg><!--QJFDATA\xC3\xA9--></svg>", true, "\xC3\xA9"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><svg><!--QJFDATA\xE9\x80--></svg>", true, "\xE9\x80"},
      // Only a direct child of the root counts, whatever stands before it.
      {"<svg><g><!--QJFDATAinner--></g><!--QJFDATAouter--></svg>", true, "outer"},
      {"<!DOCTYPE svg [<!-- ]><svg> QJFDATAx --><!ENTITY e \"]>\">]>"
       "<svg a=\"x>y\" b='/>'><![CDATA[<!--QJFDATAz-->]]><?p <!--QJFDATAw-->?><!--QJFDATAv--></svg>",
       true, "v"},
      {"<svg><g/><!--QJFDATA--></svg>", true, ""},
      {"<svg><!--QJFDATAQJF.abc", false, ""},
      {"", false, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.document);
    // The string is compared only for rows that are found; what a failed read leaves in it is not
    // fixed here.
    std::string data = "unchanged";
    EXPECT_EQ(svg_read_equation_data(r.document, data), r.found);
    if (r.found) {
      EXPECT_EQ(data, r.data);
    }
  }
}

TEST(SvgExport, TheEquationKeepsItsViewRateAndTwoExportsAreTheSame) {
  const auto eqn = equation_of("\\B{\\C(abc)}");
  ASSERT_NE(eqn->root(), nullptr);
  // The equation is laid out at rate 150 before its box is noted, so the checks at the end would
  // show a rate or a layout that the export left changed.
  eqn->view_rate = 150;
  eqn->relayout(eqn->root());
  const myrect before = eqn->root()->box;
  std::string first;
  std::string second;
  ASSERT_TRUE(svg_export(*eqn, plain_options(), "QJF.x.qjf", first));
  ASSERT_TRUE(svg_export(*eqn, plain_options(), "QJF.x.qjf", second));
  EXPECT_EQ(first, second);
  EXPECT_EQ(eqn->view_rate, 150u);
  EXPECT_EQ(eqn->root()->box, before);
  EXPECT_EQ(count_of(first, "<text "), 3u) << first;
}

TEST(SvgExport, RulesBelowLinesAreFilledRectanglesInTheLineColour) {
  // Two of the three lines carry a value in their last bracket field, 4 and 8, and the picture has
  // two rectangles.
  const auto eqn = equation_of("\\M(3,0){\\B[,,,,,,,,,4]{\\C(x)}\\B[,,,,,,,,,8]{\\C(x)}\\B{\\C(abcdefgh)}}");
  ASSERT_NE(eqn->root(), nullptr);
  std::string out;
  ASSERT_TRUE(svg_export(*eqn, plain_options(), "", out));
  // The three counts look at the same two elements from different sides: that they are rectangles,
  // that their fill is black, and that their stroke has no width.
  EXPECT_EQ(count_of(out, "<rect "), 2u) << out;
  EXPECT_EQ(count_of(out, "<rect fill=\"#000000\" height=\""), 2u) << out;
  EXPECT_EQ(count_of(out, "stroke=\"#000000\" stroke-width=\"0\" width=\""), 2u) << out;
}

TEST(SvgCanvas, ShapesBecomeElementsInPoints) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  const platform::color red{255, 0, 0};
  struct row {
    const char* name;
    // The lambdas in the rows capture nothing, which lets them convert to a plain function
    // pointer; the canvas and the colour reach them as arguments.
    void (*draw)(platform::canvas&, platform::color);
    const char* element;
  };
  // Units are divided by 32: the rectangle from (32, 64) to (96, 128) is 2 by 2 points at (1, 2).
  // A line with pen width 0 is 0.25 points wide and moved by half a unit, 0.5 / 32 = 0.016, while
  // the polygon's outline is one unit, 0.03125, and is not moved. Wider pens are scaled, 4 / 32 =
  // 0.125, and get round caps and joins.
  const row rows[] = {
      {"fill_rect", [](platform::canvas& c, platform::color k) { c.fill_rect({32, 64, 96, 128}, k); },
       "<rect fill=\"#ff0000\" height=\"2\" stroke-width=\"0\" width=\"2\" x=\"1\" y=\"2\"/>"},
      {"empty rect", [](platform::canvas& c, platform::color k) { c.fill_rect({32, 64, 32, 128}, k); }, ""},
      {"hairline", [](platform::canvas& c, platform::color k) { c.draw_line({platform::pen_style::solid, 0, k}, {0, 0}, {32, 0}); },
       "<path d=\"M 0.016 0.016 L 1.016 0.016\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.25\"/>"},
      {"wide pen", [](platform::canvas& c, platform::color k) { c.draw_line({platform::pen_style::solid, 4, k}, {0, 0}, {32, 0}); },
       "<path d=\"M 0.000 0.000 L 1.000 0.000\" fill=\"none\" stroke=\"#ff0000\" stroke-linecap=\"round\" "
       "stroke-linejoin=\"round\" stroke-width=\"0.125\"/>"},
      {"filled polygon", [](platform::canvas& c, platform::color k) {
         const platform::point p[] = {{0, 0}, {32, 0}, {0, 32}};
         c.draw_polygon({platform::pen_style::solid, 0, k}, platform::brush::solid(k), p);
       },
       "<path d=\"M 0.000 0.000 L 1.000 0.000 L 0.000 1.000 z\" fill=\"#ff0000\" stroke=\"#ff0000\" "
       "stroke-width=\"0.03125\"/>"},
      {"half ellipse, counter-clockwise", [](platform::canvas& c, platform::color k) {
         // The box gives the centre (1, 1) and the radius 1. The arc runs from (2, 1) over the top
         // to (0, 1), and the 0 just before its end point is the sweep flag, which in SVG means
         // counter-clockwise on the screen.
         c.draw_arc({platform::pen_style::solid, 2, k}, {0, 0, 64, 64}, {64, 32}, {0, 32});
       },
       "<path d=\"M 2.000 1.000 A 1.000 1.000 0 0 0 0.000 1.000\" fill=\"none\" stroke=\"#ff0000\" "
       "stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-width=\"0.0625\"/>"},
      {"three quarters", [](platform::canvas& c, platform::color k) {
         // Counter-clockwise from the right to the bottom is 270 degrees, more than half a turn,
         // so the large-arc flag is 1. With 0, the same end points would describe a quarter of
         // another circle.
         c.draw_arc({platform::pen_style::solid, 2, k}, {0, 0, 64, 64}, {64, 32}, {32, 64});
       },
       "<path d=\"M 2.000 1.000 A 1.000 1.000 0 1 0 1.000 2.000\" fill=\"none\" stroke=\"#ff0000\" "
       "stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-width=\"0.0625\"/>"},
      {"ellipse", [](platform::canvas& c, platform::color k) {
         // The box of 64 by 32 units is 2 by 1 points, so the centre is (1, 0.5) and the radii are
         // half of each side.
         c.draw_ellipse({platform::pen_style::solid, 2, k}, platform::brush::none(), {0, 0, 64, 32});
       },
       "<ellipse cx=\"1\" cy=\"0.5\" fill=\"none\" rx=\"1\" ry=\"0.5\" stroke=\"#ff0000\" "
       "stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-width=\"0.0625\"/>"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string text = written(*eqn, plain_options(), [&](csvg_writer& w) {
      svg_canvas canvas(w, platform::current_services().fonts);
      r.draw(canvas, red);
    });
    EXPECT_EQ(text, r.element[0] == '\0' ? std::string("<g/>") : "<g>" + std::string(r.element) + "</g>");
  }
}

}  // namespace
