/*
 * Repairs a parsed MathML tree in place and writes it back as text. Load parses and keeps the
 * root, and Run then sends that root through the repair passes and serialises it. The passes walk
 * the tree recursively, test the children of the node they are given, and share MoveIntoRow to
 * fold surplus children into one row. Run needs a Load that returned true, because the passes work
 * on the document and root it stored.
 */
#include "convert/word/mathml_tidy.h"

#include <array>
#include <string_view>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_xml_tree.h"
#include "convert/tree/cml_xml_writer.h"
#include "convert/word/word_import_status.h"
#include "convert/word/word_xml.h"

namespace {

// Compared whole and case-sensitively, so "sin" matches but "Sin" and "sin " do not.
constexpr std::array<std::string_view, 16> tidy_function_names = {
    "sin", "cos", "tan", "csc", "sec", "cot", "sinh", "cosh",
    "tanh", "csch", "sech", "coth", "log", "lim", "max", "min",
};

constexpr int tidy_target_version = 842;

// A new row must carry the prefix of its neighbours: where only mml: is bound to MathML, a bare
// "mrow" would fall outside that namespace.
bool has_prefix(const CMlXMLNode& node) { return node.GetNodeName().starts_with("mml:"); }

CMlXMLNode first_text_child(const CMlXMLNode& node) {
  const CMlXMLNodeList children = node.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    if (children.Item(i).GetNodeType() == xml_text_node) return children.Item(i);
  }
  return {};
}

// The first UTF-16 unit above U+0020 of a text; 0 when none.
std::uint16_t first_visible_unit(const CMlXMLNode& text) {
  bool nonAscii = false;
  std::uint16_t code = 0;
  std::string character;
  std::size_t position = 0;
  // A true result is the case without a visible unit, hence the inverted choice.
  return text.GetNextValueChar(nonAscii, code, character, position) ? 0 : code;
}

}  // namespace

CMathMLTidy::CMathMLTidy(CWordImportStatus& status, short platform) : status(status), platform(platform) {}

bool CMathMLTidy::Load(const std::string& mathml) {
  document = std::make_unique<CMlXMLDocument>();
  if (!document->CreateByXML(mathml)) {
    status.code = word_error_xml;
    return false;
  }
  root = document->GetRootElement();
  return true;
}

bool CMathMLTidy::Run(std::string& out) {
  // Runs first because it removes children, and the later passes decide by child count.
  RemoveDuplicateFunctionNames(root);
  WrapSqrtContent(root);
  FixUnderOver(root);
  FixScripts(root);
  StripAmpersandPrefix(root);
  CMlXMLWriter writer;
  out = writer.WriteToString(root);
  return true;
}

bool CMathMLTidy::IsFunctionName(const std::string& text) {
  for (const std::string_view name : tidy_function_names) {
    if (text == name) return true;
  }
  return false;
}

// Searches below the node at any depth; the node itself is not tested. An mi counts only when its
// first child is text.
bool CMathMLTidy::ContainsFunctionName(const CMlXMLNode& node) {
  const CMlXMLNodeList children = node.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (IsNamed(child, "mi")) {
      const CMlXMLNodeList inner = child.GetChildNodes();
      if (inner.GetLength() > 0 && inner.Item(0).GetNodeType() == xml_text_node &&
          IsFunctionName(inner.Item(0).GetNodeValue())) {
        return true;
      }
    }
    if (ContainsFunctionName(child)) return true;
  }
  return false;
}

void CMathMLTidy::RemoveDuplicateFunctionNames(const CMlXMLNode& parent) {
  const CMlXMLNodeList children = parent.GetChildNodes();
  // Walks backwards so that a removal shifts only positions already visited.
  for (std::size_t i = children.GetLength(); i-- > 0;) {
    const CMlXMLNode child = children.Item(i);
    const std::size_t count = children.GetLength();
    // Something must follow the operator: in [mrow(sin), mo, mrow] i = 0 gives 2 < 3 and the first
    // two go, while [mrow(sin), mo] stays whole.
    if (IsNamed(child, "mrow") && i + 2 < count) {
      const CMlXMLNode next = children.Item(i + 1);
      const CMlXMLNodeList operatorText = next.GetChildNodes();
      if (IsNamed(next, "mo") && operatorText.GetLength() > 0 &&
          operatorText.Item(0).GetNodeType() == xml_text_node && operatorText.Item(0).GetNodeValue() == "?" &&
          ContainsFunctionName(child)) {
        // The operator goes only if the row went, so a failed removal does not leave the row
        // without it.
        if (parent.RemoveChild(child)) parent.RemoveChild(next);
        continue;
      }
    }
    RemoveDuplicateFunctionNames(child);
  }
}

