#pragma once

#include <string>
#include <string_view>

struct CMlConversionContext;

// The only ways in which readers and writers report, each into its own conversion's context. Both
// return 0; the reporter then returns false (or the empty text) itself.
int ReportConverterError(CMlConversionContext& context, int code, std::string method);
int AddConverterWarning(CMlConversionContext& context, std::string_view message, std::string_view construct);
void AddConverterWarningNumber(CMlConversionContext& context, std::string_view message, int number);
