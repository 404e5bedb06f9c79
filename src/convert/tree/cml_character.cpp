/*
 * Writes the text leaves of an equation tree, with its comment and alignment marks, as MathML, own
 * text, LaTeX, AsciiMath, WolframAlpha queries and speech. A run is held as code-page bytes:
 * letter and digit tests work on those bytes, and text targets turn the finished string into UTF-8
 * as their last steps. A wide run is first decoded; for the text targets WideLeaves splits it into
 * leaves that are not wide, and each leaf writes itself through the same virtual call. The style
 * then picks the form: font families go character by character, while text and function names stay
 * whole. WritesSeveralTokens mirrors the MathML writers, so a change to their token rules belongs
 * there too.
 */
#include "convert/tree/cml_character.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_math_style.h"
#include "convert/tree/cml_space_speech_words.h"
#include "convert/tree/cml_symbol.h"
#include "convert/tree/cml_xml_string.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_template.h"
#include "convert/tree/cml_xml_document.h"
#include "platform/codepage.h"
#include "platform/wide_char_faces.h"

namespace {

// The cast matters: code-page bytes above 0x7F are negative where char is signed, and the ctype
// functions are undefined for negative values other than EOF.
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
char to_lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char to_upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool holds_letter(const std::string& text) {
  for (char c : text) {
    if (is_letter(c)) return true;
  }
  return false;
}

// The bytes a character's own text writes after a backslash.
constexpr std::string_view own_text_escaped = "\\,(){}[]";

// A character that LaTeX's text mode sets as itself, and the import reads back as itself in a text box.
bool is_plain_text(char c) {
  // One byte outside this set, such as a dollar sign or a backslash, sends the whole run to the
  // escaping path of GenerateLatex.
  return is_letter(c) || is_digit(c) || std::string_view(" -+=.,;:!?()[]/*'@").find(c) != std::string_view::npos;
}

// The blanks keep words of neighbouring nodes from running together: "x" becomes " x ", while "12"
// stays as it is.
std::string between_blanks_if_letter(const std::string& text) {
  return holds_letter(text) ? " " + text + " " : text;
}

// The end of the token that starts at `at` in a run of plain characters: a number with its decimal points, else
// one character.
std::size_t token_end(const std::string& text, std::size_t at) {
  // Needs at < text.size(). In "3.14x" the token at 0 ends at 4; in ".5" the point is a token of
  // its own, because only a digit starts a number.
  std::size_t end = at + 1;
  if (!is_digit(text[at])) return end;
  while (end < text.size() && (is_digit(text[end]) || text[end] == '.')) ++end;
  return end;
}

// The leaves need to live only for this call, so callers pass the temporary vector that WideLeaves
// returns.
template <typename Write>
std::string written_in_turn(const std::vector<std::unique_ptr<CMlBase>>& leaves, Write write) {
  std::string result;
  for (const std::unique_ptr<CMlBase>& leaf : leaves) result += write(*leaf);
  return result;
}

}  // namespace

// Every character of a tree is a node: the pool hands out blocks in steps of its granule, and a
// field more takes each node into the next.
static_assert(sizeof(CMlCharacter) <= 112);

CMlCharacter::CMlCharacter(std::string characters, bool isWide, int style)
    : wide(isWide), mathStyle(static_cast<std::int8_t>(style)), text(std::move(characters)) {
  kind = cml_kind_character;
}

// A node without a parent answers false, so a detached leaf can be written too.
bool CMlCharacter::ParentHasChildOfKind(int childKind) const {
  return parent != nullptr && parent->HasChildOfKind(childKind);
}

bool CMlCharacter::IsOperatorChar(char ch) {
  return ch == '*' || ch == '+' || ch == '-' || ch == '/' || ch == '<' || ch == '>';
}

// The test for -1 has to stay: -1 has every bit set, so an unset index would otherwise pass as a
// font family.
bool CMlCharacter::IsFontFamily() const {
  return attribute.explicitStyle && attribute.styleIndex != -1 && (attribute.styleIndex & style_family_bit) != 0;
}

