#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pictures/metafile/metafile_shapes.h"
#include "platform/freetype_font_engine.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

// The outlines of glyphs as the screen draws them, unhinted, from the font files the font engine
// draws with: scaled, stretched, emboldened and slanted as the engine's glyph source says, and
// flattened into contours of device points, y downwards. Faces stay open for the object's life.
class glyph_outlines {
 public:
  glyph_outlines();
  ~glyph_outlines();
  glyph_outlines(const glyph_outlines&) = delete;
  glyph_outlines& operator=(const glyph_outlines&) = delete;

  // The contours of the glyph with its pen position at `origin`; none for a glyph without ink or
  // a font file that cannot be read.
  std::vector<metafile_contour> contours(const platform::glyph_source& source, platform::point origin);

 private:
  FT_FaceRec_* face(const std::string& file, int index);

  struct library_deleter {
    void operator()(FT_LibraryRec_* library) const;
  };
  struct face_deleter {
    void operator()(FT_FaceRec_* face) const;
  };
  std::unique_ptr<FT_LibraryRec_, library_deleter> library_;
  std::map<std::pair<std::string, int>, std::unique_ptr<FT_FaceRec_, face_deleter>> faces_;
};
