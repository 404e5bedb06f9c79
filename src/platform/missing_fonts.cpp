/*
 * Appends faces in call order, repeats included, with no leading separator.
 */
#include "platform/missing_fonts.h"

namespace platform {

void missing_font_list::add(std::string_view face) {
  if (!text_.empty()) text_ += ", ";
  text_ += face;
}

}  // namespace platform
