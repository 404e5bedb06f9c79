/*
 * Brings one input of a batch run to own text and passes that text to WriteOutput. Convert picks a
 * table row by extension and calls its reader. A reader gets the text either by unpacking equation
 * data embedded in the file or by converting the markup the file holds. Because readers end in
 * WriteOutput, their result covers reading, styling and writing together. A failure is stored in
 * error_code_ through fail, and readers with several ways to an equation clear that code before
 * trying the next way.
 */
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>
#include <vector>

#include "app/batch/batch_file_converter.h"
#include "app/document/latex_own_text.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_params.h"
#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "editing/ceqn_document_file.h"
#include "pictures/equation_data/picture_data.h"
#include "pictures/equation_data/picture_data_metafile.h"
#include "pictures/equation_data/picture_data_svg.h"
#include "platform/services.h"

namespace {

namespace fs = std::filesystem;

// The MathML and LaTeX readers look for their mark before trying the MathType conversion, so text
// without it goes straight on to the ordinary conversion. The two marks differ in their
// separators, '@' here and '!' below.
constexpr std::string_view mathtype_mathml_mark = "MathType@MTEF@";
constexpr std::string_view mathtype_latex_mark = "MathType!MTEF!";
constexpr std::string_view data_begin_marker = "%%QJFDataBegin";
// A clip file starts with a 4-byte field before its own text.
constexpr std::size_t clip_head = 4;
constexpr std::string_view clip_extension = ".qjc";
// The smallest SVG file that can carry an equation.
constexpr std::uintmax_t min_svg_size = 100;
// The blob's length field counts its own 10 bytes of head and check.
constexpr int blob_overhead = 10;

// Convert compares extensions exactly, so entries must be lower-case and keep their leading dot.
// No extension stands in two lists; if one did, the earlier table row would win. The rows hold
// spans over these arrays, which therefore need static storage.
constexpr std::array<std::string_view, 2> own_extensions = {".qjf", ".qjc"};
constexpr std::array<std::string_view, 1> wmf_extensions = {".wmf"};
constexpr std::array<std::string_view, 1> pdf_extensions = {".pdf"};
constexpr std::array<std::string_view, 1> bmp_extensions = {".bmp"};
constexpr std::array<std::string_view, 2> jpeg_extensions = {".jpg", ".jpeg"};
constexpr std::array<std::string_view, 1> gif_extensions = {".gif"};
constexpr std::array<std::string_view, 1> png_extensions = {".png"};
constexpr std::array<std::string_view, 1> svg_extensions = {".svg"};
constexpr std::array<std::string_view, 5> mathml_extensions = {".mml", ".xml", ".mathml", ".html", ".htm"};
constexpr std::array<std::string_view, 3> latex_extensions = {".tex", ".lat", ".latex"};
constexpr std::array<std::string_view, 1> text_extensions = {".txt"};
constexpr std::array<std::string_view, 1> asciimath_extensions = {".amath"};
constexpr std::array<std::string_view, 1> speech_extensions = {".mathtxt"};

// The record every text reader fills from the options: the first equation of the text, for the
// current version on Windows.
ImportParams import_params(const ImpExpOptionValues& options) {
  // Only the fields common to the text readers are set here. A reader with an option of its own
  // adds it afterwards, as ReadMathMLFile does with ignoreDtdPath and ReadAsciiMathFile with
  // omitAsterisk.
  ImportParams params;
  params.compact = static_cast<short>(options.compact_format);
  params.platform = platform_windows;
  params.version = 842;
  params.readerOption = 1;
  return params;
}

}  // namespace

