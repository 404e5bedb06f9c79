/*
 * Feeds large lists of LaTeX and AsciiMath formulas through the importers and checks what comes
 * out. Each test locates a corpus file, reads it one formula per line and hands the list to
 * run_corpus with a small converter wrapper. The resulting counts are printed by report and
 * compared with a threshold. Per-formula problems are recorded as non-fatal failures, so one bad
 * formula does not stop the rest. A test skips itself when its corpus is absent.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/every_export_target.h"
#include "convert/lost_characters.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_error_codes.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/tree/ceq_check.h"
#include "convert/cml_test_context.h"

namespace {

// The public corpora beside the project, or where VELMORANT_CORPORA points.
std::filesystem::path corpora() {
  if (const char* given = std::getenv("VELMORANT_CORPORA")) return given;
  return std::filesystem::path(VELMORANT_TEST_DATA) / ".." / ".." / ".." / "shared" / "corpora";
}

// Blank lines stay in the list as empty formulas, and binary mode leaves line endings
// untranslated. A file that cannot be opened gives an empty list, which the callers' checks on
// counts turn into a failure.
std::vector<std::string> lines_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// imported and failed add up to the number of formulas run; withoutWarning and questionMarks count
// only imported ones.
struct corpus_result {
  int imported = 0;
  int failed = 0;
  int withoutWarning = 0;
  int questionMarks = 0;  // formulas whose own text holds a question mark they do not
  std::map<std::string, int> failures;  // by the failing method
};

using converter = std::function<CMlConversionResult(const std::string& text, std::string& qjf)>;

// Every formula either imports into own text that opens as a sound document, or fails with a code. The document,
// as the program saves it, converts to every target without being found illegal; no character the own text holds
// becomes a question mark, and the formulas whose document holds a question mark the formula does not are counted.
corpus_result run_corpus(const std::vector<std::string>& formulas, const converter& convert) {
  // Static, so the target list is built once and shared by all corpora.
  static const std::vector<export_target> targets = every_export_target();
  corpus_result result;
  for (const std::string& formula : formulas) {
    std::string qjf;
    const CMlConversionResult converted = convert(formula, qjf);
    if (converted) {
      ++result.imported;
      if (converted.warnings.GetRecords().empty()) ++result.withoutWarning;
      for (const std::string& lost : needlessly_lost_characters(converted.warnings)) {
        ADD_FAILURE() << formula << ": " << lost << " became a question mark";
      }
      const auto editor = load_document_text(qjf);
      EXPECT_NE(editor, nullptr) << formula << "\n" << qjf;
      // The checks below dereference the editor, so this formula stops here, though it already
      // counts as imported.
      if (editor == nullptr) continue;
      EXPECT_TRUE(ceq_check(editor->root()).empty()) << formula;
      ceqn_export_mgr writer;
      mystring saved;
      EXPECT_TRUE(writer.write_document(*editor, saved)) << formula;
      const std::string own(saved.view());
      // The search starts at the content block, so a question mark in the header before it does
      // not count.
      const bool questionMark = own.find('?', own.find("\\CONTENT")) != std::string::npos;
      if (questionMark && formula.find('?') == std::string::npos) ++result.questionMarks;
      for (const export_target& target : targets) {
        std::string out;
        const CMlConversionResult written = target.convert(own, out);
        // A target may refuse a formula for another reason; only the verdict that the program's
        // own text is illegal fails the test.
        EXPECT_TRUE(written || written.error.GetCode() != cml_error_illegal_qjf)
            << formula << " to " << target.name << ": " << written.error.GetMethodName() << "\n" << own;
      }
    } else {
      ++result.failed;
      EXPECT_NE(converted.error.GetCode(), 0) << formula;
      ++result.failures[converted.error.GetMethodName()];
    }
  }
  return result;
}

void report(const std::string& name, const corpus_result& result) {
  std::vector<std::pair<int, std::string>> commonest;
  for (const auto& [method, count] : result.failures) commonest.emplace_back(count, method);
  // The count comes first in each pair, so sorting through reverse iterators puts the largest
  // first: (2, a), (5, b) becomes (5, b), (2, a). Equal counts fall in descending name order.
  std::sort(commonest.rbegin(), commonest.rend());
  std::cout << name << ": " << result.imported << " of " << result.imported + result.failed << " imported, "
            << result.withoutWarning << " without a warning, " << result.questionMarks << " with a question mark";
  for (std::size_t i = 0; i < commonest.size() && i < 3; ++i) {
    std::cout << (i == 0 ? "; failures: " : ", ") << commonest[i].second << " " << commonest[i].first;
  }
  std::cout << "\n";
}

// The corpus lines carry no math delimiters, so the dollars are added here. The handToTex and tex
// outputs are not examined.
CMlConversionResult latex(const std::string& formula, std::string& qjf) {
  const ImportParams params = linked(ImportParams());
  bool handToTex = false;
  std::string tex;
  return ConvertLatexToQjf("$" + formula + "$", qjf, &params, handToTex, tex);
}

CMlConversionResult asciimath(const std::string& formula, std::string& qjf) {
  const ImportParams params = linked(ImportParams());
  return ConvertAsciiMathToQjf(formula, qjf, &params);
}

// The import threshold is strict: of 100 formulas, 61 imports pass (610 > 600) and 60 do not.
TEST(ImportCorpora, LatexFormulasImportOrFailCleanly) {
  const std::filesystem::path root = corpora() / "latex";
  if (!std::filesystem::exists(root)) GTEST_SKIP() << "no corpora at " << root;
  for (const char* name : {"katex/spec-ok.txt", "katex/screenshotter.txt", "mathjax-src/all.txt"}) {
    const std::vector<std::string> formulas = lines_of(root / name);
    // The skip above looks only at the folder, so a missing or cut-short file is caught here,
    // ending the test before the remaining names.
    ASSERT_GT(formulas.size(), 100u) << name;
    const corpus_result result = run_corpus(formulas, latex);
    report(name, result);
    // Most of what other renderers read, this reader reads too.
    EXPECT_GT(result.imported * 10, (result.imported + result.failed) * 6) << name;
    EXPECT_EQ(result.questionMarks, 0) << name;
  }
}

TEST(ImportCorpora, LatexFormulasThatMustFailEndCleanly) {
  const std::filesystem::path file = corpora() / "latex" / "katex" / "spec-fail.txt";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpora at " << file;
  const corpus_result result = run_corpus(lines_of(file), latex);
  report("katex/spec-fail.txt", result);
  // One refusal is enough, since this reader may accept input that another rejects. An empty list
  // also fails here, so no size check is needed.
  EXPECT_GT(result.failed, 0);
}

TEST(ImportCorpora, AsciiMathUnitTestsImport) {
  const std::filesystem::path file = corpora() / "asciimath" / "asciimathml" / "unittests.txt";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpora at " << file;
  const std::vector<std::string> formulas = lines_of(file);
  ASSERT_GT(formulas.size(), 100u);
  const corpus_result result = run_corpus(formulas, asciimath);
  report("asciimathml/unittests.txt", result);
  // Integer form of at least 95 percent: 190 of 200 passes, 189 does not.
  EXPECT_GE(result.imported * 100, (result.imported + result.failed) * 95);
  EXPECT_EQ(result.questionMarks, 0);
}

}  // namespace
