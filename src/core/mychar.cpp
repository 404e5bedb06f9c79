/*
 * Copies a character field by field; a source size not above 0 is passed over, so the target keeps
 * its own.
 */
#include "core/mychar.h"

bool mychar::assign(const mychar& other) {
  code = other.code;
  advance = other.advance;
  bearing = other.bearing;
  glyph_box_ = other.glyph_box_;
  face = other.face;
  style = other.style;
  if (other.size() > 0.0f) set_size(other.size());
  ascent = other.ascent;
  descent = other.descent;
  leading = other.leading;
  return true;
}
