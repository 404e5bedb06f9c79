/*
 * Drives documents through opening, saving, saving copies and importing, with real files in a
 * temporary folder and doubles for prompts, dialogs, settings and fonts. A typical test builds a
 * document from own-format text, writes a file, opens it in a second document and compares the two
 * own texts without their title lines. Prompt messages and dialog answers are scripted in the
 * fixture, so a test queues its answers before the call that asks for them and clears the messages
 * before it counts them again. The host holds the documents, including those an import adds.
 */
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/document/cvelmorant_doc.h"
#include "app/document/document_stream_header.h"
#include "app/document_test_host.h"
#include "app/document/file_types.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_params.h"
#include "convert/word/compound_file_builder.h"
#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "pictures/eps/eps_document.h"
#include "pictures/eps/picture_items.h"
#include "pictures/metafile_test_support.h"
#include "platform/app_state.h"
#include "platform/fixed_clock.h"
#include "platform/fixed_folders.h"
#include "platform/fixed_key_state.h"
#include "platform/freetype_font_engine.h"
#include "platform/memory_profile.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"
#include "platform/user_data_folders.h"
#include "../platform/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// y = (x + 1) / x
constexpr std::string_view fraction = R"(\B{\C(y)\S(187)\T(6){\B{\C(x)\S(378)\C(1)}\B{\C(x)}\V(23)}})";
// Part of the message for a refused file that is not a picture; the refusal test also checks that
// it is absent for pictures.
constexpr std::string_view incorrect_format = "This file has incorrect Velmorant Format.";

// A file that cannot be opened reads as an empty string, so a test for which that matters has to
// check that the file exists first.
std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. Binary mode keeps the '\r' line ends and the picture bytes as they
// are, and the stream closes on return, so the file can be opened right after the call.
void write_file(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The own text without its title line, which names the document's file.
std::string without_title(std::string text) {
  // Cuts from the title's start up to its '\r', which stays. Without a '\r' the count becomes huge
  // and erase() takes the rest of the text.
  const std::size_t start = text.find("\\TITLE(");
  if (start != std::string::npos) text.erase(start, text.find('\r', start) - start);
  return text;
}

// Turns the font check off so that messages about missing fonts do not mix with those the tests
// count; the test of the check turns it on again.
platform::app_state without_font_check() {
  platform::app_state state;
  state.settings.check_missing_font = 0;
  return state;
}

// The doubles with the real fonts that pictures are drawn with, and a folder for the files.
class OpenSave : public ::testing::Test {
 protected:
  // The host keeps the document behind a unique_ptr, so the returned reference outlives growth of
  // the vector, as when an import adds documents, and ends when host.documents is cleared.
  CVelmorantDoc& make() {
    host.documents.push_back(std::make_unique<CVelmorantDoc>(host));
    host.documents.back()->OnNewDocument();
    return *host.documents.back();
  }

  // A document holding the text, as opened from nowhere.
  CVelmorantDoc& holding(std::string_view text) {
    CVelmorantDoc& document = make();
    EXPECT_EQ(document.LoadOwnFormatText(own_document(text)), 1);
    return document;
  }

  // Two documents with the same equation but different files give the same text here, because the
  // title line is dropped.
  std::string own_text(const CVelmorantDoc& document) {
    std::string text;
    EXPECT_TRUE(document.write_own_text(text));
    return without_title(text);
  }

  // Opens the file in a new document; the document, or null when the open failed.
  CVelmorantDoc* open(const fs::path& file) {
    // make() has put the document into the host before the open is tried, so a refused file gives
    // null here although a document was added.
    CVelmorantDoc& document = make();
    return document.OnOpenDocument(file) ? &document : nullptr;
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& message : prompt.messages) texts.push_back(message.text);
    return texts;
  }

  fs::path file(const char* name) const { return temp.path() / name; }

  platform::memory_profile profile;
  platform::scripted_prompt prompt;
  platform::fixed_clock clock;
  platform::fixed_folders folders;
  // Members are built in this order and destroyed in reverse: the doubles must come before the
  // services made from them, and the host comes last so that its documents go while services and
  // folder still exist.
  platform::app_state state = without_font_check();
  platform::fixed_key_state keys;
  platform::freetype_font_engine fonts{VELMORANT_FONT_DIR};
  platform::services_override installed{platform::services{profile, prompt, clock, folders, state, fonts, keys}};
  temporary_folder temp;
  test_document_host host;
};

