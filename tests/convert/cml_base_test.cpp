/*
 * Exercises the style handling of tree nodes and the static text helpers of CMlBase. Nodes are
 * given a style directly or through calls such as SetColor, and the tests then read back what was
 * passed down, inherited or found to differ. A style takes part in inheritance and comparison with
 * an ancestor once explicitStyle is set, which is why explicit_style() is the usual starting
 * point. The CMlAttribute tests need no tree and treat styles as plain values, and the text tests
 * call string functions directly.
 */
#include <string>

#include <gtest/gtest.h>

#include "cml_test_nodes.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_top_equation.h"
#include "convert/cml_test_context.h"

namespace {

CMlAttribute explicit_style() {
  CMlAttribute style;
  style.explicitStyle = true;
  style.styleBits = style_plain;
  return style;
}

// The level picks the size: level 1 sets nothing, level 2 takes the first pair (7 pt), and levels
// 3 and 4 both take the second (5 %). A leaf that already has a size, here 12, keeps it with its
// empty unit, and a leaf without an explicit style is left alone. A size of -1 means unset.
TEST(CMlBase, ScriptLevelGivesUnsizedExplicitLeavesTheScriptSizes) {
  const struct {
    int level;
    bool explicitStyle;
    double size;
    double expectedSize;
    const char* expectedUnit;
  } cases[] = {
      {1, true, -1, -1, ""},     {2, true, -1, 7, "pt"},  {3, true, -1, 5, "%"},
      {4, true, -1, 5, "%"},     {3, true, 12, 12, ""},   {2, false, -1, -1, ""},
  };
  for (const auto& c : cases) {
    FixedLeaf node("x");
    node.attribute.explicitStyle = c.explicitStyle;
    node.attribute.size = c.size;
    // The level goes in through a variable of its own, so the last check can show that a leaf
    // hands it back unchanged.
    int level = c.level;
    node.PropagateScriptLevel(level, 7, "pt", 5, "%");
    EXPECT_EQ(node.attribute.size, c.expectedSize) << c.level;
    EXPECT_EQ(node.attribute.sizeUnit.str(), c.expectedUnit) << c.level;
    EXPECT_EQ(level, c.level);
  }
}

TEST(CMlBase, SetColorOnlyWhenApplied) {
  FixedLeaf node("x");
  // With the last argument false the call must leave the whole style alone, including
  // explicitStyle; with true it sets colour and id and also makes the style explicit.
  node.SetColor(0xff0000, 130, false);
  EXPECT_FALSE(node.attribute.explicitStyle);
  EXPECT_EQ(node.attribute.color, 0);
  node.SetColor(0xff0000, 130, true);
  EXPECT_TRUE(node.attribute.explicitStyle);
  EXPECT_EQ(node.attribute.color, 0xff0000);
  EXPECT_EQ(node.attribute.colorId, 130);
}

TEST(CMlBase, TemplatesColourAndNormaliseTheirChildrenOnly) {
  CMlBox box;
  FixedLeaf* a = box.AppendChild(leaf("a"));
  FixedLeaf* b = box.AppendChild(leaf("b"));
  b->attribute.styleBits = style_bold;
  // The box hands the colour on to its leaves and keeps its own style not explicit, so the colour
  // is not recorded twice in the tree.
  box.SetColor(0x00ff00, 5, true);
  box.NormalizeStyle();
  EXPECT_FALSE(box.attribute.explicitStyle);
  EXPECT_EQ(a->attribute.color, 0x00ff00);
  EXPECT_EQ(a->attribute.styleBits, 0);
  EXPECT_EQ(b->attribute.styleBits, style_bold);
}

// An italic style of font F equals an upright style whose font is named "F Italic". The test is
// one-way: the style with the italic bit has to be the one asked, and the reverse question gives
// false.
TEST(CMlAttribute, SameStyleAllowsAnItalicFaceOfTheFont) {
  CMlAttribute italic = explicit_style();
  italic.styleBits = style_italic;
  italic.SetFontName("F");
  CMlAttribute plain_italic_face = italic;
  plain_italic_face.styleBits = 0;
  plain_italic_face.SetFontName("F Italic");
  EXPECT_TRUE(italic.IsSameStyle(plain_italic_face));
  EXPECT_FALSE(plain_italic_face.IsSameStyle(italic));

  CMlAttribute unset = italic;
  // Style bits of -1 in the argument ask for nothing, so the styles still match; a size of 12 that
  // the asked style lacks then breaks the match.
  unset.styleBits = -1;
  EXPECT_TRUE(italic.IsSameStyle(unset));
  unset.size = 12;
  EXPECT_FALSE(italic.IsSameStyle(unset));
}

// The face, font index, size level and size unit are shared between copies of a style: a change to
// one copy, in either direction, reaches no other.
TEST(CMlAttribute, ACopyChangesAloneWhatItSharesWithItsOriginal) {
  CMlAttribute original = explicit_style();
  original.SetFontName("Original");
  original.SetFontIndex(3);
  original.SetSizeLevel(2);
  original.sizeUnit = "em";
  // Taken before any change and never written to, so a write that leaks from either of the other
  // two shows here. The original changes its unit alone, which is why units are checked apart from
  // the loop.
  const CMlAttribute kept = original;
  CMlAttribute copy = original;
  copy.SetFontName("Copy");
  copy.SetFontIndex(4);
  copy.SetSizeLevel(-1);
  copy.sizeUnit.clear();
  original.sizeUnit = "%";
  for (const CMlAttribute* same : {static_cast<const CMlAttribute*>(&original), &kept}) {
    EXPECT_EQ(same->FontName(), "Original");
    EXPECT_EQ(same->FontIndex(), 3);
    EXPECT_EQ(same->SizeLevel(), 2);
  }
  EXPECT_EQ(original.sizeUnit.str(), "%");
  EXPECT_EQ(kept.sizeUnit.str(), "em");
  EXPECT_EQ(copy.FontName(), "Copy");
  EXPECT_EQ(copy.FontIndex(), 4);
  EXPECT_EQ(copy.SizeLevel(), -1);
  EXPECT_TRUE(copy.sizeUnit.empty());
  // Fresh styles read the unset values.
  const CMlAttribute fresh;
  EXPECT_EQ(fresh.FontName(), "");
  EXPECT_EQ(fresh.FontIndex(), -1);
  EXPECT_EQ(fresh.SizeLevel(), -1);
  EXPECT_TRUE(fresh.sizeUnit.empty());
}

TEST(CMlAttribute, MatchesStyleRefusesTheBlackboardScriptAndFrakturStyles) {
  CMlAttribute entry = explicit_style();
  entry.size = 12;
  CMlAttribute record = explicit_style();
  // Size and style bits of -1 in the record match whatever the entry holds, here size 12 and
  // plain.
  record.size = -1;
  record.styleBits = -1;
  EXPECT_TRUE(record.MatchesStyle(entry));
  for (const int style : {33, 34, 35}) {
    record.styleIndex = style;
    EXPECT_FALSE(record.MatchesStyle(entry)) << style;
  }
  record.styleIndex = 36;
  EXPECT_TRUE(record.MatchesStyle(entry));
  // Index 36 has just matched, so this refusal comes from the colour alone.
  record.color = 1;
  EXPECT_FALSE(record.MatchesStyle(entry));
}

TEST(CMlBase, InheritedStyleIsTheNearestExplicitAncestor) {
  CMlTopEquation root;
  root.attribute = explicit_style();
  root.attribute.size = 12;
  // AppendChild takes over the node and returns a plain pointer to it, so outer, inner and x are
  // usable only while root lives.
  CMlBox* outer = root.AppendChild(std::make_unique<CMlBox>());
  CMlBox* inner = outer->AppendChild(std::make_unique<CMlBox>());
  FixedLeaf* x = inner->AppendChild(leaf("x"));
  // Comparing addresses shows that the result is the ancestor's own style and not a copy. The
  // boxes between are not explicit yet, so the search goes past them to the root.
  EXPECT_EQ(&x->GetInheritedAttribute(), &root.attribute);
  outer->attribute = explicit_style();
  outer->attribute.color = 0xff;
  EXPECT_EQ(&x->GetInheritedAttribute(), &outer->attribute);

  // All three start as true, so a call that failed to write them would be noticed.
  bool color = true, size = true, variant = true;
  x->CompareWithInherited(color, size, variant, true);
  EXPECT_FALSE(color || size || variant);  // not explicit: nothing differs

  x->attribute = explicit_style();
  x->attribute.size = -1;
  x->attribute.styleIndex = 3;
  // The differing style index 3 is reported as a variant only when the last argument is true; an
  // unset size is no difference.
  x->CompareWithInherited(color, size, variant, false);
  EXPECT_TRUE(color);
  EXPECT_FALSE(size);
  EXPECT_FALSE(variant);
  x->CompareWithInherited(color, size, variant, true);
  EXPECT_TRUE(variant);
  // The size is still -1, so a unit alone is enough for a size difference.
  x->attribute.sizeUnit = "%";
  x->CompareWithInherited(color, size, variant, false);
  EXPECT_TRUE(size);
}

// TrimBlanks removes spaces but keeps a leading tab. Parenthesize wraps only texts longer than one
// character. StripParensAndTrim looks at the first and last characters without pairing brackets,
// so "(a)+(b)" loses its outer two, and a lone "(" stays because it cannot be both ends.
TEST(CMlBase, TextOperations) {
  EXPECT_EQ(CMlBase::TrimBlanks("  ab  "), "ab");
  EXPECT_EQ(CMlBase::TrimBlanks("   "), "");
  EXPECT_EQ(CMlBase::TrimBlanks("\tab "), "\tab");
  EXPECT_EQ(CMlBase::Parenthesize("x"), "x");
  EXPECT_EQ(CMlBase::Parenthesize(""), "");
  EXPECT_EQ(CMlBase::Parenthesize("xy"), "(xy)");
  EXPECT_EQ(CMlBase::StripParensAndTrim("( a+b )"), "a+b");
  EXPECT_EQ(CMlBase::StripParensAndTrim("(a)+(b)"), "a)+(b");
  EXPECT_EQ(CMlBase::StripParensAndTrim("("), "(");
  EXPECT_EQ(CMlBase::StripParensAndTrim(" x "), "x");
}

TEST(CMlBase, SpeechWords) {
  SpeechExportParams dashes = linked(SpeechExportParams());
  dashes.dashBetween = 1;
  SpeechExportParams blanks = linked(SpeechExportParams());
  blanks.dashBetween = 0;
  EXPECT_EQ(CMlBase::GetSpeechSeparator(&dashes), "-");
  EXPECT_EQ(CMlBase::GetSpeechSeparator(&blanks), " ");
  // Sides 1 pads in front, 2 behind, 3 on both ends and 0 on neither; 7 pads nothing, so the value
  // is not read as a mask of bits. The blank inside the words becomes the separator chosen by
  // dashBetween.
  const struct {
    const SpeechExportParams* params;
    int sides;
    const char* expected;
  } cases[] = {
      {&dashes, 3, " x-squared "}, {&dashes, 1, " x-squared"}, {&dashes, 2, "x-squared "},
      {&dashes, 0, "x-squared"},   {&blanks, 3, " x squared "}, {&blanks, 7, "x squared"},
  };
  for (const auto& c : cases) EXPECT_EQ(CMlBase::PadSpeechWords("x squared", c.params, c.sides), c.expected);
}

}  // namespace
