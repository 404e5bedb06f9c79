#include "platform/wide_char_faces.h"

#include <gtest/gtest.h>

#include "platform/double_byte_faces.h"

namespace {

using platform::code_page;

// The same two bytes are a different character in each code page: 82 A0 is the hiragana "a" in
// Shift-JIS and a Hangul syllable in CP949; B0 A1 is Hangul "ga" in CP949. A pair whose first byte
// leads none is two characters, as the screen draws it.
TEST(WideCharFaces, AWideCharIsDecodedInItsFacesCodePage) {
  const struct {
    const char* face;
    std::uint16_t code;
    std::u32string expected;
  } rows[] = {
      {"MS UI Gothic", 0x82A0, U"\u3042"},
      {"MS Mincho", 0x82A0, U"\u3042"},
      {"IPAPGothic", 0x8E9A, U"\u5B57"},
      {"MS Mincho", 0x83BF, U"\u03B1"},
      {"\x82\x6c\x82\x72 \x96\xbe\x92\xa9", 0x82A0, U"\u3042"},
      {"GulimChe", 0xB0A1, U"\uAC00"},
      {"Batang", 0xB0A1, U"\uAC00"},
      {"Times New Roman", 0xB0A1, U"\uAC00"},
      {"", 0xB0A1, U"\uAC00"},
      {"GulimChe", 0x82A0, U"\uAD87"},
      {"GulimChe", 0x6162, U"ab"},
      {"MS UI Gothic", 0x41B1, U"A\uFF71"},
      {"GulimChe", 0xB020, U"\uFFFD "},
      {"MS UI Gothic", 0xFFFF, U"\uFFFD\uFFFD"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.face);
    EXPECT_EQ(platform::wide_char_characters(r.face, r.code), r.expected) << std::hex << r.code;
  }
}

// A face's name decides, never a part of it: "MS UI Gothic Bold" is not a face of the list.
TEST(WideCharFaces, OnlyTheListedFacesAreJapaneseAndEachDefaultFaceHasItsPage) {
  EXPECT_EQ(platform::wide_char_code_page("MS UI Gothic Bold"), code_page::korean_949);
  EXPECT_EQ(platform::wide_char_code_page("ms ui gothic"), code_page::korean_949);
  for (const platform::face_substitute& entry : platform::double_byte_faces()) {
    SCOPED_TRACE(entry.face);
    EXPECT_EQ(platform::wide_char_code_page(entry.face), platform::wide_char_code_page(entry.substitute));
  }
}

}  // namespace
