// Every symbol and every conversion fixture written to each text format and read back.
#include <cctype>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/cml_test_context.h"
#include "convert/entry/cml_convert.h"
#include "convert/export/qjf_test_text.h"
#include "convert/import/import_test_text.h"
#include "convert/mathml/mathml_test_support.h"
#include "convert/round_trips.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_symbol_dictionary.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/stretchy_codes.h"

namespace {

struct text_format {
  const char* name;
  trip go;
};

const text_format formats[] = {
    {"latex", through_latex(latex_variant_latex)},
    {"ams", through_latex(latex_variant_ams)},
    {"asciimath", through_asciimath},
    {"speech", through_speech},
};

// The own text of a symbol between two letters, so that a symbol written as a letter or without
// blanks shows when it merges with its neighbours.
std::string symbol_document(int id) { return qjf_row("\\C(x)\\S(" + std::to_string(id) + ")\\C(y)"); }

// The symbols that do not come back as themselves, with what the format wrote and read.
std::map<int, std::string> lost_symbols(const text_format& format) {
  std::map<int, std::string> lost;
  for (int id = 0; id < ceqn_table::symbol_count; ++id) {
    const std::string document = symbol_document(id);
    std::string text;
    std::string back;
    if (!format.go(document, text, back)) {
      lost[id] = "\"" + text + "\" does not read";
    } else if (saved_content(back) != saved_content(document)) {
      lost[id] = "\"" + text + "\" -> " + saved_content(back);
    }
  }
  return lost;
}

}  // namespace

