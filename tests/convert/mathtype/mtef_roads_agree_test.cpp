// The two MTEF roads, the direct reader into the own text and the reader into the conversion
// tree, read one equation alike: the MathML made from what each gives carries the same token
// texts, for every public fixture, and a minus as the minus sign.

#include <filesystem>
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
    EXPECT_EQ(shown(actual), shown(expected)) << name;
  }
  EXPECT_EQ(compared, 69);
}

// A MathType "-" is the minus sign by both roads, in the MathML too: U+2212, never the hyphen.
TEST(MtefRoads, AMinusExportsAsTheMinusSign) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> data;
  } cases[] = {
      {"version 3 variable typeface", mtef3_data("01 02 83 78 00 02 83 2d 00 02 83 79 00 00 00")},
      {"version 5 text typeface", mtef5_data("01 00 02 00 81 2d 00 00 00")},
      {"version 5 explicit font", mtef5_data("01 00 02 00 78 2d 00 00 00")},
      {"version 5 Symbol typeface by its MTCode", mtef5_data("01 00 02 00 86 12 22 00 00")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string direct = mtef_document(c.data);
    ASSERT_FALSE(direct.starts_with("!")) << direct;
    const std::string tree = tree_road(c.data);
    ASSERT_FALSE(tree.starts_with("!")) << tree;
    for (const std::string& mathml : {mathml_of_opened(direct), mathml_of_opened(tree)}) {
      const std::u32string tokens = token_texts(mathml);
      EXPECT_NE(tokens.find(U'\u2212'), std::u32string::npos) << mathml;
      EXPECT_EQ(tokens.find(U'-'), std::u32string::npos) << mathml;
    }
  }
}

}  // namespace
