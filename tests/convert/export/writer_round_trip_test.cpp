// Kept characters and styles written by every text writer and read back by its reader: what the format can
// say comes back as it was.
#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "convert/round_trips.h"
#include "core/myfont.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"

namespace {

struct text_format {
  const char* name;
  trip go;
};

const text_format every_format[] = {
    {"mathml", through_mathml},
    {"latex", through_latex(latex_variant_latex)},
    {"ams", through_latex(latex_variant_ams)},
    {"asciimath", through_asciimath},
    {"speech", through_speech},
    {"tex", through_tex},
};

// What the document draws: every node's kind and codes, and the face, font style and size of each char.
void append_drawing(const ceqn& equation, const ceq* first, std::string& out) {
  for (const ceq* n = first; n != nullptr; n = n->next) {
    out += "(" + std::to_string(n->kind) + "," + std::to_string(n->subtype) + "," + std::to_string(n->code);
    if (n->kind == kind_char) {
      myfont font;
      equation.node_font(n, font);
      out += "," + std::string(font.face.view()) + "," + std::to_string(font.style) + "," + std::to_string(font.size());
    }
    append_drawing(equation, n->child, out);
    out += ")";
  }
}

// The drawing of a document's content under the settings of another, so that only the content counts.
std::string drawing(const std::string& settingsFrom, const std::string& contentFrom) {
  const std::string text = settingsFrom.substr(0, settingsFrom.find("\\CONTENT")) + saved_content(contentFrom);
  const std::unique_ptr<ceqn_editor> equation = load_document_text(text);
  if (equation == nullptr) return "does not open";
  std::string out;
  append_drawing(*equation, equation->root(), out);
  return out;
}

// A document of the content as a new document holds it: the program's own settings, whose styles the writers
// read.
std::string new_document(const std::string& content) {
  const ceqn_editor empty;
  ceqn_export_mgr writer;
  mystring text;
  writer.write_document(empty, text);
  const std::string head(text.view().substr(0, text.view().find("\\CONTENT")));
  return head + "\\CONTENT{\\B{" + content + "}}";
}

// What a format cannot carry of a row, and why. A pinned row must still be lost, so that the list says no more
// than the formats cannot carry; a row of a whole class of rows need not.
struct loss {
  std::string format;
  std::string content;
  const char* reason;
  bool pinned = true;
};

// Each row that does not come back, as the same document or the same drawing, must be listed.
void expect_only_listed_losses(const std::vector<std::string>& contents, const std::vector<loss>& losses) {
  const auto listed = [&](std::string_view format, const std::string& content) {
    return std::ranges::any_of(losses, [&](const loss& row) { return row.format == format && row.content == content; });
  };
  std::set<std::pair<std::string, std::string>> lost;
  for (const text_format& format : every_format) {
    int kept = 0;
    for (const std::string& content : contents) {
      const std::string document = new_document(content);
      std::string text;
      std::string back;
      const bool read = format.go(document, text, back);
      // The same document, or the same drawing where the format says it another way.
      const bool same = read && (saved_content(back) == saved_content(document) ||
                                 drawing(document, back) == drawing(document, document));
      if (same) {
        ++kept;
        continue;
      }
      lost.emplace(format.name, content);
      std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
      EXPECT_TRUE(listed(format.name, content)) << format.name << " " << content << " wrote " << text << "\n  read "
                                                << (read ? saved_content(back) : "nothing");
    }
    std::cout << format.name << " keeps " << kept << " of " << contents.size() << "\n";
  }
  for (const loss& row : losses) {
    if (!row.pinned) continue;
    EXPECT_TRUE(lost.contains({row.format, row.content})) << row.format << " " << row.content << " comes back now";
  }
}

// The rows of one reason: each format with each content.
void add_losses(std::vector<loss>& losses, std::initializer_list<const char*> formats,
                const std::vector<std::string>& contents, const char* reason, bool pinned = true) {
  for (const char* format : formats) {
    for (const std::string& content : contents) losses.push_back({format, content, reason, pinned});
  }
}

std::string between_letters(const std::string& item) { return "\\C(x)" + item + "\\C(y)"; }

std::string kept_character(int code) { return between_letters("\\u(" + std::to_string(code) + ")"); }

std::string styled(int style, const std::string& text, int bits = 0) {
  const std::string fontStyle = bits == 0 ? "" : std::to_string(bits);
  return between_letters("\\C[,,," + std::to_string(style) + ",,,," + fontStyle + ",,](" + text + ")");
}

std::vector<std::string> styled_rows(std::initializer_list<int> styles, std::initializer_list<const char*> texts) {
  std::vector<std::string> rows;
  for (const int style : styles) {
    for (const char* text : texts) rows.push_back(styled(style, text));
  }
  return rows;
}

}  // namespace

