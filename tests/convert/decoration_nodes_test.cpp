/*
 * Checks what five decoration nodes write in each target format: wide accents, frames, lines
 * through content, phantoms and slots. A small factory binds constructor values and content into a
 * Build, and a table row pairs that Build with a target, the expected text and the expected
 * warning; run_rows then takes the whole table. Where the result depends on an option, an
 * inherited style or a call argument, a test makes the node itself and calls its generator
 * directly.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/tree/cml_phantom.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_slot.h"
#include "convert/tree/cml_temp_box.h"
#include "convert/tree/cml_through.h"
#include "convert/tree/cml_wide.h"
#include "model/tree/template_ids.h"
#include "structural_node_outputs.h"
#include "convert/cml_test_context.h"

namespace {

using T = Target;
using Build = std::function<std::unique_ptr<CMlBase>()>;

// Captures value and content by copy, so a Build can be kept in several rows and called after the
// arguments are gone. Each call makes a new node, so no state passes from one call to the next.
template <typename Node>
Build boxed(int value, std::string content = "x") {
  return [=] {
    auto node = std::make_unique<Node>(value);
    put(node->GetBox(), content);
    return node;
  };
}

// The content x survives in every row, and only the accent may be lost. LaTeX reports a lost
// accent with not_converted, while AsciiMath and speech use written_without. The triangle gets a
// \stackrel in LaTeX without a warning, but its speech is x alone with a warning that names the
// triangle.
TEST(CMlWide, Writers) {
  const auto hat = boxed<CMlWide>(523);
  const auto triangle = boxed<CMlWide>(525);
  // Symbol 7 is a code the writers have no accent for, so its warnings carry the general name
  // "wide accent".
  const auto other = boxed<CMlWide>(7);
  run_rows({
      {"hat", hat, T::mathml,
       "<math><mover><mi>x</mi><mstyle thickmathspace=\"100%\"><mo accent=\"true\" lspace=\"thickmathspace\" "
       "rspace=\"thickmathspace\">&amp;#x302;</mo></mstyle></mover></math>",
       ""},
      {"hat", hat, T::qjf, "\\T(53){\\B{x}\\VS(523)}", ""},
      {"triangle", triangle, T::qjf, "\\T(53){\\B{x}\\VS(525)}", ""},
      {"hat", hat, T::latex, "\\widehat{x}", ""},
      {"triangle", triangle, T::latex, "\\stackrel\\bigtriangleup{x}", ""},
      {"triangle", triangle, T::wiki, "\\stackrel\\bigtriangleup{x}", ""},
      {"hat", hat, T::asciimath, "hatx", ""},
      {"hat", hat, T::wolfram, "OverScript[x,^]", ""},
      {"triangle", triangle, T::speech, "x", written_without("wide triangle")},
      {"other symbol", other, T::latex, "{x}", not_converted("wide accent")},
      {"other symbol", other, T::asciimath, "x", written_without("wide accent")},
      {"other symbol", other, T::speech, "x", written_without("wide accent")},
  });
}

// Plain LaTeX writes kinds 0, 8 and even -3 as \fbox. The corner kinds 1 to 4 are built from
// \left, \right and an over- or underline, which is why MediaWiki can write kinds 2 and 4 but has
// to report kind 0. QJF keeps the kind as a number: kind 3 gives \V(38,3).
TEST(CMlTempBox, Writers) {
  const auto frame = [](int kind) { return boxed<CMlTempBox>(kind); };
  const std::string not_shown = not_converted("Frame box");
  std::vector<NodeRow> rows = {
      {"box", frame(0), T::latex, "\\fbox{${x}$}", ""},
      {"box", frame(0), T::ams, "\\fbox{${x}$}", ""},
      {"box", frame(0), T::wiki, "{x}", not_shown},
      {"circle", frame(8), T::latex, "\\fbox{${x}$}", ""},
      {"kind outside the table", frame(-3), T::latex, "\\fbox{${x}$}", ""},
      {"left top", frame(1), T::latex, "\\left|\\!{\\overline {\\,{{x}}\\,}}\\right.", ""},
      {"actuarial", frame(2), T::wiki, "\\left.{\\overline{\\,{{x}}\\,}}\\!\\right|", ""},
      {"left bottom", frame(3), T::ams, "\\left|\\!{\\underline{\\,{{x}}\\,}}\\right.", ""},
      {"right bottom", frame(4), T::wiki, "\\left.{\\underline{\\,{{x}}\\,}}\\!\\right|", ""},
      {"box", frame(0), T::qjf, "\\T(57){\\B{x}\\V(38,0)}", ""},
      {"left bottom", frame(3), T::qjf, "\\T(57){\\B{x}\\V(38,3)}", ""},
      {"box", frame(0), T::asciimath, "x", written_without("Frame box")},
      {"circle", frame(7), T::wolfram, "x", written_without("Frame box")},
      {"rounded", frame(10), T::speech, "x", written_without("Frame box")},
  };
  // Kinds 6, 11 and -1 give the plain box, and 7, 8 and 9 share the circle, so a MathML notation
  // does not lead back to one kind.
  const std::pair<int, const char*> notations[] = {
      {0, "box"},    {1, "left top"}, {2, "actuarial"}, {3, "left bottom"}, {4, "right bottom"}, {5, "top bottom"},
      {6, "box"},    {7, "circle"},   {8, "circle"},    {9, "circle"},      {10, "roundedbox"},  {11, "box"},
      {-1, "box"},
  };
  for (const auto& [kind, notation] : notations) {
    // The notation serves twice, as the label of the row and as the attribute value expected in
    // the MathML.
    rows.push_back({notation, frame(kind), T::mathml,
                    std::string("<math><menclose notation=\"") + notation + "\"><mi>x</mi></menclose></math>", ""});
  }
  run_rows(rows);
}

// With warningComment at 1 the report stands in the LaTeX itself, as a % line before the content.
// The line feed ends the TeX comment; without it {x} would be commented out too.
TEST(CMlTempBox, TheWarningCommentStandsForAFrameMediaWikiCannotShow) {
  clear_reports();
  CMlTempBox node(0);
  put(node.GetBox(), "x");
  LatexExportParams params = linked(latex_target(T::wiki));
  params.warningComment = 1;
  EXPECT_EQ(node.GenerateLatex(&params), "%The Equation was not converted:Frame box\n{x}");
}

// A node is made either from a line kind or from an accent variant, and the tests pass -1 for the
// one not in use.
Build through(int lineKind, int accentVariant) {
  return [=] {
    auto node = std::make_unique<CMlThrough>(lineKind, accentVariant);
    put(node->GetBox(), "x");
    return node;
  };
}

// Variants and line kinds overlap as numbers but differ in meaning: variant 22 is line kind 25,
// while variant 23 is line kind 22. Mixing them up draws another line instead of failing. Values
// without a mapping, such as 5 and -4, come back unchanged.
TEST(CMlThrough, AccentVariantsGiveTheirLineKinds) {
  const std::pair<int, int> cases[] = {{0, 21}, {1, 23}, {17, 36}, {18, 37}, {22, 25}, {23, 22}, {24, 24}, {5, 5}, {-4, -4}};
  for (const auto& [variant, line] : cases) {
    EXPECT_EQ(CMlThrough::LineKindOf(variant), line) << variant;
    EXPECT_EQ(CMlThrough(-1, variant).lineKind, line) << variant;
  }
  EXPECT_EQ(CMlThrough(22, -1).lineKind, 22);
}

TEST(CMlThrough, Writers) {
  const auto cross = through(-1, 18);
  const auto slash_accent = through(-1, 0);
  const auto line_accent = through(-1, 1);
  // Has the same line kind, 21, as slash_accent, but was not made from a variant. LaTeX tells them
  // apart: the accent gives \rlap{/}{x}, the line an \ooalign. MediaWiki writes both alike.
  const auto slash_line = through(21, -1);
  // Variant 5 stays line kind 5, which has no line. MathML comes out empty, while LaTeX, AsciiMath
  // and speech give the content alone, without a warning.
  const auto outside = through(-1, 5);
  std::vector<NodeRow> rows = {
      {"cross", cross, T::mathml,
       "<math><menclose notation=\"updiagonalstrike downdiagonalstrike\"><mi>x</mi></menclose></math>", ""},
      {"outside the table", outside, T::mathml, "<math/>", ""},
      {"cross", cross, T::qjf, "\\T(56){\\B{x}\\V(37)}", ""},
      {"slash accent", slash_accent, T::qjf, "\\T(56){\\B{x}\\V(21)}", ""},
      {"cross", cross, T::latex, "{\\mbox{\\ooalign{${x}$\\cr\\hidewidth$/$\\hidewidth\\cr\\hidewidth$\\backslash$\\hidewidth\\cr}}}", ""},
      {"slash accent", slash_accent, T::latex, "\\rlap{/}{x}", ""},
      {"slash accent", slash_accent, T::ams, "\\rlap{/}{x}", ""},
      {"slash accent", slash_accent, T::wiki, "\\diagup\\!\\!\\!\\!{x}", ""},
      {"line accent", line_accent, T::latex, "\\rlap{--}{x}", ""},
      {"line accent", line_accent, T::wiki, "{-}\\!\\!\\!{x}", ""},
      {"slash line", slash_line, T::wiki, "\\diagup\\!\\!\\!\\!{x}", ""},
      {"slash line", slash_line, T::latex, "{\\mbox{\\ooalign{${x}$\\cr\\hidewidth$/$\\hidewidth\\cr}}}", ""},
      {"outside the table", outside, T::latex, "{x}", ""},
      {"cross", cross, T::asciimath, "x", written_without("cross through equation")},
      {"slash accent", slash_accent, T::wolfram, "x", written_without("slash through equation")},
      {"outside the table", outside, T::asciimath, "x", ""},
      {"slash line", slash_line, T::speech, "crossout x,", ""},
      {"slash line", slash_line, T::speech_end, "crossout x end crossout", ""},
      {"line accent", line_accent, T::speech, "x", written_without("horizontal through equation")},
      {"outside the table", outside, T::speech, "x", ""},
  };
  // MathML has one notation for single and double lines, so 22 and 24 both give verticalstrike,
  // and 23 and 25 both give horizontalstrike. Kind 37, the cross, is covered by the rows above.
  const std::pair<int, const char*> notations[] = {
      {21, "updiagonalstrike"}, {22, "verticalstrike"},     {23, "horizontalstrike"},  {24, "verticalstrike"},
      {25, "horizontalstrike"}, {36, "downdiagonalstrike"},
  };
  for (const auto& [line, notation] : notations) {
    rows.push_back({notation, through(line, -1), T::mathml,
                    std::string("<math><menclose notation=\"") + notation + "\"><mi>x</mi></menclose></math>", ""});
  }
  // Every line kind sets its sign over the content in LaTeX; the rows are compiled with the others.
  const std::pair<int, const char*> signs[] = {
      {22, "$|$"}, {23, "$-$"}, {24, "$\\|$"}, {25, "$=$"}, {36, "$\\backslash$"},
  };
  // \ooalign sets its rows on top of each other, and the \hidewidth on both sides centres the sign
  // without widening the content. Here double lines stay distinct: 24 gives $\|$ and 22 gives $|$.
  // Kind 21 has its own row above.
  for (const auto& [line, sign] : signs) {
    rows.push_back({sign, through(line, -1), T::ams,
                    std::string("{\\mbox{\\ooalign{${x}$\\cr\\hidewidth") + sign + "\\hidewidth\\cr}}}", ""});
  }
  run_rows(rows);
}

TEST(CMlThrough, SpeechOfACrossOutEndsByTheOptions) {
  struct Case {
    short allEndClause;
    short dashBetween;
    std::string spoken;
  };
  // Without allEndClause a comma closes the phrase. With it the end is spoken, and dashBetween
  // chooses between "end-crossout" and "end crossout".
  const Case cases[] = {{1, 1, "crossout x end-crossout"}, {1, 0, "crossout x end crossout"}, {0, 0, "crossout x,"}};
  // One node speaks for all three cases, so anything a pass left behind in it would show in the
  // next.
  const auto node = through(21, -1)();
  for (const Case& c : cases) {
    SpeechExportParams params = linked(SpeechExportParams());
    params.allEndClause = c.allEndClause;
    params.dashBetween = c.dashBetween;
    EXPECT_EQ(node->GenerateMathSpeech(&params), c.spoken) << c.allEndClause << c.dashBetween;
  }
}

// Appends the characters to the phantom itself, which has no box between; an empty list gives a
// phantom without children.
Build phantom(std::vector<std::string> contents) {
  return [=] {
    auto node = std::make_unique<CMlPhantom>();
    for (const std::string& text : contents) node->AppendChild(character(text, 2));
    return node;
  };
}

// An empty phantom still takes up room in MathML through an mspace of fixed size, while LaTeX
// leaves the braces empty. AsciiMath drops the content; Wolfram, speech and QJF write it like
// ordinary content. None of these rows expects a warning.
TEST(CMlPhantom, Writers) {
  const auto two = phantom({"a", "b"});
  run_rows({
      {"two characters", two, T::mathml, "<math><mphantom><mrow><mi>a</mi><mi>b</mi></mrow></mphantom></math>", ""},
      {"empty", phantom({}), T::mathml,
       "<math><mphantom><mspace depth=\"0.25em\" height=\"0.75em\" width=\"0.375em\"/></mphantom></math>", ""},
      {"two characters", two, T::latex, "\\phantom{ab}", ""},
      {"empty", phantom({}), T::wiki, "\\phantom{}", ""},
      {"two characters", two, T::asciimath, "", ""},
      {"two characters", two, T::wolfram, "ab", ""},
      {"two characters", two, T::speech, "ab", ""},
      {"two characters", two, T::qjf, "\\B{ab}", ""},
  });
}

// MathML treats several children of mphantom as one implied row, so leaving out the mrow that the
// table above expects does not change the meaning.
TEST(CMlPhantom, WithoutARowTheContentStandsDirectlyInThePhantom) {
  auto node = phantom({"a", "b"})();
  MathMLOutput out;
  ASSERT_TRUE(node->GenerateMathML(out.doc, out.root, false, false, &out.params));
  EXPECT_EQ(out.Text(), "<math><mphantom><mi>a</mi><mi>b</mi></mphantom></math>");
}

TEST(CMlPhantom, ColoursItsContentWhateverApplySays) {
  CMlPhantom node;
  // The phantom owns the leaf; this pointer is good only while node lives.
  FixedLeaf* inside = node.AppendChild(leaf("a"));
  // The last argument is false, yet the leaf takes the colour and is marked as explicitly styled.
  // The phantom's own explicitStyle stays false.
  node.SetColor(0x00ff00, 3, false);
  EXPECT_EQ(inside->attribute.color, 0x00ff00);
  EXPECT_EQ(inside->attribute.colorId, 3);
  EXPECT_TRUE(inside->attribute.explicitStyle);
  EXPECT_FALSE(node.attribute.explicitStyle);
}

// The symbol slot differs from the full one only in MathML here, by its mathsize. Its LaTeX row
// shows no size command; the last test gets one by supplying preferences.
TEST(CMlSlot, Writers) {
  const auto full = boxed<CMlSlot>(template_slot_full, "ab");
  const auto symbol = boxed<CMlSlot>(template_slot_symbol, "ab");
  run_rows({
      {"full", full, T::mathml, "<math><mstyle><mi>ab</mi></mstyle></math>", ""},
      {"symbol", symbol, T::mathml, "<math><mstyle mathsize=\"145%\"><mi>ab</mi></mstyle></math>", ""},
      {"full", full, T::qjf, "\\B{ab}", ""},
      {"symbol", symbol, T::latex, "ab", ""},
      {"symbol", symbol, T::asciimath, "ab", ""},
      {"symbol", symbol, T::wolfram, "ab", ""},
      {"symbol", symbol, T::speech, "ab", ""},
  });
}

TEST(CMlSlot, SeveralChildrenStandInTheStyleWithoutARow) {
  CMlSlot node(template_slot_full);
  put(node.GetBox(), "a");
  put(node.GetBox(), "b");
  MathMLOutput out;
  ASSERT_TRUE(node.GenerateMathML(out.doc, out.root, false, true, &out.params));
  EXPECT_EQ(out.Text(), "<math><mstyle><mi>a</mi><mi>b</mi></mstyle></math>");
}

// Writes, as its LaTeX, the size it inherits at the time.
class SizeProbe : public CMlBase {
 public:
  // Reads the size while the LaTeX is being written, so it sees a change that is undone before the
  // call returns. A size of 14 reads as 140, and -1 as -10.
  std::string GenerateLatex(const LatexExportParams*) override {
    return std::to_string(static_cast<int>(GetInheritedAttribute().size * 10));
  }
};

// A symbol slot's content is written a size larger than the slot inherits; the slot's box keeps its own
// style, so its own text and a second LaTeX text are unchanged.
TEST(CMlSlot, ASymbolSlotEnlargesItsContentForTheLatexOnly) {
  struct Case {
    int slotKind;
    double inheritedSize;
    std::string latex;  // ten times the size the content inherits
  };
  // A symbol slot multiplies the size by 1.4: 10 becomes 14, read as 140. A size of -1 is passed
  // on as it is; scaled, it would read -14.
  const Case cases[] = {
      {template_slot_symbol, 10, "140"}, {template_slot_full, 10, "100"}, {template_slot_symbol, -1, "-10"}};
  for (const Case& c : cases) {
    CMlBox root;
    // The root's size counts as its own only with explicitStyle set, and the slot then inherits
    // it.
    root.attribute.explicitStyle = true;
    root.attribute.size = c.inheritedSize;
    auto* slot = root.AppendChild(std::make_unique<CMlSlot>(c.slotKind));
    slot->GetBox()->AppendChild(std::make_unique<SizeProbe>());
    const LatexExportParams params = linked(latex_target(T::latex));
    EXPECT_EQ(slot->GenerateLatex(&params), c.latex) << c.slotKind << " " << c.inheritedSize;
    // A second text shows that the enlargement does not build up: applied twice, 10 would become
    // 19.6 and read 196.
    EXPECT_EQ(slot->GenerateLatex(&params), c.latex) << c.slotKind << " " << c.inheritedSize;
    EXPECT_FALSE(slot->GetBox()->attribute.explicitStyle);
    EXPECT_DOUBLE_EQ(slot->GetBox()->attribute.size, -1);
  }
}

// With the preferences of a conversion the enlarged content is written with a size command, which
// compiles.
TEST(CMlSlot, ASymbolSlotWritesItsContentLarger) {
  // The context keeps only a pointer to this local, so it has to outlive the context and the
  // GenerateLatex call.
  CMlSharedPreference preference(std::make_shared<CMlPreference>());
  CMlConversionContext context;
  context.preference = &preference;
  CMlBox root;
  root.attribute.explicitStyle = true;
  root.attribute.size = 12;
  auto* slot = root.AppendChild(std::make_unique<CMlSlot>(template_slot_symbol));
  put(slot->GetBox(), "x");
  const LatexExportParams params = linked(latex_target(T::latex), context);
  const std::string latex = slot->GenerateLatex(&params);
  // The inherited 12 times 1.4 is 16.8, the size whose command is expected around the content.
  EXPECT_EQ(latex, "\\mbox{" + preference->GetSizeCommand(16.8) + " $x$}");
  // If both sizes shared one command, the comparison above would also pass for content that was
  // never enlarged.
  EXPECT_NE(preference->GetSizeCommand(16.8), preference->GetSizeCommand(12));
  // The compile check runs only where pdflatex is installed; elsewhere the test rests on the
  // comparisons above.
  if (outside_checks::has_tool("pdflatex")) {
    EXPECT_EQ(outside_checks::pdflatex_errors({latex}), "");
  }
}

}  // namespace
