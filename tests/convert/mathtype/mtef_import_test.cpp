#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "convert/mathtype/mtef_test_support.h"
#include "core/mybufferinputstream.h"

namespace {

std::vector<std::uint8_t> text_bytes(std::string_view text) { return {text.begin(), text.end()}; }

int count_of(const std::string& text, std::string_view what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The translator alphabet packs four characters into three bytes, least significant first.
// "AAAA" is four values of 26: the version byte 0x9A is no version the reader knows.
TEST(MtefImport, TranslatorTextDecodesFourCharactersToThreeBytes) {
  EXPECT_EQ(mtef_document(text_bytes("AAAA"), true), "!16 mtef_import: MTEF version 154");
  // "F" (31) then "A" (26) and two zeros: 31 + 26 * 64 = 0x69F, version byte 0x9F.
  EXPECT_EQ(mtef_document(text_bytes("FAaa"), true), "!16 mtef_import: MTEF version 159");
  // The closing "!" and everything behind it decode as zeros: "Fa!x" is 0x1F, version 31.
  EXPECT_EQ(mtef_document(text_bytes("Fa!x"), true), "!16 mtef_import: MTEF version 31");
}

TEST(MtefImport, TranslatorTextOfAnEquation) {
  // 05 00 00 06 09 "DSMT6" 00 00 00 00 (an empty version-5 equation) in the translator alphabet.
  const std::vector<std::uint8_t> bytes = mtef_bytes("05 00 00 06 09 44534d5436 00 00 00 00");
  std::string text;
  constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-";
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t number = 0;
    for (std::size_t k = 0; k < 3 && i + k < bytes.size(); ++k) number |= static_cast<std::uint32_t>(bytes[i + k]) << (8 * k);
    for (int k = 0; k < 4; ++k) text += alphabet[(number >> (6 * k)) & 63];
  }
  text += "!";
  EXPECT_TRUE(mtef_document(text_bytes(text), true).ends_with("\\CONTENT{\\B{}}"));
}

TEST(MtefImport, EpsCommentLinesCarryTheText) {
  const struct {
    const char* eps;
    bool found;
    const char* text;
  } cases[] = {
      {"%!PS\r\n%MathType!MTEF!2!1!+-\r\n%abcd\r\n%efg!\r\n%hij\r\n", true, "abcdefg!"},
      {"%!PS\n%%MTEF!marker\n%ab\nstroke\n%cd\n", true, "ab"},
      {"%!PS\n%MathType!MTEF!", true, ""},
      {"%!PS\n%MathType!MTEF!1\nstroke\n%ab\n", true, ""},
      {"%!PS\n% no marker here\n", false, ""},
  };
  for (const auto& c : cases) {
    std::string eps = c.eps;
    mybufferinputstream stream(eps.data(), static_cast<std::uint32_t>(eps.size()));
    mystring text;
    EXPECT_EQ(mtef_text_from_eps(stream, text), c.found) << c.eps;
    EXPECT_EQ(text.view(), c.text) << c.eps;
  }
  // A marker on the last line gives no text, and no text decodes to nothing.
  EXPECT_EQ(mtef_document({}, true), "!15 mtef_import: no data");
}

TEST(MtefImport, VersionByteChoosesTheReader) {
  EXPECT_EQ(mtef_content(mtef_bytes("05 01 00 06 09 00 00 00")), "\\B{}");
  EXPECT_EQ(mtef_content(mtef_bytes("04 01 00 04 00 00")), "\\B{}");
  EXPECT_EQ(mtef_content(mtef_bytes("65 00")), "\\B{}");
  EXPECT_EQ(mtef_content(mtef_bytes("01 00")), "\\B{}");
  // An unknown version is a failure with its own code, not an empty success.
  // Version 6 has the layout of version 5, as the conversion tree reads it.
  EXPECT_EQ(mtef_content(mtef_bytes("06 01 00 06 09 00 00 00")), "\\B{}");
  EXPECT_EQ(mtef_document(mtef_bytes("07 00")), "!16 mtef_import: MTEF version 7");
  EXPECT_EQ(mtef_document(mtef_bytes("00")), "!16 mtef_import: MTEF version 0");
}

// The document: information, the built-in settings, then the content, and out is untouched on
// failure.
TEST(MtefImport, DocumentHoldsInformationSettingsAndContent) {
  const std::string document = mtef_document(mtef3_data("00"));
  EXPECT_TRUE(document.starts_with(
      "\\INFORMATION\r\n{\r\n\\TITLE(Velmorant Document)\r\n\\VERSION(2, 0, 0)\r\n\\DATE(11, 21, 2002)\r\n"
      "\\EXPLAIN()\r\n}\r\n\\SETTING\r\n{\r\n\\STYLE(0,"));
  EXPECT_EQ(count_of(document, "\\STYLE("), 33);
  EXPECT_EQ(count_of(document, "\\SIZE("), 11);
  EXPECT_EQ(count_of(document, "\\SPACING("), 145);
  EXPECT_EQ(count_of(document, "\\FONT("), 0);
  EXPECT_NE(document.find("\\SIZE(0,2, 12)\r\n"), std::string::npos);
  EXPECT_NE(document.find("\\ROOT(0.05,0.6,0.15,0.23,0.085)\r\n}\r\n\\CONTENT{\\B{}}"), std::string::npos);
  EXPECT_EQ(mtef_read_back(document), "");

  mystring out("kept");
  const std::vector<std::uint8_t> truncated = mtef3_data("01 02");
  EXPECT_FALSE(mtef_import(truncated.data(), static_cast<int>(truncated.size()), false, out));
  EXPECT_EQ(out.view(), "kept");
}

// The own text holds one element as the content: objects standing at the top level without a line
// of their own share one line box, so the document keeps every one of them.
TEST(MtefImport, ObjectsAtTheTopLevelAllReadBack) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> data;
    const char* saved;  // the content as the program saves the opened document
  } cases[] = {
      {"two characters", mtef5_data("02 00 83 7800 02 00 83 7900 00"), "\\B{\\C(xy)}"},
      {"two templates", mtef5_data("03 00 1b 00 00 01 00 02 00 83 6100 00 01 00 00 00 "
                                   "03 00 1b 00 00 01 00 02 00 83 6200 00 01 00 00 00 00"),
       "\\B{\\T(16){\\B{\\C(a)}}\\T(16){\\B{\\C(b)}}}"},
      {"one line", mtef5_data("01 00 02 00 83 7800 02 00 83 7900 00 00"), "\\B{\\C(xy)}"},
      {"version 3 character and line", mtef3_data("02 83 78 00 01 02 83 79 00 00 00"), "\\B{\\C(x)\\B{\\C(y)}}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string saved = mtef_saved_document(mtef_document(c.data));
    const std::size_t content = saved.find("\\CONTENT");
    ASSERT_NE(content, std::string::npos) << mtef_document(c.data);
    std::string compact;
    for (const char ch : saved.substr(content + 8)) {
      if (ch != '\r' && ch != '\n') compact += ch;
    }
    // Attribute lists left out: the saved text writes sizes and styles its own way.
    std::string plain;
    for (std::size_t i = 0; i < compact.size(); ++i) {
      if (compact[i] == '[') {
        i = compact.find(']', i);
        continue;
      }
      plain += compact[i];
    }
    EXPECT_EQ(plain, "{" + std::string(c.saved) + "}");
  }
}

