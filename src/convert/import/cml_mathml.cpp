// The MathML reader's frame: the preparation of the text, the parse, the search for the math
// element, the default styles and the dispatch of every element to its reader.
#include "convert/import/cml_mathml.h"

#include <cctype>
#include <clocale>
#include <string_view>
#include <unordered_map>

#include "convert/tree/cml_box.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_locale_fonts.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_symbol.h"
#include "convert/tree/cml_template.h"
#include "convert/tree/cml_xml_document.h"
#include "convert/tree/cml_xml_tree.h"

namespace {

constexpr int unsupported_version = 7;

constexpr std::string_view doctype_open = "<!DOCTYPE";
constexpr std::string_view xml_open = "<?xml";
// Begins with xml_open as well, so the search for stray declarations in PrepareAndParse also finds
// a stylesheet instruction that is still in the text.
constexpr std::string_view stylesheet_open = "<?xml-stylesheet";
constexpr std::string_view dtd_file_name = "mathml.dtd";

// A reference to an entity that only the DTD declares. Reading the DTD costs far more than a whole
// equation, so it is read only for such a text.
bool has_declared_entity(const std::string& text) {
  // Works on the raw text before any parse, so a reference inside a comment counts too and merely
  // causes the DTD to be named.
  for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
    std::size_t end = at + 1;
    // For "&alpha; + 1" the scan stops at the semicolon with the name alpha, and the answer is
    // true.
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '.' ||
                                 text[end] == '-' || text[end] == '_' || text[end] == ':')) {
      ++end;
    }
    // An empty name covers a lone ampersand and a numeric reference, whose # ends the scan at
    // once; neither needs a declaration. The length test must come before text[end] is read.
    if (end == at + 1 || end >= text.size() || text[end] != ';') continue;
    const std::string_view name(text.data() + at + 1, end - at - 1);
    // XML predefines these five names, so a parser knows them without a DTD.
    if (name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos") return true;
  }
  return false;
}

// The own DOCTYPE. The parser never reads an external DTD subset; the bundled entity declarations
// come in through a parameter entity whose system id names the entity file.
std::string own_doctype(const ImportParams& params, bool entities) {
  // Without such an entity the declaration names no file, so there is nothing for the parser to
  // load.
  if (!entities) return "<!DOCTYPE math>\n";
  std::string path(params.folder.data());
  // params.folder may be a folder or may already name the DTD file. A folder C:\data becomes
  // C:\data\mathml.dtd, and an empty one leaves the bare file name.
  if (path.find("MATHML.DTD") == std::string::npos) {
    if (!path.empty() && path.back() != '\\') path += '\\';
    path += dtd_file_name;
  }
  // The parameter entity has to be declared first and then referenced in the same subset: the
  // reference is what pulls the entity declarations in.
  return "<!DOCTYPE math [<!ENTITY % mathml SYSTEM \"" + path + "\"> %mathml;]>\n";
}

// The end of a markup declaration that starts at `start`: the first ">" outside quotes and outside
// an internal subset in brackets; npos when there is none.
std::size_t declaration_end(const std::string& text, std::size_t start) {
  // Holds the character that opened the current quoted part, 0 outside one, so an apostrophe
  // within double quotes does not end it.
  char quote = 0;
  int brackets = 0;
  // With an internal subset that declares x as "a>b", the > in the quotes and the > that closes
  // the entity declaration are both passed over; the one after the closing bracket is returned.
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++brackets;
    } else if (c == ']') {
      // A stray closing bracket must not take the count below zero, or the final > would no longer
      // be seen at depth 0.
      if (brackets > 0) --brackets;
    } else if (c == '>' && brackets == 0) {
      return i;
    }
  }
  return std::string::npos;
}

// Prefixes are matched literally, before any read prefix is set on the document. A math element
// under another prefix is not found.
bool is_math_name(const std::string& name) {
  return name == "math" || name == "mathml" || name == "m:math" || name == "mml:math";
}

