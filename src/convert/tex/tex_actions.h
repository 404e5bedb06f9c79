#pragma once

#include <cstdint>

#include "convert/tex/tex_parse_context.h"

// The grammar actions of the TeX import. Each takes over the values of its production's symbols
// with the nodes they own (linking them into what it builds, or freeing them), and answers the
// value of the production. A failed action sets the context's failure code.

// The side of a fence written as the empty delimiter ".".
inline constexpr std::int32_t tex_no_delimiter = -1;

void tex_note_syntax_error(tex_parse_context& c);

void tex_push_block_environment(tex_parse_context& c);
void tex_push_group_environment(tex_parse_context& c);
void tex_pop_environment(tex_parse_context& c);

void tex_document(tex_parse_context& c, tex_value body);
tex_value tex_math_block(tex_parse_context& c, tex_value body);
tex_value tex_group(tex_parse_context& c, tex_value body);
tex_value tex_group_command(tex_parse_context& c, int command, tex_value group);
tex_value tex_body(tex_parse_context& c, tex_value body, int breaks, tex_value row);
tex_value tex_row(tex_parse_context& c, tex_value row, tex_value item);

void tex_font_switch(tex_parse_context& c, int token, tex_value value);
tex_value tex_atom(tex_parse_context& c, int token, tex_value value);
tex_value tex_space(tex_parse_context& c, int token);
tex_value tex_long_arrow(tex_parse_context& c, int token);
tex_value tex_big_operator(tex_parse_context& c, int token, std::int32_t count);
tex_value tex_sized_delimiter(tex_parse_context& c, int command, tex_value atom);
tex_value tex_delimiter(int token);
tex_value tex_align_item(tex_parse_context& c, int token);
tex_value tex_accent(int token);
tex_value tex_accented(tex_parse_context& c, std::int32_t accent, tex_value base);
tex_value tex_primed(tex_parse_context& c, tex_value base, std::int32_t accent_type);
tex_value tex_infix(tex_parse_context& c, int token);

// A lower and an upper script; form: 1 lower only, 2 upper only, 3 both.
tex_value tex_scripts(tex_value lower, tex_value upper, int form);
tex_value tex_operator_with_limits(tex_parse_context& c, tex_value op, int limits, tex_value scripts);
tex_value tex_with_delims(tex_parse_context& c, int command, tex_value a, std::int32_t left, std::int32_t right,
                          tex_value b);
tex_value tex_first_scripts(tex_parse_context& c, int limits, tex_value scripts);
tex_value tex_operatorname(tex_parse_context& c, int command, tex_value group, tex_value scripts);
tex_value tex_scripted(tex_parse_context& c, tex_value base, int limits, tex_value scripts);
tex_value tex_division(tex_parse_context& c, int command, tex_value a, tex_value quotient);
tex_value tex_math_class(tex_parse_context& c, int command, tex_value argument);
tex_value tex_mathop_scripts(tex_parse_context& c, tex_value op, int limits, tex_value scripts);
tex_value tex_arrow_scripts(tex_parse_context& c, tex_value arrow, int limits, tex_value scripts);
tex_value tex_brace_label(tex_parse_context& c, int command, tex_value a, tex_value label);
tex_value tex_wide(tex_parse_context& c, int command, tex_value a);
tex_value tex_two_arguments(tex_parse_context& c, int command, tex_value a, tex_value b);
tex_value tex_sqrt(tex_parse_context& c, int command, tex_value a);
tex_value tex_root(tex_parse_context& c, int command, tex_value index, tex_value a);
tex_value tex_fence(tex_parse_context& c, int open, std::int32_t left, tex_value a, std::int32_t right);
tex_value tex_cases(tex_parse_context& c, tex_value group);
tex_value tex_one_argument(tex_parse_context& c, int command, tex_value a);
tex_value tex_buildrel(tex_parse_context& c, tex_value a, tex_value b);
tex_value tex_matrix(tex_parse_context& c, int command, tex_value group);
