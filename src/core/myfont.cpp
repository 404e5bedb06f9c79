/*
 * Sets up a font's face, style and size; a size not above zero, NaN included, is dropped.
 */
#include "core/myfont.h"

myfont::myfont(const mystring& face_name, std::int32_t font_style, float point_size)
    : face(face_name), style(font_style) {
  set_size(point_size);
}

void myfont::set_size(float size, bool relative) noexcept {
  const float wanted = relative ? size_ + size : size;
  if (wanted > 0.0f) size_ = wanted;
}
