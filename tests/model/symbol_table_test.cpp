/*
 * Checks the symbol table, where a symbol's code is also its row number, against a few written-out
 * rows and a full fixture file. Further tests cover the ordering of names, the Greek letter
 * predicates and the answer for codes outside the table. The last group covers the alternative
 * designs of the sum and integral signs, which are picked per lookup by two settings and must
 * leave the shared records as they were.
 */
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/settings/ceqn_table.h"
#include "model/settings/symbol_greek.h"
#include "model/settings/symbol_ids.h"

namespace {

// The name is a view and owns nothing. Literals outlive it, but names read from the fixture are
// kept in a separate vector.
struct symbol_case {
  std::int32_t code;
  std::string_view name;
  std::int32_t font;
  std::int32_t spacing_class;
  std::int32_t glyph;
};

TEST(SymbolTable, Examples) {
  const symbol_case cases[] = {
      {0, "\\Alpha", 4, 9, 0x41},
      {187, "\\equal", 3, 4, 0x3D},
      {291, "\\minus", 3, 3, 0x2D},
      {378, "\\plus", 3, 3, 0x2B},
      {450, "\\sum", 9, 0, 0x21},
      {715, "\\shortrightarrow", 10, 0, 0x76},
  };
  for (const auto& c : cases) {
    const symbol_record& s = ceqn_table::symbol(c.code);
    EXPECT_EQ(s.code, c.code);
    EXPECT_EQ(s.name, c.name) << c.code;
    EXPECT_EQ(s.font, c.font) << c.code;
    EXPECT_EQ(s.spacing_class, c.spacing_class) << c.code;
    EXPECT_EQ(s.glyph, c.glyph) << c.code;
  }
}

// The named ids are generated from the table's own names, so each names the row it stands for.
TEST(SymbolTable, NamedIdsAreTheRowsOfTheirNames) {
  const std::pair<std::int32_t, std::string_view> cases[] = {
      {symbol_Alpha, "\\Alpha"},         {symbol_alpha, "\\alpha"},
      {symbol_plus, "\\plus"},           {symbol_xint, "\\xint"},
      {symbol_integraltp, "\\integraltp"}, {symbol_euro2, "\\euro2"},
      {symbol_idx_circdot, "\\idx_circdot"}, {symbol_shortrightarrow, "\\shortrightarrow"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(ceqn_table::symbol(code).name, name) << code;
}

TEST(SymbolTable, CodesOutsideTheTableAnswerTheUnknownRecord) {
  // 716 is the first code past the last row. Whatever code is asked for, the record returned
  // carries 716 as its own, so a caller cannot get the requested code back from it.
  for (const std::int32_t code : {716, 5000, -1, -716, 0x7FFFFFFF}) {
    const symbol_record& s = ceqn_table::symbol(code);
    EXPECT_EQ(s.code, 716) << code;
    EXPECT_STREQ(s.name, "\\unknown") << code;
    EXPECT_EQ(s.font, 1) << code;
    EXPECT_EQ(s.spacing_class, 0) << code;
    EXPECT_EQ(s.glyph, 0x3F) << code;
  }
}

// Names go to the caller's vector, in step with the returned rows, and each row's own name stays
// empty. If the file cannot be opened the result is empty, which the caller's size check catches.
std::vector<symbol_case> read_fixture(std::vector<std::string>& names) {
  std::ifstream in(VELMORANT_TEST_DATA "/model/symbols.tsv");
  std::vector<symbol_case> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream fields(line);
    symbol_case row{};
    std::string name;
    std::string glyph;
    fields >> row.code >> name >> row.font >> row.spacing_class >> glyph;
    // The glyph column is hexadecimal without a prefix, so it is read as text and converted here:
    // "2D" becomes 45. Extracting it straight into the integer would parse it as decimal.
    std::from_chars(glyph.data(), glyph.data() + glyph.size(), row.glyph, 16);
    names.push_back(name);
    rows.push_back(row);
  }
  return rows;
}

TEST(SymbolTable, EveryRecordMatchesTheTranscription) {
  std::vector<std::string> names;
  names.reserve(ceqn_table::symbol_count);
  const std::vector<symbol_case> rows = read_fixture(names);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(ceqn_table::symbol_count));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const symbol_case& want = rows[i];
    // The fixture must list its rows in code order without gaps. The test stops at the first row
    // out of place, since those after it would be compared with the wrong records.
    ASSERT_EQ(want.code, static_cast<std::int32_t>(i));
    const symbol_record& got = ceqn_table::symbol(want.code);
    EXPECT_EQ(got.code, want.code);
    EXPECT_EQ(got.name, names[i]) << want.code;
    EXPECT_EQ(got.font, want.font) << names[i];
    EXPECT_EQ(got.spacing_class, want.spacing_class) << names[i];
    EXPECT_EQ(got.glyph, want.glyph) << names[i];
  }
}

