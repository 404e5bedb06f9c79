#include "convert/import/cml_mathml.h"

#include "convert/tree/cml_report.h"

namespace {

constexpr int illegal_mathml = 5;

}  // namespace

bool CMlMathML::ReadMathML(const std::string&) {
  ReportConverterError(illegal_mathml, "CMlMathML::ReadMathML");
  return false;
}

bool CMlMathML::ReadMathML(const std::string&, std::uint16_t&) {
  ReportConverterError(illegal_mathml, "CMlMathML::ReadMathML");
  return false;
}

bool CMlMathML::GetQjfData(const std::string&, std::string&, std::string&, std::string&) {
  ReportConverterError(illegal_mathml, "CMlMathML::GetQjfData");
  return false;
}
