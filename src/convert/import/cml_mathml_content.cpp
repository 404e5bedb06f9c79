// Content markup: its tokens, containers and the apply reader with its operator readers. Each
// construct is laid out at once with the nodes presentation markup makes.
#include <array>
#include <unordered_map>

#include "convert/import/cml_mathml.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_root.h"
#include "convert/tree/cml_script.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_under_over.h"
#include "convert/tree/cml_xml_tree.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// These names serve two purposes. NeedsParentheses tests them through is_content_function, and
// OperatorTable gives each one a ReadAppliedFunctionName row, so a name added here changes both.
// The array size must grow with the list; a size larger than the list would leave empty names at
// the end.
constexpr std::array<std::string_view, 24> function_names = {
    "sin",    "cos",    "tan",     "sec",     "csc",     "cot",    "sinh",   "cosh",
    "tanh",   "sech",   "csch",    "coth",    "arcsin",  "arccos", "arctan", "arccosh",
    "arccot", "arccoth", "arccsc", "arccsch", "arcsec",  "arcsech", "arcsinh", "arctanh",
};

bool is_content_function(std::string_view name) {
  for (const std::string_view row : function_names) {
    if (row == name) return true;
  }
  return false;
}

bool is_one_of(std::string_view name, std::initializer_list<std::string_view> names) {
  for (const std::string_view row : names) {
    if (row == name) return true;
  }
  return false;
}

// CDATA counts as text, so a token wrapped in a CDATA section is read like plain character data.
bool is_text(int type) { return type == xml_text_node || type == xml_cdata_node; }

// An infix operator of an apply: its own symbol, or its text when the id is -1.
struct infix_row {
  // Must equal the element name exactly, because find_infix compares whole strings and
  // OperatorTable uses the same name as its lookup key.
  std::string_view name;
  int symbol;
  // A row may carry both an id and a text, as "gt" and "lt" do; ReadNamedOperator then falls back
  // to the text where the symbol is not used. The text "?" marks an operator that has no
  // rendering, and an empty text with id -1 writes nothing between the operands.
  std::string_view text;
};

// OperatorTable turns each row into a ReadNamedOperator entry, so a new infix operator needs only
// a row here and a larger array size.
constexpr std::array<infix_row, 28> infix_operators = {{
    {"compose", 134, ""},
    {"minus", -1, "-"},
    {"plus", -1, "+"},
    {"rem", -1, " mod "},
    {"times", -1, ""},
    {"and", 522, ""},
    {"or", 519, ""},
    {"xor", -1, " xor "},
    {"implies", 37, ""},
    {"in", 226, ""},
    {"notin", 603, ""},
    {"subset", 438, ""},
    {"prsubset", 437, ""},
    {"notsubset", 440, ""},
    {"notprsubset", -1, "?"},
    {"setdiff", -1, "?"},
    {"cartesianproduct", 464, ""},
    {"eq", -1, "="},
    {"neq", 304, ""},
    {"gt", 575, ">"},
    {"lt", 574, "<"},
    {"geq", 198, ""},
    {"leq", 257, ""},
    {"equivalent", 188, ""},
    {"approx", 60, ""},
    {"vectorproduct", 464, ""},
    {"scalarproduct", 126, ""},
    {"outerproduct", 352, ""},
}};

// Returns a pointer into the constant table, valid for the whole run, or null for a name that is
// not infix.
const infix_row* find_infix(std::string_view name) {
  for (const infix_row& row : infix_operators) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// The symbols only Mac targets from version 4.50 have; elsewhere "notin" is not shown and the
// comparisons are written as their characters.
constexpr int mac_symbols_version = 450;

}  // namespace

bool CMlMathML::WriteText(const std::string& text, const CMlAttribute& style, CMlTemplate* parent) {
  return CreateCharacter(text, style, parent);
}

// Fills part from one child of a token element and returns false when the child gives nothing to
// write. False means "skip this child" and is not an error: ReadCN and ReadCI both go on to the
// next child.
bool CMlMathML::ReadTokenPart(const CMlXMLNode& child, TokenPart& part) const {
  if (child.GetNodeType() == xml_entity_reference_node) {
    part.symbol = true;
    // An entity without a known symbol id yields -1 and is dropped, so part.symbolId is a real id
    // whenever this function returns true for an entity.
    part.symbolId = find_symbol_id_by_entity(child.GetNodeName());
    return part.symbolId != -1;
  }
  if (!is_text(child.GetNodeType())) return false;
  if (child.HasNonAsciiValue()) {
    std::size_t position = 0;
    bool nonAscii = false;
    std::uint16_t unit = 0;
    std::string text;
    if (child.GetNextValueChar(nonAscii, unit, text, position)) return false;
  } else if (TrimBlanks(child.GetNodeValue()).empty()) {
    return false;
  }
  part.node = child;
  return true;
}

// Writes what ReadTokenPart stored: the symbol id when part.symbol is set, otherwise the text
// node. Call it only with a part for which ReadTokenPart returned true.
bool CMlMathML::WritePart(const TokenPart& part, const CMlAttribute& style, CMlTemplate* parent) {
  if (part.symbol) return CreateSymbol(part.symbolId, style, parent);
  return ReadTextNode(part.node, style, parent, nullptr, nullptr, "");
}

