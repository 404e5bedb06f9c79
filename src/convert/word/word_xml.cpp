/*
 * Finds elements by comparing their names as text, without resolving namespaces.
 */
#include "convert/word/word_xml.h"

#include "convert/tree/cml_xml_tree.h"

bool IsNamed(const CMlXMLNode& node, const std::string& name) {
  if (node.GetNodeType() != xml_element_node) return false;
  const std::string written = node.GetNodeName();
  return written == name || written == "mml:" + name;
}

CMlXMLElement FirstChildNamed(const CMlXMLNode& node, const std::string& name) {
  const CMlXMLNodeList children = node.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    // Unlike IsNamed, this accepts no "mml:" form, so the caller must give the prefix. Only direct
    // children are looked at, in document order.
    if (child.GetNodeType() == xml_element_node && child.GetNodeName() == name) return CMlXMLElement(child);
  }
  return {};
}
