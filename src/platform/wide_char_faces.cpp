#include "platform/wide_char_faces.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// The Japanese faces, by their English names, the free faces that stand in for them, and the
// Shift-JIS names of the two faces Japanese Windows sets text in.
constexpr std::array<std::string_view, 17> japanese_faces = {
    "MS UI Gothic",
    "MS Gothic",
    "MS PGothic",
    "MS Mincho",
    "MS PMincho",
    "Meiryo",
    "Meiryo UI",
    "Yu Gothic",
    "Yu Mincho",
    "IPAGothic",
    "IPAPGothic",
    "IPAMincho",
    "IPAPMincho",
    "IPAexGothic",
    "IPAexMincho",
    "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e",  // MS Gothic
    "\x82\x6c\x82\x72 \x96\xbe\x92\xa9",                  // MS Mincho
};

}  // namespace

code_page wide_char_code_page(std::string_view face) {
  const bool japanese = std::find(japanese_faces.begin(), japanese_faces.end(), face) != japanese_faces.end();
  return japanese ? code_page::japanese_932 : code_page::korean_949;
}

std::u32string wide_char_characters(std::string_view face, std::uint16_t code) {
  const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  const std::string text = to_utf8(std::string_view(bytes, 2), wide_char_code_page(face));
  std::u32string characters;
  for (std::size_t at = 0; at < text.size();) characters += next_utf8(text, at);
  return characters;
}

}  // namespace platform
