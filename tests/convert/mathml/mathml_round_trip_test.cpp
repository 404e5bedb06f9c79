// Own text -> MathML through the program's own export -> import -> own text. Every template of the
// fixture documents (the conversion goldens cover every template id) is taken as an equation of its
// own and must come back as it was, with the TeX annotation and without, unless MathML cannot hold
// it; those are named below with the reason.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/mathml/mathml_test_support.h"
#include "convert/tex/tex_export.h"
#include "core/mystring.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/tree/ceq.h"
#include "convert/cml_test_context.h"

namespace {

const std::filesystem::path fixtures = std::filesystem::path(VELMORANT_TEST_DATA) / "convert" / "export";

// What MathML has no word for, taken out of both texts before they are compared: a template's
// variant (fence modes, division and script styles; the matrix keeps its values, which are its
// size), and the style lists of templates and stretchy symbols (nudge, the symbol's own style),
// which the export does not write. A template's own size level is kept.
std::string without_unheld_forms(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] != '\\' || i + 1 >= text.size() || (text[i + 1] != 'T' && text[i + 1] != 'V')) continue;
    out += text[++i];
    const bool isTemplate = text[i] == 'T';
    if (i + 1 < text.size() && text[i + 1] == '[') {
      const std::size_t close = text.find(']', i + 1);
      if (close == std::string::npos) break;
      const std::string list = text.substr(i + 2, close - i - 2);
      const std::size_t second = list.find(',', list.find(',') + 1);
      const std::string level =
          second == std::string::npos ? std::string() : list.substr(second + 1, list.find(',', second + 1) - second - 1);
      if (isTemplate && !level.empty()) out += "[level " + level + "]";
      i = close;
    }
    if (!isTemplate || i + 1 >= text.size() || text[i + 1] != '(') continue;
    const std::size_t close = text.find(')', i + 1);
    const std::size_t comma = text.find(',', i + 1);
    if (close == std::string::npos || comma == std::string::npos || comma > close) continue;
    const std::string id = text.substr(i + 2, comma - i - 2);
    if (id == "47") continue;
    out += "(" + id;
    i = close - 1;
  }
  return out;
}

struct unheld_row {
  int templateId;
  const char* reason;
};

