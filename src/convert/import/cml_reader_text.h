#pragma once

#include <cstddef>
#include <string>

struct CMlConversionContext;

// Outside UTF-8 text in the engine's 8-bit code page. ASCII, which nearly every formula is, is the
// same in both and is taken as it stands: opening the code-page converter costs more than reading
// a typical formula.
std::string ReaderText(const std::string& utf8);

// The own text holds a matrix of at most this many rows and as many columns.
inline constexpr std::size_t max_matrix_count = 32;

// True, after a warning that names the limit and the error `code` from `method`, for a matrix larger
// than the own text holds.
bool RefuseLargeMatrix(CMlConversionContext& context, std::size_t rows, std::size_t columns, int code,
                       const char* method);