// The parameter named parent is the XML element and hides the tree link of the same name, which is
// why the link is reached through this->parent.
bool CMlCharacter::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                                  const MathMLExportParams* params) {
  CMlXMLElement target = open_math_style_target(mathStyle, contentMarkup, doc, parent);
  // The sole content of a box written where one element belongs (the base of munder, a fraction's part):
  // its row of tokens goes into one mrow, as the row itself would when it held several nodes.
  const bool sole = this->parent != nullptr && this->parent->GetChild(1) == nullptr;
  // "2x" as a whole fraction part makes an mn and an mi, which would count as two arguments of the
  // fraction; the mrow makes them one. Content markup puts a plain run into one element and needs
  // no row here.
  if (wrapInRow && sole && !contentMarkup && WritesSeveralTokens()) target = AppendElement(doc, target, "mrow");
  if (IsFontFamily()) return WriteFontFamilyMathML(doc, target, contentMarkup, params);
  WritePlainMathML(doc, target, contentMarkup, params);
  return true;
}

// Answers before anything is written, so it repeats the case order of the writers: font family,
// wide, text or function name, then plain tokens.
bool CMlCharacter::WritesSeveralTokens() const {
  if (mathStyle >= 4 && mathStyle <= 6) return false;  // one mpadded holds them
  if (IsFontFamily()) return text.size() > 1;
  if (wide) {
    const std::string characters = platform::to_utf8(text, platform::wide_char_code_page(attribute.FontName()));
    // Decoding one character is enough: bytes left over after it mean a second token.
    std::size_t at = 0;
    platform::next_utf8(characters, at);
    return at < characters.size();
  }
  if ((attribute.explicitStyle && attribute.styleIndex == style_index_text) || is_function_name(text)) return false;
  // The first token is compared with the whole run: "3.14" ends at 4 of 4 and is one token, "2x"
  // ends at 1 of 2 and is several. The empty test also guards the read of the first byte.
  return !text.empty() && token_end(text, 0) < text.size();
}

// The mathvariant that is the style itself: the import reads it back as that style with its bold and italic,
// which monospace cannot carry.
std::string CMlCharacter::SansOrMonospaceVariant() const {
  if (attribute.styleIndex == style_monospace) return "monospace";
  const bool bold = (attribute.styleBits & style_bold) != 0;
  const bool italic = (attribute.styleBits & style_italic) != 0;
  if (bold && italic) return "sans-serif-bold-italic";
  if (bold) return "bold-sans-serif";
  if (italic) return "sans-serif-italic";
  return "sans-serif";
}

// Each character gets its own element. The double-struck, script and fraktur tables supply an
// entity, and where they answer "?" the character itself is written with a mathvariant to carry
// the style.
bool CMlCharacter::WriteFontFamilyMathML(CMlXMLDocument& doc, const CMlXMLElement& target, bool contentMarkup,
                                         const MathMLExportParams* params) {
  if (attribute.styleIndex == style_sans_serif || attribute.styleIndex == style_monospace) {
    WriteSansOrMonospaceMathML(doc, target, contentMarkup);
    return true;
  }
  for (char c : text) {
    std::string item;
    switch (attribute.styleIndex) {
      case style_double_struck: item = double_struck_to_entity(c, params->entity); break;
      case style_script: item = script_to_entity(c, params->entity); break;
      case style_fraktur: item = fraktur_to_entity(c, params->entity); break;
      default: break;
    }
    // A character found in the table goes into an mo and one without an entry into an mi; content
    // markup uses ci for both.
    const char* name = contentMarkup ? "ci" : item != "?" ? "mo" : "mi";
    CMlXMLElement element(target.AppendChild(doc.CreateElement(name)));
    bool colorDiffers = false;
    bool sizeDiffers = false;
    bool variantDiffers = false;
    CompareWithInherited(colorDiffers, sizeDiffers, variantDiffers, false);
    // In content markup colour and size go on an mi inside the ci, so the ci itself stays free of
    // presentation attributes.
    if (contentMarkup && (colorDiffers || sizeDiffers)) {
      element = CMlXMLElement(element.AppendChild(doc.CreateElement("mi")));
    }
    // The "?" case asks for the variant even if it equals the inherited one, since nothing else
    // would then show the family. Minimized attributes still leave it out.
    if ((item == "?" || variantDiffers) && attribute.styleBits != 0 && !text.empty() &&
        params->minimizeAttributes == 0) {
      element.SetAttribute("mathvariant", GetVariantText());
    }
    // A size in percent, a size that is not positive and a colour of 0 are not written, even if
    // they differ from the inherited ones.
    if (sizeDiffers && attribute.size > 0 && attribute.sizeUnit != "%") element.SetAttribute("mathsize", GetSizeText());
    if (colorDiffers && attribute.color != 0) element.SetAttribute("mathcolor", GetColorText());
    if (item != "?") {
      AppendCharacter(item, doc, element);
    } else {
      element.AppendChild(doc.CreateTextNode(std::string(1, c)));
    }
  }
  return true;
}

