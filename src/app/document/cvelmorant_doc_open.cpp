/*
 * Opens a file into the document by choosing a reader from its path, with a second reader for some
 * kinds of file. The readers dig the equation out of own-format text, metafiles, PostScript, PDF,
 * bitmaps, SVG, stored documents or MathType data, and return 1 when it was loaded. They end in
 * load_packed_data or load_converted_text, except for stored documents, which go through
 * Serialize. finish_load then sets the save type and updates the document. The shared missing-font
 * list is cleared before a reader runs and checked after a successful load.
 */
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/document/cvelmorant_doc.h"
#include "app/document/document_stream_header.h"
#include "app/document/file_types.h"
#include "app/document/mathtype_input.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_params.h"
#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor_fonts.h"
#include "pictures/equation_data/picture_data.h"
#include "pictures/equation_data/picture_data_metafile.h"
#include "pictures/equation_data/picture_data_svg.h"
#include "platform/message_box.h"
#include "platform/services.h"

namespace {


// A picture type the program saves with its equation inside.
bool is_picture_path(std::string_view path) {
  // The range test needs the values from save_wmf to save_svg to stay an unbroken run of picture
  // types. EPS is tested by name, and only at the end of the path.
  const std::optional<int> type = type_in_path(path, save_extension_order());
  return (type && *type >= save_wmf && *type <= save_svg) || lower_case_path(path).ends_with(".eps");
}

// A clip file starts with a 4-byte field before its own text.
constexpr std::size_t clip_head = 4;
// Reading limits of the picture readers: a DOS EPS file's PostScript section, a plain EPS file,
// the smallest PDF and SVG files, and the fewest decoded bytes an SVG's data can be.
constexpr std::size_t dos_eps_section_limit = 204800;
constexpr std::size_t eps_file_limit = 102400;
// The value is read little-endian, so the bytes stand in the file as C5 D0 D3 C6.
constexpr std::uint32_t dos_eps_signature = 0xC6D3D0C5;
constexpr std::uintmax_t min_pdf_size = 100;
constexpr std::uintmax_t min_svg_size = 100;
constexpr std::size_t min_svg_data = 10;
// A PDF's data block is appended at its end: it is looked for in this many last bytes.
constexpr std::size_t pdf_tail = static_cast<std::size_t>(max_marked_input);
constexpr std::string_view data_begin_marker = "%%QJFDataBegin";

// The start of the missing-font messages.
constexpr std::string_view missing_fonts_title =
    "The following fonts are used in this docoument but not found in the current system.";
constexpr std::string_view missing_fonts_advice =
    "One or more of used fonts are not found on this computer.\nEquation or symbols may not be displayed "
    "correctly.\n\nMissing font checking can be turned On/Off from Preferences dialog.\n\n";

// Up to `limit` bytes of a file from `offset`; nothing when it cannot be read.
std::optional<std::string> read_part(const std::filesystem::path& path, std::uintmax_t offset, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in || !in.seekg(static_cast<std::streamoff>(offset))) return std::nullopt;
  // Sized by the file, not by the limit: a device or a pipe reports no size and is read in chunks.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  std::string bytes;
  // The reservation happens only when the size lies beyond the offset, because the unsigned
  // subtraction would wrap otherwise. A 5000-byte file read from 0 with a limit of 102400 reserves
  // 5000 bytes.
  if (!error && size > offset) bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(limit, size - offset)));
  constexpr std::size_t chunk = 64 * 1024;
  // Each round grows the string by at most 64 KiB and then trims it to what was really read. A
  // limit of 102400 takes a round of 65536 and one of 36864; a short read sets the stream's fail
  // state and ends the loop earlier.
  while (bytes.size() < limit && in) {
    const std::size_t at = bytes.size();
    bytes.resize(at + std::min(chunk, limit - at));
    in.read(bytes.data() + at, static_cast<std::streamsize>(bytes.size() - at));
    bytes.resize(at + static_cast<std::size_t>(in.gcount()));
  }
  // A short last read is normal and sets only the eof and fail bits; the bad bit means that data
  // was lost.
  if (in.bad()) return std::nullopt;
  return bytes;
}

