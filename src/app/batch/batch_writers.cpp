/*
 * Turns the own text a reader obtained into the bytes of the output. WriteOutput is the way in: it
 * applies the style set if asked, finds the writer for the kind, loads the equation at the rate
 * that writer needs and calls it. Picture writers draw the loaded equation, while most text
 * writers convert the own text. Results are left in output_ through keep_output and failures in
 * error_code_ through fail. PDF and SVG export share a lock across the process, so those two steps
 * run one at a time.
 */
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "app/settings/application_settings.h"
#include "app/batch/batch_file_converter.h"
#include "app/clipboard/export_texts.h"
#include "convert/tex/tex_export.h"
#include "core/mybufferinputstream.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/own_text_blob.h"
#include "model/settings/ceqn_settings.h"
#include "pictures/eps/eps_export_context.h"
#include "pictures/eps/picture_items.h"
#include "pictures/metafile/metafile_export.h"
#include "pictures/pdf/pdf_export.h"
#include "pictures/pdf/picture_fonts.h"
#include "pictures/raster/image_export.h"
#include "pictures/raster/image_render.h"
#include "pictures/svg/svg_export.h"
#include "pictures/svg/svg_writer.h"
#include "platform/freetype_font_engine.h"
#include "platform/services.h"
#include "platform/user_data_folders.h"

namespace {

namespace fs = std::filesystem;

// A style set of this name stands for the built-in settings, so ApplyStyleSet looks for no file.
constexpr std::string_view factory_setting = "Factory Setting";

// The PDF fonts and the SVG outlines are catalogues of the process, filled as pictures ask: one
// such picture is made at a time, whichever thread of a run makes it.
std::mutex picture_fonts_lock;
constexpr std::string_view style_set_extension = ".qjs";

// The markup target each text kind writes.
struct text_target {
  int kind;
  export_target target;
};
// Plain TeX has no row because WriteTexFile makes it from the loaded equation, not through
// export_text. A kind missing here makes write_text fail.
constexpr std::array<text_target, 6> text_targets = {{
    {batch_mathml, export_target::mathml},
    {batch_ams_latex, export_target::ams_latex},
    {batch_latex, export_target::latex},
    {batch_mediawiki, export_target::mediawiki},
    {batch_asciimath, export_target::asciimath},
    {batch_speech, export_target::speech},
}};

}  // namespace

// Vector pictures lay the equation out at their own rate, raster pictures are drawn at the export
// rate; the other writers keep the editor's.
std::optional<std::uint32_t> batch_file_converter::view_rate_of(picture_rate rate) {
  switch (rate) {
    case picture_rate::vector:
      return export_view_rate;
    case picture_rate::raster:
      return static_cast<std::uint32_t>(get_export_rate());
    case picture_rate::none:
      break;
  }
  return std::nullopt;
}

// A row's rate must agree with the rate its writer draws at. WriteWmfFile hands get_export_rate()
// to equation_wmf, so the metafile is listed as raster, while PDF and SVG use the vector rate. A
// new output kind needs a row here, or WriteOutput rejects it.
std::span<const batch_file_converter::writer_row> batch_file_converter::writer_rows() {
  static constexpr std::array<writer_row, 15> rows = {{
      {batch_qjf, &batch_file_converter::WriteQjfFile, picture_rate::none},
      {batch_wmf, &batch_file_converter::WriteWmfFile, picture_rate::raster},
      {batch_pdf, &batch_file_converter::WritePdfFile, picture_rate::vector},
      {batch_bmp, &batch_file_converter::WriteBmpFile, picture_rate::raster},
      {batch_jpeg, &batch_file_converter::WriteJpegFile, picture_rate::raster},
      {batch_gif, &batch_file_converter::WriteGifFile, picture_rate::raster},
      {batch_png, &batch_file_converter::WritePngFile, picture_rate::raster},
      {batch_svg, &batch_file_converter::WriteSvgFile, picture_rate::vector},
      {batch_mathml, &batch_file_converter::WriteMathMLFile, picture_rate::none},
      {batch_ams_latex, &batch_file_converter::WriteAmsLatexFile, picture_rate::none},
      {batch_latex, &batch_file_converter::WriteLatexFile, picture_rate::none},
      {batch_plain_tex, &batch_file_converter::WriteTexFile, picture_rate::none},
      {batch_mediawiki, &batch_file_converter::WriteMediaWikiFile, picture_rate::none},
      {batch_asciimath, &batch_file_converter::WriteAsciiMathFile, picture_rate::none},
      {batch_speech, &batch_file_converter::WriteSpeechFile, picture_rate::none},
  }};
  return rows;
}

