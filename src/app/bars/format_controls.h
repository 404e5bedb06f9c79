#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/command_ids.h"

class ceqn_edit_state;

// The frame's format controls without a toolkit: the status bar's style pane and zoom list, and the
// tool bar's style, size and style-set lists. The frame's widgets show what these answer and hand
// the user's choices back here.

// The style combo's entries, 0..11.
inline constexpr std::array<std::string_view, 12> style_combo_entries = {
    "Math Default", "Function", "Variable", "Vector", "Number", "Text",
    "User 1",       "User 2",   "Plain",    "Bold",   "Italic", "Bold Italic",
};

// The style-set combo's fixed entries; the folder's style sets follow while the list is open.
inline constexpr std::array<std::string_view, 5> style_set_combo_entries = {
    "User Setting", "Default Setting", "Factory Setting", "StyleSet dialog...", "-----------------------------",
};
inline constexpr int style_set_fixed_entries = 5;

// The empty face of the font name combo.
inline constexpr std::string_view empty_face_entry = "  ";

// What the style pane and the style combo show for a pane code: the pane's text, or a style combo
// entry (the face codes 11..14, which leave the pane alone), or an emptied style combo text.
struct style_pane_update {
  std::optional<std::string> pane_text;
  std::optional<int> style_entry;
  bool clear_style_combo = false;
};
style_pane_update style_pane_of_code(int code);

// The pane codes of the editor's current format: the style's (none leaves the pane as it is) and
// the face's (none does nothing).
std::optional<int> style_pane_code(std::int32_t style, std::int32_t format_valid);
std::optional<int> face_pane_code(std::int32_t face);

// The size combo's list in a size unit (cunit codes; units other than 3..6 list points).
std::vector<std::string> size_list(std::int32_t unit);
// The points of a list entry in the unit; an index outside 0..9 takes the seventh entry.
double size_list_points(std::int32_t unit, int index);
// The size combo's text for a point size in the document's unit: "" for 0, else the value with
// three decimals at most and the unit ("12 pt", "4.233 mm", "3p0"). full_size_points is the
// equation's full size, which percentages are taken of.
std::string size_combo_text(std::int32_t unit, float points, double full_size_points);
// The points of a size typed into the combo, read as a length in the unit.
double typed_size_points(std::int32_t unit, std::string_view text, double full_size_points);

// The status bar's zoom list: nine fixed zooms and, in its place among them, the last other zoom shown.
class zoom_list {
 public:
  static constexpr std::array<int, 9> zooms = {100, 150, 200, 300, 400, 600, 800, 1600, 3200};

  zoom_list();
  // The listed zooms as "N%", with the last zoom shown that is not one of them sorted into its place.
  const std::vector<std::string>& texts() const { return texts_; }
  // Selects a listed zoom's entry, or sorts any other zoom into the list in place of the last such
  // one; answers the entry.
  int show(int percent);
  int selected() const { return selected_; }

 private:
  std::vector<std::string> texts_;
  int custom_ = 0;  // the zoom that is not a listed one, 0 for none
  int selected_ = 3;
};

// The zoom a chosen entry's text asks for: a listed zoom's View command, or else the text read as a
// number (0 when unreadable) for the view rate.
struct zoom_choice {
  command_id command = command_none;
  std::uint32_t percent = 0;
};
zoom_choice zoom_choice_of_text(std::string_view text);

// The Style command a style combo entry runs; entry 8 and any unknown entry run Plain.
command_id style_entry_command(int entry);

// What choosing a style-set combo entry does.
enum class style_set_action { none, select_user_setting, open_dialog, factory_settings, default_settings, style_set_file };
struct style_set_choice {
  style_set_action action = style_set_action::none;
  // The file to apply for style_set_file: the entry's text with ".qjs".
  std::string file_name;
};
style_set_choice style_set_choice_of(int index, std::string_view text);

// The style-set files of a folder, as the list shows them: every "*.qjs" name without its
// extension, sorted; empty when the folder cannot be read.
std::vector<std::string> style_set_names(const std::string& folder);

// The state the refresh shows: style pane, face, size, font and zoom.
struct format_controls_state {
  std::optional<int> style_code;
  std::optional<int> face_code;
  float points = 0;
  std::string font_name;
};
// Recomputes the editor's format at the caret and reads what the controls show.
format_controls_state read_format_controls(ceqn_edit_state& editor);
