#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// The characters each 8-bit code of a face stands for, for the ToUnicode maps that let a reader
// copy text out of a PDF picture. Empty where a code has none.
using pdf_code_characters = std::array<std::u32string, 256>;

// The program's own faces from the glyph tables beside their files in the font folder
// ("families.tsv" names the glyph set of each family, "glyph_map.tsv" the Unicode of each
// glyph, composed glyphs several); every other face as Windows-1252 text.
class pdf_unicode_tables {
 public:
  explicit pdf_unicode_tables(std::filesystem::path font_folder) : folder_(std::move(font_folder)) {}

  const pdf_code_characters& characters(std::string_view face);
  // The ToUnicode CMap of the face's codes, made once for each glyph set.
  const std::string& cmap(std::string_view face);

 private:
  void load();

  std::filesystem::path folder_;
  bool loaded_ = false;
  std::map<std::string, std::string, std::less<>> glyph_set_of_family_;
  std::map<std::string, pdf_code_characters, std::less<>> glyph_sets_;
  pdf_code_characters windows_1252_{};
  std::map<const pdf_code_characters*, std::string> cmaps_;  // by glyph set
};

// A ToUnicode CMap over one-byte codes.
std::string pdf_to_unicode_cmap(const pdf_code_characters& characters);

// A ToUnicode CMap over two-byte codes: the characters of each code, in the order of the codes.
std::string pdf_to_unicode_cmap(const std::map<std::uint16_t, std::u32string>& characters);
