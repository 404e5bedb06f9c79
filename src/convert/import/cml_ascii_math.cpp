#include "convert/import/cml_ascii_math.h"

#include "convert/tree/cml_report.h"

bool CMlAsciiMath::ReadAsciiMath(const std::string&) {
  ReportConverterError(17, "CMlAsciiMath::ReadAsciiMath");
  return false;
}
