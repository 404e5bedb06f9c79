// Each construct of the conversion fixtures taken alone, written to every text format by the program's
// own export and read back by its own import: a fixture nests many constructs in one outer template, so
// the constructs are compared one by one. A template is taken with the templates nested in its slots left
// out (they are constructs of their own); any other item of a row is taken as it stands.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/cml_test_context.h"
#include "convert/entry/cml_convert.h"
#include "convert/import/import_test_text.h"
#include "convert/mathml/mathml_test_support.h"
#include "convert/tex/tex_export.h"
#include "convert/tex_test_support.h"
#include "core/mystring.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/tree/ceq.h"

namespace {

// Only the .qjf files directly in this folder count, as directory_iterator does not enter
// subfolders. If the folder is missing, the iterator throws and the test fails.
const std::filesystem::path fixtures = std::filesystem::path(VELMORANT_TEST_DATA) / "convert" / "export";

std::string file_text(const std::filesystem::path& path) {
  // Binary mode keeps the \r\n line ends as they stand in the file, so the header cut from this
  // text later goes into each construct's document unchanged.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The content as the editor saves it after opening the own text, without its block's frame; "" when it
// does not open.
std::string saved_content(const std::string& qjf) {
  const std::string whole = saved_document(qjf);
  if (whole.empty()) return {};
  // If there is no \CONTENT, the inner find gives npos, the outer one then gives npos too, and the
  // whole text is returned by the check below.
  const std::size_t open = whole.find('{', whole.find("\\CONTENT"));
  const std::size_t close = whole.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return whole;
  const std::size_t first = whole.find_first_not_of("\r\n", open + 1);
  const std::size_t last = whole.find_last_not_of("\r\n", close - 1);
  // For an empty block "{}" the search for first stops on the closing brace and the one for last
  // on the opening brace, so first > last and the content is "". Otherwise "{\r\n\B{}\r\n}" gives
  // "\B{}", without the line ends around it.
  return first > last ? std::string() : whole.substr(first, last - first + 1);
}

// The cast matters because own text can hold code-page bytes above 127: where char is signed they
// are negative, and std::isalpha is undefined for those.
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Where the element that starts at `at` (a backslash and its word) ends: past its [...] and (...) lists
// and its {...} block, each present or not. A backslash and a byte that is no letter is an escape.
std::size_t element_end(const std::string& text, std::size_t at) {
  std::size_t i = at + 1;
  while (i < text.size() && is_letter(text[i])) ++i;
  // The three lists are tried once each in this order, so "\T(6){\B{}}x" skips the absent [...],
  // passes "(6)", then the braces, and ends at the x. Depth counts only the bracket kind being
  // passed; parentheses inside a {...} block do not disturb it. A list that never closes runs to
  // the end of the text.
  for (const auto& [open, close] : {std::pair{'[', ']'}, std::pair{'(', ')'}, std::pair{'{', '}'}}) {
    if (i >= text.size() || text[i] != open) continue;
    int depth = 0;
    for (; i < text.size(); ++i) {
      // An escaped bracket is content, not structure: in "\C(\))" the pair "\)" is stepped over
      // and the last parenthesis closes the list.
      if (text[i] == '\\' && i + 1 < text.size() && !is_letter(text[i + 1])) {
        ++i;
      } else if (text[i] == open) {
        ++depth;
      } else if (text[i] == close && --depth == 0) {
        ++i;
        break;
      }
    }
  }
  return i;
}

// A template's own text without the templates nested in it.
std::string without_nested_templates(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const bool escape = text[i] == '\\' && i + 1 < text.size() && !is_letter(text[i + 1]);
    // The i > 0 test spares the template itself, whose own "\T" stands at 0. Asking for a
    // parenthesis or square bracket after it keeps longer words that begin with T from matching.
    // So "\T(6){\B{\T(11, 0){\B{}\V(0)}}\B{}\V(23)}" becomes "\T(6){\B{}\B{}\V(23)}": the slot
    // stays, emptied.
    const bool nested = i > 0 && text.compare(i, 2, "\\T") == 0 && i + 2 < text.size() &&
                        (text[i + 2] == '(' || text[i + 2] == '[');
    if (nested) {
      i = element_end(text, i);
    } else {
      // An escape is copied as a pair, so that the second backslash of an escaped one, with a T
      // and a parenthesis after it, is not taken for a nested template.
      const std::size_t size = escape ? 2 : 1;
      out.append(text, i, size);
      i += size;
    }
  }
  return out;
}

struct construct {
  std::string key;       // "T6" for template 6, else the own text's word: "A", "SP", "u"
  std::string text;      // the construct's own text
  std::string document;  // the fixture's header and settings with the construct as its content
};

// Walks an equation's tree and gathers each distinct item of its rows as a document of its own.
// One collector serves one fixture, because head is that fixture's text before \CONTENT;
// constructs is read once Container has returned from the root.
class construct_collector {
 public:
  explicit construct_collector(std::string head) : head(std::move(head)) {}

