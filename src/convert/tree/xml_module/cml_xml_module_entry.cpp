/*
 * Exports one unmangled, visible function that returns a constant table of the module's functions.
 */
#include "convert/tree/cml_xml_module.h"
#include "convert/tree/xml_module/cml_xml_module_parts.h"

namespace {

// Filled by position, so the order must follow the fields of CMlXMLModule.
constexpr CMlXMLModule module = {
    xml_module_version,     parse_xml,     xml_library_has_network_access, compile_xslt_stylesheet,
    transform_xml,          release_xslt_stylesheet,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const CMlXMLModule* velmorant_xml_module() { return &module; }