// The kind in a row is also what a "Same Format" run writes: ".latex" and ".tex" both give AMS
// LaTeX, and ".qjc" gives plain own text. The kind of the ".txt" row is provisional, since
// ReadTextFile sets it again once it has seen the text.
std::span<const batch_file_converter::reader_row> batch_file_converter::reader_rows() {
  // A file whose extension names a format is read only by that format's reader, so that "Same
  // Format" never writes another format under its name.
  static constexpr std::array<reader_row, 13> rows = {{
      {own_extensions, batch_qjf, &batch_file_converter::ReadQjfFile},
      {wmf_extensions, batch_wmf, &batch_file_converter::ReadMetafileFile},
      {pdf_extensions, batch_pdf, &batch_file_converter::ReadPdfFile},
      {bmp_extensions, batch_bmp, &batch_file_converter::ReadBmpFile},
      {jpeg_extensions, batch_jpeg, &batch_file_converter::ReadJpegFile},
      {gif_extensions, batch_gif, &batch_file_converter::ReadGifFile},
      {png_extensions, batch_png, &batch_file_converter::ReadPngFile},
      {svg_extensions, batch_svg, &batch_file_converter::ReadSvgFile},
      {mathml_extensions, batch_mathml, &batch_file_converter::ReadMathMLFile},
      {latex_extensions, batch_ams_latex, &batch_file_converter::ReadLatexFile},
      {text_extensions, batch_asciimath, &batch_file_converter::ReadTextFile},
      {asciimath_extensions, batch_asciimath, &batch_file_converter::ReadAsciiMathFile},
      {speech_extensions, batch_speech, &batch_file_converter::ReadSpeechFile},
  }};
  return rows;
}

// Neither error_code_ nor access_message_ is reset on entry, so use a new object for each input.
// An extension found in no row fails with batch_bad_file_name before the file is touched.
bool batch_file_converter::Convert(const fs::path& input, std::string_view extension) {
  for (const reader_row& row : reader_rows()) {
    if (std::find(row.extensions.begin(), row.extensions.end(), extension) == row.extensions.end()) continue;
    // Must be set before the reader runs: WriteOutput is called from inside the reader and takes
    // the output kind from here when the target is batch_same_format.
    input_kind_ = row.kind;
    // Nothing may escape a worker thread: running out of memory fails the file alone.
    try {
      // The try block spans styling and writing too, because the reader calls WriteOutput before
      // it returns.
      return (this->*row.read)(input);
    } catch (const std::bad_alloc&) {
      return fail(batch_no_memory);
    }
  }
  return fail(batch_bad_file_name);
}

std::optional<std::string> batch_file_converter::read_input(const fs::path& input) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(input, error);
  std::ifstream in;
  // The stream stays closed when the size cannot be had, when the file is over the limit and when
  // opening fails, so the one is_open test below answers for all three.
  if (!error && size <= max_document_file_size) in.open(input, std::ios::binary);
  if (!in.is_open()) {
    access_message_ = true;
    fail(batch_read_error);
    return std::nullopt;
  }
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The size comparison catches a file that grew or shrank between the size query and the read. An
  // empty file passes and yields an empty string.
  if (in.bad() || bytes.size() != size) {
    access_message_ = true;
    fail(batch_read_error);
    return std::nullopt;
  }
  return bytes;
}

bool batch_file_converter::unpack_blob(std::string_view packed, std::string& qjf) {
  int length = 0;
  const std::unique_ptr<blob_holder_t> blob = blob_unpack(packed.data(), packed.size(), &length);
  // The length must cover the overhead before it is subtracted: 50 leaves 40 bytes of text and 10
  // leaves an empty text, while 9 would give -1 and turn into a huge size in the cast.
  if (blob == nullptr || length < blob_overhead) return fail(batch_convert_error);
  qjf.assign(reinterpret_cast<const char*>(blob->buffer.data()), static_cast<std::size_t>(length - blob_overhead));
  return true;
}

// Works back through the two layers PackEquationData puts on: printable characters to packed
// bytes, then packed bytes to own text. Metafiles hold the packed bytes directly, so their reader
// calls unpack_blob instead.
bool batch_file_converter::UnpackEquationData(std::string_view printable, std::string& qjf) {
  const std::string packed = decode_equation_data(printable);
  if (packed.empty()) return fail(batch_convert_error);
  return unpack_blob(packed, qjf);
}

bool batch_file_converter::ReadQjfFile(const fs::path& input) {
  std::optional<std::string> text = read_input(input);
  if (!text) return false;
  // The extension alone decides whether there is a head to drop, as both own extensions share this
  // reader. A clip file of exactly 4 bytes passes the check and leaves an empty text for
  // WriteOutput to judge.
  if (CBatchConvert::GetInputExtension(input) == clip_extension) {
    if (text->size() < clip_head) return fail(batch_convert_error);
    text->erase(0, clip_head);
  }
  return WriteOutput(std::move(*text));
}

