/*
 * Builds small script, multi-script and root nodes by hand and compares what the output formats
 * write for them with exact strings. The factories return closures, so a table row only describes
 * a node and every call makes a fresh one. The tables go through run_rows. The other tests call
 * the nodes directly for what a plain row does not show: out parameters, a failure part way, sizes
 * handed down the tree, and a tree that must stay as it was. The last test puts such nodes into a
 * row box, where the text depends on the neighbours.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/tree/cml_character.h"
#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_root.h"
#include "convert/tree/cml_script.h"
#include "model/tree/template_ids.h"
#include "structural_node_outputs.h"
#include "convert/cml_test_context.h"

namespace {

using T = Target;
using Build = std::function<std::unique_ptr<CMlBase>()>;

// Captures by value, since the arguments are gone by the time the closure runs. All three boxes
// are filled whatever the id, so a row also proves which boxes the id leaves out: script(22) holds
// "u" as its upper script, yet its own text is \T(22){\B{x}\B{l}}.
Build script(int id, std::string base = "x", std::string lower = "l", std::string upper = "u") {
  return [=] {
    auto node = std::make_unique<CMlScript>(id);
    put(node->GetBase(), base);
    put(node->GetLower(), lower);
    put(node->GetUpper(), upper);
    return node;
  };
}

// The id alone picks the scripts and their place. Ids 21, 24 and 27 write both scripts, 22, 25 and
// 28 the lower, 23, 26 and 29 the upper. In LaTeX 24 to 26 stand beside the base with \nolimits,
// while 21, 27 and 29 use \limits. An id outside the range, 30, writes nothing and gives no
// message.
TEST(CMlScript, Writers) {
  const std::string over_under = not_converted("over under script");
  // AsciiMath puts a script in parentheses once it is longer than one character: "n" gives max_n,
  // "n+1" gives max_(n+1). With both scripts over and under, the upper is written first and the
  // lower goes around it: stackrelux, then undersetl(stackrelux). Wolfram's named forms drop the
  // blanks around their arguments, " lim " becoming lim, but a script beside its base keeps them,
  // as in " max _(ab)^c".
  run_rows({
      {"under and over", script(21), T::mathml, "<math><munderover><mi>x</mi><mi>l</mi><mi>u</mi></munderover></math>",
       ""},
      {"under", script(22), T::mathml, "<math><munder><mi>x</mi><mi>l</mi></munder></math>", ""},
      {"over", script(23), T::mathml, "<math><mover><mi>x</mi><mi>u</mi></mover></math>", ""},
      {"operator sub and sup", script(24), T::mathml,
       "<math><msubsup><mstyle displaystyle=\"true\" mathsize=\"140%\"><mi>x</mi></mstyle><mi>l</mi><mi>u</mi>"
       "</msubsup></math>",
       ""},
      {"operator sup", script(26, "max", "l", "n"), T::mathml,
       "<math><msup><mstyle displaystyle=\"true\" mathsize=\"145%\"><mi>max</mi></mstyle><mi>n</mi></msup></math>", ""},
      {"operator under", script(28), T::mathml,
       "<math><munder><mstyle displaystyle=\"true\" mathsize=\"140%\"><mi>x</mi></mstyle><mi>l</mi></munder></math>",
       ""},
      {"under and over", script(21), T::qjf, "\\T(21){\\B{x}\\B{l}\\B{u}}", ""},
      {"under", script(22), T::qjf, "\\T(22){\\B{x}\\B{l}}", ""},
      {"operator sup", script(26), T::qjf, "\\T(26){\\B{x}\\B{u}}", ""},
      {"under and over", script(21), T::latex, "\\mathop{x}\\limits_{l}\\limits^{u}", ""},
      {"under and over", script(21), T::wiki, "\\underset{l}{\\overset{u}{x}}", ""},
      {"operator under and over", script(27), T::ams, "\\mathop{x}\\limits_{l}\\limits^{u}", ""},
      {"under", script(22), T::wiki, "\\underset{l}{x}", ""},
      {"operator over", script(29), T::wiki, "\\overset{u}{x}", ""},
      {"operator over", script(29), T::latex, "\\mathop{x}\\limits^{u}", ""},
      {"operator sub and sup", script(24), T::wiki, "\\mathop{x}\\nolimits_{l}\\nolimits^{u}", ""},
      {"operator sub", script(25), T::latex, "\\mathop{x}\\nolimits_{l}", ""},
      {"operator sup", script(26), T::ams, "\\mathop{x}\\nolimits^{u}", ""},
      {"operator sub", script(25, "max", "n"), T::asciimath, "max_n", ""},
      {"operator sub", script(25, "max", "n+1"), T::asciimath, "max_(n+1)", ""},
      {"operator sub and sup", script(24, "x", "ab", "c"), T::asciimath, "x_(ab)^c", ""},
      {"under and over", script(21), T::asciimath, "undersetl(stackrelux)", ""},
      {"operator under", script(28), T::asciimath, "x_l", ""},
      {"over", script(23), T::asciimath, "stackrelux", ""},
      {"operator sub and sup", script(24, " max ", "ab", "c"), T::wolfram, " max _(ab)^c", ""},
      {"under and over", script(21, " x ", " l ", " u "), T::wolfram, "UnderOverScript[x,l,u]", ""},
      {"under", script(22, " lim ", " n ", ""), T::wolfram, "UnderScript[lim,n]", ""},
      {"operator over", script(29), T::wolfram, "OverScript[x,u]", ""},
      {"under and over", script(21), T::speech, "underoverscript x under l over u,", ""},
      {"operator sub", script(25), T::speech, "subscript x sub l,", ""},
      {"operator sub", script(25), T::speech_end, "subscript x sub l end subscript", ""},
      {"operator sub and sup", script(24), T::speech_end, "subsuperscript x sub l super u end subsuperscript", ""},
      {"operator over", script(29), T::speech, "overscript x over u,", ""},
      {"unknown id", script(30), T::mathml, "<math/>", ""},
      {"unknown id", script(30), T::latex, "", ""},
      {"unknown id", script(30), T::asciimath, "", ""},
      {"unknown id", script(30), T::speech, "", ""},
  });
}

// The test sets only allEndClause and leaves dashBetween alone. The closing words are still joined
// as "end-subscript", where the speech_end rows of the table have a blank.
TEST(CMlScript, DashesJoinTheWordsOfTheClosingClause) {
  auto node = script(25)();
  SpeechExportParams params = linked(SpeechExportParams());
  params.allEndClause = 1;
  EXPECT_EQ(node->GenerateMathSpeech(&params), "subscript x sub l end-subscript");
}

// A limit needs the lower script alone, set under the base. Id 21 also writes an upper script and
// id 25 sets the lower one beside the base, so both are refused.
TEST(CMlScript, ALimitIsAnUnderScriptOfLim) {
  struct Case {
    int id;
    std::string base;
    bool limit;
  };
  // The base must be exactly "lim" with one blank on either side. No blanks, or a second one at
  // the end, make it an ordinary script.
  const Case cases[] = {
      {22, " lim ", true}, {28, " lim ", true}, {21, " lim ", false}, {25, " lim ", false},
      {22, "lim", false},  {22, " lim  ", false}, {22, " max ", false},
  };
  const AsciiMathExportParams params = linked(AsciiMathExportParams());
  for (const Case& c : cases) {
    auto node = script(c.id, c.base, " x->0 ")();
    // A marker value, so that a refused node can be seen to leave the caller's variable alone. On
    // success the variable receives the lower script with its blanks, " x->0 ".
    std::string variable = "unchanged";
    EXPECT_EQ(static_cast<CMlScript&>(*node).GetLimitScript(&params, variable), c.limit) << c.id << c.base;
    EXPECT_EQ(variable, c.limit ? " x->0 " : "unchanged") << c.id << c.base;
  }
}

// The operator's base is enlarged for its LaTeX only: the tree, and so its own text and a second LaTeX
// text, stay as they were.
TEST(CMlScript, LatexLeavesTheTreeAsItWas) {
  // One id that sets its script beside the base and one that sets it under, both of which enlarge
  // the base.
  for (int id : {24, 28}) {
    CMlBox root;
    root.attribute.explicitStyle = true;
    root.attribute.size = 10;
    // The root box takes ownership of the node and hands back a plain pointer, which stays valid
    // as long as root does. The cast below relies on script() making a CMlScript and nothing else.
    auto* node = root.AppendChild(script(id)());
    CMlBox* base = static_cast<CMlScript*>(node)->GetBase();
    FixedLeaf* inner = base->AppendChild(leaf("y"));
    inner->attribute.explicitStyle = true;
    inner->attribute.size = 10;
    const ImportParams own = linked(ImportParams());
    // Taken before any LaTeX is written. Taken later, it would already contain whatever change the
    // writer had left behind, and the last comparison would prove nothing.
    const std::string before = root.GenerateQjf(&own);
    const LatexExportParams params = linked(latex_target(T::latex));
    const std::string first = node->GenerateLatex(&params);
    // The second call has to start from the same tree as the first. If the enlarged size stayed in
    // the base, it would be enlarged once more here and the two texts would differ.
    EXPECT_EQ(node->GenerateLatex(&params), first) << id;
    EXPECT_FALSE(base->attribute.explicitStyle) << id;
    // The base box is never given a style or size in this test, so it must still read as unset: no
    // explicit style and a size of -1.
    EXPECT_DOUBLE_EQ(base->attribute.size, -1) << id;
    EXPECT_EQ(root.GenerateQjf(&own), before) << id;
  }
}

// With the preferences of a conversion the operator's base is written a size larger, and compiles.
TEST(CMlScript, TheOperatorBaseIsWrittenLarger) {
  // The context keeps only the address of this object, so it is declared first and lives until the
  // LaTeX has been written.
  CMlSharedPreference preference(std::make_shared<CMlPreference>());
  CMlConversionContext context;
  context.preference = &preference;
  CMlBox root;
  root.attribute.explicitStyle = true;
  root.attribute.size = 12;
  auto* node = root.AppendChild(script(25, "max", "n")());
  const LatexExportParams params = linked(latex_target(T::latex), context);
  const std::string latex = node->GenerateLatex(&params);
  // 16.8 is the root's size of 12 times 1.4, the same 140% that the MathML rows show. The size
  // command stands in an \mbox, which is text mode, so the base goes back into math mode between
  // dollar signs.
  EXPECT_EQ(latex, "\\mathop{\\mbox{" + preference->GetSizeCommand(16.8) + " $max$}}\\nolimits_{n}");
  // The compile check runs only where pdflatex is installed. The string comparison above holds
  // without it.
  if (outside_checks::has_tool("pdflatex")) {
    EXPECT_EQ(outside_checks::pdflatex_errors({latex}), "");
  }
}

// The node starts at level 2, so its base takes the first size, 7.0, and both scripts, at level 3,
// take the second, 5.0.
TEST(CMlScript, ScriptsStandOneLevelDeeperThanTheBase) {
  CMlScript node(24);
  CMlBox* boxes[] = {node.GetBase(), node.GetLower(), node.GetUpper()};
  std::vector<FixedLeaf*> leaves;
  for (CMlBox* box : boxes) {
    leaves.push_back(box->AppendChild(leaf("a")));
    leaves.back()->attribute.explicitStyle = true;
  }
  int level = 2;
  node.PropagateScriptLevel(level, 7.0, "pt", 5.0, "pt");
  // The level is raised for the scripts and must be back at 2 afterwards, otherwise nodes visited
  // later with the same variable would be sized one level too deep.
  EXPECT_EQ(level, 2);
  EXPECT_DOUBLE_EQ(leaves[0]->attribute.size, 7.0);
  EXPECT_DOUBLE_EQ(leaves[1]->attribute.size, 5.0);
  EXPECT_DOUBLE_EQ(leaves[2]->attribute.size, 5.0);
}

// The boxes are written in the order base, lower, upper. The lower one fails, so "x" is already in
// the output and "u" is never reached. The half-filled munderover stays in the document, which
// means a caller has to go by the return value and not by whether something was written.
TEST(CMlScript, AFailingBoxStopsTheMathML) {
  MathMLOutput out;
  CMlScript node(21);
  node.GetLower()->AppendChild(std::make_unique<FixedLeaf>("l", 0, 0, true));
  put(node.GetBase(), "x");
  put(node.GetUpper(), "u");
  EXPECT_FALSE(node.GenerateMathML(out.doc, out.root, false, true, &out.params));
  EXPECT_EQ(out.Text(), "<math><munderover><mi>x</mi></munderover></math>");
}

// Pre pairs take the subscripts "p0", "p1" ... and superscripts "q0" ..., post pairs "s0" ... and "t0" ....
Build multi(std::vector<int> pre, std::vector<int> post, std::string base = "x") {
  // The sizes of the two vectors fix the number of pairs when the node is made, and their values
  // are the kinds. Each pair gets both a subscript and a superscript whatever its kind, so the
  // expected texts show which half a kind selects. A kind of 0 stands for a pair whose kind was
  // never set.
  return [=] {
    auto node = std::make_unique<CMlMultiScript>(static_cast<int>(pre.size()), static_cast<int>(post.size()));
    // A base of one character becomes a character node, as a letter in a formula would be, and a
    // longer one a single leaf with fixed text.
    base.size() == 1 ? node->GetBase()->AppendChild(character(base, 2)) : node->GetBase()->AppendChild(leaf(base));
    for (std::size_t i = 0; i < pre.size(); ++i) {
      const int index = static_cast<int>(i);
      node->SetPreScriptKind(index, pre[i]);
      put(node->GetPreSubscript(index), "p" + std::to_string(i));
      put(node->GetPreSuperscript(index), "q" + std::to_string(i));
    }
    for (std::size_t i = 0; i < post.size(); ++i) {
      const int index = static_cast<int>(i);
      node->SetPostScriptKind(index, post[i]);
      put(node->GetPostSubscript(index), "s" + std::to_string(i));
      put(node->GetPostSuperscript(index), "t" + std::to_string(i));
    }
    return node;
  };
}

// Kinds 15, 16 and 17 are both scripts, subscript and superscript after the base, and 18, 19 and
// 20 the same before it. A single pair after the base gets the short MathML elements. Anything
// more becomes mmultiscripts, where none fills the half a kind leaves out and the pairs before the
// base come last, behind mprescripts. LaTeX writes those pairs first and starts each further pair
// on an empty group: {x}_{s0}{}^{t1}.
TEST(CMlMultiScript, Writers) {
  const std::string x = "<mi>x</mi>";
  // A pair of kind 0 is passed over by MathML, LaTeX and Wolfram, but the own text keeps it as
  // \T(0). Wolfram carries a single pair after the base without a message. With a second pair, or
  // one before the base, the text is still written and a message goes with it, which is the last
  // column of the row.
  run_rows({
      {"sub", multi({}, {16}), T::mathml, "<math><msub>" + x + "<mi>s0</mi></msub></math>", ""},
      {"sup", multi({}, {17}), T::mathml, "<math><msup>" + x + "<mi>t0</mi></msup></math>", ""},
      {"sub and sup", multi({}, {15}), T::mathml, "<math><msubsup>" + x + "<mi>s0</mi><mi>t0</mi></msubsup></math>",
       ""},
      {"two post pairs", multi({}, {16, 17}), T::mathml,
       "<math><mmultiscripts>" + x + "<mi>s0</mi><none/><none/><mi>t1</mi></mmultiscripts></math>", ""},
      {"pre sup", multi({20}, {}), T::mathml,
       "<math><mmultiscripts>" + x + "<mprescripts/><none/><mi>q0</mi></mmultiscripts></math>", ""},
      {"pre and post", multi({18}, {16}), T::mathml,
       "<math><mmultiscripts>" + x + "<mi>s0</mi><none/><mprescripts/><mi>p0</mi><mi>q0</mi></mmultiscripts></math>",
       ""},
      {"kind never set", multi({}, {0}), T::mathml, "<math/>", ""},
      {"kind never set among pairs", multi({0}, {15, 0}), T::mathml,
       "<math><mmultiscripts>" + x + "<mi>s0</mi><mi>t0</mi><mprescripts/></mmultiscripts></math>", ""},
      {"sup", multi({}, {17}), T::qjf, "x\\T(17){\\B{t0}}", ""},
      {"pre both and post sub", multi({18}, {16}), T::qjf, "\\T(18){\\B{p0}\\B{q0}}x\\T(16){\\B{s0}}", ""},
      {"kind never set", multi({}, {0}), T::qjf, "x\\T(0){\\B{t0}}", ""},
      {"pre sup", multi({20}, {}), T::latex, "{}^{q0}{x}", ""},
      {"sub and sup", multi({}, {15}), T::latex, "{x}_{s0}^{t0}", ""},
      {"two post pairs", multi({}, {16, 17}), T::ams, "{x}_{s0}{}^{t1}", ""},
      {"every pre kind", multi({18, 19, 20}, {17}), T::wiki, "{}_{p0}^{q0}{}_{p1}{}^{q2}{x}^{t0}", ""},
      // The base stands before the first pair that is written.
      {"first post kind never set", multi({}, {0, 16}), T::latex, "{x}_{s1}", ""},
      {"pre sup", multi({20}, {}), T::asciimath, "{::}^(q0)x", ""},
      {"pre sub and post both", multi({19}, {15}, "ab"), T::asciimath, "{::}_(p0)ab_(s0)^(t0)", ""},
      {"two post pairs", multi({}, {15, 16}), T::asciimath, "x_(s0)^(t0){}_(s1)", ""},
      {"sup", multi({}, {17}), T::wolfram, "x^(t0)", ""},
      {"sub over a long base", multi({}, {16}, "ab"), T::wolfram, "(ab)_(s0)", ""},
      {"two post pairs", multi({}, {15, 16}), T::wolfram, "x_(s0)^(t0){}_(s1)", written_without("script")},
      {"pre pair", multi({20}, {17}), T::wolfram, "{}^(q0)x^(t0)", written_without("script")},
      {"kind never set", multi({}, {0}), T::wolfram, "x", ""},
      {"sub and sup", multi({}, {15}), T::speech, "x sub s0 super t0,", ""},
      {"sub and sup", multi({}, {15}), T::speech_end, "x sub s0 super t0 end subsuper", ""},
      {"sub", multi({}, {16}), T::speech_end, "x sub s0 end sub", ""},
      {"sup", multi({}, {17}), T::speech, "x to the power of t0,", ""},
      {"pre pair", multi({20}, {}), T::speech, "x p0 q0", written_without("script")},
  });
}

// The superscript has to match as a whole: "2" is squared, while "22" takes the general form and
// is not read as a square. Only the general form ends in a comma.
TEST(CMlMultiScript, SquaresAndCubesAreSpokenByName) {
  struct Case {
    std::string sup;
    std::string spoken;
  };
  const Case cases[] = {{"2", "x squared "}, {"3", "x cubed"}, {"n", "x to the power of n,"}, {"22", "x to the power of 22,"}};
  const SpeechExportParams params = linked(speech_target(T::speech));
  for (const Case& c : cases) {
    CMlMultiScript node(0, 1);
    node.SetPostScriptKind(0, template_superscript);
    put(node.GetBase(), "x");
    put(node.GetPostSuperscript(0), c.sup);
    EXPECT_EQ(node.GenerateMathSpeech(&params), c.spoken) << c.sup;
  }
}

// A logarithm's base is written after "log"; a base of more than one character goes in parentheses.
TEST(CMlMultiScript, LogarithmsWithABase) {
  struct Case {
    std::vector<int> pre;
    std::vector<int> post;
    std::string subscript;
    bool isLog;
    std::string wolfram;
  };
  // Only a single pair of kind 16 counts. Kind 15 brings a superscript, so the scripts are written
  // out instead. The base is joined to the word without the blank after it, " log2", and "10",
  // having two characters, becomes " log(10)".
  const Case cases[] = {
      {{}, {16}, "2", true, " log2"},
      {{}, {16}, "10", true, " log(10)"},
      {{}, {15}, "2", false, " log _2^t"},
      // More than one pair: the scripts as plain scripts, with a warning.
      {{}, {16, 16}, "2", false, " log _2{}_2"},
      {{19}, {16}, "2", false, "{}_ log _2"},
  };
  const AsciiMathExportParams params = linked(AsciiMathExportParams());
  for (const Case& c : cases) {
    CMlMultiScript node(static_cast<int>(c.pre.size()), static_cast<int>(c.post.size()));
    node.GetBase()->AppendChild(character(" log ", 2));
    for (std::size_t i = 0; i < c.pre.size(); ++i) node.SetPreScriptKind(static_cast<int>(i), c.pre[i]);
    for (std::size_t i = 0; i < c.post.size(); ++i) {
      node.SetPostScriptKind(static_cast<int>(i), c.post[i]);
      put(node.GetPostSubscript(static_cast<int>(i)), c.subscript);
      // Filled for every kind. In the two logarithm rows the "t" must not show up in the text.
      put(node.GetPostSuperscript(static_cast<int>(i)), "t");
    }
    EXPECT_EQ(node.IsLogWithBase(&params), c.isLog) << c.wolfram;
    clear_reports();
    EXPECT_EQ(node.GenerateWolframAlpha(&params), c.wolfram);
  }
}

// A base box that holds exactly one box writes that box's group alone, and a box written by another
// writer may carry no group at all: only a group that is there is taken off.
TEST(CMlMultiScript, OwnTextTakesOffOnlyAGroupThatIsThere) {
  // The inner box would write its two leaves inside a group of its own. Being the only child of
  // the base, it has that group removed, so both leaves stand directly before the script template.
  CMlMultiScript nested(0, 1);
  nested.SetPostScriptKind(0, template_superscript);
  auto* inner = nested.GetBase()->AppendChild(std::make_unique<CMlBox>());
  put(inner, "\\C(a)");
  put(inner, "\\C(b)");
  put(nested.GetPostSuperscript(0), "\\C(2)");
  const ImportParams params = linked(ImportParams());
  EXPECT_EQ(nested.GenerateQjf(&params), "\\C(a)\\C(b)\\T(17){\\B{\\C(2)}}");

  // This leaf counts as a box by its kind, but its text has no group around it. Removing one
  // without looking first would cut into \C(a) itself.
  CMlMultiScript boxed(0, 1);
  boxed.SetPostScriptKind(0, template_superscript);
  boxed.GetBase()->AppendChild(leaf("\\C(a)", cml_kind_box));
  put(boxed.GetPostSuperscript(0), "\\C(2)");
  EXPECT_EQ(boxed.GenerateQjf(&params), "\\C(a)\\T(17){\\B{\\C(2)}}");
}

// At level 1 the base keeps its unset size of -1 and the four scripts, at level 2, take the first
// size of 7.0. Neither pair has been given a kind, so the sizes reach the scripts without one.
TEST(CMlMultiScript, ScriptsStandOneLevelDeeperThanTheBase) {
  CMlMultiScript node(1, 1);
  std::vector<FixedLeaf*> leaves;
  for (CMlBox* box : {node.GetBase(), node.GetPreSubscript(0), node.GetPreSuperscript(0), node.GetPostSubscript(0),
                      node.GetPostSuperscript(0)}) {
    leaves.push_back(box->AppendChild(leaf("a")));
    leaves.back()->attribute.explicitStyle = true;
  }
  int level = 1;
  node.PropagateScriptLevel(level, 7.0, "pt", 5.0, "pt");
  EXPECT_EQ(level, 1);
  EXPECT_DOUBLE_EQ(leaves[0]->attribute.size, -1);
  for (std::size_t i = 1; i < leaves.size(); ++i) EXPECT_DOUBLE_EQ(leaves[i]->attribute.size, 7.0) << i;
}

// The index is filled for the square root ids too, so rows for 11 and 61 also show that it is left
// out there.
Build root(int id, std::string radicand = "x", std::string index = "n") {
  return [=] {
    auto node = std::make_unique<CMlRoot>(id);
    put(node->GetRadicand(), radicand);
    put(node->GetIndex(), index);
    return node;
  };
}

// Ids 61 and 62 are the right-to-left forms of 11 and 12. MathML wraps them in an mrow with
// dir="rtl" and the own text ends in \V(62) instead of \V(0), while their LaTeX, AsciiMath and
// speech show no direction. Speech has its own words for the indexes 3 and 4 and reads out any
// other, as in "root index n root x".
TEST(CMlRoot, Writers) {
  run_rows({
      {"square", root(11), T::mathml, "<math><msqrt><mi>x</mi></msqrt></math>", ""},
      {"index", root(12), T::mathml, "<math><mroot><mi>x</mi><mi>n</mi></mroot></math>", ""},
      {"square rtl", root(61), T::mathml, "<math><mrow dir=\"rtl\"><msqrt><mi>x</mi></msqrt></mrow></math>", ""},
      {"index rtl", root(62), T::mathml,
       "<math><mrow dir=\"rtl\"><mroot><mi>x</mi><mi>n</mi></mroot></mrow></math>", ""},
      {"square", root(11), T::qjf, "\\T(11, 0){\\B{x}\\V(0)}", ""},
      {"index", root(12), T::qjf, "\\T(12, 0){\\B{x}\\B{n}\\V(0)}", ""},
      {"square rtl", root(61), T::qjf, "\\T(61, 0){\\B{x}\\V(62)}", ""},
      {"index rtl", root(62), T::qjf, "\\T(62, 0){\\B{x}\\B{n}\\V(62)}", ""},
      {"square", root(11), T::latex, "\\sqrt{x}", ""},
      {"index", root(12), T::ams, "\\sqrt[n]{x}", ""},
      {"index rtl", root(62), T::wiki, "\\sqrt[n]{x}", ""},
      {"square rtl", root(61), T::latex, "\\sqrt{x}", ""},
      {"square", root(11), T::asciimath, "sqrtx", ""},
      {"square", root(11, "x+1"), T::asciimath, "sqrt(x+1)", ""},
      {"cube", root(12, "x", "3"), T::asciimath, "root3x", ""},
      {"index", root(62, "ab", "10"), T::asciimath, "root(10)(ab)", ""},
      {"square", root(11, "x+1"), T::wolfram, "sqrt(x+1)", ""},
      // The whole exponent in parentheses: x^1/3 would mean (x^1)/3.
      {"cube", root(12, "x", "3"), T::wolfram, "x^(1/3)", ""},
      {"index", root(12, "x+1", "10"), T::wolfram, "(x+1)^(1/(10))", ""},
      {"square", root(11), T::speech, "squareroot x,", ""},
      {"square", root(61), T::speech_end, "squareroot x end squareroot", ""},
      {"cube", root(12, "x", "3"), T::speech, "cuberoot x,", ""},
      {"fourth", root(62, "x", "4"), T::speech_end, "quadroot x end root", ""},
      {"index", root(12), T::speech, "root index n root x,", ""},
      {"index spoken as a word", root(12, "x", "three"), T::speech, "root index three root x,", ""},
  });
}

// dashBetween joins the two opening words, "root-index", and the closing clause is joined as well.
// The blanks around the index and the radicand remain.
TEST(CMlRoot, SpeechWithDashes) {
  auto node = root(12)();
  SpeechExportParams params = linked(SpeechExportParams());
  params.allEndClause = 1;
  params.dashBetween = 1;
  EXPECT_EQ(node->GenerateMathSpeech(&params), "root-index n root x end-root");
}

// The degree is written before the radicand and only for the indexed root, although the index box
// is filled in all three cases. The right-to-left id gives the same markup as the plain one.
TEST(CMlRoot, ContentMarkupFollowsTheRecord) {
  struct Case {
    int id;
    std::string mathml;
  };
  const Case cases[] = {
      {11, "<math><apply><root/><ci>x</ci></apply></math>"},
      {61, "<math><apply><root/><ci>x</ci></apply></math>"},
      {12, "<math><apply><root/><degree><ci>n</ci></degree><ci>x</ci></apply></math>"},
  };
  for (const Case& c : cases) {
    CMlRoot node(c.id);
    node.attribute.explicitStyle = true;
    // The colour is set so that its absence can be checked: content markup has no mstyle here,
    // whereas the presentation markup in the next test does.
    node.attribute.color = 0xff0000;
    node.GetRadicand()->AppendChild(std::make_unique<CMlCharacter>("x", false, 0));
    node.GetIndex()->AppendChild(std::make_unique<CMlCharacter>("n", false, 0));
    MathMLOutput out;
    out.params.contentMarkup = 1;
    ASSERT_TRUE(node.GenerateMathML(out.doc, out.root, false, true, &out.params));
    EXPECT_EQ(out.Text(), c.mathml) << c.id;
  }
}

// The outer box has a style but no colour. The node's red is written as an mstyle around the
// msqrt, and nothing else of the style appears.
TEST(CMlRoot, AStyledRootWritesItsStyleAroundThePresentation) {
  CMlBox outer;
  outer.attribute.explicitStyle = true;
  auto* node = outer.AppendChild(root(11)());
  node->attribute.explicitStyle = true;
  node->attribute.color = 0xff0000;
  MathMLOutput out;
  ASSERT_TRUE(node->GenerateMathML(out.doc, out.root, false, true, &out.params));
  EXPECT_EQ(out.Text(), "<math><mstyle mathcolor=\"#ff0000\"><msqrt><mi>x</mi></msqrt></mstyle></math>");
}

// The two markups fail at different points because their order differs. Presentation writes the
// radicand before the index, so "x" is already there. Content writes the degree first, so the
// failure leaves an empty degree and no radicand.
TEST(CMlRoot, AFailingIndexLeavesTheRadicandUnwritten) {
  CMlRoot node(12);
  put(node.GetRadicand(), "x");
  node.GetIndex()->AppendChild(std::make_unique<FixedLeaf>("n", 0, 0, true));
  MathMLOutput out;
  EXPECT_FALSE(node.GenerateMathML(out.doc, out.root, false, true, &out.params));
  EXPECT_EQ(out.Text(), "<math><mroot><mi>x</mi></mroot></math>");
  MathMLOutput content;
  content.params.contentMarkup = 1;
  EXPECT_FALSE(node.GenerateMathML(content.doc, content.root, false, true, &content.params));
  EXPECT_EQ(content.Text(), "<math><apply><root/><degree/></apply></math>");
}

// Inside content markup the scripts and roots write their presentation inside the semantics wrapper.
TEST(ScriptNodes, ContentMarkupWrapsThePresentation) {
  // The wrapper has the same shape for all of these nodes: an empty apply as the main child, and
  // the presentation as its annotation.
  const auto wrapped = [](const std::string& presentation) {
    return "<math><semantics><apply/><annotation-xml encoding=\"MathML-Presentation\">" + presentation +
           "</annotation-xml></semantics></math>";
  };
  struct Case {
    const char* name;
    Build build;
    std::string mathml;
  };
  const Case cases[] = {
      {"under script", script(22), wrapped("<munder><mi>x</mi><mi>l</mi></munder>")},
      {"subscript", multi({}, {16}), wrapped("<msub><mi>x</mi><mi>s0</mi></msub>")},
      {"pre script", multi({20}, {}), wrapped("<mmultiscripts><mi>x</mi><mprescripts/><none/><mi>q0</mi></mmultiscripts>")},
      {"root", root(12), wrapped("<mroot><mi>x</mi><mi>n</mi></mroot>")},
  };
  for (const Case& c : cases) {
    MathMLOutput out;
    // The third argument says that the node lies inside content markup, and it alone brings the
    // wrapper; the parameters are left as they were made.
    ASSERT_TRUE(c.build()->GenerateMathML(out.doc, out.root, true, true, &out.params)) << c.name;
    EXPECT_EQ(out.Text(), c.mathml) << c.name;
    if (outside_checks::has_tool("xmllint")) {
      EXPECT_EQ(outside_checks::xmllint_errors(out.Text()), "") << c.name;
    }
  }
}

// A row's Wolfram Alpha text: the children's texts with limits, derivatives and logarithms rewritten.
TEST(CMlBox, WolframAlphaRewritesLimitsDerivativesAndLogarithms) {
  // With " lim " as base this is a limit, and with any other base an ordinary under script, so the
  // rows can compare the two with the same lower text.
  const auto limit = [](std::string base) {
    auto node = std::make_unique<CMlScript>(22);
    put(node->GetBase(), base);
    put(node->GetLower(), "x->0");
    return node;
  };
  const auto log_base = [](std::string subscript) {
    auto node = std::make_unique<CMlMultiScript>(0, 1);
    node->SetPostScriptKind(0, template_subscript);
    node->GetBase()->AppendChild(character(" log ", 2));
    put(node->GetPostSubscript(0), subscript);
    return node;
  };
  struct Case {
    const char* name;
    std::function<void(CMlBox&)> fill;
    std::string wolfram;
  };
  const Case cases[] = {
      {"limit",
       [&](CMlBox& box) {
         // What stands before the limit stays in front. All that follows it in the row is gathered
         // between "limit" and "as", and the variable comes last.
         put(&box, "2");
         box.AppendChild(limit(" lim "));
         put(&box, "f");
         put(&box, "(x)");
       },
       "2limit f(x) as x->0"},
      {"other script",
       [&](CMlBox& box) {
         box.AppendChild(limit(" max "));
         put(&box, "f");
       },
       "UnderScript[max,x->0]f"},
      // A script inside the limited expression neither ends the limit nor changes its variable.
      {"script inside a limit",
       [&](CMlBox& box) {
         box.AppendChild(limit(" lim "));
         box.AppendChild(limit(" max "));
         put(&box, "f");
       },
       "limit UnderScript[max,x->0]f as x->0"},
      {"derivative",
       [](CMlBox& box) {
         // A fraction that writes as "D" takes the rest of the row into its brackets, both f and
         // g. The next row shows that another fraction, "a/b", is left as it is.
         box.AppendChild(leaf("D", cml_kind_fraction));
         put(&box, "f");
         put(&box, "g");
       },
       "D[fg]"},
      {"plain fraction", [](CMlBox& box) { box.AppendChild(leaf("a/b", cml_kind_fraction)); }, "a/b"},
      {"log",
       [](CMlBox& box) {
         // Unlike a derivative, a logarithm takes just the one node after it as its argument: x
         // gets parentheses and y stays outside.
         box.AppendChild(character(" log ", 2));
         put(&box, "x");
         put(&box, "y");
       },
       " log (x)y"},
      {"log of a parenthesis", [](CMlBox& box) {
         // An argument that already has parentheses does not get a second pair.
         box.AppendChild(character(" log ", 2));
         put(&box, "(x)");
       },
       " log (x)"},
      {"log of nothing", [](CMlBox& box) {
         // The empty node is still the logarithm's argument. It gets no empty parentheses, and the
         // y behind it does not move up to take its place.
         box.AppendChild(character(" log ", 2));
         put(&box, "");
         put(&box, "y");
       },
       " log y"},
      {"log with a base", [&](CMlBox& box) {
         box.AppendChild(log_base("2"));
         put(&box, "x");
       },
       " log2(x)"},
  };
  const AsciiMathExportParams params = linked(AsciiMathExportParams());
  for (const Case& c : cases) {
    CMlBox box;
    c.fill(box);
    EXPECT_EQ(box.GenerateWolframAlpha(&params), c.wolfram) << c.name;
  }
}

}  // namespace
