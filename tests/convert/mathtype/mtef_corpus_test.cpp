/*
 * Checks the MTEF import against sample files on disk. Both tests take the same path: files are
 * listed by extension, reduced to MTEF bytes or translator text, imported by mtef_document and
 * handed to mtef_read_back. A missing corpora folder skips a test, while a wrong number of files
 * fails it.
 */
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/mathtype/mtef_test_support.h"
#include "core/mybufferinputstream.h"

namespace {

std::vector<std::filesystem::path> files_of(const std::filesystem::path& folder, std::string_view extension) {
  // Directory iteration has no specified order; the set sorts the paths, so a failing ASSERT stops
  // at the same file on each run.
  std::set<std::filesystem::path> sorted;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == extension) sorted.insert(entry.path());
  }
  return {sorted.begin(), sorted.end()};
}

// Every equation object of the record-dump fixtures (MTEF 3 and 5) imports and reads back.
TEST(MtefCorpus, EquationObjectsImportAndReadBack) {
  const std::filesystem::path root = mtef_corpora() / "mtef" / "mathtype";
  if (!std::filesystem::exists(root)) GTEST_SKIP() << "no corpora at " << root;
  int count = 0;
  for (const char* folder : {"mathtype3", "mathtype5"}) {
    for (const auto& path : files_of(root / folder, ".bin")) {
      const std::vector<std::uint8_t> mtef = mtef_of_equation_object(path);
      ASSERT_FALSE(mtef.empty()) << path;
      const std::string document = mtef_document(mtef);
      ASSERT_FALSE(document.starts_with("!")) << path << ": " << document;
      EXPECT_EQ(mtef_read_back(document), "") << path << "\n" << mtef_content(mtef);
      ++count;
    }
  }
  // With an empty folder the loop would check nothing and pass; the fixed count prevents that and
  // has to change with the fixtures.
  EXPECT_EQ(count, 37);
}

// The EPS fixtures carry their MTEF as translator text in comment lines.
TEST(MtefCorpus, EpsTranslatorTextImportsAndReadsBack) {
  const std::filesystem::path folder = mtef_corpora() / "mtef" / "mathtype" / "mathtype5";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no corpora at " << folder;
  int count = 0;
  for (const auto& path : files_of(folder, ".eps")) {
    std::vector<std::uint8_t> file = mtef_file_bytes(path);
    mybufferinputstream stream(reinterpret_cast<char*>(file.data()), static_cast<std::uint32_t>(file.size()));
    mystring text;
    ASSERT_TRUE(mtef_text_from_eps(stream, text)) << path;
    const std::vector<std::uint8_t> bytes(text.data(), text.data() + text.length());
    // The bytes are still encoded letters here, so the true flag asks for them to be decoded
    // before the records are read.
    const std::string document = mtef_document(bytes, true);
    ASSERT_FALSE(document.starts_with("!")) << path << ": " << document;
    EXPECT_EQ(mtef_read_back(document), "") << path;
    ++count;
  }
  EXPECT_EQ(count, 3);
}

}  // namespace
