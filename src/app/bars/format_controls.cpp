/*
 * Translates between the editor's format values and what the style, size, zoom and style-set
 * controls show or receive. read_format_controls updates the editor's format state and turns its
 * style and face into pane codes; style_pane_of_code then turns a code into a pane text or a style
 * combo entry. In the other direction, chosen entries and typed text become commands, actions or
 * sizes in points. The tables here are matched by position or code, so their orders must stay in
 * step. Only zoom_list keeps something between calls, the last custom zoom.
 */
#include "app/bars/format_controls.h"

#include <algorithm>
#include <charconv>

#include "app/bars/point_sizes.h"
#include "app/document/style_set_files.h"
#include "app/options/unit_text.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/settings/cunit.h"
#include "platform/codepage.h"
#include "platform/printf_format.h"

namespace {

// Pairs a pane code with its text. The codes have a gap from 11 to 18, so rows are searched by
// code and not indexed.
struct pane_row {
  int code;
  std::string_view text;
};

// The style pane's texts; a tab before each centres it in the pane.
constexpr std::array pane_rows = {
    pane_row{0, "\tMath Default"},
    pane_row{1, "\tFunction"},
    pane_row{2, "\tVariable"},
    pane_row{3, "\tL.C. Greek"},
    pane_row{4, "\tU.C. Greek"},
    pane_row{5, "\tVector"},
    pane_row{6, "\tNumber"},
    pane_row{7, "\tText"},
    pane_row{8, "\tUser 1"},
    pane_row{9, "\tUser 2"},
    pane_row{10, "\tOperator"},
    pane_row{19, "\tMulti Styles"},
    pane_row{20, "\tBlackboard Bold"},
    pane_row{21, "\tCalligraphic"},
    pane_row{22, "\tFraktur"},
    pane_row{23, "\tSans Serif"},
    pane_row{24, "\tMonospace"},
};

// The pane codes of the faces plain, bold, italic and bold italic select these style entries.
constexpr int first_face_code = 11;
// Entries 8 to 11 of the style combo are the four faces, in the same order as pane codes 11 to 14
// and as the end of style_entry_commands.
constexpr int first_face_entry = 8;

// Bit of the format_valid mask that tells whether a style of 0 is a real value; style_pane_code
// tests it.
constexpr std::int32_t format_valid_style = 0x02;
constexpr std::int32_t multi_styles_code = 19;
// Styles 33 to 37 are the alphabets, shown under pane codes 20 to 24: style 35 becomes 35 - 33 +
// 20 = 22, "Fraktur".
constexpr std::int32_t first_alphabet_style = 33;
constexpr std::int32_t first_alphabet_code = 20;

// The Style commands of the style combo's entries 0..11.
constexpr std::array<command_id, 12> style_entry_commands = {
    command_style_math_default,  // Math Default
    command_style_function,  // Function
    command_style_variable,  // Variable
    command_style_vector,  // Vector
    command_style_number,  // Number
    command_style_text,  // Text
    command_style_user_1,  // User 1
    command_style_user_2,  // User 2
    command_style_plain,  // Plain
    command_style_bold,  // Bold
    command_style_italic,  // Italic
    command_style_bold_italic,  // Bold Italic
};
// The View zoom commands of the fixed zooms, in list order.
constexpr std::array<command_id, 9> zoom_commands = {
    command_view_zoom_100, command_view_zoom_150, command_view_zoom_200,  command_view_zoom_300,  command_view_zoom_400,
    command_view_zoom_600, command_view_zoom_800, command_view_zoom_1600, command_view_zoom_3200,
};

// A list entry outside the list takes this one (14 q, 5 mm, 0.2 in, 1 pc, 12 pt).
constexpr int fallback_size_entry = 6;

// Relies on the unit constants from pt to pc being consecutive; a new unit has to keep that range
// whole.
bool valid_unit(std::int32_t unit) { return unit >= cunit::pt && unit <= cunit::pc; }

// "%.3f" without trailing zeros and a trailing point; nothing left gives "0".
std::string three_decimals(double value) {
  std::string text = platform::format_text<double>("%.3f", value);
  // Zeros are cut only behind a decimal point, and the cut stops there: "12.500" becomes "12.5",
  // and "100.000" becomes "100." and keeps its own zeros.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  // A small negative such as -0.0001 prints as "-0.000" and is cut to "-0", which is shown without
  // its sign.
  if (text.empty() || text == "-0") return "0";
  return text;
}

}  // namespace

