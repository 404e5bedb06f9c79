#pragma once

#include <string>
#include <string_view>

// The equation data of an SVG picture: the bytes after "QJFDATA" of the first comment that is a
// direct child of the document's root element and begins with that word, as they stand in the
// text, line ends left out. False when the text is no XML document or has no such comment; comments deeper in the
// tree or outside the root element are not looked at.
bool svg_read_equation_data(std::string_view xml, std::string& data);
