// Rows with their fence operators, mfenced, fractions, roots and enclosures.
#include <array>
#include <cctype>

#include "convert/import/cml_mathml.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_root.h"
#include "convert/tree/cml_temp_box.h"
#include "convert/tree/cml_through.h"
#include "convert/tree/cml_xml_tree.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// One row maps a fence's text to its stretchy code. The text is compared as a whole, so "("
// matches and "((" does not.
struct fence_text {
  std::string_view text;
  int code;
};

// Searched by text before any Unicode code is looked at. That is why callers may pass a code of 0
// for these nine characters.
constexpr std::array<fence_text, 9> fence_texts = {{
    {"(", stretchy_lparen},
    {")", stretchy_rparen},
    {"[", stretchy_lbracket},
    {"]", stretchy_rbracket},
    {"{", stretchy_lbrace},
    {"}", stretchy_rbrace},
    {"<", stretchy_langle},
    {">", stretchy_rangle},
    {"|", stretchy_vertical_line},
}};

// The stretchy codes a fence side can take.
constexpr std::array<int, 17> fence_codes = {stretchy_lparen,
                                             stretchy_rparen,
                                             stretchy_lbracket,
                                             stretchy_rbracket,
                                             stretchy_lbrace,
                                             stretchy_rbrace,
                                             stretchy_langle,
                                             stretchy_rangle,
                                             stretchy_lfloor,
                                             stretchy_rfloor,
                                             stretchy_lceil,
                                             stretchy_rceil,
                                             stretchy_vertical_line,
                                             stretchy_vertical_double_line,
                                             stretchy_lbbracket,
                                             stretchy_rbbracket,
                                             stretchy_vertical_triple_line};

// One row of the table that ReadMEnclose searches. The strike flag decides which class receives
// the kind, so equal kinds in strike and frame rows would not mean the same thing.
struct notation_row {
  std::string_view notation;
  bool strike;  // a line through the content, else a frame around it
  int kind;
};

// The notation attribute is matched as one exact string, so the order of its words counts and each
// two-word value is listed in both orders. A single side such as "left" has no row and is read
// without a frame.
constexpr std::array<notation_row, 20> notations = {{
    {"box", false, 0},
    {"left top", false, 1},
    {"top left", false, 1},
    {"actuarial", false, 2},
    {"top right", false, 2},
    {"right top", false, 2},
    {"left bottom", false, 3},
    {"bottom left", false, 3},
    {"right bottom", false, 4},
    {"bottom right", false, 4},
    {"top bottom", false, 5},
    {"bottom top", false, 5},
    {"circle", false, 7},
    {"roundedbox", false, 10},
    {"updiagonalstrike downdiagonalstrike", true, 37},
    {"downdiagonalstrike updiagonalstrike", true, 37},
    {"updiagonalstrike", true, 21},
    {"downdiagonalstrike", true, 36},
    {"horizontalstrike", true, 23},
    {"verticalstrike", true, 22},
}};

// Only these brackets count as fences without further attributes. "<", ">" and "|" are left out
// because they also serve as relations or bars, so ReadMRow wants fence and form attributes on
// them.
bool is_opener(char c) { return c == '(' || c == '[' || c == '{'; }
bool is_closer(char c) { return c == ')' || c == ']' || c == '}'; }

// Walks the subtree depth first, in document order, and adds to the caller's values, which must
// start cleared. The count is of text or CDATA nodes that yield a character, not of characters: a
// single node holding "ab" gives "a" and a count of 1.
void first_character(const CMlXMLNode& node, std::string& text, int& code, int& count) {
  const CMlXMLNodeList children = node.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    const int type = child.GetNodeType();
    if (type == xml_element_node) {
      first_character(child, text, code, count);
    } else if (type == xml_text_node || type == xml_cdata_node) {
      std::size_t position = 0;
      bool nonAscii = false;
      std::uint16_t unit = 0;
      std::string character;
      // Blank runs between elements are layout, not text.
      if (child.GetNextValueChar(nonAscii, unit, character, position)) continue;
      // The first character found is kept. Later nodes only raise the count, which lets a caller
      // tell a lone text from one spread over several nodes.
      if (count == 0) {
        text = character;
        code = unit;
      }
      ++count;
    }
  }
}

}  // namespace

