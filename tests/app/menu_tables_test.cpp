/*
 * Checks that the menu rows, the accelerator tables and the keys handled outside those tables
 * agree for the main, embedded and in-place menu sets. Shortcut texts are cut from the captions,
 * parsed into a modifier mask and a virtual key, and looked up in the table of the same set; a key
 * without an entry there must be in the list that view_keys() builds. Further tests pin row
 * positions and table sizes, so adding or moving a row or an accelerator means updating these
 * numbers.
 */
#include "app/commands/menu_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/virtual_keys.h"

namespace {

struct key_press {
  std::uint8_t modifiers = 0;
  std::int32_t key = 0;
  // Gives std::set a strict order, modifiers first and then the key, so two presses count as the
  // same one when both parts are equal.
  bool operator<(const key_press& other) const {
    return std::pair(modifiers, key) < std::pair(other.modifiers, other.key);
  }
};

// A shortcut text as the menus show it ("Ctrl+Shift+1", "Shift+return", "Ctrl+Alt+Left arrow").
std::optional<key_press> parse_shortcut(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  key_press press;
  for (const auto& [name, bit] : {std::pair<std::string, std::uint8_t>{"ctrl+", accel_ctrl}, {"shift+", accel_shift},
                                  {"alt+", accel_alt}}) {
    // The prefix is cut out wherever it stands, so the order of the modifiers does not matter:
    // "ctrl+shift+1" becomes "shift+1", then "1", with both bits set. A prefix with nothing behind
    // it stays in the text, which then names no key.
    for (std::size_t at; (at = text.find(name)) != std::string::npos && at + name.size() < text.size();) {
      press.modifiers |= bit;
      text.erase(at, name.size());
    }
  }
  const std::pair<const char*, std::int32_t> named[] = {
      {"del", platform::vk_delete}, {"return", platform::vk_return}, {"f4", 115},
      {"left arrow", platform::vk_left}, {"right arrow", platform::vk_right}, {"up arrow", platform::vk_up},
      {"down arrow", platform::vk_down}, {";", platform::vk_semicolon}, {",", platform::vk_comma},
      {".", platform::vk_period}};
  for (const auto& [name, key] : named) {
    if (text == name) press.key = key;
  }
  // Letters and digits have their upper-case character as virtual key, so the letter lowered above
  // is raised again.
  if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]))) press.key = std::toupper(text[0]);
  // An unknown key name ends up here, and the caller's ASSERT_TRUE then reports the caption.
  if (press.key == 0) return std::nullopt;
  return press;
}

// The keys the view handles itself (or the window system, Alt+F4): the menus show them without
// an accelerator.
std::set<key_press> view_keys() {
  std::set<key_press> keys;
  for (const char c : std::string("ACDGKMNPSTVXYZ")) keys.insert({accel_ctrl, c});
  keys.insert({0, platform::vk_delete});
  keys.insert({accel_shift, platform::vk_return});
  keys.insert({accel_alt, 115});
  for (const std::int32_t arrow : {platform::vk_left, platform::vk_right, platform::vk_up, platform::vk_down}) {
    keys.insert({accel_ctrl | accel_alt, arrow});
  }
  return keys;
}

TEST(MenuTables, EveryShownShortcutActsOnItsOwnCommand) {
  for (const menu_set set : {menu_set::main, menu_set::embedded}) {
    const std::vector<accelerator> table = accelerator_table(set);
    const std::set<key_press> by_view = view_keys();
    for (const menu_row& row : menu_bar(set)) {
      const std::size_t tab = row.caption.find('\t');
      if (row.kind != menu_row_kind::item || tab == std::string_view::npos) continue;
      const std::optional<key_press> press = parse_shortcut(std::string(row.caption.substr(tab + 1)));
      ASSERT_TRUE(press) << row.caption;
      const command_id id = accelerator_command(table, press->modifiers, press->key);
      // An id of 0 means that the table has no entry for the key. Another id must be the row's
      // own, so a shortcut shown beside the wrong command fails here.
      if (id != 0) {
        EXPECT_EQ(id, row.id) << row.caption;
      } else {
        EXPECT_TRUE(by_view.contains(*press)) << row.caption << " has no key that acts";
      }
    }
  }
}

