/*
 * Turns an equation document into a picture file and gets the document back out of one. A table
 * ties each format word to a writer and, where the format carries equation data, to a reader.
 * export_picture and picture_view_rate look the word up, while read_picture_document ignores the
 * file's name and tries the readers in table order. A reader strips the picture's wrapping and
 * leaves the packed document, which blob_unpack then opens. The raster and metafile writers need a
 * freetype_font_engine among the installed services, so those must be set up before export_picture
 * is called.
 */
#include "eqtool_export.h"

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "editing/ceqn_editor.h"
#include "pictures/eps/eps_document.h"
#include "pictures/raster/image_export.h"
#include "pictures/raster/image_render.h"
#include "pictures/pdf/pdf_export.h"
#include "pictures/pdf/picture_fonts.h"
#include "pictures/equation_data/picture_data.h"
#include "pictures/equation_data/picture_data_document.h"
#include "pictures/equation_data/picture_data_svg.h"
#include "pictures/eps/picture_items.h"
#include "pictures/equation_data/picture_data_metafile.h"
#include "pictures/metafile/metafile_export.h"
#include "pictures/svg/svg_export.h"
#include "platform/freetype_font_engine.h"
#include "platform/output_file.h"
#include "platform/services.h"

namespace {

// Largest picture file --read takes.
constexpr std::uintmax_t max_picture_file = 64u << 20;

bool write_file(const std::filesystem::path& out, std::string_view bytes, std::string& error) {
  return platform::write_output_file(out, bytes, error);
}

// The zoom is left unnamed because a vector picture does not use it; the parameter is there to fit
// picture_format::write. Only `document` goes to the file, though eps_export fills `body` as well.
bool write_eps(ceqn_editor& editor, const std::filesystem::path& font_folder, std::uint32_t,
               const std::filesystem::path& out, std::string& error) {
  std::string document;
  std::string body;
  if (!eps_export(editor, current_eps_options(), picture_fonts_for(font_folder).catalogue, document, body)) {
    error = "cannot make the EPS picture";
    return false;
  }
  return write_file(out, document, error);
}

// pdf_export takes the path and the error string itself, so there is no write_file step here as
// there is for EPS and SVG.
bool write_pdf(ceqn_editor& editor, const std::filesystem::path& font_folder, std::uint32_t,
               const std::filesystem::path& out, std::string& error) {
  return pdf_export(editor, current_eps_options(), picture_fonts_for(font_folder).pdf, out, error);
}

// The packed document behind the data-block lines of a PostScript picture, or the block a PDF
// picture ends with.
bool read_eps(const std::filesystem::path&, const std::string& bytes, std::string& packed) {
  // The marker is searched for anywhere in the bytes and no file header is checked, which lets one
  // reader serve both formats.
  const std::size_t begin = bytes.find("%%QJFDataBegin");
  if (begin == std::string::npos) return false;
  // substr stops at the end of the file, so a tail shorter than max_marked_input is taken as it
  // is.
  const std::string block = bytes.substr(begin, static_cast<std::size_t>(max_marked_input));
  // Zero-filled and one byte longer than the block, because the string_view made from it below
  // measures its length up to the first zero.
  std::vector<char> data(block.size() + 1, '\0');
  if (!extract_marked_data(block.c_str(), data.data(), static_cast<int>(block.size()))) return false;
  packed = decode_equation_data(std::string_view(data.data()));
  // An empty result counts as no document, so read_picture_document goes on to the next format.
  return !packed.empty();
}

// The document as Save as SVG writes it; the picture carries the framed printable form of the
// packed document.
bool write_svg(ceqn_editor& editor, const std::filesystem::path& font_folder, std::uint32_t,
               const std::filesystem::path& out, std::string& error) {
  svg_options options = current_svg_options();
  options.outline_folder = font_folder / "svg";
  std::string packed;
  std::string document;
  // packed_equation has to run first, since it fills the `packed` that the svg_export argument
  // encodes. A failure of either gives the same message.
  if (!packed_equation(editor, packed) || !svg_export(editor, options, encode_equation_data(packed), document)) {
    error = "cannot make the SVG picture";
    return false;
  }
  return write_file(out, document, error);
}

bool read_svg(const std::filesystem::path&, const std::string& bytes, std::string& packed) {
  std::string data;
  if (!svg_read_equation_data(bytes, data)) return false;
  packed = decode_equation_data(data);
  return !packed.empty();
}

// The picture of the document drawn at the zoom, and the equation data it carries. The glyphs
// come from the engine the document was measured with, which keeps the faces it has opened.
bool draw_picture(ceqn_editor& editor, std::uint32_t zoom, CDibImage& image, std::string& data, std::string& error) {
  // The services give the engine by its interface, but the drawing needs the FreeType one. With
  // any other engine installed the cast gives null and the picture is refused.
  auto* const fonts = dynamic_cast<platform::freetype_font_engine*>(&platform::current_services().fonts);
  if (fonts == nullptr) {
    error = "raster pictures need the real fonts";
    return false;
  }
  if (!draw_equation_image(editor, *fonts, zoom, image, error)) return false;
  if (make_picture_equation_data(editor, data)) return true;
  error = "cannot write the document's equation data";
  return false;
}

using raster_driver = bool (*)(const std::filesystem::path&, const CDibImage&, std::string_view);

// The driver is a template argument, not a parameter, so that each instantiation has the plain
// signature of picture_format::write and its address can stand in the constexpr table.
template <raster_driver driver>
bool write_raster(ceqn_editor& editor, const std::filesystem::path&, std::uint32_t zoom,
                  const std::filesystem::path& out, std::string& error) {
  CDibImage image;
  std::string data;
  if (!draw_picture(editor, zoom, image, data, error)) return false;
  // A driver answers only true or false, so the message can name the path but not the cause.
  if (driver(out, image, data)) return true;
  error = "cannot write " + out.string();
  return false;
}

// The background the option "PNGWhiteBackground" of the installed state asks for.
bool png_with_options(const std::filesystem::path& out, const CDibImage& image, std::string_view data) {
  const bool white = platform::current_services().state.import_export.png_white_background != 0;
  return png_export(out, image, data, white ? png_background::white : png_background::transparent);
}

// TIFF and icon pictures carry no equation data.
template <bool (*driver)(const std::filesystem::path&, const CDibImage&)>
bool without_data(const std::filesystem::path& out, const CDibImage& image, std::string_view) {
  return driver(out, image);
}

using raster_reader = bool (*)(const std::filesystem::path&, std::string&);

// The packed document behind a raster picture's annotation, which may end with a 00.
template <raster_reader reader>
bool read_raster(const std::filesystem::path& picture, const std::string&, std::string& packed) {
  std::string data;
  if (!reader(picture, data)) return false;
  if (!data.empty() && data.back() == '\0') data.pop_back();
  packed = decode_equation_data(data);
  return !packed.empty();
}

// An icon says why a picture is too large for it.
bool write_ico(ceqn_editor& editor, const std::filesystem::path&, std::uint32_t zoom, const std::filesystem::path& out,
               std::string& error) {
  CDibImage image;
  std::string data;
  // ico_export fills `error` itself, which write_raster's drivers cannot do. The equation data is
  // made although the icon does not take it, so a document whose data cannot be made fails here
  // too.
  return draw_picture(editor, zoom, image, data, error) && ico_export(out, image, error);
}

using metafile_writer = std::optional<std::string> (*)(ceqn_editor&, platform::freetype_font_engine&, std::uint32_t,
                                                       std::string_view, std::string&);

// A metafile drawn at the zoom, carrying the packed document in its comment.
template <metafile_writer writer>
bool write_metafile(ceqn_editor& editor, const std::filesystem::path&, std::uint32_t zoom,
                    const std::filesystem::path& out, std::string& error) {
  auto* const fonts = dynamic_cast<platform::freetype_font_engine*>(&platform::current_services().fonts);
  if (fonts == nullptr) {
    error = "metafile pictures need the real fonts";
    return false;
  }
  std::string packed;
  if (!packed_equation(editor, packed)) {
    error = "cannot write the document's equation data";
    return false;
  }
  // The writer leaves its reason in `error` when it returns no picture, and the && below then
  // skips the file, so nothing is written for a failed picture.
  const std::optional<std::string> picture = writer(editor, *fonts, zoom, packed, error);
  return picture && write_file(out, *picture, error);
}

bool read_metafile(const std::filesystem::path& picture, const std::string&, std::string& packed) {
  const std::optional<enhanced_metafile> metafile = load_metafile(picture);
  if (!metafile) return false;
  emf_comment_context found;
  // The scan is called back for the metafile's records and gathers what it finds in `found`. No
  // decode_equation_data follows, unlike in the other readers, because write_metafile hands the
  // packed bytes over unencoded.
  enum_enh_metafile(*metafile, emf_comment_scan, &found);
  packed = metafile_packed_data(found);
  return !packed.empty();
}

// A row must have a `write`, which export_picture calls without a test, while `read` is tested for
// null before use.
struct picture_format {
  std::string_view word;
  bool vector;  // laid out at the export's view rate, not drawn at the zoom
  bool (*write)(ceqn_editor&, const std::filesystem::path&, std::uint32_t, const std::filesystem::path&,
                std::string&);
  // The packed document a file of the format carries; null for formats that carry none.
  bool (*read)(const std::filesystem::path& picture, const std::string& bytes, std::string& packed);
};

// The order of the rows is the order in which read_picture_document tries the readers and in which
// picture_formats lists the words. The count has to follow the rows: one too large would add rows
// with an empty word and null functions.
constexpr std::array<picture_format, 11> formats = {{
    {"eps", true, write_eps, read_eps},
    {"pdf", true, write_pdf, read_eps},
    {"svg", true, write_svg, read_svg},
    {"png", false, write_raster<png_with_options>, read_raster<png_read_equation_data>},
    {"jpeg", false, write_raster<jpeg_export>, read_raster<jpeg_read_equation_data>},
    {"gif", false, write_raster<gif_export>, read_raster<gif_read_equation_data>},
    {"bmp", false, write_raster<bmp_export>, read_raster<bmp_read_equation_data>},
    {"tiff", false, write_raster<without_data<tiff_export>>, nullptr},
    {"ico", false, write_ico, nullptr},
    {"wmf", false, write_metafile<equation_wmf>, read_metafile},
    {"emf", false, write_metafile<equation_emf>, read_metafile},
}};

}  // namespace

