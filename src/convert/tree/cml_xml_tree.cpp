/*
 * Keeps XML nodes as fixed-size records addressed by 32-bit ids, with names, texts and attribute
 * lists held in tables shared by the whole tree. New nodes come from NewNode unlinked and join a
 * child list through Append or InsertBefore; Unlink takes them out again. A node's type decides
 * whether its union holds child links or a text piece, so the type must be known before either is
 * read. Removing a node frees no storage.
 */
#include "convert/tree/cml_xml_tree.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

#include "convert/tree/cml_xml_chars.h"
#include "convert/tree/cml_xml_string.h"
#include "core/large_pages.h"

namespace {

constexpr std::size_t max_number = std::numeric_limits<std::uint32_t>::max();

// The nodes of a tree up to this size are allocated block by block, which the process heap recycles
// from one document to the next; a larger tree takes its further blocks from chunks of a large page
// each, which cost one page fault each instead of hundreds.
constexpr std::size_t small_tree_size = 8 * large_page_size;

// A tree kept for another document holds at most one block of nodes and these.
constexpr std::size_t small_text_units = 64 * 1024;
constexpr std::size_t small_name_count = 256;

constexpr std::size_t program_name_key_bytes = 7;

// The size (up to 255) above the first seven bytes: equal keys are equal names up to seven bytes.
std::uint64_t program_name_key(std::string_view name) {
  // Each byte shifts the size up by eight bits, so after seven bytes it fills the top byte; "mi"
  // gives 0x026D69. Longer names share a key when size and first seven bytes agree, so they still
  // need a full comparison.
  std::uint64_t key = std::min<std::size_t>(name.size(), 255);
  for (std::size_t i = 0; i < name.size() && i < program_name_key_bytes; ++i) {
    key = key << 8 | static_cast<unsigned char>(name[i]);
  }
  return key;
}

bool takes_children(int type) { return type == xml_element_node || type == xml_document_node; }

}  // namespace

CMlXMLTree::CMlXMLTree() : names{std::u16string_view()} {
  // Room for the names of a MathML document, which uses a few dozen at most.
  nameNumbers.reserve(64);
  Clear();
}

void CMlXMLTree::Clear() {
  // Ids start again, so ids held from before now name other nodes or leftover records. The tables
  // reached by id must be emptied with them, or a new node would inherit the namespace of the old
  // node with its id.
  nextId = 0;
  texts.clear();
  attributeLists.clear();
  namespaces.clear();
  namePrefix.clear();
  // A walk along a child list of the document before knows its place is stale.
  ++edits;
  // Number 0 stands for no node: it is never handed out.
  Create(xml_document_node, {}, {});
  document = Create(xml_document_node, {}, {});
}

// Measures what Clear leaves behind (blocks, text capacity and names) rather than how much the
// current document uses.
bool CMlXMLTree::IsSmall() const {
  return blocks.size() <= 1 && texts.capacity() <= small_text_units && names.size() <= small_name_count;
}

xml_node_id CMlXMLTree::Create(int type, std::u16string_view name, std::u16string_view value) {
  const xml_node_id id = NewNode(type, KeepName(name));
  if (!takes_children(type)) Edit(id).text = {KeepText(value), static_cast<std::uint32_t>(value.size())};
  return id;
}

xml_node_id CMlXMLTree::CreateFromProgram(int type, std::string_view value) {
  const xml_node_id id = NewNode(type, 0);
  const std::size_t start = texts.size();
  append_xml_text(texts, value);
  // The length is known only after conversion, which stops at a null byte, so the limit is tested
  // afterwards and the buffer cut back before throwing.
  if (texts.size() > max_number) {
    texts.resize(start);
    throw std::bad_alloc();
  }
  Edit(id).text = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(texts.size() - start)};
  return id;
}

xml_node_id CMlXMLTree::CreateElement(std::uint32_t name) { return NewNode(xml_element_node, name); }

xml_node_id CMlXMLTree::NewNode(int type, std::uint32_t name) {
  // Stops nextId from wrapping round to 0, the id that stands for no node.
  if (nextId == max_number) throw std::bad_alloc();
  // A cleared tree starts again in the blocks it has.
  if ((nextId >> block_bits) == blocks.size()) AddBlock();
  const xml_node_id id = nextId++;
  CMlXMLTreeNode& node = Edit(id);
  // Every field is set because a fresh block is uninitialised and a reused one still holds an
  // earlier document's nodes.
  node.parent = no_xml_node;
  node.previous = no_xml_node;
  node.next = no_xml_node;
  node.name = name;
  node.type = type;
  node.element = {no_xml_node, no_xml_node, 0, 0};
  return id;
}

