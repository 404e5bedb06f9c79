// Paste: the order of the clipboard formats, the plain-text rules and the insertion with its undo.

#include "editing/caction_paste.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/import_conversions.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "platform/clipboard.h"
#include "platform/platform_doubles.h"
#include "platform/virtual_keys.h"

namespace {

// A whole document around some content.
std::string document_of(const std::string& content) {
  // The content goes into the last of three sections, and lines end in a bare carriage return. A
  // text with only the \CONTENT section is refused as too short further down.
  return "\\INFORMATION\r{\r\\CREATOR(Test)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r\\CONTENT\r{\r" + content +
         "\r}\r";
}

// What every fake conversion that succeeds gives back. Its three nodes, a letter, a symbol and a
// digit, are easy to tell from the "yyyy" and "zzzz" used for other sources.
const std::string document = document_of(R"(\B{\C(x)\S(43)\C(1)})");

// What the fake conversions were asked, in order: "latex:TEXT" and so on.
std::vector<std::string>& calls() {
  // One list shared by all tests, so a test that reads it has to clear it first.
  static std::vector<std::string> list;
  return list;
}

// Shared by all tests as well: each one that turns it off turns it on again at its end, because
// the others count on success.
bool accepting = true;  // whether the fake conversions succeed

// Logs the call whether or not it succeeds, and writes to out only on success. The name comes back
// as the method of the result, which is how a report ends in "from latex."
conversion_result record(const char* name, std::string_view in, std::string& out) {
  calls().push_back(std::string(name) + ":" + std::string(in));
  if (accepting) out = document;
  return {accepting, accepting ? "" : "Fake failure.", name};
}

import_conversions fake_conversions() {
  import_conversions c;
  c.mathtype = [](std::string_view in, std::string& out, const conversion_info&) { return record("mathtype", in, out); };
  c.latex = [](std::string_view in, std::string& out, const conversion_info&, bool& retry, std::string&) {
    // No retry is asked for, so one call settles the matter; the Caps Lock test puts in a
    // conversion that does ask.
    retry = false;
    return record("latex", in, out);
  };
  c.mathml = [](std::string_view in, std::string& out, const conversion_info&) { return record("mathml", in, out); };
  c.asciimath = [](std::string_view in, std::string& out, const conversion_info&) {
    return record("asciimath", in, out);
  };
  c.speech = [](std::string_view in, std::string& out, const conversion_info&) { return record("speech", in, out); };
  // A dollar sign or a backslash anywhere is enough. "$x^2$" counts as LaTeX, "x plus y" and "a+b"
  // do not.
  c.is_latex = [](std::string_view in) { return in.find('$') != std::string_view::npos || in.find('\\') != in.npos; };
  c.tex = [](std::string_view in, std::string& out, const conversion_info&) { return record("tex", in, out); };
  return c;
}

// Packs and then encodes a document the way it is carried inside a MathML annotation or a PNG. The
// length comes from what blob_pack reports, not from the size of its buffer.
std::string encoded(const std::string& text) {
  int length = 0;
  const auto packed = blob_pack(text.data(), text.size(), &length);
  return encode_equation_data(std::string_view(reinterpret_cast<const char*>(packed->buffer.data()),
                                               static_cast<std::size_t>(length)));
}

TEST(PasteSniffing, PlainTextGoesToTheConversionItsRuleNames) {
  struct sniff_case {
    const char* name;
    std::string text;
    bool accept;
    // The exact calls in order; an empty list means that no conversion may be asked at all.
    std::vector<std::string> expected_calls;
    bool found;
    // True if the text was an equation's own document, directly or inside MathML, and not the
    // result of a conversion.
    bool own;
  };
  // A wiki equation is passed on with its tags, one between [math] and [/math] without them. The
  // web address is decoded first, %24 to "$" and %5E to "^", which makes it "$x^2$". Only the
  // spoken text is refused by the fakes, so its list shows the whole chain: speech, AsciiMath,
  // LaTeX, then TeX.
  const std::vector<sniff_case> cases = {
      {"MathType data", "x MathType!MTEF!2!1!+- y", true, {"mathtype:x MathType!MTEF!2!1!+- y"}, true, false},
      {"a wiki equation", "<math>x^2</math>", true, {"latex:<math>x^2</math>"}, true, false},
      {"an Edmodo equation", "see [math]x^2[/math]", true, {"latex:x^2"}, true, false},
      {"MathML", "<math><mi>x</mi></math>", true, {"mathml:<math><mi>x</mi></math>"}, true, false},
      {"MathML carrying its own text",
       "<math><semantics><mi>x</mi><annotation encoding=\"Velmorant\">" + encoded(document) +
           "</annotation></semantics></math>",
       true, {}, true, true},
      {"the own text as text", document, true, {}, true, true},
      {"LaTeX", "$x^2$", true, {"latex:$x^2$"}, true, false},
      {"spoken text goes to speech first", "x plus y", false, {"speech:x plus y", "asciimath:x plus y", "latex:x plus y", "tex:x plus y"}, false, false},
      {"AsciiMath first otherwise", "a+b", true, {"asciimath:a+b"}, true, false},
      {"a web address with encoded dollars", "http://example.com/?q=%24x%5E2%24", true, {"latex:$x^2$"}, true, false},
      {"a bare web address is typed in", "  http://example.com  ", true, {}, false, false},
      {"a lone script mark is typed in", "_", true, {}, false, false},
      {"an inverted exclamation mark is a times sign", "a\xC2\xA1" "b", true, {"asciimath:a*b"}, true, false},
  };
  for (const sniff_case& c : cases) {
    SCOPED_TRACE(c.name);
    const installed_doubles doubles;
    // Holds for this scope only, so each case starts from a fresh set of fakes.
    const import_conversions_override conversions(fake_conversions());
    calls().clear();
    accepting = c.accept;
    const sniffed_text sniffed = sniff_paste_text(c.text);
    EXPECT_EQ(calls(), c.expected_calls);
    EXPECT_EQ(sniffed.found, c.found);
    // A text is either recognised or left to be typed in, never both and never neither.
    EXPECT_EQ(sniffed.type_in, !c.found);
    if (c.found) {
      EXPECT_EQ(sniffed.document.own, c.own);
    }
  }
  accepting = true;
}

// No fakes are installed here. The text must come back unchanged in the result, ready for typing
// in, after exactly one message.
TEST(PasteSniffing, WithoutConvertersAForeignTextIsReportedAndTypedIn) {
  const installed_doubles doubles;
  const sniffed_text sniffed = sniff_paste_text("$x^2$");
  EXPECT_FALSE(sniffed.found);
  EXPECT_TRUE(sniffed.type_in);
  EXPECT_EQ(sniffed.document.text, "$x^2$");
  ASSERT_EQ(doubles.prompt.messages.size(), 1u);
  // rfind with position 0 tests only whether the message starts this way; the rest is left open.
  EXPECT_EQ(doubles.prompt.messages[0].text.rfind("Error while Importing LaTeX!!\n", 0), 0u);
}

// Each report carries the message and method of the conversion that failed, as it returned them.
TEST(PasteSniffing, AFailureIsReportedWithItsOwnConversionsMessage) {
  // A report is a heading with the kind of text, then the converter's message, "from" and its
  // method.
  const struct {
    std::string text;
    const char* first_report;
  } cases[] = {
      {"x MathType!MTEF!2!1!+- y", "Error while Importing MathType!!\nFake failure. from mathtype."},
      {"<math>x^2</math>", "Error while Importing Wiki equation!!\nFake failure. from latex."},
      {"<math><mi>x</mi></math>", "Error while Importing MathML!!\nFake failure. from mathml."},
      {"$x^2$", "Error while Importing LaTeX!!\nFake failure. from latex."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const installed_doubles doubles;
    const import_conversions_override conversions(fake_conversions());
    accepting = false;
    sniff_paste_text(c.text);
    ASSERT_FALSE(doubles.prompt.messages.empty());
    // Only the first report is compared, since a text refused by one conversion may go on to
    // others that fail and report too.
    EXPECT_EQ(doubles.prompt.messages[0].text, c.first_report);
  }
  accepting = true;
}

TEST(PasteSniffing, ALongConverterMessageIsCutToTheMessageBuffer) {
  const installed_doubles doubles;
  // Only the LaTeX conversion is filled in, and it fails with a message far longer than a report
  // may be.
  import_conversions failing;
  failing.latex = [](std::string_view, std::string&, const conversion_info&, bool&, std::string&) {
    return conversion_result{false, std::string(5000, 'e'), "CMlLatex::ReadFraction"};
  };
  const import_conversions_override conversions(failing);
  sniff_paste_text("$x$");
  ASSERT_FALSE(doubles.prompt.messages.empty());
  // The limit holds for the whole report with its heading, not for the converter's part alone.
  EXPECT_EQ(doubles.prompt.messages[0].text.size(), 1023u);
}

// Members are built in this order and destroyed in reverse. The doubles are therefore installed
// before the editor exists, and the clipboard outlives the editor, which holds only a pointer to
// it.
struct paste_fixture {
  installed_doubles doubles;
  platform::memory_clipboard clipboard;
  std::unique_ptr<ceqn_editor> editor;

  explicit paste_fixture(const char* content) : editor(editor_with_content(content)) {
    editor->clipboard = &clipboard;
  }
};

TEST(Paste, OwnFormatGoesInAtTheCaretAndUndoRedoExchangeIt) {
  paste_fixture f(R"(\B{\C(ab)})");
  // The caret stands after "a", so the document goes in between the two letters.
  f.editor->caret_node = child_at(f.editor->root(), 0);
  f.clipboard.set("CF_VELMORANT", document);
  const std::string original = own_text(*f.editor);
  ASSERT_TRUE(f.editor->paste());
  const std::string pasted = own_text(*f.editor);
  EXPECT_EQ(pasted, R"(\B{\C(ax)\S(43)\C(1)\C(b)})");
  // The caret ends after the last pasted node: "a" is child 0 and the three new ones are 1 to 3.
  EXPECT_EQ(f.editor->caret_node, child_at(f.editor->root(), 3));
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(own_text(*f.editor), original);
  ASSERT_TRUE(f.editor->redo());
  EXPECT_EQ(own_text(*f.editor), pasted);
}

TEST(Paste, UndoOfAPasteOverASelectionGivesTheSelectionBackSelected) {
  paste_fixture f(R"(\B{\C(abc)})");
  // Runs from after "a" to after "b", so only "b" is replaced.
  select_range(*f.editor, f.editor->root(), child_at(f.editor->root(), 0), f.editor->root(), child_at(f.editor->root(), 1));
  f.clipboard.set("CF_VELMORANT", document);
  ASSERT_TRUE(f.editor->paste());
  EXPECT_EQ(own_text(*f.editor), R"(\B{\C(ax)\S(43)\C(1)\C(c)})");
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(own_text(*f.editor), R"(\B{\C(abc)})");
  EXPECT_EQ(f.editor->has_selection, 1);
}

TEST(Paste, ClipboardFormatsInTheirOrder) {
  // A content different from that of the own format, so the pasted text shows which block was
  // read.
  const std::string other = document_of(R"(\B{\C(yyyy)})");
  // A PNG signature and a chunk of length zero that has the right name but no data. The zeros need
  // an explicit count, as a plain C string would end at the first.
  const std::string png = "\x89PNG\r\n\x1a\n" + std::string("\0\0\0\0", 4) + "tEXtVelmorant";
  std::string chunk_length;
  const std::string data = encoded(other);
  // The keyword has 9 letters and a zero byte follows it, hence 10 more than the data.
  const auto length = static_cast<std::uint32_t>(data.size() + 10);
  // PNG lengths are written high byte first: 300, or 0x12C, becomes the bytes 00 00 01 2C.
  for (int shift = 24; shift >= 0; shift -= 8) chunk_length += static_cast<char>((length >> shift) & 0xFF);
  const std::string png_block = "\x89PNG\r\n\x1a\n" + chunk_length + "tEXtVelmorant" + std::string(1, '\0') + data;
  // The document stands here as plain text behind a long filler and ends with a zero byte, unlike
  // in the PNG, where it is packed and encoded.
  const std::string metafile_block = std::string(4100, '\x01') + other + std::string(1, '\0');
  struct format_case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> blocks;
    const char* pasted;  // null: nothing is pasted
  };
  const std::vector<format_case> cases = {
      {"own format before pictures", {{"CF_VELMORANT", document}, {"PNG", png_block}}, R"(\B{\C(x)\S(43)\C(1)})"},
      {"metafile before PNG", {{"CF_METAFILEPICT", metafile_block}, {"PNG", png_block}}, R"(\B{\C(yyyy)})"},
      {"PNG", {{"PNG", png_block}}, R"(\B{\C(yyyy)})"},
      {"image/png", {{"image/png", png_block}}, R"(\B{\C(yyyy)})"},
      {"a PNG without equation and no text", {{"PNG", png}}, nullptr},
      {"the own text as text", {{"CF_TEXT", document}}, R"(\B{\C(x)\S(43)\C(1)})"},
      {"an empty clipboard", {}, nullptr},
  };
  for (const format_case& c : cases) {
    SCOPED_TRACE(c.name);
    paste_fixture f(R"(\B{})");
    for (const auto& [format, block] : c.blocks) f.clipboard.set(format, block);
    // paste returns true exactly when something went in; otherwise the empty box must stay as it
    // was.
    EXPECT_EQ(f.editor->paste(), c.pasted != nullptr);
    EXPECT_EQ(own_text(*f.editor), c.pasted != nullptr ? c.pasted : R"(\B{})");
  }
}

TEST(Paste, TextIsTypedInWhereTheRulesSaySo) {
  struct typing_case {
    const char* name;
    std::string text;
    bool as_text;
    // Null stands for the whole text in one run, which is put together below instead of being
    // written out in the table.
    const char* after;
    std::size_t messages;
  };
  // The limit for pasting as text includes 500 itself; 501 bytes are refused with one message and
  // nothing is typed. In the text with the zero, the count of 7 keeps the "d" behind it in the
  // string, so the test shows that the "d" is not typed.
  const std::vector<typing_case> cases = {
      {"one character, even with the own format there", "q", false, R"(\B{\C(q)})", 0},
      {"paste as text of 500 bytes", std::string(500, 'a'), true, nullptr, 0},
      {"paste as text of 501 bytes", std::string(501, 'a'), true, R"(\B{})", 1},
      {"a carriage return is Return, a line feed is skipped and a zero ends the text",
       std::string("ab\r\nc\0d", 7), true, R"(\M(0,0){\B{\C(ab)}\B{\C(c)}})", 0},
      {"two returns leave an empty line", "a\r\rb", true, R"(\M(0,0){\B{\C(a)}\B{}\B{\C(b)}})", 0},
  };
  for (const typing_case& c : cases) {
    SCOPED_TRACE(c.name);
    paste_fixture f(R"(\B{})");
    // Counts from here, so a message that came up while the editor was built does not count.
    const std::size_t before = f.doubles.prompt.messages.size();
    f.clipboard.set("CF_TEXT", c.text);
    // The own format is on the clipboard in every case, so each one also shows that typing in goes
    // before it.
    f.clipboard.set("CF_VELMORANT", document);
    f.editor->paste_options.as_text = c.as_text;
    EXPECT_EQ(f.editor->paste(), c.messages == 0);  // what is typed in is one pasted command
    const std::string typed = c.after != nullptr ? c.after : "\\B{\\C(" + c.text + ")}";
    EXPECT_EQ(own_text(*f.editor), typed);
    EXPECT_EQ(f.doubles.prompt.messages.size() - before, c.messages);
  }
}

TEST(Paste, ATooShortDocumentBeepsAndChangesNothing) {
  paste_fixture f(R"(\B{\C(a)})");
  // Only the \CONTENT section, without the two that document_of puts before it.
  f.clipboard.set("CF_VELMORANT", "\\CONTENT\r{\r\\B{\\C(x)}\r}\r");
  EXPECT_FALSE(f.editor->paste());
  EXPECT_EQ(f.doubles.prompt.beeps, 1);
  EXPECT_EQ(own_text(*f.editor), R"(\B{\C(a)})");
  EXPECT_FALSE(f.editor->actions.can_undo());
}

TEST(Paste, AMacroKeepsItsStylesAndUndoes) {
  const installed_doubles doubles;
  auto editor = editor_with_content(R"(\B{\C(a)})");
  editor->caret_node = child_at(editor->root(), 0);
  const std::string macro = document_of(R"(\B{\C[,,,7,,,,,,](sin)})");
  // The macro is handed over as a document directly, without the clipboard. Its bracketed values
  // must come through unchanged beside the plain "a".
  ASSERT_TRUE(editor->insert_macro(mystring(macro.c_str())));
  EXPECT_EQ(own_text(*editor), R"(\B{\C(a)\C[,,,7,,,,,,](sin)})");
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(own_text(*editor), R"(\B{\C(a)})");
}

// The row is split at the caret: "a" goes before the first pasted line and "b" after the last. One
// undo has to join them again and take away the lines around them.
TEST(Paste, TwoLinesGoInBetweenTwoLetters) {
  paste_fixture f(R"(\B{\C(ab)})");
  f.editor->caret_node = child_at(f.editor->root(), 0);
  f.clipboard.set("CF_VELMORANT", document_of(R"(\M(0,0){\B{\C(x)}\B{\C(y)}})"));
  ASSERT_TRUE(f.editor->paste());
  EXPECT_EQ(own_text(*f.editor), R"(\M(0,0){\B{\C(ax)}\B{\C(yb)}})");
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(own_text(*f.editor), R"(\B{\C(ab)})");
}

TEST(Paste, ConvertTeXSendsTheSelectedCharactersAndReplacesThem) {
  paste_fixture f(R"(\B{\C(ax)\S(43)\S(187)\C(y)})");
  const std::string original = own_text(*f.editor);
  const import_conversions_override conversions(fake_conversions());
  calls().clear();
  // The children are a, x, the two symbols and y, so the selection from after child 0 to after
  // child 4 takes all but "a".
  select_range(*f.editor, f.editor->root(), child_at(f.editor->root(), 0), f.editor->root(), child_at(f.editor->root(), 4));
  f.editor->paste_options.convert_tex = true;
  ASSERT_TRUE(f.editor->paste());
  ASSERT_EQ(calls().size(), 1u);
  // A symbol goes by its TeX name, the equals sign as itself.
  EXPECT_EQ(calls()[0], "latex:$x\\Supset=y$");
  EXPECT_EQ(own_text(*f.editor), R"(\B{\C(ax)\S(43)\C(1)})");
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(own_text(*f.editor), original);
}

TEST(Paste, ConvertTeXSendsACodePageLetterAsUtf8) {
  // The letter is one byte, E9, in the equation and must reach the converter as the two bytes C3
  // A9.
  paste_fixture f("\\B{\\C(\xE9)}");
  const import_conversions_override conversions(fake_conversions());
  calls().clear();
  f.editor->select_all();
  f.editor->paste_options.convert_tex = true;
  ASSERT_TRUE(f.editor->paste());
  ASSERT_FALSE(calls().empty());
  EXPECT_EQ(calls()[0], "latex:$\xC3\xA9$");
}

// The typed-in text is one command, however many lines it makes: one undo takes it all out, the
// lines it wrapped the row in included, and gives the selection it replaced back.
TEST(Paste, TypedInTextIsOneCommandThatUndoesAndRedoesWhole) {
  // The text is typed in through paste as text, with the caret or the selection placed in the
  // first line.
  struct undo_case {
    const char* name;
    const char* content;
    int selected_from;  // the selection runs from after this child to after `selected_to`; when they
                        // are equal the caret stands there; -1: before the first child
    int selected_to;
    const char* text;
    const char* typed;
  };
  // In "abcd" the selection 0 to 2 covers "bc". Typing x, y and z on three lines replaces it: "a"
  // stays before "x" on the first line and "d" follows "z" on the last.
  const undo_case cases[] = {
      {"lines typed into an empty row", R"(\B{})", -1, -1, "a\r\nb", R"(\M(0,0){\B{\C(a)}\B{\C(b)}})"},
      {"a text starting and ending with Return", R"(\B{\C(ab)})", 0, 0, "\rx\r", R"(\M(0,0){\B{\C(a)}\B{\C(x)}\B{\C(b)}})"},
      {"lines replacing a selection keep what follows it on the last line", R"(\B{\C(abcd)})", 0, 2,
       "x\ry\rz", R"(\M(0,0){\B{\C(ax)}\B{\C(y)}\B{\C(zd)}})"},
      {"lines typed into existing lines", R"(\M(0,0){\B{\C(ab)}\B{\C(c)}})", -1, -1, "x\ry",
       R"(\M(0,0){\B{\C(x)}\B{\C(yab)}\B{\C(c)}})"},
  };
  for (const undo_case& c : cases) {
    SCOPED_TRACE(c.name);
    paste_fixture f(c.content);
    // Content with several lines has them as children of the root, so the first of them is used;
    // otherwise the root is the row itself.
    ceq* const row = f.editor->root()->kind == kind_multibox ? f.editor->root()->child : f.editor->root();
    if (c.selected_to > c.selected_from) {
      select_range(*f.editor, row, child_at(row, c.selected_from), row, child_at(row, c.selected_to));
    } else {
      f.editor->set_caret(row, c.selected_from >= 0 ? child_at(row, c.selected_from) : nullptr);
    }
    const std::string before = own_text(*f.editor);
    f.clipboard.set("CF_TEXT", c.text);
    f.editor->paste_options.as_text = true;
    ASSERT_TRUE(f.editor->paste());
    EXPECT_EQ(own_text(*f.editor), c.typed);
    // Checked after the paste, the undo and the redo alike, because each of them lays out only
    // part of the equation.
    expect_incremental_layout_is_full(*f.editor);
    ASSERT_TRUE(f.editor->undo());
    EXPECT_EQ(own_text(*f.editor), before);
    // A single undo must empty the list, which shows that no line was recorded as a command of its
    // own.
    EXPECT_FALSE(f.editor->actions.can_undo());
    // Only a selection that was replaced comes back; a plain caret must not turn into one.
    EXPECT_EQ(f.editor->has_selection, c.selected_to > c.selected_from ? 1 : 0);
    expect_incremental_layout_is_full(*f.editor);
    ASSERT_TRUE(f.editor->redo());
    EXPECT_EQ(own_text(*f.editor), c.typed);
    expect_incremental_layout_is_full(*f.editor);
  }
}

// A text of a few KB that no conversion takes is typed in, up to the cap, at the end of the middle
// line of a long box: it lays out as many rows in a box of 20 lines as in one of 200, and done,
// undone and redone it leaves the geometry a full layout gives.
TEST(Paste, TypedInTextLaysOutOnlyTheLinesItGoesInto) {
  // Lines of 39 letters, each followed by a return. With the cap at 500 bytes, what is typed in
  // has 12 returns and so spreads over 13 rows.
  std::string text;
  for (int i = 0; text.size() < 4096; ++i) text += i % 40 == 39 ? '\r' : static_cast<char>('a' + i % 26);
  const import_conversions_override conversions(fake_conversions());
  accepting = false;
  for (const long_box_case& c : long_box_cases) {
    SCOPED_TRACE(c.name);
    // One count for the box of 20 lines and one for that of 200.
    std::uint64_t rows[2] = {};
    for (const int lines : {20, 200}) {
      const std::string content = multi_line_box(c.code, lines, c.line);
      paste_fixture f(content.c_str());
      ceq* const line = child_at(f.editor->root(), lines / 2);
      // After the last node of the middle line, so there are lines above and below that need no
      // new layout.
      f.editor->set_caret(line, ceq_last_sibling(line->child));
      f.clipboard.set("CF_TEXT", text);
      const std::uint64_t before = f.editor->rows_laid_out;
      ASSERT_TRUE(f.editor->paste());
      // The counter keeps running, so the difference is taken before the undo and redo below can
      // add to it.
      rows[lines == 20 ? 0 : 1] = f.editor->rows_laid_out - before;
      expect_incremental_layout_is_full(*f.editor);
      ASSERT_TRUE(f.editor->undo());
      expect_incremental_layout_is_full(*f.editor);
      ASSERT_TRUE(f.editor->redo());
      expect_incremental_layout_is_full(*f.editor);
    }
    EXPECT_EQ(rows[0], rows[1]);
  }
  accepting = true;
}

// Every route that types a text in stops at one cap: Paste as Text refuses a longer text, a text
// no conversion takes and a dropped one are typed in up to the cap and the user is told.
// The clipboard's Unicode text goes before its 8-bit text, and what is typed in from it is typed
// character by character; a cut at 500 bytes falls between characters.
TEST(Paste, TheUnicodeTextGoesBeforeTheEightBitText) {
  // One byte and then 300 letters of two bytes each, 601 in all.
  std::string long_text = "q";
  std::string cut = "233";
  for (int i = 0; i < 300; ++i) long_text += "\xC3\xA9";
  // With the one before the loop this makes 249 values of 233. The "q" and 249 letters take 499
  // bytes; a further letter would end at byte 501, so it is left out whole and not cut in half.
  for (int i = 1; i < 249; ++i) cut += ",233";
  struct unicode_case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> blocks;
    bool as_text;
    std::string after;
  };
  const std::vector<unicode_case> cases = {
      {"paste as text", {{"CF_TEXT", "x??"}, {"CF_UNICODETEXT", "x\xE3\x81\x82\xC3\xA9"}}, true,
       "\\B{\\C(x)\\u(12354,233)}"},
      {"one character, even with the own format there",
       {{"CF_UNICODETEXT", "\xE3\x81\x82"}, {"CF_VELMORANT", document}},
       false,
       "\\B{\\u(12354)}"},
      {"the 8-bit text alone", {{"CF_TEXT", "x\xE9"}}, true, "\\B{\\C(x)\\u(233)}"},
      {"no conversion takes it", {{"CF_UNICODETEXT", long_text}}, false, "\\B{\\C(q)\\u(" + cut + ")}"},
  };
  for (const unicode_case& c : cases) {
    SCOPED_TRACE(c.name);
    paste_fixture f(R"(\B{})");
    const import_conversions_override conversions(fake_conversions());
    // With every conversion refusing, the long text falls through to being typed in.
    accepting = false;
    for (const auto& [format, block] : c.blocks) f.clipboard.set(format, block);
    f.editor->paste_options.as_text = c.as_text;
    EXPECT_TRUE(f.editor->paste());
    EXPECT_EQ(own_text(*f.editor), c.after);
  }
  accepting = true;
}

