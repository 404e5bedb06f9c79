#include "convert/tree/cml_xml_document.h"

#include <algorithm>

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_xml_chars.h"
#include "convert/tree/cml_xml_string.h"
#include "convert/tree/cml_xml_tree.h"

namespace {

constexpr std::size_t name_key_bytes = 7;

// The size (up to 255) above the first seven bytes: equal keys are equal names up to seven bytes.
std::uint64_t name_key(std::string_view name) {
  std::uint64_t key = std::min<std::size_t>(name.size(), 255);
  for (std::size_t i = 0; i < name.size() && i < name_key_bytes; ++i) {
    key = key << 8 | static_cast<unsigned char>(name[i]);
  }
  return key;
}

}  // namespace

CMlXMLDocument::CMlXMLDocument() = default;

CMlXMLDocument::~CMlXMLDocument() = default;

void CMlXMLDocument::ReleaseDocument() {
  document.reset();
  elementNames.clear();
}

void CMlXMLDocument::SetPrefix(const std::string& newPrefix) {
  prefix = newPrefix + ":";
  elementNames.clear();
}

void CMlXMLDocument::SetReadPrefix(const std::string& newPrefix) {
  readPrefix = newPrefix;
  if (document != nullptr) document->namePrefix = readPrefix;
}

bool CMlXMLDocument::CreateByRoot(const std::string& rootName, const std::string& namespaceUri) {
  std::u16string name = program_to_xml(rootName);
  if (!is_xml_name(name)) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByRoot");
    return false;
  }
  auto created = std::make_unique<CMlXMLTree>();
  const xml_node_id root = created->Create(xml_element_node, name, {});
  created->SetNamespace(root, program_to_xml(namespaceUri));
  created->Append(created->Document(), root);
  created->namePrefix = readPrefix;
  document = std::move(created);
  elementNames.clear();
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
  const std::uint64_t key = name_key(name);
  auto known = std::find_if(elementNames.begin(), elementNames.end(), [&](const element_name& element) {
    return element.key == key && (name.size() <= name_key_bytes || element.name == name);
  });
  if (known == elementNames.end()) {
    const std::u16string qualified = program_to_xml(prefix + std::string(name));
    if (!is_xml_name(qualified)) return {};
    elementNames.push_back({key, std::string(name), document->KeepName(qualified)});
    known = elementNames.end() - 1;
  }
  return CMlXMLElement(CMlXMLNode(document.get(), document->CreateElement(known->number)));
}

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
  if (!is_xml_name(entity)) return {};
  return CMlXMLEntityReference(document.get(), document->Create(xml_entity_reference_node, entity, {}));
}

CMlXMLNode CMlXMLDocument::ImportNode(const CMlXMLNode& node, bool deep) {
  if (document == nullptr || node.IsEmpty() || node.GetNodeType() == xml_document_node) return {};
  return CMlXMLNode(document.get(), document->Copy(*node.GetTree(), node.GetId(), deep));
}
