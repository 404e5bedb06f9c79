#pragma once

#include <string>
#include <string_view>

#include "convert/tree/cml_xml_library.h"
#include "convert/tree/cml_xml_node.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMLSSerializer;
XERCES_CPP_NAMESPACE_END

// Serialises nodes as UTF-8 (the Word import hands XML on this way).
class CMlXMLWriter {
 public:
  CMlXMLWriter();
  ~CMlXMLWriter();
  CMlXMLWriter(const CMlXMLWriter&) = delete;
  CMlXMLWriter& operator=(const CMlXMLWriter&) = delete;

  std::string WriteToString(const CMlXMLNode& node);
  // The whole text as UTF-8, surrogate pairs kept whole; empty when the library has no UTF-8
  // transcoder.
  static std::string TranscodeToUTF8(std::u16string_view text);

 private:
  CMlXMLLibrary library;
  XERCES_CPP_NAMESPACE::DOMLSSerializer* serializer = nullptr;
};
