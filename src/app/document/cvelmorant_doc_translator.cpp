/*
 * Cuts a MathML element out of raw bytes in which it is spread over PostScript comment lines. The
 * bytes are first reduced to one unbroken run of text, which is then searched for the translator's
 * mark, the start tag and the end tag, each from where the one before was found. The cut text is
 * finally repaired from a table of word pairs.
 */
#include <array>
#include <string>
#include <string_view>

#include "app/document/cvelmorant_doc.h"

namespace {

// The translator writes its MathML into PostScript comments, whose line breaks the extraction
// drops; these words lost the space between them there.
struct joined_words {
  std::string_view joined;
  std::string_view spaced;
};

// The space after 'block' in the second pair keeps an attribute that was joined on behind it apart
// as well.
constexpr std::array<joined_words, 19> spaced_forms = {{
    {"<?xmlversion", "<?xml version"},
    {"mathdisplay='block'", "math display='block' "},
    {"annotationencoding", "annotation encoding"},
    {"mtablecolumnalign", "mtable columnalign"},
    {"mstyledisplaystyle", "mstyle displaystyle"},
    {"mfracbevelled", "mfrac bevelled"},
    {"mostretchy", "mo stretchy"},
    {"mtdcolumnalign", "mtd columnalign"},
    {"mtrcolumnalign", "mtr columnalign"},
    {"mtablegroupalign", "mtable groupalign"},
    {"mtablecolumnlines", "mtable columnlines"},
    {"mtablerowlines", "mtable rowlines"},
    {"mstylescriptlevel", "mstyle scriptlevel"},
    {"moveraccent", "mover accent"},
    {"munderaccent", "munder accent"},
    {"mspacedepth", "mspace depth"},
    {"mstylefontsize", "mstyle fontsize"},
    {"mpaddedwidth", "mpadded width"},
    {"mimathvariant", "mi mathvariant"},
}};

constexpr std::string_view translator_mark = "MathType@Translator@5@5@MathML2";
constexpr std::string_view math_start = "<math";
constexpr std::string_view math_end = "</math>";

}  // namespace

bool CVelmorantDoc::ExtractTranslatorMathML(const char* data, int length, std::string& out) {
  if (data == nullptr || length <= 0) return false;
  std::string text;
  text.reserve(static_cast<std::size_t>(length));
  for (const char c : std::string_view(data, static_cast<std::size_t>(length))) {
    // A tag or the mark itself may be broken over two lines and would not be found otherwise:
    // "%<math", a line break and "%display='block'>" become "<mathdisplay='block'>".
    if (c != '\0' && c != '\n' && c != '\r' && c != '%') text += c;
  }
  const std::size_t mark = text.find(translator_mark);
  if (mark == std::string::npos) return false;
  const std::size_t start = text.find(math_start, mark);
  if (start == std::string::npos) return false;
  const std::size_t end = text.find(math_end, start);
  if (end == std::string::npos) return false;
  // From here on out is changed; a false return leaves it as it was. With start 40 and end 100 the
  // length is 67, which takes in the seven characters of the end tag.
  out = text.substr(start, end + math_end.size() - start);
  for (const joined_words& words : spaced_forms) {
    const std::size_t at = out.find(words.joined);
    if (at != std::string::npos) out.replace(at, words.joined.size(), words.spaced);
  }
  return true;
}
