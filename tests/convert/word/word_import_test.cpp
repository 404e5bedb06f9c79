/*
 * Covers the pieces the Word import is built from, and its entry point as far as the choice of a
 * reader. Status log, output file handling, byte stream and picture extraction are each driven
 * directly, with sources made in memory or in a temporary folder of their own. Log texts are
 * compared whole, so the wording, the indentation and the order of the lines are all fixed here.
 * Refusals come back as false with a status code, while reading past the data is an exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "convert/word/byte_stream.h"
#include "convert/word/doc_picture_extractor.h"
#include "convert/word/word_import.h"
#include "convert/word/word_import_status.h"
#include "convert/word/word_output_files.h"
#include "platform/temporary_folder.h"
#include "doc_file_builder.h"
#include "word_test_support.h"

namespace {

using doc_test::deflated;
using doc_test::picture_data;

// Code 0 means no error and has no text. The numbers on either side of the range, 19 and -1, must
// give an empty text as well.
TEST(WordImportStatus, GivesTheTextOfEachCodeAndNothingOutsideThem) {
  EXPECT_EQ(CWordImportStatus::GetErrorText(0), "");
  EXPECT_EQ(CWordImportStatus::GetErrorText(2), "Not compaound binary file");
  EXPECT_EQ(CWordImportStatus::GetErrorText(16), "No equation data in the file");
  EXPECT_EQ(CWordImportStatus::GetErrorText(17), "The file already exists");
  EXPECT_EQ(CWordImportStatus::GetErrorText(18), "Output limit reached: 4 MiB plus 32 times the size of the document");
  EXPECT_EQ(CWordImportStatus::GetErrorText(19), "");
  EXPECT_EQ(CWordImportStatus::GetErrorText(-1), "");
}

TEST(WordImportStatus, CollectsLinesOnlyWithTheLogFlagOne) {
  CWordImportStatus logged(1);
  logged.AddConvertLine("/in/a.doc");
  // The rename entry shows the old file with its whole path but the new one by its name alone, as
  // both stay in the same folder.
  logged.AddRenameLines("/out/p_2.wmf", "/out/p_2_Old.wmf");
  logged.AddOutputLine("/out/p_2.wmf");
  logged.AddMessage(word_message_ole);
  EXPECT_EQ(logged.GetLogText(),
            "\n Convert: /in/a.doc\n"
            "  Rename: /out/p_2.wmf\n"
            "      To: p_2_Old.wmf\n"
            "      To: /out/p_2.wmf\n"
            "      This OLE format is not supported\n");
  // With flag 0 the lines are dropped as they arrive, not merely hidden from GetLogText.
  CWordImportStatus quiet(0);
  quiet.AddConvertLine("/in/a.doc");
  quiet.AddMessage(word_message_ole);
  EXPECT_TRUE(quiet.lines.empty());
}

// The reader is chosen by the extension in any case; anything else is not a Word file, and the
// " Convert" line is logged either way.
TEST(WordImport, ChoosesTheReaderByTheExtension) {
  temporary_folder folder;
  struct row {
    const char* name;
    int code;
  };
  // None of these files exists, so each reader fails at its first step. The two readers report
  // different codes, which shows which one was chosen. In "a.dir/readme" the dot belongs to the
  // folder and must not count as an extension.
  const row rows[] = {
      {"readme", word_error_not_word},        {"notes.rtf", word_error_not_word},
      {"a.dir/readme", word_error_not_word},  {"Report.Doc", word_error_open_file},
      {"Report.DOCX", word_error_unzip},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    CWordImportStatus status(1);
    const std::string source = (folder.path() / r.name).string();
    EXPECT_FALSE(ImportEquationsFromWordFile(source, (folder.path() / "out").string(), "", "p", 0, 0, 1, 0, "",
                                             status, nullptr));
    EXPECT_EQ(status.code, r.code);
    ASSERT_FALSE(status.lines.empty());
    // The line is there although the import failed, so it has to be logged before the extension is
    // judged or the file opened.
    EXPECT_EQ(status.lines.front(), "\n Convert: " + source);
  }
}

// "pic_2_Old.wmf" is taken, so the number 1 is tried next and the existing picture becomes
// "pic_2_Old1.wmf". The older backup is not overwritten.
TEST(WordOutputFiles, RenamesAnExistingPictureToTheFirstFreeOldName) {
  temporary_folder folder;
  const std::string path = (folder.path() / "pic_2.wmf").string();
  write_bytes(path, {1});
  write_bytes(folder.path() / "pic_2_Old.wmf", {2});
  CWordImportStatus status(1);
  ASSERT_TRUE(RenameExistingOutput(path, 1, status));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(read_bytes(folder.path() / "pic_2_Old1.wmf"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(status.GetLogText(), "  Rename: " + path + "\n      To: pic_2_Old1.wmf\n");

  write_bytes(path, {3});
  // With flag 0 an existing file is a refusal. A path that is still free succeeds under either
  // flag, so callers can ask before each write.
  EXPECT_FALSE(RenameExistingOutput(path, 0, status));
  EXPECT_TRUE(RenameExistingOutput((folder.path() / "absent.wmf").string(), 0, status));
}

TEST(WordOutputFiles, MakesEveryMissingFolderOfAPath) {
  temporary_folder folder;
  const std::filesystem::path before = std::filesystem::current_path();
  EXPECT_TRUE(MakeFolderPath((folder.path() / "a" / "b" / "c").string()));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "a" / "b" / "c"));
  // The working directory belongs to the whole process, so making the folders must not leave it
  // changed.
  EXPECT_EQ(std::filesystem::current_path(), before);
  write_bytes(folder.path() / "file", {1});
  // A regular file in the middle of the path cannot become a folder, and the failure is returned
  // instead of thrown.
  EXPECT_FALSE(MakeFolderPath((folder.path() / "file" / "x").string()));
}

TEST(ByteStream, ReadsLittleEndianAndThrowsPastTheEnd) {
  const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03, 0x04, 0x05};
  CByteStream stream(bytes.data(), bytes.size());
  EXPECT_EQ(stream.ReadU32(), 0x04030201u);
  // After four bytes only one is left. The failed read must not move the position, or the next
  // ReadU8 would not find 0x05.
  EXPECT_THROW(stream.ReadU16(), std::out_of_range);
  EXPECT_EQ(stream.ReadU8(), 0x05);
  stream.Seek(1, 0);
  std::uint8_t copy[10] = {};
  // Unlike the typed reads, a block read gives what is left: four bytes from position 1, then 0 at
  // the end, without an exception.
  EXPECT_EQ(stream.Read(copy, 10), 4u);
  EXPECT_EQ(copy[3], 0x05);
  EXPECT_EQ(stream.Read(copy, 10), 0u);
  // The second argument picks the origin: 0 the start, 1 the current position, 2 the end, counted
  // backwards. Two from the end of five bytes is position 3, and four back from there would be -1,
  // which throws.
  stream.Seek(2, 2);
  EXPECT_EQ(stream.Tell(), 3u);
  EXPECT_THROW(stream.Seek(6, 0), std::out_of_range);
  EXPECT_THROW(stream.Seek(-4, 1), std::out_of_range);
}

TEST(DocPictureExtractor, WritesMetafileBlipsAndPassesOverTheRest) {
  const std::vector<std::uint8_t> wmf = {0xD7, 0xCD, 0xC6, 0x9A, 1, 2, 3};
  std::vector<std::uint8_t> pict(3000, 0x11);
  std::vector<std::uint8_t> expectedPict(512, 0);
  // A .pict file starts with 512 zero bytes before the picture data, so 3,000 bytes of data give a
  // file of 3,512.
  expectedPict.insert(expectedPict.end(), pict.begin(), pict.end());
  struct row {
    const char* name;
    std::vector<std::uint8_t> data;
    const char* file;  // null: nothing written
    std::vector<std::uint8_t> expected;
  };
  // The EMF row carries the same bytes as the WMF row, yet its file ends in ".emf": the extension
  // follows the record type, not the content.
  const row rows[] = {
      {"an uncompressed WMF", picture_data(0xF01B, 0xFE, wmf), "base.wmf", wmf},
      {"a compressed PICT", picture_data(0xF01C, 0, deflated(pict)), "base.pict", expectedPict},
      {"a compressed EMF", picture_data(0xF01A, 0, deflated(wmf)), "base.emf", wmf},
      {"a PNG", picture_data(0xF01E, 0, {1, 2, 3}), nullptr, {}},
      {"a damaged zlib stream", picture_data(0xF01A, 0, {0x78, 0x9C, 1, 2, 3}), nullptr, {}},
      {"an unknown first record", {0x0F, 0x00, 0x00, 0xF0, 0, 0, 0, 0}, nullptr, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    temporary_folder folder;
    CWordImportStatus status(1);
    CDocPictureExtractor extractor(r.data.data(), r.data.size(), 0, status);
    bool written = false;
    // True means only that the extraction was not refused. Pictures of other kinds, damaged
    // streams and unknown records also return true with status 0, and the written flag alone tells
    // whether a file was made.
    ASSERT_TRUE(extractor.Extract((folder.path() / "base").string(), written));
    EXPECT_EQ(written, r.file != nullptr);
    EXPECT_EQ(status.code, 0);
    if (r.file == nullptr) {
      EXPECT_TRUE(files_below(folder.path()).empty());
    } else {
      EXPECT_EQ(read_bytes(folder.path() / r.file), r.expected);
    }
  }
}

TEST(InflateBlock, StopsAtItsLimitAndAtTruncatedStreams) {
  const std::vector<std::uint8_t> zeros(1000, 0);
  const std::vector<std::uint8_t> packed = deflated(zeros);
  std::vector<std::uint8_t> out;
  EXPECT_TRUE(InflateBlock(packed.data(), packed.size(), out, 1000));
  EXPECT_EQ(out, zeros);
  // The limit is inclusive: 1,000 bytes fit a limit of 1,000 and fail at 999. A stream short of
  // its last three bytes fails too, even though the limit would do.
  EXPECT_FALSE(InflateBlock(packed.data(), packed.size(), out, 999));
  EXPECT_FALSE(InflateBlock(packed.data(), packed.size() - 3, out, 1000));
}

TEST(DocPictureExtractor, RenamesOrRefusesAnExistingPicture) {
  const std::vector<std::uint8_t> data = picture_data(0xF01B, 0xFE, {1, 2});
  temporary_folder folder;
  const std::string base = (folder.path() / "p_1").string();
  write_bytes(base + ".wmf", {9});
  CWordImportStatus refused(1);
  bool written = false;
  // The refusal must leave the old file as it is; the byte 9 found in the renamed file at the end
  // of the test confirms it.
  EXPECT_FALSE(CDocPictureExtractor(data.data(), data.size(), 0, refused).Extract(base, written));
  EXPECT_EQ(refused.code, word_error_exists);

  CWordImportStatus renamed(1);
  ASSERT_TRUE(CDocPictureExtractor(data.data(), data.size(), 1, renamed).Extract(base, written));
  // The output line is logged before the name is checked and again after the rename, so it appears
  // twice.
  EXPECT_EQ(renamed.GetLogText(), "      To: " + base + ".wmf\n  Rename: " + base + ".wmf\n      To: p_1_Old.wmf\n" +
                                      "      To: " + base + ".wmf\n");
  EXPECT_EQ(read_bytes(base + "_Old.wmf"), std::vector<std::uint8_t>{9});
}

TEST(DocPictureExtractor, ThrowsOnARecordPastTheData) {
  std::vector<std::uint8_t> data = picture_data(0xF01B, 0xFE, {1, 2});
  // The cut leaves a record whose stated length reaches beyond the 40 bytes. Extract lets the
  // stream's exception through, so its callers have to catch it.
  data.resize(40);
  temporary_folder folder;
  CWordImportStatus status(1);
  bool written = false;
  CDocPictureExtractor extractor(data.data(), data.size(), 0, status);
  EXPECT_THROW(extractor.Extract((folder.path() / "p").string(), written), std::out_of_range);
}

}  // namespace
