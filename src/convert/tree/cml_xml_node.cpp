#include "convert/tree/cml_xml_node.h"

#include <xercesc/dom/DOM.hpp>

#include "convert/tree/cml_xml_string.h"

using namespace XERCES_CPP_NAMESPACE;

namespace {

std::string& name_prefix() {
  static std::string prefix;
  return prefix;
}

std::u16string_view value_of(const DOMNode* node) {
  if (node == nullptr || node->getNodeValue() == nullptr) return {};
  return node->getNodeValue();
}

const DOMNode* attribute_of(const DOMNode* node, const std::string& name) {
  if (node == nullptr || node->getAttributes() == nullptr) return nullptr;
  return node->getAttributes()->getNamedItem(CMlXMLString(name).Get());
}

}  // namespace

void set_xml_name_prefix(const std::string& prefix) { name_prefix() = prefix; }

const std::string& xml_name_prefix() { return name_prefix(); }

CMlXMLNode CMlXMLNode::AppendChild(const CMlXMLNode& child) const {
  if (node == nullptr || child.node == nullptr) return {};
  try {
    return CMlXMLNode(node->appendChild(child.node));
  } catch (const DOMException&) {
    return {};
  }
}

CMlXMLNode CMlXMLNode::InsertBefore(const CMlXMLNode& newChild, const CMlXMLNode& referenceChild) const {
  if (node == nullptr || newChild.node == nullptr) return {};
  try {
    return CMlXMLNode(node->insertBefore(newChild.node, referenceChild.node));
  } catch (const DOMException&) {
    return {};
  }
}

CMlXMLNode CMlXMLNode::PrependChild(const CMlXMLNode& child) const {
  if (node == nullptr) return {};
  return InsertBefore(child, CMlXMLNode(node->getFirstChild()));
}

bool CMlXMLNode::RemoveChild(const CMlXMLNode& child) const {
  if (node == nullptr || child.node == nullptr) return false;
  try {
    node->removeChild(child.node);
    return true;
  } catch (const DOMException&) {
    return false;
  }
}

CMlXMLNode CMlXMLNode::GetParentNode() const {
  return node != nullptr ? CMlXMLNode(node->getParentNode()) : CMlXMLNode();
}

CMlXMLNode CMlXMLNode::GetPreviousSibling() const {
  return node != nullptr ? CMlXMLNode(node->getPreviousSibling()) : CMlXMLNode();
}

CMlXMLNodeList CMlXMLNode::GetChildNodes() const {
  return node != nullptr ? CMlXMLNodeList(node->getChildNodes()) : CMlXMLNodeList();
}

int CMlXMLNode::GetNodeType() const {
  if (node == nullptr) return 0;
  const int type = node->getNodeType();
  return type >= 1 && type <= 12 ? type : 0;
}

std::string CMlXMLNode::GetNodeName() const {
  if (node == nullptr) return {};
  std::string name = xml_to_program(node->getNodeName());
  const std::string& prefix = name_prefix();
  if (!prefix.empty() && name.starts_with(prefix)) name.erase(0, prefix.size());
  return name;
}

std::string CMlXMLNode::GetNodeValue() const { return xml_to_program(value_of(node)); }

bool CMlXMLNode::HasNonAsciiValue() const {
  for (const char16_t unit : value_of(node)) {
    if (unit > 126) return true;
  }
  return false;
}

bool CMlXMLNode::GetNextValueChar(bool& nonAscii, std::uint16_t& code, std::string& text,
                                  std::size_t& position) const {
  const std::u16string_view value = value_of(node);
  std::size_t at = position;
  while (at < value.size() && value[at] <= 32) ++at;
  if (at >= value.size()) return true;
  code = value[at];
  nonAscii = code > 126;
  text = xml_to_program(value.substr(at, 1));
  position = at + 1;
  return false;
}

bool CMlXMLNode::HasAttribute(const std::string& name) const { return attribute_of(node, name) != nullptr; }

std::string CMlXMLNode::GetAttribute(const std::string& name) const {
  return xml_to_program(value_of(attribute_of(node, name)));
}

std::uint16_t CMlXMLNode::GetAttributeChar(const std::string& name) const {
  const std::u16string_view value = value_of(attribute_of(node, name));
  return value.empty() ? 0 : value.front();
}

CMlXMLElement::CMlXMLElement(const CMlXMLNode& other) {
  if (other.GetNodeType() == DOMNode::ELEMENT_NODE) node = other.GetNode();
}

void CMlXMLElement::SetAttribute(const std::string& name, const std::string& value) const {
  if (node == nullptr) return;
  try {
    static_cast<DOMElement*>(node)->setAttribute(CMlXMLString(name).Get(), CMlXMLString(value).Get());
  } catch (const DOMException&) {
  }
}

std::size_t CMlXMLNodeList::GetLength() const { return list != nullptr ? list->getLength() : 0; }

CMlXMLNode CMlXMLNodeList::Item(std::size_t index) const {
  return list != nullptr ? CMlXMLNode(list->item(index)) : CMlXMLNode();
}
