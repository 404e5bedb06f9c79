#pragma once

#include <span>
#include <string_view>

// One file of the bundled MathML 2 DTD (resources/mathml), built into the program so that no
// parse ever reads a DTD from disk or the network.
struct CMlDtdFile {
  std::string_view path;  // relative to the DTD's folder: "mathml2.dtd", "iso8879/isonum.ent"
  std::string_view text;
};

std::span<const CMlDtdFile> mathml_dtd_files();
// The file at a relative path, or null.
const CMlDtdFile* find_mathml_dtd_file(std::string_view path);
