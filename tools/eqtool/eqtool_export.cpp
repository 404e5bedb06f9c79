#include "eqtool_export.h"

#include <array>
#include <string_view>

#include "editing/ceqn_editor.h"
#include "pictures/image_export.h"
#include "pictures/image_render.h"
#include "pictures/picture_data.h"
#include "pictures/picture_data_document.h"
#include "platform/freetype_font_engine.h"

namespace {

// The picture of the document drawn at the zoom, and the equation data it carries.
bool draw_picture(ceqn_editor& editor, const std::filesystem::path& font_folder, std::uint32_t zoom,
                  CDibImage& image, std::string& data, std::string& error) {
  platform::freetype_font_engine fonts(font_folder);
  if (!draw_equation_image(editor, fonts, zoom, image, error)) return false;
  if (make_picture_equation_data(editor, data)) return true;
  error = "cannot write the document's equation data";
  return false;
}

using raster_driver = bool (*)(const std::filesystem::path&, const CDibImage&, std::string_view);

template <raster_driver driver>
bool write_raster(ceqn_editor& editor, const std::filesystem::path& font_folder, std::uint32_t zoom,
                  const std::filesystem::path& out, std::string& error) {
  CDibImage image;
  std::string data;
  if (!draw_picture(editor, font_folder, zoom, image, data, error)) return false;
  if (driver(out, image, data)) return true;
  error = "cannot write " + out.string();
  return false;
}

// A fresh install's option "PNGWhiteBackground" is 0: a transparent background.
bool png_with_options(const std::filesystem::path& out, const CDibImage& image, std::string_view data) {
  return png_export(out, image, data, png_background::transparent);
}

using plain_driver = bool (*)(const std::filesystem::path&, const CDibImage&);

template <plain_driver driver>
bool write_plain(ceqn_editor& editor, const std::filesystem::path& font_folder, std::uint32_t zoom,
                 const std::filesystem::path& out, std::string& error) {
  CDibImage image;
  std::string data;
  if (!draw_picture(editor, font_folder, zoom, image, data, error)) return false;
  if (driver(out, image)) return true;
  error = "cannot write " + out.string() + (image.last_error().empty() ? "" : ": " + image.last_error());
  return false;
}

struct picture_format {
  std::string_view word;
  bool (*write)(ceqn_editor&, const std::filesystem::path&, std::uint32_t, const std::filesystem::path&,
                std::string&);
  // The equation data a file of the format carries; null for formats that carry none.
  bool (*read)(const std::filesystem::path& picture, std::string& data);
};

constexpr std::array<picture_format, 6> formats = {{
    {"png", write_raster<png_with_options>, png_read_equation_data},
    {"jpeg", write_raster<jpeg_export>, jpeg_read_equation_data},
    {"gif", write_raster<gif_export>, gif_read_equation_data},
    {"bmp", write_raster<bmp_export>, bmp_read_equation_data},
    {"tiff", write_plain<tiff_export>, nullptr},
    {"ico", write_plain<ico_export>, nullptr},
}};

}  // namespace

bool export_picture(ceqn_editor& editor, const std::string& format, const std::filesystem::path& font_folder,
                    std::uint32_t zoom, const std::filesystem::path& out, std::string& error) {
  for (const picture_format& f : formats) {
    if (f.word == format) return f.write(editor, font_folder, zoom, out, error);
  }
  error = "unknown picture format " + format + " (known: " + picture_formats() + ")";
  return false;
}

bool read_picture_document(const std::filesystem::path& picture, std::string& text, std::string& error) {
  for (const picture_format& f : formats) {
    std::string data;
    if (f.read != nullptr && f.read(picture, data) && read_picture_equation_data(data, text)) return true;
  }
  error = picture.string() + " carries no equation";
  return false;
}

std::string picture_formats() {
  std::string words;
  for (const picture_format& f : formats) {
    if (!words.empty()) words += ' ';
    words += f.word;
  }
  return words;
}
