#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/eps/eps_export_context.h"
#include "pictures/eps/wide_text_faces.h"
#include "pictures/pdf/pdf_to_unicode.h"

class cepsf_fontname;

// A font file for PDF text.
struct pdf_font_file {
  std::filesystem::path file;
  int index = 0;  // the face inside a collection
};

// Finds the font file of a PostScript name that an EPS picture names. Only the faces the font
// catalogue read and the faces fontconfig matches are ever answered: a name is never made into
// a path.
class pdf_font_catalogue {
 public:
  pdf_font_catalogue(cepsf_fontname& catalogue, std::filesystem::path own_folder);
  ~pdf_font_catalogue();
  pdf_font_catalogue(const pdf_font_catalogue&) = delete;
  pdf_font_catalogue& operator=(const pdf_font_catalogue&) = delete;

  // The names the EPS export composed for faces the catalogue does not know; such a name is
  // looked up as its face through fontconfig, as the screen draws it.
  void set_composed(std::vector<epsf_fontname_t> composed) { composed_ = std::move(composed); }

  cepsf_fontname& catalogue() { return catalogue_; }

  // The file of the first name variant the catalogue or a composed name knows.
  std::optional<pdf_font_file> find(std::string_view postscript_name);
  // The font double-byte text under a PostScript name is drawn in: the file fontconfig gives the
  // name's face and style, or the default face of its code page where that file lacks a character
  // of the text; the same lookup the EPS export carries such text in, so that a face that is not
  // installed has fontconfig's substitute.
  std::optional<pdf_font_file> double_byte_font(std::string_view postscript, std::u32string_view text);
  // The face a PostScript name of the picture stands for; empty when none is known.
  std::string face_of(std::string_view postscript);
  // The ToUnicode CMap of the codes of a PostScript name's face: the characters they stand for.
  const std::string& to_unicode_cmap_of(std::string_view postscript) { return unicode_.cmap(face_of(postscript)); }

 private:
  struct styled_face {
    std::string face;
    int style = 0;  // 1 bold, 2 italic
  };
  // The face and style a PostScript name of the picture stands for.
  std::optional<styled_face> styled_face_of(std::string_view postscript);
  std::optional<pdf_font_file> matched(std::string_view face, int style);

  cepsf_fontname& catalogue_;
  std::filesystem::path own_folder_;
  std::vector<epsf_fontname_t> composed_;
  pdf_unicode_tables unicode_;
  wide_text_faces wide_faces_;
};

// The names tried for a PostScript name, in order: the name; the name with the hyphen before
// its first "Regular", "Roman", "Bold" or "Italic" toggled; and, for "Regular" or "Roman", the
// name cut before that word (and its hyphen). "Times-Roman" gives Times-Roman, TimesRoman, Times.
std::vector<std::string> pdf_font_name_variants(std::string_view name);
