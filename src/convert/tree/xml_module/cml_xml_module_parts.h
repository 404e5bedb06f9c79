#pragma once

#include <string>
#include <string_view>

#include "convert/tree/cml_xml_module.h"

// The module's parts behind its table (cml_xml_module_entry.cpp).

// Starts the XML library once per process, without network access so that no parse can fetch
// anything; false when it failed to start. It stays up until the process ends: starting and
// stopping it around every document costs more than a whole conversion.
bool start_xml_library();
bool xml_library_has_network_access();

CMlXMLParseOutcome parse_xml(std::string_view text, CMlXMLParseEvents& events, std::u16string& refusedId);

CMlXSLTStylesheet* compile_xslt_stylesheet(const std::string& stylesheet);
bool transform_xml(CMlXSLTStylesheet* stylesheet, const std::string& xml, std::string& out);
void release_xslt_stylesheet(CMlXSLTStylesheet* stylesheet);
