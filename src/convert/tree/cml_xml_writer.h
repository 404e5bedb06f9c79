#pragma once

#include <string>
#include <string_view>

#include "convert/tree/cml_xml_library.h"
#include "convert/tree/cml_xml_node.h"

// Serialises nodes as UTF-8 (the Word import hands XML on this way).
class CMlXMLWriter {
 public:
  CMlXMLWriter() = default;
  CMlXMLWriter(const CMlXMLWriter&) = delete;
  CMlXMLWriter& operator=(const CMlXMLWriter&) = delete;

  std::string WriteToString(const CMlXMLNode& node);
  // The whole text as UTF-8, surrogate pairs kept whole; empty when the library has no UTF-8
  // transcoder.
  static std::string TranscodeToUTF8(std::u16string_view text);

 private:
  CMlXMLLibrary library;
};
