/*
 * Runs the .docx import on packages on disk and compares what it leaves: the file list, the text
 * of the files, the log and the result code. Packages are fixtures, a corpus document, or archives
 * put together member by member in a temporary folder, so a case can leave out or spoil a single
 * part. Items share one counter, so a change in reading order shows as changed names p_N. Two
 * outcomes are kept apart: a gap passed over with a message while the result stays ok, and a
 * refusal with a code. CDocxPackage is also read directly, on archives with a forged member size.
 */
#include <gtest/gtest.h>

#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert/word/docx_package.h"
#include "convert/word/word_class_ids.h"
#include "convert/word/word_import.h"
#include "convert/word/word_import_status.h"
#include "platform/temporary_folder.h"
#include "docx_test_package.h"
#include "word_test_support.h"

namespace {

using namespace docx_test;

// Equations and pictures draw their numbers from one counter. With six equations ahead of the
// picture, contents fills p_1.tmp to p_6.tmp and the picture is p_7.png; with two equations it is
// p_3.png. A new entry in contents therefore shifts the picture names too.
struct golden {
  const char* fixture;
  std::vector<std::string> contents;  // equation files p_1.tmp, p_2.tmp ... in order
  std::vector<std::string> pictures;  // below pic/
};

// The fixtures' Office Math as the import leaves it: the content line of each equation file.
const golden goldens[] = {
    {"pandoc_math.docx",
     {"\\B{\\T(6){\\B{\\C(c)}\\B{\\C(a)\\S(378)\\C(b)}\\V(23)}}",
      "\\B{\\C(x)\\T(17){\\B{\\C(2)}}\\S(378)\\T(11, 0){\\B{\\C(y)}\\V(0)}}",
      "\\B{\\T(39){\\B{\\C(i)}\\B{\\C(i)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}\\S(187)\\T(6){\\B{\\C(2)}\\B{\\C(n)"
      "\\T(0,3){\\B{\\C(n)\\S(378)\\C(1)}\\V(3)\\V(4)}}\\V(23)}}",
      "\\B{\\C(sin)\\C(x)}",
      "\\B{\\T(46){\\B{\\C(a)}\\V(42)}}",
      "\\B{\\T(0,3){\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(1)}\\B{\\C(0)}}\\R(0,1){\\B{\\C(0)}\\B{\\C(1)}}}}\\V(3)\\V(4)}}"},
     {"p_7.png"}},
    {"python_docx_math.docx",
     {"\\B{\\C(x)\\T(17){\\B{\\C(2)}}}", "\\B{\\T(11, 0){\\B{\\C(y)}\\V(0)}}"},
     {"p_3.png"}},
    {"libreoffice_math.docx",
     {"\\B{\\T(6){\\B{\\C(c)}\\B{\\C(a)\\S(378)\\C(b)}\\V(23)}}",
      "\\B{\\C(x)\\T(17){\\B{\\C(2)}}\\S(378)\\T(11, 0){\\B{\\C(y)}\\V(0)}}",
      "\\B{\\T(37){\\B{\\C(i)}\\B{\\C(i)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}\\S(187)\\T(6){\\B{\\C(2)}\\B{\\C(n)"
      "\\T(0,3){\\B{\\C(n)\\S(378)\\C(1)}\\V(3)\\V(4)}}\\V(23)}}",
      "\\B{\\C(s)\\C(x)}",
      "\\B{\\T(46){\\B{\\C(a)}\\V(42)}}",
      "\\B{\\T(0,3){\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(1)}\\B{\\C(0)}}\\R(0,1){\\B{\\C(0)}\\B{\\C(1)}}}}\\V(3)\\V(4)}}"},
     {"p_7.png"}},
};

// Builds the expected file list and log beside the checks of content, then compares both as a
// whole, so that an extra file, a missing one or a stray message fails even when the contents
// match.
TEST(DocxEquationReader, ImportsTheFixturesOfRealTools) {
  for (const golden& g : goldens) {
    SCOPED_TRACE(g.fixture);
    // A fresh folder for each fixture keeps p_1.tmp and its followers of one import from meeting
    // those of the next.
    temporary_folder folder;
    const import_result result = import_docx(word_fixtures() / g.fixture, folder);
    ASSERT_TRUE(result.ok) << result.log;
    std::vector<std::string> expectedFiles;
    // The counter k starts at 1 because it is the number in the file name; the matching entry of
    // contents is k - 1.
    for (std::size_t k = 1; k <= g.contents.size(); ++k) {
      expectedFiles.push_back("p_" + std::to_string(k) + ".tmp");
      EXPECT_EQ(content_line(read_text(result.folder / expectedFiles.back())), g.contents[k - 1]) << k;
    }
    // The log holds one heading with the source path, then a "To:" line for each picture. Equation
    // files add no line, so the wording and the indents here must follow the import exactly.
    std::string log = "\n Convert: " + (word_fixtures() / g.fixture).string() + "\n";
    for (const std::string& picture : g.pictures) {
      expectedFiles.push_back("pic/" + picture);
      log += "      To: " + (result.folder / "pic" / picture).string() + "\n";
      const std::vector<std::uint8_t> png = read_bytes(result.folder / "pic" / picture);
      // The first eight bytes must be the PNG signature. The min keeps the range inside a file
      // shorter than that, which then fails the comparison instead of being read past its end.
      EXPECT_EQ(std::string(png.begin(), png.begin() + std::min<std::size_t>(png.size(), 8)), "\x89PNG\r\n\x1a\n");
    }
    // Order counts: the equation files come first, then the pictures with their pic/ prefix.
    EXPECT_EQ(result.files, expectedFiles);
    EXPECT_EQ(result.log, log);
  }
}

// The public corpus's document: five equations in its body and one in its footnote, each one of the
// own text.
TEST(DocxEquationReader, ImportsEveryEquationOfThePublicDocument) {
  // The corpus is optional. Without it the case is reported as skipped, not as failed.
  const std::filesystem::path source = word_corpora() / "word" / "pandoc" / "equations.docx";
  if (!std::filesystem::exists(source)) GTEST_SKIP() << "no corpora at " << source;
  temporary_folder folder;
  // The third argument 0 leaves the pictures out, so the list holds equation files alone and its
  // size can be compared with the number of equations.
  const import_result result = import_docx(source, folder, 0);
  ASSERT_TRUE(result.ok) << result.log;
  ASSERT_EQ(result.files.size(), 6u);
  for (const std::string& file : result.files) {
    // rfind with start position 0 can match at the front alone, so this asks whether the content
    // line begins with an opening \B group, whatever follows.
    EXPECT_EQ(content_line(read_text(result.folder / file)).rfind("\\B{", 0), 0u) << file;
  }
}


// A member whose stored data is the deflated `actual` while it declares `declared` bytes.
void write_forged_zip(const std::filesystem::path& path, const std::string& name, const std::string& actual,
                      uLong declared) {
  // The ASSERT macros leave just this helper, not the test that called it; the caller goes on and
  // has to notice a half-written archive by its own checks.
  const zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  zip_fileinfo info{};
  // Raw deflate data, as a ZIP member holds it.
  z_stream stream{};
  // The negative window bits make zlib write bare deflate data without its header and checksum,
  // which is the form a ZIP member needs. The zeroed stream above matters as well: null allocator
  // fields select zlib's own allocation.
  ASSERT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH must reach
  // Z_STREAM_END; a smaller buffer could stop it halfway.
  std::string packed(deflateBound(&stream, static_cast<uLong>(actual.size())), '\0');
  // next_in may be declared without const, depending on how zlib is configured. The cast is sound
  // because deflate reads its input and does not write to it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(actual.data()));
  stream.avail_in = static_cast<uInt>(actual.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // Cuts the buffer from the bound down to the bytes produced, while the stream still holds its
  // count.
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  // The last argument 1 opens the member in raw mode: minizip stores the bytes as they are handed
  // over and takes size and checksum from the closing call. Without it the data would be deflated
  // a second time and the declared size would be minizip's own count.
  ASSERT_EQ(zipOpenNewFileInZip2(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 1), ZIP_OK);
  ASSERT_EQ(zipWriteInFileInZip(zip, packed.data(), static_cast<unsigned>(packed.size())), ZIP_OK);
  // The checksum is that of the real content, which leaves the declared size as the one forged
  // value.
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(actual.data()), static_cast<uInt>(actual.size()));
  ASSERT_EQ(zipCloseFileInZipRaw(zip, declared, crc), ZIP_OK);
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}


// Every file the import wrote lies inside the output folder: the source folder holds nothing else.
void expect_nothing_outside(const temporary_folder& folder) {
  // The names are relative to the temporary folder. Allowed are the source document itself and
  // whatever begins with out/, the folder the import writes to.
  for (const std::string& file : files_below(folder.path())) {
    EXPECT_TRUE(file == "in.docx" || file.rfind("out/", 0) == 0) << file;
  }
}

// The picture part a relationship names is found through the package's own rules (relative to
// word/, absolute from the root), and never outside the package; the written file takes its
// name from the counter and a plain extension only.
TEST(DocxEquationReader, ResolvesRelationshipTargetsInsideThePackageOnly) {
  struct row {
    const char* target;
    const char* member;   // the member the package holds
    const char* written;  // below pic/, or null when passed over
  };
  // Each package does hold the member named here, so a passed-over row is due to its path and not
  // to absence. Relative to word/, "media/x.a/../../b" becomes word/b, which has no extension and
  // is written as .bin. In "media/pic.p/ng" the last dot belongs to a folder, so "p/ng" must not
  // become an extension. The two evil.png targets climb above the root; a resolver that merely
  // stopped at the root would find the member.
  const row rows[] = {
      {"media/image1.png", "word/media/image1.png", "p_1.png"},
      {"/word/media/image1.png", "word/media/image1.png", "p_1.png"},
      {"./media/../media/image1.emf", "word/media/image1.emf", "p_1.emf"},
      {"media/x.a/../../b", "word/b", "p_1.bin"},
      {"media/pic.p/ng", "word/media/pic.p/ng", "p_1.bin"},
      {"../../../../evil.png", "evil.png", nullptr},
      {"/../evil.png", "evil.png", nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.target);
    temporary_folder folder;
    const std::filesystem::path source = folder.path() / "in.docx";
    write_zip(source, {{"word/document.xml", document_xml(picture("rId1"))},
                       {"word/_rels/document.xml.rels", relationships({{"rId1", r.target}})},
                       {r.member, "PICTURE"}});
    const import_result result = import_docx(source, folder);
    ASSERT_TRUE(result.ok) << result.log;
    // Passing over the sole picture still counts as success: the result is ok, the file list is
    // empty and the log carries the image message.
    if (r.written == nullptr) {
      EXPECT_EQ(result.files, std::vector<std::string>{});
      EXPECT_NE(result.log.find(word_message_image), std::string::npos);
    } else {
      EXPECT_EQ(read_text(result.folder / "pic" / r.written), "PICTURE");
    }
    expect_nothing_outside(folder);
  }
}

// Equations are found wherever a reader of the document meets them: in tables and text boxes of
// the main part (alternate content read once, by its first choice), in each footnote, endnote and
// comment where its reference stands (a note named twice read once, a note never named not at
// all), and in each header and footer where its section names it, with pictures found through
// the relationships of their own part.
TEST(DocxEquationReader, FindsEquationsInNotesHeadersFootersTablesAndTextBoxesInReadingOrder) {
  // The same box goes into both the Choice and the Fallback, so reading both branches would give
  // the letter c twice and shift the numbers after it.
  const std::string textBox = "<w:txbxContent>" + office_math_of("c") + "</w:txbxContent>";
  // Footnote 1 is referenced in the first paragraph and again after the comment, and the header is
  // named twice in the section. The second mention must add neither a file nor a number.
  const std::string body =
      "<w:p><m:oMath><m:r><m:t>a</m:t></m:r></m:oMath><w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p>"
      "<w:tbl><w:tr><w:tc>" + office_math_of("b") + "</w:tc></w:tr></w:tbl>"
      "<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing>" + textBox +
      "</w:drawing></mc:Choice><mc:Fallback><w:pict>" + textBox + "</w:pict></mc:Fallback></mc:AlternateContent>"
      "<w:endnoteReference w:id=\"2\"/><w:commentReference w:id=\"0\"/><w:footnoteReference w:id=\"1\"/></w:r></w:p>"
      "<w:sectPr><w:headerReference r:id=\"rIdH\"/><w:footerReference r:id=\"rIdF\"/>"
      "<w:headerReference r:id=\"rIdH\"/></w:sectPr>";
  temporary_folder folder;
  const std::filesystem::path source = folder.path() / "in.docx";
  // Footnote 5 stands first in its part but has no reference, so its letter u must not turn up,
  // and note 1 has to be found by its id and not by position. The picture's rId1 is defined in the
  // header's relationships alone; looking it up in those of the main part would find nothing.
  write_zip(source,
            {{"word/document.xml", document_xml(body)},
             {"word/_rels/document.xml.rels",
              relationships({{"rIdN", "footnotes.xml", "footnotes"}, {"rIdE", "endnotes.xml", "endnotes"},
                             {"rIdC", "comments.xml", "comments"}, {"rIdH", "header1.xml", "header"},
                             {"rIdF", "footer1.xml", "footer"}})},
             {"word/footnotes.xml", part_xml("w:footnotes", "<w:footnote w:id=\"5\">" + office_math_of("u") +
                                                                "</w:footnote><w:footnote w:id=\"1\">" +
                                                                office_math_of("f") + "</w:footnote>")},
             {"word/endnotes.xml", part_xml("w:endnotes", "<w:endnote w:id=\"2\">" + office_math_of("e") + "</w:endnote>")},
             {"word/comments.xml", part_xml("w:comments", "<w:comment w:id=\"0\">" + office_math_of("k") + "</w:comment>")},
             {"word/header1.xml", part_xml("w:hdr", office_math_of("h") + picture("rId1"))},
             {"word/_rels/header1.xml.rels", relationships({{"rId1", "media/logo.png"}})},
             {"word/media/logo.png", "LOGO"},
             {"word/footer1.xml", part_xml("w:ftr", office_math_of("g"))}});
  const import_result result = import_docx(source, folder);
  ASSERT_TRUE(result.ok) << result.log;
  // One letter per equation in reading order: a in the body, f from the footnote, b in the table,
  // c in the text box, e and k from the endnote and the comment, h in the header, g in the footer.
  const std::string letters = "afbcekhg";
  std::vector<std::string> expected;
  for (std::size_t k = 0; k < letters.size(); ++k) {
    // The header's picture stands between h and g and takes number 8. So h, at k = 6, is p_7.tmp,
    // while g, at k = 7, skips one and is p_9.tmp.
    const std::string file = "p_" + std::to_string(k < 7 ? k + 1 : k + 2) + ".tmp";
    expected.push_back(file);
    EXPECT_EQ(content_line(read_text(result.folder / file)), std::string("\\B{\\C(") + letters[k] + ")}") << file;
  }
  // Pictures are listed after all equation files, although this one's number lies before that of
  // the last equation.
  expected.push_back("pic/p_8.png");
  EXPECT_EQ(result.files, expected);
  EXPECT_EQ(read_text(result.folder / "pic" / "p_8.png"), "LOGO");
}

// A note, header or footer that is named but cannot be read is passed over with a message; the
// rest of the document is imported.
TEST(DocxEquationReader, PassesOverNotesAndHeadersThatCannotBeRead) {
  const std::string body = "<w:p><w:r><w:footnoteReference w:id=\"1\"/><w:endnoteReference w:id=\"1\"/></w:r></w:p>" +
                           office_math_of("a") + "<w:sectPr><w:headerReference r:id=\"rIdH\"/></w:sectPr>";
  temporary_folder folder;
  const std::filesystem::path source = folder.path() / "in.docx";
  // Three ways to fail: the footnotes part is broken XML, the endnotes have no relationship at
  // all, and the header's relationship names a member the package does not hold.
  write_zip(source, {{"word/document.xml", document_xml(body)},
                     {"word/_rels/document.xml.rels",
                      relationships({{"rIdN", "footnotes.xml", "footnotes"}, {"rIdH", "header1.xml", "header"}})},
                     {"word/footnotes.xml", "<w:footnotes"}});
  const import_result result = import_docx(source, folder);
  ASSERT_TRUE(result.ok) << result.log;
  // The unreadable notes come before the equation in the document, yet it is p_1.tmp: a part that
  // is passed over uses up no number.
  EXPECT_EQ(result.files, std::vector<std::string>{"p_1.tmp"});
  const std::string passed = std::string("      ") + word_message_part + "\n";
  // One message for each of the three failures, with nothing in the log to tell them apart.
  EXPECT_EQ(result.log, "\n Convert: " + source.string() + "\n" + passed + passed + passed);
}

// Each item takes the current number: a picture, then a MathType object, then Office Math. An
// object of another ProgID is not an item.
TEST(DocxEquationReader, NumbersPicturesObjectsAndOfficeMathInDocumentOrder) {
  temporary_folder folder;
  const std::filesystem::path source = folder.path() / "in.docx";
  // The chart reuses rId1 as its picture and names chart.bin, which the package lacks. Since it is
  // not an item, neither may matter: no second copy of a.png, no number and no failure.
  write_zip(source, {{"word/document.xml", document_xml(picture("rId1") + ole_object("Excel.Chart.8", "rId9", "rId1") +
                                                        ole_object("Equation.DSMT4", "rId2", "rId3") + office_math)},
                     {"word/_rels/document.xml.rels",
                      relationships({{"rId1", "media/a.png"}, {"rId2", "embeddings/oleObject1.bin"},
                                     {"rId3", "media/b.wmf"}, {"rId9", "embeddings/chart.bin"}})},
                     {"word/media/a.png", "A"},
                     {"word/media/b.wmf", "B"},
                     {"word/embeddings/oleObject1.bin", embedded_object(u"Contents", "own text")}});
  const import_result withPictures = import_docx(source, folder);
  ASSERT_TRUE(withPictures.ok) << withPictures.log;
  // The picture is 1, the MathType object 2 and the Office Math 3. The object's preview b.wmf
  // shares the object's number, so p_2.tmp and pic/p_2.wmf belong together.
  EXPECT_EQ(withPictures.files, (std::vector<std::string>{"p_2.tmp", "p_3.tmp", "pic/p_1.png", "pic/p_2.wmf"}));
  // The text in the object's Contents stream arrives in the file unchanged.
  EXPECT_EQ(read_text(withPictures.folder / "p_2.tmp"), "own text");
  EXPECT_EQ(content_line(read_text(withPictures.folder / "p_3.tmp")), "\\B{\\C(x)}");

  temporary_folder again;
  const import_result withoutPictures = import_docx(source, again, 0);
  ASSERT_TRUE(withoutPictures.ok) << withoutPictures.log;
  // With pictures off the equations keep their numbers 2 and 3: the picture still takes number 1
  // although it is not written.
  EXPECT_EQ(withoutPictures.files, (std::vector<std::string>{"p_2.tmp", "p_3.tmp"}));
}

// A missing relationship passes over what it names, with a message, and the import goes on.
TEST(DocxEquationReader, PassesOverWhatAMissingRelationshipNames) {
  temporary_folder folder;
  const std::filesystem::path source = folder.path() / "in.docx";
  // The first object is found but has an empty picture id. The second has neither a known object
  // id nor a picture.
  write_zip(source, {{"word/document.xml", document_xml(ole_object("Equation.DSMT4", "rId2", "") +
                                                        ole_object("Equation.DSMT4", "rId7", "") + office_math)},
                     {"word/_rels/document.xml.rels", relationships({{"rId2", "embeddings/o.bin"}})},
                     {"word/embeddings/o.bin", embedded_object(u"Contents", "eq")}});
  const import_result result = import_docx(source, folder);
  ASSERT_TRUE(result.ok) << result.log;
  // The second object gives no file but uses up number 2, so the Office Math after it is p_3.tmp.
  // This differs from notes and headers, which take no number when passed over.
  EXPECT_EQ(result.files, (std::vector<std::string>{"p_1.tmp", "p_3.tmp"}));
  // The first message is the first object's missing picture; the other two are the second object's
  // data and then its picture.
  EXPECT_EQ(result.log,
            "\n Convert: " + source.string() + "\n      This Image file format is not supported\n"
            "      This OLE format is not supported\n      This Image file format is not supported\n");
}

// One package the import must refuse: name labels the failure output, members is the entire
// content of the archive, and code is the result expected.
struct refusal {
  const char* name;
  std::vector<member> members;
  int code;
};

TEST(DocxEquationReader, RefusesBrokenPackagesWithTheirCodes) {
  const std::string rels = relationships({{"rId2", "embeddings/o.bin"}});
  const std::string object = document_xml(ole_object("Equation.DSMT4", "rId2", ""));
  // The 300 paragraphs are opened and closed in balance, so the XML is well formed and its depth
  // is what gets it refused.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<w:p>";
  for (int i = 0; i < 300; ++i) deep += "</w:p>";
  // A relationship that is missing is passed over elsewhere in these tests, but one that exists
  // and names an absent object part ends the import with the unzip code. The relationships part
  // itself is required even when the document holds just Office Math, which refers to nothing.
  const refusal refusals[] = {
      {"text only", {{"word/document.xml", document_xml("<w:p><w:r><w:t>hi</w:t></w:r></w:p>")},
                     {"word/_rels/document.xml.rels", rels}}, word_error_no_equation},
      {"a main part named in other capitals", {{"Word/Document.xml", document_xml(office_math)}}, word_error_unzip},
      {"no relationships part", {{"word/document.xml", document_xml(office_math)}}, word_error_unzip},
      {"a main part that is no XML", {{"word/document.xml", "<w:document"}}, word_error_xml},
      {"a document nested too deep", {{"word/document.xml", document_xml(deep)}, {"word/_rels/document.xml.rels", rels}},
       word_error_xml},
      {"an object part missing", {{"word/document.xml", object}, {"word/_rels/document.xml.rels", rels}},
       word_error_unzip},
      {"an object that is no compound file",
       {{"word/document.xml", object}, {"word/_rels/document.xml.rels", rels}, {"word/embeddings/o.bin", "nonsense"}},
       word_error_not_compound},
      {"an object without native data",
       {{"word/document.xml", object},
        {"word/_rels/document.xml.rels", rels},
        {"word/embeddings/o.bin", embedded_object(u"Other", "x")}},
       word_error_no_native},
  };
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    temporary_folder folder;
    const std::filesystem::path source = folder.path() / "in.docx";
    write_zip(source, r.members);
    const import_result result = import_docx(source, folder);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, r.code) << result.log;
  }
  temporary_folder folder;
  // The bytes start with the signature of a ZIP member but end before any directory of members, so
  // the archive cannot be opened. This gives the same code as a missing part.
  write_bytes(folder.path() / "in.docx", {'P', 'K', 3, 4, 0, 0});
  EXPECT_EQ(import_docx(folder.path() / "in.docx", folder).code, word_error_unzip);
}

