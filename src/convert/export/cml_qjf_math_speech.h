#pragma once

#include <string>

#include "convert/export/cml_qjf_reader.h"
#include "convert/tree/cml_params.h"

// The own-text reader whose tree writes spoken-math text.
class CMlQjfMathSpeech : public CMlQjfReader {
 public:
  explicit CMlQjfMathSpeech(const SpeechExportParams* params);

  bool OutputMathSpeech(std::string& out);

 private:
  SpeechExportParams params;
};
