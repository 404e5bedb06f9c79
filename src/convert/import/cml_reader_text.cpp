#include "convert/import/cml_reader_text.h"

#include "convert/tree/cml_report.h"
#include "platform/codepage.h"

std::string ReaderText(const std::string& utf8) {
  unsigned bits = 0;
  for (const char c : utf8) bits |= static_cast<unsigned char>(c);
  return bits < 0x80 ? utf8 : platform::from_utf8(utf8);
}

bool RefuseLargeMatrix(CMlConversionContext& context, std::size_t rows, std::size_t columns, int code,
                       const char* method) {
  if (rows <= max_matrix_count && columns <= max_matrix_count) return false;
  AddConverterWarning(context, "A matrix has more than 32 rows or columns, the most an equation holds",
                      std::to_string(rows) + " x " + std::to_string(columns));
  ReportConverterError(context, code, method);
  return true;
}