// Fills one part of the update: a combo entry for a face code, a pane text for a listed code, or
// the request to clear the combo for any other.
style_pane_update style_pane_of_code(int code) {
  style_pane_update update;
  if (code >= first_face_code && code < first_face_code + 4) {
    // Code 13 gives 8 + 13 - 11 = 10, the Italic entry.
    update.style_entry = first_face_entry + code - first_face_code;
    return update;
  }
  for (const pane_row& row : pane_rows) {
    if (row.code == code) {
      update.pane_text = std::string(row.text);
      return update;
    }
  }
  update.clear_style_combo = true;
  return update;
}

std::optional<int> style_pane_code(std::int32_t style, std::int32_t format_valid) {
  // Style 0 has two meanings: with the valid bit set it is Math Default, without it the selection
  // mixes styles and the pane shows "Multi Styles".
  if (style == 0) return (format_valid & format_valid_style) != 0 ? 0 : multi_styles_code;
  // These styles have the same numbers as their pane codes.
  if (style >= 1 && style <= 10) return style;
  if (style >= first_alphabet_style && style < first_alphabet_style + 5) return style - first_alphabet_style + first_alphabet_code;
  // Any other style has no pane code, and the caller gets nothing instead of a wrong text.
  return std::nullopt;
}

// Faces 0 to 3 become codes 11 to 14, which style_pane_of_code sends to the combo and not to the
// pane.
std::optional<int> face_pane_code(std::int32_t face) {
  if (face < 0 || face > 3) return std::nullopt;
  return first_face_code + face;
}

// Makes one text for each row, in row order, so a list index can go straight to size_list_points,
// which reads the same row and column.
std::vector<std::string> size_list(std::int32_t unit) {
  std::vector<std::string> texts;
  for (const point_size_row& row : point_size_rows()) {
    const double value = row.values[unit_column(unit)];
    // An unknown unit is written as points, so the list is never without texts.
    switch (valid_unit(unit) ? unit : cunit::pt) {
      case cunit::q: texts.push_back(platform::format_text<int, const char*>("%d %s", static_cast<int>(value), "q")); break;
      case cunit::mm: texts.push_back(platform::format_text<double>("%g mm", value)); break;
      case cunit::in: texts.push_back(platform::format_text<double>("%g in", value)); break;
      case cunit::pc: texts.push_back(format_unit_number(static_cast<float>(value), 4, cunit::pc)); break;
      default: texts.push_back(platform::format_text<int>("%d pt", static_cast<int>(value))); break;
    }
  }
  return texts;
}

double size_list_points(std::int32_t unit, int index) {
  if (index < 0 || index >= static_cast<int>(point_size_rows().size())) index = fallback_size_entry;
  // Reads the stored number and not the shown text, so rounding or truncation in the list does not
  // reach the size.
  return unit_points(unit, point_size_rows()[static_cast<std::size_t>(index)].values[unit_column(unit)]);
}

std::string size_combo_text(std::int32_t unit, float points, double full_size_points) {
  // A size of 0 leaves the combo blank instead of showing "0 pt".
  if (points == 0) return {};
  const bool convertible = unit >= cunit::percent && unit <= cunit::pc;
  const double value = convertible ? cunit(cunit::pt, points).convert_to(unit, static_cast<float>(full_size_points)) : points;
  const std::string number = three_decimals(value);
  switch (unit) {
    case cunit::pt: return number + " pt";
    case cunit::q: return number + " q";
    case cunit::mm: return number + " mm";
    case cunit::in: return number + " in";
    case cunit::pc: {
      std::string picas = format_unit_number(static_cast<float>(value), 3, cunit::pc);
      // The formatted pica text is used only when it carries its own "p" mark; otherwise the plain
      // decimal gets " pc" behind it.
      return picas.find('p') != std::string::npos ? picas : number + " pc";
    }
    default: return number + " ??";
  }
}

