#pragma once

#include <cstdint>
#include <string_view>

// Lookup of the symbol table by TeX name.

// Builds the first-letter index of the symbol names; later calls do nothing. The lookup builds it
// itself, so calling it only moves the work to start-up.
void build_symbol_index();

// The code of the symbol whose TeX name equals the whole word (with its backslash), or -1.
std::int32_t tex_lookup_symbol(std::string_view word);
