#pragma once

#include <string_view>

#include "core/mystring.h"

// Appends text with a backslash before each byte the reader takes as syntax: "(", ")", ",", "[",
// "\", "]", "{" and "}".
void qjf_append_escaped(mystring& out, std::string_view text);

// Appends a title: control bytes and bytes from 128 up become spaces, syntax bytes are escaped.
void qjf_append_title(mystring& out, std::string_view title);

// Inline, so that a literal's length is known where it is written: a document is written as
// hundreds of such short pieces.
inline void qjf_append(mystring& out, std::string_view text) { out.append_bytes(text.data(), text.size()); }
