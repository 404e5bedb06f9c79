/*
 * Checks the PostScript that an equation is exported to. Each test builds an equation from a
 * content string, may change its colours, spacing or the eps_options, and exports it. eps_body_of
 * returns the drawing commands alone, while eps_export also fills in the whole document around
 * them, which the tests on backgrounds and the bounding box need. The output is text with lines
 * ended by \r, so the tests search for fragments, count them, compare their positions or parse the
 * numbers in front of a procedure name.
 */
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eps_test_support.h"
#include "model/settings/cunit.h"
#include "real_font_services.h"

namespace {

// The search resumes one character after each hit, not after its end. Patterns such as
// "\rnewpath\r" begin and end with \r, and two such lines in a row share the one between them;
// skipping the whole match would miss the second.
std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(EpsBody, CharactersAreShownOneByOneOrAsARunOfTheRow) {
  const auto eqn = equation_of("\\B{\\C(abc)}");
  // Left at its defaults, which show each character by its own command; by_char = false gathers
  // neighbours into one string.
  eps_options one_by_one;
  eps_options runs;
  runs.by_char = false;
  const std::string single = eps_body_of(*eqn, one_by_one);
  EXPECT_NE(single.find("(a) "), std::string::npos) << single;
  EXPECT_NE(single.find("(c) "), std::string::npos) << single;
  // Three characters need three show commands here; the run further down needs one.
  EXPECT_EQ(count_of(single, " BUZ0sh\r"), 3u) << single;
  const std::string run = eps_body_of(*eqn, runs);
  EXPECT_NE(run.find("(abc) "), std::string::npos) << run;
  EXPECT_EQ(count_of(run, " BUZ0sh\r"), 1u) << run;
}

// In a hex string, which tells the PDF converter the run is double-byte text: two bytes a character
// the screen draws, so a pair whose first byte leads none is two characters, each after a lead byte 0.
TEST(EpsBody, DoubleByteCharactersAreShownTwoBytesACharacter) {
  // In the second row 'a' is 0x61 and leads no pair, so the two bytes of "ab" become 0061 and 0062
  // in one string. In the third, B0 stands last with nothing to pair with and becomes 00B0. A C++
  // hex escape takes in as many hex digits as follow it, so the closing parenthesis is what ends
  // \xa1 or \xb0.
  const struct {
    std::string content;
    std::vector<std::string> one_by_one;
    std::string run;
  } rows[] = {
      {"\\B{\\W(\xb0\xa1)\\W(\xb3\xaa)}", {"<B0A1> ", "<B3AA> "}, "<B0A1B3AA> "},
      {"\\B{\\W(ab)\\W(cd)}", {"<00610062> ", "<00630064> "}, "<0061006200630064> "},
      {"\\B{\\W(a\xb0)}", {"<006100B0> "}, "<006100B0> "},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.content);
    const auto eqn = equation_of(r.content);
    const std::string single = eps_body_of(*eqn);
    for (const std::string& shown : r.one_by_one) EXPECT_NE(single.find(shown), std::string::npos) << single;
    eps_options runs;
    // As a run, the two \W groups of a row merge into a single hex string and a single show
    // command.
    runs.by_char = false;
    const std::string run = eps_body_of(*eqn, runs);
    EXPECT_NE(run.find(r.run), std::string::npos) << run;
    EXPECT_EQ(count_of(run, " BUZ0sh\r"), 1u) << run;
  }
}

