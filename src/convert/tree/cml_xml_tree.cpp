#include "convert/tree/cml_xml_tree.h"

#include <algorithm>

std::u16string_view CMlXMLTreeNode::NodeName() const {
  switch (type) {
    case xml_text_node:
      return u"#text";
    case xml_cdata_node:
      return u"#cdata-section";
    case xml_comment_node:
      return u"#comment";
    case xml_document_node:
      return u"#document";
    default:
      return name;
  }
}

const CMlXMLTreeAttribute* CMlXMLTreeNode::FindAttribute(std::u16string_view attributeName) const {
  for (const CMlXMLTreeAttribute& attribute : attributes) {
    if (attribute.name == attributeName) return &attribute;
  }
  return nullptr;
}

bool CMlXMLTreeNode::HasElementChild() const {
  return std::any_of(children.begin(), children.end(),
                     [](const CMlXMLTreeNode* child) { return child->type == xml_element_node; });
}

bool CMlXMLTreeNode::HasElementSibling() const {
  if (parent == nullptr) return false;
  return std::any_of(parent->children.begin(), parent->children.end(), [this](const CMlXMLTreeNode* sibling) {
    return sibling != this && sibling->type == xml_element_node;
  });
}

CMlXMLTree::CMlXMLTree() : document(Create(xml_document_node, {}, {})) {}

CMlXMLTreeNode* CMlXMLTree::Create(int type, std::u16string_view name, std::u16string value) {
  if (usedInLastBlock == nodes_per_block) {
    blocks.push_back(std::make_unique<CMlXMLTreeNode[]>(nodes_per_block));
    usedInLastBlock = 0;
  }
  CMlXMLTreeNode& node = blocks.back()[usedInLastBlock++];
  node.type = type;
  node.name = Keep(name);
  node.value = std::move(value);
  node.owner = this;
  return &node;
}

std::u16string_view CMlXMLTree::Keep(std::u16string_view text) {
  if (text.empty()) return {};
  // emplace would build a set node for every call, found or not.
  std::u16string key(text);
  const auto found = kept.find(key);
  return found != kept.end() ? *found : *kept.insert(std::move(key)).first;
}

std::u16string_view CMlXMLTree::NamespaceOf(const CMlXMLTreeNode& node) const {
  const auto found = namespaces.find(&node);
  return found != namespaces.end() ? std::u16string_view(found->second) : std::u16string_view();
}

void CMlXMLTree::SetNamespace(const CMlXMLTreeNode& node, std::u16string_view namespaceUri) {
  if (!namespaceUri.empty()) namespaces.insert_or_assign(&node, std::u16string(namespaceUri));
}

CMlXMLTreeNode* CMlXMLTree::Copy(const CMlXMLTreeNode& source, bool deep) {
  CMlXMLTreeNode* copy = Create(source.type, source.name, source.value);
  SetNamespace(*copy, source.owner->NamespaceOf(source));
  copy->attributes = source.attributes;
  if (!deep) return copy;
  for (const CMlXMLTreeNode* child : source.children) {
    CMlXMLTreeNode* childCopy = Copy(*child, true);
    childCopy->parent = copy;
    copy->children.push_back(childCopy);
  }
  return copy;
}

bool CMlXMLTree::InsertBefore(CMlXMLTreeNode& parent, CMlXMLTreeNode& child, CMlXMLTreeNode* reference) {
  if (parent.owner != this || child.owner != this || parent.type != xml_element_node) return false;
  if (child.type == xml_document_node) return false;
  for (const CMlXMLTreeNode* ancestor = &parent; ancestor != nullptr; ancestor = ancestor->parent) {
    if (ancestor == &child) return false;
  }
  auto& siblings = parent.children;
  if (reference != nullptr && std::find(siblings.begin(), siblings.end(), reference) == siblings.end()) return false;
  if (reference == &child) return true;
  if (child.parent != nullptr) Remove(*child.parent, child);
  const auto at = reference != nullptr ? std::find(siblings.begin(), siblings.end(), reference) : siblings.end();
  siblings.insert(at, &child);
  child.parent = &parent;
  return true;
}

bool CMlXMLTree::Remove(CMlXMLTreeNode& parent, CMlXMLTreeNode& child) {
  auto& siblings = parent.children;
  const auto at = std::find(siblings.begin(), siblings.end(), &child);
  if (at == siblings.end()) return false;
  siblings.erase(at);
  child.parent = nullptr;
  return true;
}
