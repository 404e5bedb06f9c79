#pragma once

#include <array>

#include "convert/tree/cml_attribute.h"

class CMlPreference;
struct CMlConversionContext;

// The default style of each own style number (0 other characters, 2 Variable, 3 small Greek, 4 capital
// Greek, 6 Number, 7 Text ...) as the preferences give it: the base size and colour 0, the style's font
// and its face bits as attribute bits. A number the preferences lack stays not explicit. false when the
// base size cannot be read.
bool FillReaderStyles(CMlConversionContext& context, const CMlPreference& preference, short platform,
                      std::array<CMlAttribute, 11>& styles);

// The sans-serif and monospace letter variants: a character in one is drawn in the variant's own face, with the
// style bits it carries and none of a style entry's.
bool IsSansOrMonospace(int styleIndex);

// Reduces an explicit style against a default entry: what the entry already says becomes unset, and a
// style that adds nothing is no longer explicit.
void ReduceAgainstEntry(CMlAttribute& style, const CMlAttribute& entry);
