#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The node store behind the XML wrappers: a document keeps its nodes in blocks and releases them
// all together, so a node lives exactly as long as its document. A large document is mostly small
// elements and short texts, so a node is a few 32-bit links: names are kept once per tree, texts
// in one buffer of the tree, and attributes (which few nodes have) in lists of the tree. Texts are
// UTF-16, as the wrappers hand them out.

// DOM node types the store holds.
constexpr int xml_element_node = 1;
constexpr int xml_text_node = 3;
constexpr int xml_cdata_node = 4;
constexpr int xml_entity_reference_node = 5;
constexpr int xml_processing_instruction_node = 7;
constexpr int xml_comment_node = 8;
constexpr int xml_document_node = 9;

// A node's number in its tree; 0 is no node.
using xml_node_id = std::uint32_t;
constexpr xml_node_id no_xml_node = 0;

struct CMlXMLTreeAttribute {
  std::u16string name;
  std::u16string value;
  // false for a value the parser took from a declaration default; the serialiser leaves it out.
  bool specified = true;
};

// An element's or the document's children and attributes.
struct CMlXMLTreeChildren {
  xml_node_id first;
  xml_node_id last;
  std::uint32_t count;
  // The tree's attribute list number plus one; 0 for none.
  std::uint32_t attributes;
};

// Text, comment, CDATA and processing-instruction data: a piece of the tree's text buffer.
struct CMlXMLTreeText {
  std::uint32_t start;
  std::uint32_t length;
};

struct CMlXMLTreeNode {
  xml_node_id parent;
  xml_node_id previous;
  xml_node_id next;
  // Elements, entity references and processing-instruction targets: the tree's name number; the
  // other kinds have fixed names.
  std::uint32_t name;
  int type;
  // Only elements and the document have children and attributes; only the other kinds have text.
  union {
    CMlXMLTreeChildren element;
    CMlXMLTreeText text;
  };
};

class CMlXMLTree {
 public:
  CMlXMLTree();
  CMlXMLTree(const CMlXMLTree&) = delete;
  CMlXMLTree& operator=(const CMlXMLTree&) = delete;

  // A node in no tree yet.
  xml_node_id Create(int type, std::u16string_view name, std::u16string_view value);
  // A node of a kind with a fixed name in no tree yet, its value a program text (xml_to_program's
  // code page), converted straight into the tree's text buffer.
  xml_node_id CreateFromProgram(int type, std::string_view value);
  // An element in no tree yet, by the number KeepName gave its name.
  xml_node_id CreateElement(std::uint32_t name);
  // The name's number, the same for every node of the tree with that name.
  std::uint32_t KeepName(std::u16string_view name);
  // The number of an element name a builder gives in the program's code page after a prefix
  // ("m:" or ""); 0 when it is not an XML name. A builder gives the same few names over and
  // over: each is converted and checked once while the tree lives.
  std::uint32_t KeepProgramName(std::string_view prefix, std::string_view name);

  // Empties the tree for another document. The names and the buffers stay, so that a thread that
  // builds one small document after another allocates nothing for the next.
  void Clear();
  // Small enough to keep for another document.
  bool IsSmall() const;
  const CMlXMLTreeNode& At(xml_node_id id) const { return blocks[id >> block_bits][id & block_mask]; }

  // The DOM node name ("#text" for a text node, and so on).
  std::u16string_view NodeName(xml_node_id id) const;
  // The kept name: empty for the kinds with fixed names.
  std::u16string_view Name(xml_node_id id) const { return names[At(id).name]; }
  // Names are numbered from 0 (the empty name) up to one below this.
  std::size_t NameCount() const { return names.size(); }
  std::u16string_view Value(xml_node_id id) const;
  // The builder's way to join character data to a text node.
  void AppendValue(xml_node_id id, std::u16string_view more);

  std::span<const CMlXMLTreeAttribute> Attributes(xml_node_id id) const;
  const CMlXMLTreeAttribute* FindAttribute(xml_node_id id, std::u16string_view attributeName) const;
  // The element's own list, made on first use.
  std::vector<CMlXMLTreeAttribute>& EditAttributes(xml_node_id id);

