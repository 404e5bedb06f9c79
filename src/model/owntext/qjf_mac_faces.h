#pragma once

#include <string_view>

// True when a style name read from a Mac-created document names one of the program's "QJa"
// text faces (some now under other names), whose bold and italic forms Mac documents wrote as
// suffixes of the name.
bool names_mac_styled_face(std::string_view name);
