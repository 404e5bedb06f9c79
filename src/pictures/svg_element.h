#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One node of an SVG document as the writers build it: an element with its attributes in the
// order set and its children, a text node, or a comment.
struct svg_element {
  enum class node_kind { element, text, comment };

  node_kind kind = node_kind::element;
  std::string name;  // the element name; the content of a text node or a comment
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<svg_element> children;

  // Appends a child element and answers it.
  svg_element& add(std::string_view element_name);
  void add_text(std::string_view text);
  // Sets an attribute; a name set before keeps its place and takes the new value.
  void set(std::string_view attribute, std::string value);
  const std::string* attribute(std::string_view attribute) const;
};

// The element as XML text, without a declaration. Text and attribute values are escaped; with
// `indent` each element starts a line indented by its depth.
std::string svg_serialize(const svg_element& root, bool indent);
