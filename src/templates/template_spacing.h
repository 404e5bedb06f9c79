#pragma once

#include <cstdint>

class ceq;
class ceqn;

// Gaps of the row pairs in which a template stands on one side or both: the advance in view units
// from the left node's box left to the right node's. The row's pair dispatch calls each with a
// pair of its kinds; each answers 0 for a null node or a left node outside a row.
std::int32_t advance_text_template(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_wide_template(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_symbol_template(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_template_text(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_template_wide(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_template_symbol(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_template_template(ceqn& eqn, const ceq* left, const ceq* right);

// A fence (ids 0 and 2) whose right delimiter is a round parenthesis, brace or angle bracket.
bool ends_with_curved_fence(const ceq* node);
// Templates that take their spacing from the char inside their base slot: under and over
// scripts and accent templates, and the bar and arrow templates while switch 143 is 1.
bool is_spacing_transparent_template(const ceqn& eqn, const ceq* node);
// The same on the left of a pair, where big operators and integrals with boxed limits count too.
bool is_spacing_transparent_template_left(const ceqn& eqn, const ceq* node);
