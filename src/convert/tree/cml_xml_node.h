#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CMlXMLTree;
class CMlXMLNodeList;

// A link to a document's node; copies refer to the same node, which the document owns. Every
// operation of an empty wrapper does nothing and gives an empty result.
class CMlXMLNode {
 public:
  CMlXMLNode() = default;
  CMlXMLNode(CMlXMLTree* tree, std::uint32_t id) : tree(tree), id(id) {}
  CMlXMLNode(const CMlXMLNode&) = default;
  CMlXMLNode& operator=(const CMlXMLNode&) = default;
  virtual ~CMlXMLNode() = default;

  bool IsEmpty() const { return tree == nullptr; }
  CMlXMLTree* GetTree() const { return tree; }
  std::uint32_t GetId() const { return id; }

  // Each gives the node it placed, or an empty wrapper when the DOM rules refuse the edit.
  CMlXMLNode AppendChild(const CMlXMLNode& child) const;
  CMlXMLNode InsertBefore(const CMlXMLNode& newChild, const CMlXMLNode& referenceChild) const;
  CMlXMLNode PrependChild(const CMlXMLNode& child) const;
  // false when the node is not a child; the removed node stays with the document.
  bool RemoveChild(const CMlXMLNode& child) const;

  CMlXMLNode GetParentNode() const;
  CMlXMLNode GetPreviousSibling() const;
  CMlXMLNodeList GetChildNodes() const;
  // The DOM node type 1 to 12, else 0.
  int GetNodeType() const;
  // The name without its document's read prefix.
  std::string GetNodeName() const;
  std::string GetNodeValue() const;
  // The value as UTF-8, every character kept.
  std::string GetNodeValueUtf8() const;
  // Some unit of the value is above 126.
  bool HasNonAsciiValue() const;
  // Reads the value one character at a time from position, skipping units up to 32. true at the
  // end of the value, with the outputs unchanged.
  bool GetNextValueChar(bool& nonAscii, std::uint16_t& code, std::string& text, std::size_t& position) const;
  bool HasAttribute(const std::string& name) const;
  std::string GetAttribute(const std::string& name) const;
  // The first UTF-16 unit of the attribute's value; 0 when absent or empty.
  std::uint16_t GetAttributeChar(const std::string& name) const;

 protected:
  CMlXMLTree* tree = nullptr;
  std::uint32_t id = 0;
};

class CMlXMLElement : public CMlXMLNode {
 public:
  CMlXMLElement() = default;
  // Empty unless the node is an element.
  explicit CMlXMLElement(const CMlXMLNode& node);

  void SetAttribute(std::string_view name, std::string_view value) const;
};

class CMlXMLText : public CMlXMLNode {
 public:
  using CMlXMLNode::CMlXMLNode;
};

class CMlXMLComment : public CMlXMLNode {
 public:
  using CMlXMLNode::CMlXMLNode;
};

class CMlXMLEntityReference : public CMlXMLNode {
 public:
  using CMlXMLNode::CMlXMLNode;
};

// The live list of a node's children. The children are linked one to the next: the list keeps the
// last item it found, so that a walk along it in either direction takes a step an item.
class CMlXMLNodeList {
 public:
  CMlXMLNodeList() = default;
  CMlXMLNodeList(CMlXMLTree* tree, std::uint32_t parent) : tree(tree), parent(parent) {}
  virtual ~CMlXMLNodeList() = default;

  std::size_t GetLength() const;
  // Empty past the end.
  CMlXMLNode Item(std::size_t index) const;

 private:
  CMlXMLTree* tree = nullptr;
  std::uint32_t parent = 0;
  // The item found last, valid while the tree has seen no edit since.
  mutable std::uint64_t foundAtEdit = 0;
  mutable std::size_t foundIndex = 0;
  mutable std::uint32_t found = 0;
};
