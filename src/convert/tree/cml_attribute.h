#pragma once

#include <string>

// Style bits of CMlAttribute::styleBits.
inline constexpr int style_plain = 1;
inline constexpr int style_bold = 2;
inline constexpr int style_italic = 4;

// Style numbers of the font-family styles (bit 0x20).
inline constexpr int style_family_bit = 0x20;
inline constexpr int style_double_struck = 33;
inline constexpr int style_script = 34;
inline constexpr int style_fraktur = 35;
inline constexpr int style_sans_serif = 36;
inline constexpr int style_monospace = 37;

// The style record every conversion node carries. Offsets are in units of which 220 make an em
// (horizontal) or an ex (vertical) in LaTeX output.
class CMlAttribute {
 public:
  // Neighbouring characters with the same style can share a run.
  bool IsSameStyle(const CMlAttribute& other) const;
  // This record adds nothing to a reader's style-table entry.
  bool MatchesStyle(const CMlAttribute& other) const;

  bool explicitStyle = false;
  int nudgeX = 0;
  int nudgeY = 0;
  int color = 0;    // 0xRRGGBB
  int colorId = 0;  // colour number of the own format
  std::string sizeUnit;  // "" points, "%" relative
  double size = -1;      // -1 unset
  int styleBits = -1;    // -1 unset
  std::string fontName;
  int fontIndex = -1;
  int styleIndex = -1;
  int sizeLevel = -1;  // a template's own size level (size_level); -1 the level its place gives
};

// The MathML script level that sets a size level's text (full size 0, the three script sizes 1 to 3), and back;
// -1 for a level MathML has no script level for.
int mathml_script_level(int sizeLevel);
int size_level_of_script_level(int scriptLevel);
