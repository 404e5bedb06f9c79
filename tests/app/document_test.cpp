/*
 * Runs CVelmorantDoc through storing, loading, starting anew, repainting and path handling without
 * a window. The fixture's documents belong to the test host, while the platform doubles hold the
 * settings and collect the prompts. Equations are compared through the text each document writes,
 * so two documents count as equal when their own texts match. A document_archive carries the
 * bytes: Serialize fills it in the default direction, and the same bytes are then read back in the
 * load direction, sometimes after a byte has been altered. The MathML extraction test uses no
 * fixture because that call is static.
 */
#include "app/document/cvelmorant_doc.h"
#include "app/document/document_stream_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/document_test_host.h"
#include "model/tree/ceq.h"
#include "platform/platform_doubles.h"

namespace {

// The two contents differ in the root they produce: this one loads with the caret in the root
// itself, while three_lines loads as a multibox whose first child takes the caret. Tests also use
// the pair to tell an old equation from a newly loaded one.
constexpr std::string_view two_letters = "\\B{\\C(ab)}";
constexpr std::string_view three_lines = "\\M(3,0){\\B{\\C(a)\\S(187)\\C(b)}\\B{\\C(cc)}\\B{\\C(e)}}";

// EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a value.
// A failed write is therefore reported, and the test goes on with whatever text was produced.
std::string own_text(const CVelmorantDoc& document) {
  std::string text;
  EXPECT_TRUE(document.write_own_text(text));
  return text;
}

// Reads the little-endian word of `width` bytes at `offset`.
std::uint32_t word_at(const std::string& bytes, std::size_t offset, int width) {
  // Goes from the highest byte down, so each shift makes room for the next lower one: bytes 01 00
  // give 0, then (0 << 8) | 1 = 1. The cast to unsigned char keeps a byte above 127 from being
  // sign-extended into the upper bits.
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

// The order of the two members matters: host is declared after doubles, so it and its documents
// are destroyed while the doubles are still installed.
class Document : public ::testing::Test {
 protected:
  // The first editor of the process checks the fonts, which a test process does not install.
  void SetUp() override { doubles.state.settings.check_missing_font = 0; }

  // The reference stays good when later calls grow the vector, because only the unique_ptr moves
  // and not the document. Tests rely on this when they hold a source and a copy together.
  CVelmorantDoc& make() {
    host.documents.push_back(std::make_unique<CVelmorantDoc>(host));
    return *host.documents.back();
  }

  installed_doubles doubles;
  test_document_host host;
};

TEST_F(Document, StoringWritesTheTwentyEightByteHeadThenTheTextAndReadsBackTheSameEquation) {
  CVelmorantDoc& source = make();
  ASSERT_EQ(source.LoadOwnFormatText(own_document(three_lines)), 1);
  document_archive archive;
  ASSERT_TRUE(source.Serialize(archive));
  const std::string text = own_text(source);

  // The head is 28 bytes: four 2-byte words, the 4-byte text length at 8, and 16 zero bytes from
  // 12 on. The size check comes first and is fatal, so the reads below stay inside the archive.
  ASSERT_EQ(archive.bytes.size(), DocumentStreamHeader::size + text.size());
  EXPECT_EQ(word_at(archive.bytes, 0, 2), 0u);
  EXPECT_EQ(word_at(archive.bytes, 2, 2), 1u);  // 01 00
  EXPECT_EQ(word_at(archive.bytes, 4, 2), 0u);
  EXPECT_EQ(word_at(archive.bytes, 6, 2), 0u);
  EXPECT_EQ(word_at(archive.bytes, 8, 4), text.size());
  EXPECT_EQ(archive.bytes.substr(12, 16), std::string(16, '\0'));
  EXPECT_EQ(archive.bytes.substr(28), text);  // no terminator

  CVelmorantDoc& copy = make();
  archive.mode = document_archive::direction::load;
  ASSERT_TRUE(copy.Serialize(archive));
  EXPECT_EQ(own_text(copy), text);
  EXPECT_TRUE(doubles.prompt.messages.empty());
}

TEST_F(Document, LoadingTestsOnlyTheVersionAndTheWordAtFourAndTheLengthAgainstTheBytes) {
  CVelmorantDoc& source = make();
  ASSERT_EQ(source.LoadOwnFormatText(own_document(three_lines)), 1);
  document_archive stored;
  ASSERT_TRUE(source.Serialize(stored));

  // Each case overwrites one byte of a good archive. Offset 5 is the high byte of the word at 4,
  // so the value 1 makes that word 256. Offset 11 is the top byte of the length, so 1 there means
  // at least 16777216 bytes, far more than follow.
  struct change {
    const char* name;
    std::size_t offset;
    char value;
    bool accepted;
  };
  const std::vector<change> cases = {
      {"version 2", 2, 2, false},
      {"word at 4 not 0", 5, 1, false},
      {"reserved 0-1", 0, 7, true},
      {"reserved 6-7", 7, 7, true},
      {"reserved 12-27", 27, 7, true},
      {"length past the bytes", 11, 1, false},
  };
  for (const change& c : cases) {
    SCOPED_TRACE(c.name);
    doubles.prompt.messages.clear();
    CVelmorantDoc& target = make();
    // The target starts with a different equation from the stored one. An accepted load must then
    // show the source's text, and a refused one must leave this earlier text in place with exactly
    // one prompt.
    ASSERT_EQ(target.LoadOwnFormatText(own_document(two_letters)), 1);
    const std::string before = own_text(target);
    document_archive archive{document_archive::direction::load, stored.bytes};
    archive.bytes[c.offset] = c.value;
    EXPECT_EQ(target.Serialize(archive), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(own_text(target), own_text(source));
      EXPECT_TRUE(doubles.prompt.messages.empty());
    } else {
      EXPECT_EQ(own_text(target), before);
      ASSERT_EQ(doubles.prompt.messages.size(), 1u);
      EXPECT_EQ(doubles.prompt.messages[0].text, "Does not Support this file format!");
    }
  }
}

TEST_F(Document, StoredTextThatDoesNotParseLeavesTheEquationUsable) {
  CVelmorantDoc& target = make();
  ASSERT_EQ(target.LoadOwnFormatText(own_document(two_letters)), 1);
  const std::string before = own_text(target);
  const std::string garbage = own_document("\\B{\\C(");
  // The head is made valid, with a length that matches the text, so the load gets past the head
  // checks and fails on the unclosed braces instead. Typing afterwards shows that the editor still
  // has a working tree and caret.
  DocumentStreamHeader header;
  header.text_length = static_cast<std::uint32_t>(garbage.size());
  const auto head = header.pack();
  document_archive archive{document_archive::direction::load, std::string(head.begin(), head.end()) + garbage};
  EXPECT_FALSE(target.Serialize(archive));
  EXPECT_EQ(own_text(target), before);
  EXPECT_TRUE(target.editor().type_char('x', false));
}

TEST_F(Document, LoadPutsTheCaretAtTheStartOfTheRootOrItsFirstLineAndClearsTheFlagsAndTheHistory) {
  CVelmorantDoc& document = make();
  // Typing first sets the modified flag and leaves a step to undo, so the checks after the load
  // prove that both were cleared and not merely never set.
  ASSERT_TRUE(document.editor().type_char('z', false));
  ASSERT_TRUE(document.IsModified());

  ASSERT_EQ(document.LoadOwnFormatText(own_document(three_lines)), 1);
  ASSERT_EQ(document.editor().root()->kind, kind_multibox);
  EXPECT_EQ(document.editor().caret_box, document.editor().root()->child);
  EXPECT_EQ(document.editor().caret_node, nullptr);
  EXPECT_FALSE(document.IsModified());
  EXPECT_FALSE(document.backup_pending());
  EXPECT_FALSE(document.editor().actions.can_undo());  // the old tree's steps went with it

  ASSERT_EQ(document.LoadOwnFormatText(own_document(two_letters)), 1);
  EXPECT_EQ(document.editor().caret_box, document.editor().root());
  // A text that does not parse returns 0 and must leave the caret in the root that is still
  // current.
  EXPECT_EQ(document.LoadOwnFormatText(own_document("\\B{\\C(")), 0);
  EXPECT_EQ(document.editor().caret_box, document.editor().root());
}

TEST_F(Document, NewDocumentIsTitledEquationAndAReusedOneStartsEmptyWithBothFlagsClear) {
  recording_view view;
  CVelmorantDoc& document = make();
  document.attach_view(&view);
  ASSERT_TRUE(document.OnNewDocument());
  EXPECT_EQ(document.GetTitle(), "Equation");
  EXPECT_TRUE(view.calls.empty());  // nothing changed, nothing to show

  // The empty text is taken from the fresh document, so the reused one is compared with a real
  // blank state and not with a string written out here. The view is still attached, and this time
  // there is content to remove, so a redraw is expected.
  const std::string empty = own_text(document);
  document.editor().type_char('a', false);
  document.editor().type_char('b', false);  // joins the typing step of the first
  ASSERT_TRUE(document.IsModified());
  ASSERT_TRUE(document.OnNewDocument());
  EXPECT_EQ(own_text(document), empty);
  EXPECT_FALSE(document.IsModified());
  EXPECT_FALSE(document.backup_pending());
  EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), "redraw"), view.calls.end());
}