TEST(OpenDispatch, TheFirstRowWhoseTextThePathHoldsAnywhereDecides) {
  struct row {
    const char* path;
    int row;
  };
  const row rows[] = {
      {"eq.tex.qjf", 1},  // row 1 comes before the TeX row
      {"EQ.QJF", 1},
      {"CLIP.QJC", 1},
      {"drawing.pict", 1},
      {"eq.wmf", 2},
      {"eq.eps", 3},
      {"eq.PDF", 4},
      {"eq.bmp", 5},
      {"eq.jpeg", 6},
      {"eq.gif", 7},
      {"eq.png", 8},
      {"eq.svg", 9},
      {"page.htm", 10},
      {"a.mathml", 10},
      {"/home/u/notes.txt.backup/eq.amath", 11},  // ".txt" in a folder, and row 11 before row 12
      {"eq.lat", 11},
      {"eq.amath", 12},
      {"eq.mathtxt", 13},
      {"eq.doc", 14},
      {"eq", 14},
  };
  // The rows are tried in order, without regard to case, and the whole path is searched.
  // "eq.tex.qjf" holds the texts of two rows and gets the earlier one, while "eq.doc" and "eq"
  // match none and fall to row 14.
  for (const row& r : rows) {
    SCOPED_TRACE(r.path);
    EXPECT_EQ(CVelmorantDoc::open_row_of(r.path), r.row);
  }
}

TEST(NumberedTitles, EquationNAfterTheFirstGetsItsNumberBeforeTheFileNamesLastDot) {
  struct row {
    const char* path;
    int n;
    const char* title;
  };
  const row rows[] = {
      {"/eq/a.xml", 1, "/eq/a.xml"},     {"/eq/a.xml", 2, "/eq/a-2.xml"},   {"/eq/a.b.tex", 3, "/eq/a.b-3.tex"},
      {"/eq/noext", 2, "/eq/noext-2"},   {"/eq.d/noext", 2, "/eq.d/noext-2"},  // a folder's dot does not count
      {"a.xml", 12, "a-12.xml"},
  };
  // Number 1 keeps the path as it is. For 3, "/eq/a.b.tex" is split at the last dot of the file
  // name into "/eq/a.b" and ".tex", which gives "/eq/a.b-3.tex"; a name without a dot gets the
  // number at its end.
  for (const row& r : rows) {
    SCOPED_TRACE(r.path);
    EXPECT_EQ(CVelmorantDoc::numbered_path(r.path, r.n), fs::path(r.title));
  }
}