  // Anything that is not a box is only a holder, and its children are passed down until boxes are
  // reached. In a box every child is an item of the row and goes to Add, and then the item's own
  // slots are walked, so templates nested at any depth are collected as well.
  void Container(ceq* box) {
    if (box->kind != kind_box) {
      for (ceq* part = box->child; part != nullptr; part = part->next) Container(part);
      return;
    }
    for (ceq* node = box->child; node != nullptr; node = node->next) {
      Add(node);
      for (ceq* part = node->child; part != nullptr; part = part->next) {
        // Only children that can hold rows are entered; any other child belongs to its item and is
        // compared as part of it, not as a construct.
        if (part->kind == kind_box || part->kind == kind_multibox || part->kind == kind_rowbox) Container(part);
      }
    }
  }

  std::vector<construct> constructs;

 private:
  void Add(ceq* node) {
    ceqn_export_mgr writer;
    mystring written;
    writer.write_element(written, node, node->next);
    std::string text(written.view());
    std::string key;
    if (node->kind == kind_template) {
      text = without_nested_templates(text);
      key = "T" + std::to_string(node->subtype);
    } else {
      // Starts at 1 to pass the backslash and stops at the first byte that is no letter, so an
      // item written as "\SP(...)" gets the key "SP".
      std::size_t end = 1;
      while (end < text.size() && is_letter(text[end])) ++end;
      key = text.substr(1, end - 1);
    }
    // An item without a word has no key to look up in the losses table and is dropped. The text is
    // compared after nested templates were cut out, so two fractions that differ only in the
    // templates inside their slots count as one.
    if (key.empty() || !seen.insert(text).second) return;
    constructs.push_back({key, text, head + "\\CONTENT{\\B{" + text + "}}\r\n"});
  }

  std::string head;
  std::set<std::string> seen;
};

std::vector<construct> fixture_constructs() {
  std::vector<construct> all;
  for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
    if (entry.path().extension() != ".qjf") continue;
    const std::string text = file_text(entry.path());
    const std::unique_ptr<ceqn_editor> equation = load_document_text(text);
    // A fixture that does not load is passed over without a failure here; the test's lower bound
    // on the number of constructs is what notices when too many go missing.
    if (equation == nullptr) continue;
    construct_collector collector(text.substr(0, text.find("\\CONTENT")));
    collector.Container(equation->root());
    all.insert(all.end(), collector.constructs.begin(), collector.constructs.end());
  }
  return all;
}

// A way there and back: the own text it reads back, or "" when the export or the import fails.
using trip = std::function<std::string(const std::string& qjf)>;

// Hands the document back unchanged, so what this trip compares is the loading and saving inside
// saved_content, done twice on the same text. The losses table has no row for it, hence any
// difference is a failure.
std::string through_own_text(const std::string& qjf) { return qjf; }

std::string through_tex(const std::string& qjf) {
  const std::unique_ptr<ceqn_editor> equation = load_document_text(qjf);
  if (equation == nullptr) return {};
  mystring tex;
  tex_export(tex, equation.get());
  tex_import_result result;
  if (!tex_import(tex.view(), result)) return {};
  // The import yields a tree and not a document, so the header and settings of the document that
  // went out are put before its content again. Without them saved_content would load the result
  // under other settings than the expected text.
  return qjf.substr(0, qjf.find("\\CONTENT")) + "\\CONTENT{" + own_text(result.root.get()) + "}\r\n";
}

