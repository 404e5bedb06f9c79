/*
 * Looks a bundled DTD file up by exact, case-sensitive path comparison.
 */
#include "convert/tree/xml_module/cml_mathml_dtd.h"

const CMlDtdFile* find_mathml_dtd_file(std::string_view path) {
  for (const CMlDtdFile& file : mathml_dtd_files()) {
    if (file.path == path) return &file;
  }
  return nullptr;
}