// Templates that do not come back, and why. Most are forms the export writes as another construct.
constexpr unheld_row unheld[] = {
    {0, "a fence of a shape MathML has no fence character for (stretchy codes 57, 63, 68), and piles of lines (below)"},
    {3, "it can hold a pile of lines in a slot: MathML writes a pile as a one-column table, which inside a slot reads back as a one-column matrix"},
    {4, "it can hold a pile of lines in a slot: MathML writes a pile as a one-column table, which inside a slot reads back as a one-column matrix"},
    {5, "a triple middle bar has no MathML character, and piles of lines (below)"},
    {6, "it can hold a pile of lines in a slot: MathML writes a pile as a one-column table, which inside a slot reads back as a one-column matrix"},
    {7, "MathML has one fraction: the script-size fraction comes back as the stacked one"},
    {8, "MathML has one bevelled fraction: the diagonal fractions come back as the slash fraction"},
    {9, "MathML has one bevelled fraction: the diagonal fractions come back as the slash fraction"},
    {10, "it can hold a pile of lines in a slot: MathML writes a pile as a one-column table, which inside a slot reads back as a one-column matrix"},
    {11, "it can hold a pile of lines in a slot: MathML writes a pile as a one-column table, which inside a slot reads back as a one-column matrix"},
    {12, "it can hold a pile of lines in a slot: MathML writes a pile as a one-column table, which inside a slot reads back as a one-column matrix"},
    {13, "it can hold a pile of lines in a slot: MathML writes a pile as a one-column table, which inside a slot reads back as a one-column matrix"},
    {14, "a long division with its result is written as a table of quotient and division"},
    {16, "a script with an empty base before it is read back with a space as its base"},
    {18, "it can hold a pile of lines in a slot: MathML writes a pile as a one-column table, which inside a slot reads back as a one-column matrix"},
    {21, "it can hold a pile of lines in a slot: MathML writes a pile as a one-column table, which inside a slot reads back as a one-column matrix"},
    {23, "it can hold a pile of lines in a slot: MathML writes a pile as a one-column table, which inside a slot reads back as a one-column matrix"},
    {24, "scripts on an operator are written as plain scripts with the operator's own size, and read back as the plain script templates"},
    {25, "scripts on an operator are written as plain scripts, and read back as the plain script templates"},
    {26, "scripts on an operator are written as plain scripts, and read back as the plain script templates"},
    {27, "scripts on an operator are written as plain scripts, and read back as the plain script templates"},
    {28, "scripts on an operator are written as plain scripts, and read back as the plain script templates"},
    {29, "scripts on an operator are written as plain scripts, and read back as the plain script templates"},
    {31, "an integral sign's own kind (fixed or stretchy, the contour sign's second value) is not written"},
    {32, "an integral sign's own kind (fixed or stretchy, the contour sign's second value) is not written"},
    {33, "an integral sign's own kind is not written, and piles of lines (above)"},
    {34, "an integral sign's own kind is not written, and piles of lines (above)"},
    {37, "a big operator's size variant is not written, and piles of lines (above)"},
    {39, "a big operator's size variant is not written, and piles of lines (above)"},
    {40, "a labelled long arrow is written as scripts on an arrow operator of its own size, which read back as script templates"},
    {41, "a labelled long arrow is written as scripts on an arrow operator of its own size, which read back as script templates"},
    {42, "a labelled long arrow is written as scripts on an arrow operator of its own size, which read back as script templates"},
    {43, "it can hold a pile of lines in a slot: MathML writes a pile as a one-column table, which inside a slot reads back as a one-column matrix"},
    {47, "a matrix's partial rules and its fifth value are not written, and piles of lines (above)"},
    {48, "the accent templates are written as scripts holding the accent character"},
    {49, "the accent templates are written as scripts holding the accent character"},
    {50, "the accent templates are written as scripts holding the accent character"},
    {51, "an equation template is written as its content"},
    {53, "a wide accent is written as an over accent"},
    {54, "a long division without a rule is written as a bracket and the dividend"},
    {55, "a long division without a rule is written as a table of characters"},
    {58, "a box template has no MathML form: only its content is written"},
    {59, "a slot template has no MathML form: only its content is written"},
    {60, "a slash division is written as a slash character and the dividend"},
    {63, "an arrow with labels of this form is not written by the export"},
};

const char* unheld_reason(int templateId) {
  for (const unheld_row& row : unheld) {
    if (row.templateId == templateId) return row.reason;
  }
  return nullptr;
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The content block as the engine writes it back after reading the document.
std::string engine_content(const std::string& own) {
  const std::unique_ptr<ceqn_editor> equation = load_document_text(own);
  if (equation == nullptr) return "!refused by the engine";
  ceqn_export_mgr writer;
  mystring written;
  if (!writer.write_document(*equation, written)) return "!not written";
  const std::string text(written.view());
  const std::size_t start = text.find("\\CONTENT");
  return start == std::string::npos ? text : text.substr(start);
}

std::string tex_of(const std::string& own) {
  const std::unique_ptr<ceqn_editor> equation = load_document_text(own);
  mystring text;
  if (equation != nullptr) tex_export(text, equation.get());
  return std::string(text.view());
}

std::string through_mathml(const std::string& own, bool texAnnotation) {
  MathMLExportParams params = linked(MathMLExportParams());
  params.htmlHeader = 0;
  params.format = 0;
  params.contentMarkup = 0;
  std::string mathml;
  if (!ConvertQjfToMathML(own, mathml, &params, "", "", texAnnotation ? tex_of(own) : std::string())) {
    return "!export failed";
  }
  std::string imported;
  const ImportParams importParams = linked(mathml_params());
  if (!ConvertMathMLToQjf(mathml, imported, &importParams)) return "!import failed: " + mathml_content(mathml);
  return engine_content(imported);
}

struct template_item {
  int templateId;
  std::string document;  // the fixture's header and settings with the template as its content
};

void collect(ceq* node, const std::string& head, std::vector<template_item>& items) {
  for (ceq* n = node; n != nullptr; n = n->next) {
    if (n->kind == kind_template) {
      ceqn_export_mgr writer;
      mystring text;
      writer.write_element(text, n, n->next);
      items.push_back({static_cast<int>(n->subtype), head + "\\CONTENT{\\B{" + std::string(text.view()) + "}}"});
    }
    collect(n->child, head, items);
  }
}

std::vector<template_item> template_items() {
  std::vector<template_item> items;
  for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
    if (entry.path().extension() != ".qjf") continue;
    const std::string text = file_text(entry.path());
    const std::unique_ptr<ceqn_editor> equation = load_document_text(text);
    if (equation == nullptr) continue;
    collect(equation->root(), text.substr(0, text.find("\\CONTENT")), items);
  }
  return items;
}