// The comment that ends right where the root element starts; "" when none does.
std::string comment_before_root(const std::string& text) {
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    // A letter or underscore after the < marks the root's start tag. Declarations and processing
    // instructions go on with ! or ? and fall through to the step by one character.
    if (at + 1 < text.size() && (std::isalpha(static_cast<unsigned char>(text[at + 1])) != 0 || text[at + 1] == '_')) break;
    if (text.compare(at, 4, "<!--") == 0) {
      // A comment is jumped over whole, so a tag written inside it is not taken for the root.
      const std::size_t end = text.find("-->", at + 4);
      if (end == std::string::npos) return {};
      at = end + 3;
      continue;
    }
    ++at;
  }
  // The comment must touch the root element: even one blank between them gives an empty result.
  if (at == std::string::npos || at < 3 || text.compare(at - 3, 3, "-->") != 0) return {};
  const std::size_t open = text.rfind("<!--", at - 3);
  // at - 3 is where the closing mark begins. For a comment holding "hi" at the very start of the
  // text, open is 0 and at is 9, so two characters are copied from offset 4.
  return open == std::string::npos ? std::string() : text.substr(open + 4, at - 3 - open - 4);
}

// CDATA sections count as text, so an annotation wrapped in one is read like plain text.
bool is_text(int type) { return type == xml_text_node || type == xml_cdata_node; }

// Depth first in document order; a math element counts and is not searched further.
void find_math(const CMlXMLNode& node, int wanted, int& seen, CMlXMLNode& out) {
  // seen is shared by the whole recursion. The loop condition stops every level once wanted is
  // reached, so out is written at most once. The node passed in is not tested itself; the caller
  // has to check the root.
  const CMlXMLNodeList children = node.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength() && seen < wanted; ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() != xml_element_node) continue;
    if (is_math_name(child.GetNodeName())) {
      if (++seen == wanted) out = child;
      continue;
    }
    find_math(child, wanted, seen, out);
  }
}

// One element to read and what its reader is given.
struct ElementCall {
  // References, not copies: a record must not outlive the ReadElement call that fills it.
  const CMlXMLNode& node;
  const std::string& name;
  const CMlAttribute& style;
  CMlTemplate* parent;
  // The next sibling element or null. A reader that lays it out together with its own element
  // reports so through consumed, which may be null as well.
  const CMlXMLNode* lookahead;
  bool* consumed;
  bool rowFlag;
};

}  // namespace

CMlMathML::CMlMathML(const ImportParams* params) : CMlImportReader(params) {}

CMlMathML::~CMlMathML() = default;

// The constant false lets a caller report an error and leave in one return statement.
bool CMlMathML::Fail(int code, const char* method) const {
  ReportConverterError(context, code, method);
  return false;
}

// A warning does not stop the read: the caller goes on and returns its own result.
void CMlMathML::Warn(std::string_view message, std::string_view construct) const {
  AddConverterWarning(context, message, construct);
}

int CMlMathML::ColorIdOf(int rgb) { return preference.AddColor(rgb, params.platform); }

int CMlMathML::FontIdOf(const std::string& name) { return preference.Own().GetFontId(name, true); }

