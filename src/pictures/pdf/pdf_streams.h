#pragma once

#include <hpdf.h>

#include <string>
#include <string_view>

// The whole of a stream of the library's: the blocks of a memory stream taken at once (the
// library's own reading copies a byte at a time), any other stream read from its start. False
// when it cannot be read, with `bytes` empty.
bool pdf_stream_bytes(HPDF_Stream stream, std::string& bytes);

// The bytes deflated as one zlib stream at the level (zlib's 0-9, or Z_DEFAULT_COMPRESSION).
bool pdf_deflate(std::string_view bytes, int level, std::string& deflated);

// Makes a stream dictionary carry already deflated bytes, written as the library writes a
// deflated stream; the library's status.
HPDF_STATUS pdf_put_deflated(HPDF_Dict dict, std::string_view deflated);
