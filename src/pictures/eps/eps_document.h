#pragma once

#include <string>
#include <vector>

#include "core/myrect.h"
#include "pictures/eps/eps_export_context.h"

class ceqn;
class cepsf_fontname;

// Writes the EPS text of a whole equation: `document` gets the complete text, `body` the drawing
// commands alone. The equation is laid out at 3200 percent (one layout unit is 1/32 point) for
// the export and at its own view rate again afterwards. The composed font names, if any, are
// reported through the prompt. False when the drawing items cannot be made; the document is then
// empty. The body begins with the background when the equation has one. `composed`, when given,
// gets the font names that had to be composed; `outline_glyphs` the characters the body fills as
// outlines, their bytes counted in `body`.
bool eps_export(ceqn& equation, const eps_options& options, cepsf_fontname& catalogue, std::string& document,
                std::string& body, std::vector<epsf_fontname_t>* composed = nullptr,
                std::vector<eps_outline_glyph>* outline_glyphs = nullptr);

// The equation's bounding box in whole points (y downwards), with the picture margins, for the
// exporters that size their pictures from it.
myrect eps_bounding_box(ceqn& equation);

// The lines of the equation data block: the begin marker, lines of "%% " and at most 100 data
// characters, the end marker, each ending with a carriage return.
std::string eps_data_block(std::string_view encoded);