// Clears the results first because the recursive helper only adds to them. An element without text
// therefore returns an empty text, code 0 and count 0.
void CMlMathML::GetFirstCharacter(const CMlXMLNode& element, std::string& text, int& code, int& count) {
  text.clear();
  code = 0;
  count = 0;
  first_character(element, text, code, count);
}

// Tries the text first and the Unicode code second, and returns -1 when neither names a fence.
int CMlMathML::GetFenceCode(const std::string& text, int code) {
  for (const fence_text& row : fence_texts) {
    if (row.text == text) return row.code;
  }
  // The lookup can find stretchy symbols that are no fences, so its result counts only if it is
  // also in fence_codes.
  const int found = find_stretchy_by_unicode(code);
  for (const int fence : fence_codes) {
    if (fence == found) return found;
  }
  return -1;
}

// An empty side means that side is absent, and at least one must be present. Both checks come
// before AppendChild, so a failure records the error and adds nothing to the parent. The parent
// holds the new fence; the returned pointer is for filling its box.
CMlFence* CMlMathML::CreateFence(const std::string& left, const std::string& right, int leftCode, int rightCode,
                                 const CMlAttribute& style, CMlTemplate* parent) {
  if (left.empty() && right.empty()) {
    Fail(cml_error_illegal_mathml, "CMlMathML::CreateFence");
    return nullptr;
  }
  const int leftFence = left.empty() ? -1 : GetFenceCode(left, leftCode);
  const int rightFence = right.empty() ? -1 : GetFenceCode(right, rightCode);
  if ((!left.empty() && leftFence == -1) || (!right.empty() && rightFence == -1)) {
    Fail(cml_error_illegal_mathml, "CMlMathML::CreateFence");
    return nullptr;
  }
  // The form is 0 with both sides, 1 with the left only and 2 with the right only. "(" with an
  // empty right gives 1, and the right code stays -1.
  const int form = !left.empty() && !right.empty() ? 0 : !left.empty() ? 1 : 2;
  auto* fence = parent->AppendChild(std::make_unique<CMlFence>(form, leftFence, rightFence));
  fence->attribute = style;
  return fence;
}