TEST(EpsBody, PunctuationAndCodesAboveAsciiAreShownByGlyphName) {
  // line_start is how the character is written, and procedure is what must end that same line:
  // BUZ0gsh for a glyph name, BUZ0sh for a plain string.
  struct row {
    std::string content;
    std::string line_start;
    std::string procedure;
  };
  // Parentheses and the backslash have a meaning inside a PostScript string, so they go out by
  // name, as do the two codes above 127. The hyphen needs neither and stays a plain string.
  const row rows[] = {
      {"\\B{\\C(\\()}", "[/parenleft] ", " BUZ0gsh\r"},
      {"\\B{\\C(-)}", "(-) ", " BUZ0sh\r"},
      {"\\B{\\C(\xE9)}", "[/eacute] ", " BUZ0gsh\r"},
      {"\\B{\\C(\x80)}", "[/Euro] ", " BUZ0gsh\r"},
      {"\\B{\\C(\\\\)}", "[/backslash] ", " BUZ0gsh\r"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.content);
    const auto eqn = equation_of(r.content);
    const std::string body = eps_body_of(*eqn);
    const std::size_t at = body.find(r.line_start);
    ASSERT_NE(at, std::string::npos) << body;
    // Two coordinates stand between line_start and the procedure. The inner find stops at the
    // space after the first, the outer one at the space after the second, which is where the
    // expected text, with its leading space, must begin.
    EXPECT_EQ(body.substr(body.find(' ', body.find(' ', at + r.line_start.size()) + 1), r.procedure.size()),
              r.procedure)
        << body;
  }
}

// A Unicode character of text that no glyph name stands for is filled as the outline of the glyph
// the screen draws, from the installed face that has it; the PDF converter draws the path. One no
// installed face has (Devanagari) stays the missing glyph.
TEST(EpsBody, UnnamedCharactersAreFilledOutlinesOfTheGlyphsTheScreenDraws) {
  const real_font_services fonts;
  const struct {
    const char* name;
    std::string content;
    std::size_t outlines;        // filled paths
    std::size_t missing_glyphs;  // glyphs shown as .notdef
    std::size_t named;           // é shown by its name
  } rows[] = {
      {"Georgian", "\\B{\\u(4304)}", 1, 0, 0},
      {"Armenian", "\\B{\\u(1329)}", 1, 0, 0},
      {"Planck constant", "\\B{\\u(8462)}", 1, 0, 0},
      {"top left corner", "\\B{\\u(8988)}", 1, 0, 0},
      {"multimap", "\\B{\\u(8886)}", 1, 0, 0},
      {"among named characters", "\\B{\\C(\xE9)\\u(4304)\\u(1329)\\C(\xE9)}", 2, 0, 2},
      {"Devanagari", "\\B{\\u(2309)}", 0, 1, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const auto eqn = equation_of(r.content);
    eps_options runs;
    runs.by_char = false;
    const std::string body = eps_body_of(*eqn, runs);
    // An outline opens with newpath and ends in a fill. Counting both ends checks that each path
    // that was started is also closed and painted.
    EXPECT_EQ(count_of(body, "\rnewpath\r"), r.outlines) << body;
    EXPECT_EQ(count_of(body, " lineto\rclosepath\rclosepath fill\r"), r.outlines) << body;
    EXPECT_EQ(count_of(body, "/.notdef"), r.missing_glyphs) << body;
    EXPECT_EQ(count_of(body, "/eacute"), r.named) << body;
  }
}

TEST(EpsBody, ColoursAreGreyLevelsOrBlackWithAnOverprintLineOnlyAboveAThreshold) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  // Black is written as pure K in CMYK, so no grey command may appear.
  eps_options black;
  black.output_mode = eps_output_black;
  const std::string in_black = eps_body_of(*eqn, black);
  EXPECT_NE(in_black.find("\r0 0 0 1 setcmykcolor\r"), std::string::npos) << in_black;
  EXPECT_EQ(in_black.find("setgray"), std::string::npos);

  eps_options grey_levels;
  grey_levels.output_mode = eps_output_grey;
  const std::string grey = eps_body_of(*eqn, grey_levels);
  EXPECT_NE(grey.find("\r0 setgray\rfalse setoverprint\r"), std::string::npos) << grey;
  // With spacing 112 at zero percent the overprint line disappears while the grey level stays. The
  // equation is shared with the exports above, so this change has to come after them.
  eqn->set_spacing(112, cunit(cunit::percent, 0.0f));
  const std::string without_threshold = eps_body_of(*eqn, grey_levels);
  EXPECT_NE(without_threshold.find("\r0 setgray\r"), std::string::npos) << without_threshold;
  EXPECT_EQ(without_threshold.find("setoverprint"), std::string::npos) << without_threshold;
}

