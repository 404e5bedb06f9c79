#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/qjf_test_support.h"
#include "model/settings/ceqn_color_default.h"
#include "model/settings/ceqn_color_merge.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "platform/platform_doubles.h"

namespace {

const std::filesystem::path documents = std::filesystem::path(VELMORANT_TEST_DATA) / "qjf" / "documents";

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool is_input(const std::filesystem::path& path) {
  return path.filename().string().find(".input.") != std::string::npos;
}

// Whole documents in normal form: each is exactly what the writer makes of what it holds.
std::vector<std::filesystem::path> normal_forms() {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(documents)) {
    if (entry.path().extension() == ".qjf" && !is_input(entry.path())) found.push_back(entry.path());
  }
  return found;
}

// Reads the text as a document into an equation, as opening a file does, and writes it back;
// nullopt when the text is no document.
std::optional<std::string> rewritten(const std::string& text) {
  installed_doubles doubles;
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceq_ptr owned_root = reader.import_document(&stream, 0);
  ceq* const root = owned_root.get();
  if (root == nullptr) return std::nullopt;
  EXPECT_EQ(ceq_check(root), "");
  ceqn equation;
  equation.apply_settings(reader.settings());
  copy_colors_from(equation.colors, reader.settings().colors, current_user_default_color());
  equation.back_color = reader.settings().back_color;
  equation.set_root(std::move(owned_root));
  ceqn_export_mgr writer;
  mystring out;
  if (!writer.write_document(equation, out)) return std::nullopt;
  return std::string(out.view());
}

class QjfDocumentCorpus : public qjf_utc_test {};

TEST_F(QjfDocumentCorpus, NormalFormsWriteBackByteIdentical) {
  const auto files = normal_forms();
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    const std::string text = file_text(path);
    EXPECT_EQ(rewritten(text), text) << path;
  }
}

TEST_F(QjfDocumentCorpus, HandBuiltDocumentsWriteTheirNormalForm) {
  std::size_t inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(documents)) {
    if (!is_input(entry.path())) continue;
    ++inputs;
    std::filesystem::path normal = entry.path();
    normal.replace_extension();
    normal.replace_extension(".qjf");
    ASSERT_TRUE(std::filesystem::exists(normal)) << entry.path();
    EXPECT_EQ(rewritten(file_text(entry.path())), file_text(normal)) << entry.path();
  }
  EXPECT_GT(inputs, 0u);
}

// Documents a save did not settle: the text written from what they read must write itself again.
TEST_F(QjfDocumentCorpus, OddDocumentsSettleInOneSave) {
  const std::string head = "\\INFORMATION{\\}\\SETTING{\\}\\CONTENT{";
  const std::vector<std::string> contents = {
      // A lead byte alone at the end of a run of high bytes.
      "\\B{\\B{\\C(\xD1\x03)}}",
      // "Re" is a function name alone, but not before a small letter: not before the name "arg".
      "\\B{\\B{\\C(Rearg)}}",
      // A two-byte code of a character the code page holds, after a character of the same style.
      "\\B{\\C( \x01})}",
      // A function name running into the accented first letter of a run, also where the accent's
      // group opens with nothing read and where names follow; and in a group inside the accent's
      // or under an accent of no place, where no letter takes it.
      "\\M(,){\\B{\\A(1,5){\\C(cotn)}}}",
      "\\M(,){\\B{\\A(1,5){\\C(cotanh)}}}",
      "\\M(,){\\B{\\A(1,5){\\A(1,6){\\C(cotn)}}}}",
      "\\M(,){\\B{\\A(1,5){\\C()\\C(,cotn)}}}",
      "\\M(,){\\B{\\A(1,5){\\B{\\C(cotn)}}}}",
      "\\M(,){\\B{\\A(5,5){\\C(cotn)}}}",
      // A two-byte code whose low byte is "a" before "rg" in the top row, which is restyled after reading.
      "\\B{\\C(\xBF\x01\x61rg)}",
      // A wide symbol of a negative code: written unsigned, it no longer read back.
      "\\B{\\VS[,64,,,,,,,,](-63)}",
      // Plain runs whose letters read together as a function name, in rows below the top one: the
      // joined run must style as the runs did.
      "\\B{\\B{\\C(ot)\\C(anh)}}",
      "\\B{\\T(6){\\B{\\C(t)\\C(an)\\C(x)}\\B{\\C(y)}\\V(23)}}",
      "\\B{\\HP{\\B{\\C(s)\\C(inx)}}}",
  };
  for (const std::string& content : contents) {
    const std::optional<std::string> once = rewritten(head + content + "}");
    ASSERT_TRUE(once.has_value()) << content;
    EXPECT_EQ(rewritten(*once), once) << content;
  }
}

}  // namespace
