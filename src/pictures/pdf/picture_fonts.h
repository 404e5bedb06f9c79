#pragma once

#include <filesystem>

#include "pictures/eps/cepsf_fontname.h"
#include "pictures/pdf/pdf_fonts.h"

// The font catalogue over the program's fonts and the system's, and the PDF fonts found through
// it, kept for the process: every picture of a batch asks for the same faces.
struct picture_fonts {
  explicit picture_fonts(const std::filesystem::path& font_folder);
  cepsf_fontname catalogue;
  pdf_font_catalogue pdf;
};

// The fonts of the program's font folder, made on first use and kept until the process ends.
picture_fonts& picture_fonts_for(const std::filesystem::path& font_folder);
