/*
 * Builds an XML document on a node tree that the document owns, and hands out elements, texts and
 * other nodes as handles into that tree. CreateByRoot has to set up a tree before the Create
 * methods shown here give anything but empty handles. New nodes are not attached until the caller
 * appends them. A small tree is emptied and kept for the thread's next document when its owner
 * lets go of it, which saves building a new one.
 */
#include "convert/tree/cml_xml_document.h"

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_xml_chars.h"
#include "convert/tree/cml_xml_string.h"
#include "convert/tree/cml_xml_tree.h"

namespace {

// The tree of the document a thread released last, emptied, for the next document it builds.
thread_local std::unique_ptr<CMlXMLTree> spare_tree;

std::unique_ptr<CMlXMLTree> new_tree() {
  // The explicit move is needed because spare_tree is not a local variable. It leaves the spare
  // null, so two live documents never share a tree.
  if (spare_tree != nullptr) return std::move(spare_tree);
  return std::make_unique<CMlXMLTree>();
}

}  // namespace

CMlXMLDocument::CMlXMLDocument() = default;

CMlXMLDocument::~CMlXMLDocument() { ReleaseDocument(); }

// Handles made earlier refer to the tree by plain pointer and must not be used after this call. A
// tree that is no longer small is freed, so that a thread does not hold on to a large one.
void CMlXMLDocument::ReleaseDocument() {
  if (document == nullptr || !document->IsSmall()) {
    document.reset();
    return;
  }
  // Emptied before it is stored, so the next document starts without old nodes. An earlier spare
  // is freed by the assignment.
  document->Clear();
  spare_tree = std::move(document);
}

void CMlXMLDocument::SetPrefix(const std::string& newPrefix) { prefix = newPrefix + ":"; }

// Kept in the document as well as set on the current tree, so that a tree created later gets it
// too.
void CMlXMLDocument::SetReadPrefix(const std::string& newPrefix) {
  readPrefix = newPrefix;
  if (document != nullptr) document->namePrefix = readPrefix;
}

// The root name is used as given, without the prefix that CreateElement adds. It is checked before
// the old tree is released, so a bad name sets the error and leaves the current document
// untouched.
bool CMlXMLDocument::CreateByRoot(const std::string& rootName, const std::string& namespaceUri) {
  std::u16string name = program_to_xml(rootName);
  if (!is_xml_name(name)) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByRoot");
    return false;
  }
  // Released before new_tree is called, so a small old tree can be reused at once.
  ReleaseDocument();
  std::unique_ptr<CMlXMLTree> created = new_tree();
  const xml_node_id root = created->Create(xml_element_node, name, {});
  created->SetNamespace(root, program_to_xml(namespaceUri));
  created->Append(created->Document(), root);
  created->namePrefix = readPrefix;
  document = std::move(created);
  return true;
}

CMlXMLElement CMlXMLDocument::GetRootElement() {
  const xml_node_id root = document != nullptr ? document->Root() : no_xml_node;
  if (root == no_xml_node) {
    error.SetError(cml_error_parse, "CMlXMLDocument::GetRootElement");
    return {};
  }
  return CMlXMLElement(CMlXMLNode(document.get(), root));
}

// Returns an empty string both for a missing root and for a failed serialisation, without setting
// the error in either case.
std::string CMlXMLDocument::GetXML(bool prettyPrint) {
  const xml_node_id root = document != nullptr ? document->Root() : no_xml_node;
  std::string written;
  if (root == no_xml_node || !serialize_xml(*document, root, prettyPrint, written)) return {};
  // Pretty-printing puts a line end before the root element.
  written.erase(0, written.find_first_not_of("\r\n"));
  return written;
}

CMlXMLElement CMlXMLDocument::CreateElement(std::string_view name) {
  if (document == nullptr) return {};
  const std::uint32_t number = document->KeepProgramName(prefix, name);
  // Number 0 means the prefixed name was not accepted, and the caller gets an empty element.
  if (number == 0) return {};
  return CMlXMLElement(CMlXMLNode(document.get(), document->CreateElement(number)));
}

// The text is not checked here. A character XML forbids shows up only when GetXML returns an empty
// string.
CMlXMLText CMlXMLDocument::CreateTextNode(std::string_view text) {
  if (document == nullptr) return {};
  return CMlXMLText(document.get(), document->CreateFromProgram(xml_text_node, text));
}

CMlXMLComment CMlXMLDocument::CreateComment(const std::string& text) {
  if (document == nullptr) return {};
  return CMlXMLComment(document.get(), document->CreateFromProgram(xml_comment_node, text));
}

CMlXMLEntityReference CMlXMLDocument::CreateEntityReference(const std::string& name) {
  if (document == nullptr) return {};
  std::u16string entity = program_to_xml(name);
  // A name that is not an XML name gives an empty handle and sets no error.
  if (!is_xml_name(entity)) return {};
  return CMlXMLEntityReference(document.get(), document->Create(xml_entity_reference_node, entity, {}));
}

// Copies the node into this document's tree, with its subtree when deep is set. The copy has no
// parent until it is appended. Document nodes are refused.
CMlXMLNode CMlXMLDocument::ImportNode(const CMlXMLNode& node, bool deep) {
  if (document == nullptr || node.IsEmpty() || node.GetNodeType() == xml_document_node) return {};
  return CMlXMLNode(document.get(), document->Copy(*node.GetTree(), node.GetId(), deep));
}
