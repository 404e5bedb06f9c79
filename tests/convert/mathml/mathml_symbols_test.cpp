// Every symbol record through the program's own MathML export and import: the character written is the one the
// record's name means, and the character read back gives the record again, unless another record or a text
// character stands for the same character (named below with the reason).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/mathml/mathml_test_support.h"
#include "convert/tree/cml_symbol_dictionary.h"
#include "convert/cml_test_context.h"

namespace {

const std::filesystem::path fixtures = std::filesystem::path(VELMORANT_TEST_DATA) / "convert" / "export";

std::string document_head() {
  std::ifstream in(fixtures / "templates_fractions.qjf", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  return text.substr(0, text.find("\\CONTENT"));
}

// The code point of each id: its first row's, as the export writes it.
std::map<int, int> record_code_points() {
  std::map<int, int> points;
  for (const cml_symbol_row& row : symbol_dictionary()) points.try_emplace(row.id, row.code_point);
  return points;
}

std::string exported(const std::string& document) {
  MathMLExportParams params = linked(MathMLExportParams());
  params.htmlHeader = 0;
  params.entity = 0;
  std::string mathml;
  if (!ConvertQjfToMathML(document, mathml, &params, "", "", "")) return "!export failed";
  return mathml;
}

std::string numeric_reference(int codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "&#x%x;", static_cast<unsigned>(codePoint));
  return text;
}

// The first leaf of an imported content block: its command and its value.
struct leaf {
  std::string command;
  std::string value;
};

leaf first_leaf(const std::string& content) {
  for (std::size_t at = content.find('\\'); at != std::string::npos; at = content.find('\\', at + 1)) {
    const char command = at + 1 < content.size() ? content[at + 1] : 0;
    if (std::string_view("SuCWLI").find(command) == std::string_view::npos) continue;
    std::size_t open = at + 2;
    if (open < content.size() && content[open] == '[') open = content.find(']', open) + 1;
    if (open == 0 || open >= content.size() || content[open] != '(') continue;
    const std::size_t close = content.find(')', open);
    if (close == std::string::npos) break;
    return {std::string(1, command), content.substr(open + 1, close - open - 1)};
  }
  return {};
}

struct meant_row {
  int id;
  int codePoint;
};

// Records whose character was wrong, each with the character its name means.
constexpr meant_row meant[] = {
    {24, 0x27FA},   // Longleftrightarrow, not a private-use code
    {51, 0x22AA},   // Vvdash, not the double-bar turnstile
    {63, 0x2217},   // ast
    {128, 0x2229},  // cap, not the n-ary intersection
    {147, 0x222A},  // cup
    {129, 0x22C5},  // cdot, the dot operator
    {159, 0x2021},  // ddagger, not the dagger
    {176, 0x2033},  // doubleprime
    {183, 0x03F5},  // epsilon, the lunate form
    {241, 0x27E8},  // langle
    {251, 0x21C7},  // leftleftarrows
    {275, 0x27F5},  // longleftarrow
    {278, 0x27F6},  // longrightarrow
    {288, 0x2127},  // mho
    {392, 0x27E9},  // rangle
    {436, 0x22C6},  // star, not the black star
    {501, 0x03B5},  // varepsilon
    {524, 0x02DC},  // widetilde, which had no character
};

}  // namespace

