#include <algorithm>
#include <memory>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_xml_document.h"
#include "convert/tree/cml_xml_entity_resolver.h"
#include "convert/tree/cml_xml_parse_errors.h"
#include "convert/tree/cml_xml_tree.h"

using namespace XERCES_CPP_NAMESPACE;

namespace {

// Caps against hostile input: entity expansions in one parse (the MathML DTD needs a few
// thousand), and the element depth any reader of the tree may have to walk.
constexpr XMLSize_t entity_expansion_limit = 20000;
constexpr int max_element_depth = 512;

// The replacement text of a general entity is capped too, and so is the text all expansions
// together make, counted as they happen.
constexpr XMLSize_t max_entity_length = 4096;
constexpr XMLSize_t max_expanded_length = 1 << 20;

struct entity_too_long {};
struct elements_too_deep {};

// A reference to a general entity in an entity's text: "&" and a name, not a character reference.
bool refers_to_general_entity(const XMLCh* text) {
  for (const XMLCh* c = text; c != nullptr && *c != 0; ++c) {
    if (c[0] == u'&' && c[1] != 0 && c[1] != u'#') return true;
  }
  return false;
}

// Refuses what makes a small document large while the parse runs: an entity built of other
// entities (the expansion bomb, refused at its declaration), expansions past a total text, and
// elements nested past the depth any reader walks.
class capped_parser : public XercesDOMParser {
 public:
  // Before each parse: the counts belong to one document.
  void ResetCounts() {
    expanded_ = 0;
    depth_ = 0;
  }

  void entityDecl(const DTDEntityDecl& declaration, const bool isPEDecl, const bool isIgnored) override {
    if (!isPEDecl &&
        (declaration.getValueLen() > max_entity_length || refers_to_general_entity(declaration.getValue()))) {
      throw entity_too_long{};
    }
    XercesDOMParser::entityDecl(declaration, isPEDecl, isIgnored);
  }

  void startEntityReference(const XMLEntityDecl& entity) override {
    expanded_ += entity.getValueLen();
    if (expanded_ > max_expanded_length) throw entity_too_long{};
    XercesDOMParser::startEntityReference(entity);
  }

  void startElement(const XMLElementDecl& element, const unsigned int urlId, const XMLCh* const prefix,
                    const RefVectorOf<XMLAttr>& attributes, const XMLSize_t attributeCount, const bool isEmpty,
                    const bool isRoot) override {
    // The root is at depth 0 of the tree's check after the parse, which this one never loosens.
    if (!isEmpty && ++depth_ > max_element_depth + 1) throw elements_too_deep{};
    XercesDOMParser::startElement(element, urlId, prefix, attributes, attributeCount, isEmpty, isRoot);
  }

  void endElement(const XMLElementDecl& element, const unsigned int urlId, const bool isRoot,
                  const XMLCh* const prefix) override {
    --depth_;
    XercesDOMParser::endElement(element, urlId, isRoot, prefix);
  }

 private:
  XMLSize_t expanded_ = 0;
  int depth_ = 0;
};

// The parser of this thread with its settings, made at the thread's first parse and used for every
// later one: making it costs more than parsing a typical equation. The scanner starts each parse
// afresh (no grammar, entity or count is kept from the one before); a parse that throws takes the
// parser with it, so that the next one starts from a new parser.
struct reused_parser {
  capped_parser parser;
  SecurityManager security;

  reused_parser() {
    // Validity errors would change nothing, and a validating parse reads the external DTD subset,
    // for which the library leaks a declaration; the bundled DTD comes in as a parameter entity.
    parser.setValidationScheme(XercesDOMParser::Val_Never);
    parser.setLoadExternalDTD(false);
    parser.setDoNamespaces(true);
    parser.setDoSchema(false);
    parser.setLoadSchema(false);
    parser.setCreateEntityReferenceNodes(false);
    parser.setIncludeIgnorableWhitespace(true);
    parser.setDisableDefaultEntityResolution(true);
    security.setEntityExpansionLimit(entity_expansion_limit);
    parser.setSecurityManager(&security);
  }
};

thread_local std::unique_ptr<reused_parser> thread_parser;

// Lends the thread's parser to one parse with that parse's resolver and error handler, and takes
// them back after it; the parser is dropped unless the parse ran to its end.
class parser_loan {
 public:
  parser_loan(XMLEntityResolver& resolver, ErrorHandler& errors) {
    if (thread_parser == nullptr) thread_parser = std::make_unique<reused_parser>();
    parser_ = &thread_parser->parser;
    parser_->ResetCounts();
    parser_->setXMLEntityResolver(&resolver);
    parser_->setErrorHandler(&errors);
  }
  ~parser_loan() {
    if (!finished_) {
      thread_parser.reset();
      return;
    }
    parser_->setXMLEntityResolver(nullptr);
    parser_->setErrorHandler(nullptr);
  }
  parser_loan(const parser_loan&) = delete;
  parser_loan& operator=(const parser_loan&) = delete;

