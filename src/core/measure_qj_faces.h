#pragma once

#include <string_view>

// True for the faces that measuring treats as the program's own math fonts (the faces that the
// dash codes 208 and 209 take a hyphen from). Several of them no longer carry their old "QJ"
// prefix, so they are listed by name: an exact, case-sensitive match of the whole face name.
bool is_qj_face(std::string_view face) noexcept;
