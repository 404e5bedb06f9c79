#pragma once

#include <string>

#include "convert/export/cml_qjf_reader.h"
#include "convert/tree/cml_params.h"
#include "convert/tree/cml_xml_document.h"

// The MathML namespace and the XHTML namespace of the page.
inline constexpr const char* mathml_namespace = "http://www.w3.org/1998/Math/MathML";
inline constexpr const char* xhtml_namespace = "http://www.w3.org/1999/xhtml";

// The own-text reader whose tree writes MathML: a math element with its annotations, or a whole
// XHTML page.
class CMlQjf : public CMlQjfReader {
 public:
  CMlQjf(const MathMLExportParams* params, std::string commentText, std::string qjfAnnotation,
         std::string texAnnotation);

  bool OutputMathML(std::string& out);

  // A script the page loads from beside it (a local file name); "" loads none and the browser
  // renders the MathML itself.
  std::string pageScript;

 private:
  // The math element with its annotations below the document's root; empty on failure.
  CMlXMLElement MakeMath(CMlXMLDocument& doc);
  void AppendPageHead(std::string& page) const;
  void AppendScriptSizeStyle(std::string& page) const;

  MathMLExportParams params;
  std::string commentText;
  std::string qjfAnnotation;
  std::string texAnnotation;
};
