/*
 * Maps paths to file types, and dialog entries to extensions and pattern lists, from constant
 * tables. Saving and opening by name both go through type_in_path, where the first row whose text
 * occurs in the path wins, so the order of rows is part of the behaviour. Each dialog list is
 * prebuilt in two forms that differ in the MathML entry; html_first picks the form and also
 * decides between ".html" and ".xml" when a name is completed. The returned spans and extension
 * views point into these static tables, so callers need not keep anything alive.
 */
#include "app/document/file_types.h"

#include <array>

#include "platform/import_export_values.h"

namespace {

// Row order matters only for a path that holds texts of different types: "a.bmp.png" is saved as
// BMP because ".bmp" stands earlier. The LaTeX, plain TeX and MediaWiki types have no row, since
// they share ".tex" with AMS LaTeX and a name cannot tell them apart.
constexpr std::array<extension_type, 20> save_order = {{
    {".qjf", save_qjf},
    {".wmf", save_wmf},
    {".bmp", save_bmp},
    {".jpg", save_jpeg},
    {".jpeg", save_jpeg},
    {".gif", save_gif},
    {".png", save_png},
    {".svg", save_svg},
    {".pdf", save_pdf},
    {".mml", save_mathml},
    {".xml", save_mathml},
    {".html", save_mathml},
    {".htm", save_mathml},
    {".mathml", save_mathml},
    {".tex", save_ams_latex},
    {".latex", save_ams_latex},
    {".lat", save_ams_latex},
    {".txt", save_asciimath},
    {".amath", save_asciimath},
    {".mathtxt", save_speech},
}};

// Differs from save_order only in the place of ".pdf", third instead of ninth: "a.pdf.png" gives
// PDF here but PNG there.
constexpr std::array<extension_type, 20> save_copy_order = {{
    {".qjf", save_qjf},
    {".wmf", save_wmf},
    {".pdf", save_pdf},
    {".bmp", save_bmp},
    {".jpg", save_jpeg},
    {".jpeg", save_jpeg},
    {".gif", save_gif},
    {".png", save_png},
    {".svg", save_svg},
    {".mml", save_mathml},
    {".xml", save_mathml},
    {".html", save_mathml},
    {".htm", save_mathml},
    {".mathml", save_mathml},
    {".tex", save_ams_latex},
    {".latex", save_ams_latex},
    {".lat", save_ams_latex},
    {".txt", save_asciimath},
    {".amath", save_asciimath},
    {".mathtxt", save_speech},
}};

// The extension of each save type, index = type; MathML's is chosen by the options.
constexpr std::array<std::string_view, save_type_count + 1> save_extensions = {{
    ".qjf",
    ".qjf",
    ".wmf",
    ".pdf",
    ".bmp",
    ".jpg",
    ".gif",
    ".png",
    ".svg",
    "",
    ".tex",
    ".tex",
    ".tex",
    ".tex",
    ".txt",
    ".mathtxt",
}};

constexpr file_filter mathml_xml_first = {"MathML file (*.xml, *.mml, *.mathml, *.html, *.htm)",
                                          "*.xml;*.mml;*.mathml;*.html;*.htm"};
constexpr file_filter mathml_html_first = {"MathML file (*.html, *.htm, *.xml, *.mml, *.mathml)",
                                           "*.html;*.htm;*.xml;*.mml;*.mathml"};

// Holding both finished arrays lets pick hand out a span into static storage instead of building a
// list for each call.
template <std::size_t N>
struct filter_list {
  std::array<file_filter, N> xml_first;
  std::array<file_filter, N> html_first;
};

// Two lists per dialog, one for each form of the MathML entry.
template <std::size_t N>
constexpr filter_list<N> both_forms(std::array<file_filter, N> entries, std::size_t mathml_index) {
  // Both forms start as copies and then have the row at mathml_index overwritten, so the tables
  // leave an empty {} there. The index counts from 0 and must move with that row when entries are
  // added in front of it.
  filter_list<N> lists{entries, entries};
  lists.xml_first[mathml_index] = mathml_xml_first;
  lists.html_first[mathml_index] = mathml_html_first;
  return lists;
}

// Entries count from 1 in the dialog, so index 8 is entry 9, open_mathml. Entries 1 to 12 must
// stay in step with open_type, because choose_open_type uses the entry itself as the type.
constexpr filter_list<13> open_lists = both_forms<13>({{
    {"Velmorant file (*.qjf)", "*.qjf;*.qjc"},
    {"Velmorant WMF (*.wmf)", "*.wmf"},
    {"Velmorant PDF (*.pdf)", "*.pdf"},
    {"BMP file (*.bmp)", "*.bmp"},
    {"JPEG file (*.jpg)", "*.jpg;*.jpeg"},
    {"GIF file (*.gif)", "*.gif"},
    {"PNG file (*.png)", "*.png"},
    {"SVG file (*.svg)", "*.svg"},
    {},
    {"TeX file (*.tex, *.lat, *.latex, *.txt)", "*.tex;*.lat;*.latex;*.txt"},
    {"AsciiMath file (*.txt, *.amath)", "*.txt;*.amath"},
    {"Speech Text file (*.mathtxt)", "*.mathtxt"},
    {"All Files (*.*)", "*.*"},
}}, 8);

// Shared by Save As and Save Copy As, which differ only in the patterns of the first entry. The
// row at index n - 1 must stay save type n, so a new type needs its row, its number and its
// extension in the same place.
constexpr std::array<file_filter, 15> save_entries(std::string_view own_patterns) {
  return {{
      {"Velmorant file (*.qjf)", own_patterns},
      {"Velmorant WMF (*.wmf)", "*.wmf"},
      {"Velmorant PDF (*.pdf)", "*.pdf"},
      {"BMP file (*.bmp)", "*.bmp"},
      {"JPEG file (*.jpg)", "*.jpg;*.jpeg"},
      {"GIF file (*.gif)", "*.gif"},
      {"PNG file (*.png)", "*.png"},
      {"SVG file (*.svg)", "*.svg"},
      {},
      {"AMS LaTeX file (*.tex, *.latex, *.txt)", "*.tex;*.lat;*.latex;*.txt"},
      {"LaTeX file (*.tex, *.latex, *.txt)", "*.tex;*.lat;*.latex;*.txt"},
      {"Plain TeX file (*.tex, *.txt)", "*.tex;*.txt"},
      {"MediaWIKI TeXvc file (*.tex, *.txt)", "*.tex;*.txt"},
      {"AsciiMath file (*.txt, *.amath)", "*.txt;*.amath"},
      {"Speech Text file (*.mathtxt)", "*.mathtxt"},
  }};
}

constexpr filter_list<15> save_as_lists = both_forms<15>(save_entries("*.qjf;*.qjc"), 8);
constexpr filter_list<15> save_copy_lists = both_forms<15>(save_entries("*.qjf"), 8);

// The "All Readable" entry in front shifts the others by one, so MathML is at index 9 here and the
// entry numbers do not match open_type.
constexpr filter_list<14> convert_lists = both_forms<14>({{
    {"All Readable (*.qjf;*.wmf;*.pdf;*.bmp;*.jpg;*.gif;*.png;*.svg;*.mml;*.xml;*.mathml;*.html;*.htm;*.tex;*.txt;*.doc)",
     "*.qjf;*.qjc;*.wmf;*.eps;*.pdf;*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.svg;*.mml;*.xml;*.mathml;*.html;*.htm;*.tex;"
     "*.lat;*.latex;*.txt;*.doc;*.docx;*.amath;*.mathtxt"},
    {"Velmorant file (*.qjf)", "*.qjf;*.qjc"},
    {"Velmorant WMF (*.wmf)", "*.wmf"},
    {"Velmorant PDF (*.pdf)", "*.pdf"},
    {"BMP file (*.bmp)", "*.bmp"},
    {"JPEG file (*.jpg)", "*.jpg;*.jpeg"},
    {"GIF file (*.gif)", "*.gif"},
    {"PNG file (*.png)", "*.png"},
    {"SVG file (*.svg)", "*.svg"},
    {},
    {"All TeX files (*.tex;*.lat;*.latex;*.txt)", "*.tex;*.lat;*.latex;*.txt"},
    {"AsciiMath file (*.txt, *.amath)", "*.txt;*.amath"},
    {"Speech Text file (*.mathtxt)", "*.txt;*.mathtxt"},
    {"Microsoft Word file (*.doc, *.docx)", "*.doc;*.docx"},
}}, 9);

// The HTML form is taken only when the HTML header is on and no Word math block is asked for.
bool html_first(const platform::import_export_values& options) {
  // Both options are compared with exact values; any combination other than 0 and 1 gives the XML
  // form.
  return options.mathml_imp_use_math_block_for_ms_word == 0 && options.mathml_exp_html_header == 1;
}

// The span points into the argument, so only lists that outlive the caller's use, such as the
// constants above, may be passed.
template <std::size_t N>
std::span<const file_filter> pick(const filter_list<N>& lists, const platform::import_export_values& options) {
  return html_first(options) ? std::span<const file_filter>(lists.html_first)
                             : std::span<const file_filter>(lists.xml_first);
}

// File > Open's decision by the name.
constexpr std::array<extension_type, 22> open_name_order = {{
    {".qjf", open_own},
    {".qjc", open_own},
    {".shs", open_own},
    {".pict", open_own},
    {".pdf", open_pdf},
    {".bmp", open_bmp},
    {".jpg", open_jpeg},
    {".jpeg", open_jpeg},
    {".gif", open_gif},
    {".png", open_png},
    {".html", open_mathml},
    {".xml", open_mathml},
    {".mml", open_mathml},
    {".htm", open_mathml},
    {".mathml", open_mathml},
    {".tex", open_tex},
    {".latex", open_tex},
    {".lat", open_tex},
    {".txt", open_tex},
    {".amath", open_asciimath},
    {".mathtxt", open_speech},
    {".svg", open_svg},
}};

// The extension each Open entry completes a name with, index = entry; MathML's by the options.
constexpr std::array<std::string_view, 14> open_extensions = {{
    "",
    ".qjf",
    ".wmf",
    ".pdf",
    ".bmp",
    ".jpg",
    ".gif",
    ".png",
    "",
    "",
    ".tex",
    ".txt",
    ".mathtxt",
    "",
}};

}  // namespace

