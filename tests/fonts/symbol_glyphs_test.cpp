// Every symbol record, and every design of the sum and integral signs, finds its glyph through the
// font engine in the generated font that its default font name names, with ink unless the glyph map
// marks the glyph blank.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fonts/font_map.h"
#include "model/settings/ceqn_table.h"
#include "platform/freetype_font_engine.h"

namespace velmorant_test {
namespace {

// Glyph size in pixels: large enough that every inked glyph is more than one pixel.
constexpr int em_pixels = 100;

class symbol_glyphs : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = std::make_unique<platform::freetype_font_engine>(font_dir());
    for (const auto& family : read_families()) {
      glyph_sets_[family.family] = family.glyphs;
    }
    for (const auto& entry : read_glyph_map()) {
      if (entry.blank) {
        blanks_.emplace(entry.face, entry.code);
      }
    }
  }
  static void TearDownTestSuite() { engine_.reset(); }

  // What is wrong with a record's glyph in its default face; empty when nothing is.
  static std::string fault_of(const symbol_record& record) {
    const std::string face = ceqn_table::font_name_in_set(0, record.font);
    if (record.glyph < 0x20 || record.glyph > 0xFF) {
      return "glyph code outside the fonts' 0x20-0xFF";
    }
    const platform::font_description font{face, em_pixels};
    const auto code = static_cast<char32_t>(record.glyph);
    const std::optional<platform::glyph_source> source = engine_->locate_glyph(font, code);
    if (!source) {
      return "the face cannot be made";
    }
    const std::filesystem::path ours = font_dir() / font_file_name(face, "regular");
    if (source->file != ours.string()) {
      return "falls back to " + source->file;
    }
    if (source->glyph_index == 0) {
      return "missing";
    }
    const std::optional<platform::glyph_metrics> glyph = engine_->glyph(font, code);
    if (!glyph) {
      return "cannot be measured";
    }
    const bool inked = glyph->origin_y != 0 || glyph->black_box_x > 1 || glyph->black_box_y > 1;
    const auto set = glyph_sets_.find(face);
    const bool blank = set != glyph_sets_.end() && blanks_.contains({set->second, record.glyph});
    if (blank && inked) {
      return "ink in a glyph meant to be blank";
    }
    if (!blank && !inked) {
      return "no ink";
    }
    return {};
  }

  // One line per faulty record: "label name: face 0xNN: fault".
  static std::string faults_of(const std::vector<std::pair<std::string, symbol_record>>& records) {
    std::ostringstream faults;
    for (const auto& [label, record] : records) {
      const std::string fault = fault_of(record);
      if (!fault.empty()) {
        faults << "\n  " << label << " " << record.name << ": " << ceqn_table::font_name_in_set(0, record.font)
               << " 0x" << std::hex << record.glyph << std::dec << ": " << fault;
      }
    }
    return faults.str();
  }

 private:
  static inline std::unique_ptr<platform::freetype_font_engine> engine_;
  static inline std::map<std::string, std::string> glyph_sets_;
  static inline std::set<std::pair<std::string, unsigned>> blanks_;
};

TEST_F(symbol_glyphs, EverySymbolRecordHasItsGlyph) {
  std::vector<std::pair<std::string, symbol_record>> records;
  for (std::int32_t code = 0; code < ceqn_table::symbol_count; ++code) {
    records.emplace_back("symbol " + std::to_string(code), ceqn_table::symbol(code));
  }
  EXPECT_EQ(faults_of(records), "");
}

TEST_F(symbol_glyphs, EverySumAndIntegralDesignHasItsGlyph) {
  std::vector<std::pair<std::string, symbol_record>> records;
  for (std::int32_t i = 0; i < ceqn_table::sum_variant_count; ++i) {
    records.emplace_back("SUM=" + std::to_string(i + 1), ceqn_table::sum_variant(i));
  }
  for (std::int32_t i = 0; i < ceqn_table::integral_variant_count; ++i) {
    records.emplace_back("integral design " + std::to_string(i), ceqn_table::integral_symbol(i));
  }
  EXPECT_EQ(faults_of(records), "");
}

}  // namespace
}  // namespace velmorant_test
