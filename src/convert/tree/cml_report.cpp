#include "convert/tree/cml_report.h"

#include <utility>

#include "convert/tree/cml_error.h"
#include "convert/tree/cml_warning.h"

int ReportConverterError(int code, std::string method) {
  CMlSingleton<CMlError>::GetInstance().SetError(code, std::move(method));
  return 0;
}

int AddConverterWarning(std::string_view message, std::string_view construct) {
  CMlSingleton<CMlWarning>::GetInstance().AddWarning(message, construct);
  return 0;
}

void AddConverterWarningNumber(std::string_view message, int number) {
  CMlSingleton<CMlWarning>::GetInstance().AddWarningNumber(message, number);
}
