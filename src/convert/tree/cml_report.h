#pragma once

#include <string>
#include <string_view>

// The only ways in which readers and writers report. Both return 0; the reporter then returns
// false (or the empty text) itself.
int ReportConverterError(int code, std::string method);
int AddConverterWarning(std::string_view message, std::string_view construct);
void AddConverterWarningNumber(std::string_view message, int number);