// The mathvariant is the only sign of these two families, so it is written on every character
// without asking whether it differs or whether attributes are minimized.
void CMlCharacter::WriteSansOrMonospaceMathML(CMlXMLDocument& doc, const CMlXMLElement& target, bool contentMarkup) {
  bool colorDiffers = false;
  bool sizeDiffers = false;
  bool variantDiffers = false;
  CompareWithInherited(colorDiffers, sizeDiffers, variantDiffers, false);
  for (const char c : text) {
    CMlXMLElement element(target.AppendChild(doc.CreateElement(contentMarkup ? "ci" : is_digit(c) ? "mn" : "mi")));
    // The inner element is unconditional here, unlike in the other writers, because there is
    // always a mathvariant for it to carry.
    if (contentMarkup) element = CMlXMLElement(element.AppendChild(doc.CreateElement(is_digit(c) ? "mn" : "mi")));
    element.SetAttribute("mathvariant", SansOrMonospaceVariant());
    if (sizeDiffers && attribute.size > 0 && attribute.sizeUnit != "%") element.SetAttribute("mathsize", GetSizeText());
    if (colorDiffers && attribute.color != 0) element.SetAttribute("mathcolor", GetColorText());
    element.AppendChild(doc.CreateTextNode(escape_ampersands(std::string(1, c))));
  }
}

