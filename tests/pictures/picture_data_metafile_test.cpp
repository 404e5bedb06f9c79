/*
 * Builds small metafiles byte by byte in memory and checks which equation comment block a scan
 * finds in them and which extents a placeable header gives. The text goes through comment_block,
 * then gdi_comment, then emf for an enhanced metafile, while wmf takes the block directly. The
 * scan helper writes the bytes to a fresh folder, loads them and walks the records with
 * emf_comment_scan. A file that does not load is therefore told apart from one that loads but
 * holds no block.
 */
#include "pictures/equation_data/picture_data_metafile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "picture_test_files.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Stores the low 16 bits, low byte first, and drops the rest: 0x0626 becomes 26 06.
void put16(bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(bytes& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

void put_text(bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// "Velmorant", the length and the packed data, as a comment carries it; `claimed` overrides the length.
std::string comment_block(std::string_view packed, std::int64_t claimed = -1) {
  bytes block;
  put_text(block, "Velmorant");
  // A claimed length of 0 or more replaces the true one, so a block can promise more data than
  // follows it.
  put32(block, static_cast<std::uint32_t>(claimed >= 0 ? claimed : static_cast<std::int64_t>(packed.size())));
  put_text(block, packed);
  return {block.begin(), block.end()};
}

// An enhanced metafile: a header, the records given as (type, data after the 8-byte header), end of file.
bytes emf(const std::vector<std::pair<std::uint32_t, std::string>>& records) {
  bytes out;
  put32(out, 1);
  put32(out, 88);
  // Zero-fills up to offset 40, where the header's signature belongs; the header then ends at 88,
  // the size written in its second field.
  out.resize(40, 0);
  put32(out, 0x464D4520);
  out.resize(88, 0);
  for (const auto& [type, data] : records) {
    put32(out, type);
    // The size counts the 8-byte record header and the data rounded up to four bytes: 22 bytes of
    // data give 8 + 24 = 32. The padding below must match it, or the next record would not start
    // where the size says.
    put32(out, static_cast<std::uint32_t>(8 + (data.size() + 3) / 4 * 4));
    put_text(out, data);
    out.resize((out.size() + 3) / 4 * 4, 0);
  }
  put32(out, 14);
  put32(out, 20);
  out.resize(out.size() + 12, 0);
  return out;
}

// A GDI comment's data: its own byte count, then the bytes.
std::string gdi_comment(std::string_view text) {
  bytes data;
  put32(data, static_cast<std::uint32_t>(text.size()));
  put_text(data, text);
  return {data.begin(), data.end()};
}

// A Windows metafile of one comment escape and one drawing record, after an optional placeable header.
bytes wmf(std::string_view comment, bool placeable) {
  bytes out;
  if (placeable) {
    put32(out, 0x9AC6CDD7);
    put16(out, 0);
    for (const int v : {0, 0, 1440, 720, 1440}) put16(out, static_cast<std::uint32_t>(v));
    put32(out, 0);
    put16(out, 0);
  }
  put16(out, 1);
  put16(out, 9);
  put16(out, 0x0300);
  out.resize(out.size() + 12, 0);
  const std::size_t padded = (comment.size() + 1) / 2 * 2;
  // Record sizes count 16-bit words, including the 10 bytes of fields before the comment. A
  // comment of 21 bytes is padded to 22, giving (10 + 22) / 2 = 16 words.
  put32(out, static_cast<std::uint32_t>((10 + padded) / 2));
  put16(out, 0x0626);
  put16(out, 15);
  put16(out, static_cast<std::uint32_t>(comment.size()));
  put_text(out, comment);
  if (padded != comment.size()) out.push_back(0);
  put32(out, 5);
  put16(out, 0x020B);
  put16(out, 0);
  put16(out, 0);
  put32(out, 3);
  put16(out, 0);
  return out;
}

// No value means the file was not loaded as a metafile; a loaded file without a block gives a
// context whose block is empty.
std::optional<emf_comment_context> scan(const bytes& file) {
  picture_folder folder;
  write_bytes(folder / "picture", std::string(file.begin(), file.end()));
  const std::optional<enhanced_metafile> metafile = load_metafile(folder / "picture");
  if (!metafile) return std::nullopt;
  emf_comment_context found;
  enum_enh_metafile(*metafile, emf_comment_scan, &found);
  return found;
}

std::string block_of(const emf_comment_context& found) { return {found.block.begin(), found.block.end()}; }

TEST(MetafileData, TheLastCompleteCommentBlockIsFound) {
  struct scan_case {
    const char* what;
    bytes file;
    std::string block;
  };
  const scan_case cases[] = {
      {"one comment", emf({{70, gdi_comment(comment_block("packed"))}}), comment_block("packed")},
      {"behind other records and text",
       emf({{27, "move"}, {70, gdi_comment("other comment")}, {70, gdi_comment("xx" + comment_block("abc") + "yy")}}),
       comment_block("abc")},
      {"the last of two", emf({{70, gdi_comment(comment_block("first"))}, {70, gdi_comment(comment_block("second"))}}),
       comment_block("second")},
      {"a block past its record stops the scan",
       emf({{70, gdi_comment(comment_block("kept"))}, {70, gdi_comment(comment_block("cut", 1000))},
            {70, gdi_comment(comment_block("never"))}}),
       comment_block("kept")},
      {"the signature outside a comment record", emf({{27, comment_block("no")}}), ""},
      {"an empty block", emf({{70, gdi_comment(comment_block(""))}}), comment_block("")},
      {"a Windows metafile", wmf(comment_block("from wmf"), false), comment_block("from wmf")},
      {"a placeable Windows metafile", wmf(comment_block("odd"), true), comment_block("odd")},
  };
  for (const scan_case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<emf_comment_context> found = scan(c.file);
    ASSERT_TRUE(found);
    EXPECT_EQ(block_of(*found), c.block);
    // The size covers the signature and the length field too: "packed" gives 9 + 4 + 6 = 19.
    EXPECT_EQ(found->size, static_cast<int>(c.block.size()));
  }
}

TEST(MetafileData, PlaceableHeaderGivesTheExtents) {
  struct extents_case {
    int left, top, right, bottom, units_per_inch;
    int x, y;
  };
  const extents_case cases[] = {
      {0, 0, 1440, 720, 1440, 2540, 1270},
      {-100, -50, 620, 310, 576, 3175, 1587},  // 720 x 2540 / 576 and 360 x 2540 / 576, truncated
  };
  for (const extents_case& c : cases) {
    bytes header;
    put32(header, 0x9AC6CDD7);
    put16(header, 0);
    for (const int v : {c.left, c.top, c.right, c.bottom, c.units_per_inch}) {
      // The mask keeps the two's complement form of a negative edge: -100 is stored as FF9C and
      // has to be read back as signed for the width 620 + 100 = 720.
      put16(header, static_cast<std::uint32_t>(v) & 0xFFFF);
    }
    put32(header, 0);
    put16(header, 0);
    const std::optional<metafile_extents> extents = placeable_metafile_extents(header);
    ASSERT_TRUE(extents);
    EXPECT_EQ(extents->x, c.x);
    EXPECT_EQ(extents->y, c.y);
  }
  // A full 22-byte header with the right key but zero units per inch, by which no extent can be
  // divided.
  bytes no_units(22, 0);
  no_units[0] = 0xD7;
  no_units[1] = 0xCD;
  no_units[2] = 0xC6;
  no_units[3] = 0x9A;
  EXPECT_FALSE(placeable_metafile_extents(no_units));
  EXPECT_FALSE(placeable_metafile_extents(bytes(10, 0)));
}

TEST(MetafileData, OtherFilesAreNoMetafiles) {
  bytes truncated = emf({{70, gdi_comment(comment_block("x"))}});
  // Cuts inside the 88-byte header but behind the signature at offset 40, so the signature alone
  // must not be enough.
  truncated.resize(60);
  bytes placeable_header_only = wmf("c", true);
  // Leaves the 22-byte placeable header and 3 bytes of the metafile header behind it.
  placeable_header_only.resize(25);
  const bytes cases[] = {{}, bytes(200, 'x'), truncated, placeable_header_only};
  for (const bytes& file : cases) EXPECT_FALSE(scan(file));
  EXPECT_FALSE(load_metafile("/nonexistent/picture.emf"));
}

TEST(MetafileData, RecordSizesThatDoNotFitEndTheWalk) {
  bytes file = emf({{70, gdi_comment(comment_block("first"))}, {70, gdi_comment(comment_block("second"))}});
  // The second comment claims more bytes than the file holds.
  const std::size_t second = 88 + 8 + (4 + 13 + 5 + 3) / 4 * 4;
  // Turns the record's size from 32 into 0xFFF0 = 65520, in a file of 172 bytes.
  file[second + 4] = 0xF0;
  file[second + 5] = 0xFF;
  const std::optional<emf_comment_context> found = scan(file);
  ASSERT_TRUE(found);
  EXPECT_EQ(block_of(*found), comment_block("first"));
}

}  // namespace
