#pragma once

#include <string>

class ceqn;

// The equation data a raster picture carries: the equation's own text packed and made printable
// in the framed form. False when the document cannot be written or packed.
bool make_picture_equation_data(const ceqn& equation, std::string& data);