void CMlCharacter::WritePlainMathML(CMlXMLDocument& doc, const CMlXMLElement& target, bool contentMarkup,
                                    const MathMLExportParams* params) {
  // The zero byte stands for an empty run: it is no digit, so the run falls to ci or mi without
  // reading past its end.
  const char first = text.empty() ? '\0' : text.front();
  bool colorDiffers = false;
  bool sizeDiffers = false;
  bool variantDiffers = false;
  // Compared once for the run, as all its tokens share one style; the lambda below reads the three
  // results for each element it opens.
  CompareWithInherited(colorDiffers, sizeDiffers, variantDiffers, false);
  // Appends an element with the style attributes and returns the innermost one, to which the
  // caller adds the text. In content markup a style difference puts an mn or mi inside the ci or
  // cn, and that inner element is what comes back.
  const auto open = [&](const char* name) {
    CMlXMLElement element(target.AppendChild(doc.CreateElement(name)));
    if (contentMarkup && (colorDiffers || sizeDiffers || variantDiffers)) {
      element = CMlXMLElement(element.AppendChild(doc.CreateElement(is_digit(first) ? "mn" : "mi")));
    }
    if (variantDiffers && attribute.styleBits != 0 && !text.empty() && params->minimizeAttributes == 0) {
      element.SetAttribute("mathvariant", GetVariantText());
    }
    if (sizeDiffers && attribute.size > 0 && attribute.sizeUnit != "%") element.SetAttribute("mathsize", GetSizeText());
    if (colorDiffers && attribute.color != 0) element.SetAttribute("mathcolor", GetColorText());
    return element;
  };
  if (contentMarkup) {
    // The whole run goes into one element, and its first character alone decides between number
    // and identifier: "12" gives a cn, "x1" a ci.
    open(is_digit(first) ? "cn" : "ci").AppendChild(doc.CreateTextNode(escape_ampersands(text)));
    return;
  }
  const bool textStyle = attribute.explicitStyle && attribute.styleIndex == style_index_text;
  if (wide) {
    // The characters the screen draws for the bytes: their text in the face's code page, where a
    // pair can also be two single-byte characters.
    const std::string characters = platform::to_utf8(text, platform::wide_char_code_page(attribute.FontName()));
    for (std::size_t at = 0; at < characters.size();) {
      // next_utf8 moves the position past the character it returns, so the loop has no step of its
      // own.
      AppendCharacter(code_point_entity(platform::next_utf8(characters, at)), doc, open(textStyle ? "mtext" : "mi"));
    }
    return;
  }
  // Text and function names are one token each; a browser draws a multi-letter mi upright.
  if (textStyle || is_function_name(text)) {
    open(textStyle ? "mtext" : "mi").AppendChild(doc.CreateTextNode(escape_ampersands(text)));
    return;
  }
  // Otherwise one mi per variable letter, one mn per number and one mo per other character.
  for (std::size_t i = 0; i < text.size();) {
    // "2x+1" comes out as mn 2, mi x, mo + and mn 1. A token is at least one byte long, so the
    // loop ends.
    const std::size_t end = token_end(text, i);
    const char* name = is_digit(text[i]) ? "mn" : is_letter(text[i]) ? "mi" : "mo";
    const CMlXMLElement element = open(name);
    // A bracket typed as a character keeps its size, as on the screen.
    if (std::string_view("()[]{}|").find(text[i]) != std::string_view::npos) element.SetAttribute("stretchy", "false");
    element.AppendChild(doc.CreateTextNode(escape_ampersands(text.substr(i, end - i))));
    i = end;
  }
}

// Writes a head, the text and a closing parenthesis. A run with itemPerCharacter becomes one item
// per character: with an empty style, "ab" gives "\C(a)\C(b)" rather than "\C(ab)".
void CMlCharacter::AppendQjf(std::string& out, const ImportParams* params) {
  const bool itemEach = itemPerCharacter && !wide;
  // An empty run has no items and must leave before the head is written. Without itemPerCharacter
  // an empty run still writes its head and parentheses.
  if (itemEach && text.empty()) return;
  const std::size_t headStart = out.size();
  out += wide ? "\\W" : "\\C";
  AppendQjfStyle(out, params, 0, true);
  out += '(';
  // The head is remembered by offset and length, not by pointer, because the string can move its
  // storage as it grows.
  const std::size_t headSize = out.size() - headStart;
  const auto append_plain = [&](char c) {
    if (own_text_escaped.find(c) != std::string_view::npos) out += '\\';
    out += c;
  };
  if (itemEach) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Each item repeats the head written for the first.
      if (i != 0) out.append(out, headStart, headSize);
      append_plain(text[i]);
      out += ')';
    }
    return;
  }
  if (wide) {
    // Wide bytes go out unescaped: the second byte of a double-byte character can have the value
    // of a backslash, and an escape in front of it would split the pair.
    out += text;
  } else {
    for (const char c : text) append_plain(c);
  }
  out += ')';
}

