#pragma once

#include <string>

// The default font of an East Asian system locale, by the name setlocale(LC_CTYPE, "") gives;
// "" for any other locale. The Mac names are 8-bit text in the locale's own code page.
std::string windows_font_for_locale(const char* localeName);
std::string mac_font_for_locale(const char* localeName);
