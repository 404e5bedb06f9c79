#include <algorithm>
#include <filesystem>
#include <string>

#include "eqtool_test_support.h"
#include "platform/codepage.h"

namespace {

using eqtool_word_import = eqtool_fixture;

const std::filesystem::path fixtures = std::filesystem::path(VELMORANT_TEST_DATA) / "word";

// A character reference or one of XML's five entities, as UTF-8; empty when unknown.
std::string referenced_character(const std::string& name) {
  if (name == "amp") return "&";
  if (name == "lt") return "<";
  if (name == "gt") return ">";
  if (name == "quot") return "\"";
  if (name == "apos") return "'";
  if (name.size() < 2 || name[0] != '#') return {};
  const bool hex = name[1] == 'x';
  const unsigned long code = std::stoul(name.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10);
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// The characters of a MathML text's tokens (mi, mn, mo, mtext, ms), in order, as UTF-8: references
// read, blanks and the invisible function application left out, annotations skipped.
std::string token_characters(const std::string& mathml) {
  static const std::vector<std::string> tokens = {"mi", "mn", "mo", "mtext", "ms"};
  std::vector<std::string> open;
  std::string out;
  int annotations = 0;
  std::size_t at = 0;
  while (at < mathml.size()) {
    if (mathml[at] == '<') {
      const std::size_t end = mathml.find('>', at);
      if (end == std::string::npos) break;
      const std::string tag = mathml.substr(at + 1, end - at - 1);
      at = end + 1;
      if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
      const bool closing = tag[0] == '/';
      std::string name = tag.substr(closing ? 1 : 0, tag.find_first_of(" /", closing ? 1 : 0) - (closing ? 1 : 0));
      if (const std::size_t colon = name.find(':'); colon != std::string::npos) name = name.substr(colon + 1);
      const bool annotation = name == "annotation" || name == "annotation-xml";
      if (closing) {
        if (!open.empty()) open.pop_back();
        if (annotation) --annotations;
      } else if (tag.back() != '/') {
        open.push_back(name);
        if (annotation) ++annotations;
      }
      continue;
    }
    std::string character;
    if (mathml[at] == '&') {
      const std::size_t end = mathml.find(';', at);
      character = referenced_character(mathml.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      character = mathml.substr(at, 1);
      ++at;
    }
    const bool inToken =
        !open.empty() && std::find(tokens.begin(), tokens.end(), open.back()) != tokens.end() && annotations == 0;
    if (inToken && character != " " && character != "\n" && character != "\r" && character != "\t" &&
        character != "\xe2\x81\xa1") {
      out += character;
    }
  }
  return out;
}

// One spelling for what MathML writes two ways: a bold letter as a mathematical alphanumeric or
// as the letter styled bold, an accent as its combining or its spacing form.
std::string folded(const std::string& characters) {
  std::string out;
  for (std::size_t at = 0; at < characters.size();) {
    char32_t c = platform::next_utf8(characters, at);
    if (c >= 0x1D400 && c < 0x1D41A) c = U'A' + (c - 0x1D400);
    if (c >= 0x1D41A && c < 0x1D434) c = U'a' + (c - 0x1D41A);
    switch (c) {
      case 0x0305: case 0x0304: case 0x203E: c = 0x00AF; break;  // over-line, macron
      case 0x0307: c = 0x02D9; break;                            // dot above
      case 0x20D7: c = 0x2192; break;                            // vector arrow
      case 0x0303: case 0x007E: c = 0x02DC; break;               // tilde
      default: break;
    }
    platform::append_utf8(out, c);
  }
  return out;
}

// The documents and the picture as the import names them, the log printed and kept beside them.
TEST_F(eqtool_word_import, WritesTheDocumentsPicturesAndLog) {
  const std::filesystem::path source = fixtures / "python_docx_math.docx";
  ASSERT_EQ(run({"word-import", source.string(), folder.string()}), 0) << err.str();
  const std::string log = "\n Convert: " + source.string() + "\n      To: " +
                          (folder / "python_docx_math.docx.image" / "python_docx_math_3.png").string() + "\n";
  EXPECT_EQ(out.str(), log);
  EXPECT_EQ(read_bytes(folder / "python_docx_math.docx.log"), log);
  EXPECT_NE(read_bytes(folder / "python_docx_math_1.tmp").find("\\CONTENT"), std::string::npos);
  EXPECT_NE(read_bytes(folder / "python_docx_math_2.tmp").find("\\CONTENT"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / "python_docx_math.docx.image" / "python_docx_math_3.png"));
}

// A document pandoc made of fifty formulas (inline, display, in a table and in a footnote) gives
// fifty documents, in the order the document holds them, each converting to MathML with the
// characters of pandoc's own MathML of the same formula, spelt alike.
TEST_F(eqtool_word_import, GivesPandocsFormulasWithTheCharactersOfPandocsMathML) {
  const std::filesystem::path source = fixtures / "pandoc_50_formulas.docx";
  ASSERT_EQ(run({"word-import", source.string(), folder.string()}), 0) << err.str();
  std::ifstream expected(fixtures / "pandoc_50_formulas.mathml");
  std::string line;
  int k = 0;
  while (std::getline(expected, line)) {
    ++k;
    SCOPED_TRACE(line);
    const std::filesystem::path file = folder / ("pandoc_50_formulas_" + std::to_string(k) + ".tmp");
    ASSERT_EQ(run({"convert", "--to", "mathml", file.string()}), 0) << err.str();
    EXPECT_EQ(folded(token_characters(out.str())), folded(token_characters(line))) << out.str();
  }
  EXPECT_EQ(k, 50);
  EXPECT_FALSE(std::filesystem::exists(folder / "pandoc_50_formulas_51.tmp"));
}

TEST_F(eqtool_word_import, FailsWithTheImportsErrorText) {
  std::ofstream(folder / "notes.rtf") << "{\\rtf1}";
  EXPECT_EQ(run({"word-import", (folder / "notes.rtf").string(), (folder / "out").string()}), 1);
  EXPECT_EQ(err.str(), "eqtool: " + (folder / "notes.rtf").string() + ": This is not a word file (code 11)\n");
  EXPECT_EQ(run({"word-import", (folder / "notes.rtf").string()}), 2);
}

}  // namespace