TEST(SymbolTable, NamesUpToXintAreInByteOrder) {
  // The last pair compared is 529 with 530, so \zeta belongs to the ordered run too. The
  // comparison is strict, which also rules out duplicate names, and byte order puts capitals
  // first, as with \Alpha before \alpha.
  for (std::int32_t code = 0; code < 530; ++code) {
    EXPECT_LT(std::string_view(ceqn_table::symbol(code).name),
              std::string_view(ceqn_table::symbol(code + 1).name))
        << code;
  }
}

TEST(SymbolTable, DistinctNegatedSmallMembershipSymbolsHaveDistinctGlyphs) {
  // \ninsmall and \nnismall with their slashed forms are six different shapes in one face.
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  for (const std::int32_t code : {608, 609, 610, 611, 612, 613}) {
    const symbol_record& s = ceqn_table::symbol(code);
    // The insertion reports false when the same font and glyph pair is already in the set, so the
    // first repeated shape is named.
    EXPECT_TRUE(seen.insert({s.font, s.glyph}).second) << s.name;
  }
}

TEST(SymbolTable, GreekLettersAreAlphabetCharactersInTheGreekSets) {
  for (std::int32_t code = 0; code < ceqn_table::symbol_count; ++code) {
    const symbol_record& s = ceqn_table::symbol(code);
    const bool greek_font = s.font == 2 || s.font == 4;
    // Holds in both directions: a symbol in font 2 or 4 must be upper or lower Greek, and one in
    // another font must be neither.
    EXPECT_EQ(is_upper_greek_symbol(code) || is_lower_greek_symbol(code), greek_font) << s.name;
    if (!greek_font) {
      continue;
    }
    EXPECT_EQ(s.spacing_class, 9) << s.name;
    // The character at index 1 is the first after the backslash. \varUpsilon starts with a small
    // letter there yet counts as a capital, hence the exception.
    const bool capital = s.name[1] >= 'A' && s.name[1] <= 'Z';
    const bool var_capital = std::string_view(s.name) == "\\varUpsilon";
    EXPECT_EQ(is_upper_greek_symbol(code), capital || var_capital) << s.name;
  }
  EXPECT_TRUE(is_lower_greek_symbol(506)) << "\\varrho";
  EXPECT_TRUE(is_lower_greek_symbol(530)) << "\\zeta";
  EXPECT_FALSE(is_lower_greek_symbol(716));
  EXPECT_FALSE(is_upper_greek_symbol(-1));
}

TEST(SymbolVariants, RecordsByIndex) {
  const std::pair<std::int32_t, std::int32_t> sums[] = {{9, 33}, {9, 47}, {9, 124},
                                                        {9, 123}, {4, 82}, {2, 83}};
  // The loop is bounded by the table's count, so the array above needs one entry for each variant;
  // the integral loop below relies on the same match.
  for (std::int32_t i = 0; i < ceqn_table::sum_variant_count; ++i) {
    const symbol_record& r = ceqn_table::sum_variant(i);
    EXPECT_EQ(r.code, 450);
    EXPECT_EQ(std::pair(r.font, r.glyph), sums[i]) << "sum variant " << i;
  }
  // Each integral sign has three designs in a row, so \int takes indices 0 to 2, \oint 3 to 5 and
  // \xint 6 to 8.
  const symbol_case integrals[] = {
      {228, "\\int", 9, 0, 35},    {228, "\\int", 9, 0, 119},   {228, "\\int", 9, 0, 121},
      {346, "\\oint", 9, 0, 36},   {346, "\\oint", 9, 0, 120},  {346, "\\oint", 9, 0, 122},
      {529, "\\xint", 12, 0, 101}, {529, "\\xint", 12, 0, 106}, {529, "\\xint", 12, 0, 111},
  };
  for (std::int32_t i = 0; i < ceqn_table::integral_variant_count; ++i) {
    const symbol_record& r = ceqn_table::integral_symbol(i);
    EXPECT_EQ(r.code, integrals[i].code) << i;
    EXPECT_EQ(r.name, integrals[i].name) << i;
    EXPECT_EQ(std::pair(r.font, r.glyph), std::pair(integrals[i].font, integrals[i].glyph)) << i;
  }
}

