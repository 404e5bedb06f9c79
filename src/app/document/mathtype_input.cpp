#include "app/document/mathtype_input.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "convert/entry/cml_convert.h"
#include "convert/mathtype/cml_math_type.h"
#include "convert/word/compound_file_reader.h"
#include "pictures/equation_data/picture_data_metafile.h"
#include "pictures/raster/dib_bytes.h"

namespace {

constexpr std::string_view compound_signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// The equation header in front of the MTEF: its own length (16-bit), a version (32-bit), a
// clipboard format (16-bit) and the MTEF's length (32-bit at offset 8), then reserved words.
constexpr std::size_t native_length_offset = 8;
constexpr std::size_t native_fixed_part = 12;

// Starts of files that are no MathType data, named for the error message. Tried in order, after
// every MathType form was looked for.
struct known_start {
  std::string_view start;
  std::string_view name;
};
constexpr std::array<known_start, 12> known_starts = {{
    {"\x89PNG", "a PNG picture"},
    {"\xFF\xD8\xFF", "a JPEG picture"},
    {"GIF8", "a GIF picture"},
    {"%PDF", "a PDF file"},
    {"PK\x03\x04", "a ZIP archive (a .docx file is read by word-import)"},
    {"%!PS", "PostScript without MathType translator text"},
    {"\xC5\xD0\xD3\xC6", "an EPS file without MathType translator text"},
    {"\\INFORMATION", "an own-text document"},
    {"<?xml", "XML without MathType translator text"},
    {"<math", "MathML without MathType translator text"},
    {"{\\rtf", "an RTF document"},
    {"<svg", "an SVG picture"},
}};

// The header of raw MTEF: versions 1 and 2 have only their version byte; versions 3 to 5 go on
// with the platform, 0 (Mac) or 1 (Windows), and the product, 0 or 1.
bool looks_like_raw_mtef(std::string_view bytes) {
  if (bytes.size() < 2) return false;
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  if (byte(0) == 1 || byte(0) == 2) return true;
  return bytes.size() >= 4 && byte(0) >= 3 && byte(0) <= 5 && byte(1) <= 1 && byte(2) <= 1;
}

std::span<const std::uint8_t> byte_span(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

bool is_text(std::string_view bytes) {
  for (const char c : bytes.substr(0, 512)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') return false;
  }
  return true;
}

std::string hex_start(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < bytes.size() && i < 8; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (i != 0) text += ' ';
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
  }
  return text;
}

mathtype_input failed(std::string error) { return {{}, std::move(error)}; }

mathtype_input from_compound_file(std::string_view bytes) {
  int code = 0;
  const CCompoundFileReader file(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), code);
  if (!file.IsOpen()) return failed("a damaged OLE compound file");
  const CCompoundEntry* const native = file.FindEntry(u"Equation Native");
  if (native == nullptr || !native->hasData) {
    return failed("an OLE compound file without an \"Equation Native\" stream (no equation object)");
  }
  return mtef_of_equation_native(native->data);
}

// What bytes that hold no MathType data are, as far as can be told.
std::string what_is(std::string_view bytes, int kind) {
  switch (kind) {
    case CMlMathType::kind_translator_text: return "MathType translator text without its closing mark";
    case CMlMathType::kind_pict: return "a PICT picture without a MathType \"MATH\" block";
    case CMlMathType::kind_placeable_metafile:
    case CMlMathType::kind_metafile: return "a Windows metafile without MathType data";
    default: break;
  }
  if (bytes.empty()) return "an empty file";
  if (is_enhanced_metafile(byte_span(bytes))) return "an enhanced metafile (MathType data is read from Windows metafiles)";
  for (const known_start& row : known_starts) {
    if (bytes.starts_with(row.start)) return std::string(row.name);
  }
  if (is_text(bytes)) return "text without MathType translator text";
  return "binary data that is no MathType data (it starts " + hex_start(bytes) + ")";
}

}  // namespace

mathtype_input mtef_of_equation_native(const std::vector<std::uint8_t>& stream) {
  const std::string where = "an equation object whose \"Equation Native\" stream ";
  if (stream.size() < native_fixed_part) return failed(where + "is too short for its header");
  const std::size_t header = load_le16(stream.data());
  const std::size_t length = load_le32(stream.data() + native_length_offset);
  if (header < native_fixed_part || header > stream.size()) {
    return failed(where + "gives a header length of " + std::to_string(header) + " bytes");
  }
  if (length == 0) return failed(where + "holds no MTEF");
  if (length > stream.size() - header) {
    return failed(where + "is cut short: its header gives " + std::to_string(length) + " bytes of MTEF, " +
                  std::to_string(stream.size() - header) + " follow");
  }
  const auto begin = stream.begin() + static_cast<std::ptrdiff_t>(header);
  return {std::vector<std::uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(length)), {}};
}

mathtype_input find_mathtype_input(std::string_view bytes) {
  if (bytes.starts_with(compound_signature)) return from_compound_file(bytes);
  mathtype_input found;
  int kind = CMlMathType::kind_none;
  const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (FindMathTypeMtef(data, bytes.size(), found.mtef, kind)) return found;
  // MTEF of the versions and products the wrapper search passes over is still MTEF.
  if (kind == CMlMathType::kind_none && !is_enhanced_metafile(byte_span(bytes)) && looks_like_raw_mtef(bytes)) return {{data, data + bytes.size()}, {}};
  return failed(what_is(bytes, kind));
}
