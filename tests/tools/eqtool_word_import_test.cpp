#include <algorithm>
#include <filesystem>
#include <string>

#include "eqtool_test_support.h"

namespace {

using eqtool_word_import = eqtool_fixture;

const std::filesystem::path fixtures = std::filesystem::path(VELMORANT_TEST_DATA) / "word";

// The documents and the picture as the import names them, the log printed and kept beside them.
TEST_F(eqtool_word_import, WritesTheDocumentsPicturesAndLog) {
  const std::filesystem::path source = fixtures / "python_docx_math.docx";
  ASSERT_EQ(run({"word-import", source.string(), folder.string()}), 0) << err.str();
  const std::string log = "\n Convert: " + source.string() + "\n      To: " +
                          (folder / "python_docx_math.docx.image" / "python_docx_math_3.png").string() + "\n";
  EXPECT_EQ(out.str(), log);
  EXPECT_EQ(read_bytes(folder / "python_docx_math.docx.log"), log);
  EXPECT_NE(read_bytes(folder / "python_docx_math_1.tmp").find("\\CONTENT"), std::string::npos);
  EXPECT_NE(read_bytes(folder / "python_docx_math_2.tmp").find("\\CONTENT"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / "python_docx_math.docx.image" / "python_docx_math_3.png"));
}

TEST_F(eqtool_word_import, FailsWithTheImportsErrorText) {
  std::ofstream(folder / "notes.rtf") << "{\\rtf1}";
  EXPECT_EQ(run({"word-import", (folder / "notes.rtf").string(), (folder / "out").string()}), 1);
  EXPECT_EQ(err.str(), "eqtool: " + (folder / "notes.rtf").string() + ": This is not a word file (code 11)\n");
  EXPECT_EQ(run({"word-import", (folder / "notes.rtf").string()}), 2);
}

}  // namespace
