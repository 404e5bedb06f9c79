#pragma once

#include <initializer_list>
#include <string>

// Numbers as the writers print them, always in the C locale.
std::string FormatFixed(double value, int decimals);  // "%.Nf"
std::string FormatShortest(double value);             // shortest text that reads back: "12", "10.5"
std::string FormatSignificant(double value, int digits);  // "%.Ng": 0.501961, 1, 0
// Appends the decimal digits of value, as std::to_string writes them.
void AppendDecimal(std::string& out, long long value);
// Appends the values so, separated by commas.
void AppendDecimals(std::string& out, std::initializer_list<long long> values);
