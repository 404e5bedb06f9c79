#pragma once

#include <hpdf.h>

#include "pictures/pdf/pdf_fonts.h"

// Loads a TrueType face into the document, to be embedded, as the library loads it from the file:
// the library's name of the font (the name of a face loaded before when the document has it),
// or null with the library's error raised. The file is read through the process's cache of font
// files, and the library reads it from memory.
const char* pdf_load_truetype(HPDF_Doc doc, const pdf_font_file& file);

// Makes a TrueType font loaded by pdf_load_truetype embed its program through the process's cache
// of deflated programs. A picture embeds the subset of each font its text uses; making and
// deflating it is most of the picture's cost, while pictures made one after another mostly embed
// the same subsets. The first picture of a face and glyph set has the library make the program and
// keeps it deflated, as the library deflates it; the pictures after write the kept bytes, so the
// file is the one the library alone would write. Other fonts are left as they are.
void pdf_embed_cached_program(HPDF_Font font);

// Adds the program of the glyphs in use of a face loaded by pdf_load_truetype to a font
// descriptor as its FontFile2 stream, deflated, through the same cache. False with the library's
// error raised.
bool pdf_add_font_program(HPDF_Doc doc, HPDF_FontDef def, HPDF_Dict descriptor);
