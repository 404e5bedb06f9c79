/*
 * Checks how a node turns its style attributes into LaTeX commands, into the bracketed style list
 * of the own format and into a MathML style element. The LaTeX and MathML cases largely hang one
 * box under a plain root and change the box's attributes, because these writers respond to the
 * difference from the parent. The list cases use a bare leaf and vary platform, version and list
 * kind instead. Warnings collect in the thread's shared context, so the test that reads them
 * clears it before and after.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "cml_test_nodes.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_top_equation.h"
#include "convert/tree/cml_warning.h"
#include "convert/cml_test_context.h"

namespace {

// A root with a plain 12 pt black style and one styled box under it.
struct StyledTree {
  // The root's style is set first and then copied to the box, so at the start the two do not
  // differ and a writer has no style to add. Whatever a case then changes on the box is the sole
  // cause of the output.
  StyledTree() {
    root.attribute.explicitStyle = true;
    root.attribute.size = 12;
    root.attribute.styleBits = 0;
    node = root.AppendChild(std::make_unique<CMlBox>());
    node->attribute = root.attribute;
  }

  CMlTopEquation root;
  // Not an owner: the root holds the box, so the pointer is good for as long as the root keeps
  // that child.
  CMlBox* node;
};

LatexExportParams latex_params(short variant, std::uint32_t packages = 0, short warningComment = 0) {
  LatexExportParams params = linked(LatexExportParams());
  params.variant = variant;
  params.packages = packages;
  params.warningComment = warningComment;
  return params;
}

// The style list a writer appends after what the output holds already, which must stay.
template <typename Append>
std::string appended_list(Append append) {
  // The two characters put in first stand for earlier output. A writer that assigns instead of
  // appending loses them, and the returned message then matches no expected list; otherwise the
  // prefix is cut off and the new text alone is compared.
  constexpr std::string_view before = "\\C";
  std::string out(before);
  append(out);
  return out.starts_with(before) ? out.substr(before.size()) : "(the text before was lost)";
}

std::string style_list(const CMlBase& node, const ImportParams& params, int listKind, bool withSize) {
  return appended_list([&](std::string& out) { node.AppendQjfStyle(out, &params, listKind, withSize); });
}

std::string style_list_of(const CMlAttribute& style, const ImportParams& params, bool withSize) {
  return appended_list([&](std::string& out) { CMlBase::AppendQjfStyleOf(out, &params, style, 0, withSize); });
}

std::string template_style(const CMlBase& node, const ImportParams& params) {
  return appended_list([&](std::string& out) { node.AppendQjfTemplateStyle(out, &params); });
}

TEST(ApplyLatexStyle, FontStyles) {
  // With styleIndex -1 the bits decide: 2 is bold, 4 italic, 6 both. An italic x stays bare, since
  // LaTeX math sets letters in italics anyway, while \alpha needs \mathit. An index from 33 to 37
  // picks an alphabet, for which variants 0 and 1 may need a package bit, such as 0x20 for \mathbb
  // in variant 0; variant 2 writes \mathbb and \mathfrak with no bit set. Index 38 adds nothing.
  const struct {
    short variant;
    int styleBits;
    int styleIndex;
    std::uint32_t packages;
    const char* text;
    const char* expected;
  } cases[] = {
      {0, 6, -1, 0, "x", "\\mbox{\\boldmath $x$}"},
      {2, 6, -1, 0, "x", "\\mathit{x}"},
      {0, 2, -1, 0, "x", "\\mathbf{x}"},
      {2, 2, -1, 0, "x", "\\mathbf{x}"},
      {0, 4, -1, 0, "x", "x"},
      {0, 4, -1, 0, "\\alpha", "\\mathit{\\alpha}"},
      {2, 4, -1, 0, "\\alpha", "\\mathit{\\alpha}"},
      {1, 35, 35, 0x1, "g", "\\mathfrak{g}"},
      {0, 33, 33, 0x20, "R", "\\mathbb{R}"},
      {0, 34, 34, 0, "L", "\\mathcal{L}"},
      {0, 36, 36, 0, "a", "\\mathsf{a}"},
      {0, 37, 37, 0, "a", "\\mathtt{a}"},
      {0, 38, 38, 0, "a", "a"},
      {2, 33, 33, 0, "R", "\\mathbb{R}"},
      {2, 35, 35, 0, "g", "\\mathfrak{g}"},
  };
  for (const auto& c : cases) {
    StyledTree tree;
    tree.node->attribute.styleBits = c.styleBits;
    tree.node->attribute.styleIndex = c.styleIndex;
    const LatexExportParams params = linked(latex_params(c.variant, c.packages));
    EXPECT_EQ(tree.node->ApplyLatexStyle(c.text, &params), c.expected) << c.text << " " << c.styleIndex;
  }
}

TEST(ApplyLatexStyle, UprightUnderAnItalicParent) {
  StyledTree tree;
  tree.root.attribute.styleBits = style_italic;
  tree.node->attribute.styleBits = 0;
  const LatexExportParams params = linked(latex_params(0));
  EXPECT_EQ(tree.node->ApplyLatexStyle("sin", &params), "\\mathrm{sin}");
  // Digits are upright in LaTeX math already, so 2 gets no wrapper, and an empty text must not
  // turn into an empty \mathrm{}.
  EXPECT_EQ(tree.node->ApplyLatexStyle("2", &params), "2");
  EXPECT_EQ(tree.node->ApplyLatexStyle("", &params), "");
  tree.node->attribute.styleIndex = 4;  // no bit 0x2
  EXPECT_EQ(tree.node->ApplyLatexStyle("sin", &params), "sin");
  tree.node->attribute.explicitStyle = false;
  // Back to -1, so that the cleared explicitStyle is the one difference from the first call, which
  // did write \mathrm.
  tree.node->attribute.styleIndex = -1;
  EXPECT_EQ(tree.node->ApplyLatexStyle("sin", &params), "sin");
}

// The package mask lacks what the fraktur alphabet needs, so the text falls back to \mathrm and
// advice is given. The warning is reported for both values of the comment flag; the flag decides
// just whether the advice also stands in the LaTeX text.
TEST(ApplyLatexStyle, MissingBlackboardPackagesWarn) {
  auto& warnings = test_context().warnings;
  const std::string advice = "The style is not supported  Please use AMS-Latex,txfonts,pxfonts.";
  for (const short comment : {0, 1}) {
    warnings.Clear();
    StyledTree tree;
    tree.node->attribute.styleBits = 0;
    tree.node->attribute.styleIndex = style_fraktur;
    LatexExportParams params = linked(latex_params(1, latex_package_color, comment));
    // A LaTeX comment runs to the end of its line, so the advice must close with the line break
    // set here, or it would swallow the text that follows.
    params.newline = {'\r', '\n'};
    const std::string expected =
        comment == 1 ? "\\mathrm{g}%For better output:" + advice + "\r\n" : std::string("\\mathrm{g}");
    EXPECT_EQ(tree.node->ApplyLatexStyle("g", &params), expected);
    EXPECT_EQ(warnings.GetWarningText(), "For better output : " + advice + "\n");
  }
  warnings.Clear();
}

TEST(ApplyLatexStyle, ColourSizeAndOffsets) {
  // Declared before the context, which keeps a pointer to it, and so destroyed after it.
  CMlSharedPreference preference(std::make_shared<CMlPreference>());
  preference.Own().baseFontSize = 10;
  CMlConversionContext context;
  context.preference = &preference;
  // Offsets count 220 as 1.0 on both axes: nudgeY 110 gives 0.5ex and lowers, -110 raises, and
  // nudgeX -55 is -0.25, written with one decimal as -0.2em. Colour parts are divided by 255, so
  // 0x80 becomes 0.501961, and without package bit 0x2 the colour is dropped. Variant 2 writes no
  // offsets. The last row shows the nesting from the inside out: colour, size, vertical shift,
  // kern.
  const struct {
    short variant;
    std::uint32_t packages;
    int color;
    double size;
    int nudgeX;
    int nudgeY;
    const char* expected;
  } cases[] = {
      {0, 0x2, 0xff0000, 12, 0, 0, "{\\color[rgb]{1,0,0}{x}}"},
      {0, 0, 0xff0000, 12, 0, 0, "x"},
      {0, 0x2, 0x80ff00, 12, 0, 0, "{\\color[rgb]{0.501961,1,0}{x}}"},
      {0, 0, 0, 17, 0, 0, "\\mbox{\\LARGE $x$}"},
      {2, 0, 0, 7, 0, 0, "{\\scriptstyle x}"},
      {2, 0, 0, 17, 0, 0, "x"},
      {0, 0, 0, 12, 0, 110, "\\lower0.5ex\\hbox{$x$}"},
      {0, 0, 0, 12, 0, -110, "\\raise0.5ex\\hbox{$x$}"},
      {0, 0, 0, 12, 440, 0, "\\kern2.0em" "x"},
      {0, 0, 0, 12, -55, 0, "\\kern-0.2em" "x"},
      {2, 0, 0, 12, 440, 110, "x"},
      {0, 0x2, 0x0000ff, 8, 220, 220,
       "\\kern1.0em\\lower1.0ex\\hbox{$\\mbox{\\footnotesize ${\\color[rgb]{0,0,1}{x}}$}$}"},
  };
  for (const auto& c : cases) {
    StyledTree tree;
    tree.node->attribute.color = c.color;
    tree.node->attribute.size = c.size;
    tree.node->attribute.nudgeX = c.nudgeX;
    tree.node->attribute.nudgeY = c.nudgeY;
    const LatexExportParams params = linked(latex_params(c.variant, c.packages), context);
    EXPECT_EQ(tree.node->ApplyLatexStyle("x", &params), c.expected) << c.expected;
  }
}

TEST(ApplyLatexStyle, BoxesWrapTheirRow) {
  StyledTree tree;
  tree.node->attribute.styleBits = style_bold;
  tree.node->AppendChild(leaf("a"));
  tree.node->AppendChild(leaf("b"));
  const LatexExportParams params = linked(latex_params(0));
  // The row is joined before the style is applied, which gives one \mathbf around both letters
  // instead of one around each.
  EXPECT_EQ(tree.root.GenerateLatex(&params), "\\mathbf{ab}");
}

// Kind 0 of an argument drops the text altogether. A package mask that is not zero opens the
// advice even if it holds no bit with a listed name, as 0x2 shows.
TEST(LatexHelpers, ArgumentsAdviceCommentsAndUnits) {
  EXPECT_EQ(CMlBase::WrapLatexArgument("x", 1), "{x}");
  EXPECT_EQ(CMlBase::WrapLatexArgument("x", 2), "[x]");
  EXPECT_EQ(CMlBase::WrapLatexArgument("x", 0), "");
  EXPECT_EQ(CMlBase::GetPackageAdvice(0), "");
  EXPECT_EQ(CMlBase::GetPackageAdvice(0x2), "  Please use .");
  EXPECT_EQ(CMlBase::GetPackageAdvice(0xffff), "  Please use AMS-Latex,latexsym,mathabxm,txfonts,pxfonts,wasysym,"
                                                "MnSymbol,mathdesign,eurosym,textcomp,fontenc.");
  EXPECT_EQ(CMlBase::FormatLatexComment("a", "b", "\n"), "%a:b\n");
  const struct {
    const char* unit;
    double factor;
  } units[] = {{"em", 220}, {"ex", 140}, {"pt", 50}, {"in", 0.7}, {"mm", 0.028},
               {"cm", 0.0028}, {"pc", 4.17}, {"bp", 1}, {"", 1}};
  // The doubles are compared for exact equality, so a factor reached by rounded arithmetic could
  // fail. A unit without an entry gives 1.
  for (const auto& u : units) EXPECT_EQ(CMlBase::latex_unit_factor(u.unit), u.factor) << u.unit;
}

TEST(QjfStyle, StyleLists) {
  // The list has ten places and an absent value keeps its comma: nudgeX is first, styleIndex
  // fourth, fontIndex sixth, size seventh, styleBits eighth, colorId ninth. Bits of 1 and a size
  // do not open a list by themselves, so the second row is empty in spite of size 14. A nudge does
  // open it, even where its own place stays blank, as for list kind 1 or version 360. Without
  // withSize the seventh place is blank and the later ones do not move.
  const struct {
    short platform;
    short version;
    bool explicitStyle;
    int styleBits;
    int styleIndex;
    int fontIndex;
    double size;
    int colorId;
    int nudgeX;
    int listKind;
    bool withSize;
    const char* expected;
  } cases[] = {
      {0, 842, true, 1, -1, -1, -1, 0, 0, 0, true, ""},
      {0, 842, true, 1, -1, -1, 14, 0, 0, 0, true, ""},
      {0, 842, true, 1, 3, -1, -1, 0, 0, 0, true, "[,,,3,,,,1,,]"},
      {0, 842, false, 1, 3, -1, -1, 0, 0, 0, true, ""},
      {1, 500, false, 1, 3, -1, -1, 0, 0, 0, true, "[,,,,,,,,,1]"},
      {1, 570, false, 1, 3, -1, -1, 0, 0, 0, true, ""},
      {0, 842, true, 2, -1, 4, 10.5, 7, 0, 0, true, "[,,,,,4,10.5,2,7,]"},
      {0, 842, true, 2, -1, 4, 10.5, 7, 0, 0, false, "[,,,,,4,,2,7,]"},
      {0, 842, true, 2, 33, 4, -1, 0, 0, 1, true, "[,,,33,,,,2,,]"},
      {1, 842, true, 2, -1, -1, -1, 0, 0, 1, true, "[,,,,,,,2,,1]"},
      {0, 842, true, 1, -1, -1, -1, 0, 30, 0, true, "[30,,,,,,,1,,]"},
      {0, 842, true, 1, -1, -1, -1, 0, 30, 1, true, "[,,,,,,,1,,]"},
      {0, 360, true, 1, -1, -1, -1, 0, 30, 0, true, "[,,,,,,,1,,]"},
      {1, 842, true, 1, -1, -1, 12, 9, 30, 2, true, "[30,,,,,,,,9,]"},
  };
  for (const auto& c : cases) {
    FixedLeaf node("x");
    node.attribute.explicitStyle = c.explicitStyle;
    node.attribute.styleBits = c.styleBits;
    node.attribute.styleIndex = c.styleIndex;
    node.attribute.SetFontIndex(c.fontIndex);
    node.attribute.size = c.size;
    node.attribute.colorId = c.colorId;
    node.attribute.nudgeX = c.nudgeX;
    ImportParams params = linked(ImportParams());
    params.platform = c.platform;
    params.version = c.version;
    EXPECT_EQ(style_list(node, params, c.listKind, c.withSize), c.expected) << c.expected;
  }
}

// Writing from a bare attribute record leaves no default out: the unset size appears as -1, and
// bits and colour as 0. A template's list of the same record is empty until the platform is mac,
// which writes the colour 0 in the ninth place.
TEST(QjfStyle, GivenAttributesWriteSizeBitsAndColourAlways) {
  CMlAttribute style;
  style.explicitStyle = true;
  style.styleBits = 0;
  ImportParams params = linked(ImportParams());
  EXPECT_EQ(style_list_of(style, params, true), "[,,,,,,-1,0,0,]");
  EXPECT_EQ(style_list_of(style, params, false), "[,,,,,,,0,0,]");

  FixedLeaf node("x");
  node.attribute = style;
  EXPECT_EQ(template_style(node, params), "");
  params.platform = platform_mac;
  EXPECT_EQ(template_style(node, params), "[,,,,,,,,0,]");
}

// A template's own size level goes into its own list only, on either platform; a symbol's list of the same
// record does not repeat it.
TEST(QjfStyle, TemplateSizeLevelInTheTemplateListOnly) {
  FixedLeaf node("x");
  node.attribute.SetSizeLevel(10);
  ImportParams params = linked(ImportParams());
  EXPECT_EQ(template_style(node, params), "[,,10,,,,,,,]");
  EXPECT_EQ(style_list(node, params, 1, true), "");
  params.platform = platform_mac;
  EXPECT_EQ(template_style(node, params), "[,,10,,,,,,0,]");
  EXPECT_EQ(style_list(node, params, 1, true), "");
}

// The size levels MathML has a script level for are written with it, the others by their size alone.
TEST(MathMLStyle, ScriptLevelOfATemplatesOwnSizeLevel) {
  // A size equal to the parent's 12 is left out, so level 0 writes its scriptlevel alone. Level 3
  // has no script level and is carried by mathsize.
  const struct {
    int sizeLevel;
    double size;
    const char* expected;
  } cases[] = {
      {1, 6, "<math><mstyle mathsize=\"6.0pt\" scriptlevel=\"1\"/></math>"},
      {10, 3, "<math><mstyle mathsize=\"3.0pt\" scriptlevel=\"3\"/></math>"},
      {0, 12, "<math><mstyle scriptlevel=\"0\"/></math>"},
      {3, 17.4, "<math><mstyle mathsize=\"17.4pt\"/></math>"},
  };
  for (const auto& c : cases) {
    MathMLOutput out;
    StyledTree tree;
    tree.node->attribute.SetSizeLevel(c.sizeLevel);
    tree.node->attribute.size = c.size;
    tree.node->OpenStyleElement(false, out.doc, out.root);
    EXPECT_EQ(out.doc.GetXML(false), c.expected) << c.sizeLevel;
  }
  // Script levels 0 to 3 must survive the way to a size level and back; 4 has no size level and
  // gives -1.
  for (int scriptLevel = 0; scriptLevel < 4; ++scriptLevel) {
    EXPECT_EQ(mathml_script_level(size_level_of_script_level(scriptLevel)), scriptLevel);
  }
  EXPECT_EQ(size_level_of_script_level(4), -1);
}

TEST(MathMLStyle, StyleElementOnlyForColourOrSize) {
  // Bold alone opens no element, but once a colour or size opens one, the variant goes along. A
  // size in percent opens the element too, yet is not written as mathsize. Bits of 1 give no
  // variant.
  const struct {
    int color;
    double size;
    const char* unit;
    int styleBits;
    bool contentMarkup;
    const char* expected;
  } cases[] = {
      {0, 12, "", 2, false, "<math/>"},
      {0xff0000, 12, "", 0, false, "<math><mstyle mathcolor=\"#ff0000\"/></math>"},
      {0, 18, "", 2, false, "<math><mstyle mathsize=\"18.0pt\" mathvariant=\"bold\"/></math>"},
      {0, 150, "%", 6, false, "<math><mstyle mathvariant=\"bold-italic\"/></math>"},
      {0x000001, 12, "", 1, false, "<math><mstyle mathcolor=\"#000001\"/></math>"},
      {0, 10, "", 0, true,
       "<math><semantics><apply/><annotation-xml encoding=\"MathML-Presentation\">"
       "<mstyle mathsize=\"10.0pt\"/></annotation-xml></semantics></math>"},
  };
  for (const auto& c : cases) {
    MathMLOutput out;
    StyledTree tree;
    tree.node->attribute.color = c.color;
    tree.node->attribute.size = c.size;
    tree.node->attribute.sizeUnit = c.unit;
    tree.node->attribute.styleBits = c.styleBits;
    tree.node->OpenStyleElement(c.contentMarkup, out.doc, out.root);
    EXPECT_EQ(out.doc.GetXML(false), c.expected);
  }
  // Black against a coloured parent writes the element without a colour.
  MathMLOutput out;
  StyledTree tree;
  tree.root.attribute.color = 0xff;
  tree.node->OpenStyleElement(false, out.doc, out.root);
  EXPECT_EQ(out.doc.GetXML(false), "<math><mstyle/></math>");
}

TEST(MathMLStyle, TextsOfColourSizeAndVariant) {
  FixedLeaf node("x");
  node.attribute.color = 0xff0000;
  EXPECT_EQ(node.GetColorText(), "#ff0000");
  node.attribute.size = 12;
  EXPECT_EQ(node.GetSizeText(), "12.0pt");
  node.attribute.size = 150;
  // Set after the first size check, because an empty unit is what makes the text end in pt.
  node.attribute.sizeUnit = "%";
  EXPECT_EQ(node.GetSizeText(), "150.0%");
  const struct {
    int bits;
    const char* text;
  } variants[] = {{2, "bold"}, {4, "italic"}, {6, "bold-italic"}, {1, ""}, {0, ""}};
  for (const auto& v : variants) {
    node.attribute.styleBits = v.bits;
    EXPECT_EQ(node.GetVariantText(), v.text) << v.bits;
  }
}

TEST(MathMLStyle, CharactersAndWarningComments) {
  MathMLOutput out;
  const CMlXMLElement mo(out.root.AppendChild(out.doc.CreateElement("mo")));
  CMlBase::AppendCharacter("?", out.doc, mo);
  CMlBase::AppendCharacter("#x2211", out.doc, mo);
  CMlBase::AppendCharacter("alpha", out.doc, mo);
  // Appended to the root and not to mo, so the comment follows the operator instead of standing
  // inside it.
  CMlBase::AppendWarningComment("The Equation was not converted", -3, out.doc, out.root);
  EXPECT_EQ(out.doc.GetXML(false),
            "<math><mo>?&amp;#x2211;&alpha;</mo><!--The Equation was not converted : -3--></math>");
}

}  // namespace
