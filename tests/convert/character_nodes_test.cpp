/*
 * Builds small character, comment and alignment nodes and compares what they write for each target
 * with literal text. Builders such as chr return a function that makes the node, so a table row
 * can hold one and several rows can share it, each getting a node of its own. Most tables go
 * through run_rows with a name, a builder, a target, the expected text and the expected warnings.
 * Speech of a single character has its own table, since it also reports a class that tells whether
 * neighbours are read together. The last test sends own text through the engine and back.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/tree/cml_character.h"
#include "convert/tree/cml_multi_line.h"
#include "model/chars_test_support.h"
#include "platform/platform_doubles.h"
#include "structural_node_outputs.h"
#include "convert/cml_test_context.h"

namespace {

using T = Target;

// A value of −1 in both fields means that no style was given, which differs from {0, 0}: that is
// an explicit upright style.
struct style {
  int styleBits = -1;
  int styleIndex = -1;
};

// Returns a builder, not a node, and a call of it makes a new node that the caller owns. For
// example, chr("R", double_struck) gives a node with explicit style bits 0 and the double-struck
// index, while chr("x") leaves the node's attribute as constructed.
std::function<std::unique_ptr<CMlBase>()> chr(std::string text, style s = {}, int mathStyle = 0, bool wide = false) {
  // The captures are copies because the builder runs after this function has returned and its
  // parameters are gone.
  return [=] {
    auto node = std::make_unique<CMlCharacter>(text, wide, mathStyle);
    // One field other than −1 is enough to make the style explicit, and then both are stored, even
    // one still at −1.
    if (s.styleBits != -1 || s.styleIndex != -1) {
      node->attribute.explicitStyle = true;
      node->attribute.styleBits = s.styleBits;
      node->attribute.styleIndex = s.styleIndex;
    }
    return node;
  };
}

// A reader's run that its own text writes one item per character.
std::function<std::unique_ptr<CMlBase>()> items(std::string text, style s = {}, bool wide = false) {
  return [=] {
    // The second pair of parentheses runs the builder at once, as the flag has to be set on the
    // finished node.
    std::unique_ptr<CMlBase> node = chr(text, s, 0, wide)();
    // The cast is valid because chr makes nothing but CMlCharacter nodes. With the flag, "x+1" is
    // written as \C(x)\C(+)\C(1); a wide run stays one \W item in spite of it.
    static_cast<CMlCharacter&>(*node).itemPerCharacter = true;
    return node;
  };
}

// A double-byte character drawn in the face.
std::function<std::unique_ptr<CMlBase>()> wide_in(std::string text, std::string face) {
  return [=] {
    auto node = std::make_unique<CMlCharacter>(text, true, 0);
    // The face decides what the bytes mean: 82 A0 is U+3042 in MS Mincho but U+AD87 in GulimChe. A
    // wide node from chr sets no face.
    node->attribute.SetFontName(face);
    return node;
  };
}

// A node alone in a box, which speaks its characters as a row does.
std::function<std::unique_ptr<CMlBase>()> boxed(std::function<std::unique_ptr<CMlBase>()> build) {
  // Speech rows need this, because a character asked for its speech directly gives an empty
  // string; its text comes out through the row that holds it.
  return [=] {
    auto box = std::make_unique<CMlBox>();
    box->AppendChild(build());
    return box;
  };
}

// The character x in a box beside a leaf of the given kind.
std::function<std::unique_ptr<CMlBase>()> beside(int neighbourKind) {
  // The neighbour's kind changes how LaTeX writes x: beside a fence or a symbol it is braced, as
  // in {x}y, and beside another character it stays bare, as in xy.
  return [=] {
    auto box = std::make_unique<CMlBox>();
    box->AppendChild(std::make_unique<CMlCharacter>("x", false, 0));
    box->AppendChild(leaf("y", neighbourKind));
    return box;
  };
}

// Upright is explicit, so it isn't the same as the default style {}.
constexpr style upright{0, 0};
constexpr style bold{style_bold, 2};
// Double-struck, fraktur and script are chosen by the style index with no bits set. The sans-serif
// style below also carries the italic bit, which is why its MathML variant is sans-serif-italic.
constexpr style double_struck{0, style_double_struck};
constexpr style fraktur{0, style_fraktur};
constexpr style script{0, style_script};
constexpr style sans_serif{style_italic, style_sans_serif};

TEST(CMlCharacter, Writers) {
  // The expected text depends on how a run is split. In MathML "x12.5" becomes an mi for x and one
  // mn for the whole number, and "ij" becomes two mi, but "sin" stays one because it is a function
  // name. In own text the backslash, comma, brackets, parentheses and braces get a backslash,
  // except in wide text, where an extra byte would split a pair such as 82 28. The last column is
  // the expected warning, empty throughout this table.
  run_rows({
      {"x", chr("x"), T::mathml, "<math><mi>x</mi></math>", ""},
      {"digit", chr("7"), T::mathml, "<math><mn>7</mn></math>", ""},
      {"operator character", chr("+"), T::mathml, "<math><mo>+</mo></math>", ""},
      {"equals is an operator", chr("="), T::mathml, "<math><mo>=</mo></math>", ""},
      {"ampersand between letters", chr("a&b"), T::mathml, "<math><mi>a</mi><mo>&amp;amp;</mo><mi>b</mi></math>", ""},
      {"one mi per variable letter", chr("ij"), T::mathml, "<math><mi>i</mi><mi>j</mi></math>", ""},
      {"a number is one mn", chr("x12.5"), T::mathml, "<math><mi>x</mi><mn>12.5</mn></math>", ""},
      {"function name is one mi", chr("sin"), T::mathml, "<math><mi>sin</mi></math>", ""},
      {"text style is mtext", chr("if x", {0, 7}), T::mathml, "<math><mtext>if x</mtext></math>", ""},
      {"typed bracket keeps its size", chr("("), T::mathml, "<math><mo stretchy=\"false\">(</mo></math>", ""},
      {"wide character as itself", chr("\xb0\xa1", {}, 0, true), T::mathml, "<math><mi>&amp;#xAC00;</mi></math>", ""},
      {"wide character in a Japanese face", wide_in("\x82\xa0", "MS Mincho"), T::mathml,
       "<math><mi>&amp;#x3042;</mi></math>", ""},
      {"a pair of single-byte characters is both", chr("ab", {}, 0, true), T::mathml,
       "<math><mi>&amp;#x61;</mi><mi>&amp;#x62;</mi></math>", ""},
      {"spaced character", chr("x", {}, 5), T::mathml, "<math><mpadded width=\"2 width\"><mi>x</mi></mpadded></math>", ""},
      {"spaced both sides", chr("x", {}, 4), T::mathml, "<math><mpadded lspace=\".5 width\" width=\"2 width\"><mi>x</mi></mpadded></math>", ""},
      {"spaced before", chr("x", {}, 6), T::mathml, "<math><mpadded lspace=\"1 width\"><mi>x</mi></mpadded></math>", ""},
      {"double-struck R", chr("R", double_struck), T::mathml, "<math><mo>&amp;#x211d;</mo></math>", ""},
      {"double-struck 1", chr("1", double_struck), T::mathml, "<math><mi>1</mi></math>", ""},
      {"sans-serif x", chr("x", sans_serif), T::mathml, "<math><mi mathvariant=\"sans-serif-italic\">x</mi></math>", ""},
      {"bold x", chr("x", bold), T::mathml, "<math><mi>x</mi></math>", ""},
      {"own text of (", chr("("), T::qjf, "\\C(\\()", ""},
      {"own text escapes", chr("a\\,[]{}"), T::qjf, "\\C(a\\\\\\,\\[\\]\\{\\})", ""},
      {"escaped backslash before an escaped bracket", chr("\\)"), T::qjf, "\\C(\\\\\\))", ""},
      {"wide own text", chr("\x82\xa0", {}, 0, true), T::qjf, "\\W(\x82\xA0)", ""},
      {"a run is one item per character", items("x+1"), T::qjf, "\\C(x)\\C(+)\\C(1)", ""},
      {"each item of a run has the run's style", items("a(", bold), T::qjf,
       "\\C[,,,2,,,,2,,](a)\\C[,,,2,,,,2,,](\\()", ""},
      {"an empty run writes no item", items(""), T::qjf, "", ""},
      {"a wide run stays one item", items("\x82\xa0\x82\xa2", {}, true), T::qjf, "\\W(\x82\xA0\x82\xA2)", ""},
      {"wide own text keeps its bytes unescaped", chr("\x82(", {}, 0, true), T::qjf, "\\W(\x82()", ""},
      {"sin upright", chr("sin", upright), T::latex, "\\sin", ""},
      {"percent", chr("50%"), T::latex, "50\\%", ""},
      // Text-style text is a text box, which keeps its blanks and hyphens, unless a character needs escaping.
      {"text style is a text box", chr("if x-1", {0, 7}), T::latex, "\\mbox{if x-1}", ""},
      {"text style is AMS text", chr("if x-1", {0, 7}), T::ams, "\\text{if x-1}", ""},
      {"text style with a special", chr("50%", {0, 7}), T::latex, "50\\%", ""},
      {"specials", chr("$_}&#{"), T::latex, "\\$\\_\\}\\&\\#\\{", ""},
      {"backslash", chr("a\\b"), T::latex, "a\\backslash b", ""},
      {"beside fence", beside(cml_kind_fence), T::latex, "{x}y", ""},
      {"beside symbol", beside(cml_kind_symbol), T::latex, "{x}y", ""},
      {"sign stays bare for its spacing", chr("="), T::latex, "=", ""},
      {"beside character", beside(cml_kind_character), T::latex, "xy", ""},
      {"bold x", chr("x", bold), T::asciimath, " bb\"x\" ", ""},
      {"2", chr("2"), T::asciimath, "2", ""},
      {"function name", chr("sin"), T::asciimath, " sin ", ""},
      {"word", chr("ab"), T::asciimath, " \"ab\" ", ""},
      {"double-struck", chr("Rx", double_struck), T::asciimath, " bbbRbbbx ", ""},
      {"double-struck r", chr("r", double_struck), T::wolfram, " \\[DoubleStruckR] ", ""},
      {"fraktur A", chr("A", fraktur), T::wolfram, " \\[GothicCapitalA] ", ""},
      {"script A", chr("A", script), T::wolfram, " A ", ""},
      {"x", chr("x"), T::wolfram, " x ", ""},
      {"12", chr("12"), T::wolfram, "12", ""},
      // LaTeX sets a code-page character in text mode by its form of the code-page table; the other text
      // targets write UTF-8: a code-page character becomes its character.
      {"code-page dash", chr("\x96"), T::latex, "\\mbox{--}", ""},
      {"code-page pound and eth", chr("\xA3\xF0"), T::latex,
       "\\mbox{\\pounds}\\mbox{\\fontencoding{T1}\\selectfont\\dh}", ""},
      {"code-page dash", chr("\x96"), T::asciimath, "\xE2\x80\x93", ""},
      {"word with a code-page letter", chr("caf\xe9"), T::asciimath, " \"caf\xC3\xA9\" ", ""},
      {"double-struck beside a code-page letter", chr("R\xe9", double_struck), T::asciimath, " bbbRbbb\xC3\xA9 ", ""},
      {"code-page letter", chr("\xe9"), T::wolfram, "\xC3\xA9", ""},
  });
}

// The text targets write a wide character as the characters the screen draws for its bytes in its
// face's code page: a symbol of the table as the symbol, ASCII as text, any other character as
// itself where the target takes Unicode (AsciiMath, Wolfram Alpha, speech) and as nothing in LaTeX,
// with a warning that names it.
TEST(CMlCharacter, TextTargetsWriteAWideCharacterAsItsFacesCharacters) {
  // The bytes B0 A1 are U+AC00 in the Korean code page, which is 44032 in decimal, the number in
  // the warning below.
  const auto hangul_ga = wide_in("\xb0\xa1", "GulimChe");
  // This node and the next hold the same two bytes and differ just in face, so a writer that
  // ignored the face would fail one of their AsciiMath rows.
  const auto kana_in_japanese = wide_in("\x82\xa0", "MS Mincho");
  const auto same_bytes_in_korean = wide_in("\x82\xa0", "GulimChe");
  const auto alpha = wide_in("\x83\xbf", "MS Mincho");
  const auto times = wide_in("\x81\x7e", "MS UI Gothic");
  // Wide nodes may also hold two single-byte characters; these must come out as the plain text ab,
  // not as one double-byte character.
  const auto two_letters = wide_in("ab", "GulimChe");
  // B1 is a complete character in the Japanese code page, the half-width kana U+FF71, so the two
  // bytes are two characters: the A is quoted as text and the kana follows in UTF-8.
  const auto letter_and_lone_byte = wide_in("A\xb1", "MS UI Gothic");
  // The warning names the character by its decimal code point and ends with a line break, and the
  // comparison includes both.
  const std::string ga = "The Unicode was not converted : 44032\n";
  const std::string kana = "The Unicode was not converted : 12354\n";
  // The Hangul and kana rows show the two outcomes for a character without a symbol: LaTeX and AMS
  // write nothing and warn, while the other targets write it in UTF-8 without a warning. Symbols
  // such as alpha and times have a form in each target tried, so they cause no warning.
  run_rows({
      {"Hangul", hangul_ga, T::latex, "", ga},
      {"Hangul", hangul_ga, T::ams, "", ga},
      {"Hangul", hangul_ga, T::asciimath, "\xEA\xB0\x80", ""},
      {"Hangul", hangul_ga, T::wolfram, "\xEA\xB0\x80", ""},
      {"Hangul", boxed(hangul_ga), T::speech, "\xEA\xB0\x80", ""},
      {"kana in a Japanese face", kana_in_japanese, T::latex, "", kana},
      {"kana in a Japanese face", kana_in_japanese, T::asciimath, "\xE3\x81\x82", ""},
      {"the same bytes in a Korean face", same_bytes_in_korean, T::asciimath, "\xEA\xB6\x87", ""},
      {"Greek letter of a Japanese face", alpha, T::latex, "\\alpha ", ""},
      {"Greek letter of a Japanese face", alpha, T::asciimath, " alpha ", ""},
      {"Greek letter of a Japanese face", boxed(alpha), T::speech, "alpha", ""},
      {"times sign", times, T::latex, "\\times ", ""},
      {"times sign", times, T::asciimath, " xx ", ""},
      {"times sign", times, T::wolfram, " \\[Times] ", ""},
      {"a pair of single-byte characters", two_letters, T::latex, "ab", ""},
      {"a pair of single-byte characters", two_letters, T::asciimath, " \"ab\" ", ""},
      {"a pair of single-byte characters", two_letters, T::wolfram, " ab ", ""},
      {"a pair of single-byte characters", boxed(two_letters), T::speech, "ab", ""},
      {"a letter and a half-width kana", letter_and_lone_byte, T::asciimath, " \"A\" \xEF\xBD\xB1", ""},
  });
}

}  // namespace

struct speech_row {
  const char* name;
  std::function<std::unique_ptr<CMlBase>()> build;
  // These two are switches, 0 or 1: with the first on, "AB" is read as one word, and with the
  // second on, "12" is read as one number instead of "1 2".
  short readByWord;
  short readByWholeNumber;
  std::string expected;
  // In the rows below 2 stands for a run of plain letters, 1 for digits or a decimal point, and 0
  // for text that doesn't join its neighbours, such as styled, mixed, blank or accented text and
  // function names.
  int charClass;
};

TEST(CMlCharacter, SpeechGivesTheTextAndWhetherItJoinsItsNeighbours) {
  const std::vector<speech_row> rows = {
      {"capitals letter by letter", chr("AB"), 0, 0, "capital a capital b", 2},
      {"capitals as one word", chr("AB"), 1, 0, "AB", 2},
      {"whole number", chr("12"), 0, 1, "12", 1},
      {"digit by digit", chr("12"), 0, 0, "1 2", 1},
      {"decimal point", chr("."), 0, 1, ".", 1},
      {"bold letter never joins", chr("x", bold), 1, 1, "bold x", 0},
      {"italic digit", chr("2", {style_italic, 0}), 1, 1, "italic 2", 0},
      {"letters then digit", chr("a1"), 1, 1, "a 1", 0},
      {"function name", chr("sin"), 1, 1, "sine", 0},
      {"blank", chr(" "), 1, 1, " ", 0},
      {"fraktur capital", chr("A", fraktur), 0, 0, "german capital a", 0},
      {"code-page letter in UTF-8", chr("a\xe9"), 1, 1, "a \xC3\xA9", 0},
      {"code-page text in UTF-8", chr("\x80 5"), 1, 1, "\xE2\x82\xAC 5", 0},
  };
  for (const speech_row& row : rows) {
    // The parameters are made anew for each row, so a reading switch set for one row can't affect
    // the next.
    SpeechExportParams params = linked(speech_target(Target::speech));
    params.readByWord = row.readByWord;
    params.readByWholeNumber = row.readByWholeNumber;
    const std::unique_ptr<CMlBase> node = row.build();
    // No row expects −1, so a call that failed to set the class would be noticed.
    int charClass = -1;
    EXPECT_EQ(node->GenerateMathSpeechChar(&params, charClass), row.expected) << row.name;
    EXPECT_EQ(charClass, row.charClass) << row.name;
    // The plain speech call must stay empty for a character: its text is handed over by the call
    // above, together with the class.
    EXPECT_EQ(node->GenerateMathSpeech(&params), "") << row.name;
  }
}

TEST(CMlCommentAndAlign, Writers) {
  const auto comment = [] { return std::make_unique<CMlComment>("note"); };
  const auto align = [] { return std::make_unique<CMlAlign>(); };
  // The mark is written for MathML and own text, and leaves no trace in AsciiMath, Wolfram or
  // speech.
  run_rows({
      {"comment", comment, T::mathml, "<math><!--note--></math>", ""},
      {"align", align, T::mathml, "<math><malignmark/></math>", ""},
      {"align", align, T::qjf, "&", ""},
      {"align", align, T::asciimath, "", ""},
      {"align", align, T::wolfram, "", ""},
      {"align", align, T::speech, "", ""},
  });
  LatexExportParams params = linked(LatexExportParams());
  // The line break belongs to the output: TeX ignores the rest of a line after %, so without it
  // whatever is written next would become part of the comment.
  EXPECT_EQ(CMlComment("note").GenerateLatex(&params), "%note\n");
  // The mark is what a multi-line layout splits its lines at.
  EXPECT_EQ(CMlAlign().GenerateLatex(&params), "&");
}

// Lines read from own text hold the mark as a node of its own; the pile aligns its lines at it.
TEST(CMlCommentAndAlign, APileAlignsItsLinesAtTheMarks) {
  CMlMultiLine pile(1, 0, 2);
  // The pile is put together by hand here, so the flag is set by hand too, to agree with the marks
  // appended below.
  pile.hasAlignMark = true;
  const char* lines[][2] = {{"x", "=1"}, {"y", "=22"}};
  for (int i = 0; i < 2; ++i) {
    // The pointer leads into the pile's own line, so what is appended here shows up in the pile's
    // output; the nodes themselves pass to the line as unique pointers.
    CMlBox* line = pile.GetLine(i);
    line->AppendChild(std::make_unique<CMlCharacter>(lines[i][0], false, 0));
    line->AppendChild(std::make_unique<CMlAlign>());
    line->AppendChild(std::make_unique<CMlCharacter>(lines[i][1], false, 0));
  }
  const LatexExportParams params = linked(latex_target(T::ams));
  // The mark becomes the " & " between two braced groups, and the double backslash stands between
  // lines, not after the last one.
  EXPECT_EQ(pile.GenerateLatex(&params), "\\begin{aligned}\n{x} & {=1}\\\\\n{y} & {=22}\n\\end{aligned}");
}

// The own text of a character reads into the engine and is written back unchanged.
TEST(CMlCharacter, OwnTextReadsBackThroughTheEngine) {
  // Kept in a named variable so that the doubles last until the end of the test, as the engine
  // runs inside the loop.
  const installed_doubles doubles;
  // The cases include the characters that own text escapes, where the writer's and the reader's
  // rules have to agree: "(" is written as \C(\() and must come back with the backslash still
  // there.
  for (const auto& build : {chr("x"), chr("("), chr("\\,[]{}"), chr("sin"), chr("7")}) {
    const std::unique_ptr<CMlBase> node = build();
    const ImportParams params = linked(ImportParams());
    const std::string text = node->GenerateQjf(&params);
    EXPECT_EQ(chars_test::rewritten(text), text);
  }
}