TEST_F(OpenSave, OwnFilesOpenWhateverTheirCaseAndClipFilesSkipTheirHead) {
  const std::string text = own_text(holding(fraction));
  std::string stored;
  // Unlike text above, stored keeps its title line, since it is what a saved file holds. The four
  // bytes put before it in the .QJC row are the head that the reader has to skip.
  ASSERT_TRUE(holding(fraction).write_own_text(stored));
  struct row {
    const char* name;
    std::string bytes;
  };
  const row rows[] = {
      {"eq.tex.qjf", stored},
      {"EQ.QJF", stored},
      {"CLIP.QJC", "\x01\x02\x03\x04" + stored},
      {"own-text.wmf", stored},  // no metafile: the own-format reader second
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    write_file(file(r.name), r.bytes);
    CVelmorantDoc* document = open(file(r.name));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(own_text(*document), text);
    EXPECT_EQ(document->GetPathName(), file(r.name));
    EXPECT_EQ(document->GetTitle(), file(r.name).string());
    // Loading changes the content, yet a freshly opened document must not ask to be saved.
    EXPECT_FALSE(document->IsModified());
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(OpenSave, AFileNoReaderReadsIsRefusedAndAMissingOneIsNeverMade) {
  write_file(file("empty.qjf"), "");
  CVelmorantDoc* empty = open(file("empty.qjf"));
  ASSERT_NE(empty, nullptr);  // an empty file is an empty equation
  EXPECT_FALSE(empty->IsModified());
  EXPECT_TRUE(messages().empty());

  // The message names the file and tells a picture without an equation from another file.
  const std::pair<const char*, bool> refused[] = {
      {"garbage.png", true}, {"garbage.qjf", false}, {"garbage.doc", false}, {"garbage.svg", true},
      {"garbage.pdf", true}, {"garbage.JPG", true},  {"garbage.eps", true},
  };
  for (const auto& [name, picture] : refused) {
    SCOPED_TRACE(name);
    // Cleared in each round because exactly one message is expected for each file.
    prompt.messages.clear();
    const std::string garbage(400, 'z');
    write_file(file(name), garbage);
    EXPECT_EQ(open(file(name)), nullptr);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].starts_with("Cannot open " + file(name).string() + ":\n"));
    // The two sentences exclude each other: a refused picture gets the second and not the first,
    // and other files the reverse.
    EXPECT_EQ(messages()[0].find(incorrect_format) != std::string::npos, !picture);
    EXPECT_EQ(messages()[0].find("This picture holds no Velmorant equation.") != std::string::npos, picture);
    // A refused file must keep its bytes; opening may not write to it.
    EXPECT_EQ(read_file(file(name)), garbage);
  }
  for (const char* name : {"missing.png", "missing.bmp", "missing.qjf", "missing.doc"}) {
    SCOPED_TRACE(name);
    prompt.messages.clear();
    EXPECT_EQ(open(file(name)), nullptr);
    // Opening a missing path must not leave an empty file behind, whichever reader its name
    // selects.
    EXPECT_FALSE(fs::exists(file(name)));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.messages[0].text.find("Cannot open"), std::string::npos);
  }
}

TEST_F(OpenSave, ImportFailuresNameTheFileAndNoConverterMethod) {
  const std::pair<const char*, std::string_view> files[] = {
      {"broken.mml", "<math><mfrac><mi>x</mi></math"},
      {"broken.tex", "\\frac{x}{"},
      {"broken.amath", "((((x"},
  };
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    prompt.messages.clear();
    write_file(file(name), text);
    // The result is ignored on purpose: a reader may refuse the broken text or make something of
    // it. What counts is that a message, if there is one, names the file and shows no class or
    // method name.
    open(file(name));
    bool named = false;
    for (const std::string& message : messages()) {
      EXPECT_EQ(message.find("CMl"), std::string::npos) << message;
      EXPECT_EQ(message.find("::"), std::string::npos) << message;
      named = named || message.find(file(name).string()) != std::string::npos;
    }
    EXPECT_TRUE(messages().empty() || named);
  }
}

