#include "convert/tree/cml_xslt_transformer.h"

#include <sstream>

#include <xalanc/XalanTransformer/XalanTransformer.hpp>
#include <xalanc/XSLT/XSLTInputSource.hpp>
#include <xalanc/XSLT/XSLTResultTarget.hpp>

#include "convert/tree/cml_xml_parse_errors.h"

namespace {

bool declares_document_type(const std::string& text) { return text.find("<!DOCTYPE") != std::string::npos; }

}  // namespace

CMlXSLTransformer::CMlXSLTransformer() {
  if (!library.IsStarted()) return;
  try {
    xalanc::XalanTransformer::initialize(xalanc::XalanMemMgrs::getDefaultXercesMemMgr());
    ready = true;
  } catch (...) {
    // Start-up failures of the XSLT library come as several unrelated exception types.
  }
}

CMlXSLTransformer::~CMlXSLTransformer() {
  if (ready) xalanc::XalanTransformer::terminate();
}

bool CMlXSLTransformer::Transform(const std::string& xml, const std::string& stylesheet, std::string& out) {
  if (!ready || declares_document_type(xml) || declares_document_type(stylesheet)) return false;
  try {
    std::istringstream xml_stream(xml);
    std::istringstream stylesheet_stream(stylesheet);
    std::ostringstream result_stream;
    const xalanc::XSLTInputSource xml_source(xml_stream);
    const xalanc::XSLTInputSource stylesheet_source(stylesheet_stream);
    xalanc::XSLTResultTarget result(result_stream);
    xalanc::XalanTransformer transformer;
    CMlXMLParseErrors errors;
    transformer.setErrorHandler(&errors);
    transformer.setOutputEncoding(xalanc::XalanDOMString("UTF-8"));
    if (transformer.transform(xml_source, stylesheet_source, result) != 0) return false;
    out = result_stream.str();
    return true;
  } catch (...) {
    // The transform reports through its result code; anything thrown is a failure too.
    return false;
  }
}
