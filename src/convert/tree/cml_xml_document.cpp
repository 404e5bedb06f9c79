#include "convert/tree/cml_xml_document.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_string.h"

using namespace XERCES_CPP_NAMESPACE;

namespace {

constexpr int parse_error = 2;

DOMImplementationLS* ls_implementation() {
  static const char16_t feature[] = u"LS";
  return dynamic_cast<DOMImplementationLS*>(DOMImplementationRegistry::getDOMImplementation(feature));
}

}  // namespace

CMlXMLDocument::CMlXMLDocument() {
  if (!library.IsStarted()) ReportConverterError(parse_error, "CMlXMLDocument::CMlXMLDocument");
}

CMlXMLDocument::~CMlXMLDocument() { ReleaseDocument(); }

void CMlXMLDocument::ReleaseDocument() {
  if (document != nullptr) document->release();
  document = nullptr;
}

void CMlXMLDocument::SetPrefix(const std::string& newPrefix) { prefix = newPrefix + ":"; }

bool CMlXMLDocument::CreateByRoot(const std::string& rootName, const std::string& namespaceUri) {
  try {
    DOMImplementation* implementation = library.IsStarted() ? DOMImplementationRegistry::getDOMImplementation(u"LS") : nullptr;
    if (implementation == nullptr) {
      ReportConverterError(parse_error, "CMlXMLDocument::CreateByRoot");
      return false;
    }
    DOMDocument* created = implementation->createDocument(
        namespaceUri.empty() ? nullptr : CMlXMLString(namespaceUri).Get(), CMlXMLString(rootName).Get(), nullptr,
        XMLPlatformUtils::fgMemoryManager);
    ReleaseDocument();
    document = created;
    return true;
  } catch (const XMLException&) {
  } catch (const DOMException&) {
  }
  ReportConverterError(parse_error, "CMlXMLDocument::CreateByRoot");
  return false;
}

CMlXMLElement CMlXMLDocument::GetRootElement() {
  DOMElement* root = document != nullptr ? document->getDocumentElement() : nullptr;
  if (root == nullptr) {
    ReportConverterError(parse_error, "CMlXMLDocument::GetRootElement");
    return {};
  }
  return CMlXMLElement(CMlXMLNode(root));
}

std::string CMlXMLDocument::GetXML(bool prettyPrint) {
  DOMImplementationLS* implementation = library.IsStarted() ? ls_implementation() : nullptr;
  if (implementation == nullptr) {
    ReportConverterError(parse_error, "CMlXMLDocument::GetXML");
    return {};
  }
  if (document == nullptr || document->getDocumentElement() == nullptr) return {};
  DOMLSSerializer* serializer = implementation->createLSSerializer(XMLPlatformUtils::fgMemoryManager);
  std::string text;
  try {
    DOMConfiguration* config = serializer->getDomConfig();
    if (config->canSetParameter(XMLUni::fgDOMWRTFormatPrettyPrint, prettyPrint)) {
      config->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, prettyPrint);
    }
    XMLCh* written = serializer->writeToString(document->getDocumentElement());
    text = xml_to_program(written);
    // Pretty-printing puts a line end before the root element.
    text.erase(0, text.find_first_not_of("\r\n"));
    XMLString::release(&written, XMLPlatformUtils::fgMemoryManager);
  } catch (const XMLException&) {
    ReportConverterError(parse_error, "CMlXMLDocument::GetXML");
  } catch (const DOMException&) {
    ReportConverterError(parse_error, "CMlXMLDocument::GetXML");
  }
  serializer->release();
  return text;
}

CMlXMLElement CMlXMLDocument::CreateElement(const std::string& name) {
  if (document == nullptr) return {};
  try {
    return CMlXMLElement(CMlXMLNode(document->createElement(CMlXMLString(prefix + name).Get())));
  } catch (const DOMException&) {
    return {};
  }
}

CMlXMLText CMlXMLDocument::CreateTextNode(const std::string& text) {
  if (document == nullptr) return {};
  return CMlXMLText(document->createTextNode(CMlXMLString(text).Get()));
}

CMlXMLComment CMlXMLDocument::CreateComment(const std::string& text) {
  if (document == nullptr) return {};
  return CMlXMLComment(document->createComment(CMlXMLString(text).Get()));
}

CMlXMLEntityReference CMlXMLDocument::CreateEntityReference(const std::string& name) {
  if (document == nullptr) return {};
  try {
    return CMlXMLEntityReference(document->createEntityReference(CMlXMLString(name).Get()));
  } catch (const DOMException&) {
    return {};
  }
}

CMlXMLNode CMlXMLDocument::ImportNode(const CMlXMLNode& node, bool deep) {
  if (document == nullptr || node.IsEmpty()) return {};
  try {
    return CMlXMLNode(document->importNode(node.GetNode(), deep));
  } catch (const DOMException&) {
    return {};
  }
}
