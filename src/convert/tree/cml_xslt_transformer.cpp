#include "convert/tree/cml_xslt_transformer.h"

#include "convert/tree/cml_xml_library.h"

namespace {

bool declares_document_type(const std::string& text) { return text.find("<!DOCTYPE") != std::string::npos; }

}  // namespace

CMlXSLTransformer::CMlXSLTransformer() {
  const CMlXMLModule* const module = xml_module();
  ready = module != nullptr && module->start_xslt();
}

bool CMlXSLTransformer::Transform(const std::string& xml, const std::string& stylesheet, std::string& out) {
  if (!ready || declares_document_type(xml) || declares_document_type(stylesheet)) return false;
  return xml_module()->transform(xml, stylesheet, out);
}
