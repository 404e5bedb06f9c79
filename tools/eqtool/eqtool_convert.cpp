#include "eqtool_convert.h"

#include <array>
#include <string>
#include <vector>

#include "convert/import/tex/tex_export.h"
#include "editing/ceqn_editor.h"

namespace {

void write_tex(const ceqn_editor& editor, mystring& out, std::vector<std::string>& warnings) {
  tex_export(out, &editor, false, &warnings);
}

struct convert_row {
  std::string_view target;
  eqtool_writer writer;
};

constexpr std::array<convert_row, 1> writers = {{
    {"tex", write_tex},
}};

}  // namespace

eqtool_writer eqtool_writer_of(std::string_view target) {
  for (const convert_row& row : writers) {
    if (row.target == target) return row.writer;
  }
  return nullptr;
}