TEST(MathMLSymbols, RecordsWriteAndReadTheCharacterTheirNameMeans) {
  const std::string head = document_head();
  for (const meant_row& row : meant) {
    SCOPED_TRACE(row.id);
    const std::string mathml = exported(head + "\\CONTENT{\\B{\\S(" + std::to_string(row.id) + ")}}");
    EXPECT_NE(mathml.find(numeric_reference(row.codePoint)), std::string::npos) << mathml;
    // A character of the code page reads as that text character, as every such character does.
    const bool codePage = row.codePoint == 0x2021 || row.codePoint == 0x02DC;
    EXPECT_EQ(math_content("<mo>" + numeric_reference(row.codePoint) + "</mo>"),
              codePage ? "\\B{\\u(" + std::to_string(row.codePoint) + ")}" : "\\B{\\S(" + std::to_string(row.id) + ")}");
  }
  // The n-ary signs are big operators; the binary ones plain symbols.
  EXPECT_EQ(math_content("<mo>&#x22C2;</mo><mi>k</mi>"), "\\B{\\T(35){\\B{\\C(k)}\\L(84,1)}}");
  EXPECT_EQ(math_content("<mo>&#x2A01;</mo><mi>k</mi>"), "\\B{\\T(35){\\B{\\C(k)}\\L(88,1)}}");
  EXPECT_EQ(math_content("<mo>&#x2229;</mo><mi>k</mi>"), "\\B{\\S(128)\\C(k)}");
  EXPECT_EQ(math_content("<mo>&#x2295;</mo><mi>k</mi>"), "\\B{\\S(350)\\C(k)}");
  // Characters earlier exports wrote for these records still read as them.
  EXPECT_EQ(math_content("<mo>&#x2329;</mo>"), "\\B{\\S(241)}");
  EXPECT_EQ(math_content("<mi>&#x25B;</mi>"), "\\B{\\S(183)}");
}

// Own text -> MathML -> own text for every record. A record comes back as itself, or, where its character is
// shared, as what that character reads as: another record with the same character (ninsmall and notin), the text
// character of the code page (the degree sign), an ASCII character (the bracket pieces of braces). A record
// without any character cannot be said in MathML.
TEST(MathMLSymbols, EveryRecordComesBackThroughMathML) {
  const std::string head = document_head();
  const std::map<int, int> points = record_code_points();
  int kept = 0;
  std::map<std::string, std::set<int>> lost;
  for (const auto& [id, codePoint] : points) {
    SCOPED_TRACE(id);
    const std::string mathml = exported(head + "\\CONTENT{\\B{\\S(" + std::to_string(id) + ")}}");
    if (codePoint == 0) {
      EXPECT_NE(mathml.find("&#x003F;"), std::string::npos) << "a record without a character is written as '?'";
      lost["no character"].insert(id);
      continue;
    }
    EXPECT_NE(mathml.find(numeric_reference(codePoint)), std::string::npos) << mathml;
    std::string imported;
    const ImportParams params = linked(mathml_params());
    ASSERT_TRUE(ConvertMathMLToQjf(mathml, imported, &params)) << mathml;
    const leaf back = first_leaf(imported.substr(imported.find("\\CONTENT")));
    if (back.command == "S" && back.value == std::to_string(id)) {
      ++kept;
      continue;
    }
    if (back.command == "S") {
      const auto other = points.find(std::stoi(back.value));
      EXPECT_TRUE(other != points.end() && other->second == codePoint) << "came back as \\S(" << back.value << ")";
      lost["shares its character with an earlier record"].insert(id);
    } else if (back.command == "u") {
      EXPECT_EQ(std::stoi(back.value), codePoint) << "came back as \\u(" << back.value << ")";
      lost["a character of the code page, read as text"].insert(id);
    } else if (back.command == "C") {
      EXPECT_LT(codePoint, 0x80) << "came back as \\C(" << back.value << ")";
      lost["an ASCII character, read as text"].insert(id);
    } else if (back.command == "L" || back.command == "I") {
      lost["a big operator or integral sign, read as its template"].insert(id);
    } else {
      ADD_FAILURE() << "came back as " << imported.substr(imported.find("\\CONTENT"));
    }
  }
  for (const auto& [reason, ids] : lost) {
    std::string list;
    for (const int id : ids) list += " " + std::to_string(id);
    std::printf("not kept (%zu), %s:%s\n", ids.size(), reason.c_str(), list.c_str());
  }
  std::printf("records kept own -> MathML -> own: %d of %zu\n", kept, points.size());
  EXPECT_GE(kept, 474);
}