TEST(Paste, EveryTypedInRouteHasTheSameCap) {
  struct cap_case {
    const char* name;
    bool as_text;
    bool dropped;
    std::size_t length;
    std::size_t typed;
    const char* last_message;  // null: none
  };
  // The two messages differ in effect: the first comes with nothing typed in, the second with the
  // first 500 bytes.
  const char* const refused = "Can not Paste as Text. Text is too long.\nPlease try again with 500 bytes or shorter text.";
  const char* const cut = "The text is too long to type in.\nOnly its first 500 bytes were typed in.";
  const cap_case cases[] = {
      {"paste as text at the cap", true, false, 500, 500, nullptr},
      {"paste as text past the cap", true, false, 501, 0, refused},
      {"no conversion takes it, at the cap", false, false, 500, 500, nullptr},
      {"no conversion takes it, past the cap", false, false, 100000, 500, cut},
      {"dropped, past the cap", false, true, 20480, 500, cut},
  };
  for (const cap_case& c : cases) {
    SCOPED_TRACE(c.name);
    paste_fixture f(R"(\B{})");
    const import_conversions_override conversions(fake_conversions());
    accepting = false;
    const std::string text(c.length, 'q');
    // Dropped text comes in through the paste options, and the clipboard stays empty.
    if (c.dropped) {
      f.editor->paste_options.has_dropped_text = true;
      f.editor->paste_options.dropped_text = mystring(text.c_str());
    } else {
      f.clipboard.set("CF_TEXT", text);
    }
    f.editor->paste_options.as_text = c.as_text;
    EXPECT_EQ(f.editor->paste(), c.typed > 0);
    EXPECT_EQ(own_text(*f.editor), c.typed > 0 ? "\\B{\\C(" + std::string(c.typed, 'q') + ")}" : R"(\B{})");
    if (c.last_message != nullptr) {
      ASSERT_FALSE(f.doubles.prompt.messages.empty());
      // The last message is the one compared, as reports of failed conversions may come before it.
      EXPECT_EQ(f.doubles.prompt.messages.back().text, c.last_message);
    } else {
      // Other messages may well be there, such as those reports, but neither of the two about the
      // length.
      for (const auto& message : f.doubles.prompt.messages) {
        EXPECT_NE(message.text, refused);
        EXPECT_NE(message.text, cut);
      }
    }
    // Past the cap, paste as text types nothing, so there is no command to undo.
    if (c.typed > 0) {
      ASSERT_TRUE(f.editor->undo());
      EXPECT_FALSE(f.editor->actions.can_undo());
    }
  }
  accepting = true;
}

