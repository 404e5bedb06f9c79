/*
 * Gives access to the style record's rarely set fields, compares styles and maps size levels to
 * MathML script levels. The rare fields sit in a block shared between copies: reads fall back to
 * constant defaults while no block exists, and setters copy the block only on a real change.
 */
#include "convert/tree/cml_attribute.h"

#include <array>

#include "model/settings/size_levels.h"

const std::string& CMlSharedText::str() const {
  // Static, so that a reference can be returned even when no text is stored.
  static const std::string none;
  const std::string* const value = text.Get();
  return value != nullptr ? *value : none;
}

const CMlAttribute::Rare& CMlAttribute::Read() const {
  static const Rare unset;
  const Rare* const value = rare.Get();
  return value != nullptr ? *value : unset;
}

const std::string& CMlAttribute::FontName() const { return Read().fontName; }

void CMlAttribute::SetFontName(std::string_view name) {
  // Comparing first avoids Write, which would allocate a block or split a shared one. Setting an
  // empty name on a fresh record therefore costs nothing.
  if (name != FontName()) rare.Write().fontName.assign(name);
}

int CMlAttribute::FontIndex() const { return Read().fontIndex; }

void CMlAttribute::SetFontIndex(int index) {
  if (index != FontIndex()) rare.Write().fontIndex = index;
}

int CMlAttribute::SizeLevel() const { return Read().sizeLevel; }

void CMlAttribute::SetSizeLevel(int level) {
  if (level != SizeLevel()) rare.Write().sizeLevel = level;
}

bool CMlAttribute::IsSameStyle(const CMlAttribute& other) const {
  if (styleIndex != other.styleIndex || color != other.color || colorId != other.colorId ||
      sizeUnit != other.sizeUnit || size != other.size) {
    return false;
  }
  // An unset -1 on either side agrees with any bits.
  const bool bits_agree = styleBits == other.styleBits || styleBits == -1 || other.styleBits == -1;
  const std::string& fontName = FontName();
  if (bits_agree && fontName == other.FontName() && FontIndex() == other.FontIndex()) return true;
  // An italic run goes on into the plain style of the font's own italic face.
  return styleBits == style_italic && other.styleBits == 0 && other.FontName() == fontName + " Italic" &&
         FontIndex() == other.FontIndex();
}

bool CMlAttribute::MatchesStyle(const CMlAttribute& other) const {
  // Unset size or bits match only on this side; a -1 in the other record is compared as a plain
  // value.
  return color == other.color && (size == other.size || size == -1) &&
         (styleBits == other.styleBits || styleBits == -1) && styleIndex != style_double_struck &&
         styleIndex != style_script && styleIndex != style_fraktur;
}

namespace {

// The position is the script level, so the order matters to both functions below.
constexpr std::array<int, 4> script_level_sizes = {level_full, level_subscript, level_sub_subscript,
                                                   level_subsub_subscript};

}  // namespace

int mathml_script_level(int sizeLevel) {
  for (std::size_t i = 0; i < script_level_sizes.size(); ++i) {
    if (script_level_sizes[i] == sizeLevel) return static_cast<int>(i);
  }
  return -1;
}

int size_level_of_script_level(int scriptLevel) {
  // The range is tested before the cast, which would turn a negative level into a huge index.
  if (scriptLevel < 0 || scriptLevel >= static_cast<int>(script_level_sizes.size())) return -1;
  return script_level_sizes[static_cast<std::size_t>(scriptLevel)];
}
