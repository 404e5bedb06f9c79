// Every own text the tool writes opens in both own-text readers: the conversion reader behind
// `convert --to` and the document reader behind `roundtrip`.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "eqtool_test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path data = fs::path(VELMORANT_TEST_DATA);

using EqtoolOwnTextOutputs = eqtool_fixture;

std::vector<fs::path> with_extension(const fs::path& top, const std::string& extension) {
  std::set<fs::path> found;
  for (const auto& entry : fs::directory_iterator(top)) {
    if (entry.path().extension() == extension) found.insert(entry.path());
  }
  return {found.begin(), found.end()};
}

TEST_F(EqtoolOwnTextOutputs, WordImportMtefImportAndBatchOutputsReadEverywhere) {
  std::vector<fs::path> outputs;
  // The Word import's equation files: from Office Math and from equation objects.
  for (const char* word : {"pandoc_math.docx", "python_docx_math.docx", "libreoffice_math.docx", "libreoffice_math.doc"}) {
    const fs::path out = folder / word;
    ASSERT_EQ(run({"word-import", (data / "word" / word).string(), out.string()}), 0) << word << ": " << err.str();
    const std::vector<fs::path> equations = with_extension(out, ".tmp");
    EXPECT_FALSE(equations.empty()) << word;
    outputs.insert(outputs.end(), equations.begin(), equations.end());
  }
  // The MTEF import's document.
  ASSERT_EQ(run({"import", "--from", "mtef", (data / ".." / ".." / "fuzz" / "corpus" / "cml_math_type_fuzz" / "raw_v5").string()}),
            0)
      << err.str();
  outputs.push_back(folder / "imported.qjf");
  std::ofstream(outputs.back(), std::ios::binary) << out.str();
  // The batch run's documents, from every kind of text input.
  const fs::path inputs = data / "app" / "batch" / "inputs";
  ASSERT_EQ(run({"batch", "--target", "qjf", "--out", (folder / "batch").string(), (inputs / "euler.amath").string(),
                 (inputs / "root.mml").string(), (inputs / "sum.tex").string(), (inputs / "spoken.mathtxt").string()}),
            0)
      << out.str();
  const std::vector<fs::path> batch = with_extension(folder / "batch", ".qjf");
  EXPECT_EQ(batch.size(), 4u);
  outputs.insert(outputs.end(), batch.begin(), batch.end());

  for (const fs::path& file : outputs) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(run({"convert", "--to", "mathml", file.string()}), 0) << err.str();
    EXPECT_NE(out.str().find("<math"), std::string::npos);
    EXPECT_EQ(run({"roundtrip", file.string()}), 0) << err.str();
  }
}

}  // namespace
