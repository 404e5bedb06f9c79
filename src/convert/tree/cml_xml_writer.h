#pragma once

#include <string>
#include <string_view>

#include "convert/tree/cml_xml_node.h"

// Serialises nodes as UTF-8 (the Word import hands XML on this way).
class CMlXMLWriter {
 public:
  CMlXMLWriter() = default;
  CMlXMLWriter(const CMlXMLWriter&) = delete;
  CMlXMLWriter& operator=(const CMlXMLWriter&) = delete;

  std::string WriteToString(const CMlXMLNode& node);
  // The whole text as UTF-8, surrogate pairs kept whole, as the XML library's transcoder wrote it:
  // a leading surrogate at the end is dropped, one before any other unit makes a character with it
  // (a space when that lies past U+10FFFF), and a lone trailing surrogate is written as it is.
  static std::string TranscodeToUTF8(std::u16string_view text);
};
