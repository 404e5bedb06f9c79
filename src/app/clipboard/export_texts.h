#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/tree/cml_conversion_context.h"
#include "convert/tree/cml_params.h"

// The markup and text forms of an equation's own text, as the export commands make them.
enum class export_target { mathml, latex, ams_latex, mediawiki, latex_body, asciimath, wolfram_alpha, speech };

// Where the text goes: a file's MathML carries the TeX annotation the options ask for, the
// clipboard's none.
enum class export_use { file, clipboard };

// "Velmorant Solo Win v8.42" + the converter phrase (", LaTeX converter, " ...) + the date stamp
// of the installed clock.
std::string creator_line(std::string_view converter_phrase);

// The own text packed and made printable, as the converters embed it; empty when it cannot be packed.
std::string encoded_own_text(std::string_view qjf);

// The equation's plain TeX with its own settings (Google Docs form when asked); what TeX cannot
// hold is listed in `lost` when given. False when the text is not a document.
bool equation_tex_text(std::string_view qjf, bool google_docs, std::string& out,
                       std::vector<std::string>* lost = nullptr);

// The converted text, in UTF-8, with the option values: for LaTeX and MathML with the creator line
// and the embedded own text the options ask for; a Word math block (MathMLImpUseMathBlockForMSWord)
// gets no creator line, warning comment, HTML header or TeX annotation. Failure with the converter's
// error in the result.
CMlConversionResult export_text(export_target target, const ImpExpOptionValues& values, const std::string& qjf,
                                export_use use, std::string& out);