// Takes the text by value because it may be rewritten twice on the way: by the style set, and by
// the full document text made for targets other than own text.
bool batch_file_converter::WriteOutput(std::string qjf) {
  if (settings_.style_set_flag == 1 && !ApplyStyleSet(qjf)) return false;
  // With batch_same_format and a ".tex" input, input_kind_ is batch_ams_latex, so
  // WriteAmsLatexFile is chosen. Any other target overrides the kind of the input.
  const int kind = settings_.target_kind == batch_same_format ? input_kind_ : settings_.target_kind;
  const auto row =
      std::find_if(writer_rows().begin(), writer_rows().end(), [kind](const writer_row& r) { return r.kind == kind; });
  if (row == writer_rows().end()) return fail(batch_convert_error);
  const std::unique_ptr<ceqn_editor> equation = LoadEquation(qjf, view_rate_of(row->rate));
  // LoadEquation has already stored the error code, so nothing is set here.
  if (equation == nullptr) return false;
  // The converters and the pictures take the whole document as the program writes it: the text
  // an import made names only what differs from the defaults. An own document keeps its bytes.
  if (kind != batch_qjf) {
    ceqn_export_mgr writer;
    mystring text;
    if (!writer.write_document(*equation, text)) return fail(batch_convert_error);
    qjf.assign(text.view());
  }
  // The equation and qjf now describe the same document, so a writer may work from whichever suits
  // it. Its result travels back through the reader to Convert.
  return (this->*row->write)(*equation, qjf);
}

std::unique_ptr<ceqn_editor> batch_file_converter::LoadEquation(std::string_view qjf, std::optional<std::uint32_t> view_rate) {
  std::unique_ptr<ceqn_editor> equation = load_document_text(qjf, view_rate);
  if (equation == nullptr) fail(batch_convert_error);
  return equation;
}

// Loads the text into an editor, replaces the settings, lays the equation out again and writes the
// document back over qjf. No view rate is given because only text leaves this method; WriteOutput
// loads the result again at the writer's rate. On failure qjf keeps its old content.
bool batch_file_converter::ApplyStyleSet(std::string& qjf) {
  const std::unique_ptr<ceqn_editor> equation = LoadEquation(qjf);
  if (equation == nullptr) return false;
  if (settings_.style_set_name == factory_setting) {
    ceqn_settings defaults;
    load_builtin_settings(defaults);
    equation->apply_settings(defaults);
  } else {
    fs::path folder = settings_.style_set_folder;
    // The run's own folder comes first; the platform's style set folder is asked for only when the
    // run names none.
    if (folder.empty()) folder = platform::get_style_sets_folder().value_or(fs::path());
    // A style set that cannot be read fails the file: converting without it would hand the user
    // outputs that look converted but ignore the chosen styles.
    const fs::path file = folder / (settings_.style_set_name + std::string(style_set_extension));
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    std::ifstream in;
    // As in read_input, a missing size, an oversized file and a failed open all show up as a
    // closed stream. Here the failure sets only the code, since the access message concerns the
    // input file.
    if (!error && size <= max_document_file_size) in.open(file, std::ios::binary);
    if (!in.is_open()) return fail(batch_read_error);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return fail(batch_read_error);
    mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
    ceqn_import_mgr reader;
    if (!reader.import_settings(&stream)) return fail(batch_convert_error);
    // Colours stay the document's.
    const std::uint32_t back_color = equation->back_color;
    equation->apply_settings(reader.settings());
    equation->back_color = back_color;
  }
  // Both branches need this: the settings have changed under an equation that was laid out with
  // the old ones.
  equation->relayout(equation->root());
  // Size normalisation works on the selection, so everything is selected first. If select_all
  // answers false the step is skipped and the file still converts.
  if (settings_.all_styles_flag == 1 && equation->select_all()) equation->normalize_selection_size();
  ceqn_export_mgr writer;
  mystring text;
  if (!writer.write_document(*equation, text)) return fail(batch_convert_error);
  qjf.assign(text.view());
  return true;
}

