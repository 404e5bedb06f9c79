#pragma once

#include <hpdf.h>

// Makes a TrueType font of the document embed its font program through the process's cache of
// deflated programs. A picture embeds the subset of each font its text uses, and deflating it is
// most of the picture's cost, while pictures made one after another mostly embed the same
// subsets. As the font is written, the program the library made is replaced by its deflated bytes
// from the cache, deflated as the library deflates it, so the file is the one the library alone
// would write. Fonts of other kinds are left as they are.
void pdf_embed_cached_program(HPDF_Font font);
