#pragma once

#include "convert/tex/tex_parse_context.h"
#include "convert/tex/tex_grammar.hpp"

// The next token of the context's text, its value in `value`. A result of 0 or below is the end
// of input.
int tex_lex(tex_token& value, tex_parse_context& c);
