/*
 * Loads equations from MathML, LaTeX, AsciiMath and speech text files into documents. The two
 * Import methods count the equations when the options ask for all of them, let open_equations run
 * a reader once per equation, and try other formats when the first equation cannot be read. The
 * MathML and LaTeX readers look for equation data embedded in the file before they convert the
 * markup itself. Readers return 1 for a loaded equation and 0 otherwise, and the fallbacks depend
 * on that result.
 */
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "app/document/cvelmorant_doc.h"
#include "app/document/file_types.h"
#include "app/document/latex_own_text.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_params.h"
#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "editing/ceqn_document_file.h"
#include "platform/message_box.h"
#include "platform/services.h"

namespace {

constexpr std::string_view mathtype_mathml_mark = "MathType@MTEF@";
constexpr std::string_view mathtype_latex_mark = "MathType!MTEF!";

// The whole text of a markup file; nothing when it cannot be read or is larger than a document
// may be.
std::optional<std::string> read_text_file(const std::filesystem::path& path) {
  std::error_code error;
  // The size is checked before anything is read, so an oversized file costs no memory; a size that
  // cannot be obtained counts as unreadable.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > max_document_file_size) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

// "Error while Importing %s!!\n%s from %s." with the converters' error and the file.
void report_import_error(std::string_view format, const std::filesystem::path& path, const CMlError& error) {
  const std::string text = error.GetErrorText();
  // The temporary strings live until the call returns, so the pointers taken from them stay valid
  // while the message is shown.
  platform::message_box_printf<const char*, const char*, const char*>(
      "Error while Importing %s!!\n%s from %s.", std::string(format).c_str(), text.c_str(), path.string().c_str());
}

}  // namespace

// Equation 1 keeps the path, and later ones get their number before the extension: /a/x.tex with n
// 3 becomes /a/x-3.tex.
std::filesystem::path CVelmorantDoc::numbered_path(const std::filesystem::path& path, int n) {
  if (n <= 1) return path;
  const std::string whole = path.string();
  // Only a dot of the file name counts, so a dotted folder name never moves the file elsewhere.
  const std::size_t name_start = whole.find_last_of('/') == std::string::npos ? 0 : whole.find_last_of('/') + 1;
  // The last dot may belong to a folder: in /a.b/x it is at index 2 while the name starts at 5, so
  // equation 2 becomes /a.b/x-2 with the number at the very end.
  const std::size_t dot = whole.rfind('.');
  if (dot == std::string::npos || dot < name_start) return whole + "-" + std::to_string(n);
  return whole.substr(0, dot) + "-" + std::to_string(n) + whole.substr(dot);
}

// Equation 1 goes into this document and each later one into a new document from the host. A
// failure at equation 3 stops the loop but still returns 1, because the documents before it are
// already open.
int CVelmorantDoc::open_equations(const std::filesystem::path& path, std::uint16_t count, equation_reader read) {
  // The import succeeds only when the first equation was read.
  if (count == 0) return 0;
  // The cap must stay below 65535, or the 16-bit counter n could wrap before it passes opened and
  // the loop would not end.
  const std::uint16_t opened = std::min<std::uint16_t>(count, max_file_equations);
  for (std::uint16_t n = 1; n <= opened; ++n) {
    CVelmorantDoc* const document = n == 1 ? this : host_.new_document();
    if (document == nullptr) return 1;
    if ((document->*read)(path, n) == 0) return n == 1 ? 0 : 1;
  }
  // Reached only when the whole loop ran; an early stop returns before this message.
  if (count > opened) {
    platform::message_box_printf<unsigned, const char*, unsigned, unsigned>(
        "%u equations are in %s: the first %u are opened, %u are left out.", count, path.string().c_str(), opened,
        static_cast<unsigned>(count - opened));
  }
  return 1;
}

int CVelmorantDoc::ImportMathMLFile(const std::filesystem::path& path) {
  const platform::import_export_values& options = platform::current_services().state.import_export;
  // Without the all-tags option, or in server mode, nothing is counted and the count of 1 makes
  // open_equations read just the first equation.
  std::uint16_t count = 1;
  bool counted = true;
  if (options.mathml_imp_all_mathtags == 1 && !host_.is_server_mode()) {
    const std::optional<std::string> text = read_text_file(path);
    const ImportParams params = import_params(0);
    // An unreadable file or a failed count skips the MathML reader and goes on to the fallbacks. A
    // count of 0 ends up there too, since open_equations then returns 0.
    counted = text && CountMathMLEquations(*text, &params, count);
  }
  if (counted && open_equations(path, count, &CVelmorantDoc::ReadMathMLFile) == 1) return 1;
  // The MathML reader reports its own conversion error before this fallback starts, so a message
  // can appear even when a later format succeeds.
  if (ReadLatexFile(path, 1) == 1) return 1;
  return ReadOwnFormatFile(path);
}

int CVelmorantDoc::ImportTexFile(const std::filesystem::path& path) {
  // The extension is looked for anywhere in the lower-cased path, so a folder named notes.txt
  // counts as well.
  const bool txt = lower_case_path(path.string()).find(".txt") != std::string::npos;
  // A .txt path that IsLatexTextFile turns down is read as AsciiMath with no further fallback. One
  // that it accepts is tried as LaTeX first and as AsciiMath next.
  if (txt && !IsLatexTextFile(path)) return ReadAsciiMathFile(path);
  const platform::import_export_values& options = platform::current_services().state.import_export;
  std::uint16_t count = 1;
  bool counted = true;
  if (options.latex_imp_all_blocks == 1 && !host_.is_server_mode()) {
    const std::optional<std::string> text = read_text_file(path);
    const ImportParams params = import_params(0);
    counted = text && CountLatexEquations(*text, &params, count, true);
  }
  if (counted && open_equations(path, count, &CVelmorantDoc::ReadLatexFile) == 1) return 1;
  if (txt && ReadAsciiMathFile(path) == 1) return 1;
  if (ReadMathMLFile(path, 1) == 1) return 1;
  return ReadOwnFormatFile(path);
}

// The conversion result's error is copied out before success is tested, so the caller can report
// it. A return of 0 may also mean that the conversion worked but its text did not load.
int CVelmorantDoc::load_latex(const std::string& latex, const ImportParams& params, const std::filesystem::path& title,
                              CMlError& error) {
  std::string out;
  const CMlConversionResult result = latex_own_text(latex, params, out);
  error = result.error;
  if (!result) return 0;
  return load_converted_text(out, title);
}

// Two layers are removed here: the printable text is decoded to the packed blob, which
// load_packed_data then unpacks.
int CVelmorantDoc::load_annotation(const std::string& printable, const std::filesystem::path& title) {
  return load_packed_data(decode_equation_data(printable), title);
}

// Tries the own-format annotation, the TeX annotation, MathType data and finally the markup. The
// first three each depend on an option, and a failure in one of them falls through to the next
// without a message.
int CVelmorantDoc::ReadMathMLFile(const std::filesystem::path& path, int n) {
  const std::optional<std::string> text = read_text_file(path);
  if (!text) return 0;
  const std::filesystem::path title = numbered_path(path, n);
  host_.update_zoom_combo(editor_.view_rate);
  const platform::import_export_values& options = platform::current_services().state.import_export;
  const ImportParams params = import_params(n);
  std::string comment;
  std::string own;
  std::string tex;
  // No message is shown when the extraction fails; the caller simply goes on to its next format.
  if (!GetQjfDataFromMathML(*text, &params, comment, own, tex)) return 0;
  if (options.mathml_imp_qjf_anno != 0 && !own.empty() && load_annotation(own, title) == 1) return 1;
  CMlError annotation_error;
  if (options.mathml_imp_tex_anno != 0 && !tex.empty() && n == 1 &&
      load_latex(inline_math(tex), params, title, annotation_error) == 1) {
    return 1;
  }
  std::string out;
  // The mark is searched for in the whole text, and a hit does not tell which equation it belongs
  // to; only equation 1 uses this source.
  if (options.mathtype_imp_mtef != 0 && n == 1 && text->find(mathtype_mathml_mark) != std::string::npos &&
      ConvertMathTypeToQjf(reinterpret_cast<const unsigned char*>(text->data()), text->size(), out, &params) &&
      load_converted_text(out, title) == 1) {
    return 1;
  }
  // A MathType attempt that converted but did not load leaves its text in out, so it is cleared
  // before the markup is converted.
  out.clear();
  const CMlConversionResult result = ConvertMathMLToQjf(*text, out, &params);
  if (result && load_converted_text(out, title) == 1) return 1;
  // This also covers a conversion that worked but whose text the document did not accept.
  report_import_error("MathML", path, result.error);
  return 0;
}

// Works like ReadMathMLFile, with own-format data first, then MathType data, then the LaTeX
// itself. The number n reaches the converters through params and also shapes the title path.
int CVelmorantDoc::ReadLatexFile(const std::filesystem::path& path, int n) {
  const std::optional<std::string> text = read_text_file(path);
  if (!text) return 0;
  const std::filesystem::path title = numbered_path(path, n);
  host_.update_zoom_combo(editor_.view_rate);
  const platform::import_export_values& options = platform::current_services().state.import_export;
  const ImportParams params = import_params(n);
  std::string translator;
  std::string own;
  std::string tex;
  bool display = false;
  std::string math;
  if (!GetQjfDataFromLatex(*text, &params, translator, own, tex, display, math)) return 0;
  if (options.latex_imp_qjf_anno != 0 && !own.empty() && load_annotation(own, title) == 1) return 1;
  std::string out;
  if (options.mathtype_imp_mtef != 0 && n == 1 && text->find(mathtype_latex_mark) != std::string::npos &&
      ConvertMathTypeToQjf(reinterpret_cast<const unsigned char*>(text->data()), text->size(), out, &params) &&
      load_converted_text(out, title) == 1) {
    return 1;
  }
  CMlError error;
  // The whole file text is converted, not a piece cut out for equation n.
  if (load_latex(inline_math(*text), params, title, error) == 1) return 1;
  report_import_error("LaTeX", path, error);
  return 0;
}

int CVelmorantDoc::ReadAsciiMathFile(const std::filesystem::path& path) {
  const std::optional<std::string> text = read_text_file(path);
  if (!text) return 0;
  host_.update_zoom_combo(editor_.view_rate);
  const ImportParams params = import_params(0);
  std::string out;
  const CMlConversionResult result = ConvertAsciiMathToQjf(*text, out, &params);
  // The path is used without a number, since this reader loads one equation per file.
  if (result && load_converted_text(out, path) == 1) return 1;
  report_import_error("AsciiMath", path, result.error);
  return 0;
}

int CVelmorantDoc::ReadSpeechTextFile(const std::filesystem::path& path) {
  const std::optional<std::string> text = read_text_file(path);
  if (!text) return 0;
  host_.update_zoom_combo(editor_.view_rate);
  // A file, as the batch conversion reads it: the speech reader takes any character, where a paste
  // must hold words only.
  const ImportParams params = import_params(1);
  std::string out;
  const CMlConversionResult result = ConvertMathSpeechToQjf(*text, out, &params);
  if (result && load_converted_text(out, path) == 1) return 1;
  report_import_error("Speech", path, result.error);
  return 0;
}

void CVelmorantDoc::InsertMathML(const mystring& text) {
  // The document's changed flag is taken from the editor only after a successful insert; scrolling
  // and refreshing happen either way.
  if (editor_.insert_mathml(text)) SetModifiedFlag(editor_.modified != 0);
  editor_.scroll_to_caret();
  Refresh();
}
