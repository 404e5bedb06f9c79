/*
 * Loads and saves the user's colour table, makes and checks colour names, and works out the texts
 * and nodes that the colour window shows. On disk the table has the form of equation settings:
 * saving passes it through a temporary ceqn, loading through a ceqn_settings. A name clash is met
 * in two ways: add_unique_color renames the colour, while check_color_name answers with a message.
 * The functions keep no state of their own and work on the table or editor they are given.
 */
#include "app/bars/color_window.h"

#include <cstdio>

#include "app/document/saved_file.h"
#include "app/document/text_helpers.h"
#include "core/rounding.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_settings_reader.h"
#include "model/settings/ceqn_color_default.h"
#include "model/settings/ceqn_color_merge.h"
#include "model/settings/ceqn_color_table.h"
#include "model/settings/ceqn_settings.h"
#include "model/tree/ceq_search.h"
#include "model/tree/template_ids.h"
#include "model/tree/ceqn.h"

namespace {

// Longest name in bytes, one below name_size; check_color_name refuses names from name_size up, so
// both hold to the same limit.
constexpr std::size_t max_name_bytes = color_unit_t::name_size - 1;

// Maps a 16-bit component from 0..65535 to 0..to: 65535 gives the whole of it, and 32768 with 255
// gives 127.502, rounded to 128.
int scaled(std::uint16_t component, float to) { return round_to_int(static_cast<float>(component) * to / 65535.0f); }

}  // namespace

void load_user_colors(const std::filesystem::path& file, ceqn_color_table& table) {
  table.remove_all();
  const std::optional<std::string> bytes = read_saved_file(file, max_user_color_file_size);
  ceqn_settings settings;
  if (bytes && import_settings(std::span<const char>(bytes->data(), bytes->size()), settings)) {
    color_unit_t color;
    for (std::size_t i = 0; settings.colors.get(i, color); ++i) table.add(color);
  }
  // Catches every way of ending up without colours: no file, unreadable text, or a document that
  // lists none.
  if (table.count() == 0) table.add_builtin_colors();
}

std::string user_colors_text(const ceqn_color_table& table) {
  ceqn equation;
  // The writer takes a whole equation, so the table is copied into a temporary one whose other
  // settings do not matter to the caller.
  copy_colors_from(equation.colors, table, current_user_default_color());
  ceqn_export_mgr writer;
  mystring text;
  writer.write_color_document(equation, text);
  return std::string(text.view());
}

bool save_user_colors(const std::filesystem::path& file, const ceqn_color_table& table) {
  return write_saved_file(file, user_colors_text(table));
}

std::string unique_color_name(const ceqn_color_table& table, std::string_view base) {
  std::string name(base.substr(0, max_name_bytes));
  for (int n = 2; table.has_name(name); ++n) {
    const std::string suffix = " - " + std::to_string(n);
    // Each try starts from the base again, so suffixes do not pile up: "Red", "Red - 2", "Red -
    // 3". A 63-byte base is cut to 59 bytes for " - 2" and to 58 for " - 10". Names are
    // single-byte text, so a cut cannot split a character.
    name = std::string(base.substr(0, max_name_bytes - suffix.size())) + suffix;
  }
  return name;
}

// The colour comes by value, so the rename touches only this copy and the caller's colour keeps
// its name.
std::optional<std::int32_t> add_unique_color(ceqn_color_table& table, color_unit_t color) {
  color.set_name(unique_color_name(table, color.name_view()));
  std::int32_t id = 0;
  if (!table.add_new(color, id)) return std::nullopt;
  return id;
}

std::optional<std::string_view> check_color_name(std::string_view name, const ceqn_color_table& table,
                                                 std::optional<std::int32_t> own_id) {
  // The order of the checks decides which message a name with several faults gets. Length comes
  // first, before the name is put into the probe.
  if (name.size() >= color_unit_t::name_size) return "Name length is too long!";
  color_unit_t probe;
  probe.set_name(name);
  std::int32_t found = 0;
  if (own_id) {
    probe.id = *own_id;
    // The probe carries the colour's own id, so keeping the present name passes and only another
    // colour with that name counts as a clash.
    if (table.find_match(probe, found, color_match_other_id_same_name)) return "This color name already exists. Use other name.";
  } else if (table.has_name(name)) {
    return "This color name already exists. Use other name.";
  }
  const std::string text(name);
  if (contains_reserved_chars(text.c_str())) return "Inserted color name has a wrong character.\n( '(', ')', ',' )";
  if (name.empty()) return "Insert color name please.";
  return std::nullopt;
}

std::string describe_color(const color_unit_t& color) {
  const auto& c = color.components;
  char text[96];
  switch (color.model) {
    case 1:
      std::snprintf(text, sizeof text, "RGB :  %d,  %d,  %d", scaled(c[0], 255), scaled(c[1], 255), scaled(c[2], 255));
      break;
    case 2:
      std::snprintf(text, sizeof text, "CMYK :  %d%%,  %d%%,  %d%%,  %d%%", scaled(c[0], 100), scaled(c[1], 100),
                    scaled(c[2], 100), scaled(c[3], 100));
      break;
    case 3:
      // Gray is shown as the amount of ink, the reverse of the stored brightness: 65535 reads as
      // 0%, and 45875, about 70% bright, reads as 30%.
      std::snprintf(text, sizeof text, "Gray :  %d%%", round_to_int(100.0f - static_cast<float>(c[0]) * 100.0f / 65535.0f));
      break;
    case 4:
      // Two hex digits for each component, so full red with half green shows as "#FF 80 00".
      std::snprintf(text, sizeof text, " Web RGB :  #%02X %02X %02X", scaled(c[0], 255), scaled(c[1], 255), scaled(c[2], 255));
      break;
    default:
      std::snprintf(text, sizeof text, "Unknown Color format :  %d, %d, %d", scaled(c[0], 255), scaled(c[1], 255),
                    scaled(c[2], 255));
      break;
  }
  std::string line = text;
  // Other separation values add nothing to the line.
  if (color.separation == 1 || color.separation == 2) line += std::string("  ") + (color.separation == 1 ? "(Process)" : "(Spot)");
  return line;
}

background_rows background_rows_at_caret(const ceqn_editor& editor) {
  background_rows rows;
  rows.box.node = editor.caret_box;
  rows.box.index = editor.caret_box != nullptr ? editor.caret_box->back_color() : 0;
  rows.box.caption = rows.box.index > 1 ? "Remove Box Background" : "Apply Box Background";
  // The search needs a starting node; when the caret stands in a box with no node, it starts from
  // the box.
  ceq* const start = editor.caret_node != nullptr ? editor.caret_node : editor.caret_box;
  const ceq* const frame = ceq_find_template_id_up(start, template_box);
  // The framed content is the template's second child. A frame lacking one is treated like no
  // frame, and the row then falls to the whole equation.
  if (frame != nullptr && frame->child != nullptr && frame->child->next != nullptr) {
    rows.frame_or_full.node = frame->child->next;
    rows.frame_or_full.index = rows.frame_or_full.node->back_color();
    rows.frame_or_full.caption = rows.frame_or_full.index > 1 ? "Remove Frame Background" : "Apply Frame Background";
  } else {
    rows.frame_or_full.index = static_cast<std::uint32_t>(editor.back_color);
    rows.frame_or_full.caption = rows.frame_or_full.index > 1 ? "Remove Full Background" : "Apply Full Background";
  }
  return rows;
}
