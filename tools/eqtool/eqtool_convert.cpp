/*
 * Finds the function that writes a document in the format a target word names; a word without a
 * row gives null.
 */
#include "eqtool_convert.h"

#include <array>
#include <string>
#include <vector>

#include "convert/tex/tex_export.h"
#include "editing/ceqn_editor.h"

namespace {

void write_tex(const ceqn_editor& editor, mystring& out, std::vector<std::string>& warnings) {
  tex_export(out, &editor, false, &warnings);
}

constexpr std::array<eqtool_format_row<eqtool_writer>, 1> writers = {{
    {"tex", write_tex},
}};

}  // namespace

eqtool_writer eqtool_writer_of(std::string_view target) {
  return eqtool_find_format(writers, target);
}