// Collects at most two parts of the number first and lays them out afterwards, because the base
// script and the polar fence must exist before the digits can go inside them. A rational 3 sep 4
// becomes 3/4, a complex-cartesian 2 sep 5 becomes 2+5i, and a complex-polar 2 sep 5 becomes
// Polar(2,5).
bool CMlMathML::ReadCN(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const std::string type = element.GetAttribute("type");
  const bool twoParts = type == "rational" || type == "complex-cartesian" || type == "complex-polar";
  std::vector<TokenPart> parts;
  bool separated = false;
  const CMlXMLNodeList children = element.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() == xml_element_node) {
      // An element that comes before any text is laid out at once, directly in parent, so it
      // stands ahead of the number and outside its base script or fence.
      if (parts.empty()) {
        if (!ReadElement(child, style, parent, nullptr, nullptr, false)) return false;
        continue;
      }
      // Once a part has been read, the only element accepted is a single sep. Another element, or
      // a second sep, makes the whole read fail.
      if (child.GetNodeName() != "sep" || separated) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadCN");
      separated = true;
      continue;
    }
    // Further text before the sep is ignored, so the second part is the first usable text after
    // it.
    if (parts.size() == 1 && !separated) continue;
    TokenPart part;
    if (!ReadTokenPart(child, part)) continue;
    parts.push_back(part);
    // A type without two parts stops at its first text, so a sep behind it is never looked at. The
    // two-part types stop after the second.
    if (parts.size() == (twoParts ? 2u : 1u)) break;
  }
  // A number without usable text is not an error; it adds nothing beyond the elements already laid
  // out.
  if (parts.empty()) return true;

  CMlTemplate* target = parent;
  // The base is shown as a subscript only when it is given and is not 10. With base 16 and text
  // 1F, the digits go into the script's base box and 16 into its subscript.
  if (const std::string base = element.GetAttribute("base"); !base.empty() && base != "10") {
    // AppendChild takes over ownership of the node, and the pointer it returns is only used to
    // fill the node in. The other readers here build their nodes in the same way.
    auto* script = parent->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
    script->attribute = style;
    script->SetPostScriptKind(0, template_subscript);
    if (!CreateCharacter(base, style, script->GetPostSubscript(0))) return false;
    // From here on target, not parent, receives the number; the polar fence below nests in it in
    // the same way.
    target = script->GetBase();
  }
  if (type == "complex-polar") {
    if (!WriteText("Polar", style, target)) return false;
    CMlFence* fence = CreateFence("(", ")", 0, 0, style, target);
    if (fence == nullptr) return false;
    target = fence->GetBox();
  }
  if (!WritePart(parts[0], style, target)) return false;
  // A two-part type with only its first part present is written as a plain number, without
  // separator or trailing i.
  if (parts.size() < 2) return true;
  const std::string separator = type == "rational" ? "/" : type == "complex-cartesian" ? "+" : ",";
  if (!WriteText(separator, style, target) || !WritePart(parts[1], style, target)) return false;
  return type != "complex-cartesian" || WriteText("i", style, target);
}

bool CMlMathML::ReadCI(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const std::string type = element.GetAttribute("type");
  CMlAttribute copy = style;
  // Replaces the style bits instead of adding to them, so a vector or list name is italic and
  // loses other bits such as those inherited from the caller. Only the text and entity parts use
  // this copy; child elements keep the caller's style.
  if (type == "vector" || type == "list") copy.styleBits = style_italic;
  bool setMember = false;
  if (type == "set") {
    const CMlElementList siblings = ElementsOf(element.GetParentNode());
    // A name of type set gets a membership sign in front, unless the first element of its parent
    // is one of these set operators, which already says how the set is used. In an apply, that
    // first element is the operator.
    setMember = siblings.empty() || !is_one_of(siblings.front().GetNodeName(), {"in", "notin", "subset", "prsubset",
                                                                                "notsubset", "notprsubset", "union",
                                                                                "intersect", "setdiff"});
  }
  const CMlXMLNodeList children = element.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() == xml_element_node) {
      if (!ReadElement(child, style, parent, nullptr, nullptr, false)) return false;
      continue;
    }
    TokenPart part;
    if (!ReadTokenPart(child, part)) continue;
    // This runs for each usable part, so a name made of a text and an entity gets the sign before
    // both.
    if (setMember && !CreateSymbol(symbol_in, style, parent)) return false;
    if (!WritePart(part, copy, parent)) return false;
  }
  return true;
}

