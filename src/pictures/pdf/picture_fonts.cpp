#include "pictures/pdf/picture_fonts.h"

#include <map>
#include <memory>

namespace {

// Where the PDF writer finds the faces that are not the program's own.
const std::filesystem::path system_font_folder = "/usr/share/fonts";

}  // namespace

picture_fonts::picture_fonts(const std::filesystem::path& font_folder)
    : catalogue({font_folder, system_font_folder}), pdf(catalogue, font_folder) {}

picture_fonts& picture_fonts_for(const std::filesystem::path& font_folder) {
  static std::map<std::filesystem::path, std::unique_ptr<picture_fonts>> kept;
  std::unique_ptr<picture_fonts>& fonts = kept[font_folder];
  if (fonts == nullptr) fonts = std::make_unique<picture_fonts>(font_folder);
  return *fonts;
}
