#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_settings_reader.h"
#include "model/qjf_test_support.h"
#include "platform/platform_doubles.h"

namespace {

const std::filesystem::path corpus = std::filesystem::path(VELMORANT_TEST_DATA) / "qjf";

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Documents in normal form: each is what the writer makes of what it holds. Names say how it was
// written: "long_form" without "CompactFormat", "colors_" as a colour set.
std::vector<std::filesystem::path> normal_forms() {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".qjd" && name.find(".input.") == std::string::npos) found.push_back(entry.path());
  }
  return found;
}

// Writes the settings the text holds back as a document, with a fixed clock in UTC; nullopt when
// the text is unreadable.
std::optional<std::string> rewritten(const std::string& text, const std::string& name) {
  installed_doubles doubles;
  doubles.state.import_export.compact_format = name.starts_with("long_form") ? 0 : 1;
  ceqn_settings record;
  if (!import_settings(std::span<const char>(text.data(), text.size()), record)) return std::nullopt;
  ceqn equation;
  equation.apply_settings(record);
  equation.colors.remove_all();
  color_unit_t color;
  for (std::size_t i = 0; record.colors.get(i, color); ++i) equation.colors.add(color);
  ceqn_export_mgr writer;
  mystring out;
  if (name.starts_with("colors_")) {
    writer.write_color_document(equation, out);
  } else {
    writer.write_settings_document(equation, out);
  }
  return std::string(out.view());
}

class QjfCorpus : public qjf_utc_test {};

TEST_F(QjfCorpus, NormalFormsWriteBackUnchanged) {
  const auto files = normal_forms();
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    const std::string text = file_text(path);
    EXPECT_EQ(rewritten(text, path.filename().string()), text) << path;
  }
}

TEST_F(QjfCorpus, HandBuiltInputsWriteTheirNormalForm) {
  for (const auto& path : normal_forms()) {
    std::filesystem::path input = path;
    input.replace_extension(".input.qjd");
    if (!std::filesystem::exists(input)) continue;
    EXPECT_EQ(rewritten(file_text(input), path.filename().string()), file_text(path)) << input;
  }
}

}  // namespace