// Looks the name up in the table and writes its symbol or, for id -1, its text. A name that is not
// listed writes nothing and still counts as success.
bool CMlMathML::ReadConstant(const std::string& name, const CMlAttribute& style, CMlTemplate* parent) {
  CMlAttribute copy = style;
  // A value of -1 has all its bits set, so clearing the italic bit from it would leave all the
  // others on. Turning it into 0 first makes the upright style plain.
  if (copy.styleBits == -1) copy.styleBits = 0;
  CMlAttribute upright = copy;
  upright.styleBits &= ~style_italic;
  struct constant_row {
    std::string_view name;
    int symbol;
    std::string_view text;
    bool upright;
  };
  static constexpr std::array<constant_row, 16> constants = {{
      {"ident", -1, "id", false},
      {"integers", 53, "", true},
      {"reals", 35, "", true},
      {"rationals", -1, "Q", true},
      {"naturalnumbers", 56, "", false},
      {"complexes", 143, "", true},
      {"primes", 526, "", false},
      {"exponentiale", -1, "e", false},
      {"imaginaryi", -1, "i", false},
      {"notanumber", -1, "NaN", false},
      {"true", -1, "true", false},
      {"false", -1, "false", false},
      {"emptyset", 182, "", false},
      {"pi", 376, "", false},
      {"eulergamma", 197, "", false},
      {"infinity", 227, "", false},
  }};
  for (const constant_row& row : constants) {
    if (row.name != name) continue;
    // Rows flagged upright are written without the italic bit; the others keep whatever the caller
    // asked for.
    const CMlAttribute& used = row.upright ? upright : copy;
    if (row.symbol != -1) return CreateSymbol(row.symbol, used, parent);
    return WriteText(std::string(row.text), used, parent);
  }
  return true;
}

// Writes the opening quote, the token content and the closing quote in that order, stopping at the
// first failure. An attribute that is missing or empty gives a double quote.
bool CMlMathML::ReadMS(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const auto quote = [&element](const char* name) {
    const std::string value = element.GetAttribute(name);
    return value.empty() ? std::string("\"") : value;
  };
  return WriteText(quote("lquote"), style, parent) && ReadTokenElement(element, style, parent, nullptr, nullptr) &&
         WriteText(quote("rquote"), style, parent);
}

// Lays out exactly two end points with a comma between them, inside brackets chosen by the
// closure. With closure open-closed, the children a and b become (a,b].
bool CMlMathML::ReadInterval(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const CMlElementList children = ElementsOf(element);
  if (children.size() != 2) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadInterval");
  // The closure attribute wins, then type, and with neither the interval is closed.
  std::string closure = element.GetAttribute("closure");
  if (closure.empty()) closure = element.GetAttribute("type");
  if (closure.empty()) closure = "closed";
  struct closure_row {
    std::string_view closure;
    const char* left;
    const char* right;
  };
  static constexpr std::array<closure_row, 4> closures = {{
      {"open", "(", ")"},
      {"closed", "[", "]"},
      {"open-closed", "(", "]"},
      {"closed-open", "[", ")"},
  }};
  // Stays parent when the closure matches no row, so the end points and comma are then written
  // without brackets, and the read still succeeds.
  CMlTemplate* target = parent;
  for (const closure_row& row : closures) {
    if (row.closure != closure) continue;
    CMlFence* fence = CreateFence(row.left, row.right, 0, 0, style, parent);
    if (fence == nullptr) return false;
    target = fence->GetBox();
  }
  return ReadElement(children[0], style, target, nullptr, nullptr, false) && WriteText(",", style, target) &&
         ReadElement(children[1], style, target, nullptr, nullptr, false);
}

bool CMlMathML::ReadVector(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
  if (fence == nullptr) return false;
  const CMlElementList children = ElementsOf(element);
  // A vector without elements keeps its empty parentheses, because the fence is already in the
  // tree.
  if (children.empty()) return true;
  const int n = static_cast<int>(children.size());
  const bool column = element.GetAttribute("type") == "row";
  auto* matrix = fence->GetBox()->AppendChild(std::make_unique<CMlMatrix>(column ? n : 1, column ? 1 : n, 1, 0));
  matrix->attribute = style;
  for (int k = 0; k < n; ++k) {
    CMlBox* cell = column ? matrix->GetCell(k, 0) : matrix->GetCell(0, k);
    // ReadChildNode counts its position from 1 while the matrix cells count from 0, hence k + 1.
    if (!ReadChildNode(children, style, cell, k + 1, 0)) return false;
  }
  return true;
}

// The cells of all rows are gathered before anything is added to parent, since the matrix needs
// its column count when it is made and an invalid matrix must fail without leaving an empty fence
// behind.
bool CMlMathML::ReadMatrix(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const CMlElementList rows = ElementsOf(element);
  std::vector<CMlElementList> cells;
  std::size_t columns = 0;
  for (const CMlXMLNode& row : rows) {
    cells.push_back(ElementsOf(row));
    // The width is that of the shortest row. The first row sets it, as the starting 0 would
    // otherwise always win the minimum. Rows of 3, 2 and 3 cells give 2 columns.
    columns = cells.size() == 1 ? cells.back().size() : std::min(columns, cells.back().size());
  }
  // A single empty row brings the width down to 0 and so rejects the whole matrix. It also keeps
  // columns - 1 below from wrapping around.
  if (rows.empty() || columns == 0) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadMatrix");
  CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
  if (fence == nullptr) return false;
  auto* matrix = fence->GetBox()->AppendChild(
      std::make_unique<CMlMatrix>(static_cast<int>(rows.size()), static_cast<int>(columns), 0, 1));
  matrix->attribute = style;
  for (std::size_t r = 0; r < cells.size(); ++r) {
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      // Cells past the common width are not lost: they are appended to the last column of their
      // row. With 2 columns, a third cell has c = 2 and goes into column 1 behind the second.
      CMlBox* cell = matrix->GetCell(static_cast<int>(r), static_cast<int>(std::min(c, columns - 1)));
      if (!ReadElement(cells[r][c], style, cell, nullptr, nullptr, false)) return false;
    }
  }
  return true;
}