void CMathMLTidy::MoveIntoRow(const CMlXMLNode& element, std::size_t first, std::size_t last, bool append) {
  const CMlXMLElement row = document->CreateElement(has_prefix(element) ? "mml:mrow" : "mrow");
  const CMlXMLNodeList children = element.GetChildNodes();
  // Taken before the loop, because the removals shift the indexes. With append the row lands at
  // the end, so last must then be the final child.
  const CMlXMLNode after = append ? CMlXMLNode() : children.Item(last + 1);
  for (std::size_t k = first; k <= last; ++k) {
    // Index first is read each time: once a child is removed, the next one moves into its place.
    const CMlXMLNode moved = children.Item(first);
    element.RemoveChild(moved);
    row.AppendChild(moved);
  }
  if (append) {
    element.AppendChild(row);
  } else {
    element.InsertBefore(row, after);
  }
}

void CMathMLTidy::WrapSqrtContent(const CMlXMLNode& parent) {
  const CMlXMLNodeList children = parent.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    const std::size_t count = child.GetChildNodes().GetLength();
    if (IsNamed(child, "msqrt") && count > 1) {
      MoveIntoRow(child, 0, count - 1, true);
    } else {
      WrapSqrtContent(child);
    }
  }
}

void CMathMLTidy::FixUnderOver(const CMlXMLNode& parent) {
  const CMlXMLNodeList children = parent.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    const std::size_t count = child.GetChildNodes().GetLength();
    const bool over = IsNamed(child, "mover");
    if ((over || IsNamed(child, "munder")) && count > 2) {
      // The last child decides the split. If it is an operator with a known non-ASCII accent
      // character, [a, b, accent] becomes [row(a, b), accent]; otherwise [a, b, c] becomes [a,
      // row(b, c)].
      const CMlXMLNode last = child.GetChildNodes().Item(count - 1);
      bool accent = false;
      if (IsNamed(last, "mo")) {
        const CMlXMLNode text = first_text_child(last);
        if (!text.IsEmpty() && text.HasNonAsciiValue()) {
          const int code = first_visible_unit(text);
          accent = code != 0 && (over ? find_over_template_by_char(code, platform, tidy_target_version)
                                   : find_under_template_by_char(code, platform, tidy_target_version)) != -1;
        }
      }
      if (accent) {
        MoveIntoRow(child, 0, count - 2, false);
      } else {
        MoveIntoRow(child, 1, count - 1, true);
      }
    } else if (IsNamed(child, "munderover") && count > 3) {
      // The first child stays the base and the last the upper limit: with five children, 1 to 3
      // form the lower limit.
      MoveIntoRow(child, 1, count - 2, false);
    } else {
      FixUnderOver(child);
    }
  }
}

void CMathMLTidy::FixScripts(const CMlXMLNode& parent) {
  const CMlXMLNodeList children = parent.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    const std::size_t count = child.GetChildNodes().GetLength();
    if ((IsNamed(child, "msup") || IsNamed(child, "msub")) && count >= 3) {
      MoveIntoRow(child, 1, count - 1, true);
    } else if (IsNamed(child, "msubsup") && count >= 4) {
      // As in munderover, the last child stays the superscript and the surplus joins the
      // subscript.
      MoveIntoRow(child, 1, count - 2, false);
    } else {
      FixScripts(child);
    }
  }
}

void CMathMLTidy::StripAmpersandPrefix(const CMlXMLNode& parent) {
  const CMlXMLNodeList children = parent.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() != xml_element_node) continue;
    if (!IsNamed(child, "mi")) {
      StripAmpersandPrefix(child);
      continue;
    }
    const CMlXMLNode text = first_text_child(child);
    if (text.IsEmpty()) continue;
    const std::string value = text.GetNodeValue();
    if (!value.starts_with("  &")) continue;
    child.RemoveChild(text);
    // Drops three characters, two spaces and the ampersand: "  &x" becomes "x".
    child.AppendChild(document->CreateTextNode(value.substr(3)));
  }
}