void CMlXMLTree::AddBlock() {
  constexpr std::size_t block_size = sizeof(CMlXMLTreeNode) << block_bits;
  constexpr std::size_t blocks_a_chunk = large_page_size / block_size;
  constexpr std::size_t small_blocks = small_tree_size / block_size;
  static_assert(blocks_a_chunk > 0);
  const std::size_t made = blocks.size();
  const bool carved = made >= small_blocks;
  // Carved blocks count through the slots of a chunk and then start over, and slot 0 is what
  // triggers an allocation. A small block is always slot 0, so each gets its own malloc.
  const std::size_t slot = carved ? (made - small_blocks) % blocks_a_chunk : 0;
  if (slot == 0) {
    std::unique_ptr<void, free_memory> fresh(carved ? std::aligned_alloc(large_page_size, large_page_size)
                                                    : std::malloc(block_size));
    if (fresh == nullptr) throw std::bad_alloc();
    if (carved) advise_large_pages(fresh.get(), large_page_size);
    memory.push_back(std::move(fresh));
  }
  blocks.push_back(reinterpret_cast<CMlXMLTreeNode*>(static_cast<char*>(memory.back().get()) + slot * block_size));
}

std::uint32_t CMlXMLTree::KeepName(std::u16string_view name) {
  if (name.empty()) return 0;
  if (const auto found = nameNumbers.find(name); found != nameNumbers.end()) return found->second;
  const auto number = static_cast<std::uint32_t>(names.size());
  const auto kept = nameNumbers.emplace(std::u16string(name), number).first;
  // The view is of the map's own key; a view of the argument would dangle once the caller's text
  // goes.
  names.push_back(kept->first);
  return number;
}

std::uint32_t CMlXMLTree::KeepProgramName(std::string_view prefix, std::string_view name) {
  // The table holds names without their prefix: under "m:" the entry "mi" has the number of
  // "m:mi", which would be wrong under an empty prefix.
  if (prefix != programPrefix) {
    programNames.clear();
    programPrefix = prefix;
  }
  const std::uint64_t key = program_name_key(name);
  const auto known = std::find_if(programNames.begin(), programNames.end(), [&](const program_name& kept) {
    return kept.key == key && (name.size() <= program_name_key_bytes || kept.name == name);
  });
  if (known != programNames.end()) return known->number;
  std::u16string qualified = program_to_xml(prefix);
  append_xml_text(qualified, name);
  // Prefix and name are checked together as one name. A refused one is not kept, so it is
  // converted and checked again next time.
  if (!is_xml_name(qualified)) return 0;
  const std::uint32_t number = KeepName(qualified);
  programNames.push_back({key, std::string(name), number});
  return number;
}

std::uint32_t CMlXMLTree::KeepText(std::u16string_view value) {
  if (texts.size() + value.size() > max_number) throw std::bad_alloc();
  const auto start = static_cast<std::uint32_t>(texts.size());
  texts.append(value);
  return start;
}

std::u16string_view CMlXMLTree::NodeName(xml_node_id id) const {
  switch (At(id).type) {
    case xml_text_node:
      return u"#text";
    case xml_cdata_node:
      return u"#cdata-section";
    case xml_comment_node:
      return u"#comment";
    case xml_document_node:
      return u"#document";
    default:
      return Name(id);
  }
}

std::u16string_view CMlXMLTree::Value(xml_node_id id) const {
  const CMlXMLTreeNode& node = At(id);
  if (takes_children(node.type)) return {};
  return std::u16string_view(texts).substr(node.text.start, node.text.length);
}

void CMlXMLTree::AppendValue(xml_node_id id, std::u16string_view more) {
  CMlXMLTreeNode& node = Edit(id);
  if (takes_children(node.type)) return;
  if (node.text.length + more.size() > max_number) throw std::bad_alloc();
  // Joined in place where the text ends the buffer, as character data after its text node does;
  // moved to the end first otherwise.
  if (node.text.start + node.text.length != texts.size()) {
    // The old piece is copied out first because growing the buffer may move the memory Value
    // points into. With start 10, length 5 and 40 units in the buffer, the text moves to 40 and
    // the added units follow at 45; units 10 to 14 stay unused until Clear.
    const std::u16string old(Value(id));
    node.text.start = KeepText(old);
  }
  KeepText(more);
  node.text.length += static_cast<std::uint32_t>(more.size());
}

std::span<const CMlXMLTreeAttribute> CMlXMLTree::Attributes(xml_node_id id) const {
  const CMlXMLTreeNode& node = At(id);
  if (!takes_children(node.type) || node.element.attributes == 0) return {};
  return attributeLists[node.element.attributes - 1];
}

const CMlXMLTreeAttribute* CMlXMLTree::FindAttribute(xml_node_id id, std::u16string_view attributeName) const {
  for (const CMlXMLTreeAttribute& attribute : Attributes(id)) {
    if (attribute.name == attributeName) return &attribute;
  }
  return nullptr;
}

std::vector<CMlXMLTreeAttribute>& CMlXMLTree::EditAttributes(xml_node_id id) {
  CMlXMLTreeNode& node = Edit(id);
  if (node.element.attributes == 0) {
    attributeLists.emplace_back();
    node.element.attributes = static_cast<std::uint32_t>(attributeLists.size());
  }
  // The reference lasts only until another node gets its first list, which can move the elements
  // of attributeLists.
  return attributeLists[node.element.attributes - 1];
}

