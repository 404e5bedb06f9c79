#pragma once

#include <string>

#include "convert/tree/cml_import_reader.h"

// The AsciiMath reader. Not yet able to read: it reports "Not an ascii math data".
class CMlAsciiMath : public CMlImportReader {
 public:
  using CMlImportReader::CMlImportReader;

  bool ReadAsciiMath(const std::string& text);
};