std::vector<std::unique_ptr<CMlBase>> CMlCharacter::WideLeaves() const {
  const std::string characters = platform::to_utf8(text, platform::wide_char_code_page(attribute.FontName()));
  std::vector<std::unique_ptr<CMlBase>> leaves;
  // The leaf gets the parent link but is not added to the parent's children, so questions about
  // siblings are answered from the real tree. The caller owns the leaf.
  const auto add = [&](std::unique_ptr<CMlBase> leaf) {
    leaf->attribute = attribute;
    leaf->parent = parent;
    leaves.push_back(std::move(leaf));
  };
  std::string ascii;
  const auto add_ascii = [&] {
    // The exchange empties the buffer for the next run. The new leaf is not wide, which keeps its
    // writers from coming back to WideLeaves.
    if (!ascii.empty()) add(std::make_unique<CMlCharacter>(std::exchange(ascii, {}), false, mathStyle));
  };
  for (std::size_t at = 0; at < characters.size();) {
    const auto character = static_cast<int>(platform::next_utf8(characters, at));
    if (character < 0x80) {
      ascii.push_back(static_cast<char>(character));
      continue;
    }
    // The pending ASCII goes first to keep the order: "AB" followed by a Greek alpha gives a
    // character leaf "AB" and then the leaf for the alpha.
    add_ascii();
    if (const int symbol = find_symbol_id_by_unicode(character); symbol >= 0) {
      add(std::make_unique<CMlSymbol>(symbol, mathStyle));
    } else {
      add(std::make_unique<CMlUnicode>(character, mathStyle));
    }
  }
  // A run that ends in ASCII still has its last characters in the buffer.
  add_ascii();
  return leaves;
}

// The cases go from special to general, and each of the first three returns at once: wide runs,
// plain text in a box, upright function names, then characters escaped one by one. Only the last
// case can be wrapped as an argument.
std::string CMlCharacter::GenerateLatex(const LatexExportParams* params) {
  if (wide) {
    return written_in_turn(WideLeaves(), [params](CMlBase& leaf) {
      const std::string written = leaf.GenerateLatex(params);
      // The blank ends the command, so that "\alpha" before a leaf "b" does not read as "\alphab".
      return EndsInControlWord(written) ? written + " " : written;
    });
  }
  // Text-style text is set as text, which keeps its blanks and hyphens, where a text box holds every
  // character of it as it is.
  if (attribute.explicitStyle && attribute.styleIndex == style_index_text && !text.empty() &&
      std::ranges::all_of(text, is_plain_text)) {
    const std::string_view textBox = params->variant == latex_variant_ams ? "\\text{" : "\\mbox{";
    return ApplyLatexStyle(std::string(textBox) + text + "}", params);
  }
  // Only an upright name becomes a command, as "sin" to "\sin"; a bold or italic one goes on to
  // the general path, which applies its style.
  if (attribute.explicitStyle && attribute.styleBits == 0 && is_function_name(text)) return "\\" + text;
  // pdflatex refuses a code-page character in math mode: it goes in text mode, by \text where the
  // AMS packages are allowed, else by \mbox. Wiki math takes the character itself.
  const bool textModeLetters = params->variant != latex_variant_wiki;
  const std::string_view textBox = params->variant == latex_variant_ams ? "\\text{" : "\\mbox{";
  std::string escaped;
  for (char c : text) {
    if (const std::string form = codepage_byte_text_form(static_cast<unsigned char>(c));
        textModeLetters && !form.empty()) {
      escaped.append(textBox).append(form).push_back('}');
    } else if (c == '\\') {
      // The trailing blank is part of the form: without it a following letter would join the
      // command name.
      escaped += "\\backslash ";
    } else {
      // "5%" becomes "5\%"; a bare percent sign would turn the rest of the line into a comment.
      if (c == '$' || c == '%' || c == '_' || c == '}' || c == '&' || c == '#' || c == '{') escaped.push_back('\\');
      escaped.push_back(c);
    }
  }
  std::string result = ApplyLatexStyle(platform::to_utf8(escaped), params);
  // Next to a symbol, space or fence the run is wrapped to stay one unit. The test reads the
  // escaped text before styling, so style commands do not hide an operator.
  if (!IsLatexOperatorText(escaped) && (ParentHasChildOfKind(cml_kind_symbol) ||
                                        ParentHasChildOfKind(cml_kind_space) || ParentHasChildOfKind(cml_kind_fence))) {
    result = WrapLatexArgument(result, 1);
  }
  return result;
}