bool batch_file_converter::PackEquationData(std::string_view qjf, std::string& data) {
  data = encoded_own_text(qjf);
  // An empty result is the sign that packing failed. As fail returns false, the expression stores
  // the code and gives false in one go.
  return !data.empty() || fail(batch_convert_error);
}

// Draws at the export rate, the same one the raster rows are laid out at. The error text from the
// drawing goes no further; the caller learns only the code.
bool batch_file_converter::RenderBitmap(ceqn_editor& equation, CDibImage& image) {
  // Pictures are drawn with the real glyphs.
  auto* const fonts = dynamic_cast<platform::freetype_font_engine*>(&platform::current_services().fonts);
  std::string error;
  // The cast gives null when the current font service is not the FreeType engine, and then no
  // picture can be drawn.
  if (fonts == nullptr ||
      !draw_equation_image(equation, *fonts, static_cast<std::uint32_t>(get_export_rate()), image, error)) {
    return fail(batch_convert_error);
  }
  return true;
}

// Returns false so that callers can write "return fail(code)". A later call replaces the earlier
// code.
bool batch_file_converter::fail(int code) {
  error_code_ = code;
  return false;
}

bool batch_file_converter::keep_output(std::string_view bytes) {
  // Copies the bytes and replaces what was there, so callers may pass views of their local
  // strings.
  output_.assign(bytes);
  return true;
}

bool batch_file_converter::WriteQjfFile(ceqn_editor&, const std::string& qjf) {
  // Without a style set these are the bytes the reader delivered, since WriteOutput does not
  // rewrite the text for this kind.
  return keep_output(qjf);
}

// Embeds the packed bytes as they are, without the printable layer the raster and SVG pictures
// use; ReadMetafileFile unpacks them the same way.
bool batch_file_converter::WriteWmfFile(ceqn_editor& equation, const std::string& qjf) {
  int packed_size = 0;
  const std::unique_ptr<blob_holder_t> blob = pack_own_text(qjf, &packed_size);
  // The size is turned into an unsigned length below, so zero and negative values have to be
  // stopped here.
  if (blob == nullptr || packed_size <= 0) return fail(batch_convert_error);
  // Pictures are drawn with the real glyphs.
  auto* const fonts = dynamic_cast<platform::freetype_font_engine*>(&platform::current_services().fonts);
  if (fonts == nullptr) return fail(batch_convert_error);
  std::string error;
  const std::optional<std::string> picture = equation_wmf(
      equation, *fonts, static_cast<std::uint32_t>(get_export_rate()),
      std::string_view(reinterpret_cast<const char*>(blob->buffer.data()), static_cast<std::size_t>(packed_size)),
      error);
  if (!picture) return fail(batch_convert_error);
  return keep_output(*picture);
}

bool batch_file_converter::WritePdfFile(ceqn_editor& equation, const std::string&) {
  std::string pdf;
  std::string error;
  // Taken before picture_fonts_for is called, because the shared font catalogue is fetched in the
  // argument list and used throughout the export. Locking after the lookup would leave that fetch
  // unguarded.
  const std::lock_guard<std::mutex> hold(picture_fonts_lock);
  if (!pdf_export(equation, current_eps_options(), picture_fonts_for(settings_.font_folder).pdf, pdf, error)) {
    return fail(batch_convert_error);
  }
  return keep_output(pdf);
}

