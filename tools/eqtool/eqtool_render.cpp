#include "eqtool_render.h"

#include "pictures/dib_image.h"
#include "pictures/image_render.h"

bool render_png(ceqn_editor& editor, platform::freetype_font_engine& fonts, std::uint32_t view_rate,
                const std::filesystem::path& out, std::string& error) {
  CDibImage image;
  if (!draw_equation_image(editor, fonts, view_rate, image, error)) return false;
  if (!image.save(out, dib_type::png)) {
    error = "cannot write " + out.string();
    return false;
  }
  return true;
}