namespace {

// What each format cannot carry of the 716 symbols, and why:
// - LaTeX: a symbol whose command needs amssymb or another package the plain export does not allow is
//   written as a comment; AMS LaTeX still lacks the packages it does not allow by default (mathabx,
//   MnSymbol, wasysym and the like) and has no command for the drawing pieces of stretchy brackets and
//   braces. A command that several symbols share reads back as the first of them.
// - AsciiMath: the drawing pieces and the other symbols without a character of their own (no code point,
//   a private-use one, a combining mark) are not written; a name or character that several symbols share
//   ("larr", "†", "nn") reads back as one of them, and a big operator or integral sign written as its
//   name or character ("sum", "vvv", "∐") reads back as the operator with what follows as its operand.
// - Speech: the two ids without a dictionary row; words several symbols share ("dagger"), and the words
//   of big operators and integrals, which read back as the operator with what follows as its operand.
struct symbol_figure {
  const char* format;
  int kept;
};

const symbol_figure symbol_figures[] = {
    {"latex", 193},
    {"ams", 410},
    {"asciimath", 501},
    {"speech", 590},
};

TEST(TextFormatRoundTrip, SymbolsComeBackAsThemselves) {
  for (std::size_t f = 0; f < std::size(formats); ++f) {
    const std::map<int, std::string> lost = lost_symbols(formats[f]);
    const int kept = ceqn_table::symbol_count - static_cast<int>(lost.size());
    std::string list;
    for (const auto& [id, what] : lost) list += "\n  " + std::to_string(id) + ": " + what;
    EXPECT_GE(kept, symbol_figures[f].kept) << formats[f].name << " keeps " << kept << " of "
                                             << ceqn_table::symbol_count << "; lost:" << list;
    std::cout << formats[f].name << " keeps " << kept << " of " << ceqn_table::symbol_count << " symbols\n";
  }
}

// The constructs each export writes in a form of its own come back as the same construct.
TEST(TextFormatRoundTrip, WrittenConstructsReadBackAsThemselves) {
  struct construct_case {
    const char* format;
    const char* content;
  };
  const construct_case cases[] = {
      // LaTeX: the strike-through overlay and the long divisions.
      {"latex", "\\T(56){\\B{\\C(x)}\\V(21)}"},
      {"latex", "\\T(56){\\B{\\C(x)}\\V(23)}"},
      {"latex", "\\T(13){\\B{\\C(1234)}\\V(32)}"},
      {"latex", "\\T(14){\\B{\\C(144)}\\B{\\C(12)}\\V(32)}"},
      {"ams", "\\T(13){\\B{\\C(1234)}\\V(32)}"},
      {"ams", "\\T(54){\\B{\\C(1234)}\\V(35)}"},
      {"ams", "\\T(55){\\B{\\C(12)}\\B{\\C(144)}\\V(35)}"},
      // LaTeX: the diagonal fraction, set as a raised numerator, a slash and a lowered denominator.
      {"latex", "\\T(8){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}"},
      {"ams", "\\C(x)\\S(187)\\T(8){\\B{\\C(a)\\S(378)\\C(1)}\\B{\\T(8){\\B{\\C(1)}\\B{\\C(2)}\\V(21)}}\\V(21)}"},
      // LaTeX: labelled arrows, the stacked pairs among them, set as a relation with limits (plain) or
      // under and over (AMS).
      {"latex", "\\T(41){\\B{\\C(a)}\\V(45)}"},
      {"latex", "\\T(40){\\B{\\C(a)}\\B{\\C(b)}\\V(46)}"},
      {"ams", "\\T(40){\\B{\\C(a)}\\B{\\C(b)}\\V(46)}"},
      {"ams", "\\T(42){\\B{\\C(b)}\\V(47)}"},
      {"ams", "\\T(41){\\B{\\C(a)}\\V(54)}"},
      // AsciiMath: braces and the slash through.
      {"asciimath", "\\T(45){\\B{\\C(y)}\\V(16)}"},
      {"asciimath", "\\T(46){\\B{\\C(y)}\\V(15)}"},
      {"asciimath", "\\T(56){\\B{\\C(x)}\\V(21)}"},
      {"asciimath", "\\C(a)\\S(291)\\C(b)\\S(187)\\C(c)"},
      // AsciiMath: the circled signs by their names, the big circled operators by their characters.
      {"asciimath", "\\C(x)\\S(343)\\C(y)\\S(350)\\C(z)\\S(352)\\C(w)"},
      {"asciimath", "\\T(37){\\B{\\C(x)}\\B{\\C(i)}\\B{\\C(n)}\\L(87,1)}"},
      {"asciimath", "\\T(36){\\B{\\C(x)}\\B{\\C(i)}\\L(88,1)}"},
      {"asciimath", "\\T(35){\\B{\\C(x)}\\L(89,1)}"},
      // Speech: the braces and the hat.
      {"speech", "\\T(45){\\B{\\C(y)}\\V(16)}"},
      {"speech", "\\T(46){\\B{\\C(y)}\\V(15)}"},
      {"speech", "\\T(46){\\B{\\C(y)}\\V(42)}"},
      {"speech", "\\T(30){\\B{\\C(x)}\\I(0,1)}"},
      // Speech: an accent or a prime over or beside an empty slot, first in a row or a slot.
      {"speech", "\\T(49){\\B{}\\A(2,8)}\\S(378)\\C(x)"},
      {"speech", "\\T(50){\\B{}\\A(1,5)}"},
      {"speech", "\\T(11,0){\\B{\\T(49){\\B{}\\A(2,12)}\\C(y)}\\V(0)}"},
  };
  for (const construct_case& c : cases) {
    const text_format* format = nullptr;
    for (const text_format& f : formats) {
      if (std::string_view(f.name) == c.format) format = &f;
    }
    ASSERT_NE(format, nullptr) << c.format;
    const std::string document = qjf_row(c.content);
    std::string text;
    std::string back;
    ASSERT_TRUE(format->go(document, text, back)) << c.format << " " << c.content << ": " << text;
    EXPECT_EQ(saved_content(back), saved_content(document)) << c.format << " wrote " << text;
  }
}

// A stretchy delimiter or integral sign alone in a row is written as the sign it is (MathML's operator
// stretches); no format has a word for a sign that stretches over nothing, so it comes back as the
// character or symbol of that sign, or as an integral with an empty integrand.
TEST(TextFormatRoundTrip, LoneStretchySignsComeBackAsTheirCharacters) {
  struct lone_case {
    const char* format;
    const char* content;
    const char* back;
  };
  const trip mathml = through_mathml;
  const lone_case cases[] = {
      {"mathml", "\\C(x)\\V(3)\\C(y)\\V(4)", "\\C(x)\\C(\\()\\C(y)\\C(\\))"},
      {"mathml", "\\C(x)\\V(9)\\V(22)\\V(11)", "\\C(x)\\S(241)\\C(|)\\S(266)"},
      {"mathml", "\\C(x)\\V(1,1)", "\\C(x)\\T(30,0){\\B{}\\I(0,1)}"},
      {"latex", "\\C(x)\\V(3)\\C(y)\\V(4)", "\\C(x)\\C(\\()\\C(y)\\C(\\))"},
      {"latex", "\\C(x)\\V(9)\\V(22)\\V(11)", "\\C(x)\\S(241)\\C(|)\\S(266)"},
      {"ams", "\\C(x)\\V(1,1)", "\\C(x)\\T(30,0){\\B{}\\I(0,1)}"},
      // AsciiMath pairs brackets wherever they stand, as its readers do.
      {"asciimath", "\\C(x)\\V(3)\\C(y)\\V(4)", "\\C(x)\\T(0,3){\\B{\\C(y)}\\V(3)\\V(4)}"},
      {"asciimath", "\\C(x)\\V(11)\\C(y)\\V(14)", "\\C(x)\\T(0,3){\\B{\\C(y)}\\V(11)\\V(14)}"},
      {"asciimath", "\\C(x)\\V(22)\\C(y)", "\\C(x)\\S(521)\\C(y)"},
      {"asciimath", "\\C(x)\\V(1,1)", "\\C(x)\\T(30,0){\\B{}\\I(0,1)}"},
      // A floor or ceiling sign after a bar is a sign of its own.
      {"asciimath", "\\C(x)\\V(22)\\V(11)", "\\C(x)\\S(521)\\S(266)"},
      {"asciimath", "\\C(x)\\V(22)\\C(y)\\V(13)", "\\C(x)\\S(521)\\C(y)\\S(245)"},
      {"speech", "\\C(x)\\V(3)\\C(y)\\V(4)", "\\C(x)\\S(282)\\C(y)\\S(410)"},
      {"speech", "\\C(x)\\V(22)\\V(7)", "\\C(x)\\S(521)\\C(\\{)"},
      {"speech", "\\C(x)\\V(1,1)", "\\C(x)\\S(228)"},
      {"speech", "\\C(x)\\V(9)\\V(34)\\V(57)", "\\C(x)\\S(241)\\S(393)\\u(10624)"},
  };
  for (const lone_case& c : cases) {
    const trip* go = std::string_view(c.format) == "mathml" ? &mathml : nullptr;
    for (const text_format& f : formats) {
      if (std::string_view(f.name) == c.format) go = &f.go;
    }
    ASSERT_NE(go, nullptr) << c.format;
    std::string text;
    std::string back;
    ASSERT_TRUE((*go)(qjf_row(c.content), text, back)) << c.format << " " << c.content << ": " << text;
    EXPECT_EQ(saved_content(back), saved_content(qjf_row(c.back))) << c.format << " " << c.content << " wrote " << text;
  }
}

// Whether a text is one leaf of the own text, as "\\S(241)", "\\C(\\()" or "\\u[,,2](10624)".
bool is_one_leaf(std::string_view text) {
  std::size_t at = 1;
  while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])) != 0) ++at;
  if (!text.starts_with('\\') || at == 1) return false;
  if (at < text.size() && text[at] == '[') at = text.find(']', at) + 1;
  if (at == 0 || at >= text.size() || text[at] != '(') return false;
  for (++at; at < text.size(); ++at) {
    if (text[at] == '\\') {
      ++at;
    } else if (text[at] == ')') {
      return at + 1 == text.size();
    }
  }
  return false;
}

