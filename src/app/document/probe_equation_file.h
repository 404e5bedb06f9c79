#pragma once

#include <filesystem>

// Reads a file of the program's own text format and parses it. True when it parses; empty is set
// when the file cannot be read or parsed, or when it holds an empty equation.
bool probe_equation_file(const std::filesystem::path& file, bool* empty);
