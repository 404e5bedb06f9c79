/*
 * Feeds arbitrary bytes to the XML parser: a failed parse must leave a nonzero error code, while a
 * parsed tree is walked from its root and then written back out as XML.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "convert/tree/cml_error.h"
#include "convert/tree/cml_xml_document.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// Reads every node the way the readers do.
void visit(const CMlXMLNode& node) {
  node.GetNodeName();
  node.GetNodeValue();
  node.HasNonAsciiValue();
  node.GetAttributeChar("open");
  bool non_ascii = false;
  std::uint16_t code = 0;
  std::string text;
  std::size_t position = 0;
  // The loop runs until the call returns true; position and text carry over between calls.
  while (!node.GetNextValueChar(non_ascii, code, text, position)) {
  }
  const CMlXMLNodeList children = node.GetChildNodes();
  // Recursion goes as deep as the input's elements nest.
  for (std::size_t i = 0; i < children.GetLength(); ++i) visit(children.Item(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CMlXMLDocument doc;
  if (!doc.CreateByXML(std::string_view(reinterpret_cast<const char*>(data), size))) {
    require(doc.GetError().GetCode() != 0);
    return 0;
  }
  visit(doc.GetRootElement());
  doc.GetXML(true);
  return 0;
}
