#pragma once

#include <cstdint>

#include "core/mystring.h"

// What the document's Paste, Paste as Text and Convert TeX to equation, and drops on the view,
// set before running the paste command and reset after it.
struct paste_parameters {
  bool convert_tex = false;
  bool as_text = false;
  bool has_dropped_text = false;
  mystring dropped_text;  // a dropped text in UTF-8, at most 20,480 bytes
  bool has_document_text = false;
  mystring document_text;  // the own text of a dropped object
};