TEST_F(Document, RefreshRepaintsThenSetsTheScrollRangeAndPositionThenTheFormatControls) {
  CVelmorantDoc& document = make();
  document.Refresh();  // no view: nothing
  EXPECT_EQ(host.format_updates, 0);

  recording_view view;
  document.attach_view(&view);
  ASSERT_EQ(document.LoadOwnFormatText(own_document(two_letters)), 1);
  // A scroll position unlike the default shows that Refresh passes on the stored value and leaves
  // it unchanged.
  document.editor().scroll = mypoint(5, 7);
  document.Refresh();
  const ceq* root = document.editor().root();
  const std::vector<std::string> expected = {
      "begin", "redraw", "end",
      "sizes " + std::to_string(root->box.width()) + "x" + std::to_string(root->box.height()), "scroll 5,7"};
  EXPECT_EQ(view.calls, expected);
  EXPECT_EQ(host.format_updates, 1);
  EXPECT_EQ(document.editor().scroll, mypoint(5, 7));  // Refresh does not scroll to the caret

  view.calls.clear();
  // When begin_paint returns false there is nothing to draw on, so the attempt is still recorded
  // but no redraw may follow.
  view.has_surface = false;
  document.Refresh();
  EXPECT_EQ(view.calls[0], "begin");
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "redraw"), 0);
}