std::u16string_view CMlXMLTree::NamespaceOf(xml_node_id id) const {
  const auto found = namespaces.find(id);
  return found != namespaces.end() ? std::u16string_view(found->second) : std::u16string_view();
}

void CMlXMLTree::SetNamespace(xml_node_id id, std::u16string_view namespaceUri) {
  if (!namespaceUri.empty()) namespaces.insert_or_assign(id, std::u16string(namespaceUri));
}

xml_node_id CMlXMLTree::Copy(const CMlXMLTree& source, xml_node_id id, bool deep) {
  const CMlXMLTreeNode& original = source.At(id);
  // Name and value go across as text because name numbers and text positions belong to one tree.
  const xml_node_id copy = Create(original.type, source.Name(id), source.Value(id));
  SetNamespace(copy, source.NamespaceOf(id));
  const std::span<const CMlXMLTreeAttribute> attributes = source.Attributes(id);
  // The span stays usable when both trees are the same: a list that moves as attributeLists grows
  // keeps its elements in place.
  if (!attributes.empty()) EditAttributes(copy).assign(attributes.begin(), attributes.end());
  if (!deep || !takes_children(original.type)) return copy;
  for (xml_node_id child = original.element.first; child != no_xml_node; child = source.At(child).next) {
    Append(copy, Copy(source, child, true));
  }
  return copy;
}

bool CMlXMLTree::HasElementSibling(xml_node_id id) const {
  const xml_node_id parent = At(id).parent;
  if (parent == no_xml_node) return false;
  for (xml_node_id sibling = At(parent).element.first; sibling != no_xml_node; sibling = At(sibling).next) {
    if (sibling != id && At(sibling).type == xml_element_node) return true;
  }
  return false;
}

// Makes every refusal before the first change, so false leaves the tree as it was. The document is
// refused as a parent here; a root element goes in through Append instead.
bool CMlXMLTree::InsertBefore(xml_node_id parent, xml_node_id child, xml_node_id reference) {
  const CMlXMLTreeNode& moved = At(child);
  if (At(parent).type != xml_element_node || moved.type == xml_document_node || child == parent) return false;
  // Only a node with children can hold the parent: a builder's new leaf skips the walk up.
  if (takes_children(moved.type) && moved.element.count != 0) {
    for (xml_node_id ancestor = At(parent).parent; ancestor != no_xml_node; ancestor = At(ancestor).parent) {
      if (ancestor == child) return false;
    }
  }
  if (reference != no_xml_node && At(reference).parent != parent) return false;
  // Going on would unlink the reference itself.
  if (reference == child) return true;
  CMlXMLTreeNode& node = Edit(child);
  // Unlinking comes before the reference's links are read: in A, B, C, moving B before C first
  // makes A the node before C, and B is then linked between them. Otherwise B would become its own
  // previous node.
  if (node.parent != no_xml_node) Unlink(Edit(node.parent), child);
  if (reference == no_xml_node) {
    Append(parent, child);
    return true;
  }
  CMlXMLTreeNode& before = Edit(reference);
  node.parent = parent;
  node.next = reference;
  node.previous = before.previous;
  CMlXMLTreeNode& list = Edit(parent);
  if (before.previous == no_xml_node) {
    list.element.first = child;
  } else {
    Edit(before.previous).next = child;
  }
  before.previous = child;
  ++list.element.count;
  ++edits;
  return true;
}

// The child must be in no list and the parent must take children: old neighbours are not repaired
// here, and another kind of parent would have its text piece overwritten by links.
void CMlXMLTree::Append(xml_node_id parent, xml_node_id child) {
  CMlXMLTreeNode& list = Edit(parent);
  CMlXMLTreeNode& node = Edit(child);
  node.parent = parent;
  node.previous = list.element.last;
  node.next = no_xml_node;
  if (list.element.last == no_xml_node) {
    list.element.first = child;
  } else {
    Edit(list.element.last).next = child;
  }
  list.element.last = child;
  ++list.element.count;
  ++edits;
}

bool CMlXMLTree::Remove(xml_node_id parent, xml_node_id child) {
  if (parent == no_xml_node || At(child).parent != parent) return false;
  Unlink(Edit(parent), child);
  return true;
}

// The list must be the child's own parent, since its first, last and count are corrected here. The
// child keeps its own children and can be inserted again.
void CMlXMLTree::Unlink(CMlXMLTreeNode& list, xml_node_id child) {
  CMlXMLTreeNode& node = Edit(child);
  if (node.previous == no_xml_node) {
    list.element.first = node.next;
  } else {
    Edit(node.previous).next = node.next;
  }
  if (node.next == no_xml_node) {
    list.element.last = node.previous;
  } else {
    Edit(node.next).previous = node.previous;
  }
  node.parent = no_xml_node;
  node.previous = no_xml_node;
  node.next = no_xml_node;
  --list.element.count;
  ++edits;
}
