#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/tree/cml_conversion_context.h"
#include "convert/tree/cml_params.h"

// The doors into the conversion layer. Each runs one reader as a conversion of its own and gives
// its result with that conversion's report: success with the out text, or failure with the out
// text unchanged and the error set. Conversions share no state and may run on several threads.
// Outside text is UTF-8 both ways: the exports give it and the imports take it; the own text is the
// engine's 8-bit text.

CMlConversionResult ConvertQjfToMathML(const std::string& qjf, std::string& out, const MathMLExportParams* params,
                                       const std::string& commentText, const std::string& qjfAnnotation,
                                       const std::string& texAnnotation);
CMlConversionResult ConvertMathMLToQjf(const std::string& mathml, std::string& out, const ImportParams* params);
CMlConversionResult ConvertQjfToLatex(const std::string& qjf, std::string& out, const LatexExportParams* params,
                                      const std::string& translatorText, const std::string& qjfAnnotation,
                                      const std::string& texAnnotation);
CMlConversionResult ConvertLatexToQjf(const std::string& latex, std::string& out, const ImportParams* params,
                                      bool& handToTex, std::string& tex);
CMlConversionResult GetQjfDataFromMathML(const std::string& mathml, const ImportParams* params, std::string& comment,
                                         std::string& qjf, std::string& tex);
CMlConversionResult GetQjfDataFromLatex(const std::string& latex, const ImportParams* params, std::string& translator,
                                        std::string& qjf, std::string& tex, bool& isTex, std::string& texMath);
CMlConversionResult ConvertMathTypeToQjf(const unsigned char* data, std::size_t count, std::string& out,
                                         const ImportParams* params);
// MTEF already taken out of its wrapper, read as raw MTEF whatever its first bytes look like.
CMlConversionResult ConvertMtefToQjf(const unsigned char* data, std::size_t count, std::string& out,
                                     const ImportParams* params);
// The MTEF that MathType data carries (translator text, a PICT, a metafile or raw MTEF), found as
// ConvertMathTypeToQjf finds it; kind is the form found (CMlMathType's kinds, 0 for none).
CMlConversionResult FindMathTypeMtef(const unsigned char* data, std::size_t count, std::vector<std::uint8_t>& mtef,
                                     int& kind);
CMlConversionResult CountMathMLEquations(const std::string& mathml, const ImportParams* params, std::uint16_t& count);
CMlConversionResult CountLatexEquations(const std::string& latex, const ImportParams* params, std::uint16_t& count,
                                        bool retry);
// Decides between the LaTeX and the AsciiMath import of a pasted text.
bool IsLatexText(const std::string& text);
CMlConversionResult ConvertQjfToAsciiMath(const std::string& qjf, std::string& out,
                                          const AsciiMathExportParams* params);
CMlConversionResult ConvertAsciiMathToQjf(const std::string& asciiMath, std::string& out, const ImportParams* params);
CMlConversionResult ConvertQjfToWolframAlpha(const std::string& qjf, std::string& out,
                                             const AsciiMathExportParams* params);
// The query page address; failure, with the address unchanged, when there is nothing to ask.
CMlConversionResult BuildWolframAlphaQueryUrl(const std::string& qjf, std::string& address,
                                              const AsciiMathExportParams* params);
CMlConversionResult ConvertQjfToMathSpeech(const std::string& qjf, std::string& out, const SpeechExportParams* params);
CMlConversionResult ConvertMathSpeechToQjf(const std::string& speech, std::string& out, const ImportParams* params);

// The scheme and host of the query service, before "/input/?i=".
inline constexpr const char* wolfram_alpha_host = "https://www.wolframalpha.com";
