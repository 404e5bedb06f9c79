#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/tex/tex_export.h"
#include "convert/tex_test_support.h"
#include "model/elements/celem_char.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq_link.h"
#include "model/tree/cinfo.h"

namespace {

// The TeX of a box read from own text, CR shown as "~".
std::string tex_of(const char* own, const tex_export_options& options = {}, std::vector<std::string>* warnings = nullptr) {
  const tex_tree tree = read_own_text(own);
  if (tree == nullptr) return "(unreadable)";
  mystring out;
  tex_export(out, tree.get(), options, warnings);
  std::string text(out.view());
  for (char& b : text) {
    if (b == '\r') b = '~';
  }
  return text;
}

struct writer_case {
  const char* own;
  const char* tex;
};

TEST(TexExport, Forms) {
  const writer_case cases[] = {
      {R"(\B{\T(6){\B{\C(b)}\B{\C(a)}\V(23)}})", "$${{a}\\over{b}}$$"},
      {R"(\B{\T(12,0){\B{\C(x)}\B{\C(3)}\V(0)}})", "$$\\root{3}\\of{x}$$"},
      {R"(\B{\C($)\C(\\)})", "$$\\$\\backslash $$"},
      {R"(\B{\C(a%'b)})", "$$a\\%\\'b$$"},
      {R"(\M(1,0){\B{\C(a)}\B{\C(b)}\B{\C(c)}})", "$$~\\eqcenter{~{a}\\cr~{b}\\cr~{c}\\cr~~}$$"},
      {R"(\B{\T(0,0){\B{\C(a)}\V(39)\V(40)}})", "$$\\left\\lopenbracket{a}\\right\\ropenbracket$$"},
      {R"(\B{\T(0,2){\B{\C(a)}\V(63)\V(57)}})", "$$\\cleft\\ulcorner{a}\\cright\\tvert$$"},
      {R"(\B{\T(30,0){\B{\C(f)}\I(1,2)}})", "$$\\oiint{f}$$"},
      {R"(\B{\T(30,0){\B{\C(f)}\V(1,4)}\C(y)})", "$${\\xiiiint{f}}y$$"},
      {R"(\B{\T(47,1,2,2,1){\R(1,2){\B{\C(a)}}\R(1,2){\B{\C(b)}}}})", "$$\\matrix\\eqcenter\\eqbottom{~{a&b}\\cr~}$$"},
      {R"(\B{\A(1,4){\C(x)}})", "$$x\\sptilde$$"},
      {R"(\B{\A(2,12){\C(x)}\C(y)})", "$$\\hat xy$$"},
      {R"(\B{\A(2,12){\A(1,5){\C(x)}}})", "$$\\hat{x'}$$"},
      {R"(\B{\A(1,5){\A(2,12){\C(x)}}})", "$${\\hat x}'$$"},
      {R"(\B{\A(2,3){\A(2,12){\C(x)}}})", "$$\\vec{\\hat x}$$"},
      // The Text style: its spaces are text, and its letters are no variables.
      {R"(\B{\C(x)\C[,,,7,,,,,,]( if  a\,b )\C(y)})", "$$x\\text{ if  a,b }y$$"},
      {R"(\B{\C[,,,7,,,,,,](a$b)\T(17){\B{\C(2)}}})", "$$\\text{a\\$b}^{2}$$"},
      {R"(\B{\C[,,1,7,,,,,,](a b)\C[,,,7,,,,,,](c)})", "$$\\scriptstyle{\\text{a b}}\\text{c}$$"},
  };
  for (const writer_case& t : cases) {
    EXPECT_EQ(tex_of(t.own), t.tex) << t.own;
    // Every form reads back, except the backslash, which the dialect reads as its symbol.
    if (std::string_view(t.tex).find("backslash") == std::string_view::npos) {
      const tex_tree tree = read_own_text(t.own);
      mystring tex;
      tex_export(tex, tree.get(), tex_export_options{});
      EXPECT_EQ(imported(tex.view()), own_text(tree.get())) << t.tex;
    }
  }
}

TEST(TexExport, GoogleDocsRootsUseSquareBrackets) {
  tex_export_options options;
  options.google_docs = true;
  EXPECT_EQ(tex_of(R"(\B{\T(12,0){\B{\C(x)}\B{\C(3)}\V(0)}})", options), "$$\\sqrt[3]{x}$$");
}

TEST(TexExport, UnheldTemplatesKeepTheirContentWithAWarning) {
  std::vector<std::string> warnings;
  // A character beyond the code page is left out with a warning, never written as its low byte.
  EXPECT_EQ(tex_of(R"(\B{\C(x)\u(12354)\u(8364)\C(y)})", {}, &warnings), "$$x\\\x80y$$");
  EXPECT_EQ(warnings.size(), 1u);
  warnings.clear();
  EXPECT_EQ(tex_of(R"(\B{\T(57,2){\B{\C(x)}\V(38,3)}})", {}, &warnings), "$${x}$$");
  EXPECT_EQ(warnings.size(), 1u);
  warnings.clear();
  EXPECT_EQ(tex_of(R"(\B{\T(61,2){\B{\C(x)}\V(62)}})", {}, &warnings), "$${x}$$");
  EXPECT_EQ(warnings.size(), 1u);
}

// A hyphen of fixed width is written as the code page's dash of its width, which reads back as that dash.
TEST(TexExport, FixedWidthHyphensAreTheDashesTheyDraw) {
  const struct {
    const char* own;
    const char* tex;
    const char* back;
  } cases[] = {
      {R"(\B{\C(a)\u(301)\C(b)})", "$$a\\\x96" "b$$", R"(\B{\C(a)\u(8211)\C(b)})"},
      {R"(\B{\C(a)\u(464)\C(b)})", "$$a\\\x96" "b$$", R"(\B{\C(a)\u(8211)\C(b)})"},
      {R"(\B{\C(a)\u(465)\C(b)})", "$$a\\\x97" "b$$", R"(\B{\C(a)\u(8212)\C(b)})"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    EXPECT_EQ(tex_of(c.own, {}, &warnings), c.tex) << c.own;
    EXPECT_TRUE(warnings.empty()) << c.own;
    EXPECT_EQ(imported(c.tex), c.back) << c.own;
  }
}

// A saved TeX file opens through the LaTeX reader, so these forms must read there as well as in
// the dialect.
TEST(TexExport, TabMarksInPhantomsAndEmptyFormulasReadBackThroughBothReaders) {
  struct form {
    const char* own;
    const char* tex;
    const char* back;  // what the dialect reads back
    std::size_t warnings;
  };
  const form forms[] = {
      // A tab mark in a phantom aligns nothing; the line's own tab mark stays.
      {R"(\M(1,0){\B{\C(a)}\B{\VP{\B{\SP(3)&}}&\C(z)}})",
       "$$~\\eqcenter{~{a}\\cr~{\\vphantom{\\;}&z}\\cr~~}$$",
       R"(\M(1,0){\B{\C(a)}\B{\VP{\B{\SP(3)}}&\C(z)}})", 1},
      // Empty slots under a size switch leave a formula with nothing in it: the empty equation.
      {R"(\B{\T[,,2,,,,,,,](58){\B{\T(59){\B{}}}}})", "$$\\scriptscriptstyle{{{}}}$$", R"(\B{})", 0},
  };
  for (const form& f : forms) {
    SCOPED_TRACE(f.own);
    std::vector<std::string> warnings;
    EXPECT_EQ(tex_of(f.own, {}, &warnings), f.tex);
    EXPECT_EQ(warnings.size(), f.warnings);
    const tex_tree tree = read_own_text(f.own);
    mystring tex;
    tex_export(tex, tree.get(), tex_export_options{});
    EXPECT_EQ(imported(tex.view()), f.back);
    const ImportParams params;
    std::string out;
    bool hand_to_tex = false;
    std::string handed;
    EXPECT_TRUE(ConvertLatexToQjf(std::string(tex.view()), out, &params, hand_to_tex, handed).ok);
  }
}

std::string function_letters(const char* word, const char* after, std::int32_t function_style) {
  const tex_tree root(celem_box::create(0, 0));
  for (const char* p = word; *p != '\0'; ++p) {
    ceq* const c = ceq_append_child(root.get(), celem_char::create(char_text, static_cast<unsigned char>(*p)));
    c->style = 1;
  }
  for (const char* p = after; *p != '\0'; ++p) {
    ceq* const c = ceq_append_child(root.get(), celem_char::create(char_text, static_cast<unsigned char>(*p)));
    c->style = 2;
  }
  tex_export_options options;
  options.function_style = function_style;
  mystring out;
  tex_export(out, root.get(), options);
  return std::string(out.view());
}

TEST(TexExport, FunctionNames) {
  EXPECT_EQ(function_letters("sin", "x", 0), "$$\\sin x$$");
  EXPECT_EQ(function_letters("sinh", "", 0), "$$\\sinh$$");
  // A word that is a command of the dialect is written as letters in the Function face.
  EXPECT_EQ(function_letters("int", "", 0), "$${\\rm int}$$");
  EXPECT_EQ(function_letters("int", "", 1), "$${\\bf int}$$");
  EXPECT_EQ(function_letters("foo", "", 0), "$$\\foo$$");
  EXPECT_EQ(imported(function_letters("sin", "x", 0)), imported("$\\sin x$"));
}

}  // namespace