// An unknown size stays distinct from 0, and OnOpenDocument relies on this to treat only a file
// known to be empty as an empty equation.
std::optional<std::uintmax_t> size_of(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

// The highest byte is taken first, so the hex bytes 20 01 00 00 give 0x120, or 288. The caller
// must make sure that four bytes exist from offset on. The cast to unsigned char keeps bytes above
// 127 from being sign-extended.
std::uint32_t little_endian_32(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
  }
  return value;
}

// The packed blob behind the data-block lines of a PostScript text.
std::optional<std::string> marked_block_data(std::string_view text, std::size_t begin) {
  const std::string block(text.substr(begin, static_cast<std::size_t>(max_marked_input)));
  // The buffer is zero-filled and one byte longer than the size passed on, so the extracted text
  // still ends in a null when it fills that size. The string_view built from the bare pointer
  // below depends on this.
  std::vector<char> data(block.size() + 1, '\0');
  if (!extract_marked_data(block.c_str(), data.data(), static_cast<int>(block.size()))) return std::nullopt;
  return decode_equation_data(std::string_view(data.data()));
}

}  // namespace

// The table is static, so the returned span stays valid. Rows are matched from the top:
// /a.pdf/x.svg takes the PDF row. The row without texts must stay last, because open_row_of uses
// it as the default.
std::span<const CVelmorantDoc::open_row> CVelmorantDoc::open_rows() {
  // The first row whose text the lower-cased path holds anywhere (folders included) decides.
  static constexpr std::array<open_row, 14> rows = {{
      {{".qjf", ".qjc", ".shs", ".pict"}, &CVelmorantDoc::ReadOwnFormatFile, &CVelmorantDoc::ReadMetafileData},
      {{".wmf"}, &CVelmorantDoc::ReadMetafileData, &CVelmorantDoc::ReadOwnFormatFile},
      {{".eps"}, &CVelmorantDoc::ReadEpsFile, nullptr},
      {{".pdf"}, &CVelmorantDoc::ReadPdfFile, nullptr},
      {{".bmp"}, &CVelmorantDoc::ReadBmpFile, nullptr},
      {{".jpg", ".jpeg"}, &CVelmorantDoc::ReadJpegFile, nullptr},
      {{".gif"}, &CVelmorantDoc::ReadGifFile, nullptr},
      {{".png"}, &CVelmorantDoc::ReadPngFile, nullptr},
      {{".svg"}, &CVelmorantDoc::ReadSvgFile, nullptr},
      {{".html", ".xml", ".mml", ".mathml", ".htm"}, &CVelmorantDoc::ImportMathMLFile, nullptr},
      {{".tex", ".latex", ".lat", ".txt"}, &CVelmorantDoc::ImportTexFile, nullptr},
      {{".amath"}, &CVelmorantDoc::ReadAsciiMathFile, nullptr},
      {{".mathtxt"}, &CVelmorantDoc::ReadSpeechTextFile, nullptr},
      {{}, &CVelmorantDoc::ReadStoredDocument, &CVelmorantDoc::ReadMathTypeFile},
  }};
  return rows;
}

// Row numbers count from 1, so the caller subtracts 1 to index the table: x.wmf gives 2, and a
// path that matches nothing gives 14.
int CVelmorantDoc::open_row_of(std::string_view path) {
  const std::string lower = lower_case_path(path);
  const std::span<const open_row> rows = open_rows();
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    for (const std::string_view text : rows[i].texts) {
      // Empty texts must be skipped, since find returns 0 for an empty string and the row would
      // match every path.
      if (!text.empty() && lower.find(text) != std::string::npos) return static_cast<int>(i) + 1;
    }
  }
  return static_cast<int>(rows.size());
}

