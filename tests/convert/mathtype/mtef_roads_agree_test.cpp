// The two MTEF roads, the direct reader into the own text and the reader into the conversion
// tree, read one equation alike: the MathML made from what each gives carries the same token
// texts, for every public fixture.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/mathtype/mathml_tokens.h"
#include "convert/mathtype/mtef_test_support.h"
#include "convert/tree/cml_error.h"
#include "convert/cml_test_context.h"

namespace {

// The MathML of an own text as the program exports it after opening the text; empty when any
// step fails.
std::string mathml_of_opened(const std::string& qjf) {
  const std::string saved = mtef_saved_document(qjf);
  if (saved.empty()) return {};
  std::string mathml;
  const MathMLExportParams params = linked(MathMLExportParams());
  if (!ConvertQjfToMathML(saved, mathml, &params, "", "", "")) return {};
  return mathml;
}

std::string tree_road(const std::vector<std::uint8_t>& mtef) {
  std::string qjf;
  const ImportParams params = linked(ImportParams());
  if (const CMlConversionResult result = ConvertMathTypeToQjf(mtef.data(), mtef.size(), qjf, &params); !result) {
    return "!" + std::to_string(result.error.GetCode()) + " " + result.error.GetMethodName();
  }
  return qjf;
}

constexpr const char* paired_arrows =
    "the arrow template's paired arrows and harpoons are one long-arrow node with the paired character (U+21C4,"
    " U+21CC, U+21C0 U+21BD); the direct road stacks two arrows with the labels between them";

// Fixtures where the roads part, and why.
const std::map<std::string, std::string> differences = {
    {"mathtype5/arrows.bin", paired_arrows},
    {"mathtype_to_mathml/arrows.bin", paired_arrows},
    {"mathtype5/equation5.bin", "a paired harpoon template is one node (U+21C0 U+21BD); the direct road stacks two arrows"},
    {"mathtype_to_mathml/equation5.bin", "as mathtype5/equation5.bin"},
    {"mathtype5/integrals.bin", "clockwise contour integrals keep their direction (U+2232, U+2233); the direct road writes U+222E"},
    {"mathtype_to_mathml/integrals.bin", "as mathtype5/integrals.bin"},
    {"mathtype5/embellishments.bin", "harpoon embellishments stay harpoons where the direct road writes arrows; the frown accent,"
                                     " which the MathML writer has no character for, is written as \"?\""},
    {"mathtype_to_mathml/embellishments.bin", "as mathtype5/embellishments.bin, and the symbol table's MathType columns give"
                                              " U+22D2 and an unknown character where the direct road's map gives the coproduct"},
    {"mathtype_to_mathml/281.bin", "the symbol table's MathType columns give the Symbol font's dot operator a symbol without a"
                                   " MathML character (\"?\") and its position 176 the degree sign, where the direct road writes"
                                   " U+00B7 and U+2218"},
    {"mathtype_to_mathml/embellishments_roots_long_divisions.bin",
     "tilde and hat over a slot are accents with their characters where the direct road writes \"?\" and U+2227; harpoons"
     " stay harpoons; the long division's boxes are filled in the order the template tables give its objects"},
    {"mathtype_to_mathml/equation14.bin", "letters of the explicit fonts 1 to 3 take the double-struck, script and fraktur"
                                          " styles by font number, where the direct road styles them by the font definitions"},
};

std::vector<std::filesystem::path> fixtures(const std::filesystem::path& corpora) {
  std::set<std::filesystem::path> found;
  for (const char* folder : {"mathtype/mathtype3", "mathtype/mathtype5", "mathtype_to_mathml"}) {
    const std::filesystem::path path = corpora / "mtef" / folder;
    if (!std::filesystem::exists(path)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (entry.path().extension() == ".bin") found.insert(entry.path());
    }
  }
  return {found.begin(), found.end()};
}

TEST(MtefRoads, BothRoadsGiveTheSameTokens) {
  const std::filesystem::path corpora = mtef_corpora();
  if (!std::filesystem::exists(corpora / "mtef")) GTEST_SKIP() << "no corpora at " << corpora;
  int compared = 0;
  for (const auto& path : fixtures(corpora)) {
    const std::string name = path.parent_path().filename().string() + "/" + path.filename().string();
    const std::vector<std::uint8_t> mtef = mtef_of_equation_object(path);
    ASSERT_FALSE(mtef.empty()) << name;
    const std::string direct = mtef_document(mtef);
    ASSERT_FALSE(direct.starts_with("!")) << name << ": " << direct;
    const std::string tree = tree_road(mtef);
    ASSERT_FALSE(tree.starts_with("!")) << name << ": " << tree;
    const std::string direct_mathml = mathml_of_opened(direct);
    const std::string tree_mathml = mathml_of_opened(tree);
    ASSERT_FALSE(tree_mathml.empty()) << name << "\n" << tree;
    const std::u32string expected = token_texts(direct_mathml);
    const std::u32string actual = token_texts(tree_mathml);
    ++compared;
    if (differences.contains(name)) {
      EXPECT_NE(actual, expected) << name << " now agrees: take it off the list of differences";
      continue;
    }
    EXPECT_EQ(shown(actual), shown(expected)) << name;
  }
  EXPECT_EQ(compared, 69);
}

}  // namespace