std::string through_mathml(const std::string& qjf) {
  MathMLExportParams params = linked(MathMLExportParams());
  params.htmlHeader = 0;
  params.format = 0;
  params.contentMarkup = 0;
  std::string mathml;
  if (!ConvertQjfToMathML(qjf, mathml, &params, "", "", "")) return {};
  std::string back;
  const ImportParams importParams = linked(mathml_params());
  return ConvertMathMLToQjf(mathml, back, &importParams) ? back : std::string();
}

// The variant is captured by value because the returned trip is kept in the formats table and runs
// long after this call has ended. The options are built afresh on every run, so no construct sees
// those of another.
trip through_latex(short variant) {
  return [variant](const std::string& qjf) {
    const LatexExportParams params = linked(MakeLatexExportParams(ImpExpOptionValues(), variant));
    std::string latex;
    // The empty result is spelled out as std::string() because the lambda's return type is
    // deduced, and every return must then give the same type; a bare {} would not compile.
    if (!ConvertQjfToLatex(qjf, latex, &params, "", "", "")) return std::string();
    const ImportParams importParams = linked(ImportParams());
    bool handToTex = false;
    std::string tex;
    std::string back;
    return ConvertLatexToQjf(latex, back, &importParams, handToTex, tex).ok ? back : std::string();
  };
}

std::string through_asciimath(const std::string& qjf) {
  const AsciiMathExportParams params = linked(MakeAsciiMathExportParams(ImpExpOptionValues()));
  std::string text;
  if (!ConvertQjfToAsciiMath(qjf, text, &params)) return {};
  const ImportParams importParams = linked(ImportParams());
  std::string back;
  return ConvertAsciiMathToQjf(text, back, &importParams).ok ? back : std::string();
}

std::string through_speech(const std::string& qjf) {
  const SpeechExportParams params = linked(MakeSpeechExportParams(ImpExpOptionValues()));
  std::string text;
  if (!ConvertQjfToMathSpeech(qjf, text, &params)) return {};
  ImportParams importParams = linked(ImportParams());
  importParams.readerOption = 1;
  std::string back;
  return ConvertMathSpeechToQjf(text, back, &importParams).ok ? back : std::string();
}

struct text_format {
  const char* name;
  trip go;
};

// The name ties a trip to its rows in losses and must match their format column exactly. A row
// there whose format is not named here is neither used to excuse a loss nor tested for being out
// of date.
const text_format formats[] = {
    {"own", through_own_text},  {"tex", through_tex},
    {"mathml", through_mathml}, {"latex", through_latex(latex_variant_latex)},
    {"ams", through_latex(latex_variant_ams)}, {"asciimath", through_asciimath},
    {"speech", through_speech},
};

// How a construct fails to come back.
enum class loss_kind {
  gone,   // nothing of it comes back, or the text does not read
  form,   // it comes back as the same construct without its variant values or style lists
  pile,   // a pile of lines in one of its slots comes back as a one-column matrix
  other,  // it comes back as another construct
};

const char* kind_name(loss_kind kind) {
  switch (kind) {
    case loss_kind::gone: return "gone";
    case loss_kind::form: return "form";
    case loss_kind::pile: return "pile";
    case loss_kind::other: return "other";
  }
  // The switch has no default, which lets a compiler that checks enum switches point out an
  // enumerator added to loss_kind but not here. This return only serves a value outside the enum.
  return "?";
}

// A content without the style lists of its elements and the values after a template's id.
std::string bare_forms(const std::string& content) {
  std::string out;
  // Drops what a plain form lacks and copies the rest: "\T(11, 0){\B{\C[,,,7,,,,,,](x)\V(0)}}"
  // becomes "\T(11){\B{\C(x)\V(0)}}". Both sides of a comparison go through this, so the result
  // need not be own text that loads.
  for (std::size_t i = 0; i < content.size();) {
    if (content[i] != '\\' || i + 1 >= content.size()) {
      out += content[i++];
      continue;
    }
    if (!is_letter(content[i + 1])) {
      out.append(content, i, 2);
      i += 2;
      continue;
    }
    std::size_t end = i + 1;
    while (end < content.size() && is_letter(content[end])) ++end;
    const std::string word = content.substr(i, end - i);
    out += word;
    i = end;
    // A list without its closing bracket makes find return npos; the cap at the last index then
    // moves i to the end of the content and the loop stops.
    if (i < content.size() && content[i] == '[') i = std::min(content.find(']', i), content.size() - 1) + 1;
    if (word == "\\T" && i < content.size() && content[i] == '(') {
      const std::size_t close = std::min(content.find(')', i), content.size() - 1);
      // Keeps the text up to the first comma or the closing parenthesis, whichever comes first.
      // "(11, 0)" gives "(11)", and in "(6)" a comma further on in the content is ignored because
      // close is nearer.
      out += content.substr(i, std::min(content.find(',', i), close) - i) + ")";
      i = close + 1;
    }
  }
  return out;
}

