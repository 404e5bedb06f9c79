/*
 * Turns the equation tree held by the reader base into AsciiMath or Wolfram Alpha text, using its
 * own copy of the export settings; only the AsciiMath path wraps the result in delimiters.
 */
#include "convert/export/cml_qjf_ascii_math.h"

namespace {

constexpr CMlQjfReaderForm ascii_math_form{"CMlQjfAsciiMath", true, "ReadTemplate",
                                           "ReadTemplate"};

// AsciiMathDelimiter values.
constexpr short delimiter_backquotes = 1;
constexpr short delimiter_amath_pair = 2;
constexpr short delimiter_amath = 3;

}  // namespace

CMlQjfAsciiMath::CMlQjfAsciiMath(const AsciiMathExportParams* params)
    : CMlQjfReader(ascii_math_form, 0), params(*params) {
  // The copied settings report into this object's context, not into one the caller's settings may
  // carry.
  this->params.context = &context;
}

bool CMlQjfAsciiMath::OutputAsciiMath(std::string& out) {
  const std::string text = equation->GenerateAsciiMath(&params);
  switch (params.delimiter) {
    case delimiter_backquotes: out = "`" + text + "`"; break;
    case delimiter_amath_pair: out = "amath " + text + " endamath"; break;
    case delimiter_amath: out = "amath " + text; break;
    // Any other delimiter value yields the bare text.
    default: out = text; break;
  }
  return true;
}

bool CMlQjfAsciiMath::OutputWolframAlpha(std::string& out) {
  out = equation->GenerateWolframAlpha(&params);
  return true;
}
