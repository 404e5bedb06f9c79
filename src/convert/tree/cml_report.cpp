/*
 * Forwards errors and warnings to the collectors in the caller's conversion context and keeps no
 * state of its own, so the reports of separate conversions stay apart.
 */
#include "convert/tree/cml_report.h"

#include <utility>

#include "convert/tree/cml_conversion_context.h"

int ReportConverterError(CMlConversionContext& context, int code, std::string method) {
  context.error.SetError(code, std::move(method));
  return 0;
}

int AddConverterWarning(CMlConversionContext& context, std::string_view message, std::string_view construct) {
  context.warnings.AddWarning(message, construct);
  return 0;
}

void AddConverterWarningNumber(CMlConversionContext& context, std::string_view message, int number) {
  context.warnings.AddWarningNumber(message, number);
}
