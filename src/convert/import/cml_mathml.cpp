#include "convert/import/cml_mathml.h"

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_report.h"

namespace {


}  // namespace

bool CMlMathML::ReadMathML(const std::string&) {
  ReportConverterError(cml_error_illegal_mathml, "CMlMathML::ReadMathML");
  return false;
}

bool CMlMathML::ReadMathML(const std::string&, std::uint16_t&) {
  ReportConverterError(cml_error_illegal_mathml, "CMlMathML::ReadMathML");
  return false;
}

bool CMlMathML::GetQjfData(const std::string&, std::string&, std::string&, std::string&) {
  ReportConverterError(cml_error_illegal_mathml, "CMlMathML::GetQjfData");
  return false;
}