loss_kind kind_of_loss(const std::string& expected, const std::string& got) {
  // A lone empty row counts as nothing, the same as a failed export or import, which the trips
  // report as "".
  if (got.empty() || got == "\\B{}") return loss_kind::gone;
  // Has to come before the comparison of bare forms, which would see a pile turned into a template
  // and answer other. The parenthesis in "\M(" keeps longer words such as "\MSA" from counting as
  // a pile.
  if (expected.find("\\M(") != std::string::npos && got.find("\\T(47,2,1,0,") != std::string::npos) {
    return loss_kind::pile;
  }
  return bare_forms(expected) == bare_forms(got) ? loss_kind::form : loss_kind::other;
}

// What each format cannot carry, by kind of loss and construct key, and why. A key is listed under a kind
// when any construct of that key is lost in that way; a listed key that is no longer lost so must leave.
// The own text keeps everything.
struct known_loss {
  const char* format;
  loss_kind kind;
  // Blank-separated construct keys. One key stands for many constructs, so it may appear under
  // several kinds for the same format: T45 in "latex" is gone, form and other, depending on the
  // construct.
  const char* keys;
  const char* reason;
};

// The reasons every text format shares.
constexpr const char* unsaid_forms =
    "the format has no word for a template's variant values (fence modes, script and division styles, "
    "operator sizes, integral kinds) or for style lists (nudges, colours, sizes): the plain form comes back";
constexpr const char* unsaid_piles =
    "a pile of lines in a slot is written as a one-column table, which reads back as a one-column matrix";
constexpr const char* unsaid_parts =
    "a template's own symbol other than a delimiter or an integral sign, a strut, a fill, a phantom or a space "
    "alone in a row has nothing of its own to write, and an empty box or slot template writes nothing";
constexpr const char* lone_signs =
    "a stretchy delimiter or integral sign, a large operator or a wide symbol alone in a row is written as its "
    "character or name, which reads back as that character or symbol, or as an operator with an empty operand";

