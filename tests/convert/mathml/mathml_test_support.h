#pragma once

#include <string>

#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "convert/cml_test_context.h"

// The import record the program fills for the first math element of a text.
inline ImportParams mathml_params(short index = 1) {
  ImportParams params = linked(ImportParams());
  params.readerOption = index;
  return params;
}

// The report of the latest mathml_content().
inline CMlConversionResult& mathml_report() {
  thread_local CMlConversionResult report;
  return report;
}

// The content block of the own text the MathML makes (what stands between "\CONTENT\n{\n" and the
// closing brace), or "!" with the error code and the method when the import fails.
inline std::string mathml_content(const std::string& mathml, const ImportParams& params = mathml_params()) {
  std::string out;
  mathml_report() = ConvertMathMLToQjf(mathml, out, &params);
  if (!mathml_report()) {
    const CMlError& error = mathml_report().error;
    return "!" + std::to_string(error.GetCode()) + " " + error.GetMethodName();
  }
  const std::string open = "\\CONTENT\n{\n";
  const std::size_t start = out.find(open);
  if (start == std::string::npos) return "?" + out;
  const std::size_t from = start + open.size();
  const std::size_t end = out.rfind("\n}");
  return out.substr(from, end == std::string::npos || end < from ? std::string::npos : end - from);
}

// The same for the children of a bare math element.
inline std::string math_content(const std::string& children) {
  return mathml_content("<math>" + children + "</math>");
}
