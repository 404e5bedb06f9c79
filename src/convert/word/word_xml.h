#pragma once

#include <string>

#include "convert/tree/cml_xml_node.h"

// Holds the process-wide node-name prefix empty while the Word readers compare qualified names as
// written ("w:object", "mml:mrow"), and puts back what was there.
class CWordXmlNames {
 public:
  CWordXmlNames() : saved(xml_name_prefix()) { set_xml_name_prefix({}); }
  ~CWordXmlNames() { set_xml_name_prefix(saved); }
  CWordXmlNames(const CWordXmlNames&) = delete;
  CWordXmlNames& operator=(const CWordXmlNames&) = delete;

 private:
  std::string saved;
};

// The node is an element of exactly this qualified name, or of its "mml:" form.
bool IsNamed(const CMlXMLNode& node, const std::string& name);
// The first child element of that qualified name; empty when none.
CMlXMLElement FirstChildNamed(const CMlXMLNode& node, const std::string& name);