bool CVelmorantDoc::OnOpenDocument(const std::filesystem::path& path) {
  const platform::services& services = platform::current_services();
  // The list is shared by the whole program, so names left from an earlier document would
  // otherwise be reported for this one.
  services.state.missing_fonts.clear();
  // A file that cannot be read ends the open before any reader runs; nothing is made on disk.
  if (std::ifstream probe(path, std::ios::binary); !probe || std::filesystem::is_directory(path)) {
    // The error number is copied before the message code can change it; 0 stands for a failure
    // without a system error, such as a directory that opened.
    const int reason = errno;
    platform::message_box_printf<const char*, const char*>("Cannot open %s:\n%s", path.string().c_str(),
                                                           reason != 0 ? std::strerror(reason) : "not a file");
    return false;
  }
  const open_row& row = open_rows()[static_cast<std::size_t>(open_row_of(path.string())) - 1];
  int loaded = (this->*row.first)(path);
  // The second reader runs only after the first returned 0, for example a .wmf file that really
  // holds own-format text.
  if (loaded == 0 && row.second != nullptr) loaded = (this->*row.second)(path);
  if (loaded == 1) {
    CheckMissingFonts();
    backup_.Rearm(this);
    return true;
  }
  // An empty file is an empty equation; any other file no reader took is refused.
  if (size_of(path).value_or(1) == 0) {
    backup_.Rearm(this);
    // No reader reached finish_load on this path, so the change flags, save type and path name are
    // set directly.
    ClearChangeFlags();
    save_type_ = type_in_path(path.string(), save_extension_order()).value_or(save_none);
    SetPathName(path);
    return true;
  }
  if (is_picture_path(path.string())) {
    platform::message_box_printf<const char*>(
        "Cannot open %s:\nThis picture holds no Velmorant equation. Only pictures that Velmorant saved carry one.",
        path.string().c_str());
  } else {
    platform::message_box_printf<const char*>("Cannot open %s:\nThis file has incorrect Velmorant Format.",
                                              path.string().c_str());
  }
  return false;
}

bool CVelmorantDoc::OpenRecovered(const std::filesystem::path& backup, std::string_view title) {
  const std::optional<std::string> bytes = read_part(backup, 0, max_document_file_size);
  if (!bytes || LoadOwnFormatText(*bytes) == 0) return false;
  // Unlike finish_load, this passes no path, so the location of the backup is not handed over as
  // the document's own; only the title is set.
  UpdateAfterLoad(nullptr, false, true, true, false);
  SetTitle(title);
  // Changed until saved: closing asks, and the next timed backup writes it again.
  editor_.modified = 1;
  editor_.container_stale = 1;
  return true;
}

// Call this only after the equation text has loaded. A path without a known save extension gets
// save_none.
void CVelmorantDoc::finish_load(const std::filesystem::path& path) {
  save_type_ = type_in_path(path.string(), save_extension_order()).value_or(save_none);
  UpdateAfterLoad(&path, true, true, true, false);
}

int CVelmorantDoc::load_packed_data(std::string_view packed, const std::filesystem::path& path) {
  int length = 0;
  const std::unique_ptr<blob_holder_t> blob = blob_unpack(packed.data(), packed.size(), &length);
  // The last 10 unpacked bytes are not part of the text, so a length of 25 gives 15 characters and
  // 10 gives an empty text. A shorter length would turn negative in the subtraction below and
  // become a huge size.
  if (blob == nullptr || length < 10) return 0;
  const std::string_view text(reinterpret_cast<const char*>(blob->buffer.data()), static_cast<std::size_t>(length - 10));
  if (LoadOwnFormatText(text) == 0) return 0;
  finish_load(path);
  return 1;
}

int CVelmorantDoc::load_converted_text(std::string_view text, const std::filesystem::path& path) {
  if (LoadOwnFormatText(text) == 0) return 0;
  finish_load(path);
  return 1;
}

int CVelmorantDoc::ReadOwnFormatFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = read_part(path, 0, max_document_file_size);
  if (!bytes) return 0;
  // The view points into bytes, which must stay alive and unchanged until the load has finished.
  std::string_view text = *bytes;
  if (lower_case_path(path.string()).find(".qjc") != std::string::npos) {
    // Removing a prefix longer than the view is undefined, so a clip shorter than its 4-byte head
    // is refused first.
    if (text.size() < clip_head) return 0;
    text.remove_prefix(clip_head);
  }
  host_.update_zoom_combo(editor_.view_rate);
  return load_converted_text(text, path);
}

