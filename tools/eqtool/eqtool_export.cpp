#include "eqtool_export.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "editing/ceqn_editor.h"
#include "pictures/cepsf_fontname.h"
#include "pictures/eps_document.h"
#include "pictures/picture_items.h"
#include "pictures/svg_export.h"

namespace {

// Largest picture file --read takes.
constexpr std::uintmax_t max_picture_file = 64u << 20;

bool write_file(const std::filesystem::path& out, std::string_view bytes, std::string& error) {
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush()) {
    error = "cannot write " + out.string();
    return false;
  }
  return true;
}

bool write_eps(ceqn_editor& editor, const std::filesystem::path& font_folder, const std::filesystem::path& out,
               std::string& error) {
  cepsf_fontname catalogue({font_folder, "/usr/share/fonts"});
  std::string document;
  std::string body;
  if (!eps_export(editor, current_eps_options(), catalogue, document, body)) {
    error = "cannot make the EPS picture";
    return false;
  }
  return write_file(out, document, error);
}

// The packed document behind the data-block lines of a PostScript picture.
bool read_eps(const std::string& bytes, std::string& packed) {
  const std::size_t begin = bytes.find("%%QJFDataBegin");
  if (begin == std::string::npos) return false;
  const std::string block = bytes.substr(begin, static_cast<std::size_t>(max_marked_input));
  std::vector<char> data(block.size() + 1, '\0');
  if (!extract_marked_data(block.c_str(), data.data(), static_cast<int>(block.size()))) return false;
  packed = decode_equation_data(std::string_view(data.data()));
  return !packed.empty();
}

// The document converted to UTF-8 as Save as SVG writes it; the picture carries the framed
// printable form of the packed document.
bool write_svg(ceqn_editor& editor, const std::filesystem::path& font_folder, const std::filesystem::path& out,
               std::string& error) {
  svg_options options = current_svg_options();
  options.outline_folder = font_folder / "svg";
  std::string packed;
  std::string document;
  if (!packed_equation(editor, packed) || !svg_export(editor, options, encode_equation_data(packed), document)) {
    error = "cannot make the SVG picture";
    return false;
  }
  return write_file(out, document, error);
}

bool read_svg(const std::string& bytes, std::string& packed) {
  std::string data;
  if (!svg_read_equation_data(bytes, data)) return false;
  packed = decode_equation_data(data);
  return !packed.empty();
}

struct picture_format {
  std::string_view word;
  bool (*write)(ceqn_editor&, const std::filesystem::path&, const std::filesystem::path&, std::string&);
  // The packed document a file of the format carries; false when it carries none.
  bool (*read)(const std::string& bytes, std::string& packed);
};

constexpr std::array<picture_format, 2> formats = {{
    {"eps", write_eps, read_eps},
    {"svg", write_svg, read_svg},
}};

}  // namespace

bool export_picture(ceqn_editor& editor, const std::string& format, const std::filesystem::path& font_folder,
                    const std::filesystem::path& out, std::string& error) {
  for (const picture_format& f : formats) {
    if (f.word == format) return f.write(editor, font_folder, out, error);
  }
  error = "unknown picture format " + format + " (known: " + picture_formats() + ")";
  return false;
}

bool read_picture_document(const std::filesystem::path& picture, std::string& text, std::string& error) {
  std::error_code size_error;
  const std::uintmax_t size = std::filesystem::file_size(picture, size_error);
  std::ifstream file(picture, std::ios::binary);
  if (size_error || size > max_picture_file || !file) {
    error = "cannot read " + picture.string();
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const picture_format& f : formats) {
    std::string packed;
    if (!f.read(bytes, packed)) continue;
    int length = 0;
    const auto blob = blob_unpack(packed.data(), packed.size(), &length);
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