// Brings the text into a form the parser can take, then parses it. The DOCTYPE is settled first,
// because the clean-up of XML declarations starts from its position. A text made of an XML
// declaration and a math element, with no DOCTYPE, turns into the own DOCTYPE, a comment and the
// math element.
bool CMlMathML::PrepareAndParse(const std::string& given, CMlXMLDocument& doc, const char* method) {
  // The work is done on a copy, since GetQjfData still searches the text as it was given.
  std::string text = given;
  const std::string doctype = own_doctype(params, has_declared_entity(text));
  // With this option off, a DOCTYPE in the text stays as it is; the own one is then added only
  // when the text has none.
  if (params.ignoreDtdPath != 0) {
    if (const std::size_t at = text.find(doctype_open); at != std::string::npos) {
      const std::size_t end = declaration_end(text, at);
      // Without its end the DOCTYPE cannot be cut out, as nothing tells where the content begins,
      // so the read fails. An unclosed stylesheet instruction is left for the parser to judge.
      if (end == std::string::npos) return Fail(cml_error_illegal_mathml, method);
      text.replace(at, end + 1 - at, doctype);
    }
    if (const std::size_t at = text.find(stylesheet_open); at != std::string::npos) {
      const std::size_t end = text.find('>', at);
      if (end != std::string::npos) text.replace(at, end + 1 - at, "<!-- xml-stylesheet removed  -->");
    }
  }
  std::size_t from = text.find(doctype_open);
  if (from == std::string::npos) {
    text.insert(0, doctype);
    // The own DOCTYPE now stands at 0, so the loop below covers the whole text, including an XML
    // declaration that used to be first. When a DOCTYPE was already there, a declaration before it
    // is in its proper place and is kept.
    from = 0;
  }
  // A declaration after the DOCTYPE is not well-formed: it becomes a comment.
  for (std::size_t at = text.find(xml_open, from); at != std::string::npos; at = text.find(xml_open, at)) {
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    // The replacement does not contain the mark searched for, so searching again from the same
    // position moves on.
    text.replace(at, end + 1 - at, "<!-- xml removed  -->");
  }
  if (doc.CreateByXML(text)) return true;
  // The parser's own error is handed on here instead of the general illegal-MathML code.
  context.error = doc.GetError();
  return false;
}

bool CMlMathML::FindMathElement(CMlXMLDocument& doc, int n, CMlXMLNode& out) const {
  const CMlXMLElement root = doc.GetRootElement();
  if (root.IsEmpty() || n < 1) return false;
  if (is_math_name(root.GetNodeName())) {
    // A root that is itself math is the single candidate, so n 2 fails here. The counting form of
    // ReadMathML relies on this to stop at 1.
    if (n != 1) return false;
    out = root;
    return true;
  }
  int seen = 0;
  find_math(root, n, seen, out);
  // With fewer elements than asked for, seen stays below n and out is untouched.
  return seen == n;
}

// Has to run before any element is read: the style handed down starts from this table, and
// NormalizeStyles compares with it at the end.
bool CMlMathML::SetUpStyles() {
  double size = 0;
  std::string unit;
  int color = 0;
  // Size and colour are read once and shared by all entries; the style records below add the font
  // name and the bold and italic bits.
  if (!preference->GetFontSize(context, 0, size, unit) || !preference->GetColorRgb(0, color, params.platform)) {
    return false;
  }
  for (std::size_t number = 0; number < defaultStyles.size(); ++number) {
    CMlAttribute& entry = defaultStyles[number];
    // Clears what an earlier read left. An entry the preference has no record for stays at this
    // default.
    entry = CMlAttribute();
    StyleRecord record;
    if (!preference->GetStyle(static_cast<int>(number), record)) continue;
    entry.explicitStyle = true;
    entry.size = size;
    entry.sizeUnit = unit;
    entry.color = color;
    entry.colorId = 0;
    entry.SetFontName(record.fontName.data());
    entry.styleIndex = -1;
    // The built-in records hold style bits.
    entry.styleBits = record.flags & (style_bold | style_italic);
  }
  return true;
}

