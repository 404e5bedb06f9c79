#pragma once

// The XSLT 1.0 stylesheet that turns Word's Office Math markup, inside a "w:document" element,
// into one "mml:math" element of presentation MathML, every element in the mml prefix. A function
// ("m:func") becomes a row of (row of its name, U+2061, every child after the first), so the name
// comes twice when the function begins with its properties; the tidy-up takes the first copy out.
extern const char* const omml_stylesheet;
