/*
 * Lets program code read and edit an XML tree through small wrappers that hold a tree pointer and
 * a node id. Each call checks the pointer, looks the id up in the tree and wraps or converts what
 * it finds; edits of the child links are handed to the tree itself. Names and values are UTF-16 in
 * the tree and are converted on the way in and out. Child lists also remember their last position,
 * tied to the tree's edit count.
 */
#include "convert/tree/cml_xml_node.h"

#include <algorithm>

#include "convert/tree/cml_xml_chars.h"
#include "convert/tree/cml_xml_string.h"
#include "convert/tree/cml_xml_tree.h"

namespace {

std::u16string_view value_of(const CMlXMLTreeAttribute* attribute) {
  // An absent attribute and an empty value look the same from here on; HasAttribute tells them
  // apart by testing the pointer instead.
  return attribute != nullptr ? std::u16string_view(attribute->value) : std::u16string_view();
}

const CMlXMLTreeAttribute* attribute_of(const CMlXMLTree* tree, xml_node_id id, const std::string& name) {
  // Most elements of MathML carry no attribute: no name to convert for them.
  if (tree == nullptr || tree->Attributes(id).empty()) return nullptr;
  return tree->FindAttribute(id, program_to_xml(name));
}

}  // namespace

CMlXMLNode CMlXMLNode::AppendChild(const CMlXMLNode& child) const { return InsertBefore(child, CMlXMLNode()); }

CMlXMLNode CMlXMLNode::InsertBefore(const CMlXMLNode& newChild, const CMlXMLNode& referenceChild) const {
  // Ids mean something only within their own tree, so nodes of two trees are never mixed. An empty
  // newChild fails here too, its tree being null.
  if (tree == nullptr || newChild.tree != tree) return {};
  // An empty reference passes: AppendChild and PrependChild use it when there is no child to
  // insert before.
  if (referenceChild.tree != nullptr && referenceChild.tree != tree) return {};
  return tree->InsertBefore(id, newChild.id, referenceChild.id) ? newChild : CMlXMLNode();
}

CMlXMLNode CMlXMLNode::PrependChild(const CMlXMLNode& child) const {
  if (tree == nullptr) return {};
  const CMlXMLTreeNode& node = tree->At(id);
  const bool hasFirst = node.type == xml_element_node && node.element.first != no_xml_node;
  return InsertBefore(child, hasFirst ? CMlXMLNode(tree, node.element.first) : CMlXMLNode());
}

bool CMlXMLNode::RemoveChild(const CMlXMLNode& child) const {
  if (tree == nullptr || child.tree != tree) return false;
  return tree->Remove(id, child.id);
}

CMlXMLNode CMlXMLNode::GetParentNode() const {
  if (tree == nullptr) return {};
  const xml_node_id parent = tree->At(id).parent;
  return parent != no_xml_node ? CMlXMLNode(tree, parent) : CMlXMLNode();
}

CMlXMLNode CMlXMLNode::GetPreviousSibling() const {
  if (tree == nullptr) return {};
  const xml_node_id previous = tree->At(id).previous;
  return previous != no_xml_node ? CMlXMLNode(tree, previous) : CMlXMLNode();
}

CMlXMLNodeList CMlXMLNode::GetChildNodes() const {
  return tree != nullptr ? CMlXMLNodeList(tree, id) : CMlXMLNodeList();
}

int CMlXMLNode::GetNodeType() const { return tree != nullptr ? tree->At(id).type : 0; }

std::string CMlXMLNode::GetNodeName() const {
  if (tree == nullptr) return {};
  std::string name = xml_to_program(tree->NodeName(id));
  const std::string& prefix = tree->namePrefix;
  // The prefix is compared after conversion, in program text, and cut only at the front: with "m:"
  // the name "m:mi" becomes "mi".
  if (!prefix.empty() && name.starts_with(prefix)) name.erase(0, prefix.size());
  return name;
}

std::string CMlXMLNode::GetNodeValue() const {
  return tree != nullptr ? xml_to_program(tree->Value(id)) : std::string();
}

std::string CMlXMLNode::GetNodeValueUtf8() const {
  return tree != nullptr ? utf16_to_utf8(tree->Value(id)) : std::string();
}

