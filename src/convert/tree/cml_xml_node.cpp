#include "convert/tree/cml_xml_node.h"

#include <algorithm>

#include <xercesc/util/XMLChar.hpp>

#include "convert/tree/cml_xml_string.h"
#include "convert/tree/cml_xml_tree.h"

namespace {

std::u16string_view value_of(const CMlXMLTreeNode* node) {
  return node != nullptr ? std::u16string_view(node->value) : std::u16string_view();
}

std::u16string_view value_of(const CMlXMLTreeAttribute* attribute) {
  return attribute != nullptr ? std::u16string_view(attribute->value) : std::u16string_view();
}

const CMlXMLTreeAttribute* attribute_of(const CMlXMLTreeNode* node, const std::string& name) {
  // Most elements of MathML carry no attribute: no name to convert for them.
  if (node == nullptr || node->type != xml_element_node || node->attributes.empty()) return nullptr;
  return node->FindAttribute(program_to_xml(name));
}

}  // namespace

CMlXMLNode CMlXMLNode::AppendChild(const CMlXMLNode& child) const { return InsertBefore(child, CMlXMLNode()); }

CMlXMLNode CMlXMLNode::InsertBefore(const CMlXMLNode& newChild, const CMlXMLNode& referenceChild) const {
  if (node == nullptr || newChild.node == nullptr) return {};
  CMlXMLTree& tree = *node->owner;
  return tree.InsertBefore(*node, *newChild.node, referenceChild.node) ? newChild : CMlXMLNode();
}

CMlXMLNode CMlXMLNode::PrependChild(const CMlXMLNode& child) const {
  if (node == nullptr) return {};
  return InsertBefore(child, CMlXMLNode(node->children.empty() ? nullptr : node->children.front()));
}

bool CMlXMLNode::RemoveChild(const CMlXMLNode& child) const {
  if (node == nullptr || child.node == nullptr) return false;
  return node->owner->Remove(*node, *child.node);
}

CMlXMLNode CMlXMLNode::GetParentNode() const { return node != nullptr ? CMlXMLNode(node->parent) : CMlXMLNode(); }

CMlXMLNode CMlXMLNode::GetPreviousSibling() const {
  if (node == nullptr || node->parent == nullptr) return {};
  const auto& siblings = node->parent->children;
  for (std::size_t i = 1; i < siblings.size(); ++i) {
    if (siblings[i] == node) return CMlXMLNode(siblings[i - 1]);
  }
  return {};
}

CMlXMLNodeList CMlXMLNode::GetChildNodes() const { return node != nullptr ? CMlXMLNodeList(node) : CMlXMLNodeList(); }

int CMlXMLNode::GetNodeType() const { return node != nullptr ? node->type : 0; }

std::string CMlXMLNode::GetNodeName() const {
  if (node == nullptr) return {};
  std::string name = xml_to_program(node->NodeName());
  const std::string& prefix = node->owner->namePrefix;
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
  if (other.GetNodeType() == xml_element_node) node = other.GetNode();
}

void CMlXMLElement::SetAttribute(const std::string& name, const std::string& value) const {
  if (node == nullptr) return;
  std::u16string attributeName = program_to_xml(name);
  // The DOM refuses a name that is not an XML name.
  if (!XERCES_CPP_NAMESPACE::XMLChar1_0::isValidName(attributeName.c_str())) return;
  // The DOM keeps an element's attributes sorted by name, and writes them in that order.
  auto& attributes = node->attributes;
  const auto at = std::lower_bound(attributes.begin(), attributes.end(), attributeName,
                                   [](const CMlXMLTreeAttribute& attribute, const std::u16string& wanted) {
                                     return attribute.name < wanted;
                                   });
  if (at != attributes.end() && at->name == attributeName) {
    at->value = program_to_xml(value);
    at->specified = true;
    return;
  }
  attributes.insert(at, {std::move(attributeName), program_to_xml(value)});
}

std::size_t CMlXMLNodeList::GetLength() const { return parent != nullptr ? parent->children.size() : 0; }

CMlXMLNode CMlXMLNodeList::Item(std::size_t index) const {
  if (parent == nullptr || index >= parent->children.size()) return {};
  return CMlXMLNode(parent->children[index]);
}
