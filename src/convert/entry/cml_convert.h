#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "convert/tree/cml_params.h"

// The doors into the conversion layer. Each clears the error and warning services, runs one reader
// and gives true with the out text, or false with the out text unchanged and the error service set.

bool ConvertQjfToMathML(const std::string& qjf, std::string& out, const MathMLExportParams* params,
                        const std::string& commentText, const std::string& qjfAnnotation,
                        const std::string& texAnnotation);
bool ConvertMathMLToQjf(const std::string& mathml, std::string& out, const ImportParams* params);
bool ConvertQjfToLatex(const std::string& qjf, std::string& out, const LatexExportParams* params,
                       const std::string& translatorText, const std::string& qjfAnnotation,
                       const std::string& texAnnotation);
bool ConvertLatexToQjf(const std::string& latex, std::string& out, const ImportParams* params, bool& handToTex,
                       std::string& tex);
bool GetQjfDataFromMathML(const std::string& mathml, const ImportParams* params, std::string& comment,
                          std::string& qjf, std::string& tex);
bool GetQjfDataFromLatex(const std::string& latex, const ImportParams* params, std::string& translator,
                         std::string& qjf, std::string& tex, bool& isTex, std::string& texMath);
bool ConvertMathTypeToQjf(const unsigned char* data, std::size_t count, std::string& out, const ImportParams* params);
bool CountMathMLEquations(const std::string& mathml, const ImportParams* params, std::uint16_t& count);
bool CountLatexEquations(const std::string& latex, const ImportParams* params, std::uint16_t& count, bool retry);
// Decides between the LaTeX and the AsciiMath import of a pasted text.
bool IsLatexText(const std::string& text);
bool ConvertQjfToAsciiMath(const std::string& qjf, std::string& out, const AsciiMathExportParams* params);
bool ConvertAsciiMathToQjf(const std::string& asciiMath, std::string& out, const ImportParams* params);
bool ConvertQjfToWolframAlpha(const std::string& qjf, std::string& out, const AsciiMathExportParams* params);
// The query page address; false, with the address unchanged, when there is nothing to ask.
bool BuildWolframAlphaQueryUrl(const std::string& qjf, std::string& address, const AsciiMathExportParams* params);
bool ConvertQjfToMathSpeech(const std::string& qjf, std::string& out, const SpeechExportParams* params);
bool ConvertMathSpeechToQjf(const std::string& speech, std::string& out, const ImportParams* params);

// The scheme and host of the query service, before "/input/?i=".
inline constexpr const char* wolfram_alpha_host = "https://www.wolframalpha.com";
