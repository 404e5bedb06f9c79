/*
 * Holds the process-wide state of one conversion, set by the scope's constructor and cleared by
 * its destructor.
 */
#include "convert/tree/cml_conversion_scope.h"

#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_xml_node.h"

int gTargetMaxSymbolId = -1;
int gMarkColor = default_mark_color;

namespace {

void reset_conversion_state() {
  CurrentPreference = nullptr;
  gTargetMaxSymbolId = -1;
  gMarkColor = default_mark_color;
  set_xml_name_prefix({});
}

}  // namespace

CMlConversionScope::CMlConversionScope(CMlPreference* preference, int targetMaxSymbolId,
                                       const std::string& xmlNamePrefix) {
  reset_conversion_state();
  CurrentPreference = preference;
  gTargetMaxSymbolId = targetMaxSymbolId;
  set_xml_name_prefix(xmlNamePrefix);
}

// Clears the state rather than restoring earlier values, so scopes must not nest or overlap
// between threads. The preference object is not deleted.
CMlConversionScope::~CMlConversionScope() { reset_conversion_state(); }
