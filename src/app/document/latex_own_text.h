#pragma once

#include <string>
#include <string_view>

#include "convert/tree/cml_conversion_context.h"
#include "convert/tree/cml_params.h"

// Display math "$$...$$" as inline math "$...$": the first "$$" and the next one from two
// characters behind it each become "$".
std::string inline_math(std::string tex);

// The own text of a LaTeX text: the LaTeX reader's, or, where it hands the text to the TeX parser,
// the parsed tree's under the default settings. Failure, with the LaTeX reader's report, when
// neither makes an equation.
CMlConversionResult latex_own_text(const std::string& latex, const ImportParams& params, std::string& out);

// The own text of a text the TeX parser reads whole: the parsed tree under the default settings,
// with the parser's warnings added to `warnings` when given. False when the parser refuses it or
// reads it only in part.
bool tex_own_text(std::string_view tex, std::string& out, CMlWarning* warnings = nullptr);
