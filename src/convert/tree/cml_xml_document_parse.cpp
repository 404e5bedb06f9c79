#include <algorithm>
#include <memory>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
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

// Builds our own tree while the scanner reads, by the library's DOM rules: character data next to
// character data (text, entity text, blanks the DTD calls ignorable) makes one text node, a CDATA
// section stays a node of its own, and only what stands inside the root element is kept. It also
// refuses what makes a small document large while the parse runs: an entity built of other
// entities (the expansion bomb, refused at its declaration), expansions past a total text, and
// elements nested past the depth any reader walks.
class tree_builder : public SAXParser {
 public:
  // The scanner reports the document and its DTD to the parser only while handlers are set; the
  // parser's own callbacks below take every report, so the handlers themselves hear nothing.
  tree_builder() {
    setDocumentHandler(&unheard_);
    setDTDHandler(&unheard_);
  }

  // Before each parse: the tree and the counts belong to one document.
  void Begin() {
    tree_ = std::make_unique<CMlXMLTree>();
    open_.clear();
    last_ = no_xml_node;
    expanded_ = 0;
    tooDeep_ = false;
  }

  std::unique_ptr<CMlXMLTree> TakeTree() { return std::move(tree_); }
  // Some node stands deeper below the root than max_element_depth.
  bool TooDeep() const { return tooDeep_; }

  void entityDecl(const DTDEntityDecl& declaration, const bool isPEDecl, const bool isIgnored) override {
    if (!isPEDecl &&
        (declaration.getValueLen() > max_entity_length || refers_to_general_entity(declaration.getValue()))) {
      throw entity_too_long{};
    }
    SAXParser::entityDecl(declaration, isPEDecl, isIgnored);
  }

  void startEntityReference(const XMLEntityDecl& entity) override {
    expanded_ += entity.getValueLen();
    if (expanded_ > max_expanded_length) throw entity_too_long{};
  }

  void startElement(const XMLElementDecl& element, const unsigned int urlId, const XMLCh* const prefix,
                    const RefVectorOf<XMLAttr>& attributes, const XMLSize_t attributeCount, const bool isEmpty,
                    const bool) override {
    // The root is at depth 0; one level past the cap is left for the check after the parse.
    if (!isEmpty && open_.size() > static_cast<std::size_t>(max_element_depth)) throw elements_too_deep{};
    const bool prefixed = urlId != getScanner().getEmptyNamespaceId() && prefix != nullptr && *prefix != 0;
    const std::u16string name =
        prefixed ? std::u16string(prefix) + u':' + element.getBaseName() : element.getBaseName();
    const xml_node_id node = Add(xml_element_node, name, {});
    if (attributeCount != 0) {
      std::vector<CMlXMLTreeAttribute>& list = tree_->EditAttributes(node);
      list.reserve(attributeCount);
      for (XMLSize_t i = 0; i < attributeCount; ++i) {
        const XMLAttr& attribute = *attributes.elementAt(i);
        list.push_back({attribute.getQName(), attribute.getValue(), attribute.getSpecified()});
      }
      // The library's DOM hands attributes out in name order.
      std::stable_sort(list.begin(), list.end(),
                       [](const CMlXMLTreeAttribute& a, const CMlXMLTreeAttribute& b) { return a.name < b.name; });
      DeclarationFirst(tree_->Name(node), list);
    }
    if (!isEmpty) open_.push_back(node);
  }

  void endElement(const XMLElementDecl&, const unsigned int, const bool, const XMLCh* const) override {
    last_ = open_.back();
    open_.pop_back();
  }

  void docCharacters(const XMLCh* const text, const XMLSize_t length, const bool cdataSection) override {
    if (open_.empty()) return;
    if (!cdataSection && last_ != no_xml_node && tree_->At(last_).type == xml_text_node) {
      tree_->AppendValue(last_, std::u16string_view(text, length));
      return;
    }
    Add(cdataSection ? xml_cdata_node : xml_text_node, {}, std::u16string_view(text, length));
  }

  void ignorableWhitespace(const XMLCh* const text, const XMLSize_t length, const bool) override {
    docCharacters(text, length, false);
  }

  void docComment(const XMLCh* const text) override {
    if (!open_.empty()) Add(xml_comment_node, {}, text);
  }

  void docPI(const XMLCh* const target, const XMLCh* const data) override {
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

  HandlerBase unheard_;
  std::unique_ptr<CMlXMLTree> tree_;
  // The elements whose end tag is still to come, the root first.
  std::vector<xml_node_id> open_;
  // The node made or closed last: character data right after a text node joins it.
  xml_node_id last_ = no_xml_node;
  XMLSize_t expanded_ = 0;
  bool tooDeep_ = false;
};

// The parser of this thread with its settings, made at the thread's first parse and used for every
// later one: making it costs more than parsing a typical equation. The scanner starts each parse
// afresh (no grammar, entity or count is kept from the one before); a parse that throws takes the
// parser with it, so that the next one starts from a new parser.
struct reused_parser {
  tree_builder parser;
  SecurityManager security;

  reused_parser() {
    // Validity errors would change nothing, and a validating parse reads the external DTD subset,
    // for which the library leaks a declaration; the bundled DTD comes in as a parameter entity.
    parser.setValidationScheme(SAXParser::Val_Never);
    parser.setLoadExternalDTD(false);
    parser.setDoNamespaces(true);
    parser.setDoSchema(false);
    parser.setLoadSchema(false);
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
    parser_->Begin();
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

  tree_builder& Parser() { return *parser_; }
  void Finished() { finished_ = true; }

 private:
  tree_builder* parser_;
  bool finished_ = false;
};

}  // namespace

bool CMlXMLDocument::CreateByXML(std::string_view text) {
  ReleaseDocument();
  if (!library.IsStarted()) {
    error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML XML Exception");
    return false;
  }
  try {
    const MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "memory_buffer", false);
    CMlXMLEntityResolver resolver;
    CMlXMLParseErrors errors;
    parser_loan loan(resolver, errors);
    loan.Parser().parse(source);
    loan.Finished();
    std::unique_ptr<CMlXMLTree> parsed = loan.Parser().TakeTree();
    if (resolver.Refused()) {
      error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML External entity refused: " + resolver.RefusedId());
      return false;
    }
    if (parsed->Root() == no_xml_node) {
      error.SetError(cml_error_parse,
                     "CMlXMLDocument::CreateByXML DOM Element Error or Could not get DTD from the path.");
      return false;
    }
    if (loan.Parser().TooDeep()) {
      error.SetError(cml_error_parse, "CMlXMLDocument::CreateByXML Elements nested too deep");
      return false;
    }
    document = std::move(parsed);
    document->namePrefix = readPrefix;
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
  }
  return false;
}