std::string CMlCharacter::GenerateAsciiMath(const AsciiMathExportParams* params) {
  if (wide) return written_in_turn(WideLeaves(), [params](CMlBase& leaf) { return leaf.GenerateAsciiMath(params); });
  std::string result;
  if (IsFontFamily()) {
    // The prefix is repeated for each character: a double-struck "AB" gives "bbbAbbbB", which the
    // final step sets between blanks.
    for (char c : text) {
      switch (attribute.styleIndex) {
        case style_double_struck: result += "bbb" + std::string(1, c); break;
        case style_script: result += "cc" + std::string(1, c); break;
        case style_fraktur: result += "fr" + std::string(1, c); break;
        case style_sans_serif: result += "sf" + std::string(1, c); break;
        case style_monospace: result += "tt" + std::string(1, c); break;
        default: break;
      }
    }
  } else if (!text.empty() && is_letter(text.front())) {
    // Only a run that starts with a letter shows its style. Bold italic "x" gives "bbx" and "xy"
    // gives "bb(xy)"; an upright word is quoted unless it is a function name, so that it reads as
    // text and not as a product of letters.
    switch (attribute.styleBits) {
      case style_italic: result = text; break;
      case style_bold: result = "bb\"" + text + "\""; break;
      case style_bold | style_italic: result = text.size() == 1 ? "bb" + text : "bb(" + text + ")"; break;
      default: result = is_function_name(text) ? text : "\"" + text + "\""; break;
    }
  } else {
    result = text;
  }
  return platform::to_utf8(between_blanks_if_letter(result));
}

std::string CMlCharacter::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  if (wide) {
    return written_in_turn(WideLeaves(), [params](CMlBase& leaf) { return leaf.GenerateWolframAlpha(params); });
  }
  std::string result;
  if (IsFontFamily()) {
    for (char c : text) {
      const int index = attribute.styleIndex;
      if (index == style_double_struck || index == style_fraktur) {
        const std::string family = index == style_double_struck ? "DoubleStruck" : "Gothic";
        // Double-struck "R" becomes "\[DoubleStruckCapitalR]" and "r" becomes "\[DoubleStruckR]":
        // the letter is always a capital, and the word Capital tells the cases apart.
        result += c <= 'Z' ? "\\[" + family + "Capital" + std::string(1, c) + "]"
                           : "\\[" + family + std::string(1, to_upper(c)) + "]";
      } else if (index == style_script || index == style_sans_serif || index == style_monospace) {
        // Script, sans-serif and monospace letters lose their style here and go out as plain
        // characters.
        result.push_back(c);
      }
    }
  } else {
    result = text;
  }
  return platform::to_utf8(between_blanks_if_letter(result));
}

std::string CMlCharacter::GenerateMathSpeechChar(const SpeechExportParams* params, int& charClass) {
  if (wide) {
    const std::vector<std::unique_ptr<CMlBase>> leaves = WideLeaves();
    // A single leaf passes on its own class; several leaves together get class 0, and their own
    // classes are dropped.
    if (leaves.size() == 1) return leaves.front()->GenerateMathSpeechChar(params, charClass);
    charClass = 0;
    std::string result;
    for (const std::unique_ptr<CMlBase>& leaf : leaves) {
      int leafClass = 0;
      const std::string words = leaf->GenerateMathSpeechChar(params, leafClass);
      // A leaf with nothing to say is skipped, so that it leaves no double blank.
      if (words.empty()) continue;
      if (!result.empty()) result += " ";
      result += words;
    }
    return result;
  }
  return platform::to_utf8(SpokenCodePageText(params, charClass));
}

