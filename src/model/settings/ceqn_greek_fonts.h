#pragma once

#include <string_view>

// True for the program's faces that hold Greek letters.
bool is_greek_face(std::string_view face);
