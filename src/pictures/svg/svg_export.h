#pragma once

#include <string>
#include <string_view>

#include "pictures/svg/svg_writer.h"

class ceqn;

// Writes the SVG document of a whole equation into `out`, carrying `data` (the printable packed
// equation) in its leading comment. The equation is laid out at 3200 percent (one layout unit is
// 1/32 point) for the export and at its own view rate again afterwards. The text is UTF-8 apart
// from what `data` holds. False when the drawing items or the document cannot be made.
bool svg_export(ceqn& equation, const svg_options& options, std::string_view data, std::string& out);
