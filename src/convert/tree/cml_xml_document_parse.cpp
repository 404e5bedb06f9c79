#include <algorithm>
#include <memory>
#include <vector>

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_xml_document.h"
#include "convert/tree/cml_xml_library.h"
#include "convert/tree/cml_xml_string.h"
#include "convert/tree/cml_xml_tree.h"

namespace {

// The element depth any reader of the tree may have to walk.
constexpr int max_element_depth = 512;

// Builds our own tree from what the parser reports, by the library's DOM rules: character data next
// to character data (text, entity text, blanks the DTD calls ignorable) makes one text node, and a
// CDATA section stays a node of its own. It refuses elements nested past the depth any reader
// walks.
class tree_builder : public CMlXMLParseEvents {
 public:
  std::unique_ptr<CMlXMLTree> TakeTree() { return std::move(tree_); }
  // Some node stands deeper below the root than max_element_depth.
  bool TooDeep() const { return tooDeep_; }

  bool StartElement(std::u16string_view name, const CMlXMLParsedAttribute* attributes, std::size_t count,
                    bool isEmpty) override {
    // The root is at depth 0; one level past the cap is left for the check after the parse.
    if (!isEmpty && open_.size() > static_cast<std::size_t>(max_element_depth)) return false;
    const xml_node_id node = Add(xml_element_node, name, {});
    if (count != 0) {
      std::vector<CMlXMLTreeAttribute>& list = tree_->EditAttributes(node);
      list.reserve(count);
      for (std::size_t i = 0; i < count; ++i) {
        list.push_back(
            {std::u16string(attributes[i].name), std::u16string(attributes[i].value), attributes[i].specified});
      }
      // The library's DOM hands attributes out in name order.
      std::stable_sort(list.begin(), list.end(),
                       [](const CMlXMLTreeAttribute& a, const CMlXMLTreeAttribute& b) { return a.name < b.name; });
      DeclarationFirst(tree_->Name(node), list);
    }
    if (!isEmpty) open_.push_back(node);
    return true;
  }

  void EndElement() override {
    last_ = open_.back();
    open_.pop_back();
  }

  void Characters(std::u16string_view text, bool cdataSection) override {
    if (open_.empty()) return;
    if (!cdataSection && last_ != no_xml_node && tree_->At(last_).type == xml_text_node) {
      tree_->AppendValue(last_, text);
      return;
    }
    Add(cdataSection ? xml_cdata_node : xml_text_node, {}, text);
  }

  void Comment(std::u16string_view text) override {
    if (!open_.empty()) Add(xml_comment_node, {}, text);
  }

  void ProcessingInstruction(std::u16string_view target, std::u16string_view data) override {
    if (!open_.empty()) Add(xml_processing_instruction_node, target, data);
  }

 private:
  // A node as the last child of the open element, or as the root.
  xml_node_id Add(int type, std::u16string_view name, std::u16string_view value) {
    const xml_node_id parent = open_.empty() ? tree_->Document() : open_.back();
    if (open_.size() > static_cast<std::size_t>(max_element_depth)) tooDeep_ = true;
    const xml_node_id node = tree_->Create(type, name, value);
    tree_->Append(parent, node);
    last_ = node;
    return node;
  }

  // The library's writer puts the declaration of the element's own namespace first.
  static void DeclarationFirst(std::u16string_view name, std::vector<CMlXMLTreeAttribute>& attributes) {
    const std::size_t colon = name.find(u':');
    const std::u16string own =
        colon == std::u16string_view::npos ? u"xmlns" : u"xmlns:" + std::u16string(name.substr(0, colon));
    const auto declaration = std::find_if(attributes.begin(), attributes.end(),
                                          [&](const CMlXMLTreeAttribute& attribute) { return attribute.name == own; });
    if (declaration != attributes.end()) std::rotate(attributes.begin(), declaration, declaration + 1);
  }

  std::unique_ptr<CMlXMLTree> tree_ = std::make_unique<CMlXMLTree>();
  // The elements whose end tag is still to come, the root first.
  std::vector<xml_node_id> open_;
  // The node made or closed last: character data right after a text node joins it.
  xml_node_id last_ = no_xml_node;
  bool tooDeep_ = false;
};

}  // namespace

bool CMlXMLDocument::CreateByXML(std::string_view text) {
  ReleaseDocument();
  const CMlXMLModule* const module = xml_module();
  if (module == nullptr) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML XML library not loaded: " + xml_module_failure());
    return false;
  }
  tree_builder builder;
  std::u16string refusedId;
  switch (module->parse(text, builder, refusedId)) {
    case CMlXMLParseOutcome::parsed:
      break;
    case CMlXMLParseOutcome::entity_refused:
      error.SetError(cml_error_parse,
                     "CMlXMLDocument::CreateByXML External entity refused: " + utf16_to_utf8(refusedId));
      return false;
    case CMlXMLParseOutcome::entity_too_long:
      error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML Entity too long");
      return false;
    case CMlXMLParseOutcome::elements_too_deep:
      error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML Elements nested too deep");
      return false;
    case CMlXMLParseOutcome::parse_exception:
      error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML Parse Exception");
      return false;
    case CMlXMLParseOutcome::out_of_memory:
      error.SetError(cml_error_memory, "CMlXMLDocument::CreateByXML");
      return false;
    case CMlXMLParseOutcome::xml_exception:
      error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML XML Exception");
      return false;
  }
  std::unique_ptr<CMlXMLTree> parsed = builder.TakeTree();
  if (parsed->Root() == no_xml_node) {
    error.SetError(cml_error_parse,
                   "CMlXMLDocument::CreateByXML DOM Element Error or Could not "
                   "get DTD from the path.");
    return false;
  }
  if (builder.TooDeep()) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML Elements nested too deep");
    return false;
  }
  document = std::move(parsed);
  document->namePrefix = readPrefix;
  return true;
}