// Whatever a format writes for a sign alone reads back, and as one item between its neighbours: never refused,
// never as the letters of its name, never opening a group with what follows. LaTeX is left out: it draws a
// barred bracket as two brackets set together, which read back as the two.
TEST(TextFormatRoundTrip, EveryLoneSignReadsBackAsOneItem) {
  const std::string before = "\\B{\\C(x)";
  const std::string after = "\\C(y)}";
  for (const text_format& format : formats) {
    if (std::string_view(format.name) == "latex" || std::string_view(format.name) == "ams") continue;
    for (int code = 0; code < static_cast<int>(stretchy_code_count); ++code) {
      if (!CMlFenceSign::IsFenceCode(code)) continue;
      const std::string content = "\\C(x)\\V(" + std::to_string(code) + ")\\C(y)";
      std::string text;
      std::string back;
      EXPECT_TRUE(format.go(qjf_row(content), text, back)) << format.name << " " << content << " wrote " << text;
      const std::string read = own_content(back);
      const bool one = read.starts_with(before) && read.ends_with(after) && read.size() > before.size() + after.size() &&
                       is_one_leaf(std::string_view(read).substr(before.size(), read.size() - before.size() - after.size()));
      EXPECT_TRUE(one) << format.name << " " << content << " wrote " << text << ": " << read;
    }
  }
}

}  // namespace

