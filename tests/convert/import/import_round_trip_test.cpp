#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "core/mystring.h"
#include "editing/ceqn_document_file.h"
#include "convert/export/qjf_test_text.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "convert/cml_test_context.h"

namespace {

// A document as the editor saves it after opening the own text; "" when it does not open.
std::string saved_document(const std::string& qjf) {
  const auto editor = load_document_text(qjf);
  if (editor == nullptr) return {};
  ceqn_export_mgr writer;
  mystring text;
  if (!writer.write_document(*editor, text)) return {};
  return std::string(text.view());
}

// Its content block alone.
std::string saved_content(const std::string& qjf) {
  const std::string whole = saved_document(qjf);
  const std::size_t content = whole.find("\\CONTENT");
  return content == std::string::npos ? whole : whole.substr(content);
}

using round_trip = std::function<bool(const std::string& qjf, std::string& back)>;

bool through_latex(const std::string& qjf, std::string& back, short variant) {
  const LatexExportParams params = linked(MakeLatexExportParams(ImpExpOptionValues(), variant));
  std::string latex;
  if (!ConvertQjfToLatex(qjf, latex, &params, "", "", "")) return false;
  const ImportParams importParams = linked(ImportParams());
  bool handToTex = false;
  std::string tex;
  return ConvertLatexToQjf(latex, back, &importParams, handToTex, tex).ok;
}

bool through_asciimath(const std::string& qjf, std::string& back) {
  const AsciiMathExportParams params = linked(MakeAsciiMathExportParams(ImpExpOptionValues()));
  std::string text;
  if (!ConvertQjfToAsciiMath(qjf, text, &params)) return false;
  const ImportParams importParams = linked(ImportParams());
  return ConvertAsciiMathToQjf(text, back, &importParams).ok;
}

bool through_speech(const std::string& qjf, std::string& back) {
  const SpeechExportParams params = linked(MakeSpeechExportParams(ImpExpOptionValues()));
  std::string text;
  if (!ConvertQjfToMathSpeech(qjf, text, &params)) return false;
  ImportParams importParams = linked(ImportParams());
  importParams.readerOption = 1;
  return ConvertMathSpeechToQjf(text, back, &importParams).ok;
}

struct format_case {
  const char* name;
  round_trip trip;
};

const format_case formats[] = {
    {"latex", [](const std::string& q, std::string& b) { return through_latex(q, b, latex_variant_latex); }},
    {"ams", [](const std::string& q, std::string& b) { return through_latex(q, b, latex_variant_ams); }},
    {"asciimath", through_asciimath},
    {"speech", through_speech},
};

// What a user types comes back the same through every format.
TEST(ImportRoundTrip, TypedEquationsReadBackUnchanged) {
  const char* contents[] = {
      "\\C(x)\\S(378)\\C(1)",
      "\\C(y)\\S(187)\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}",
      "\\T(11, 0){\\B{\\C(x)}\\V(0)}",
      "\\C(x)\\T(17){\\B{\\C(2)}}",
      "\\S(57)\\S(378)\\S(81)",
  };
  for (const char* content : contents) {
    const std::string document = qjf_row(content);
    const std::string expected = saved_content(document);
    ASSERT_FALSE(expected.empty()) << content;
    for (const format_case& format : formats) {
      std::string back;
      ASSERT_TRUE(format.trip(document, back)) << format.name << " " << content;
      EXPECT_EQ(saved_content(back), expected) << format.name << " " << content;
    }
  }
}

// Speech names each harpoon under or over a base, and reads the name back as that harpoon.
TEST(ImportRoundTrip, HarpoonsComeBackThroughSpeech) {
  const std::string document =
      qjf_row("\\T(43){\\B{\\C(v)}\\V(52)}\\T(43){\\B{\\C(v)}\\V(54)}"
              "\\T(44){\\B{\\C(w)}\\V(51)}\\T(44){\\B{\\C(w)}\\V(53)}");
  std::string back;
  ASSERT_TRUE(through_speech(document, back));
  EXPECT_EQ(saved_content(back), saved_content(document));
}

// A pile's and a matrix's alignment come back through LaTeX and AMS LaTeX as they were written. A pile's
// LaTeX holds its horizontal alignment only (the own text names it first); a matrix's holds both, the
// vertical one as the array's position. A pile of the whole equation stands in the content alone.
TEST(ImportRoundTrip, AlignmentsComeBackThroughLatex) {
  std::vector<std::string> contents;
  for (const char* pile : {"0,0", "1,0", "2,0"}) {
    contents.push_back(std::string("\\M(") + pile + "){\\B{\\C(a)}\\B{\\C(bb)}}");
  }
  // A matrix's head repeats the alignment of its first column, vertical first.
  for (const std::string horizontal : {"0", "1", "2"}) {
    for (const std::string vertical : {"0", "1", "2"}) {
      const std::string column = "\\R(" + horizontal + "," + vertical + ")";
      contents.push_back("\\B{\\T(47,2,2," + vertical + "," + horizontal + "){" + column +
                         "{\\B{\\C(a)}\\B{\\C(bb)}}" + column + "{\\B{\\C(c)}\\B{\\C(d)}}}}");
    }
  }
  for (const std::string& content : contents) {
    const std::string document = qjf_document(content);
    const std::string expected = saved_content(document);
    ASSERT_NE(expected.find(content), std::string::npos) << expected;
    for (const format_case& format : {formats[0], formats[1]}) {
      std::string back;
      ASSERT_TRUE(format.trip(document, back)) << format.name << " " << content;
      EXPECT_EQ(saved_content(back), expected) << format.name << " " << content;
    }
  }
}

struct fixture_exceptions {
  const char* format;
  // Fixtures the export writes nothing readable of: every construct in them is one the format cannot hold
  // (arrows, integrals and levels that need packages the default export does not allow, frames, limits).
  std::set<std::string> unreadable;
  // Fixtures whose constructs the format holds only approximately, so a second pass changes them again:
  // vertical offsets (the export's ex and the import's ex differ), the kern of a barred bracket alone,
  // slashed and diagonal fractions, limit placements, and the labels plain LaTeX sets over an arrow at
  // half the size around them.
  std::set<std::string> unsettled;
};

const fixture_exceptions exceptions[] = {
    {"latex",
     {},
     {"elements", "templates_accents", "templates_braces", "templates_fractions", "templates_limits"}},
    {"ams",
     {},
     {"elements", "templates_accents", "templates_braces", "templates_fractions", "templates_limits"}},
    {"asciimath", {"templates_explicit_level"}, {"templates_scripts"}},
    {"speech",
     {"templates_explicit_level"},
     {}},
};

// Every committed conversion fixture written by the program's own export reads back, and a second pass
// through the same format changes nothing more, except for the fixtures named above.
TEST(ImportRoundTrip, FixturesReadBackAndSettle) {
  const std::filesystem::path folder = std::filesystem::path(VELMORANT_TEST_DATA) / "convert" / "export";
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".qjf") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string fixture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string name = entry.path().stem().string();
    for (std::size_t f = 0; f < std::size(formats); ++f) {
      const format_case& format = formats[f];
      const fixture_exceptions& known = exceptions[f];
      std::string first;
      std::string second;
      const bool read = format.trip(fixture, first) && format.trip(saved_document(first), second);
      if (known.unreadable.count(name) != 0) {
        EXPECT_FALSE(read) << format.name << " now reads " << name << ": take it off the list";
        continue;
      }
      EXPECT_TRUE(read) << format.name << " " << name;
      const bool settled = saved_content(second) == saved_content(first);
      if (known.unsettled.count(name) != 0) {
        EXPECT_FALSE(settled) << format.name << " now settles " << name << ": take it off the list";
        continue;
      }
      EXPECT_TRUE(settled) << format.name << " " << name;
      ++compared;
    }
  }
  EXPECT_GT(compared, 30);
}

}  // namespace
