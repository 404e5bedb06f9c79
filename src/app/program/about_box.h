#pragma once

#include <string>
#include <string_view>

// The About box's texts: its caption, and the version and build lines under its picture.
inline constexpr std::string_view about_caption = "Velmorant Solo v8.4";
std::string about_version_line();  // "Version No. : Velmorant Solo v8.4  (v8.42-r32)"
std::string about_build_line();    // "Build Date : Mar. 5, 2018"
