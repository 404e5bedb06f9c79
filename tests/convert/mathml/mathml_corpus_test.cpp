// The public MathML corpora: every file imports, and opens in the engine, or fails with a clear
// error; none crashes or hangs. Prints the share that imports and the commonest failures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/mathml/mathml_test_support.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_error_codes.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "convert/cml_test_context.h"
#include "convert/every_export_target.h"
#include "convert/lost_characters.h"

namespace {

// The corpora stand beside the repository, <repo>/../shared/corpora, or where VELMORANT_CORPORA points.
const std::filesystem::path corpora = [] {
  if (const char* given = std::getenv("VELMORANT_CORPORA")) return std::filesystem::path(given);
  return std::filesystem::path(VELMORANT_TEST_DATA).parent_path().parent_path().parent_path() / "shared" / "corpora";
}();

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct corpus_result {
  int files = 0;
  int imported = 0;
  std::map<std::string, int> failures;  // reason -> files
};

corpus_result import_all(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".mml") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  corpus_result result;
  const ImportParams params = linked(mathml_params());
  for (const std::filesystem::path& file : files) {
    ++result.files;
    std::string own;
    if (const CMlConversionResult converted = ConvertMathMLToQjf(file_text(file), own, &params); !converted) {
      const CMlError& error = converted.error;
      const std::string reason = std::to_string(error.GetCode()) + " " + error.GetMethodName();
      EXPECT_FALSE(error.GetMethodName().empty()) << file << ": failed without saying why";
      ++result.failures[reason];
      continue;
    }
    const std::unique_ptr<ceqn_editor> equation = load_document_text(own);
    EXPECT_NE(equation, nullptr) << file << ": the engine refused the import\n" << own;
    if (equation != nullptr) ++result.imported;
  }
  return result;
}

double share(const corpus_result& result) {
  return result.files == 0 ? 0 : 100.0 * result.imported / result.files;
}

void report(const char* name, const corpus_result& result) {
  std::printf("%s: %d of %d files import (%.1f %%)\n", name, result.imported, result.files, share(result));
  std::vector<std::pair<int, std::string>> reasons;
  for (const auto& [reason, count] : result.failures) reasons.emplace_back(count, reason);
  std::sort(reasons.rbegin(), reasons.rend());
  for (std::size_t i = 0; i < reasons.size() && i < 8; ++i) {
    std::printf("  %5d  %s\n", reasons[i].first, reasons[i].second.c_str());
  }
}

TEST(MathMLCorpus, WebPlatformTestsImportOrFailClearly) {
  const std::filesystem::path folder = corpora / "mathml";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no corpus at " << folder;
  const corpus_result result = import_all(folder);
  report("web-platform-tests MathML", result);
  EXPECT_GT(result.files, 3900);
}

TEST(MathMLCorpus, MathJaxOutputImports) {
  const std::filesystem::path folder = corpora / "latex" / "mathjax-src";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no corpus at " << folder;
  const corpus_result result = import_all(folder);
  report("MathJax MathML", result);
  EXPECT_GT(result.files, 2600);
  EXPECT_GE(share(result), 95.0);
}


// The own text a file imports as, opened and saved by the engine, or "" when the import fails (the tests above
// cover the failures).
std::string imported_text(const std::filesystem::path& file, bool& warned, bool& questionMark) {
  CMlConversionContext context;
  const ImportParams params = linked(mathml_params(), context);
  std::string own;
  const CMlConversionResult converted = ConvertMathMLToQjf(file_text(file), own, &params);
  if (!converted) return {};
  // The document as the program opens and saves it, which is what the converters are given.
  const std::unique_ptr<ceqn_editor> equation = load_document_text(own);
  if (equation == nullptr) return {};
  ceqn_export_mgr writer;
  mystring saved;
  if (!writer.write_document(*equation, saved)) return {};
  warned = !converted.warnings.GetRecords().empty();
  questionMark = false;
  for (const CMlWarning::Record& record : converted.warnings.GetRecords()) {
    if (std::strstr(record.message.data(), "Converted to '?'") != nullptr) questionMark = true;
  }
  // Only a character the own text holds no form of may become '?', and the warning names it.
  for (const std::string& lost : needlessly_lost_characters(converted.warnings)) {
    ADD_FAILURE() << file << ": " << lost << " became a question mark";
  }
  return std::string(saved.view());
}

// Every file of the web-platform tests and of the MathJax output, imported, then converted to every text target:
// no target finds the own text the import wrote illegal, and no character is read as a question mark unless the
// own text holds no form of it (beyond the 16-bit plane, private use), and then with a warning that names it.
TEST(MathMLCorpus, ImportedDocumentsConvertToEveryTarget) {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& folder : {corpora / "mathml", corpora / "latex" / "mathjax-src"}) {
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no corpus at " << folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().extension() == ".mml") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  const std::vector<export_target> targets = every_export_target();
  int imported = 0;
  int withoutWarning = 0;
  int withQuestionMark = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    bool warned = false;
    bool questionMark = false;
    const std::string own = imported_text(files[i], warned, questionMark);
    if (own.empty()) continue;
    ++imported;
    if (!warned) ++withoutWarning;
    if (questionMark) ++withQuestionMark;
    for (const auto& [name, convert] : targets) {
      std::string out;
      const CMlConversionResult result = convert(own, out);
      EXPECT_TRUE(result || result.error.GetCode() != cml_error_illegal_qjf)
          << files[i] << " to " << name << ": " << result.error.GetMethodName() << "\n" << own;
    }
  }
  std::printf("web-platform-tests and MathJax MathML: %d imported, %d without a warning, %d with a character the own"
              " text does not hold\n", imported, withoutWarning, withQuestionMark);
  EXPECT_GT(imported, 6000);
}

}  // namespace
