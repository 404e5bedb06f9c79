#pragma once

#include <string>

// Outside UTF-8 text in the engine's 8-bit code page. ASCII, which nearly every formula is, is the
// same in both and is taken as it stands: opening the code-page converter costs more than reading
// a typical formula.
std::string ReaderText(const std::string& utf8);
