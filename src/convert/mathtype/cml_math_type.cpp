#include "convert/mathtype/cml_math_type.h"

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_report.h"

bool CMlMathType::ReadData(const unsigned char*, std::size_t) {
  ReportConverterError(cml_error_illegal_mathtype, "CMlMathType::ReadData");
  return false;
}