// Characters and symbols keep only what their own style entry lacks when they are made; every other
// node is compared here with the entry of its kind, so that a template or a space that only carries
// the defaults writes none of them (an explicit point size would stop it scaling in a script).
void CMlMathML::NormalizeStyles(CMlBase& node) const {
  // Characters and symbols keep the style they were read with, and hold no nodes.
  if (node.kind == cml_kind_character || node.kind == cml_kind_symbol) return;
  if (node.attribute.explicitStyle) {
    CMlAttribute& style = node.attribute;
    // A CMlUnicode node is measured against entry 7, other nodes against entry 0.
    const CMlAttribute& entry = defaultStyles[dynamic_cast<CMlUnicode*>(&node) != nullptr ? 7 : 0];
    if (style.MatchesStyle(entry) && style.FontName() == entry.FontName()) {
      // Nothing differs from the entry, so the node no longer counts as styled.
      style.explicitStyle = false;
    } else {
      // Size and unit are compared together, as the same number in another unit is another size.
      // If the entry says 12 pt plain and the node 12 pt bold, the size becomes -1, meaning unset,
      // and the bold stays.
      if (style.size == entry.size && style.sizeUnit == entry.sizeUnit) style.size = -1;
      if (style.styleBits == entry.styleBits) style.styleBits = -1;
    }
  }
  // Each node is compared with the table and not with its parent, so the order of the walk does
  // not affect the result.
  if (auto* holder = dynamic_cast<CMlTemplate*>(&node)) {
    for (std::size_t i = 0; i < holder->GetChildCount(); ++i) NormalizeStyles(*holder->GetChild(i));
  }
}

bool CMlMathML::ReadMathML(const std::string& text) {
  // The tree must be started before root is touched. The result is tested after the root style is
  // set, so an unsupported record still leaves a root with an explicit plain style.
  const bool known = StartTree();
  root->attribute.explicitStyle = true;
  root->attribute.styleBits = style_plain;
  if (!known) return Fail(unsupported_version, "CMlMathML::ReadMathML");
  // The locale is only asked, never set: the engine's text does not depend on it.
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  localeFontName = params.platform == platform_mac ? mac_font_for_locale(locale) : windows_font_for_locale(locale);
  if (!SetUpStyles()) return false;
  ShareSettings();

  CMlXMLDocument doc;
  if (!PrepareAndParse(text, doc, "CMlMathML::ReadMathML")) return false;
  CMlXMLNode math;
  // Here readerOption is the 1-based number of the wanted math element. 0, or a number past the
  // last one, is reported as illegal MathML.
  if (!FindMathElement(doc, params.readerOption, math)) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadMathML");
  // The name is taken before the read prefix is set. The table in ReadElement and the searches by
  // name hold bare names, so a document written with mml: or m: depends on the prefix being set
  // before its children are read.
  const std::string name = math.GetNodeName();
  doc.SetReadPrefix(name == "math" || name == "mathml" ? "" : name == "mml:math" ? "mml:" : "m:");

  // The content starts from entry 2 with its style bits marked as unset.
  CMlAttribute style = defaultStyles[2];
  style.styleBits = -1;
  // The children are read rather than the math element, which therefore adds no node of its own.
  // When this fails the tree may already hold the nodes read so far.
  if (!ReadChildNodes(ElementsOf(math), style, root.get(), 0, false)) return false;
  // Runs once the tree is complete. root itself is left out, as it has to keep the explicit plain
  // style set above.
  for (std::size_t i = 0; i < root->GetChildCount(); ++i) NormalizeStyles(*root->GetChild(i));
  // An empty equation is one empty box, which the engine opens.
  if (root->GetChildCount() == 0) root->AppendChild(std::make_unique<CMlBox>());
  return true;
}

bool CMlMathML::ReadMathML(const std::string& text, std::uint16_t& count) {
  ShareSettings();
  CMlXMLDocument doc;
  if (!PrepareAndParse(text, doc, "CMlMathML::ReadMathML")) return false;
  // Each turn searches from the root again for one element more, and the first miss ends the
  // count. The limit keeps found within 16 bits: at 65535 the loop stops before another step could
  // wrap it to 0.
  std::uint16_t found = 0;
  CMlXMLNode math;
  while (found < UINT16_MAX && FindMathElement(doc, found + 1, math)) ++found;
  // Written on success only; after a failed parse the caller's value stays.
  count = found;
  return true;
}

