/*
 * Finds the default Windows or Mac font of a system locale in a fixed two-row table; a null or
 * unlisted name gives an empty string.
 */
#include "convert/tree/cml_locale_fonts.h"

#include <array>
#include <string_view>

namespace {

struct locale_font {
  std::string_view locale;
  std::string_view windows_font;
  std::string_view mac_font;
};

constexpr std::array<locale_font, 2> locale_fonts = {{
    {"Japanese_Japan.932", "MS UI Gothic", "\x83\x71\x83\x89\x83\x4d\x83\x6d\x8a\x70\x83\x53 Pro W3"},
    {"Korean_Korea.949", "GulimChe", "AppleMyungjo"},
}};

const locale_font* find_locale(const char* localeName) {
  if (localeName == nullptr) return nullptr;
  for (const locale_font& row : locale_fonts) {
    // The whole name must match, code page included: "Korean_Korea.949" finds its row, while
    // "Korean_Korea" finds none and gives an empty font name.
    if (row.locale == localeName) return &row;
  }
  return nullptr;
}

}  // namespace

std::string windows_font_for_locale(const char* localeName) {
  const locale_font* row = find_locale(localeName);
  return row != nullptr ? std::string(row->windows_font) : std::string();
}

std::string mac_font_for_locale(const char* localeName) {
  const locale_font* row = find_locale(localeName);
  return row != nullptr ? std::string(row->mac_font) : std::string();
}