// Works in three steps: collect the fence operators, handle a middle bar, then walk the fences and
// build a node for each stretch of content they enclose. Fences do not nest here. In "(a(b)c)" the
// row becomes a left-only fence around a, a full fence around b and a right-only fence around c.
bool CMlMathML::ReadMRow(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent, bool rowFlag) {
  const bool rightToLeft = rowFlag || element.GetAttribute("dir") == "rtl";
  const CMlElementList children = ElementsOf(element);
  // An ASCII bracket in an mo is a fence unless it is marked as not stretching; so is any fence
  // character of an mo marked as a prefix or postfix fence.
  struct fence_at {
    std::size_t position;
    bool opener;
    std::string text;
    int code;
  };
  std::vector<fence_at> fences;
  for (std::size_t i = 0; i < children.size(); ++i) {
    // A bracket marked as not stretching never enters the list, so it is later read as an ordinary
    // element of the range it stands in.
    if (children[i].GetNodeName() != "mo" || children[i].GetAttribute("stretchy") == "false") continue;
    std::string text;
    int code = 0;
    int count = 0;
    GetFirstCharacter(children[i], text, code, count);
    if (text.size() == 1 && (is_opener(text.front()) || is_closer(text.front()))) {
      // Code 0 is enough because every bracket accepted here is found by its text in fence_texts.
      fences.push_back({i, is_opener(text.front()), text, 0});
      continue;
    }
    const std::string form = children[i].GetAttribute("form");
    // GetFenceCode is asked here already, so an operator that CreateFence would reject stays an
    // ordinary element instead of failing the whole row.
    if (count == 1 && children[i].GetAttribute("fence") == "true" && (form == "prefix" || form == "postfix") &&
        GetFenceCode(text, code) != -1) {
      fences.push_back({i, form == "prefix", text, code});
    }
  }
  // A row of two parts around a stretchy bar is a middle bar.
  if (children.size() == 3 && children[1].GetNodeName() == "mo" && children[1].GetAttribute("form") == "infix" &&
      children[1].GetAttribute("stretchy") == "true") {
    std::string text;
    int code = 0;
    int count = 0;
    GetFirstCharacter(children[1], text, code, count);
    // Any other infix operator gives -1 and the row goes on as usual. With a bar the row ends
    // here, and the fences collected above go unused.
    const int bar = count != 1 ? -1 : text == "|" ? 22 : code == 0x2016 ? 24 : -1;
    if (bar != -1) {
      auto* mid = parent->AppendChild(std::make_unique<CMlMid>(bar));
      mid->attribute = style;
      return ReadElement(children[0], style, mid->GetLeftBox(), nullptr, nullptr, false) &&
             ReadElement(children[2], style, mid->GetRightBox(), nullptr, nullptr, false);
    }
  }
  // The elements of [from, to), each one reading the next as its lookahead.
  const auto read_range = [&](std::size_t from, std::size_t to, CMlTemplate* target) {
    for (std::size_t i = from; i < to; ++i) {
      // The lookahead stops at the end of the range, so the element just before a fence cannot
      // take the fence operator, or content beyond it, as its own.
      const CMlXMLNode* lookahead = i + 1 < to ? &children[i + 1] : nullptr;
      bool consumed = false;
      if (!ReadElement(children[i], style, target, lookahead, &consumed, rightToLeft)) return false;
      // The element has already used its successor, so reading that one again would write it
      // twice.
      if (consumed) ++i;
    }
    return true;
  };
  // Index of the first child not yet handled. For "a(b)c" the fences stand at 1 and 3: child 0 is
  // read first, child 2 fills the fence, done becomes 4, and the last line reads child 4.
  std::size_t done = 0;
  for (std::size_t j = 0; j < fences.size();) {
    const fence_at fence = fences[j];
    const fence_at* left = nullptr;
    const fence_at* right = nullptr;
    std::size_t bodyFrom = 0;
    std::size_t bodyTo = 0;
    if (fence.opener) {
      // What stands before an opener lies outside its fence and must be appended first to keep the
      // order of the row.
      if (!read_range(done, fence.position, parent)) return false;
      // Points into the vector, which must not grow during this loop or the pointer would dangle.
      left = &fences[j];
      bodyFrom = fence.position + 1;
      if (j + 1 < fences.size()) {
        const fence_at& next = fences[j + 1];
        bodyTo = next.position;
        // A closer completes the pair and both entries are used up. Another opener only ends this
        // body and stays the next entry to handle, so done stops at it and not behind it.
        if (!next.opener) {
          right = &next;
          done = next.position + 1;
          j += 2;
        } else {
          done = next.position;
          j += 1;
        }
      } else {
        // The last opener without a closer encloses the rest of the row.
        bodyTo = children.size();
        done = children.size();
        j += 1;
      }
    } else {
      // A closer without an opener takes everything since the last handled child as its body, so
      // those children are not read into the parent first.
      right = &fences[j];
      bodyFrom = done;
      bodyTo = fence.position;
      done = fence.position + 1;
      j += 1;
    }
    // Fences with nothing between them are written as plain operators. In "((a))" this happens to
    // the outer pair: the first opener meets the second at once, and the last closer directly
    // follows the inner one.
    if (bodyFrom >= bodyTo) {
      if (left != nullptr && !ReadElement(children[left->position], style, parent, nullptr, nullptr, false)) return false;
      if (right != nullptr && !ReadElement(children[right->position], style, parent, nullptr, nullptr, false)) {
        return false;
      }
      continue;
    }
    CMlFence* node = CreateFence(left != nullptr ? left->text : std::string(), right != nullptr ? right->text : std::string(),
                                 left != nullptr ? left->code : 0, right != nullptr ? right->code : 0, style, parent);
    if (node == nullptr || !read_range(bodyFrom, bodyTo, node->GetBox())) return false;
  }
  // Reads what follows the last fence, or the whole row when there were no fences.
  return read_range(done, children.size(), parent);
}