bool CMlMathML::GetQjfData(const std::string& text, std::string& comment, std::string& qjf, std::string& tex) {
  // Cleared first, so a failure or a missing part gives the caller empty strings and not old ones.
  comment.clear();
  qjf.clear();
  tex.clear();
  ShareSettings();
  CMlXMLDocument doc;
  if (!PrepareAndParse(text, doc, "CMlMathML::GetQjfData")) return false;
  CMlXMLNode math;
  if (!FindMathElement(doc, params.readerOption, math)) return Fail(cml_error_illegal_mathml, "CMlMathML::GetQjfData");
  // The comment has to be the direct previous sibling. With any other node in between, comment
  // stays empty for a math element inside a page.
  if (const CMlXMLNode before = math.GetPreviousSibling(); before.GetNodeType() == xml_comment_node) {
    comment = before.GetNodeValue();
  } else if (math.GetParentNode().GetNodeType() == xml_document_node) {
    // The document keeps no node outside its root element: a comment right before a root math
    // element is found in the text.
    comment = comment_before_root(text);
  }
  // The results are not tested: an annotation that is absent is no error and leaves its string
  // empty.
  FindAnnotation(math, "Velmorant", qjf);
  FindAnnotation(math, "TeX", tex);
  return true;
}

// Text and comments between the tags drop out, so positions do not shift with the way the source
// is formatted.
CMlElementList CMlMathML::ElementsOf(const CMlXMLNode& node) {
  CMlElementList elements;
  const CMlXMLNodeList children = node.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() == xml_element_node) elements.push_back(child);
  }
  return elements;
}

int CMlMathML::CountElements(const CMlElementList& list, std::size_t start) {
  // The test keeps the unsigned subtraction from wrapping when start lies past the end. Five
  // elements counted from start 2 give 3.
  return start < list.size() ? static_cast<int>(list.size() - start) : 0;
}

bool CMlMathML::GetNthElement(const CMlElementList& list, int n, std::size_t start, CMlXMLNode& out) {
  // start is checked before the subtraction that relies on it. n counts from start: n 1 with start
  // 2 is list[2].
  if (n < 1 || start >= list.size() || static_cast<std::size_t>(n) > list.size() - start) return false;
  out = list[start + static_cast<std::size_t>(n) - 1];
  return true;
}

int CMlMathML::FindElementByName(const CMlElementList& list, const std::string& name, int n, std::size_t start,
                                 CMlXMLNode& out) {
  // The result can be passed to GetNthElement with the same start. In the list apply, bvar, ci,
  // bvar with start 1, the second bvar has index 3 and the result is 3 - 1 + 1 = 3.
  int matches = 0;
  for (std::size_t i = start; i < list.size(); ++i) {
    if (list[i].GetNodeName() != name) continue;
    ++matches;
    if (n == -1 || matches == n) {
      out = list[i];
      return static_cast<int>(i - start) + 1;
    }
  }
  // An n of 0 matches nothing and ends here too.
  return -1;
}

int CMlMathML::CountBvar(const CMlElementList& list) {
  int count = 0;
  for (const CMlXMLNode& element : list) count += element.GetNodeName() == "bvar" ? 1 : 0;
  return count;
}

std::string CMlMathML::TrimBlanks(const std::string& text) {
  // Tabs are not in this set, though SplitWords does split at them, so they survive at either end.
  const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  std::size_t first = 0;
  while (first < text.size() && blank(text[first])) ++first;
  // last cannot go below first, so a text of blanks alone gives an empty string.
  std::size_t last = text.size();
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The first match in document order wins, at whatever depth it stands. The encoding is compared
// exactly, case included.
bool CMlMathML::FindAnnotation(const CMlXMLNode& node, const std::string& encoding, std::string& out) {
  const CMlXMLNodeList children = node.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() != xml_element_node) continue;
    if (child.GetNodeName() == "annotation" && child.GetAttribute("encoding") == encoding) {
      const CMlXMLNodeList texts = child.GetChildNodes();
      for (std::size_t k = 0; k < texts.GetLength(); ++k) {
        if (!is_text(texts.Item(k).GetNodeType())) continue;
        // The first text or CDATA child is the result; later ones are not joined to it.
        out = texts.Item(k).GetNodeValue();
        return true;
      }
      // A matching annotation without text still ends the search as found, and out keeps what it
      // held before.
      return true;
    }
    if (FindAnnotation(child, encoding, out)) return true;
  }
  return false;
}

