#pragma once

#include <cstdint>

class ceq;
class ceqn;

// Gaps between neighbouring chars of a row, by the chars' subtypes (text, wide, symbol): the
// advance in view units from the left char's box left to the right char's. Each answers 0 unless
// given a left and a right char of its pair of subtypes.
std::int32_t advance_text_text(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_text_wide(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_text_symbol(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_wide_text(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_wide_wide(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_wide_symbol(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_symbol_text(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_symbol_wide(ceqn& eqn, const ceq* left, const ceq* right);
std::int32_t advance_symbol_symbol(ceqn& eqn, const ceq* left, const ceq* right);
