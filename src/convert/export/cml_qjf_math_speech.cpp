/*
 * Renders the tree that the inherited ReadQjf builds as speech text.
 */
#include "convert/export/cml_qjf_math_speech.h"

namespace {

constexpr CMlQjfReaderForm speech_form{"CMlQjfMathSpeech", true, "ReadTemplate1",
                                       "ReadTemplate MATRIX"};

}  // namespace

CMlQjfMathSpeech::CMlQjfMathSpeech(const SpeechExportParams* params)
    : CMlQjfReader(speech_form, 0), params(*params) {
  // Links the copy, not the caller's record, to this reader's context.
  this->params.context = &context;
}

bool CMlQjfMathSpeech::OutputMathSpeech(std::string& out) {
  // ReadQjf must run first; until then equation is null.
  out = equation->GenerateMathSpeech(&params);
  return true;
}
