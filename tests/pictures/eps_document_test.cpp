/*
 * Checks the EPS writer from its small parts up to a whole document. The first tests take the data
 * block, the procedure texts, their order and the bounding box rules one at a time, with expected
 * values written out by hand. The last one exports an equation without content and looks for
 * fragments that must or must not occur in the result. Output lines end in a carriage return,
 * while the stored procedure texts use line feeds, so the two kinds are checked differently.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceqn.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/eps_document.h"
#include "pictures/eps/eps_header_lines.h"
#include "pictures/eps/eps_prolog_table.h"

namespace {

// Splits at carriage returns only, so a line feed would stay inside its line and make a comparison
// fail. Text after the last return still counts as a line, but a closing return adds no empty one:
// "a\rb\r" gives "a" and "b".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\r') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(EpsDataBlock, BreaksLinesAfterEveryHundredCharacters) {
  struct row {
    std::size_t characters;
    std::vector<std::size_t> line_lengths;  // of the data lines, without "%% "
  };
  // The lengths sit on both sides of the break: 100 characters fill one line with no empty line
  // after it, and 101 leave a second line holding a single character.
  const row rows[] = {
      {1, {1}}, {99, {99}}, {100, {100}}, {101, {100, 1}}, {200, {100, 100}}, {250, {100, 100, 50}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.characters);
    const std::vector<std::string> lines = lines_of(eps_data_block(std::string(r.characters, 'A')));
    // The two extra lines are the begin and end markers. This must stop the test on a mismatch,
    // since the loop below indexes the lines by the expected count.
    ASSERT_EQ(lines.size(), r.line_lengths.size() + 2);
    EXPECT_EQ(lines.front(), "%%QJFDataBegin");
    EXPECT_EQ(lines.back(), "%%QJFDataEnd");
    for (std::size_t i = 0; i < r.line_lengths.size(); ++i) {
      EXPECT_EQ(lines[i + 1], "%% " + std::string(r.line_lengths[i], 'A'));
    }
  }
}

TEST(EpsProcedures, TextsAreLinesWithoutTabsOrTrailingBlanks) {
  for (std::size_t p = 0; p < eps_procedure_count; ++p) {
    SCOPED_TRACE(p);
    const std::string_view text = eps_prolog_text(p);
    // These three procedures have an empty text. They have to be left out here, because back() on
    // an empty view is undefined.
    if (p == eps_text_outline || p == eps_bracket || p == eps_color_compat) {
      EXPECT_TRUE(text.empty());
      continue;
    }
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\t'), std::string_view::npos);
    EXPECT_EQ(text.find('\r'), std::string_view::npos);
    EXPECT_EQ(text.find(" \n"), std::string_view::npos);
  }
  // Blanks that are part of the texts.
  EXPECT_NE(eps_prolog_text(eps_rsqr).find("\n /ptailendthick exch def\n"), std::string_view::npos);
  EXPECT_TRUE(eps_prolog_text(eps_rsqr).ends_with("\n } def\n"));
  EXPECT_NE(eps_prolog_text(eps_rrect).find("yt moveto  xt w add"), std::string_view::npos);
  EXPECT_NE(eps_prolog_text(eps_rRrect).find("rh sub lineto   xt yt h add"), std::string_view::npos);
}

TEST(EpsProcedures, TheEllipseGroupPrecedesEveryProcedureThatCallsIt) {
  const auto at = [](eps_procedure p) {
    // A procedure that is not in the order gets the order's size as its position, so a missing
    // eps_ellipse2 fails the comparison instead of passing unnoticed.
    return std::find(eps_prolog_order.begin(), eps_prolog_order.end(), p) - eps_prolog_order.begin();
  };
  for (const eps_procedure caller : {eps_oval, eps_rrect, eps_rRrect, eps_ovalfill, eps_rrectfill, eps_rRrectfill}) {
    EXPECT_LT(at(eps_ellipse2), at(caller));
  }
  EXPECT_EQ(eps_prolog_order.front(), eps_fonts);
}

TEST(EpsBoundingBox, RulesTakeTheInkOrTheLayoutWithTheMargins) {
  eps_header_input in;
  // The three boxes have different edges, so a rule that reads the wrong box or edge gives another
  // number. With the smallest box, llx is (-32 - 3)/32 - 2 = -3.09375.
  in.united = {-64, -32, 640, 320};
  in.extent = {0, 32, 576, 256};
  in.ink = {-32, 0, 608, 288};  // the extent and a box background reaching beyond it
  in.margin_left = 2;
  in.margin_right = 3;
  in.margin_top = 1;
  in.margin_bottom = 4;
  struct row {
    bool min_box;
    double llx, lly, urx, ury;
  };
  // (I.left - 3)/32 - 2, (U.bottom - I.bottom - 3)/32 - 4, (I.right + 3)/32 + 3,
  // (U.bottom - I.top - U.top + 3)/32 + 1; and the same from U alone.
  const row rows[] = {
      {true, -35.0 / 32 - 2, 29.0 / 32 - 4, 611.0 / 32 + 3, 355.0 / 32 + 1},
      {false, -67.0 / 32 - 2, -35.0 / 32 - 4, 643.0 / 32 + 3, 323.0 / 32 + 1},
  };
  // In the second row the numerators come from the united box directly: -67 is -64 - 3, -35 is -32
  // - 3, 643 is 640 + 3 and 323 is 320 + 3.
  for (const row& r : rows) {
    const auto rule = std::find_if(eps_bounding_rules.begin(), eps_bounding_rules.end(),
                                   [&](const eps_bounding_rule& b) { return b.use_min_bounding_box == r.min_box; });
    ASSERT_NE(rule, eps_bounding_rules.end());
    EXPECT_DOUBLE_EQ(rule->llx(in), r.llx);
    EXPECT_DOUBLE_EQ(rule->lly(in), r.lly);
    EXPECT_DOUBLE_EQ(rule->urx(in), r.urx);
    EXPECT_DOUBLE_EQ(rule->ury(in), r.ury);
  }
}

TEST(EpsExport, AnEmptyEquationIsACompleteDocumentAndKeepsItsViewRate) {
  ceqn eqn(nullptr);
  eqn.view_rate = 150;
  cepsf_fontname catalogue({});
  std::string document;
  std::string body;
  ASSERT_TRUE(eps_export(eqn, eps_options{}, catalogue, document, body));
  EXPECT_EQ(eqn.view_rate, 150u);
  // No line feed may appear at all, although the procedure texts are stored with them: they have
  // to be turned into carriage returns on the way out.
  EXPECT_EQ(document.find('\n'), std::string::npos);
  EXPECT_TRUE(document.starts_with("%!PS-Adobe-3.0 EPSF-3.0\r%%BoundingBox: "));
  EXPECT_NE(document.find("\r%%EndComments\r/QJDEF save def 40 dict begin\r"), std::string::npos);
  EXPECT_NE(document.find("/BUZ0sf{"), std::string::npos);
  // Without content there is no font to list, and the /BUZ0sh and /BUZ0line procedures are absent,
  // while /BUZ0sf is present.
  EXPECT_EQ(document.find("%%DocumentFonts"), std::string::npos);
  EXPECT_EQ(document.find("/BUZ0sh{"), std::string::npos);
  EXPECT_EQ(document.find("/BUZ0line{"), std::string::npos);
  EXPECT_TRUE(document.ends_with("end QJDEF restore\r"));
}

}  // namespace
