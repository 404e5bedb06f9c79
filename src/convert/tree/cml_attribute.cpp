#include "convert/tree/cml_attribute.h"

bool CMlAttribute::IsSameStyle(const CMlAttribute& other) const {
  if (styleIndex != other.styleIndex || color != other.color || colorId != other.colorId ||
      sizeUnit != other.sizeUnit || size != other.size) {
    return false;
  }
  const bool bits_agree = styleBits == other.styleBits || styleBits == -1 || other.styleBits == -1;
  if (bits_agree && fontName == other.fontName && fontIndex == other.fontIndex) return true;
  // An italic run goes on into the plain style of the font's own italic face.
  return styleBits == style_italic && other.styleBits == 0 && other.fontName == fontName + " Italic" &&
         fontIndex == other.fontIndex;
}

bool CMlAttribute::MatchesStyle(const CMlAttribute& other) const {
  return color == other.color && (size == other.size || size == -1) &&
         (styleBits == other.styleBits || styleBits == -1) && styleIndex != style_double_struck &&
         styleIndex != style_script && styleIndex != style_fraktur;
}
