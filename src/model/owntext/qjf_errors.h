#pragma once

#include "core/myinputstream.h"

// Codes the text-format reader throws (as unsigned long). Codes 3 and 4 come from the byte
// stream: no buffer, and the data ended inside a token.
inline constexpr unsigned long qjf_error_memory = 1;
inline constexpr unsigned long qjf_error_syntax = 2;
inline constexpr unsigned long qjf_error_no_buffer = stream_error_no_buffer;
inline constexpr unsigned long qjf_error_end_of_data = stream_error_end_of_data;
// A bad number; the command that read it passes it on as qjf_error_syntax.
inline constexpr unsigned long qjf_error_number = 5;

// Deepest nesting of content elements the reader follows before it gives up with a syntax error.
inline constexpr int qjf_max_nesting_depth = 256;
