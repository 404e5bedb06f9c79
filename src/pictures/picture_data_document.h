#pragma once

#include <string>
#include <string_view>

class ceqn;

// The equation data a raster picture carries: the equation's own text packed and made printable
// in the framed form. False when the document cannot be written or packed.
bool make_picture_equation_data(const ceqn& equation, std::string& data);

// The own text of the equation data a picture carries, as a reader handed it back (a trailing 00
// is allowed). False when it does not decode and unpack to a document.
bool read_picture_equation_data(std::string_view data, std::string& text);