bool batch_file_converter::ReadPdfFile(const fs::path& input) {
  const std::optional<std::string> bytes = read_input(input);
  if (!bytes) return false;
  // The writer appends the block at the end, so however large the PDF only its tail is searched.
  const std::size_t tail = static_cast<std::size_t>(max_marked_input);
  // A file no longer than the tail is searched from offset 0; a longer one loses its front.
  const std::string_view end = std::string_view(*bytes).substr(bytes->size() > tail ? bytes->size() - tail : 0);
  // Searching backwards makes the last block win when there are several. Without a marker the PDF
  // is reported as not supported, whereas a block that is found but does not decode or unpack is a
  // conversion error.
  const std::size_t begin = end.rfind(data_begin_marker);
  if (begin == std::string_view::npos) return fail(batch_not_supported);
  const std::string block(end.substr(begin));
  // The extra zero byte leaves a terminator behind up to block.size() extracted characters; the
  // string_view built from data.data() below stops at the first zero.
  std::vector<char> data(block.size() + 1, '\0');
  if (!extract_marked_data(block.c_str(), data.data(), static_cast<int>(block.size()))) {
    return fail(batch_not_supported);
  }
  const std::string packed = decode_equation_data(std::string_view(data.data()));
  std::string qjf;
  if (packed.empty() || !unpack_blob(packed, qjf)) return fail(batch_convert_error);
  return WriteOutput(std::move(qjf));
}

bool batch_file_converter::ReadMetafileFile(const fs::path& input) {
  const std::optional<enhanced_metafile> metafile = load_metafile(input);
  // A metafile is loaded by its own routine, not through read_input, so a failure here sets the
  // code without asking for the access message.
  if (!metafile) return fail(batch_read_error);
  emf_comment_context found;
  // The scan callback collects what it finds in the metafile's records into found. What is taken
  // from it next is only a view, so found and metafile must both live until unpack_blob has copied
  // the text.
  enum_enh_metafile(*metafile, emf_comment_scan, &found);
  const std::string_view packed = metafile_packed_data(found);
  if (packed.empty()) return fail(batch_not_supported);
  std::string qjf;
  if (!unpack_blob(packed, qjf)) return false;
  return WriteOutput(std::move(qjf));
}

// Shared by the four raster formats, which differ only in the function that pulls the printable
// data out of the file.
bool batch_file_converter::read_picture_data(const fs::path& input, bool (*read)(const fs::path&, std::string&)) {
  std::string data;
  if (!read(input, data)) return fail(batch_not_supported);
  // Drops one trailing zero so that the decoder sees printable characters only. Data made of a
  // single zero becomes empty and counts as a picture without an equation.
  if (!data.empty() && data.back() == '\0') data.pop_back();
  if (data.empty()) return fail(batch_not_supported);
  std::string qjf;
  if (!UnpackEquationData(data, qjf)) return false;
  return WriteOutput(std::move(qjf));
}

bool batch_file_converter::ReadBmpFile(const fs::path& input) {
  return read_picture_data(input, bmp_read_equation_data);
}
bool batch_file_converter::ReadJpegFile(const fs::path& input) {
  return read_picture_data(input, jpeg_read_equation_data);
}
bool batch_file_converter::ReadGifFile(const fs::path& input) {
  return read_picture_data(input, gif_read_equation_data);
}
bool batch_file_converter::ReadPngFile(const fs::path& input) {
  return read_picture_data(input, png_read_equation_data);
}

bool batch_file_converter::ReadSvgFile(const fs::path& input) {
  const std::optional<std::string> text = read_input(input);
  if (!text) return false;
  std::string data;
  if (text->size() < min_svg_size || !svg_read_equation_data(*text, data)) return fail(batch_not_supported);
  std::string qjf;
  if (!UnpackEquationData(data, qjf)) return false;
  return WriteOutput(std::move(qjf));
}

