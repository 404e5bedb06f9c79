#include <array>
#include <string>

#include "convert/tex/tex_import.h"
#include "eqtool_convert.h"

namespace {

ceq_ptr read_tex(std::string_view text, std::string& error) {
  tex_import_result result;
  if (!tex_import(text, result)) {
    error = result.error;
    return nullptr;
  }
  return std::move(result.root);
}

constexpr std::array<eqtool_format_row<eqtool_reader>, 1> readers = {{
    {"tex", read_tex},
}};

}  // namespace

eqtool_reader eqtool_reader_of(std::string_view format) {
  return eqtool_find_format(readers, format);
}