// A red character on a red background: the export keeps the screen's colours by default and
// turns them grey only when the view setting asks for it.
TEST(EpsBody, ColoursAreTheScreensUnlessGreyIsAskedFor) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  // Cleared first, so that the numbers of the built-in colours don't depend on what the list held
  // before.
  eqn->colors.remove_all();
  ASSERT_TRUE(eqn->colors.add_builtin_colors());  // 2 is "RGB-Red"
  ceq* const x = eqn->root()->child;
  ASSERT_NE(x, nullptr);
  x->set_color(2);
  eqn->back_color = 2;
  // The colour row expects the exact line. The grey row matches just the end of it, so the grey
  // level that red turns into is left open. The absent text makes sure the two kinds of colour
  // command don't mix.
  const struct {
    const char* name;
    bool color_in_gray;
    const char* expected;
    const char* absent;
  } rows[] = {
      {"colour", false, "\r1 0 0 setrgbcolor\r", "setgray"},
      {"grey asked for", true, " setgray\r", "setrgbcolor"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    eps_options options;
    options.color_in_gray = r.color_in_gray;
    cepsf_fontname catalogue({});
    std::string document;
    std::string body;
    ASSERT_TRUE(eps_export(*eqn, options, catalogue, document, body));
    // Once for the background, once for the character.
    EXPECT_EQ(count_of(body, r.expected), 2u) << body;
    EXPECT_EQ(body.find(r.absent), std::string::npos) << body;
  }
}

TEST(EpsBody, RulesBelowLinesOfAMultiLineBoxSpanTheLineOrTheWholeBox) {
  // The first line carries option 4, the second option 8 and the third none, hence two rules. The
  // third is much longer than the others, so a rule as wide as the box differs clearly from one as
  // wide as its line.
  const auto eqn = equation_of("\\M(3,0){\\B[,,,,,,,,,4]{\\C(x)}\\B[,,,,,,,,,8]{\\C(x)}\\B{\\C(abcdefgh)}}");
  ASSERT_NE(eqn->root(), nullptr);
  const std::string body = eps_body_of(*eqn);
  ASSERT_EQ(count_of(body, " BUZ0line\r"), 2u) << body;
  // Finds the rule line with the given number, counted from 0, and returns its left, top, right
  // and bottom. The line starts after the last \r before the procedure name; if there were none,
  // npos + 1 wraps to 0, the start of the body.
  const auto numbers_of = [&body](std::size_t nth) {
    std::size_t end = body.find(" BUZ0line\r");
    for (std::size_t i = 0; i < nth; ++i) end = body.find(" BUZ0line\r", end + 1);
    const std::size_t start = body.rfind('\r', end) + 1;
    std::array<double, 4> v{};
    const std::string line = body.substr(start, end - start);
    const char* at = line.data();
    for (double& value : v) {
      const auto [next, error] = std::from_chars(at, line.data() + line.size(), value);
      EXPECT_EQ(error, std::errc()) << line;
      // from_chars doesn't skip leading spaces, so the single space between numbers is stepped
      // over by hand.
      at = next + 1;
    }
    return v;
  };
  const auto own_line = numbers_of(0);
  const auto whole_box = numbers_of(1);
  EXPECT_LT(own_line[2], whole_box[2]) << "the first rule ends with its own line, the second with the box";
  // y grows downwards here, so the smaller top belongs to the upper rule.
  EXPECT_LT(own_line[1], whole_box[1]) << "each rule stands below its own line";
  EXPECT_GT(own_line[3], own_line[1]);
}

TEST(EpsBody, ADocumentBackgroundIsFilledUnderTheBody) {
  const auto eqn = equation_of("\\B{\\C(x)}");
  eqn->back_color = 5;
  cepsf_fontname catalogue({});
  std::string document;
  std::string body;
  ASSERT_TRUE(eps_export(*eqn, eps_options{}, catalogue, document, body));
  // The order in the document matters. PostScript needs BUZ0line defined before it is used, and
  // later painting covers earlier painting, so the fill has to come before the body. The closing
  // grestore brings back the graphics state, so the background colour doesn't carry over into the
  // body.
  const std::size_t fill = document.find("\rgsave\r");
  ASSERT_NE(fill, std::string::npos);
  EXPECT_LT(document.find("/BUZ0line{"), fill) << "the rule procedure comes with a background";
  EXPECT_LT(fill, document.find(body));
  EXPECT_NE(document.find(" BUZ0line\rgrestore\r", fill), std::string::npos);
}