// An absent open or close attribute stands for a parenthesis, while one given as empty or blank
// removes that side. HasAttribute is needed to tell the two apart.
bool CMlMathML::ReadMFenced(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const bool hasOpen = element.HasAttribute("open");
  const bool hasClose = element.HasAttribute("close");
  const std::string left = hasOpen ? TrimBlanks(element.GetAttribute("open")) : "(";
  const std::string right = hasClose ? TrimBlanks(element.GetAttribute("close")) : ")";
  std::vector<std::string> separators;
  for (const char c : element.GetAttribute("separators")) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') separators.emplace_back(1, c);
  }
  CMlAttribute copy = style;
  // The element's own style goes to the fence and the children; the separators keep the style
  // passed in.
  ReadStyleAttributes(element, copy);
  const CMlElementList children = ElementsOf(element);
  // Two children without sides but with a bar as first separator form the same middle bar that
  // ReadMRow builds. Any other separator falls through to the general path.
  if (left.empty() && right.empty() && !separators.empty() && children.size() == 2) {
    const int bar = separators.front() == "|" ? 22 : element.GetAttributeChar("separators") == 0x2016 ? 24 : -1;
    if (bar != -1) {
      auto* mid = parent->AppendChild(std::make_unique<CMlMid>(bar));
      mid->attribute = style;
      return ReadElement(children[0], style, mid->GetLeftBox(), nullptr, nullptr, false) &&
             ReadElement(children[1], style, mid->GetRightBox(), nullptr, nullptr, false);
    }
  }
  // Without either side there is no fence to build: the children stand in the row with their separators.
  // A side that no stretchy symbol draws stands there as its character.
  const int leftCode = hasOpen ? element.GetAttributeChar("open") : 0;
  const int rightCode = hasClose ? element.GetAttributeChar("close") : 0;
  // One side that cannot be drawn turns both into characters. With open "(" and close "x" no fence
  // is built, and "(" and "x" are written around the children. Testing here also keeps CreateFence
  // from failing on such a side.
  const bool drawn = (left.empty() || GetFenceCode(left, leftCode) != -1) &&
                     (right.empty() || GetFenceCode(right, rightCode) != -1);
  CMlTemplate* body = parent;
  if (drawn && (!left.empty() || !right.empty())) {
    CMlFence* fence = CreateFence(left, right, leftCode, rightCode, copy, parent);
    if (fence == nullptr) return false;
    body = fence->GetBox();
  } else if (!left.empty() && !CreateCharacterOf(element, "open", left, copy, parent)) {
    return false;
  }
  if (!ReadSeparatedChildren(children, separators, style, copy, body)) return false;
  // A drawn fence already carries its closing side. Otherwise the character is written now, after
  // the children, so that it ends up behind them.
  return drawn || right.empty() || CreateCharacterOf(element, "close", right, copy, parent);
}

// A fence side written as its character: the attribute's text read like a token's.
bool CMlMathML::CreateCharacterOf(const CMlXMLNode& element, const char* attribute, const std::string& text,
                                  const CMlAttribute& style, CMlTemplate* parent) {
  const int code = element.GetAttributeChar(attribute);
  // Codes above 126 need the non-ASCII reader; the others are written directly from the text.
  if (code > 126) return ReadNonAsciiChar(code, text, style, parent, nullptr, nullptr);
  return CreateCharacter(text, style, parent);
}

bool CMlMathML::ReadSeparatedChildren(const CMlElementList& children, const std::vector<std::string>& separators,
                                      const CMlAttribute& style, const CMlAttribute& childStyle, CMlTemplate* body) {
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i > 0) {
      // The last separator repeats when there are too few. Four children with ";" and "," are
      // joined by ";", "," and ",". An empty list gives commas.
      const std::string separator =
          separators.empty() ? "," : separators[std::min(i - 1, separators.size() - 1)];
      if (!CreateCharacter(separator, style, body)) return false;
    }
    if (!ReadElement(children[i], childStyle, body, nullptr, nullptr, false)) return false;
  }
  return true;
}

