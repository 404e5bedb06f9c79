/*
 * Builds the content of the save types other than the own format and plain TeX, and writes it to
 * the given path. The markup types share write_markup, which converts the equation's own-format
 * text. The raster types share write_raster, which renders a bitmap and passes it to the writer it
 * was given. PDF, WMF and SVG are made straight from the editor. SaveDefaultSettings sends the
 * editor's settings through the same write_text_file as the text formats.
 */
#include <optional>
#include <string>

#include "app/settings/application_settings.h"
#include "app/document/cvelmorant_doc.h"
#include "app/clipboard/export_texts.h"
#include "app/document/saved_file.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_params.h"
#include "core/equation_data_codec.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_settings_file.h"
#include "pictures/eps/eps_export_context.h"
#include "pictures/raster/image_export.h"
#include "pictures/raster/image_render.h"
#include "pictures/pdf/pdf_export.h"
#include "pictures/pdf/picture_fonts.h"
#include "pictures/equation_data/picture_data_document.h"
#include "pictures/eps/picture_items.h"
#include "pictures/metafile/metafile_export.h"
#include "pictures/svg/svg_export.h"
#include "pictures/svg/svg_writer.h"
#include "platform/freetype_font_engine.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "platform/user_data_folders.h"

namespace {

// WriteWmfFile reads this key and also hands it to show_notice, which sets it to 0 when the user
// ticks the box. With two different keys the notice would keep coming back.
constexpr std::string_view wmf_notice_key = "NoticeFontWMF";
constexpr std::string_view wmf_notice =
    "Target computer that receives this WMF file may not display the equation correctly if Velmorant fonts are not "
    "installed.\n\nIn this case, Velmorant fonts can be installed by using any Velmorant installer.";
constexpr std::string_view pdf_failed = "Saving PDF file failed";

// "Error while Exporting!!\n%s." with the converters' error.
void report_export_error(const CMlError& error) {
  platform::message_box_printf<const char*>("Error while Exporting!!\n%s.", error.GetErrorText().c_str());
}

}  // namespace

// An error stops before the file is touched, while warnings are only shown and the file is still
// written. The options are copied from the current state at each call, so a changed setting counts
// from the next save.
bool CVelmorantDoc::write_markup(const std::filesystem::path& path, export_target target) {
  std::string own;
  if (!write_own_text(own)) return false;
  std::string out;
  const ImpExpOptionValues options = platform::current_services().state.import_export;
  const CMlConversionResult result = export_text(target, options, own, export_use::file, out);
  if (!result) {
    report_export_error(result.error);
    return false;
  }
  if (const std::string warnings = result.warnings.GetWarningText(); !warnings.empty()) {
    platform::show_message_box(warnings);
  }
  return write_text_file(path, out);
}

bool CVelmorantDoc::WriteLatexFile(const std::filesystem::path& path, short mode) {
  switch (mode) {
    case latex_variant_latex:
      return write_markup(path, export_target::latex);
    case latex_variant_ams:
      return write_markup(path, export_target::ams_latex);
    // The wiki variant comes here, and so does any value that is neither of the two above, so an
    // unknown mode gives MediaWiki text instead of a failure.
    default:
      return write_markup(path, export_target::mediawiki);
  }
}

bool CVelmorantDoc::WriteMathMLFile(const std::filesystem::path& path) { return write_markup(path, export_target::mathml); }
bool CVelmorantDoc::WriteAsciiMathFile(const std::filesystem::path& path) {
  return write_markup(path, export_target::asciimath);
}
bool CVelmorantDoc::WriteSpeechTextFile(const std::filesystem::path& path) {
  return write_markup(path, export_target::speech);
}

bool CVelmorantDoc::WritePdfFile(const std::filesystem::path& path) {
  std::string pdf;
  std::string error;
  if (!pdf_export(editor_, current_eps_options(), picture_fonts_for(host_.font_folder()).pdf, pdf, error)) {
    // A string_view does not promise a terminating zero, which %s needs, so the heading is copied
    // into a std::string. That temporary lives until the call returns.
    platform::message_box_printf<const char*, const char*>("%s\n\n%s", std::string(pdf_failed).c_str(), error.c_str());
    return false;
  }
  return write_text_file(path, pdf);
}

