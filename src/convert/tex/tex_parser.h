#pragma once

#include "convert/tex/tex_parse_context.h"

// Runs the generated parser over the context: 0 when the input was accepted, else not 0.
int tex_parse(tex_parse_context& c);