// Data that once made a document the own-text reader refuses: every import either fails with its
// reason or writes a document that reads back.
TEST(MtefImport, WhatSucceedsReadsBack) {
  const struct {
    const char* what;
    const char* hex;
    const char* content;  // the content, or the failure
  } cases[] = {
      // A font style definition of index 0 names no font definition: no font index -1 is written.
      {"font style of no font", "05 02 00 01 08 00 01 08 00 00 02 01 20 00 01", "\\u[,,0,,,,,1,](256)"},
      {"expanding character outside a template", "03 01 01 03 0a 01 11 11 02 96 f2 00 00 00", "\\B[,,0,,,,,,]{\\u[,,0,7,,,,,](242)}"},
      // A template that misses an object is refused; the reading once went on from inside it.
      {"fence template without its right fence",
       "03 01 01 03 0a 03 15 f4 00 01 26 83 78 00 00 11 11 02 96 f2 00 00 03 01 00 00 01 00 02 96 02 00 00 00 00",
       "!15 template without the objects its selector and variation take at byte 15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> data = mtef_bytes(c.hex);
    EXPECT_EQ(mtef_content(data), c.content);
    const std::string document = mtef_document(data);
    if (!document.starts_with("!")) {
      EXPECT_EQ(mtef_read_back(document), "");
    }
  }
}

}  // namespace