bool batch_file_converter::write_raster(ceqn_editor& equation, const std::string& qjf, int kind) {
  CDibImage image;
  std::string data;
  // Either step stores its own code on failure. Drawing comes first, so an equation that cannot be
  // drawn is never packed.
  if (!RenderBitmap(equation, image) || !PackEquationData(qjf, data)) return false;
  std::optional<std::string> picture;
  switch (kind) {
    case batch_bmp:
      picture = bmp_picture(image, data);
      break;
    case batch_jpeg:
      picture = jpeg_picture(image, data);
      break;
    case batch_gif:
      picture = gif_picture(image, data);
      break;
    // PNG is the default case, so another raster kind passed in without a case of its own would
    // come out as PNG. Only this format takes a background choice from the export options.
    default: {
      const bool white = platform::current_services().state.import_export.png_white_background != 0;
      picture = png_picture(image, data, white ? png_background::white : png_background::transparent);
    }
  }
  // An encoder that returned no picture becomes a conversion error; output_ is then left
  // untouched.
  return picture ? keep_output(*picture) : fail(batch_convert_error);
}

bool batch_file_converter::WriteBmpFile(ceqn_editor& equation, const std::string& qjf) {
  return write_raster(equation, qjf, batch_bmp);
}
bool batch_file_converter::WriteJpegFile(ceqn_editor& equation, const std::string& qjf) {
  return write_raster(equation, qjf, batch_jpeg);
}
bool batch_file_converter::WriteGifFile(ceqn_editor& equation, const std::string& qjf) {
  return write_raster(equation, qjf, batch_gif);
}
bool batch_file_converter::WritePngFile(ceqn_editor& equation, const std::string& qjf) {
  return write_raster(equation, qjf, batch_png);
}

bool batch_file_converter::WriteSvgFile(ceqn_editor& equation, const std::string& qjf) {
  std::string data;
  // Packing needs none of the shared outlines, so it is done before the lock is taken and other
  // threads wait only for the export itself.
  if (!PackEquationData(qjf, data)) return false;
  svg_options options = current_svg_options();
  options.outline_folder = settings_.font_folder / "svg";
  std::string document;
  const std::lock_guard<std::mutex> hold(picture_fonts_lock);
  if (!svg_export(equation, options, data, document)) return fail(batch_convert_error);
  return keep_output(document);
}

// Works from the own text alone, which is why the writers calling it ignore the editor they are
// given. The loop stops at the first row of the kind, and a failed export ends it as well.
bool batch_file_converter::write_text(const std::string& qjf, int kind) {
  const ImpExpOptionValues options = platform::current_services().state.import_export;
  std::string text;
  for (const text_target& row : text_targets) {
    if (row.kind != kind) continue;
    if (!export_text(row.target, options, qjf, export_use::file, text)) return fail(batch_convert_error);
    return keep_output(text);
  }
  return fail(batch_convert_error);
}

bool batch_file_converter::WriteMathMLFile(ceqn_editor&, const std::string& qjf) {
  return write_text(qjf, batch_mathml);
}
bool batch_file_converter::WriteAmsLatexFile(ceqn_editor&, const std::string& qjf) {
  return write_text(qjf, batch_ams_latex);
}
bool batch_file_converter::WriteLatexFile(ceqn_editor&, const std::string& qjf) {
  return write_text(qjf, batch_latex);
}
bool batch_file_converter::WriteMediaWikiFile(ceqn_editor&, const std::string& qjf) {
  return write_text(qjf, batch_mediawiki);
}
bool batch_file_converter::WriteAsciiMathFile(ceqn_editor&, const std::string& qjf) {
  return write_text(qjf, batch_asciimath);
}
bool batch_file_converter::WriteSpeechFile(ceqn_editor&, const std::string& qjf) {
  return write_text(qjf, batch_speech);
}

bool batch_file_converter::WriteTexFile(ceqn_editor& equation, const std::string&) {
  mystring tex;
  tex_export(tex, &equation);
  // An empty result is the only sign of failure looked at here, so an equation that yields no TeX
  // at all is reported as a conversion error instead of giving an empty file.
  if (tex.length() == 0) return fail(batch_convert_error);
  return keep_output(tex.view());
}