// Builds a left brace with no right partner around a matrix of two columns, one row for each
// piece: the value on the left and its condition on the right.
bool CMlMathML::ReadPiecewise(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const CMlElementList pieces = ElementsOf(element);
  if (pieces.empty()) return true;
  CMlFence* fence = CreateFence("{", "", 0, 0, style, parent);
  if (fence == nullptr) return false;
  CMlAttribute copy = style;
  // Style attributes on the element apply to the matrix and its cells. The brace has already been
  // made with the caller's style and does not change.
  ReadStyleAttributes(element, copy);
  auto* matrix = fence->GetBox()->AppendChild(std::make_unique<CMlMatrix>(static_cast<int>(pieces.size()), 2, 0, 0));
  matrix->attribute = copy;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const int row = static_cast<int>(k);
    const CMlElementList parts = ElementsOf(pieces[k]);
    if (!ReadChildNode(parts, copy, matrix->GetCell(row, 0), 1, 0)) return false;
    // Only a piece element has a condition as its second child. Any other child element is taken
    // as the default case, and the word "otherwise" is written in place of a condition.
    if (pieces[k].GetNodeName() == "piece") {
      if (!ReadChildNode(parts, copy, matrix->GetCell(row, 1), 2, 0)) return false;
    } else if (!WriteText("otherwise", copy, matrix->GetCell(row, 1))) {
      return false;
    }
  }
  return true;
}

bool CMlMathML::ReadFn(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const CMlElementList children = ElementsOf(element);
  CMlTemplate* target = parent;
  // A function that is itself the result of one apply, such as a sum of functions, is put in
  // parentheses so that it reads as a unit before its arguments. Any other content is written
  // bare.
  if (children.size() == 1 && children.front().GetNodeName() == "apply") {
    CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
    if (fence == nullptr) return false;
    target = fence->GetBox();
  }
  return ReadChildNodes(children, style, target, 0, false);
}

// The domain is written after a membership sign under union and intersect, and alone elsewhere.
bool CMlMathML::ReadDomainOfApplication(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const CMlXMLNode holder = element.GetParentNode();
  std::string name = holder.GetNodeName();
  // Inside an apply the parent's name says nothing about the operator, so the first element is
  // taken instead. The list cannot be empty, because this element is one of the parent's children.
  if (name == "apply") name = ElementsOf(holder).front().GetNodeName();
  if ((name == "union" || name == "intersect") && !CreateSymbol(symbol_in, style, parent)) return false;
  return ReadChildren(element, style, parent);
}

// A function name and its arguments: one argument stands after the name, several go in parentheses.
bool CMlMathML::ReadFunctionName(const std::string& name, const CMlElementList& list, std::size_t start,
                                 const CMlAttribute& style, CMlTemplate* parent) {
  if (!WriteText(name, style, parent)) return false;
  if (list.empty()) return true;
  // A single argument gets no fence here. For sin applied to a nested apply, the parentheses come
  // from ReadApply, because NeedsParentheses answers true under a function name.
  if (CountElements(list, start) < 2) return ReadChildNode(list, style, parent, 1, start);
  CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
  return fence != nullptr && ReadSeparated(list, start, ",", style, fence->GetBox());
}

// Lays out the list from index start to its end with the separator between neighbours, never
// before the first or after the last. For the list f, a, b, c and start 1 the result with "," is
// a,b,c. An empty separator puts the items side by side, and a start past the end writes nothing.
bool CMlMathML::ReadSeparated(const CMlElementList& list, std::size_t start, const std::string& separator,
                              const CMlAttribute& style, CMlTemplate* parent) {
  for (std::size_t i = start; i < list.size(); ++i) {
    if (i > start && !separator.empty() && !WriteText(separator, style, parent)) return false;
    if (!ReadElement(list[i], style, parent, nullptr, nullptr, false)) return false;
  }
  return true;
}

// Decides whether an apply nested in another apply needs its own fence. The outer operator is
// tested first, then the element's own operator. A plus inside times gives true, so the sum is
// fenced; a times inside plus gives false; a plus inside eq gives false because of the outer
// operator alone.
bool CMlMathML::NeedsParentheses(const CMlXMLNode& element) const {
  const CMlXMLNode holder = element.GetParentNode();
  if (holder.GetNodeName() != "apply") return false;
  const std::string outer = ElementsOf(holder).front().GetNodeName();
  // The operators in this list take their operands without extra parentheses, whatever those
  // operands are. For example, a fraction bar or a root sign already groups its content, and arg,
  // real and imaginary draw their own fence.
  if (is_one_of(outer, {"eq", "divide", "root", "csymbol", "equivalent", "approx", "in", "notin", "and", "or", "forall",
                        "exists", "arg", "real", "imaginary"})) {
    return false;
  }
  // Function names write a single argument with no fence of their own, so a nested apply always
  // brings one.
  if (is_content_function(outer) || outer == "semantics") return true;
  const CMlElementList own = ElementsOf(element);
  if (own.empty()) return true;
  const CMlXMLNode& op = own.front();
  const std::string name = op.GetNodeName();
  // An applied ci fences its arguments in ReadAppliedCI, so something like f(x) needs no outer
  // pair. It is recognised as a function by its type or by the literal name f; an apply of any
  // other ci is fenced.
  if (name == "ci") {
    if (op.GetAttribute("type") == "function") return false;
    const CMlXMLNode first = op.GetChildNodes().Item(0);
    if (is_text(first.GetNodeType()) && TrimBlanks(first.GetNodeValue()) == "f") return false;
  }
  return !(is_content_function(name) || is_one_of(name, {"int", "sum", "root", "power", "times", "transpose", "inverse",
                                                      "factorial", "quotient", "floor", "ceiling"}));
}

