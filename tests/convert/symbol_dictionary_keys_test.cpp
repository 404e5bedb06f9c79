// The compiled symbol dictionary against the printed key list (tests/data/convert/symbol_keys.txt: own
// name, id and code point of every row in order, "(N rows)" for consecutive repeats) and against the rules
// every row keeps.

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/tree/cml_symbol_dictionary.h"

namespace {

// One dictionary row as the list prints it, after repeats are expanded. A code_point of 0 stands
// for a row without a character.
struct key_row {
  std::string name;
  int id;
  int code_point;
};

// Splits the list at semicolons and each item at blanks, so line breaks between items do no harm.
// An item without a name, a numeric id and a code, such as the blank rest after the last
// semicolon, is skipped silently. A list that cannot be opened gives an empty vector, which the
// size assertion in the first test turns into a failure.
std::vector<key_row> read_key_list() {
  std::ifstream in(VELMORANT_TEST_DATA "/convert/symbol_keys.txt");
  std::stringstream whole;
  whole << in.rdbuf();
  std::vector<key_row> rows;
  std::string item;
  while (std::getline(whole, item, ';')) {
    std::istringstream fields(item);
    key_row row;
    std::string code;
    if (!(fields >> row.name >> row.id >> code)) continue;
    // The code has a two-character prefix before its hexadecimal digits: digits 2205 give 0x2205,
    // which is 8709. A lone "-" becomes 0, the value the dictionary uses for no character.
    row.code_point = code == "-" ? 0 : std::stoi(code.substr(2), nullptr, 16);
    int count = 1;
    std::string repeat;
    // Reading stops at the blank, so "(5 rows)" arrives as "(5"; dropping the bracket leaves 5,
    // and the loop below adds the row five times.
    if (fields >> repeat) count = std::stoi(repeat.substr(1));
    for (int n = 0; n < count; ++n) rows.push_back(row);
  }
  return rows;
}

// Records whose character an earlier record also stands for are not primary.
const std::set<std::string> not_primary = {
    "asmile", "backepsilon", "bigast", "bigcap", "bigcup", "bigodot", "bigoplus", "bigotimes", "biguplus", "box",
    "braceleftex", "bracerightex", "bracketleftbt", "bracketleftex", "bracketlefttp", "bracketrightbt",
    "bracketrightex", "bracketrighttp", "capsmall", "circeq", "circlearrowleftcenter", "circlearrowrightcenter",
    "circleddash", "cupsmall", "degree", "emptyset", "female", "femaleblock", "femaleblock_L", "gets", "gtrapprox",
    "gvertneqq", "hbarwide", "hslash", "lessapprox", "lharpoonup", "lopenbracket", "lrvec", "lvertneqq", "male",
    "midbar", "nbar", "neleft", "nequivleft", "ngeq", "ngeqq", "ngeqslant", "nleq", "nleqq", "nleqslant",
    "nshortmid", "nshortparallel", "nsubseteqq", "nsupseteqq", "openbracketleftbt", "openbracketleftex",
    "openbracketlefttp", "openbracketrightbt", "openbracketrightex", "openbracketrighttp", "preceq", "precnapprox",
    "propto", "rect_L", "rectlong", "rectlong_L", "reverseDelta", "rharpoonup", "root", "rvec", "shortmid",
    "shortparallel", "smallint", "subsetsmall", "succeq", "supsetsmall", "to", "triangle", "triangleb",
    "triangleb_L", "varsubsetneqq", "varsupsetneqq", "vartriangle", "vec", "vertnequiv", "widehat", "widetilde",
    "xint", "zzeurob", "zzeuroc", "varUpsilon", "varpsi", "shortleftrightarrow"};

// Rows under these names carry entity flag 2, which makes symbol_to_entity give the numeric form
// in mode 1 and the entity name in mode 2. For Bbbk that is "#x1d55c" against "kopf", whereas id
// 257 is already written as "le" in mode 1.
const std::set<std::string> numeric_in_mode_1 = {
    "Bbbk", "Vert", "ast", "backsimeqq", "backslash", "bdots", "because", "bigast", "bighat", "bigstar",
    "blacklozenge", "blacksquare", "blacktriangle", "blacktriangledown", "blacktriangleleft",
    "blacktriangleright", "cdots", "check", "checkmark", "circ", "circb", "cross", "ddots", "flat", "hat", "hdots",
    "heartsuit", "iiint", "iint", "mp", "negreverse", "nnismall", "nnismalllslash", "nnismallrslash", "oiiint",
    "oiint", "oint", "overbrace", "overparen", "parallel", "plus", "rbrace", "rbracket", "rect", "rect_L",
    "rectlong", "rectlong_L", "rparen", "simeq", "sphericalangle", "sphericalwingangle", "squareb", "squareb_L",
    "star", "to", "triangle", "triangledown", "triangleleft", "triangleright", "triangleup", "underbrace",
    "underbracket", "underparen", "vdots", "vert"};

// Order is part of the contract: the id lookups take the first row of an id, and the reverse
// lookups take the first primary row, else the last. Moving a row can therefore change what a
// lookup returns.
TEST(SymbolDictionaryKeys, RowsNamesIdsAndCodePointsFollowTheKeyListInOrder) {
  const auto keys = read_key_list();
  const auto rows = symbol_dictionary();
  // Both size checks are fatal because the loop indexes the two lists with the same n.
  ASSERT_EQ(keys.size(), 741u);
  ASSERT_EQ(rows.size(), keys.size());
  for (std::size_t n = 0; n < rows.size(); ++n) {
    SCOPED_TRACE("row " + std::to_string(n));
    EXPECT_EQ(rows[n].name, keys[n].name);
    EXPECT_EQ(rows[n].id, keys[n].id);
    EXPECT_EQ(rows[n].code_point, keys[n].code_point);
  }
}

TEST(SymbolDictionaryKeys, PrimaryAndEntityFlagsFollowTheirNameSets) {
  int primary_zero = 0;
  int flag_two = 0;
  for (const auto& row : symbol_dictionary()) {
    SCOPED_TRACE(std::string(row.name));
    const std::string name(row.name);
    EXPECT_EQ(row.primary, not_primary.contains(name) ? 0 : 1);
    EXPECT_EQ(row.entity_flag, numeric_in_mode_1.contains(name) ? 2 : 1);
    primary_zero += row.primary == 0;
    flag_two += row.entity_flag == 2;
  }
  // The totals count rows, not names. The 93 names above cover 94 rows and the 65 names of the
  // other set cover 69, since a name can stand on several rows.
  EXPECT_EQ(primary_zero, 94);
  EXPECT_EQ(flag_two, 69);
}

TEST(SymbolDictionaryKeys, EveryIdButTwoHasARow) {
  std::set<int> ids;
  for (const auto& row : symbol_dictionary()) ids.insert(row.id);
  // The ids run from 0 to 715, which is 716 values; without 710 and 711 that leaves 714. Together
  // with the smallest and largest id checked below, this count rules out a further gap.
  EXPECT_EQ(ids.size(), 714u);
  EXPECT_FALSE(ids.contains(710));
  EXPECT_FALSE(ids.contains(711));
  EXPECT_EQ(*ids.begin(), 0);
  EXPECT_EQ(*ids.rbegin(), 715);
}

// Cells the lookups and writers depend on: no empty texts, a known package mask, an entity form the MathML
// writer can put between "&" and ";".
TEST(SymbolDictionaryKeys, EveryCellHasAFormTheWritersAccept) {
  constexpr int known_packages = 0xFFF;
  for (const auto& row : symbol_dictionary()) {
    SCOPED_TRACE(std::string(row.name));
    // A missing text is stored as "?", never as an empty string, and the lookups refuse "?" as a
    // search key.
    for (const auto text : {row.entity, row.latex, row.asciimath, row.speech, row.wolfram}) EXPECT_FALSE(text.empty());
    EXPECT_EQ(row.latex_mask & ~known_packages, 0);
    // Without a LaTeX text there is no package to ask for, so the mask has to be 0.
    if (row.latex == "?") {
      EXPECT_EQ(row.latex_mask, 0);
    }
    if (row.code_point == 0) {
      EXPECT_EQ(row.entity, "?");
    }
    if (row.entity.starts_with("#x")) {
      // The stored numeric form has at least four upper-case digits: 0x391 must be held as
      // "#x0391", while 0x1D55C would take five digits without padding.
      EXPECT_EQ(row.entity.substr(2), [&] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(row.code_point));
        return std::string(hex);
      }());
    } else if (row.entity != "?") {
      EXPECT_EQ(row.entity.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
                std::string_view::npos);
    }
  }
}

}  // namespace