TEST(SymbolVariants, IndicesOutsideTheTablesAnswerTheDefaultDesign) {
  for (const std::int32_t i : {-1, 6, 100}) {
    // Addresses are compared, so the fallback has to be the very record in the table and not an
    // equal copy. Sums fall back to index 1, integrals to index 0.
    EXPECT_EQ(&ceqn_table::sum_variant(i), &ceqn_table::sum_variant(1)) << i;
  }
  for (const std::int32_t i : {-1, 9, 100}) {
    EXPECT_EQ(&ceqn_table::integral_symbol(i), &ceqn_table::integral_symbol(0)) << i;
  }
}

TEST(SymbolVariants, DesignChosenPerLookup) {
  struct variant_case {
    std::int32_t code;
    std::int32_t sum_setting;
    std::int32_t int_setting;
    std::int32_t font;
    std::int32_t glyph;
  };
  // Settings count from 1 while the variant tables count from 0: \sum with setting 1 is variant 0,
  // glyph 33, and settings 0 and 7 fall back to variant 1, glyph 47. Each setting acts on its own
  // signs, so code 57 keeps its table glyph under 6 and 3.
  const variant_case cases[] = {
      {450, 2, 1, 9, 47},   {450, 1, 1, 9, 33},   {450, 5, 1, 4, 82},   {450, 6, 3, 2, 83},
      {450, 0, 1, 9, 47},   {450, 7, 1, 9, 47},   {228, 2, 1, 9, 35},   {228, 2, 2, 9, 119},
      {228, 2, 3, 9, 121},  {346, 2, 2, 9, 120},  {529, 2, 1, 12, 101}, {529, 2, 3, 12, 111},
      // Settings outside 1-3 for integrals (or 1-6 for \sum) count as the default.
      {529, 2, 4, 12, 101}, {529, 2, 9, 12, 101}, {346, 2, 0, 9, 36},   {228, 2, -3, 9, 35},
      {57, 6, 3, 4, 0x61},  {716, 2, 1, 1, 0x3F},
  };
  for (const auto& c : cases) {
    const symbol_record r = ceqn_table::symbol_variant(c.code, c.sum_setting, c.int_setting);
    EXPECT_EQ(r.code, c.code);
    EXPECT_STREQ(r.name, ceqn_table::symbol(c.code).name);
    EXPECT_EQ(std::pair(r.font, r.glyph), std::pair(c.font, c.glyph))
        << "code " << c.code << " \\SUM " << c.sum_setting << " \\INT " << c.int_setting;
  }
}

TEST(SymbolVariants, ChoosingADesignLeavesTheSharedTableUnchanged) {
  // These references are taken before any design is chosen, so a write to the shared records would
  // show through them in the checks below.
  const symbol_record& shared_int = ceqn_table::symbol(228);
  const symbol_record& shared_sum = ceqn_table::symbol(450);
  const symbol_record drawn_int = ceqn_table::symbol_variant(228, 6, 3);
  const symbol_record drawn_sum = ceqn_table::symbol_variant(450, 6, 3);
  EXPECT_NE(drawn_int.glyph, shared_int.glyph);
  EXPECT_NE(drawn_sum.font, shared_sum.font);
  EXPECT_EQ(std::pair(shared_int.font, shared_int.glyph), std::pair(9, 0x23));
  EXPECT_EQ(std::pair(shared_sum.font, shared_sum.glyph), std::pair(9, 0x21));
  // Asking for design 1 after design 3 gives glyph 35 again, so one lookup leaves nothing behind
  // for the next.
  EXPECT_EQ(ceqn_table::symbol_variant(228, 2, 1).glyph, 35);
}

}  // namespace
