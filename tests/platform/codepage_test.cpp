/*
 * Checks the conversions between Windows-1252, two double-byte code pages, Unicode values and
 * UTF-8. The single-value functions are tested against a table of codes 128 to 159, and whole
 * texts then go through to_utf8 and from_utf8 in both directions. Broken input must not fail the
 * call: it turns into U+FFFD on the way to UTF-8 and into question marks on the way back. An
 * exhaustive run against iconv covers the Basic Multilingual Plane.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/cp1252.h"

namespace {

using platform::code_page;

struct code_pair {
  int code;
  int unicode;
};

// The published Windows-1252 assignments of 128 to 159; 0 marks the five unassigned codes.
constexpr code_pair high_controls[] = {
    {128, 0x20AC}, {129, 0}, {130, 0x201A}, {131, 0x0192}, {132, 0x201E}, {133, 0x2026}, {134, 0x2020},
    {135, 0x2021}, {136, 0x02C6}, {137, 0x2030}, {138, 0x0160}, {139, 0x2039}, {140, 0x0152}, {141, 0},
    {142, 0x017D}, {143, 0}, {144, 0}, {145, 0x2018}, {146, 0x2019}, {147, 0x201C}, {148, 0x201D},
    {149, 0x2022}, {150, 0x2013}, {151, 0x2014}, {152, 0x02DC}, {153, 0x2122}, {154, 0x0161}, {155, 0x203A},
    {156, 0x0153}, {157, 0}, {158, 0x017E}, {159, 0x0178},
};

// An unassigned code answers 0 here, whereas to_utf8 keeps its value. Callers of the single-value
// function must therefore treat 0 as unassigned.
TEST(Cp1252ToUnicode, MapsCodes128To159ThroughTheTable) {
  for (const auto& [code, unicode] : high_controls) EXPECT_EQ(platform::cp1252_to_unicode(code), unicode) << code;
}

// Values outside the byte range, such as -1 and 0x20AC, also pass through unchanged instead of
// being used as a table index.
TEST(Cp1252ToUnicode, LeavesEveryOtherCodeUnchanged) {
  for (const int code : {-1, 0, 65, 127, 160, 169, 255, 256, 0x20AC}) {
    EXPECT_EQ(platform::cp1252_to_unicode(code), code) << code;
  }
}

TEST(UnicodeToCp1252, MapsTableValuesBackToTheirCodes) {
  for (const auto& [code, unicode] : high_controls) {
    // The zero marks a gap and names no single code, so there is nothing to map back.
    if (unicode == 0) continue;
    EXPECT_EQ(platform::unicode_to_cp1252(unicode), code) << unicode;
  }
}

TEST(UnicodeToCp1252, LeavesEveryOtherValueUnchanged) {
  // Latin-1 values stay; so do the unassigned controls and characters outside the code page.
  for (const int value : {0, 65, 127, 160, 233, 255, 128, 129, 141, 157, 159, 0x2115, 0xFFFD, -5}) {
    EXPECT_EQ(platform::unicode_to_cp1252(value), value) << value;
  }
}

TEST(Utf8Conversion, EveryWindows1252ByteSurvivesTheRoundTrip) {
  std::string all;
  // Zero is left out here; the embedded nul case below covers it. The five unassigned bytes take
  // part: 0x81 becomes U+0081 and must come back as 0x81.
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string utf8 = platform::to_utf8(all);
  EXPECT_EQ(platform::from_utf8(utf8), all);
}

TEST(Utf8Conversion, Windows1252Examples) {
  struct text_case {
    const char* name;
    std::string cp1252;
    std::string utf8;
  };
  const text_case cases[] = {
      {"ascii", "x + y = 2", "x + y = 2"},
      {"euro and dashes", "\x80 \x96\x97", "\xE2\x82\xAC \xE2\x80\x93\xE2\x80\x94"},
      {"latin-1", "caf\xE9 \xB1\xD7", "caf\xC3\xA9 \xC2\xB1\xC3\x97"},
      {"unassigned code keeps its value", "a\x81z", "a\xC2\x81z"},
      {"embedded nul", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::to_utf8(c.cp1252), c.utf8) << c.name;
    EXPECT_EQ(platform::from_utf8(c.utf8), c.cp1252) << c.name;
  }
}

TEST(Utf8Conversion, WhatTheCodePageCannotHoldBecomesQuestionMarks) {
  struct text_case {
    const char* name;
    std::string utf8;
    std::string cp1252;
  };
  const text_case cases[] = {
      {"outside the code page", "\xE2\x84\x95=\xCE\xB1", "?=?"},
      {"U+0080 is not the euro sign", "\xC2\x80", "?"},
      {"stray continuation byte", "a\x80z", "a?z"},
      {"truncated sequence at the end", "a\xE2\x82", "a??"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"surrogate", "\xED\xA0\x80", "???"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::from_utf8(c.utf8), c.cp1252) << c.name;
}

TEST(Utf8Conversion, DoubleByteCodePages) {
  // "한글" in CP949 and "日本" in CP932.
  const std::string korean = "\xC7\xD1\xB1\xDB";
  // The last trail byte, 0x7B, is also ASCII "{", so the text must be read in pairs and not byte
  // by byte.
  const std::string japanese = "\x93\xFA\x96\x7B";
  EXPECT_EQ(platform::to_utf8(korean, code_page::korean_949), "\xED\x95\x9C\xEA\xB8\x80");
  EXPECT_EQ(platform::to_utf8(japanese, code_page::japanese_932), "\xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(platform::from_utf8("\xED\x95\x9C\xEA\xB8\x80", code_page::korean_949), korean);
  EXPECT_EQ(platform::from_utf8("\xE6\x97\xA5\xE6\x9C\xAC", code_page::japanese_932), japanese);
}

TEST(Utf8Conversion, BrokenDoubleByteTextBecomesReplacementCharacters) {
  // A lead byte with nothing after it, and a lead byte before a byte that cannot follow it.
  EXPECT_EQ(platform::to_utf8("ab\xC7", code_page::korean_949), "ab\xEF\xBF\xBD");
  // Only the lead byte is replaced. The line feed cannot be a trail byte and is kept as a
  // character of its own.
  EXPECT_EQ(platform::to_utf8("\x93\x0Ax", code_page::japanese_932), "\xEF\xBF\xBD\nx");
  EXPECT_EQ(platform::from_utf8("\xE2\x82\xAC", code_page::japanese_932), "?");
}

TEST(Utf8Conversion, AFailedConversionLeavesNothingForTheNextCall) {
  // The converters are kept between calls: a broken text must not leave state behind.
  for (int round = 0; round < 2; ++round) {
    // If this lone lead byte stayed in the converter, the next call would pair it with its own
    // first byte and read B0 B0 instead of B0 A1. The second round repeats this after the other
    // page's converter has failed as well.
    EXPECT_EQ(platform::to_utf8("\xB0", code_page::korean_949), "\xEF\xBF\xBD");
    EXPECT_EQ(platform::to_utf8("\xB0\xA1", code_page::korean_949), "\xEA\xB0\x80");
    EXPECT_EQ(platform::from_utf8("\xE2\x82", code_page::japanese_932), "??");
    EXPECT_EQ(platform::from_utf8("\xE3\x81\x82", code_page::japanese_932), "\x82\xA0");
  }
}

// The C library's converter as the reference, for every character of the Basic Multilingual Plane.
TEST(Utf8Conversion, EveryBmpCharacterToWindows1252AsTheSystemConverterSays) {
  const iconv_t reference = iconv_open("CP1252", "UTF-8");
  ASSERT_NE(reference, reinterpret_cast<iconv_t>(-1));
  for (char32_t value = 1; value < 0x10000; ++value) {
    // Surrogates are not characters and have no valid UTF-8 form to give the reference.
    if (value >= 0xD800 && value <= 0xDFFF) continue;
    std::string utf8;
    platform::append_utf8(utf8, value);
    char* in = utf8.data();
    std::size_t in_left = utf8.size();
    char byte = 0;
    char* out = &byte;
    // Room for one byte is enough, since a Windows-1252 character takes exactly one.
    std::size_t out_left = 1;
    const bool converted = iconv(reference, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1);
    // Null arguments put the converter back into its initial state, so a rejected character cannot
    // affect the next one.
    iconv(reference, nullptr, nullptr, nullptr, nullptr);
    // The reference may reject the five unassigned codes, but from_utf8 keeps them as bytes.
    // U+0081 is expected as 0x81, while U+0080 becomes "?" because byte 0x80 is already taken by
    // the euro sign.
    const bool unassigned = value >= 0x80 && value <= 0x9F && platform::cp1252_to_unicode(static_cast<int>(value)) == 0;
    const char expected = converted ? byte : unassigned ? static_cast<char>(value) : '?';
    ASSERT_EQ(platform::from_utf8(utf8), std::string(1, expected)) << std::hex << static_cast<std::uint32_t>(value);
  }
  iconv_close(reference);
}

}  // namespace

namespace {

TEST(DoubleByteToUnicode, GivesTheCharacterOfTheCode) {
  const struct {
    // The lead byte is the high byte and the trail byte the low one, so 0xB0A1 stands for the text
    // B0 A1.
    std::uint16_t code;
    platform::code_page page;
    char32_t character;
  } cases[] = {
      {0xAAA2, platform::code_page::korean_949, U'\u3042'},    // hiragana a
      {0xABBD, platform::code_page::korean_949, U'\u30BD'},    // katakana so
      {0xB0A1, platform::code_page::korean_949, U'\uAC00'},    // hangul ga
      {0x82A0, platform::code_page::japanese_932, U'\u3042'},
      {0x835C, platform::code_page::japanese_932, U'\u30BD'},  // trail byte is "\"
      {0xFFFF, platform::code_page::korean_949, U'\uFFFD'},
      {0x4142, platform::code_page::korean_949, U'\uFFFD'},    // two characters, not one
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::double_byte_to_unicode(c.code, c.page), c.character) << std::hex << c.code;
  }
}

}  // namespace