TEST_F(OpenSave, EpsFilesAreReadToTheirBoundsAndAPdfOfAnySizeFindsItsBlockAtTheEnd) {
  CVelmorantDoc& source = holding(fraction);
  const std::string text = own_text(source);
  std::string packed;
  ASSERT_TRUE(packed_equation(source.editor(), packed));
  // packed_length() gives the room to reserve for the encoded text, and pack_six_bit() returns the
  // length it wrote, to which the string is then cut. Without the cut, unused zero bytes could end
  // up in the data block.
  std::string encoded(static_cast<std::size_t>(packed_length(static_cast<int>(packed.size()))), '\0');
  encoded.resize(static_cast<std::size_t>(pack_six_bit(packed.data(), encoded.data(), static_cast<int>(packed.size()))));
  const std::string block = eps_data_block(encoded);

  // A DOS EPS file: its head gives where the PostScript section starts and how long it is.
  const auto dos_eps = [](const std::string& section) {
    std::string head(32, '\0');
    const std::uint32_t fields[] = {0xC6D3D0C5u, 32u, static_cast<std::uint32_t>(section.size())};
    for (int f = 0; f < 3; ++f) {
      // Writes each field with its lowest byte first: 0xC6D3D0C5 becomes C5 D0 D3 C6, and the
      // start offset 32 becomes 20 00 00 00 in bytes 4 to 7. The three fields fill 12 bytes, and
      // the rest of the 32-byte head stays zero.
      for (int i = 0; i < 4; ++i) head[4 * f + i] = static_cast<char>((fields[f] >> (8 * i)) & 0xFF);
    }
    return head + section;
  };
  // One comment line of 299,002 bytes, longer than the 204,800 bytes named below. It pushes the
  // block out of reach in the late EPS file, while the PDF with the same padding must still open.
  const std::string padding = "%" + std::string(299'000, 'p') + "\r";
  struct row {
    const char* name;
    std::string bytes;
    bool opens;
  };
  const row rows[] = {
      {"plain.eps", "%!PS-Adobe-3.0 EPSF-3.0\r" + block + "%%EOF\r", true},
      {"dos.eps", dos_eps("%!PS-Adobe-3.0 EPSF-3.0\r" + block), true},
      {"dos-late.eps", dos_eps("%!PS-Adobe-3.0 EPSF-3.0\r" + padding + block), false},  // behind 204,800 bytes
      {"big.pdf", "%PDF-1.4\r" + padding + "%%EOF\r" + block, true},
      {"tiny.pdf", "%PDF-1.4\r", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    write_file(file(r.name), r.bytes);
    CVelmorantDoc* document = open(file(r.name));
    ASSERT_EQ(document != nullptr, r.opens);
    if (document != nullptr) {
      EXPECT_EQ(own_text(*document), text);
    }
  }
}

TEST_F(OpenSave, APdfWrittenByTheWriterAndPaddedPastTheOldLimitReopens) {
  CVelmorantDoc& source = holding(fraction);
  ASSERT_TRUE(source.WritePdfFile(file("eq.pdf")));
  std::string pdf = read_file(file("eq.pdf"));
  ASSERT_TRUE(pdf.starts_with("%PDF"));
  // The padding goes behind the first line so that the file still starts with %PDF. It moves the
  // rest by 300,002 bytes without correcting the offsets stored in the file, so finding the
  // equation must not depend on them.
  pdf.insert(pdf.find('\n') + 1, "%" + std::string(300'000, 'p') + "\n");
  write_file(file("big.pdf"), pdf);
  for (const char* name : {"eq.pdf", "big.pdf"}) {
    SCOPED_TRACE(name);
    CVelmorantDoc* document = open(file(name));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(own_text(*document), own_text(source));
  }
}

TEST_F(OpenSave, SvgFilesShorterThanAHundredBytesOrWithFewDataBytesOpenNothing) {
  const std::string short_data = "<svg><!--QJFDATA " + encode_equation_data("123456789") + "--></svg>";
  // The 100 blanks make the file long enough, which leaves the nine data bytes as the reason to
  // refuse it. The next file has 99 bytes, one below the limit.
  write_file(file("short.svg"), short_data + std::string(100, ' '));
  EXPECT_EQ(open(file("short.svg")), nullptr);
  write_file(file("tiny.svg"), std::string(99, ' '));
  EXPECT_EQ(open(file("tiny.svg")), nullptr);
}

TEST_F(OpenSave, AStoredDocumentOpensThroughTheFallbackRow) {
  CVelmorantDoc& source = holding(fraction);
  document_archive archive;
  ASSERT_TRUE(source.Serialize(archive));
  // The name has no extension of a known type, so the reader has to recognise the serialized bytes
  // by their content.
  write_file(file("stored.bin"), archive.bytes);
  CVelmorantDoc* document = open(file("stored.bin"));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(own_text(*document), own_text(source));
}

// An equation object saved from a .docx (oleObject1.bin) and raw MTEF open through the same row.
TEST_F(OpenSave, AnEquationObjectAndRawMtefOpenThroughTheFallbackRow) {
  // MTEF 5: a line holding x.
  const std::string mtef("\x05\x01\x00\x06\x09" "DSMT6\x00\x00" "\x01\x00\x02\x00\x83x\x00\x00\x00", 21);
  // The stream's header is 28 bytes long: its own length stands at offset 0 and the MTEF's length,
  // here 21, at offset 8. The MTEF follows directly.
  std::vector<std::uint8_t> native(28, 0);
  compound_test::put_u16(native, 0, 28);
  compound_test::put_u32(native, 8, static_cast<std::uint32_t>(mtef.size()));
  native.insert(native.end(), mtef.begin(), mtef.end());
  compound_test::builder object;
  object.stream(0, u"Equation Native", native);
  const std::vector<std::uint8_t> ole = object.build();
  write_file(file("oleObject1.bin"), std::string(ole.begin(), ole.end()));
  write_file(file("x.mtef"), mtef);
  for (const char* name : {"oleObject1.bin", "x.mtef"}) {
    SCOPED_TRACE(name);
    CVelmorantDoc* document = open(file(name));
    ASSERT_NE(document, nullptr);
    // The x of the MTEF comes back as \C(x) in the own text, so finding "(x)" shows that the
    // equation was read and not just accepted.
    EXPECT_NE(own_text(*document).find("(x)"), std::string::npos) << own_text(*document);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(OpenSave, SaveAsTakesTheChosenTypeOrTheNamesAndAppendsTheTypesExtensionToANameWithout) {
  // With these settings the row that saves "page" as MathML expects the extension .html.
  state.import_export.mathml_exp_html_header = 1;
  state.import_export.mathml_imp_use_math_block_for_ms_word = 0;
  struct row {
    const char* name;
    int chosen;
    const char* written;
    int type;
    std::string_view starts;
  };
  // An extension that names no type, such as ".equation" or ".bc", is kept as part of the name and
  // gets ".qjf" behind it. The empty start in the MathML row matches any content, so that row
  // checks the file's name and type.
  const row rows[] = {
      {"eq", save_png, "eq.png", save_png, "\x89PNG"},
      {"eq.svg", save_png, "eq.svg", save_png, "\x89PNG"},  // a chosen type wins over the name
      {"pic.gif", save_qjf, "pic.gif", save_gif, "GIF8"},   // the own type lets the name decide
      {"page", save_mathml, "page.html", save_mathml, ""},
      {"longname.equation", save_qjf, "longname.equation.qjf", save_qjf, "\\INFORMATION"},
      {"a.bc", save_qjf, "a.bc.qjf", save_qjf, "\\INFORMATION"},
      {"plain", save_plain_tex, "plain.tex", save_plain_tex, "$$"},
      {"pic", save_bmp, "pic.bmp", save_bmp, "BM"},
      {"pic", save_jpeg, "pic.jpg", save_jpeg, "\xFF\xD8"},
      {"doc", save_pdf, "doc.pdf", save_pdf, "%PDF"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    CVelmorantDoc& document = holding(fraction);
    // The edit marks the document as modified, so that the check for an unmodified document below
    // proves that the save cleared the mark.
    ASSERT_TRUE(document.editor().type_char('z', false));
    host.dialog_script.answers.push_back({file(r.name).string(), r.chosen});
    // An empty path makes DoSave ask the dialog, which takes the answer queued above. The true
    // makes the document take over the chosen path and type; with false it just writes a copy.
    ASSERT_TRUE(document.DoSave({}, true));
    // Checked before the content, because a missing file would read as empty and so pass the row
    // whose expected start is empty.
    ASSERT_TRUE(fs::exists(file(r.written)));
    EXPECT_TRUE(read_file(file(r.written)).starts_with(r.starts));
    EXPECT_EQ(document.save_type(), r.type);
    EXPECT_EQ(document.GetPathName(), file(r.written));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(host.dialog_script.offers.back().title_id, document_dialogs::title_save_as);
  }
}

TEST_F(OpenSave, SavingACopyAsPngLeavesTheOwnFilesTypeSoSaveStillWritesItsEquation) {
  {
    std::string stored;
    ASSERT_TRUE(holding(fraction).write_own_text(stored));
    write_file(file("b.qjf"), stored);
  }
  CVelmorantDoc* document = open(file("b.qjf"));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->save_type(), save_qjf);
  // Makes the document differ from b.qjf, so the last comparison can tell whether the final save
  // wrote the edited equation or left the old file.
  ASSERT_TRUE(document->editor().type_char('q', false));
  const std::string edited = own_text(*document);

  // The framework's save-a-copy, then Save Copy As, both as PNG.
  host.dialog_script.answers.push_back({file("copy1.png").string(), save_png});
  ASSERT_TRUE(document->DoSave({}, false));
  host.dialog_script.answers.push_back({file("copy2").string(), save_png});
  ASSERT_TRUE(document->OnFileSaveCopyAs());
  EXPECT_TRUE(read_file(file("copy1.png")).starts_with("\x89PNG"));
  // Save Copy As with a chosen type leaves the typed name alone, so the PNG lies in "copy2"
  // without an extension.
  EXPECT_TRUE(read_file(file("copy2")).starts_with("\x89PNG"));
  EXPECT_TRUE(document->IsModified());  // only copies were written
  EXPECT_EQ(document->save_type(), save_qjf);
  EXPECT_EQ(document->GetPathName(), file("b.qjf"));

  // Another document saved as PNG does not pass its type on either.
  CVelmorantDoc& other = holding(fraction);
  host.dialog_script.answers.push_back({file("other").string(), save_png});
  ASSERT_TRUE(other.DoSave({}, true));
  // Opened after another document was saved as PNG: the type has to come from this file and not
  // from the last save made anywhere.
  CVelmorantDoc* reopened_before = open(file("b.qjf"));
  ASSERT_NE(reopened_before, nullptr);
  EXPECT_EQ(reopened_before->save_type(), save_qjf);

  // With its type still the own format, the document writes own text to its path. Had a copy
  // changed the type to PNG, picture bytes would have replaced the equation here.
  ASSERT_TRUE(document->DoSave(document->GetPathName(), true));
  EXPECT_FALSE(document->IsModified());
  CVelmorantDoc* reopened = open(file("b.qjf"));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(own_text(*reopened), edited);
}

TEST_F(OpenSave, SaveCopyAsTakesTheIndexAsTheTypeAndTheOwnEntryOrNoneFromTheName) {
  CVelmorantDoc& document = holding(fraction);
  ASSERT_TRUE(document.editor().type_char('z', false));
  struct row {
    const char* name;
    int index;
    const char* written;
    std::string_view starts;
  };
  // With the own entry or an index of -1 the name decides: "pic.svg" becomes an SVG file, and
  // "copy", which names no type, becomes "copy.qjf".
  const row rows[] = {
      {"copy", save_qjf, "copy.qjf", "\\INFORMATION"},
      {"copy", -1, "copy.qjf", "\\INFORMATION"},
      {"pic.svg", save_qjf, "pic.svg", "<?xml"},
      {"doc", save_pdf, "doc", "%PDF"},  // a chosen type keeps the name as typed
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.written);
    host.dialog_script.answers.push_back({file(r.name).string(), r.index});
    ASSERT_TRUE(document.OnFileSaveCopyAs());
    EXPECT_TRUE(read_file(file(r.written)).starts_with(r.starts));
  }
  // Four copies later the document is as before: still modified, without a path and without a
  // type.
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(document.GetPathName().empty());
  EXPECT_EQ(document.save_type(), save_none);
  // With no answer left, the scripted dialog acts as if it had been cancelled.
  host.dialog_script.answers.clear();
  EXPECT_FALSE(document.OnFileSaveCopyAs());  // cancelled
}

TEST_F(OpenSave, SaveWithAPathUsesTheDocumentsTypeFromTwoOnElseThePathsType) {
  write_file(file("x.tex"), "");
  CVelmorantDoc* tex = open(file("x.tex"));
  ASSERT_NE(tex, nullptr);
  // Opening the empty x.tex has set the document's type; this fills in an equation and must leave
  // the type as it is, so the save writes a whole LaTeX document.
  ASSERT_EQ(tex->LoadOwnFormatText(own_document(fraction)), 1);
  EXPECT_EQ(tex->save_type(), save_ams_latex);
  ASSERT_TRUE(tex->DoSave(file("x.tex"), true));
  EXPECT_NE(read_file(file("x.tex")).find("\\documentclass"), std::string::npos);

  CVelmorantDoc& fresh = holding(fraction);
  ASSERT_TRUE(fresh.DoSave(file("new"), true));  // no type yet: the name's, else the own file
  EXPECT_TRUE(fs::exists(file("new.qjf")));
  EXPECT_EQ(fresh.GetPathName(), file("new.qjf"));
  EXPECT_EQ(fresh.save_type(), save_qjf);
}

TEST_F(OpenSave, ANoAnswerToTheWidthQuestionSavesNothing) {
  CVelmorantDoc& document = holding(fraction);
  ASSERT_TRUE(document.editor().set_spacing(117, cunit(cunit::pt, 1.0f)));  // one point
  // The narrow width set above makes the save ask first. The same document is then saved again
  // with yes, which shows that the refusal left it fit to be saved.
  prompt.answers.push_back(platform::message_answer::no);
  EXPECT_FALSE(document.DoSave(file("wide.qjf"), true));
  EXPECT_FALSE(fs::exists(file("wide.qjf")));
  prompt.answers.push_back(platform::message_answer::yes);
  EXPECT_TRUE(document.DoSave(file("wide.qjf"), true));
  EXPECT_TRUE(fs::exists(file("wide.qjf")));
  // Both questions found a scripted answer; one question more would have been counted here.
  EXPECT_EQ(prompt.unscripted_questions, 0);
}

// The process may write at most `bytes` bytes into any file while it lives; writes past that fail
// with EFBIG instead of stopping the process.
class file_size_limit {
 public:
  explicit file_size_limit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // The default action of SIGXFSZ ends the process, so it is ignored before the limit is set; a
    // write past the limit then returns an error that the save can handle.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~file_size_limit() {
    // The limit goes first and the handler second: the other way round, a write in between could
    // still end the process.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  // A copy would restore the old limit a second time, possibly while another object still needs
  // its own.
  file_size_limit(const file_size_limit&) = delete;
  file_size_limit& operator=(const file_size_limit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = SIG_DFL;
};

TEST_F(OpenSave, ASaveThatFailsHalfWayLeavesTheOldFileWholeAndTheDocumentModified) {
  CVelmorantDoc& document = holding(fraction);
  ASSERT_TRUE(document.DoSave(file("kept.qjf"), true));
  const std::string old_bytes = read_file(file("kept.qjf"));
  // Adds 200 characters, far more than the 16 bytes of room the limit below leaves beyond the old
  // file's size, so the write fails after it has begun.
  for (int i = 0; i < 200; ++i) document.editor().type_char('a', false);
  ASSERT_TRUE(document.IsModified());
  {
    // The limit holds for the whole process, so the block ends it right after the save and before
    // anything else writes.
    const file_size_limit limit(old_bytes.size() + 16);
    EXPECT_FALSE(document.DoSave(file("kept.qjf"), true));
  }
  EXPECT_EQ(read_file(file("kept.qjf")), old_bytes);
  EXPECT_TRUE(document.IsModified());
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(temp.path())) left.push_back(entry.path().filename());
  // The old file is the only entry in the folder: a failed save must also remove whatever it wrote
  // beside it.
  EXPECT_EQ(left, std::vector<fs::path>{"kept.qjf"});
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_NE(prompt.messages[0].text.find("could not be written"), std::string::npos);
}

TEST_F(OpenSave, MissingFontsAreReplacedByAnInstalledPartnerOrListed) {
  state.settings.check_missing_font = 1;
  state.installed_fonts.assign({"VAVavururu2"});
  CVelmorantDoc& document = holding(fraction);
  // Asks for a font that is not in the installed list, while its partner is. The check must put
  // the partner into the same slot.
  ASSERT_TRUE(document.editor().set_font_name(5, mystring("VUVivuzove")));
  document.CheckMissingFonts();
  EXPECT_EQ(document.editor().font_name(5).view(), "VAVavururu2");

  // Without installed fonts there is no partner to take, so the check has to report the font by
  // name.
  state.installed_fonts.assign({});
  ASSERT_TRUE(document.editor().set_font_name(5, mystring("VUVivuzove")));
  prompt.messages.clear();
  document.CheckMissingFonts();
  ASSERT_EQ(prompt.messages.size(), 2u);
  EXPECT_NE(prompt.messages[0].text.find("VUVivuzove"), std::string::npos);

  // The fonts are still missing; an embedded document keeps quiet about them.
  host.embedded = true;
  prompt.messages.clear();
  document.CheckMissingFonts();
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(OpenSave, TheWmfNoticeFollowsAWrittenMetafileOnlyWhileItsSettingIsOne) {
  CVelmorantDoc& document = holding(fraction);
  ASSERT_TRUE(document.WriteWmfFile(file("eq.wmf")));
  EXPECT_TRUE(drawn_without_bitmaps(emf_records_of(read_file(file("eq.wmf"))), true));
  ASSERT_EQ(host.dialog_script.notices.size(), 1u);
  EXPECT_EQ(host.dialog_script.notices[0].second, "NoticeFontWMF");
  CVelmorantDoc* reopened = open(file("eq.wmf"));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(own_text(*reopened), own_text(document));

  // No value was set before the first write, so the notice shows by default. With 0 the file is
  // still written and the count of notices stays at one.
  profile.write_int("DIVevedav", "NoticeFontWMF", 0);
  ASSERT_TRUE(document.WriteWmfFile(file("quiet.wmf")));
  EXPECT_EQ(host.dialog_script.notices.size(), 1u);
}

TEST_F(OpenSave, TheDefaultSettingsGoIntoTheStyleSetFolderWithoutContent) {
  // Points the folder double into the temporary folder, which is where the settings file is then
  // expected.
  folders = platform::fixed_folders(temp.path() / "Documents", temp.path() / "config", {});
  CVelmorantDoc& document = holding(fraction);
  ASSERT_TRUE(document.SaveDefaultSettings());
  const std::optional<fs::path> style_sets = platform::get_style_sets_folder();
  ASSERT_TRUE(style_sets);
  const std::string settings = read_file(*style_sets / "DefaultSetting7.5.qjd");
  EXPECT_NE(settings.find("\\SETTING"), std::string::npos);
  // The document holds a fraction, so a missing \CONTENT shows that its equation was left out on
  // purpose and not for want of one.
  EXPECT_EQ(settings.find("\\CONTENT"), std::string::npos);
}

TEST_F(OpenSave, InsertedMathMLThatIsRefusedLeavesTheFlagsButRefreshesTheView) {
  recording_view view;
  CVelmorantDoc& document = holding(fraction);
  document.attach_view(&view);
  const std::string before = own_text(document);
  // The markup breaks off inside a tag, so nothing is inserted: text and modified flag stay as
  // they were, but the view is still told to redraw.
  document.InsertMathML(mystring("<math><mi>"));
  EXPECT_FALSE(document.IsModified());
  EXPECT_EQ(own_text(document), before);
  EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), "redraw"), view.calls.end());
}

// The MathML reader answers once it is built; until then the multi-equation cases cannot run.
std::string math_elements(int count) {
  std::string page = "<html><body>";
  for (int i = 0; i < count; ++i) page += "<math><mi>x</mi><mn>" + std::to_string(i) + "</mn></math>";
  return page + "</body></html>";
}

TEST_F(OpenSave, AMathMLFileWithThreeMathElementsOpensThreeNumberedDocuments) {
  write_file(file("a.xml"), math_elements(3));
  // The caller's document takes the first equation and the plain file name; the host adds two more
  // for the others, numbered from 2.
  CVelmorantDoc& first = make();
  ASSERT_TRUE(first.OnOpenDocument(file("a.xml")));
  ASSERT_EQ(host.documents.size(), 3u);
  EXPECT_EQ(host.documents[0]->GetTitle(), file("a.xml").string());
  EXPECT_EQ(host.documents[1]->GetTitle(), file("a-2.xml").string());
  EXPECT_EQ(host.documents[2]->GetTitle(), file("a-3.xml").string());
  EXPECT_EQ(host.documents[2]->save_type(), save_mathml);

  state.import_export.mathml_imp_all_mathtags = 0;
  // Destroys the three documents, so first must not be used from here on. With the setting at 0
  // the same file fills one document and adds none.
  host.documents.clear();
  CVelmorantDoc& only = make();
  ASSERT_TRUE(only.OnOpenDocument(file("a.xml")));
  EXPECT_EQ(host.documents.size(), 1u);
}

TEST_F(OpenSave, AMathMLFileWithManyMathElementsOpensTheFirstOnesAndSaysHowManyWereLeftOut) {
  // Four elements more than the limit, and the message has to give exactly that number. The
  // caller's own document counts towards the limit.
  write_file(file("many.xml"), math_elements(CVelmorantDoc::max_file_equations + 4));
  CVelmorantDoc& first = make();
  ASSERT_TRUE(first.OnOpenDocument(file("many.xml")));
  EXPECT_EQ(host.documents.size(), CVelmorantDoc::max_file_equations);
  ASSERT_FALSE(prompt.messages.empty());
  EXPECT_NE(prompt.messages.back().text.find("4 are left out"), std::string::npos);
}

}  // namespace
