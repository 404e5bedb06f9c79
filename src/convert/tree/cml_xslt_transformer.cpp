/*
 * Compiles a stylesheet once through the XML module and applies it to each text given to
 * Transform. Texts containing "<!DOCTYPE" are refused in both places, and while the stylesheet
 * handle is null Transform returns false.
 */
#include "convert/tree/cml_xslt_transformer.h"

#include "convert/tree/cml_xml_library.h"

namespace {

bool declares_document_type(const std::string& text) { return text.find("<!DOCTYPE") != std::string::npos; }

}  // namespace

CMlXSLTransformer::CMlXSLTransformer(const std::string& stylesheetText) {
  const CMlXMLModule* const module = xml_module();
  if (module == nullptr || declares_document_type(stylesheetText)) return;
  stylesheet = module->compile_stylesheet(stylesheetText);
}

CMlXSLTransformer::~CMlXSLTransformer() {
  if (stylesheet != nullptr) xml_module()->release_stylesheet(stylesheet);
}

bool CMlXSLTransformer::Transform(const std::string& xml, std::string& out) {
  if (stylesheet == nullptr || declares_document_type(xml)) return false;
  return xml_module()->transform(stylesheet, xml, out);
}
