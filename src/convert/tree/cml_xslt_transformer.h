#pragma once

#include <string>

#include "convert/tree/cml_xml_module.h"

// Turns XML into other XML with a stylesheet held as a text (the Word import's equation markup into
// MathML), through the XML module. The stylesheet is compiled once, when the transformer is built,
// for every transform that follows. Output is UTF-8. One transformer serves one thread at a time.
class CMlXSLTransformer {
 public:
  explicit CMlXSLTransformer(const std::string& stylesheet);
  ~CMlXSLTransformer();
  CMlXSLTransformer(const CMlXSLTransformer&) = delete;
  CMlXSLTransformer& operator=(const CMlXSLTransformer&) = delete;

  // false when the library did not start, the stylesheet did not compile or the transform fails;
  // out is then unchanged. A text with a document type declaration, stylesheet or input, is
  // refused, so that no entity is ever expanded or loaded.
  bool Transform(const std::string& xml, std::string& out);
  bool IsReady() const { return stylesheet != nullptr; }

 private:
  CMlXSLTStylesheet* stylesheet = nullptr;
};
