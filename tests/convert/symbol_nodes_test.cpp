/*
 * Checks what symbol and Unicode leaf nodes write for MathML, LaTeX, AMS, AsciiMath, Wolfram,
 * speech and the program's own text. One table pairs small trees, built by maker functions, with
 * the expected output and the expected report, including ids and characters a target cannot write.
 * Two further tests call a leaf's writer directly, because they need control over the inherited
 * size and over the highest symbol id the target knows.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/tree/cml_box.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_symbol.h"
#include "model/chars_test_support.h"
#include "platform/platform_doubles.h"
#include "structural_node_outputs.h"
#include "convert/cml_test_context.h"

namespace {

using T = Target;

// Returns a maker instead of a node, so the table can hold the recipe and the node is built when
// the maker is called. The capture has to be by value, since the maker is called after the
// parameters are gone.
std::function<std::unique_ptr<CMlBase>()> symbol(int id, int mathStyle = 0) {
  return [=] { return std::make_unique<CMlSymbol>(id, mathStyle); };
}

// The counterpart of symbol() for a bare character code, which need not have a row in the symbol
// dictionary.
std::function<std::unique_ptr<CMlBase>()> unicode(int code) {
  return [=] { return std::make_unique<CMlUnicode>(code, 0); };
}

// Has the same signature as the makers that symbol() and unicode() return, so the table can name
// the function itself. Each child is moved into the box, which then owns it.
std::unique_ptr<CMlBase> code_page_command_between_letters() {
  auto box = std::make_unique<CMlBox>();
  box->AppendChild(std::make_unique<CMlCharacter>("x", false, 0));
  box->AppendChild(std::make_unique<CMlUnicode>(0x2026, 0));
  box->AppendChild(std::make_unique<CMlCharacter>("y", false, 0));
  return box;
}

// A row holds a label, a maker, a target, the expected text and the expected report. The fallback
// for an unknown id depends on the target: 30000 becomes a question mark in MathML, two blanks in
// AsciiMath, and nothing in LaTeX or speech.
TEST(CMlSymbol, Writers) {
  // The LaTeX, AsciiMath and speech rows expect these same words, while the MathML row has its own
  // message because a question mark is put in the symbol's place.
  const std::string sym30000 = "The Symbol was not converted : 30000\n";
  run_rows({
      {"alpha is a letter", symbol(0), T::mathml, "<math><mi>&amp;#x391;</mi></math>", ""},
      {"spaced", symbol(0, 5), T::mathml, "<math><mpadded width=\"2 width\"><mi>&amp;#x391;</mi></mpadded></math>", ""},
      {"equal is an operator", symbol(187), T::mathml, "<math><mo>&amp;#x3d;</mo></math>", ""},
      {"unknown id", symbol(30000), T::mathml, "<math><mo>&amp;#x003F;</mo></math>",
       "The Symbol is not supported. Converted to '?' : 30000\n"},
      {"alpha", symbol(0), T::latex, "{A}", ""},
      {"equal stays bare so that TeX spaces it", symbol(187), T::latex, "=", ""},
      {"unknown id", symbol(30000), T::latex, "", sym30000},
      {"alpha", symbol(0), T::asciimath, " \"A\" ", ""},
      {"unknown id keeps its blanks", symbol(30000), T::asciimath, "  ", sym30000},
      {"alpha", symbol(0), T::wolfram, " capital alpha ", ""},
      {"alpha", symbol(0), T::speech, "capital alpha", ""},
      {"unknown id", symbol(30000), T::speech, "", sym30000},
      {"pound", unicode(0xa3), T::mathml, "<math><mo>&amp;#xa3;</mo></math>", ""},
      {"pound outside AMS", unicode(0xa3), T::latex, "\\pounds ", ""},
      {"a text-mode form is for AMS only", unicode(0x20ac), T::latex, "",
       "The Unicode was not converted : 8364  Please use AMS-Latex,textcomp.\n"},
      {"pound", unicode(0xa3), T::ams, "\\pounds ", ""},
      {"AMS is not advised for a character it cannot write", unicode(0x3042), T::latex, "",
       "The Unicode was not converted : 12354\n"},
      // A letter after a code-page command must not join its name ("\\ldotsy").
      {"letters around a command", code_page_command_between_letters, T::ams, "x\\ldots y", ""},
      {"pound as itself", unicode(0xa3), T::asciimath, "\xC2\xA3", ""},
      {"hiragana as itself", unicode(0x3042), T::wolfram, "\xE3\x81\x82", ""},
      {"hiragana as itself", unicode(0x3042), T::speech, "\xE3\x81\x82", ""},
      {"private-use code", unicode(0xe000), T::asciimath, "", "The Unicode was not converted : 57344\n"},
      {"combining mark", unicode(0x0301), T::asciimath, "", "The Unicode was not converted : 769\n"},
      {"symbol without a name as its character", symbol(129), T::asciimath, " \xE2\x8B\x85 ", ""},
      {"unnamed code as itself", unicode(0xe000), T::mathml, "<math><mo>&amp;#xE000;</mo></math>", ""},
      {"hiragana as itself", unicode(0x3042), T::mathml, "<math><mi>&amp;#x3042;</mi></math>", ""},
      {"no character", unicode(0xfffe), T::mathml, "<math><mo>&amp;#x003F;</mo></math>",
       "The Unicode is not supported. Converted to '?' : 65534\n"},
      {"own text keeps the whole code", unicode(0x1d400), T::qjf, "\\u(119808)", ""},
  });
}

}  // namespace

namespace {

// The symbol's size against an unset inherited one.
TEST(CMlSymbol, MathMLWritesOnlyASizeOfItsOwn) {
  // Writes one symbol that sits in a 12 point box and returns the MathML. The box owns the leaf,
  // so the raw pointer is good until the lambda returns.
  const auto written = [](double size) {
    CMlBox box;
    box.attribute.explicitStyle = true;
    box.attribute.size = 12;
    CMlSymbol* leaf = box.AppendChild(std::make_unique<CMlSymbol>(0, 0));
    // The flag is set for both sizes tried, so a difference in the output comes from the size
    // alone.
    leaf->attribute.explicitStyle = true;
    leaf->attribute.size = size;
    MathMLOutput out;
    leaf->GenerateMathML(out.doc, out.root, false, true, &out.params);
    return out.Text();
  };
  // A size of -1 means unset: no mathsize is written, and the 12 points of the box do not appear
  // either.
  EXPECT_EQ(written(-1), "<math><mi>&amp;#x391;</mi></math>");
  EXPECT_EQ(written(10), "<math><mi mathsize=\"10.0pt\">&amp;#x391;</mi></math>");
}

// The highest id the target knows decides the form: with 600, id 0 is written as a symbol and id
// 700 as a marked question mark.
TEST(CMlSymbol, OwnTextMarksIdsTheTargetDoesNotKnow) {
  const installed_doubles doubles;
  CMlSharedPreference preference(std::make_shared<CMlPreference>());
  CMlConversionContext context;
  // The context is filled in after it is linked, so it must stay alive and in place for as long as
  // params is used.
  ImportParams params = linked(ImportParams(), context);
  {
    context.preference = &preference;
    context.targetMaxSymbolId = 600;
    CMlSymbol known(0, 0);
    const std::string text = known.GenerateQjf(&params);
    EXPECT_EQ(text, "\\S(0)");
    EXPECT_EQ(chars_test::rewritten(text), text);
    CMlSymbol unknown(700, 0);
    const std::string marked = unknown.GenerateQjf(&params);
    // Writing changes the node itself: the mark's colour is stored in its attributes and can be
    // read back afterwards.
    EXPECT_EQ(unknown.attribute.color, 0xFF0000);
    EXPECT_TRUE(marked.starts_with("\\C")) << marked;
    EXPECT_TRUE(marked.ends_with("(?)")) << marked;
    // A leaf that inherits its style still carries the mark's colour number.
    const std::string colorId = std::to_string(unknown.attribute.colorId);
    EXPECT_NE(unknown.attribute.colorId, 0);
    // The style list has ten fields; eight commas come before the number, which makes the colour
    // the ninth. The other fields stay empty and so are inherited.
    EXPECT_EQ(marked, "\\C[,,,,,,,," + colorId + ",](?)");
    EXPECT_EQ(chars_test::rewritten(marked), marked);
  }
  // With -1 as the highest known id even id 0 lies above it, so the smallest id is marked too.
  context.targetMaxSymbolId = -1;
  EXPECT_TRUE(CMlSymbol(0, 0).GenerateQjf(&params).ends_with("(?)"));
}

}  // namespace
