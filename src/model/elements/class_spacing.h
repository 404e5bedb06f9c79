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

// The gaps of the row pairs in which a template stands on one side or both, which the templates
// register at start (register_engine_tables). Until then such a pair advances by the left node's
// width.
using row_pair_gap = std::int32_t (*)(ceqn& eqn, const ceq* left, const ceq* right);
struct template_pair_gaps {
  row_pair_gap text_template = nullptr;
  row_pair_gap symbol_template = nullptr;
  row_pair_gap wide_template = nullptr;
  row_pair_gap template_text = nullptr;
  row_pair_gap template_symbol = nullptr;
  row_pair_gap template_wide = nullptr;
  row_pair_gap template_template = nullptr;
};
void register_template_pair_gaps(const template_pair_gaps& gaps);
