#include "convert/import/cml_ascii_math.h"

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_report.h"

bool CMlAsciiMath::ReadAsciiMath(const std::string&) {
  ReportConverterError(cml_error_not_ascii_math, "CMlAsciiMath::ReadAsciiMath");
  return false;
}