bool CMlXMLNode::HasNonAsciiValue() const {
  if (tree == nullptr) return false;
  const std::u16string_view value = tree->Value(id);
  return std::any_of(value.begin(), value.end(), [](char16_t unit) { return unit > 126; });
}

bool CMlXMLNode::GetNextValueChar(bool& nonAscii, std::uint16_t& code, std::string& text, std::size_t& position) const {
  const std::u16string_view value = tree != nullptr ? tree->Value(id) : std::u16string_view();
  // The caller's position moves only when a character is found. For "a  b" from position 1, the
  // blanks at 1 and 2 are skipped, code becomes 98 and position 4; the next call returns true.
  std::size_t at = position;
  while (at < value.size() && value[at] <= 32) ++at;
  if (at >= value.size()) return true;
  code = value[at];
  nonAscii = code > 126;
  text = xml_to_program(value.substr(at, 1));
  position = at + 1;
  return false;
}

bool CMlXMLNode::HasAttribute(const std::string& name) const { return attribute_of(tree, id, name) != nullptr; }

std::string CMlXMLNode::GetAttribute(const std::string& name) const {
  return xml_to_program(value_of(attribute_of(tree, id, name)));
}

std::uint16_t CMlXMLNode::GetAttributeChar(const std::string& name) const {
  const std::u16string_view value = value_of(attribute_of(tree, id, name));
  return value.empty() ? 0 : value.front();
}

CMlXMLElement::CMlXMLElement(const CMlXMLNode& other) {
  // An empty wrapper reports type 0, so it is turned away here as well and the new element stays
  // empty.
  if (other.GetNodeType() != xml_element_node) return;
  tree = other.GetTree();
  id = other.GetId();
}

void CMlXMLElement::SetAttribute(std::string_view name, std::string_view value) const {
  if (tree == nullptr) return;
  std::u16string attributeName = program_to_xml(name);
  // The DOM refuses a name that is not an XML name.
  if (!is_xml_name(attributeName)) return;
  // The DOM keeps an element's attributes sorted by name, and writes them in that order.
  auto& attributes = tree->EditAttributes(id);
  const auto at = std::lower_bound(
      attributes.begin(), attributes.end(), attributeName,
      [](const CMlXMLTreeAttribute& attribute, const std::u16string& wanted) { return attribute.name < wanted; });
  if (at != attributes.end() && at->name == attributeName) {
    at->value = program_to_xml(value);
    // The serializer skips attributes not marked as specified, so a default overwritten here must
    // be marked or the new value would not be written.
    at->specified = true;
    return;
  }
  attributes.insert(at, {std::move(attributeName), program_to_xml(value)});
}

std::size_t CMlXMLNodeList::GetLength() const {
  if (tree == nullptr) return 0;
  const CMlXMLTreeNode& node = tree->At(parent);
  return node.type == xml_element_node || node.type == xml_document_node ? node.element.count : 0;
}

CMlXMLNode CMlXMLNodeList::Item(std::size_t index) const {
  const std::size_t length = GetLength();
  // This also covers a null tree and an empty list, both of length 0, and keeps the subtraction
  // below from wrapping.
  if (index >= length) return {};
  const CMlXMLTreeNode& node = tree->At(parent);
  // Walk from whichever is nearest: the first child, the last or the item found last.
  std::size_t at = 0;
  xml_node_id child = node.element.first;
  // With 10 children and index 7, the last child is 2 steps away and the first 7, so the walk
  // starts at 9.
  if (length - 1 - index < index) {
    at = length - 1;
    child = node.element.last;
  }
  const auto distance = [](std::size_t a, std::size_t b) { return a > b ? a - b : b - a; };
  // An edit may have moved or removed the remembered child, so it counts only while the edit count
  // is unchanged. In the same example, a child found at 6 is 1 step away and wins over the last.
  if (found != no_xml_node && foundAtEdit == tree->Edits() && distance(index, foundIndex) < distance(index, at)) {
    at = foundIndex;
    child = found;
  }
  for (; at < index; ++at) child = tree->At(child).next;
  for (; at > index; --at) child = tree->At(child).previous;
  // These fields change although the method is const, so threads must not share one list object
  // without locking.
  foundAtEdit = tree->Edits();
  foundIndex = index;
  found = child;
  return CMlXMLNode(tree, child);
}