// Hands the reason back in error and shows no box, so it can be called without a message;
// render_picture is the caller here that turns the reason into one.
bool CVelmorantDoc::RenderEquationBitmap(CDibImage& out, std::string& error) {
  // Pictures are drawn with real glyphs; a process measuring with other metrics cannot draw them.
  auto* const fonts = dynamic_cast<platform::freetype_font_engine*>(&platform::current_services().fonts);
  // The cast is made on a pointer, so another kind of font engine gives null here instead of an
  // exception.
  if (fonts == nullptr) {
    error = "no fonts to draw the picture with";
    return false;
  }
  return draw_equation_image(editor_, *fonts, static_cast<std::uint32_t>(get_export_rate()), out, error);
}

bool CVelmorantDoc::render_picture(CDibImage& image) {
  std::string error;
  if (RenderEquationBitmap(image, error)) return true;
  platform::message_box_printf<const char*>("The picture of this equation could not be made: %s.", error.c_str());
  return false;
}

// The equation data and the picture are both made before write runs, so a failure in either leaves
// an existing file alone. A writer passed in should only return false when it fails, because the
// message is shown here.
bool CVelmorantDoc::write_raster(const std::filesystem::path& path, raster_writer write) {
  std::string data;
  if (!make_picture_equation_data(editor_, data)) return false;
  CDibImage image;
  if (!render_picture(image)) return false;
  if (write(path, image, data)) return true;
  platform::message_box_printf<const char*>("The file %s could not be written.", path.string().c_str());
  return false;
}

bool CVelmorantDoc::WriteBmpFile(const std::filesystem::path& path) {
  return write_raster(path, [](const std::filesystem::path& p, const CDibImage& image, std::string_view data) {
    const std::optional<std::string> picture = bmp_picture(image, data);
    // This calls write_saved_file and not write_text_file, which would show a box of its own
    // before the one from write_raster. When no picture could be made, the file is not touched.
    return picture && write_saved_file(p, *picture);
  });
}

bool CVelmorantDoc::WriteJpegFile(const std::filesystem::path& path) { return write_raster(path, jpeg_export); }
bool CVelmorantDoc::WriteGifFile(const std::filesystem::path& path) { return write_raster(path, gif_export); }

bool CVelmorantDoc::WritePngFile(const std::filesystem::path& path) {
  return write_raster(path, [](const std::filesystem::path& p, const CDibImage& image, std::string_view data) {
    // Any value other than 0 means white; 0 gives a transparent background.
    const bool white = platform::current_services().state.import_export.png_white_background != 0;
    const std::optional<std::string> picture =
        png_picture(image, data, white ? png_background::white : png_background::transparent);
    return picture && write_saved_file(p, *picture);
  });
}

bool CVelmorantDoc::WriteWmfFile(const std::filesystem::path& path) {
  std::string packed;
  if (!packed_equation(editor_, packed)) return false;
  // Pictures are drawn with real glyphs; a process measuring with other metrics cannot draw them.
  auto* const fonts = dynamic_cast<platform::freetype_font_engine*>(&platform::current_services().fonts);
  // Set beforehand for the case without a usable font engine: equation_emf is not called then, and
  // the message below still needs a reason to show.
  std::string error = "no fonts to draw the picture with";
  const std::optional<std::string> metafile =
      fonts == nullptr
          ? std::nullopt
          : equation_emf(editor_, *fonts, static_cast<std::uint32_t>(get_export_rate()), packed, error);
  if (!metafile) {
    platform::message_box_printf<const char*>("The picture of this equation could not be made: %s.", error.c_str());
    return false;
  }
  if (!write_text_file(path, *metafile)) return false;
  // A missing key counts as 1, so the notice appears until the user turns it off. It comes after
  // the file is written and does not change the result.
  if (platform::current_services().app_profile.get_int(platform::settings_section, wmf_notice_key, 1) == 1) {
    host_.dialogs().show_notice(wmf_notice, wmf_notice_key);
  }
  return true;
}

bool CVelmorantDoc::WriteSvgFile(const std::filesystem::path& path) {
  svg_options options = current_svg_options();
  options.outline_folder = host_.font_folder() / "svg";
  std::string packed;
  std::string document;
  // The || runs from left to right, so packed is filled before encode_equation_data reads it, and
  // the export is skipped when packing fails.
  if (!packed_equation(editor_, packed) || !svg_export(editor_, options, encode_equation_data(packed), document)) {
    return false;
  }
  return write_text_file(path, document);
}

bool CVelmorantDoc::SaveDefaultSettings() {
  // Without a style sets folder nothing is written and the result is false.
  const std::optional<std::filesystem::path> folder = platform::get_style_sets_folder();
  if (!folder) return false;
  mystring text;
  ceqn_export_mgr writer;
  if (!writer.write_settings_document(editor_, text)) return false;
  return write_text_file(*folder / default_settings_file_name, text.view());
}
