/*
 * Holds the data and rules behind the import and export options pages, apart from any window code.
 * A sheet copies a record's settings when built, works on that copy, and writes it back to a
 * record in accept, so edits reach no record before then. Tables tie captions and switches to
 * fields of the value block through member pointers. The free functions translate between stored
 * numbers and what lists and edit boxes show, with fallbacks for values that don't fit, and load
 * or store the picture settings in the profile.
 */
#include "app/options/cimport_export_sheet.h"

#include <algorithm>
#include <charconv>

#include "platform/app_settings.h"

namespace {

using V = ImpExpOptionValues;

constexpr std::array<std::string_view, 3> mathml_formats = {
    "MathML 2.0 - No namespace", "MathML 2.0 - m:namespace", "MathML 2.0 - namespace attr"};
constexpr std::array<std::string_view, 3> mathml_entities = {
    "Use UNICODE", "Use Entity in xhtml-math-f.dtd", "Use Entity in mathml.dtd"};
constexpr std::array<std::string_view, 2> latex_math_styles = {"Inline Math style($...$)",
                                                               "Display Math style(\\[...\\])"};
constexpr std::array<std::string_view, 3> latex_new_lines = {
    "Mac OS X or Unix format(LF)", "Mac OS Classic format(CR)", "MS Windows format(CR+LF)"};
constexpr std::array<std::string_view, 4> asciimath_delimiters = {"No delimiter", "` ... `", "amath ... endamath",
                                                                  "amath ..."};

constexpr std::array<std::string_view, 11> rate_entries = {"50%",  "100%", "125%", "150%", "200%", "300%",
                                                           "400%", "500%", "600%", "700%", "800%"};
// Runs parallel to rate_entries: make_rate_list uses a position found here as the selection there,
// so a change to one array needs the same change in the other.
constexpr std::array<int, 11> rate_values = {50, 100, 125, 150, 200, 300, 400, 500, 600, 700, 800};
constexpr int min_rate = 50;
constexpr int max_rate = 800;

// The order is the list order, not numeric. 72 dpi must stay first, because png_resolution_index
// answers 0 for a resolution that is not listed.
constexpr std::array<png_resolution_entry, 13> png_entries = {{
    {"72 dpi", 72},
    {"144 dpi", 144},
    {"216 dpi", 216},
    {"288 dpi", 288},
    {"360 dpi", 360},
    {"576 dpi", 576},
    {"96 dpi", 96},
    {"100 dpi", 100},
    {"150 dpi", 150},
    {"200 dpi", 200},
    {"300 dpi", 300},
    {"600 dpi", 600},
    {"No Resolution info", 0},
}};

// The stored value is separate from the list position: Velmorant QJF sits at index 5 but is stored
// as 7. Convert with clipboard_text_index and clipboard_text_value, not by casting.
constexpr std::array<clipboard_text_entry, 6> text_entries = {{
    {"MathML", 1},
    {"AMS LaTeX", 2},
    {"LaTeX", 3},
    {"Plain TeX", 4},
    {"MediaWIKI TeXvc", 5},
    {"Velmorant QJF", 7},
}};

constexpr std::size_t speech_link_capacity = 127;

}  // namespace

// Each row names a dependent control, the switch it follows, the switch value that enables it, and
// whether disabling also clears it. The clipboard format and the speech link have no clear flag,
// so their values survive while their switch is off.
std::span<const CImportExportSheet::enable_row> CImportExportSheet::enable_rows() {
  static constexpr std::array<enable_row, 5> rows{{
      {&V::clipboard_text_idx, &V::clipboard_text, 1},
      // MS Word takes the bare block: no page header and no comments.
      {&V::mathml_exp_html_header, &V::mathml_imp_use_math_block_for_ms_word, 0, true},
      {&V::math_exp_warning_comment, &V::mathml_imp_use_math_block_for_ms_word, 0, true},
      {&V::math_speech_end_clause, &V::math_speech_all_end_clause, 1, true},
      {&V::speech_default_link, &V::math_speech_use_link, 2},
  }};
  return rows;
}

