#pragma once

#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>

// For the parses of outside XML: validity errors and warnings neither stop nor fail the parse,
// and nothing is printed; a fatal error ends it with the library's parse exception.
class CMlXMLParseErrors : public XERCES_CPP_NAMESPACE::ErrorHandler {
 public:
  void warning(const XERCES_CPP_NAMESPACE::SAXParseException&) override {}
  void error(const XERCES_CPP_NAMESPACE::SAXParseException&) override {}
  void fatalError(const XERCES_CPP_NAMESPACE::SAXParseException& fault) override { throw fault; }
  void resetErrors() override {}
};
