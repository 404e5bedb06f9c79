#include "convert/import/cml_latex.h"

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_report.h"

namespace {


}  // namespace

bool CMlLatex::ReadLatex(const std::string&, bool&, std::string&) {
  ReportConverterError(cml_error_illegal_latex, "CMlLatex::ReadLatex");
  return false;
}

bool CMlLatex::GetQjfData(const std::string&, std::string&, std::string&, std::string&, bool&, std::string&) {
  ReportConverterError(cml_error_illegal_latex, "CMlLatex::GetQjfData");
  return false;
}

bool CMlLatex::CountEquations(const std::string&, std::uint16_t&, bool) {
  ReportConverterError(cml_error_illegal_latex, "CMlLatex::CountEquations");
  return false;
}