bool CImportExportSheet::enabled(const enable_row& row, const ImpExpOptionValues& values) {
  // Switch fields can differ in type, so the visitor compares through whichever member pointer the
  // row holds.
  return std::visit([&](auto member) { return values.*member == row.enabling_value; }, row.switch_member);
}

// Zeroes the dependent flags whose switch currently disables them. With the MS Word block set to
// 1, for instance, the HTML header and warning comment flags both become 0. Turning the switch
// back doesn't restore them.
void CImportExportSheet::follow_switches(ImpExpOptionValues& values) {
  for (const enable_row& row : enable_rows()) {
    if (!row.clears || enabled(row, values)) continue;
    // get_if yields null unless the row holds that pointer type, so int and short flags are
    // cleared and a control of another type is left alone.
    if (const auto* flag = std::get_if<int V::*>(&row.control)) values.**flag = 0;
    if (const auto* flag = std::get_if<short V::*>(&row.control)) values.**flag = 0;
  }
}

// Binds each check box to its page, caption and field. A field may appear on several pages:
// mathtype_imp_mtef has a row under mathml, tex and mathtype, and all three act on the same value.
std::span<const CImportExportSheet::check_row> CImportExportSheet::check_rows() {
  static constexpr std::array<check_row, 39> rows{{
      {general, "Use RGB color instead of CMYK when saving in EPS format", &V::eps_rgb_color},
      {general, "Save string by char, not by word, when saving in EPS format", &V::eps_by_char},
      {general, "Include TIFF preview image", &V::eps_include_tiff},
      {general, "Include MathML data in EPS file", &V::eps_include_mathml, true},
      {general, "Use Minimum Bounding Box instead of Full sized frame for image size", &V::eps_use_min_bounding_box},
      {general, "WMF format", &V::clipboard_wmf},
      {general, "PNG && Bitmap format", &V::clipboard_bitmap},
      {general, "Apply White background color in PNG if Transparent", &V::png_white_background},
      {general, "OLE format", &V::clipboard_ole},
      {general, "A text based Math expression", &V::clipboard_text},
      {mathml, "Include Velmorant data(.qjf) annotation", &V::mathml_exp_qjf_anno},
      {mathml, "Include TeX annotation in the output", &V::mathml_exp_tex_anno},
      {mathml, "Use Contents Markup instead of Presentation, if possible", &V::mathml_exp_content_markup},
      {mathml, "Include HTML Header for better Browser compatibility", &V::mathml_exp_html_header},
      {mathml, "Insert Warning comments in place where happened", &V::math_exp_warning_comment},
      {mathml, "Just use <math> block for better results when pasted in MS Word",
       &V::mathml_imp_use_math_block_for_ms_word},
      {mathml, "Format and Indent output", &V::mathml_imp_indent_output},
      {mathml, "Minimize the use of mathvariant && mathsize attr for default style", &V::mathml_imp_minimize_attr},
      {mathml, "Open all <math> tags in each window if more than one", &V::mathml_imp_all_mathtags},
      {mathml, "Use Velmorant data(.qjf) annotation if found", &V::mathml_imp_qjf_anno},
      {mathml, "Use TeX annotation if found,instead of parsing MathML", &V::mathml_imp_tex_anno},
      {mathml, "Ignore DTD path located over the internet, for fast reading", &V::mathml_imp_ignore_dtd_path},
      {mathml, "When opening or pasting MathML or LaTeX, use MathType(tm) native data", &V::mathtype_imp_mtef, true},
      {mathml, "Embed used Velmorant fonts in SVG file", &V::svg_export_embed_qj_fonts},
      {mathml, "Add XML declaration header for compatibility: <?xml ~?>", &V::svg_export_xml_header},
      {tex, "Include Velmorant data(.qjf) annotation", &V::latex_exp_qjf_anno},
      {tex, "Insert Warning comments in place where happened", &V::latex_exp_warning_comment},
      {tex, "Include \\document class command", &V::latex_exp_document_class},
      {tex, "Open all TeX blocks in each window if more than one found", &V::latex_imp_all_blocks},
      {tex, "Use Velmorant data(.qjf) annotation first if found", &V::latex_imp_qjf_anno},
      {tex, "When opening or pasting MathML or LaTeX, use MathType(tm) native data", &V::mathtype_imp_mtef, true},
      {mathtype,
       "When opening or pasting MathType(tm) equation,use MathML data over the native MTEF data, if MathML data found",
       &V::mathtype_imp_mathml},
      {mathtype,
       "When opening or pasting MathML or LaTeX, use MathType(tm) native data instead of converting MathML or TeX, if "
       "MTEF found",
       &V::mathtype_imp_mtef},
      {asciimath, "Omit Asterisk(*) - do not insert Dot symbol", &V::ascii_math_omit_asterisk},
      {speech, "Read by Word for Variables and Text, not by each character", &V::math_speech_read_by_word},
      {speech, "Read by Whole Number, not by each digit", &V::math_speech_read_by_whole_number},
      {speech, "Add a dash(-) between words for multi-words ", &V::math_speech_dash_between},
      {speech, "Add 'end~' clause for all nested blocks", &V::math_speech_all_end_clause},
      {speech, "Add 'end~' clause at the end of the last internal block", &V::math_speech_end_clause},
  }};
  return rows;
}

