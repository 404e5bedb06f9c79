#include <array>
#include <string>

#include "convert/import/tex/tex_import.h"
#include "eqtool_convert.h"

namespace {

ceq* read_tex(std::string_view text, std::string& error) {
  tex_import_result result;
  if (!tex_import(text, result)) {
    error = result.error;
    return nullptr;
  }
  return result.root.release();
}

struct import_row {
  std::string_view format;
  eqtool_reader reader;
};

constexpr std::array<import_row, 1> readers = {{
    {"tex", read_tex},
}};

}  // namespace

eqtool_reader eqtool_reader_of(std::string_view format) {
  for (const import_row& row : readers) {
    if (row.format == format) return row.reader;
  }
  return nullptr;
}
