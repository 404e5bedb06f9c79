/*
 * Pins what fractions, fences, arrows, matrices, piles, integrals, big operators, marks and
 * accents write in each target. Small builder functions return a function that makes a fresh node
 * with leaves in its slots; table rows pair such a builder with a target, the exact text and the
 * exact warnings, and run_rows goes through them. What a table cannot express, such as sizes set
 * while writing, error codes, script levels and version switches, has a test of its own. Errors
 * and warnings collect in one shared test context, so a test that reads them clears them before it
 * writes.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_long_arrow.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_multi_line.h"
#include "convert/tree/cml_sum.h"
#include "convert/tree/cml_top_equation.h"
#include "convert/tree/cml_under_over.h"
#include "convert/tree/cml_upper_lower_horizontal.h"
#include "structural_node_outputs.h"
#include "convert/cml_test_context.h"

namespace {

using T = Target;

// Returns a builder and not a node, so that a table row can make its node when it runs. The
// strings are captured by value because the arguments are gone by then. A bar of -1 leaves the
// choice to the template: 6 then writes \V(23) and 8 writes \V(21).
std::function<std::unique_ptr<CMlBase>()> fraction(int id, int bar = -1, std::string n = "a", std::string d = "b") {
  return [=] {
    auto node = std::make_unique<CMlFraction>(id, bar);
    put(node->GetNumerator(), n);
    // Templates with a single slot, such as long division 13, have no denominator box. The text
    // for it is then dropped.
    if (node->GetDenominator() != nullptr) put(node->GetDenominator(), d);
    return node;
  };
}

// Template 6 stores its denominator first in own text, while 8 and 52 store the numerator first;
// the rows for own text pin both orders.
TEST(CMlFraction, Writers) {
  const std::string mi_a_b = "<mi>a</mi><mi>b</mi>";
  // Parts of more than one character get parentheses after a plain slash, so a over bc becomes
  // a/(bc), but the diagonal form stays a//bc. The derivative rows have blanks around their parts:
  // Wolfram output drops them in d/dx, and a pair of partial signs shrinks to D.
  run_rows({
      {"stacked", fraction(6), T::qjf, "\\T(6){\\B{b}\\B{a}\\V(23)}", ""},
      {"double bar", fraction(6, 25), T::qjf, "\\T(6){\\B{b}\\B{a}\\V(25)}", ""},
      {"diagonal", fraction(8), T::qjf, "\\T(8){\\B{a}\\B{b}\\V(21)}", ""},
      {"stacked no bar", fraction(52), T::qjf, "\\T(52){\\B{a}\\B{b}}", ""},
      {"long division", fraction(13), T::qjf, "\\T(13){\\B{a}\\V(32)}", ""},
      // A full-size fraction keeps its parts at its own size, as the screen does; the script forms do not.
      {"stacked", fraction(6), T::mathml,
       "<math><mstyle displaystyle=\"true\"><mfrac>" + mi_a_b + "</mfrac></mstyle></math>", ""},
      {"small stacked", fraction(7), T::mathml, "<math><mfrac>" + mi_a_b + "</mfrac></math>", ""},
      {"double bar", fraction(6, 25), T::mathml, "<math><munderover><mi>=</mi><mi>b</mi><mi>a</mi></munderover></math>",
       ""},
      {"diagonal", fraction(8), T::mathml,
       "<math><mstyle displaystyle=\"true\"><mfrac bevelled=\"true\">" + mi_a_b + "</mfrac></mstyle></math>", ""},
      {"small diagonal", fraction(9), T::mathml, "<math><mfrac bevelled=\"true\">" + mi_a_b + "</mfrac></math>", ""},
      {"stacked no bar", fraction(52), T::mathml, "<math><mfrac linethickness=\"0\">" + mi_a_b + "</mfrac></math>", ""},
      {"long division", fraction(13), T::mathml, "<math><menclose notation=\"longdiv\"><mi>a</mi></menclose></math>",
       ""},
      {"angle division", fraction(60), T::mathml,
       "<math><menclose notation=\"bottom\"><mrow><mi>/</mi><mi>a</mi></mrow></menclose></math>", ""},
      {"long division with quotient", fraction(14), T::mathml,
       "<math><mtable columnspacing=\"0pt\" rowspacing=\"0pt\"><mtr><mtd columnalign=\"right\"><mi>a</mi></mtd></mtr>"
       "<mtr><mtd columnalign=\"right\"><menclose notation=\"longdiv\"><mi>b</mi></menclose></mtd></mtr></mtable>"
       "</math>",
       ""},
      {"stacked", fraction(6), T::latex, "\\frac{a}{b}", ""},
      {"small", fraction(7), T::ams, "\\tfrac{a}{b}", ""},
      {"small", fraction(7), T::latex, "\\frac{a}{b}", ""},
      {"diagonal", fraction(8), T::latex,
       "\\raise0.7ex\\hbox{${a}$}\\!\\!\\left/{}\\right.\\!\\!\\lower0.7ex\\hbox{${b}$}", ""},
      {"diagonal", fraction(8), T::wiki, "{}^{a}\\!\\!\\diagup\\!\\!{}_{b}\\;", ""},
      {"slash", fraction(10), T::latex, "{a}\\slash{b}", ""},
      {"slash", fraction(10), T::wiki, "{a}\\diagup{b}", ""},
      {"long division", fraction(13), T::latex,
       "{{\\hfill\\,\\,\\,}\\atop{\\left){}\\right.\\!\\!\\!\\overline{\\,\\,\\,{a}}}}", ""},
      {"long division", fraction(13, -1, "x"), T::wiki, "\\overline{\\left){x}\\right.}", ""},
      {"long division with quotient", fraction(14), T::wiki,
       "\\begin{array}{c}{a}\\\\{\\overline{\\left){b}\\right.}}\\end{array}", ""},
      {"stacked no bar", fraction(52), T::latex, "{{a}\\atop{b}}", ""},
      {"reversed division", fraction(54), T::wiki, "\\underline{\\left){a}\\right.}", ""},
      {"reversed division with result", fraction(55), T::latex,
       "{{\\left){}\\right.\\!\\!\\!\\underline{\\,\\,\\,{a}}}\\atop{\\hfill\\,\\,\\, {b}}}", ""},
      {"stacked", fraction(6, -1, "a", "bc"), T::asciimath, "a/(bc)", ""},
      {"diagonal", fraction(8, -1, "a", "bc"), T::asciimath, "a//bc", ""},
      {"stacked no bar", fraction(52), T::asciimath, "stackrelab", ""},
      {"derivative", fraction(6, -1, " d ", " dx "), T::wolfram, "d/dx", ""},
      {"partial derivative", fraction(6, -1, " \\[PartialD] ", " \\[PartialD]  x "), T::wolfram, "D", ""},
      {"stacked", fraction(6, -1, "a", "bc"), T::wolfram, "a/(bc)", ""},
      {"long division", fraction(13), T::wolfram, "a", written_without("division")},
      {"stacked", fraction(6), T::speech, "fraction a over b,", ""},
      {"stacked", fraction(6), T::speech_end, "fraction a over b end fraction", ""},
      {"slash", fraction(10), T::speech, "a slash b", ""},
      {"long division", fraction(13), T::speech, "vertical division a,", ""},
      {"long division with quotient", fraction(14), T::speech, "vertical division b with result a,", ""},
      {"reversed division", fraction(55), T::speech, "vertical division a with result b,", ""},
  });
}

// The order of the two slots of template 52 depends on platform and version: 553 still writes a
// before b, 554 writes b before a. A change of the limit by one would fail one of the two checks.
TEST(CMlFraction, MacTargetsFrom554StoreTheBottomOfABarlessStackFirst) {
  auto node = fraction(52)();
  ImportParams params = linked(ImportParams());
  params.platform = platform_mac;
  params.version = 553;
  // Only the end of the text is compared, starting at the template number, so the test says
  // nothing about what a Mac target writes before it.
  EXPECT_TRUE(node->GenerateQjf(&params).ends_with("(52){\\B{a}\\B{b}}"));
  params.version = 554;
  EXPECT_TRUE(node->GenerateQjf(&params).ends_with("(52){\\B{b}\\B{a}}"));
}

// A division without a LaTeX form is an error and not a warning: the text is empty, and code and
// method name are left in the shared context.
TEST(CMlFraction, AngleDivisionHasNoLatex) {
  clear_reports();
  auto node = fraction(60)();
  EXPECT_EQ(write_target(*node, T::latex), "");
  EXPECT_EQ(test_context().error.GetCode(), 12);
  EXPECT_EQ(test_context().error.GetMethodName(), "CMlFraction::GenerateLatex");
}

// Writing LaTeX changes the node's own size as a side effect, and the script level is handled
// separately by PropagateScriptLevel. Both small templates, 7 stacked and 9 diagonal, go through
// the two steps.
TEST(CMlFraction, SmallFormsShrinkTheirLatexStyleAndDeepenTheScriptLevel) {
  for (int id : {7, 9}) {
    // The parent gives the size to inherit, 10, and the node has 12 of its own. With different
    // numbers the result shows which of them was used: 70% of 10 is 7, while 70% of 12 would be
    // 8.4.
    CMlBox root;
    root.attribute.explicitStyle = true;
    root.attribute.size = 10;
    // The root takes ownership and hands back a plain pointer, which is valid as long as root
    // lives.
    auto* node = root.AppendChild(std::make_unique<CMlFraction>(id, -1));
    node->attribute.explicitStyle = true;
    node->attribute.size = 12;
    const LatexExportParams params = linked(latex_target(T::latex));
    node->GenerateLatex(&params);
    // A diagonal one always takes 70% of the inherited size; a stacked one keeps a size of its own.
    EXPECT_DOUBLE_EQ(node->attribute.size, id == 9 ? 7.0 : 12.0) << id;

    FixedLeaf* numerator = node->GetNumerator()->AppendChild(leaf("a"));
    numerator->attribute.explicitStyle = true;
    // A size of -1 stands for one that is not set yet, and PropagateScriptLevel replaces it
    // according to the level the leaf is on.
    numerator->attribute.size = -1;
    int level = 1;
    // The call starts at level 1. The numerator gets 7.0, the first of the two sizes, which is
    // what a leaf one level below the start receives.
    node->PropagateScriptLevel(level, 7.0, "pt", 5.0, "pt");
    // The level must come back unchanged, or the nodes written after this one would be set too
    // small.
    EXPECT_EQ(level, 1);
    EXPECT_DOUBLE_EQ(numerator->attribute.size, 7.0) << id;  // a script level deeper
  }
}

// The boxes are made by the constructor for its template, and a later SetTemplateId adds none.
// Writers therefore have to cope with a template of two slots that has one box.
TEST(CMlFraction, ATemplateChangedToTwoSlotsWritesTheMissingOneEmpty) {
  CMlFraction node(13, -1);
  put(node.GetNumerator(), "a");
  node.SetTemplateId(6);
  EXPECT_EQ(write_target(node, T::mathml),
            "<math><mstyle displaystyle=\"true\"><mfrac><mi>a</mi></mfrac></mstyle></math>");
  // The command takes two arguments, so the absent slot becomes an empty pair of braces; otherwise
  // TeX would take whatever follows as the denominator.
  EXPECT_EQ(write_target(node, T::latex), "\\frac{a}{}");
  // Own text gets no empty group: the numerator's group stands alone before the bar.
  EXPECT_EQ(write_target(node, T::qjf), "\\T(6){\\B{a}\\V(23)}");
}

// A failure in a slot has to reach the caller as false, and the elements made before it stay in
// the document.
TEST(CMlFraction, AFailingSlotStopsTheMathML) {
  MathMLOutput out;
  CMlFraction node(6, -1);
  // The last argument makes this leaf fail when it is asked for MathML, which the ordinary leaf
  // from put does not do.
  node.GetNumerator()->AppendChild(std::make_unique<FixedLeaf>("a", 0, 0, true));
  put(node.GetDenominator(), "b");
  EXPECT_FALSE(node.GenerateMathML(out.doc, out.root, false, true, &out.params));
  // The fraction element was already open when the numerator failed. It stays empty, and the
  // denominator b is not written after the failure.
  EXPECT_EQ(out.Text(), "<math><mstyle displaystyle=\"true\"><mfrac/></mstyle></math>");
}

// Template 0 writes both delimiters, 1 the left and 2 the right one. Both codes are passed each
// time, so a one-sided fence also carries a code that must not appear in its text.
std::function<std::unique_ptr<CMlBase>()> fence(int id, int left, int right, std::string content = "x") {
  return [=] {
    auto node = std::make_unique<CMlFence>(id, left, right);
    put(node->GetBox(), content);
    return node;
  };
}

// Unlike a fence, a middle bar has two boxes, one on each side of a single delimiter code.
std::function<std::unique_ptr<CMlBase>()> mid(int bar) {
  return [=] {
    auto node = std::make_unique<CMlMid>(bar);
    put(node->GetLeftBox(), "a");
    put(node->GetRightBox(), "b");
    return node;
  };
}

// Code 99 has no delimiter, and the targets fall back differently: LaTeX leaves out both sides,
// AsciiMath writes the open pair {: and :}, and MathML keeps the known right parenthesis. Each of
// them has to warn. The one-sided rows show that LaTeX still writes a dot on the open side, as
// \left needs its \right.
TEST(CMlFence, Writers) {
  run_rows({
      {"left only", fence(1, 3, 4), T::latex, "\\left({x}\\right.", ""},
      {"left only", fence(1, 3, 4), T::asciimath, "(x:}", ""},
      {"left only", fence(1, 3, 4), T::wolfram, "(x ", ""},
      // Fences are stretchy operators in a row: browsers do not draw mfenced.
      {"left only", fence(1, 3, 4), T::mathml,
       "<math><mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">(</mo><mi>x</mi></mrow></math>", ""},
      {"angle brackets", fence(0, 9, 10), T::mathml,
       "<math><mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">&amp;#x27e8;</mo><mi>x</mi>"
       "<mo fence=\"true\" form=\"postfix\" stretchy=\"true\">&amp;#x27e9;</mo></mrow></math>", ""},
      {"bar", mid(22), T::mathml,
       "<math><mrow><mi>a</mi><mo fence=\"false\" form=\"infix\" stretchy=\"true\">&amp;#x7c;</mo><mi>b</mi></mrow></math>", ""},
      {"left only", fence(1, 3, 4), T::qjf, "\\T(1,3){\\B{x}\\V(3)}", ""},
      {"right only", fence(2, 3, 8), T::qjf, "\\T(2,3){\\B{x}\\V(8)}", ""},
      {"right only", fence(2, 3, 8), T::latex, "\\left.{x}\\right\\}", ""},
      {"parentheses", fence(0, 3, 4), T::qjf, "\\T(0,3){\\B{x}\\V(3)\\V(4)}", ""},
      {"parentheses", fence(0, 3, 4), T::speech, "open left parenthesis x right parenthesis,", ""},
      {"parentheses", fence(0, 3, 4), T::speech_end, "open left parenthesis x right parenthesis close", ""},
      {"floor", fence(0, 11, 12), T::wolfram, "Floor[x]", ""},
      {"floor", fence(0, 11, 12), T::latex, "\\left\\lfloor{x}\\right\\rfloor", ""},
      {"floor", fence(0, 11, 12), T::asciimath, "lfloorxrfloor", ""},
      {"floor", fence(0, 11, 12), T::speech, "open left bracket x right bracket,", ""},
      {"ceiling", fence(0, 13, 14), T::wolfram, "Ceiling[x]", ""},
      {"angle", fence(0, 9, 10), T::wolfram, "AngleBracket[x]", ""},
      {"norm", fence(0, 24, 24), T::wolfram, "DoubleBracketingBar[x]", ""},
      {"norm", fence(0, 24, 24), T::latex, "\\left\\|{x}\\right\\|", ""},
      {"triple bars", fence(0, 57, 57), T::wolfram, "(x)", written_without("fence")},
      {"double brackets", fence(0, 33, 34), T::wiki, "\\left[\\!\\left[{x}\\right]\\!\\right]", ""},
      {"double brackets", fence(0, 33, 34), T::latex, "\\left[\\kern-0.15em\\left[{x}\\right]\\kern-0.15em\\right]",
       ""},
      {"unknown side", fence(0, 99, 4), T::latex, "{x}", not_converted("fence")},
      {"unknown side", fence(0, 99, 4), T::asciimath, "{:x:}", written_without("fence")},
      {"unknown side", fence(0, 99, 4), T::speech, "x", written_without("fence")},
      // The unknown side is left open rather than written as a reference to nothing.
      {"unknown side", fence(0, 99, 4), T::mathml,
       "<math><mrow><mi>x</mi><mo fence=\"true\" form=\"postfix\" stretchy=\"true\">)</mo></mrow></math>",
       not_converted("fence")},
      {"bar", mid(22), T::latex, "{a}\\vert{b}", ""},
      {"double bar", mid(24), T::latex, "{a}\\Vert{b}", ""},
      {"triple bar", mid(57), T::latex, "{a}{b}", ""},
      {"bar", mid(22), T::asciimath, "a|b", ""},
      {"triple bar", mid(57), T::asciimath, "a b", written_without("mid")},
      {"double bar", mid(24), T::asciimath, "a b", written_without("mid")},
      {"bar", mid(22), T::wolfram, "a | b", ""},
      {"bar", mid(22), T::speech, "a vertical line b", ""},
      {"bar", mid(22), T::qjf, "\\T(5){\\B{a}\\B{b}\\V(22)}", ""},
  });
}

// A style set on the left delimiter has to stay with it; the right delimiter is written plainly
// after it.
TEST(CMlFence, AStyledDelimiterWritesItsOwnStyleGroup) {
  CMlFence node(0, 3, 4);
  CMlAttribute style;
  style.explicitStyle = true;
  // The flag and a nudge of 5 are set together, so the style has something in it to write.
  style.nudgeX = 5;
  node.SetLeftAttribute(style);
  const ImportParams params = linked(ImportParams());
  const std::string text = node.GenerateQjf(&params);
  // Cuts out what stands between the first \V and its code (3). The head \T(0,3){ does not match
  // the search for (3), since its 3 follows a comma.
  const std::string left = text.substr(text.find("\\V"), text.find("(3)") - text.find("\\V"));
  // Without a style the delimiter would be \V(3) and the cut piece exactly \V, so any difference
  // shows the style group.
  EXPECT_NE(left, "\\V") << text;
  EXPECT_NE(text.find(")\\V(4)}"), std::string::npos) << text;
}

// Fills both label boxes for every template, although 42 uses the upper, 41 the lower and only 40
// both. A label that is written by the wrong template shows up as a stray u or x.
std::function<std::unique_ptr<CMlBase>()> arrow(int id, int code, std::string under = "u", std::string over = "x") {
  return [=] {
    auto node = std::make_unique<CMlLongArrow>(id, code);
    put(node->GetUnderBox(), under);
    put(node->GetOverBox(), over);
    return node;
  };
}

// The same arrow needs a different command per LaTeX variant: \stackrel in plain LaTeX, \overset
// with AMS. AsciiMath puts a label in parentheses when it is longer than one character, so ab
// becomes (ab) and a stays bare.
TEST(CMlLongArrow, Writers) {
  // The pair for code 47 is built from two long arrows in a small alignment, one per row, with the
  // baseline distance set to zero so that they sit close together. The wiki variant has a single
  // command for it instead.
  const std::string stacked47 =
      "{\\leavevmode\\vtop{\\baselineskip0ex \\lineskip.01ex "
      "\\ialign{#\\crcr{$\\longrightarrow$}\\crcr{$\\longleftarrow$}\\crcr}}}";
  run_rows({
      {"over", arrow(42, 30), T::latex, "{\\stackrel{x}\\longrightarrow}", ""},
      {"both", arrow(40, 30), T::latex, "\\mathrel{\\mathop{\\longrightarrow}\\limits_{u}^{x}}", ""},
      {"both", arrow(40, 30), T::ams, "{\\underset{u}{\\overset{x}\\longrightarrow}}", ""},
      {"under", arrow(41, 29), T::wiki, "{\\underset{u}\\longleftarrow}", ""},
      {"stacked pair", arrow(42, 47), T::ams, "{\\overset{x}" + stacked47 + "}", ""},
      {"stacked pair", arrow(42, 47), T::latex, "{\\stackrel{x}{\\leavevmode\\vtop{\\baselineskip0ex \\lineskip.01ex \\ialign{#\\crcr{$\\longrightarrow$}\\crcr{$\\longleftarrow$}\\crcr}}}}", ""},
      {"stacked pair", arrow(42, 47), T::wiki, "{\\overset{x}\\rightleftarrows}", ""},
      {"harpoons", arrow(42, 48), T::ams, "{\\overset{x}\\rightleftharpoons}", ""},
      {"long over short", arrow(42, 46), T::ams,
       "{\\overset{x}{\\leavevmode\\vtop{\\baselineskip0ex \\lineskip.01ex "
       "\\ialign{#\\crcr{$\\longrightarrow$}\\crcr{\\,\\,$\\leftarrow$}\\crcr}}}}",
       ""},
      {"long over short", arrow(42, 46), T::wolfram, "OverScript[\\[RightArrowLeftArrow],x]", ""},
      {"last harpoons", arrow(42, 50), T::ams, "{\\overset{x}\\rightleftharpoons}", ""},
      {"after the harpoons", arrow(42, 51), T::ams, "{\\overset{x}\\leftharpoonup}", ""},
      {"over", arrow(42, 29, "u", "a"), T::asciimath, "stackrela(larr)", ""},
      {"over", arrow(42, 31, "u", "ab"), T::asciimath, "stackrel(ab)(harr)", ""},
      {"under", arrow(41, 29), T::asciimath, "undersetu(larr)", ""},
      {"over", arrow(42, 30), T::wolfram, "OverScript[\\[LongRightArrow],x]", ""},
      {"over", arrow(42, 30), T::speech, "overscript right arrow over x,", ""},
      {"under", arrow(41, 29), T::qjf, "\\T(41){\\B{u}\\V(29)}", ""},
      {"both", arrow(40, 31), T::qjf, "\\T(40){\\B{u}\\B{x}\\V(31)}", ""},
  });
}

// The arrow stretches to its labels: a single arrow, and each arrow of a pair.
TEST(CMlLongArrow, MathMLArrowsStretch) {
  // In the pair for code 45 the upper arrow is made one script level smaller. The lower one stands
  // in the under position of munder, which itself shrinks its content by one level, so the -1
  // brings it back to full size.
  run_rows({
      {"over", arrow(42, 30), T::mathml,
       "<math><mover><mo stretchy=\"true\">&amp;#x2192;</mo><mstyle mathsize=\"50%\"><mi>x</mi></mstyle></mover></math>",
       ""},
      {"short over long pair", arrow(41, 45), T::mathml,
       "<math><munder><munder><mstyle scriptlevel=\"+1\"><mo stretchy=\"true\">&amp;#x2192;</mo></mstyle>"
       "<mstyle scriptlevel=\"-1\"><mo stretchy=\"true\">&amp;#x2190;</mo></mstyle></munder>"
       "<mstyle mathsize=\"50%\"><mi>u</mi></mstyle></munder></math>",
       ""},
  });
}

// The label's size is worked out while LaTeX is written and kept in the label's box: half of the
// 12 set on the root is 6. The test reads it from the box, since the text does not show it.
TEST(CMlLongArrow, WithoutAmsTheLabelTakesHalfTheInheritedSize) {
  CMlBox root;
  root.attribute.explicitStyle = true;
  root.attribute.size = 12;
  auto* node = root.AppendChild(arrow(42, 30)());
  const LatexExportParams params = linked(latex_target(T::latex));
  node->GenerateLatex(&params);
  // The builder returns the base type, so the cast is needed to reach the box. It is valid because
  // arrow makes a CMlLongArrow.
  EXPECT_DOUBLE_EQ(static_cast<CMlLongArrow*>(node)->GetOverBox()->attribute.size, 6.0);
}

// A matrix whose cell in row r, column c holds the letter 'a' + r * columns + c.
std::unique_ptr<CMlMatrix> matrix(int rows, int columns) {
  // The last two arguments are the alignment pair of the whole matrix, which own text writes into
  // the head, as in \T(47,2,2,0,1).
  auto node = std::make_unique<CMlMatrix>(rows, columns, 0, 1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) put(node->GetCell(r, c), std::string(1, static_cast<char>('a' + r * columns + c)));
  }
  return node;
}

// Own text lists the cells by column, a c and then b d, while the other targets go by row, a b and
// then c d. The tables pin both directions with the same matrix.
TEST(CMlMatrix, Writers) {
  auto two = [] { return matrix(2, 2); };
  auto ruled = [] {
    auto node = matrix(2, 2);
    // After row and column come the horizontal alignment, 0 for left, the vertical one, 1 for top,
    // then the rule below and the rule to the right. In LaTeX this gives l| for the column, [t]
    // for the table and \hline after the first row.
    node->SetCellFormat(0, 0, 0, 1, 1, 1);
    return node;
  };
  // The line attributes in MathML have one entry per gap and not per column, so three columns give
  // "none none". A single row or a pair still writes one entry.
  run_rows({
      {"2x2", two, T::qjf, "\\T(47,2,2,0,1){\\R(0,1){\\B{a}\\B{c}}\\R(0,1){\\B{b}\\B{d}}}", ""},
      {"2x2", two, T::mathml,
       "<math><mtable columnlines=\"none\" rowlines=\"none\"><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>"
       "<mtr><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable></math>",
       ""},
      {"ruled", ruled, T::mathml,
       "<math><mtable columnlines=\"solid\" rowlines=\"solid\"><mtr><mtd columnalign=\"left\" rowalign=\"top\">"
       "<mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr><mtr><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable>"
       "</math>",
       ""},
      {"2x2", two, T::latex, "\\begin{array}{cc}{a}&{b}\\\\{c}&{d}\\end{array}", ""},
      {"ruled", ruled, T::latex, "\\begin{array}[t]{l|c}{a}&{b}\\\\\\hline{c}&{d}\\end{array}", ""},
      {"ruled", ruled, T::qjf,
       "\\T(47,2,2,0,1){\\HL(23,0,0,0)\\VL(22,0,0,1)\\R(1,0){\\B{a}\\B{c}}\\R(0,1){\\B{b}\\B{d}}}", ""},
      {"2x2", two, T::asciimath, "{:(a,b),(c,d):}", ""},
      {"2x2", two, T::wolfram, "{{a,b},{c,d}}", ""},
      {"2x2", two, T::speech, "table 2 by 2 row 1 column 1 a column 2 b row 2 column 1 c column 2 d,", ""},
      {"one row", [] { return matrix(1, 3); }, T::mathml,
       "<math><mtable columnlines=\"none none\" rowlines=\"none\"><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd>"
       "<mtd><mi>c</mi></mtd></mtr></mtable></math>",
       ""},
  });
}

// Horizontal rules are written as runs of neighbouring ruled cells, while a vertical rule covers
// the whole height as soon as one cell of its column is marked.
TEST(CMlMatrix, EveryRuleRunAndEveryRuledColumnIsWritten) {
  // Row 0 is ruled below in columns 0, 1 and 3: two runs.
  auto wide = matrix(2, 4);
  // Column 2 is left out on purpose. It splits the rule below row 0 into 0 to 1 and 3 to 3,
  // written as \HL(23,0,0,1) and \HL(23,0,3,3).
  for (int c : {0, 1, 3}) wide->SetCellFormat(0, c, 1, 0, 1, 0);
  // The rule right of column 2 is marked in row 0 only, not in the last row.
  wide->SetCellFormat(0, 2, 1, 0, 0, 1);
  const ImportParams params = linked(ImportParams());
  const std::string text = wide->GenerateQjf(&params);
  // \HL holds the row and then the first and last column; \VL holds the column and then the first
  // and last row. The search text runs up to \R(, so no further rule can follow unnoticed.
  EXPECT_NE(text.find("{\\HL(23,0,0,1)\\HL(23,0,3,3)\\VL(22,2,0,1)\\R("), std::string::npos) << text;

  // In a 3 x 3 matrix the rule after column 1 marked in row 2 only.
  auto square = matrix(3, 3);
  square->SetCellFormat(2, 1, 1, 0, 0, 1);
  // The expected range is rows 0 to 2, though the only mark is in row 2.
  EXPECT_NE(square->GenerateQjf(&params).find("\\VL(22,1,0,2)"), std::string::npos);
  MathMLOutput out;
  // A failed write stops the test here, because the text looked at next would be incomplete.
  ASSERT_TRUE(square->GenerateMathML(out.doc, out.root, false, true, &out.params));
  // Three columns have two gaps. The rule right of column 1 is the second gap, so the list reads
  // "none solid".
  EXPECT_NE(out.Text().find("columnlines=\"none solid\""), std::string::npos) << out.Text();
}

// Rules must not pass between a matrix and one in its cell. The outer one has only a row rule and
// the inner one only a column rule, so a mix-up in either direction changes the text.
TEST(CMlMatrix, NestedMatricesKeepTheirOwnRules) {
  auto outer = matrix(2, 2);
  outer->SetCellFormat(0, 0, 1, 0, 1, 0);
  // The inner matrix belongs to the cell of the outer one after this call; the returned pointer is
  // used only to mark its cell.
  auto* inner = outer->GetCell(1, 1)->AppendChild(std::make_unique<CMlMatrix>(2, 2, 0, 1));
  inner->SetCellFormat(0, 0, 1, 0, 0, 1);
  const ImportParams params = linked(ImportParams());
  // The outer head has to stand at position 0, with \R( directly after its row rule; a column rule
  // taken over from the inner matrix would come between them.
  const std::string text = outer->GenerateQjf(&params);
  // The outer matrix keeps its row rule and gains no column rule; the inner one keeps its column rule.
  EXPECT_EQ(text.find("\\T(47,2,2,0,1){\\HL(23,0,0,0)\\R("), 0u) << text;
  EXPECT_EQ(text.find("\\VL"), text.rfind("\\VL")) << text;
  // Both matrices are 2 by 2 with the same alignments, so their heads are equal and rfind gives
  // the inner one. The column rule has to come after that place.
  EXPECT_GT(text.find("\\VL(22,0,0,1)"), text.rfind("\\T(47,2,2,0,1){")) << text;
  // The check of the outer head already found one row rule, so equal results from both ends mean
  // that there is no second one.
  EXPECT_EQ(text.find("\\HL"), text.rfind("\\HL")) << text;
}

// A matrix with no rows or no columns, or with negative counts, can be built but not written. Code
// 3 is expected in the text targets, and MathML reports failure.
TEST(CMlMatrix, EmptyShapesAreRefused) {
  for (const auto& [rows, columns] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, -1}}) {
    CMlMatrix node(rows, columns, 0, 1);
    // Asking for a cell gives null here, so code that fills cells has to know the shape first.
    EXPECT_EQ(node.GetCell(0, 0), nullptr);
    for (Target target : {T::qjf, T::latex, T::asciimath, T::wolfram, T::speech}) {
      // Cleared before each target, so an error left by the previous one cannot satisfy the check.
      clear_reports();
      EXPECT_EQ(write_target(node, target), "") << rows << columns;
      EXPECT_EQ(test_context().error.GetCode(), 3) << rows << columns;
    }
    clear_reports();
    EXPECT_EQ(write_target(node, T::mathml), "FAILED");
    EXPECT_EQ(test_context().error.GetMethodName(), "CMlMatrix::GenerateMathML");
  }
}

// Template 3 puts brace and label above the body, 4 puts them below. The body is x and the label n
// throughout.
std::function<std::unique_ptr<CMlBase>()> brace(int id, int code) {
  return [=] {
    auto node = std::make_unique<CMlUpperLowerHorizontal>(id, code);
    put(node->GetBody(), "x");
    put(node->GetLabel(), "n");
    return node;
  };
}

// A code that does not fit its side, such as the over brace 15 in the under template 4, is left
// out in LaTeX with a warning, but the label keeps its place. AsciiMath writes the brace by its
// code alone, as obrace.
TEST(CMlUpperLowerHorizontal, Writers) {
  run_rows({
      {"over brace", brace(3, 15), T::ams, "\\mathop{\\overbrace{x}}\\limits^{n}", ""},
      {"over brace", brace(3, 15), T::wiki, "\\overset{n}{\\overbrace{x}}", ""},
      {"under brace", brace(4, 16), T::latex, "\\mathop{\\underbrace{x}}\\limits_{n}", ""},
      {"under brace", brace(4, 16), T::wiki, "\\underset{n}{\\underbrace{x}}", ""},
      {"under bracket", brace(4, 18), T::latex, "\\mathop{x}\\limits_{n}", not_converted("horizontal under bracket")},
      {"over brace under", brace(4, 15), T::latex, "\\mathop{x}\\limits_{n}", not_converted("under-over variable")},
      {"over brace under", brace(4, 15), T::asciimath, "undersetn(obracex)", ""},
      {"under brace", brace(4, 16), T::speech, "underscript underscript x under under curly bracket, under n,", ""},
      {"over parenthesis", brace(3, 19), T::wolfram, "OverScript[OverScript[x,\\[OverParenthesis]],n]", ""},
      {"variable", brace(3, 71), T::latex, "\\mathop{x}\\limits^{n}", not_converted("under variable")},
      {"variable", brace(3, 84), T::latex, "\\mathop{x}\\limits^{n}", not_converted("over variable")},
      {"over brace", brace(3, 15), T::qjf, "\\T(3){\\B{x}\\B{n}\\V(15)}", ""},
  });
}

// Two nested elements are needed: the inner one sets the brace on the body and the outer one sets
// the label on both, so the label lies outside the brace.
TEST(CMlUpperLowerHorizontal, MathMLSetsTheBraceUnderTheLabel) {
  MathMLOutput out;
  auto node = brace(3, 19)();
  ASSERT_TRUE(node->GenerateMathML(out.doc, out.root, false, true, &out.params));
  const std::string text = out.Text();
  // A search from the end that is limited to position 0 tests whether the text starts with this
  // string.
  EXPECT_EQ(text.rfind("<math><mover><mover><mi>x</mi><mo stretchy=\"true\">", 0), 0u) << text;
  EXPECT_NE(text.find("</mo></mover><mi>n</mi></mover></math>"), std::string::npos) << text;
  // The parentheses are the characters that stretch, not the presentation forms.
  EXPECT_NE(text.find("&amp;#x23dc;"), std::string::npos) << text;
  // Code 20 under the body has to give the lower parenthesis, the counterpart of the character
  // checked above for code 19.
  EXPECT_NE(write_target(*brace(4, 20)(), T::mathml).find("&amp;#x23dd;"), std::string::npos);

  clear_reports();
  auto unknown = brace(3, 200)();
  // A code without a character is a failure in MathML, whereas the LaTeX rows above only warn and
  // keep body and label.
  EXPECT_EQ(write_target(*unknown, T::mathml), "FAILED");
  EXPECT_EQ(test_context().error.GetMethodName(), "CMlUpperLowerHorizontal::GenerateMathML");
}

// Makes a pile with as many lines as there are strings. An ampersand in a string stands for an
// alignment mark once marks is set; the align nodes of marked_pile are the other way to mark a
// line.
std::function<std::unique_ptr<CMlBase>()> pile(int horizontal, int vertical, std::vector<std::string> lines,
                                               bool marks = false) {
  return [=] {
    auto node = std::make_unique<CMlMultiLine>(horizontal, vertical, static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) put(node->GetLine(static_cast<int>(i)), lines[i]);
    // Set on the node from outside, after the lines are filled; the text put into the lines does
    // not set it here.
    node->hasAlignMark = marks;
    return node;
  };
}

// Lines "x&y&", "&b" and "c", aligned at their marks.
std::unique_ptr<CMlBase> marked_pile() {
  // The three lines cover a mark in the middle and at the end, a mark at the start, and no mark at
  // all.
  auto node = std::make_unique<CMlMultiLine>(0, 0, 3);
  const auto mark = [](CMlBox* line) { line->AppendChild(std::make_unique<CMlAlign>()); };
  put(node->GetLine(0), "x");
  mark(node->GetLine(0));
  put(node->GetLine(0), "y");
  mark(node->GetLine(0));
  mark(node->GetLine(1));
  // With the mark appended before b, the first cell of this line is empty.
  put(node->GetLine(1), "b");
  put(node->GetLine(2), "c");
  node->hasAlignMark = true;
  return node;
}

// The number of columns follows from the marks: "x&" gives two columns with an empty second cell,
// while the escaped "a\&b" stays one. The column letters l, c and r come from the horizontal
// alignment 0, 1 and 2. In the AMS variant a pile without marks becomes gathered with \hfill on
// the side to be filled, and one with marks becomes aligned.
TEST(CMlMultiLine, Writers) {
  // Own text gives the vertical alignment before the horizontal one, so the pile built with 0 and
  // 1 is written as \M(1,0).
  run_rows({
      {"left top", pile(0, 1, {"a", "b"}), T::qjf, "\\M(1,0){\\B{a}\\B{b}}", ""},
      {"nested", pile(1, 0, {"a", "b"}), T::asciimath, "{:(a),(b):}", ""},
      {"nested", pile(1, 0, {"a", "b"}), T::wolfram, "a,b", ""},
      {"nested", pile(1, 0, {"a", "b"}), T::speech, "table 2 by 1 row 1 column 1 a row 2 column 1 b,", ""},
      {"aligned", pile(0, 0, {"x&=1", "y&=22"}, true), T::latex,
       "\\begin{array}{ll}\n{x} & {=1}\\\\\n{y} & {=22}\n\\end{array}", ""},
      {"escaped ampersand", pile(2, 0, {"a\\&b"}, true), T::latex, "\\begin{array}{r}\n{a\\&b}\n\\end{array}", ""},
      {"trailing ampersand", pile(1, 0, {"x&"}, true), T::latex, "\\begin{array}{cc}\n{x} & \n\\end{array}", ""},
      {"left", pile(0, 0, {"a", "b"}), T::ams, "\\begin{gathered}\n{a} \\hfill\\\\\n{b} \\hfill\n\\end{gathered}", ""},
      {"right", pile(2, 0, {"a"}), T::ams, "\\begin{gathered}\n \\hfill{a}\n\\end{gathered}", ""},
      {"aligned", pile(1, 0, {"x&=1"}, true), T::ams, "\\begin{aligned}\n{x} & {=1}\n\\end{aligned}", ""},
      {"leading ampersand", pile(1, 0, {"&x", "y&=2"}, true), T::ams,
       "\\begin{aligned}\n{} & {x}\\\\\n{y} & {=2}\n\\end{aligned}", ""},
      {"left", pile(0, 0, {"a", "b"}), T::wiki, "\\begin{align}\n& {a}\\\\\n& {b}\n\\end{align}", ""},
      // Lines aligned at marks are cells that browsers line up; other alignments keep the groups.
      {"aligned", pile(0, 1, {"a"}, true), T::mathml,
       "<math><mtable columnspacing=\"0em\"><mtr><mtd columnalign=\"left\" rowalign=\"top\"><mi>a</mi></mtd>"
       "</mtr></mtable></math>",
       ""},
      {"aligned at marks", marked_pile, T::mathml,
       "<math><mtable columnspacing=\"0em\"><mtr><mtd columnalign=\"left\"><mi>x</mi></mtd><mtd columnalign=\"left\">"
       "<malignmark/><mi>y</mi></mtd><mtd columnalign=\"left\"><malignmark/></mtd></mtr><mtr><mtd "
       "columnalign=\"left\"/><mtd columnalign=\"left\"><malignmark/><mi>b</mi></mtd></mtr><mtr><mtd "
       "columnalign=\"left\"><mi>c</mi></mtd></mtr></mtable></math>",
       ""},
      {"centred with marks", pile(1, 0, {"a"}, true), T::mathml,
       "<math><mtable columnspacing=\"0em\"><mtr><mtd columnalign=\"left\"><mi>a</mi></mtd></mtr></mtable></math>", ""},
  });
}

// TeX refuses the mark inside braces: a line that begins with it starts with an empty cell.
TEST(CMlMultiLine, AnAmpersandThatBeginsALineStartsAnEmptyCell) {
  auto node = pile(1, 0, {"&x"}, true)();
  EXPECT_EQ(write_target(*node, T::latex), "\\begin{array}{cc}\n{} & {x}\n\\end{array}");
}

// A pile directly under the top equation is a list of separate lines and not a table: compare the
// nested form {:(a),(b):} with the two strings expected here.
TEST(CMlMultiLine, TopLevelPilesSeparateTheirLines) {
  CMlTopEquation root;
  auto* node = root.AppendChild(pile(1, 0, {"a", "b"})());
  AsciiMathExportParams ascii = linked(AsciiMathExportParams());
  // The delimiter decides how one line ends and the next begins. With 2 the lines are split by
  // endamath and amath, with 1 by a backtick on each side of the blank line.
  ascii.delimiter = 2;
  // Only the break between the lines is written here; the opening before a and the closing after b
  // are not part of this node's text.
  EXPECT_EQ(node->GenerateAsciiMath(&ascii), "aendamath\n\namathb");
  ascii.delimiter = 1;
  EXPECT_EQ(node->GenerateAsciiMath(&ascii), "a`\n\n`b");
  const SpeechExportParams speech = linked(speech_target(T::speech));
  EXPECT_EQ(node->GenerateMathSpeech(&speech), "a newline \nb");
}

// Covers a pile whose line count is not known when it is built, so its boxes arrive as ordinary
// children.
TEST(CMlMultiLine, RebuildLinesTakesTheAppendedBoxes) {
  CMlMultiLine node(1, 0, 0);
  put(node.AppendChild(std::make_unique<CMlBox>()), "a");
  put(node.AppendChild(std::make_unique<CMlBox>()), "b");
  // The constructor was told 0 lines, and the boxes were added without it. This call makes them
  // the pile's lines, in the order they were appended, and sets lineCount to 2.
  node.RebuildLines();
  EXPECT_EQ(node.lineCount, 2);
  EXPECT_EQ(write_target(node, T::wolfram), "a,b");
}

// The texts for the three boxes of an integral or big operator. The defaults are different
// letters, so a limit in the wrong place is seen in the expected text.
struct Limits {
  std::string operand = "x";
  std::string lower = "a";
  std::string upper = "b";
};

// Fills all three boxes for every template, and the writers choose: 30 uses no limit, 31 the lower
// one, 32 both as scripts, 33 the lower one underneath, 34 both under and over. The flag separates
// fixed signs, stored as \I(type,count), from stretchy ones, stored as \V(type,count).
std::function<std::unique_ptr<CMlBase>()> integral(int id, bool fixed, int type, int count, Limits l = {}) {
  return [=] {
    auto node = std::make_unique<CMlIntegral>(id, fixed, type, count);
    put(node->integrand, l.operand);
    put(node->lowerLimit, l.lower);
    put(node->upperLimit, l.upper);
    return node;
  };
}

// A count of 4 has no sign and gives just the operand, without a warning. The stretchy types are
// numbered one higher than the fixed ones: stretchy type 1 with count 2 is the plain double
// integral, and type 2 is the contour integral. An upper limit of 10 is put in parentheses in
// AsciiMath, since only its first digit would be raised otherwise.
TEST(CMlIntegral, Writers) {
  const Limits unit{"x", "0", "1"};
  // Warnings are compared as whole strings, including the two blanks and the final line break.
  const std::string better = "For better output : integral  Please use AMS-Latex,mathabxm,txfonts,pxfonts,wasysym,MnSymbol.\n";
  const std::string surface_better =
      "For better output : contour integral  Please use mathabxm,txfonts,pxfonts,wasysym,MnSymbol,mathdesign.\n";
  run_rows({
      {"double, AMS", integral(32, true, 0, 2, unit), T::ams, "\\mathop{\\iint}\\nolimits_{0}\\nolimits^{1}{x}", ""},
      {"double, plain", integral(30, true, 0, 2), T::latex, "\\int\\!\\!\\!\\int{x}", better},
      {"no sign", integral(30, true, 0, 4), T::latex, "{x}", ""},
      {"no sign", integral(30, true, 0, 4), T::mathml, "<math><mrow><mo/><mi>x</mi></mrow></math>", ""},
      {"single", integral(32, true, 0, 1, unit), T::speech_end, "integral sub 0 super 1 end subsuper x", ""},
      {"single", integral(31, true, 0, 1, unit), T::speech, "integral sub 0,x", ""},
      {"double", integral(34, true, 0, 2, unit), T::speech, "double integral under 0 over 1,x", ""},
      {"contour", integral(30, true, 1, 1), T::speech, "contour integral x", ""},
      {"clockwise", integral(30, true, 2, 1), T::wolfram, "\\[ClockwiseContourIntegral]x", ""},
      {"clockwise stretchy", integral(30, false, 43, 1), T::wolfram, "\\[ClockwiseContourIntegral]x", ""},
      {"clockwise", integral(30, true, 2, 1), T::wiki, "\\int\\!\\!\\!\\!\\!\\!\\!\\circlearrowright{x}", ""},
      {"clockwise", integral(30, true, 2, 1), T::latex, "\\oint{x}", not_converted("right arrow integral  Please use txfonts,pxfonts,MnSymbol,mathdesign.")},
      // Without a package that has the sign, the surface contour integral is drawn from two integrals and a
      // ring, and the warning names the packages.
      {"surface contour", integral(30, true, 1, 2), T::latex, "\\int\\!\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\circ\\,{x}",
       surface_better},
      {"surface contour", integral(30, true, 1, 2), T::ams,
       "\\int\\!\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\!\\!\\!\\mbox{\\lower0.3ex\\hbox{$\\circ$}}\\,{x}", surface_better},
      {"under", integral(33, true, 0, 1), T::wiki, "\\underset{a}{\\int}{x}", ""},
      {"under", integral(33, true, 0, 1), T::latex, "\\mathop{\\int}\\limits_{a}{x}", ""},
      {"under and over", integral(34, true, 0, 1), T::wiki, "\\underset{a}{\\overset{b}{\\int}}{x}", ""},
      {"lower only", integral(31, true, 0, 1, unit), T::wolfram, "int x from 0", ""},
      {"both", integral(32, true, 0, 1, unit), T::wolfram, "int x from 0 to 1", ""},
      {"double", integral(30, true, 0, 2), T::wolfram, "int intx", ""},
      {"triple", integral(30, true, 0, 3), T::wolfram, "int int intx", ""},
      {"both", integral(32, true, 0, 1, {"x", "0", "10"}), T::asciimath, "int_0^(10)x", ""},
      {"contour", integral(30, true, 1, 1), T::asciimath, "ointx", ""},
      {"double", integral(30, true, 0, 2), T::asciimath, "int intx", ""},
      {"both", integral(34, true, 0, 1), T::qjf, "\\T(34){\\B{x}\\B{a}\\B{b}\\I(0,1)}", ""},
      {"lower", integral(31, true, 0, 1), T::qjf, "\\T(31){\\B{x}\\B{a}\\I(0,1)}", ""},
      {"stretchy", integral(30, false, 1, 2), T::qjf, "\\T(30){\\B{x}\\V(1,2)}", ""},
      // The editor's stretchy integral signs read as the fixed signs of the same shape and count.
      {"stretchy double", integral(30, false, 1, 2), T::wolfram, "int intx", ""},
      {"stretchy double", integral(30, false, 1, 2), T::ams, "\\iint{x}", ""},
      {"stretchy contour", integral(30, false, 2, 1), T::asciimath, "ointx", ""},
      {"stretchy single", integral(31, false, 1, 1, unit), T::speech, "integral sub 0,x", ""},
  });
}

// Type 5 is in neither table of signs, fixed or stretchy. MathML reports code 5, the other targets
// code 12 with empty text.
TEST(CMlIntegral, SignsOutsideTheTablesAreErrors) {
  for (bool fixed : {true, false}) {
    // One node serves all targets of a round, so a failed write must not change what the next
    // target reports.
    auto node = integral(30, fixed, 5, 1)();
    clear_reports();
    EXPECT_EQ(write_target(*node, T::mathml), "FAILED");
    EXPECT_EQ(test_context().error.GetCode(), 5);
    for (Target target : {T::latex, T::asciimath, T::wolfram, T::speech}) {
      clear_reports();
      EXPECT_EQ(write_target(*node, target), "");
      EXPECT_EQ(test_context().error.GetCode(), 12);
      // The same method name is expected for all four targets, AsciiMath, Wolfram and speech
      // included, so it does not tell which target was being written.
      EXPECT_EQ(test_context().error.GetMethodName(), "CMlIntegral::GenerateLatex");
    }
  }
}

// Compares the two families with each other and not with a fixed string, for the plain and the
// contour shape with one to three signs each.
TEST(CMlIntegral, StretchySignsWriteTheSameMathMLAsFixedOnes) {
  for (int count = 1; count <= 3; ++count) {
    for (int shape = 0; shape <= 1; ++shape) {
      auto fixed = integral(32, true, shape, count)();
      // The offset of one is the difference between the two numberings: fixed shape 0 is stretchy
      // type 1, and fixed shape 1 is stretchy type 2.
      auto stretchy = integral(32, false, shape + 1, count)();
      EXPECT_EQ(write_target(*stretchy, T::mathml), write_target(*fixed, T::mathml)) << shape << count;
    }
  }
}

// The integrand stays on the level of the integral and only the limits go one deeper, which the
// sizes of three unset leaves make visible.
TEST(CMlIntegral, LimitsAreOneScriptLevelDeeper) {
  CMlIntegral node(32, true, 0, 1);
  std::vector<FixedLeaf*> leaves;
  for (CMlBox* box : {node.integrand, node.lowerLimit, node.upperLimit}) {
    leaves.push_back(box->AppendChild(leaf("a")));
    leaves.back()->attribute.explicitStyle = true;
    // Unset at first, so a size found later can only come from the propagation.
    leaves.back()->attribute.size = -1;
  }
  int level = 1;
  node.PropagateScriptLevel(level, 7.0, "pt", 5.0, "pt");
  EXPECT_EQ(level, 1);
  // At the starting level 1 nothing is filled in, so the integrand's leaf keeps -1, while the
  // limits take 7.0, the first size handed in.
  EXPECT_DOUBLE_EQ(leaves[0]->attribute.size, -1);
  EXPECT_DOUBLE_EQ(leaves[1]->attribute.size, 7.0);
  EXPECT_DOUBLE_EQ(leaves[2]->attribute.size, 7.0);
}

// All three boxes are filled here too: template 35 uses no limit, 36 the lower one and 37 both as
// scripts, 38 the lower one underneath, 39 both under and over.
std::function<std::unique_ptr<CMlBase>()> big_operator(int id, int symbol, Limits l = {"x", "i", "n"}) {
  return [=] {
    auto node = std::make_unique<CMlSum>(id, symbol);
    put(node->operand, l.operand);
    put(node->lowerLimit, l.lower);
    put(node->upperLimit, l.upper);
    return node;
  };
}

// For the Wolfram range the template matters: n+1 is put in parentheses when it is a superscript,
// from i to (n+1), and stays bare as an upper limit in template 39. The coproduct row shows a near
// match: AsciiMath writes prod and warns that the notation was lost.
TEST(CMlSum, Writers) {
  run_rows({
      {"sum", big_operator(35, 450), T::asciimath, "sumx", ""},
      {"sum", big_operator(37, 450), T::asciimath, "sum_i^nx", ""},
      {"sum", big_operator(39, 450), T::latex, "\\mathop{\\sum}\\limits_{i}\\limits^{n}{x}", ""},
      {"sum", big_operator(39, 450), T::wiki, "\\underset{i}{\\overset{n}{\\sum}}{x}", ""},
      {"product", big_operator(36, 389), T::latex, "\\mathop{\\prod}\\nolimits_{i}{x}", ""},
      {"big union", big_operator(38, 86), T::speech, "union under i,x", ""},
      {"coproduct", big_operator(35, 145), T::latex, "\\coprod{x}", ""},
      {"coproduct", big_operator(35, 145), T::asciimath, "prodx", written_without("co-product")},
      {"coproduct", big_operator(35, 145), T::wolfram, "\\[Coproduct]x", ""},
      {"coproduct", big_operator(35, 145), T::speech, "coproduct x", ""},
      {"superscript range", big_operator(37, 450, {"x", "i", "n+1"}), T::wolfram, "sum x from i to (n+1)", ""},
      {"under and over range", big_operator(39, 450, {"x", "i", "n+1"}), T::wolfram, "sum x from i to n+1", ""},
      {"lower only", big_operator(36, 450), T::wolfram, "sum x from i", ""},
      {"sum", big_operator(37, 450), T::speech_end, "sum sub i super n end subsuper x", ""},
      {"big circled plus", big_operator(39, 88), T::latex, "\\mathop{\\bigoplus}\\limits_{i}\\limits^{n}{x}", ""},
      {"sum", big_operator(37, 450), T::qjf, "\\T(37){\\B{x}\\B{i}\\B{n}\\L(450,1)}", ""},
      {"no limits", big_operator(35, 450), T::qjf, "\\T(35){\\B{x}\\L(450,1)}", ""},
  });
}

// An operator with limits is set in display style, so that a browser keeps it large with its limits
// where the template puts them; a bare operator stays bare before its operand.
TEST(CMlSum, MathMLSetsOperatorsWithLimitsInDisplayStyle) {
  // One row per form: the bare sign of template 35 has no mstyle, 36 wraps msub and 39 wraps
  // munderover. The operand stays outside the style in both.
  run_rows({
      {"no limits", big_operator(35, 450), T::mathml, "<math><mrow><mo>&amp;#x2211;</mo><mi>x</mi></mrow></math>", ""},
      {"subscript", big_operator(36, 389), T::mathml,
       "<math><mrow><mstyle displaystyle=\"true\"><msub><mo>&amp;#x220f;</mo><mi>i</mi></msub></mstyle><mi>x</mi></mrow>"
       "</math>",
       ""},
      {"under and over", big_operator(39, 450), T::mathml,
       "<math><mrow><mstyle displaystyle=\"true\"><munderover><mo>&amp;#x2211;</mo><mi>i</mi><mi>n</mi></munderover>"
       "</mstyle><mi>x</mi></mrow></math>",
       ""},
  });
}

// These operators once again need a form per target, and the operand and its limits have to
// survive next to it in the table rows.
TEST(CMlSum, CircledAndSquareOperatorsKeepTheirSymbolAndOperand) {
  run_rows({
      // AsciiMath's "o." is the circled dot operator: the big one is written as its character.
      {"circled dot", big_operator(37, 87), T::asciimath, "\xE2\xA8\x80_i^nx", ""},
      {"circled plus", big_operator(35, 88), T::wolfram, "\\[CirclePlus]x", ""},
      {"circled times", big_operator(39, 89), T::wolfram, "\\[CircleTimes] x from i to n", ""},
      {"big or", big_operator(35, 95), T::asciimath, "vvvx", ""},
      {"big and", big_operator(35, 96), T::speech, "logical and x", ""},
      {"square union", big_operator(35, 90), T::speech, "square cup x", ""},
      // AsciiMath has no square union: its character is written.
      {"square union", big_operator(35, 90), T::asciimath, "\xE2\xA8\x86x", ""},
  });
  // Template 37 has both limits as scripts, so the presentation form is recognised by msubsup
  // directly followed by the operator.
  for (int symbol : {87, 88, 89, 90, 94, 95, 96}) {
    auto node = big_operator(37, symbol)();
    // Content markup has no element for them: the presentation form shows the operator.
    MathMLOutput out;
    // Asks for content markup, which these symbols do not get; the call still has to succeed.
    out.params.contentMarkup = 1;
    ASSERT_TRUE(node->GenerateMathML(out.doc, out.root, false, true, &out.params)) << symbol;
    // Rules out that one of these symbols ends up as a product, which content markup does have.
    EXPECT_EQ(out.Text().find("<product"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("<msubsup><mo>"), std::string::npos) << out.Text();
  }
}

// A code without a sign costs only the sign: the operand is still written, and the warning carries
// the number itself as the construct.
TEST(CMlSum, UnknownOperatorsWarnAndKeepTheOperand) {
  auto node = big_operator(35, 9999)();
  for (Target target : {T::latex, T::asciimath, T::wolfram, T::speech}) {
    // The warnings add up in the shared context, so without this the second target would be
    // compared with two lines.
    clear_reports();
    EXPECT_NE(write_target(*node, target).find('x'), std::string::npos);
    EXPECT_EQ(warning_text(), "The Equation was not converted : 9999\n");
  }
}

// The limits become lowlimit and uplimit elements, and the template again decides which are
// written: both for 39, the lower one for 36, none for 35 although the boxes are filled.
TEST(CMlSum, ContentMarkup) {
  const struct {
    int id;
    int symbol;
    const char* expected;
  } cases[] = {
      {39, 450,
       "<math><apply><sum/><lowlimit><mi>i</mi></lowlimit><uplimit><mi>n</mi></uplimit><mi>x</mi></apply></math>"},
      {36, 389, "<math><apply><product/><lowlimit><mi>i</mi></lowlimit><mi>x</mi></apply></math>"},
      {35, 450, "<math><apply><sum/><mi>x</mi></apply></math>"},
  };
  for (const auto& c : cases) {
    MathMLOutput out;
    out.params.contentMarkup = 1;
    auto node = big_operator(c.id, c.symbol)();
    ASSERT_TRUE(node->GenerateMathML(out.doc, out.root, false, true, &out.params));
    EXPECT_EQ(out.Text(), c.expected);
  }
  // Big unions and intersections are presentation markup even when content markup is asked.
  MathMLOutput out;
  out.params.contentMarkup = 1;
  // Symbol 84 is asked for with the same setting; the absence of apply shows that presentation
  // markup was chosen.
  auto node = big_operator(35, 84)();
  ASSERT_TRUE(node->GenerateMathML(out.doc, out.root, false, true, &out.params));
  EXPECT_EQ(out.Text().find("<apply"), std::string::npos);
}

// Tests both sides of the limit: version 570 writes the head with (35,0), 569 with (35).
TEST(CMlSum, MacTargetsFrom570WriteASecondTemplateParameter) {
  auto node = big_operator(35, 450)();
  ImportParams params = linked(ImportParams());
  params.platform = platform_mac;
  params.version = 570;
  // The search begins at the parenthesis, so what a Mac target writes in front of it stays out of
  // the test.
  EXPECT_NE(node->GenerateQjf(&params).find("(35,0){\\B{x}\\L"), std::string::npos);
  params.version = 569;
  EXPECT_NE(node->GenerateQjf(&params).find("(35){\\B{x}\\L"), std::string::npos);
}

// Template 40 is not one of 35 to 39, so no form applies. The call still succeeds, and the row
// stays empty, without the operand x.
TEST(CMlSum, PresentationWithATemplateOutsideTheFamilyIsAnEmptyRow) {
  MathMLOutput out;
  auto node = big_operator(40, 450)();
  ASSERT_TRUE(node->GenerateMathML(out.doc, out.root, false, true, &out.params));
  EXPECT_EQ(out.Text(), "<math><mrow/></math>");
}

// Templates 43 and 44 set an arrow under and over the base, 45 and 46 a line or other mark under
// and over it; the code names the mark.
std::function<std::unique_ptr<CMlBase>()> under_over(int id, int code) {
  return [=] {
    auto node = std::make_unique<CMlUnderOver>(id, code);
    put(node->GetBase(), "x");
    return node;
  };
}

// The warning depends on the variant as well: plain LaTeX adds a hint to use AMS for the under
// left arrow, while the wiki variant, which cannot load packages, gives the construct alone. A
// variable is named by its code and not by its side, so code 70 in the under template 43 is still
// reported as an over variable.
TEST(CMlUnderOver, Writers) {
  run_rows({
      {"over right arrow", under_over(44, 30), T::latex, "\\overrightarrow{x}", ""},
      {"over right arrow", under_over(44, 30), T::asciimath, "vecx", ""},
      {"over right arrow", under_over(44, 30), T::wolfram, "OverScript[x,\\[RightArrow]]", ""},
      {"over right arrow", under_over(44, 30), T::speech, "overscript x over right arrow,", ""},
      {"under left arrow", under_over(43, 29), T::latex, "{x}", not_converted("under left arrow  Please use AMS-Latex.")},
      {"under left arrow", under_over(43, 29), T::wiki, "{x}", not_converted("under left arrow")},
      {"under left arrow", under_over(43, 29), T::ams, "\\underleftarrow{x}", ""},
      // Where no allowed package has the command, a harpoon's sign stands under or over the base as a limit.
      {"over harpoon", under_over(44, 51), T::ams, "\\overset{\\leftharpoonup}{x}", ""},
      {"under harpoon", under_over(43, 52), T::latex, "{\\mathop{{x}}\\limits_{\\leftharpoondown}}", ""},
      {"over harpoon", under_over(44, 53), T::latex, "{\\mathop{{x}}\\limits^{\\rightharpoonup}}", ""},
      {"under harpoon", under_over(43, 54), T::ams, "\\underset{\\rightharpoondown}{x}", ""},
      {"under harpoon", under_over(43, 54), T::wiki, "\\underset{\\rightharpoondown}{x}", ""},
      {"under harpoon", under_over(43, 52), T::asciimath, "x", written_without("under left down harpoon")},
      {"under harpoon", under_over(43, 52), T::wolfram, "UnderScript[x,\\[DownLeftVector]]", ""},
      {"under harpoon", under_over(43, 54), T::speech, "underscript x under right harpoon down,", ""},
      {"double underline", under_over(45, 25), T::latex, "\\underline{\\underline{x}}", ""},
      {"variable", under_over(43, 70), T::wolfram, "x", written_without("over variable")},
      {"tilde", under_over(46, 41), T::wiki, "{x}", not_converted("over tilde")},
      {"tilde", under_over(46, 41), T::ams, "\\widetilde{x}", ""},
      {"over parenthesis", under_over(46, 19), T::speech, "overscript x over over parenthesis,", ""},
      {"underline", under_over(45, 23), T::speech_end, "underscript x under bar end underscript", ""},
      {"underline", under_over(45, 23), T::asciimath, "ulx", ""},
      {"underline", under_over(45, 23), T::wolfram, "UnderScript[x,_]", ""},
      {"hat", under_over(46, 42), T::asciimath, "hatx", ""},
      {"unlisted", under_over(45, 30), T::asciimath, "x", written_without("under-over variable")},
      {"hat", under_over(46, 42), T::qjf, "\\T(46){\\B{x}\\V(42)}", ""},
  });
}

// Codes from other readers: odd codes 69-90 are lines under, even ones over, except 79-82.
TEST(CMlUnderOver, VariableCodesAreNamedByTheirRun) {
  // The values sit at the edges: 68 and 91 just outside the run, 69 and 90 at its ends, 78 and 83
  // next to the gap, 79 and 82 as the ends of the gap.
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {68, "under-over variable"}, {69, "under variable"},      {70, "over variable"},
      {78, "over variable"},       {79, "under-over variable"}, {82, "under-over variable"},
      {83, "under variable"},      {90, "over variable"},       {91, "under-over variable"},
  };
  // Compares the characters; a plain equality check on two const char pointers would compare
  // addresses.
  for (const auto& c : cases) EXPECT_STREQ(variable_construct_name(c.code), c.name) << c.code;
}

// Every mark spans its base; a line stretches as the character browsers stretch and stands clear of its base as
// the screen's rule, where a mark set as an accent would sit on the letters.
TEST(CMlUnderOver, MathMLSpansTheBaseAndSetsALineClearOfIt) {
  const struct {
    int templateId;
    int code;
    const char* expected;
  } cases[] = {
      {45, 23, "<math><munder accentunder=\"false\"><mi>x</mi><mo stretchy=\"true\">&amp;#x332;</mo></munder></math>"},
      {46, 23, "<math><mover accent=\"false\"><mi>x</mi><mo stretchy=\"true\">&amp;#xaf;</mo></mover></math>"},
      {45, 25, "<math><munder accentunder=\"true\"><mi>x</mi><mo stretchy=\"true\">&amp;#x3d;</mo></munder></math>"},
      {46, 15, "<math><mover accent=\"true\"><mi>x</mi><mo stretchy=\"true\">&amp;#x23de;</mo></mover></math>"},
  };
  for (const auto& c : cases) {
    MathMLOutput out;
    // The node is a temporary and is gone after this statement, so the text read next comes from
    // the document alone.
    ASSERT_TRUE(under_over(c.templateId, c.code)()->GenerateMathML(out.doc, out.root, false, true, &out.params));
    EXPECT_EQ(out.Text(), c.expected);
  }
}

// Several letters typed as one run under or over a line or brace: munder and mover take one element each, so
// the run's tokens stand in one mrow; a base of several nodes is one mrow already and gets no second.
TEST(CMlUnderOver, ARunOfLettersIsOneBase) {
  // Real character nodes are used here, because the leaf from put writes its whole text as one mi
  // and would hide how a run is split into tokens.
  const auto under_letters = [](std::vector<const char*> runs) {
    auto node = std::make_unique<CMlUnderOver>(45, 23);
    // One node per string: {"abc"} is one node that gives three tokens, {"ab", "+"} is two nodes
    // that also give three. Both have to end in exactly one mrow.
    for (const char* run : runs) node->GetBase()->AppendChild(std::make_unique<CMlCharacter>(run, false, 0));
    return node;
  };
  // The same rule for the other class: the body ab and the label k2 are runs of two tokens each,
  // so each gets its own mrow. The label splits into a letter and a number.
  const auto brace_over = [] {
    auto node = std::make_unique<CMlUpperLowerHorizontal>(3, 15);
    node->GetBody()->AppendChild(std::make_unique<CMlCharacter>("ab", false, 0));
    node->GetLabel()->AppendChild(std::make_unique<CMlCharacter>("k2", false, 0));
    return node;
  };
  // The rows hold finished nodes in unique pointers, which cannot be copied; the loop therefore
  // has to take each row by reference.
  const struct {
    const char* name;
    std::unique_ptr<CMlBase> node;
    const char* expected;
  } cases[] = {
      {"one run", under_letters({"abc"}),
       "<munder accentunder=\"false\"><mrow><mi>a</mi><mi>b</mi><mi>c</mi></mrow><mo"},
      {"one letter", under_letters({"a"}), "<munder accentunder=\"false\"><mi>a</mi><mo"},
      {"a function name is one token", under_letters({"sin"}), "<munder accentunder=\"false\"><mi>sin</mi><mo"},
      {"a number is one token", under_letters({"12.5"}), "<munder accentunder=\"false\"><mn>12.5</mn><mo"},
      {"two runs", under_letters({"ab", "+"}),
       "<munder accentunder=\"false\"><mrow><mi>a</mi><mi>b</mi><mo>+</mo></mrow><mo"},
      {"brace body and label", brace_over(),
       "<mover><mover><mrow><mi>a</mi><mi>b</mi></mrow><mo stretchy=\"true\">&amp;#x23de;</mo></mover><mrow><mi>k</mi>"
       "<mn>2</mn></mrow></mover>"},
  };
  for (const auto& c : cases) {
    MathMLOutput out;
    ASSERT_TRUE(c.node->GenerateMathML(out.doc, out.root, false, true, &out.params)) << c.name;
    // A substring is searched for, and the expected strings of the line cases stop at the start of
    // the operator, so its attributes and character are left to the test before this one.
    EXPECT_NE(out.Text().find(c.expected), std::string::npos) << c.name << ": " << out.Text();
  }
}

// Kind 0 sets the mark before the base, 1 after it and 2 over it. With the default id of -1 there
// is no template, and own text is \A(2,12){x}; with id 50 it becomes \T(50){\B{x}\A(2,12)}.
std::function<std::unique_ptr<CMlBase>()> accent(int accentKind, int code, int id = -1) {
  return [=] {
    auto node = std::make_unique<CMlAccent>(accentKind, code, id);
    put(node->GetBase(), "x");
    return node;
  };
}

// A prime after two stacked rows, where the screen raises it to their top.
std::unique_ptr<CMlBase> prime_after_stack() {
  // Kind 1 with code 5 is the prime after its base. The base is a pile of two lines, which no leaf
  // could stand for, so the accent builder does not fit here.
  auto node = std::make_unique<CMlAccent>(1, 5, -1);
  auto* stack = node->GetBase()->AppendChild(std::make_unique<CMlMultiLine>(1, 0, 2));
  put(stack->GetLine(0), "a");
  put(stack->GetLine(1), "b");
  return node;
}

// The prime's place in MathML depends on the base: beside a single letter it is an operator in a
// row, after a stack it becomes a superscript, with script level 0 so that it is not shrunk. Code
// 5 before the base shows the targets differing: AsciiMath and Wolfram write x followed by the
// prime, and of these two only Wolfram warns.
TEST(CMlAccent, Writers) {
  // The last row uses kind 3, which is none of the three positions; AsciiMath then writes nothing,
  // not even the base, and gives no warning.
  run_rows({
      {"degree after", accent(1, 21), T::latex, "\\mathop {x}\\nolimits^{\\circ}", ""},
      {"degree after", accent(1, 21), T::asciimath, "x", written_without("degree")},
      {"degree after", accent(1, 21), T::wolfram, "xDegree", ""},
      {"prime beside its base", accent(1, 5), T::mathml, "<math><mrow><mi>x</mi><mo>&amp;#x2032;</mo></mrow></math>",
       ""},
      {"prime after a stack, a full-size superscript", prime_after_stack, T::mathml,
       "<math><msup><mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr></mtable>"
       "<mstyle scriptlevel=\"0\"><mo>&amp;#x2032;</mo></mstyle></msup></math>",
       ""},
      {"reversed prime before its base", accent(0, 16), T::mathml,
       "<math><mrow><mo>&amp;#x2035;</mo><mi>x</mi></mrow></math>", ""},
      {"accent close over its base", accent(2, 8), T::mathml,
       "<math><mover accent=\"true\"><mi>x</mi><mo accent=\"true\">&amp;#x2d9;</mo></mover></math>", ""},
      {"prime as TeX sets it", accent(1, 5), T::latex, "{x}'", ""},
      {"double prime", accent(1, 6), T::latex, "{x}''", ""},
      {"double prime", accent(1, 6), T::asciimath, "x''", ""},
      {"prime", accent(1, 5), T::speech, "x prime", ""},
      {"unlisted after", accent(1, 40), T::wolfram, "x", written_without("script")},
      {"unlisted after", accent(1, 40), T::latex, "{x}", ""},
      {"tilde", accent(2, 4), T::wolfram, "OverScript[x,\\[Tilde]]", ""},
      {"tilde", accent(2, 4), T::asciimath, "x", written_without("special upper accent")},
      {"hat", accent(2, 12), T::latex, "\\hat{x}", ""},
      {"hat", accent(2, 12), T::asciimath, "hatx", ""},
      {"hat", accent(2, 12), T::speech, "x over hat", ""},
      {"vector", accent(2, 3), T::speech, "x vector", ""},
      {"check", accent(2, 11), T::speech, "x", written_without("check")},
      {"check", accent(2, 11), T::wolfram, "x", written_without("special upper accent")},
      {"hacute", accent(2, 19), T::latex, "{x}", not_converted("upper hacute accent")},
      {"unlisted over", accent(2, 99), T::latex, "{x}", not_converted("special upper accent")},
      {"prime before", accent(0, 5), T::wolfram, "x'", written_without("script")},
      {"prime before", accent(0, 5), T::asciimath, "x'", ""},
      {"prime before", accent(0, 5), T::latex, "{x}", ""},
      {"reversed prime", accent(0, 16), T::latex, "{x}", not_converted("left bprime accent")},
      {"reversed prime", accent(0, 16), T::wolfram, "x", written_without("script")},
      {"in template", accent(2, 12, 50), T::qjf, "\\T(50){\\B{x}\\A(2,12)}", ""},
      {"alone", accent(2, 12), T::qjf, "\\A(2,12){x}", ""},
      {"other kind", accent(3, 12), T::asciimath, "", ""},
  });
}

// In MathML an unlisted accent is no failure: the call returns true, the base keeps its place, and
// a question mark stands over it.
TEST(CMlAccent, AnUnknownAccentIsAQuestionMark) {
  clear_reports();
  MathMLOutput out;
  // With this setting the warning is also written into the document as a comment. The constructor
  // value is not relied on, and the tables set it to 0 to keep their texts short.
  out.params.warningComment = 1;
  auto node = accent(2, 99)();
  ASSERT_TRUE(node->GenerateMathML(out.doc, out.root, false, true, &out.params));
  EXPECT_EQ(out.Text(),
            "<math><!--The Accent is not supported. Converted to '?' : 99--><mover accent=\"true\"><mi>x</mi>"
            "<mo accent=\"true\">&amp;#x003F;</mo></mover></math>");
  // The same message is reported in the context, there with a line break at its end.
  EXPECT_EQ(warning_text(), "The Accent is not supported. Converted to '?' : 99\n");
}

// With comments switched on, the message goes into the LaTeX itself, in front of the base.
TEST(CMlAccent, ReversedPrimeCommentStaysInsideTheStyle) {
  clear_reports();
  LatexExportParams params = linked(latex_target(T::latex));
  params.warningComment = 1;
  auto node = accent(0, 16)();
  // The line break after the message is needed: a TeX comment runs to the end of its line and
  // would swallow the base {x} otherwise. The comment has no blanks around its colon, unlike the
  // warning in the context.
  EXPECT_EQ(node->GenerateLatex(&params), "%The Equation was not converted:left bprime accent\n{x}");
}

}  // namespace
