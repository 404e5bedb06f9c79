// The export texts of an own text: the creator line each target carries and the Word math block rule.

#include "app/clipboard/export_texts.h"

#include <string>

#include <gtest/gtest.h>

#include "app/local_time.h"
#include "editing/editor_test_support.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "platform/platform_doubles.h"

namespace {

// The document of y = x / (x + 1).
std::string document() {
  const auto editor = editor_with_content(R"(\B{\C(y)\S(187)\T(6){\B{\C(x)\S(378)\C(1)}\B{\C(x)}\V(23)}})");
  mystring text;
  ceqn_export_mgr writer;
  if (editor == nullptr || !writer.write_document(*editor, text)) return {};
  return std::string(text.view());
}

// The doubles with the clock at 3 May 2018, 14:07 local time.
struct clocked_doubles : installed_doubles {
  clocked_doubles() { clock.set(local_time(2018, 5, 3, 14, 7)); }
};

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
  return found;
}

TEST(ExportTexts, EachTargetCarriesItsCreatorLineWithTheDateStamp) {
  const struct {
    const char* name;
    export_target target;
    const char* line;  // null: the text names no creator
  } cases[] = {
      {"MathML", export_target::mathml, "<!-- Velmorant Solo Win v8.42, MathML 2.0 converter, 2018.5.3 14:07 -->"},
      {"LaTeX", export_target::latex, "%Translator Velmorant Solo Win v8.42, LaTeX converter, 2018.5.3 14:07\n"},
      {"AMS LaTeX", export_target::ams_latex,
       "%Translator Velmorant Solo Win v8.42, AMS LaTeX converter, 2018.5.3 14:07\n"},
      {"MediaWiki", export_target::mediawiki, nullptr},
      {"LaTeX body", export_target::latex_body, nullptr},
      {"AsciiMath", export_target::asciimath, nullptr},
  };
  clocked_doubles doubles;
  const std::string equation = document();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    ASSERT_TRUE(export_text(c.target, ImpExpOptionValues(), equation, export_use::file, out));
    if (c.line == nullptr) {
      EXPECT_EQ(out.find("Velmorant Solo Win"), std::string::npos) << out;
    } else {
      EXPECT_EQ(count(out, "Velmorant Solo Win"), 1u) << out;
      EXPECT_EQ(count(out, c.line), 1u) << out;
    }
  }
}

// A Word math block (1) drops the creator line, the page and the TeX text; another non-zero value
// drops the creator line and the TeX text but keeps the page. The clipboard's MathML never carries
// the TeX text; the own text goes along in every case.
TEST(ExportTexts, WordMathBlockAndClipboardDropTheirParts) {
  const struct {
    int word_block;
    export_use use;
    bool creator, page, tex;
  } cases[] = {
      {0, export_use::file, true, true, true},       {0, export_use::clipboard, true, true, false},
      {1, export_use::file, false, false, false},    {1, export_use::clipboard, false, false, false},
      {2, export_use::file, false, true, false},
  };
  clocked_doubles doubles;
  const std::string equation = document();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "block " << c.word_block
                                    << (c.use == export_use::file ? " file" : " clipboard"));
    ImpExpOptionValues values;
    values.mathml_imp_use_math_block_for_ms_word = c.word_block;
    values.mathml_exp_tex_anno = 1;
    values.mathml_exp_html_header = 1;
    values.mathml_exp_qjf_anno = 1;
    std::string out;
    ASSERT_TRUE(export_text(export_target::mathml, values, equation, c.use, out));
    EXPECT_EQ(out.find("MathML 2.0 converter, 2018.5.3 14:07") != std::string::npos, c.creator) << out;
    EXPECT_EQ(out.find("<html") != std::string::npos, c.page) << out;
    EXPECT_EQ(out.starts_with("<math"), !c.page) << out;
    EXPECT_EQ(out.find("<annotation encoding=\"TeX\">$$y={{x}\\over{x+1}}$$</annotation>") != std::string::npos,
              c.tex)
        << out;
    EXPECT_NE(out.find("encoding=\"Velmorant\">" + encoded_own_text(equation) + "</annotation>"), std::string::npos)
        << out;
  }
}

TEST(ExportTexts, AFailedConversionIsReported) {
  installed_doubles doubles;
  std::string out;
  EXPECT_FALSE(export_text(export_target::latex, ImpExpOptionValues(), "\\B{", export_use::file, out));
  std::string tex;
  EXPECT_FALSE(equation_tex_text("\\B{", false, tex));
}

}  // namespace
