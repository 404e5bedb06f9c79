/*
 * Turns an equation's own text into the pictures a copy selects and puts them on the clipboard.
 * The document is read and packed once; the PNG and the bitmap share one drawn image, while the
 * metafile and the SVG are made from the equation itself. A failure in this shared preparation
 * ends the call before anything is set, but after it a picture that fails only turns the result
 * false and the remaining ones are still tried.
 */
#include <memory>
#include <optional>

#include "app/settings/application_settings.h"
#include "app/clipboard/clipboard_conversions.h"
#include "app/clipboard/mime_clipboard.h"
#include "core/equation_data_codec.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "pictures/eps/picture_items.h"
#include "pictures/metafile/metafile_export.h"
#include "pictures/raster/image_export.h"
#include "pictures/raster/image_render.h"
#include "platform/clipboard.h"
#include "platform/freetype_font_engine.h"
#include "platform/services.h"

namespace {

constexpr std::string_view png_format = "PNG";
constexpr std::string_view png_mime_format = "image/png";

// The pictures the mask selects and, with a folder of outlines and the PNG picture, the SVG picture.
bool add_pictures(std::string_view own_text, std::uint32_t mask, platform::clipboard& clipboard,
                  const std::filesystem::path* svg_outline_folder) {
  // A mask without picture bits is a success with nothing to do, so a text-only copy does not
  // reach the font check below.
  if ((mask & copy_pictures) == 0) return true;
  // Pictures are drawn with real glyphs; a process measuring with other metrics cannot draw them.
  auto* const fonts = dynamic_cast<platform::freetype_font_engine*>(&platform::current_services().fonts);
  if (fonts == nullptr) return false;
  const auto copy_rate = static_cast<std::uint32_t>(get_copy_rate());
  const std::unique_ptr<ceqn_editor> equation = load_document_text(own_text, copy_rate);
  if (equation == nullptr) return false;
  CDibImage image;
  std::string error;
  std::string packed;
  if (!draw_equation_image(*equation, *fonts, copy_rate, image, error) || !packed_equation(*equation, packed)) {
    return false;
  }
  const std::string data = encode_equation_data(packed);
  if (data.empty()) return false;
  bool result = true;
  if ((mask & copy_png) != 0) {
    const png_background background = platform::current_services().state.import_export.png_white_background != 0
                                          ? png_background::white
                                          : png_background::transparent;
    const std::optional<std::string> png = png_picture(image, data, background);
    // Both names get the same bytes, and a failed first set skips the second. Plain assignment is
    // enough here because no earlier picture can have cleared the result.
    result = png && clipboard.set(png_format, *png) && clipboard.set(png_mime_format, *png);
  }
  if ((mask & copy_bitmap) != 0) {
    const std::optional<std::string> bitmap = bmp_picture(image, data);
    if (!bitmap || !clipboard.set(platform::clipboard_bitmap, *bitmap)) result = false;
  }
  if ((mask & copy_metafile) != 0) {
    // The metafile takes the packed document itself, where the PNG, the bitmap and the SVG take
    // its encoded form.
    const std::optional<std::string> metafile = equation_emf(*equation, *fonts, copy_rate, packed, error);
    if (!metafile || !clipboard.set(platform::clipboard_enhanced_metafile, *metafile)) result = false;
  }
  // The SVG picture lays the equation out at its own rate.
  if ((mask & copy_png) != 0 && svg_outline_folder != nullptr &&
      !add_svg_picture_of(*equation, data, clipboard, *svg_outline_folder)) {
    result = false;
  }
  return result;
}

}  // namespace

bool clipboard_pictures(std::string_view own_text, std::uint32_t mask, platform::clipboard& clipboard) {
  // A null folder leaves out the SVG picture.
  return add_pictures(own_text, mask, clipboard, nullptr);
}

bool clipboard_pictures_with_svg(std::string_view own_text, std::uint32_t mask, platform::clipboard& clipboard,
                                 const std::filesystem::path& outline_folder) {
  return add_pictures(own_text, mask, clipboard, &outline_folder);
}