int CVelmorantDoc::ReadMetafileData(const std::filesystem::path& path) {
  const std::optional<enhanced_metafile> metafile = load_metafile(path);
  if (!metafile) return 0;
  emf_comment_context found;
  // One pass over the records fills found with what both attempts below need: the program's own
  // packed data and a MathType block.
  enum_enh_metafile(*metafile, emf_comment_scan, &found);
  if (const std::string_view packed = metafile_packed_data(found); !packed.empty()) {
    host_.update_zoom_combo(editor_.view_rate);
    if (load_packed_data(packed, path) == 1) return 1;
  }
  // Also reached when packed data was present but did not load, so the MathType block is a true
  // second chance.
  if (found.block.empty()) return 0;
  ImportParams params = import_params(0);
  std::string text;
  if (!ConvertMathTypeToQjf(found.block.data(), found.block.size(), text, &params)) return 0;
  return load_converted_text(text, path);
}

// Tries the program's own data block, then MathML left by a translator, then MathType data. Only
// the MathML step depends on an option, and a failed step moves on silently.
int CVelmorantDoc::ReadEpsFile(const std::filesystem::path& path) {
  const std::optional<std::string> head = read_part(path, 0, 32);
  if (!head) return 0;
  std::optional<std::string> bytes;
  // The signature is at offset 0, the start of the PostScript section at 4 and its length at 8, so
  // 12 bytes must be there before they are read.
  if (head->size() >= 12 && little_endian_32(*head, 0) == dos_eps_signature) {
    const std::uint32_t length = little_endian_32(*head, 8);
    // The length comes from the file and is capped: a section of 300000 bytes is cut to 204800,
    // while one of 50000 is read whole.
    bytes = read_part(path, little_endian_32(*head, 4), std::min<std::size_t>(length, dos_eps_section_limit));
  } else {
    bytes = read_part(path, 0, eps_file_limit);
  }
  if (!bytes) return 0;
  if (const std::size_t begin = bytes->find(data_begin_marker); begin != std::string::npos) {
    if (const std::optional<std::string> packed = marked_block_data(*bytes, begin)) {
      if (load_packed_data(*packed, path) == 1) return 1;
    }
  }
  const ImportParams params = import_params(1);
  std::string mathml;
  std::string text;
  if (platform::current_services().state.import_export.mathtype_imp_mathml == 1 &&
      ExtractTranslatorMathML(bytes->data(), static_cast<int>(bytes->size()), mathml) &&
      ConvertMathMLToQjf(mathml, text, &params) && load_converted_text(text, path) == 1) {
    return 1;
  }
  // A MathML attempt that converted but did not load leaves its text behind, so it is cleared
  // before the next conversion.
  text.clear();
  if (ConvertMathTypeToQjf(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), text, &params) &&
      load_converted_text(text, path) == 1) {
    return 1;
  }
  return 0;
}

int CVelmorantDoc::ReadPdfFile(const std::filesystem::path& path) {
  const std::optional<std::uintmax_t> size = size_of(path);
  if (!size || *size < min_pdf_size) return 0;
  // The writer appends the block at the end, so however large the PDF only its tail is read.
  const std::uintmax_t start = *size > pdf_tail ? *size - pdf_tail : 0;
  const std::optional<std::string> tail = read_part(path, start, pdf_tail);
  if (!tail) return 0;
  // The search runs backwards, so the last of several markers is used, while the EPS reader takes
  // the first.
  const std::size_t begin = tail->rfind(data_begin_marker);
  if (begin == std::string::npos) return 0;
  const std::optional<std::string> packed = marked_block_data(*tail, begin);
  return packed ? load_packed_data(*packed, path) : 0;
}

int CVelmorantDoc::read_picture_data(const std::filesystem::path& path, picture_data_reader reader) {
  std::string data;
  if (!reader(path, data)) return 0;
  // One trailing null is dropped so that it is not decoded as data. The empty test comes
  // afterwards because data made of a single null is then empty too.
  if (!data.empty() && data.back() == '\0') data.pop_back();
  if (data.empty()) return 0;
  return load_packed_data(decode_equation_data(data), path);
}