// Maps operator element names to the member function that lays them out. It is built once, on the
// first call, from fixed rows plus the infix and function name arrays, so those lists need not be
// repeated here. The rows hold views of string literals, which stay valid for the whole run.
const std::vector<CMlMathML::OperatorRow>& CMlMathML::OperatorTable() {
  static const std::vector<OperatorRow> table = [] {
    std::vector<OperatorRow> rows = {
        {"csymbol", &CMlMathML::ReadAppliedSymbol},
        {"inverse", &CMlMathML::ReadInverse},
        {"declare", &CMlMathML::ReadDeclare},
        {"domain", &CMlMathML::ReadDomain},
        {"codomain", &CMlMathML::ReadDomain},
        {"image", &CMlMathML::ReadDomain},
        {"quotient", &CMlMathML::ReadQuotient},
        {"factorial", &CMlMathML::ReadFactorial},
        {"divide", &CMlMathML::ReadDivide},
        {"max", &CMlMathML::ReadMaxMin},
        {"min", &CMlMathML::ReadMaxMin},
    };
    // ReadNamedOperator looks its name up in infix_operators again and uses the result without a
    // null test, so it may be registered only for names from that array.
    for (const infix_row& row : infix_operators) rows.push_back({row.name, &CMlMathML::ReadNamedOperator});
    const std::vector<OperatorRow> rest = {
        {"power", &CMlMathML::ReadPower},
        {"root", &CMlMathML::ReadRoot},
        {"gcd", &CMlMathML::ReadGcdLcm},
        {"lcm", &CMlMathML::ReadGcdLcm},
        {"not", &CMlMathML::ReadNot},
        {"forall", &CMlMathML::ReadForall},
        {"exists", &CMlMathML::ReadForall},
        {"abs", &CMlMathML::ReadAbs},
        {"conjugate", &CMlMathML::ReadConjugate},
        {"arg", &CMlMathML::ReadComplexPart},
        {"real", &CMlMathML::ReadComplexPart},
        {"imaginary", &CMlMathML::ReadComplexPart},
        {"floor", &CMlMathML::ReadFloorCeiling},
        {"ceiling", &CMlMathML::ReadFloorCeiling},
        {"factorof", &CMlMathML::ReadFactorof},
        {"int", &CMlMathML::ReadInt},
        {"diff", &CMlMathML::ReadDiff},
        {"partialdiff", &CMlMathML::ReadPartialDiff},
        {"divergence", &CMlMathML::ReadVectorCalculus},
        {"grad", &CMlMathML::ReadVectorCalculus},
        {"curl", &CMlMathML::ReadVectorCalculus},
        {"laplacian", &CMlMathML::ReadVectorCalculus},
        {"union", &CMlMathML::ReadUnionIntersect},
        {"intersect", &CMlMathML::ReadUnionIntersect},
        {"card", &CMlMathML::ReadAbs},
        {"sum", &CMlMathML::ReadSum},
        {"product", &CMlMathML::ReadSum},
        {"limit", &CMlMathML::ReadLimit},
        {"tendsto", &CMlMathML::ReadTendsto},
        {"exp", &CMlMathML::ReadExp},
        {"ln", &CMlMathML::ReadLn},
        {"log", &CMlMathML::ReadLog},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    for (const std::string_view name : function_names) rows.push_back({name, &CMlMathML::ReadAppliedFunctionName});
    for (const std::string_view name : {"mean", "sdev", "variance", "median", "mode", "moment"}) {
      rows.push_back({name, &CMlMathML::ReadMean});
    }
    const std::vector<OperatorRow> last = {
        {"determinant", &CMlMathML::ReadDeterminant},
        {"transpose", &CMlMathML::ReadTranspose},
        {"selector", &CMlMathML::ReadSelector},
        {"ci", &CMlMathML::ReadAppliedCI},
        {"fn", &CMlMathML::ReadFunctionApply},
    };
    rows.insert(rows.end(), last.begin(), last.end());
    return rows;
  }();
  return table;
}

// Picks the reader by the name of the first child element and hands it the complete child list,
// operator included, with start 1 so that the operands begin after the operator. Nested applies
// come back through here, each deciding on its own parentheses.
bool CMlMathML::ReadApply(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const CMlElementList list = ElementsOf(element);
  if (list.empty()) return true;
  CMlTemplate* target = parent;
  // The fence must be made before the reader runs, because the reader writes straight into target
  // and its output cannot be wrapped afterwards.
  if (NeedsParentheses(element)) {
    CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
    if (fence == nullptr) return false;
    target = fence->GetBox();
  }
  // An index over OperatorTable, built once. The emplace call keeps the first row for a repeated
  // name, so a later duplicate in the table would have no effect.
  static const std::unordered_map<std::string_view, OperatorReader> readers = [] {
    std::unordered_map<std::string_view, OperatorReader> map;
    for (const OperatorRow& row : OperatorTable()) map.emplace(row.name, row.reader);
    return map;
  }();
  const CMlXMLNode& op = list.front();
  const auto found = readers.find(op.GetNodeName());
  // An unknown operator is not an error: ReadAllChildren lays out every child, the operator
  // element among them.
  const OperatorReader reader = found != readers.end() ? found->second : &CMlMathML::ReadAllChildren;
  return (this->*reader)(op, list, style, target, 1);
}

// Infix operators: between the operands, or before a single one.
bool CMlMathML::ReadNamedOperator(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                                  CMlTemplate* parent, std::size_t start) {
  const std::string name = op.GetNodeName();
  const infix_row& row = *find_infix(name);
  // Both conditions are needed: version 450 on the Mac platform qualifies, while 449, or another
  // platform with any version, does not.
  const bool macSymbols = params.platform == platform_mac && params.version >= mac_symbols_version;
  int symbol = row.symbol;
  std::string text(row.text);
  // Clearing the id selects the text form. For "gt" and "lt" that is the character in their row;
  // the "notin" row has no text, so the next line gives it the "?" marker.
  if ((name == "notin" || name == "gt" || name == "lt") && !macSymbols) symbol = -1;
  if (name == "notin" && !macSymbols) text = "?";
  const bool unsupported = symbol == -1 && text == "?";
  // Reported once for each apply, ahead of the writing, however many times the marker then appears
  // between the operands.
  if (unsupported) Warn("The Tag is not supported. Converted to '?'", name);
  const CMlAttribute mark = unsupported ? Colored(style, 0xFF0000) : style;
  const auto write_operator = [&] {
    if (symbol != -1) return CreateSymbol(symbol, style, parent);
    // An empty text, as for "times", counts as written, so its factors stand side by side.
    return text.empty() || WriteText(text, mark, parent);
  };
  const int count = CountElements(list, start);
  // A single operand gets the operator in front, so minus with only x gives -x. From two operands
  // on, the operator goes between them: plus with a, b and c gives a+b+c.
  if (count == 1) return write_operator() && ReadChildNode(list, style, parent, 1, start);
  for (std::size_t i = start; i < list.size(); ++i) {
    if (i > start && !write_operator()) return false;
    if (!ReadElement(list[i], style, parent, nullptr, nullptr, false)) return false;
  }
  return true;
}

bool CMlMathML::ReadVectorCalculus(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                                   CMlTemplate* parent, std::size_t start) {
  const std::string name = op.GetNodeName();
  if (name == "laplacian") {
    // The superscript 2 is written first, with the base left empty; the nabla is then put into
    // that base, giving nabla squared before the operand.
    if (!WriteScriptedText("", "2", style, parent)) return false;
    // WriteScriptedText returns only success, so its node is fetched as the last child of parent.
    // This must happen before anything else is appended, or the cast would hit another node.
    auto* script = static_cast<CMlMultiScript*>(parent->GetChild(parent->GetChildCount() - 1));
    if (!CreateSymbol(symbol_nabla, style, script->GetBase())) return false;
  } else {
    if (!CreateSymbol(symbol_nabla, style, parent)) return false;
    if (name == "divergence" && !CreateSymbol(symbol_cdot, style, parent)) return false;
    if (name == "curl" && !CreateSymbol(symbol_times, style, parent)) return false;
  }
  return ReadSeparated(list, start, "", style, parent);
}

// Writes the symbol, then the arguments in parentheses separated by commas. Without arguments no
// empty pair of parentheses is added.
bool CMlMathML::ReadAppliedSymbol(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                                  CMlTemplate* parent, std::size_t start) {
  if (!ReadElement(op, style, parent, nullptr, nullptr, false)) return false;
  if (CountElements(list, start) == 0) return true;
  CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
  return fence != nullptr && ReadSeparated(list, start, ",", style, fence->GetBox());
}

bool CMlMathML::ReadAppliedCI(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                              CMlTemplate* parent, std::size_t start) {
  // ReadCI is called directly, so the name keeps its type handling, such as italics for vectors.
  // ReadAppliedSymbol goes through ReadElement for its operator instead.
  if (!ReadCI(op, style, parent)) return false;
  if (CountElements(list, start) == 0) return true;
  CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
  return fence != nullptr && ReadSeparated(list, start, ",", style, fence->GetBox());
}

bool CMlMathML::ReadInverse(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                            CMlTemplate* parent, std::size_t start) {
  if (CountElements(list, start) != 1) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadInverse");
  // The exponent -1 goes in first and the single operand then fills the empty base, so f becomes f
  // with superscript -1.
  if (!WriteScriptedText("", "-1", style, parent)) return false;
  auto* script = static_cast<CMlMultiScript*>(parent->GetChild(parent->GetChildCount() - 1));
  return ReadChildNode(list, style, script->GetBase(), 1, start);
}

// A declaration has nothing to show. Its own row keeps it from reaching ReadAllChildren, which
// would lay out its content.
bool CMlMathML::ReadDeclare(const CMlXMLNode&, const CMlElementList&, const CMlAttribute&, CMlTemplate*, std::size_t) {
  return true;
}

bool CMlMathML::ReadDomain(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                           CMlTemplate* parent, std::size_t start) {
  if (CountElements(list, start) != 1) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadDomain");
  // The element name itself is the text shown, so domain, codomain and image share this reader:
  // domain of f becomes domain(f).
  if (!WriteText(op.GetNodeName(), style, parent)) return false;
  CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
  return fence != nullptr && ReadChildNode(list, style, fence->GetBox(), 1, start);
}

// Shown as a slash fraction in square brackets: the operands a and b give [a/b].
bool CMlMathML::ReadQuotient(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                             CMlTemplate* parent, std::size_t start) {
  CMlFence* fence = CreateFence("[", "]", 0, 0, style, parent);
  if (fence == nullptr) return false;
  auto* fraction =
      fence->GetBox()->AppendChild(std::make_unique<CMlFraction>(template_slash_fraction, stretchy_unknown));
  fraction->attribute = style;
  return ReadChildNode(list, style, fraction->GetNumerator(), 1, start) &&
         ReadChildNode(list, style, fraction->GetDenominator(), 2, start);
}

bool CMlMathML::ReadFactorial(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                              CMlTemplate* parent, std::size_t start) {
  if (CountElements(list, start) != 1) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadFactorial");
  // No fence is added here. For a sum as operand, ReadApply fences the nested apply, which gives
  // (a+b)!.
  return ReadChildNode(list, style, parent, 1, start) && WriteText("!", style, parent);
}

bool CMlMathML::ReadDivide(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                           CMlTemplate* parent, std::size_t start) {
  auto* fraction = parent->AppendChild(std::make_unique<CMlFraction>(template_vertical_fraction, stretchy_unknown));
  fraction->attribute = style;
  return ReadChildNode(list, style, fraction->GetNumerator(), 1, start) &&
         ReadChildNode(list, style, fraction->GetDenominator(), 2, start);
}

bool CMlMathML::ReadPower(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                          CMlTemplate* parent, std::size_t start) {
  // The count is checked before the script node is appended, so a malformed power leaves nothing
  // in the tree.
  if (CountElements(list, start) != 2) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadPower");
  auto* script = parent->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
  script->attribute = style;
  script->SetPostScriptKind(0, template_superscript);
  return ReadChildNode(list, style, script->GetBase(), 1, start) &&
         ReadChildNode(list, style, script->GetPostSuperscript(0), 2, start);
}

bool CMlMathML::ReadRoot(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                         CMlTemplate* parent, std::size_t start) {
  // With two or more elements the first is the index and the second the radicand, so 3 and x give
  // the cube root of x. With fewer, a plain square root is made.
  const bool withIndex = CountElements(list, start) >= 2;
  auto* root = parent->AppendChild(std::make_unique<CMlRoot>(withIndex ? template_root_of : template_sqrt));
  root->attribute = style;
  if (!withIndex) return ReadChildNode(list, style, root->GetRadicand(), 1, start);
  return ReadChildNode(list, style, root->GetIndex(), 1, start) &&
         ReadChildNode(list, style, root->GetRadicand(), 2, start);
}

bool CMlMathML::ReadGcdLcm(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                           CMlTemplate* parent, std::size_t start) {
  if (!WriteText(op.GetNodeName(), style, parent)) return false;
  CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
  return fence != nullptr && ReadSeparated(list, start, ",", style, fence->GetBox());
}

bool CMlMathML::ReadNot(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                        std::size_t start) {
  return CreateSymbol(symbol_neg, style, parent) && ReadChildNode(list, style, parent, 1, start);
}

bool CMlMathML::ReadAbs(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                        std::size_t start) {
  // Also registered for "card", so the size of a set is drawn with the same bars as an absolute
  // value.
  CMlFence* fence = CreateFence("|", "|", 0, 0, style, parent);
  return fence != nullptr && ReadChildNode(list, style, fence->GetBox(), 1, start);
}

bool CMlMathML::ReadConjugate(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                              CMlTemplate* parent, std::size_t start) {
  auto* bar = parent->AppendChild(std::make_unique<CMlUnderOver>(template_over, stretchy_horizontal_line));
  bar->attribute = style;
  return ReadChildNode(list, style, bar->GetBase(), 1, start);
}

bool CMlMathML::ReadComplexPart(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                                CMlTemplate* parent, std::size_t start) {
  const std::string name = op.GetNodeName();
  // The name arg is written as text, while real and imaginary use symbol ids. In all three cases
  // the operand follows in parentheses.
  const bool written = name == "arg" ? WriteText("arg", style, parent)
                                     : CreateSymbol(name == "real" ? 35 : 15, style, parent);
  if (!written) return false;
  CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
  return fence != nullptr && ReadChildNode(list, style, fence->GetBox(), 1, start);
}

bool CMlMathML::ReadFloorCeiling(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                                 CMlTemplate* parent, std::size_t start) {
  const bool floor = op.GetNodeName() == "floor";
  // The fence is built from stretchy codes directly, not from bracket strings as with CreateFence,
  // and so its attribute has to be set here.
  auto* fence = parent->AppendChild(std::make_unique<CMlFence>(
      template_left_right, floor ? stretchy_lfloor : stretchy_lceil, floor ? stretchy_rfloor : stretchy_rceil));
  fence->attribute = style;
  return ReadChildNode(list, style, fence->GetBox(), 1, start);
}

bool CMlMathML::ReadFactorof(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                             CMlTemplate* parent, std::size_t start) {
  auto* mid = parent->AppendChild(std::make_unique<CMlMid>(stretchy_vertical_line));
  mid->attribute = style;
  return ReadChildNode(list, style, mid->GetLeftBox(), 1, start) &&
         ReadChildNode(list, style, mid->GetRightBox(), 2, start);
}

bool CMlMathML::ReadTendsto(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                            CMlTemplate* parent, std::size_t start) {
  const std::string type = op.GetAttribute("type");
  // A type other than above or below, including a missing one, takes the arrow with id 401.
  const int arrow = type == "above" ? 413 : type == "below" ? 305 : 401;
  return ReadChildNode(list, style, parent, 1, start) && CreateSymbol(arrow, style, parent) &&
         ReadChildNode(list, style, parent, 2, start);
}

bool CMlMathML::ReadExp(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                        std::size_t start) {
  if (CountElements(list, start) < 1) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadExp");
  // The empty script text makes WriteScriptedText leave the superscript free, and the operand is
  // then laid out in it.
  if (!WriteScriptedText("e", "", style, parent)) return false;
  auto* script = static_cast<CMlMultiScript*>(parent->GetChild(parent->GetChildCount() - 1));
  return ReadChildNode(list, style, script->GetPostSuperscript(0), 1, start);
}

bool CMlMathML::ReadLn(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                       std::size_t start) {
  return WriteText("ln", style, parent) && ReadChildNode(list, style, parent, 1, start);
}

bool CMlMathML::ReadLog(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                        std::size_t start) {
  // With two elements the first is the base of the logarithm and goes below "log", and the second
  // follows the script as its argument: 2 and x give log with subscript 2, then x. With one
  // element there is no script.
  if (CountElements(list, start) < 2) {
    return WriteText("log", style, parent) && ReadChildNode(list, style, parent, 1, start);
  }
  auto* script = parent->AppendChild(std::make_unique<CMlScript>(template_op_sub));
  script->attribute = style;
  return WriteText("log", style, script->GetBase()) && ReadChildNode(list, style, script->GetLower(), 1, start) &&
         ReadChildNode(list, style, parent, 2, start);
}

bool CMlMathML::ReadAppliedFunctionName(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                                        CMlTemplate* parent, std::size_t start) {
  return ReadFunctionName(op.GetNodeName(), list, start, style, parent);
}

bool CMlMathML::ReadDeterminant(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                                CMlTemplate* parent, std::size_t start) {
  return WriteText("det", style, parent) && ReadChildNode(list, style, parent, 1, start);
}

bool CMlMathML::ReadTranspose(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                              CMlTemplate* parent, std::size_t start) {
  // As in ReadInverse, the script comes first and the operand then fills the base that was left
  // empty.
  if (!WriteScriptedText("", "T", style, parent)) return false;
  auto* script = static_cast<CMlMultiScript*>(parent->GetChild(parent->GetChildCount() - 1));
  return ReadChildNode(list, style, script->GetBase(), 1, start);
}

bool CMlMathML::ReadSelector(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                             CMlTemplate* parent, std::size_t start) {
  auto* script = parent->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
  script->attribute = style;
  script->SetPostScriptKind(0, template_subscript);
  return ReadChildNode(list, style, script->GetBase(), 1, start) &&
         ReadSeparated(list, start + 1, ",", style, script->GetPostSubscript(0));
}

// An applied function: the function, then all its arguments in parentheses.
bool CMlMathML::ReadFunctionApply(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                                  CMlTemplate* parent, std::size_t start) {
  if (!ReadFn(op, style, parent)) return false;
  if (CountElements(list, start) == 0) return true;
  CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
  return fence != nullptr && ReadSeparated(list, start, ",", style, fence->GetBox());
}

// The fallback reader ignores start and reads from 0, so that the unrecognised operator itself is
// shown with its operands.
bool CMlMathML::ReadAllChildren(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                                CMlTemplate* parent, std::size_t) {
  return ReadChildNodes(list, style, parent, 0, false);
}

// A base text (or nothing, for the caller to fill) with one superscript or subscript text; an empty
// script leaves the superscript place to the caller.
bool CMlMathML::WriteScriptedText(const std::string& base, const std::string& script, const CMlAttribute& style,
                                  CMlTemplate* parent) {
  auto* node = parent->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
  node->attribute = style;
  node->SetPostScriptKind(0, template_superscript);
  if (!base.empty() && !WriteText(base, style, node->GetBase())) return false;
  return script.empty() || WriteText(script, style, node->GetPostSuperscript(0));
}
