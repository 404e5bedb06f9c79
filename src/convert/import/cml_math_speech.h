#pragma once

#include <string>

#include "convert/tree/cml_import_reader.h"

// The spoken-math reader. Not yet able to read: it reports "Not a math speech data".
class CMlMathSpeech : public CMlImportReader {
 public:
  using CMlImportReader::CMlImportReader;

  bool ReadMathSpeech(const std::string& text);
};
