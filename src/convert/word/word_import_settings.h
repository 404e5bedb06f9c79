#pragma once

#include <string>

#include "convert/tree/cml_params.h"

// The import settings the Word readers hand to the MTEF and MathML converters.
inline ImportParams word_mtef_import_params(short compactFormat, short platform) {
  ImportParams params;
  params.compact = compactFormat;
  params.platform = platform;
  params.version = 842;
  params.ignoreDtdPath = 0;
  return params;
}

// A DTD path that does not fit the record is left out; the bundled DTD serves anyway.
inline ImportParams word_mathml_import_params(short compactFormat, short platform, const std::string& dtdPath) {
  ImportParams params = word_mtef_import_params(compactFormat, platform);
  params.ignoreDtdPath = 1;
  params.readerOption = 1;  // the first (the only) math element
  if (dtdPath.size() < params.folder.size()) dtdPath.copy(params.folder.data(), dtdPath.size());
  return params;
}