// The member's declared size is never trusted: a member that declares a size beyond the cap or a
// ratio no document reaches is refused before it is read, and one that inflates past what it
// declares is refused while it is read.
TEST(DocxPackage, RefusesZipBombsAndMembersLargerThanTheyDeclare) {
  temporary_folder folder;
  // Two mebibytes of zeros deflate to roughly two kilobytes, a ratio near a thousand to one, so a
  // small archive is enough for the ratio case.
  const std::string zeros(2 << 20, '\0');
  struct row {
    const char* name;
    uLong declared;
  };
  // The first row's declared size exceeds the cap by one. The second declares the true size and is
  // refused for its ratio. The third declares 1000 bytes, less than the packed data itself takes,
  // so size and ratio look harmless and the refusal has to come while inflating.
  const row rows[] = {
      {"a size past the cap", static_cast<uLong>(CDocxPackage::max_member_size + 1)},
      {"a ratio past the cap", static_cast<uLong>(zeros.size())},
      {"more data than declared", 1000},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::filesystem::path path = folder.path() / "bomb.zip";
    write_forged_zip(path, "word/document.xml", zeros, r.declared);
    CDocxPackage package(path.string());
    ASSERT_TRUE(package.IsOpen());
    std::string text;
    // Text and bytes are read through separate methods, so both must refuse the member.
    EXPECT_FALSE(package.ReadText("word/document.xml", text));
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(package.Read("word/document.xml", bytes));
  }
  // The counterpart: the same helper with a true size, 4 bytes for "<x/>", gives an archive that
  // reads well. This shows that the refusals above come from the declared sizes and not from the
  // way the archive is written.
  const std::filesystem::path sound = folder.path() / "sound.zip";
  write_forged_zip(sound, "word/document.xml", "<x/>", 4);
  CDocxPackage package(sound.string());
  std::string text;
  EXPECT_TRUE(package.ReadText("word/document.xml", text));
  EXPECT_EQ(text, "<x/>");
}

