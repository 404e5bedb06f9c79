#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a header declares of one class, read from its text: enough to hold a class to its shape
// (whom it derives from, whether its state is its own).

// The base classes named in the class's head, without access and `virtual` ("ceqn_editor",
// "std::vector<int>"); empty when the header does not define the class.
std::vector<std::string> base_classes(std::string_view header, std::string_view class_name);

// The names of the non-static data members the class declares in its public sections (a struct's
// first section is public). Constants (`static constexpr`, `static const`) are not state and are
// left out; nested types are not looked into.
std::vector<std::string> public_data_members(std::string_view header, std::string_view class_name);
