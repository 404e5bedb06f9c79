#include <sstream>
#include <xalanc/XSLT/XSLTInputSource.hpp>
#include <xalanc/XSLT/XSLTResultTarget.hpp>
#include <xalanc/XalanTransformer/XalanTransformer.hpp>

#include "convert/tree/xml_module/cml_xml_module_parts.h"
#include "convert/tree/xml_module/cml_xml_parse_errors.h"

namespace {

// Started once, after the XML library it runs on, so that it is stopped before that library is.
struct xslt_library {
  bool started = false;

  xslt_library() {
    if (!start_xml_library()) return;
    try {
      xalanc::XalanTransformer::initialize(xalanc::XalanMemMgrs::getDefaultXercesMemMgr());
      started = true;
    } catch (...) {
      // Start-up failures of the XSLT library come as several unrelated exception types.
    }
  }
  ~xslt_library() {
    if (started) xalanc::XalanTransformer::terminate();
  }
  xslt_library(const xslt_library&) = delete;
  xslt_library& operator=(const xslt_library&) = delete;
};

}  // namespace

bool start_xslt_library() {
  static const xslt_library library;
  return library.started;
}

bool transform_xml(const std::string& xml, const std::string& stylesheet, std::string& out) {
  if (!start_xslt_library()) return false;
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
