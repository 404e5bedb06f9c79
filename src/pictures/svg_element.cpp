/*
 * Turns a tree of SVG nodes into XML text and gives the tree its building methods. Callers grow
 * the tree from the root through the element that each added child hands back, then serialize it
 * depth first into one string. The tree holds text and attribute values raw, and they are escaped
 * only while being written; element names, attribute names and comment content go out as they
 * stand.
 */
#include "pictures/svg_element.h"

namespace {

// A quote needs escaping only inside the quotes of an attribute: a<"b" becomes a&lt;"b" as text
// and a&lt;&quot;b&quot; as an attribute value.
void append_escaped(std::string& out, std::string_view text, bool attribute) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (attribute) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
}

void serialize(const svg_element& node, bool indent, int depth, std::string& out) {
  const auto new_line = [&] {
    if (!indent) return;
    // The test keeps the output from beginning with an empty line.
    if (!out.empty()) out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
  };
  switch (node.kind) {
    case svg_element::node_kind::text:
      append_escaped(out, node.name, false);
      return;
    case svg_element::node_kind::comment:
      new_line();
      out += "<!--";
      out += node.name;
      out += "-->";
      return;
    case svg_element::node_kind::element:
      break;
  }
  new_line();
  out += '<';
  out += node.name;
  for (const auto& [name, value] : node.attributes) {
    out += ' ';
    out += name;
    out += "=\"";
    append_escaped(out, value, true);
    out += '"';
  }
  if (node.children.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  bool elements_only = true;
  for (const svg_element& child : node.children) {
    elements_only = elements_only && child.kind != svg_element::node_kind::text;
    serialize(child, indent, depth + 1, out);
  }
  // A line break before the closing tag would become part of an element's text, so one text child
  // is enough to leave it out.
  if (elements_only) new_line();
  out += "</";
  out += node.name;
  out += '>';
}

}  // namespace

svg_element& svg_element::add(std::string_view element_name) {
  children.push_back({node_kind::element, std::string(element_name), {}, {}});
  // The reference holds until the next child is added to this same element, since the vector may
  // then move its nodes.
  return children.back();
}

void svg_element::add_text(std::string_view text) { children.push_back({node_kind::text, std::string(text), {}, {}}); }

void svg_element::set(std::string_view attribute_name, std::string value) {
  for (auto& [name, old] : attributes) {
    if (name == attribute_name) {
      old = std::move(value);
      return;
    }
  }
  attributes.emplace_back(std::string(attribute_name), std::move(value));
}

const std::string* svg_element::attribute(std::string_view attribute_name) const {
  for (const auto& [name, value] : attributes) {
    if (name == attribute_name) return &value;
  }
  return nullptr;
}

std::string svg_serialize(const svg_element& root, bool indent) {
  std::string out;
  serialize(root, indent, 0, out);
  return out;
}