std::span<const CImportExportSheet::list_row> CImportExportSheet::list_rows() {
  static constexpr std::array<list_row, 5> rows{{
      {mathml, "MathML export format", &V::mathml_exp_format, mathml_formats},
      {mathml, "Entities", &V::mathml_exp_entity, mathml_entities},
      {tex, "Math mode", &V::latex_exp_math_style, latex_math_styles},
      {tex, "New line mark", &V::latex_exp_new_line, latex_new_lines},
      {asciimath, "Delimiter", &V::ascii_math_delimiter, asciimath_delimiters},
  }};
  return rows;
}

// Gathers the three folder settings into arrays with one fixed order: save as, convert, style set.
// The style-set flag comes from the value block, the other two from the record itself. accept
// relies on the same indexes.
CImportExportSheet::CImportExportSheet(const CImportExportOptions& record) : values_(record.GetValues()) {
  use_path_ = {record.UseDefaultPathSaveAs, record.UseDefaultPathConvert, values_.use_default_path_style_set};
  path_ = {record.GetDefaultPathSaveAs(), record.GetDefaultPathConvert(), record.GetDefaultPathStyleSet()};
}

void CImportExportSheet::factory_setting() {
  // The style-set folder lives in the value block but belongs to the Paths page: its text stays.
  const std::string style_set_folder = values_.default_path_style_set;
  values_ = ImpExpOptionValues{};
  values_.default_path_style_set = style_set_folder;
  // Only the flags are reset; the folder texts in path_ stay as they are.
  use_path_ = {0, 0, 0};
}

// Writes the working copy into the record. The whole value block must go first, because it carries
// its own style-set flag and folder; assigning it later would overwrite the ones taken from the
// path arrays.
void CImportExportSheet::accept(CImportExportOptions& record) const {
  record.values = values_;
  record.UseDefaultPathSaveAs = use_path_[0];
  record.SetDefaultPathSaveAs(path_[0]);
  record.UseDefaultPathConvert = use_path_[1];
  record.SetDefaultPathConvert(path_[1]);
  record.values.use_default_path_style_set = use_path_[2];
  record.SetDefaultPathStyleSet(path_[2]);
  // The clause for the last block depends on the one for all blocks, so it is not stored as set
  // when the latter is off.
  if (record.values.math_speech_all_end_clause == 0) record.values.math_speech_end_clause = 0;
}

// Builds the rate list with the current rate selected. A stored 125 selects index 2, while 130 is
// not a standard entry, so "130%" is appended and selected at index 11. Anything outside 50 to 800
// is replaced by default_rate first.
rate_list make_rate_list(int stored, int default_rate) {
  rate_list list;
  list.entries.assign(rate_entries.begin(), rate_entries.end());
  const int rate = stored < min_rate || stored > max_rate ? default_rate : stored;
  const auto* const found = std::find(rate_values.begin(), rate_values.end(), rate);
  if (found != rate_values.end()) {
    list.selected = static_cast<int>(found - rate_values.begin());
  } else {
    list.entries.push_back(std::to_string(rate) + "%");
    list.selected = static_cast<int>(list.entries.size()) - 1;
  }
  return list;
}

