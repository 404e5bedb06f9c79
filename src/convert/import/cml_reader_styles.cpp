/*
 * Builds a table of eleven default styles from the preferences, and strips from an explicit style
 * whatever a given default entry already supplies, leaving only the differences set.
 */
#include "convert/import/cml_reader_styles.h"

#include <string>
#include <utility>

#include "convert/tree/cml_preference.h"

bool FillReaderStyles(CMlConversionContext& context, const CMlPreference& preference, short platform,
                      std::array<CMlAttribute, 11>& styles) {
  double size = 0;
  std::string unit;
  if (!preference.GetFontSize(context, 0, size, unit)) return false;
  int rgb = 0;
  // Both early returns come before the loop writes, so on failure the caller's array is unchanged.
  if (!preference.GetColorRgb(0, rgb, platform)) return false;
  for (std::size_t number = 0; number < styles.size(); ++number) {
    CMlAttribute entry;
    StyleRecord record;
    if (preference.GetStyle(static_cast<int>(number), record)) {
      entry.explicitStyle = true;
      entry.color = rgb;
      entry.colorId = 0;
      entry.sizeUnit = unit;
      entry.size = size;
      entry.SetFontName(record.fontName.data());
      entry.SetFontIndex(-1);
      entry.styleIndex = -1;
      // Flags 1 and 2 are translated to attribute bits; any other value passes through as it is.
      entry.styleBits = record.flags == 1 ? style_bold : record.flags == 2 ? style_italic : record.flags;
    }
    styles[number] = std::move(entry);
  }
  return true;
}

bool IsSansOrMonospace(int styleIndex) { return styleIndex == style_sans_serif || styleIndex == style_monospace; }

void ReduceAgainstEntry(CMlAttribute& style, const CMlAttribute& entry) {
  if (!style.explicitStyle) return;
  // Tested before the lines below overwrite size and bits with -1, so the match sees the style's
  // real values.
  if (style.nudgeX == 0 && style.nudgeY == 0 && style.colorId == 0 && style.styleIndex == -1 &&
      style.MatchesStyle(entry)) {
    style.explicitStyle = false;
    return;
  }
  if (style.size == entry.size) style.size = -1;
  // Equal bits stay set on these variants, which take none from the entry.
  if (style.styleBits == entry.styleBits && !IsSansOrMonospace(style.styleIndex)) style.styleBits = -1;
}
