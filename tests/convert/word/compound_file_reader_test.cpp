/*
 * Checks CCompoundFileReader against files built in memory, damaged copies of them, a path that
 * does not exist and a folder of real equation objects. In the built cases a test adds nodes to a
 * builder, calls build() and hands the bytes to the reader, which reports through code and
 * IsOpen(). Damage and expected ids rely on the positions that build() records, so they are looked
 * up after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert/word/compound_file_reader.h"
#include "convert/word/word_import_status.h"
#include "convert/word/compound_file_builder.h"
#include "word_test_support.h"

namespace {

using compound_test::builder;
using compound_test::put_u32;

// Steps by 7 and wraps at 256, so seed 1 gives 1, 8, 15. The same count and seed give the same
// bytes, which lets a test rebuild what it expects.
std::vector<std::uint8_t> bytes_of(std::size_t count, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

TEST(CompoundFileReader, ReadsStreamsFromTheMiniStreamAndFromSectorsAtTheCutoff) {
  builder file;
  // The two sizes stand on either side of the default cutoff of 4096: 4095 bytes fill 64 mini
  // sectors but for one byte, 4096 bytes take eight regular sectors.
  const auto small = bytes_of(4095, 1);
  const auto large = bytes_of(4096, 2);
  file.stream(0, u"Small", small);
  file.stream(0, u"Large", large);
  int code = 0;
  const CCompoundFileReader reader(file.build(), code);
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_EQ(code, 0);
  ASSERT_NE(reader.FindEntry(u"Small"), nullptr);
  EXPECT_EQ(reader.FindEntry(u"Small")->data, small);
  ASSERT_NE(reader.FindEntry(u"Large"), nullptr);
  EXPECT_EQ(reader.FindEntry(u"Large")->data, large);
}

// Names match whole: "Data" is not found in "DataStore", and an unallocated entry in the middle
// of a sector neither hides the entries behind it nor shifts their ids.
TEST(CompoundFileReader, FindsWholeNamesAndKeepsDirectoryIdsPastUnallocatedEntries) {
  builder file;
  const std::size_t store = file.stream(0, u"DataStore", bytes_of(10, 3));
  const std::size_t data = file.stream(0, u"Data", bytes_of(20, 4));
  // Must be set before build(). The ids become 0 for the root, 1 for DataStore, 2 for the gap and
  // 3 for Data.
  file.gap_after = {store};
  int code = 0;
  const CCompoundFileReader reader(file.build(), code);
  ASSERT_TRUE(reader.IsOpen());
  const CCompoundEntry* const found = reader.FindEntry(u"Data");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->data.size(), 20u);
  EXPECT_EQ(found->id, file.entry_id[data]);
  EXPECT_EQ(reader.GetEntryById(file.entry_id[data]), found);
  EXPECT_EQ(reader.GetEntryById(file.entry_id[store] + 1), nullptr);  // the unallocated one
  EXPECT_EQ(reader.FindEntry(u"Dat"), nullptr);
}

TEST(CompoundFileReader, TakesTheFirstOrTheLastEntryOfAName) {
  builder file;
  // The two entries differ in length, so the size shows which one was found; the builder keeps
  // them in the order added.
  file.stream(0, u"1Table", bytes_of(5, 1));
  file.stream(0, u"1Table", bytes_of(6, 1));
  int code = 0;
  const CCompoundFileReader reader(file.build(), code);
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_EQ(reader.FindEntry(u"1Table")->data.size(), 5u);
  EXPECT_EQ(reader.FindLastEntry(u"1Table")->data.size(), 6u);
}

// A chain that ends before the size is covered keeps what it read and no more.
TEST(CompoundFileReader, KeepsTheBytesOfAShortChain) {
  builder file;
  const std::size_t large = file.stream(0, u"Large", bytes_of(5000, 9));
  std::vector<std::uint8_t> bytes = file.build();
  // The 5000 bytes take ten consecutive sectors. Ending the chain at the fifth leaves 5 * 512 =
  // 2560 bytes, though the directory still states 5000.
  put_u32(bytes, builder::fat_entry_offset(file.start_sector[large] + 4), compound_test::end_of_chain);
  int code = 0;
  const CCompoundFileReader reader(bytes, code);
  ASSERT_TRUE(reader.IsOpen());
  const std::vector<std::uint8_t> expected = bytes_of(5000, 9);
  EXPECT_EQ(reader.FindEntry(u"Large")->data, std::vector<std::uint8_t>(expected.begin(), expected.begin() + 2560));
}

// A FAT of more than 109 sectors is found through the DIFAT chain.
TEST(CompoundFileReader, ReadsTheFatSectorsListedPastTheHeader) {
  builder file;
  // These are 14080 sectors, as many as 110 FAT sectors can describe, and the FAT, DIFAT,
  // directory and mini sectors come on top. That makes 111 FAT sectors, two more than the header
  // lists.
  const auto large = bytes_of(110 * 128 * 512, 5);
  file.stream(0, u"Large", large);
  const auto small = bytes_of(300, 6);
  file.stream(0, u"Small", small);
  const std::vector<std::uint8_t> bytes = file.build();
  ASSERT_EQ(bytes[0x48], 1);  // one DIFAT sector
  int code = 0;
  const CCompoundFileReader reader(bytes, code);
  ASSERT_TRUE(reader.IsOpen()) << code;
  EXPECT_EQ(reader.FindEntry(u"Large")->data, large);
  EXPECT_EQ(reader.FindEntry(u"Small")->data, small);
}

// One way to spoil a built file. apply changes the finished bytes, with the builder for offsets
// and stream as the node index of "Large"; a code of 0 means that the file must still open.
struct damage {
  const char* name;
  void (*apply)(std::vector<std::uint8_t>& bytes, const builder& file, std::size_t stream);
  int code;
};

// Each damaged file is refused with its code: no loop, no read outside the file, no huge buffer.
const damage damages[] = {
    {"511 bytes", [](auto& b, auto&, auto) { b.resize(511); }, word_error_not_compound},
    {"a wrong first byte", [](auto& b, auto&, auto) { b[0] = 0xD1; }, word_error_not_compound},
    {"an unknown sector size", [](auto& b, auto&, auto) { b[0x1E] = 20; }, word_error_not_compound},
    {"a cyclic stream chain",
     [](auto& b, const builder& f, std::size_t s) {
       // The third sector of the chain leads back to the first.
       put_u32(b, builder::fat_entry_offset(f.start_sector[s] + 2), f.start_sector[s]);
     },
     word_error_not_compound},
    {"a sector past the file",
     [](auto& b, const builder& f, std::size_t s) {
       put_u32(b, builder::fat_entry_offset(f.start_sector[s] + 1), 0x00FFFFFF);
     },
     word_error_not_compound},
    {"a cyclic directory chain",
     [](auto& b, const builder& f, std::size_t) {
       // The directory fits in one sector, so linking that sector to itself closes the loop.
       put_u32(b, builder::fat_entry_offset(f.directory_sector), static_cast<std::uint32_t>(f.directory_sector));
     },
     word_error_not_compound},
    {"more FAT sectors than the file holds", [](auto& b, auto&, auto) { put_u32(b, 0x2C, 0x7FFFFFFF); },
     word_error_not_compound},
    {"a FAT sector past the file", [](auto& b, auto&, auto) { put_u32(b, 0x4C, 0x00FFFFFF); },
     word_error_not_compound},
    {"a stream size of 4 GiB",
     [](auto& b, const builder& f, std::size_t s) { put_u32(b, f.entry_offset(f.entry_id[s]) + 0x78, 0xFFFFFFFF); },
     0},
    {"a mini sector past the mini stream",
     [](auto& b, const builder& f, std::size_t) {
       // Node 2 is "Small", so the test must add it second. Its start, at 0x74, counts mini
       // sectors.
       put_u32(b, f.entry_offset(f.entry_id[2]) + 0x74, 0x0000FFFF);
     },
     word_error_not_compound},
};

TEST(CompoundFileReader, RefusesDamagedFilesWithTheirCodes) {
  for (const damage& d : damages) {
    SCOPED_TRACE(d.name);
    builder file;
    const std::size_t stream = file.stream(0, u"Large", bytes_of(5000, 1));
    file.stream(0, u"Small", bytes_of(100, 2));
    std::vector<std::uint8_t> bytes = file.build();
    d.apply(bytes, file, stream);
    int code = 0;
    const CCompoundFileReader reader(bytes, code);
    EXPECT_EQ(code, d.code);
    EXPECT_EQ(reader.IsOpen(), d.code == 0);
    // A stream that claims more than its chain holds keeps the chain only.
    if (reader.IsOpen()) {
      // The claimed size of 0xFFFFFFFF cannot be met, so all ten sectors are kept whole: 10 * 512
      // = 5120, including 120 bytes of padding after the 5000.
      EXPECT_EQ(reader.FindEntry(u"Large")->data.size(), 5120u);
    }
  }
}

TEST(CompoundFileReader, ReportsAFileThatCannotBeOpened) {
  int code = 0;
  // Here the reader gets a path instead of bytes, and a failure to open has its own code, apart
  // from the one for a file of the wrong format.
  const CCompoundFileReader reader("/nonexistent/folder/file.doc", code);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(code, word_error_open_file);
}

// Every equation object of the public corpus opens and holds its native stream.
TEST(CompoundFileReader, OpensEveryEquationObjectOfThePublicCorpus) {
  const std::filesystem::path folder = word_corpora() / "mtef" / "mathtype_to_mathml";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no corpora at " << folder;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".bin") continue;
    SCOPED_TRACE(entry.path().string());
    int code = 0;
    const CCompoundFileReader reader(entry.path().string(), code);
    ASSERT_TRUE(reader.IsOpen());
    const CCompoundEntry* const native = reader.FindEntry(u"Equation Native");
    ASSERT_NE(native, nullptr);
    // The document equation tests take the equation from 28 bytes into this stream, so it must be
    // longer than that to hold one.
    EXPECT_GT(native->data.size(), 28u);
    ++files;
  }
  // Fixes the number of .bin files, so that an empty or partly filled folder does not pass
  // unnoticed.
  EXPECT_EQ(files, 32);
}

}  // namespace