// full_size_points is passed on so that a size relative to the full size can be turned into
// points.
double typed_size_points(std::int32_t unit, std::string_view text, double full_size_points) {
  return unit_to_points(unit, parse_measure(text), full_size_points);
}

zoom_list::zoom_list() {
  for (const int zoom : zooms) texts_.push_back(std::to_string(zoom) + "%");
}

int zoom_list::show(int percent) {
  // A rate outside the fixed list becomes the custom one. It stays listed when a fixed zoom is
  // shown later, until another custom rate takes its place.
  if (std::find(zooms.begin(), zooms.end(), percent) == zooms.end()) custom_ = percent;
  std::vector<int> listed(zooms.begin(), zooms.end());
  // upper_bound needs the fixed zooms in ascending order. With 125 the list starts 100, 125, 150,
  // and the selected index is 1.
  if (custom_ > 0) listed.insert(std::upper_bound(listed.begin(), listed.end(), custom_), custom_);
  texts_.clear();
  for (const int zoom : listed) texts_.push_back(std::to_string(zoom) + "%");
  // The index is looked up after the insertion, because a custom rate shifts the larger zooms down
  // by one.
  selected_ = static_cast<int>(std::find(listed.begin(), listed.end(), percent) - listed.begin());
  return selected_;
}

zoom_choice zoom_choice_of_text(std::string_view text) {
  for (std::size_t i = 0; i < zoom_list::zooms.size(); ++i) {
    // An exact list text such as "150%" gives its View command and no rate. zooms and
    // zoom_commands share the index, so both must keep the same order and length.
    if (text == std::to_string(zoom_list::zooms[i]) + "%") return {zoom_commands[i], 0};
  }
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  int value = 0;
  // Reading stops at the first character that is no digit, so "125%" gives 125. from_chars skips
  // no blanks, hence the loop above, and on unreadable or overflowing text it leaves value at 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  // A rate below 0 would wrap to a huge one: it reads as unreadable.
  return {command_none, static_cast<std::uint32_t>(std::max(value, 0))};
}

command_id style_entry_command(int entry) {
  // An entry outside the table, such as -1, acts as Plain instead of reading past the array.
  if (entry < 0 || entry >= static_cast<int>(style_entry_commands.size())) return command_style_plain;
  return style_entry_commands[static_cast<std::size_t>(entry)];
}

style_set_choice style_set_choice_of(int index, std::string_view text) {
  if (index <= 0) return {};
  // Matched by text and ahead of the test for index 3, so this entry is recognised at any index
  // above 0.
  if (text == style_set_combo_entries[4]) return {style_set_action::select_user_setting, {}};
  // Here the position alone decides; the text is not looked at.
  if (index == 3) return {style_set_action::open_dialog, {}};
  if (text == style_set_combo_entries[2]) return {style_set_action::factory_settings, {}};
  if (text == style_set_combo_entries[1]) return {style_set_action::default_settings, {}};
  // Whatever matches no fixed entry is taken as a style set's name: "Thesis" leads to the file
  // name "Thesis.qjs".
  return {style_set_action::style_set_file, std::string(text) + ".qjs"};
}

std::vector<std::string> style_set_names(const std::string& folder) {
  // The combo lists them bytewise, not in the style-set dialog's order.
  std::vector<std::string> names = style_set_files(folder).names();
  // Bytewise order puts capitals before small letters, so "Zeta" comes ahead of "alpha".
  std::sort(names.begin(), names.end());
  return names;
}

format_controls_state read_format_controls(ceqn_edit_state& editor) {
  // The mark has to be set before the update call, and the format fields are read only after it;
  // reading them earlier could show the format of a previous caret position.
  editor.format_stale = 1;
  editor.update_format_state();
  format_controls_state state;
  state.style_code = style_pane_code(editor.format_style, editor.format_valid);
  state.face_code = face_pane_code(editor.format_face);
  state.points = editor.format_point_size;
  // The editor's font name is not UTF-8, so it is converted before it goes into the state.
  state.font_name = platform::to_utf8(editor.format_font.view());
  return state;
}
