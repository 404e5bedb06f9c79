#pragma once

#include <string>

#include "convert/tree/cml_xml_module.h"

// The XML module, loaded at the first call in the process (once, whichever thread asks first) and
// kept until the process ends; null when it cannot be loaded.
const CMlXMLModule* xml_module();
// Why the module could not be loaded; empty when it was.
const std::string& xml_module_failure();
