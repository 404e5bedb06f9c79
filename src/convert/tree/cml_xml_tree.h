#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The node store behind the XML wrappers: a document keeps its nodes in one arena and releases
// them all together, so a node lives exactly as long as its document. Texts are UTF-16, as the
// wrappers hand them out. Names are kept once per tree: a document of a million elements holds a
// handful of distinct names.

// DOM node types the store holds.
constexpr int xml_element_node = 1;
constexpr int xml_text_node = 3;
constexpr int xml_cdata_node = 4;
constexpr int xml_entity_reference_node = 5;
constexpr int xml_processing_instruction_node = 7;
constexpr int xml_comment_node = 8;
constexpr int xml_document_node = 9;

class CMlXMLTree;

struct CMlXMLTreeAttribute {
  std::u16string name;
  std::u16string value;
  // false for a value the parser took from a declaration default; the serialiser leaves it out.
  bool specified = true;
};

struct CMlXMLTreeNode {
  // Elements, entity references and processing-instruction targets, kept by the owner; the other
  // kinds have fixed names.
  std::u16string_view name;
  // Text, comment, CDATA and processing-instruction data.
  std::u16string value;
  std::vector<CMlXMLTreeAttribute> attributes;
  std::vector<CMlXMLTreeNode*> children;
  CMlXMLTreeNode* parent = nullptr;
  CMlXMLTree* owner = nullptr;
  int type = 0;

  // The DOM node name ("#text" for a text node, and so on).
  std::u16string_view NodeName() const;
  const CMlXMLTreeAttribute* FindAttribute(std::u16string_view attributeName) const;
  bool HasElementChild() const;
  bool HasElementSibling() const;
};

class CMlXMLTree {
 public:
  CMlXMLTree();
  CMlXMLTree(const CMlXMLTree&) = delete;
  CMlXMLTree& operator=(const CMlXMLTree&) = delete;

  CMlXMLTreeNode* Create(int type, std::u16string_view name, std::u16string value);
  // The tree's own copy of a name, alive as long as the tree.
  std::u16string_view Keep(std::u16string_view text);
  // Only a root element made with a namespace has one; few nodes do, so the tree keeps them.
  std::u16string_view NamespaceOf(const CMlXMLTreeNode& node) const;
  void SetNamespace(const CMlXMLTreeNode& node, std::u16string_view namespaceUri);
  // A copy of a node of any tree, owned by this one and in no tree yet.
  CMlXMLTreeNode* Copy(const CMlXMLTreeNode& source, bool deep);
  CMlXMLTreeNode* Document() { return document; }
  CMlXMLTreeNode* Root() const { return document->children.empty() ? nullptr : document->children.front(); }

  // DOM tree edits: false when the DOM refuses them (a node of another tree, a node into its own
  // subtree, children for a node that takes none, a reference that is not a child).
  bool InsertBefore(CMlXMLTreeNode& parent, CMlXMLTreeNode& child, CMlXMLTreeNode* reference);
  bool Remove(CMlXMLTreeNode& parent, CMlXMLTreeNode& child);

  // The prefix ("mml:", "m:" or "") cut from the front of node names when they are read.
  std::string namePrefix;

 private:
  // Nodes come in blocks: one allocation per node costs more than the node in a large document.
  static constexpr std::size_t nodes_per_block = 256;
  std::vector<std::unique_ptr<CMlXMLTreeNode[]>> blocks;
  std::size_t usedInLastBlock = nodes_per_block;
  // Node-based, so a kept text never moves.
  std::unordered_set<std::u16string> kept;
  std::unordered_map<const CMlXMLTreeNode*, std::u16string> namespaces;
  CMlXMLTreeNode* document;
};

// Serialises a node as the XML library's DOM writer does (UTF-16, no declaration; pretty-printed
// with two spaces a level and an extra line end around the first level). false when a text holds
// a character that XML 1.0 forbids: the library writes nothing then either.
bool serialize_xml(const CMlXMLTreeNode& node, bool prettyPrint, std::u16string& out);