// Several rows may share a format and kind when their reasons differ. The compiler joins adjacent
// literals with nothing between them, so a key list that goes on to the next line needs a blank at
// the end of the first, or "T46" and "T49" would become the single key "T46T49".
const known_loss losses[] = {
    {"tex", loss_kind::gone, "u V HP VS MSH T30 T31 T32 T34 T40 T46 T58 T59 T61",
     "a part alone in a row writes nothing; the dialect is 8-bit text, with no byte for a character beyond "
     "the code page, and writes no expanding integral or arrow, and a stretchy sign of its own shape only as "
     "its content"},
    {"tex", loss_kind::form, "A C SP T2 T7 T8 T9 T10 T13 T14 T15 T16 T17 T18 T19 T20 T22 T23 T32 T33 T36 T39 T45 T46 "
     "T49 T54 T55", unsaid_forms},
    {"tex", loss_kind::other, "V", lone_signs},
    {"tex", loss_kind::other, "I L M W u T0 T4 T5 T6 VP MSA MSD T10 T37 T41 T42 T43 T44 T47 T48 T51 T53 T56 T57 T58 "
     "T60 T62 T63",
     "the dialect has one word for each family: pile alignments, matrix rules, labelled arrows, boxes, "
     "strike-outs and slash divisions come back as their nearest form or as their content; a character beyond "
     "the code page comes back as another"},
    {"mathml", loss_kind::gone, "V HF HP MS VP MSA MSD MSH T58 T59 T63", unsaid_parts},
    {"mathml", loss_kind::form, "C T0 T1 T2 T5 T6 T12 T15 T16 T17 T19 T20 T22 T30 T33 T36 T39 T40 T45 T46 T49 T57 T61",
     unsaid_forms},
    {"mathml", loss_kind::pile, "T4 T6 T8 T10 T11 T13 T18 T23 T26 T28 T39 T43 T47 T50 T54 T55 T60", unsaid_piles},
    {"mathml", loss_kind::other, "V", lone_signs},
    {"mathml", loss_kind::other, "A I L M W u SP T0 T3 T4 T5 T7 T8 T9 VS T14 T24 T25 T27 T29 T31 T32 T33 T34 "
     "T37 T41 T42 T48 T51 T53 T54 T55 T58 T60",
     "MathML writes scripts on operators and limits as plain scripts and under-overs, accents and labelled "
     "arrows as scripts holding a character, small and diagonal fractions as the plain and the bevelled one, "
     "long divisions as tables; those read back as what they were written as"},
    {"latex", loss_kind::gone, "I V u HF HP MS SP VP VS MSA MSD MSH T45 T58 T59",
     "a part alone in a row writes nothing; plain LaTeX writes characters beyond the code page and accents "
     "it has no command for as comments"},
    {"latex", loss_kind::form, "A C T0 T1 T2 T12 T14 T15 T16 T17 T22 T42 T45 T46 T49", unsaid_forms},
    {"latex", loss_kind::pile, "T0 T4 T5 T6 T8 T10 T11 T13 T18 T23 T26 T28 T33 T37 T39 T43 T47 T50 T54 T55 T60",
     unsaid_piles},
    {"latex", loss_kind::other, "L V", lone_signs},
    {"latex", loss_kind::other, "A M W u SP T3 T4 T5 T6 T7 T9 T10 T18 T19 T20 T24 T25 T27 T29 T30 T31 T32 T33 T34 "
     "T36 T38 T39 T40 T44 T45 T46 T48 T51 T53 T57 T58 T60 T61 T62 T63",
     "LaTeX has one form for each family: operator scripts and limits come back as plain scripts and "
     "under-overs, multiple integrals as single signs, labelled arrows and braces as stacked text, wide "
     "text as characters; of a run of characters it keeps those of the code page"},
    {"ams", loss_kind::gone, "I V u HF HP MS SP VP VS MSA MSD MSH T45 T58 T59",
     "as plain LaTeX, less the packages the AMS export allows"},
    {"ams", loss_kind::form, "A C T0 T1 T2 T7 T12 T14 T15 T16 T17 T22 T42 T45 T46 T49", unsaid_forms},
    {"ams", loss_kind::pile, "T0 T4 T5 T6 T8 T10 T11 T13 T18 T23 T26 T28 T33 T37 T39 T43 T47 T50 T54 T55 T60",
     unsaid_piles},
    {"ams", loss_kind::other, "L V", lone_signs},
    {"ams", loss_kind::other, "A M W u SP T3 T4 T5 T6 T9 T10 T18 T19 T20 T24 T25 T27 T29 T30 T31 T32 T33 T34 T36 "
     "T38 T39 T40 T44 T45 T46 T48 T51 T53 T57 T58 T60 T61 T62 T63",
     "as plain LaTeX"},
    {"asciimath", loss_kind::gone, "V HF HP MS SP VP MSA MSD MSH T58 T59", unsaid_parts},
    {"asciimath", loss_kind::other, "I L V VS", lone_signs},
    {"asciimath", loss_kind::form, "A C SP T0 T1 T2 T12 T22 T36 T45 T49", unsaid_forms},
    {"asciimath", loss_kind::pile, "M T0 T4 T5 T6 T8 T10 T11 T13 T18 T23 T26 T28 T33 T37 T39 T43 T47 T50 T51 T54 "
     "T55 T60",
     unsaid_piles},
    {"asciimath", loss_kind::other, "A C W u T3 T4 T5 T6 T7 T8 T9 T13 T14 T15 T16 T17 T18 T19 T20 T21 T24 T27 T29 "
     "T30 T31 T32 T33 T34 T38 T39 T40 T41 T42 T44 T45 T46 T47 T48 T52 T53 T54 T55 T57 T58 T60 T61 T62 T63",
     "AsciiMath has fractions, roots, scripts, under-overs, brackets and matrices only: every other template "
     "is written as the nearest of them, a bracket or its content"},
    {"speech", loss_kind::other, "I L V VS", lone_signs},
    {"speech", loss_kind::gone, "V HF HP MS SP VP MSA MSD MSH T18 T19 T20 T45 T58 T59",
     "a part alone in a row writes nothing; prescripts and the shapes speech has no word for are not said"},
    {"speech", loss_kind::form, "A C T0 T1 T2 T12 T14 T15 T16 T17 T22 T24 T36 T38 T39 T45 T49", unsaid_forms},
    {"speech", loss_kind::pile, "M T0 T4 T5 T6 T8 T10 T11 T13 T18 T23 T26 T28 T33 T37 T39 T43 T47 T50 T51 T54 T55 "
     "T60",
     unsaid_piles},
    {"speech", loss_kind::other, "C W u T3 T4 T5 T6 T7 T8 T9 T19 T20 T27 T29 T30 T31 T32 T33 T34 T40 T41 T42 T45 "
     "T46 T48 T52 T53 T54 T55 T57 T58 T60 T61 T62 T63",
     "speech says a family's words once: the shapes, sizes and placements within a family come back as its "
     "first form"},
};

