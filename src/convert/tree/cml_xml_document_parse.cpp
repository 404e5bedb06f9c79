#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_document.h"
#include "convert/tree/cml_xml_entity_resolver.h"
#include "convert/tree/cml_xml_parse_errors.h"

using namespace XERCES_CPP_NAMESPACE;

namespace {

constexpr int memory_error = 1;
constexpr int parse_error = 2;

// Caps against hostile input: entity expansions in one parse (the MathML DTD needs a few
// thousand), and the element depth any reader of the tree may have to walk.
constexpr XMLSize_t entity_expansion_limit = 20000;
constexpr int max_element_depth = 512;

// The replacement text of a general entity is capped too, so that the expansion limit also
// bounds the text that all expansions together make.
constexpr XMLSize_t max_entity_length = 4096;

struct entity_too_long {};

class capped_parser : public XercesDOMParser {
 public:
  void entityDecl(const DTDEntityDecl& declaration, const bool isPEDecl, const bool isIgnored) override {
    if (!isPEDecl && declaration.getValueLen() > max_entity_length) throw entity_too_long{};
    XercesDOMParser::entityDecl(declaration, isPEDecl, isIgnored);
  }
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

}  // namespace

bool CMlXMLDocument::CreateByXML(std::string_view text) {
  ReleaseDocument();
  if (!library.IsStarted()) {
    ReportConverterError(parse_error, "CMlXMLDocument::CreateByXML XML Exception");
    return false;
  }
  try {
    const MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "memory_buffer",
                                   false);
    capped_parser parser;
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
    CMlXMLEntityResolver resolver;
    parser.setXMLEntityResolver(&resolver);
    CMlXMLParseErrors errors;
    parser.setErrorHandler(&errors);
    SecurityManager security;
    security.setEntityExpansionLimit(entity_expansion_limit);
    parser.setSecurityManager(&security);

    parser.parse(source);
    if (resolver.Refused()) {
      ReportConverterError(parse_error, "CMlXMLDocument::CreateByXML External entity refused: " + resolver.RefusedId());
      return false;
    }
    DOMDocument* parsed = parser.adoptDocument();
    if (parsed == nullptr || parsed->getDocumentElement() == nullptr) {
      if (parsed != nullptr) parsed->release();
      ReportConverterError(parse_error,
                           "CMlXMLDocument::CreateByXML DOM Element Error or Could not get DTD from the path.");
      return false;
    }
    if (deeper_than(parsed->getDocumentElement(), max_element_depth)) {
      parsed->release();
      ReportConverterError(parse_error, "CMlXMLDocument::CreateByXML Elements nested too deep");
      return false;
    }
    document = parsed;
    return true;
  } catch (const entity_too_long&) {
    ReportConverterError(parse_error, "CMlXMLDocument::CreateByXML Entity too long");
  } catch (const SAXParseException&) {
    ReportConverterError(parse_error, "CMlXMLDocument::CreateByXML Parse Exception");
  } catch (const OutOfMemoryException&) {
    ReportConverterError(memory_error, "CMlXMLDocument::CreateByXML");
  } catch (const XMLException&) {
    ReportConverterError(parse_error, "CMlXMLDocument::CreateByXML XML Exception");
  } catch (const DOMException&) {
    ReportConverterError(parse_error, "CMlXMLDocument::CreateByXML DOM Exception");
  }
  return false;
}