// Characters the model has no record for, kept as their code points: letters of several scripts, digits
// that are not ASCII, signs. Each between two letters, so that one written without its separation shows.
TEST(WriterRoundTrip, KeptCharactersComeBackThroughEveryFormat) {
  const int codes[] = {
      0x0436,  // Cyrillic small zhe
      0x1F00,  // Greek small alpha with psili
      0x4E2D,  // CJK ideograph
      0xAC00,  // Hangul syllable
      0x05D0,  // Hebrew alef
      0x0661,  // Arabic-Indic digit one
      0x0966,  // Devanagari digit zero
      0x20B9,  // Indian rupee sign
      0x2318,  // place of interest sign
      0x203D,  // interrobang
  };
  std::vector<std::string> contents;
  for (const int code : codes) contents.push_back(kept_character(code));
  std::vector<loss> losses;
  add_losses(losses, {"tex"}, contents,
             "the dialect holds code-page bytes and wide text only, and has no escape for a code point");
  add_losses(losses, {"latex", "ams"}, contents,
             "pdflatex cannot set a character that has no LaTeX command in math: the writer leaves it out with a "
             "warning");
  add_losses(losses, {"mathml"}, {kept_character(0x0436), kept_character(0x4E2D), kept_character(0xAC00)},
             "the reader reads a character a double-byte face holds as wide text in that face: the same "
             "character, drawn from that face");
  expect_only_listed_losses(contents, losses);
}

// Every style on a letter, the letter variants also on a capital and a digit, and the sans-serif letters bold
// and italic.
TEST(WriterRoundTrip, StylesComeBackThroughEveryFormat) {
  std::vector<std::string> contents;
  for (int style = 1; style <= 37; ++style) contents.push_back(styled(style, "a"));
  const std::vector<std::string> variantCapitalsAndDigits = styled_rows({33, 34, 35, 36, 37}, {"B2"});
  contents.insert(contents.end(), variantCapitalsAndDigits.begin(), variantCapitalsAndDigits.end());
  const std::vector<std::string> boldOrItalicSans = {styled(36, "b", 2), styled(36, "b", 4), styled(36, "b", 6)};
  contents.insert(contents.end(), boldOrItalicSans.begin(), boldOrItalicSans.end());
  std::vector<loss> losses;
  std::vector<std::string> roles;
  for (int style = 1; style <= 32; ++style) {
    if (style != 2 && style != 7) roles.push_back(styled(style, "a"));
  }
  add_losses(losses, {"mathml", "latex", "ams", "asciimath", "speech", "tex"}, roles,
             "a style role (Function, the Greek styles, Symbol, Vector, Number, the user styles, and the style "
             "numbers past them) is a face the format cannot name: the letter comes back in the reader's style, "
             "the same drawing only where that style draws alike",
             false);
  add_losses(losses, {"mathml"}, styled_rows({33, 34, 35}, {"a"}),
             "MathML's double-struck, script and fraktur letters are read as those styles on capitals only");
  add_losses(losses, {"mathml"}, styled_rows({33, 34, 35}, {"B2"}),
             "a digit in double-struck, script or fraktur has no character the writer writes");
  add_losses(losses, {"latex"}, styled_rows({33, 35}, {"a", "B2"}),
             "plain LaTeX has double-struck and fraktur letters only from the AMS fonts, which it does not load");
  add_losses(losses, {"speech"}, styled_rows({33, 34, 36, 37}, {"a", "B2"}), "speech has no words for these variants");
  add_losses(losses, {"tex"}, styled_rows({33, 34, 35, 36, 37}, {"a", "B2"}),
             "the dialect has no command for a letter variant");
  add_losses(losses, {"latex", "ams"}, boldOrItalicSans,
             "LaTeX's math alphabets have no bold or italic sans-serif: \\mathsf is written without them");
  add_losses(losses, {"asciimath"}, boldOrItalicSans, "AsciiMath's sf takes no bold or italic");
  add_losses(losses, {"speech", "tex"}, boldOrItalicSans, "no word for the sans-serif variant");
  add_losses(losses, {"speech"}, {styled(7, "a")}, "speech has no word for a style");
  expect_only_listed_losses(contents, losses);
}