TEST(MenuTables, AcceleratorKeysAreUniqueAndReachMenuItemsOrFrameCommands) {
  for (const menu_set set : {menu_set::main, menu_set::embedded, menu_set::in_place}) {
    std::set<command_id> ids;
    for (const menu_row& row : menu_bar(set)) ids.insert(row.id);
    std::set<key_press> seen;
    for (const accelerator& entry : accelerator_table(set)) {
      // insert() reports false for a key already seen: a lookup gives one id per key, so a second
      // entry could not act.
      EXPECT_TRUE(seen.insert({entry.modifiers, entry.virtual_key}).second) << entry.id;
      // Next and previous pane and leaving in-place editing have no menu item; the embedded
      // window keeps Ctrl+O without a File > Open.
      const bool frame_only = entry.id == command_next_pane || entry.id == command_previous_pane ||
                              entry.id == command_cancel_in_place ||
                              (set == menu_set::embedded && entry.id == command_file_open);
      EXPECT_TRUE(frame_only || ids.contains(entry.id)) << entry.id;
    }
  }
}

TEST(MenuTables, TheEmbeddedWindowSavesByUpdate) {
  const std::vector<accelerator> main = accelerator_table(menu_set::main);
  const std::vector<accelerator> embedded = accelerator_table(menu_set::embedded);
  EXPECT_EQ(main.size(), 58u);
  // Ctrl+S is in the embedded table and not in the main one, so a table two shorter lacks at least
  // three of the main entries.
  EXPECT_EQ(embedded.size(), main.size() - 2);
  EXPECT_EQ(accelerator_command(embedded, accel_ctrl, 'S'), command_file_update);
  EXPECT_EQ(accelerator_command(main, accel_ctrl, 'S'), 0);  // Save acts through the view
  EXPECT_EQ(accelerator_command(embedded, accel_ctrl, 'W'), 0);
  EXPECT_EQ(accelerator_command(embedded, accel_ctrl | accel_shift, 'K'), 0);
  EXPECT_EQ(accelerator_command(main, 0, platform::vk_f5), command_view_refresh);

  const std::vector<menu_row> rows = menu_bar(menu_set::embedded);
  const std::vector<menu_row> full = menu_bar(menu_set::main);
  EXPECT_EQ(rows[1].id, command_file_update);
  EXPECT_EQ(rows[2].caption, "Save Copy &As...");
  // Found by its caption, since the shorter File menu moves the rows behind it.
  const auto window = std::find_if(rows.begin(), rows.end(), [](const menu_row& r) { return r.caption == "&Window"; });
  ASSERT_NE(window, rows.end());
  EXPECT_EQ((window + 1)->id, command_window_main_toolbar);
  // File has 10 rows instead of 19; Window loses three.
  EXPECT_EQ(rows.size(), full.size() - 9 - 3);
  // Both File menus offer Save Copy As.
  EXPECT_EQ(full[8].id, command_file_save_copy_as);
  EXPECT_EQ(full[7].id, command_file_save_as);

  const std::vector<menu_row> in_place = menu_bar(menu_set::in_place);
  ASSERT_EQ(in_place.size(), 13u);
  EXPECT_EQ(in_place[8].caption, "&Toolbar");
  EXPECT_EQ(in_place[9].kind, menu_row_kind::separator);
  EXPECT_EQ(in_place[9].level, 0);
}

TEST(MenuTables, MnemonicIsTheLetterAfterTheAmpersand) {
  // The letter keeps its case, a doubled ampersand marks nothing, nor does one at the end, and 0
  // stands for no mnemonic.
  const std::pair<std::string_view, char> cases[] = {
      {"&File", 'F'}, {"C&lose All", 'l'}, {"Recent File", 0}, {"+ &1%\tCtrl+Shift+4", '1'}, {"a&&b", 0}, {"x&", 0},
  };
  for (const auto& [caption, mnemonic] : cases) EXPECT_EQ(caption_mnemonic(caption), mnemonic) << caption;
}

}  // namespace
