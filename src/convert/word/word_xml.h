#pragma once

#include <string>

#include "convert/tree/cml_xml_node.h"

// The Word readers' documents have no read prefix: names compare as written ("w:object", "mml:mrow").

// The node is an element of exactly this qualified name, or of its "mml:" form.
bool IsNamed(const CMlXMLNode& node, const std::string& name);
// The first child element of that qualified name; empty when none.
CMlXMLElement FirstChildNamed(const CMlXMLNode& node, const std::string& name);
