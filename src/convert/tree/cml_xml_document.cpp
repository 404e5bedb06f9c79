#include "convert/tree/cml_xml_document.h"

#include <xercesc/util/XMLChar.hpp>

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_xml_string.h"
#include "convert/tree/cml_xml_tree.h"

namespace {

// The DOM refuses names that are not XML names.
bool is_xml_name(const std::u16string& name) { return XERCES_CPP_NAMESPACE::XMLChar1_0::isValidName(name.c_str()); }

}  // namespace

CMlXMLDocument::CMlXMLDocument() {
  if (!library.IsStarted()) error.SetError(cml_error_parse, "CMlXMLDocument::CMlXMLDocument");
}

CMlXMLDocument::~CMlXMLDocument() = default;

void CMlXMLDocument::ReleaseDocument() { document.reset(); }

void CMlXMLDocument::SetPrefix(const std::string& newPrefix) { prefix = newPrefix + ":"; }

void CMlXMLDocument::SetReadPrefix(const std::string& newPrefix) {
  readPrefix = newPrefix;
  if (document != nullptr) document->namePrefix = readPrefix;
}

bool CMlXMLDocument::CreateByRoot(const std::string& rootName, const std::string& namespaceUri) {
  std::u16string name = program_to_xml(rootName);
  if (!library.IsStarted() || !is_xml_name(name)) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByRoot");
    return false;
  }
  auto created = std::make_unique<CMlXMLTree>();
  CMlXMLTreeNode* root = created->Create(xml_element_node, name, {});
  created->SetNamespace(*root, program_to_xml(namespaceUri));
  root->parent = created->Document();
  created->Document()->children.push_back(root);
  created->namePrefix = readPrefix;
  document = std::move(created);
  return true;
}

CMlXMLElement CMlXMLDocument::GetRootElement() {
  CMlXMLTreeNode* root = document != nullptr ? document->Root() : nullptr;
  if (root == nullptr) {
    error.SetError(cml_error_parse, "CMlXMLDocument::GetRootElement");
    return {};
  }
  return CMlXMLElement(CMlXMLNode(root));
}

std::string CMlXMLDocument::GetXML(bool prettyPrint) {
  if (!library.IsStarted()) {
    error.SetError(cml_error_parse, "CMlXMLDocument::GetXML");
    return {};
  }
  const CMlXMLTreeNode* root = document != nullptr ? document->Root() : nullptr;
  std::u16string written;
  if (root == nullptr || !serialize_xml(*root, prettyPrint, written)) return {};
  // Pretty-printing puts a line end before the root element.
  written.erase(0, written.find_first_not_of(u"\r\n"));
  return xml_to_program(written);
}

CMlXMLElement CMlXMLDocument::CreateElement(const std::string& name) {
  if (document == nullptr) return {};
  std::u16string qualified = program_to_xml(prefix + name);
  if (!is_xml_name(qualified)) return {};
  return CMlXMLElement(CMlXMLNode(document->Create(xml_element_node, qualified, {})));
}

CMlXMLText CMlXMLDocument::CreateTextNode(const std::string& text) {
  if (document == nullptr) return {};
  return CMlXMLText(document->Create(xml_text_node, {}, program_to_xml(text)));
}

CMlXMLComment CMlXMLDocument::CreateComment(const std::string& text) {
  if (document == nullptr) return {};
  return CMlXMLComment(document->Create(xml_comment_node, {}, program_to_xml(text)));
}

CMlXMLEntityReference CMlXMLDocument::CreateEntityReference(const std::string& name) {
  if (document == nullptr) return {};
  std::u16string entity = program_to_xml(name);
  if (!is_xml_name(entity)) return {};
  return CMlXMLEntityReference(document->Create(xml_entity_reference_node, entity, {}));
}

CMlXMLNode CMlXMLDocument::ImportNode(const CMlXMLNode& node, bool deep) {
  if (document == nullptr || node.IsEmpty() || node.GetNodeType() == xml_document_node) return {};
  return CMlXMLNode(document->Copy(*node.GetNode(), deep));
}
