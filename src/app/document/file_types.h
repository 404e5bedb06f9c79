#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {
struct import_export_values;
}

// The fifteen file types a document is saved in; the number is also the entry of the Save As
// and Save Copy As type lists.
enum save_type : int {
  save_none = 0,
  save_qjf = 1,
  save_wmf = 2,
  save_pdf = 3,
  save_bmp = 4,
  save_jpeg = 5,
  save_gif = 6,
  save_png = 7,
  save_svg = 8,
  save_mathml = 9,
  save_ams_latex = 10,
  save_latex = 11,
  save_plain_tex = 12,
  save_mediawiki = 13,
  save_asciimath = 14,
  save_speech = 15,
};
inline constexpr int save_type_count = 15;

// File types are recognised by searching the lower-cased whole path for extension texts anywhere
// in it (folder names included); the first text of a command's order that is found decides.
struct extension_type {
  std::string_view text;
  int type;
};

// The orders of File > Save and of Save Copy As (PDF is tried later by Save).
std::span<const extension_type> save_extension_order();
std::span<const extension_type> save_copy_extension_order();

// The path in lower case (A-Z only; other bytes unchanged).
std::string lower_case_path(std::string_view path);
// The type of the first text of the order found in the path; nothing when none is.
std::optional<int> type_in_path(std::string_view path, std::span<const extension_type> order);

// A path and the type to write it in.
struct typed_path {
  std::string path;
  int type = save_none;
};
// The type a path's name gives by the order; without a known text ".qjf" is appended to the path
// as typed and the type is the own file.
typed_path typed_save_path(std::string_view path, std::span<const extension_type> order);

// The extension a type appends to a name typed without one: MathML gives ".xml" for a Word math
// block or without the HTML header, else ".html". Types outside 1..15 give ".qjf".
std::string_view save_extension(int type, const platform::import_export_values& options);

// Whether a file name counts as having an extension: a "." stands 4 to 8 characters before its
// end (so "a.bc", of 4 characters, does not and "longname.equation" does not).
bool has_save_extension(std::string_view file_name);

// One entry of a file dialog's type list: the label and the patterns, joined by ";".
struct file_filter {
  std::string_view label;
  std::string_view patterns;
};

// The type lists of File > Open (13 entries), Save As and Save Copy As (15, entry n is save type
// n; Save As's first patterns include clip files) and File > Convert (14). The MathML entry puts
// ".html" first when the HTML header is on and no Word math block is asked for.
std::span<const file_filter> open_filters(const platform::import_export_values& options);
std::span<const file_filter> save_as_filters(const platform::import_export_values& options);
std::span<const file_filter> save_copy_filters(const platform::import_export_values& options);
std::span<const file_filter> convert_filters(const platform::import_export_values& options);

// File > Open's reading types, chosen from the Open entry and the name.
enum open_type : int {
  open_own = 1,
  open_metafile = 2,
  open_pdf = 3,
  open_bmp = 4,
  open_jpeg = 5,
  open_gif = 6,
  open_png = 7,
  open_svg = 8,
  open_mathml = 9,
  open_tex = 10,
  open_asciimath = 11,
  open_speech = 12,
};
// The Open entries that let the name decide: SVG (8) and all files (13).
inline constexpr int open_entry_svg = 8;
inline constexpr int open_entry_all_files = 13;

// Whether a name counts as having an extension for File > Open and its already-open check: a "."
// at the 4th, 5th, 6th, 7th, 8th or 10th character from the end. Nothing for none (or a name
// shorter than 4), else the position of the dot.
std::optional<std::size_t> open_extension_dot(std::string_view name);
// The extension an Open entry completes a typed name with; empty for SVG and all files.
std::string_view open_entry_extension(int entry, const platform::import_export_values& options);

// The reading type of a chosen path and Open entry, and the path completed with the entry's
// extension when the name has none.
struct open_choice {
  std::string path;
  int type = open_own;
};
open_choice choose_open_type(std::string_view path, int entry, const platform::import_export_values& options);
// The reading type a name gives: ".qjf" ... 1, ".pdf" 3, ... ".svg" 8; none of them 2.
int open_type_by_name(std::string_view path);
