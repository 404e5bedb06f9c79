#pragma once

#include <string>

#include "convert/export/cml_qjf_reader.h"
#include "convert/tree/cml_params.h"

// The own-text reader whose tree writes AsciiMath or Wolfram Alpha query text.
class CMlQjfAsciiMath : public CMlQjfReader {
 public:
  explicit CMlQjfAsciiMath(const AsciiMathExportParams* params);

  bool OutputAsciiMath(std::string& out);
  bool OutputWolframAlpha(std::string& out);

 private:
  AsciiMathExportParams params;
};
