/*
 * Checks that a raster image becomes a placeable Windows metafile that carries the equation data.
 * The bytes are first walked by hand, then they go through a file and the metafile reader to get
 * the data back. A second test fixes the cases in which no picture is made.
 */
#include "pictures/raster/wmf_export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pictures/equation_data/picture_data_metafile.h"
#include "pictures/raster/dib_bytes.h"
#include "picture_test_files.h"

namespace {

const std::uint8_t* bytes_of(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

TEST(WmfPicture, APlaceableMetafileWhoseRecordsWalkToTheEndAndCarryTheData) {
  CDibImage image;
  ASSERT_TRUE(image.create(30, 12, 24));
  const std::string packed = "packed equation";
  const std::optional<std::string> wmf = wmf_picture(image, packed);
  ASSERT_TRUE(wmf.has_value());
  const std::uint8_t* p = bytes_of(*wmf);
  EXPECT_EQ(load_le32(p), 0x9AC6CDD7u);
  EXPECT_EQ(load_le16(p + 10), 30);  // right
  EXPECT_EQ(load_le16(p + 12), 12);  // bottom
  EXPECT_EQ(load_le16(p + 14), 96);  // units per inch
  std::uint16_t checksum = 0;
  // The checksum is the exclusive or of the ten words before it, bytes 0 to 19.
  for (int i = 0; i < 20; i += 2) checksum ^= load_le16(p + i);
  EXPECT_EQ(load_le16(p + 20), checksum);
  // The header's size counts every word of the metafile after the placeable header.
  EXPECT_EQ(std::size_t{load_le32(p + 22 + 6)} * 2, wmf->size() - 22);
  // The records end with the end-of-file record exactly at the end.
  std::size_t at = 22 + 18;
  std::uint32_t largest = 0;
  // Records start after the 22 bytes of the placeable header and the 18 of the metafile header.
  // Each gives its size in 16-bit words, hence the doubling below, and function 0 marks the end
  // record of 6 bytes.
  while (at + 6 <= wmf->size() && load_le16(p + at + 4) != 0) {
    largest = std::max(largest, load_le32(p + at));
    at += std::size_t{load_le32(p + at)} * 2;
  }
  EXPECT_EQ(at + 6, wmf->size());
  EXPECT_EQ(load_le32(p + 22 + 12), largest);

  picture_folder folder;
  const std::filesystem::path file = folder / "eq.wmf";
  write_bytes(file, *wmf);
  const std::optional<enhanced_metafile> metafile = load_metafile(file);
  ASSERT_TRUE(metafile.has_value());
  emf_comment_context found;
  enum_enh_metafile(*metafile, emf_comment_scan, &found);
  const std::string block(found.block.begin(), found.block.end());
  EXPECT_EQ(block.substr(0, 9), "Velmorant");
  EXPECT_EQ(block.substr(13), packed);
}

TEST(WmfPicture, NothingForAnEmptyImageOrDataLongerThanOneEscape) {
  CDibImage image;
  EXPECT_FALSE(wmf_picture(image, "data").has_value());
  ASSERT_TRUE(image.create(4, 4, 24));
  // The 13 bytes ahead of the data count too: 65522 + 13 = 65535 still fits a 16-bit count, and
  // one byte more does not.
  EXPECT_TRUE(wmf_picture(image, std::string(0xFFFF - 13, 'x')).has_value());
  EXPECT_FALSE(wmf_picture(image, std::string(0xFFFF - 12, 'x')).has_value());
}

}  // namespace