// Text in the Text style with its signs and blanks: one text in MathML, LaTeX and AsciiMath, and a \text group
// in the TeX dialect.
TEST(WriterRoundTrip, TextStyleTextComesBackThroughEveryFormat) {
  const std::vector<std::string> contents = {
      "\\C[,,,7,,,,,,](a-b c)",
      "\\C[,,,7,,,,,,](a)\\S(378)\\C[,,,7,,,,,,](b)\\S(187)\\C[,,,7,,,,,,](c)",
  };
  std::vector<loss> losses;
  add_losses(losses, {"speech"}, contents, "speech has no word for a style");
  expect_only_listed_losses(contents, losses);
}

// A kept character is the token its class makes it: a letter an identifier (text in the Text style), a digit
// a number, any other character an operator. Sans-serif and monospace letters and digits carry their
// variant, with the bold and italic sans-serif has.
TEST(MathMLExport, CharactersAreTokensOfTheirClassAndVariant) {
  struct token_case {
    const char* content;
    const char* written;
  };
  const token_case cases[] = {
      {"\\u(1078)", "<mi>&#x436;</mi>"},
      {"\\u(20013)", "<mi>&#x4E2D;</mi>"},
      {"\\u[,,,7,,,,,,](1078)", "<mtext>&#x436;</mtext>"},
      {"\\u(1633)", "<mn>&#x661;</mn>"},
      {"\\u(8377)", "<mo>&#x20B9;</mo>"},
      {"\\C[,,,36,,,,,,](a)", "<mi mathvariant=\"sans-serif\">a</mi>"},
      {"\\C[,,,36,,,,,,](2)", "<mn mathvariant=\"sans-serif\">2</mn>"},
      {"\\C[,,,36,,,,2,,](a)", "<mi mathvariant=\"bold-sans-serif\">a</mi>"},
      {"\\C[,,,36,,,,4,,](a)", "<mi mathvariant=\"sans-serif-italic\">a</mi>"},
      {"\\C[,,,36,,,,6,,](a)", "<mi mathvariant=\"sans-serif-bold-italic\">a</mi>"},
      {"\\C[,,,37,,,,,,](a)", "<mi mathvariant=\"monospace\">a</mi>"},
  };
  for (const token_case& c : cases) {
    MathMLExportParams params = linked(MathMLExportParams());
    params.htmlHeader = 0;
    params.format = 0;
    std::string mathml;
    ASSERT_TRUE(ConvertQjfToMathML(new_document(c.content), mathml, &params, "", "", "")) << c.content;
    EXPECT_NE(mathml.find(c.written), std::string::npos) << c.content << " wrote " << mathml;
  }
}
