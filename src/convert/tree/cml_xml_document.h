#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "convert/tree/cml_error.h"
#include "convert/tree/cml_xml_node.h"

class CMlXMLTree;

// An XML document that owns every node it creates, imports or parses. Only parsing outside XML
// needs the XML module (loaded at the first parse); building and writing run on the document's
// own node store. Failures are kept as converter error 2, for the conversion that uses the
// document to take into its report.
class CMlXMLDocument {
 public:
  CMlXMLDocument();
  virtual ~CMlXMLDocument();
  CMlXMLDocument(const CMlXMLDocument&) = delete;
  CMlXMLDocument& operator=(const CMlXMLDocument&) = delete;

  // Put before every element name CreateElement makes ("m" gives "m:").
  void SetPrefix(const std::string& prefix);
  // Cut from the front of the names of the nodes read from this document ("mml:", "m:" or "").
  void SetReadPrefix(const std::string& prefix);
  bool CreateByRoot(const std::string& rootName, const std::string& namespaceUri);
  // Parses outside XML. An external DTD subset is never read; the bundled MathML DTD comes in
  // through a parameter entity, as in
  //   <!DOCTYPE math [<!ENTITY % mathml SYSTEM "MATHML.DTD"> %mathml;]>
  // Any other external entity, a fatal parse error, too many entity expansions or too deep a
  // nesting fail with error 2.
  bool CreateByXML(std::string_view text);
  CMlXMLElement GetRootElement();
  // The root element serialised in the program's code page, without an XML declaration; empty
  // when a text holds a character XML forbids.
  std::string GetXML(bool prettyPrint);

  CMlXMLElement CreateElement(std::string_view name);
  CMlXMLText CreateTextNode(std::string_view text);
  CMlXMLComment CreateComment(const std::string& text);
  CMlXMLEntityReference CreateEntityReference(const std::string& name);
  CMlXMLNode ImportNode(const CMlXMLNode& node, bool deep);

  // The latest failure; code 0 while there was none.
  const CMlError& GetError() const { return error; }

 private:
  void ReleaseDocument();

  std::unique_ptr<CMlXMLTree> document;
  std::string prefix;
  std::string readPrefix;
  CMlError error;
};