// The four bitmap formats share read_picture_data and differ only in the function that pulls the
// printable text out of the file.
int CVelmorantDoc::ReadBmpFile(const std::filesystem::path& path) { return read_picture_data(path, bmp_read_equation_data); }
int CVelmorantDoc::ReadJpegFile(const std::filesystem::path& path) {
  return read_picture_data(path, jpeg_read_equation_data);
}
int CVelmorantDoc::ReadGifFile(const std::filesystem::path& path) { return read_picture_data(path, gif_read_equation_data); }
int CVelmorantDoc::ReadPngFile(const std::filesystem::path& path) { return read_picture_data(path, png_read_equation_data); }

int CVelmorantDoc::ReadSvgFile(const std::filesystem::path& path) {
  const std::optional<std::uintmax_t> size = size_of(path);
  if (!size || *size < min_svg_size) return 0;
  const std::optional<std::string> text = read_part(path, 0, max_document_file_size);
  std::string data;
  if (!text || !svg_read_equation_data(*text, data)) return 0;
  const std::string packed = decode_equation_data(data);
  // The minimum applies to the decoded bytes, not to the text in the SVG: 9 bytes are refused and
  // 10 go on to be unpacked.
  if (packed.size() < min_svg_data) return 0;
  return load_packed_data(packed, path);
}

int CVelmorantDoc::ReadStoredDocument(const std::filesystem::path& path) {
  std::optional<std::string> bytes = read_part(path, 0, max_document_file_size);
  // Only a file with a stored document's head is taken for one (and may show its message).
  if (!bytes || !DocumentStreamHeader::parse(*bytes)) return 0;
  // The header must be parsed before this line, because the move hands the bytes over to the
  // archive.
  document_archive archive{document_archive::direction::load, std::move(*bytes)};
  if (!Serialize(archive)) return 0;
  finish_load(path);
  return 1;
}

// Last resort for a path that matches no known text, run after ReadStoredDocument has returned 0.
// It converts just the MTEF part that find_mathtype_input locates in the file.
int CVelmorantDoc::ReadMathTypeFile(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = read_part(path, 0, max_document_file_size);
  if (!bytes) return 0;
  const mathtype_input input = find_mathtype_input(*bytes);
  if (!input) return 0;
  const ImportParams params = import_params(0);
  std::string text;
  if (!ConvertMtefToQjf(input.mtef.data(), input.mtef.size(), text, &params)) return 0;
  return load_converted_text(text, path);
}

void CVelmorantDoc::CheckMissingFonts() {
  const platform::services& services = platform::current_services();
  if (host_.is_embedded_launch() || services.state.settings.check_missing_font != 1) return;
  // Names come from two places: those gathered in the shared state since the open began, and those
  // found by comparing the editor's fonts with the installed ones.
  std::string missing = services.state.missing_fonts.text();
  const std::string from_table = list_missing_fonts(editor_, services.state.installed_fonts);
  // The separator is added only between two non-empty lists, so "A" and "B" give "A, B" and a
  // single list gets no stray comma.
  if (!missing.empty() && !from_table.empty()) missing += ", ";
  missing += from_table;
  if (missing.empty()) return;
  platform::message_box_printf<const char*, const char*>("%s  \n\n  %s \n\n", std::string(missing_fonts_title).c_str(),
                                                         missing.c_str());
  platform::show_message_box(missing_fonts_advice);
}

// The equation argument travels in readerOption. Counting passes 0, and so do the AsciiMath,
// metafile and MathType file readers, while the MathML and LaTeX readers pass the equation's
// number. Options are read on every call, so a changed preference applies to the next import.
ImportParams CVelmorantDoc::import_params(int equation) {
  const platform::import_export_values& options = platform::current_services().state.import_export;
  ImportParams params;
  params.compact = static_cast<short>(options.compact_format);
  params.platform = 0;
  params.version = 842;
  params.ignoreDtdPath = static_cast<short>(options.mathml_imp_ignore_dtd_path);
  params.readerOption = static_cast<short>(equation);
  params.omitAsterisk = static_cast<short>(options.ascii_math_omit_asterisk);
  return params;
}