TEST(MathMLRoundTrip, EveryTemplateComesBackUnlessMathMLCannotHoldIt) {
  const std::vector<template_item> items = template_items();
  ASSERT_GT(items.size(), 100u);
  std::set<int> seen;
  std::set<int> cameBack;
  std::set<int> failed;
  for (const template_item& item : items) {
    seen.insert(item.templateId);
    const std::string before = without_unheld_forms(engine_content(item.document));
    for (const bool texAnnotation : {false, true}) {
      const std::string after = without_unheld_forms(through_mathml(item.document, texAnnotation));
      if (after == before) {
        cameBack.insert(item.templateId);
        continue;
      }
      failed.insert(item.templateId);
      if (unheld_reason(item.templateId) != nullptr) continue;
      ADD_FAILURE() << "template " << item.templateId << (texAnnotation ? " with" : " without")
                    << " the TeX annotation\n  before: " << before << "\n  after:  " << after;
    }
  }
  EXPECT_GE(seen.size(), 60u);
  // Every listed template occurs, and a listed template that always comes back leaves the list.
  for (const unheld_row& row : unheld) {
    EXPECT_TRUE(seen.contains(row.templateId)) << row.templateId;
    EXPECT_FALSE(cameBack.contains(row.templateId) && !failed.contains(row.templateId)) << row.templateId;
  }
}

}  // namespace

// Lines aligned at their marks are written as one cell per mark and read back as the same lines.
TEST(MathMLRoundTrip, LinesAlignedAtMarksComeBack) {
  const std::string text = file_text(fixtures / "templates_fractions.qjf");
  const std::string document =
      text.substr(0, text.find("\\CONTENT")) + "\\CONTENT{\\M(0,0){\\B{\\C(a)&\\S(61)\\C(b)}\\B{&\\S(61)\\C(cd)}}}";
  const std::string expected = engine_content(document);
  ASSERT_NE(expected.find("\\M(0,0){"), std::string::npos) << expected;
  for (const bool texAnnotation : {false, true}) {
    EXPECT_EQ(through_mathml(document, texAnnotation), expected) << texAnnotation;
  }
}

