#include <memory>
#include <sstream>
#include <xalanc/XSLT/XSLTInputSource.hpp>
#include <xalanc/XSLT/XSLTResultTarget.hpp>
#include <xalanc/XalanTransformer/XalanCompiledStylesheet.hpp>
#include <xalanc/XalanTransformer/XalanTransformer.hpp>

#include "convert/tree/xml_module/cml_xml_module_parts.h"
#include "convert/tree/xml_module/cml_xml_parse_errors.h"

// The transformer that compiled the stylesheet owns it and runs every transform with it.
struct CMlXSLTStylesheet {
  xalanc::XalanTransformer transformer;
  CMlXMLParseErrors errors;
  const xalanc::XalanCompiledStylesheet* compiled = nullptr;
};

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

bool start_xslt_library() {
  static const xslt_library library;
  return library.started;
}

}  // namespace

CMlXSLTStylesheet* compile_xslt_stylesheet(const std::string& stylesheet) {
  if (!start_xslt_library()) return nullptr;
  try {
    auto compiled = std::make_unique<CMlXSLTStylesheet>();
    compiled->transformer.setErrorHandler(&compiled->errors);
    compiled->transformer.setOutputEncoding(xalanc::XalanDOMString("UTF-8"));
    std::istringstream stream(stylesheet);
    const xalanc::XSLTInputSource source(stream);
    if (compiled->transformer.compileStylesheet(source, compiled->compiled) != 0 || compiled->compiled == nullptr) {
      return nullptr;
    }
    return compiled.release();
  } catch (...) {
    // The compiler reports through its result code; anything thrown is a failure too.
    return nullptr;
  }
}

bool transform_xml(CMlXSLTStylesheet* stylesheet, const std::string& xml, std::string& out) {
  try {
    std::istringstream xml_stream(xml);
    std::ostringstream result_stream;
    const xalanc::XSLTInputSource xml_source(xml_stream);
    xalanc::XSLTResultTarget result(result_stream);
    if (stylesheet->transformer.transform(xml_source, stylesheet->compiled, result) != 0) return false;
    out = result_stream.str();
    return true;
  } catch (...) {
    // The transform reports through its result code; anything thrown is a failure too.
    return false;
  }
}

void release_xslt_stylesheet(CMlXSLTStylesheet* stylesheet) { delete stylesheet; }
