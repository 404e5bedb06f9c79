/*
 * Builds a name in one left-to-right pass over the format: at each position the document name
 * macro is tried first, then the date table, then the number macros, and a character that starts
 * none of them is copied. Inserted text goes straight to the output and is not scanned again, so a
 * macro inside a document name stays as it is. Building only reads the next value; next_name_value
 * works out the following one separately.
 */
#include "app/document/file_name_macros.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::size_t max_format = 1024;
constexpr std::size_t max_document_name = 255;
constexpr int max_next_value = 29999;

constexpr std::string_view document_name_macro = "{DOCNAME}";

// A date or time macro and the field it shows; two_digits writes the field with a leading zero.
struct date_macro {
  // The text holds both braces, so "{M}" cannot match at "{M2}" and the order of the rows does not
  // matter.
  std::string_view text;
  int std::tm::*field;
  // Added to the raw field: for 2024 tm_year is 124, giving 2024 with 1900 and 24 with -100.
  int offset;
  bool two_digits;
};

// tm_year counts from 1900 and tm_mon from 0; "{Y2}" is the year less 2000.
constexpr std::array<date_macro, 12> date_macros = {{
    {"{Y}", &std::tm::tm_year, 1900, false},
    {"{Y2}", &std::tm::tm_year, -100, true},
    {"{M}", &std::tm::tm_mon, 1, false},
    {"{M2}", &std::tm::tm_mon, 1, true},
    {"{D}", &std::tm::tm_mday, 0, false},
    {"{D2}", &std::tm::tm_mday, 0, true},
    {"{H}", &std::tm::tm_hour, 0, false},
    {"{H2}", &std::tm::tm_hour, 0, true},
    {"{m}", &std::tm::tm_min, 0, false},
    {"{m2}", &std::tm::tm_min, 0, true},
    {"{S}", &std::tm::tm_sec, 0, false},
    {"{S2}", &std::tm::tm_sec, 0, true},
}};

// The width pads but does not cut: 7 in 3 digits gives "007", 1234 in 2 digits gives "1234".
std::string zero_filled(int value, int digits) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%0*d", digits, value);
  return text.data();
}

// The digit count of a number macro at the start of the text ("{#}" 1, "{#n}" n), or -1.
int number_macro_digits(std::string_view text) {
  if (text.starts_with("{#}")) return 1;
  if (text.size() >= 4 && text[2] >= '0' && text[2] <= '9' && text[3] == '}') return text[2] - '0';
  return -1;
}

}  // namespace

std::string build_file_name(std::string_view format, std::string_view document_name, const std::tm& local_time,
                            int next_value) {
  format = format.substr(0, max_format);
  document_name = document_name.substr(0, max_document_name);
  std::string out;
  bool numbers_on = true;
  std::size_t i = 0;
  while (i < format.size()) {
    const std::string_view rest = format.substr(i);
    if (rest.starts_with(document_name_macro)) {
      out += document_name;
      i += document_name_macro.size();
      continue;
    }
    bool replaced = false;
    for (const date_macro& macro : date_macros) {
      if (!rest.starts_with(macro.text)) continue;
      int value = local_time.*macro.field + macro.offset;
      // A year before 2000 makes "{Y2}" negative: 1999 gives 99 - 100 = -1, shown as "00".
      if (value < 0) value = 0;
      out += zero_filled(value, macro.two_digits ? 2 : 1);
      i += macro.text.size();
      replaced = true;
      break;
    }
    if (replaced) continue;
    if (numbers_on && rest.starts_with("{#")) {
      const int digits = number_macro_digits(rest);
      if (digits >= 0) {
        out += zero_filled(next_value, digits);
        i += rest.starts_with("{#}") ? 3 : 4;
        continue;
      }
      // Only number macros stop here; names and dates go on being replaced, so in 2024
      // "{#x}{Y}{#}" becomes "{#x}2024{#}".
      numbers_on = false;
    }
    out += format[i];
    ++i;
  }
  return out;
}

int next_name_value(std::string_view format, int next_value) {
  bool counts = format.find("{#}") != std::string_view::npos;
  for (std::size_t at = format.find("{#"); !counts && at != std::string_view::npos; at = format.find("{#", at + 1)) {
    counts = at + 3 < format.size() && format[at + 3] == '}';
  }
  if (counts) ++next_value;
  return next_value > max_next_value ? 1 : next_value;
}

std::string document_name_of(std::string_view file_name) {
  const std::size_t dot = file_name.rfind('.');
  return std::string(dot == std::string_view::npos ? file_name : file_name.substr(0, dot));
}
