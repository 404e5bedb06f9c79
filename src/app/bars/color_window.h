#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/settings/ceqn_color.h"

class ceq;
class ceqn_color_table;
class ceqn_editor;

// The colour window's rules without a window: the user colour file, unique names, the name
// checks of New and ReAssign and the description under the lists. Names are Windows-1252.

inline constexpr std::string_view user_color_file_name = "UserDefaultColor";
inline constexpr std::size_t max_user_color_file_size = 1 << 20;

// The colours of a "UserDefaultColor" file into the table (emptied first); without a readable
// file, or one that holds no colour, the nine built-in colours.
void load_user_colors(const std::filesystem::path& file, ceqn_color_table& table);
// The table as a colour document, written whole or not at all.
bool save_user_colors(const std::filesystem::path& file, const ceqn_color_table& table);
std::string user_colors_text(const ceqn_color_table& table);

// The base name, or "base - n" for the first n from 2 that the table does not hold; the base is
// shortened so that the name fits the 63 bytes a colour name holds.
std::string unique_color_name(const ceqn_color_table& table, std::string_view base);
// Adds the colour under a unique name and a new id; the id, or nothing when the table refuses it.
std::optional<std::int32_t> add_unique_color(ceqn_color_table& table, color_unit_t color);

// The message New (no id to skip) or ReAssign (the colour's own id is skipped) answers a
// defined colour with; nothing when the name is fine.
std::optional<std::string_view> check_color_name(std::string_view name, const ceqn_color_table& table,
                                                 std::optional<std::int32_t> own_id);

// The line under the lists that describes a colour by its model, e.g. "Gray :  30%".
std::string describe_color(const color_unit_t& color);

// The colour window's two background rows: the box at the caret, and the framed content of the
// nearest frame at or above the caret or, without a frame, the whole equation. Each row's button
// removes a background the row has (index above 1) or applies the chosen colour.
struct background_row {
  std::string caption;          // "Apply Box Background", "Remove Frame Background", ...
  std::uint32_t index = 0;      // the row's background colour index; 0 and 1 show none
  ceq* node = nullptr;          // the box or the framed content; null for the whole equation
};
struct background_rows {
  background_row box;
  background_row frame_or_full;
};
background_rows background_rows_at_caret(const ceqn_editor& editor);