  // Only a root element made with a namespace has one; few nodes do, so the tree keeps them.
  std::u16string_view NamespaceOf(xml_node_id id) const;
  void SetNamespace(xml_node_id id, std::u16string_view namespaceUri);

  // A copy of a node of any tree, owned by this one and in no tree yet.
  xml_node_id Copy(const CMlXMLTree& source, xml_node_id id, bool deep);
  xml_node_id Document() const { return document; }
  xml_node_id Root() const { return At(document).element.first; }
  bool HasElementSibling(xml_node_id id) const;

  // DOM tree edits: false when the DOM refuses them (a node into its own subtree, children for a
  // node that takes none, a reference that is not a child).
  bool InsertBefore(xml_node_id parent, xml_node_id child, xml_node_id reference);
  bool Remove(xml_node_id parent, xml_node_id child);
  // Links a new node as the last child, without the DOM checks: for builders.
  void Append(xml_node_id parent, xml_node_id child);
  // Changes with every edit of any child list, so that a walk along one knows when its place is stale.
  std::uint64_t Edits() const { return edits; }

  // The prefix ("mml:", "m:" or "") cut from the front of node names when they are read.
  std::string namePrefix;

 private:
  static constexpr unsigned block_bits = 12;
  static constexpr xml_node_id block_mask = (xml_node_id{1} << block_bits) - 1;

  CMlXMLTreeNode& Edit(xml_node_id id) { return blocks[id >> block_bits][id & block_mask]; }
  xml_node_id NewNode(int type, std::uint32_t name);
  void AddBlock();
  std::uint32_t KeepText(std::u16string_view value);
  void Unlink(CMlXMLTreeNode& list, xml_node_id child);

  struct name_hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>{}(name); }
  };

  // A program name KeepProgramName gave a number: its size and first seven bytes tell the names
  // up to seven bytes apart without a comparison call.
  struct program_name {
    std::uint64_t key;
    std::string name;
    std::uint32_t number;
  };

  struct free_memory {
    void operator()(void* memory) const { std::free(memory); }
  };

  // Blocks never move, so a node keeps its place while the tree grows. A small tree allocates
  // them one by one; a large one carves them from chunks of a large page each.
  std::vector<CMlXMLTreeNode*> blocks;
  std::vector<std::unique_ptr<void, free_memory>> memory;
  xml_node_id nextId = 0;
  std::u16string texts;
  std::vector<std::vector<CMlXMLTreeAttribute>> attributeLists;
  // Name 0 is the empty name. The map's keys never move, so the views into them stay valid.
  std::vector<std::u16string_view> names;
  std::unordered_map<std::u16string, std::uint32_t, name_hash, std::equal_to<>> nameNumbers;
  std::unordered_map<xml_node_id, std::u16string> namespaces;
  // So few that a search along them is quicker than hashing; valid for the prefix they were made with.
  std::vector<program_name> programNames;
  std::string programPrefix;
  std::uint64_t edits = 0;
  xml_node_id document;
};

// Serialises a node as the XML library's DOM writer does (no declaration; pretty-printed with two
// spaces a level and an extra line end around the first level), in UTF-16 or straight into the
// program's code page as xml_to_program converts. false when a text holds a character that XML
// 1.0 forbids: the library writes nothing then either.
bool serialize_xml(const CMlXMLTree& tree, xml_node_id id, bool prettyPrint, std::u16string& out);
bool serialize_xml(const CMlXMLTree& tree, xml_node_id id, bool prettyPrint, std::string& out);

struct xml_write_options {
  bool prettyPrint = false;
  // The node's depth in its document, which sets its indentation.
  unsigned level = 0;
  // Texts and attribute values hold character references already: their ampersands are written
  // as they stand.
  bool textsHoldReferences = false;
};

// Appends a node in the program's code page as serialize_xml writes it at its depth, from its
// start tag on: the line ends and indent that lead up to it are left out. On failure the text
// keeps what it held before.
bool append_xml(const CMlXMLTree& tree, xml_node_id id, const xml_write_options& options, std::string& out);
// About the length append_xml adds, from the sizes of names, values and indents without a look
// at their characters (references to escape make the text longer): room for the text to grow once.
std::size_t xml_length_estimate(const CMlXMLTree& tree, xml_node_id id, const xml_write_options& options);