bool export_picture(ceqn_editor& editor, const std::string& format, const std::filesystem::path& font_folder,
                    std::uint32_t zoom, const std::filesystem::path& out, std::string& error) {
  for (const picture_format& f : formats) {
    // The comparison is exact, so "PNG" is an unknown format while "png" is known.
    if (f.word == format) return f.write(editor, font_folder, zoom, out, error);
  }
  error = "unknown picture format " + format + " (known: " + picture_formats() + ")";
  return false;
}

std::uint32_t picture_view_rate(const std::string& format, std::uint32_t zoom) {
  for (const picture_format& f : formats) {
    // With a zoom of 200, "svg" gives export_view_rate and "png" gives 200.
    if (f.word == format) return f.vector ? export_view_rate : zoom;
  }
  // An unknown word is no error here; export_picture refuses it later with a message.
  return zoom;
}

bool read_picture_document(const std::filesystem::path& picture, std::string& text, std::string& error) {
  std::error_code size_error;
  // The overload with an error code is used so that a missing file ends in the message below and
  // not in an exception.
  const std::uintmax_t size = std::filesystem::file_size(picture, size_error);
  std::ifstream file(picture, std::ios::binary);
  // Tested before the contents are read, so an oversized file is not loaded into memory. The limit
  // is 64 << 20 = 67108864 bytes, and a file of exactly that size still passes.
  if (size_error || size > max_picture_file || !file) {
    error = "cannot read " + picture.string();
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const picture_format& f : formats) {
    std::string packed;
    // A reader that finds nothing is not a failure; only when the table runs out is the picture
    // said to carry no equation.
    if (f.read == nullptr || !f.read(picture, bytes, packed)) continue;
    int length = 0;
    const auto blob = blob_unpack(packed.data(), packed.size(), &length);
    // The last ten bytes of the unpacked blob are not part of the text: a length of 110 gives 100
    // bytes of text, and a length of 10 gives an empty text that still counts as found. Below 10
    // the subtraction would go negative and the cast would turn it into a huge size.
    if (blob == nullptr || length < 10) continue;
    text.assign(reinterpret_cast<const char*>(blob->buffer.data()), static_cast<std::size_t>(length - 10));
    return true;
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
