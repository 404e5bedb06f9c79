/*
 * Checks the nodes that hold children: who owns a child, how the children's texts are joined for
 * each target, and what the top equation adds around them. Leaves with fixed texts stand in for
 * real content, so the extra groups, rows and blanks in a result come from the container. Boxes
 * serve as the usual container, and the top equation is tested for its content block, its MathML
 * style and the trimming of its spoken ending.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "cml_test_nodes.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_template.h"
#include "convert/tree/cml_top_equation.h"
#include "convert/cml_test_context.h"

namespace {


TEST(CMlTemplate, ChildrenAreOwnedAndLinked) {
  CMlTemplate node;
  FixedLeaf* a = node.AppendChild(leaf("a"));
  CMlBox* box = node.AppendChild(std::make_unique<CMlBox>());
  // AppendChild takes the ownership, sets the parent link and returns a plain pointer of the
  // child's own type, which is how the test can still reach the leaf.
  EXPECT_EQ(a->parent, &node);
  EXPECT_EQ(node.GetChild(1), box);
  EXPECT_EQ(node.GetChild(2), nullptr);
  EXPECT_TRUE(node.HasChildOfKind(cml_kind_box));
  EXPECT_FALSE(node.HasChildOfKind(cml_kind_fraction));

  // Ownership comes back to the caller and the parent link is cleared, so box stays usable for as
  // long as last lives.
  std::unique_ptr<CMlBase> last = node.RemoveLastChild();
  EXPECT_EQ(last.get(), box);
  EXPECT_EQ(last->parent, nullptr);
  EXPECT_EQ(node.GetChildCount(), 1u);
  // One child is left, since the box went before. After this the node is empty, and removing from
  // it gives null instead of failing.
  EXPECT_EQ(node.ClearChildren().size(), 1u);
  EXPECT_EQ(node.RemoveLastChild(), nullptr);
}

TEST(CMlTemplate, OwnTextWrapsAllButASingleBox) {
  CMlTemplate empty;
  // The leaves ignore the parameter record, so null will do here. An empty template still writes
  // its group.
  EXPECT_EQ(empty.GenerateQjf(nullptr), "\\B{}");

  CMlTemplate holder;
  CMlBox* box = holder.AppendChild(std::make_unique<CMlBox>());
  box->AppendChild(leaf("\\C(x)"));
  // The box wraps its leaf; the holder adds no second group around its one box.
  EXPECT_EQ(holder.GenerateQjf(nullptr), "\\B{\\C(x)}");

  CMlTemplate pair;
  pair.AppendChild(leaf("a"));
  pair.AppendChild(leaf("b"));
  EXPECT_EQ(pair.GenerateQjf(nullptr), "\\B{ab}");
}

TEST(CMlTemplate, MathMLRowsAndEmptySlots) {
  // A row element appears from two children on: three give an mrow, or an apply in content markup,
  // while one child stands alone even with wrapInRow set. With no children a sized mspace is
  // written, and content markup puts it into an annotation, as it has no content meaning.
  const struct {
    bool contentMarkup;
    bool wrapInRow;
    int children;
    const char* expected;
  } cases[] = {
      {false, true, 3, "<math><mrow><mi>a</mi><mi>b</mi><mi>c</mi></mrow></math>"},
      {true, true, 3, "<math><apply><mi>a</mi><mi>b</mi><mi>c</mi></apply></math>"},
      {false, false, 3, "<math><mi>a</mi><mi>b</mi><mi>c</mi></math>"},
      {false, true, 1, "<math><mi>a</mi></math>"},
      // An empty slot keeps the screen's room for it.
      {false, true, 0, "<math><mspace depth=\"0.25em\" height=\"0.75em\" width=\"0.375em\"/></math>"},
      {true, true, 0,
       "<math><semantics><apply/><annotation-xml encoding=\"MathML-Presentation\"><mspace depth=\"0.25em\" "
       "height=\"0.75em\" width=\"0.375em\"/></annotation-xml></semantics></math>"},
  };
  for (const auto& c : cases) {
    MathMLOutput out;
    CMlBox box;
    for (int i = 0; i < c.children; ++i) box.AppendChild(leaf(std::string(1, static_cast<char>('a' + i))));
    EXPECT_TRUE(box.GenerateMathML(out.doc, out.root, c.contentMarkup, c.wrapInRow, &out.params));
    EXPECT_EQ(out.Text(), c.expected) << c.children << c.contentMarkup << c.wrapInRow;
  }
}

TEST(CMlTemplate, AFailingChildStopsTheMathML) {
  MathMLOutput out;
  CMlBox box;
  box.AppendChild(leaf("a"));
  box.AppendChild(std::make_unique<FixedLeaf>("bad", 0, 0, true));
  box.AppendChild(leaf("c"));
  // Children are written in order straight into the document and the first failure ends the loop.
  // So a is already there, c is not reached, and a caller that gets false holds a partly written
  // tree.
  EXPECT_FALSE(box.GenerateMathML(out.doc, out.root, false, false, &out.params));
  EXPECT_EQ(out.Text(), "<math><mi>a</mi></math>");
}

TEST(CMlTemplate, SpeechJoinsWordsAndNumbersAsAsked) {
  // Neighbours join without a blank if both are letters (class 2) and readByWord is set, or both
  // are digits (class 1) and readByWholeNumber is set. So b and 1 stay apart, and so does plus,
  // which is not a character node. Empty texts must not add a second blank.
  const struct {
    short byWord;
    short byNumber;
    const char* expected;
  } cases[] = {
      {1, 1, "ab 12 plus cd"},
      {0, 1, "a b 12 plus c d"},
      {1, 0, "ab 1 2 plus cd"},
  };
  for (const auto& c : cases) {
    CMlBox box;
    box.AppendChild(character("a", 2));
    box.AppendChild(character("b", 2));
    box.AppendChild(character("", 1));  // silent: the neighbours still join
    box.AppendChild(character("1", 1));
    box.AppendChild(character("2", 1));
    box.AppendChild(leaf("plus"));
    box.AppendChild(leaf(""));
    box.AppendChild(character("c", 2));
    box.AppendChild(character("d", 2));
    SpeechExportParams params = linked(SpeechExportParams());
    params.readByWord = c.byWord;
    params.readByWholeNumber = c.byNumber;
    EXPECT_EQ(box.GenerateMathSpeech(&params), c.expected);
  }
}

TEST(CMlTemplate, TextTargetsConcatenate) {
  CMlBox box;
  box.AppendChild(leaf("x"));
  box.AppendChild(leaf("+1"));
  const AsciiMathExportParams ascii = linked(AsciiMathExportParams());
  const LatexExportParams latex = linked(LatexExportParams());
  EXPECT_EQ(box.GenerateAsciiMath(&ascii), "x+1");
  EXPECT_EQ(box.GenerateWolframAlpha(&ascii), "x+1");
  EXPECT_EQ(box.GenerateLatex(&latex), "x+1");
  // Two children are too many; below, a box with one child of the character kind passes.
  EXPECT_FALSE(box.HoldsSingleCharacter());
  CMlBox single;
  single.AppendChild(character("x", 2));
  EXPECT_TRUE(single.HoldsSingleCharacter());
}

TEST(CMlTopEquation, OwnTextIsTheContentBlock) {
  CMlTopEquation empty;
  EXPECT_EQ(empty.GenerateQjf(nullptr), "\\CONTENT\n{\n\n}\n");

  CMlTopEquation boxed;
  // AppendChild returns the box, so the leaf goes into the box and not into the root.
  boxed.AppendChild(std::make_unique<CMlBox>())->AppendChild(leaf("\\C(x)"));
  EXPECT_EQ(boxed.GenerateQjf(nullptr), "\\CONTENT\n{\n\\B{\\C(x)}\n}\n");

  CMlTopEquation two;
  two.AppendChild(leaf("\\C(x)"));
  two.AppendChild(leaf("\\C(y)"));
  EXPECT_EQ(two.GenerateQjf(nullptr), "\\CONTENT\n{\n\\B{\\C(x)\\C(y)}\n}\n");

  CMlTopEquation lines;
  // A multi-line child stands in the block without a group, while the two plain leaves above had
  // to be wrapped in one.
  lines.AppendChild(leaf("\\M{}", cml_kind_multi_line));
  EXPECT_EQ(lines.GenerateQjf(nullptr), "\\CONTENT\n{\n\\M{}\n}\n");
}

TEST(CMlTopEquation, MathMLStyleAttributes) {
  // Minimizing drops size and variant but keeps the colour, and the mstyle element is written even
  // when no attribute is left. Otherwise the size is written, and the variant for bold but not for
  // bits 0 or style_plain.
  const struct {
    short minimize;
    int styleBits;
    int color;
    const char* expected;
  } cases[] = {
      {1, style_bold, 0, "<math><mstyle><mi>x</mi></mstyle></math>"},
      {1, style_bold, 0xff0000, "<math><mstyle mathcolor=\"#ff0000\"><mi>x</mi></mstyle></math>"},
      {0, style_bold, 0, "<math><mstyle mathsize=\"12.0pt\" mathvariant=\"bold\"><mi>x</mi></mstyle></math>"},
      {0, 0, 0, "<math><mstyle mathsize=\"12.0pt\"><mi>x</mi></mstyle></math>"},
      {0, style_plain, 0, "<math><mstyle mathsize=\"12.0pt\"><mi>x</mi></mstyle></math>"},
  };
  for (const auto& c : cases) {
    MathMLOutput out;
    out.params.minimizeAttributes = c.minimize;
    CMlTopEquation root;
    root.attribute.explicitStyle = true;
    root.attribute.size = 12;
    root.attribute.styleBits = c.styleBits;
    root.attribute.color = c.color;
    root.AppendChild(leaf("x"));
    EXPECT_TRUE(root.GenerateMathML(out.doc, out.root, true, true, &out.params));
    EXPECT_EQ(out.Text(), c.expected);
  }
}

TEST(CMlTopEquation, SpeechEnding) {
  // With allEndClause 0 and endClause 0, trailing commas are cut. With allEndClause 1 and
  // endClause 0, a closing end phrase is cut instead, so a final comma stays. The phrase must be
  // the last thing said and have a word after the dash or blank: neither "end-fraction z" nor a
  // bare "end-" is touched.
  const struct {
    short allEndClause;
    short endClause;
    short dashBetween;
    const char* last;
    const char* expected;
  } cases[] = {
      {0, 0, 1, "y,,", "x y"},
      {0, 1, 1, "y, end", "x y, end"},
      {1, 0, 1, "y end-fraction", "x y"},
      {1, 0, 0, "y end fraction", "x y"},
      {1, 0, 1, "y end-fraction z", "x y end-fraction z"},
      {1, 1, 1, "y end-fraction", "x y end-fraction"},
      {1, 0, 1, "y end-", "x y end-"},
      {1, 0, 1, "y,", "x y,"},
  };
  for (const auto& c : cases) {
    CMlTopEquation root;
    root.AppendChild(character("x", 2));
    root.AppendChild(leaf(""));
    root.AppendChild(leaf(c.last));
    SpeechExportParams params = linked(SpeechExportParams());
    params.allEndClause = c.allEndClause;
    params.endClause = c.endClause;
    params.dashBetween = c.dashBetween;
    EXPECT_EQ(root.GenerateMathSpeech(&params), c.expected) << c.last;
  }
}

}  // namespace
