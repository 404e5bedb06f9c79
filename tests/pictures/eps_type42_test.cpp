#include "pictures/eps/eps_type42.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <filesystem>
#include <string>

#include "picture_test_files.h"

namespace {

// A font of boxes at "A", "B" and U+0100, and "C" made of the "A".
const std::filesystem::path font_file = std::filesystem::path(VELMORANT_TEST_DATA) / "pictures/two_boxes.ttf";

std::uint32_t big_endian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The font file the resource carries: its sfnts strings joined, each without its pad byte.
std::string carried_font(const std::string& resource) {
  std::string bytes;
  const std::size_t start = resource.find("/sfnts [");
  for (std::size_t open = resource.find('<', start); open != std::string::npos; open = resource.find('<', open)) {
    const std::size_t close = resource.find('>', open);
    std::string piece;
    for (std::size_t i = open + 1; i + 1 < close; ++i) {
      if (resource[i] == '\r') continue;
      piece += static_cast<char>(std::stoi(resource.substr(i, 2), nullptr, 16));
      ++i;
    }
    EXPECT_EQ(piece.size() % 2, 1u) << "each string ends with one pad byte";
    piece.pop_back();
    bytes += piece;
    open = close;
  }
  return bytes;
}

// The glyph lengths of a carried font, from its long loca table.
std::vector<std::uint32_t> glyph_lengths(const std::string& font) {
  std::vector<std::uint32_t> lengths;
  const std::uint32_t tables = big_endian(font, 4, 2);
  for (std::uint32_t i = 0; i < tables; ++i) {
    const std::size_t record = 12 + 16 * i;
    if (font.substr(record, 4) != "loca") continue;
    const std::uint32_t offset = big_endian(font, record + 8, 4);
    const std::uint32_t length = big_endian(font, record + 12, 4);
    for (std::uint32_t at = 0; at + 8 <= length; at += 4) {
      lengths.push_back(big_endian(font, offset + at + 4, 4) - big_endian(font, offset + at, 4));
    }
  }
  return lengths;
}

TEST(EpsType42, AFontIsCarriedWithTheGlyphsOfItsCodesAndWhatTheyAreMadeOf) {
  const std::string file = read_bytes(font_file);
  ASSERT_FALSE(file.empty());
  const auto resource = eps_type42_font(file, 0, "TwoBoxes");
  ASSERT_TRUE(resource.has_value());
  EXPECT_EQ(resource->rfind("%%BeginResource: font TwoBoxes\r", 0), 0u);
  EXPECT_NE(resource->find("\r/FontType 42 def\r"), std::string::npos);
  for (const char* entry : {"dup 65 /A put\r", "dup 66 /B put\r", "dup 67 /C put\r"}) {
    EXPECT_NE(resource->find(entry), std::string::npos) << entry;
  }
  EXPECT_EQ(resource->find("dup 68 "), std::string::npos) << "a code without a glyph stays .notdef";
  EXPECT_NE(resource->find("FontName currentdict end definefont pop\r%%EndResource\r"), std::string::npos);

  const std::string carried = carried_font(*resource);
  ASSERT_GT(carried.size(), 12u);
  EXPECT_EQ(big_endian(carried, 0, 4), 0x00010000u);
  const std::vector<std::uint32_t> lengths = glyph_lengths(carried);
  // The glyphs in file order: .notdef, an empty .null, U+0100's box, A, B and C (made of A).
  // Every outline but the one no code reaches is kept.
  ASSERT_EQ(lengths.size(), 6u);
  const bool kept[] = {true, false, false, true, true, true};
  for (std::size_t gid = 0; gid < lengths.size(); ++gid) EXPECT_EQ(lengths[gid] > 0, kept[gid]) << gid;
  EXPECT_LT(carried.size(), file.size() + 64);
}

// Double-byte codes: the lead byte picks a descendant font, the trail byte its glyph.
TEST(EpsType42, DoubleByteTextGetsACompositeFontWithADescendantPerLeadByte) {
  const std::string file = read_bytes(font_file);
  const std::map<std::uint16_t, char32_t> characters = {{0x8241, U'A'}, {0x8242, U'B'}, {0x9043, U'C'}};
  const auto resource = eps_wide_font(file, 0, "Wide", characters);
  ASSERT_TRUE(resource.has_value());
  EXPECT_NE(resource->find("/FontType 0 /FMapType 2 "), std::string::npos);
  EXPECT_NE(resource->find("/Wide.130 << /FontType 42 "), std::string::npos);
  EXPECT_NE(resource->find("/Wide.144 << /FontType 42 "), std::string::npos);
  EXPECT_EQ(resource->find("/Wide.0 "), std::string::npos);
  // Lead 0x82 is descendant 0 and 0x90 descendant 1; every other lead falls to descendant 0.
  const std::size_t encoding = resource->find("/Encoding [");
  ASSERT_NE(encoding, std::string::npos);
  std::string leads = resource->substr(encoding, resource->find(']', encoding) - encoding);
  EXPECT_EQ(std::count(leads.begin(), leads.end(), '1'), 1) << leads;
  // Trail bytes 0x41 and 0x42 under lead 0x82 and 0x43 under 0x90 reach their glyphs by name.
  const std::size_t second = resource->find("/Wide.144 ");
  for (const char* entry : {"dup 65 /g", "dup 66 /g"}) {
    const std::size_t at = resource->find(entry);
    EXPECT_LT(at, second) << entry;
  }
  EXPECT_GT(resource->find("dup 67 /g"), second);
  EXPECT_FALSE(eps_wide_font(file, 0, "Wide", {}).has_value());
}

TEST(EpsType42, BytesThatAreNoTrueTypeFontGiveNothing) {
  const std::string file = read_bytes(font_file);
  std::string cff = file;
  cff.replace(0, 4, "OTTO");
  std::string collection = "ttcf";
  collection += std::string("\0\1\0\0\0\0\0\1\0\0\0\20", 12);
  const struct {
    const char* name;
    std::string bytes;
    int index;
  } rows[] = {
      {"empty", "", 0},
      {"cut short", file.substr(0, file.size() / 2), 0},
      {"outlines in CFF", cff, 0},
      {"a collection without that face", collection + file, 3},
      {"a collection whose face lies past the end", collection, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(eps_type42_font(r.bytes, r.index, "Bad").has_value());
  }
}

}  // namespace