namespace {

// The code point of a symbol's first row; 0 for none.
int code_point_of(int id) {
  for (const cml_symbol_row& row : symbol_dictionary()) {
    if (row.id == id) return row.code_point;
  }
  return 0;
}

bool is_private_use(int code) { return code >= 0xE000 && code < 0xF900; }

bool is_combining(int code) {
  return (code >= 0x0300 && code < 0x0370) || (code >= 0x20D0 && code < 0x2100) || (code >= 0xFE20 && code < 0xFE30);
}

// Writes a symbol between two letters; the warnings say what was not written.
using symbol_writer = std::function<CMlConversionResult(const std::string& qjf, std::string& out)>;

struct text_target {
  const char* name;
  symbol_writer write;
};

const text_target targets[] = {
    {"asciimath",
     [](const std::string& qjf, std::string& out) {
       const AsciiMathExportParams params = linked(MakeAsciiMathExportParams(ImpExpOptionValues()));
       return ConvertQjfToAsciiMath(qjf, out, &params);
     }},
    {"wolfram",
     [](const std::string& qjf, std::string& out) {
       const AsciiMathExportParams params = linked(MakeAsciiMathExportParams(ImpExpOptionValues()));
       return ConvertQjfToWolframAlpha(qjf, out, &params);
     }},
    {"speech",
     [](const std::string& qjf, std::string& out) {
       const SpeechExportParams params = linked(MakeSpeechExportParams(ImpExpOptionValues()));
       return ConvertQjfToMathSpeech(qjf, out, &params);
     }},
};

// AsciiMath and Wolfram Alpha: every symbol is written by its name, its operator sign or its character
// in UTF-8. What is left has no character to write: no code point (the drawing pieces of stretchy
// brackets, braces and integrals, and a few composed signs), a private-use one, or a combining mark that
// would join the letter before it. Speech names every symbol that has a dictionary row.
TEST(TextFormatRoundTrip, EveryTextTargetWritesEverySymbolItCan) {
  for (const text_target& target : targets) {
    int written = 0;
    std::string unexplained;
    for (int id = 0; id < ceqn_table::symbol_count; ++id) {
      std::string out;
      const CMlConversionResult result = target.write(symbol_document(id), out);
      ASSERT_TRUE(result) << target.name << " " << id;
      if (result.warnings.GetRecords().empty()) {
        ++written;
        continue;
      }
      const int code = code_point_of(id);
      const bool speech = std::string_view(target.name) == "speech";
      const bool explained = speech ? code == 0 && id >= 710 && id <= 711
                                    : code == 0 || is_private_use(code) || is_combining(code);
      if (!explained) unexplained += " " + std::to_string(id) + "(\"" + out + "\")";
    }
    EXPECT_TRUE(unexplained.empty()) << target.name << " does not write:" << unexplained;
    std::cout << target.name << " writes " << written << " of " << ceqn_table::symbol_count << " symbols\n";
  }
}

}  // namespace