std::set<std::string> keys_of(const known_loss& loss) {
  std::set<std::string> keys;
  std::istringstream words(loss.keys);
  for (std::string key; words >> key;) keys.insert(key);
  return keys;
}

bool listed(const std::string& format, loss_kind kind, const std::string& key) {
  for (const known_loss& loss : losses) {
    // All three must agree: a key listed as form does not excuse the same key being gone.
    if (format == loss.format && kind == loss.kind && keys_of(loss).contains(key)) return true;
  }
  return false;
}

TEST(ConstructRoundTrip, EachConstructComesBackUnlessItsFormatCannotCarryIt) {
  const std::vector<construct> constructs = fixture_constructs();
  ASSERT_GT(constructs.size(), 150u);
  for (const text_format& format : formats) {
    // Losses are grouped by kind and key, the same pair the losses table is written in, and each
    // group keeps its examples for the failure message.
    std::map<std::pair<loss_kind, std::string>, std::vector<std::string>> lost;
    int kept = 0;
    for (const construct& c : constructs) {
      // Both sides are compared as the editor saves them, so differences of spelling that loading
      // and saving even out do not count as losses.
      const std::string expected = saved_content(c.document);
      ASSERT_FALSE(expected.empty()) << c.text;
      const std::string back = format.go(c.document);
      const std::string got = back.empty() ? std::string() : saved_content(back);
      if (got == expected) {
        ++kept;
        continue;
      }
      lost[{kind_of_loss(expected, got), c.key}].push_back(expected + "\n      -> " + got);
    }
    for (const auto& [where, examples] : lost) {
      // Checks one direction: a loss that no row admits fails, with all its examples. ADD_FAILURE
      // does not end the test, so one run reports every such group of every format.
      if (listed(format.name, where.first, where.second)) continue;
      std::string list;
      for (const std::string& example : examples) list += "\n    " + example;
      ADD_FAILURE() << format.name << " loses " << where.second << " (" << kind_name(where.first) << "):" << list;
    }
    for (const known_loss& loss : losses) {
      // Both names are const char*, and comparing them directly would compare addresses; the
      // string_view makes it a comparison of text.
      if (std::string_view(loss.format) != format.name) continue;
      for (const std::string& key : keys_of(loss)) {
        // Checks the other direction: a listed key needs at least one construct lost in exactly
        // that way. When a change to an export or import mends the last one, or turns its loss
        // into another kind, the key must be taken out or moved.
        EXPECT_TRUE(lost.contains({loss.kind, key}))
            << format.name << " no longer loses " << key << " (" << kind_name(loss.kind) << "): take it off the list";
      }
    }
    // The count is printed for information and decides nothing; a drop shows up as a failure only
    // through the two checks above.
    std::cout << format.name << " keeps " << kept << " of " << constructs.size() << " constructs\n";
  }
}

}  // namespace