// Tries up to three sources in order: the own-text annotation, MathType data, and the MathML
// itself. The first two depend on import options. Once a source has given a text, WriteOutput's
// answer is final, so a failed write does not lead on to the next source.
bool batch_file_converter::ReadMathMLFile(const fs::path& input) {
  const std::optional<std::string> text = read_input(input);
  if (!text) return false;
  const ImpExpOptionValues options = platform::current_services().state.import_export;
  ImportParams params = import_params(options);
  params.ignoreDtdPath = static_cast<short>(options.mathml_imp_ignore_dtd_path);
  std::string comment;
  std::string annotation;
  std::string tex;
  if (!GetQjfDataFromMathML(*text, &params, comment, annotation, tex)) return fail(batch_convert_error);
  std::string qjf;
  // A damaged annotation only passes the equation on to the next way of reading it.
  if (options.mathml_imp_qjf_anno == 1 && !annotation.empty() && UnpackEquationData(annotation, qjf)) {
    return WriteOutput(std::move(qjf));
  }
  // A failed unpack above has left its code behind; without this reset a file converted by a later
  // way would still report an error.
  error_code_ = batch_ok;
  if (options.mathtype_imp_mtef == 1 && text->find(mathtype_mathml_mark) != std::string::npos &&
      ConvertMathTypeToQjf(reinterpret_cast<const unsigned char*>(text->data()), text->size(), qjf, &params)) {
    return WriteOutput(std::move(qjf));
  }
  // The MathType attempt was given qjf to fill and may have failed partway, so the last conversion
  // starts from an empty text.
  qjf.clear();
  if (!ConvertMathMLToQjf(*text, qjf, &params)) return fail(batch_convert_error);
  return WriteOutput(std::move(qjf));
}

// Follows the same order as ReadMathMLFile: annotation, MathType data, then the LaTeX itself. Of
// what GetQjfDataFromLatex fills in, only the annotation is used here.
bool batch_file_converter::ReadLatexFile(const fs::path& input) {
  const std::optional<std::string> text = read_input(input);
  if (!text) return false;
  const ImpExpOptionValues options = platform::current_services().state.import_export;
  const ImportParams params = import_params(options);
  std::string translator;
  std::string annotation;
  std::string tex;
  bool is_tex = false;
  std::string math;
  if (!GetQjfDataFromLatex(*text, &params, translator, annotation, tex, is_tex, math)) {
    return fail(batch_convert_error);
  }
  std::string qjf;
  if (options.latex_imp_qjf_anno == 1 && !annotation.empty() && UnpackEquationData(annotation, qjf)) {
    return WriteOutput(std::move(qjf));
  }
  error_code_ = batch_ok;
  if (options.mathtype_imp_mtef == 1 && text->find(mathtype_latex_mark) != std::string::npos &&
      ConvertMathTypeToQjf(reinterpret_cast<const unsigned char*>(text->data()), text->size(), qjf, &params)) {
    return WriteOutput(std::move(qjf));
  }
  qjf.clear();
  // Only this last way passes the text through inline_math; the two before it work on the file's
  // text as read.
  if (!latex_own_text(inline_math(*text), params, qjf)) return fail(batch_convert_error);
  return WriteOutput(std::move(qjf));
}

bool batch_file_converter::ReadAsciiMathFile(const fs::path& input) {
  const std::optional<std::string> text = read_input(input);
  if (!text) return false;
  const ImpExpOptionValues options = platform::current_services().state.import_export;
  ImportParams params = import_params(options);
  params.omitAsterisk = static_cast<short>(options.ascii_math_omit_asterisk);
  std::string qjf;
  if (!ConvertAsciiMathToQjf(*text, qjf, &params)) return fail(batch_convert_error);
  return WriteOutput(std::move(qjf));
}

bool batch_file_converter::ReadSpeechFile(const fs::path& input) {
  const std::optional<std::string> text = read_input(input);
  if (!text) return false;
  const ImportParams params = import_params(platform::current_services().state.import_export);
  std::string qjf;
  if (!ConvertMathSpeechToQjf(*text, qjf, &params)) return fail(batch_convert_error);
  return WriteOutput(std::move(qjf));
}

bool batch_file_converter::ReadTextFile(const fs::path& input) {
  const std::optional<std::string> text = read_input(input);
  if (!text) return false;
  const bool latex_first = IsLatexText(*text);
  // Set before the reader is called, because a "Same Format" run picks its writer from it. If text
  // taken for LaTeX fails as LaTeX, the kind changes to AsciiMath below and the output is written
  // as AsciiMath.
  input_kind_ = latex_first ? batch_ams_latex : batch_asciimath;
  // The chosen reader opens the file again by itself; the text read above serves only the guess.
  // As its result includes WriteOutput's, a failed write also leads to the second reader.
  if (latex_first ? ReadLatexFile(input) : ReadAsciiMathFile(input)) return true;
  input_kind_ = latex_first ? batch_asciimath : batch_ams_latex;
  error_code_ = batch_ok;
  return latex_first ? ReadAsciiMathFile(input) : ReadLatexFile(input);
}