namespace {

// A thickness of zero written as a number with a unit ("0px", "0.0em") or of more digits than "0", which
// alone marks two expressions stacked without a bar.
bool is_zero_length(const std::string& thickness) {
  // The bare "0" is left out because ReadMFrac picks another template for it.
  if (thickness == "0") return false;
  std::size_t end = 0;
  bool digit = false;
  while (end < thickness.size() && (thickness[end] == '0' || thickness[end] == '.')) {
    digit = digit || thickness[end] == '0';
    ++end;
  }
  // At least one zero must have been seen, and the number must end there. "0.0em" stops at "e" and
  // passes, "0.5px" stops at "5" and fails, and "" or "." has no digit and fails.
  return digit && (end == thickness.size() || std::isalpha(static_cast<unsigned char>(thickness[end])) != 0 ||
                   thickness[end] == '%');
}

}  // namespace

bool CMlMathML::ReadMFrac(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const std::string thickness = element.GetAttribute("linethickness");
  // A bevelled fraction wins over any thickness. The bar is hidden only for the vertical kind, so
  // "0px" has no effect on a bevelled one.
  const int kind = element.GetAttribute("bevelled") == "true" ? template_slash_fraction
                   : thickness == "0"                         ? template_buildrel
                                                              : template_vertical_fraction;
  // A fraction whose bar has no thickness keeps its bar hidden.
  const int bar = kind == template_vertical_fraction && is_zero_length(thickness) ? stretchy_horizontal_transparent_line
                                                                                  : stretchy_unknown;
  CMlAttribute copy = style;
  ReadStyleAttributes(element, copy);
  auto* fraction = parent->AppendChild(std::make_unique<CMlFraction>(kind, bar));
  fraction->attribute = copy;
  const CMlElementList children = ElementsOf(element);
  // The first child is the numerator and the second the denominator, which is not read if the
  // first fails.
  return ReadChildNode(children, copy, fraction->GetNumerator(), 1, 0) &&
         ReadChildNode(children, copy, fraction->GetDenominator(), 2, 0);
}

// A square root reads all its children as one row, as MathML infers one.
bool CMlMathML::ReadMRoot(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent, bool squareRoot,
                          bool rowFlag) {
  CMlAttribute copy = style;
  ReadStyleAttributes(element, copy);
  // The row flag selects the second set of templates, for square roots and indexed roots alike.
  auto* root = parent->AppendChild(std::make_unique<CMlRoot>(
      squareRoot ? (rowFlag ? template_rsqrt : template_sqrt) : (rowFlag ? template_rroot_of : template_root_of)));
  root->attribute = copy;
  const CMlElementList children = ElementsOf(element);
  if (squareRoot) return ReadChildNodes(children, copy, root->GetRadicand(), 0, false);
  // MathML puts the radicand first and the index second, so the children map to the boxes in that
  // order.
  return ReadChildNode(children, copy, root->GetRadicand(), 1, 0) && ReadChildNode(children, copy, root->GetIndex(), 2, 0);
}

bool CMlMathML::ReadMEnclose(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  CMlAttribute copy = style;
  ReadStyleAttributes(element, copy);
  const std::string notation = element.GetAttribute("notation");
  const CMlElementList children = ElementsOf(element);
  // Long division is handled before the table because it builds a fraction node, not a frame or
  // strike. All children go to the numerator, and nothing is read into the denominator here.
  if (notation == "longdiv") {
    auto* division = parent->AppendChild(std::make_unique<CMlFraction>(template_division, stretchy_unknown));
    division->attribute = copy;
    return ReadChildNodes(children, copy, division->GetNumerator(), 0, false);
  }
  for (const notation_row& row : notations) {
    if (row.notation != notation) continue;
    // Both branches set this to the box of the node they append, so the children are read the same
    // way for either.
    CMlTemplate* slot = nullptr;
    if (row.strike) {
      auto* through = parent->AppendChild(std::make_unique<CMlThrough>(row.kind, -1));
      through->attribute = copy;
      slot = through->GetBox();
    } else {
      auto* frame = parent->AppendChild(std::make_unique<CMlTempBox>(row.kind));
      frame->attribute = copy;
      slot = frame->GetBox();
    }
    return ReadChildNodes(children, copy, slot, 0, false);
  }
  // An unlisted notation loses only its enclosure: the children are read straight into the parent
  // with the element's style.
  return ReadChildNodes(children, copy, parent, 0, false);
}
