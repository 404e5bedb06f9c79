#pragma once

#include <cstddef>

#include "convert/tree/cml_import_reader.h"

// The MathType reader. Not yet able to read: it reports "Illegal MathType data".
class CMlMathType : public CMlImportReader {
 public:
  using CMlImportReader::CMlImportReader;
  bool ReadData(const unsigned char* data, std::size_t count);
};