// A picture that exists stops the import with code 17 unless it may be renamed.
TEST(DocxEquationReader, StopsAtAnExistingPictureUnlessRenaming) {
  temporary_folder folder;
  const std::filesystem::path source = folder.path() / "in.docx";
  write_zip(source, {{"word/document.xml", document_xml(picture("rId1") + office_math)},
                     {"word/_rels/document.xml.rels", relationships({{"rId1", "media/a.png"}})},
                     {"word/media/a.png", "A"}});
  // Puts a file in the way of the first item before any import runs. Its content O tells it apart
  // from the new picture's A.
  std::filesystem::create_directories(folder.path() / "out" / "pic");
  write_bytes(folder.path() / "out" / "pic" / "p_1.png", {'O'});
  const import_result refused = import_docx(source, folder);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.code, word_error_exists);
  // The picture stands before the equation, so stopping at it means the equation's file is not
  // written either.
  EXPECT_FALSE(std::filesystem::exists(refused.folder / "p_2.tmp"));

  // The fourth argument 1 permits renaming. The file in the way moves to p_1_Old.png and the new
  // picture gets the plain name, so links to p_1.png reach the new content.
  const import_result renamed = import_docx(source, folder, 1, 1);
  ASSERT_TRUE(renamed.ok) << renamed.log;
  EXPECT_EQ(read_text(renamed.folder / "pic" / "p_1_Old.png"), "O");
  EXPECT_EQ(read_text(renamed.folder / "pic" / "p_1.png"), "A");
}

}  // namespace
