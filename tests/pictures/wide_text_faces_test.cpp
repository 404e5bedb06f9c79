// The face double-byte text is drawn in, which the EPS picture and the PDF take from one lookup:
// the text's own face where the font fontconfig gives it has every character, else the default
// face of the text's code page.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/wide_text_faces.h"

namespace {

TEST(WideTextFaces, AFaceThatLacksACharacterGivesWayToTheDefaultFaceOfItsCodePage) {
  cepsf_fontname catalogue({VELMORANT_FONT_DIR, "/usr/share/fonts"});
  wide_text_faces faces(catalogue);
  const struct {
    const char* what;
    std::string_view face;
    int style;
    std::u32string_view text;
    std::string_view drawn_in;
  } cases[] = {
      {"Korean face with Hangul", "NanumGothicCoding", 0, U"\uAC00\uB098", "NanumGothicCoding"},
      {"missing face, Latin its substitute has", "Qyzzyq Missing Face", 0, U"ab", "Qyzzyq Missing Face"},
      {"missing face, Hangul", "Qyzzyq Missing Face", 0, U"\uAC00\uB098", "GulimChe"},
      {"bold missing face, Hangul", "Qyzzyq Missing Face", 1, U"\uAC00", "GulimChe"},
      {"one character of the text lacking", "Qyzzyq Missing Face", 0, U"a\uAC00", "GulimChe"},
      {"Japanese face not installed, kana", "MS Mincho", 0, U"\u3042\u5B57", "MS UI Gothic"},
      {"a character no face has", "Qyzzyq Missing Face", 0, U"\U0001F600", "Qyzzyq Missing Face"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(faces.face_for(c.face, c.style, c.text), c.drawn_in) << c.what;
  }
}

}  // namespace