// Convert TeX retries while the conversion asks for it, each time with the replacement's first two
// "$" made spaces; Caps Lock stops the retries and hands the text to the TeX parser.
TEST(Paste, ConvertTeXRetriesUntilCapsLockStopsIt) {
  struct caps_case {
    const char* name;
    bool held;
    bool locked;
    std::vector<std::string> expected_calls;
  };
  // The replacement "$x$ $y$" loses its first two dollar signs to spaces and goes out as " x
  // $y$". With Caps Lock the TeX parser gets the first text, not the replacement.
  const std::vector<caps_case> cases = {
      {"no Caps Lock: retried with the replacement", false, false,
       {"latex:$xy$", "latex: x  $y$"}},
      {"Caps Lock held", true, false, {"latex:$xy$", "tex:$xy$"}},
      {"Caps Lock locked on", false, true, {"latex:$xy$", "tex:$xy$"}},
  };
  for (const caps_case& c : cases) {
    SCOPED_TRACE(c.name);
    paste_fixture f(R"(\B{\C(xy)})");
    // The key held down and the lock switched on are separate states of the keyboard, and each
    // alone must stop the retries.
    if (c.held) f.doubles.keys.press(platform::vk_capital);
    f.doubles.keys.set_toggled(platform::vk_capital, c.locked);
    import_conversions conversions = fake_conversions();
    // The first conversion asks for a retry; the retry succeeds.
    conversions.latex = [](std::string_view in, std::string& out, const conversion_info&, bool& retry,
                           std::string& replacement) {
      // Read before record adds its entry, so it is true for the first call only. This relies on
      // the list being cleared before the paste.
      retry = calls().empty();
      replacement = "$x$ $y$";
      return record("latex", in, out);
    };
    const import_conversions_override installed(conversions);
    calls().clear();
    f.editor->select_all();
    f.editor->paste_options.convert_tex = true;
    ASSERT_TRUE(f.editor->paste());
    EXPECT_EQ(calls(), c.expected_calls);
    // The fakes give the same document on every path, so the result is equal in all cases and only
    // the calls tell the paths apart.
    EXPECT_EQ(own_text(*f.editor), R"(\B{\C(x)\S(43)\C(1)})");
  }
}

TEST(Paste, ADroppedTextIsSniffedWithoutTheClipboard) {
  paste_fixture f(R"(\B{})");
  // A decoy: with no dropped text this own format would be pasted, and "zzzz" would show that the
  // clipboard had been read.
  f.clipboard.set("CF_VELMORANT", document_of(R"(\B{\C(zzzz)})"));
  f.editor->paste_options.has_dropped_text = true;
  f.editor->paste_options.dropped_text = mystring(document.c_str());
  ASSERT_TRUE(f.editor->paste());
  EXPECT_EQ(own_text(*f.editor), R"(\B{\C(x)\S(43)\C(1)})");
}

}  // namespace
