#include "convert/import/cml_math_speech.h"

#include "convert/tree/cml_report.h"

bool CMlMathSpeech::ReadMathSpeech(const std::string&) {
  ReportConverterError(18, "CMlMathSpeech::ReadMathSpeech");
  return false;
}