// charClass reports 2 for a run of letters, 1 for a number and 0 for anything else. It is guessed
// from the first character, and the loop can only lower it to 0.
std::string CMlCharacter::SpokenCodePageText(const SpeechExportParams* params, int& charClass) const {
  const std::string sep = GetSpeechSeparator(params);
  const auto word = [params](const std::string& words) { return PadSpeechWords(words, params, 0); };
  const auto spoken = [&](char c) {
    // "A" is spoken as "capital" and "a" only when letters are read singly; reading by word keeps
    // the character as it is.
    if (is_upper(c) && params->readByWord == 0) return word("capital") + sep + std::string(1, to_lower(c));
    return std::string(1, c);
  };
  charClass = 0;
  // Of the font families only fraktur is announced, and the class stays 0 for all of them.
  if (IsFontFamily()) {
    std::string result;
    for (char c : text) {
      std::string piece = spoken(c);
      if (attribute.styleIndex == style_fraktur) piece = word("german") + sep + piece;
      if (!result.empty()) result += " ";
      result += piece;
    }
    return result;
  }
  // A lone point is kept from this lookup and from the punctuation lookup below, so it stays a
  // point of class 1.
  if (text != ".") {
    const std::string name = speech_of_function_name(text);
    if (!name.empty()) return word(name);
  }
  if (text.empty()) return text;
  const auto first = static_cast<unsigned char>(text.front());
  // Runs that are empty or start outside printable ASCII go back unspoken with class 0.
  if (first < 0x21 || first > 0x7e) return text;
  charClass = is_letter(text.front()) ? 2 : (is_digit(text.front()) || text.front() == '.') ? 1 : 0;
  std::string result;
  for (char c : text) {
    std::string piece = spoken(c);
    if (text != ".") {
      const std::string punctuation = speech_of_punctuation(std::string(1, c));
      if (!punctuation.empty()) {
        piece = word(punctuation);
        charClass = 0;
      }
    }
    // "x2" starts as class 2 and drops to 0 at the digit; "3.5" keeps class 1 unless the
    // punctuation lookup has a word for the point.
    if (charClass == 2 && !is_letter(c)) charClass = 0;
    if (charClass == 1 && !is_digit(c) && c != '.') charClass = 0;
    if (attribute.explicitStyle) {
      // Plain italic is announced only for characters that are not letters, while bold is
      // announced for both. An announced style also sets the class to 0, which keeps its words
      // from being joined below.
      if (attribute.styleBits == style_italic && !is_letter(c)) {
        piece = word("italic") + sep + piece;
        charClass = 0;
      } else if (attribute.styleBits == style_bold) {
        piece = word("bold") + sep + piece;
        charClass = 0;
      } else if (attribute.styleBits == (style_bold | style_italic)) {
        piece = word("italic bold") + sep + piece;
        charClass = 0;
      }
    }
    if (!result.empty()) result += " ";
    result += piece;
  }
  // The loop put blanks between the characters: "1 2" becomes "12" when whole numbers are read.
  // The class test protects runs that contain spoken words, which would otherwise run together.
  if ((params->readByWord == 1 && charClass == 2) || (params->readByWholeNumber == 1 && charClass == 1)) {
    std::erase(result, ' ');
  }
  return result;
}

CMlComment::CMlComment(std::string comment) : text(std::move(comment)) {}

bool CMlComment::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool, bool,
                                const MathMLExportParams*) {
  parent.AppendChild(doc.CreateComment(text));
  return true;
}

// The newline is needed: a LaTeX comment runs to the end of its line and would swallow what
// follows.
std::string CMlComment::GenerateLatex(const LatexExportParams* params) {
  return "%" + text + std::string(params->Newline());
}

// The mark goes into the element that OpenContentWrapper returns, so content markup gets its
// wrapper before the presentation element.
bool CMlAlign::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                              const MathMLExportParams*) {
  const CMlXMLElement wrapper = OpenContentWrapper(contentMarkup, doc, parent);
  wrapper.AppendChild(doc.CreateElement("malignmark"));
  return true;
}

void CMlAlign::AppendQjf(std::string& out, const ImportParams*) { out += '&'; }

// The mark itself, so that a multi-line layout aligns its lines at it.
std::string CMlAlign::GenerateLatex(const LatexExportParams*) { return "&"; }
