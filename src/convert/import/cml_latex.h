#pragma once

#include <cstdint>
#include <string>

#include "convert/tree/cml_import_reader.h"

// The LaTeX reader. Not yet able to read: every entry point reports "Illegal Latex format".
class CMlLatex : public CMlImportReader {
 public:
  using CMlImportReader::CMlImportReader;

  bool ReadLatex(const std::string& text, bool& handToTex, std::string& tex);
  bool GetQjfData(const std::string& text, std::string& translator, std::string& qjf, std::string& tex, bool& isTex,
                  std::string& texMath);
  bool CountEquations(const std::string& text, std::uint16_t& count, bool retry);
};