// Turns typed text into a rate: "+150%" gives 150. Text without a leading number gives the default
// silently, while a number outside 50 to 800, such as 900, gives the default and sets beep.
int read_rate(std::string_view text, int default_rate, bool& beep) {
  beep = false;
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed
  // beforehand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} && error != std::errc::result_out_of_range) return default_rate;
  // A number too large for long long is still a number, so it counts as out of range and not as
  // unreadable text.
  if (error == std::errc::result_out_of_range || value < min_rate || value > max_rate) {
    beep = true;
    return default_rate;
  }
  return static_cast<int>(value);
}

std::span<const png_resolution_entry> png_resolution_entries() { return png_entries; }

// Finds the list position for a stored resolution: 96 gives 6, and 0 gives 12, the entry without
// resolution info. A value outside 0 to 1200 is treated as 72, and an unlisted one such as 250
// also ends at index 0.
int png_resolution_index(int stored) {
  if (stored < 0 || stored > 1200) stored = 72;
  for (std::size_t i = 0; i < png_entries.size(); ++i) {
    if (png_entries[i].dpi == stored) return static_cast<int>(i);
  }
  return 0;
}

// An index outside the list, such as -1 for no selection, yields 72, matching the fallback of
// png_resolution_index.
int png_resolution_value(int index) {
  if (index < 0 || index >= static_cast<int>(png_entries.size())) return 72;
  return png_entries[static_cast<std::size_t>(index)].dpi;
}

std::span<const clipboard_text_entry> clipboard_text_entries() { return text_entries; }

// Answers -1 for a value that has no entry, such as 6, so the caller must be ready for no
// selection.
int clipboard_text_index(short value) {
  for (std::size_t i = 0; i < text_entries.size(); ++i) {
    if (text_entries[i].value == value) return static_cast<int>(i);
  }
  return -1;
}

// Without a valid selection the stored value is kept, so a format missing from the list is not
// lost.
short clipboard_text_value(int index, short stored) {
  if (index < 0 || index >= static_cast<int>(text_entries.size())) return stored;
  return text_entries[static_cast<std::size_t>(index)].value;
}

// Package i uses bit i + 1, because the shift starts from 2: a mask of 6 selects the first two
// packages. Bit 0 belongs to no package and is ignored.
std::vector<bool> package_selection(int mask) {
  std::vector<bool> selected(latex_packages.size());
  for (std::size_t i = 0; i < selected.size(); ++i) selected[i] = (mask & (2 << i)) != 0;
  return selected;
}

// Uses the same bit layout as package_selection. Flags beyond the known packages are ignored, and
// a shorter vector leaves the remaining bits clear.
int package_mask(const std::vector<bool>& selected) {
  int mask = 0;
  for (std::size_t i = 0; i < selected.size() && i < latex_packages.size(); ++i) {
    if (selected[i]) mask |= 2 << i;
  }
  return mask;
}

// The typed link replaces the stored one only for choice 2, the value that enables the link field
// in enable_rows, and is cut to 127 bytes. Other choices keep the earlier link.
void store_speech_link(ImpExpOptionValues& values, short choice, std::string_view typed) {
  values.math_speech_use_link = choice;
  if (choice == 2) values.speech_default_link = std::string(typed.substr(0, speech_link_capacity));
}

// Values are passed on without a range check; make_rate_list and png_resolution_index handle
// numbers outside their limits.
picture_settings load_picture_settings(const platform::profile& profile) {
  const auto section = platform::settings_section;
  return {profile.get_int(section, "CopyRate", default_copy_rate),
          profile.get_int(section, "ExportRate", default_export_rate), profile.get_int(section, "PNGRes", 72)};
}

bool store_picture_settings(platform::profile& profile, const picture_settings& settings) {
  const auto section = platform::settings_section;
  // Each result is kept separately so that a failed write doesn't stop the later ones; chaining
  // the calls with && would skip them.
  const bool copy = profile.write_int(section, "CopyRate", settings.copy_rate);
  const bool exported = profile.write_int(section, "ExportRate", settings.export_rate);
  const bool png = profile.write_int(section, "PNGRes", settings.png_resolution);
  return copy && exported && png;
}
