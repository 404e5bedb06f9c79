// The trimming of a composite font's program over small made-up programs: what it keeps of each
// table, and the programs it must give back as they are.

#include "pictures/pdf/pdf_trimmed_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pictures/eps/sfnt_tables.h"
#include "truetype_tables.h"

namespace {

// A program of the tables in the order given, each on a four-byte boundary.
std::string program_of(const std::vector<std::pair<std::string, std::string>>& tables) {
  std::string out;
  sfnt_put32(out, 0x00010000);
  sfnt_put16(out, static_cast<std::uint32_t>(tables.size()));
  sfnt_put16(out, 0);
  sfnt_put16(out, 0);
  sfnt_put16(out, 0);
  std::size_t offset = 12 + 16 * tables.size();
  std::string data;
  for (const auto& [tag, bytes] : tables) {
    out += tag;
    sfnt_put32(out, truetype::checksum(bytes));
    sfnt_put32(out, static_cast<std::uint32_t>(offset + data.size()));
    sfnt_put32(out, static_cast<std::uint32_t>(bytes.size()));
    data += bytes;
    data.append((4 - data.size() % 4) % 4, '\0');
  }
  return out + data;
}

// Six glyphs, five of them with a full metrics entry (advance 500 + glyph, bearing 10 + glyph).
std::string metrics() {
  std::string b;
  for (std::uint32_t glyph = 0; glyph < 5; ++glyph) {
    sfnt_put16(b, 500 + glyph);
    sfnt_put16(b, 10 + glyph);
  }
  sfnt_put16(b, 15);
  return b;
}

std::string with_at(std::size_t size, std::size_t at, std::uint32_t value) {
  std::string b(size, '\x01');
  b[at] = static_cast<char>(value >> 8);
  b[at + 1] = static_cast<char>(value & 0xFF);
  return b;
}

// A face map of one code, 0x20 to glyph 1.
std::string face_map() {
  std::string b;
  for (const std::uint32_t v : {0u, 1u, 3u, 1u, 0u, 12u, 4u, 32u, 0u, 4u, 4u, 1u, 0u}) sfnt_put16(b, v);
  for (const std::uint32_t v : {0x20u, 0xFFFFu, 0u, 0x20u, 0xFFFFu, 0xFFE1u, 1u, 0u, 0u}) sfnt_put16(b, v);
  return b;
}

std::vector<std::pair<std::string, std::string>> face_tables() {
  return {{"cmap", face_map()},
          {"glyf", "outlines"},
          {"head", std::string(54, '\x02')},
          {"hhea", with_at(36, 34, 5)},
          {"hmtx", metrics()},
          {"maxp", with_at(32, 4, 6)},
          {"post", std::string(300, '\x03')}};
}

const std::vector<std::uint8_t> in_use = {1, 1, 1, 0, 0, 1};
const std::vector<pdf_glyph_code> codes = {{0x44, 2}, {0x41, 1}, {0x61, 5}, {0x42, 2}, {0x43, 3}};

TEST(PdfTrimmedProgram, KeepsTheMapMetricsAndNamesOfTheGlyphsInUse) {
  const std::string trimmed = pdf_trimmed_program(program_of(face_tables()), in_use, codes);
  const auto tables = truetype::tables(trimmed);
  ASSERT_EQ(tables.size(), 7u);
  EXPECT_EQ(truetype::checksum(trimmed), 0xB1B0AFBAu);
  for (const auto& [tag, table] : tables) {
    if (tag != "head") {
      EXPECT_EQ(truetype::checksum(table.bytes), table.checksum) << tag;
    }
  }
  // Every code given, runs of following glyphs (0x41, 0x42) and lone codes alike, and no other.
  const std::map<std::uint32_t, std::uint32_t> mapped = {{0x41, 1}, {0x42, 2}, {0x43, 3}, {0x44, 2}, {0x61, 5}};
  EXPECT_EQ(truetype::mapped_codes(tables.at("cmap").bytes), mapped);
  // Glyph 3 is not in use; glyph 4 neither, but glyph 5 takes its advance from it.
  std::string expected_metrics = metrics();
  expected_metrics.replace(12, 4, 4, '\0');
  EXPECT_EQ(tables.at("hmtx").bytes, expected_metrics);
  EXPECT_EQ(tables.at("post").bytes.size(), 32u);
  EXPECT_EQ(truetype::get32(tables.at("post").bytes, 0), 0x00030000u);
  EXPECT_EQ(tables.at("post").bytes.substr(4), std::string(28, '\x03'));
  EXPECT_EQ(tables.at("glyf").bytes, "outlines");
  EXPECT_EQ(tables.at("head").bytes.substr(12), std::string(42, '\x02'));
}

TEST(PdfTrimmedProgram, AMapOfTooManyRunsStaysTheFaces) {
  std::vector<pdf_glyph_code> scattered;
  for (std::uint32_t c = 0; c < 20000; c += 2) scattered.push_back({static_cast<std::uint16_t>(c), 1});
  const std::string trimmed = pdf_trimmed_program(program_of(face_tables()), in_use, scattered);
  EXPECT_EQ(truetype::tables(trimmed).at("cmap").bytes, face_map());
}

TEST(PdfTrimmedProgram, AProgramItCannotReadComesBackAsItIs) {
  const std::string whole = program_of(face_tables());
  std::string table_past_end = whole;
  table_past_end[12 + 16 + 8] = '\x7F';
  auto without_metrics = face_tables();
  without_metrics.erase(without_metrics.begin() + 4);
  auto short_names = face_tables();
  short_names.back().second.resize(20);
  const struct {
    const char* what;
    std::string program;
  } cases[] = {
      {"empty", ""},
      {"directory cut short", whole.substr(0, 40)},
      {"a table past the end", table_past_end},
      {"no metrics", program_of(without_metrics)},
      {"glyph names shorter than their header", program_of(short_names)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pdf_trimmed_program(c.program, in_use, codes), c.program) << c.what;
  }
}

}  // namespace
