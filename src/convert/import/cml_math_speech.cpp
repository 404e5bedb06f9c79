#include "convert/import/cml_math_speech.h"

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_report.h"

bool CMlMathSpeech::ReadMathSpeech(const std::string&) {
  ReportConverterError(cml_error_not_math_speech, "CMlMathSpeech::ReadMathSpeech");
  return false;
}