// Constructs written the way browsers draw them as the screen does: a template's own size level, the stretching
// line and the hidden fraction bar each come back, with the form that carries them in the MathML.
TEST(MathMLRoundTrip, FormsWrittenForBrowsersComeBack) {
  const struct {
    const char* fixture;
    const char* content;
    const char* written;
  } cases[] = {
      {"templates_bigops", R"(\B{\T[,,1,,,,,,,](38,0){\B{}\B{\C(k)}\L(84,1)}})",
       R"(<mstyle mathsize="6.0pt" scriptlevel="1">)"},
      {"templates_underover", R"(\B{\T[,,2,,,,,,,](45){\B{\C(z)}\V(25)}})", R"(scriptlevel="2")"},
      {"templates_fractions", R"(\B{\T[,,1,,,,,,,](6){\B{}\B{}\V(59)}})", R"(linethickness="0px")"},
      {"templates_fractions", R"(\B{\T(6){\B{\C(b)}\B{\C(a)}\V(59)}})", R"(linethickness="0px")"},
      // The line over a base is the macron; the low line is the line under one.
      {"templates_frames", R"(\B{\T(46,1){\B{\C(x)\C(y)\C(z)}\V(23)}})", R"(<mo stretchy="true">&#xaf;</mo>)"},
      {"templates_underover", R"(\B{\T(45,2){\B{\C(z)}\V(23)}})", R"(<mo stretchy="true">&#x332;</mo>)"},
      // An accent over an empty slot keeps the slot's room and comes back over its slot.
      {"templates_accents", R"(\B{\T(49){\B{}\A(2,8)}})", R"(<mspace depth="0.25em" height="0.75em")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const std::string text = file_text(fixtures / (std::string(c.fixture) + ".qjf"));
    const std::string document = text.substr(0, text.find("\\CONTENT")) + "\\CONTENT{" + c.content + "}";
    MathMLExportParams params = linked(MathMLExportParams());
    params.htmlHeader = 0;
    std::string mathml;
    ASSERT_TRUE(ConvertQjfToMathML(document, mathml, &params, "", "", ""));
    EXPECT_NE(mathml.find(c.written), std::string::npos) << mathml;
    const std::string before = without_unheld_forms(engine_content(document));
    EXPECT_NE(before.find("\\T"), std::string::npos) << before;
    for (const bool texAnnotation : {false, true}) {
      EXPECT_EQ(without_unheld_forms(through_mathml(document, texAnnotation)), before) << texAnnotation;
    }
  }
}

// Lines aligned at their marks, as the editor saves them (each line a box in the line's box), are written as
// columns that start at the marks, whatever the lines' own alignment, so the marks line up in a browser.
TEST(MathMLRoundTrip, AlignedLinesAreWrittenAsColumns) {
  const std::string text = file_text(fixtures / "templates_fractions.qjf");
  const std::string head = text.substr(0, text.find("\\CONTENT"));
  for (const char* lines : {"\\M(0,0)", "\\M(1,0)", "\\M(2,0)"}) {
    SCOPED_TRACE(lines);
    const std::string document =
        head + "\\CONTENT{" + lines + "{\\B{\\C(a)&\\S(187)\\C(b)}\\B{\\C(cd)&\\S(187)\\C(e)}}}";
    MathMLExportParams params = linked(MathMLExportParams());
    params.htmlHeader = 0;
    std::string mathml;
    ASSERT_TRUE(ConvertQjfToMathML(document, mathml, &params, "", "", ""));
    const auto count = [&mathml](const std::string& part) {
      std::size_t n = 0;
      for (std::size_t at = mathml.find(part); at != std::string::npos; at = mathml.find(part, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("<mtr>"), 2u) << mathml;
    EXPECT_EQ(count("<mtd"), 4u) << mathml;
    EXPECT_EQ(count("<malignmark/>"), 2u) << mathml;
    EXPECT_EQ(count("maligngroup"), 0u) << mathml;
  }
}

// A script with nothing before it keeps an empty base: {}_pF_q is written with its p.
TEST(MathMLRoundTrip, ScriptsWithoutABaseAreWritten) {
  const std::string text = file_text(fixtures / "templates_scripts.qjf");
  const std::string document =
      text.substr(0, text.find("\\CONTENT")) + "\\CONTENT{\\B{\\T(16){\\B{\\C(p)}}\\C(F)\\T(16){\\B{\\C(q)}}}}";
  MathMLExportParams params = linked(MathMLExportParams());
  params.htmlHeader = 0;
  std::string mathml;
  const CMlConversionResult result = ConvertQjfToMathML(document, mathml, &params, "", "", "");
  ASSERT_TRUE(result);
  EXPECT_TRUE(result.warnings.GetRecords().empty()) << result.warnings.GetWarningText();
  EXPECT_NE(mathml.find("<mi>p</mi>"), std::string::npos) << mathml;
  EXPECT_EQ(through_mathml(document, false), engine_content(document));
}