  capped_parser& Parser() { return *parser_; }
  void Finished() { finished_ = true; }

 private:
  capped_parser* parser_;
  bool finished_ = false;
};

bool deeper_than(const DOMNode* root, int limit) {
  int depth = 0;
  const DOMNode* node = root;
  while (node != nullptr) {
    if (node->getFirstChild() != nullptr) {
      node = node->getFirstChild();
      if (++depth > limit) return true;
      continue;
    }
    while (node != nullptr && node != root && node->getNextSibling() == nullptr) {
      node = node->getParentNode();
      --depth;
    }
    if (node == nullptr || node == root) return false;
    node = node->getNextSibling();
  }
  return false;
}

std::u16string text_of(const XMLCh* text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

bool is_kept(int type) {
  return type == xml_element_node || type == xml_text_node || type == xml_cdata_node ||
         type == xml_entity_reference_node || type == xml_processing_instruction_node || type == xml_comment_node;
}

// A parsed node with its subtree, in a store of our own. Only the kinds of node that can stand
// inside an element are kept; the depth is capped before the copy.
CMlXMLTreeNode* copy_node(const DOMNode& from, CMlXMLTree& tree) {
  const int type = from.getNodeType();
  const bool named =
      type == xml_element_node || type == xml_entity_reference_node || type == xml_processing_instruction_node;
  CMlXMLTreeNode* copy =
      tree.Create(type, named ? text_of(from.getNodeName()) : std::u16string(), text_of(from.getNodeValue()));
  if (const DOMNamedNodeMap* attributes = from.getAttributes(); attributes != nullptr) {
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
      const auto* attribute = static_cast<const DOMAttr*>(attributes->item(i));
      copy->attributes.push_back({text_of(attribute->getName()), text_of(attribute->getValue()), attribute->getSpecified()});
    }
  }
  if (type == xml_element_node) {
    // The library's writer puts the declaration of the element's own namespace first.
    const std::size_t colon = copy->name.find(u':');
    const std::u16string own = colon == std::u16string::npos ? u"xmlns" : u"xmlns:" + copy->name.substr(0, colon);
    auto& attributes = copy->attributes;
    const auto declaration = std::find_if(attributes.begin(), attributes.end(),
                                          [&](const CMlXMLTreeAttribute& attribute) { return attribute.name == own; });
    if (declaration != attributes.end()) std::rotate(attributes.begin(), declaration, declaration + 1);
  }
  for (const DOMNode* child = from.getFirstChild(); child != nullptr; child = child->getNextSibling()) {
    if (!is_kept(child->getNodeType())) continue;
    CMlXMLTreeNode* childCopy = copy_node(*child, tree);
    childCopy->parent = copy;
    copy->children.push_back(childCopy);
  }
  return copy;
}

std::unique_ptr<CMlXMLTree> copy_of(const DOMDocument& parsed) {
  auto tree = std::make_unique<CMlXMLTree>();
  CMlXMLTreeNode* root = copy_node(*parsed.getDocumentElement(), *tree);
  root->parent = tree->Document();
  tree->Document()->children.push_back(root);
  return tree;
}

}  // namespace

bool CMlXMLDocument::CreateByXML(std::string_view text) {
  ReleaseDocument();
  if (!library.IsStarted()) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML XML Exception");
    return false;
  }
  try {
    const MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "memory_buffer",
                                   false);
    CMlXMLEntityResolver resolver;
    CMlXMLParseErrors errors;
    parser_loan loan(resolver, errors);
    loan.Parser().parse(source);
    DOMDocument* parsed = loan.Parser().adoptDocument();
    loan.Finished();
    if (resolver.Refused()) {
      if (parsed != nullptr) parsed->release();
      error.SetError(cml_error_parse,
                           "CMlXMLDocument::CreateByXML External entity refused: " + resolver.RefusedId());
      return false;
    }
    if (parsed == nullptr || parsed->getDocumentElement() == nullptr) {
      if (parsed != nullptr) parsed->release();
      error.SetError(cml_error_parse,
                           "CMlXMLDocument::CreateByXML DOM Element Error or Could not get DTD from the path.");
      return false;
    }
    if (deeper_than(parsed->getDocumentElement(), max_element_depth)) {
      parsed->release();
      error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML Elements nested too deep");
      return false;
    }
    document = copy_of(*parsed);
    document->namePrefix = readPrefix;
    parsed->release();
    return true;
  } catch (const entity_too_long&) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML Entity too long");
  } catch (const elements_too_deep&) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML Elements nested too deep");
  } catch (const SAXParseException&) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML Parse Exception");
  } catch (const OutOfMemoryException&) {
    error.SetError(cml_error_memory, "CMlXMLDocument::CreateByXML");
  } catch (const XMLException&) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML XML Exception");
  } catch (const DOMException&) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML DOM Exception");
  }
  return false;
}
