#pragma once

#include <string>

// Turns XML into other XML with a stylesheet held as a text (the Word import's equation markup into
// MathML), through the XML module. Output is UTF-8.
class CMlXSLTransformer {
 public:
  CMlXSLTransformer();
  CMlXSLTransformer(const CMlXSLTransformer&) = delete;
  CMlXSLTransformer& operator=(const CMlXSLTransformer&) = delete;

  // false when the library did not start or the transform fails; out is then unchanged. An input
  // with a document type declaration is refused, so that no entity is ever expanded or loaded.
  bool Transform(const std::string& xml, const std::string& stylesheet, std::string& out);
  bool IsReady() const { return ready; }

 private:
  bool ready = false;
};
