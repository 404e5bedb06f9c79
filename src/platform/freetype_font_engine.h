#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/font_engine.h"
#include "platform/fontconfig_fonts.h"
#include "platform/own_font_faces.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace platform {

// The horizontal shear of a synthetic oblique glyph per unit of height (about 12 degrees).
inline constexpr double synthetic_oblique_shear = 0x0366A / 65536.0;

// Measures fonts with FreeType on the files that fontconfig chooses; the program's own faces are
// found without it, and fontconfig is set up only for a face they do not hold. Faces, sizes and
// glyph metrics are cached for the engine's lifetime. Not thread-safe: use it from one thread.
class freetype_font_engine final : public font_engine {
 public:
  // The program's font folder is added to fontconfig's fonts (empty: none).
  explicit freetype_font_engine(const std::filesystem::path& app_font_folder = {});
  ~freetype_font_engine() override;
  freetype_font_engine(const freetype_font_engine&) = delete;
  freetype_font_engine& operator=(const freetype_font_engine&) = delete;

  std::optional<font_metrics> text_metrics(const font_description& font) override;
  std::optional<glyph_metrics> glyph(const font_description& font, char32_t code) override;
  std::vector<std::string> installed_font_families() override;
  std::unique_ptr<image_canvas> make_image(int width, int height) override;

  // The program's own faces, which the engine finds without fontconfig.
  const own_font_faces& own_faces() const { return own_faces_; }

  std::optional<glyph_source> locate_glyph(const font_description& font, char32_t code) override;

 private:
  struct loaded_face;
  struct sized_font;

  static std::unique_ptr<loaded_face> open_face(FT_LibraryRec_* library, const matched_font& match, bool bold,
                                                bool italic);
  loaded_face* face_for(const font_description& font);
  // The face of a matched file in a style, opened once; null when FreeType cannot open it.
  loaded_face* opened(const matched_font& match, bool bold, bool italic);
  sized_font* sized_for(const font_description& font);
  // The face at the font's sizes.
  sized_font* sized_of(loaded_face* face, const font_description& font);
  // The sized font that draws the code: the font's own; for a character from code 256 it lacks,
  // a double-byte default face that has it, else the installed face fontconfig finds with it.
  sized_font* sized_with_glyph(const font_description& font, char32_t code);
  std::optional<glyph_metrics> measure_glyph(sized_font& sized, char32_t code);
  fontconfig_fonts& fontconfig();

  struct library_deleter {
    void operator()(FT_LibraryRec_* library) const;
  };
  std::unique_ptr<FT_LibraryRec_, library_deleter> library_;
  std::filesystem::path app_font_folder_;
  own_font_faces own_faces_;
  std::unique_ptr<fontconfig_fonts> fontconfig_;  // made on first use
  std::map<std::string, std::unique_ptr<loaded_face>> faces_by_file_;
  std::unordered_map<std::string, loaded_face*> faces_by_request_;
  std::map<std::tuple<const loaded_face*, int, int>, std::unique_ptr<sized_font>> sizes_;
  font_description last_font_;
  sized_font* last_sized_ = nullptr;
};

}  // namespace platform