std::vector<std::string> CMlMathML::SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The added blank closes the last word inside the loop. A run of blanks yields no empty words,
  // and an empty text gives an empty list.
  for (const char c : text + ' ') {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

bool CMlMathML::ReadChildNodes(const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                               std::size_t start, bool rowFlag) {
  for (std::size_t i = start; i < list.size(); ++i) {
    // Lets a reader lay out its right neighbour together with its own element. If element 0 takes
    // element 1 and sets consumed, i is moved on to 1 and the loop continues with element 2.
    const CMlXMLNode* lookahead = i + 1 < list.size() ? &list[i + 1] : nullptr;
    bool consumed = false;
    if (!ReadElement(list[i], style, parent, lookahead, &consumed, rowFlag)) return false;
    if (consumed) ++i;
  }
  return true;
}

// Takes element children only; text that stands directly inside the node is passed over.
bool CMlMathML::ReadChildren(const CMlXMLNode& node, const CMlAttribute& style, CMlTemplate* parent) {
  return ReadChildNodes(ElementsOf(node), style, parent, 0, false);
}

bool CMlMathML::ReadChildNode(const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent, int n,
                              std::size_t from) {
  CMlXMLNode element;
  // A slot that is missing is an error here, whereas ReadChildNodes accepts an empty list.
  if (!GetNthElement(list, n, from, element)) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadChildNode");
  // With null for both pointers one slot cannot swallow the next, such as the script that follows
  // a base.
  return ReadElement(element, style, parent, nullptr, nullptr, false);
}

bool CMlMathML::ReadSemantics(const CMlXMLNode& node, const CMlAttribute& style, CMlTemplate* parent) {
  const CMlElementList children = ElementsOf(node);
  CMlXMLNode annotation;
  // A presentation annotation replaces the other children, as it already says how to lay them out.
  // Otherwise the children are read in turn, and the dispatch table skips the annotations among
  // them.
  if (FindElementByName(children, "annotation-xml", -1, 0, annotation) != -1 &&
      annotation.GetAttribute("encoding") == "MathML-Presentation") {
    return ReadChildren(annotation, style, parent);
  }
  return ReadChildNodes(children, style, parent, 0, false);
}

// The selected child of an action, the first when none is selected; an action without children
// shows nothing.
bool CMlMathML::ReadMAction(const CMlXMLNode& node, const CMlAttribute& style, CMlTemplate* parent) {
  const CMlElementList children = ElementsOf(node);
  int selection = 1;
  if (const std::string text = node.GetAttribute("selection"); !text.empty()) {
    selection = 0;
    // "2" gives 2, while "2x" and "-1" fall back to 1. The bound is tested before each step, so
    // selection is at most 100000 at that point and cannot pass 1000009, which fits an int.
    for (const char c : text) {
      if (c < '0' || c > '9' || selection > 100000) {
        selection = 1;
        break;
      }
      selection = selection * 10 + (c - '0');
    }
    // 0 and numbers past the last child fall back as well: with three children, 7 gives 1.
    if (selection < 1 || static_cast<std::size_t>(selection) > children.size()) selection = 1;
  }
  // Has to be tested before the index is used, as the fallback yields 1 even for an empty list.
  if (children.empty()) return true;
  return ReadElement(children[static_cast<std::size_t>(selection) - 1], style, parent, nullptr, nullptr, false);
}

bool CMlMathML::ReadElement(const CMlXMLNode& node, const CMlAttribute& style, CMlTemplate* parent,
                            const CMlXMLNode* lookahead, bool* consumed, bool rowFlag) {
  if (node.GetNodeType() != xml_element_node) return true;
  using Reader = bool (*)(CMlMathML&, const ElementCall&);
  // Built at the first call and shared by all reader objects, which is why the entries capture
  // nothing and take the reader as an argument. The keys are views of string literals, which last
  // as long as the program.
  static const std::unordered_map<std::string_view, Reader> readers = [] {
    std::unordered_map<std::string_view, Reader> table;
    const auto add = [&table](std::initializer_list<std::string_view> names, Reader reader) {
      // emplace keeps the entry that is already there, so repeating a name in a later call does
      // not replace its reader.
      for (const std::string_view name : names) table.emplace(name, reader);
    };
    const Reader children = [](CMlMathML& r, const ElementCall& c) { return r.ReadChildren(c.node, c.style, c.parent); };
    const Reader skipped = [](CMlMathML&, const ElementCall&) { return true; };
    add({"mi", "mn", "mo"}, [](CMlMathML& r, const ElementCall& c) {
      return r.ReadTokenElement(c.node, c.style, c.parent, c.lookahead, c.consumed);
    });
    add({"mtext"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMText(c.node, c.style, c.parent); });
    // Uses the token reader without lookahead, so a glyph does not take its neighbour.
    add({"mglyph"}, [](CMlMathML& r, const ElementCall& c) {
      return r.ReadTokenElement(c.node, c.style, c.parent, nullptr, nullptr);
    });
    add({"mspace"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMSpace(c.node, c.parent); });
    add({"ms"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMS(c.node, c.style, c.parent); });
    add({"mrow"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMRow(c.node, c.style, c.parent, c.rowFlag); });
    add({"mfrac"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMFrac(c.node, c.style, c.parent); });
    add({"msqrt", "mroot"}, [](CMlMathML& r, const ElementCall& c) {
      return r.ReadMRoot(c.node, c.style, c.parent, c.name == "msqrt", c.rowFlag);
    });
    add({"mstyle"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMStyle(c.node, c.style, c.parent); });
    add({"merror"}, [](CMlMathML& r, const ElementCall& c) {
      // The changed colour holds for the content of the error alone; its siblings go on with the
      // style they were given.
      return r.ReadChildren(c.node, r.Colored(c.style, 0xFF0000), c.parent);
    });
    add({"mpadded"}, children);
    add({"mphantom"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMPhantom(c.node, c.style, c.parent); });
    add({"mfenced"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMFenced(c.node, c.style, c.parent); });
    add({"menclose"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMEnclose(c.node, c.style, c.parent); });
    // One reader serves the script elements through two flags, sub and then super: msub is true,
    // false; msubsup is true, true; msup, which gets no lookahead, is false, true.
    add({"msub", "msubsup"}, [](CMlMathML& r, const ElementCall& c) {
      return r.ReadMScript(c.node, c.style, c.parent, true, c.name == "msubsup", c.lookahead, c.consumed);
    });
    add({"msup"}, [](CMlMathML& r, const ElementCall& c) {
      return r.ReadMScript(c.node, c.style, c.parent, false, true, nullptr, nullptr);
    });
    add({"munder", "munderover"}, [](CMlMathML& r, const ElementCall& c) {
      return r.ReadMUnderOver(c.node, c.style, c.parent, true, c.name == "munderover", c.lookahead, c.consumed);
    });
    add({"mover"}, [](CMlMathML& r, const ElementCall& c) {
      return r.ReadMUnderOver(c.node, c.style, c.parent, false, true, nullptr, nullptr);
    });
    add({"mmultiscripts"}, [](CMlMathML& r, const ElementCall& c) {
      return r.ReadMMultiScript(c.node, c.style, c.parent);
    });
    add({"mtable"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMTable(c.node, c.style, c.parent); });
    add({"maction"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMAction(c.node, c.style, c.parent); });
    add({"cn"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadCN(c.node, c.style, c.parent); });
    add({"ci"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadCI(c.node, c.style, c.parent); });
    add({"csymbol"}, [](CMlMathML& r, const ElementCall& c) {
      // Element children win. Without them the first node decides: text or an entity reference
      // makes it a token, and otherwise nothing is written and the read goes on.
      if (!ElementsOf(c.node).empty()) return r.ReadChildren(c.node, c.style, c.parent);
      const CMlXMLNode first = c.node.GetChildNodes().Item(0);
      if (is_text(first.GetNodeType()) || first.GetNodeType() == xml_entity_reference_node) {
        return r.ReadTokenElement(c.node, c.style, c.parent, nullptr, nullptr);
      }
      return true;
    });
    add({"apply", "reln"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadApply(c.node, c.style, c.parent); });
    add({"fn"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadFn(c.node, c.style, c.parent); });
    add({"interval"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadInterval(c.node, c.style, c.parent); });
    add({"lambda"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadLambda(c.node, c.style, c.parent); });
    add({"piecewise"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadPiecewise(c.node, c.style, c.parent); });
    add({"condition"}, children);
    add({"set", "list"}, [](CMlMathML& r, const ElementCall& c) {
      return r.ReadSetList(c.node, c.name, c.style, c.parent);
    });
    add({"vector"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadVector(c.node, c.style, c.parent); });
    add({"matrix"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadMatrix(c.node, c.style, c.parent); });
    add({"ident", "integers", "reals", "rationals", "naturalnumbers", "complexes", "primes", "exponentiale",
         "imaginaryi", "notanumber", "true", "false", "emptyset", "pi", "eulergamma", "infinity"},
        [](CMlMathML& r, const ElementCall& c) { return r.ReadConstant(c.name, c.style, c.parent); });
    add({"domainofapplication"}, [](CMlMathML& r, const ElementCall& c) {
      return r.ReadDomainOfApplication(c.node, c.style, c.parent);
    });
    add({"sin", "cos", "tan", "sec", "csc", "cot", "sinh", "cosh", "tanh", "sech", "csch", "coth", "arcsin",
         "arccos", "arctan", "arccosh", "arccot", "arccoth", "arccsc", "arccsch", "arcsec", "arcsech", "arcsinh",
         "arctanh"},
        [](CMlMathML& r, const ElementCall& c) {
          // Reached by tag, the operands are the element's own children, so they count from 0.
          return r.ReadFunctionName(c.name, ElementsOf(c.node), 0, c.style, c.parent);
        });
    // A math element inside another is read as its content.
    add({"math"}, children);
    // Here these are laid out as plain content. A reader that gives a qualifier its own place has
    // to pick it from its list and not pass it to ReadElement in sequence.
    add({"mtd", "lowlimit", "uplimit", "degree", "logbase", "momentabout", "bvar"}, children);
    add({"semantics"}, [](CMlMathML& r, const ElementCall& c) { return r.ReadSemantics(c.node, c.style, c.parent); });
    // Passed over with everything inside them, and without a warning.
    add({"annotation", "annotation-xml", "declare", "maligngroup"}, skipped);
    add({"malignmark"}, [](CMlMathML&, const ElementCall& c) {
      c.parent->AppendChild(std::make_unique<CMlAlign>());
      return true;
    });
    return table;
  }();
  const std::string name = node.GetNodeName();
  const auto found = readers.find(name);
  if (found == readers.end()) {
    // An unknown tag loses its whole content, but the read goes on with its siblings.
    Warn("The Tag is not supported. Ignored.", name);
    return true;
  }
  // The record is a temporary that refers to the local name, so a reader must not keep it after it
  // returns.
  return found->second(*this, ElementCall{node, name, style, parent, lookahead, consumed, rowFlag});
}
