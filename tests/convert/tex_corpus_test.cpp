#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "convert/tex/tex_export.h"
#include "convert/tex_test_support.h"

namespace {

// The public corpora beside the project, or where VELMORANT_CORPORA points.
std::filesystem::path corpora() {
  if (const char* given = std::getenv("VELMORANT_CORPORA")) return given;
  return std::filesystem::path(VELMORANT_TEST_DATA) / ".." / ".." / ".." / "shared" / "corpora";
}

// Every formula of a file, put between dollar signs, must import or fail with a reason; what
// imports must write back as TeX that reads again.
TEST(TexCorpus, LatexFormulasImportOrFailCleanly) {
  const std::filesystem::path folder = corpora() / "latex" / "katex";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no corpora at " << folder;
  for (const char* name : {"screenshotter.txt", "spec-ok.txt"}) {
    std::ifstream in(folder / name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    int imported_count = 0;
    int failed = 0;
    std::string line;
    while (std::getline(in, line)) {
      tex_import_result result;
      if (tex_import("$" + line + "$", result)) {
        ++imported_count;
        mystring tex;
        tex_export(tex, result.root.get(), tex_export_options{});
        tex_import_result again;
        EXPECT_TRUE(tex_import(tex.view(), again)) << line << "\n tex: " << tex.view() << "\n " << again.error;
      } else {
        ++failed;
        EXPECT_FALSE(result.error.empty()) << line;
      }
    }
    std::cout << name << ": " << imported_count << " imported, " << failed << " failed cleanly\n";
    EXPECT_GT(imported_count + failed, 100) << name;
  }
}

}  // namespace
