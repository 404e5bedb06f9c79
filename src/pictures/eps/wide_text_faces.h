#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "pictures/eps/truetype_cmap.h"

class cepsf_fontname;

// The face double-byte text is drawn in, in the EPS picture and so in the PDF made from it, as on
// the screen: the text's own face, in the font fontconfig gives it, where that font has a glyph
// for every character; else the default face of the code page of the text, where that one has
// them all. The characters of each face are read once an object.
class wide_text_faces {
 public:
  explicit wide_text_faces(cepsf_fontname& catalogue) : catalogue_(catalogue) {}

  // `face` itself or the default face of its code page; `style` 1 bold, 2 italic.
  std::string_view face_for(std::string_view face, int style, std::u32string_view text);

 private:
  struct face_glyphs {
    std::shared_ptr<const std::string> bytes;  // the font file the map reads
    truetype_cmap cmap{std::string_view()};
  };
  bool covers(std::string_view face, int style, std::u32string_view text);

  cepsf_fontname& catalogue_;
  std::map<std::pair<std::string, int>, face_glyphs, std::less<>> faces_;
};
