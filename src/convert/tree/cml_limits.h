#pragma once

#include <string>

#include "convert/tree/cml_params.h"

// The placement of an operator's limits shared by the integral and big-operator templates, in their order.
enum class LimitsLayout { none, sub, subSup, under, underOver, other };

// The layout of a template of the family whose first template id is firstId.
LimitsLayout limits_layout(int templateId, int firstId);
// The MathML element that holds the sign and its limits; "" for the sign alone, null for none.
const char* limits_mathml_element(LimitsLayout layout);
bool has_lower_limit(LimitsLayout layout);
bool has_upper_limit(LimitsLayout layout);

class CMlBase;

// The operand keeps the level; the limits are one script level deeper.
void propagate_limits_level(CMlBase& operand, CMlBase& upper, CMlBase& lower, int& level, const double& scriptSize,
                            const std::string& scriptSizeUnit, const double& scriptScriptSize,
                            const std::string& scriptScriptSizeUnit);

// The text writers' forms of sign s, wrapped limits l and u and operand text o.
std::string limits_latex(LimitsLayout layout, const std::string& s, const std::string& l, const std::string& u,
                         const std::string& o, bool latexVariant);
std::string limits_asciimath(LimitsLayout layout, const std::string& s, const std::string& l, const std::string& u,
                             const std::string& o);
std::string limits_speech(LimitsLayout layout, const std::string& s, const std::string& l, const std::string& u,
                          const std::string& o, const SpeechExportParams* params);