// A box's background covers its whole box, below the ink of its content too: the smallest
// bounding box holds it, as the screen shows it.
TEST(EpsBody, TheSmallestBoundingBoxHoldsABoxBackground) {
  const auto eqn = equation_of("\\B{\\C(x)\\B[,,,,,,,,,,8]{\\C(1)}}");
  eqn->colors.remove_all();
  ASSERT_TRUE(eqn->colors.add_builtin_colors());  // 8 is "Gray=50"
  cepsf_fontname catalogue({});
  std::string document;
  std::string body;
  ASSERT_TRUE(eps_export(*eqn, eps_options{}, catalogue, document, body));
  // Reads the numbers that stand just before a position, going backwards from space to space.
  // Slots are filled from the last to the first, so the result is in reading order.
  const auto numbers_before = [&](std::size_t end, int count) {
    std::vector<double> values(static_cast<std::size_t>(count));
    std::size_t at = end;
    for (int i = count - 1; i >= 0; --i) {
      const std::size_t start = document.rfind(' ', at - 1) + 1;
      std::from_chars(document.data() + start, document.data() + at, values[static_cast<std::size_t>(i)]);
      at = start - 1;
    }
    return values;
  };
  const std::size_t box_end = document.find('\r', document.find("%%BoundingBox: "));
  const std::vector<double> box = numbers_before(box_end, 4);  // llx lly urx ury, y up
  const std::vector<double> origin = numbers_before(document.find(" translate scale\r"), 2);
  // The grestore straight after the rule marks it as a background fill.
  const std::size_t fill = document.find(" BUZ0line\rgrestore\r");
  ASSERT_NE(fill, std::string::npos) << body;
  const std::vector<double> area = numbers_before(fill, 4);  // left top right bottom, y down from the origin
  EXPECT_LE(box[0], area[0]);
  // The bounding box measures y upwards and the fill downwards from the origin, so the fill's y is
  // subtracted: with an origin at 20, a bottom edge at 15 lies at 5. Top and bottom swap roles in
  // the same way.
  EXPECT_LE(box[1], origin[1] - area[3]);
  EXPECT_GE(box[2], area[2]);
  EXPECT_GE(box[3], origin[1] - area[1]);
}

TEST(EpsBody, AFramedBoxFillLiesUnderItsFrameInTheFillColour) {
  struct row {
    int style;
    std::string procedure;  // what the fill line ends with
  };
  // The fill has to follow the frame's shape: styles 8 and 10 use the oval and rounded-rectangle
  // procedures, while 0 and 13 fill a plain path.
  const row rows[] = {{0, "closepath fill"}, {8, "BUZ0ovalfill"}, {10, "BUZ0rrectfill"}, {13, "closepath fill"}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.style);
    const auto eqn = equation_of("\\B{\\T(57){\\B{\\C(abc)}\\V[,,,,,,,,,,8](38," + std::to_string(r.style) + ")}}");
    eqn->colors.remove_all();
    ASSERT_TRUE(eqn->colors.add_builtin_colors());  // 8 is "Gray=50"
    eps_options grey_levels;
    grey_levels.output_mode = eps_output_grey;
    const std::string body = eps_body_of(*eqn, grey_levels);
    // In grey mode the 50 percent grey comes out as 0.5 setgray. The search for the procedure is
    // then confined to the text up to the next grestore, so a shape drawn elsewhere can't satisfy
    // it.
    const std::size_t fill = body.find("gsave  %%%% \r0.5 setgray\r");
    ASSERT_NE(fill, std::string::npos) << body;
    const std::size_t end = body.find("grestore\r", fill);
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(body.substr(fill, end - fill).find(r.procedure + "\r"), std::string::npos) << body;
    EXPECT_LT(end, body.find(" BUZ0sh\r")) << "the fill is drawn before the content";
  }
}

}  // namespace
