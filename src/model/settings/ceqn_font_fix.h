#pragma once

#include "core/mystring.h"

// Old settings files name superseded stretchy-piece faces; each becomes the face that replaced
// it, the rest of the name kept. Only the first 63 bytes are searched; other names are unchanged.
void fix_variable_font_name(mystring& name);
