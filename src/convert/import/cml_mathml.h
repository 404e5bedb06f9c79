#pragma once

#include <cstdint>
#include <string>

#include "convert/tree/cml_import_reader.h"

// The MathML reader. Not yet able to read: every entry point reports "Illegal MathML format".
class CMlMathML : public CMlImportReader {
 public:
  using CMlImportReader::CMlImportReader;

  bool ReadMathML(const std::string& text);
  bool ReadMathML(const std::string& text, std::uint16_t& count);
  bool GetQjfData(const std::string& text, std::string& comment, std::string& qjf, std::string& tex);
};