TEST_F(Document, UpdateAfterLoadTakesThePathUnlessStartedEmbeddedOrAskedToKeepIt) {
  const std::filesystem::path file = "/tmp/eq.qjf";
  struct row {
    const char* name;
    bool embedded;
    bool set_path;
    bool keep_path;
    bool takes_path;
  };
  // The path is taken when set_path is true and neither embedded nor keep_path is. In the other
  // rows the path stays empty, the title stays the one OnNewDocument gave, and no recent file is
  // added.
  const row rows[] = {
      {"plain load", false, true, false, true},
      {"embedded", true, true, false, false},
      {"keep path", false, true, true, false},
      {"no set path", false, false, false, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    host.embedded = r.embedded;
    host.recent.clear();
    CVelmorantDoc& document = make();
    document.OnNewDocument();
    document.UpdateAfterLoad(&file, r.set_path, true, true, r.keep_path);
    EXPECT_EQ(document.GetPathName(), r.takes_path ? file : std::filesystem::path());
    EXPECT_EQ(document.GetTitle(), r.takes_path ? file.string() : "Equation");
    EXPECT_EQ(host.recent.size(), r.takes_path ? 1u : 0u);
  }
}

TEST(TranslatorMathML, TakesTheMathAfterTheMarkWithoutCommentCharactersAndSpacesOnlyTheFirstOfEachWord) {
  // The sample has lost the spaces between tag names and attributes, and its lines begin with a
  // percent sign. The result regains the space in the math tag and in the first mo tag, while the
  // second mostretchy stays joined; the percent signs and line breaks are gone.
  const std::string eps =
      "%!PS\r\n%MathType@Translator@5@5@MathML2\r\n%<mathdisplay='block'><mrow><mostretchy='false'>(</mo>\n"
      "%<mostretchy='false'>)</mo></mrow></math>\r\n%%EOF";
  std::string out;
  ASSERT_TRUE(CVelmorantDoc::ExtractTranslatorMathML(eps.data(), static_cast<int>(eps.size()), out));
  EXPECT_EQ(out,
            "<math display='block' ><mrow><mo stretchy='false'>(</mo><mostretchy='false'>)</mo></mrow></math>");

  struct row {
    const char* name;
    std::string data;
  };
  // A result needs an opening math tag after the mark and a closing tag after that. The second row
  // has its opening tag ahead of the mark, so the closing tag that follows the mark does not help.
  const row failing[] = {
      {"no mark", "<math><mi>x</mi></math>"},
      {"math before the mark only", "<math>MathType@Translator@5@5@MathML2</math>"},
      {"no end", "MathType@Translator@5@5@MathML2<math><mi>x</mi>"},
      {"empty", ""},
  };
  for (const row& r : failing) {
    SCOPED_TRACE(r.name);
    std::string ignored;
    EXPECT_FALSE(CVelmorantDoc::ExtractTranslatorMathML(r.data.data(), static_cast<int>(r.data.size()), ignored));
  }
}

}  // namespace