std::span<const extension_type> save_extension_order() { return save_order; }
std::span<const extension_type> save_copy_extension_order() { return save_copy_order; }

std::string lower_case_path(std::string_view path) {
  std::string lower(path);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Only the path is lowered, so the texts of an order must be in lower case themselves or they are
// not found in "A.PNG" or "a.png" alike.
std::optional<int> type_in_path(std::string_view path, std::span<const extension_type> order) {
  const std::string lower = lower_case_path(path);
  for (const extension_type& row : order) {
    if (lower.find(row.text) != std::string::npos) return row.type;
  }
  return std::nullopt;
}

typed_path typed_save_path(std::string_view path, std::span<const extension_type> order) {
  // The lower-cased copy serves the search only; the path goes back as typed. "Notes" becomes
  // "Notes.qjf", and "a.docx", with no known text in it, becomes "a.docx.qjf".
  if (const std::optional<int> type = type_in_path(path, order)) return {std::string(path), *type};
  return {std::string(path) + ".qjf", save_qjf};
}

std::string_view save_extension(int type, const platform::import_export_values& options) {
  if (type < save_qjf || type > save_type_count) return save_extensions[save_qjf];
  // Answered before the lookup because the MathML row of the table is empty.
  if (type == save_mathml) return html_first(options) ? ".html" : ".xml";
  return save_extensions[static_cast<std::size_t>(type)];
}

// The size must exceed the distance, so a name that is nothing but ".tex" does not count, while
// "a.tex" does. What follows the dot is not looked at: "v1.2 draft" counts, its dot being 8 from
// the end.
bool has_save_extension(std::string_view file_name) {
  for (std::size_t distance = 4; distance <= 8; ++distance) {
    if (file_name.size() > distance && file_name[file_name.size() - distance] == '.') return true;
  }
  return false;
}

std::span<const file_filter> open_filters(const platform::import_export_values& options) {
  return pick(open_lists, options);
}
std::span<const file_filter> save_as_filters(const platform::import_export_values& options) {
  return pick(save_as_lists, options);
}
std::span<const file_filter> save_copy_filters(const platform::import_export_values& options) {
  return pick(save_copy_lists, options);
}
std::span<const file_filter> convert_filters(const platform::import_export_values& options) {
  return pick(convert_lists, options);
}

std::optional<std::size_t> open_extension_dot(std::string_view name) {
  if (name.size() < 4) return std::nullopt;
  // Unlike has_save_extension, a dot at the very start counts, so ".tex" gives position 0.
  // Distance 9 is left out: "a.equation" has its dot there and gives nothing.
  for (const std::size_t distance : {4u, 5u, 6u, 7u, 8u, 10u}) {
    if (name.size() >= distance && name[name.size() - distance] == '.') return name.size() - distance;
  }
  return std::nullopt;
}

std::string_view open_entry_extension(int entry, const platform::import_export_values& options) {
  // The MathML row of open_extensions is empty, so the options must decide before the table is
  // read.
  if (entry == open_mathml) return html_first(options) ? ".html" : ".xml";
  if (entry < 0 || entry >= static_cast<int>(open_extensions.size())) return {};
  return open_extensions[static_cast<std::size_t>(entry)];
}

// A specific entry outranks the name: "notes.png" with entry 10 is still read as TeX. A name
// without an extension is completed first, so "eq" with entry 10 becomes "eq.tex", type 10.
open_choice choose_open_type(std::string_view path, int entry, const platform::import_export_values& options) {
  open_choice choice{std::string(path), entry};
  // Entry 13 and numbers outside the list are no open_type values, so the name must supply the
  // type.
  bool by_name = entry == open_entry_all_files || entry < 1 || entry > open_entry_all_files;
  if (!open_extension_dot(path)) {
    choice.path += open_entry_extension(entry, options);
    // The SVG entry appends nothing, so a bare "pic" goes to the search by name and ends as
    // open_metafile.
    by_name = by_name || entry == open_entry_svg;
  }
  if (by_name) choice.type = open_type_by_name(choice.path);
  return choice;
}

int open_type_by_name(std::string_view path) {
  if (const std::optional<int> type = type_in_path(path, open_name_order)) return *type;
  // ".wmf" has no row of its own and arrives here together with unknown extensions.
  return open_metafile;
}
